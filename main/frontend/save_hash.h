// Hashes of the running game as a save would write it: one 64-bit hash for each of the 40
// files of a save slot, computed from the tables in memory without touching the disk. Two
// worlds with the same hashes would write byte-for-byte the same save.
#pragma once

#include <cstdint>

#include "frontend/save_files.h"

struct SaveTableHashes {
    uint64_t file[SAVE_SLOT_FILE_COUNT];
    const char* name[SAVE_SLOT_FILE_COUNT];  // "cdata06.dat"
};

// Prepares the save buffers as save_game does (header, parked current stats, sparse layer,
// dungeon copies) and hashes each file's bytes.
SaveTableHashes hash_save_tables();

// The same hashes with the header's play time and date taken as 0. Both count the program's
// own running, not the world's: the play time includes real (here virtual) time on screens
// such as the save's own notice, and the date is the computer's clock when the program last
// read it, so a game loaded in a fresh process differs there from the run that saved it. Two
// games with the same world hash the same.
SaveTableHashes hash_world_tables();

// One hash of the 40 (order-dependent).
uint64_t combine_save_hashes(const SaveTableHashes& hashes);

// 64-bit hash of a byte range: 8 bytes a step, so a 145 MB save hashes in well under a second.
uint64_t hash_bytes(const void* data, std::size_t size, uint64_t seed = 0);
