// Speech bubbles over the characters of the map views and the party panel.
#pragma once

// Advances and draws every live speech bubble whose panel flag equals on_panel, for the
// view code (0 world, 1 area map, 2 interior).
void tick_speech_bubbles(int on_panel, int view);

// Runs the field scene for up to max_frames frames or until the player confirms (a confirm
// cuts the bubble short): 1 on confirm, 2 on time-out, -1 when the window closes.
int wait_for_confirm(int max_frames, int bubble);
