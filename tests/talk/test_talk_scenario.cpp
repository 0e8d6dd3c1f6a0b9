// A new game on the sample world at 10:00 in リーベの町, one world for every check: the player
// talks with ハンス, the keeper of the 雑貨屋, across the counter (greeting, menu, chat, confirm,
// goodbye); the shop is closed at 20:00; a notorious player is turned away; a gate guard
// chats at once on the street; bubbles on the street, on the tilted world view, in the shop
// and over the party panel. The pictures are saved under the build folder's screens.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <set>
#include <string>

#include "characters/character_tables.h"
#include "characters/creatures.h"
#include "characters/map_actors.h"
#include "characters/relations.h"
#include "characters/sprites.h"
#include "field/model/location.h"
#include "field/model/place_hierarchy.h"
#include "field/scene/entering.h"
#include "field/scene/field_loop.h"
#include "frontend/new_game.h"
#include "kit_headless.h"
#include "shell/run_state.h"
#include "shell/scene_background.h"
#include "shell/settings.h"
#include "shell/settings_words.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/map_objects.h"
#include "state/talk.h"
#include "support/sample_world.h"
#include "talk/conversation.h"
#include "talk/speech_bubbles.h"
#include "talk/talk_menu.h"

namespace {

namespace fs = std::filesystem;

constexpr int HANS = 200;
constexpr int LIEBE = 52;  // the area map of リーベの町
constexpr int STREET_CELL = 32 + 30 * AREA_MAP_WIDTH;
constexpr int FACING_UP = 0;
constexpr int FACING_DOWN = 1;
constexpr int FACING_LEFT = 2;

// The row of the speaker's bubble, or 0.
int bubble_of(int speaker) {
    for (int row = 1; row < SPEECH_BUBBLE_ROWS; ++row)
        if (g_speech_bubbles[row].speaker == speaker) return row;
    return 0;
}

class TalkScenario : public ::testing::Test {
  protected:
    test_support::SampleWorld world_;
    std::string out_;
    fs::path build_dir_;

    void SetUp() override {
        headless::reset();
        if (!world_.open(false)) GTEST_SKIP() << "no sample world under " << world_.game();
        build_dir_ = world_.build_dir();
        out_ = world_.screens().string();
        copy_character(SCRATCH_CHARACTER, 1);
        set_up_new_game(0);
        g_settings[SETTING_BGM_OFF] = 1;
        g_clock_hour = 10;
    }
    void TearDown() override {
        headless::set_pump_callback(nullptr);
        headless::release_all_keys();
        g_scene = 0;
        if (!build_dir_.empty()) fs::current_path(build_dir_);
    }
    void save(const char* name) { headless::save_back_png((out_ + "/" + name).c_str()); }
    static int line_of(int speaker) { return g_speech_bubbles[bubble_of(speaker)].line_id; }
    static void clear_bubbles() { std::memset(g_speech_bubbles, 0, sizeof g_speech_bubbles); }
    static int facing(int c) { return map_object_facing(g_map_objects[g_characters[c].map_object]); }
    static void turn(int c, int f) {
        MapObjectRecord& o = g_map_objects[g_characters[c].map_object];
        o.picture = o.picture - map_object_facing(o) + f;
    }
    // A few frames of the field behind a modal screen, bubbles ageing.
    static void draw_frames(int n) {
        for (int f = 0; f < n; ++f) {
            draw_modal_scene_background();
            ScreenFlip();
        }
    }
    // Runs a talk with the walker's character; Esc is pressed at pump `esc` (a menu that
    // should not open then closes instead of waiting forever). Returns the frames drawn.
    static int talk_pressing_esc_at(int walker, int esc) {
        test_support::script_keys({{esc, KEY_INPUT_ESCAPE}}, {}, ".");
        const int flips = headless::flip_count();
        show_talk_menu(walker);
        headless::set_pump_callback(nullptr);
        headless::release_all_keys();
        return headless::flip_count() - flips;
    }
};

// The steps of the talk with ハンス, driven from the message pump by what is on screen.
struct HansTalk {
    std::string out;
    int pumps = 0;
    int first_line = 0;     // ハンス's line when the menu first shows
    int chat_row = 0;       // the row of his chat line
    int chat_lifetime = 0;  // its lifetime
    int confirm_flips = -1;
    int closed_flips = -1;  // flips when the chat bubble was gone
    int esc_at = -1;

    void pump(int flips) {
        ++pumps;
        headless::release_all_keys();
        const int row = bubble_of(HANS);
        if (pumps == 1) first_line = row > 0 ? g_speech_bubbles[row].line_id : 0;
        if (pumps == 12) {
            shot("talk_menu.png");
            headless::set_key(KEY_INPUT_RETURN, true);  // "会話"
            return;
        }
        if (chat_row == 0 && row > 0 && g_speech_bubbles[row].line_id != LINE_GREET_KEEPER && pumps > 12) {
            chat_row = row;
            chat_lifetime = g_speech_bubbles[row].lifetime;
        }
        if (chat_row == 0) return;
        const SpeechBubbleRecord& b = g_speech_bubbles[chat_row];
        if (confirm_flips < 0) {
            if (b.age == 3) shot("talk_chat_opening.png");  // drawn at step 2
            if (b.age == 20) {
                shot("talk_chat_open.png");
                headless::set_key(KEY_INPUT_RETURN, true);
                confirm_flips = flips;
            }
            return;
        }
        if (closed_flips < 0) {
            if (b.speaker == HANS && b.age == chat_lifetime - 2) shot("talk_chat_closing.png");  // step 12
            if (b.speaker != HANS) {
                closed_flips = flips;
                esc_at = pumps + 4;
            }
            return;
        }
        if (pumps == esc_at) headless::set_key(KEY_INPUT_ESCAPE, true);
    }
    void shot(const char* name) const { headless::save_back_png((out + "/" + name).c_str()); }
};

TEST_F(TalkScenario, TalksInLiebe) {
    ASSERT_STREQ(g_character_names[HANS], "ハンス");
    const int hans_walker = g_characters[HANS].map_object;
    ASSERT_GT(hans_walker, 0);

    // The player stands across the counter from ハンス, both looking away.
    const int here = g_characters[HANS].location;
    move_character_to(1, here + 2 * INTERIOR_MAP_WIDTH);
    run_field_frames(5, 0, 1);
    ASSERT_EQ(g_screen_mode, SCREEN_INTERIOR);
    turn(1, FACING_DOWN);
    turn(HANS, FACING_LEFT);
    g_relations[1][16] = 0;
    g_relations[1][HANS] = g_relations[HANS][1] = make_relation_cell(500, 0, 0);
    const int before = get_affinity(1, HANS);
    clear_bubbles();

    HansTalk talk;
    talk.out = out_;
    headless::release_all_keys();
    headless::set_pump_callback([&talk](int, int flips) { talk.pump(flips); });
    show_talk_menu(hans_walker);
    headless::set_pump_callback(nullptr);
    headless::release_all_keys();

    // Both turned; the keeper on duty greeted with 10.
    EXPECT_EQ(facing(1), FACING_UP);
    EXPECT_EQ(facing(HANS), FACING_DOWN);
    EXPECT_EQ(talk.first_line, LINE_GREET_KEEPER);
    // "会話": a line, read until Enter; the bubble then closes over three more frames (the
    // frame of the confirm itself is drawn first).
    ASSERT_GT(talk.chat_row, 0);
    ASSERT_GE(talk.confirm_flips, 0);
    ASSERT_GE(talk.closed_flips, 0);
    EXPECT_EQ(talk.closed_flips - talk.confirm_flips, 1 + 3);
    // Cancel: the keeper's goodbye, the player's activity cleared.
    EXPECT_EQ(line_of(HANS), LINE_GOODBYE_KEEPER);
    EXPECT_EQ(g_characters[1].activity, 0);
    // The affinity rose, once a day: a second chat gives nothing.
    const int after = get_affinity(1, HANS);
    EXPECT_GT(after, before);
    EXPECT_EQ(player_favour_done(1), 1);
    chat_with(1, HANS, 1);
    EXPECT_EQ(get_affinity(1, HANS), after);

    // At 20:00 the shop is closed.
    auto entries = [] {
        TalkMenuEntries menu;
        build_talk_menu(1, HANS, menu);
        std::set<std::string> out;
        for (auto& n : menu.names)
            if (std::strcmp(n, "0") != 0) out.insert(n);
        return out;
    };
    EXPECT_EQ(entries(),
              (std::set<std::string>{"会話", "贈り物", "ＰＴに誘う", "売買", "所持品", "ステータス"}));
    g_clock_hour = 20;
    EXPECT_EQ(entries().count("売買"), 0u);
    g_clock_hour = 10;

    // A notorious player (Evil 3000) is turned away with 249 at once: no greeting, no menu,
    // no wait.
    clear_bubbles();
    const int fame_evil = g_characters[1].fame_evil;
    g_characters[1].fame_evil = 3000;
    EXPECT_EQ(talk_pressing_esc_at(hans_walker, 3), 0);
    EXPECT_EQ(line_of(HANS), LINE_SHUNS_NOTORIOUS);
    g_characters[1].fame_evil = fame_evil;

    // On the street: a gate guard (unit type 84) has nothing but the chat, so the chat runs
    // at once, without menu or wait, and he says the line of his post.
    move_character_to(1, make_location(MAP_KIND_AREA, STREET_CELL, LIEBE));
    run_field_frames(5, 0, 1);
    ASSERT_EQ(g_screen_mode, SCREEN_AREA_MAP);
    const int guard = create_character_from_unit_type(84, 0);
    ASSERT_GT(guard, 0);
    ASSERT_GT(create_map_actor(guard), 0);
    move_character_to(guard, make_location(MAP_KIND_AREA, STREET_CELL + 2, LIEBE));
    {
        TalkMenuEntries menu;
        build_talk_menu(1, guard, menu);
        for (int s = 1; s < TALK_MENU_SLOTS; ++s) EXPECT_STREQ(menu.names[s], "0") << s;
    }
    clear_bubbles();
    EXPECT_EQ(talk_pressing_esc_at(g_characters[guard].map_object, 3), 0);
    const int guard_line = line_of(guard);
    EXPECT_TRUE(guard_line >= 238 && guard_line <= 240) << guard_line;

    // Bubbles on the street: the guard's, the player's shout, and two members without
    // walkers over the panel; the one in member slot 2 speaks at (400, 95).
    const int rina = 1490, mia = 1491;
    test_support::add_party_member(rina, "リナ");
    g_characters[mia] = g_characters[rina];
    std::snprintf(g_character_names[mia], NAME_BYTES, "%s", "ミア");
    g_parties[1].members[2] = mia;
    g_parties[1].count = 3;
    for (int c : {rina, mia}) {
        g_character_stats[c] = g_character_stats[1];
        build_character_sprites(c);
    }
    add_speech_bubble(1, guard, "通してもらえるか？", 1, -1, 0);
    add_speech_bubble(rina, 1, "にぎやかな町ね", 0, -1, 0);
    const int panel = add_speech_bubble(mia, 1, "お腹がすいたなあ", 0, -1, 0);
    ASSERT_GT(panel, 0);
    EXPECT_EQ(g_speech_bubbles[panel].x, 400);
    EXPECT_EQ(g_speech_bubbles[panel].y, 95);
    EXPECT_EQ(g_speech_bubbles[panel].on_panel, 1);
    EXPECT_EQ(g_speech_bubbles[panel].balloon_kind, 10);
    draw_frames(8);
    save("talk_bubbles_area.png");

    // The tilted world view at the town's site.
    move_character_to(1, make_location(MAP_KIND_WORLD, area_place_row(LIEBE).site, 0));
    run_field_frames(5, 0, 1);
    ASSERT_EQ(g_screen_mode, SCREEN_WORLD_MAP);
    ASSERT_EQ(g_settings[SETTING_WORLD_VIEW_STYLE], SETTING_WORLD_VIEW_FULL);
    clear_bubbles();
    const int world_row = add_speech_bubble(1, 0, "さあ、次の町へ行こう！", 0, -1, 0);
    ASSERT_GT(world_row, 0);
    add_speech_bubble(mia, 1, "待ってよ～", 0, -1, 0);
    draw_frames(8);
    save("talk_bubbles_world.png");
}

}  // namespace
