// Rows for the lords' own decisions on the sample world: officers of every rank from
// sergeant to earl serving the three rulers, with the development, buying and working
// traits (33 .. 43) their lords weigh when they choose an agent, a castle whose
// surroundings are dangerous enough for its lord to send patrols, and people of リーベの町
// who serve nobody and are open to recruitment, whom the lords around the town persuade.
#pragma once

#include <iterator>

#include "town_rows.h"
#include "world.h"

namespace world_writer {

// Character rows 2400 .. 2499 belong to these rows (2400 .. 2412 in use; 2401 and
// 2404 .. 2406 left free).
inline constexpr int GOVERNMENT_OFFICER_FIRST = 2400;
inline constexpr int GOVERNMENT_LAST = 2419;
// The castle with the dangerous surroundings (アルヴェン城) and its danger: three patrols
// (5 each) bring it below the patrol floor of 10.
inline constexpr int PATROLLED_CASTLE = 50;
inline constexpr int PATROLLED_CASTLE_DANGER = 22;
// リーベの町's store: the iron ore its lord's smiths forge the gear of two new units from
// (eight a unit of the first foot line).
inline constexpr int RAISING_TOWN = 52;
inline constexpr int RAISING_TOWN_IRON_ORE = 16;
// What each of リーベの町's people open to recruitment holds (item types): two provisions,
// a lantern and a salve.
inline constexpr int PROVISIONS = 116;
inline constexpr int LANTERN = 32;
inline constexpr int SALVE = 28;
// Item rows of these rows, taken downwards below the town rows' own.
inline constexpr int GOVERNMENT_ITEM_TOP_ROW = 99799;

inline void add_government_trait(int character, int trait) {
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
        // Higher officers of the second and third rulers: a viscount and an earl.
        {2402, "エルザ",       1, RULER_B, RANK_VISCOUNT, {36, 37, 0}},  // magic, medicine
        {2403, "ディートリヒ", 0, RULER_C, RANK_EARL,     {33, 41, 0}},  // commerce, buying
        // アルヴェン城's patrol officers: sergeants and a knight free for daily orders once the
        // development work has gone to the higher ranks.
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
            if (t > 0) add_government_trait(o.row, t);
    }
    // People of リーベの町 who serve nobody and are open to recruitment (the hundreds group of
    // their job): ヨハン, who owns the town's plain house (the one a new world leaves empty),
    // and his younger brother and sister, who live with him. An owner and his kin keep such a
    // home through the hourly home check. Each holds the food, lamp and salve a townsman
    // keeps, so that they do not empty the town's store on their first day.
    struct Recruitable {
        int row;
        const char* name;
        int age, sex, level, job, stats;
        int personality;  // karma x 1000000 + ego x 10000 + courage x 100
    };
    // clang-format off
    const Recruitable people[] = {
        {2411, "ヨハン",   31, 0, 9,  JOB_COMMONER,   11, 45040300},
        {2410, "フリッツ", 26, 0, 14, JOB_COMMONER,   14, 60050600},
        {2412, "グレタ",   22, 1, 11, JOB_COMMONER,   12, 70060500},
    };
    // clang-format on
    int house = 0;  // the last house of the town: its plain house
    for (int row = 1; row < INTERIOR_ROWS; ++row)
        if (g_interiors[row].kind == KIND_BUILDING && g_interiors[row].parent == RAISING_TOWN &&
            g_interiors[row].building_kind == BUILDING_HOUSE)
            house = row;
    const int home_cells[] = {INTERIOR_SEAT, INTERIOR_SEAT + 4, INTERIOR_SEAT + 8};
    for (int k = 0; k < int(std::size(people)) && house != 0; ++k) {
        const Recruitable& r = people[k];
        put_character({r.row, r.name, r.age, r.sex, r.level, r.job, RANK_COMMONER, 3004005 + r.row % 7,
                       interior_code(house, home_cells[k]), r.stats});
        CharacterRecord& c = g_characters[r.row];
        c.job += 1 * 100;  // open to recruitment
        c.personality = r.personality;
        c.party = r.row;
        g_parties[r.row].members[0] = r.row;
        g_parties[r.row].count = 1;
        // Known to the rulers, as the people a new world makes are: a ruler persuades only a
        // man he regards, and a lord's chance weighs the man's regard for the lord's ruler.
        for (int ruler : {RULER_A, RULER_B, RULER_C}) {
            g_relations[r.row][ruler] = make_relation_cell(AFFINITY_NEUTRAL, 0, KIN_NONE);
            g_relations[ruler][r.row] = make_relation_cell(AFFINITY_NEUTRAL, 0, KIN_NONE);
        }
        // Siblings in age order: each elder one sees the next as a younger sibling.
        for (int e = 0; e < k; ++e) {
            const int elder = people[e].row;
            g_relations[elder][r.row] = make_relation_cell(AFFINITY_NEUTRAL + 200, 0, KIN_YOUNGER_SIBLING);
            g_relations[r.row][elder] = make_relation_cell(AFFINITY_NEUTRAL + 200, 0, KIN_ELDER_SIBLING);
        }
    }
    if (house != 0) {
        g_interiors[house].lord = people[0].row;
        g_interiors[house].ruler = people[0].row;
    }

    // アルヴェン城's ruler buys his Resource cheaper (trait 41 counts on the place's lord).
    add_government_trait(RULER_A, 41);

    // Every authored person speaks in battle in his own voice.
    for (int c = GOVERNMENT_OFFICER_FIRST; c <= GOVERNMENT_LAST; ++c) {
        if (g_characters[c].state <= 0) continue;
        for (int situation = 1; situation <= 54; ++situation) fill_battle_line(c, situation);
    }

    // Danger around アルヴェン城: monsters counted in its region (no spawn row, so none appear and
    // the count stays for the whole game).
    const PlaceDef* castle = find_place(PATROLLED_CASTLE);
    const int region = castle->x / 32 + castle->y / 32 * 32;
    g_danger_grid[region] = PATROLLED_CASTLE_DANGER * 1000;

    int item_row = GOVERNMENT_ITEM_TOP_ROW;
    if (house != 0)
        for (const Recruitable& r : people)
            for (int type : {PROVISIONS, PROVISIONS, LANTERN, SALVE}) put_town_item(item_row, type, 1, r.row);
    for (int k = 0; k < RAISING_TOWN_IRON_ORE; ++k) put_town_item(item_row, IRON_ORE, 8, RAISING_TOWN);
}

}  // namespace world_writer
