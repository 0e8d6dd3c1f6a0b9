// Sample-world block: towns that run themselves. リーベの町's training hall gets its trainer,
// who teaches arts of grades 1 to 3 and the three common arts 170 .. 172; every kept
// building of the town gets a bed and a chest of its keeper's own, so the keepers stow their
// surplus and hold the materials they make goods from (what no shop of the town sells, the
// arms shop's smith asks for on the town's board); and the first ruler's castle store holds
// the materials his smiths make missing gear from.
#pragma once

#include <cstring>
#include <iterator>

#include "world.h"

namespace world_writer {

inline constexpr int TOWN_TRAINER = 2500;
inline constexpr int TOWN_TRAINER_LEVEL = 45;
// Grades 1 .. 3 that the hall teaches (a teachable art carries 1 in its item rule's
// ten-thousands pair) and the three arts everybody can learn.
inline constexpr int TOWN_TRAINER_ARTS[] = {170, 171, 172, 8, 58, 59};

inline constexpr int TOWN_BED_CELL = 4 + 4 * 32;    // the keeper's bed in the back corner
inline constexpr int TOWN_CHEST_CELL = 6 + 4 * 32;  // his chest two cells from it

inline constexpr int IRON_ORE = 300;
inline constexpr int WOOD = 301;
inline constexpr int CASTLE_IRON_ORE = 15;  // in アルヴェン城's store
inline constexpr int CASTLE_WOOD = 6;
// Item rows taken from here downwards, skipping rows other blocks hold.
inline constexpr int TOWN_ITEM_TOP_ROW = 99899;

// The next free item row at or below `row`, 0 when none is left above the low rows.
inline int town_free_item_row(int& row) {
    while (row > 90000 && g_items[row].type != 0) --row;
    return row > 90000 ? row-- : 0;
}

inline void put_town_item(int& row, int type, int container, int owner) {
    const int r = town_free_item_row(row);
    if (r == 0) return;
    ItemRecord& item = g_items[r];
    std::memcpy(&item, &g_item_types[type], ITEM_COPIED_INTS * sizeof(int32_t));
    item.type = type;
    item.container = container * 1000000 + 1 * 10000;  // settled
    item.owner = owner;
    put_text(g_item_names[r], g_item_type_names[type]);
    put_text(g_item_descriptions[r], g_item_type_descriptions[type]);
}

inline void author_town_rows() {
    WorldBuild b;
    b.next_object = 1;
    while (b.next_object < MAP_OBJECT_ROWS && g_map_objects[b.next_object].code != 0) ++b.next_object;

    // The trainer of リーベの町's training hall, its lord.
    const int hall = find_building(SHOP_TOWN, BUILDING_TRAINING);
    if (hall != 0) {
        put_character({TOWN_TRAINER, "ゲオルグ", 52, 0, TOWN_TRAINER_LEVEL, JOB_TRAINER, RANK_COMMONER,
                       4006005, interior_code(hall, INTERIOR_SEAT), 20});
        g_characters[TOWN_TRAINER].gold = 3000;
        g_interiors[hall].lord = TOWN_TRAINER;
        g_interiors[hall].ruler = TOWN_TRAINER;  // he owns his hall, as a new world's keepers do
        for (int k = 0; k < int(std::size(TOWN_TRAINER_ARTS)); ++k)
            put_learned_art(TOWN_TRAINER, k, TOWN_TRAINER_ARTS[k]);
        for (int s : {1, 5, 12}) g_character_growth[TOWN_TRAINER][s] = 4000;  // sword, axe, martial arts
    }

    // A bed and a chest for the keeper of every kept building of the town: a keeper who owns
    // his building sleeps in its bed and takes the chest beside it as his own.
    for (int row = 1; row < INTERIOR_ROWS; ++row) {
        const InteriorRecord& r = g_interiors[row];
        if (r.kind != KIND_BUILDING || r.parent != SHOP_TOWN) continue;
        const int type = r.building_kind;
        if (type != BUILDING_STORE && type != BUILDING_ARMS && type != BUILDING_APOTHECARY &&
            type != BUILDING_MAGIC && type != BUILDING_INN && type != BUILDING_TRAINING)
            continue;
        const int bed_cell = type == BUILDING_INN ? INTERIOR_BED_CELL + 8 : TOWN_BED_CELL;
        add_fixture(b, FIXTURE_OWN_BED, PICTURE_BED, interior_code(row, bed_cell));
        add_fixture(b, FIXTURE_OWN_STORAGE, PICTURE_CHEST, interior_code(row, bed_cell + 2));
    }

    int item_row = TOWN_ITEM_TOP_ROW;
    // アルヴェン城's store: ore and wood for the gear its lord has made for his men.
    for (int k = 0; k < CASTLE_IRON_ORE; ++k) put_town_item(item_row, IRON_ORE, 8, 50);
    for (int k = 0; k < CASTLE_WOOD; ++k) put_town_item(item_row, WOOD, 8, 50);
}

}  // namespace world_writer
