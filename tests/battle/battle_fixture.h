// Shared set-up of the battle tests: an empty character world, empty battle tables and a
// claimed battle row with two side rows, and helpers that put units on the sides.
#pragma once

#include <gtest/gtest.h>

#include <cstring>

#include "../characters/characters_fixture.h"
#include "shell/run_state.h"
#include "state/battle.h"
#include "state/battle_objects.h"
#include "state/characters.h"

namespace battle_test {

constexpr int BATTLE = 7;
constexpr int SIDE0 = 11;
constexpr int SIDE1 = 12;

class BattleFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        characters_test::clear_character_world();
        // No scene and a black screen, as in a fresh process, so that a battle pause draws no
        // scene behind it (a map view left by an earlier test would draw, and take random
        // numbers a test had queued).
        g_scene = 0;
        g_screen_mode = SCREEN_BLACK;
        std::memset(g_battles, 0, sizeof g_battles);
        std::memset(g_battle_sides, 0, sizeof g_battle_sides);
        std::memset(g_battle_objects, 0, sizeof g_battle_objects);
        // The hit results and the two sides' hit chains, as a new world clears them: an earlier
        // test's chain would give its bonuses to this battle's hits.
        std::memset(g_hit_results, 0, sizeof g_hit_results);
        std::memset(g_chain_arts, 0, sizeof g_chain_arts);
        std::memset(g_chain_bonus, 0, sizeof g_chain_bonus);
        for (int cell = 0; cell < BATTLE_GRID_CELLS; ++cell) {
            g_battle_grid[cell] = BattleGridCellRecord{};
            g_battle_grid[cell].x = cell % 10 * 40;
            g_battle_grid[cell].y = cell / 10 * 40;
        }
        g_current_battle = BATTLE;
        BattleRecord& b = g_battles[BATTLE];
        b.kind = BATTLE_KIND_ATTACK;
        b.mode = BATTLE_MODE_UNSEEN;
        b.side0 = SIDE0;
        b.side1 = SIDE1;
        b.momentum[0] = b.momentum[1] = 1000;
        b.depth[0] = b.depth[1] = 5;
        for (int slot = 0; slot < BATTLE_SIDE_SLOTS; ++slot) {
            g_battle_sides[SIDE0].slots[slot].side_flag = 0;
            g_battle_sides[SIDE1].slots[slot].side_flag = 1;
        }
    }
    void TearDown() override { g_current_battle = 0; }

    static BattleRecord& battle() { return g_battles[BATTLE]; }
    static BattleUnitRecord& unit(int side, int slot) { return g_battle_sides[side].slots[slot]; }

    // The battle shown as an encounter at zoom 100, its banner lines free.
    static void show_as_encounter() {
        battle().mode = BATTLE_MODE_SHOWN;
        battle().kind = BATTLE_KIND_ENCOUNTER;
        battle().view_zoom = 100;
        for (char* line : g_battle_banner_texts) std::strcpy(line, "0");
    }

    // Character c with every attribute at 10, 60 ST, 100 AP at most and every element
    // affinity at its neutral 100100000.
    static void give_plain_stats(int c) {
        CharacterStatsRecord& s = g_character_stats[c];
        s.str = s.vit = s.dex = s.agi = s.mag = s.cha = 10;
        s.current_st = s.max_st = 60;
        s.max_ap = 100;
        for (int& e : s.elements) e = 100100000;
    }

    // Character c in the slot of the side, standing on cell (occupant set) unless cell < 0.
    static BattleUnitRecord& put(int side, int slot, int c, int cell) {
        characters_test::make_character(c);
        g_character_stats[c].current_hp = g_character_stats[c].max_hp = 100;
        BattleUnitRecord& u = unit(side, slot);
        u.character = c;
        u.cell = cell < 0 ? 0 : cell;
        if (cell >= 0) g_battle_grid[cell].occupant = make_unit_code(side, slot);
        g_characters[c].battle_unit = make_unit_code(side, slot);
        return u;
    }
};

}  // namespace battle_test
