// The window layer's own logic: classes, windows, the message queue, the built-in BUTTON
// control and the default window procedure. Everything that meets the screen is in the
// back end (sdl_window_backend.cpp or headless_win.cpp) and the painter (win_paint.cpp).
#include <strings.h>

#include <deque>
#include <memory>

#include "win_layer_internal.h"

namespace screenset {

// Imitates the part of the Win32 window calls that a small dialog-like program needs.
// RegisterClassA stores a window procedure, CreateWindowExA builds a record that uses it, and
// GetMessageA with DispatchMessageA carries posted messages to it. Input comes from the back end
// through route_mouse and request_close, which only post; button_proc turns a press and release
// into a WM_COMMAND sent to the parent. Painting is put off: invalidate marks the top-level window
// and GetMessageA presents it once the queue is empty. Handles are plain pointers to records owned
// by g_windows, and the shared lists have no locks, so calls belong on one thread.
struct IconRecord {
    int id;
};
struct CursorRecord {
    int id;
};

namespace {

// Holds its own copy of the name, so the caller's string need not outlive registration. The
// background brush is only pointed to.
struct ClassRecord {
    std::string name;
    UINT style = 0;
    WNDPROC proc = nullptr;
    HBRUSH background = nullptr;
};

constexpr int DEFAULT_WIDTH = 400;
constexpr int DEFAULT_HEIGHT = 300;

// Indexed directly by stock number, so the order has to follow the constants from WHITE_BRUSH to
// BLACK_BRUSH.
const BrushRecord STOCK_BRUSHES[] = {{0xFFFFFF}, {0xC0C0C0}, {0x808080}, {0x404040}, {0x000000}};
const IconRecord APPLICATION_ICON{IDI_APPLICATION};
const CursorRecord ARROW_CURSOR{IDC_ARROW};
int g_module_token;  // its address stands for this program's instance

std::vector<ClassRecord> g_classes;
// Every window made since the last reset; destroyed ones stay (not alive), so a stale handle
// never points at freed memory.
std::vector<std::unique_ptr<WindowRecord>> g_windows;
// Posted messages of all windows in one line; SendMessageA bypasses it.
std::deque<MSG> g_queue;
// The button being pressed, which receives the mouse until release even when the pointer leaves
// it. Cleared on release, on its destruction and when a message box with an owner opens.
HWND g_capture = nullptr;

LRESULT button_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

// Letter case is ignored, so "button" finds "BUTTON". The pointer leads into g_classes and is good
// only until another class is added.
const ClassRecord* find_class(const char* name) {
    if (!name) return nullptr;
    for (const ClassRecord& c : g_classes)
        if (strcasecmp(c.name.c_str(), name) == 0) return &c;
    return nullptr;
}

HWND top_of(HWND window) {
    while (window && window->parent) window = window->parent;
    return window;
}

// The mask leaves only the button type, so flags such as WS_VISIBLE or WS_GROUP don't disturb the
// comparison.
bool is_button_kind(HWND window, DWORD kind) {
    return strcasecmp(window->class_name.c_str(), "BUTTON") == 0 && (window->style & BS_TYPEMASK) == kind;
}

// Takes a point relative to the control itself, unlike child_at, whose point is relative to the
// top-level window.
bool inside(HWND control, int x, int y) { return x >= 0 && y >= 0 && x < control->w && y < control->h; }

// The control of `top` under client point (x, y): the first made wins where two overlap;
// group boxes and hidden controls are passed over.
HWND child_at(HWND top, int x, int y) {
    for (HWND c : top->children) {
        // Group boxes must be skipped because they enclose other controls and may be made before
        // them: the first match would be the frame, and the radio buttons inside it could not be
        // clicked.
        if (!c->alive || !(c->style & WS_VISIBLE) || is_button_kind(c, BS_GROUPBOX)) continue;
        if (x >= c->x && y >= c->y && x < c->x + c->w && y < c->y + c->h) return c;
    }
    return nullptr;
}

// Keeps 16 bits of each coordinate, x in the low half. (-5, 3) packs to 0x0003FFFB.
LPARAM pack_point(int x, int y) {
    return static_cast<LPARAM>((static_cast<uint32_t>(x) & 0xFFFF) |
                               ((static_cast<uint32_t>(y) & 0xFFFF) << 16));
}
// The cast to int16_t brings the sign back, so 0xFFFB reads as -5. Negative points occur when a
// held button's pointer moves left of it or above it.
int point_x(LPARAM l) { return static_cast<int16_t>(l & 0xFFFF); }
int point_y(LPARAM l) { return static_cast<int16_t>((l >> 16) & 0xFFFF); }

// An auto radio button's group: the siblings from the nearest WS_GROUP control at or before
// it up to the next WS_GROUP control.
void check_radio_in_group(HWND radio) {
    HWND parent = radio->parent;
    if (!parent) return;
    const std::vector<HWND>& kids = parent->children;
    size_t at = 0;
    while (at < kids.size() && kids[at] != radio) ++at;
    // With a group box that has WS_GROUP, then two radio buttons and a push button without it, a
    // click on the second radio gives at = 2, first = 0 and end = 4. The kind test below passes
    // over the group box and the push button, leaving the two radios to be set.
    size_t first = at;
    while (first > 0 && !(kids[first]->style & WS_GROUP)) --first;
    size_t end = at + 1;
    while (end < kids.size() && !(kids[end]->style & WS_GROUP)) ++end;
    for (size_t i = first; i < end; ++i) {
        HWND k = kids[i];
        if (!k->alive || !is_button_kind(k, BS_AUTORADIOBUTTON)) continue;
        const int want = k == radio ? BST_CHECKED : BST_UNCHECKED;
        if (k->check != want) {
            k->check = want;
            invalidate(k);
        }
    }
}

// The BUTTON control: press with the left button, release over it to click.
LRESULT button_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    const DWORD kind = window->style & BS_TYPEMASK;
    switch (message) {
        case WM_LBUTTONDOWN:
            if (kind == BS_GROUPBOX || !window->enabled) return 0;
            // From here route_mouse sends the mouse to this button, so it also sees a release
            // outside its bounds.
            g_capture = window;
            window->pressed = true;
            invalidate(window);
            return 0;
        case WM_MOUSEMOVE:
            if (g_capture == window) {
                const bool over = inside(window, point_x(lparam), point_y(lparam));
                if (over != window->pressed) {
                    window->pressed = over;
                    invalidate(window);
                }
            }
            return 0;
        case WM_LBUTTONUP: {
            // A release whose press did not start here, or was ended by a message box, is no
            // click.
            if (g_capture != window) return 0;
            // Cleared before the parent is told, since its handler may open a message box or
            // destroy this window.
            g_capture = nullptr;
            window->pressed = false;
            invalidate(window);
            if (!inside(window, point_x(lparam), point_y(lparam))) return 0;
            // Done before WM_COMMAND, so the parent's handler already finds the new choice when it
            // asks with BM_GETCHECK.
            if (kind == BS_AUTORADIOBUTTON) check_radio_in_group(window);
            if (window->parent && window->parent->alive)
                SendMessageA(window->parent, WM_COMMAND, MAKEWPARAM(window->id, BN_CLICKED),
                             reinterpret_cast<LPARAM>(window));
            return 0;
        }
        case BM_GETCHECK: return window->check;
        case BM_SETCHECK:
            // Any value but BST_CHECKED unchecks. Only this button changes; the rest of its group
            // is left as it is.
            window->check = static_cast<int>(wparam) == BST_CHECKED ? BST_CHECKED : BST_UNCHECKED;
            invalidate(window);
            return 0;
        default: return DefWindowProcA(window, message, wparam, lparam);
    }
}

// Called on each registration and creation, because reset_window_layer clears the classes, the
// built-in one included.
void ensure_button_class() {
    if (find_class("BUTTON")) return;
    ClassRecord c;
    c.name = "BUTTON";
    c.proc = button_proc;
    g_classes.push_back(c);
}

}  // namespace

// ---------------------------------------------------------------- stock objects

HBRUSH GetStockObject(int stock) {
    if (stock < WHITE_BRUSH || stock > BLACK_BRUSH) return nullptr;
    return &STOCK_BRUSHES[stock];
}

HICON LoadIconA(HINSTANCE instance, int icon) {
    return icon == IDI_APPLICATION ? &APPLICATION_ICON : nullptr;
}

HCURSOR LoadCursorA(HINSTANCE instance, int cursor) { return cursor == IDC_ARROW ? &ARROW_CURSOR : nullptr; }

// Only the program itself, asked for with null, has a handle; any named module gives null.
HINSTANCE GetModuleHandleA(const char* module) { return module ? nullptr : &g_module_token; }

// ---------------------------------------------------------------- classes and windows

ATOM RegisterClassA(const WNDCLASSA* window_class) {
    ensure_button_class();
    // Refuses a missing procedure, an empty name and a name already taken, "BUTTON" among them.
    if (!window_class || !window_class->lpfnWndProc || !window_class->lpszClassName ||
        !window_class->lpszClassName[0] || find_class(window_class->lpszClassName))
        return 0;
    ClassRecord c;
    c.name = window_class->lpszClassName;
    c.style = window_class->style;
    c.proc = window_class->lpfnWndProc;
    c.background = window_class->hbrBackground;
    g_classes.push_back(c);
    // Never 0 for a realistic number of classes, as 0 means failure. The first class after BUTTON
    // makes the size 2 and gets 0xC002.
    return static_cast<ATOM>(0xC000 + g_classes.size());
}

HWND CreateWindowExA(DWORD ex_style, const char* class_name, const char* window_name, DWORD style, int x,
                     int y, int width, int height, HWND parent, HMENU menu, HINSTANCE instance, void* param) {
    ensure_button_class();
    const ClassRecord* cls = find_class(class_name);
    if (!cls) return nullptr;
    const bool child = (style & WS_CHILD) != 0;
    if (child && (!parent || !parent->alive)) return nullptr;
    if (!child && parent) return nullptr;  // owned pop-ups are not needed here

    auto record = std::make_unique<WindowRecord>();
    WindowRecord& w = *record;
    w.parent = child ? parent : nullptr;
    w.proc = cls->proc;
    w.class_name = cls->name;
    w.text = window_name ? window_name : "";
    w.style = style;
    w.ex_style = ex_style;
    w.background = cls->background;
    w.enabled = (style & WS_DISABLED) == 0;
    if (child) {
        // For a child the menu argument carries the control id that WM_COMMAND later reports.
        w.id = static_cast<int>(menu);
        w.x = x;
        w.y = y;
        w.w = width < 0 ? 0 : width;
        w.h = height < 0 ? 0 : height;
    } else {
        w.w = width == CW_USEDEFAULT ? DEFAULT_WIDTH : width;
        w.h = height == CW_USEDEFAULT ? DEFAULT_HEIGHT : height;
        // The requested size covers the whole window, so the frame is taken off to get the client
        // area, which is kept at 1 or more.
        w.client_w = w.w - NONCLIENT_W > 1 ? w.w - NONCLIENT_W : 1;
        w.client_h = w.h - NONCLIENT_H > 1 ? w.h - NONCLIENT_H : 1;
    }
    // The record sits on the heap, so this pointer stays good while g_windows grows. It has to be
    // in that list before WM_CREATE, because SendMessageA refuses windows that IsWindow does not
    // find.
    HWND hwnd = record.get();
    g_windows.push_back(std::move(record));

    if (!child && !backend_open_window(hwnd)) {
        hwnd->alive = false;
        return nullptr;
    }
    // Appended in creation order, on which child_at and the radio groups depend.
    if (child) parent->children.push_back(hwnd);

    CREATESTRUCTA cs{param, instance, menu,  parent,      height,     width,
                     y,     x,        style, window_name, class_name, ex_style};
    // The creation data is a local, so a procedure may read it only during WM_CREATE. An answer of
    // -1 cancels the window.
    if (SendMessageA(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow(hwnd);
        return nullptr;
    }
    if (!hwnd->alive) return nullptr;  // destroyed during its own creation
    if (style & WS_VISIBLE) {
        if (!child) backend_show_window(hwnd);
        invalidate(hwnd);
    }
    return hwnd;
}

BOOL DestroyWindow(HWND window) {
    if (!IsWindow(window)) return 0;
    // The window hears of it first, then its controls; then it goes.
    SendMessageA(window, WM_DESTROY, 0, 0);
    // Children stay in the parent's list after they are destroyed; readers have to check `alive`.
    for (HWND c : window->children) DestroyWindow(c);
    window->alive = false;
    if (g_capture == window) g_capture = nullptr;
    if (window->parent)
        invalidate(window->parent);
    else
        backend_close_window(window);
    return 1;
}

// Compares addresses without reading through the handle, so it can also be asked about a handle
// whose record was freed by a reset.
BOOL IsWindow(HWND window) {
    if (!window) return 0;
    for (const auto& w : g_windows)
        if (w.get() == window) return w->alive ? 1 : 0;
    return 0;
}

LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        // Destroying is only the default: a procedure that answers WM_CLOSE itself can keep its
        // window open.
        case WM_CLOSE: DestroyWindow(window); return 0;
        default: return 0;
    }
}

// Calls the procedure at once, ahead of anything queued. A dead window gives 0, which cannot be
// told from a procedure's own 0.
LRESULT SendMessageA(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (!IsWindow(window) || !window->proc) return 0;
    return window->proc(window, message, wparam, lparam);
}

BOOL PostMessageA(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    // A null window is accepted; GetMessageA returns such a message and DispatchMessageA then
    // ignores it.
    if (window && !IsWindow(window)) return 0;
    g_queue.push_back(MSG{window, message, wparam, lparam});
    return 1;
}

void PostQuitMessage(int exit_code) {
    // Joins the end of the queue, so messages posted earlier are still delivered first. Going
    // through intptr_t keeps a negative code such as -2 intact for the cast back in WinMain.
    g_queue.push_back(MSG{nullptr, WM_QUIT, static_cast<WPARAM>(static_cast<intptr_t>(exit_code)), 0});
}

// Works in a fixed order: queued messages, then painting, then waiting. The window and filter
// arguments are not used. If the wait posts nothing, the loop simply goes round again.
BOOL GetMessageA(MSG* msg, HWND window, UINT filter_min, UINT filter_max) {
    for (;;) {
        while (!g_queue.empty()) {
            MSG m = g_queue.front();
            g_queue.pop_front();
            if (m.hwnd && !IsWindow(m.hwnd)) continue;  // its window is gone
            if (msg) *msg = m;
            return m.message == WM_QUIT ? 0 : 1;
        }
        for (HWND top : top_level_windows()) {
            // Reached only with an empty queue, so several changes made by a run of messages share
            // one painting.
            if (top->dirty && (top->style & WS_VISIBLE)) {
                backend_present(top);
                top->dirty = false;
            }
        }
        backend_wait_input();
    }
}

LRESULT DispatchMessageA(const MSG* msg) {
    if (!msg || !msg->hwnd) return 0;
    return SendMessageA(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

int MessageBoxA(HWND owner, const char* text, const char* caption, UINT type) {
    if (owner && !IsWindow(owner)) owner = nullptr;
    HWND top = top_of(owner);
    // Saved so that the old state can be put back: an owner that was already disabled stays
    // disabled after this box.
    const bool was_enabled = top && top->enabled;
    if (top) {
        top->enabled = false;
        // A press under way ends with the box.
        if (g_capture) {
            g_capture->pressed = false;
            invalidate(g_capture);
            g_capture = nullptr;
        }
        // The back end's box does not return to GetMessageA, so changes still waiting to be
        // painted are shown now.
        if (top->dirty && (top->style & WS_VISIBLE)) {
            backend_present(top);
            top->dirty = false;
        }
    }
    const int result = backend_message_box(top, text ? text : "", caption ? caption : "", type);
    if (top && IsWindow(top)) {
        top->enabled = was_enabled;
        invalidate(top);
    }
    return result;
}

void shutdown_window_layer() {
    // Windows go first, while the back end can still close them. The reset then discards whatever
    // their WM_DESTROY handlers posted, and the back end stops last.
    for (HWND top : top_level_windows()) DestroyWindow(top);
    reset_window_layer();
    backend_shutdown();
}

// ---------------------------------------------------------------- for the back ends

std::vector<HWND> top_level_windows() {
    // A fresh list, so callers may destroy windows while walking through it.
    std::vector<HWND> out;
    for (const auto& w : g_windows)
        if (w->alive && !w->parent) out.push_back(w.get());
    return out;
}

void route_mouse(HWND top, UINT message, int x, int y) {
    // A disabled window takes no mouse input, which is how a message box blocks its owner.
    if (!IsWindow(top) || top->parent || !top->enabled) return;
    // A held button wins over the control under the pointer, as long as it belongs to this window.
    HWND target = g_capture && top_of(g_capture) == top ? g_capture : child_at(top, x, y);
    if (!target) {
        PostMessageA(top, message, 0, pack_point(x, y));
        return;
    }
    // Made relative to the target: client point (300, 105) over a control at (270, 90) arrives as
    // (30, 15).
    PostMessageA(target, message, 0, pack_point(x - target->x, y - target->y));
}

void request_close(HWND top) {
    // Posted, so the window's own procedure decides whether it closes.
    if (IsWindow(top) && !top->parent && top->enabled) PostMessageA(top, WM_CLOSE, 0, 0);
}

// Marks the whole top-level window, whichever control changed, and paints nothing itself.
void invalidate(HWND window) {
    HWND top = top_of(window);
    if (top) top->dirty = true;
}

// Sends no WM_DESTROY and does not call the back end, so windows it has open must be destroyed
// beforehand. Handles from before must not be read through afterwards.
void reset_window_layer() {
    g_classes.clear();
    g_windows.clear();
    g_queue.clear();
    g_capture = nullptr;
}

}  // namespace screenset
