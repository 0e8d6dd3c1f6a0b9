// The sliding caption banner of a battle side (object type 28).
#pragma once

constexpr int CAPTION_BANNER_LIFETIME = 80;
constexpr int CAPTION_BANNER_HEIGHT = 18;

// BANNER_HEADING: the heading drawn above the banner's text (the banner's flicker field).
constexpr int BANNER_HEADING_NONE = 0;
constexpr int BANNER_HEADING_COMBO = 1;
constexpr int BANNER_HEADING_DEFENDING = 2;
constexpr int BANNER_HEADING_ACCIDENT = 3;
constexpr int BANNER_HEADING_SPECIAL = 4;
constexpr int BANNER_HEADING_ACTION = 5;

// The heading text of a BANNER_HEADING kind; "" for 0 and for unknown kinds.
const char* banner_heading_text(int kind);

// One frame of a banner row: value is its line of g_battle_banner_texts, pose the side flag,
// pose_end the colour kind (1 blue, 2 red, else white), flicker the heading kind, scale_x the
// bar's width and scale_y its height. It slides in over frames 0..2 and out over its last
// three frames; at the end of its lifetime the row is freed and its line set back to "0".
// A line number outside 0..29 draws no text and frees no line.
void run_caption_banner(int row);

// Shows a sliding banner with the text for a side row; the banner's battle object row, 0
// when none could be shown. With all 15 lines of the side taken, the side's oldest banner
// is reused. The text is cut at 127 bytes on a whole Shift-JIS character.
int show_battle_banner(int side, const char* text, int heading);
