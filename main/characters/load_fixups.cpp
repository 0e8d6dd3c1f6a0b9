/*
 * Overwrites live art slots and item rows with values from their master tables, and separately
 * sets a character's merit and starting items. The two master passes walk the same art slots but
 * differ in reach: the first renews text and a leading run of ints and passes over customised
 * slots, while the second copies a chosen set of ints into customised slots too. Stored ids are
 * range-checked before they index a master table.
 */
#include "characters/load_fixups.h"

#include <cstring>

#include "items/item_ops.h"
#include "state/characters.h"
#include "state/items.h"

namespace {

constexpr int RESYNC_ART_SLOTS = 20;
// Ints of an art slot that follow the master after a load; the others keep what the
// slot learned or was improved to.
constexpr int ART_MASTER_INTS[] = {1, 2, 10, 11, 12, 13, 14, 15, 16, 19, 20, 21, 25, 28, 31, 33};

bool is_art_type(int id) { return id >= 1 && id < ART_TYPE_ROWS; }
bool is_item_type(int id) { return id >= 1 && id < ITEM_TYPE_ROWS; }

// Both passes address record fields by int index, so a record and its master row must keep the
// same int layout.
int* ints_of(ArtRecord& r) { return reinterpret_cast<int*>(&r); }
int* ints_of(ItemRecord& r) { return reinterpret_cast<int*>(&r); }

struct RankStanding {
    int achiev;
    int infl;
};
// Achiev and Infl by rank code 2 .. 9 (9 and above share the last row).
constexpr RankStanding RANK_STANDING[] = {
    {250, 0}, {500, 0}, {1000, 300}, {2000, 500}, {3250, 800}, {6000, 1200}, {9999, 2000}, {9999, 9999},
};

void give_items(int character, int type, int count) {
    for (int i = 0; i < count; ++i) create_item(type, character, CREATE_ITEM_OWN);
}

}  // namespace

void resync_names_from_masters() {
    for (int c = 1; c <= CHARACTER_LAST; ++c) {
        if (g_characters[c].state <= 0) continue;
        for (int s = 0; s < RESYNC_ART_SLOTS; ++s) {
            ArtRecord& slot = g_arts[c][s];
            if (slot.art_type <= 0 || slot.customised != 0) continue;
            if (!is_art_type(slot.art_type)) continue;  // a stored id outside the masters is left alone
            const int id = slot.art_type;
            std::memcpy(g_art_names[c][s], g_art_type_names[id], ART_NAME_BYTES);
            std::memcpy(g_art_descriptions[c][s], g_art_type_descriptions[id], ART_DESCRIPTION_BYTES);
            std::memcpy(ints_of(slot), reinterpret_cast<const int*>(&g_art_types[id]),
                        ART_COPIED_INTS * sizeof(int));
        }
    }
    for (int item = ITEM_FIRST_ROW; item <= ITEM_LAST_ROW; ++item) {
        ItemRecord& r = g_items[item];
        if (r.type <= 0 || hundreds_pair(r.container) != 0) continue;
        if (!is_item_type(r.type)) continue;
        // The type is read first because the int copy below writes over the row from its start.
        const int type = r.type;
        std::memcpy(g_item_names[item], g_item_type_names[type], ITEM_NAME_BYTES);
        std::memcpy(g_item_descriptions[item], g_item_type_descriptions[type], ITEM_DESCRIPTION_BYTES);
        // Container and owner belong to this one item, not to its type, so they are set aside and
        // put back after the copy; otherwise the item could lose its place and its holder.
        const int container = r.container;
        const int owner = r.owner;
        std::memcpy(ints_of(r), reinterpret_cast<const int*>(&g_item_types[type]),
                    ITEM_COPIED_INTS * sizeof(int));
        r.container = container;
        r.owner = owner;
    }
}

void resync_arts_with_masters() {
    for (int c = 1; c <= CHARACTER_LAST; ++c) {
        if (g_characters[c].state <= 0) continue;
        for (int s = 0; s < RESYNC_ART_SLOTS; ++s) {
            ArtRecord& slot = g_arts[c][s];
            if (slot.art_type <= 0 || !is_art_type(slot.art_type)) continue;
            const int* master = reinterpret_cast<const int*>(&g_art_types[slot.art_type]);
            int* own = ints_of(slot);
            for (int k : ART_MASTER_INTS) own[k] = master[k];
        }
    }
}

void set_starting_rank_and_items(int c) {
    if (c < 1 || c > CHARACTER_LAST) return;
    CharacterRecord& ch = g_characters[c];
    const int rank = millions_part(ch.rank);
    if (rank >= 2) {
        // Rank 5 takes index 3, so Achiev 2000 and Infl 500 are stored as 20000500. Infl fills the
        // low four digits, so a table value must not exceed 9999. Ranks below 2 leave
        // merit_influence unchanged.
        const RankStanding& s = RANK_STANDING[rank >= 9 ? 7 : rank - 2];
        ch.merit_influence = s.achiev * 10000 + s.infl;
    }
    // Jobs 12 to 14 and 22 upward get nothing. Items are added without looking at what the
    // character already holds, so a second call gives a second set.
    switch (millions_part(ch.job)) {
        case 0:
        case 2:
        case 3:
        case 4:
        case 5:
        case 6:
        case 9:
        case 10:
        case 11:
        case 15:
            give_items(c, 29, 1);
            give_items(c, 4, 1);
            give_items(c, 32, 1);
            break;
        case 1:
            give_items(c, 29, 6);
            give_items(c, 4, 6);
            give_items(c, 32, 1);
            give_items(c, 231, 1);
            break;
        case 7:
        case 8:
        case 16:
        case 17:
        case 18:
        case 19:
        case 20:
        case 21:
            give_items(c, 29, 3);
            give_items(c, 4, 6);
            give_items(c, 32, 1);
            give_items(c, 231, 1);
            break;
        default: break;
    }
}
