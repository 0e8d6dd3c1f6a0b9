// Saving the running game into a slot and loading a slot back.
//
// save_game writes the 40 files of the slot beside it and swaps them in whole (see
// frontend/save_files.h), then the settings (favorite\prefs.dat) and profile
// (favorite\sys.dat) files; a failure keeps the slot's last whole save and says so.
//
// load_game checks the whole slot before it changes anything: all 40 files at exactly
// their sizes, the header's data version, the player and his location; the files are read
// into staging memory first. A slot that fails a check is refused with one notice (the
// slot and the first bad file) and the game in memory stays as it was. A good slot replaces
// the game: the tables are copied in, the world's map files are read again, every table the
// slot does not hold is rebuilt and the live counters parked in the records go back into the
// stats rows.
#pragma once

#include "state/saves.h"

// Fills what a save writes beside the tables: the sparse resource-point layer, the slot
// header (data version, clock, play time), each character's current HP, MP, ST and AP and the
// live counters of his stats row parked in his record, and the copies of the generated
// dungeons. The save hash shares it, so it sees the parked counters too.
void prepare_save_tables(SaveSlotHeader& header);
// The sparse resource-point layer a save writes as bdata14.dat.
extern int g_sparse_layer[SPARSE_LAYER_INTS];

// 1 when a slot of data version `version` may not be loaded (a format that broke since).
int is_incompatible_version(int version);

// Saves the running game into slot 1 .. 10. Returns 1 when the slot holds the new save
// ("セーブ完了"), 0 when it keeps its last save ("セーブに失敗しました").
int save_game(int slot);
constexpr const char* SAVE_FAILED_NOTICE = "セーブに失敗しました";

// Loads slot 1 .. 10. Returns 1 when the loaded game is on screen (g_scene is
// SCENE_FIELD), 0 when the slot was refused and nothing changed. Every file is checked
// (present, exact size, header version, player) before any table changes; a file that
// still fails to read after those checks (an I/O error) ends the program
// (g_quit_requested = 1) rather than play on half-replaced tables, and returns 0.
int load_game(int slot);

// Computes one loaded character's stats afresh as the load does, keeping what the saved game
// holds that a computation would write over: his soldier unit's condition (a fighter writes
// his HP, MP and ST into it, while the unit rests by the hour on its own between such
// computations) and a current AP above its maximum (the unseen battle's rounds raise it so).
void compute_loaded_stats(int character);

// The walkers made again from the characters (update_map_objects), as a load makes them, with
// the rows given up by earlier walkers kept marked as given up.
void rebuild_walkers_keeping_given_up_rows();

// Checks every open task as the running game does after an event (update_tasks), keeping each
// client's count of running tasks given as it stands.
void update_tasks_keeping_counts();

// Counts every party leader of rows 1 .. 2999 (whatever its state) once on the cell of its
// location, on top of the counts the cells hold (adjust_cell_occupancy).
void count_parties_on_their_cells();

// Test seam: called before each of the 40 files of a save is written, with its index
// 0 .. 39 (tests make the file writer fail there). Null in the game.
extern void (*g_save_file_hook)(int file_index);
