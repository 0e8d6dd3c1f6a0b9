// The full-size world: the sample world and, around it, twelve more forces, each with a
// capital castle, a second castle, two towns and two villages, roads between neighbouring
// places, a dungeon beside every castle, and the people who live there: the rulers with
// their knights and soldier units, the keepers of the towns' general stores, and households
// of townsfolk on every place's map. Names come from syllable tables, everything from fixed
// seeds, so the folder is the same on every write.
//
// Rows taken (beyond the sample world's):
//   places 62 .. 157 (castles, their settlements, towns, villages), dungeons 310 .. 333;
//   characters 1000 .. 1011 (the rulers), then the free rows of 63 .. 399 and 1012 .. 2399
//   (FULL_ROW_RANGES), skipping the editors' work row; 2400 .. 2649 stay for other sample rows;
//   soldier units 39000 .. 39179 (the rulers' own units); roads after the sample's.
#pragma once

#include <array>
#include <cstring>
#include <deque>
#include <set>
#include <string>
#include <vector>

#include "state/digits.h"
#include "speakers.h"
#include "world.h"

namespace world_writer {

inline constexpr int FULL_FORCE_COUNT = 12;
inline constexpr int FULL_PLACE_FIRST_ROW = 62;  // eight rows per force
inline constexpr int FULL_DUNGEON_FIRST_ROW = 310;
inline constexpr int FULL_CHARACTER_FIRST_ROW = 1000;
inline constexpr int FULL_PEOPLE_LAST_ROW = 2399;
inline constexpr int FULL_RESERVED_FIRST = 2400;  // other sample rows: never taken here
inline constexpr int FULL_RESERVED_LAST = 2649;
inline constexpr int FULL_UNIT_FIRST_ROW = 39000;  // 15 units per ruler
inline constexpr int FULL_RULER_UNITS = 15;
inline constexpr int FULL_KNIGHTS_PER_FORCE = 4;

// The grid the new places stand on: columns x = 100 + 70 i, rows y = 80 + 70 j, leaving out
// the sample world's land and its margin.
inline constexpr int FULL_GRID_COLUMNS = 12;
inline constexpr int FULL_GRID_ROWS = 8;
inline constexpr int FULL_GRID_X0 = 100, FULL_GRID_Y0 = 80, FULL_GRID_STEP = 70;

inline bool full_grid_free(int x, int y) { return !(x >= 370 && x <= 670 && y >= 270 && y <= 480); }

// ---------------------------------------------------------------- names
inline constexpr const char* FULL_SYLLABLES[] = {
    "ア", "イ", "ウ", "エ", "オ", "カ", "キ", "ク", "ケ", "コ", "サ", "シ", "ス", "セ", "ソ",   "タ",
    "チ", "テ", "ト", "ナ", "ニ", "ネ", "ノ", "ハ", "ヒ", "フ", "ホ", "マ", "ミ", "ム", "メ",   "モ",
    "ラ", "リ", "ル", "レ", "ロ", "ガ", "ギ", "グ", "ゴ", "ダ", "ド", "バ", "ベ", "ボ", "ヴァ", "ジ",
};
inline constexpr const char* FULL_TAILS[] = {"", "", "ン", "ス", "ト", "ル", "ア", "ド"};

// A name of two or three syllables and a tail, from the seed.
inline std::string full_name(uint32_t seed) {
    FixedRandom rnd(seed * 2654435761u + 12345u);
    const int syllables = 2 + rnd.below(2);
    std::string s;
    for (int k = 0; k < syllables; ++k) s += FULL_SYLLABLES[rnd.below(int(std::size(FULL_SYLLABLES)))];
    s += FULL_TAILS[rnd.below(int(std::size(FULL_TAILS)))];
    return s;
}

// The place names: kept for the PlaceDefs' pointers, each stem used once.
inline std::deque<std::string> g_full_texts;
inline const char* full_text(const std::string& s) {
    g_full_texts.push_back(s);
    return g_full_texts.back().c_str();
}
inline std::set<std::string> g_full_stems;
inline std::string full_place_stem(uint32_t& seed) {
    for (;;) {
        std::string stem = full_name(seed++);
        if (g_full_stems.insert(stem).second) return stem;
    }
}

// ---------------------------------------------------------------- the plan
struct FullForce {
    int ruler;
    int places[6];  // capital, town, village, second castle, town, village
};
inline std::vector<FullForce> g_full_forces;

// The grid points in snake order, row by row, outside the sample world's land.
inline std::vector<std::array<int, 2>> full_grid_points() {
    std::vector<std::array<int, 2>> points;
    for (int j = 0; j < FULL_GRID_ROWS; ++j)
        for (int k = 0; k < FULL_GRID_COLUMNS; ++k) {
            const int i = j % 2 == 0 ? k : FULL_GRID_COLUMNS - 1 - k;
            const int x = FULL_GRID_X0 + i * FULL_GRID_STEP, y = FULL_GRID_Y0 + j * FULL_GRID_STEP;
            if (full_grid_free(x, y)) points.push_back({x, y});
        }
    return points;
}

inline const PlaceDef* full_place_at(int x, int y) {
    for (const PlaceDef& p : g_place_list)
        if (p.x == x && p.y == y && p.kind != PLACE_KIND_DUNGEON) return &p;
    return nullptr;
}

// Appends the new places, dungeons and roads to the plan and widens the land.
inline void plan_full_world() {
    g_full_forces.clear();
    g_full_stems.clear();
    g_full_texts.clear();
    uint32_t seed = 1;
    const auto points = full_grid_points();
    int row = FULL_PLACE_FIRST_ROW;
    int ruler = FULL_CHARACTER_FIRST_ROW;
    int dungeon = FULL_DUNGEON_FIRST_ROW;
    int speciality = 1;
    for (int f = 0; f < FULL_FORCE_COUNT; ++f) {
        FullForce force{ruler++, {}};
        for (int k = 0; k < 6; ++k) {
            const auto& pt = points[std::size_t(f * 6 + k)];
            const int role = k % 3;  // 0 castle, 1 town, 2 village
            const std::string stem = full_place_stem(seed);
            PlaceDef p{};
            p.row = row;
            p.x = pt[0];
            p.y = pt[1];
            p.ruler = force.ruler;
            p.speciality = speciality;
            speciality = speciality % 7 + 1;
            if (role == 0) {
                p.kind = PLACE_KIND_CASTLE;
                p.rank = k == 0 ? 3 : 2;
                p.settlement = row + 1;
                p.music_kind = 2;
                p.name = full_text(stem + "城");
                p.settlement_name = full_text(stem + "城内");
                row += 2;
                // A dungeon to the south-east of every castle, off the roads' lines.
                PlaceDef d{};
                d.row = dungeon++;
                d.kind = PLACE_KIND_DUNGEON;
                d.x = pt[0] + 35;
                d.y = pt[1] + 35;
                d.rank = 1 + f % 3;
                d.music_kind = 4;
                d.spawn_row = 2 + (f + k) % 3;
                d.name = full_text(full_place_stem(seed) + "の洞窟");
                g_place_list.push_back(d);
            } else {
                p.kind = PLACE_KIND_TOWN;
                p.rank = role == 1 ? 2 + f % 2 : 1;
                p.music_kind = role == 1 ? 1 : 3;
                p.name = full_text(stem + (role == 1 ? "の町" : "村"));
                ++row;
            }
            // Further family houses between the fronts on row 28: each gets a keeper with a
            // spouse and a child at a new game (the last house of a place stays empty).
            if (role == 0)
                for (int column : {48, 56}) g_extra_houses.push_back({p.row, column});
            else
                for (int column : {4, 12, 20, 36, 44}) g_extra_houses.push_back({p.row, column});
            force.places[k] = p.row;
            g_place_list.push_back(p);
        }
        g_full_forces.push_back(force);
    }
    // Roads between grid neighbours (to the right and below) that are both places.
    for (const auto& pt : points) {
        const PlaceDef* a = full_place_at(pt[0], pt[1]);
        if (a == nullptr) continue;
        for (const auto& step :
             {std::array<int, 2>{FULL_GRID_STEP, 0}, std::array<int, 2>{0, FULL_GRID_STEP}}) {
            const PlaceDef* z = full_place_at(pt[0] + step[0], pt[1] + step[1]);
            if (z != nullptr) g_road_list.push_back({a->row, z->row});
        }
    }
    // The sample world's land joins the new places: north from the first castle, south from
    // ミルナ村 and from カルド城.
    for (const auto& link : {std::array<int, 4>{50, 0, 450, 220}, std::array<int, 4>{53, 0, 450, 500},
                             std::array<int, 4>{57, 0, 520, 500}}) {
        const PlaceDef* z = full_place_at(link[2], link[3]);
        if (z != nullptr) g_road_list.push_back({link[0], z->row});
    }
    g_land = LandBounds{60, 40, 910, 610};
}

// ---------------------------------------------------------------- the people
// The rows the full world's people take, in order: rows below the ones a new game
// allocates from (500) that the sample world leaves empty, so that the people a new game
// makes still find free rows, then rows from 1000 up to the rows other sample rows keep.
struct FullRowRange {
    int first, last;
};
inline constexpr FullRowRange FULL_ROW_RANGES[] = {
    {63, 199}, {201, 399}, {FULL_CHARACTER_FIRST_ROW, FULL_PEOPLE_LAST_ROW}};

struct FullRows {
    int range = 0;
    int next = FULL_ROW_RANGES[0].first;
    // The next free row, skipping the editors' work row and rows already authored; 0 when
    // the ranges are used up.
    int take() {
        while (range < int(std::size(FULL_ROW_RANGES))) {
            for (; next <= FULL_ROW_RANGES[range].last; ++next)
                if (next != SCRATCH_CHARACTER && g_characters[next].state == 0 &&
                    !(next >= FULL_RESERVED_FIRST && next <= FULL_RESERVED_LAST))
                    return next++;
            if (++range < int(std::size(FULL_ROW_RANGES))) next = FULL_ROW_RANGES[range].first;
        }
        return 0;
    }
};

// A voice for the person's age and sex: children and the old have their own, adults one of
// five per sex.
inline int full_speech_type(int age, int sex, int row) {
    if (age < 13) return sex == 0 ? 12 : 13;
    if (age >= 60) return sex == 0 ? 14 : 15;
    return (row % 5) * 2 + sex;
}

inline void put_full_person(int row, int age, int sex, int level, int job, int rank, int home, int stats) {
    const std::string name = full_name(0x9E3779B9u ^ uint32_t(row) * 40503u);
    put_character({row, name.c_str(), age, sex, level, job, rank, 1001001 + row % 7 + (row / 7 % 5) * 1000000,
                   home, stats});
    g_characters[row].speech_type = full_speech_type(age, sex, row);
    for (int situation = 1; situation <= 54; ++situation) fill_battle_line(row, situation);
}

// The home cells of households on a place's map: blocks of five cells on rows 40 .. 58,
// clear of the main street and the buildings.
inline constexpr int FULL_HOME_COLUMNS[] = {5, 13, 21, 38, 46, 54};
inline int full_home_cell(int household, int member) {
    const int x = FULL_HOME_COLUMNS[household % 6] + member;
    const int y = 40 + (household / 6) * 6;
    return area_cell(x, y);
}

inline void author_full_rulers(FullRows& rows) {
    for (std::size_t f = 0; f < g_full_forces.size(); ++f) {
        const FullForce& force = g_full_forces[f];
        const int capital = force.places[0];
        const int settlement = capital + 1;
        const int r = force.ruler;
        const int sex = f % 3 == 1 ? 1 : 0;
        put_full_person(r, 40 + int(f) % 15, sex, 20, JOB_MONARCH, RANK_KING,
                        area_code(settlement, SETTLEMENT_SEAT), 18);
        CharacterRecord& c = g_characters[r];
        c.base_cha = 14 + int(f * 5 % 11);
        c.base_int = 14 + int(f * 7 % 11);
        c.personality =
            (20 + int(f * 13 % 60)) * 1000000 + (3 + int(f % 6)) * 10000 + (4 + int(f * 3 % 5)) * 100;
        static const char* const kinds[] = {"王国", "公国", "連合", "帝国"};
        const std::string stem = full_name(7000u + uint32_t(f));
        put_text(g_force_names[r], (stem + kinds[f % 4]).c_str());
        put_learned_art(r, 0, 44);
        put_learned_art(r, 1, 41);
        // The ruler's own party and soldier units, as the sample's third ruler has.
        c.party = r;
        const int unit_types[FULL_RULER_UNITS] = {8, 9, 11, 10, 12, 16, 8, 9, 11, 17, 8, 10, 12, 9, 16};
        for (int k = 0; k < FULL_RULER_UNITS; ++k) {
            const int row = FULL_UNIT_FIRST_ROW + int(f) * FULL_RULER_UNITS + k;
            SoldierUnitRecord& u = g_soldier_units[row];
            set_soldier_unit_type_owner(row, unit_types[k] * 10000 + r);
            u.condition = 50505000 + g_unit_types[unit_types[k]].level;
        }
        // Knights serving the ruler in the capital's palace.
        for (int k = 0; k < FULL_KNIGHTS_PER_FORCE; ++k) {
            const int row = rows.take();
            if (row == 0) return;
            put_full_person(row, 24 + k * 5, k == 2 ? 1 : 0, 8 + k, JOB_OFFICER, RANK_KNIGHT,
                            area_code(settlement, area_cell(26 + k * 4, 20)), 14);
            g_characters[row].superiors = r * 10000 + r;
            put_learned_art(row, 0, 44);
            put_learned_art(row, 1, 41);
        }
        // The second castle's lord comes with a new game: the authoring loop made the ruler
        // lord of both his castles.
        g_area_places[force.places[3]].lord = 0;
    }
    // Diplomacy: every new ruler has met his neighbours' (neutral); forces 2n and 2n + 1 are at
    // war, so unseen battles are fought all over the land.
    for (std::size_t f = 0; f + 1 < g_full_forces.size(); ++f) {
        const int a = g_full_forces[f].ruler, b = g_full_forces[f + 1].ruler;
        const int state = f % 2 == 0 ? FORCE_STATE_WAR : FORCE_STATE_NEUTRAL;
        g_relations[a][b] = make_relation_cell(AFFINITY_NEUTRAL, state, KIN_NONE);
        g_relations[b][a] = make_relation_cell(AFFINITY_NEUTRAL, state, KIN_NONE);
    }
}

// The keeper of each new town's and village's general store, lord of his store.
inline void author_full_keepers(FullRows& rows) {
    for (const PlaceDef& p : g_place_list) {
        if (p.row < FULL_PLACE_FIRST_ROW || p.kind != PLACE_KIND_TOWN) continue;
        const int store = find_building(p.row, BUILDING_STORE);
        const int row = store > 0 ? rows.take() : 0;
        if (row == 0) continue;
        put_full_person(row, 30 + row % 25, row % 2, 10, JOB_GENERAL_STORE, RANK_COMMONER,
                        interior_code(store, INTERIOR_SEAT), 12);
        g_character_growth[row][34] = 2000;  // negotiation 20
        g_interiors[store].lord = row;
    }
}

// Households of townsfolk on the map of every new castle, town and village: two parents and
// one to three children, who know each other as kin.
inline void author_full_households(FullRows& rows) {
    for (const PlaceDef& p : g_place_list) {
        if (p.row < FULL_PLACE_FIRST_ROW || p.kind == PLACE_KIND_DUNGEON) continue;
        const bool village = p.kind == PLACE_KIND_TOWN && p.rank == 1;
        const int households = p.kind == PLACE_KIND_TOWN && !village ? 5 : 4;
        for (int h = 0; h < households; ++h) {
            FixedRandom rnd(uint32_t(p.row) * 131u + uint32_t(h) * 7u + 1u);
            const int father = rows.take();
            const int mother = rows.take();
            if (father == 0 || mother == 0) return;
            const int father_age = 26 + rnd.below(25);
            const int mother_age = father_age - 3 + rnd.below(5);
            put_full_person(father, father_age, 0, 2 + rnd.below(4), JOB_COMMONER, RANK_COMMONER,
                            area_code(p.row, full_home_cell(h, 0)), 10);
            put_full_person(mother, mother_age, 1, 2 + rnd.below(4), JOB_COMMONER, RANK_COMMONER,
                            area_code(p.row, full_home_cell(h, 1)), 10);
            g_characters[father].spouses = set_packed_digit(0, 10000, 0, mother, 2);
            g_characters[mother].spouses = set_packed_digit(0, 10000, 0, father, 2);
            put_kin(father, mother, KIN_PAIR);
            put_kin(mother, father, KIN_PAIR);
            const int children = 1 + rnd.below(3);
            for (int k = 0; k < children; ++k) {
                const int child = rows.take();
                if (child == 0) return;
                const int age = 2 + rnd.below(father_age - 24 < 16 ? father_age - 24 : 16);
                put_full_person(child, age, rnd.below(2), 1, JOB_COMMONER, RANK_COMMONER,
                                area_code(p.row, full_home_cell(h, 2 + k)), 8);
                g_characters[child].parents = father * 10000 + mother;
                for (int parent : {father, mother}) {
                    put_kin(child, parent, KIN_PARENT);
                    put_kin(parent, child, KIN_CHILD);
                }
            }
        }
    }
}

// The forces and people of the full-size world, after the sample world's own.
inline void author_full_world() {
    FullRows rows;
    author_full_rulers(rows);
    author_full_keepers(rows);
    author_full_households(rows);
}

}  // namespace world_writer
