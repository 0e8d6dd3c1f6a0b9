// Melee arts 130 to 135: three standard art starts (130, 132, 134), each with its hit
// (131: two swings, a spin and a weapon impact; 133: speed lines, one swing and a burst;
// 135: a turn, a slide and a slash, darker on a counter attack).
#pragma once

constexpr int COLOUR_130 = 255205155;
constexpr int COLOUR_132 = 155205255;  // 132 and 134

void run_object_type_130(int row);
void run_object_type_131(int row);
void run_object_type_132(int row);
void run_object_type_133(int row);
// 134 also sets the user beside the target at frame 0; he stays there.
void run_object_type_134(int row);
void run_object_type_135(int row);
