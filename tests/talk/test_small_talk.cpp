// Small talk's rarer lines on a small fixture: the rumour of a dungeon near the visitor's place
// (which dungeons count, the direction words, which of several is told), the lines of each
// staff post by force and post, the shop clerk's line, and the two story rumours.
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "characters/relations.h"
#include "shell/text_slots.h"
#include "state/talk.h"
#include "talk/conversation.h"
#include "talk_fixture.h"

namespace {

using namespace talk_test;

constexpr int PARTNER = 30;
constexpr int RULER = 60;
constexpr int ENEMY = 61;
constexpr int HOME_BUILDING = 9;
constexpr int DRAW_RUMOUR = 400;  // GetRand(499) / 100 = 4
constexpr int DRAW_CHATTER = 0;   // 187
constexpr int NO_STORY = 1024;    // the story draw misses
constexpr int site(int x, int y) { return y * WORLD_MAP_WIDTH + x; }
constexpr int TOWN_X = 500, TOWN_Y = 300;

class SmallTalk : public TalkTest {
  protected:
    void SetUp() override {
        TalkTest::SetUp();
        std::memset(g_relations, 0, sizeof g_relations);
        std::memset(g_story_flags, 0, sizeof g_story_flags);
        std::memset(g_place_names, 0, sizeof g_place_names);
        items_test::make_character(PARTNER, PARTNER);
        for (int r : {RULER, ENEMY}) {
            items_test::make_character(r, r);
            g_characters[r].job = JOB_MONARCH * 1000000;
        }
        g_area_places[AREA].kind = PLACE_KIND_TOWN;
        g_area_places[AREA].site = site(TOWN_X, TOWN_Y);
        g_characters[PARTNER].home = g_characters[PARTNER].location = area_code(PLAYER_CELL);
    }
    // The tables this fixture fills and the base fixture leaves, empty again as in a fresh
    // process.
    void TearDown() override {
        std::memset(g_relations, 0, sizeof g_relations);
        std::memset(g_story_flags, 0, sizeof g_story_flags);
        std::memset(g_place_names, 0, sizeof g_place_names);
        TalkTest::TearDown();
    }
    static void dungeon(int row, int dx, int dy, const char* name, int parent = 0) {
        g_area_places[row].kind = PLACE_KIND_DUNGEON;
        g_area_places[row].parent = parent;
        g_area_places[row].site = site(TOWN_X + dx, TOWN_Y + dy);
        std::snprintf(g_place_names[row], PLACE_NAME_BYTES, "%s", name);
    }
    static void make_staff(int unit_type) {
        g_characters[PARTNER].kind = CHARACTER_KIND_TEMPLATE;
        g_characters[PARTNER].identity = 10000 + unit_type;
    }
    static int line(std::initializer_list<int> draws) {
        pin(draws);
        return pick_small_talk_line(LEADER, PARTNER);
    }
};

TEST_F(SmallTalk, ADungeonRumourNamesItAndItsDirection) {
    // One dungeon at a time: within 60 world cells (counted along both axes) of the town.
    struct Case {
        int dx, dy, expected;
        const char* direction;
    } cases[] = {
        {10, -10, LINE_DUNGEON_RUMOUR, "北東"}, {-29, -30, LINE_DUNGEON_RUMOUR, "北西"},
        {0, 59, LINE_DUNGEON_RUMOUR, "南"},     {-59, 0, LINE_DUNGEON_RUMOUR, "西"},
        {0, 0, LINE_DUNGEON_RUMOUR, ""},        {-30, -30, LINE_NO_DUNGEON_NEAR, nullptr},
        {60, 0, LINE_NO_DUNGEON_NEAR, nullptr},
    };
    for (const Case& c : cases) {
        dungeon(FIRST_DUNGEON_PLACE, c.dx, c.dy, "北の洞窟");
        std::strcpy(g_text_slot_i, "-");
        std::strcpy(g_text_slot_p, "-");
        EXPECT_EQ(line({DRAW_RUMOUR, 0, NO_STORY}), c.expected) << c.dx << "," << c.dy;
        if (c.direction == nullptr) continue;
        EXPECT_EQ(std::string(g_text_slot_i), "北の洞窟") << c.dx << "," << c.dy;
        EXPECT_EQ(std::string(g_text_slot_p), c.direction) << c.dx << "," << c.dy;
    }
    // The visitor inside a building of the town hears of the same dungeon.
    dungeon(FIRST_DUNGEON_PLACE, 10, -10, "北の洞窟");
    g_interiors[HOME_BUILDING].parent = AREA;
    g_characters[LEADER].location = 10000000 + HOME_BUILDING * 10000 + 40;
    EXPECT_EQ(line({DRAW_RUMOUR, 0, NO_STORY}), LINE_DUNGEON_RUMOUR);
}

TEST_F(SmallTalk, OfSeveralDungeonsTheDrawStopsTheScan) {
    dungeon(FIRST_DUNGEON_PLACE, 10, -10, "北の洞窟");
    dungeon(FIRST_DUNGEON_PLACE + 1, 5, 5, "地下一階", FIRST_DUNGEON_PLACE);  // a floor: no rumour
    g_area_places[FIRST_DUNGEON_PLACE + 2] = g_area_places[FIRST_DUNGEON_PLACE];
    g_area_places[FIRST_DUNGEON_PLACE + 2].kind = PLACE_KIND_TOWN;  // near, but no dungeon
    dungeon(599, -10, 10, "南の洞窟");
    dungeon(600, 1, 1, "外の洞窟");  // past the dungeon rows
    // Below 32 stops at the first; 32 and more go on, and the last one told stays.
    EXPECT_EQ(line({DRAW_RUMOUR, 31, NO_STORY}), LINE_DUNGEON_RUMOUR);
    EXPECT_EQ(std::string(g_text_slot_i), "北の洞窟");
    EXPECT_EQ(std::string(g_text_slot_p), "北東");
    std::vector<int> ranges;
    headless::record_rand_ranges(&ranges);
    EXPECT_EQ(line({DRAW_RUMOUR, 32, 63, NO_STORY}), LINE_DUNGEON_RUMOUR);
    headless::record_rand_ranges(nullptr);
    EXPECT_EQ(std::string(g_text_slot_i), "南の洞窟");
    EXPECT_EQ(std::string(g_text_slot_p), "南西");
    // One draw a dungeon told, then the story draw.
    EXPECT_EQ(ranges, (std::vector<int>{499, 64, 64, 1024}));
}

TEST_F(SmallTalk, StaffSayTheLineOfTheirPost) {
    struct Row {
        int unit_type, high, other, foreign;
    } rows[] = {{18, 209, 209, 210}, {19, 213, 211, 212}, {21, 213, 211, 212}, {20, 216, 214, 215},
                {22, 219, 217, 218}, {23, 219, 217, 218}, {24, 222, 220, 221}, {33, 225, 223, 224}};
    for (const Row& r : rows) {
        make_staff(r.unit_type);
        g_characters[PARTNER].superiors = RULER * 10000;
        g_characters[LEADER].superiors = RULER * 10000;
        g_characters[LEADER].job = JOB_CASTLE_LORD * 1000000;
        EXPECT_EQ(line({DRAW_CHATTER, NO_STORY}), r.high) << r.unit_type;
        g_characters[LEADER].job = JOB_OFFICER * 1000000;
        EXPECT_EQ(line({DRAW_CHATTER, NO_STORY}), r.other) << r.unit_type;
        g_characters[PARTNER].superiors = ENEMY * 10000;
        EXPECT_EQ(line({DRAW_CHATTER, NO_STORY}), r.foreign) << r.unit_type;
    }
    // The force is the player's, the post the visitor's: a lord in the party asking a
    // clerk of another force about the player's own force's business.
    make_staff(20);
    g_characters[PARTNER].superiors = RULER * 10000;
    g_characters[LEADER].superiors = ENEMY * 10000;
    g_characters[SECOND].superiors = RULER * 10000;
    g_characters[SECOND].job = JOB_LORD * 1000000;
    pin({DRAW_CHATTER, NO_STORY});
    EXPECT_EQ(pick_small_talk_line(SECOND, PARTNER), 215);
    g_characters[LEADER].superiors = RULER * 10000;
    pin({DRAW_CHATTER, NO_STORY});
    EXPECT_EQ(pick_small_talk_line(SECOND, PARTNER), 216);
}

TEST_F(SmallTalk, AShopClerkGreetsHisOwnKeeperApart) {
    make_staff(59);
    g_characters[LEADER].home = 10000000 + HOME_BUILDING * 10000 + 5;
    EXPECT_EQ(line({DRAW_CHATTER, NO_STORY}), 208);
    g_interiors[HOME_BUILDING].lord = LEADER;
    EXPECT_EQ(line({DRAW_CHATTER, NO_STORY}), 207);
    g_characters[LEADER].home = area_code(5);  // a home outside any building
    EXPECT_EQ(line({DRAW_CHATTER, NO_STORY}), 208);
}

TEST_F(SmallTalk, StoryRumoursUntilTheirStoryIsDone) {
    constexpr int MANOR = 59, TOWER = 53;
    for (int p : {MANOR, TOWER}) g_area_places[p].kind = PLACE_KIND_TOWN;
    struct Case {
        int home_place, flag0, flag1, draw;
        bool staff;
        int expected;
    } cases
        [] =
            {
                {MANOR, 0, 0, 255, false, 241},  {MANOR, 0, 0, 256, false, 187},  // one chat in four
                {MANOR, 100, 0, 0, false, 187},                                   // the ghost lord is beaten
                {MANOR, 1099, 0, 0, false, 241},  // only the hundreds digit counts
                {TOWER, 0, 0, 0, false, 242},    {TOWER, 0, 1, 0, false, 187},
                {TOWER, 0, 10, 0, false, 242},   {AREA, 0, 0, 0, false, 187},
                {MANOR, 0, 0, 0, true, 209},  // a board keeper there keeps to his post
            };
    for (const Case& c : cases) {
        g_characters[PARTNER].home = 1000000 + c.home_place * 10000 + 5;
        g_story_flags[0] = c.flag0;
        g_story_flags[1] = c.flag1;
        g_characters[PARTNER].kind = CHARACTER_KIND_PERSON;
        if (c.staff) make_staff(18);
        EXPECT_EQ(line({DRAW_CHATTER, c.draw}), c.expected)
            << "place " << c.home_place << " flags " << c.flag0 << "/" << c.flag1 << " draw " << c.draw;
    }
}

}  // namespace
