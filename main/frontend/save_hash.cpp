/*
 * Hashes what a save would write, file by file, from the tables in memory. The save buffers are
 * prepared first, as for a real save, and each entry of the save file list is then hashed as raw
 * bytes.
 */
#include "frontend/save_hash.h"

#include <cstring>

#include "frontend/save_load.h"
#include "shell/settings.h"
#include "state/saves.h"

namespace {

constexpr uint64_t MULTIPLIER = 0x9E3779B97F4A7C15ull;

uint64_t mix(uint64_t h) {
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 33;
    h *= 0xC4CEB9FE1A85EC53ull;
    h ^= h >> 33;
    return h;
}

}  // namespace

uint64_t hash_bytes(const void* data, std::size_t size, uint64_t seed) {
    const unsigned char* p = static_cast<const unsigned char*>(data);
    uint64_t h = seed ^ (size * MULTIPLIER);
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        uint64_t word;
        std::memcpy(&word, p + i, 8);
        // mix(0) is 0, so without the added constant a state of 0 would stay 0 through a run of
        // zero words.
        h = (h ^ mix(word)) * MULTIPLIER + 0x632BE59BD9B4E019ull;
    }
    uint64_t tail = 0;
    std::memcpy(&tail, p + i, size - i);
    // For 20 bytes, two words are taken and the last 4 bytes go in here, padded with zeros.
    h = (h ^ mix(tail ^ (size - i))) * MULTIPLIER;
    return mix(h);
}

SaveTableHashes hash_save_tables() {
    SaveSlotHeader header{};
    // This writes to the game's tables as well, parking current stats in the character records.
    prepare_save_tables(header);
    SaveFileEntry files[SAVE_SLOT_FILE_COUNT];
    list_save_files(files, &header, g_sparse_layer);
    SaveTableHashes out{};
    for (int i = 0; i < SAVE_SLOT_FILE_COUNT; ++i) {
        out.name[i] = files[i].name;
        out.file[i] = hash_bytes(files[i].table, static_cast<std::size_t>(files[i].bytes()));
    }
    return out;
}

SaveTableHashes hash_world_tables() {
    int play[4];
    int date[6];
    std::memcpy(play, g_play_time, sizeof play);
    std::memcpy(date, g_local_time, sizeof date);
    // The header copies its time from these two arrays, so they are zeroed for the hashing and put
    // back afterwards.
    std::memset(g_play_time, 0, sizeof play);
    std::memset(g_local_time, 0, sizeof date);
    const SaveTableHashes h = hash_save_tables();
    std::memcpy(g_play_time, play, sizeof play);
    std::memcpy(g_local_time, date, sizeof date);
    return h;
}

uint64_t combine_save_hashes(const SaveTableHashes& hashes) {
    // The name pointers are left out, since addresses can differ between runs.
    return hash_bytes(hashes.file, sizeof hashes.file, 0x5AFE);
}
