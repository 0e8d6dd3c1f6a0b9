// The city and force tables driven as the player drives them, on the populated sample world:
// sorting by a click on a header and by V on the header cursor, the direction carried from
// one column to the next, "Policy" reordering nothing, negative income, and what a choice
// of a greyed, a view-only and a plain row does. Every screen is saved as a PNG under the
// build folder. Also the character list's location order over the three map kinds.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "field/model/location.h"
#include "field/scene/character_list.h"
#include "field/scene/city_list.h"
#include "field/scene/force_list.h"
#include "frontend/world_population.h"
#include "kit_headless.h"
#include "shell/run_state.h"
#include "shell/settings.h"
#include "shell/sound_effects.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/government.h"
#include "support/pump_script.h"
#include "populated_town.h"
#include "support/sample_world.h"
#include "support/table_snapshot.h"

namespace {

namespace fs = std::filesystem;
using test_support::count_se;
using test_support::PumpScript;

// Moves the pointer off every row, header and link while keeping it on the screen: a pointer
// sent off the screen hands the cursor to the keys, and a click at the spot of the last one
// would not take it back.
void park(PumpScript& s) {
    s.call([] { headless::set_mouse(1000, 750, 0); }, 4);
}

std::vector<int> ids_of(const ListEntry* entries, int capacity) {
    std::vector<int> out;
    for (int i = 0; i < capacity && entries[i].id != 0; ++i) out.push_back(entries[i].id);
    return out;
}

class TableScreens : public field_test::PopulatedTown {
  protected:
    void SetUp() override {
        PopulatedTown::SetUp();
        if (IsSkipped()) return;
        g_settings[SETTING_NO_POINTER_MOVE] = 1;
        headless::clear_sound_calls();
    }
};

// ---------------------------------------------------------------- the city table

TEST_F(TableScreens, CityHeadersSortPolicyOnlyFlipsAndIncomeFollowsTheCarriedDirection) {
    // Four ruled places of the world with names, Gold and pay days of the test's own.
    std::vector<int> places;
    for (int p = FIRST_TERRITORY_PLACE; p <= LAST_TERRITORY_PLACE && places.size() < 4; ++p)
        if (g_area_places[p].rank > 0 &&
            (g_area_places[p].kind == PLACE_KIND_CASTLE || g_area_places[p].kind == PLACE_KIND_TOWN))
            places.push_back(p);
    ASSERT_EQ(places.size(), 4u);
    const int cedar = places[0], birch = places[1], aspen = places[2], elm = places[3];
    struct Fixture {
        int place;
        const char* name;
        int gold, income, expenses;
    };
    for (const Fixture& f : {Fixture{cedar, "Cedar", 300, 50, 20}, Fixture{birch, "Birch", 900, 10, 80},
                             Fixture{aspen, "Aspen", 100, 0, 0}, Fixture{elm, "Elm", 500, 100, 0}}) {
        std::memset(g_place_names[f.place], 0, PLACE_NAME_BYTES);
        std::snprintf(g_place_names[f.place], PLACE_NAME_BYTES, "%s", f.name);
        g_area_places[f.place].gold = f.gold;
        g_place_economy[f.place].income = f.income;
        g_place_economy[f.place].expenses = f.expenses;
    }
    // Cedar's lord wages war on Elm's ruler at Elm; Elm's lord on Cedar's ruler, at no place.
    for (const auto& [place, target] : {std::pair{cedar, g_area_places[elm].ruler * 10000 + elm},
                                        std::pair{elm, g_area_places[cedar].ruler * 10000}}) {
        const int lord = g_area_places[place].lord;
        ASSERT_TRUE(is_character_id(lord)) << place;
        g_characters[lord].policy_state = 200;
        g_characters[lord].policy_target = target;
    }

    static ListEntry entries[CITY_LIST_CAPACITY];
    for (ListEntry& e : entries) e = ListEntry{0, 0};
    for (int i = 0; i < 4; ++i) entries[i] = ListEntry{places[static_cast<size_t>(i)], 0};
    ListState state{};
    state.subject = g_player;
    int cursor = 2;
    std::vector<std::vector<int>> seen;
    auto note = [&] { seen.push_back(ids_of(entries, CITY_LIST_CAPACITY)); };
    std::vector<int> reversed_seen;
    auto note_direction = [&] { reversed_seen.push_back(state.reversed); };
    PumpScript s{2};
    s.click(30, 30);  // "Name"
    park(s);
    s.call(note).click(520, 30);  // "Gold"
    park(s);
    s.call(note).shot(out_ / "table_city_gold.png");
    for (int twice = 0; twice < 2; ++twice) {  // "Policy"
        s.click(640, 30);
        park(s);
        s.call(note).call(note_direction);
    }
    // Set 1; A wraps the header cursor from "Name" to "Income", V sorts by it.
    s.key(KEY_INPUT_TAB).key(KEY_INPUT_A).key(KEY_INPUT_V).call(note);
    s.shot(out_ / "table_city_income.png");
    s.key(KEY_INPUT_DOWN).key(KEY_INPUT_RETURN);
    s.install(400);
    const int chosen = show_city_list(state, cursor, entries);
    ASSERT_FALSE(headless::frame_limit_hit());
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen[0], (std::vector<int>{aspen, birch, cedar, elm})) << "names, bytewise ascending";
    EXPECT_EQ(seen[1], (std::vector<int>{birch, elm, cedar, aspen})) << "Gold, descending";
    EXPECT_EQ(seen[2], seen[1]) << "Policy keeps the order";
    EXPECT_EQ(seen[3], seen[1]) << "Policy again keeps the order";
    EXPECT_EQ(reversed_seen, (std::vector<int>{0, 1})) << "Policy twice flips the direction";
    // The flipped direction carries over: income ascends, the loss first.
    EXPECT_EQ(seen[4], (std::vector<int>{birch, aspen, cedar, elm}));
    EXPECT_EQ(state.sort_column, 18);
    EXPECT_EQ(state.column_set, 1);
    // The row below the one the list opened on: its place is returned and the cursor written back.
    EXPECT_EQ(chosen, elm);
    EXPECT_EQ(cursor, 3);
    EXPECT_EQ(count_se(SE_CONFIRM), 1);
}

// ---------------------------------------------------------------- the force table

TEST_F(TableScreens, ForceHeaderClicksSortAndTheThreeKindsOfRowChoose) {
    std::vector<int> rulers;
    for (int c = 1; c <= CHARACTER_LAST && rulers.size() < 4; ++c)
        if (g_characters[c].state >= 1 && g_characters[c].state <= 98 &&
            character_job(g_characters[c]) == JOB_MONARCH)
            rulers.push_back(c);
    ASSERT_EQ(rulers.size(), 4u);
    const int a = rulers[0], b = rulers[1], c = rulers[2], d = rulers[3];
    g_faction_stats[a].units = 40;
    g_faction_stats[b].units = 10;
    g_faction_stats[c].units = 30;
    g_faction_stats[d].units = 20;
    // a and d selectable, b greyed, c view-only.
    static ListEntry entries[FORCE_LIST_CAPACITY];
    for (ListEntry& e : entries) e = ListEntry{0, 0};
    entries[0] = ListEntry{a, 0};
    entries[1] = ListEntry{b, 1};
    entries[2] = ListEntry{c, 2};
    entries[3] = ListEntry{d, 0};
    ListState state{};
    state.subject = a;
    int cursor = 0;
    std::vector<std::vector<int>> seen;
    auto note = [&] { seen.push_back(ids_of(entries, FORCE_LIST_CAPACITY)); };
    int refused_after_greyed = -1, refused_after_view_only = -1, confirmed_before = -1;
    PumpScript s{2};
    for (int twice = 0; twice < 2; ++twice) {  // "MF": descending, then ascending
        s.click(415, 30);
        park(s);
        s.call(note);
    }
    s.shot(out_ / "table_forces_mf.png");
    // Ascending: b (greyed) is row 0, then d, c (view-only), a. RETURN on each of b and c
    // leaves the screen open; only b sounds the refusal.
    s.call([&] { confirmed_before = count_se(SE_CONFIRM); });
    s.key(KEY_INPUT_RETURN).call([&] { refused_after_greyed = count_se(SE_REFUSED); });
    s.key(KEY_INPUT_DOWN).key(KEY_INPUT_DOWN);
    s.key(KEY_INPUT_RETURN).call([&] { refused_after_view_only = count_se(SE_REFUSED); });
    s.key(KEY_INPUT_UP).key(KEY_INPUT_RETURN);
    s.install(400);
    const int chosen = show_force_list(cursor, entries, state);
    ASSERT_FALSE(headless::frame_limit_hit());
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], (std::vector<int>{a, c, d, b}));
    EXPECT_EQ(seen[1], (std::vector<int>{b, d, c, a}));
    EXPECT_EQ(state.sort_column, 5);
    EXPECT_EQ(state.reversed, 1);
    EXPECT_EQ(confirmed_before, 0);
    EXPECT_EQ(refused_after_greyed, 1);
    EXPECT_EQ(refused_after_view_only, 1) << "a view-only row refuses without a sound";
    EXPECT_EQ(chosen, d);
    EXPECT_EQ(cursor, 1);
    EXPECT_EQ(count_se(SE_CONFIRM), 1);
}

// ---------------------------------------------------------------- the character list

TEST(CharacterLocationSort, WorldCellsThenAreaMapsThenInteriorsByTheirPlace) {
    const test_support::Snapshot<CharacterRecord, CHARACTER_ROWS> characters(g_characters);
    const test_support::Snapshot<PlaceRecord, AREA_PLACE_ROWS> places(g_area_places);
    const test_support::Snapshot<InteriorRecord, INTERIOR_ROWS> interiors(g_interiors);
    for (int p : {7, 52}) g_area_places[p] = PlaceRecord{};  // top-level places
    for (int i : {30, 31, 33}) g_interiors[i] = InteriorRecord{};
    g_interiors[30].parent = 52;           // a building of place 52
    g_interiors[33].parent_interior = 30;  // its upper floor
    g_interiors[31].parent = 0;            // a building of no place
    struct Where {
        int id, location;
    };
    const Where where[] = {
        {101, 500},                                      // key 500
        {102, 700000},                                   // key 700000
        {103, make_location(MAP_KIND_AREA, 100, 52)},    // (52 + 10) x 100000
        {104, make_location(MAP_KIND_AREA, 4000, 7)},    // (7 + 10) x 100000
        {105, make_location(MAP_KIND_INTERIOR, 5, 30)},  // 6200000 + 30
        {106, make_location(MAP_KIND_INTERIOR, 9, 31)},  // (0 + 10) x 100000 + 31
        {107, make_location(MAP_KIND_INTERIOR, 1, 33)},  // 6200000 + 33
    };
    static ListEntry entries[CHARACTER_LIST_CAPACITY];
    for (ListEntry& e : entries) e = ListEntry{0, 0};
    int n = 0;
    for (const Where& w : where) {
        std::memset(&g_characters[w.id], 0, sizeof(CharacterRecord));
        g_characters[w.id].state = CHARACTER_STATE_NORMAL;
        g_characters[w.id].location = w.location;
        entries[n++] = ListEntry{w.id, 0};
    }
    ListState state{};
    sort_character_list(entries, state, 5);
    EXPECT_EQ(ids_of(entries, CHARACTER_LIST_CAPACITY),
              (std::vector<int>{107, 105, 103, 104, 106, 102, 101}));
    sort_character_list(entries, state, 5);
    EXPECT_EQ(ids_of(entries, CHARACTER_LIST_CAPACITY),
              (std::vector<int>{101, 102, 106, 104, 103, 105, 107}));
}

}  // namespace
