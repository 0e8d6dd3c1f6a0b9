// The modal frame pattern shared by every screen of the program.
//
// Every screen (scene handlers, menus, boxes, editors) is a function with its own loop.
// The loop runs one frame each time 30 ms have passed since g_last_frame_tick (shared
// by all screens, so a screen opened inside another keeps the same pace), and sleeps a
// few milliseconds between polls. A window close seen by the message pump sets
// g_quit_requested, and every open screen returns as soon as it sees it.
//
// A screen reads:
//
//     FrameLoop frame;                   // or FrameLoop frame{FRAME_SLEEP_MENU};
//     while (begin_frame(frame)) {       // waits for the frame; pump, input, clock;
//                                        // drawing screen = back screen
//         draw_scene_background();       // or a frozen picture
//         ... draw the screen ...
//         end_frame();                   // ScreenFlip
//         ... test input and act; `return` / `break` to close the screen ...
//     }
//     return cancel_result;              // reached on quit (g_quit_requested is 1)
//
// begin_frame returns false when g_quit_requested is (or becomes) 1: the window closed
// in this frame's pump, or some screen or command asked to quit. The screen then returns
// at once with its cancel or neutral result. Screens that test input before drawing do
// so inside the loop body before they draw.
//
// Between two passes begin_frame sleeps FrameLoop::sleep_ms (5 ms in most screens,
// 10 ms in the menus, 1 ms in the loops that need it); the sleep runs after every pass
// of the loop, whether a frame was drawn or not, and the first frame of a screen is not
// delayed by a sleep.
//
// Loops that only wrap other screens have no frame clock: they call wrapper_pause()
// (sleep 30 ms) between turns, like the scene loop.
#pragma once

#include <cstdint>

constexpr uint32_t FRAME_PERIOD_MS = 30;
constexpr int FRAME_SLEEP_DEFAULT = 5;
constexpr int FRAME_SLEEP_MENU = 10;
constexpr int FRAME_SLEEP_SHORT = 1;

struct FrameLoop {
    int sleep_ms = FRAME_SLEEP_DEFAULT;
    int passes = 0;  // completed calls of begin_frame (internal)
};

// Waits for the next 30-ms frame, then: g_last_frame_tick = now, ProcessMessage (-1 sets
// g_quit_requested), update_input, tick_clock_and_bgm, SetDrawScreen(back screen).
// Returns true when the screen should draw and act on this frame, false on quit.
bool begin_frame(FrameLoop& frame);
// Ends the drawing of a frame: ScreenFlip.
void end_frame();
// The 30-ms pause of loops that only wrap other screens.
void wrapper_pause();
