// screenset's small window layer: the few window-system calls the settings program makes
// (register a window class, create the main window and its BUTTON controls, the window
// procedure and the default one, the message loop, the quit message and modal message
// boxes), under the names and with the shapes the program is written against.
//
// Texts passed in are Shift-JIS (code page 932), as the program's literals are; the layer
// turns them into UTF-8 only where they meet SDL (window titles, the font renderer).
//
// Two back ends implement the part that meets the screen (see win_layer_internal.h): SDL2
// for the program, and a headless one for the tests (headless_win.h), which takes scripted
// clicks, records message boxes and draws every window into a picture. Both draw the same
// pixels through one painter.
//
// What the layer does, as the program relies on it:
//  - WM_CREATE is sent during CreateWindowExA, with a CREATESTRUCTA whose hInstance is the
//    instance given; returning -1 from it fails the creation.
//  - A click on a button (pressed and released inside it) sends WM_COMMAND to its parent
//    with the control id in the low 16 bits of wParam and BN_CLICKED in the high 16.
//  - An auto radio button checks itself on a click and unchecks the other auto radio
//    buttons of its group (the run of siblings that starts at a WS_GROUP control).
//  - Group boxes take no clicks: a click on one reaches what lies under it.
//  - WM_CLOSE (the close box) goes to DefWindowProcA, which destroys the window; destroying
//    sends WM_DESTROY to the window and then to its controls.
//  - No key translation and no dialog navigation: keys do nothing in the main window.
//  - MessageBoxA is modal: the owner takes no input until OK is pressed.
#pragma once

#include <cstdint>

namespace screenset {

struct WindowRecord;
struct BrushRecord;
struct IconRecord;
struct CursorRecord;

using HWND = WindowRecord*;
using HINSTANCE = void*;
using HMENU = intptr_t;  // for a child window: its control id
using HBRUSH = const BrushRecord*;
using HICON = const IconRecord*;
using HCURSOR = const CursorRecord*;
using UINT = unsigned int;
using DWORD = uint32_t;
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;
using ATOM = uint16_t;
using BOOL = int;

using WNDPROC = LRESULT (*)(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

// ---------------------------------------------------------------- messages
constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT BM_GETCHECK = 0x00F0;
constexpr UINT BM_SETCHECK = 0x00F1;

constexpr int BN_CLICKED = 0;
constexpr int BST_UNCHECKED = 0;
constexpr int BST_CHECKED = 1;

// ---------------------------------------------------------------- styles
constexpr DWORD WS_OVERLAPPED = 0x00000000;
constexpr DWORD WS_CAPTION = 0x00C00000;
constexpr DWORD WS_SYSMENU = 0x00080000;
constexpr DWORD WS_THICKFRAME = 0x00040000;
constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;
constexpr DWORD WS_OVERLAPPEDWINDOW =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_DISABLED = 0x08000000;
constexpr DWORD WS_GROUP = 0x00020000;  // on a child window

constexpr DWORD BS_PUSHBUTTON = 0x0;
constexpr DWORD BS_DEFPUSHBUTTON = 0x1;
constexpr DWORD BS_GROUPBOX = 0x7;
constexpr DWORD BS_AUTORADIOBUTTON = 0x9;
constexpr DWORD BS_TYPEMASK = 0xF;

constexpr UINT CS_VREDRAW = 0x0001;
constexpr UINT CS_HREDRAW = 0x0002;

constexpr int CW_USEDEFAULT = static_cast<int>(0x80000000u);

constexpr UINT MB_OK = 0x0;
constexpr int IDOK = 1;

// ---------------------------------------------------------------- stock objects
constexpr int WHITE_BRUSH = 0;
constexpr int LTGRAY_BRUSH = 1;
constexpr int GRAY_BRUSH = 2;
constexpr int DKGRAY_BRUSH = 3;
constexpr int BLACK_BRUSH = 4;
HBRUSH GetStockObject(int stock);  // the stock brushes above; nullptr for any other
constexpr int IDI_APPLICATION = 32512;
HICON LoadIconA(HINSTANCE instance, int icon);  // the standard application icon
constexpr int IDC_ARROW = 32512;
HCURSOR LoadCursorA(HINSTANCE instance, int cursor);  // the arrow cursor

// ---------------------------------------------------------------- classes and windows
struct WNDCLASSA {
    UINT style = 0;
    WNDPROC lpfnWndProc = nullptr;
    int cbClsExtra = 0;
    int cbWndExtra = 0;
    HINSTANCE hInstance = nullptr;
    HICON hIcon = nullptr;
    HCURSOR hCursor = nullptr;
    HBRUSH hbrBackground = nullptr;
    const char* lpszMenuName = nullptr;
    const char* lpszClassName = nullptr;
};

// The creation data of WM_CREATE (its lParam points to one).
struct CREATESTRUCTA {
    void* lpCreateParams;
    HINSTANCE hInstance;
    HMENU hMenu;
    HWND hwndParent;
    int cy;
    int cx;
    int y;
    int x;
    DWORD style;
    const char* lpszName;
    const char* lpszClass;
    DWORD dwExStyle;
};

struct MSG {
    HWND hwnd = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

HINSTANCE GetModuleHandleA(const char* module);  // module nullptr: this program

// 0 when the class cannot be registered (no name or procedure, or the name is taken).
ATOM RegisterClassA(const WNDCLASSA* window_class);
// Top-level windows take their outer size (frame and caption included); children take their
// rectangle in the parent's client area and their control id in `menu`. nullptr on failure.
HWND CreateWindowExA(DWORD ex_style, const char* class_name, const char* window_name, DWORD style, int x,
                     int y, int width, int height, HWND parent, HMENU menu, HINSTANCE instance, void* param);
BOOL DestroyWindow(HWND window);
BOOL IsWindow(HWND window);
LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
LRESULT SendMessageA(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
BOOL PostMessageA(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
void PostQuitMessage(int exit_code);
// 1 for a message, 0 for WM_QUIT (msg->wParam holds its exit code). Waits for input.
BOOL GetMessageA(MSG* msg, HWND window, UINT filter_min, UINT filter_max);
LRESULT DispatchMessageA(const MSG* msg);
// Modal box with the text, the caption and an OK button; returns IDOK (0 on failure).
int MessageBoxA(HWND owner, const char* text, const char* caption, UINT type);

constexpr WPARAM MAKEWPARAM(int low, int high) {
    return static_cast<WPARAM>((static_cast<uint32_t>(low) & 0xFFFF) |
                               ((static_cast<uint32_t>(high) & 0xFFFF) << 16));
}
constexpr int LOWORD(WPARAM value) { return static_cast<int>(value & 0xFFFF); }
constexpr int HIWORD(WPARAM value) { return static_cast<int>((value >> 16) & 0xFFFF); }

// Ends the layer: destroys what is left and closes the back end (the program calls it
// after its message loop has ended).
void shutdown_window_layer();

}  // namespace screenset
