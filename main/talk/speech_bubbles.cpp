#include "talk/speech_bubbles.h"

// PLACEHOLDER: advancing and drawing the speech bubbles of g_speech_bubbles; draws
// nothing yet.
void tick_speech_bubbles(int on_panel, int view) {}
