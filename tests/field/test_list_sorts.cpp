// The orders of the list screens: the character, city and force sorts (stable selection,
// direction toggles, never-met last), the item order and the collection of a container's
// items, and the soldier list's order and values.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

#include "field/scene/character_list.h"
#include "field/scene/city_list.h"
#include "field/scene/force_list.h"
#include "field/scene/item_list.h"
#include "field/scene/soldier_list.h"
#include "items/item_tables.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/government.h"
#include "state/items.h"
#include "state/master.h"

namespace {

// Reads up to the first id 0 or to the capacity, as an id of 0 ends a list. Comparing the result
// with an expected vector therefore checks the length of the list as well as its order.
std::vector<int> ids_of(const ListEntry* entries, int capacity) {
    std::vector<int> out;
    for (int i = 0; i < capacity && entries[i].id != 0; ++i) out.push_back(entries[i].id);
    return out;
}

// Every slot is written, so the rows after the given ids become id 0 and nothing of an earlier,
// longer list stays behind. All rows are enabled, and ids beyond the capacity are dropped.
void fill(ListEntry* entries, int capacity, const std::vector<int>& ids) {
    for (int i = 0; i < capacity; ++i)
        entries[i] = ListEntry{i < static_cast<int>(ids.size()) ? ids[i] : 0, 0};
}

// A present person with a name, level and rank.
void person(int id, const char* name, int level, int rank = 0, int job = 0) {
    // The character table is global and shared by all tests, so the whole row is cleared first.
    // Relations and traits lie in other tables and are not reset here; a test that depends on them
    // sets them itself.
    std::memset(&g_characters[id], 0, sizeof(CharacterRecord));
    g_characters[id].state = CHARACTER_STATE_NORMAL;
    g_characters[id].kind = CHARACTER_KIND_PERSON;
    g_characters[id].level = level;
    // Rank and job sit in the millions of their fields: rank 3 is stored as 3000000, with the
    // digits below left at zero.
    g_characters[id].rank = rank * 1000000;
    g_characters[id].job = job * 1000000;
    g_characters[id].party = id;
    std::snprintf(g_character_names[id], NAME_BYTES, "%s", name);
}

class CharacterSort : public ::testing::Test {
  protected:
    // The values give each sort a different order: by level 2, 4, then the tie of 1 and 3; by name
    // Abel, Bert, Cara, Dora, which is 2, 3, 1, 4; by rank 4, then the tie of 1 and 2, then 3.
    void SetUp() override {
        person(1, "Cara", 5, 3, 2);
        person(2, "Abel", 9, 3, 2);  // same rank and job as 1
        person(3, "Bert", 5, 1, 0);
        person(4, "Dora", 7, 4, 0);
        fill(entries_, CHARACTER_LIST_CAPACITY, {1, 2, 3, 4});
    }
    ListEntry entries_[CHARACTER_LIST_CAPACITY];
    ListState state_{};
};

TEST_F(CharacterSort, DirectionTogglesAndStabilityTable) {
    struct Step {
        int code;
        int keep;  // keep_direction set before the sort
        std::vector<int> order;
        int reversed;
    };
    // The steps share one list and one state, so each row starts from the order and direction the
    // row before it left. Adding or moving a step changes what the later ones must expect. The
    // first sort does not toggle, because the zeroed state names no column yet.
    const std::vector<Step> steps = {
        {41, 0, {2, 4, 1, 3}, 0},  // Lv descending; 1 and 3 tie and keep their order
        {41, 0, {1, 3, 4, 2}, 1},  // the same column again reverses; the tie keeps 1 before 3
        {41, 1, {1, 3, 4, 2}, 1},  // keep_direction: the same order again
        {1, 0, {4, 1, 3, 2}, 1},   // another column keeps the reversed direction: names descending
        {1, 0, {2, 3, 1, 4}, 0},   // and back
        {21, 0, {4, 2, 1, 3}, 0},  // rank descending; 2 and 1 share rank and job and keep order
        {21, 0, {3, 2, 1, 4}, 1},  // reversed, the tie still keeps order
        {0, 0, {3, 2, 1, 4}, 1},   // a code below 1 does nothing
        {99, 0, {3, 2, 1, 4}, 1},  // an unknown code keeps the order
    };
    for (const Step& s : steps) {
        state_.keep_direction = s.keep;
        sort_character_list(entries_, state_, s.code);
        EXPECT_EQ(ids_of(entries_, CHARACTER_LIST_CAPACITY), s.order) << "code " << s.code;
        EXPECT_EQ(state_.reversed, s.reversed) << "code " << s.code;
        // Each code from 1 up is recorded as the sort column, even the unknown 99, and uses up
        // keep_direction, which holds for one sort only. Code 0 returns with the state as it was.
        if (s.code >= 1) {
            EXPECT_EQ(state_.sort_column, s.code);
            EXPECT_EQ(state_.keep_direction, 0);
        }
    }
}

TEST_F(CharacterSort, NeverMetAndNonPersonsStayLastByAffinityBothWays) {
    // The affinities are read from the row of the list's subject, here character 1.
    state_.subject = 1;
    g_relations[1][2] = make_relation_cell(700, 0, 0);
    g_relations[1][3] = make_relation_cell(AFFINITY_NEUTRAL, 0, 0);
    g_relations[1][4] = make_relation_cell(200, 0, 0);
    // A neutral affinity counts as never met, and this holds for the subject's own cell too. So 3,
    // 5 and 1 form the tail and keep their order from the list, while only 2 (700) and 4 (200)
    // change places when the direction turns.
    g_relations[1][1] = make_relation_cell(AFFINITY_NEUTRAL, 0, 0);
    person(5, "Eve", 1);
    g_characters[5].kind = CHARACTER_KIND_TEMPLATE;  // not a person: counts as never met
    g_relations[1][5] = make_relation_cell(999, 0, 0);
    fill(entries_, CHARACTER_LIST_CAPACITY, {3, 5, 1, 4, 2});
    sort_character_list(entries_, state_, 27);
    EXPECT_EQ(ids_of(entries_, CHARACTER_LIST_CAPACITY), (std::vector<int>{2, 4, 3, 5, 1}));
    sort_character_list(entries_, state_, 27);
    EXPECT_EQ(ids_of(entries_, CHARACTER_LIST_CAPACITY), (std::vector<int>{4, 2, 3, 5, 1}));
}

TEST_F(CharacterSort, SkillColumnsCountTheShownSlotsOnly) {
    // Slot 9 is not shown under "PoliticsSkil" (6..8): it must not count.
    for (int id = 1; id <= 4; ++id) std::memset(g_traits[id], 0, sizeof g_traits[id]);
    // If slots 9 and 10 counted, character 1 would have two skills against the single one of
    // character 3 and would come first.
    g_traits[1][9] = 5;
    g_traits[1][10] = 5;
    g_traits[3][6] = 5;
    // If slot 14 counted, character 1 would tie with character 2 and, standing earlier in the
    // list, would stay ahead of it.
    g_traits[1][14] = 5;  // not shown under "ExtraSkil" (11..13)
    g_traits[2][13] = 5;
    sort_character_list(entries_, state_, 62);
    EXPECT_EQ(ids_of(entries_, CHARACTER_LIST_CAPACITY).front(), 3);
    sort_character_list(entries_, state_, 63);
    EXPECT_EQ(ids_of(entries_, CHARACTER_LIST_CAPACITY).front(), 2);
}

// The selection as the screens define it, step by step: the reference for the fast order.
std::vector<int> reference_selection(std::vector<int> ids, const std::vector<long long>& key,
                                     const std::vector<bool>& eligible, bool descending) {
    // Each round starts with the first row not yet taken, eligible or not, and only an eligible
    // row with a strictly better key replaces it. An ineligible row still sets the key to beat:
    // descending keys 5 (absent), 3, 9 come out as 9, 5, 3. The strict comparison keeps ties in
    // list order.
    std::vector<int> out;
    std::vector<bool> taken(ids.size(), false);
    for (size_t round = 0; round < ids.size(); ++round) {
        size_t cand = 0;
        while (taken[cand]) ++cand;
        for (size_t j = cand + 1; j < ids.size(); ++j) {
            if (taken[j] || !eligible[j]) continue;
            if (descending ? key[j] > key[cand] : key[j] < key[cand]) cand = j;
        }
        taken[cand] = true;
        out.push_back(ids[cand]);
    }
    return out;
}

TEST_F(CharacterSort, FastOrderMatchesTheSelectionWithAbsentCharacters) {
    // The fixed seed gives the same lists on every run, so a failing round can be repeated.
    std::mt19937 rng(7);
    for (int round = 0; round < 40; ++round) {
        // The lists grow from 30 to 225 rows with only six different levels, so every round has
        // ties.
        const int n = 30 + round * 5;
        std::vector<int> ids;
        std::vector<long long> key;
        std::vector<bool> eligible;
        for (int i = 0; i < n; ++i) {
            const int id = 100 + i;
            person(id, "x", static_cast<int>(rng() % 6));
            // The level stays set, since an absent character's key still counts while it is the
            // candidate. person() has made the row present again, so no absence carries over from
            // the round before.
            if (rng() % 4 == 0) g_characters[id].state = 0;  // absent: never replaces a candidate
            ids.push_back(id);
        }
        // Shuffled before the keys are gathered, so that key[i] and eligible[i] belong to ids[i].
        std::shuffle(ids.begin(), ids.end(), rng);
        for (int id : ids) {
            key.push_back(g_characters[id].level);
            eligible.push_back(g_characters[id].state > 0);
        }
        fill(entries_, CHARACTER_LIST_CAPACITY, ids);
        ListState state{};
        // Column 0 differs from 41, so the sort keeps the direction given here: even rounds run
        // descending and odd rounds ascending.
        state.reversed = round % 2;
        state.sort_column = 0;
        sort_character_list(entries_, state, 41);
        EXPECT_EQ(ids_of(entries_, CHARACTER_LIST_CAPACITY),
                  reference_selection(ids, key, eligible, state.reversed == 0))
            << "round " << round;
    }
}

TEST(CitySort, PolicyTogglesOnlyKindPutsCastlesFirstAndUnrankedNeverReplace) {
    const int places[5] = {60, 61, 62, 63, 64};
    const int kinds[5] = {PLACE_KIND_TOWN, PLACE_KIND_CASTLE, PLACE_KIND_TOWN, PLACE_KIND_CASTLE,
                          PLACE_KIND_CASTLE};
    const int golds[5] = {10, 50, 30, 20, 90};
    for (int i = 0; i < 5; ++i) {
        std::memset(&g_area_places[places[i]], 0, sizeof(PlaceRecord));
        g_area_places[places[i]].kind = kinds[i];
        g_area_places[places[i]].rank = i == 4 ? 0 : 2;  // 64 is unranked
        g_area_places[places[i]].gold = golds[i];
    }
    ListEntry entries[CITY_LIST_CAPACITY];
    fill(entries, CITY_LIST_CAPACITY, {60, 61, 62, 63});
    ListState state{};
    sort_city_list(entries, state, CITY_SORT_BY_KIND);
    EXPECT_EQ(ids_of(entries, CITY_LIST_CAPACITY), (std::vector<int>{61, 63, 60, 62}));
    // The first sort by column 7 only makes it the current column and the second turns the
    // direction; neither moves a row, so the order by kind remains.
    sort_city_list(entries, state, 7);
    sort_city_list(entries, state, 7);
    EXPECT_EQ(state.reversed, 1);
    EXPECT_EQ(ids_of(entries, CITY_LIST_CAPACITY), (std::vector<int>{61, 63, 60, 62}));
    // The unranked place with the most Gold never replaces the candidate.
    fill(entries, CITY_LIST_CAPACITY, {60, 64, 61, 62, 63});
    // A fresh state makes the Gold sort descending. 60 (10) is the first candidate and 64 (90) is
    // passed over, so 61 (50), 62 (30) and 63 (20) are taken in turn. Then 60 goes out, as 64
    // cannot replace it, and 64 is left for last.
    state = ListState{};
    sort_city_list(entries, state, 5);
    EXPECT_EQ(ids_of(entries, CITY_LIST_CAPACITY), (std::vector<int>{61, 62, 63, 60, 64}));
}

TEST(ForceSort, AffinityTiesKeepTheirOrder) {
    for (int id : {10, 11, 12, 13}) {
        person(id, "R", 10);
        g_characters[id].job = JOB_MONARCH * 1000000;
    }
    g_relations[10][11] = make_relation_cell(600, 0, 0);
    g_relations[10][12] = make_relation_cell(800, 0, 0);
    g_relations[10][13] = make_relation_cell(600, 0, 0);
    ListEntry entries[FORCE_LIST_CAPACITY];
    fill(entries, FORCE_LIST_CAPACITY, {13, 11, 12});
    ListState state{};
    state.subject = 10;
    // 12 leads with 800, and 13 and 11 tie at 600. In both directions 13 stays before 11, because
    // ties follow the list and not the ids.
    sort_force_list(state, entries, 9);
    EXPECT_EQ(ids_of(entries, FORCE_LIST_CAPACITY), (std::vector<int>{12, 13, 11}));
    sort_force_list(state, entries, 9);
    EXPECT_EQ(ids_of(entries, FORCE_LIST_CAPACITY), (std::vector<int>{13, 11, 12}));
}

// ---------------------------------------------------------------- items

void item(int row, int kind, int rarity, int type, int container_kind = CONTAINER_SHARED_BAG, int owner = 1) {
    std::memset(&g_items[row], 0, sizeof(ItemRecord));
    note_item_row_freed(row);
    g_items[row].type = type;
    g_items[row].kind = kind;
    g_items[row].rarity = rarity;
    set_item_container(g_items[row], static_cast<ContainerKind>(container_kind), 1);
    g_items[row].owner = owner;
}

TEST(ItemOrder, KindThenRarerFirstThenTypeWithRowOrderKept) {
    item(10, ITEM_KIND_MATERIAL, 3, 400);
    item(11, ITEM_KIND_FOOD, 2, 300);
    item(12, ITEM_KIND_SWORD, 2, 20);
    item(13, ITEM_KIND_SWORD, 5, 30);
    item(14, ITEM_KIND_SWORD, 2, 10);
    item(15, ITEM_KIND_SWORD, 2, 20);  // same type as 12: keeps its place after it
    ListEntry entries[ITEM_LIST_CAPACITY];
    fill(entries, ITEM_LIST_CAPACITY, {10, 11, 15, 12, 13, 14});
    // The swords come first: 13 for its rarity of 5, then those of rarity 2 by type, 14 (10)
    // before 15 and 12 (both 20). That last tie follows the filled list, where 15 stands before
    // 12, and not the row numbers.
    sort_item_list(entries);
    EXPECT_EQ(ids_of(entries, ITEM_LIST_CAPACITY), (std::vector<int>{13, 14, 15, 12, 11, 10}));
}

TEST(ItemOrder, CollectListsTheWholeWarehouseAndCapsTheOthers) {
    // Type 0 marks a free row. Items left by other tests would otherwise be collected too.
    for (int r = 1; r < ITEM_ROWS; ++r) g_items[r].type = 0;
    forget_item_row_hint();
    for (int k = 0; k < 2000; ++k) item(100 + k, ITEM_KIND_MATERIAL, 1, 400, CONTAINER_PLACE_STORE, 60);
    item(5000, ITEM_KIND_MATERIAL, 1, 400, CONTAINER_PLACE_STORE, 61);  // another place
    for (int k = 0; k < 105; ++k) item(10000 + k, ITEM_KIND_FOOD, 1, 300, CONTAINER_STORAGE_OBJECT, 77);
    ListEntry entries[ITEM_LIST_CAPACITY];
    ItemListState state{};
    // A page past the end is brought back to the last page: 2000 items at 50 a page make 40 pages,
    // numbered 0 to 39.
    state.page = 90;
    collect_container_items(entries, CONTAINER_PLACE_STORE, state, 60);
    const std::vector<int> store = ids_of(entries, ITEM_LIST_CAPACITY);
    ASSERT_EQ(store.size(), 2000u);  // items past the 1000th can be seen and taken out
    EXPECT_EQ(store.back(), 2099);
    EXPECT_EQ(state.last_page, 39);
    EXPECT_EQ(state.page, 39);
    // The same state and array are used again, so page 39 must shrink to 1 and the slot after the
    // 100th item must be cleared of the warehouse's entry.
    collect_container_items(entries, CONTAINER_STORAGE_OBJECT, state, 77);
    const std::vector<int> chest = ids_of(entries, ITEM_LIST_CAPACITY);
    ASSERT_EQ(chest.size(), 100u);  // the first 100 found in row order
    EXPECT_EQ(chest.back(), 10099);
    EXPECT_EQ(entries[100].id, 0);
    EXPECT_EQ(state.last_page, 1);
    EXPECT_EQ(state.page, 1);
    // Without items the list still has one page, so the last page is 0 and not -1.
    collect_container_items(entries, CONTAINER_SHARED_BAG, state, 999);
    EXPECT_EQ(entries[0].id, 0);
    EXPECT_EQ(state.last_page, 0);
    EXPECT_EQ(state.page, 0);
}

// ---------------------------------------------------------------- soldiers

void unit_type(int type, int hp, int mp, int st, int str, int vit, int mag) {
    std::memset(&g_unit_types[type], 0, sizeof(UnitTypeRecord));
    g_unit_types[type].base_hp = hp;
    g_unit_types[type].base_mp = mp;
    g_unit_types[type].base_st = st;
    g_unit_types[type].base_str = str;
    g_unit_types[type].base_vit = vit;
    g_unit_types[type].base_mag = mag;
}

void unit(int row, int type, int hp_c, int mp_c, int st_c, int level) {
    g_soldier_units[row].type_owner = type * 10000 + 5060;
    // The condition packs four numbers, with two digits each for MP, ST and level, so these must
    // stay below 100. Conditions 25, 10 and 0 at level 1 give 25100001.
    g_soldier_units[row].condition = hp_c * 1000000 + mp_c * 10000 + st_c * 100 + level;
}

TEST(SoldierValues, FormulasAndPerLevelFloors) {
    unit_type(7, 120, 30, 80, 12, 14, 9);
    unit_type(8, 100, 20, 60, 4, 5, 6);  // Str + Vit below 10, Mag below 7, Vit below 8
    struct Case {
        int type, hp_c, mp_c, st_c, level;
        SoldierValues expect;
    };
    // Level 11 means ten levels gained. For type 7 the division by 100 comes after multiplying by
    // the levels: MP gains 270 x 10 / 100 = 27, where dividing first would give only 20. For type
    // 8 the HP gain of 9 x 50 = 450 lies below the floor of 500, so it gains 5 a level.
    const Case cases[] = {
        {7, 50, 50, 50, 1, {1, 120, 30, 80}},     // level 1 at 50: the type's base
        {8, 50, 50, 50, 11, {11, 150, 40, 80}},   // floors: 5 HP, 2 MP, 2 ST a level
        {7, 50, 50, 50, 11, {11, 250, 57, 115}},  // (12+14)x50 = 1300, 9x30 = 270, 14x25 = 350 a level /100
        {7, 25, 10, 0, 1, {1, 60, 6, 0}},         // conditions scale: x condition x 2 / 100
    };
    for (const Case& c : cases) {
        unit(300, c.type, c.hp_c, c.mp_c, c.st_c, c.level);
        const SoldierValues v = soldier_unit_values(300);
        EXPECT_EQ(v.level, c.expect.level);
        EXPECT_EQ(v.hp, c.expect.hp) << "type " << c.type << " level " << c.level;
        EXPECT_EQ(v.mp, c.expect.mp) << "type " << c.type << " level " << c.level;
        EXPECT_EQ(v.st, c.expect.st) << "type " << c.type << " level " << c.level;
    }
    // Row 0 and a row past the table give zero values.
    EXPECT_EQ(soldier_unit_values(0).hp, 0);
    EXPECT_EQ(soldier_unit_values(SOLDIER_UNIT_ROWS + 5).hp, 0);
}

TEST(SoldierOrder, ByTypeKeepingTableOrder) {
    unit(401, 9, 50, 50, 50, 1);
    unit(402, 3, 50, 50, 50, 1);
    unit(403, 9, 50, 50, 50, 1);
    unit(404, 3, 50, 50, 50, 1);
    ListEntry entries[SOLDIER_LIST_CAPACITY];
    fill(entries, SOLDIER_LIST_CAPACITY, {401, 402, 403, 404});
    // The type is the part of type_owner above the last four digits. Type 3 comes before type 9,
    // and units of one type stay in list order.
    sort_soldier_list(entries);
    EXPECT_EQ(ids_of(entries, SOLDIER_LIST_CAPACITY), (std::vector<int>{402, 404, 401, 403}));
}

}  // namespace
