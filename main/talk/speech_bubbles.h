// Speech bubbles over the characters of the map views and the party panel.
#pragma once

// Advances and draws every live speech bubble whose panel flag equals on_panel, for the
// view code (0 world, 1 area map, 2 interior).
void tick_speech_bubbles(int on_panel, int view);
