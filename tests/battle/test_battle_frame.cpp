// Units through the battle frame: art costs and cool-downs, battle art slots, the art
// usability test, equipment wear, action frames and the frame update.
#include <gtest/gtest.h>

#include <cstring>

#include "battle/art_costs.h"
#include "battle/art_panel.h"
#include "battle/battle_arts.h"
#include "battle/equipment_wear.h"
#include "battle/frame_update.h"
#include "battle/party_services.h"
#include "items/arts.h"
#include "battle_fixture.h"
#include "kit_headless.h"
#include "shell/settings.h"
#include "shell/settings_words.h"
#include "shell/sound_effects.h"
#include "state/field.h"
#include "state/items.h"

namespace {

using battle_test::BattleFixture;
using battle_test::SIDE0;
using battle_test::SIDE1;

// Character row shared by the tests below. Where a test needs the character in battle, it stands
// in SIDE0 slot 0 at cell 25.
constexpr int C = 20;

// Fixture for a shown battle with blank art, art type and settings tables. Tests fill only the
// records they need through the helpers, so a zero field means the test did not set it.
class BattleFrame : public BattleFixture {
  protected:
    void SetUp() override {
        BattleFixture::SetUp();
        battle().mode = BATTLE_MODE_SHOWN;
        std::memset(g_arts, 0, sizeof g_arts);
        std::memset(g_art_types, 0, sizeof g_art_types);
        // Only the first 200 item rows are cleared, so item rows used here must stay below 200.
        std::memset(g_items, 0, sizeof(ItemRecord) * 200);
        // The rows were cleared directly, without a note for each, so the row hint is dropped
        // along with the old contents.
        forget_item_row_hint();
        std::memset(g_settings, 0, sizeof g_settings);
        g_player = 0;
    }
    static ArtRecord& art(int c, int s) { return g_arts[c][s]; }
    // An art of kind in the slot: grade 1, usable in battle, reaching columns 0..9.
    static ArtRecord& give_art(int c, int s, int type, int kind) {
        // The whole record is replaced, which lets a test reuse a slot without leftovers. Costs,
        // hits or cool-downs have to be set after this call, usually through the returned
        // reference.
        ArtRecord& a = g_arts[c][s];
        a = ArtRecord{};
        a.art_type = type;
        a.weapon_kind = kind;
        a.grade = 1;
        a.usability = 1000000;
        a.range = 9000;
        return a;
    }
    // Fills an item row and returns it, so the call can be assigned straight to an equipment entry
    // or an art's item. Durability is a packed word whose millions are the points left: 10010000
    // stands for 10 points. The type is 100 + row because type 0 marks a deleted item.
    static int make_item(int row, int kind, int durability) {
        g_items[row] = ItemRecord{};
        note_item_row_freed(row);
        g_items[row].type = 100 + row;
        g_items[row].kind = kind;
        g_items[row].durability = durability;
        return row;
    }
    // Writes the trait into the first zero entry of the 20. Duplicates are not detected, and with
    // no free entry the trait is dropped silently.
    static void trait(int c, int t) {
        for (int k = 0; k < 20; ++k)
            if (g_traits[c][k] == 0) {
                g_traits[c][k] = t;
                return;
            }
    }
};

TEST_F(BattleFrame, ArtCostsFollowTraitsAndKeepTheWearCodes) {
    characters_test::make_character(C);
    ArtRecord a{};
    // Cost words pack two values: the first cost in the millions, the second in the thousands.
    // This one is 100 MP and 40 ST.
    a.mp_st_cost = 100 * 1000000 + 40 * 1000;
    a.en_ap_cost = 150 * 1000000 + 50 * 1000;
    a.form = 1000000;                                 // heal family 1
    EXPECT_EQ(get_art_cost(ART_COST_EN, C, a), 250);  // above 100: x 3 - 200
    EXPECT_EQ(get_art_cost(ART_COST_MP, C, a), 100);
    trait(C, 2);
    trait(C, 134);
    // Both traits act together here: the 100 MP of the plain cost falls to 55.
    EXPECT_EQ(get_art_cost(ART_COST_MP, C, a), 55);
    trait(C, 6);
    trait(C, 82);
    // The 25 percent is added after the above-100 rule: 250 becomes 312 in whole numbers. Adding
    // it first would give 187, then 187 x 3 - 200 = 361.
    EXPECT_EQ(get_art_cost(ART_COST_EN, C, a), 250 * 125 / 100);
    a.en_ap_cost = 999 * 1000000;
    // 999 is a code rather than an amount, so neither the above-100 rule nor the traits still on
    // the character may change it.
    EXPECT_EQ(get_art_cost(ART_COST_EN, C, a), 999);
    // An unknown cost kind answers 0.
    EXPECT_EQ(get_art_cost(7, C, a), 0);
}

TEST_F(BattleFrame, CooldownFloorsAndTheStartingRoll) {
    put(SIDE0, 0, C, 25);
    give_art(C, 0, 5, 0);
    g_character_stats[C].agi = 100;
    EXPECT_EQ(set_art_cooldown(C, 0, COOLDOWN_DISPLAY), 60);  // quick art: 100 x 60 / 100
    EXPECT_EQ(art(C, 0).cool_time, 0);                        // display stores nothing
    // The starting cool-down is random, so the roll is repeated and checked against its limits: 20
    // x 90 / 100 = 18 and 20 x 130 / 100 = 26.
    for (int k = 0; k < 30; ++k) {
        const int g = set_art_cooldown(C, 0, COOLDOWN_BATTLE_START);  // floor 20, roll 90..130 %
        EXPECT_GE(g, 18);
        EXPECT_LE(g, 26);
        // The stored word is cool-down x 10000 plus the charge time. This art has no charge time,
        // so a roll of 18 is stored as 180000.
        EXPECT_EQ(art(C, 0).cool_time, g * 10000);
    }
    // A charge art of CT 20: h 100 - 30 at battle start, 70 x 20 / 100 = 14; floor 10.
    give_art(C, 1, 6, 0).cool_time = 20;
    EXPECT_EQ(set_art_cooldown(C, 1, COOLDOWN_DISPLAY), 20);
    // A value below 10000 is pure charge time with no cool-down running. The result for 5 would
    // fall under the floor, so 10 comes back.
    art(C, 1).cool_time = 5;
    EXPECT_EQ(set_art_cooldown(C, 1, COOLDOWN_DISPLAY), 10);
    // The options flag: no starting cool-down.
    give_art(C, 2, 7, 0).battle_data_a = 100;
    EXPECT_EQ(set_art_cooldown(C, 2, COOLDOWN_BATTLE_START), 0);
    EXPECT_EQ(art(C, 2).cool_time, 0);
    // Using one quick art cools every quick art, the charge art keeps its word.
    art(C, 1).cool_time = 20;
    // Slot 0 is the art being used. Its cool-down is 60, and the other quick art gets 90 percent
    // of that, 54.
    start_art_cooldown(0, C, COOLDOWN_AFTER_USE);
    EXPECT_EQ(art(C, 0).cool_time / 10000, 60);
    // The options flag set on this art above spares it only the starting cool-down, not the one
    // after use.
    EXPECT_EQ(art(C, 2).cool_time / 10000, 60 * 90 / 100);
    // The word is still the bare charge time, so no cool-down was added to it.
    EXPECT_EQ(art(C, 1).cool_time, 20);
}

TEST_F(BattleFrame, PayingNeverGoesBelowZero) {
    put(SIDE0, 0, C, 25);
    give_art(C, 0, 5, 0).en_ap_cost = 40 * 1000;
    art(C, 0).mp_st_cost = 10 * 1000000 + 5 * 1000;
    CharacterStatsRecord& s = g_character_stats[C];
    // Less than the 10 MP the art costs, so a plain subtraction would leave -6.
    s.current_mp = 4;
    s.current_st = 50;
    s.current_ap = 50;
    battle().mode = BATTLE_MODE_UNSEEN;  // double AP
    pay_art_costs(SIDE0, 0, 0);
    EXPECT_EQ(s.current_mp, 0);
    EXPECT_EQ(s.current_st, 45);
    // The 40 AP cost doubles to 80 in an unseen battle, more than the 50 available, and the rest
    // is cut off at 0.
    EXPECT_EQ(s.current_ap, 0);
    // While a chain window is open the art in progress lacks AP whatever the AP.
    s.current_ap = 999;
    unit(SIDE0, 0).chain_timer = 10;
    // The open window blocks the slot that is in progress, so the slot asked about has to match
    // this one.
    unit(SIDE0, 0).action_slot = 0;
    EXPECT_EQ(lacks_ap_for_art(SIDE0, 0, 0), 1);
}

TEST_F(BattleFrame, BattleArtSlotsFollowTheHands) {
    // SetUp emptied the type table, so the slot builder can copy only the types listed here.
    for (int t : {1, 2, 6, 7, 9, 82, 92, 112, 155, 177}) {
        g_art_types[t].art_type = t;
        // The comparisons joined by || form one condition: types 1, 177, 7 and 92 get kind 0, the
        // rest kind 3.
        g_art_types[t].weapon_kind = t == 1 || t == 177 || t == 7 || t == 92 ? 0 : 3;
        g_art_types[t].power = 100;
        g_art_types[t].hits = 1;
        g_art_types[t].grade = 1;
        std::snprintf(g_art_type_names[t], ART_NAME_BYTES, "art%d", t);
    }
    // Gives the escape type a charge time, so that the 0 expected in the mock battle below shows
    // it was removed.
    g_art_types[92].cool_time = 5;
    put(SIDE0, 0, C, 25);
    CharacterRecord& ch = g_characters[C];
    ch.equipment[0] = make_item(5, 3, 50050000);
    g_items[5].weight_hands = 1000;  // two-handed great sword
    ch.equipment[1] = -1;            // blocked hand
    // Slots are filled from the equipment at the time of the call, so each change of equipment
    // below needs a new build before the slots are read.
    build_battle_arts(make_unit_code(SIDE0, 0));
    EXPECT_EQ(art(C, 24).art_type, 2);
    EXPECT_EQ(art(C, 25).art_type, 112);
    EXPECT_EQ(art(C, 26).art_type, 7);
    EXPECT_EQ(art(C, 27).art_type, 92);
    // The left hand holds -1, not an item row, so the grip in slot 25 has to find its item through
    // the right hand.
    EXPECT_EQ(get_art_item(25, C), 5);  // the grip uses the great sword
    EXPECT_EQ(get_art_item(24, C), 5);
    // Empty hands: 1 and 177; a bow on the left: 82; traits 77 and 91: 3 hits of power 56.
    ch.equipment[0] = 0;
    ch.equipment[1] = 0;
    build_battle_arts(make_unit_code(SIDE0, 0));
    EXPECT_EQ(art(C, 24).art_type, 1);
    EXPECT_EQ(art(C, 25).art_type, 177);
    ch.equipment[0] = make_item(6, 1, 50050000);
    // The millions of this word hold a trait given by the item; the units hold the type of the
    // item's own art, as with the 9 further down.
    g_items[6].traits_art = 91 * 1000000;
    ch.equipment[1] = make_item(7, 6, 50050000);
    trait(C, 77);
    build_battle_arts(make_unit_code(SIDE0, 0));
    EXPECT_EQ(art(C, 24).art_type, 2);
    // The type record has 1 hit of power 100. The two traits turn it into 3 hits of 56, 168 in
    // total.
    EXPECT_EQ(art(C, 24).hits, 3);
    EXPECT_EQ(art(C, 24).power, 56);
    EXPECT_EQ(art(C, 25).art_type, 82);
    // A mock battle's escape slot ends it; a kind-20 item's art gains word 10 percent.
    battle().kind = BATTLE_KIND_MOCK;
    ch.equipment[3] = make_item(8, 20, 1001001);
    g_items[8].bonus_hp = 50;
    g_items[8].traits_art = 9;
    build_battle_arts(make_unit_code(SIDE0, 0));
    EXPECT_STREQ(g_art_names[C][27], "終了");
    EXPECT_EQ(art_cool_time(art(C, 27)), 0);  // no charge time: a quick art
    EXPECT_EQ(art(C, 17).art_type, 9);
    EXPECT_EQ(art(C, 17).item, 8);
    // Word 50 adds half to the type's power: 100 x 150 / 100.
    EXPECT_EQ(art(C, 17).power, 150);
    // A deleted own item is no item, not the hands.
    g_items[8].type = 0;
    note_item_row_freed(8);
    EXPECT_EQ(get_art_item(17, C), 0);
}

// Runs a table of small changes to a usable art. The user stands on cell 25, an enemy on 23 and an
// ally on 26, while cell 22 is empty. Answer 0 means usable, 1 unusable and 2 a charge art that
// only lacks AP.
TEST_F(BattleFrame, UsabilityChecksInOrder) {
    BattleUnitRecord& u = put(SIDE0, 0, C, 25);
    put(SIDE1, 0, 30, 23);
    put(SIDE0, 1, 31, 26);
    g_character_stats[C].current_ap = 50;
    const int code = make_unit_code(SIDE0, 0);
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas cannot capture anything; they reach the battle
        // and the character through globals instead of the fixture's helpers.
        void (*setup)(BattleUnitRecord&, ArtRecord&);
        int cell;
        int mode;
        int expected;
    };
    const Case cases[] = {
        {"plain art on an enemy", [](BattleUnitRecord&, ArtRecord&) {}, 23, 0, 0},
        {"guard while guard-broken",
         [](BattleUnitRecord& u, ArtRecord& a) {
             a.art_type = 7;
             u.guard_state = 1000000;
         },
         23, 0, 1},
        {"escape while waiting",
         [](BattleUnitRecord& u, ArtRecord& a) {
             a.art_type = 92;
             u.wait_counter = 3;
         },
         23, 0, 1},
        {"escape forbidden",
         [](BattleUnitRecord&, ArtRecord& a) {
             a.art_type = 92;
             g_battles[battle_test::BATTLE].no_escape = 1;
         },
         23, 0, 1},
        {"outside battle only", [](BattleUnitRecord&, ArtRecord& a) { a.usability = 2000000; }, 23, 0, 1},
        {"empty target cell", [](BattleUnitRecord&, ArtRecord&) {}, 22, 0, 1},
        {"asleep",
         [](BattleUnitRecord&, ArtRecord&) { set_character_status(g_characters[C], STATUS_SLEEP, 3); }, 23, 0,
         1},
        {"other art while charging",
         [](BattleUnitRecord& u, ArtRecord&) {
             u.charge = 2000000;
             u.charge_command = 5000000;
         },
         23, 0, 1},
        {"quick art cooling down", [](BattleUnitRecord&, ArtRecord& a) { a.cool_time = 30000; }, 23, 0, 1},
        {"cooling ignored in mode 2", [](BattleUnitRecord&, ArtRecord& a) { a.cool_time = 30000; }, 23, 2, 0},
        {"charge art short of AP",
         [](BattleUnitRecord&, ArtRecord& a) {
             // Charge time 20 with no cool-down makes this a charge art, and its 60 AP exceed the
             // 50 the user has. A quick art would need a zero charge time.
             a.cool_time = 20;
             a.en_ap_cost = 60000;
         },
         23, 0, 2},
        {"charge art short of AP, mode 1",
         [](BattleUnitRecord&, ArtRecord& a) {
             // The same shortage as in the case before; mode 1 lets it pass.
             a.cool_time = 20;
             a.en_ap_cost = 60000;
         },
         23, 1, 0},
        {"weapon art without item", [](BattleUnitRecord&, ArtRecord& a) { a.weapon_kind = 1; }, 23, 0, 1},
        {"enemy art on an ally", [](BattleUnitRecord&, ArtRecord&) {}, 26, 0, 1},
        {"enemy art on own cell", [](BattleUnitRecord&, ArtRecord&) {}, 25, 1, 1},
        {"out of range", [](BattleUnitRecord&, ArtRecord& a) { a.range = 1000; }, 23, 0, 1},
        {"front row only, enemy on its front", [](BattleUnitRecord&, ArtRecord& a) { a.range = 9001; }, 23, 0,
         0},
    };
    for (const Case& k : cases) {
        // Unit, battle and character outlive a case, so whatever a setup may have changed is put
        // back first. A new case that touches another field must have it reset here too.
        u.guard_state = u.wait_counter = u.charge = u.charge_command = 0;
        battle().no_escape = 0;
        g_characters[C].status[3] = 0;
        // Each case starts from a fresh quick art without costs, which reaches the enemy on cell
        // 23.
        ArtRecord& a = give_art(C, 0, 5, 0);
        k.setup(u, a);
        EXPECT_EQ(test_art_unusable(code, k.cell, 0, k.mode), k.expected) << k.what;
    }
}

TEST_F(BattleFrame, WeaponWearCarriesPointsAndUsesUpItemArts) {
    put(SIDE0, 0, C, 25);
    g_characters[C].equipment[0] = make_item(5, 1, 10010000);
    give_art(C, 24, 2, 1).en_ap_cost = 150 * 1000000;  // 250 after the cost rule
    art(C, 24).hits = 3;                               // 83 points a use
    wear_battle_weapon(SIDE0, 0, 24);
    // 250 / 3 = 83 points stay below the 100 that take one durability point, so the weapon still
    // has 10.
    EXPECT_EQ(g_items[5].durability / 1000000, 10);
    wear_battle_weapon(SIDE0, 0, 24);
    EXPECT_EQ(g_items[5].durability / 1000000, 9);
    // 83 + 83 = 166: one durability point is taken and 66 are carried in the millions of the wear
    // count.
    EXPECT_EQ(unit(SIDE0, 0).wear_count / 1000000, 66);
    // A 3-hit item art with wear code 999 uses its use-up item up.
    give_art(C, 16, 9, 25).en_ap_cost = 999 * 1000000;
    art(C, 16).hits = 3;
    art(C, 16).item = make_item(6, 20, 1001001);
    wear_battle_weapon(SIDE0, 0, 16);
    // Type 0 means the item row was deleted. The slot must then drop the row and become unusable,
    // as the next checks show, or it would point at a freed item.
    EXPECT_EQ(g_items[6].type, 0);
    EXPECT_EQ(art(C, 16).item, 0);
    EXPECT_EQ(art(C, 16).usability / 1000000, 0);
    EXPECT_STREQ(g_art_names[C][16], "使用不可");
    // Outside battle the same code on a multi-hit art deletes the item.
    give_art(C, 1, 9, 25).en_ap_cost = 999 * 1000000;
    art(C, 1).hits = 2;
    art(C, 1).item = make_item(7, 20, 1001001);
    // This call takes the character row instead of a side and slot, so no battle unit is involved.
    wear_art_item(C, 1);
    EXPECT_EQ(g_items[7].type, 0);
}

TEST_F(BattleFrame, ArmourWearAndActionFrames) {
    put(SIDE0, 0, C, 25);
    g_characters[C].equipment[2] = make_item(5, 16, 10010000);
    g_characters[C].equipment[6] = make_item(6, 17, 10010000);  // accessory entries wear nothing
    // Each hit of damage 1 counts 20 points, so it takes five to reach 100 and cost one durability
    // point.
    for (int k = 0; k < 5; ++k) wear_armour_from_damage(1, make_unit_code(SIDE0, 0));  // 20 each
    EXPECT_EQ(g_items[5].durability / 1000000, 9);
    EXPECT_EQ(g_items[6].durability / 1000000, 10);
    wear_armour_from_damage(5000, make_unit_code(SIDE0, 0));  // 500 points: 5 passes
    // The 5 passes take the armour from 9 points to 4.
    EXPECT_EQ(g_items[5].durability / 1000000, 4);

    g_characters[C].equipment[0] = make_item(7, 1, 10010000);
    give_art(C, 24, 2, 1).action_frames = 30;
    g_items[7].speed = 200000;  // speed 200: percent 0, the lower limit base / 2
    // Speed 200 would bring 30 frames down to nothing; half the base, 15, is the least allowed.
    EXPECT_EQ(get_art_action_frames(make_unit_code(SIDE0, 0), 24), 15);
    g_items[7].speed = 100000;
    g_items[7].kind = 3;  // great sword +15
    EXPECT_EQ(get_art_action_frames(make_unit_code(SIDE0, 0), 24), 34);
    art(C, 24).action_frames = 0;
    // An art without base frames still takes 5 frames.
    EXPECT_EQ(get_art_action_frames(make_unit_code(SIDE0, 0), 24), 5);
}

TEST_F(BattleFrame, CooldownsFallBySpeedAndAReadyArtPauses) {
    put(SIDE0, 0, C, 25);
    put(SIDE1, 0, 30, 23);
    // The pause checked below depends on the ready art belonging to the player's own character.
    g_player = C;
    give_art(C, 0, 5, 0).cool_time = 60000;  // 6 sub-ticks
    g_settings[SETTING_BATTLE_SPEED] = 3;
    // At speed 3 every frame is a sub-tick, so five frames leave one step of the six.
    for (int f = 0; f < 5; ++f) update_battle_frame();
    EXPECT_EQ(art(C, 0).cool_time, 10000);
    EXPECT_EQ(battle().paused, 0);
    // Forgets earlier sounds, so the count below covers only the frame in which the art becomes
    // ready.
    headless::clear_sound_calls();
    update_battle_frame();
    EXPECT_EQ(art(C, 0).cool_time, 0);
    EXPECT_EQ(battle().paused, 1);
    int ready_sounds = 0;
    for (const auto& call : headless::sound_calls())
        if (call.kind == headless::SoundCall::PLAY && call.handle == g_sound_effects[1]) ++ready_sounds;
    EXPECT_EQ(ready_sounds, 1);
    // Paused: the clocks stand still; at speed 0 a cool-down falls every third frame.
    battle().paused = 0;
    // Fixes the phase of the three-frame rhythm: the six frames then hold exactly two steps, 60000
    // to 40000.
    battle().sub_tick = 0;
    g_settings[SETTING_BATTLE_SPEED] = 0;
    art(C, 0).cool_time = 60000;
    for (int f = 0; f < 6; ++f) update_battle_frame();
    EXPECT_EQ(art(C, 0).cool_time, 40000);
    // Under auto control the player's ready art does not pause.
    unit(SIDE0, 0).orders = 1;
    art(C, 0).cool_time = 10000;
    // With the counter at 0 the next frame is a falling one, so a single update is enough even at
    // speed 0.
    battle().sub_tick = 0;
    update_battle_frame();
    EXPECT_EQ(art(C, 0).cool_time, 0);
    EXPECT_EQ(battle().paused, 0);
}

// Calls the regeneration directly rather than through the frame update, so the cycle position has
// to be set by hand.
TEST_F(BattleFrame, IdleUnitsRegenerateAtTheCycle) {
    BattleUnitRecord& u = put(SIDE0, 0, C, 25);
    CharacterStatsRecord& s = g_character_stats[C];
    s.max_ap = 150;
    s.current_ap = 0;
    s.current_st = 2;
    // Cycle 0 is a point at which regeneration takes place.
    battle().cycle = 0;
    regenerate_unit(make_unit_code(SIDE0, 0));
    EXPECT_EQ(s.current_ap, 10);
    EXPECT_EQ(s.current_st, 5);
    // Asleep: no AP; downed: ST still comes back.
    set_character_status(g_characters[C], STATUS_SLEEP, 5);
    u.down_state = UNIT_FALLEN;
    regenerate_unit(make_unit_code(SIDE0, 0));
    EXPECT_EQ(s.current_ap, 10);
    // ST rises by the same 3 as before, 5 to 8, while AP stays at 10.
    EXPECT_EQ(s.current_st, 8);
    // A unit that cannot pay for any art stops waiting.
    u.down_state = 0;
    // The cost of 99 MP puts the art out of reach, so waiting for it would be pointless.
    give_art(C, 0, 5, 0).mp_st_cost = 99 * 1000000;
    u.wait_counter = 10;
    clear_wait_if_no_art_affordable(SIDE0, 0);
    EXPECT_EQ(u.wait_counter, 0);
    count_fighting_units();
    // The unit was put back on its feet above, so side 0 counts it as fighting.
    EXPECT_EQ(battle().fighting_count[0], 1);
}

}  // namespace
