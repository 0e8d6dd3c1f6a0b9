// The headless back end of screenset's window layer, for tests. No window opens: a test
// queues the player's input (clicks, presses, the close box) before running the program,
// the layer takes one queued event each time it would wait for input, and every message
// box is recorded (with its picture) and answered with OK at once. The windows are drawn by
// the same painter as on screen, into pictures the test can read or save as PNG.
//
// When the queued events run out while a window is still open, the layer closes it as the
// close box would and notes that the script ran out.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "win_layer.h"

namespace screenset::headless_win {

// A 32-bit picture, pixels 0x00RRGGBB row by row.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
    uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};
bool save_png(const Picture& picture, const std::string& path);

struct MessageBoxRecord {
    HWND owner = nullptr;
    std::string text;     // Shift-JIS
    std::string caption;  // Shift-JIS
    UINT type = 0;
    bool owner_disabled = false;  // the owner took no input while the box was open
    Picture picture;              // the box with its frame and caption
};

struct ControlRecord {
    std::string class_name;
    std::string text;  // Shift-JIS
    DWORD style = 0;
    int id = 0;
    int x = 0, y = 0, w = 0, h = 0;  // in the parent's client area
    int check = BST_UNCHECKED;
    bool alive = true;
};

// Forgets every window, class, message, queued event and record; clears the failures below.
void reset();

// ---- the player's input, in the order queued; points are in the main window's client area
void queue_click(int x, int y);  // press and release at one point
// Press and release at the centre of the main window's control with this (Shift-JIS) text,
// found when the event is taken (so it may be queued before the window exists).
void queue_click_on(const std::string& control_text);
void queue_press(int x, int y);
void queue_move(int x, int y);
void queue_release(int x, int y);
void queue_close();  // the close box of the main window
int events_left();
bool script_ran_out();
// Called before each queued event is taken, with its number (0, 1, ...): everything the
// earlier events caused has been handled by then.
void set_step_callback(std::function<void(int step)> callback);

// ---- failures of the window system
void fail_window_creation(bool fail);  // the back end cannot open a top-level window

// ---- records
const std::vector<MessageBoxRecord>& message_boxes();
// The first top-level window made since reset (nullptr before), alive or not.
HWND main_window();
std::string main_window_title();  // Shift-JIS
int main_window_outer_width();
int main_window_outer_height();
bool main_window_shown();
bool main_window_alive();
std::vector<ControlRecord> controls();  // the main window's controls in creation order
// The main window as the player sees it (frame, caption, client) and its client area alone.
Picture window_picture();
Picture client_picture();

}  // namespace screenset::headless_win
