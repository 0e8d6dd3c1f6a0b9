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

// One hash of the 40 (order-dependent).
uint64_t combine_save_hashes(const SaveTableHashes& hashes);

// 64-bit hash of a byte range: 8 bytes a step, so a 145 MB save hashes in well under a second.
uint64_t hash_bytes(const void* data, std::size_t size, uint64_t seed = 0);
