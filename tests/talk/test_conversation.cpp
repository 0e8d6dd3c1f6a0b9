// Small talk and the talk menu's entries: the lines picked, the affinity gained, and the
// entries offered by partner.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "characters/relations.h"
#include "shell/vocabulary.h"
#include "state/talk.h"
#include "talk/conversation.h"
#include "talk/small_talk.h"
#include "talk/speech_bubbles.h"
#include "talk/talk_menu.h"
#include "talk_fixture.h"

namespace {

using namespace talk_test;

constexpr int PARTNER = 30;
constexpr int SHOP = 7;  // interior of the partner's shop
constexpr int WALKER = 45;
constexpr int inside(int cell) { return 10000000 + SHOP * 10000 + cell; }

class ConversationTest : public TalkTest {
  protected:
    void SetUp() override {
        TalkTest::SetUp();
        std::memset(g_speech_bubbles, 0, sizeof g_speech_bubbles);
        std::memset(g_relations, 0, sizeof g_relations);
        std::memset(g_story_flags, 0, sizeof g_story_flags);
        items_test::make_character(PARTNER, PARTNER);
        // The partner keeps a building of the area map and stands in it, with his walker,
        // the player beside him.
        g_interiors[SHOP].parent = AREA;
        g_interiors[SHOP].lord = PARTNER;
        g_characters[PARTNER].location = g_characters[PARTNER].home = inside(40);
        g_characters[LEADER].location = inside(41);
        g_map_objects[WALKER] = MapObjectRecord{};
        g_map_objects[WALKER].code = 2000000;
        g_map_objects[WALKER].location = inside(40);
        g_map_objects[WALKER].link = PARTNER;
        g_characters[PARTNER].map_object = WALKER;
        set_affinity(500);
        g_clock_hour = 10;
    }
    static void set_affinity(int a) {
        g_relations[LEADER][PARTNER] = make_relation_cell(a, 0, 0);
        g_relations[PARTNER][LEADER] = make_relation_cell(a, 0, 0);
    }
    static std::set<std::string> entries() {
        TalkMenuEntries menu;
        build_talk_menu(LEADER, PARTNER, menu);
        std::set<std::string> out;
        for (auto& n : menu.names)
            if (std::strcmp(n, "0") != 0) out.insert(n);
        return out;
    }
    static void make_staff(int unit_type) {
        g_characters[PARTNER].kind = CHARACTER_KIND_TEMPLATE;
        g_characters[PARTNER].identity = 10000 + unit_type;
    }
    static void set_job(int c, int job) { g_characters[c].job = job * 1000000; }
};

TEST_F(ConversationTest, AffinityGain) {
    struct Case {
        int cha, karma_visitor, karma_partner, expected;
    } cases[] = {{40, 30, 70, 32}, {1, 1, 99, 1}};
    for (const Case& c : cases) {
        g_character_stats[LEADER].cha = c.cha;
        g_characters[LEADER].personality = c.karma_visitor * 1000000;
        g_characters[PARTNER].personality = c.karma_partner * 1000000;
        set_affinity(500);
        g_relations[LEADER][16] = 7000005;  // the flag's neighbours stay
        change_affinity(c.expected, PARTNER, LEADER, 0, 999);
        const int expected = g_relations[PARTNER][LEADER];
        set_affinity(500);
        gain_talk_affinity(LEADER, PARTNER);
        EXPECT_EQ(g_relations[PARTNER][LEADER], expected) << c.cha;
        EXPECT_EQ(g_relations[LEADER][16], 7001005);
        // Once a day.
        gain_talk_affinity(LEADER, PARTNER);
        EXPECT_EQ(g_relations[PARTNER][LEADER], expected);
    }
}

TEST_F(ConversationTest, ColdPartnerOnlyAnswersColdly) {
    g_character_stats[LEADER].cha = 40;
    set_affinity(300);
    chat_with(LEADER, PARTNER, 1);
    EXPECT_EQ(g_speech_bubbles[1].line_id, LINE_COLD_REPLY);
    EXPECT_EQ(relation_affinity(g_relations[PARTNER][LEADER]), 300);
    EXPECT_EQ(g_relations[LEADER][16], 0);
    set_affinity(301);
    pin({0});  // chatter 187
    chat_with(LEADER, PARTNER, 1);
    EXPECT_EQ(g_speech_bubbles[1].line_id, 187);
    EXPECT_GT(relation_affinity(g_relations[PARTNER][LEADER]), 301);
    EXPECT_EQ(g_relations[LEADER][16], 1000);
}

TEST_F(ConversationTest, SmallTalkLines) {
    // A talent from the thousands group.
    g_characters[PARTNER].talents = 1 * 1000000 + 4 * 1000 + 0;
    std::strcpy(g_skill_names[4], "槍術");
    pin({200, 100, 1024});
    EXPECT_EQ(pick_small_talk_line(LEADER, PARTNER), 189);
    EXPECT_EQ(std::string(g_talk_skill_name), "槍術");
    pin({200, 250, 1024});  // the units group is empty
    EXPECT_EQ(pick_small_talk_line(LEADER, PARTNER), 190);
    // No place under the visitor: no dungeon rumour.
    g_characters[LEADER].location = 5000;
    pin({499, 1024});
    EXPECT_EQ(pick_small_talk_line(LEADER, PARTNER), 235);
    // A gate guard of the player's force.
    make_staff(84);
    g_characters[LEADER].superiors = 0;
    struct Case {
        int job, line;
    } guards[] = {{JOB_LORD, 238}, {JOB_OFFICER, 238}, {JOB_COMMONER, 239}};
    for (const Case& c : guards) {
        set_job(LEADER, c.job);
        pin({0, 1024});
        EXPECT_EQ(pick_small_talk_line(LEADER, PARTNER), c.line) << c.job;
    }
}

TEST_F(ConversationTest, MenuEntriesByPartner) {
    EXPECT_EQ(entries(), (std::set<std::string>{"会話", "贈り物", "ＰＴに誘う", "所持品", "ステータス"}));
    // An arms smith: shop, making and repairs only at his post and hours.
    set_job(PARTNER, JOB_ARMS_SMITH);
    EXPECT_EQ(entries().count("売買"), 1u);
    EXPECT_EQ(entries().count("装備の修理"), 1u);
    g_clock_hour = 20;
    EXPECT_EQ(entries().count("売買"), 0u);
    g_clock_hour = 10;
    g_characters[PARTNER].home = 1000000 + 71 * 10000;  // his home lies on another map
    const auto away = entries();
    EXPECT_EQ(away.count("売買") + away.count("作成") + away.count("装備の強化") + away.count("装備の修理"),
              0u);
    // A trainer: arts and mock battles from hour 8 on.
    g_characters[PARTNER].home = g_characters[PARTNER].location;
    set_job(PARTNER, JOB_TRAINER);
    g_clock_hour = 7;
    EXPECT_EQ(entries().count("アーツ習得") + entries().count("模擬戦"), 0u);
    g_clock_hour = 19;
    EXPECT_EQ(entries().count("アーツ習得") + entries().count("模擬戦"), 2u);
    // An officer lent by another lord is not dismissed; one of the player's own is.
    set_job(PARTNER, JOB_OFFICER);
    g_characters[PARTNER].superiors = LEADER * 10000 + 5;
    EXPECT_EQ(entries().count("解雇"), 0u);
    g_characters[PARTNER].superiors = LEADER * 10000;
    EXPECT_EQ(entries().count("解雇"), 1u);
    // A lord is not invited into the party.
    set_job(PARTNER, JOB_LORD);
    EXPECT_EQ(entries().count("ＰＴに誘う"), 0u);
}

TEST_F(ConversationTest, StaffAndInnEntries) {
    // A board keeper of a castle with ruler and lord, the player of no force.
    g_area_places[AREA].ruler = 60;
    g_area_places[AREA].lord = 61;
    make_staff(STAFF_BOARD_KEEPER);
    EXPECT_EQ(entries(), (std::set<std::string>{"会話", "仕事", "兵志願"}));
    // A gate guard offers nothing but the chat.
    make_staff(STAFF_GATE_GUARD);
    EXPECT_EQ(entries(), (std::set<std::string>{"会話"}));
    // An innkeeper in a building of kind 14 at hour 6.
    g_characters[PARTNER].kind = CHARACTER_KIND_PERSON;
    g_characters[PARTNER].identity = 0;
    g_interiors[SHOP].building_kind = 14;
    set_job(PARTNER, JOB_INN);
    g_clock_hour = 6;
    auto inn = entries();
    EXPECT_EQ(inn.count("宿泊") + inn.count("食事がしたい") + inn.count("作成") + inn.count("傭兵"), 4u);
    EXPECT_EQ(inn.count("売買"), 0u);
    g_clock_hour = 7;
    EXPECT_EQ(entries().count("売買"), 1u);
}

TEST_F(ConversationTest, RefusalsOfNotoriousAndEnemyPlayers) {
    g_characters[LEADER].fame_evil = 3000;  // Evil 3000, Fame 0
    g_characters[PARTNER].personality = 50 * 1000000;
    set_affinity(500);
    EXPECT_EQ(shuns_notorious_player(LEADER, PARTNER), 1);
    set_affinity(750);
    EXPECT_EQ(shuns_notorious_player(LEADER, PARTNER), 0);
    g_characters[PARTNER].personality = 95 * 1000000;
    set_affinity(500);
    EXPECT_EQ(shuns_notorious_player(LEADER, PARTNER), 0);
    g_characters[LEADER].fame_evil = 99;
    g_characters[PARTNER].personality = 0;
    EXPECT_EQ(shuns_notorious_player(LEADER, PARTNER), 0);
}

}  // namespace
