// Saving and loading a slot on the sample world: the 40 files at their sizes, the round
// trip of every saved table, a failed or cut save keeping the slot's last whole save, and
// the slots that load_game refuses without touching the game in memory.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <vector>

#include "frontend/save_load.h"
#include "battle/battle_setup.h"
#include "characters/character_tables.h"
#include "characters/organisation.h"
#include "field/model/allocators.h"
#include "field/model/place_hierarchy.h"
#include "field/scene/map_effects.h"
#include "field/scene/rest.h"
#include "frontend/new_game.h"
#include "frontend/protagonist_editor.h"
#include "frontend/protagonist_settings.h"
#include "frontend/save_screen.h"
#include "government/soldier_units.h"
#include "items/item_ops.h"
#include "items/item_tables.h"
#include "items/own_items.h"
#include "save_fixture.h"
#include "support/unit_owner_check.h"
#include "state/field.h"
#include "state/map_objects.h"
#include "state/talk.h"

namespace {

using namespace save_test;

TEST(SaveVersions, OnlyTheBreakingVersionsAreRefused) {
    const struct {
        int version, refused;
    } cases[] = {{-1, 1}, {0, 1}, {100, 1}, {101, 1}, {102, 1}, {103, 0}, {104, 0}, {200, 0}};
    for (const auto& c : cases) EXPECT_EQ(is_incompatible_version(c.version), c.refused) << c.version;
}

// The tables of the slot as they are in memory, one copy per file.
std::vector<std::vector<unsigned char>> copy_saved_tables() {
    SaveSlotHeader header{};
    static int layer[SPARSE_LAYER_INTS];
    SaveFileEntry files[SAVE_SLOT_FILE_COUNT];
    list_save_files(files, &header, layer);
    std::vector<std::vector<unsigned char>> out;
    for (const SaveFileEntry& f : files) {
        const auto* p = static_cast<const unsigned char*>(f.table);
        out.emplace_back(p, p + f.bytes());
    }
    return out;
}

// Compares every saved table with its copy taken right after the save: each comes back whole,
// the characters' errands and encounter steps and the map objects included.
void expect_tables_as_saved(const std::vector<std::vector<unsigned char>>& saved) {
    SaveSlotHeader header{};
    static int layer[SPARSE_LAYER_INTS];
    SaveFileEntry files[SAVE_SLOT_FILE_COUNT];
    list_save_files(files, &header, layer);
    const auto loaded = copy_saved_tables();
    for (int i = 0; i < SAVE_SLOT_FILE_COUNT; ++i) {
        if (i == SAVE_FILE_HEADER || i == 9) continue;  // buffers of the save itself
        const int ints = static_cast<int>(saved[i].size() / 4);
        const int* a = reinterpret_cast<const int*>(saved[i].data());
        const int* b = reinterpret_cast<const int*>(loaded[i].data());
        const std::string name = files[i].name;
        int unexpected = 0;
        for (int k = 0; k < ints; ++k) {
            if (a[k] == b[k]) continue;
            if (++unexpected <= 5)
                ADD_FAILURE() << name << " int " << k << ": saved " << a[k] << ", loaded " << b[k];
        }
        EXPECT_EQ(unexpected, 0) << name;
    }
}

using SaveLoad = SaveGameFolder;

TEST_F(SaveLoad, RoundTripKeepsEveryTable) {
    place_player();
    // A generated dungeon with its entrance E on row 3, whose world site links in.
    constexpr int DUNGEON = 500, ENTRANCE = 3 * AREA_MAP_WIDTH + 20, SITE = START_CELL + 5;
    g_area_places[DUNGEON].kind = PLACE_KIND_DUNGEON;
    g_area_places[DUNGEON].site = SITE;
    std::memcpy(g_place_names[DUNGEON], "テスト洞窟", sizeof("テスト洞窟"));
    g_area_cells[DUNGEON][ENTRANCE].link = SITE;
    g_area_cells[DUNGEON][ENTRANCE + 64].tiles[0] = 7007007;
    g_world_cells[SITE].link = 1000000 + DUNGEON * 10000 + ENTRANCE + 64;
    // A leader standing in the dungeon, counted on his cell.
    constexpr int WALKER = 2;
    g_characters[WALKER].state = CHARACTER_STATE_NORMAL;
    g_characters[WALKER].party = WALKER;
    g_characters[WALKER].location = 1000000 + DUNGEON * 10000 + ENTRANCE + 64;
    g_parties[WALKER].members[0] = WALKER;
    g_parties[WALKER].count = 1;
    adjust_cell_occupancy(DUNGEON, MAP_KIND_AREA, ENTRANCE + 64, 1);
    // Walking a route, hurt, with a resource point and a story flag.
    g_characters[1].activity = 1 * 1000000 + 2 * 1000 + 3;
    g_characters[1].activity_target = 77;
    g_characters[1].step_counters = 5 * 1000000 + 12 * 1000;
    g_character_stats[1].current_hp = 3;
    g_character_stats[1].current_st = 4;
    g_world_cells[world_cell(100, 100)].resource_point = 12001005;
    g_story_flags[7] = 1234;
    g_reserved_block[9] = 99;
    g_play_time[PLAY_HOURS] = 12;
    g_play_time[PLAY_MINUTES] = 3;
    g_play_time[PLAY_SECONDS] = 9;

    ASSERT_EQ(save_game(1), 1);
    SaveSlotHeader header{};
    static int layer[SPARSE_LAYER_INTS];
    SaveFileEntry files[SAVE_SLOT_FILE_COUNT];
    list_save_files(files, &header, layer);
    long long total = 0;
    for (const SaveFileEntry& f : files) {
        ASSERT_TRUE(fs::exists(slot_file(1, f.name))) << f.name;
        EXPECT_EQ(static_cast<long long>(fs::file_size(slot_file(1, f.name))), f.bytes()) << f.name;
        total += f.bytes();
    }
    EXPECT_EQ(total, SAVE_SLOT_BYTES);
    EXPECT_FALSE(fs::exists(folder_->path() / "savedata" / "save1.new"));
    EXPECT_TRUE(fs::exists(folder_->path() / "favorite" / "prefs.dat"));
    SaveSlotHeader headers[SAVE_SLOT_COUNT + 1];
    read_slot_headers(headers);
    EXPECT_EQ(headers[1].version, 103);
    EXPECT_EQ(headers[1].year, 2014);
    EXPECT_EQ(headers[1].play_hours, 12);
    EXPECT_EQ(headers[2].version, 0);
    EXPECT_EQ(g_characters[1].saved_current[0], 3);

    const auto saved = copy_saved_tables();

    // Back to a fresh world, as the title does, then load.
    start_new_world();
    g_story_flags[7] = 0;
    ASSERT_EQ(load_game(1), 1);
    EXPECT_EQ(g_scene, SCENE_FIELD);
    EXPECT_EQ(g_screen_mode, SCREEN_WORLD_MAP);
    EXPECT_EQ(g_arrival_scroll, 24);
    EXPECT_EQ(g_player_location, START_CELL);
    EXPECT_EQ(g_play_time[PLAY_HOURS], 12);

    // Every table byte-compared. A route walked and the steps toward the next encounter go on
    // in the loaded game as they would have in the saved one.
    expect_tables_as_saved(saved);

    EXPECT_EQ(g_characters[1].activity, 1 * 1000000 + 2 * 1000 + 3);
    EXPECT_EQ(g_characters[1].activity_target, 77);
    EXPECT_EQ(character_encounter_steps(g_characters[1]), 5);
    EXPECT_EQ(character_stamina_steps(g_characters[1]), 12);
    EXPECT_EQ(g_character_stats[1].current_hp, 3);
    EXPECT_EQ(g_character_stats[1].current_st, 4);
    EXPECT_EQ(g_story_flags[7], 1234);
    EXPECT_EQ(g_reserved_block[9], 99);
    EXPECT_EQ(g_world_cells[world_cell(100, 100)].resource_point, 12001005);
    // The dungeon is back; its site links below the entrance; each party counts once.
    EXPECT_STREQ(g_place_names[DUNGEON], "テスト洞窟");
    EXPECT_EQ(g_area_cells[DUNGEON][ENTRANCE + 64].tiles[0], 7007007);
    EXPECT_EQ(g_world_cells[SITE].link, 1000000 + DUNGEON * 10000 + ENTRANCE + 64);
    EXPECT_EQ(g_area_cells[DUNGEON][ENTRANCE + 64].terrain % 1000, 1);
    EXPECT_EQ(g_world_cells[START_CELL].terrain % 1000, 1);

    // Loading again counts nobody twice.
    ASSERT_EQ(load_game(1), 1);
    EXPECT_EQ(g_area_cells[DUNGEON][ENTRANCE + 64].terrain % 1000, 1);
    EXPECT_EQ(g_world_cells[START_CELL].terrain % 1000, 1);
}

// A new game on the sample world (the protagonist made in the editor, at home in the first
// town), saved, the world reset as the title does, and the slot loaded back.
TEST_F(SaveLoad, ANewGameComesBackAsSaved) {
    int town = 0;
    for (int cell = 0; cell < WORLD_MAP_CELLS && town == 0; ++cell) {
        const int place = g_world_cells[cell].link > 0 ? get_location_place(g_world_cells[cell].link) : 0;
        if (place > 0 && g_area_places[place].kind == PLACE_KIND_TOWN) town = place;
    }
    ASSERT_GT(town, 0);
    copy_character(SCRATCH_CHARACTER, PLAYER_CHARACTER);
    for (int kind = 0; kind <= 14 && g_characters[SCRATCH_CHARACTER].home <= 0; ++kind)
        g_characters[SCRATCH_CHARACTER].home = find_interior_cell(0, kind, town);
    ASSERT_GT(g_characters[SCRATCH_CHARACTER].home, 0) << "town " << town;
    apply_protagonist_settings({0, 0});
    set_up_new_game(0);
    ASSERT_EQ(g_scene, SCENE_FIELD);
    const int location = g_player_location;
    tick_clock();
    ASSERT_EQ(save_game(1), 1);
    const auto saved = copy_saved_tables();

    start_new_world();
    ASSERT_EQ(load_game(1), 1);
    EXPECT_EQ(g_player_location, location);
    EXPECT_EQ(g_screen_mode, SCREEN_INTERIOR);
    expect_tables_as_saved(saved);
    SetDrawScreen(DX_SCREEN_BACK);
    draw_modal_scene_background();
    save_png("new_game_after_load.png");
}

// The stats rows are not saved, but their live counters (the AI's turn phase, blocked steps, held
// and last-left cells, steps back, waits, the road followed) are: the save parks them in the
// character's record and origins row, and the load puts them back. A save made before they were
// parked holds 0 there, and its counters start afresh.
TEST_F(SaveLoad, LiveCountersComeBackFromTheRecord) {
    place_player();
    constexpr int C = 1;
    auto set_counters = [](CharacterStatsRecord& s, int base) {
        s.ai_state = base + 1;
        s.blocked_steps = base + 2;
        s.step_hold_cell = base + 3;
        s.countdown = base + 4;
        s.last_left_cell = base + 5;
        s.return_steps = base + 6;
        s.countdowns = base + 7;
        s.route_values[0] = base + 8;
        s.route_values[1] = base + 9;
    };
    auto counters = [](const CharacterStatsRecord& s) {
        return std::array<int, 9>{s.ai_state,   s.blocked_steps,   s.step_hold_cell,
                                  s.countdown,  s.last_left_cell,  s.return_steps,
                                  s.countdowns, s.route_values[0], s.route_values[1]};
    };
    // A new world holds nothing parked.
    for (int i : {21, 85, 97, 98, 99, 100, 101}) EXPECT_EQ(g_characters[C][i], 0) << "int " << i;
    for (int i : {70, 71}) EXPECT_EQ(g_character_origins[C][i], 0) << "origins int " << i;
    set_counters(g_character_stats[C], 1000);
    ASSERT_EQ(save_game(1), 1);
    EXPECT_EQ(g_characters[C].saved_ai_state, 1001);
    EXPECT_EQ(g_characters[C].saved_countdowns, 1007);
    EXPECT_EQ(g_character_origins[C].saved_road_goal, 1009);

    start_new_world();
    ASSERT_EQ(load_game(1), 1);
    EXPECT_EQ(counters(g_character_stats[C]),
              (std::array<int, 9>{1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009}));

    // The same slot as an older save writes it: 0 in the spare ints of the record and origins row.
    auto zero_ints = [this](const char* file, std::streamoff row_bytes, std::initializer_list<int> ints) {
        std::fstream f(slot_file(1, file), std::ios::in | std::ios::out | std::ios::binary);
        const int zero = 0;
        for (int i : ints) {
            f.seekp(row_bytes * C + 4 * i);
            f.write(reinterpret_cast<const char*>(&zero), sizeof zero);
        }
        return f.good();
    };
    ASSERT_TRUE(zero_ints("cdata00.dat", sizeof(CharacterRecord), {21, 85, 97, 98, 99, 100, 101}));
    ASSERT_TRUE(zero_ints("cdata14.dat", sizeof(CharacterOriginRecord), {70, 71}));
    start_new_world();
    set_counters(g_character_stats[C], 5000);  // what the game in memory had before the load
    ASSERT_EQ(load_game(1), 1);
    EXPECT_EQ(counters(g_character_stats[C]), (std::array<int, 9>{}));
}

// A fighter made for a battle writes his HP, MP and ST into his soldier unit whenever his stats
// are computed; between such times the unit rests by the hour on its own. An unseen battle's
// rounds raise a fighter's AP past its maximum. The load computes every character afresh but
// keeps both as the save holds them.
TEST_F(SaveLoad, AFightersUnitAndHisRaisedAPComeBackAsSaved) {
    place_player();
    const int unit = create_soldier_unit(1, 8, UNIT_MODE_FOLLOWER);
    ASSERT_GT(unit, 0);
    g_soldier_units[unit].condition = 25252500 + g_soldier_units[unit].condition % 100;
    const int fighter = create_unit_fighter(unit, 1);
    ASSERT_GT(fighter, 0);
    CharacterStatsRecord& s = g_character_stats[fighter];
    ASSERT_EQ(s.current_hp, s.max_hp / 2);
    g_soldier_units[unit].condition += 1000000;  // an hour's rest after the fighter's last computation
    const int rested = g_soldier_units[unit].condition;
    s.current_ap = s.max_ap + 15;
    const int raised = s.current_ap;
    ASSERT_EQ(save_game(1), 1);
    start_new_world();
    ASSERT_EQ(load_game(1), 1);
    EXPECT_EQ(g_soldier_units[unit].condition, rested);
    EXPECT_EQ(s.current_hp, s.max_hp / 2);
    EXPECT_EQ(s.current_ap, raised);
}

// A keeper counts the quests he has posted as he posts them, and the running game counts them
// afresh only with the tasks' hourly check: a quest that ended within the hour still counts, and
// holds him back from posting another. The load checks the tasks but keeps his count.
TEST_F(SaveLoad, AKeepersCountOfPostedQuestsComesBackAsSaved) {
    place_player();
    constexpr int KEEPER = 2;
    set_running_tasks_given(g_character_stats[KEEPER], 1);  // his one quest ended since the last check
    ASSERT_EQ(save_game(1), 1);
    start_new_world();
    ASSERT_EQ(load_game(1), 1);
    EXPECT_EQ(running_tasks_given(g_character_stats[KEEPER]), 1);
}

// The map effects are not saved, but the flag of a fade into a region is. A game saved during
// the fade comes back with the fade over, whether or not a fade still runs in the process that
// loads it; with the flag left up the daytime haze and the followers' panel stay hidden.
TEST_F(SaveLoad, AGameSavedDuringARegionFadeLoadsWithTheFadeOver) {
    place_player();
    MapEffectRecord& fade = g_map_effects[MAP_EFFECT_REGION_FADE_SLOT];
    for (const bool fade_left_running : {false, true}) {
        g_region_fade = 1;
        fade.kind = MAP_EFFECT_KIND_FADE;
        fade.keep = 1;
        fade.frame = 10;
        fade.lifetime = 30;
        ASSERT_EQ(save_game(1), 1);
        start_new_world();
        if (!fade_left_running) fade.kind = 0;  // a fresh process has no effects
        ASSERT_EQ(load_game(1), 1);
        EXPECT_EQ(g_region_fade, 0) << "fade left running " << fade_left_running;
        EXPECT_EQ(fade.kind, 0) << "fade left running " << fade_left_running;
    }
}

// Loot in the shared bag of a leader alone in his party waits, unsettled, for his next
// lottery, which takes it into his own items when he wants it. The load lists the bag again
// but keeps the flag as saved: settling the item there would leave it in the bag for good, in
// the loaded game only.
TEST_F(SaveLoad, ALoneLeadersUnsettledLootComesBackUnsettled) {
    place_player();
    constexpr int LONER = 2, POTION = 4;
    lead_own_party(LONER);
    ASSERT_EQ(g_parties[LONER].count, 1);
    const int loot = create_item(POTION, LONER, CREATE_ITEM_SHARED_BAG);
    ASSERT_GT(loot, 0);
    ASSERT_FALSE(is_item_settled(g_items[loot]));
    ASSERT_EQ(save_game(1), 1);
    start_new_world();
    ASSERT_EQ(load_game(1), 1);
    EXPECT_FALSE(is_item_settled(g_items[loot]));
    const int* bag = g_character_items[LONER].shared_bag;
    EXPECT_NE(std::find(bag, bag + SHARED_BAG_SLOTS, loot), bag + SHARED_BAG_SLOTS);
    // His lottery then does what it does in the saved game: he takes the potion.
    EXPECT_EQ(run_ownership_lottery(loot, LONER, 1), LONER);
    EXPECT_EQ(get_container_kind(g_items[loot]), CONTAINER_OWN);
}

// The saved game's beds and chests and the rows its walkers gave up are what the loaded game
// goes on with: a bed whose owner a new choice would not keep (its owner has no home) keeps
// him, his chest comes back with it, and a given-up row stays given up so that new walkers take
// the same rows as in the saved game.
TEST_F(SaveLoad, BedsChestsAndGivenUpRowsComeBackAsSaved) {
    place_player();
    constexpr int SLEEPER = 2, GUARD = 3;
    for (int c : {SLEEPER, GUARD}) ASSERT_EQ(g_characters[c].home, 0);
    g_characters[SLEEPER].rank = 4 * 1000000;  // entitled to a chest
    auto fixture = [](int subtype, int link) {
        const int row = alloc_map_object();
        g_map_objects[row].code = 1 * 1000000 + subtype * 1000;
        g_map_objects[row].location = START_CELL + 3;
        g_map_objects[row].link = link;
        return row;
    };
    const int bed = fixture(18, SLEEPER);
    const int other_bed = fixture(18, GUARD);
    const int chest = fixture(17, SLEEPER);
    const int given_up = alloc_map_object();
    g_map_objects[given_up].code = MAP_OBJECT_FREE * 1000000;
    const int empty = alloc_map_object();
    ASSERT_EQ(save_game(1), 1);
    const auto saved = copy_saved_tables();

    start_new_world();
    g_character_stats[SLEEPER].bed = 0;
    g_character_items[SLEEPER].chest_object = 0;
    g_character_items[GUARD].chest_object = chest;  // left over from the game played before
    ASSERT_EQ(load_game(1), 1);
    expect_tables_as_saved(saved);
    EXPECT_EQ(g_map_objects[bed].link, SLEEPER);
    EXPECT_EQ(g_map_objects[other_bed].link, GUARD);
    EXPECT_EQ(g_map_objects[chest].link, SLEEPER);
    EXPECT_EQ(g_character_stats[SLEEPER].bed, bed);
    EXPECT_EQ(g_character_stats[GUARD].bed, other_bed);
    EXPECT_EQ(g_character_items[SLEEPER].chest_object, chest);
    EXPECT_EQ(g_character_items[GUARD].chest_object, 0);  // rank 0 and not his own place
    EXPECT_EQ(g_map_objects[given_up].code, MAP_OBJECT_FREE * 1000000);
    EXPECT_EQ(alloc_map_object(), empty);

    // The next daily pass chooses again: the beds are in nobody's home, so they stay free.
    refresh_object_links();
    EXPECT_EQ(g_map_objects[bed].link, 0);
    EXPECT_EQ(g_map_objects[other_bed].link, 0);
}

// A load or a new world replaces the unit table whole: the next unit takes the lowest free row
// of the table read, not the row after the ones raised before it.
TEST_F(SaveLoad, AUnitRaisedAfterALoadOrANewWorldTakesTheLowestFreeRow) {
    place_player();
    auto lowest_free = [] {
        for (int u = 1; u <= SOLDIER_UNIT_LAST; ++u)
            if (g_soldier_units[u].type_owner == 0) return u;
        return 0;
    };
    auto raise_many = [] {
        int last = 0;
        for (int k = 0; k < 50; ++k) last = create_soldier_unit(1, 8, UNIT_MODE_FOLLOWER);
        return last;
    };
    const int first = lowest_free();
    ASSERT_GT(first, 0);
    ASSERT_EQ(save_game(1), 1);
    ASSERT_EQ(raise_many(), first + 49);
    ASSERT_NE(first_unit_of_owner(1), 0);  // the units by owner are looked up before the load
    ASSERT_EQ(load_game(1), 1);
    EXPECT_TRUE(test_support::owner_index_matches_units());
    EXPECT_EQ(create_soldier_unit(1, 8, UNIT_MODE_FOLLOWER), first);
    EXPECT_TRUE(test_support::owner_index_matches_units());

    const int reached = raise_many();
    ASSERT_NE(first_unit_of_owner(1), 0);
    start_new_world();
    EXPECT_TRUE(test_support::owner_index_matches_units());
    const int fresh = lowest_free();
    ASSERT_LT(fresh, reached);
    EXPECT_EQ(create_soldier_unit(1, 8, UNIT_MODE_FOLLOWER), fresh);
}

// A saved home stays through a load even when the home rules would replace it: the refresh of a
// load keeps homes, so a vassal whose home lies in another force's castle (redrawn at random
// by the hourly refresh) comes back with the home he was saved with.
TEST_F(SaveLoad, ALoadKeepsSavedHomesTheRulesWouldReplace) {
    place_player();
    constexpr int MASTER = 2, VASSAL = 3;
    int own_castle = 0, other_castle = 0;
    for (int p = FIRST_TERRITORY_PLACE; p <= LAST_TERRITORY_PLACE; ++p) {
        const PlaceRecord& r = g_area_places[p];
        if (r.kind != PLACE_KIND_CASTLE || r.ruler <= 0) continue;
        if (own_castle == 0)
            own_castle = p;
        else if (other_castle == 0 && r.ruler != g_area_places[own_castle].ruler)
            other_castle = p;
    }
    ASSERT_GT(other_castle, 0);
    const int ruler = g_area_places[own_castle].ruler;
    for (int c : {MASTER, VASSAL}) {
        g_characters[c].state = CHARACTER_STATE_NORMAL;
        g_characters[c].party = c;
        g_parties[c] = PartyRecord{};
        g_parties[c].members[0] = c;
        g_parties[c].count = 1;
    }
    g_characters[MASTER].job = JOB_OFFICER * 1000000;
    g_characters[MASTER].rank = 4 * 1000000;
    g_characters[MASTER].superiors = ruler * 10000;
    g_characters[MASTER].home = g_characters[ruler].home;
    g_characters[VASSAL].superiors = MASTER * 10000;
    const int home = 1000000 + other_castle * 10000 + 1000;
    g_characters[VASSAL].home = home;
    g_characters[VASSAL].location = home;
    ASSERT_EQ(save_game(1), 1);
    const auto saved = copy_saved_tables();

    start_new_world();
    ASSERT_EQ(load_game(1), 1);
    expect_tables_as_saved(saved);
    EXPECT_EQ(g_characters[VASSAL].home, home);
    // The hourly refresh does replace it: the home lies in a castle of another force.
    EXPECT_GT(check_home(VASSAL), 0);
    EXPECT_NE(g_characters[VASSAL].home, home);
}

// Saves slot 1 with story flag 7 at `value`; returns save_game's result.
int save_with_flag(int value) {
    g_story_flags[7] = value;
    return save_game(1);
}

int loaded_flag() {
    g_story_flags[7] = -1;
    EXPECT_EQ(load_game(1), 1);
    return g_story_flags[7];
}

int g_fail_at_file = -1;
FileWriteFault g_fault_to_set;

TEST_F(SaveLoad, AFailedWriteOrAFullDiskKeepsTheLastSave) {
    place_player();
    ASSERT_EQ(save_with_flag(111), 1);

    g_save_file_hook = [](int file) {
        if (file == g_fail_at_file) file_writer_set_fault(g_fault_to_set);
    };
    // A write error in cdata02 (the largest file), then a full disk at the last file.
    g_fail_at_file = 12;
    g_fault_to_set = FileWriteFault{FILE_WRITE_WRITE, 4096, EIO, false};
    EXPECT_EQ(save_with_flag(222), 0);
    file_writer_clear_fault();
    g_fail_at_file = 39;
    g_fault_to_set = FileWriteFault{FILE_WRITE_WRITE, 0, ENOSPC, false};
    EXPECT_EQ(save_with_flag(333), 0);
    file_writer_clear_fault();
    // A flush that fails once every file is written: the rest are abandoned as well.
    g_fail_at_file = 20;
    g_fault_to_set = FileWriteFault{FILE_WRITE_SYNC, 0, EIO, false};
    EXPECT_EQ(save_with_flag(444), 0);
    file_writer_clear_fault();
    g_save_file_hook = nullptr;

    EXPECT_FALSE(fs::exists(folder_->path() / "savedata" / "save1.new"));
    EXPECT_TRUE(save_folder_is_whole("savedata\\save1"));
    EXPECT_EQ(loaded_flag(), 111);
}

int g_stop_at_step = 0;

TEST_F(SaveLoad, ASwapCutAtEachRenameLeavesAWholeSlot) {
    place_player();
    ASSERT_EQ(save_with_flag(100), 1);
    g_save_swap_hook = [](int step) { return step != g_stop_at_step; };
    // Cut before the old save moves aside: the old save stays. Cut between the renames or
    // before the old folder is removed: the new save is whole and takes the slot.
    const struct { int step, expected; } cases[] = {{1, 100}, {2, 102}, {3, 103}};
    int last = 100;
    for (const auto& c : cases) {
        g_stop_at_step = c.step;
        g_save_swap_hook = [](int step) { return step != g_stop_at_step; };
        EXPECT_EQ(save_with_flag(100 + c.step), 0);
        g_save_swap_hook = nullptr;
        SaveSlotHeader headers[SAVE_SLOT_COUNT + 1];
        read_slot_headers(headers);  // puts the slot in order
        EXPECT_EQ(headers[1].version, 103);
        EXPECT_FALSE(fs::exists(folder_->path() / "savedata" / "save1.new")) << c.step;
        EXPECT_FALSE(fs::exists(folder_->path() / "savedata" / "save1.old")) << c.step;
        EXPECT_EQ(loaded_flag(), c.expected) << "cut at step " << c.step;
        last = c.expected;
    }
    EXPECT_EQ(last, 103);
}

TEST_F(SaveLoad, ABrokenSlotIsRefusedAndTheGameStaysAsItWas) {
    place_player();
    ASSERT_EQ(save_game(1), 1);
    g_story_flags[7] = 4321;  // the game in memory moves on
    const uint64_t before = saved_tables_checksum();
    const int scene = g_scene, mode = g_screen_mode;

    auto keep = [&](const char* name) {
        const fs::path p = slot_file(1, name);
        fs::copy_file(p, p.string() + ".keep");
        return p;
    };
    auto restore = [&](const fs::path& p) {
        fs::remove(p);
        fs::rename(p.string() + ".keep", p);
    };

    {  // adata01 missing
        const fs::path p = keep("adata01.dat");
        fs::remove(p);
        EXPECT_EQ(load_game(1), 0);
        restore(p);
    }
    {  // cdata06 a byte short
        const fs::path p = keep("cdata06.dat");
        fs::resize_file(p, fs::file_size(p) - 1);
        EXPECT_EQ(load_game(1), 0);
        restore(p);
    }
    {  // data version 102
        const fs::path p = keep("adata00.dat");
        SaveSlotHeader h{};
        std::ifstream(p, std::ios::binary).read(reinterpret_cast<char*>(&h), sizeof h);
        h.version = 102;
        std::ofstream(p, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(&h), sizeof h);
        EXPECT_EQ(load_game(1), 0);
        restore(p);
    }
    {  // a player outside 1 .. 2999
        const fs::path p = keep("adata01.dat");
        GameStateRecord s{};
        std::ifstream(p, std::ios::binary).read(reinterpret_cast<char*>(&s), sizeof s);
        s.player = 3000;
        std::ofstream(p, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(&s), sizeof s);
        EXPECT_EQ(load_game(1), 0);
        restore(p);
    }
    EXPECT_EQ(saved_tables_checksum(), before);
    EXPECT_EQ(g_story_flags[7], 4321);
    EXPECT_EQ(g_scene, scene);
    EXPECT_EQ(g_screen_mode, mode);

    // Entries naming no cell are skipped: a sparse code and a leader's location far out.
    {
        const fs::path p = slot_file(1, "bdata14.dat");
        std::vector<int> layer(SPARSE_LAYER_INTS);
        std::ifstream(p, std::ios::binary).read(reinterpret_cast<char*>(layer.data()), SPARSE_LAYER_INTS * 4);
        layer[0] = 99999999;
        layer[SPARSE_LAYER_ENTRIES] = 5;
        std::ofstream(p, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(layer.data()), SPARSE_LAYER_INTS * 4);
    }
    {
        const fs::path p = slot_file(1, "cdata00.dat");
        std::fstream f(p, std::ios::binary | std::ios::in | std::ios::out);
        const int far_away = 1000000 + 700 * 10000 + 5;  // area map 700 does not exist
        const int leader = 3;
        f.seekp(static_cast<std::streamoff>(leader) * sizeof(CharacterRecord));
        CharacterRecord ch{};
        ch.state = CHARACTER_STATE_NORMAL;
        ch.party = leader;
        ch.location = far_away;
        f.write(reinterpret_cast<const char*>(&ch), sizeof ch);
    }
    EXPECT_EQ(load_game(1), 1);
    EXPECT_EQ(g_scene, SCENE_FIELD);
}

}  // namespace
