// What customer and smith say over a repair when the player is on their map: the customer's
// line and the smith's late reply, each under its own cool-down, a leader waiting for the
// answer, a member of the player's party speaking on the panel, and the force's smith
// answering a free repair.
#include <gtest/gtest.h>

#include <cstring>

#include "characters/map_actors.h"
#include "field/model/location.h"
#include "items/repair.h"
#include "shell/text_slots.h"
#include "state/digits.h"
#include "state/talk.h"
#include "talk/talk_fixture.h"
#include "world_ai/repair_trips.h"

namespace {

using namespace talk_test;

constexpr int CUSTOMER = 5;  // leads his own party
constexpr int SMITH = 21;    // the arms shop's keeper
constexpr int FORCE_SMITH = 23;
constexpr int ARMS = 41;
constexpr int DOOR = 5 * INTERIOR_MAP_WIDTH + 10;

int inside(int cell) { return make_location(MAP_KIND_INTERIOR, cell, ARMS); }

class RepairLines : public TalkTest {
  protected:
    int sword_ = 0;
    void SetUp() override {
        TalkTest::SetUp();
        std::memset(g_speech_bubbles, 0, sizeof g_speech_bubbles);
        g_area_places[AREA].kind = PLACE_KIND_TOWN;
        std::memset(g_place_interiors[AREA], 0, sizeof g_place_interiors[AREA]);
        g_place_interiors[AREA][0] = ARMS;
        g_interiors[ARMS].parent = AREA;
        g_interiors[ARMS].building_kind = 1;
        g_interiors[ARMS].lord = SMITH;
        g_interiors[ARMS].members[0] = DOOR * 10000;
        items_test::make_character(SMITH);
        g_characters[SMITH].job = JOB_ARMS_SMITH * 1000000;
        g_characters[SMITH].home = inside(3);
        put_walker(SMITH, 11, inside(3));
        items_test::make_character(CUSTOMER);
        g_characters[CUSTOMER].gold = 100000;
        put_walker(CUSTOMER, 12, inside(SMITHY_CELL));
        // The player watches from the shop's door.
        put_walker(LEADER, 10, inside(DOOR));
        sword_ = worn_sword(CUSTOMER);
    }
    void TearDown() override {
        std::memset(g_speech_bubbles, 0, sizeof g_speech_bubbles);
        std::memset(g_place_interiors[AREA], 0, sizeof g_place_interiors[AREA]);
        TalkTest::TearDown();
    }
    static void put_walker(int c, int row, int location) {
        MapObjectRecord& o = g_map_objects[row];
        o.code = 2000000;
        o.location = location;
        o.draw_offset = 492468000;
        o.picture = 0;
        o.link = c;
        g_characters[c].map_object = row;
        g_characters[c].location = location;
    }
    static int worn_sword(int c) {
        const int item = create_item(items_test::SWORD, c, CREATE_ITEM_OWN);
        g_items[item].durability = 20 * 1000000 + 50 * 1000;
        return item;
    }
    // The bubble row of the speaker, 0 when he says nothing.
    static int bubble_of(int speaker) {
        for (int r = 1; r < SPEECH_BUBBLE_ROWS; ++r)
            if (g_speech_bubbles[r].speaker == speaker) return r;
        return 0;
    }
    static int cool_down(int c) { return hundreds_pair(g_character_stats[c].countdowns); }
    static void clear_bubbles() { std::memset(g_speech_bubbles, 0, sizeof g_speech_bubbles); }
};

TEST_F(RepairLines, ALeaderAsksTheSmithWaitsForHisLateReplyAndBothFallSilentForAWhile) {
    g_character_stats[CUSTOMER].countdown = 0;
    headless::queue_rand(7);
    ASSERT_EQ(repair_at_smithy(CUSTOMER, sword_), 1);
    EXPECT_EQ(get_durability_current(g_items[sword_]), 50);
    EXPECT_STREQ(g_text_slot_a, g_item_names[sword_]);
    EXPECT_NE(g_item_names[sword_][0], '\0');

    const int asked = bubble_of(CUSTOMER);
    ASSERT_GT(asked, 0);
    EXPECT_EQ(g_speech_bubbles[asked].line_id, LINE_REPAIR_CUSTOMER);
    EXPECT_EQ(g_speech_bubbles[asked].on_panel, 0);
    EXPECT_EQ(g_character_stats[CUSTOMER].countdown, 57);  // waits GetRand(50) + 50
    const int reply = bubble_of(SMITH);
    ASSERT_GT(reply, 0);
    EXPECT_EQ(g_speech_bubbles[reply].line_id, LINE_REPAIR_SMITH);
    EXPECT_EQ(g_speech_bubbles[reply].age, -10);
    EXPECT_EQ(cool_down(CUSTOMER), LINE_COOL_DOWN);
    EXPECT_EQ(cool_down(SMITH), LINE_COOL_DOWN);
    // Each turns to the other.
    EXPECT_EQ(map_object_facing(g_map_objects[12]), face_toward(CUSTOMER, SMITH));
    EXPECT_EQ(map_object_facing(g_map_objects[11]), face_toward(SMITH, CUSTOMER));
    EXPECT_NE(face_toward(SMITH, CUSTOMER), face_toward(CUSTOMER, SMITH));

    // A second repair while both cool down: mended in silence, the leader does not wait again.
    clear_bubbles();
    g_character_stats[CUSTOMER].countdown = 0;
    g_items[sword_].durability = 20 * 1000000 + 50 * 1000;
    ASSERT_EQ(repair_at_smithy(CUSTOMER, sword_), 1);
    EXPECT_EQ(get_durability_current(g_items[sword_]), 50);
    EXPECT_EQ(bubble_of(CUSTOMER), 0);
    EXPECT_EQ(bubble_of(SMITH), 0);
    EXPECT_EQ(g_character_stats[CUSTOMER].countdown, 0);

    // Only the customer's cool-down is over: he asks, the smith stays silent.
    g_character_stats[CUSTOMER].countdowns = set_hundreds_pair(g_character_stats[CUSTOMER].countdowns, 0);
    g_items[sword_].durability = 20 * 1000000 + 50 * 1000;
    ASSERT_EQ(repair_at_smithy(CUSTOMER, sword_), 1);
    EXPECT_GT(bubble_of(CUSTOMER), 0);
    EXPECT_EQ(bubble_of(SMITH), 0);
    EXPECT_EQ(cool_down(SMITH), LINE_COOL_DOWN);
}

TEST_F(RepairLines, NothingIsSaidAwayFromThePlayer) {
    put_walker(LEADER, 10, area_code(PLAYER_CELL));
    std::vector<int> rolls;
    headless::record_rand_ranges(&rolls);
    ASSERT_EQ(repair_at_smithy(CUSTOMER, sword_), 1);
    headless::record_rand_ranges(nullptr);
    EXPECT_EQ(get_durability_current(g_items[sword_]), 50);
    EXPECT_EQ(bubble_of(CUSTOMER), 0);
    EXPECT_EQ(bubble_of(SMITH), 0);
    EXPECT_EQ(cool_down(CUSTOMER), 0);
    EXPECT_EQ(cool_down(SMITH), 0);
    EXPECT_TRUE(rolls.empty()) << "the wait is drawn only when the line is said";
}

TEST_F(RepairLines, AMemberOfThePlayersPartyAsksOnThePanelWithoutWaiting) {
    const int sword = worn_sword(SECOND);
    put_walker(SECOND, 13, inside(SMITHY_CELL));
    g_characters[SECOND].gold = 100000;
    g_character_stats[SECOND].countdown = 0;
    ASSERT_EQ(repair_at_smithy(SECOND, sword), 1);
    const int asked = bubble_of(SECOND);
    ASSERT_GT(asked, 0);
    EXPECT_EQ(g_speech_bubbles[asked].line_id, LINE_REPAIR_CUSTOMER);
    EXPECT_EQ(g_speech_bubbles[asked].on_panel, 1);
    EXPECT_EQ(g_character_stats[SECOND].countdown, 0);
    EXPECT_EQ(cool_down(SECOND), LINE_COOL_DOWN);
    EXPECT_GT(bubble_of(SMITH), 0);
}

TEST_F(RepairLines, AFreeRepairIsAnsweredByTheForcesSmithWhenThereIsOne) {
    // No smith of the force anywhere: only the customer speaks.
    repair_for_free(sword_, CUSTOMER);
    EXPECT_EQ(get_durability_current(g_items[sword_]), 50);
    EXPECT_GT(bubble_of(CUSTOMER), 0);
    EXPECT_EQ(bubble_of(SMITH), 0);

    // The force's smith, a template of his own identity, answers with his line.
    clear_bubbles();
    g_character_stats[CUSTOMER].countdowns = 0;
    items_test::make_character(FORCE_SMITH);
    g_characters[FORCE_SMITH].kind = CHARACTER_KIND_TEMPLATE;
    g_characters[FORCE_SMITH].identity = FORCE_SMITH_IDENTITY;
    g_characters[FORCE_SMITH].serial = 99999999;
    put_walker(FORCE_SMITH, 14, inside(3 + INTERIOR_MAP_WIDTH));
    g_items[sword_].durability = 20 * 1000000 + 50 * 1000;
    repair_for_free(sword_, CUSTOMER);
    EXPECT_EQ(get_durability_current(g_items[sword_]), 50);
    const int reply = bubble_of(FORCE_SMITH);
    ASSERT_GT(reply, 0);
    EXPECT_EQ(g_speech_bubbles[reply].line_id, LINE_REPAIR_FREE_SMITH);
    EXPECT_EQ(g_speech_bubbles[reply].age, -10);
    EXPECT_EQ(cool_down(FORCE_SMITH), LINE_COOL_DOWN);
    EXPECT_EQ(g_characters[CUSTOMER].gold, 100000);  // free
}

}  // namespace
