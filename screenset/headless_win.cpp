// The headless back end of screenset's window layer (see headless_win.h).
#include "headless_win.h"

#include <SDL_image.h>

#include <deque>

#include "win_layer_internal.h"

namespace screenset {

namespace {

// Replays a scripted list of input into the window layer and keeps what a test wants to inspect
// afterwards. The queue_ functions append events; when GetMessageA has no message left it calls
// backend_wait_input, which takes one event off the list and passes it to route_mouse or
// request_close. Those only post messages, so the program handles them before the next event is
// taken. Everything lives in g_state, and the first window opened becomes the main window that
// clicks, records and pictures refer to. Call reset() before queueing, because it empties the
// script too.
struct ScriptEvent {
    enum Kind { CLICK, CLICK_ON, PRESS, MOVE, RELEASE, CLOSE } kind;
    int x = 0, y = 0;
    std::string text;
};

// Kept in one value so that reset() can drop all of it by assigning a fresh one.
struct HeadlessState {
    std::deque<ScriptEvent> script;
    int steps_taken = 0;
    bool ran_out = false;
    // Waits in a row that found the script empty; taking an event sets it back to 0.
    int idle_waits = 0;
    std::function<void(int)> step_callback;
    bool fail_creation = false;
    std::vector<headless_win::MessageBoxRecord> boxes;
    // Not owned: the record belongs to the window layer, which keeps it after the window is
    // destroyed, until reset_window_layer frees it.
    HWND main = nullptr;
    bool main_shown = false;
};
HeadlessState g_state;

// Copies a surface into a Picture by way of an ARGB8888 conversion. A null surface or a failed
// conversion gives an empty 0 by 0 picture; the caller still has to free `s`.
headless_win::Picture picture_of(SDL_Surface* s) {
    headless_win::Picture p;
    if (!s) return p;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return p;
    p.width = argb->w;
    p.height = argb->h;
    p.pixels.resize(static_cast<size_t>(p.width) * p.height);
    SDL_LockSurface(argb);
    for (int y = 0; y < p.height; ++y) {
        // The pitch counts bytes and may exceed 4 * width, so each row is found by byte offset.
        // The mask then drops the alpha byte: 0xFFC0C0C0 is stored as 0x00C0C0C0.
        const uint32_t* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < p.width; ++x) p.pixels[static_cast<size_t>(y) * p.width + x] = row[x] & 0xFFFFFF;
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return p;
}

// The first living control whose text matches byte for byte, in creation order; hidden controls
// and group boxes are matched as well.
HWND control_with_text(const std::string& text) {
    if (!IsWindow(g_state.main)) return nullptr;
    for (HWND c : g_state.main->children)
        if (c->alive && c->text == text) return c;
    return nullptr;
}

// Mouse events are only posted here, so for a click both messages are aimed before the press is
// handled. An event taken while there is no living main window is used up without effect.
void take(const ScriptEvent& e) {
    HWND top = g_state.main;
    if (!IsWindow(top)) return;
    switch (e.kind) {
        case ScriptEvent::CLICK:
            route_mouse(top, WM_LBUTTONDOWN, e.x, e.y);
            route_mouse(top, WM_LBUTTONUP, e.x, e.y);
            break;
        case ScriptEvent::CLICK_ON: {
            HWND c = control_with_text(e.text);
            if (!c) break;  // nothing of that name: the click lands nowhere
            // Controls hold client coordinates, as route_mouse expects. A button at (270, 90) of
            // size 60 by 30 is clicked at (300, 105).
            const int x = c->x + c->w / 2, y = c->y + c->h / 2;
            route_mouse(top, WM_LBUTTONDOWN, x, y);
            route_mouse(top, WM_LBUTTONUP, x, y);
            break;
        }
        case ScriptEvent::PRESS: route_mouse(top, WM_LBUTTONDOWN, e.x, e.y); break;
        case ScriptEvent::MOVE: route_mouse(top, WM_MOUSEMOVE, e.x, e.y); break;
        case ScriptEvent::RELEASE: route_mouse(top, WM_LBUTTONUP, e.x, e.y); break;
        case ScriptEvent::CLOSE: request_close(top); break;
    }
}

}  // namespace

// ---------------------------------------------------------------- back end

bool backend_open_window(HWND top) {
    // Tested before the window is recorded, so a refused window never becomes the main one.
    if (g_state.fail_creation) return false;
    if (!g_state.main) g_state.main = top;
    return true;
}

void backend_show_window(HWND top) {
    if (top == g_state.main) g_state.main_shown = true;
}

// There is nothing on a screen to close. The main window stays recorded, so its title and controls
// can still be read after it is destroyed.
void backend_close_window(HWND top) {}

// Nothing to show: window_picture and client_picture paint when they are called.
void backend_present(HWND top) {}

void backend_wait_input() {
    if (!g_state.script.empty()) {
        g_state.idle_waits = 0;
        // Copied and popped before the callback runs, so events_left() no longer counts this event
        // there, and the callback may queue more.
        const ScriptEvent e = g_state.script.front();
        g_state.script.pop_front();
        if (g_state.step_callback) g_state.step_callback(g_state.steps_taken);
        ++g_state.steps_taken;
        take(e);
        return;
    }
    // Out of input: the player closes what is left; a window that will not close ends the run.
    g_state.ran_out = true;
    // The first empty wait sets idle_waits to 1 and asks each window to close. If the loop comes
    // back still without input, the count is 2 and the run ends with exit code -2. With no window
    // left it ends at the first empty wait.
    if (++g_state.idle_waits > 1 || top_level_windows().empty()) {
        PostQuitMessage(-2);
        return;
    }
    for (HWND top : top_level_windows()) PostMessageA(top, WM_CLOSE, 0, 0);
}

int backend_message_box(HWND owner, const char* text, const char* caption, UINT type) {
    headless_win::MessageBoxRecord r;
    r.owner = owner;
    r.text = text;
    r.caption = caption;
    r.type = type;
    // MessageBoxA has disabled the owner by the time it calls here, so this records that state.
    r.owner_disabled = owner && !owner->enabled;
    SDL_Surface* s = paint_message_box_picture(layout_message_box(text), text, caption);
    r.picture = picture_of(s);
    SDL_FreeSurface(s);
    g_state.boxes.push_back(std::move(r));
    return IDOK;
}

void backend_shutdown() {}

// ---------------------------------------------------------------- test interface

namespace headless_win {

bool save_png(const Picture& picture, const std::string& path) {
    if (picture.width <= 0 || picture.height <= 0) return false;
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormat(0, picture.width, picture.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return false;
    SDL_LockSurface(s);
    for (int y = 0; y < picture.height; ++y) {
        uint32_t* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        // Pictures carry no alpha, and 0 would mean fully transparent in the PNG, so it is set to
        // 0xFF: 0x00C0C0C0 becomes 0xFFC0C0C0.
        for (int x = 0; x < picture.width; ++x) row[x] = 0xFF000000u | picture.at(x, y);
    }
    SDL_UnlockSurface(s);
    const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

// Both halves are needed: the first frees the window records, the second drops the pointer to the
// main one along with script, callback and boxes.
void reset() {
    reset_window_layer();
    g_state = HeadlessState{};
}

void queue_click(int x, int y) { g_state.script.push_back({ScriptEvent::CLICK, x, y, {}}); }
void queue_click_on(const std::string& control_text) {
    g_state.script.push_back({ScriptEvent::CLICK_ON, 0, 0, control_text});
}
void queue_press(int x, int y) { g_state.script.push_back({ScriptEvent::PRESS, x, y, {}}); }
void queue_move(int x, int y) { g_state.script.push_back({ScriptEvent::MOVE, x, y, {}}); }
void queue_release(int x, int y) { g_state.script.push_back({ScriptEvent::RELEASE, x, y, {}}); }
void queue_close() { g_state.script.push_back({ScriptEvent::CLOSE, 0, 0, {}}); }
int events_left() { return static_cast<int>(g_state.script.size()); }
bool script_ran_out() { return g_state.ran_out; }
void set_step_callback(std::function<void(int step)> callback) {
    g_state.step_callback = std::move(callback);
}

void fail_window_creation(bool fail) { g_state.fail_creation = fail; }

// This is the live list. Later boxes are appended to it, which can move the records, so don't hold
// a reference to a single one across another box.
const std::vector<MessageBoxRecord>& message_boxes() { return g_state.boxes; }
HWND main_window() { return g_state.main; }
std::string main_window_title() { return g_state.main ? g_state.main->text : std::string(); }
// CreateWindowExA took the frame off the requested size, so adding it back returns that size,
// unless the client area was raised to its minimum of 1.
int main_window_outer_width() { return g_state.main ? g_state.main->client_w + NONCLIENT_W : 0; }
int main_window_outer_height() { return g_state.main ? g_state.main->client_h + NONCLIENT_H : 0; }
bool main_window_shown() { return g_state.main_shown; }
bool main_window_alive() { return IsWindow(g_state.main) != 0; }

std::vector<ControlRecord> controls() {
    std::vector<ControlRecord> out;
    if (!g_state.main) return out;
    // Destroyed controls stay in the list with alive false. The values are matched by position to
    // the fields of ControlRecord, so both must keep the same order.
    for (HWND c : g_state.main->children)
        out.push_back({c->class_name, c->text, c->style, c->id, c->x, c->y, c->w, c->h, c->check, c->alive});
    return out;
}

Picture window_picture() {
    if (!g_state.main) return {};
    SDL_Surface* s = paint_window_picture(g_state.main);
    Picture p = picture_of(s);
    SDL_FreeSurface(s);
    return p;
}

Picture client_picture() {
    if (!g_state.main) return {};
    SDL_Surface* s = new_picture(g_state.main->client_w, g_state.main->client_h);
    paint_client(g_state.main, s);
    Picture p = picture_of(s);
    SDL_FreeSurface(s);
    return p;
}

}  // namespace headless_win

}  // namespace screenset
