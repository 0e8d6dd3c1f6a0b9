#include "talk/speech_bubbles.h"

// PLACEHOLDER: advancing and drawing the speech bubbles of g_speech_bubbles; draws
// nothing yet.
void tick_speech_bubbles(int on_panel, int view) {}

// PLACEHOLDER: wait_for_confirm of the speech bubble code; answers a time-out at once
// until the bubbles are built.
int wait_for_confirm(int max_frames, int bubble) {
    (void)max_frames;
    (void)bubble;
    return 2;
}
