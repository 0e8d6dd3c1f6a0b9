// Vassal events, recovery while asleep and speech bubbles over characters.
#pragma once

#include "talk/speech_bubbles.h"  // add_speech_bubble, used with these events

// 1 when the vassal defies its lord.
int check_vassal_defies(int vassal, int mode);
// The character leaves its lord and founds its own force.
void declare_independence(int character);
