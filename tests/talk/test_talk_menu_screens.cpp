// The talk menu driven through its loop with keys on the sample world, in リーベの町 after a
// new game's population: dismissing an officer (declined, then done), the march of a
// division refused while a member is not ready and then made, the workshops of the town's
// makers, the opening of a talk (the step aside off the partner's cell, a sleeper woken, a
// trainer away from his hall, a cold partner, an enemy turned away) and a window close at
// either end of the menu. The pictures are saved under the build folder's screens.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "characters/creatures.h"
#include "characters/map_actors.h"
#include "characters/sprites.h"
#include "field/model/location.h"
#include "field/scene/entering.h"
#include "field/scene/field_loop.h"
#include "field/scene/map_views.h"
#include "government/stations.h"
#include "kit.h"
#include "kit_headless.h"
#include "shell/input.h"
#include "shell/run_state.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/map_objects.h"
#include "state/talk.h"
#include "support/pump_script.h"
#include "support/town_day.h"
#include "talk/conversation.h"
#include "talk/talk_menu.h"

namespace {

constexpr int LIEBE = 52;  // the area map of リーベの町
constexpr int STREET_CELL = 32 + 30 * AREA_MAP_WIDTH;
int street(int dx) { return make_location(MAP_KIND_AREA, STREET_CELL + dx, LIEBE); }

// Every line the speaker said while the talk ran, in order: a bubble row of his is new when
// its line changed or its age went back.
struct Heard {
    int speaker = 0;
    std::vector<int> lines;
    int line_at[SPEECH_BUBBLE_ROWS] = {};
    int age_at[SPEECH_BUBBLE_ROWS] = {};
    void look() {
        for (int row = 1; row < SPEECH_BUBBLE_ROWS; ++row) {
            const SpeechBubbleRecord& b = g_speech_bubbles[row];
            if (b.speaker != speaker || b.lifetime <= 0) continue;
            if (b.line_id != line_at[row] || b.age < age_at[row]) lines.push_back(b.line_id);
            line_at[row] = b.line_id;
            age_at[row] = b.age;
        }
    }
};

class TalkMenuScreens : public test_support::TownDay {
  protected:
    void SetUp() override {
        if (!open_world()) GTEST_SKIP() << "no sample world";
        populate(31);
        g_clock_hour = 10;
        move_character_to(1, street(0));
        run_field_frames(5, 0, 1);
        ASSERT_EQ(g_screen_mode, SCREEN_AREA_MAP);
        std::memset(g_speech_bubbles, 0, sizeof g_speech_bubbles);
    }
    // A free character row.
    static int free_row() {
        for (int c = CHARACTER_LAST; c > 1; --c)
            if (g_characters[c].state == 0 && g_characters[c].map_object == 0) return c;
        return 0;
    }
    // A person like the player, of the job, alone in his own party with his own walker at the
    // location; he and the player are of affinity 500 to each other.
    static int make_person(const char* name, int job, int location) {
        const int c = free_row();
        if (c == 0) return 0;
        g_characters[c] = g_characters[1];
        CharacterRecord& p = g_characters[c];
        p.map_object = 0;
        p.party = c;
        p.superiors = 0;
        p.task = 0;
        p.activity = 0;
        p.activity_target = 0;
        p.job = job * 1000000;
        p.home = p.location = location;
        std::memset(&g_parties[c], 0, sizeof g_parties[c]);
        g_parties[c].members[0] = c;
        g_parties[c].count = 1;
        std::snprintf(g_character_names[c], NAME_BYTES, "%s", name);
        g_character_stats[c] = g_character_stats[1];
        build_character_sprites(c);
        if (create_map_actor(c) <= 0) return 0;
        move_character_to(c, location);
        g_relations[1][c] = g_relations[c][1] = make_relation_cell(500, 0, 0);
        return c;
    }
    // A staff member of the unit type posted on the street as the population posts them.
    static int post_staff(int unit_type, int dx) {
        const int c = create_character_from_unit_type(unit_type, 0);
        if (c <= 0) return 0;
        station_character(MAP_KIND_AREA, STREET_CELL + dx, c, LIEBE);
        build_character_sprites(c);  // as entering the map does for those already on it
        return c;
    }
    // The place of an entry among the shown ones (the cursor moves over shown entries only).
    static int shown_index(int partner, const char* name) {
        TalkMenuEntries menu;
        build_talk_menu(1, partner, menu);
        int k = 0;
        for (int s = 0; s < TALK_MENU_SLOTS; ++s) {
            if (std::strcmp(menu.names[s], "0") == 0) continue;
            if (std::strcmp(menu.names[s], name) == 0) return k;
            ++k;
        }
        return -1;
    }
    // Runs the talk with the partner under the script (pumps counted from the talk's start),
    // listening to him at every pump and at the end; the flips drawn.
    static int talk(int partner, const test_support::PumpScript& script, Heard& heard) {
        heard.speaker = partner;
        g_close_menus = 0;
        g_mouse_idle = 1;
        const auto events = script.events;
        const int base = headless::pump_count();
        headless::release_all_keys();
        headless::set_mouse(-100, -100, 0);
        headless::set_pump_callback([events, base, &heard](int absolute, int) {
            heard.look();
            for (const auto& e : events)
                if (e.first == absolute - base) e.second();
        });
        headless::set_frame_limit(headless::flip_count() + script.at + 600);
        rebuild_map_object_list(g_characters[1].location);  // the walkers made since are drawn
        const int flips = headless::flip_count();
        show_talk_menu(g_characters[partner].map_object);
        heard.look();
        headless::set_pump_callback(nullptr);
        headless::release_all_keys();
        EXPECT_FALSE(headless::frame_limit_hit()) << "the talk did not end";
        return headless::flip_count() - flips;
    }
    std::string shot(const char* name) const { return out_ + "/" + name; }
};

TEST_F(TalkMenuScreens, DismissingAnOfficerAsksFirstAndEndsTheTalk) {
    struct Case {
        int affinity, line;
        bool decline_first;
    } cases[] = {{500, LINE_DISMISSED, true}, {499, LINE_DISMISSED_BITTER, false}};
    for (const Case& c : cases) {
        const int officer = make_person("ギュンター", JOB_OFFICER, street(2));
        ASSERT_GT(officer, 0);
        g_characters[officer].superiors = 1 * 10000;
        g_relations[1][officer] = g_relations[officer][1] = make_relation_cell(c.affinity, 0, 0);
        const int at = shown_index(officer, "解雇");
        ASSERT_GT(at, 0);
        test_support::PumpScript s(10);
        if (c.decline_first) s.shot(shot("talk_dismiss_menu.png"));
        s.keys(KEY_INPUT_DOWN, at).key(KEY_INPUT_RETURN, 10);
        if (c.decline_first) {
            // "いいえ": back to the menu, the cursor still on the entry.
            s.shot(shot("talk_dismiss_question.png")).key(KEY_INPUT_RIGHT).key(KEY_INPUT_RETURN, 12);
            s.key(KEY_INPUT_RETURN, 10);
        }
        s.key(KEY_INPUT_RETURN, 20);
        Heard heard;
        talk(officer, s, heard);
        ASSERT_FALSE(heard.lines.empty());
        EXPECT_EQ(heard.lines.back(), c.line) << c.affinity;
        EXPECT_NE(character_master(g_characters[officer]), 1) << c.affinity;
        EXPECT_EQ(g_characters[1].activity, 0);
        move_character_to(officer, street(20));  // out of the way of the next one
    }
}

TEST_F(TalkMenuScreens, ADivisionMarchesOnlyWhenEveryMemberIsReady) {
    const int leader = make_person("隊長", JOB_OFFICER, street(6));
    const int late = make_person("遅刻者", JOB_OFFICER, street(7));
    ASSERT_GT(leader, 0);
    ASSERT_GT(late, 0);
    int rows[2] = {0, 0};
    for (int row = TASK_LAST, k = 0; row > 0 && k < 2; --row)
        if (g_tasks[row].code == 0) rows[k++] = row;
    ASSERT_GT(rows[1], 0);
    TaskRecord& division = g_tasks[rows[0]];
    division = TaskRecord{};
    division.code = TASK_KIND_DIVISION_LEADER * 1000000;
    division.taker = leader;
    division.members[0] = leader;
    division.members[1] = 1;
    division.members[2] = late;
    g_characters[leader].task = rows[0];
    g_characters[leader].state = CHARACTER_STATE_AT_WORK;  // waiting at his post
    TaskRecord& mine = g_tasks[rows[1]];
    mine = TaskRecord{};
    mine.code = TASK_KIND_DIVISION_MEMBER * 1000000;
    mine.taker = 1;
    mine.aux_code = leader;
    g_characters[1].task = rows[1];

    const int captain = post_staff(24, 2);
    ASSERT_GT(captain, 0);
    const int at = shown_index(captain, "出陣");
    ASSERT_GT(at, 0);

    // Chosen while one member still leads his own party: the captain's line, read with Enter,
    // then the menu again; once he is at work, the same entry marches the leader out.
    test_support::PumpScript s(10);
    s.keys(KEY_INPUT_DOWN, at).key(KEY_INPUT_RETURN, 30);
    s.shot(shot("talk_division_not_ready.png")).key(KEY_INPUT_RETURN, 20);
    s.call([late] { g_characters[late].state = CHARACTER_STATE_AT_WORK; }, 4);
    s.shot(shot("talk_division_menu_again.png")).key(KEY_INPUT_RETURN, 40);
    Heard heard;
    talk(captain, s, heard);
    std::vector<int> expected_start{LINE_GREET_PLAIN, LINE_DIVISION_NOT_READY};
    ASSERT_GE(heard.lines.size(), 2u);
    EXPECT_EQ(std::vector<int>(heard.lines.begin(), heard.lines.begin() + 2), expected_start);
    // The march ended the talk without a goodbye; the leader, not the player, departed.
    EXPECT_EQ(heard.lines.size(), 2u) << testing::PrintToString(heard.lines);
    EXPECT_GT(character_march_kind(g_characters[leader]), 0);
}

TEST_F(TalkMenuScreens, MakersOpenTheWorkshopOfTheirTrade) {
    // In the town's 道具屋, 魔法屋 and 酒場, the keeper's "作成" opens the screen of his trade;
    // its title names it: 薬作成, 魔道具作成, 料理作成.
    const struct {
        int building_kind, job;
        const char* picture;
    } makers[] = {{2, JOB_APOTHECARY, "talk_make_apothecary.png"},
                  {3, JOB_MAGIC_SHOP, "talk_make_magic_shop.png"},
                  {14, JOB_TAVERN, "talk_make_tavern.png"}};
    for (const auto& m : makers) {
        int building = 0;
        for (int row = 1; row <= INTERIOR_LAST && building == 0; ++row)
            if (g_interiors[row].parent == LIEBE && g_interiors[row].building_kind == m.building_kind)
                building = row;
        ASSERT_GT(building, 0) << m.building_kind;
        const int keeper = g_interiors[building].lord;
        ASSERT_EQ(character_job(g_characters[keeper]), m.job);
        move_character_to(1, make_location(MAP_KIND_INTERIOR, 15 + 14 * INTERIOR_MAP_WIDTH, building));
        enter_location(g_characters[1].location, 1);
        const int at = shown_index(keeper, "作成");
        ASSERT_GT(at, 0) << m.job;
        test_support::PumpScript s(10);
        s.keys(KEY_INPUT_DOWN, at).key(KEY_INPUT_RETURN, 20);
        s.shot(shot(m.picture)).key(KEY_INPUT_ESCAPE, 12).key(KEY_INPUT_ESCAPE, 12);
        Heard heard;
        talk(keeper, s, heard);
    }
}

TEST_F(TalkMenuScreens, OpeningsOfATalk) {
    // A sleeper on the player's own cell: the player steps back to the cell he came from,
    // the sleeper wakes and greets; Escape at the menu says goodbye.
    const int sleeper = make_person("ねぼすけ", JOB_COMMONER, street(0));
    ASSERT_GT(sleeper, 0);
    set_character_activity(g_characters[sleeper], ACTIVITY_ASLEEP);
    const int player_walker = g_characters[1].map_object;
    const int sleeper_walker = g_characters[sleeper].map_object;
    ASSERT_EQ(g_map_objects[player_walker].location, g_map_objects[sleeper_walker].location);
    g_character_stats[1].last_left_cell = STREET_CELL - 1;  // he came from the left
    test_support::PumpScript s(40);
    s.shot(shot("talk_after_step_aside.png")).key(KEY_INPUT_ESCAPE, 10);
    Heard heard;
    talk(sleeper, s, heard);
    EXPECT_EQ(g_map_objects[player_walker].location, street(-1));
    EXPECT_EQ(g_map_objects[sleeper_walker].location, street(0));
    EXPECT_EQ(map_object_facing(g_map_objects[player_walker]), FACING_RIGHT);  // they face each other
    EXPECT_EQ(map_object_facing(g_map_objects[sleeper_walker]), FACING_LEFT);
    EXPECT_EQ(character_activity(g_characters[sleeper]), ACTIVITY_IDLE);
    EXPECT_EQ(g_characters[1].activity, 0);
    EXPECT_EQ(g_characters[1].activity_target, 0);
    EXPECT_EQ(heard.lines, (std::vector<int>{LINE_GREET_PLAIN, LINE_GOODBYE_PLAIN}));
    EXPECT_EQ(g_lord_menu_open, 0);

    // A trainer on the street keeps no hall there, but still greets as a teacher.
    const int trainer = make_person("師範", JOB_TRAINER, street(3));
    ASSERT_GT(trainer, 0);
    g_characters[trainer].home = street(3) + 10000;  // his hall lies on another map
    test_support::PumpScript t(12);
    t.key(KEY_INPUT_ESCAPE, 10);
    Heard greeted;
    talk(trainer, t, greeted);
    EXPECT_EQ(greeted.lines, (std::vector<int>{LINE_GREET_TEACHER, LINE_GOODBYE_PLAIN}));

    // A partner of affinity 300 greets and leaves coldly.
    const int cold = make_person("冷淡", JOB_COMMONER, street(5));
    ASSERT_GT(cold, 0);
    g_relations[1][cold] = g_relations[cold][1] = make_relation_cell(300, 0, 0);
    test_support::PumpScript c(12);
    c.key(KEY_INPUT_ESCAPE, 10);
    Heard shunned;
    talk(cold, c, shunned);
    EXPECT_EQ(shunned.lines, (std::vector<int>{LINE_GREET_COLD, LINE_COLD_REPLY}));

    // An enemy at war: turned away at once, no menu and no frame.
    const int ruler = make_person("王", JOB_MONARCH, street(20));
    const int enemy = make_person("敵王", JOB_MONARCH, street(21));
    const int soldier = make_person("敵兵", JOB_SOLDIER, street(4));
    ASSERT_GT(soldier, 0);
    g_characters[1].superiors = ruler * 10000;
    g_characters[soldier].superiors = enemy * 10000;
    g_relations[ruler][enemy] = make_relation_cell(0, FORCE_STATE_WAR, 0);
    test_support::PumpScript none(3);
    none.key(KEY_INPUT_ESCAPE);
    Heard refused;
    EXPECT_EQ(talk(soldier, none, refused), 0);
    EXPECT_EQ(refused.lines, (std::vector<int>{LINE_SHUNS_ENEMY}));
    g_characters[1].superiors = 0;
}

TEST_F(TalkMenuScreens, AWindowCloseEndsTheTalk) {
    // After an entry that returns to the menu (an empty board answers in a bubble).
    const int keeper = post_staff(STAFF_BOARD_KEEPER, 2);
    ASSERT_GT(keeper, 0);
    const int at = shown_index(keeper, "仕事");
    ASSERT_GT(at, 0);
    test_support::PumpScript s(10);
    s.keys(KEY_INPUT_DOWN, at).key(KEY_INPUT_RETURN, 1);
    s.call([] { headless::request_quit(); }, 1);
    Heard heard;
    talk(keeper, s, heard);
    EXPECT_EQ(g_quit_requested, 1);
    EXPECT_EQ(heard.lines, (std::vector<int>{LINE_GREET_PLAIN, 25}));
    EXPECT_EQ(g_characters[1].activity, 0);

    // Before the menu opens: the greeting is said, then the talk ends.
    g_quit_requested = 0;
    std::memset(g_speech_bubbles, 0, sizeof g_speech_bubbles);
    const int person = make_person("通行人", JOB_COMMONER, street(-2));
    ASSERT_GT(person, 0);
    g_characters[1].activity = 1000000 + 5;
    g_characters[1].activity_target = 77;
    test_support::PumpScript none(3);
    Heard greeted;
    EXPECT_EQ(talk(person, none, greeted), 0);
    EXPECT_EQ(g_quit_requested, 1);
    EXPECT_EQ(greeted.lines, (std::vector<int>{LINE_GREET_PLAIN}));
    EXPECT_EQ(g_characters[1].activity, 0);
    EXPECT_EQ(g_characters[1].activity_target, 0);
}

}  // namespace
