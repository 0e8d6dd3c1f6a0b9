// Start-up, the scene loop, the modal frame pattern and draw_scene_background.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/title.h"
#include "kit_headless.h"
#include "shell/bgm.h"
#include "shell/frame.h"
#include "shell/input.h"
#include "shell/settings.h"
#include "shell/sound_effects.h"
#include "program/program.h"
#include "shell/run_state.h"
#include "shell/scene_background.h"
#include "shell/shell_test_dir.h"

namespace {

// One handler run with the kit's counters at that moment. Subtracting two records shows how many
// pumps and flips lie between two handlers, which tells a same-turn scene change from a further
// turn of the loop.
struct HandlerCall {
    int scene;
    int pump;   // ProcessMessage calls so far
    int flips;  // ScreenFlip calls so far
};
std::vector<HandlerCall> g_calls;
// A plain function pointer, so a lambda given to it can't capture; the tests steer the loop
// through globals instead.
void (*g_on_call)(int scene) = nullptr;

// Stands in for the scene handlers. The call is recorded before g_on_call runs, so the counters
// are those on entry, ahead of any frames the callback draws itself.
void recording_hook(int scene) {
    g_calls.push_back({scene, headless::pump_count(), headless::flip_count()});
    if (g_on_call) g_on_call(scene);
}

class StartupSceneLoop : public ::testing::Test {
  protected:
    // The shell keeps its state in globals that outlive a test, so each test starts from the same
    // settings, channels and keys. The hook must be in place before run_scene_loop is called.
    void SetUp() override {
        headless::reset();
        for (int& w : g_settings) w = 0;
        g_settings[SETTING_SE_VOLUME] = 100;
        g_quit_requested = 0;
        g_calls.clear();
        g_on_call = nullptr;
        g_scene_handler_hook = recording_hook;
        for (auto& c : g_bgm_channels) c = BgmChannelRecord{};
        for (int& h : g_bgm_handles) h = -1;
        set_default_key_bindings();
    }
    void TearDown() override {
        g_scene_handler_hook = nullptr;
        g_on_call = nullptr;
        g_quit_requested = 0;
    }

    // A music channel whose track is sounding.
    int start_music_on_channel(int channel) {
        // Four bytes hold no sound data; the file just gives LoadSoundMem something to find under
        // that name.
        shell_test::write_bytes("track.wav", {'R', 'I', 'F', 'F'});
        const int h = LoadSoundMem("track.wav", 3, -1);
        PlaySoundMem(h, DX_PLAYTYPE_LOOP, TRUE);
        // Handles are indexed from 0 but channel records by the channel number: channel 1 uses
        // g_bgm_handles[0] and g_bgm_channels[1]. Passing channel 0 would index before the array.
        g_bgm_handles[channel - 1] = h;
        g_bgm_channels[channel].playing = 1;
        // Drops the load and play calls made here, so the log a test reads afterwards starts with
        // the code under test.
        headless::clear_sound_calls();
        return h;
    }

    // Counts stops of this one handle; stops of other sounds don't disturb the result.
    int stop_calls(int handle) const {
        int n = 0;
        for (const auto& c : headless::sound_calls())
            n += c.kind == headless::SoundCall::STOP && c.handle == handle;
        return n;
    }

    // As a member it is built before SetUp and destroyed after TearDown, so the folder exists for
    // the whole test.
    shell_test::ScopedGameFolder folder_;
};

}  // namespace

// The field handler asks for game over and the title handler ends the loop. The callback tests its
// parameter, not g_scene, so changing g_scene in the first line can't trigger the second in the
// same call.
TEST_F(StartupSceneLoop, GameOverReachesTheTitleInTheSameTurnAndStopsTheMusic) {
    const int h = start_music_on_channel(BGM_CHANNEL_WORLD);
    g_scene = SCENE_FIELD;
    g_on_call = [](int scene) {
        if (scene == SCENE_FIELD) g_scene = SCENE_GAME_OVER;
        if (scene == SCENE_TITLE) g_quit_requested = 1;
    };
    run_scene_loop();
    // Must be an ASSERT: the lines below index g_calls[1], which doesn't exist if the title was
    // never reached.
    ASSERT_EQ(g_calls.size(), 2u);
    EXPECT_EQ(g_calls[0].scene, SCENE_FIELD);
    EXPECT_EQ(g_calls[1].scene, SCENE_TITLE);
    // Same turn: every pump between the two handlers was a frame of the fade (the scene
    // loop pumps without drawing), and the fade did run.
    EXPECT_GT(g_calls[1].flips, g_calls[0].flips);
    // If the fade draws 20 frames, both differences are 20. A further turn of the scene loop would
    // add a pump without a flip and make them 21 and 20.
    EXPECT_EQ(g_calls[1].pump - g_calls[0].pump, g_calls[1].flips - g_calls[0].flips);
    EXPECT_EQ(g_scene, SCENE_TITLE);
    EXPECT_EQ(stop_calls(h), 1);
    EXPECT_EQ(g_bgm_channels[BGM_CHANNEL_WORLD].playing, 0);
}

// The setting is switched on after the track has started, so the channel is still marked as
// playing when game over comes. No stop may then be recorded and the mark must stay 1.
TEST_F(StartupSceneLoop, GameOverWithMusicOffLeavesTheChannels) {
    const int h = start_music_on_channel(BGM_CHANNEL_AREA_MAP);
    g_settings[SETTING_BGM_OFF] = 1;
    g_scene = SCENE_FIELD;
    g_on_call = [](int scene) {
        if (scene == SCENE_FIELD) g_scene = SCENE_GAME_OVER;
        if (scene == SCENE_TITLE) g_quit_requested = 1;
    };
    run_scene_loop();
    ASSERT_EQ(g_calls.size(), 2u);
    EXPECT_EQ(g_calls[1].scene, SCENE_TITLE);
    EXPECT_EQ(stop_calls(h), 0);
    EXPECT_EQ(g_bgm_channels[BGM_CHANNEL_AREA_MAP].playing, 1);
}

// Three scenes chained through g_scene. Equal pump counts at the first and third handler prove
// that neither a loop turn nor a frame came between them.
TEST_F(StartupSceneLoop, TitleThatStartsABattleRunsItInTheSameTurn) {
    g_scene = SCENE_TITLE;
    g_on_call = [](int scene) {
        if (scene == SCENE_TITLE) g_scene = SCENE_BATTLE;
        if (scene == SCENE_BATTLE) g_scene = SCENE_TEST_BATTLE;
        if (scene == SCENE_TEST_BATTLE) g_quit_requested = 1;
    };
    run_scene_loop();
    ASSERT_EQ(g_calls.size(), 3u);
    EXPECT_EQ(g_calls[1].scene, SCENE_BATTLE);
    EXPECT_EQ(g_calls[2].scene, SCENE_TEST_BATTLE);
    EXPECT_EQ(g_calls[0].pump, g_calls[2].pump);
}

// Pumps are numbered from 0, so the handler runs after pumps 0, 1 and 2, and pump 3 closes the
// window. That closing turn adds neither a handler call nor a sleep: 3 * 30 = 90 ms.
TEST_F(StartupSceneLoop, LoopTurnsEvery30msUntilTheWindowCloses) {
    g_scene = SCENE_TITLE;
    headless::set_pump_callback([](int pump, int) {
        if (pump == 3) headless::request_quit();
    });
    run_scene_loop();
    EXPECT_EQ(g_calls.size(), 3u);
    EXPECT_EQ(headless::total_slept_ms(), 90u);
}

namespace {
// Exit counts by depth: 0 the field, 1 the menu, 2 the box. A value of 1 means that loop was left
// exactly once.
int g_depth_exits[3];
int g_box_frames;

// A box inside a menu inside the field loop, each with its own frame loop.
void nested_screens(int scene) {
    if (scene != SCENE_FIELD) return;
    FrameLoop field;
    while (begin_frame(field)) {
        end_frame();
        FrameLoop menu{FRAME_SLEEP_MENU};
        while (begin_frame(menu)) {
            end_frame();
            FrameLoop box;
            while (begin_frame(box)) {
                draw_scene_background();
                end_frame();
                ++g_box_frames;
            }
            // Reached when the box's begin_frame returns false, which here means the window was
            // closed. The break then leaves the menu without asking its begin_frame again.
            ++g_depth_exits[2];
            break;
        }
        ++g_depth_exits[1];
    }
    ++g_depth_exits[0];
}
}  // namespace

TEST_F(StartupSceneLoop, WindowCloseUnwindsNestedScreensAndEndsTheProgram) {
    g_depth_exits[0] = g_depth_exits[1] = g_depth_exits[2] = 0;
    g_box_frames = 0;
    g_scene = SCENE_FIELD;
    g_on_call = nested_screens;
    headless::set_pump_callback([](int pump, int) {
        if (pump == 8) headless::request_quit();
    });
    run_scene_loop();
    EXPECT_EQ(g_quit_requested, 1);
    EXPECT_EQ(g_calls.size(), 1u);  // no further turn of the scene loop
    EXPECT_EQ(g_depth_exits[2], 1);
    EXPECT_EQ(g_depth_exits[1], 1);
    EXPECT_EQ(g_depth_exits[0], 1);
    EXPECT_EQ(g_box_frames, 5);  // pump 0 the scene loop, 1 the field, 2 the menu, 3..7 the box
    // Nine pumps are numbers 0 to 8, the last being the box's begin_frame that saw the close. The
    // field's begin_frame and the scene loop then end on the quit flag without pumping again.
    EXPECT_EQ(headless::pump_count(), 9);
}

// Ticks are read at the same point of four successive frames, giving three gaps. The upper bound
// leaves a few milliseconds for timer steps but would catch a second sleep in a frame.
TEST_F(StartupSceneLoop, FramesAreThirtyMillisecondsApart) {
    std::vector<uint32_t> ticks;
    FrameLoop frame;
    while (begin_frame(frame)) {
        ticks.push_back(GetTickCount());
        end_frame();
        if (ticks.size() == 4) break;
    }
    ASSERT_EQ(ticks.size(), 4u);
    for (size_t i = 1; i < ticks.size(); ++i) {
        EXPECT_GE(ticks[i] - ticks[i - 1], 30u);
        EXPECT_LT(ticks[i] - ticks[i - 1], 36u);
    }
    // The loop was left right after the fourth end_frame, so the stored tick must still be the one
    // that frame began with.
    EXPECT_EQ(g_last_frame_tick, ticks.back());
}

// The two counters wrap differently: the map counter goes 39, 40, 0, while the pulse counter goes
// 29, 30, 1 and skips 0.
TEST(StartupBackground, CountersWrapAndUnknownModesDrawNothing) {
    headless::reset();
    g_quit_requested = 0;
    g_screen_mode = SCREEN_AREA_MAP;
    g_anim_counter = 39;
    g_pulse_counter = 29;
    draw_scene_background();
    EXPECT_EQ(g_anim_counter, 40);
    EXPECT_EQ(g_pulse_counter, 30);
    draw_scene_background();
    EXPECT_EQ(g_anim_counter, 0);
    EXPECT_EQ(g_pulse_counter, 1);

    // Modes without a background still advance the pulse, here 1 to 2 to 3, but leave the map
    // counter at 0. Two opposite corners keep the fill colour, so no full-screen picture was
    // drawn.
    for (int mode : {7, -1}) {
        headless::fill_back(0x123456);
        g_screen_mode = mode;
        const int pulse = g_pulse_counter;
        draw_scene_background();
        EXPECT_EQ(g_pulse_counter, pulse + 1);
        EXPECT_EQ(g_anim_counter, 0);
        EXPECT_EQ(headless::back_pixel(0, 0), 0x123456u);
        EXPECT_EQ(headless::back_pixel(1023, 767), 0x123456u);
    }
    g_screen_mode = SCREEN_BATTLE;  // the battle draws itself; the map counter stays
    draw_scene_background();
    EXPECT_EQ(g_anim_counter, 0);
}

TEST(StartupBackground, BlackTitleAndFrameStrips) {
    headless::reset();
    g_quit_requested = 0;
    // A full-screen picture in one flat colour, so a single pixel tells whether the frame picture
    // was drawn there.
    const int frame_picture = headless::make_test_graph(1024, 768, 0x336699);
    g_hud_pictures[HUD_SCREEN_FRAME] = frame_picture;

    headless::fill_back(0xFFFFFF);
    g_screen_mode = SCREEN_BLACK;
    draw_scene_background();
    EXPECT_EQ(headless::back_pixel(512, 384), 0u);

    g_screen_mode = SCREEN_TITLE;
    draw_scene_background();
    EXPECT_EQ(headless::back_pixel(0, 0), 0x336699u);
    EXPECT_EQ(headless::back_pixel(1023, 767), 0x336699u);

    // Title sub-screen: the first title picture blended over the background.
    g_title_pictures[0] = headless::make_test_graph(8, 8, 0xFFFFFF);
    g_screen_mode = SCREEN_TITLE_SUB;
    draw_scene_background();
    // The shift leaves the red part. White blended over 0x336699 must raise red above 0x33, while
    // the next pixel lies outside the small picture and keeps the background colour.
    EXPECT_GT(headless::back_pixel(234, 152) >> 16, 0x33u);
    EXPECT_EQ(headless::back_pixel(100, 100), 0x336699u);
    g_title_pictures[0] = -1;

    // Map views: the strips above and below the 544-pixel band.
    headless::fill_back(0x123456);
    // The strips share 768 - 544 = 224 rows; y 50 probes the upper one and y 700 the lower one.
    g_screen_mode = SCREEN_WORLD_MAP;
    draw_scene_background();
    EXPECT_EQ(headless::back_pixel(500, 50), 0x336699u);
    EXPECT_EQ(headless::back_pixel(500, 700), 0x336699u);
    // ... skipped while quitting
    headless::fill_back(0x123456);
    // The refill just before wiped the strips of the previous draw, so an unchanged pixel shows
    // that this call painted none.
    g_quit_requested = 1;
    draw_scene_background();
    EXPECT_EQ(headless::back_pixel(500, 50), 0x123456u);
    g_quit_requested = 0;
    g_hud_pictures[HUD_SCREEN_FRAME] = -1;
}

// The numbers are padded to a minimum width, two digits for icons and digit pictures, three for
// effects and sounds. A longer number is kept whole: 7 gives buki07 and 123 gives buki123.
TEST(StartupPaths, NumberedPictureAndSoundFiles) {
    char path[40];
    item_icon_path(7, path, sizeof path);
    EXPECT_STREQ(path, "gdata\\ig\\buki07.bmp");
    item_icon_path(123, path, sizeof path);
    EXPECT_STREQ(path, "gdata\\ig\\buki123.bmp");
    effect_picture_path(7, path, sizeof path);
    EXPECT_STREQ(path, "gdata\\efeg\\efe007.bmp");
    digit_picture_path(13, path, sizeof path);
    EXPECT_STREQ(path, "gdata\\suzi13.bmp");
    sound_effect_path(42, path, sizeof path);
    EXPECT_STREQ(path, "se\\se042.wav");
}

namespace {
int g_title_runs;
// Ends the program from inside the title handler; setting the flag is what lets WinMain return in
// these tests.
void quit_at_title(int scene) {
    if (scene == SCENE_TITLE) {
        ++g_title_runs;
        g_quit_requested = 1;
    }
}
}  // namespace

// A failed library start must return -1 before any sound or picture is loaded, which the empty
// call log and the zero graph count show.
TEST(StartupWinMain, InitFailureReturnsAtOnce) {
    shell_test::ScopedGameFolder folder;
    headless::reset();
    headless::init_should_fail(true);
    g_quit_requested = 0;
    EXPECT_EQ(WinMain(), -1);
    EXPECT_TRUE(headless::sound_calls().empty());
    EXPECT_EQ(headless::live_graph_count(), 0);
    headless::init_should_fail(false);
}

TEST(StartupWinMain, StartsWithoutAnyGameFolderAndRunsTheTitle) {
    shell_test::ScopedGameFolder folder;
    headless::reset();
    g_quit_requested = 0;
    g_title_runs = 0;
    g_scene_handler_hook = quit_at_title;
    // Both files are written before WinMain because it reads them while starting. Stored volumes 5
    // and 6 come out as 80 and 100 in g_settings, and id 777 shows that the profile was taken from
    // its file.
    std::vector<int> prefs(52, 0);
    prefs[SETTING_WINDOW_MODE] = 1;
    prefs[SETTING_BGM_VOLUME] = 5;
    prefs[SETTING_SE_VOLUME] = 6;
    prefs[SETTING_WINDOW_TINT] = -1;
    shell_test::write_bytes("favorite/prefs.dat", shell_test::words_to_bytes(prefs));
    std::vector<int> profile(22, 0);
    profile[PROFILE_ID] = 777;
    shell_test::write_bytes("favorite/sys.dat", shell_test::words_to_bytes(profile));
    // Click through the notices of the missing data files.
    headless::set_pump_callback(
        [](int pump, int) { headless::set_mouse(500, 400, pump % 2 ? MOUSE_INPUT_LEFT : 0); });

    EXPECT_EQ(WinMain(), 0);
    // There is no fixture here to clear the hook, and the pointer would carry over into later
    // tests.
    g_scene_handler_hook = nullptr;
    // Shows that the run ended through the title handler and wasn't cut off by the kit's frame
    // limit.
    EXPECT_FALSE(headless::frame_limit_hit());
    EXPECT_EQ(g_title_runs, 1);
    EXPECT_EQ(headless::window_caption_utf8(), "Vellmora ver.1.4");
    EXPECT_TRUE(headless::windowed());
    EXPECT_EQ(g_settings[SETTING_BGM_VOLUME], 80);
    EXPECT_EQ(g_settings[SETTING_SE_VOLUME], 100);
    EXPECT_EQ(g_data_version, 103);
    EXPECT_EQ(g_scene, SCENE_TITLE);
    EXPECT_EQ(g_profile[PROFILE_ID], 777);
    EXPECT_GT(g_font_main, 0);
    EXPECT_GT(g_font_medium, 0);
    EXPECT_GT(g_place_banner_canvas, 0);
    EXPECT_EQ(g_key_records[KEYREC_RETURN].key_code, KEY_INPUT_RETURN);
    for (int w : g_developer_switches) EXPECT_EQ(w, 0);
    // A picture that couldn't be loaded leaves -1 as its handle, and start-up carries on to the
    // title regardless.
    EXPECT_EQ(g_item_icons[7], -1);
    EXPECT_EQ(g_window_skins[0], -1);
    int loads = 0;
    std::string first;
    for (const auto& c : headless::sound_calls()) {
        // rfind with position 0 matches at the start alone, so this keeps the loads whose path
        // begins with the sound effect folder.
        if (c.kind != headless::SoundCall::LOAD || c.path.rfind("se\\", 0) != 0) continue;
        if (loads++ == 0) first = c.path;
        EXPECT_EQ(c.a, 3);
    }
    EXPECT_EQ(loads, 133);
    EXPECT_EQ(first, "se\\se000.wav");
    g_quit_requested = 0;
}

TEST(StartupWinMain, WithoutASettingsFileOpensFullScreen) {
    shell_test::ScopedGameFolder folder;
    headless::reset();
    g_quit_requested = 0;
    g_scene_handler_hook = quit_at_title;
    // The button is down on odd pumps and up on even ones, so a notice sees a fresh press every
    // second pump instead of one long hold.
    headless::set_pump_callback(
        [](int pump, int) { headless::set_mouse(500, 400, pump % 2 ? MOUSE_INPUT_LEFT : 0); });
    EXPECT_EQ(WinMain(), 0);
    g_scene_handler_hook = nullptr;
    EXPECT_FALSE(headless::windowed());
    EXPECT_EQ(g_settings[SETTING_BGM_VOLUME], 80);
    EXPECT_EQ(g_settings[SETTING_WINDOW_TINT], -1);
    EXPECT_EQ(g_settings[SETTING_HIGHLIGHT_ALPHA], -1);
    EXPECT_NE(g_profile[PROFILE_ID], 0);  // a new profile was made (not written: no folder)
    g_quit_requested = 0;
}
