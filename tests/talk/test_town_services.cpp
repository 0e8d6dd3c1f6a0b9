// Town services on small fixtures: inn prices, guest beds and the hourly recovery of
// sleepers; meals and lunch boxes; arts tuition conditions; shop trades in both store modes.
#include <gtest/gtest.h>

#include <cstring>

#include "field/model/location.h"
#include "field/scene/world_clock.h"
#include "items/shop_stock.h"
#include "shell/input.h"
#include "shell/run_state.h"
#include "shell/settings.h"
#include "shell/settings_words.h"
#include "state/government.h"
#include "talk/arts_tuition.h"
#include "talk/inns.h"
#include "talk/meals.h"
#include "talk/shop_screen.h"
#include "talk/shop_trade.h"
#include "talk/talk_menu.h"
#include "talk/talk_fixture.h"

namespace {

using namespace talk_test;

// One character row that serves as innkeeper, cook, teacher and merchant; tests overwrite its job,
// home, superiors or Gold as they need.
constexpr int KEEPER = 20;
constexpr int INN = 40;    // interior of the shop and the inn
constexpr int PLACE = 60;  // the area place holding it

// SetUp puts the keeper at home in building 40, which stands in place 60. A test that expects a
// modal question first arms answer_yes or answer_no. These install a pump callback that presses
// keys while the called service runs its own loop, so the service can be called directly and its
// result read on return.
class TownServices : public TalkTest {
  protected:
    void SetUp() override {
        TalkTest::SetUp();
        ready_menus();
        g_settings[SETTING_BGM_OFF] = 1;
        field_test::load_effects({0, 2, 3, 94, 96, 97, 99, 100});
        items_test::make_character(KEEPER);
        // An interior location is 10000000 + interior * 10000 + cell, so cell 5 of building 40 is
        // 10400005. An area map uses 1000000 as its base instead, and a small number such as 5000
        // lies on the world map.
        g_characters[KEEPER].home = 10000000 + INN * 10000 + 5;
        g_characters[KEEPER].job = JOB_ARMS_SMITH * 1000000;
        g_interiors[INN].parent = PLACE;
        g_interiors[INN].lord = KEEPER;
        std::snprintf(g_place_names[PLACE], PLACE_NAME_BYTES, "%s", "リーベ");
    }
    // The callback is global and would go on pressing keys in the next test, so it is removed
    // before the base class tears down.
    void TearDown() override {
        headless::set_pump_callback(nullptr);
        TalkTest::TearDown();
    }
    // Every modal question or menu that opens is confirmed (RETURN on every fourth pump).
    static void answer_yes() {
        // The key is down on pumps 2, 6, 10 and so on and up on the three between, so a series of
        // questions gets separate presses and not one long hold.
        g_close_menus = 0;
        headless::set_pump_callback(
            [](int pump, int) { headless::set_key(KEY_INPUT_RETURN, pump % 4 == 2); });
    }
    static void answer_no() {
        g_close_menus = 0;
        headless::set_pump_callback(
            [](int pump, int) { headless::set_key(KEY_INPUT_ESCAPE, pump % 4 == 2); });
    }
    // Returns the item row of a new piece in the keeper's stock; the trade functions take that row
    // number.
    static int stock(int type) { return create_item(type, KEEPER, CREATE_ITEM_SHOP_STOCK); }
};

// ---------------------------------------------------------------- inns

TEST_F(TownServices, InnPriceCountsTheFilledSlotsAndOne) {
    g_parties[LEADER] = PartyRecord{};
    g_parties[LEADER].members[0] = LEADER;
    // The price is 50 * (filled slots + 1): one member gives 50 * 2 = 100.
    EXPECT_EQ(calc_inn_price(LEADER), 100);
    for (int k = 1; k < 6; ++k) g_parties[LEADER].members[k] = 10 + k;
    g_parties[LEADER].members[7] = -3;  // an empty slot marked negative does not count
    // Slots 0 to 5 are filled, so 50 * 7 = 350; counting slot 7 as well would give 400.
    EXPECT_EQ(calc_inn_price(LEADER), 350);
    // With no filled slot, just the extra 50 remains.
    EXPECT_EQ(calc_inn_price(0), 50);
}

TEST_F(TownServices, GuestBedsOnTheMapOrItsFloorsAndNotTakenByOthers) {
    // Writes a guest bed at cell 40 of the given interior. The link holds the leader who has the
    // bed, and 0 marks it free.
    auto bed = [](int row, int interior, int link) {
        g_map_objects[row].code = 1000000 + BED_SUBTYPE_GUEST * 1000;
        g_map_objects[row].location = 10000000 + interior * 10000 + 40;
        g_map_objects[row].link = link;
    };
    constexpr int GUEST = 99, UPSTAIRS_GUEST = 98;
    items_test::make_character(GUEST);
    items_test::make_character(UPSTAIRS_GUEST);
    g_characters[GUEST].location = 10000000 + INN * 10000 + 72;  // asleep below his bed
    g_characters[UPSTAIRS_GUEST].location = 10000000 + (INN + 1) * 10000 + 72;
    g_characters[LEADER].location = 10000000 + INN * 10000 + 80;  // the party has come back
    // This link makes interior 41 a floor of the inn, which is why a search that names building 40
    // also finds the bed in row 4.
    g_interiors[INN + 1].parent_interior = INN;
    bed(3, INN, GUEST);   // another leader's, who lodges here
    bed(4, INN + 1, 0);   // free, on an upper floor of the inn
    bed(5, INN, LEADER);  // the party's own from last night
    // Row 3 is held by a guest who is still in the inn, so the search passes it and stops at row
    // 4, before it reaches the leader's own bed in row 5.
    EXPECT_EQ(find_free_bed(LEADER, INN, MAP_KIND_INTERIOR), 4);
    EXPECT_EQ(find_free_bed(7, INN, MAP_KIND_INTERIOR), 4);
    g_map_objects[4].link = UPSTAIRS_GUEST;
    // With rows 3 and 4 held by others, the leader falls back on the bed already linked to him.
    EXPECT_EQ(find_free_bed(LEADER, INN, MAP_KIND_INTERIOR), 5);
    // For character 7 that same bed is taken, because the leader's location is still inside the
    // inn.
    EXPECT_EQ(find_free_bed(7, INN, MAP_KIND_INTERIOR), 0);
    // The number 40 with another map kind matches no bed: map number and kind count together.
    EXPECT_EQ(find_free_bed(LEADER, INN, MAP_KIND_WORLD), 0);

    // A guest who has moved on leaves his bed to others; so does one who is no more.
    g_characters[GUEST].location = 1000000 + PLACE * 10000 + 300;
    EXPECT_EQ(find_free_bed(7, INN, MAP_KIND_INTERIOR), 3);
    g_characters[GUEST].location = 10000000 + INN * 10000 + 72;
    // Moving the guest back closes row 3 again, so the next result can come from the upstairs
    // guest's state alone.
    EXPECT_EQ(find_free_bed(7, INN, MAP_KIND_INTERIOR), 0);
    // His location still points into the inn; state 0 is enough to release the bed.
    g_characters[UPSTAIRS_GUEST].state = 0;
    EXPECT_EQ(find_free_bed(7, INN, MAP_KIND_INTERIOR), 4);
}

// ST recovers at twice the rate of HP and MP, and fractions are cut. At 3 %, HP gains 3 of 3.6 (10
// to 13), MP 1 of 1.8 (10 to 11), and ST at 6 % gains 5 of 5.4 (10 to 15).
TEST_F(TownServices, RecoveryRatesByModeAndPlace) {
    struct Case {
        int mode, location, march, light;
        int hp, mp, st, sleepiness;
    };
    // Stats 120 / 60 / 90 start at 10 each, sleepiness 200.
    const Case cases[] = {
        {SLEEP_MODE_INN, area_code(PLAYER_CELL), 0, 0, 28, 19, 37, 168},            // 15 %, 30 %, -32
        {SLEEP_MODE_BED, 5000, 0, 0, 22, 16, 28, 200},                              // world: 10 %, 20 %, none
        {SLEEP_MODE_RESTING, 5000, 0, 0, 13, 11, 15, 193},                          // world, no march: 3 %
        {SLEEP_MODE_RESTING, 5000, 1, 0, 16, 13, 19, 190},                          // world on a march: 5 %
        {SLEEP_MODE_RESTING, area_code(PLAYER_CELL), 0, 0, 16, 13, 19, 190},        // lit area: 5 %
        {SLEEP_MODE_RESTING, area_code(PLAYER_CELL), 0, 2000000, 13, 11, 15, 193},  // dark: 3 %
    };
    for (const Case& c : cases) {
        CharacterRecord& ch = g_characters[SECOND];
        CharacterStatsRecord& st = g_character_stats[SECOND];
        // Recovery adds to the current values, so they go back to 10 before the next case.
        st.current_hp = st.current_mp = st.current_st = 10;
        set_character_needs(ch, 400, 200);
        // Place and march are set on the leader although SECOND is the one who recovers: the rate
        // depends on where the party leader is.
        g_characters[LEADER].location = c.location;
        g_characters[LEADER].march_state = c.march * 10000;
        g_area_places[AREA].light = c.light;
        apply_sleep_recovery(SECOND, c.mode);
        EXPECT_EQ(st.current_hp, c.hp) << c.mode << " " << c.location;
        EXPECT_EQ(st.current_mp, c.mp) << c.mode;
        EXPECT_EQ(st.current_st, c.st) << c.mode;
        EXPECT_EQ(character_sleepiness(ch), c.sleepiness) << c.mode;
        // An inn night also clears hunger; a plain bed or a rest leaves it at 400.
        EXPECT_EQ(character_hunger(ch), c.mode == SLEEP_MODE_INN ? 0 : 400) << c.mode;
    }
    // Full stats stay at their maximum.
    apply_sleep_recovery(THIRD, SLEEP_MODE_INN);
    EXPECT_EQ(g_character_stats[THIRD].current_hp, 120);
}

TEST_F(TownServices, RestPointsHealInjuryAtMostFiveAndAreDroppedWhenHealed) {
    CharacterRecord& c = g_characters[SECOND];
    c.base_vit = 400;  // 1220 points an hour: capped at 999
    set_character_status(c, STATUS_INJURY, 30);
    apply_sleep_recovery(SECOND, SLEEP_MODE_BED);
    // One point of injury costs 100 rest points, and at most five heal in a call: 30 - 5 = 25,
    // with 999 - 500 = 499 points kept for later.
    EXPECT_EQ(character_status(c, STATUS_INJURY), 25);
    EXPECT_EQ(character_rest_points(c), 499);

    // Two points of injury use 200 of the 999 points. The remaining 799 would stay on the record
    // if a full cure did not clear them.
    set_character_status(c, STATUS_INJURY, 2);
    set_character_rest_points(c, 0);
    apply_sleep_recovery(SECOND, SLEEP_MODE_BED);
    EXPECT_EQ(character_status(c, STATUS_INJURY), 0);
    EXPECT_EQ(character_rest_points(c), 0);  // what was left over is dropped

    // Resting heals by Vit / 6.
    set_character_status(c, STATUS_INJURY, 90);
    // 30 / 6 = 5, so the injury goes from 90 to 85.
    c.base_vit = 30;
    apply_sleep_recovery(SECOND, SLEEP_MODE_RESTING);
    EXPECT_EQ(character_status(c, STATUS_INJURY), 85);
}

TEST_F(TownServices, AFullInnRefusesBeforeAnyQuestionOrPayment) {
    g_characters[LEADER].gold = 1000;
    // No bed exists in this test, which counts as full. Keys are armed to confirm, so a question
    // opened by mistake would be accepted and show up as missing Gold.
    answer_yes();
    EXPECT_EQ(stay_at_inn(KEEPER), 0);
    EXPECT_EQ(g_characters[LEADER].gold, 1000);
    EXPECT_EQ(g_characters[KEEPER].gold, 0);
    EXPECT_EQ(last_log(), "空いている客室がありません。");
    EXPECT_EQ(played(96), 1);
}

TEST_F(TownServices, InnStayPaysTheKeeperAndSleepsThePartyBelowTheBed) {
    g_map_objects[9].code = 1000000 + BED_SUBTYPE_GUEST * 1000;
    g_map_objects[9].location = 10000000 + INN * 10000 + 40;
    // The price counts filled slots, so the slot has to be emptied as well as the count lowered.
    g_parties[LEADER].members[2] = 0;  // a party of two
    g_parties[LEADER].count = 2;
    // Two members cost 50 * 3 = 150, one more than he has.
    g_characters[LEADER].gold = 149;
    EXPECT_EQ(stay_at_inn(KEEPER), 0);  // short of Gold: refused before the question
    EXPECT_EQ(last_log(), "Goldが足りません");

    g_characters[LEADER].gold = 1200;
    // With enough Gold the question does open; declining it must leave the purse as it was.
    answer_no();
    EXPECT_EQ(stay_at_inn(KEEPER), 0);
    EXPECT_EQ(g_characters[LEADER].gold, 1200);

    // A static can be used in the lambda below without a capture. It is set to -1 separately
    // because its initializer would run just once if the test were repeated.
    static int seen_activity;
    seen_activity = -1;
    // The sleep is over when stay_at_inn returns, so the activity is sampled from inside the
    // simulated time. Afterwards SECOND is idle again.
    g_world_clock_trace = [](int routine) {
        if (routine == CLOCK_SIMULATE_CHARACTERS_STEP)
            seen_activity = character_activity(g_characters[SECOND]);
    };
    g_scene = SCENE_FIELD;
    // The party's cell counts it; the count follows the party to the cell below the bed.
    g_area_cells[AREA][PLAYER_CELL].terrain = 1;
    answer_yes();
    EXPECT_EQ(stay_at_inn(KEEPER), 1);
    // The low three digits of terrain hold the count. It drops to 0 on the area cell and becomes 1
    // one row below the bed, at cell 40 + map width; the party of two adds 1, not 2.
    EXPECT_EQ(g_area_cells[AREA][PLAYER_CELL].terrain % 1000, 0);
    EXPECT_EQ(find_map_cell(INN, MAP_KIND_INTERIOR, 40 + INTERIOR_MAP_WIDTH)->terrain % 1000, 1);
    // The trace is a global hook and is taken off before later code can run the clock with it.
    g_world_clock_trace = nullptr;
    EXPECT_EQ(g_characters[LEADER].gold, 1050);
    // The 150 Gold goes to the keeper's own purse, unlike a shop sale, which pays the building's
    // cash box.
    EXPECT_EQ(g_characters[KEEPER].gold, 150);
    EXPECT_EQ(seen_activity, ACTIVITY_ASLEEP);
    EXPECT_EQ(character_activity(g_characters[SECOND]), ACTIVITY_IDLE);
    // The bed stays linked after the party wakes, which is how find_free_bed can give it back to
    // the same leader.
    EXPECT_EQ(g_map_objects[9].link, LEADER);
    EXPECT_EQ(g_characters[SECOND].location, 10000000 + INN * 10000 + 40 + INTERIOR_MAP_WIDTH);
    EXPECT_EQ(character_hunger(g_characters[SECOND]), 0);
}

// ---------------------------------------------------------------- meals

TEST_F(TownServices, MealQualityPicksTheFood) {
    // Pairs of quality and food type, placed on both sides of the first steps: 4 still gives 29
    // and 5 gives 109. From 50 upwards the food stays 118.
    const int table[][2] = {{0, 29},   {4, 29},   {5, 109},  {9, 109},  {10, 106}, {19, 106},
                            {20, 113}, {30, 114}, {40, 115}, {49, 115}, {50, 118}, {400, 118}};
    for (const auto& row : table) EXPECT_EQ(meal_food_type(row[0]), row[1]) << row[0];
    // Skills are stored in hundredths, so 1050 is level 10 and the cook's quality is 10.
    g_character_growth[KEEPER][SKILL_COOKING] = 1050;
    EXPECT_EQ(meal_quality(KEEPER, 5000), 10);
    EXPECT_EQ(meal_quality(0, 5000), 1);  // no cook on the world map
    g_area_places[AREA].kind = PLACE_KIND_SETTLEMENT;
    g_area_places[AREA].commerce_food = 1000;  // Food 10.00
    // Without a cook, the food figure of the settlement sets the quality: 1000 / 100 = 10.
    EXPECT_EQ(meal_quality(0, area_code(PLAYER_CELL)), 10);
}

TEST_F(TownServices, PackingStopsAtAFullBagAndChargingStopsAtZero) {
    // These are the foods that meal_food_type returns for qualities 0 to 9, so a poor meal has a
    // defined type to create.
    for (int t : {29, 109}) items_test::define_type(t, ITEM_KIND_FOOD, 10);
    fill_bag(98);
    // The last argument 1 packs the food instead of having it eaten. Three members get one piece
    // apiece, but 98 + 2 already reaches the limit of 100.
    serve_meal(LEADER, 0, MEAL_PRICE_FREE, 1);
    EXPECT_EQ(bag_count(), 100);  // the third member gets nothing

    g_characters[SECOND].gold = 100;  // a party of three owes 150
    serve_meal(SECOND, 0, MEAL_PRICE_CHARGED, 0);
    // The charge is limited to what he has: 100 against 150 ends at 0, not at -50.
    EXPECT_EQ(g_characters[SECOND].gold, 0);
}

// A meal is eaten where it is served: whatever portions the food has, no item row stays taken
// after it (the rows it made have no container and no owner).
TEST_F(TownServices, AMealEatenAtOnceLeavesNoItemRowBehind) {
    // Type 0 marks a free row, so this counts the occupied ones; row 0 is left out.
    const auto rows_in_use = [] {
        int n = 0;
        for (int r = 1; r < ITEM_ROWS; ++r) n += g_items[r].type != 0 ? 1 : 0;
        return n;
    };
    // durability current | max | single-use flag: one portion used up, several portions,
    // several portions of a food that is never used up
    for (int durability : {1001001, 3003001, 10010000}) {
        items_test::define_type(29, ITEM_KIND_FOOD, 10);
        // Read from the right in groups of three digits, 3003001 is flag 1, max 3 and current 3;
        // 10010000 is flag 0, max 10 and current 10.
        g_item_types[29].durability = durability;
        const int before = rows_in_use();
        serve_meal(LEADER, 0, MEAL_PRICE_QUIET, 0);
        EXPECT_EQ(rows_in_use(), before) << durability;
    }
}

TEST_F(TownServices, EateryMealsAreChargedPerMemberAndKitchensServeInsiders) {
    items_test::define_type(29, ITEM_KIND_FOOD, 10);
    const int eatery = 41;
    g_interiors[eatery].building_kind = 14;
    // The keeper's home is still building 40. The building kind that decides the meal is that of
    // 41, where the party stands.
    for (int c : {LEADER, SECOND, THIRD}) g_characters[c].location = 10000000 + eatery * 10000 + 100;
    // An eatery takes 30 Gold a member, 90 for three, so 89 is refused and 200 leaves 110.
    g_characters[LEADER].gold = 89;
    EXPECT_EQ(order_meal(LEADER, KEEPER), 0);
    EXPECT_EQ(g_characters[LEADER].gold, 89);
    g_characters[LEADER].gold = 200;
    answer_yes();
    EXPECT_EQ(order_meal(LEADER, KEEPER), 1);
    EXPECT_EQ(g_characters[LEADER].gold, 110);

    // A hall kitchen (kind 8) is free, but only for its own force.
    g_interiors[eatery].building_kind = 8;
    // The superior is stored times 10000, so this puts the keeper under character 77.
    g_characters[KEEPER].superiors = 77 * 10000;
    g_characters[77].state = CHARACTER_STATE_NORMAL;
    EXPECT_EQ(order_meal(LEADER, KEEPER), 0);  // the keeper serves ruler 77, the player nobody
    // Keeper and player now both have no superior, which counts as the same force.
    g_characters[KEEPER].superiors = 0;
    const int bag = bag_count();
    EXPECT_EQ(order_meal(LEADER, KEEPER), 1);
    EXPECT_EQ(g_characters[LEADER].gold, 110);
    EXPECT_EQ(bag_count(), bag);  // eaten, not packed
}

TEST_F(TownServices, LunchBoxPacksOneFoodAMemberOrIsRefusedWhenTheBagIsFull) {
    items_test::define_type(29, ITEM_KIND_FOOD, 10);
    fill_bag(100);
    take_lunch_box(LEADER, KEEPER);
    EXPECT_EQ(last_log(), "共有品に空きがないので受け取れません。");
    // The refusal leaves the flag at 0; it becomes 1 when the boxes are really handed over.
    EXPECT_EQ(g_lunch_box_taken, 0);
    while (bag_count() > 10) delete_item(g_character_items[LEADER].shared_bag[0]);
    take_lunch_box(LEADER, KEEPER);
    // One piece for each of the three members: 10 + 3 = 13. The new ones go to the end, so index
    // 12 holds a lunch.
    EXPECT_EQ(bag_count(), 13);
    EXPECT_EQ(g_items[g_character_items[LEADER].shared_bag[12]].type, 29);
    EXPECT_EQ(last_log(), "弁当が共有品に入りました。");
    EXPECT_EQ(played(97), 1);
    EXPECT_EQ(g_lunch_box_taken, 1);
}

// ---------------------------------------------------------------- tuition

TEST_F(TownServices, TeacherOnDutyFromNineToSix) {
    g_characters[KEEPER].job = JOB_TRAINER * 1000000;
    // Both ends are included: hour 18 is still on duty and hour 19 is not.
    const int hours[][2] = {{8, 0}, {9, 1}, {18, 1}, {19, 0}};
    for (const auto& h : hours) {
        g_clock_hour = h[0];
        EXPECT_EQ(is_teacher_on_duty(KEEPER), h[1]) << h[0];
    }
    g_characters[KEEPER].job = JOB_ARMS_SMITH * 1000000;
    EXPECT_EQ(is_teacher_on_duty(KEEPER), 0);
}

TEST_F(TownServices, ArtConditionsAndTheirTexts) {
    // Fills the art's row and also returns a copy of it. The copy goes straight into the condition
    // check, while the row stays for build_art_condition_text, which looks the art up by number.
    auto art = [](int id, int kind, int level) {
        ArtRecord& a = g_art_types[id];
        a = ArtRecord{};
        a.art_type = id;
        a.weapon_kind = kind;
        a.grade = level;
        a.item_rule = 10000;
        std::snprintf(g_art_type_names[id], ART_NAME_BYTES, "art%d", id);
        std::snprintf(g_art_type_descriptions[id], ART_DESCRIPTION_BYTES, "%s", "説明");
        return a;
    };
    CharacterRecord& c = g_characters[SECOND];
    c.gold = 3000;
    g_character_growth[SECOND][SKILL_SWORD] = 1200;
    int r = 0, f = 0;
    // Grade 3 asks for skill level 3 * 4 = 12 and a fee of 3 * 1000. Growth 1200 is level 12, so
    // skill and Gold both just suffice; r and f return the two requirements.
    EXPECT_EQ(check_art_condition(SECOND, art(50, 1, 3), &r, &f), 1);
    EXPECT_EQ(r, 12);
    EXPECT_EQ(f, 3000);
    EXPECT_EQ(check_art_condition(SECOND, art(51, 1, 4), &r, &f), 0);  // sword 16 and 4000 Gold
    // Level 2 asks for 10 and takes any magic as well.
    EXPECT_EQ(check_art_condition(SECOND, art(52, 30, 2), &r, &f), 0);
    EXPECT_EQ(r, 10);
    // A different magic skill at level 10 meets the condition, so the art's own element is not
    // required.
    g_character_growth[SECOND][SKILL_FIRE + 4] = 1000;
    EXPECT_EQ(check_art_condition(SECOND, art(52, 30, 2), &r, &f), 1);
    // The common arts: no condition and 1500.
    EXPECT_EQ(check_art_condition(SECOND, art(170, 29, 5), &r, &f), 1);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(f, 1500);
    // Having no skill condition does not waive the fee: one Gold short still fails.
    c.gold = 1499;
    EXPECT_EQ(check_art_condition(SECOND, art(170, 29, 5), &r, &f), 0);
    EXPECT_EQ(check_art_condition(SECOND, art(53, 99, 1), &r, &f), 0);  // a kind without a skill

    char name[ART_CONDITION_NAME_BYTES], text[ART_CONDITION_TEXT_BYTES];
    build_art_condition_text(50, text, SECOND, name);
    EXPECT_STREQ(name, "art50");
    EXPECT_STREQ(text, "説明：習得条件　剣Lv12以上　授業料3000Gold");
    // At grade 1 the text names no particular skill, even for a sword art; the level is 1 * 4.
    art(54, 1, 1);
    build_art_condition_text(54, text, SECOND, name);
    EXPECT_STREQ(text, "説明：習得条件　いずれかの術Lv4以上　授業料1000Gold");
    // Kind 0 gives a bare level without a skill name: 5 * 4 = 20.
    art(55, 0, 5);
    build_art_condition_text(55, text, SECOND, name);
    EXPECT_STREQ(text, "説明：習得条件　Lv20以上　授業料5000Gold");
    build_art_condition_text(170, text, SECOND, name);
    EXPECT_STREQ(text, "説明：習得条件　なし　授業料1500Gold");
    // A long description is cut at a whole character within 128 bytes.
    std::memset(g_art_type_descriptions[56], 0, ART_DESCRIPTION_BYTES);
    // The bound leaves the last byte zero from the memset, so the description is still a
    // terminated string.
    for (int k = 0; k + 2 < ART_DESCRIPTION_BYTES; k += 2)
        std::memcpy(g_art_type_descriptions[56] + k, "剣", 2);
    art(57, 26, 9);
    // Copied after art(), which would otherwise overwrite it with its own short description.
    std::memcpy(g_art_type_descriptions[57], g_art_type_descriptions[56], ART_DESCRIPTION_BYTES);
    build_art_condition_text(57, text, SECOND, name);
    EXPECT_LE(std::strlen(text), 127u);
    EXPECT_EQ(std::strlen(text) % 2, 0u);  // only two-byte characters: none was split
}

TEST_F(TownServices, TuitionRefusesAFullArtListAndATeacherWithNothingNew) {
    // Eight learned arts fill the list, and that is checked before the teacher's arts are looked
    // at.
    for (int s = 0; s < 8; ++s) g_arts[SECOND][s].art_type = 100 + s;
    EXPECT_EQ(run_arts_tuition(SECOND, KEEPER), 0);
    EXPECT_EQ(last_log(), "これ以上アーツを習得できません。");
    // Freeing one slot gets past the first refusal. The teacher's single art, 100, is still known
    // from slot 0, so nothing is left to teach.
    g_arts[SECOND][7].art_type = 0;
    g_arts[KEEPER][0].art_type = 100;  // known already
    g_arts[KEEPER][0].item_rule = 10000;
    EXPECT_EQ(run_arts_tuition(SECOND, KEEPER), 0);
    EXPECT_EQ(last_log(), "習得可能なアーツがありません。");
    std::memset(g_arts[SECOND], 0, sizeof g_arts[SECOND]);
    std::memset(g_arts[KEEPER], 0, sizeof g_arts[KEEPER]);
}

// ---------------------------------------------------------------- shops

TEST_F(TownServices, BuyingPaysTheCashBoxAndSellingTakesFromIt) {
    const int sword = stock(items_test::SWORD);  // value 500, full condition
    const int price = shop_trade_price(STORE_MODE_CHARACTER, TRADE_BUY, LEADER, KEEPER, sword);
    EXPECT_EQ(price, 500);
    g_characters[LEADER].gold = price - 1;
    EXPECT_EQ(shop_trade(STORE_MODE_CHARACTER, INN, LEADER, KEEPER, sword, TRADE_BUY), 0);
    EXPECT_EQ(last_log(), "Goldが足りません");
    g_characters[LEADER].gold = price;
    answer_yes();
    EXPECT_EQ(shop_trade(STORE_MODE_CHARACTER, INN, LEADER, KEEPER, sword, TRADE_BUY), 1);
    EXPECT_EQ(g_characters[LEADER].gold, 0);
    // In character mode the money goes to the cash box of the building passed as second argument.
    // The item row itself moves from the stock to the buyer and is not copied.
    EXPECT_EQ(g_interiors[INN].gold, 500);
    EXPECT_EQ(g_character_items[LEADER].own[0], sword);
    EXPECT_EQ(g_character_items[KEEPER].stock_count, 0);

    // Sold back at a quarter.
    EXPECT_EQ(shop_trade(STORE_MODE_CHARACTER, INN, LEADER, KEEPER, sword, TRADE_SELL), 1);
    // 500 / 4 = 125, taken out of the same cash box: 500 - 125 = 375.
    EXPECT_EQ(g_characters[LEADER].gold, 125);
    EXPECT_EQ(g_interiors[INN].gold, 375);
    EXPECT_EQ(g_character_items[KEEPER].shop_stock[0], sword);
}

TEST_F(TownServices, TheTalkMenusShopPaysTheKeepersBuildingNotThePlaceRow) {
    // The player stands on area map 70; the keeper's home is building 40.
    const int sword = stock(items_test::SWORD);
    g_characters[LEADER].gold = 1000;
    g_close_menus = 0;
    // Fixed pumps instead of a repeating press: two RETURNs are enough to buy the sword, and the
    // later ESCAPE closes the screen so that the call returns.
    headless::set_pump_callback([](int pump, int) {
        headless::set_key(KEY_INPUT_RETURN, pump == 6 || pump == 14);
        headless::set_key(KEY_INPUT_ESCAPE, pump == 24);
    });
    open_keeper_shop(KEEPER);
    EXPECT_EQ(g_items[sword].owner, LEADER);
    EXPECT_EQ(g_interiors[INN].gold, 500);
    // Area map 70 and interior 70 share a number, so using the player's map as a building would
    // put the money in this row.
    EXPECT_EQ(g_interiors[AREA].gold, 0);

    // A keeper who has no building and a player on the map: no cash box, no screen.
    g_characters[KEEPER].home = area_code(PLAYER_CELL);
    const int pumps = headless::pump_count();
    open_keeper_shop(KEEPER);
    // An unchanged pump count shows that no frame ran, so the screen did not open.
    EXPECT_EQ(headless::pump_count(), pumps);
}

TEST_F(TownServices, AShortCashBoxBuysForAllItHoldsAndAFullStockBuysNothing) {
    // 2000 / 4 = 500, more than the 300 put in the cash box below.
    items_test::define_type(items_test::SWORD, ITEM_KIND_SWORD, 2000);  // sells for 500
    const int sword = give(LEADER, items_test::SWORD);
    g_interiors[INN].gold = 300;
    answer_yes();
    EXPECT_EQ(shop_trade(STORE_MODE_CHARACTER, INN, LEADER, KEEPER, sword, TRADE_SELL), 1);
    // The leader accepts the 300 that is there and gives up the sword for it.
    EXPECT_EQ(g_characters[LEADER].gold, 300);
    EXPECT_EQ(g_interiors[INN].gold, 0);

    // Another seller does not sell short.
    const int other = give(SECOND, items_test::SWORD);
    g_interiors[INN].gold = 300;
    EXPECT_EQ(shop_trade(STORE_MODE_CHARACTER, INN, SECOND, KEEPER, other, TRADE_SELL), 0);
    EXPECT_EQ(g_interiors[INN].gold, 300);

    while (g_character_items[KEEPER].stock_count < SHOP_STOCK_FULL) stock(items_test::ORE);
    // Plenty of Gold, so the full stock is the one reason left to refuse.
    g_interiors[INN].gold = 100000;
    const int herb = give(LEADER, items_test::HERB);
    EXPECT_EQ(shop_trade(STORE_MODE_CHARACTER, INN, LEADER, KEEPER, herb, TRADE_SELL), 0);
    EXPECT_EQ(g_items[herb].owner, LEADER);
}

TEST_F(TownServices, PlaceTradesCheckTheStoreAndMakeTheItemBeforePaying) {
    g_area_places[PLACE].gold = 10000;
    g_area_places[PLACE].lord = LEADER;
    const int sword = stock(items_test::SWORD);
    // Filling the last slot alone is enough to count as full, though the slots before it are
    // empty.
    g_place_stores[PLACE][PLACE_STORE_SLOTS - 1] = 12345;  // the store is full
    EXPECT_EQ(shop_trade(STORE_MODE_TERRITORY, 1, PLACE, KEEPER, sword, TRADE_BUY), 0);
    EXPECT_EQ(last_log(), "倉庫に空きがありません。");
    g_place_stores[PLACE][PLACE_STORE_SLOTS - 1] = 0;
    // In territory mode the third argument is the place that trades, not a character, and its own
    // Gold pays.
    EXPECT_EQ(shop_trade(STORE_MODE_TERRITORY, 1, PLACE, KEEPER, sword, TRADE_BUY), 1);
    EXPECT_EQ(g_area_places[PLACE].gold, 10000 - 750);  // 150 % of a non-speciality
    EXPECT_EQ(g_characters[KEEPER].gold, 750);
    // The store receives a newly made item of the same type. The merchant keeps his piece, which
    // is offered again below.
    const int bought = g_place_stores[PLACE][0];
    EXPECT_EQ(g_items[bought].type, items_test::SWORD);

    // The item table is full: no item, no payment.
    for (int row = 1; row < ITEM_ROWS; ++row)
        if (g_items[row].type == 0) g_items[row].type = items_test::ORE;
    EXPECT_EQ(shop_trade(STORE_MODE_TERRITORY, 1, PLACE, KEEPER, sword, TRADE_BUY), 0);
    EXPECT_EQ(g_area_places[PLACE].gold, 9250);
    // Frees the filler rows again: ore without a container. Items that are stored somewhere keep
    // their rows.
    for (int row = 1; row < ITEM_ROWS; ++row)
        if (g_items[row].type == items_test::ORE && get_container_kind(g_items[row]) == 0)
            g_items[row].type = 0;
    // The rows were changed directly and not through the item functions, so a remembered row
    // position has to be dropped as well.
    forget_item_row_hint();

    // Selling: the price is cut to the merchant's Gold, the item deleted.
    answer_yes();
    g_characters[KEEPER].gold = 60;
    EXPECT_EQ(shop_trade(STORE_MODE_TERRITORY, 1, PLACE, KEEPER, bought, TRADE_SELL), 1);
    // The merchant can pay just 60, so the place gets 9250 + 60 = 9310.
    EXPECT_EQ(g_area_places[PLACE].gold, 9310);
    EXPECT_EQ(g_characters[KEEPER].gold, 0);
    EXPECT_EQ(g_items[bought].type, 0);
    EXPECT_EQ(g_place_stores[PLACE][0], 0);
}

TEST_F(TownServices, ListsSortPriceAndFlagTheirEntries) {
    items_test::define_type(61, ITEM_KIND_SWORD, 100);
    g_item_types[61].rarity = 5;
    stock(items_test::ORE);
    stock(items_test::SWORD);
    stock(61);
    static ShopList list;
    // A page left over from an earlier list; building a new one must go back to page 0.
    list.page = 3;
    g_characters[LEADER].gold = 120;
    EXPECT_EQ(build_shop_lists(LEADER, KEEPER, TRADE_BUY, STORE_MODE_CHARACTER, list), 3);
    EXPECT_EQ(list.page, 0);
    EXPECT_EQ(g_items[list.entries[0].item].type, 61);  // kind 1, rarity 5 first
    EXPECT_EQ(g_items[list.entries[1].item].type, items_test::SWORD);
    EXPECT_EQ(g_items[list.entries[2].item].type, items_test::ORE);
    // 120 Gold covers the price of 100 but not the 500 of the plain sword.
    EXPECT_EQ(list.entries[0].state, SHOP_ENTRY_TRADABLE);
    EXPECT_EQ(list.entries[1].state, SHOP_ENTRY_UNAFFORDABLE);

    const int worn = give(LEADER, items_test::SWORD);
    // Worn equipment stays in the sell list and can be traded; it just carries the equipped flag.
    g_characters[LEADER].equipment[0] = worn;
    const int bound = give(LEADER, items_test::SWORD, false, true, true);
    EXPECT_EQ(build_shop_lists(LEADER, KEEPER, TRADE_SELL, STORE_MODE_CHARACTER, list), 2);
    for (int k = 0; k < 2; ++k) {
        const ShopEntry& e = list.entries[k];
        EXPECT_EQ(e.equipped, e.item == worn ? 1 : 0);
        EXPECT_EQ(e.state, e.item == bound ? SHOP_ENTRY_UNSELLABLE : SHOP_ENTRY_TRADABLE);
    }

    // 41 items make two pages. A place lists only what is still stored at it.
    for (int k = 0; k < 41; ++k) create_item(items_test::ORE, PLACE, CREATE_ITEM_PLACE_STORE);
    const int gone = g_place_stores[PLACE][3];
    // The item now belongs to SECOND, but the place's slot still holds its row number. The list
    // checks the item's own container and skips it: 41 - 1 = 40.
    set_item_container(g_items[gone], CONTAINER_OWN, 1);
    g_items[gone].owner = SECOND;
    EXPECT_EQ(build_shop_lists(PLACE, KEEPER, TRADE_SELL, STORE_MODE_TERRITORY, list), 40);
    for (int k = 0; k < 40; ++k) EXPECT_NE(list.entries[k].item, gone);
    create_item(items_test::ORE, PLACE, CREATE_ITEM_PLACE_STORE);
    EXPECT_EQ(build_shop_lists(PLACE, KEEPER, TRADE_SELL, STORE_MODE_TERRITORY, list), 41);
    // Pages count from 0 and hold 40 entries, so the 41st opens page 1.
    EXPECT_EQ(list.last_page, 1);
}

}  // namespace
