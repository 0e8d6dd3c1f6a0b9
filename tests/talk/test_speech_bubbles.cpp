// Speech bubbles: making, anchoring, ageing and spreading them, and the confirmation wait.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "kit_headless.h"
#include "shell/input.h"
#include "shell/run_state.h"
#include "state/talk.h"
#include "talk/speech_bubbles.h"
#include "talk_fixture.h"

namespace {

using namespace talk_test;

constexpr int WALKER = 40;
constexpr int FAR_ONE = 20;

class SpeechBubbleTest : public TalkTest {
  protected:
    void SetUp() override {
        TalkTest::SetUp();
        std::memset(g_speech_bubbles, 0, sizeof g_speech_bubbles);
        set_default_key_bindings();
        g_screen_mode = SCREEN_AREA_MAP;
        g_local_camera_x = g_local_camera_y = 0;
        // The player stands on the area map with a walker; SECOND and THIRD have none.
        put_walker(LEADER, WALKER, PLAYER_CELL);
        items_test::make_character(FAR_ONE, FAR_ONE);
    }
    static void put_walker(int c, int row, int cell, int facing = 1) {
        MapObjectRecord& o = g_map_objects[row];
        o.code = 2000000;
        o.location = area_code(cell);
        o.draw_offset = 492468000;
        o.picture = facing;
        o.link = c;
        g_characters[c].map_object = row;
        g_characters[c].location = area_code(cell);
    }
    static int say(int who, const char* text, int line = -1, int panel = 0) {
        return add_speech_bubble(who, 0, text, 0, line, panel);
    }
};

TEST_F(SpeechBubbleTest, RowsPerSpeakerAndRepeatedLines) {
    const int first = say(LEADER, "0", 12);
    ASSERT_GT(first, 0);
    g_speech_bubbles[first].age = 7;
    EXPECT_EQ(say(LEADER, "0", 12), 0) << "the same composed line is not said twice";
    EXPECT_EQ(g_speech_bubbles[first].age, 7);
    EXPECT_EQ(say(LEADER, "0", 13), first) << "a new line keeps the speaker's row";
    EXPECT_EQ(g_speech_bubbles[first].age, 0);
    EXPECT_EQ(g_speech_bubbles[first].line_id, 13);
    g_speech_bubbles[first].age = 9;
    EXPECT_EQ(say(LEADER, "やあ"), first);
    EXPECT_EQ(say(LEADER, "やあ"), first) << "a literal line always restarts the bubble";
    EXPECT_EQ(g_speech_bubbles[first].age, 0);
    EXPECT_EQ(say(SECOND, "はい"), first + 1);
}

TEST_F(SpeechBubbleTest, ReachAnchorsAndLifetime) {
    // 32 cells to the right is 1024 px: made; one more cell is too far.
    put_walker(FAR_ONE, WALKER + 1, PLAYER_CELL + 32);
    std::strcpy(g_character_names[FAR_ONE], "abcdef");
    const int row = say(FAR_ONE, "12345678901234567890");
    ASSERT_GT(row, 0);
    EXPECT_EQ(std::string(g_speech_bubble_texts[row]), "abcdef@n「12345678901234567890」");
    EXPECT_EQ(g_speech_bubbles[row].lifetime, 2 * 32 + 10);
    EXPECT_EQ(g_speech_bubbles[row].x, (42 % 64) * 32 + 492 - 500);
    EXPECT_EQ(g_speech_bubbles[row].y, 10 * 32 + 468 - 390);
    EXPECT_EQ(g_speech_bubbles[row].balloon_kind, 0);
    put_walker(FAR_ONE, WALKER + 1, PLAYER_CELL + 33);
    EXPECT_EQ(say(FAR_ONE, "x"), 0);
    // A walker facing up speaks higher on the screen by 114 px less.
    put_walker(LEADER, WALKER, PLAYER_CELL, 0);
    const int up = say(LEADER, "x");
    EXPECT_EQ(g_speech_bubbles[up].y, 10 * 32 + 468 - 390 + 114);
    // No walker: over the party panel by member slot; slot 6 gets nothing.
    g_parties[LEADER].members[1] = THIRD;
    g_parties[LEADER].members[2] = SECOND;
    const int panel = add_speech_bubble(SECOND, 0, "0", 1, -1, 0);
    ASSERT_GT(panel, 0);
    EXPECT_EQ(g_speech_bubbles[panel].x, 400);
    EXPECT_EQ(g_speech_bubbles[panel].y, 95);
    EXPECT_EQ(g_speech_bubbles[panel].on_panel, 1);
    EXPECT_EQ(g_speech_bubbles[panel].balloon_kind, 11);
    g_parties[LEADER].members[2] = 0;
    g_parties[LEADER].members[6] = SECOND;
    EXPECT_EQ(say(SECOND, "y"), 0) << "member slot 6 is not on the panel";
}

TEST_F(SpeechBubbleTest, LongTextIsCutOnWholeCharacters) {
    std::string text;
    for (int i = 0; i < 200; ++i) text += "あ";
    const int row = say(LEADER, text.c_str());
    ASSERT_GT(row, 0);
    const size_t n = std::strlen(g_speech_bubble_texts[row]);
    EXPECT_LE(n, 255u);
    EXPECT_EQ(g_speech_bubbles[row].lifetime, 2 * static_cast<int>(n) + 10);
}

TEST_F(SpeechBubbleTest, AgeingStepsAndOffScreen) {
    const int row = say(LEADER, "ab");
    const int life = g_speech_bubbles[row].lifetime;
    for (int f = 0; f < life - 1; ++f) tick_speech_bubbles(0, BUBBLE_VIEW_AREA);
    EXPECT_EQ(g_speech_bubbles[row].speaker, LEADER);
    tick_speech_bubbles(0, BUBBLE_VIEW_AREA);
    EXPECT_EQ(g_speech_bubbles[row].speaker, 0) << "freed when its age reaches its lifetime";
    // A bubble at x 1025 on the screen is not drawn but ages all the same.
    const int off = say(LEADER, "ab");
    g_speech_bubbles[off].x = 1025;
    g_speech_bubbles[off].age = 3;
    headless::fill_back(0x000000);
    tick_speech_bubbles(0, BUBBLE_VIEW_AREA);
    EXPECT_EQ(g_speech_bubbles[off].age, 4);
    // Panel bubbles are aged only by the panel's own call.
    g_parties[LEADER].members[1] = SECOND;
    const int panel = say(SECOND, "ab");
    tick_speech_bubbles(0, BUBBLE_VIEW_AREA);
    EXPECT_EQ(g_speech_bubbles[panel].age, 0);
    tick_speech_bubbles(1, BUBBLE_VIEW_PANEL);
    EXPECT_EQ(g_speech_bubbles[panel].age, 1);
}

TEST_F(SpeechBubbleTest, RowZeroHelpersDoNothing) {
    set_speech_bubble_age(0, -10);
    set_speech_bubble_lifetime(0, 48);
    remove_speech_bubble(0);
    tick_speech_bubble(BUBBLE_VIEW_AREA, 0);
    EXPECT_EQ(g_speech_bubbles[0].lifetime, 0);
    EXPECT_EQ(g_speech_bubbles[0].age, 0);
    EXPECT_EQ(speech_bubble_lifetime(0), 0);
}

// The spread's draws, pinned: each call takes the next value and notes the range asked for.
std::vector<int> g_spread_draws, g_spread_ranges;
int pinned_spread(int max_value) {
    g_spread_ranges.push_back(max_value);
    if (g_spread_draws.empty()) return 0;
    const int v = g_spread_draws.front();
    g_spread_draws.erase(g_spread_draws.begin());
    return v;
}

TEST_F(SpeechBubbleTest, NearBubblesSpread) {
    // THIRD's bubble will stand at (408, 398); the older one 50 px right and 30 px below.
    const int older = say(LEADER, "a");
    g_speech_bubbles[older].x = 408 + 50;
    g_speech_bubbles[older].y = 398 + 30;
    put_walker(THIRD, WALKER + 2, PLAYER_CELL + 3);
    g_spread_draws = {5, 10};  // 5 - 20, then 10 < 50: up by 30
    g_spread_ranges.clear();
    int (*const own_source)(int) = g_bubble_spread_rand;
    g_bubble_spread_rand = pinned_spread;
    const int newer = say(THIRD, "b");
    g_bubble_spread_rand = own_source;
    ASSERT_GT(newer, 0);
    EXPECT_EQ(g_spread_ranges, (std::vector<int>{40, 100}));
    EXPECT_EQ(g_speech_bubbles[older].y, 398 + 30 - 15 - 30);
    EXPECT_EQ(g_speech_bubbles[newer].x, 408);
    EXPECT_EQ(g_speech_bubbles[newer].y, 398);
}

// Which bubbles are live depends on the screen (they age only in drawn frames) and a load
// frees them all, so the game's random draws must not depend on them: a bubble made beside
// live ones leaves GetRand's stream where a bubble made on an empty screen leaves it, and a
// game loaded from a save draws the same numbers as the game that saved it.
TEST_F(SpeechBubbleTest, SpreadingLeavesTheGameRandomStreamAlone) {
    put_walker(THIRD, WALKER + 2, PLAYER_CELL + 3);
    auto draws_after_bubble = [](bool neighbours_live) {
        std::memset(g_speech_bubbles, 0, sizeof g_speech_bubbles);
        int near[2] = {0, 0};
        if (neighbours_live) {
            near[0] = say(LEADER, "a");
            near[1] = say(SECOND, "c");
            for (int k = 0; k < 2; ++k) {
                g_speech_bubbles[near[k]].x = 408 + 10 * k;
                g_speech_bubbles[near[k]].y = 398 + 5;
            }
        }
        kit_clear_rand_queue();
        SeedRand(4242);
        std::vector<int> ranges;
        headless::record_rand_ranges(&ranges);
        EXPECT_GT(say(THIRD, "b"), 0);
        headless::record_rand_ranges(nullptr);
        EXPECT_TRUE(ranges.empty()) << "the bubble drew " << ranges.size() << " numbers from GetRand";
        for (int k = 0; k < 2 && neighbours_live; ++k)
            EXPECT_NE(g_speech_bubbles[near[k]].y, 398 + 5) << "a live bubble beside the new one moves";
        return std::vector<int>{GetRand(1000000), GetRand(1000000), GetRand(1000000)};
    };
    EXPECT_EQ(draws_after_bubble(true), draws_after_bubble(false));
}

// Presses `key` from `at` pumps after now on (released before).
void press_from(int key, int at) {
    static int base = 0, when = 0, code = 0;
    base = headless::pump_count();
    when = at;
    code = key;
    headless::set_pump_callback([](int pump, int) { headless::set_key(code, pump - base >= when); });
}

TEST_F(SpeechBubbleTest, WaitForConfirm) {
    g_screen_mode = SCREEN_BLACK;  // the bubbles stand still
    const int flips = headless::flip_count();
    EXPECT_EQ(wait_for_confirm(0, 0), 2);
    EXPECT_EQ(headless::flip_count(), flips + 1);

    // Enter pressed during the wait ends it and moves the bubble on to its last frames.
    const int row = say(LEADER, "abcdef");
    press_from(KEY_INPUT_RETURN, 3);
    EXPECT_EQ(wait_for_confirm(100, row), 1);
    EXPECT_EQ(g_speech_bubbles[row].age, g_speech_bubbles[row].lifetime - 3);
    // Already in its last frames: unchanged.
    g_speech_bubbles[row].age = g_speech_bubbles[row].lifetime - 2;
    press_from(KEY_INPUT_RETURN, 3);  // released first, then pressed again
    EXPECT_EQ(wait_for_confirm(100, row), 1);
    EXPECT_EQ(g_speech_bubbles[row].age, g_speech_bubbles[row].lifetime - 2);

    // F held since the press that opened the scene does not end the wait ...
    press_from(KEY_INPUT_F, 0);
    ProcessMessage();
    update_input();
    EXPECT_EQ(key_pressed(KEYREC_F, PRESS_ONCE), 1);
    EXPECT_EQ(wait_for_confirm(5, 0), 2);
    // ... released and pressed again, it does.
    press_from(KEY_INPUT_F, 2);
    EXPECT_EQ(wait_for_confirm(20, 0), 1);

    headless::set_pump_callback(nullptr);
    headless::release_all_keys();
    headless::request_quit();
    EXPECT_EQ(wait_for_confirm(20, 0), -1);
    EXPECT_EQ(g_quit_requested, 1);
    g_quit_requested = 0;
}

}  // namespace
