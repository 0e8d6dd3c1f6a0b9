// The player's party beats a goblin group on the sample world in a shown battle: a three-
// unit knock-back chain, the goblins' guts, their falls through the fall object, the win
// with shared Gold and drops, the write-back and the scene restored. Saves the field with
// the spoils lines in the log panel (<build>/aftermath_field_spoils.png) and the full message
// log (<build>/aftermath_message_log.png).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "battle/battle_setup.h"
#include "battle_objects/object_table.h"
#include "characters/character_tables.h"
#include "characters/creatures.h"
#include "kit_headless.h"
#include "shell/input.h"
#include "shell/message_log.h"
#include "shell/run_state.h"
#include "shell/settings.h"
#include "shell/settings_words.h"
#include "shell/scene_background.h"
#include "state/battle.h"
#include "state/battle_objects.h"
#include "state/characters.h"
#include "state/items.h"
#include "support/sample_world.h"

namespace {

constexpr int TOWN = 52;
constexpr int GOBLIN = 102;
constexpr int DROP_TYPE = 300;
constexpr int MEMBERS[] = {1, 53, 54};

bool log_starts_with(const char* prefix) {
    for (int k = 0; k < MESSAGE_LOG_ROWS; ++k)
        if (std::strncmp(g_message_log[k], prefix, std::strlen(prefix)) == 0) return true;
    return false;
}

int log_count(const char* text) {
    int n = 0;
    for (int k = 0; k < MESSAGE_LOG_ROWS; ++k) n += std::strcmp(g_message_log[k], text) == 0;
    return n;
}

TEST(AftermathWorld, PartyBeatsAGoblinGroup) {
    test_support::SampleWorld world;
    if (!world.open()) GTEST_SKIP() << "no sample world in this build";
    const int player = 1;
    test_support::place_player_in_area(TOWN, 32, 32);  // the field the battle returns to
    const int here = g_characters[player].location;
    // A party of three: the protagonist and two officers of the test party.
    for (int k = 0; k < 3; ++k) {
        const int c = MEMBERS[k];
        g_characters[c].party = player;
        g_characters[c].location = here;
        g_characters[c].gold = 100;
        g_parties[player].members[k] = c;
    }
    g_parties[player].count = 3;

    int goblins[3];
    for (int k = 0; k < 3; ++k) {
        goblins[k] = create_character_from_unit_type(GOBLIN, 0);
        ASSERT_GT(goblins[k], 0);
        g_characters[goblins[k]].party = goblins[0];
        g_characters[goblins[k]].formation_cell = 10;
        g_characters[goblins[k]].spoils[0] = DROP_TYPE * 10000 + 9999;  // a certain drop
        g_parties[goblins[0]].members[k] = goblins[k];
        EXPECT_EQ(g_traits[goblins[k]][0], 111) << "goblins carry guts";
    }
    g_parties[goblins[0]].count = 3;
    char guts_line[128];  // the name is read now: the end of battle erases the goblins
    std::snprintf(guts_line, sizeof guts_line, "%sは根性で踏みとどまった！", g_character_names[goblins[1]]);
    int gold[3];
    for (int k = 0; k < 3; ++k) gold[k] = g_characters[goblins[k]].gold;

    int battle_pump = -1;
    int chain_cells[3] = {-1, -1, -1};
    int guts_survivors = 0;
    int falls_seen = 0;
    int last_down[3] = {0, 0, 0};  // down states as last seen: only the fallen (1) give spoils
    const int scene = g_scene;
    const int screen_mode = g_screen_mode;
    headless::release_all_keys();
    g_settings[SETTING_SKIP_TRANSITIONS] = 1;  // no shutter: the frame counts below stay put
    headless::set_pump_callback([&](int pump, int) {
        BattleRecord* live = find_current_battle();
        // Frames are counted once the battle scene is up: the fade into it comes first.
        if (live == nullptr || live->mode != BATTLE_MODE_SHOWN || g_scene != SCENE_BATTLE) return;
        if (battle_pump < 0) battle_pump = pump + 40;  // past the opening
        const int k = pump - battle_pump;
        BattleSideRecord& monsters = g_battle_sides[live->side1];
        // Nobody strikes here: the push comes from the certain knock-back roll alone, and the
        // knock-out pass runs only while no unit acts. The battle's action hold keeps the AI
        // from starting an action on either side until every goblin is down.
        bool goblin_standing = false;
        for (int s = 0; s < 3; ++s) goblin_standing |= monsters.slots[s].down_state == UNIT_FIGHTING;
        if (k >= 5 && goblin_standing && live->action_hold < 2) live->action_hold = 2;
        if (k == 5) {
            for (int side : {live->side0, live->side1})
                for (BattleUnitRecord& u : g_battle_sides[side].slots) u.wait_counter = u.action_object = 0;
            // The goblins line up in one row, so a push on the first moves all three.
            const int cells[3] = {23, 22, 21};
            for (int s = 0; s < 3; ++s) g_battle_grid[monsters.slots[s].cell].occupant = 0;
            for (int s = 0; s < 3; ++s) {
                monsters.slots[s].cell = cells[s];
                g_battle_grid[cells[s]].occupant = make_unit_code(live->side1, s);
                place_unit_sprite(make_unit_code(live->side1, s));
            }
            monsters.slots[0].knockback_chance = 999;
        }
        if (k == 20)
            for (int s = 0; s < 3; ++s) chain_cells[s] = monsters.slots[s].cell;
        if (k == 21)
            for (int s = 0; s < 3; ++s) g_character_stats[monsters.slots[s].character].current_hp = 0;
        if (k == 23) {
            for (int s = 0; s < 3; ++s) {
                const int c = monsters.slots[s].character;
                if (monsters.slots[s].down_state == UNIT_FIGHTING && g_character_stats[c].current_hp > 0)
                    ++guts_survivors;
                g_character_stats[c].current_hp = 0;
            }
            // Battle-only statuses and an item art that the end of battle takes away.
            set_character_status(player, STATUS_STUN, 5);
            g_arts[player][18].art_type = 2;
        }
        for (int s = 0; s < 3; ++s) last_down[s] = monsters.slots[s].down_state;
        if (k > 23 && falls_seen == 0)
            for (const BattleObjectRecord& o : g_battle_objects) falls_seen += o.type == 31;
    });
    start_encounter_battle(player, goblins[0], ENCOUNTER_TYPE_RANDOM, 1);
    headless::set_pump_callback(nullptr);
    ASSERT_GE(battle_pump, 0) << "the battle was not shown";

    EXPECT_EQ(chain_cells[0], 22);
    EXPECT_EQ(chain_cells[1], 21);
    EXPECT_EQ(chain_cells[2], 20);
    EXPECT_EQ(guts_survivors, 3);
    char line[128];
    EXPECT_GE(log_count(guts_line), 1);
    EXPECT_GT(falls_seen, 0);
    // Won: the Gold of the fallen goblins (down state 1; the others left the field) shared by
    // three, and a drop from each for the leader's shared bag.
    int gold_total = 0, fallen = 0;
    for (int k = 0; k < 3; ++k) {
        EXPECT_NE(last_down[k], UNIT_FIGHTING);
        if (last_down[k] == UNIT_FALLEN) gold_total += gold[k], ++fallen;
    }
    ASSERT_GT(fallen, 0) << "every goblin left the field unharmed: no spoils to check";
    EXPECT_TRUE(log_starts_with("GoldをＰＴメンバーで分配しそれぞれ"));
    for (int c : MEMBERS) EXPECT_EQ(g_characters[c].gold, 100 + gold_total / 3) << c;
    std::snprintf(line, sizeof line, "%sを入手、共有品にストックします。", g_item_type_names[DROP_TYPE]);
    EXPECT_EQ(log_count(line), fallen);
    // Written back: statuses cleared, item arts gone, the goblins erased, every row free,
    // the scene and screen mode restored.
    EXPECT_EQ(get_character_status(player, STATUS_STUN), 0);
    for (int slot = 16; slot <= 23; ++slot) EXPECT_EQ(g_arts[player][slot].art_type, 0) << slot;
    for (int g : goblins) EXPECT_EQ(g_characters[g].state, 0);
    EXPECT_EQ(g_characters[player].battle_join, 0);
    for (const BattleRecord& b : g_battles) EXPECT_EQ(b.kind, 0);
    for (int row = 1; row < BATTLE_OBJECT_ROWS; ++row) EXPECT_EQ(g_battle_objects[row].type, 0);
    EXPECT_EQ(g_current_battle, 0);
    EXPECT_EQ(g_scene, scene);
    EXPECT_EQ(g_screen_mode, screen_mode);

    // The field after the battle, the spoils lines in its log panel; then the whole log.
    const std::string field = (world.build_dir() / "aftermath_field_spoils.png").string();
    draw_scene_background();
    draw_log_panel();
    headless::save_back_png(field.c_str());
    EXPECT_TRUE(std::filesystem::exists(field));
    const std::string log = (world.build_dir() / "aftermath_message_log.png").string();
    headless::release_all_keys();
    const int base = headless::pump_count();
    headless::set_pump_callback([log, base](int pump, int) {
        if (pump - base == 3) headless::save_back_png(log.c_str());
        if (pump - base == 4) headless::set_key(KEY_INPUT_ESCAPE, true);
        if (pump - base == 5) headless::set_key(KEY_INPUT_ESCAPE, false);
    });
    show_message_log();
    headless::set_pump_callback(nullptr);
    EXPECT_FALSE(headless::frame_limit_hit());
    EXPECT_TRUE(std::filesystem::exists(log));
}

}  // namespace
