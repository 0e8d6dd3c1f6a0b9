#include "shell/frame.h"

#include "kit.h"
#include "shell/input.h"
#include "shell/settings.h"
#include "shell/run_state.h"

bool begin_frame(FrameLoop& frame) {
    // The sleep between passes runs after every pass, whether a frame was drawn or not;
    // the first pass of a screen starts at once.
    bool first = frame.passes == 0;
    for (;;) {
        if (g_quit_requested == 1) return false;
        if (!first) Sleep(static_cast<uint32_t>(frame.sleep_ms > 0 ? frame.sleep_ms : 0));
        first = false;
        if (g_quit_requested == 1) return false;
        const uint32_t now = GetTickCount();
        if (static_cast<uint32_t>(now - g_last_frame_tick) >= FRAME_PERIOD_MS) break;
    }
    frame.passes += 1;
    g_last_frame_tick = GetTickCount();
    if (ProcessMessage() == -1) {
        g_quit_requested = 1;
        return false;
    }
    update_input();
    tick_clock_and_bgm();
    SetDrawScreen(DX_SCREEN_BACK);
    return true;
}

void end_frame() { ScreenFlip(); }

void wrapper_pause() { Sleep(FRAME_PERIOD_MS); }
