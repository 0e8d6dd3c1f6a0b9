// Character sprites: the 23 frames of 48 x 48 pixels every character is drawn from,
// composed from numbered part bitmaps and recoloured with the character's own colours,
// the policy that keeps only the frames of visible characters, and the two stat cells
// of the battle and party panels.
#pragma once

constexpr int SPRITE_FRAMES = 23;
constexpr int SPRITE_FRAME_SIZE = 48;
constexpr int SPRITE_COLOUR_GROUPS = 14;
constexpr int SPRITE_NO_PIXEL = 254;     // palette code of a part pixel that draws nothing
constexpr int SPRITE_HAT_CUT_OUT = 239;  // hat code that erases the layers below it
constexpr int SPRITE_FRAME_STANDING_DOWN = 3;
constexpr int SPRITE_FRAME_RESTING = 16;
// Character whose frames stand for the common soldiers following a party; always loaded.
constexpr int SOLDIER_FIGURE_CHARACTER = 16;
// On the world map only leaders closer than this many cells to the player get frames.
constexpr int SPRITE_WORLD_VIEW_CELLS = 300;
// Stats of strangers from this value on are hidden in the panels.
constexpr int STAT_HIDDEN_FROM = 1000;
// Ints of a CharacterStatsRecord row.
constexpr int CHARACTER_STATS_INT_COUNT = 72;

// Builds (or rebuilds) the 23 frames of a character; afterwards its loaded flag is 1.
// A missing part bitmap leaves that layer out; a missing canvas leaves the frames empty.
void build_character_sprites(int character);
// Builds the frames of characters coming into view and frees those on other maps.
void refresh_visible_sprites();
// Deletes the frames of one character when they are loaded.
void free_character_sprites(int character);
// Deletes the frames of every character.
void free_all_sprites();
// Stat `stat` of the character in white at (x, y); "?????" for 1000 or more of a stranger.
void draw_stat_number(int y, int character, int stat, int x);
// Gauge of the stat pair (stat, stat + 1) in colour (r, g, b), hiding strangers' large values.
void draw_stat_gauge(int g, int style, int height, int width, int character, int stat, int x, int y, int r,
                     int b);
