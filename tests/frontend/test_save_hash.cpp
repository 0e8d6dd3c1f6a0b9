// The in-memory hashes of a save: the same world hashes the same, and a change to one table
// shows in that table's file alone.
#include <gtest/gtest.h>

#include <cstring>

#include "frontend/save_hash.h"
#include "state/characters.h"

TEST(SaveHash, SameTablesSameHashesAndAChangeNamesItsFile) {
    const SaveTableHashes first = hash_save_tables();
    const SaveTableHashes again = hash_save_tables();
    EXPECT_EQ(combine_save_hashes(first), combine_save_hashes(again));
    EXPECT_STREQ(first.name[SAVE_FILE_HEADER], "adata00.dat");

    const int kept = g_characters[2].gold;
    g_characters[2].gold = kept + 1;
    const SaveTableHashes changed = hash_save_tables();
    g_characters[2].gold = kept;
    int differing = 0;
    for (int i = 0; i < SAVE_SLOT_FILE_COUNT; ++i)
        if (changed.file[i] != first.file[i]) ++differing;
    EXPECT_EQ(differing, 1);
    EXPECT_NE(combine_save_hashes(changed), combine_save_hashes(first));
}

TEST(SaveHash, HashBytesSeesEveryByteAndTheLength) {
    unsigned char a[19] = {};
    const uint64_t zero = hash_bytes(a, sizeof a);
    for (std::size_t i = 0; i < sizeof a; ++i) {
        a[i] = 1;
        EXPECT_NE(hash_bytes(a, sizeof a), zero) << i;
        a[i] = 0;
    }
    EXPECT_NE(hash_bytes(a, 18), zero);
}
