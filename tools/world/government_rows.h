// Rows for the lords' own decisions on the sample world: officers of every rank from
// sergeant to earl serving the three rulers, with the development, buying and working
// traits (33 .. 43) their lords weigh when they choose an agent; people of リーベの町 who
// would take service with a lord; and a castle whose surroundings are dangerous enough for
// its lord to send patrols.
#pragma once

#include <cstring>
#include <iterator>

#include "world.h"

namespace world_writer {

// Character rows 2400 .. 2499 belong to these rows.
inline constexpr int GOVERNMENT_OFFICER_FIRST = 2400;
inline constexpr int GOVERNMENT_RECRUIT_FIRST = 2410;
inline constexpr int GOVERNMENT_LAST = 2419;
// The castle with the dangerous surroundings (アルヴェン城) and its danger: three patrols
// (5 each) bring it below the patrol floor of 10.
inline constexpr int PATROLLED_CASTLE = 50;
inline constexpr int PATROLLED_CASTLE_DANGER = 22;

// The armouries: iron ore (item type 300) in the store of every castle and town, the
// material a garrison unit of the first lines needs (8 for a swordsman, 5 for a spearman), so
// the lords can raise soldiers from the first day. Item rows 99600 .. 99815, below the
// authored gear.
inline constexpr int ARMOURY_ITEM_FIRST_ROW = 99600;
inline constexpr int ARMOURY_ORE_TYPE = 300;
inline constexpr int ARMOURY_ORE_PER_PLACE = 24;

inline void add_trait(int character, int trait) {
    for (int k = 0; k < 20; ++k) {
        if (g_traits[character][k] == trait) return;
        if (g_traits[character][k] == 0) {
            g_traits[character][k] = trait;
            return;
        }
    }
}

inline void author_government_rows() {
    struct Officer {
        int row;
        const char* name;
        int sex;
        int ruler;
        int rank;
        int traits[3];
    };
    // clang-format off
    const Officer officers[] = {
        {2400, "ブルーノ",   0, RULER_A, RANK_SERGEANT, {33, 34, 0}},   // commerce, food
        {2401, "ヘルガ",     1, RULER_A, RANK_BARON,    {35, 36, 42}},  // industry, magic, hard worker
        {2402, "ディーター", 0, RULER_B, RANK_VISCOUNT, {37, 38, 0}},   // medicine, security
        {2403, "エルザ",     1, RULER_B, RANK_EARL,     {39, 40, 43}},  // soldiers' level, repairs
        {2404, "フリッツ",   0, RULER_C, RANK_BARON,    {41, 33, 0}},   // thrifty buyer, trade
        {2405, "グレタ",     1, RULER_C, RANK_SERGEANT, {42, 34, 0}},
        {2406, "ハインツ",   0, RULER_C, RANK_KNIGHT,   {43, 0, 0}},
        // アルヴェン城's patrol officers: sergeants and a knight free for daily orders once
        // the development work has gone to the higher ranks.
        {2407, "カール",     0, RULER_A, RANK_SERGEANT, {38, 0, 0}},
        {2408, "アンナ",     1, RULER_A, RANK_SERGEANT, {42, 0, 0}},
        {2409, "ルッツ",     0, RULER_A, RANK_KNIGHT,   {38, 42, 0}},
    };
    // clang-format on
    for (const Officer& o : officers) {
        const CharacterRecord& ruler = g_characters[o.ruler];
        put_character({o.row, o.name, 32, o.sex, 6 + 2 * o.rank, JOB_OFFICER, o.rank, 3004005 + o.row % 7,
                       ruler.home, 10 + o.rank});
        CharacterRecord& c = g_characters[o.row];
        c.superiors = o.ruler * 10000 + o.ruler;
        c.party = o.row;
        g_parties[o.row].members[0] = o.row;
        g_parties[o.row].count = 1;
        for (int t : o.traits)
            if (t > 0) add_trait(o.row, t);
    }
    // ベルナ城's ruler buys his Resource cheaper (trait 41 counts on the place's lord).
    add_trait(RULER_B, 41);

    // People of リーベの町 willing to take service (service pair above 0), of no force.
    struct Recruit {
        int row;
        const char* name;
        int sex;
        int job;
        int level;
        int x, y;  // their cell on the town's map
    };
    const Recruit recruits[] = {
        {2410, "ラルフ", 0, JOB_ADVENTURER, 9, 36, 34},
        {2411, "ソフィ", 1, JOB_ADVENTURER, 7, 28, 34},
        {2412, "トマス", 0, JOB_COMMONER, 5, 40, 36},
    };
    for (const Recruit& r : recruits) {
        put_character({r.row, r.name, 26, r.sex, r.level, r.job, RANK_COMMONER, 2005006 + r.row % 5,
                       area_code(SHOP_TOWN, area_cell(r.x, r.y)), 12});
        CharacterRecord& c = g_characters[r.row];
        c.job += 10 * 100;  // service pair: willing to serve
        c.party = r.row;
        g_parties[r.row].members[0] = r.row;
        g_parties[r.row].count = 1;
    }

    // Every authored person speaks in battle in his own voice.
    for (int c = GOVERNMENT_OFFICER_FIRST; c <= GOVERNMENT_LAST; ++c) {
        if (g_characters[c].state <= 0) continue;
        for (int situation = 1; situation <= 54; ++situation) fill_battle_line(c, situation);
    }

    int item_row = ARMOURY_ITEM_FIRST_ROW;
    for (const PlaceDef& p : PLACES) {
        if (p.kind == PLACE_KIND_DUNGEON) continue;
        for (int k = 0; k < ARMOURY_ORE_PER_PLACE; ++k, ++item_row) {
            ItemRecord& item = g_items[item_row];
            std::memcpy(&item, &g_item_types[ARMOURY_ORE_TYPE], ITEM_COPIED_INTS * sizeof(int32_t));
            item.type = ARMOURY_ORE_TYPE;
            item.container = 8 * 1000000 + 1 * 10000;  // place store, settled
            item.owner = p.row;
            put_text(g_item_names[item_row], g_item_type_names[ARMOURY_ORE_TYPE]);
            put_text(g_item_descriptions[item_row], g_item_type_descriptions[ARMOURY_ORE_TYPE]);
        }
    }

    // Danger around アルヴェン城: monsters counted in its region (no spawn row, so none appear and
    // the count stays for the whole game).
    const PlaceDef* castle = find_place(PATROLLED_CASTLE);
    const int region = castle->x / 32 + castle->y / 32 * 32;
    g_danger_grid[region] = PATROLLED_CASTLE_DANGER * 1000;
}

}  // namespace world_writer
