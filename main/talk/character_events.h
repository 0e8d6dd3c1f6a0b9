// Vassal events, recovery while asleep and speech bubbles over characters.
#pragma once

// 1 when the vassal defies its lord.
int check_vassal_defies(int vassal, int mode);
// The character leaves its lord and founds its own force.
void declare_independence(int character);
// Shows a speech bubble; text "0" with a line id composes the character's line.
int add_speech_bubble(int speaker, int listener, const char* text, int frames, int line_id, int on_panel);
