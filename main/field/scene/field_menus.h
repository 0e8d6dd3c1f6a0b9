// The menus the field opens: the party command menu, the system menu and the map screens.
#pragma once

#include "shell/menus.h"

// ---------------------------------------------------------------- party command menu
constexpr int PARTY_COMMAND_SLOTS = 30;
// The entries of the "コマンド" menu: 30 slots, a name "0" hides its slot, and the slot
// number + 1 is what the menu answers, so hidden slots keep the numbering.
struct PartyCommandMenu {
    char names[PARTY_COMMAND_SLOTS][MENU_NAME_BYTES];
    char descriptions[PARTY_COMMAND_SLOTS][MENU_DESCRIPTION_BYTES];
};
// Fills the slots that the player's situation shows (march, leadership, the linked place,
// task, escorts, map kind, needs).
void build_party_command_menu(PartyCommandMenu& menu);
// The modal "コマンド" menu beside the player's walker; shown again after each command
// until cancelled, a command that ends the march, a quit or g_close_menus.
void run_party_command_menu();
// The screen point beside the player's walker where the field's small menus open; also
// makes SPACE and pad Y close the long list that opens there.
void get_popup_position(int* x, int* y);
// The auto-travel destination picker on the world map; 1 when a destination was set
// (the player's activity becomes auto travel toward the chosen cell), else 0.
int pick_auto_travel_destination();

// ---------------------------------------------------------------- system menu
// The modal system menu over the field: information lists, save, load, options, the
// return to the title (g_scene = SCENE_GAME_OVER) and quitting (g_quit_requested = 1).
void run_system_menu();
// The system menu's cursor after a step: indices 0..4 form the left column, 10..14 the
// right; any column step switches column, rows wrap within the column.
int move_system_menu_cursor(int cursor, int column_step, int row_step);

// ---------------------------------------------------------------- map screens
// Pins of show_world_map_screen: 12 ints each, int 0 the world cell, int 1 the style
// (1: shown grey, cannot be picked); an entry whose int 0 is 0 or less ends the list.
constexpr int MAP_PIN_INTS = 12;
constexpr int MAP_PIN_LIMIT = 600;
constexpr int MAP_SCREEN_CHANGE = 999999;  // answer of a map screen asked to switch
constexpr int MAP_FILTER_COUNT = 8;        // pin filters 0..7

// The pointer position of the world map screen, kept while switching screens within one
// opening of the map screens; -1, -1 starts it at the start cell. The field loop resets it.
extern int g_world_map_view[2];

// Pins for every linked world cell in cell order (on_march 1: castles and towns only),
// dungeons with style 1; at most 600. Returns the count; the entry after the last is
// cleared, so pins must hold MAP_PIN_LIMIT + 1 entries.
int build_auto_travel_pins(int (*pins)[MAP_PIN_INTS], int on_march);
// From the field: the world map on the world, the local map inside a place, switching
// between them with "(Tab)Change". Answers 0.
int run_map_screens();
// The modal world map with pins. Answers the world cell of the chosen pin, MAP_SCREEN_CHANGE
// for "Change" (only with change 1), 0 when closed or on a quit. start: the player's cell
// (drawn with his sign when above 0) where the pointer starts.
int show_world_map_screen(const int (*pins)[MAP_PIN_INTS], int start, int change);
// Draws one frame of the world map screen (no flip) for pins[0..count-1], the filter and
// the pointer; answers the index of the pointed pin, -1 when none.
int draw_world_map_frame(const int (*pins)[MAP_PIN_INTS], int count, int start, int filter, int counter,
                         int px, int py);
// 1 when a pin of the world cell passes the filter (0 all; 1 castles and towns; 2..7 dungeons
// of layout type filter - 2).
int pin_passes_filter(int cell, int filter);
// The modal explored map of area map m, 8 pixels per cell. With pick 1 answers the cell of
// the chosen link; MAP_SCREEN_CHANGE for "Change" (change 1); 0 when closed.
int show_local_map_screen(int m, int start, int pick, int change);
// One label of a pin or link: kind 0 the way out ("出口"), 1 an area place (only when
// discovered), 2 an interior with its keeper. 1 when pointable and the pointer is on it.
int draw_map_label(int x, int row, int kind, int y, int px, int py, int pointable, int style);
// The 1024 x 728 picture of the world's terrain, one pixel per cell; the world map screen
// builds it again whenever the terrain differs from the one it was built from (a new world,
// a loaded game).
void build_world_map_picture();
// The picture built by build_world_map_picture, or -1.
int world_map_picture();
