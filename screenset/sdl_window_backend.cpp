// The SDL back end of screenset's window layer: one SDL window per top-level window, shown
// from the painter's pictures, the mouse and the close box fed into the layer, and message
// boxes as their own small modal window and loop. SDL's quit request (a signal, or the
// session ending) closes every window, as the close box would.
#include <SDL.h>

#include "win_layer_internal.h"

namespace screenset {

namespace {

// Connects SDL's windows and events to the window layer and puts the painter's pictures on the
// screen. GetMessageA drives it: backend_present shows windows that need painting, then
// backend_wait_input sleeps for an event and passes it through handle_event to route_mouse,
// request_close or invalidate. backend_message_box runs its own loop until the box is dismissed,
// and no layer message is dispatched meanwhile. Each top-level window's backend pointer links it
// to its SDL window, from opening to closing. g_sdl_up records whether SDL is running; start_sdl
// has to succeed before any window is made.
bool g_sdl_up = false;

// Starts SDL on first need. After a failure g_sdl_up stays false, so the next call tries again.
bool start_sdl() {
    if (g_sdl_up) return true;
    // Set before SDL_Init, since SDL otherwise turns the screen saver off when video starts.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    g_sdl_up = SDL_Init(SDL_INIT_VIDEO) == 0;
    if (g_sdl_up) SDL_StopTextInput();  // no text entry: keys are not used
    return g_sdl_up;
}

// Null for a null handle and for a window without an SDL window, which callers take as nothing to
// do.
SDL_Window* sdl_of(HWND top) { return top ? static_cast<SDL_Window*>(top->backend) : nullptr; }

// SDL events name their window by number only. An id that is not a living layer window's, such as
// a message box's, gives null, and route_mouse ignores a null window.
HWND window_of_id(Uint32 id) {
    for (HWND top : top_level_windows())
        if (sdl_of(top) && SDL_GetWindowID(sdl_of(top)) == id) return top;
    return nullptr;
}

// Paints the client area into the window's own surface (whatever size the window has now).
void show(HWND top) {
    SDL_Window* w = sdl_of(top);
    if (!w) return;
    // The surface belongs to the window and must not be freed. It is fetched anew at each painting
    // because a resize makes the earlier one invalid.
    SDL_Surface* target = SDL_GetWindowSurface(w);
    if (!target) return;
    SDL_Surface* picture = new_picture(target->w, target->h);
    if (!picture) return;
    paint_client(top, picture);
    SDL_BlitSurface(picture, nullptr, target, nullptr);
    SDL_FreeSurface(picture);
    SDL_UpdateWindowSurface(w);
}

// Takes the SDL window itself, since a message box has no window record in the layer.
void show_box(SDL_Window* box, const MessageBoxLayout& layout, const char* text, bool ok_pressed) {
    SDL_Surface* target = SDL_GetWindowSurface(box);
    if (!target) return;
    SDL_Surface* picture = new_picture(target->w, target->h);
    if (!picture) return;
    paint_message_box(picture, layout, text, ok_pressed);
    SDL_BlitSurface(picture, nullptr, target, nullptr);
    SDL_FreeSurface(picture);
    SDL_UpdateWindowSurface(box);
}

// The right and bottom edges lie outside: a rectangle at x 10 with width 80 covers 10 to 89.
bool in_rect(const SDL_Rect& r, int x, int y) {
    return x >= r.x && y >= r.y && x < r.x + r.w && y < r.y + r.h;
}

// One SDL event for the layer's windows (outside message boxes).
void handle_event(const SDL_Event& e) {
    // No window procedure runs from here; events become posted messages or a dirty mark.
    switch (e.type) {
        case SDL_QUIT:
            for (HWND top : top_level_windows()) request_close(top);
            break;
        case SDL_WINDOWEVENT: {
            HWND top = window_of_id(e.window.windowID);
            if (!top) break;
            // An exposed or resized window is only marked. GetMessageA paints it once its queue is
            // empty, so a run of size events costs one painting.
            if (e.window.event == SDL_WINDOWEVENT_CLOSE)
                request_close(top);
            else if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                     e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                invalidate(top);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT)
                route_mouse(window_of_id(e.button.windowID),
                            e.type == SDL_MOUSEBUTTONDOWN ? WM_LBUTTONDOWN : WM_LBUTTONUP, e.button.x,
                            e.button.y);
            break;
        case SDL_MOUSEMOTION:
            route_mouse(window_of_id(e.motion.windowID), WM_MOUSEMOVE, e.motion.x, e.motion.y);
            break;
        default: break;
    }
}

}  // namespace

bool backend_open_window(HWND top) {
    if (!start_sdl()) return false;
    // The layer keeps its text in Shift-JIS, while SDL expects UTF-8.
    const std::string title = sjis_to_utf8(top->text.c_str());
    // Starts hidden: CreateWindowExA shows it only after WM_CREATE has returned, when the controls
    // made there exist.
    Uint32 flags = SDL_WINDOW_HIDDEN;
    if (top->style & WS_THICKFRAME) flags |= SDL_WINDOW_RESIZABLE;
    SDL_Window* w = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                     top->client_w, top->client_h, flags);
    if (!w) return false;
    top->backend = w;
    return true;
}

void backend_show_window(HWND top) {
    if (SDL_Window* w = sdl_of(top)) SDL_ShowWindow(w);
}

void backend_close_window(HWND top) {
    if (SDL_Window* w = sdl_of(top)) SDL_DestroyWindow(w);
    // The window record outlives its SDL window, so the pointer is cleared to make sdl_of return
    // null from now on.
    top->backend = nullptr;
}

void backend_present(HWND top) { show(top); }

void backend_wait_input() {
    SDL_Event e;
    if (!SDL_WaitEvent(&e)) {
        // The event system failed: end as the close box would rather than spin.
        for (HWND top : top_level_windows()) request_close(top);
        return;
    }
    // After the first event the waiting ones are drained too, so a burst of mouse movement is
    // handled before the next painting.
    handle_event(e);
    while (SDL_PollEvent(&e)) handle_event(e);
}

// Returns 0 when no box could be opened and IDOK however an open box ends: the button, a key, the
// close box, a quit request or a failed wait.
int backend_message_box(HWND owner, const char* text, const char* caption, UINT type) {
    if (!start_sdl()) return 0;
    const MessageBoxLayout layout = layout_message_box(text);
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    if (SDL_Window* ow = sdl_of(owner)) {
        int ox, oy, w, h;
        SDL_GetWindowPosition(ow, &ox, &oy);
        SDL_GetWindowSize(ow, &w, &h);
        // Centres the box over its owner. With the owner at 100 and 352 wide, a box of 200 starts
        // at 100 + 76 = 176; a wider box starts left of the owner.
        x = ox + (w - layout.client_w) / 2;
        y = oy + (h - layout.client_h) / 2;
    }
    SDL_Window* box = SDL_CreateWindow(sjis_to_utf8(caption).c_str(), x, y, layout.client_w, layout.client_h,
                                       SDL_WINDOW_SKIP_TASKBAR);
    if (!box) return 0;
    if (SDL_Window* ow = sdl_of(owner)) SDL_SetWindowModalFor(box, ow);
    SDL_RaiseWindow(box);
    const Uint32 box_id = SDL_GetWindowID(box);

    // `holding` lasts from a press on the OK button to the release, wherever that happens;
    // `pressed` is how the button is drawn and follows the pointer while holding.
    bool done = false, quit = false, holding = false, pressed = false;
    show_box(box, layout, text, false);
    while (!done) {
        SDL_Event e;
        if (!SDL_WaitEvent(&e)) break;
        switch (e.type) {
            case SDL_QUIT:
                quit = true;
                done = true;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.windowID == box_id) {
                    if (e.window.event == SDL_WINDOWEVENT_CLOSE)
                        done = true;
                    else if (e.window.event == SDL_WINDOWEVENT_EXPOSED)
                        show_box(box, layout, text, pressed);
                } else if (HWND top = window_of_id(e.window.windowID)) {
                    // The owner takes no input while the box is open, but it is shown again.
                    if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                        e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                        show(top);
                    else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                        SDL_RaiseWindow(box);
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.windowID == box_id && e.button.button == SDL_BUTTON_LEFT &&
                    in_rect(layout.ok, e.button.x, e.button.y)) {
                    holding = pressed = true;
                    show_box(box, layout, text, pressed);
                }
                break;
            case SDL_MOUSEMOTION:
                if (holding && e.motion.windowID == box_id) {
                    const bool over = in_rect(layout.ok, e.motion.x, e.motion.y);
                    // Redrawn only when the pointer crosses the button's edge, not at each
                    // movement.
                    if (over != pressed) {
                        pressed = over;
                        show_box(box, layout, text, pressed);
                    }
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (holding && e.button.button == SDL_BUTTON_LEFT) {
                    holding = pressed = false;
                    // Only a release over the button dismisses the box. Pressing it, dragging off
                    // and releasing there leaves the box open with the button drawn up.
                    if (e.button.windowID == box_id && in_rect(layout.ok, e.button.x, e.button.y))
                        done = true;
                    else
                        show_box(box, layout, text, false);
                }
                break;
            case SDL_KEYDOWN:
                if (e.key.windowID == box_id &&
                    (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER ||
                     e.key.keysym.sym == SDLK_SPACE || e.key.keysym.sym == SDLK_ESCAPE))
                    done = true;
                break;
            default: break;
        }
    }
    SDL_DestroyWindow(box);
    if (quit) {
        // The quit request ends the box and then every window; pass it on once the owner
        // takes input again.
        SDL_Event again{};
        again.type = SDL_QUIT;
        // Closing the owner directly would have no effect, as request_close ignores a disabled
        // window and MessageBoxA enables it again only after this function returns. SDL copies the
        // event, so a local one will do.
        SDL_PushEvent(&again);
    }
    return IDOK;
}

void backend_shutdown() {
    // The font is closed while SDL is still up. By this time shutdown_window_layer has destroyed
    // the windows.
    close_painter_font();
    if (g_sdl_up) SDL_Quit();
    g_sdl_up = false;
}

}  // namespace screenset
