// Chest traps and the teleporter on a small area map: the difficulty by kind and rarity,
// the quiet failure and the firing, the ten effects on every member whatever his HP, the
// visuals on the player's map and the random teleport with its walls.
#include <gtest/gtest.h>

#include "characters/character_tables.h"
#include "field/scene/map_effects.h"
#include "shell/draw.h"
#include "talk/doors.h"
#include "talk/talk_fixture.h"
#include "talk/traps.h"

namespace {

using namespace talk_test;

constexpr int CHEST = 6;
constexpr int CHEST_CELL = cell_at(11, 10);

class Traps : public TalkTest {
  protected:
    // Only the leader is left in the party.
    static void alone() { g_parties[LEADER].members[1] = g_parties[LEADER].members[2] = 0; }
    static std::vector<MapEffectRecord> sprites() {
        std::vector<MapEffectRecord> out;
        for (const MapEffectRecord& e : g_map_effects)
            if (e.kind == MAP_EFFECT_KIND_SPRITE) out.push_back(e);
        return out;
    }
};

TEST_F(Traps, DifficultyFollowsKindBaseAndRarity) {
    // D = (base + draw) x (7R + 15) / 100; a lone leader of score D disarms it, D - 1 not.
    struct Case {
        int kind, rarity, draw, d;
    };
    const Case cases[] = {
        {TRAP_NEEDLE, 0, 0, 9},      {TRAP_POISON_GAS, 0, 60, 18},    {TRAP_HUNGER_GAS, 0, 0, 9},
        {TRAP_BOMB, 0, 0, 12},       {TRAP_PARALYSIS_GAS, 0, 60, 21}, {TRAP_TELEPORTER, 0, 0, 12},
        {TRAP_MP_DRAIN, 0, 0, 12},   {TRAP_ST_DRAIN, 0, 60, 21},      {TRAP_STONE_GAS, 0, 0, 13},
        {TRAP_STONE_GAS, 0, 60, 22}, {TRAP_SLEEP_GAS, 0, 0, 9},       {TRAP_POISON_GAS, 3, 0, 21},
        {TRAP_BOMB, 5, 60, 70},
    };
    alone();
    for (const Case& c : cases) {
        for (int score : {c.d, c.d - 1}) {
            put_chest(CHEST, 0, c.kind, c.rarity);
            g_character_stats[LEADER].dex = 3 * score;
            // Neither practice nor trait progress carries over from the last case.
            std::memset(&g_character_growth[LEADER], 0, sizeof g_character_growth[LEADER]);
            std::memset(g_traits[LEADER], 0, sizeof g_traits[LEADER]);
            pin({c.draw, 0, 0, 0, 0, 0});  // the base, the practice draws, the quiet draw
            const int result = disarm_trap(LEADER, CHEST);
            EXPECT_EQ(result, score >= c.d ? 1 : 0)
                << "kind " << c.kind << " rarity " << c.rarity << " score " << score;
            EXPECT_EQ(get_trap_kind(CHEST), score >= c.d ? 0 : c.kind);
        }
    }
    EXPECT_EQ(last_log(), "罠の解除ができませんでした。");
    put_chest(CHEST, 0, TRAP_NEEDLE, 0);
    g_character_stats[LEADER].dex = 99;
    disarm_trap(LEADER, CHEST);
    EXPECT_EQ(last_log(), "chara1は仕掛けられていた罠の解除に成功しました。");
    EXPECT_EQ(last_log_colour(), COLOUR_GAIN);
}

TEST_F(Traps, TheFirstNonZeroScoreDecidesBetweenQuietAndFiring) {
    // Needle, base 60 + 20 at rarity 1: D = 80 x 22 / 100 = 17. The leader scores 0, the
    // second 10 and the third 15: nobody disarms it, and F is the second's 10.
    g_character_stats[SECOND].dex = 30;
    g_character_stats[THIRD].dex = 45;
    put_chest(CHEST, 0, TRAP_NEEDLE, 1);
    // F = 10 is below 17 x (0 + 70) / 100 = 11: the trap fires on everyone.
    pin({20, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(disarm_trap(LEADER, CHEST), 1);
    EXPECT_EQ(last_log(), "仕掛けられていた罠が作動した！(針の罠)");
    EXPECT_EQ(last_log_colour(), COLOUR_FAILURE);
    EXPECT_EQ(get_trap_kind(CHEST), 0);
    for (int c : {LEADER, SECOND, THIRD}) EXPECT_EQ(g_character_stats[c].current_hp, 110);  // - 120 / 12
    EXPECT_EQ(field_test::played_volumes(SE_TRAP_NEEDLE), std::vector<int>{100});           // one cell away

    // F = 12 reaches 11: the trap stays quiet and armed.
    g_character_stats[SECOND].dex = 36;
    set_trap_kind(CHEST, TRAP_NEEDLE);
    pin({20, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(disarm_trap(LEADER, CHEST), 0);
    EXPECT_EQ(get_trap_kind(CHEST), TRAP_NEEDLE);
    EXPECT_EQ(g_character_stats[LEADER].current_hp, 110);
}

TEST_F(Traps, NobodyAbleToTryLeavesFZeroAndTheGasHitsEveryone) {
    for (int c : {LEADER, SECOND, THIRD}) g_character_stats[c].current_hp = 0;
    put_chest(CHEST, 0, TRAP_POISON_GAS, 0);
    std::vector<int> draws;
    headless::record_rand_ranges(&draws);
    EXPECT_EQ(disarm_trap(LEADER, CHEST), 1);
    EXPECT_EQ(draws.front(), 60);  // the base
    EXPECT_EQ(draws[1], 60);       // the quiet draw, nobody having tried in between
    for (int c : {LEADER, SECOND, THIRD}) {
        EXPECT_EQ(get_character_status(c, STATUS_POISON), TRAP_STATUS_TURNS) << c;
        EXPECT_EQ(g_character_stats[c].current_hp, 0);
    }
}

TEST_F(Traps, EveryKindHitsEveryMemberAndStaysInRange) {
    struct Case {
        int kind;
        int hp, mp, st;  // expected of a member who had 120 / 60 / 90 (max the same)
        int status_slot, hunger, sleepiness;
    };
    const Case cases[] = {
        {TRAP_NEEDLE, 110, 60, 90, -1, 800, 200},
        {TRAP_BOMB, 100, 60, 90, -1, 800, 200},
        {TRAP_POISON_GAS, 120, 60, 90, STATUS_POISON, 800, 200},
        {TRAP_STONE_GAS, 120, 60, 90, STATUS_STONE, 800, 200},
        {TRAP_PARALYSIS_GAS, 120, 60, 90, STATUS_PARALYSIS, 800, 200},
        {TRAP_HUNGER_GAS, 120, 60, 90, -1, 999, 200},
        {TRAP_MP_DRAIN, 120, 50, 90, -1, 800, 200},
        {TRAP_ST_DRAIN, 120, 60, 75, -1, 800, 200},
        {TRAP_SLEEP_GAS, 120, 60, 90, -1, 800, 380},
    };
    for (const Case& c : cases) {
        for (int m : {LEADER, SECOND, THIRD}) {
            CharacterStatsRecord& st = g_character_stats[m];
            st.current_hp = 120, st.current_mp = 60, st.current_st = 90;
            g_characters[m].status[0] = 0;
            set_character_needs(g_characters[m], 800, 200);
        }
        g_character_stats[THIRD].current_hp = 0;   // hit all the same
        g_character_stats[SECOND].current_hp = 5;  // never below 0
        spring_trap(LEADER, area_code(CHEST_CELL), c.kind);
        for (int m : {LEADER, SECOND, THIRD}) {
            const CharacterStatsRecord& st = g_character_stats[m];
            const int hp = m == LEADER ? c.hp : m == SECOND ? (c.hp == 120 ? 5 : 0) : 0;
            EXPECT_EQ(st.current_hp, hp) << c.kind << " member " << m;
            EXPECT_EQ(st.current_mp, c.mp) << c.kind;
            EXPECT_EQ(st.current_st, c.st) << c.kind;
            if (c.status_slot >= 0) {
                EXPECT_EQ(get_character_status(m, c.status_slot), 20) << c.kind;
            }
            EXPECT_EQ(character_hunger(g_characters[m]), c.hunger) << c.kind;
            EXPECT_EQ(character_sleepiness(g_characters[m]), c.sleepiness) << c.kind;
        }
    }
    // Sleep gas at 900 stops at 999; kinds outside 1 .. 10 do nothing.
    set_character_needs(g_characters[LEADER], 0, 900);
    spring_trap(LEADER, area_code(CHEST_CELL), TRAP_SLEEP_GAS);
    EXPECT_EQ(character_sleepiness(g_characters[LEADER]), 999);
    const CharacterStatsRecord before = g_character_stats[LEADER];
    std::memset(g_map_effects, 0, sizeof g_map_effects);
    for (int kind : {0, 11, 99, -1}) spring_trap(LEADER, area_code(CHEST_CELL), kind);
    EXPECT_EQ(std::memcmp(&before, &g_character_stats[LEADER], sizeof before), 0);
    EXPECT_TRUE(sprites().empty());
}

TEST_F(Traps, VisualsOnThePlayersMapOnly) {
    const int x0 = 11 * 32, y0 = 10 * 32;
    spring_trap(LEADER, area_code(CHEST_CELL), TRAP_POISON_GAS);
    std::vector<MapEffectRecord> got = sprites();
    ASSERT_EQ(got.size(), 6u);
    for (size_t i = 0; i < got.size(); ++i) {
        const MapEffectRecord& e = got[i];
        EXPECT_EQ(e.picture, 14);
        EXPECT_EQ(e.colour, 128000255);
        EXPECT_EQ(e.blend, BLEND_KIND_ADD);
        EXPECT_GE(e.lifetime, 6);
        EXPECT_LE(e.lifetime, 12);
        EXPECT_GE(e.x, x0 + 2);
        EXPECT_LE(e.x, x0 + 30);
        EXPECT_GE(e.y, y0 + 2);
        EXPECT_LE(e.y, y0 + 30);
        EXPECT_GE(e.width_percent, 30);
        EXPECT_LE(e.width_percent, 60);
        EXPECT_EQ(e.width_growth, 10);
        EXPECT_GE(e.alpha, 180);
        EXPECT_LE(e.alpha, 220);
        EXPECT_EQ(e.sound, i == 0 ? SE_TRAP_GAS : 0);
    }
    EXPECT_EQ(got[0].sound_location, area_code(CHEST_CELL));

    std::memset(g_map_effects, 0, sizeof g_map_effects);
    spring_trap(LEADER, area_code(CHEST_CELL), TRAP_ST_DRAIN);
    got = sprites();
    ASSERT_EQ(got.size(), 6u);
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].frame, -2 * static_cast<int>(i));
        EXPECT_EQ(got[i].lifetime, 12);
        EXPECT_EQ(got[i].x, x0 + 16);
        EXPECT_EQ(got[i].picture, 47);
        EXPECT_EQ(got[i].colour, 255255000);
        EXPECT_EQ(got[i].width_growth, -10);
        EXPECT_GE(got[i].width_percent, 150);
        EXPECT_LE(got[i].width_percent, 190);
        EXPECT_EQ(got[i].sound, i == 0 ? SE_TRAP_DRAIN : 0);
    }

    std::memset(g_map_effects, 0, sizeof g_map_effects);
    spring_trap(LEADER, area_code(CHEST_CELL), TRAP_BOMB);
    got = sprites();
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].picture, 13);
    EXPECT_EQ(got[1].picture, 10);
    EXPECT_EQ(got[2].picture, 15);
    EXPECT_EQ(got[0].colour, 255055055);
    EXPECT_EQ(got[1].colour, 255255255);
    EXPECT_EQ(got[0].sound, SE_TRAP_BOMB);

    // The same trap on another map: its effect, but nothing to see or hear here.
    std::memset(g_map_effects, 0, sizeof g_map_effects);
    field_test::load_effects({SE_TRAP_NEEDLE});
    spring_trap(LEADER, 1000000 + (AREA + 1) * 10000 + CHEST_CELL, TRAP_MP_DRAIN);
    spring_trap(LEADER, 1000000 + (AREA + 1) * 10000 + CHEST_CELL, TRAP_NEEDLE);
    EXPECT_TRUE(sprites().empty());
    EXPECT_EQ(played(SE_TRAP_NEEDLE), 0);
    EXPECT_EQ(g_character_stats[LEADER].current_mp, 50);
}

TEST_F(Traps, BombDestroysChestAndItemThroughOpenChest) {
    const int loot = put_chest(CHEST, 0, TRAP_BOMB, 0);
    for (int c : {LEADER, SECOND, THIRD}) g_character_stats[c].current_hp = 0;  // nobody tries
    open_chest(LEADER, CHEST);
    EXPECT_EQ(g_items[loot].type, 0);
    EXPECT_EQ(g_map_objects[CHEST].code, 0);
    EXPECT_EQ(g_area_cells[AREA][CHEST_CELL].object, 0);
    EXPECT_EQ(bag_count(), 0);
    EXPECT_EQ(last_log(), "仕掛けられていた罠が作動した！(爆弾)");
}

TEST_F(Traps, UnknownTrapKindsLetTheChestOpen) {
    for (int kind : {11, 99}) {
        const int loot = put_chest(CHEST, 0, kind, 0);
        EXPECT_EQ(disarm_trap(LEADER, CHEST), 1);
        EXPECT_EQ(get_trap_kind(CHEST), kind);
        open_chest(LEADER, CHEST);
        EXPECT_EQ(g_items[loot].owner, LEADER) << kind;
    }
    EXPECT_EQ(disarm_trap(0, CHEST), 0);
    EXPECT_EQ(disarm_trap(LEADER, MAP_OBJECT_ROWS), 0);
}

// ---------------------------------------------------------------- the teleporter

class Teleporter : public Traps {
  protected:
    void SetUp() override {
        Traps::SetUp();
        g_player = 900;  // another party: no still frames, no notice
        g_characters[900].state = CHARACTER_STATE_NORMAL;
        g_characters[900].location = area_code(PLAYER_CELL);
        // Every cell linked away but the one target.
        for (int cell = 0; cell < AREA_MAP_CELLS; ++cell) g_area_cells[AREA][cell].link = 99;
    }
};

TEST_F(Teleporter, MovesThePartyToTheOnlyFreeCellAndWallsKill) {
    const int target = cell_at(40, 30);
    g_area_cells[AREA][target].link = 0;
    g_area_cells[AREA][target].object = WALL_OBJECT;  // a wall object does not exclude a cell
    teleport_party_at_random(LEADER);
    for (int c : {LEADER, SECOND, THIRD}) EXPECT_EQ(g_characters[c].location, area_code(target)) << c;
    EXPECT_EQ(g_character_stats[SECOND].current_hp, 120);
    // The flash where the party stood, on the player's map.
    ASSERT_EQ(sprites().size(), 1u);
    EXPECT_EQ(sprites()[0].picture, 10);
    EXPECT_EQ(sprites()[0].x, 10 * 32 + 16);
    EXPECT_EQ(sprites()[0].width_percent, 40);

    // The same through the trap: terrain 15 walls them in.
    g_area_cells[AREA][target].terrain = 15 * 1000000;
    for (int c : {LEADER, SECOND, THIRD}) g_characters[c].location = area_code(PLAYER_CELL);
    const int loot = put_chest(CHEST, 0, TRAP_TELEPORTER, 0);
    for (int c : {LEADER, SECOND, THIRD}) g_character_stats[c].current_hp = 0;  // nobody tries
    g_character_stats[LEADER].current_hp = 1;
    EXPECT_EQ(disarm_trap(LEADER, CHEST), 2);
    EXPECT_EQ(g_characters[LEADER].location, area_code(target));
    for (int c : {LEADER, SECOND, THIRD}) EXPECT_EQ(g_character_stats[c].current_hp, 0) << c;
    EXPECT_EQ(g_map_objects[CHEST].link, loot);  // the chest stays behind, unopened
}

TEST_F(Teleporter, NothingOnTheWorldMapOrWithoutACandidate) {
    // Only the outer ring is free: the ring is never a target.
    for (int x = 0; x < AREA_MAP_WIDTH; ++x) {
        g_area_cells[AREA][cell_at(x, 0)].link = 0;
        g_area_cells[AREA][cell_at(x, 63)].link = 0;
        g_area_cells[AREA][cell_at(0, x)].link = 0;
        g_area_cells[AREA][cell_at(63, x)].link = 0;
    }
    g_area_cells[AREA][cell_at(5, 5)].object = 7;  // another object excludes a cell
    g_area_cells[AREA][cell_at(5, 5)].link = 0;
    teleport_party_at_random(LEADER);
    EXPECT_EQ(g_characters[LEADER].location, area_code(PLAYER_CELL));
    for (int c : {LEADER, SECOND, THIRD}) g_characters[c].location = 500 + 300 * 1024;
    teleport_party_at_random(LEADER);
    EXPECT_EQ(g_characters[LEADER].location, 500 + 300 * 1024);
    EXPECT_TRUE(sprites().empty());
}

TEST_F(Teleporter, TheDrawPicksAmongCandidatesInCellOrder) {
    const int cells[] = {cell_at(1, 1), cell_at(62, 1), cell_at(1, 62), cell_at(62, 62)};
    for (int cell : cells) g_area_cells[AREA][cell].link = 0;
    for (int pick = 0; pick < 4; ++pick) {
        pin({pick});
        teleport_party_at_random(LEADER);
        EXPECT_EQ(g_characters[LEADER].location, area_code(cells[pick])) << pick;
    }
}

}  // namespace
