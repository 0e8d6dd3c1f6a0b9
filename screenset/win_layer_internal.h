// Internals of screenset's window layer, shared by the layer, its painter and its two back
// ends (SDL and headless). The program itself uses win_layer.h only.
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

#include "win_layer.h"

namespace screenset {

struct BrushRecord {
    uint32_t colour;  // 0xRRGGBB
};

struct WindowRecord {
    bool alive = true;
    HWND parent = nullptr;  // nullptr: a top-level window
    WNDPROC proc = nullptr;
    std::string class_name;
    std::string text;  // Shift-JIS
    DWORD style = 0;
    DWORD ex_style = 0;
    int id = 0;  // control id of a child
    // A child: its rectangle in the parent's client area. A top-level window: its outer
    // size (x and y unused: the back end places it).
    int x = 0, y = 0, w = 0, h = 0;
    int client_w = 0, client_h = 0;  // a top-level window's client area
    HBRUSH background = nullptr;
    bool enabled = true;
    int check = BST_UNCHECKED;   // buttons
    bool pressed = false;        // a button held down with the pointer over it
    std::vector<HWND> children;  // in creation order
    void* backend = nullptr;     // the back end's own record of a top-level window
    bool dirty = true;           // a top-level window that needs to be shown again
};

// ---------------------------------------------------------------- frame metrics
// The frame the layer draws around a top-level window in its pictures, and the amount the
// outer size given to CreateWindowExA exceeds the client area.
constexpr int FRAME_BORDER = 4;
constexpr int CAPTION_HEIGHT = 20;
constexpr int NONCLIENT_W = 2 * FRAME_BORDER;
constexpr int NONCLIENT_H = 2 * FRAME_BORDER + CAPTION_HEIGHT;

// ---------------------------------------------------------------- for the back ends
// Live top-level windows, oldest first.
std::vector<HWND> top_level_windows();
// Mouse input at (x, y) of a top-level window's client area: WM_LBUTTONDOWN, WM_LBUTTONUP
// or WM_MOUSEMOVE. Goes to the control that has captured the mouse, else the control under
// the point (group boxes let it through), else the window itself; a disabled window (owner
// of an open message box) takes none.
void route_mouse(HWND top, UINT message, int x, int y);
// The close box of a top-level window (or the system asking every window to close).
void request_close(HWND top);
// Marks a top-level window (or the top-level window of a control) to be shown again.
void invalidate(HWND window);
// Forgets every window, class, message and capture (tests start each program run afresh).
void reset_window_layer();

// Implemented by each back end.
bool backend_open_window(HWND top);  // the window, not yet shown; false on failure
void backend_show_window(HWND top);
void backend_close_window(HWND top);
void backend_present(HWND top);  // shows the window as painted now
void backend_wait_input();       // blocks until input has been routed into the layer
int backend_message_box(HWND owner, const char* text, const char* caption, UINT type);
void backend_shutdown();

// ---------------------------------------------------------------- painter
// Pictures are 32-bit ARGB surfaces, opaque.
SDL_Surface* new_picture(int width, int height);
// The client area of a top-level window with its controls, into `target` from (0, 0).
void paint_client(HWND top, SDL_Surface* target);
// The whole window as the player sees it: frame, caption with the title, close box, client.
SDL_Surface* paint_window_picture(HWND top);

struct MessageBoxLayout {
    int client_w = 0, client_h = 0;
    SDL_Rect text{};
    SDL_Rect ok{};
};
MessageBoxLayout layout_message_box(const char* text);
void paint_message_box(SDL_Surface* target, const MessageBoxLayout& layout, const char* text,
                       bool ok_pressed);
// The whole box with its frame and caption.
SDL_Surface* paint_message_box_picture(const MessageBoxLayout& layout, const char* text, const char* caption);

// Shift-JIS (code page 932) to UTF-8; invalid bytes become '?'.
std::string sjis_to_utf8(const char* sjis);
// Closes the font (the painter opens it again when next needed).
void close_painter_font();

}  // namespace screenset
