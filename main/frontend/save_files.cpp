/*
 * Ties the game's tables to the files of a save slot and keeps the slot's folders in order on
 * disk. The file list holds pointers to the live tables, so saving, loading and hashing work
 * straight on game memory through one list. The sparse list and the dungeon buffers are filled
 * before a save or a hash, because their files are taken from those copies and not from the maps.
 * A finished save is swapped in by the shared folder code, which gets the folder names, the hook
 * and the check for a whole save from here.
 */
#include "frontend/save_files.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>

#include "field/model/location.h"
#include "kit.h"
#include "shell/folder_swap.h"
#include "shell/message_log.h"
#include "state/battle.h"
#include "state/characters.h"
#include "state/government.h"
#include "state/items.h"
#include "state/map_objects.h"
#include "state/talk.h"

bool (*g_save_swap_hook)(int step) = nullptr;

namespace {

// The text_width of 0 tells load_game that the table has no text rows to terminate. The assert
// keeps the division by 4 exact, so no bytes at the end are left out of the file.
template <class Table>
SaveFileEntry ints(const char* name, Table& table) {
    static_assert(sizeof(Table) % 4 == 0);
    return {name, &table, 4, static_cast<int>(sizeof(Table) / 4), 0};
}

template <std::size_t R, std::size_t W>
SaveFileEntry bytes(const char* name, char (&table)[R][W]) {
    return {name, &table, 1, static_cast<int>(sizeof(table)), static_cast<int>(W)};
}
// The row width is the innermost dimension, since load_game finds the number of rows as count /
// text_width: R = 10, S = 4, W = 32 gives 1280 bytes and 40 rows.
template <std::size_t R, std::size_t S, std::size_t W>
SaveFileEntry bytes(const char* name, char (&table)[R][S][W]) {
    return {name, &table, 1, static_cast<int>(sizeof(table)), static_cast<int>(W)};
}

// The tables' sizes are the file sizes of the slot format.
static_assert(sizeof(g_game_state) == 4 * 82);
// A changed record or row count stops the build here. Without that, saves already on disk would be
// refused, because loading and save_folder_is_whole both demand the exact byte size, here 4 *
// 960024 = 3840096.
static_assert(sizeof(g_map_objects) == 4 * 960024);
static_assert(sizeof(g_area_places) == 4 * 25284);
static_assert(sizeof(g_interiors) == 4 * 50484);
static_assert(sizeof(g_danger_grid) == 4 * 738);
static_assert(sizeof(g_area_explored) == 4 * 2466996);
static_assert(sizeof(g_dungeon_map_names) == 3264);
static_assert(sizeof(g_dungeon_map_cells) == 4 * 3343968);
static_assert(sizeof(g_characters) == 4 * 306204);
static_assert(sizeof(g_character_names) == 96064);
static_assert(sizeof(g_relations) == 4 * 9012004);
static_assert(sizeof(g_sprite_colours) == 4 * 48032);
static_assert(sizeof(g_character_lines) == 17675776);
static_assert(sizeof(g_line_faces) == 4 * 276184);
static_assert(sizeof(g_arts) == 4 * 4034688);
static_assert(sizeof(g_art_names) == 3074048);
static_assert(sizeof(g_art_descriptions) == 6148096);
static_assert(sizeof(g_art_chains) == 4 * 300200);
static_assert(sizeof(g_traits) == 4 * 66044);
static_assert(sizeof(g_character_growth) == 4 * 306204);
static_assert(sizeof(g_parties) == 4 * 81054);
static_assert(sizeof(g_character_origins) == 4 * 216144);
static_assert(sizeof(g_force_names) == 96064);
static_assert(sizeof(g_battles) == 4 * 15704);
static_assert(sizeof(g_battle_sides) == 4 * 424008);
static_assert(sizeof(g_items) == 4 * 4200084);
static_assert(sizeof(g_item_names) == 3200064);
static_assert(sizeof(g_item_descriptions) == 6400128);
static_assert(sizeof(g_tasks) == 4 * 320064);
static_assert(sizeof(g_task_titles) == 320064);
static_assert(sizeof(g_task_texts) == 1280256);
static_assert(sizeof(g_soldier_units) == 4 * 280014);
static_assert(sizeof(g_reserved_block) == 4 * 3072);
static_assert(sizeof(g_npc_events) == 4 * 11044);
static_assert(sizeof(g_officer_jobs) == 4 * 12024);
static_assert(sizeof(g_message_log) == 9216);
static_assert(sizeof(g_message_log_stamps) == 4 * 864);
static_assert(sizeof(g_story_flags) == 4 * 302);

bool swap_step(int step) { return g_save_swap_hook == nullptr || g_save_swap_hook(step); }

// The three folders of slot `slot` (the names are written into the caller's buffers).
AsideFolders slot_folders(int slot, char (&cur)[64], char (&fresh)[64], char (&old)[64]) {
    save_slot_folder(slot, "", cur, sizeof cur);
    save_slot_folder(slot, ".new", fresh, sizeof fresh);
    save_slot_folder(slot, ".old", old, sizeof old);
    return {cur, fresh, old, "savedata"};
}

}  // namespace

// The positions count as much as the names: load_game checks the game state through index 1 and
// the player's record through index 10, and the progress box advances by file number. The entries
// fill the array exactly, so adding a file means raising SAVE_SLOT_FILE_COUNT too. The entries
// only point at header and sparse_layer, which must live as long as the list is used.
void list_save_files(SaveFileEntry (&f)[SAVE_SLOT_FILE_COUNT], SaveSlotHeader* header, int* sparse_layer) {
    int i = 0;
    f[i++] = {"adata00.dat", header, 4, 22, 0};
    f[i++] = ints("adata01.dat", g_game_state);
    f[i++] = ints("bdata05.dat", g_map_objects);
    f[i++] = ints("bdata08.dat", g_area_places);
    f[i++] = ints("bdata09.dat", g_interiors);
    f[i++] = ints("bdata10.dat", g_danger_grid);
    f[i++] = ints("bdata11.dat", g_area_explored);
    f[i++] = bytes("bdata12.dat", g_dungeon_map_names);
    f[i++] = ints("bdata13.dat", g_dungeon_map_cells);
    f[i++] = {"bdata14.dat", sparse_layer, 4, SPARSE_LAYER_INTS, 0};
    f[i++] = ints("cdata00.dat", g_characters);
    f[i++] = bytes("cdata01.dat", g_character_names);
    f[i++] = ints("cdata02.dat", g_relations);
    f[i++] = ints("cdata03.dat", g_sprite_colours);
    f[i++] = bytes("cdata04.dat", g_character_lines);
    f[i++] = ints("cdata05.dat", g_line_faces);
    f[i++] = ints("cdata06.dat", g_arts);
    f[i++] = bytes("cdata07.dat", g_art_names);
    f[i++] = bytes("cdata08.dat", g_art_descriptions);
    f[i++] = ints("cdata09.dat", g_art_chains);
    f[i++] = ints("cdata10.dat", g_traits);
    f[i++] = ints("cdata12.dat", g_character_growth);
    f[i++] = ints("cdata13.dat", g_parties);
    f[i++] = ints("cdata14.dat", g_character_origins);
    f[i++] = bytes("cdata15.dat", g_force_names);
    f[i++] = ints("ddata00.dat", g_battles);
    f[i++] = ints("ddata01.dat", g_battle_sides);
    f[i++] = ints("edata00.dat", g_items);
    f[i++] = bytes("edata01.dat", g_item_names);
    f[i++] = bytes("edata02.dat", g_item_descriptions);
    f[i++] = ints("fdata00.dat", g_tasks);
    f[i++] = bytes("fdata01.dat", g_task_titles);
    f[i++] = bytes("fdata02.dat", g_task_texts);
    f[i++] = ints("gdata00.dat", g_soldier_units);
    f[i++] = ints("hdata00.dat", g_reserved_block);
    f[i++] = ints("idata00.dat", g_npc_events);
    f[i++] = ints("jdata00.dat", g_officer_jobs);
    f[i++] = bytes("kdata00.dat", g_message_log);
    f[i++] = ints("kdata01.dat", g_message_log_stamps);
    f[i++] = ints("ldata00.dat", g_story_flags);
}

// A null suffix counts as an empty one and names the slot itself. A name too long for out is cut
// but still terminated.
void save_slot_folder(int slot, const char* suffix, char* out, std::size_t out_size) {
    std::snprintf(out, out_size, "savedata\\save%d%s", slot, suffix ? suffix : "");
}

void save_slot_file_path(int slot, const char* suffix, const char* file, char* out, std::size_t out_size) {
    std::snprintf(out, out_size, "savedata\\save%d%s\\%s", slot, suffix ? suffix : "", file);
}

void build_sparse_object_layer(int* layer) {
    // apply_sparse_layer stops at the first code that is not positive, so the unused rest must be
    // 0 and the entries must follow each other without gaps.
    for (int i = 0; i < SPARSE_LAYER_INTS; ++i) layer[i] = 0;
    int n = 0;
    for (int cell = 1025; cell <= 744446 && n < SPARSE_LAYER_ENTRIES; ++cell) {
        const int value = g_world_cells[cell].resource_point;
        if (value <= 0) continue;
        // The first half of the list holds locations and the second half the values at the same
        // index. With 30000 entries, a first find of value 5 in world cell 2000 gives layer[0] =
        // 2000 and layer[30000] = 5.
        layer[n] = cell;
        layer[SPARSE_LAYER_ENTRIES + n] = value;
        ++n;
    }
    // Area maps get the room the world cells left. Once the list is full both loops end, and later
    // points are not stored.
    for (int map = 300; map <= 599 && n < SPARSE_LAYER_ENTRIES; ++map) {
        for (int cell = 65; cell <= 4030 && n < SPARSE_LAYER_ENTRIES; ++cell) {
            const int value = g_area_cells[map][cell].resource_point;
            if (value <= 0) continue;
            layer[n] = make_location(MAP_KIND_AREA, cell, map);
            layer[SPARSE_LAYER_ENTRIES + n] = value;
            ++n;
        }
    }
}

void fill_dungeon_save_buffers() {
    for (int k = 0; k < DUNGEON_SAVE_BLOCKS; ++k) {
        // Every block is cleared first, also those past DUNGEON_SAVE_MAPS that get no map, so
        // nothing from an earlier save reaches the files or the hashes.
        std::memset(g_dungeon_map_names[k], 0, PLACE_NAME_BYTES);
        for (int cell = 0; cell < AREA_MAP_CELL_ROWS; ++cell) g_dungeon_map_cells[k][cell] = MapCell{};
        if (k >= DUNGEON_SAVE_MAPS) continue;
        // Block k holds map 500 + k, so block 3 is map 503; restore_generated_dungeons relies on
        // the same offset.
        const int place = DUNGEON_SAVE_FIRST_PLACE + k;
        std::memcpy(g_dungeon_map_names[k], g_place_names[place], PLACE_NAME_BYTES);
        for (int cell = 0; cell < AREA_MAP_CELLS; ++cell) {
            for (int i = 0; i < DUNGEON_SAVE_CELL_INTS; ++i)
                g_dungeon_map_cells[k][cell][i] = g_area_cells[place][cell][i];
        }
    }
}

bool location_in_tables(int code) {
    if (code < 0) return false;
    int map = 0, kind = 0, cell = 0;
    decode_location(code, map, kind, cell);
    switch (kind) {
        case MAP_KIND_WORLD: return cell < WORLD_MAP_CELLS;
        // Row 0 of the area and interior tables is refused, as is any row or cell past their ends.
        // Callers index the tables directly once this returns true.
        case MAP_KIND_AREA: return map >= 1 && map < AREA_PLACE_ROWS && cell < AREA_MAP_CELLS;
        default: return map >= 1 && map < INTERIOR_ROWS && cell < INTERIOR_MAP_CELLS;
    }
}

bool save_folder_is_whole(const char* folder) {
    SaveSlotHeader header{};
    // Only names and sizes from the list are used here, so one int is enough although its entry
    // counts SPARSE_LAYER_INTS. Nothing may read or write through that entry.
    static int layer_stand_in[1];
    SaveFileEntry files[SAVE_SLOT_FILE_COUNT];
    list_save_files(files, &header, layer_stand_in);
    for (const SaveFileEntry& f : files) {
        char path[256], native[1024];
        std::snprintf(path, sizeof path, "%s\\%s", folder, f.name);
        kit_native_path(path, native, sizeof native);
        struct stat st {};
        // One missing, irregular or wrongly sized file is enough to fail the folder. The contents
        // are not read.
        if (::stat(native, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size != f.bytes()) return false;
    }
    return true;
}

void remove_save_aside_folder(const char* folder) { remove_game_folder(folder); }

void recover_save_slot(int slot) {
    char cur[64], fresh[64], old[64];
    recover_aside_folders(slot_folders(slot, cur, fresh, old), save_folder_is_whole);
}

// The new folder must be completely written and flushed before this call. save_game passes false
// for remove_replaced and deletes the old folder itself, while its last progress window is
// showing.
int swap_in_new_save(int slot, bool remove_replaced) {
    char cur[64], fresh[64], old[64];
    return swap_in_aside_folder(slot_folders(slot, cur, fresh, old), swap_step, remove_replaced);
}
