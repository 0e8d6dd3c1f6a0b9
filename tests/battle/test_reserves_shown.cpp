// Reserves and summons in a shown battle: a newcomer taking the slot of a fallen unit that
// still has its actor frees that actor and its shadow, and nothing else, and gets its own.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "battle/reserves.h"
#include "battle_fixture.h"
#include "kit_headless.h"
#include "state/government.h"
#include "state/items.h"

using namespace battle_test;
using characters_test::make_character;

namespace {

constexpr int LEADER = 2;
constexpr int ENEMY = 20;
constexpr int WAITING = 4;

class ShownReserves : public BattleFixture {
  protected:
    void SetUp() override {
        BattleFixture::SetUp();
        show_as_encounter();
        put(SIDE0, 0, LEADER, 15);
        put(SIDE1, 0, ENEMY, 14);
        g_characters[LEADER].march_state = 1000000;
        g_characters[LEADER].battle_join = make_battle_join(BATTLE, 0);
        g_characters[LEADER].level = 30;
        UnitTypeRecord& t = g_unit_types[32];
        t.level = 5;
        t.base_hp = t.base_mp = t.base_st = 100;
        t.base_agi = 10;
        // Unrelated rows that must outlive every replacement, one of them owned by the slot.
        for (int row = 1; row <= 3; ++row) {
            g_battle_objects[row].type = OBJECT_TYPE_PARTICLE;
            g_battle_objects[row].value = 700 + row;
            g_battle_objects[row].lifetime = BATTLE_OBJECT_PERMANENT;
        }
        g_battle_objects[2].owner = make_unit_code(SIDE0, 1);
    }

    static std::vector<BattleObjectRecord> snapshot() {
        return std::vector<BattleObjectRecord>(g_battle_objects, g_battle_objects + BATTLE_OBJECT_ROWS);
    }

    static int live_rows() {
        int n = 0;
        for (int row = 1; row < BATTLE_OBJECT_ROWS; ++row) n += g_battle_objects[row].type != 0 ? 1 : 0;
        return n;
    }

    // Slot 1's unit is an actor with its shadow; it falls.
    static void fell_slot_one(int* actor, int* shadow) {
        BattleUnitRecord& u = unit(SIDE0, 1);
        u.down_state = UNIT_FALLEN;
        g_character_stats[u.character].current_hp = 0;
        *actor = u.actor;
        ASSERT_GE(*actor, 1);
        *shadow = g_battle_objects[*actor].trail;
        ASSERT_GE(*shadow, 1);
        ASSERT_EQ(g_battle_objects[*shadow].parent, *actor);
    }

    // Every row but the old actor, its shadow and the rows the newcomer made is unchanged; the
    // old two are gone (or reused by the newcomer) and the newcomer has one actor and one shadow
    // of its own, plus its walk-in row when it walks in.
    static void expect_actor_replaced(const std::vector<BattleObjectRecord>& before, int old_actor,
                                      int old_shadow, int live_before, int walk_in_rows) {
        const int code = make_unit_code(SIDE0, 1);
        const int actor = unit(SIDE0, 1).actor;
        ASSERT_GE(actor, 1);
        const BattleObjectRecord& a = g_battle_objects[actor];
        EXPECT_EQ(a.type, OBJECT_TYPE_ACTOR);
        EXPECT_EQ(a.owner, code);
        const int shadow = a.trail;
        ASSERT_GE(shadow, 1);
        EXPECT_NE(shadow, actor);
        EXPECT_EQ(g_battle_objects[shadow].type, OBJECT_TYPE_PARTICLE);
        EXPECT_EQ(g_battle_objects[shadow].parent, actor);
        int actors_of_slot = 0;
        for (int row = 1; row < BATTLE_OBJECT_ROWS; ++row) {
            const BattleObjectRecord& o = g_battle_objects[row];
            if (o.type == OBJECT_TYPE_ACTOR && o.owner == code) ++actors_of_slot;
            if (row == actor || row == shadow) continue;
            if (row == old_actor || row == old_shadow) {
                if (walk_in_rows == 0 || o.type == 0) {
                    EXPECT_EQ(o.type, 0) << "row " << row;
                } else {
                    EXPECT_EQ(o.owner, code) << "row " << row;  // the newcomer's walk-in
                }
                continue;
            }
            if (before[row].type == 0 && o.type != 0) {
                EXPECT_EQ(o.owner, code) << "row " << row;
                continue;
            }
            EXPECT_EQ(std::memcmp(&o, &before[row], sizeof o), 0) << "row " << row;
        }
        EXPECT_EQ(actors_of_slot, 1);
        EXPECT_EQ(live_rows(), live_before + walk_in_rows);
    }
};

TEST_F(ShownReserves, NewcomerInAFallenSlotFreesItsActorAndShadowAndGetsItsOwn) {
    // A summoned familiar enters with an actor and a shadow and falls.
    g_arts[LEADER][3].art_type = 205;
    summon_unit(make_unit_code(SIDE0, 0), 3, 0);
    const int familiar = unit(SIDE0, 1).character;
    ASSERT_TRUE(is_character_id(familiar));
    int old_actor = 0, old_shadow = 0;
    fell_slot_one(&old_actor, &old_shadow);

    // A waiting character comes in as a reserve: it walks in, so it makes one row more.
    make_character(WAITING).march_state = 2000000;
    g_characters[WAITING].battle_join = make_battle_join(BATTLE, 0);
    g_character_stats[WAITING].current_hp = g_character_stats[WAITING].max_hp = 10;
    count_battle_reserves();
    ASSERT_EQ(battle().reserves[0], 1);
    auto before = snapshot();
    int live_before = live_rows();
    bring_in_reserves();
    ASSERT_EQ(unit(SIDE0, 1).character, WAITING);
    EXPECT_EQ(g_characters[familiar].state, 0);
    expect_actor_replaced(before, old_actor, old_shadow, live_before, 1);

    // The reserve falls in turn and a summon takes the slot without a walk-in.
    unit(SIDE0, 1).wait_counter = 0;
    fell_slot_one(&old_actor, &old_shadow);
    before = snapshot();
    live_before = live_rows();
    g_arts[LEADER][4].art_type = 205;
    summon_unit(make_unit_code(SIDE0, 0), 4, 0);
    const int second = unit(SIDE0, 1).character;
    ASSERT_TRUE(is_character_id(second));
    ASSERT_NE(second, WAITING);
    expect_actor_replaced(before, old_actor, old_shadow, live_before, 0);
    EXPECT_EQ(g_characters[WAITING].battle_unit, 0);
}

}  // namespace
