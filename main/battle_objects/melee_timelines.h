// The full art timelines 116, 122, 129 and 136: one row plays the whole art on fixed
// frames of its own and resolves its hits itself; at its end the user goes back to its cell.
// 116 (320 frames): the leap; the other units sink away and come back; one strike at 270.
// 122 (270 frames): the storm; the art's area is taken as kind 3 (the whole field) from
// frame 0 to 240, the old value kept in the row's hit_zoom; hits every 16 frames from
// 140 at -50, the final blow at 240 at +550.
// 129 (330 frames): the aerial combo; hits at 124 and 235 at -75 and at 295 at +150.
// 136 (360 frames): the sword finisher; one strike at 310, the camera left on the target.
#pragma once

constexpr int COLOUR_116 = 180105105;
constexpr int COLOUR_122 = 255205055;
constexpr int COLOUR_129 = 155155255;
constexpr int COLOUR_136 = 100200005;

void run_object_type_116(int row);
void run_object_type_122(int row);
void run_object_type_129(int row);
void run_object_type_136(int row);

// The clean-up of a 116, 122, 129 or 136 row cut short (or alive when the battle ends):
// 122 writes the art's saved area back; 116 and 129 raise, show and release the units they
// sank; every one puts the units back on their cells with their weapons and shadows.
void clean_up_melee_timeline(int row);
