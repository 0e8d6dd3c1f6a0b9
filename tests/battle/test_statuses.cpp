// Status counters of battle units: the tick of each kind, poison and sickness that never
// kill, regeneration, statuses held by traits, the particles every 61 frames and the sleep
// roll.
#include <gtest/gtest.h>

#include "../field/field_test_support.h"
#include "battle/statuses.h"
#include "battle_fixture.h"
#include "kit_headless.h"
#include "shell/sound_effects.h"
#include "state/battle.h"
#include "state/battle_objects.h"
#include "state/characters.h"

namespace {

using battle_test::BattleFixture;
using battle_test::SIDE0;

// Exercises the per-frame status upkeep of one battle unit and the roll that puts an idle unit to
// sleep. The fixture stands HERO in slot 0 of SIDE0 with an actor row, and the tests write
// counters into his records, run the tick and read counters, HP and object rows back. Battle
// cycle, battle mode, the unit's own 61-frame cycle and the last two tick arguments decide which
// parts of the upkeep run. Object rows pile up within a test, so row counts are totals since its
// start.
constexpr int HERO = 5;
constexpr int ACTOR = 40;

class Statuses : public BattleFixture {
  protected:
    void SetUp() override {
        BattleFixture::SetUp();
        BattleUnitRecord& u = put(SIDE0, 0, HERO, 12);
        u.actor = ACTOR;
        u.cycle_61 = 5;  // no particles unless a test asks for them
        BattleObjectRecord& a = g_battle_objects[ACTOR];
        a.type = OBJECT_TYPE_ACTOR;
        a.owner = make_unit_code(SIDE0, 0);
        // The sprite must be visible: with alpha 0 the tick makes no particles, even in a shown
        // battle.
        a.alpha = 255;
        a.scale_x = a.scale_y = 100;
        a.lifetime = BATTLE_OBJECT_PERMANENT;
        a.x = 300;
        a.y = 300;
        // Counters step down on cycle 0 only among the cycles used here; tests that want the other
        // effects alone set 1 or 2.
        battle().cycle = 0;
    }
    static int status(int k) { return character_status(g_characters[HERO], k); }
    static void set_status(int k, int v) { set_character_status(g_characters[HERO], k, v); }
    static CharacterStatsRecord& stats() { return g_character_stats[HERO]; }
    // The third argument is the code of the acting unit and the fourth marks this unit as busy.
    // Both zero means nobody acts, so counters and particles are free to run.
    static void tick() { tick_unit_statuses(SIDE0, 0, 0, 0); }
    // A negative picture matches every picture. Row 0 is left out of the count.
    static int rows_of(int type, int picture = -1) {
        int n = 0;
        for (int r = 1; r < BATTLE_OBJECT_ROWS; ++r)
            n += g_battle_objects[r].type == type && (picture < 0 || g_battle_objects[r].picture == picture);
        return n;
    }
};

TEST_F(Statuses, EachKindTicksByItsRule) {
    struct Case {
        int status, before, after;
    } cases[] = {
        {STATUS_PARALYSIS, 80, 49},  // an ailment above 49 drops to 49 at once
        {STATUS_SLEEP, 1, 0},       {STATUS_STUN, 30, 29},   {STATUS_STR, 51, 0},  // raised 51 -> 50 -> ends
        {STATUS_STR, 50, 50},                                                      // inert
        {STATUS_VIT, 1, 0},         {STATUS_DEX, 60, 59},    {STATUS_SPEED, 20, 19},
        {STATUS_SSPD, 30, 30},  // not ticked in battle
        {STATUS_DELAY, 49, 49},     {STATUS_INJURY, 10, 10}, {STATUS_HAIGHT, 52, 51},
    };
    // Each case gets exactly one tick, and the counter is cleared afterwards so that it cannot act
    // in the next case.
    for (const Case& c : cases) {
        set_status(c.status, c.before);
        tick();
        EXPECT_EQ(status(c.status), c.after) << "status " << c.status << " from " << c.before;
        set_status(c.status, 0);
    }
}

TEST_F(Statuses, NothingTicksWhileSomebodyActsOrOffTheCycle) {
    set_status(STATUS_STUN, 10);
    // The cycle is still 0 here, so only the acting unit's code can hold the counter. The second
    // call has nobody acting but is off the cycle. Had either call ticked, the single check below
    // would read 9 or less.
    tick_unit_statuses(SIDE0, 0, make_unit_code(SIDE0, 3), 0);
    battle().cycle = 2;
    tick();
    EXPECT_EQ(status(STATUS_STUN), 10);
}

TEST_F(Statuses, PoisonAndSicknessNeverTakeTheLastHp) {
    struct Case {
        int status, value, hp, max_hp, hp_after;
    } cases[] = {
        {STATUS_POISON, 10, 100, 300, 80},  // HPmax / 15
        {STATUS_POISON, 10, 100, 30, 95},   // at least 5
        {STATUS_POISON, 10, 20, 300, 1},    // HP equal to the damage leaves 1
        {STATUS_POISON, 10, 1, 300, 1},     // 1 HP takes no damage
        {STATUS_REGEN, 10, 100, 600, 90},   // sickness: HPmax / 60
        {STATUS_REGEN, 10, 3, 60, 1},       // at least 4, never below 1
    };
    // One tick per case: 300 / 15 takes 20 from 100, while 30 / 15 = 2 is lifted to 5. Sickness is
    // the regeneration counter below 50: 600 / 60 takes 10, and 60 / 60 = 1 is lifted to 4, which
    // would kill at 3 HP but leaves 1.
    for (const Case& c : cases) {
        stats().current_hp = c.hp;
        stats().max_hp = c.max_hp;
        set_status(c.status, c.value);
        tick();
        EXPECT_EQ(stats().current_hp, c.hp_after) << c.status << " at " << c.hp << "/" << c.max_hp;
        // The counter runs down even when the unit is at 1 HP and loses nothing.
        EXPECT_EQ(status(c.status), c.value - 1);
        set_status(c.status, 0);
    }
}

TEST_F(Statuses, PoisonTicksDownToOneHpWithMotesEvery61Frames) {
    battle().mode = BATTLE_MODE_SHOWN;
    stats().max_hp = 75;  // 5 a tick
    stats().current_hp = 12;
    set_status(STATUS_POISON, 20);
    BattleUnitRecord& u = unit(SIDE0, 0);
    int motes_at[3] = {0, 0, 0};
    // 122 frames are two full rounds of the 61-frame cycle. The battle cycle is 0 at frames 0, 30,
    // 60, 90 and 120, so poison ticks five times and its counter of 20 outlasts the loop.
    for (int frame = 0; frame < 122; ++frame) {
        u.cycle_61 = frame % 61;
        battle().cycle = frame % 30;  // a tick every 30 frames
        tick();
        if (frame == 0) motes_at[0] = rows_of(OBJECT_TYPE_PARTICLE, 51);
        if (frame == 60) motes_at[1] = rows_of(OBJECT_TYPE_PARTICLE, 51);
        if (frame == 61) motes_at[2] = rows_of(OBJECT_TYPE_PARTICLE, 51);
    }
    EXPECT_EQ(stats().current_hp, 1);
    EXPECT_EQ(motes_at[0], 8) << "eight motes at cycle 0";
    EXPECT_EQ(motes_at[1], 8) << "none in between";
    // Nothing in the loop ages the rows, so the second burst adds to the first: 8 + 8.
    EXPECT_EQ(motes_at[2], 16);
    int poison_numbers = 0;
    // The numbers shown are 5, 5 and 1. The last two ticks find 1 HP and add no positive number.
    for (const BattleObjectRecord& o : g_battle_objects)
        poison_numbers += o.type == 6 && o.colour == 200150255 && o.value > 0;
    EXPECT_EQ(poison_numbers, 3) << "12 -> 7 -> 2 -> 1, then 0 at 1 HP";
}

TEST_F(Statuses, NoParticlesForABusyUnitAnUnseenBattleOrAnInvisibleSprite) {
    // A start of 10 keeps the paralysis active through all four ticks, so a lack of particles
    // cannot come from the status having ended.
    set_status(STATUS_PARALYSIS, 10);
    unit(SIDE0, 0).cycle_61 = 0;
    tick();  // unseen
    battle().mode = BATTLE_MODE_SHOWN;
    tick_unit_statuses(SIDE0, 0, 0, 1);
    g_battle_objects[ACTOR].alpha = 0;
    tick();
    // One check covers the three silent ticks, because a row made by any of them would still be
    // there.
    EXPECT_EQ(rows_of(OBJECT_TYPE_PARTICLE), 0);
    g_battle_objects[ACTOR].alpha = 255;
    tick();
    EXPECT_EQ(rows_of(OBJECT_TYPE_PARTICLE, 52), 2) << "the glints";
}

TEST_F(Statuses, TwoSidedParticlesFollowTheValueBeforeTheTick) {
    battle().mode = BATTLE_MODE_SHOWN;
    unit(SIDE0, 0).cycle_61 = 0;
    // Str ends on this very tick, yet its arrow must still appear, which shows that the particle
    // is chosen from the old value.
    set_status(STATUS_STR, 51);  // raised, ends on this tick
    set_status(STATUS_AGI, 10);  // lowered
    tick();
    int rising_red = 0, sinking_yellow = 0;
    for (const BattleObjectRecord& o : g_battle_objects) {
        if (o.type != OBJECT_TYPE_PARTICLE || o.picture != 56) continue;
        // The sign of vy gives the direction: negative rises for a raised stat, positive sinks for
        // a lowered one.
        rising_red += o.colour == 255005005 && o.vy == -2;
        sinking_yellow += o.colour == 5005255 && o.vy == 2 && o.blend == 6;
    }
    EXPECT_EQ(rising_red, 1) << "Str raised: arrow 0";
    EXPECT_EQ(sinking_yellow, 1) << "Agi lowered: arrow 13";
    EXPECT_EQ(status(STATUS_STR), 0);
}

TEST_F(Statuses, TraitsHoldTheirStatusesWhileNobodyActs) {
    g_traits[HERO][0] = 139;
    g_traits[HERO][1] = 69;
    // Off the counting cycle, so the changes below come from the traits alone.
    battle().cycle = 1;
    set_status(STATUS_STR, 30);  // lowered: becomes raised 51
    tick();
    EXPECT_EQ(status(STATUS_STR), 51);
    EXPECT_EQ(status(STATUS_HAIGHT), 55);
    // From 51 it takes 48 ticks to reach 99; the remaining 12 show that it does not go past.
    for (int i = 0; i < 60; ++i) tick();
    EXPECT_EQ(status(STATUS_STR), 99) << "climbs one a frame and stays at 99";
    // On the counting cycle the trait acts first and keeps 99, then the ordinary tick takes one
    // off.
    battle().cycle = 0;
    tick();
    EXPECT_EQ(status(STATUS_STR), 98) << "raised again, then one tick";
    tick_unit_statuses(SIDE0, 0, make_unit_code(SIDE0, 1), 0);
    EXPECT_EQ(status(STATUS_STR), 98) << "not while somebody acts";
    // Trait 69 stays in its earlier slot, so both traits want to set Haight on the next tick.
    g_traits[HERO][2] = 75;
    battle().cycle = 1;
    tick();
    EXPECT_EQ(status(STATUS_HAIGHT), 5) << "trait 75 wins over 69";
}

TEST_F(Statuses, RegenerationFromRegeneTraitsAndHomeGround) {
    stats().max_hp = 120;
    stats().current_hp = 50;
    stats().max_mp = 36;
    stats().current_mp = 0;
    stats().max_st = 100;
    stats().current_st = 10;
    set_status(STATUS_REGEN, 60);
    g_traits[HERO][0] = 170;  // HPmax/18 and MPmax/18
    tick();                   // unseen: a third of each gain
    // A third of the 16 HP is 5, giving 55. The 2 MP round down to nothing, so MP stays at 0 in an
    // unseen battle.
    EXPECT_EQ(stats().current_hp, 50 + (10 + 6) / 3);
    EXPECT_EQ(stats().current_mp, 2 / 3);
    EXPECT_EQ(status(STATUS_REGEN), 59);

    // From here the battle is shown and the gains count in full.
    battle().mode = BATTLE_MODE_SHOWN;
    const int place = 9;
    g_area_places[place].population = 1 * 10000 + 50;  // THp 50
    g_area_places[place].medical_security = 600;       // Secur 6.00: +4 MP
    battle().home_place = make_battle_home_place(place, 0);
    // HP starts over the maximum, so regeneration lowers it to 120 and must not show a gain.
    stats().current_hp = 130;  // above the maximum: cut by the first regeneration
    tick();
    EXPECT_EQ(stats().current_hp, 120);
    // Trait 170 gives 36 / 18 = 2 and the place gives 600 / 300 + 2 = 4, so MP goes from 0 to 6.
    EXPECT_EQ(stats().current_mp, 0 + 2 + 600 / 300 + 2) << "trait 170 and Secur";
    EXPECT_EQ(stats().current_st, 10 + 3);
    int gains[3] = {0, 0, 0};
    // ST shows its 3 and MP a single number of 6, not one number for each source. The different
    // frame values keep the two rows apart.
    for (const BattleObjectRecord& o : g_battle_objects) {
        if (o.type != 6) continue;
        gains[0] += o.colour == 205255205;
        gains[1] += o.colour == 255255155 && o.frame == -6 && o.value == 3;
        gains[2] += o.colour == 155105255 && o.frame == -12 && o.value == 6;
    }
    EXPECT_EQ(gains[0], 0) << "no HP was actually added";
    EXPECT_EQ(gains[1], 1);
    EXPECT_EQ(gains[2], 1);
}

TEST_F(Statuses, StoneEndingInAShownBattleEndsTheGreySprite) {
    battle().mode = BATTLE_MODE_SHOWN;
    // The flag is set by hand, since the counter is written directly; the tick that takes stone
    // from 1 to 0 has to clear it.
    g_characters[HERO].grey_sprite = 1;
    set_status(STATUS_STONE, 1);
    tick();
    EXPECT_EQ(status(STATUS_STONE), 0);
    EXPECT_EQ(g_characters[HERO].grey_sprite, 0);
}

// Adds a game folder to the status fixture. As a member it exists before SetUp runs and lasts for
// the whole test, including the loading of the sound effect.
class FallingAsleep : public Statuses {
  protected:
    field_test::GameFolder folder;
};

TEST_F(FallingAsleep, ASleepyIdleUnitFallsAsleepWithDropsAndSound30) {
    field_test::load_effects({30});
    battle().mode = BATTLE_MODE_SHOWN;
    set_character_needs(g_characters[HERO], 0, 300);  // chance 20 in 30001
    // The roll must be below the chance: 20 against 20 fails, and 19 further down succeeds.
    headless::queue_rand(20);
    roll_falling_asleep(SIDE0, 0);
    EXPECT_EQ(status(STATUS_SLEEP), 0);
    battle().sub_tick = 1;
    // A roll of 0 would win, so only the sub-tick can keep the unit awake.
    headless::queue_rand(0);
    roll_falling_asleep(SIDE0, 0);
    EXPECT_EQ(status(STATUS_SLEEP), 0) << "only on sub-tick 0";
    battle().sub_tick = 0;
    headless::queue_rand(19);
    roll_falling_asleep(SIDE0, 0);
    EXPECT_EQ(status(STATUS_SLEEP), 30);
    EXPECT_EQ(rows_of(OBJECT_TYPE_PARTICLE, 68), 3);
    EXPECT_EQ(field_test::played_volumes(30).size(), 1u);
    // With a need of 199 even a roll of 0 does nothing. The sleep counter is cleared first so that
    // the earlier success is not read again.
    set_character_needs(g_characters[HERO], 0, 199);
    set_status(STATUS_SLEEP, 0);
    headless::queue_rand(0);
    roll_falling_asleep(SIDE0, 0);
    EXPECT_EQ(status(STATUS_SLEEP), 0) << "not sleepy enough";
}

}  // namespace
