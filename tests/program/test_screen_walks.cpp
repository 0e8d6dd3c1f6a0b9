// Every screen reachable from the title and from the field, opened by keys through the real
// scene loop and left with ESC pressed twice (the second ESC answers a question the first one
// raised, or reaches the screen below): each walk checks that it comes back to the title menu
// or to the field, and that the next screen opened still takes input. A screen that stays
// open, or a close-all request left standing (every question then answers "いいえ" at once),
// leaves the walk stuck at the step it names.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "characters/map_actors.h"
#include "field/model/location.h"
#include "field/scene/entering.h"
#include "field/scene/field_loop.h"
#include "field/scene/field_menus.h"
#include "field/scene/map_views.h"
#include "frontend/registry.h"
#include "frontend/save_fixture.h"
#include "support/sample_world.h"
#include "kit_headless.h"
#include "program/program.h"
#include "shell/input.h"
#include "shell/run_state.h"
#include "shell/settings.h"
#include "state/characters.h"
#include "state/field.h"

namespace {

using namespace save_test;

constexpr int GAP = 10;  // frames between two presses

// One scripted input: when `ready` holds (and GAP frames passed since the last press) the key
// goes down for one frame. With `until`, the key is pressed again and again (GAP frames
// apart, at most `tries` times) until `until` holds.
struct Step {
    std::string what;
    int key;
    std::function<bool()> ready;  // empty: GAP frames after the last press
    std::function<bool()> until = {};
    int tries = 0;
};

std::function<bool()> held_for(std::function<bool()> condition, int frames) {
    auto since = std::make_shared<int>(-1);
    return [condition, frames, since]() {
        if (!condition()) {
            *since = -1;
            return false;
        }
        if (*since < 0) *since = headless::flip_count();
        return headless::flip_count() - *since >= frames;
    };
}

std::function<bool()> negate(std::function<bool()> condition) {
    return [condition]() { return !condition(); };
}

// Runs `loop` with the steps pressed one after the other (each key down for one frame) and
// the program quit after the last; returns the index of the step it got stuck at, or -1.
// `each_pump` runs first at every pump.
int walk(std::vector<Step>& steps, const std::function<void()>& loop, const std::function<void()>& each_pump,
         const std::string& stuck_png) {
    size_t next = 0;
    int pressed_at = -GAP;
    int key_down = 0;
    headless::release_all_keys();
    headless::set_pump_callback([&](int, int flips) {
        headless::set_mouse(-100, -100);
        if (each_pump) each_pump();
        if (key_down != 0 && flips > pressed_at) {
            headless::set_key(key_down, false);
            key_down = 0;
        }
        if (flips - pressed_at < GAP) return;
        if (next >= steps.size()) {
            headless::request_quit();
            return;
        }
        Step& s = steps[next];
        if (s.ready && !s.ready()) return;
        if (s.until) {
            if (s.until()) {
                ++next;
                return;
            }
            if (s.tries <= 0) return;  // stuck
            --s.tries;
        }
        if (s.key != 0) {
            headless::set_key(s.key, true);
            key_down = s.key;
        }
        pressed_at = flips;
        if (!s.until) ++next;
    });
    loop();
    // The screen a walk got stuck on, for the failure report.
    if (next < steps.size()) headless::save_back_png(stuck_png.c_str());
    headless::set_pump_callback(nullptr);
    headless::release_all_keys();
    return next >= steps.size() ? -1 : static_cast<int>(next);
}

std::string stuck_text(const std::vector<Step>& steps, int stuck) {
    if (stuck < 0) return "";
    return "stuck at step " + std::to_string(stuck) + " \"" + steps[stuck].what + "\" (scene " +
           std::to_string(g_scene) + ", screen mode " + std::to_string(g_screen_mode) + ", close-all " +
           std::to_string(g_close_menus) + ")";
}

// ---------------------------------------------------------------- title

constexpr int TITLE_ITEM_X[4] = {300, 430, 560, 690};

bool bright(int x, int y) {
    const uint32_t p = headless::back_pixel(x, y);
    return (p >> 16 & 0xFF) > 170 && (p >> 8 & 0xFF) > 170 && (p & 0xFF) > 170;
}

// The title's own menu is on screen (no box over it) with its cursor on item `cursor`: only
// the title loop draws the four items, the chosen one on a light box.
std::function<bool()> title_menu_at(int cursor) {
    return [cursor]() {
        if (g_scene != SCENE_TITLE || g_screen_mode != SCREEN_TITLE_SUB) return false;
        for (int i = 0; i < 4; ++i)
            if (bright(TITLE_ITEM_X[i] + 1, 501) != (i == cursor)) return false;
        return true;
    };
}

using ScreenWalks = SaveGameFolder;

TEST_F(ScreenWalks, EveryScreenFromTheTitleClosesWithEscTwice) {
    g_settings[SETTING_NO_POINTER_MOVE] = 1;
    headless::set_frame_limit(12000);
    auto menu = [](int c) { return held_for(title_menu_at(c), 3); };
    auto over = [](int c) { return held_for(negate(title_menu_at(c)), 3); };
    const int R = KEY_INPUT_RETURN, ESC = KEY_INPUT_ESCAPE;
    // Opens a screen with `keys` from the title menu at `cursor`, then ESC, ESC, and ESC again
    // (at most three times) where a screen below answers ESC with a question of its own.
    std::vector<Step> steps;
    auto visit = [&](const std::string& name, int cursor, std::vector<int> keys) {
        for (size_t k = 0; k < keys.size(); ++k)
            steps.push_back({name + ": key " + std::to_string(k), keys[k], k == 0 ? menu(cursor) : nullptr});
        steps.push_back({name + ": ESC", ESC, over(cursor)});
        steps.push_back({name + ": ESC again", ESC, nullptr});
        steps.push_back({name + ": back on the title menu", ESC, nullptr, menu(cursor), 3});
    };
    const int DOWN = KEY_INPUT_DOWN, UP = KEY_INPUT_UP;
    visit("NewGame choice", 0, {R});
    visit("protagonist settings", 0, {R, R});
    visit("registered start list", 0, {R, DOWN, R});
    steps.push_back({"to LoadGame", KEY_INPUT_RIGHT, menu(0)});
    visit("load list", 1, {R});
    steps.push_back({"to Other", KEY_INPUT_RIGHT, menu(1)});
    visit("registered list", 2, {R});
    // Slot 1 of the sample world holds a character made in the editor: cancelling its sheet
    // asks "中止しますか？".
    visit("registered sheet", 2, {R, R});
    visit("appearance editor", 2, {R, R, DOWN, R});
    visit("dialogue editor", 2, {R, R, DOWN, DOWN, R});
    visit("save question of the sheet", 2, {R, R, UP, UP, R});
    visit("delete question of the sheet", 2, {R, R, UP, R});
    steps.push_back({"to End", KEY_INPUT_RIGHT, menu(2)});
    visit("end question", 3, {R});
    // A question still waits for its answer: open for 20 frames, then E answers "いいえ".
    steps.push_back({"end question again", R, menu(3)});
    steps.push_back({"end question: E", KEY_INPUT_E, held_for(negate(title_menu_at(3)), 20)});
    steps.push_back({"title menu after the answer", 0, nullptr, menu(3), 0});

    g_scene = SCENE_TITLE;
    const int stuck = walk(steps, run_scene_loop, nullptr, (out_dir_ / "walk_title_stuck.png").string());
    EXPECT_EQ(stuck, -1) << stuck_text(steps, stuck);
    EXPECT_FALSE(headless::frame_limit_hit());
    // The walk cancelled everything: the registered slot is still there.
    EXPECT_GT(g_registry_index[1].serial, 0);
}

// ---------------------------------------------------------------- field

constexpr int GATE_X = 470, GATE_Y = 360;  // リーベの町 on the world map
constexpr int COMPANION = 2;

// Whether the field loop ran its last frame: it marks the world map screen's scroll as unset
// (-1) at the start of every frame, and the walk sets the mark to -7 after each look.
struct FieldProbe {
    int seen_at = -100;
    void look() {
        if (g_world_map_view[1] == -1) seen_at = headless::flip_count();
        g_world_map_view[1] = -7;
    }
    bool running() const { return headless::flip_count() - seen_at <= 1; }
};

TEST_F(ScreenWalks, EveryScreenFromTheFieldClosesWithEscTwice) {
    g_settings[SETTING_NO_POINTER_MOVE] = 1;
    headless::set_frame_limit(12000);
    // Player 1 and a companion lead one party on the world map below the town's gate.
    g_player = 1;
    test_support::add_party_member(COMPANION, "ミア");
    for (int c : {1, COMPANION}) {
        CharacterRecord& ch = g_characters[c];
        ch.state = CHARACTER_STATE_NORMAL;
        ch.location = GATE_X + (GATE_Y + 3) * WORLD_MAP_WIDTH;
        ch.needs = 0;
        ch.march_state = 0;
        ch.activity = 0;
        g_character_stats[c].current_hp = g_character_stats[c].max_hp = 100;
        g_character_stats[c].current_st = g_character_stats[c].max_st = 60;
        create_map_actor(c);
    }
    g_current_region = -1;
    g_player_map_kind = MAP_KIND_WORLD;
    g_scene = SCENE_FIELD;
    enter_location(-1, 1);
    ASSERT_EQ(g_screen_mode, SCREEN_WORLD_MAP);

    FieldProbe probe;
    auto field = [&probe] { return held_for([&probe] { return probe.running(); }, 3); };
    auto over = [&probe] { return held_for([&probe] { return !probe.running(); }, 3); };
    const int R = KEY_INPUT_RETURN, ESC = KEY_INPUT_ESCAPE, DOWN = KEY_INPUT_DOWN, RIGHT = KEY_INPUT_RIGHT;
    std::vector<Step> steps;
    auto visit = [&](const std::string& name, std::vector<int> keys) {
        for (size_t k = 0; k < keys.size(); ++k)
            steps.push_back({name + ": key " + std::to_string(k), keys[k], k == 0 ? field() : nullptr});
        steps.push_back({name + ": ESC", ESC, over()});
        steps.push_back({name + ": ESC again", ESC, nullptr});
        // The second ESC may have reached the field and opened the system menu: ESC closes it.
        steps.push_back(
            {name + ": back on the field", ESC, nullptr, [&probe] { return probe.running(); }, 3});
    };
    const int SPACE = KEY_INPUT_SPACE;
    visit("party command menu", {SPACE});
    visit("own items", {SPACE, R});
    visit("shared items", {SPACE, DOWN, R});
    visit("arts", {SPACE, DOWN, DOWN, R});
    visit("party members", {SPACE, DOWN, DOWN, DOWN, R});
    visit("member sheet", {SPACE, DOWN, DOWN, DOWN, R, R});
    visit("quests", {SPACE, DOWN, DOWN, DOWN, DOWN, R});
    visit("nearby information", {SPACE, DOWN, DOWN, DOWN, DOWN, DOWN, R});
    visit("map screens", {KEY_INPUT_M});
    visit("rest", {KEY_INPUT_T});
    visit("system menu", {ESC});
    visit("character list", {ESC, R});
    visit("same force list", {ESC, DOWN, R});
    visit("vassal list", {ESC, DOWN, DOWN, R});
    visit("city list", {ESC, DOWN, DOWN, DOWN, R});
    visit("force list", {ESC, DOWN, DOWN, DOWN, DOWN, R});
    visit("save list", {ESC, RIGHT, R});
    visit("load list", {ESC, RIGHT, DOWN, R});
    visit("options", {ESC, RIGHT, DOWN, DOWN, R});
    visit("title question", {ESC, RIGHT, DOWN, DOWN, DOWN, R});
    visit("quit question", {ESC, RIGHT, DOWN, DOWN, DOWN, DOWN, R});
    // The system menu still waits for input: open for 20 frames, then E closes it.
    steps.push_back({"system menu again", ESC, field()});
    steps.push_back({"system menu: E", KEY_INPUT_E, held_for([&probe] { return !probe.running(); }, 20)});
    steps.push_back({"field after the menu", 0, field()});

    const int stuck = walk(
        steps, run_field_scene, [&probe] { probe.look(); }, (out_dir_ / "walk_field_stuck.png").string());
    EXPECT_EQ(stuck, -1) << stuck_text(steps, stuck);
    EXPECT_FALSE(headless::frame_limit_hit());
    EXPECT_EQ(g_scene, SCENE_FIELD);
}

}  // namespace
