// Town errands, training and learning arts on a small town: a training hall with its
// trainer, an arms shop and a general store on area map 70, and a trainee of the world.
#include <gtest/gtest.h>

#include <cstring>

#include "field/model/location.h"
#include "items/recipes.h"
#include "state/government.h"
#include "talk/arts_tuition.h"
#include "talk/talk_fixture.h"
#include "world_ai/npc_ai.h"
#include "world_ai/town_errands.h"

namespace {

using namespace talk_test;

// Drives trainees through town life on a small map: choosing an errand, walking to its building,
// and there training for experience and skill or paying to learn an art. The fixture builds three
// buildings with their keepers, and the tests call the steps separately, from the training formula
// up to run_town_errands. The steps share the trainee's record: policy_state holds the errand,
// link the target spot, and ai_wait the pause afterwards. Tests that depend on chance queue the
// random draw first, and loops over cases wipe whatever the previous case left in growth,
// equipment or arts.
constexpr int TRAINEE = 5;
constexpr int TRAINER = 23;
constexpr int SMITH = 24;
constexpr int GROCER = 25;
constexpr int HALL = 42;
constexpr int ARMS = 41;
constexpr int STORE = 43;
constexpr int DOOR = 5 * INTERIOR_MAP_WIDTH + 10;
// Four rows from the door in the same column, so it is a different cell from the one the player
// stands on in the effect test.
constexpr int SPOT = DOOR + 4 * INTERIOR_MAP_WIDTH;
constexpr int BOW = 12;          // item kind 6
constexpr int AXE = 13;          // item kind 5
constexpr int ODD_WEAPON = 14;   // item kind 10
constexpr int BAND = 15;         // an accessory carrying trait 43
constexpr int COMMON_ART = 170;  // every trainer's art: no skill, 1500 Gold
constexpr int SWORD_ART = 101;   // grade 1, sword skill 4

int inside(int building, int cell) { return make_location(MAP_KIND_INTERIOR, cell, building); }

class TownErrands : public TalkTest {
  protected:
    int saved_hour_ = 0;
    void SetUp() override {
        TalkTest::SetUp();
        std::memset(g_arts, 0, sizeof g_arts);
        std::memset(g_art_types, 0, sizeof g_art_types);
        std::memset(g_map_effects, 0, sizeof g_map_effects);
        saved_hour_ = g_clock_hour;
        // Within the errand hours 13 to 17, so tests that leave the clock alone are not refused
        // because of the time.
        g_clock_hour = 14;
        g_area_places[AREA].kind = PLACE_KIND_TOWN;
        std::memset(g_place_interiors[AREA], 0, sizeof g_place_interiors[AREA]);
        g_place_interiors[AREA][0] = ARMS;
        g_place_interiors[AREA][1] = HALL;
        g_place_interiors[AREA][2] = STORE;
        building(ARMS, 1, SMITH, JOB_ARMS_SMITH);
        building(HALL, 10, TRAINER, JOB_TRAINER);
        building(STORE, 4, GROCER, JOB_GENERAL_STORE);
        // Set after building(), which makes the keeper's character anew. With the trainee at 39
        // the level gap is 6.
        g_characters[TRAINER].level = 45;
        items_test::make_character(TRAINEE);
        g_characters[TRAINEE].job = JOB_ADVENTURER * 1000000;
        // One below 40, the lowest level at which the cases below expect no experience.
        g_characters[TRAINEE].level = 39;
        g_characters[TRAINEE].location = inside(HALL, SPOT);
        items_test::define_type(BOW, ITEM_KIND_BOW, 100);
        items_test::define_type(AXE, ITEM_KIND_AXE, 100);
        items_test::define_type(ODD_WEAPON, 10, 100);
        items_test::define_type(BAND, ITEM_KIND_ACCESSORY, 100);
        // The trait is packed into the millions of traits_art, as the job is in the job field.
        g_item_types[BAND].traits_art = TRAINING_TRAIT * 1000000;
        art_type(COMMON_ART, 0, 1);
        art_type(SWORD_ART, 1, 1);
    }
    void TearDown() override {
        g_clock_hour = saved_hour_;
        std::memset(g_place_interiors[AREA], 0, sizeof g_place_interiors[AREA]);
        std::memset(g_map_effects, 0, sizeof g_map_effects);
        std::memset(g_arts, 0, sizeof g_arts);
        TalkTest::TearDown();
    }
    // Ties building and keeper together in both directions: the row names the keeper as its lord,
    // and the keeper lives and stands inside the row. Training finds its trainer through that lord
    // field, as the test that zeroes it shows.
    static void building(int row, int type, int keeper, int job) {
        g_interiors[row].parent = AREA;
        g_interiors[row].kind = 1;
        g_interiors[row].building_kind = type;
        g_interiors[row].lord = keeper;
        g_interiors[row].members[0] = DOOR * 10000;
        items_test::make_character(keeper);
        g_characters[keeper].job = job * 1000000;
        g_characters[keeper].home = inside(row, 3);
        g_characters[keeper].location = inside(row, 3);
    }
    static void art_type(int id, int weapon_kind, int grade) {
        ArtTypeRecord& a = g_art_types[id];
        a.art_type = id;
        a.weapon_kind = weapon_kind;
        a.grade = grade;
        a.power = 50;
        a.item_rule = 10000;  // teachable
        std::snprintf(g_art_type_names[id], ART_NAME_BYTES, "art%d", id);
    }
    // The trainer's own copy of a master art, improved beyond the master.
    static void teach(int slot, int id, bool teachable = true) {
        // The power of 999 against the master's 50 lets a test tell which copy was learned.
        // Clearing item_rule touches the trainer's copy alone, so the same art can be unteachable
        // in one slot and teachable in another.
        g_arts[TRAINER][slot] = g_art_types[id];
        g_arts[TRAINER][slot].power = 999;
        if (!teachable) g_arts[TRAINER][slot].item_rule = 0;
    }
    // The item is created among the character's own belongings first, and the slot then refers to
    // it by its number.
    static int equip(int c, int type, int slot) {
        const int item = create_item(type, c, CREATE_ITEM_OWN);
        set_item_settled(g_items[item], 1);
        g_characters[c][slot] = item;
        return item;
    }
    // Returns the lowest skill with any growth, or 0 for none, so it names the trained skill only
    // if growth was wiped beforehand.
    static int grown_skill(int c) {
        for (int s = 1; s <= 26; ++s)
            if (g_character_growth[c][s] > 0) return s;
        return 0;
    }
};

TEST_F(TownErrands, TrainingExperienceFollowsTheLevelGapAndTheFactor) {
    struct Case {
        int trainer, level, r;
        bool trait;
        int gained;
    };
    // The gains fit 150 plus 10 for each level the trainer is ahead, times the factor in percent.
    // 45 against 39 gives 210, which is 231 at 110 and 294 at 140 with the trait; 20 against 39
    // gives 150 - 190 = -40, so a weaker trainer costs experience.
    for (const Case& t :
         {Case{45, 39, 10, false, 231}, Case{45, 39, 10, true, 294}, Case{20, 39, 0, false, -40},
          Case{45, 40, 10, false, 0}, Case{45, 52, 5, false, 0}}) {
        SCOPED_TRACE(testing::Message() << t.trainer << " " << t.level << " " << t.trait);
        EXPECT_EQ(
            training_experience(t.trainer, t.level, (t.trait ? 130 : 100) + t.r),
            t.level < TRAINING_LEVEL_LIMIT ? t.gained : training_experience(t.trainer, t.level, 100 + t.r));
        std::memset(&g_character_growth[TRAINEE], 0, sizeof g_character_growth[TRAINEE]);
        // Without this the band of the trait case would stay worn and raise the factor of the
        // cases after it.
        std::memset(g_characters[TRAINEE].equipment, 0, sizeof g_characters[TRAINEE].equipment);
        if (t.trait) equip(TRAINEE, BAND, SLOT_ACCESSORY_1);
        g_characters[TRAINER].level = t.trainer;
        g_characters[TRAINEE].level = t.level;
        g_character_growth[TRAINEE].experience = 100;
        g_character_growth[TRAINEE][SKILL_GREAT_SWORD] = 100;  // the one known skill
        // The draw becomes the r of the factor, so the session must gain exactly what the formula
        // gave for the same r.
        headless::queue_rand(t.r);
        do_training_session(TRAINEE);
        EXPECT_EQ(g_character_growth[TRAINEE].experience, 100 + t.gained);
        // The largest result, 100 + 294 = 394, is far below the mark for level 39, 39 x 200 + 2500
        // = 10300.
        EXPECT_EQ(g_characters[TRAINEE].level, t.level);
        EXPECT_GT(g_character_growth[TRAINEE][SKILL_GREAT_SWORD], 100);  // grows at any level
    }
}

TEST_F(TownErrands, ReachingTheLevelMarkResetsExperienceAndRaisesTheLevel) {
    g_characters[TRAINER].level = 10;
    g_characters[TRAINEE].level = 10;
    g_character_growth[TRAINEE].experience = 4400;  // the mark is 10 x 200 + 2500 = 4500
    headless::queue_rand(0);                        // + 150
    do_training_session(TRAINEE);
    // 4400 + 150 = 4550 passes the mark by 50, and that surplus is dropped, not carried into level
    // 11.
    EXPECT_EQ(g_character_growth[TRAINEE].experience, 0);
    EXPECT_EQ(g_characters[TRAINEE].level, 11);
}

TEST_F(TownErrands, WithoutKnownSkillsTheWeaponInHandIsTrained) {
    struct Case {
        int right, left, skill;
    };
    // The right hand decides whenever it holds something: the axe wins over the bow, and a weapon
    // kind without a skill trains nothing even with a bow in the left hand. The left hand counts
    // only when the right is empty, and two empty hands train martial arts.
    for (const Case& t : {Case{0, BOW, SKILL_BOW}, Case{AXE, BOW, SKILL_AXE}, Case{0, 0, SKILL_MARTIAL_ARTS},
                          Case{ODD_WEAPON, BOW, 0}}) {
        SCOPED_TRACE(t.skill);
        std::memset(&g_character_growth[TRAINEE], 0, sizeof g_character_growth[TRAINEE]);
        std::memset(g_characters[TRAINEE].equipment, 0, sizeof g_characters[TRAINEE].equipment);
        if (t.right) equip(TRAINEE, t.right, SLOT_RIGHT_HAND);
        if (t.left) equip(TRAINEE, t.left, SLOT_LEFT_HAND);
        do_training_session(TRAINEE);
        EXPECT_EQ(grown_skill(TRAINEE), t.skill);
    }
}

TEST_F(TownErrands, TrainingOnThePlayersMapShowsOneEffectAndNoneWithoutATrainer) {
    // The effect appears for a trainee on the same map as this character, so both must be in the
    // hall.
    g_characters[LEADER].location = inside(HALL, DOOR);
    do_training_session(TRAINEE);
    // The second session must not add a second row while the first effect is still there.
    do_training_session(TRAINEE);
    int rows = 0;
    for (const MapEffectRecord& e : g_map_effects) {
        if (e.kind != 12) continue;
        ++rows;
        EXPECT_EQ(e.character, TRAINEE);
        EXPECT_EQ(e.layer, 1);
    }
    EXPECT_EQ(rows, 1);

    // A hall without a keeper trains nobody.
    g_interiors[HALL].lord = 0;
    const int experience = g_character_growth[TRAINEE].experience;
    do_training_session(TRAINEE);
    EXPECT_EQ(g_character_growth[TRAINEE].experience, experience);
}

TEST_F(TownErrands, ArtsAreLearnedInMasterFormKeepingAThousandGold) {
    teach(0, SWORD_ART, false);  // not teachable
    teach(1, SWORD_ART);
    teach(2, COMMON_ART);
    // The sword art asks for sword skill, so the trainee is given some; otherwise the skill and
    // not the Gold would decide the cases.
    g_character_growth[TRAINEE][SKILL_SWORD] = 400;
    struct Case {
        int gold, learned, left;
    };
    // 1500 Gold learns nothing: the grade-1 tuition of 1000 would leave 500.
    for (const Case& t : {Case{1500, 0, 1500}, Case{2000, SWORD_ART, 1000}, Case{2499, 0, 2499},
                          Case{2500, COMMON_ART, 1000}}) {
        SCOPED_TRACE(t.gold);
        std::memset(g_arts[TRAINEE], 0, sizeof g_arts[TRAINEE]);
        // Slot 5 keeps slot 0 free, where the newly learned art is expected.
        if (t.learned == COMMON_ART || t.gold == 2499) g_arts[TRAINEE][5] = g_art_types[SWORD_ART];  // known
        g_characters[TRAINEE].gold = t.gold;
        EXPECT_EQ(try_learn_art_from_trainer(TRAINEE), t.learned != 0 ? 1 : 0);
        EXPECT_EQ(g_characters[TRAINEE].gold, t.left);
        EXPECT_EQ(g_arts[TRAINEE][0].art_type, t.learned);
        if (t.learned != 0) {
            EXPECT_EQ(g_arts[TRAINEE][0].power, 50);  // the master's, not the trainer's 999
            EXPECT_GE(ai_wait(TRAINEE), 100);
        }
    }
    // Eight known arts leave no slot to learn into.
    for (int s = 0; s < TUITION_ART_SLOTS; ++s) g_arts[TRAINEE][s] = g_art_types[SWORD_ART];
    // The common art is still unknown and 9000 Gold would pay for it, so the lack of a free slot
    // is the only thing left to refuse it.
    g_arts[TRAINEE][0].art_type = 1;
    g_characters[TRAINEE].gold = 9000;
    EXPECT_EQ(try_learn_art_from_trainer(TRAINEE), 0);
}

TEST_F(TownErrands, AtTheHallADoneErrandTrainsOrLearns) {
    g_characters[TRAINEE].policy_state = ERRAND_DONE;
    headless::queue_rand(0);  // train
    train_at_hall(TRAINEE);
    EXPECT_EQ(character_ordered_work(g_characters[TRAINEE]), TRAINING_WORK);
    EXPECT_GT(g_character_growth[TRAINEE].experience, 0);

    teach(0, COMMON_ART);
    // Clears the work left by the training above, so that the 0 checked below shows that learning
    // set no training work.
    g_characters[TRAINEE].activity = 0;
    g_characters[TRAINEE].gold = 5000;
    // The draw picks the branch: 0 above went to training, 199 tries the trainer's arts first.
    headless::queue_rand(199);  // learn first
    train_at_hall(TRAINEE);
    EXPECT_EQ(g_arts[TRAINEE][0].art_type, COMMON_ART);
    EXPECT_EQ(g_characters[TRAINEE].activity, 0);

    // An errand under way does not train.
    g_characters[TRAINEE].policy_state = ERRAND_TRAINING_HALL;
    g_character_growth[TRAINEE].experience = 0;
    train_at_hall(TRAINEE);
    EXPECT_EQ(g_character_growth[TRAINEE].experience, 0);
}

TEST_F(TownErrands, ErrandsAreChosenByLoadGoldAndJob) {
    // Out on the area map, since the fixture puts the trainee inside the hall.
    g_characters[TRAINEE].location = area_code(cell_at(20, 20));
    for (int k = 0; k < 25; ++k) create_item(items_test::ORE, TRAINEE, CREATE_ITEM_OWN);
    ASSERT_EQ(g_character_stats[TRAINEE].ai_state, 0);  // the 62-step counter at 0
    EXPECT_EQ(run_town_errands(TRAINEE), 1);
    EXPECT_EQ(character_errand(g_characters[TRAINEE].policy_state), ERRAND_GENERAL_STORE);

    // A soldier with 20 items and 900 Gold stays.
    std::memset(g_character_items[TRAINEE].own, 0, sizeof g_character_items[TRAINEE].own);
    // The count is kept apart from the list, so both must be reset before the 20 new items go in.
    g_character_items[TRAINEE].own_count = 0;
    for (int k = 0; k < 20; ++k) create_item(items_test::ORE, TRAINEE, CREATE_ITEM_OWN);
    g_characters[TRAINEE].job = JOB_SOLDIER * 1000000;
    g_characters[TRAINEE].gold = 900;
    // The first call left the general store errand here; from 0, the check below shows that no new
    // one was chosen.
    g_characters[TRAINEE].policy_state = 0;
    EXPECT_EQ(run_town_errands(TRAINEE), 0);
    EXPECT_EQ(g_characters[TRAINEE].policy_state, 0);

    // Outside 13..17 and for a shopkeeper nothing either.
    g_characters[TRAINEE].gold = 5000;
    g_clock_hour = 12;
    EXPECT_EQ(run_town_errands(TRAINEE), 0);
    g_clock_hour = 14;
    g_characters[TRAINEE].job = JOB_GENERAL_STORE * 1000000;
    EXPECT_EQ(run_town_errands(TRAINEE), 0);
}

TEST_F(TownErrands, AnErrandWalksToItsShopAndEndsAtItsSpot) {
    g_characters[TRAINEE].location = area_code(cell_at(20, 20));
    items_test::fill_list(SMITH, ITEM_LIST_SHOP_STOCK);
    EXPECT_EQ(go_on_errand(TRAINEE, ERRAND_ARMS_SHOP), 0);  // a full stock: nowhere to go
    EXPECT_EQ(go_on_errand(TRAINEE, 7), 0);

    // Standing in the hall: a spot inside is picked and kept in link.
    g_characters[TRAINEE].location = inside(HALL, SPOT);
    g_characters[TRAINEE].policy_state = ERRAND_TRAINING_HALL;
    // Link and location are the same cell, so the trainee has already arrived and the call ends
    // the errand instead of walking on.
    g_characters[TRAINEE].link = inside(HALL, SPOT);
    EXPECT_EQ(go_on_errand(TRAINEE, ERRAND_TRAINING_HALL), 1);
    EXPECT_EQ(character_errand(g_characters[TRAINEE].policy_state), ERRAND_DONE);
    EXPECT_GE(ai_wait(TRAINEE), 100);
    EXPECT_LE(ai_wait(TRAINEE), 150);

    // A spot of another map is replaced by a floor cell of the hall.
    for (int cell : {SPOT + 1, SPOT + 2}) g_interior_cells[HALL][cell].terrain = 14000000;
    // An area map cell cannot be a spot in the hall, so the call has to pick a new one.
    g_characters[TRAINEE].link = area_code(cell_at(3, 3));
    go_on_errand(TRAINEE, ERRAND_TRAINING_HALL);
    const int link = g_characters[TRAINEE].link;
    EXPECT_TRUE(link == inside(HALL, SPOT + 1) || link == inside(HALL, SPOT + 2)) << link;
}

}  // namespace
