// The save and load screen: the ten save slots with their headers; the player picks one
// and saves into it or loads it.
#pragma once

#include <cstddef>

#include "state/saves.h"

constexpr int SAVE_SCREEN_SAVE = 0;
constexpr int SAVE_SCREEN_LOAD = 1;

// Mode SAVE_SCREEN_SAVE or SAVE_SCREEN_LOAD. Returns 1 when a game was loaded (every menu
// beneath then closes: g_close_menus is 1), else 0.
int show_save_load_screen(int mode);

// headers[1 .. 10]: the header of each slot, all zero for a slot without one. Puts each
// slot in order first when a save was cut half way (recover_save_slot).
void read_slot_headers(SaveSlotHeader (&headers)[SAVE_SLOT_COUNT + 1]);

// The text of a slot's line: "SaveData 3    2014/ 7/ 5  09:04  12:03:09", "NoData" for an
// empty slot, the refusal text for a slot of an old data version. out holds 128 bytes.
void format_slot_line(int slot, const SaveSlotHeader& header, char* out, std::size_t out_size);
constexpr const char* SLOT_REFUSED_TEXT = "このデータは現在のverでは読み込ません";
