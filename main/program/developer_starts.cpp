#include "program/developer_starts.h"

#include <cstdio>
#include <cstring>

#include "battle/battle_setup.h"
#include "battle/test_battle.h"
#include "characters/creatures.h"
#include "characters/derived_stats.h"
#include "characters/organisation.h"
#include "characters/starting_kit.h"
#include "field/scene/entering.h"
#include "field/scene/world_clock.h"
#include "items/arts.h"
#include "items/shop_stock.h"
#include "kit.h"
#include "program/world_setup.h"
#include "shell/run_state.h"
#include "shell/settings.h"
#include "shell/test_harness.h"
#include "shell/vocabulary.h"
#include "shell/world_data.h"
#include "state/battle.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/items.h"
#include "talk/quest_boards.h"
#include "world_ai/dungeon_chests.h"
#include "world_ai/formation.h"

namespace {

int g_requested_start = DEV_START_TITLE;

constexpr int TEST_BATTLE_ITEM = 1;  // the item type every test character carries
constexpr int TEST_SIDE_TYPES[2][4] = {{1, 99, 112, 10}, {1, 99, 101, 102}};
constexpr int TEST_SIDE_ROWS[2] = {1, 2};

// Developer switch words the test battle sets to 1 and to 0.
constexpr int TEST_SWITCHES_ON[] = {3, 8, 16, 27, 28, 34};
constexpr int TEST_SWITCHES_OFF[] = {2, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14, 15, 17, 18, 19, 20, 29};
// Settings words the test battle turns off.
constexpr int TEST_SETTINGS_OFF[] = {4, 8, 9, 13, 28};

void rebuild_every_character() {
    for (int c = 1; c <= CHARACTER_LAST; ++c) {
        if (g_characters[c].state <= 0) continue;
        compute_derived_stats(c, 0);
        update_combat_style(c);
    }
}

// Makes leader's party of the members (the leader first), ten slots at most.
void form_party(int leader, const int* members, int count) {
    PartyRecord& party = g_parties[leader];
    for (int& m : party.members) m = 0;
    int n = 0;
    for (int i = 0; i < count && n < PARTY_SLOTS; ++i) {
        if (!is_character_id(members[i])) continue;
        g_characters[members[i]].party = leader;
        party.members[n++] = members[i];
    }
    party.count = n;
}

// One side of the test battle: its test characters, their item and art, their party and
// their unit slots. Returns the side's leader, 0 when no character could be made.
int build_test_side(int flag) {
    int members[4] = {};
    int count = 0;
    for (int type : TEST_SIDE_TYPES[flag]) {
        const int c = create_character_from_unit_type(type, 0);
        if (c <= 0) continue;
        create_own_item(TEST_BATTLE_ITEM, c);
        if (!is_art_filled(g_arts[c][TEST_BATTLE_ART_SLOT]))
            copy_art_record(g_art_type_names[TEST_BATTLE_ART], &g_arts[c][TEST_BATTLE_ART_SLOT],
                            g_art_names[c][TEST_BATTLE_ART_SLOT], g_art_descriptions[c][TEST_BATTLE_ART_SLOT],
                            &g_art_types[TEST_BATTLE_ART], g_art_type_descriptions[TEST_BATTLE_ART]);
        members[count++] = c;
    }
    if (count == 0) return 0;
    form_party(members[0], members, count);
    const int side = TEST_SIDE_ROWS[flag];
    for (BattleUnitRecord& slot : g_battle_sides[side].slots) slot = BattleUnitRecord{};
    for (int i = 0; i < count; ++i) {
        BattleUnitRecord& unit = g_battle_sides[side].slots[i];
        unit.character = members[i];
        unit.side_flag = flag;
        // The first side stands in the left columns, the second in the right ones.
        unit.cell = i * BATTLE_GRID_COLUMNS + (flag == 0 ? 2 : 7);
        unit.queued_command = -1;
        g_characters[members[i]].battle_unit = side * UNIT_CODE_SIDE + i;
    }
    return members[0];
}

}  // namespace

void request_developer_start(int mode) {
    g_requested_start = mode == DEV_START_TEST_GAME || mode == DEV_START_TEST_BATTLE ? mode : DEV_START_TITLE;
}

int requested_developer_start() { return g_requested_start; }

bool parse_developer_option(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--test-game") == 0) {
            request_developer_start(DEV_START_TEST_GAME);
        } else if (std::strcmp(argv[i], "--test-battle") == 0) {
            request_developer_start(DEV_START_TEST_BATTLE);
        } else {
            std::fprintf(stderr, "usage: main [--test-game | --test-battle]\n");
            return false;
        }
    }
    return true;
}

void start_test_game() {
    start_new_world();
    restock_named_shops();
    restock_other_shops();
    restock_dungeon_chests();
    set_clock_to_start_date();

    g_player = TEST_GAME_PLAYER;
    int members[PARTY_SLOTS] = {TEST_GAME_PLAYER};
    int count = 1;
    for (int c = TEST_GAME_FIRST_MEMBER; c <= TEST_GAME_LAST_MEMBER; ++c) members[count++] = c;
    form_party(TEST_GAME_PLAYER, members, count);
    // The party stands where its leader stands.
    for (int i = 1; i < count; ++i)
        g_characters[members[i]].location = g_characters[TEST_GAME_PLAYER].location;

    rebuild_every_character();
    refresh_organisation();
    for (int c = 1; c <= CHARACTER_LAST; ++c)
        if (g_characters[c].state > 0 && g_characters[c].party == c) auto_assign_formation(c);
    regenerate_town_quests();
    rebuild_character_items();

    g_current_region = 0;
    g_player_location = g_characters[TEST_GAME_PLAYER].location;
    enter_location(-1, 1);
    load_test_block();
}

void start_test_battle_mode() {
    clear_world_tables();
    load_item_files();
    load_character_files(0);
    g_scene = SCENE_TEST_BATTLE;
}

void run_test_battle_scene() {
    for (int w : TEST_SWITCHES_ON) g_developer_switches[w] = 1;
    for (int w : TEST_SWITCHES_OFF) g_developer_switches[w] = 0;
    g_current_battle = TEST_BATTLE_ROW;
    BattleRecord& battle = g_battles[TEST_BATTLE_ROW];
    battle = BattleRecord{};
    const int first = build_test_side(0);
    const int second = build_test_side(1);
    if (first == 0 || second == 0) {
        // Without test characters (no unit types read) there is no battle to run.
        g_scene = SCENE_TITLE;
        return;
    }
    battle.kind = BATTLE_KIND_ENCOUNTER;
    battle.side0 = TEST_SIDE_ROWS[0];
    battle.side1 = TEST_SIDE_ROWS[1];
    battle.mode = TEST_BATTLE_MODE_LOOP;
    battle.momentum[0] = MOMENTUM_TOTAL / 2;
    battle.momentum[1] = MOMENTUM_TOTAL / 2;
    rebuild_every_character();
    for (int w : TEST_SETTINGS_OFF) g_settings[w] = 0;
    refresh_organisation();
    start_battle(0);
    // The battle hands over to scene 50; a start that did not leave scene 100 ends the test
    // battle instead of building it again on the next turn.
    if (g_scene == SCENE_TEST_BATTLE) g_scene = SCENE_TITLE;
}
