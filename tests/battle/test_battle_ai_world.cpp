// The battle AI on the sample world, on one load: the test-game party under auto control
// against a goblin group, decided by the AI alone within 3000 frames; then the party with the
// first ruler and his art chains beside it against sturdier goblins, played by the AI alone on
// both sides with the timing inputs on: never two units starting an action in the same frame,
// ranged members at their distance, the lord's chain played to its end, a retreat order's
// withdrawal art; then the party against the scripted boss. Pictures of both battles are
// saved under <build>/screens.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "battle/ai_movement.h"
#include "battle/art_commands.h"
#include "battle/art_panel.h"
#include "battle/backdrop.h"
#include "battle/battle_grid.h"
#include "battle/battle_loop.h"
#include "battle/battle_setup.h"
#include "battle/battle_world_support.h"
#include "battle/boss_script.h"
#include "characters/creatures.h"
#include "field/model/allocators.h"
#include "kit.h"
#include "kit_headless.h"
#include "program/developer_starts.h"
#include "shell/run_state.h"
#include "shell/settings.h"
#include "shell/settings_words.h"
#include "state/battle.h"
#include "state/battle_objects.h"
#include "state/characters.h"
#include "support/sample_world.h"
#include "world_ai/division_ai.h"

namespace {

constexpr int GOBLIN = 102;
constexpr int BOSS = 114;
constexpr int LORD = 30;  // the first ruler: two art chains, timing style 0
constexpr int WITHDRAWAL_SLOT = 27;

// A shown encounter battle of the player's party against the group, its scene begun (the
// tables of an earlier battle of this test cleared first); returns its row.
int begin_battle(int group) {
    std::memset(g_battles, 0, sizeof g_battles);
    std::memset(g_battle_sides, 0, sizeof g_battle_sides);
    const int row = battle_world::start_shown_battle(group);
    if (row > 0) battle_scene_begin();
    return row;
}

BattleUnitRecord* unit_of_character(int c) {
    const BattleRecord& b = g_battles[g_current_battle];
    for (int side : {b.side0, b.side1})
        for (int s = 0; s < BATTLE_SIDE_USED_SLOTS; ++s)
            if (g_battle_sides[side].slots[s].character == c) return &g_battle_sides[side].slots[s];
    return nullptr;
}

void save_screen(const test_support::SampleWorld& world, const char* name) {
    EXPECT_TRUE(headless::save_back_png((world.screens() / name).string().c_str()));
}

// One battle frame; counts the units that started an action in it (a new action object).
struct FrameWatch {
    int before[2][BATTLE_SIDE_USED_SLOTS];
    int before_frame[2][BATTLE_SIDE_USED_SLOTS];
    int started[2][BATTLE_SIDE_USED_SLOTS];
    int run() {
        // The town's people of the player's force would join these fights as reinforcements;
        // their encounter checks rest so that each battle is watched on its own parties.
        for (int c = 1; c <= CHARACTER_LAST; ++c)
            if (g_characters[c].party == c) set_march_pause(g_character_stats[c], 99);
        const BattleRecord& b = g_battles[g_current_battle];
        const int sides[2] = {b.side0, b.side1};
        for (int i = 0; i < 2; ++i)
            for (int s = 0; s < BATTLE_SIDE_USED_SLOTS; ++s) {
                const BattleUnitRecord& u = g_battle_sides[sides[i]].slots[s];
                before[i][s] = u.action_object;
                before_frame[i][s] = g_battle_objects[u.action_object].frame;
            }
        const int result = battle_scene_frame();
        for (int i = 0; i < 2; ++i)
            for (int s = 0; s < BATTLE_SIDE_USED_SLOTS; ++s) {
                const BattleUnitRecord& u = g_battle_sides[sides[i]].slots[s];
                // A new action may reuse the row of the one it replaced: its frame starts again.
                const BattleObjectRecord& o = g_battle_objects[u.action_object];
                started[i][s] = u.action_object > 0 && o.owner == make_unit_code(sides[i], s) &&
                                (u.action_object != before[i][s] || o.frame < before_frame[i][s]);
            }
        return result;
    }
    int count() const {
        int n = 0;
        for (int i = 0; i < 2; ++i)
            for (int s = 0; s < BATTLE_SIDE_USED_SLOTS; ++s) n += started[i][s];
        return n;
    }
};

// The x distance from the unit to the nearest fighting enemy; -1 none.
int nearest_enemy_gap(int side, int slot) {
    const BattleRecord& b = g_battles[g_current_battle];
    const int other = side == b.side0 ? b.side1 : b.side0;
    const int x = g_battle_grid[g_battle_sides[side].slots[slot].cell].x;
    int best = -1;
    for (const BattleUnitRecord& e : g_battle_sides[other].slots) {
        if (e.character <= 0 || e.down_state != UNIT_FIGHTING) continue;
        const int gap = std::abs(g_battle_grid[e.cell].x - x);
        if (best < 0 || gap < best) best = gap;
    }
    return best;
}

TEST(BattleAiWorld, AutoPartyDecidesThenLordChainRetreatAndBoss) {
    test_support::SampleWorld world;
    if (!world.open(false)) GTEST_SKIP() << "no sample world in this build";
    SeedRand(4811);
    start_test_game();
    g_settings[SETTING_TIMING_INPUTS] = 1;
    g_settings[SETTING_BATTLE_ANIM] = 0;
    g_characters[g_player].battle_orders = make_battle_orders(0, 0, 0, 1);  // Control 1: auto
    ASSERT_GT(g_art_chains[LORD][0], 0) << "the lord has art chains";
    const int party = g_characters[g_player].party;
    ASSERT_GT(party, 0);
    FrameWatch w{};

    // ---- the test-game party alone against a goblin group: the AI of both sides decides it
    // within 3000 frames, the party's fists, spells and weapons against the goblins' clubs.
    {
        const int goblins = battle_world::make_monster_party(GOBLIN, 3);
        ASSERT_GT(goblins, 0);
        const int row = begin_battle(goblins);
        ASSERT_GT(row, 0);
        const BattleRecord& b = g_battles[row];
        int result = 0, frame = 0, starts = 0;
        bool acted[2] = {false, false};
        for (; frame < 3000 && result == 0; ++frame) {
            result = w.run();
            ASSERT_LE(w.count(), 1) << "frame " << frame;
            starts += w.count();
            for (int i = 0; i < 2; ++i)
                for (int s = 0; s < BATTLE_SIDE_USED_SLOTS; ++s) acted[i] = acted[i] || w.started[i][s];
        }
        EXPECT_EQ(result, BATTLE_RESULT_SIDE0_WON) << "decided within 3000 frames, the party the winner";
        EXPECT_EQ(b.result, BATTLE_RESULT_SIDE0_WON);
        EXPECT_TRUE(acted[0] && acted[1]) << "both sides acted";
        for (const BattleUnitRecord& u : g_battle_sides[b.side1].slots) {
            if (u.character > 0) {
                EXPECT_NE(u.down_state, UNIT_FIGHTING) << "every goblin is down";
            }
        }
        std::printf("goblin group decided in %d frames, %d action starts\n", frame, starts);
        for (int m : g_parties[party].members)
            if (m > 0) g_character_stats[m].current_hp = g_character_stats[m].max_hp;
    }
    int& count = g_parties[party].count;
    g_parties[party].members[count++] = LORD;
    g_characters[LORD].party = party;

    // ---- the party and the lord against goblins
    const int goblins = battle_world::make_monster_party(GOBLIN, 3);
    ASSERT_GT(goblins, 0);
    const int row = begin_battle(goblins);
    ASSERT_GT(row, 0);
    BattleRecord& b = g_battles[row];
    BattleUnitRecord* lord = unit_of_character(LORD);
    ASSERT_NE(lord, nullptr);
    ASSERT_EQ(lord->player_controlled, 0);
    // A rested veteran, whose chain inputs seldom miss; his own AP (about 700) carries his
    // chains' follow-up tests, up to about 200 AP each while the quick arts cool down.
    g_characters[LORD].level = 99;
    g_character_stats[LORD].current_ap = g_character_stats[LORD].max_ap;
    // His arts come in cooled down: the entry's cool-downs of about 50 frames would have the
    // AI spend his AP on other arts first, and whether enough is left for the follow-ups
    // would hang on the draws.
    for (ArtRecord& a : g_arts[LORD]) a.cool_time %= 10000;
    EXPECT_GE(g_character_stats[LORD].max_ap, 600);
    // Sturdy goblins, so that a chain's target outlives its first art.
    for (const BattleUnitRecord& u : g_battle_sides[b.side1].slots)
        if (u.character > 0)
            g_character_stats[u.character].current_hp = g_character_stats[u.character].max_hp = 3000;
    const int lord_side = b.side0, lord_slot = static_cast<int>(lord - g_battle_sides[b.side0].slots);

    int result = 0, starts = 0, chain_steps = 0, others_during_chain = 0;
    bool acted[2] = {false, false}, chain_ended = false, chain_shot = false;
    for (int frame = 0; frame < 2400 && result == 0; ++frame) {
        const int state_before = lord->chain_state;
        result = w.run();
        ASSERT_LE(w.count(), 1) << "frame " << frame;
        starts += w.count();
        for (int i = 0; i < 2; ++i)
            for (int s = 0; s < BATTLE_SIDE_USED_SLOTS; ++s) acted[i] = acted[i] || w.started[i][s];
        const bool running = state_before != 0 && state_before != CHAIN_ENDED;
        if (running && w.started[0][lord_slot]) ++chain_steps;
        if (running && w.count() == 1 && !w.started[0][lord_slot]) ++others_during_chain;
        if (running && (lord->chain_state == CHAIN_ENDED || lord->chain_state == 0) &&
            ten_thousands_pair(state_before) >= 3)
            chain_ended = true;
        if (!chain_shot && running && chain_steps >= 1 && w.count() == 1) {
            save_screen(world, "battle_ai_midway.png");
            chain_shot = true;
        }
        if (chain_ended && acted[1] && frame > 1200) break;
    }
    EXPECT_GE(starts, 10) << "the AI keeps both sides acting";
    EXPECT_TRUE(acted[0]) << "the party under auto control acts";
    EXPECT_TRUE(acted[1]);
    EXPECT_GE(chain_steps, 2) << "the lord's chain went beyond its first art";
    EXPECT_TRUE(chain_ended) << "the lord played a chain to its end";
    EXPECT_TRUE(chain_shot);
    std::printf("goblin battle: %d starts, chain steps %d, other units' actions during chains %d\n", starts,
                chain_steps, others_during_chain);
    (void)lord_side;

    // Ranged members (back row) keep 80 px from the nearest enemy when melee members stand in
    // front of it.
    int ranged = 0;
    for (int s = 0; s < BATTLE_SIDE_USED_SLOTS; ++s) {
        const BattleUnitRecord& u = g_battle_sides[b.side0].slots[s];
        if (u.character <= 0 || u.down_state != UNIT_FIGHTING) continue;
        if (is_ranged_unit(make_unit_code(b.side0, s)) != 1) continue;
        ++ranged;
        EXPECT_GE(nearest_enemy_gap(b.side0, s), 80) << "slot " << s;
    }
    EXPECT_GE(ranged, 1);

    // A retreat order: the unit issues its withdrawal art.
    if (result == 0) {
        int retreating = -1;
        for (int s = 1; s < BATTLE_SIDE_USED_SLOTS && retreating < 0; ++s) {
            BattleUnitRecord& u = g_battle_sides[b.side0].slots[s];
            if (u.character > 0 && u.character != LORD && u.down_state == UNIT_FIGHTING) retreating = s;
        }
        ASSERT_GE(retreating, 0);
        BattleUnitRecord& u = g_battle_sides[b.side0].slots[retreating];
        u.orders = make_battle_orders(0, 5, 0, 0);
        bool withdrew = false;
        for (int frame = 0; frame < 1500 && !withdrew && result == 0; ++frame) {
            result = w.run();
            ASSERT_LE(w.count(), 1) << "retreat frame " << frame;
            if (w.started[0][retreating])
                withdrew = g_battle_objects[u.action_object].art_slot == WITHDRAWAL_SLOT;
        }
        EXPECT_TRUE(withdrew) << "the retreat order's withdrawal art";
    }

    // ---- the party against the scripted boss, already at half HP
    for (int m : g_parties[party].members)
        if (m > 0) g_character_stats[m].current_hp = g_character_stats[m].max_hp;
    const int boss = battle_world::make_monster_party(BOSS, 1);
    ASSERT_GT(boss, 0);
    ASSERT_EQ(character_ai_type(g_characters[boss]), 21);
    ASSERT_GT(begin_battle(boss), 0);
    BattleUnitRecord* bu = unit_of_character(boss);
    ASSERT_NE(bu, nullptr);
    g_character_stats[boss].current_hp = g_character_stats[boss].max_hp / 2;
    bool said = false;
    int steps_after = 0, shot_at = -1;
    result = 0;
    for (int frame = 0; frame < 2400 && result == 0 && steps_after < 3; ++frame) {
        result = w.run();
        if (!said && std::strcmp(g_character_lines[boss][BOSS_OUTBURST_LINE],
                                 "人間ごときが…@nわたしを本気にさせたな！") == 0) {
            said = true;
            shot_at = frame + 40;
        }
        if (frame == shot_at) save_screen(world, "battle_ai_boss.png");
        if (said && w.started[1][0]) ++steps_after;
    }
    EXPECT_TRUE(said) << "the outburst at half HP";
    EXPECT_GE(bu->chain_damage / 10000, 2) << "slot 7 answered the outburst";
    EXPECT_GE(steps_after, 3) << "the boss follows its rotation";
    EXPECT_GT(millions_part(bu->ai_memory), 0);
    g_current_battle = 0;
}

}  // namespace
