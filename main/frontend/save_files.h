// The files of a save slot: which table goes into which of the 40 files, in what order and
// size; the buffers built only for saving (the sparse resource-point list and the copies of
// the generated dungeons); and the slot folders with the swap that replaces a slot whole.
//
// Slot N (1 .. 10) is the folder savedata\saveN. A save is written into the folder beside
// it, savedata\saveN.new; only when all 40 files are written and flushed does the new
// folder take the slot's name:
//   saveN -> saveN.old, saveN.new -> saveN, then saveN.old is removed.
// recover_save_slot puts a slot back in order after a program stopped half way: a whole
// saveN.new whose swap began (or a first save with no older one) is completed; anything
// else beside a slot is removed, so the slot always holds its last whole save.
#pragma once

#include <cstddef>

#include "shell/folder_swap.h"
#include "state/saves.h"

constexpr int SAVE_SLOT_FILE_COUNT = 40;
constexpr long long SAVE_SLOT_BYTES = 145589192;
constexpr int SAVE_FILE_HEADER = 0;  // index of adata00.dat in the file list

struct SaveFileEntry {
    const char* name;  // "cdata06.dat"
    void* table;       // what the file holds in memory (the header: a buffer of the caller)
    int element_size;  // 1 or 4
    int count;         // elements
    int text_width;    // text tables: the width of a row, each row zero-terminated on load
    long long bytes() const { return static_cast<long long>(element_size) * count; }
};

// The 40 files in writing and reading order. `header` and `sparse_layer` are the
// buffers written as adata00.dat and bdata14.dat (SPARSE_LAYER_INTS ints).
void list_save_files(SaveFileEntry (&files)[SAVE_SLOT_FILE_COUNT], SaveSlotHeader* header, int* sparse_layer);

// Game paths: "savedata\save3", "savedata\save3.new", "savedata\save3\cdata06.dat".
void save_slot_folder(int slot, const char* suffix, char* out, std::size_t out_size);
void save_slot_file_path(int slot, const char* suffix, const char* file, char* out, std::size_t out_size);

// Fills the sparse list (SPARSE_LAYER_INTS ints) from the resource-point words of world
// cells 1025 .. 744446, then area maps 300 .. 599 (cells 65 .. 4030); at most 30000 entries.
void build_sparse_object_layer(int* layer);
// Copies the names and cells (ints 0 .. 6 of cells 0 .. 4095) of area maps 500 .. 599 into
// the dungeon save buffers.
void fill_dungeon_save_buffers();

// True when a location code names a cell of the tables: a world cell, a cell of area map
// 1 .. 601 or of interior 1 .. 1201.
bool location_in_tables(int code);

// Puts slot `slot` in order after a cut save (see above). Safe to call at any time.
void recover_save_slot(int slot);
// True when all 40 files of the game folder `folder` ("savedata\save3") exist at exactly
// their sizes.
bool save_folder_is_whole(const char* folder);
// Removes a folder beside a slot (saveN.new or saveN.old) with the files in it.
void remove_save_aside_folder(const char* folder);
// Swaps the written saveN.new in as saveN. SWAP_DONE: saveN holds the new save;
// SWAP_FAILED: a rename failed, saveN holds the last save and saveN.new is gone;
// SWAP_STOPPED: the test seam stopped it half way, nothing cleaned up. With remove_replaced
// false the replaced save stays in saveN.old for the caller to remove (remove_save_aside_folder)
// when it suits it; recover_save_slot removes one that is left over.
constexpr int SWAP_FAILED = FOLDER_SWAP_FAILED;
constexpr int SWAP_DONE = FOLDER_SWAP_DONE;
constexpr int SWAP_STOPPED = FOLDER_SWAP_STOPPED;
int swap_in_new_save(int slot, bool remove_replaced = true);

// Test seam: called before each rename of the swap (step 1: saveN -> saveN.old, 2:
// saveN.new -> saveN, 3: removing saveN.old); returning false stops there as a program
// killed at that moment would. Null in the game.
extern bool (*g_save_swap_hook)(int step);
