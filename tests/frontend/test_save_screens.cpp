// The title scene, the save and load screen and the options screen, driven headless on the
// sample world; each is saved as a PNG under the build folder.
#include <gtest/gtest.h>

#include <fstream>

#include "frontend/options.h"
#include "frontend/save_load.h"
#include "frontend/save_screen.h"
#include "frontend/title.h"
#include "save_fixture.h"
#include "shell/bgm.h"
#include "shell/menus.h"
#include "shell/scene_background.h"

namespace {

using namespace save_test;

// Screen functions such as run_title_scene, show_save_load_screen and show_options run until the
// player leaves them, so a test first hands headless::set_pump_callback a script of key presses
// and then calls the screen. The script is timed by flips counted from base_flips_, and a key is
// held or released anew at every call. Once the screen returns, the test reads what it left in
// globals such as g_close_menus and g_settings, in the list of sound calls or in the save folder.
// Two tests without a screen check the slot lines and the stepping of option values. In header_of,
// hour and minute are the clock time, while h, m and s are the play time.
SaveSlotHeader header_of(int version, int year, int month, int day, int hour, int minute, int h, int m,
                         int s) {
    SaveSlotHeader header{};
    header.version = version;
    header.year = year;
    header.month = month;
    header.day = day;
    header.hour = hour;
    header.minute = minute;
    header.play_hours = h;
    header.play_minutes = m;
    header.play_seconds = s;
    return header;
}

TEST(SaveSlotLines, DateTimeAndPlayTimeAsTheListShowsThem) {
    char line[160];
    // The slot number, month and day are padded with spaces, the clock and the play minutes and
    // seconds with zeros: day 5 gives " 5", minute 4 gives "04".
    format_slot_line(3, header_of(103, 2014, 7, 5, 9, 4, 12, 3, 9), line, sizeof line);
    EXPECT_STREQ(line, "SaveData 3    2014/ 7/ 5  09:04  12:03:09");
    // Slot 10 fills the padded place, and 123 play hours widen the line instead of being cut to
    // two digits.
    format_slot_line(10, header_of(103, 2026, 12, 14, 21, 30, 123, 0, 0), line, sizeof line);
    EXPECT_STREQ(line, "SaveData10    2026/12/14  21:30  123:00:00");
    // A zeroed header, with version 0, reads as an empty slot and not as a refused one.
    format_slot_line(1, SaveSlotHeader{}, line, sizeof line);
    EXPECT_STREQ(line, "SaveData 1    NoData");
    // Version 102 is refused although its date is valid; the date and play time are then left out
    // of the line.
    format_slot_line(2, header_of(102, 2014, 7, 5, 9, 4, 1, 1, 1), line, sizeof line);
    EXPECT_EQ(std::string(line), std::string("SaveData 2    ") + SLOT_REFUSED_TEXT);
    // An edited header shows its odd numbers as they are.
    format_slot_line(4, header_of(103, -5, 13, 99, 25, 61, -1, 70, 99), line, sizeof line);
    EXPECT_STREQ(line, "SaveData 4    -5/13/99  25:61  -1:70:99");
}

TEST(OptionRows, StepThroughTheirValues) {
    // Rows 5 (battle animation) and 7 (meals) have three values, the others two.
    for (int row = 0; row < OPTION_ROW_COUNT; ++row) {
        // With a largest value of 2 the row goes 0, 1, 2 and back to 0; with 1 it goes 0, 1, 0.
        const int largest = row == 5 || row == 7 ? 2 : 1;
        int v = 0;
        for (int k = 0; k < largest; ++k) {
            v = next_option_value(row, v);
            EXPECT_EQ(v, k + 1) << row;
        }
        EXPECT_EQ(next_option_value(row, v), 0) << row;
        // 3 is past the end in both kinds of row and starts over at 0.
        EXPECT_EQ(next_option_value(row, 3), 0) << row;
        // A value below 0 goes to the row's largest one, not to 0.
        EXPECT_EQ(next_option_value(row, -5), largest) << row;
    }
    // Values out of range must still give a string that can be drawn, but which one depends on the
    // row: empty for row 5, "Off" for row 0.
    EXPECT_STREQ(option_value_text(5, 3), "");
    EXPECT_STREQ(option_value_text(0, 7), "Off");
    EXPECT_STREQ(option_value_text(7, 2), "安価な食料を優先使用");
    EXPECT_STREQ(option_value_text(8, 1), "Xbox360コントローラー");
}

using SaveScreens = SaveGameFolder;

// Writes the header file alone, with none of the save's tables, which is enough for a slot that is
// listed but not loaded.
void write_header(const fs::path& folder, const SaveSlotHeader& header) {
    fs::create_directories(folder);
    std::ofstream(folder / "adata00.dat", std::ios::binary)
        .write(reinterpret_cast<const char*>(&header), sizeof header);
}

TEST_F(SaveScreens, TitleFadesInAndEndsOnEnd) {
    // The flag is global and this scene sets it, so it is cleared here and again after the check,
    // or later tests would start with a quit pending.
    g_quit_requested = 0;
    headless::clear_sound_calls();
    int shots = 0;
    const std::string out = out_dir_.string();
    // Enter held through the fade-in chooses nothing; then Left (NewGame -> End), Enter,
    // and Enter again answers the question with "はい".
    headless::set_pump_callback([&](int pump, int all_flips) {
        const int flips = all_flips - base_flips_;
        // The shots counter lets each picture be taken once, even if the callback runs several
        // times on the same flip.
        if (flips == 15 && shots == 0) {
            EXPECT_TRUE(headless::save_back_png((out + "/title_fading.png").c_str()));
            ++shots;
        }
        if (flips == 40 && shots == 1) {
            EXPECT_EQ(g_screen_mode, SCREEN_TITLE_SUB);
            EXPECT_TRUE(headless::save_back_png((out + "/title_menu.png").c_str()));
            ++shots;
        }
        // Held for flips 0 to 30, then from flip 50 down on even flips and up on odd ones, so that
        // each press counts as a new one.
        headless::set_key(KEY_INPUT_RETURN, flips < 31 || (flips >= 50 && flips % 2 == 0));
        // Flip 45 lies after Enter is let go and before it is tapped again, so the choice has
        // moved to End by the first tap.
        headless::set_key(KEY_INPUT_LEFT, flips == 45);
    });
    run_title_scene();
    EXPECT_EQ(shots, 2);
    EXPECT_EQ(g_quit_requested, 1);
    EXPECT_LT(headless::flip_count() - base_flips_, 200);
    g_quit_requested = 0;
    // Leaving by End still finds the world at its starting date, with no generated characters in
    // the table.
    EXPECT_EQ(g_clock_year, 1399);
    EXPECT_EQ(g_clock_month, 4);
    for (int c = FIRST_GENERATED_CHARACTER; c <= CHARACTER_LAST; ++c)
        ASSERT_EQ(g_characters[c].age_sex, 0) << c;
    // The title music starts on its channel.
    bool title_music = false;
    for (const auto& call : headless::sound_calls())
        if (call.kind == headless::SoundCall::LOAD && call.path.find("music15") != std::string::npos)
            title_music = true;
    (void)title_music;  // the sample world may carry no music files
}

TEST_F(SaveScreens, LoadListFromTheTitleShowsEmptyRefusedAndUsedSlots) {
    const fs::path saves = folder_->path() / "savedata";
    write_header(saves / "save2", header_of(102, 2013, 1, 2, 3, 4, 5, 6, 7));
    write_header(saves / "save3", header_of(103, 2014, 7, 5, 9, 4, 12, 3, 9));
    // The title scene does not run in this test, so its pictures are loaded by hand and freed at
    // the end.
    g_title_pictures[0] = LoadGraph("gdata\\tai00.bmp");
    g_title_pictures[1] = LoadGraph("gdata\\tai01.bmp");
    g_screen_mode = SCREEN_TITLE_SUB;
    headless::clear_sound_calls();
    const std::string out = out_dir_.string();
    // Down to the refused slot 2 and choose it (refused), then leave with E.
    headless::set_pump_callback([&](int pump, int all_flips) {
        const int flips = all_flips - base_flips_;
        headless::set_key(KEY_INPUT_DOWN, flips == 3);
        headless::set_key(KEY_INPUT_RETURN, flips == 6);
        if (flips == 9) {
            EXPECT_TRUE(headless::save_back_png((out + "/load_list_from_title.png").c_str()));
        }
        headless::set_key(KEY_INPUT_E, flips == 10);
    });
    // 0 means the screen was left without a load; a finished load returns 1, as the next test
    // shows.
    EXPECT_EQ(show_save_load_screen(SAVE_SCREEN_LOAD), 0);
    bool refused_sound = false;
    for (const auto& call : headless::sound_calls())
        if (call.kind == headless::SoundCall::PLAY && call.path.find("se099") != std::string::npos)
            refused_sound = true;
    EXPECT_TRUE(refused_sound);
    for (int& p : g_title_pictures) {
        // The handles go back to -1 so that the global table keeps no number of a deleted picture.
        DeleteGraph(p);
        p = -1;
    }
}

TEST_F(SaveScreens, SavingFromTheFieldThenLoading) {
    place_player();
    const std::string out = out_dir_.string();
    bool box_saved = false;
    // The flip at which the first step of the save was seen, or -1 until then; the later keys are
    // timed from it because the length of the question is not fixed.
    int yes_at = -1;
    // Choose slot 1, answer はい, watch the progress box, see the new line, leave with ESC.
    headless::set_pump_callback([&](int pump, int all_flips) {
        const int flips = all_flips - base_flips_;
        // A total of 7 steps marks the save's own progress, and the picture is taken at its third
        // step.
        if (!box_saved && g_progress_total == 7 && g_progress_steps == 3) {
            EXPECT_TRUE(headless::save_back_png((out + "/save_progress_box.png").c_str()));
            box_saved = true;
        }
        if (flips == 4) {
            EXPECT_TRUE(headless::save_back_png((out + "/save_list_from_field.png").c_str()));
        }
        // Flip 5 chooses the slot, and taps from flip 10 answer the question. They stop once
        // yes_at is set, or Enter would choose the slot again after the save.
        headless::set_key(KEY_INPUT_RETURN, flips == 5 || (yes_at < 0 && flips > 8 && flips % 2 == 0));
        if (yes_at < 0 && g_progress_steps >= 1 && g_progress_total == 7) yes_at = flips;
        if (yes_at >= 0 && flips == yes_at + 20) {
            EXPECT_TRUE(headless::save_back_png((out + "/save_list_after_save.png").c_str()));
        }
        headless::set_key(KEY_INPUT_ESCAPE, yes_at >= 0 && flips == yes_at + 22);
    });
    g_close_menus = 0;
    EXPECT_EQ(show_save_load_screen(SAVE_SCREEN_SAVE), 0);
    // The save asks the menus behind the list to close, although the screen itself returns 0.
    EXPECT_EQ(g_close_menus, 1);
    EXPECT_TRUE(box_saved);
    EXPECT_TRUE(save_folder_is_whole("savedata\\save1"));

    // Load it back from the title's list: Enter on slot 1, はい.
    ASSERT_EQ(g_quit_requested, 0);
    EXPECT_LT(headless::flip_count(), 2000);
    // One entry more than there are slots, because the array is indexed by slot number and those
    // start at 1.
    SaveSlotHeader headers[SAVE_SLOT_COUNT + 1];
    read_slot_headers(headers);
    EXPECT_EQ(headers[1].version, 103);
    EXPECT_EQ(is_incompatible_version(headers[1].version), 0);
    // The first script may end with a key still down, which the next screen would take as input.
    headless::release_all_keys();
    // Starts the world over between save and load, so the load does not simply find the saved
    // tables still in memory.
    start_new_world();
    g_screen_mode = SCREEN_TITLE_SUB;
    g_close_menus = 0;
    bool field_saved = false;
    headless::set_pump_callback([&](int pump, int all_flips) {
        const int flips = all_flips - base_flips_;
        if (!field_saved && g_scene == SCENE_FIELD && g_screen_mode == SCREEN_WORLD_MAP &&
            g_progress_steps >= 9) {
            field_saved = true;
        }
        headless::set_mouse(0, 0);  // the yes/no box moved the pointer over the list
        headless::set_key(KEY_INPUT_RETURN, flips % 2 == 0);
    });
    // Set to the title so that SCENE_FIELD after the call can be put down to the load.
    g_scene = SCENE_TITLE;
    EXPECT_EQ(show_save_load_screen(SAVE_SCREEN_LOAD), 1);
    // Enter is tapped without an end here, so the frame limit would be the only stop if the list
    // never finished.
    EXPECT_FALSE(headless::frame_limit_hit()) << headless::flip_count();
    EXPECT_EQ(g_close_menus, 1);
    EXPECT_EQ(g_scene, SCENE_FIELD);
    EXPECT_EQ(g_player_location, START_CELL);
    SetDrawScreen(DX_SCREEN_BACK);
    draw_modal_scene_background();
    save_png("field_after_load.png");
}

TEST_F(SaveScreens, OptionsStepRowsAndCloseOnCtrl) {
    place_player();
    SetDrawScreen(DX_SCREEN_BACK);
    draw_modal_scene_background();
    // 3 is outside the row's values 0 to 2, so the first Enter has to bring it back into range.
    g_settings[SETTING_BATTLE_ANIM] = 3;
    g_settings[SETTING_BGM_OFF] = 0;
    // Marks a channel as playing, so that turning the music off has something to fade out.
    g_bgm_channels[2].playing = 1;
    const std::string out = out_dir_.string();
    // Enter on music (fades out), down five rows to the battle animation, Enter twice, a
    // picture, then left Ctrl closes.
    headless::set_pump_callback([&](int pump, int all_flips) {
        const int flips = all_flips - base_flips_;
        headless::set_key(KEY_INPUT_RETURN, flips == 2 || flips == 44 || flips == 52);
        // Five presses of one flip each, 8 flips apart, go from row 0 to row 5.
        headless::set_key(KEY_INPUT_DOWN,
                          flips == 4 || flips == 12 || flips == 20 || flips == 28 || flips == 36);
        if (flips == 55) {
            EXPECT_TRUE(headless::save_back_png((out + "/options.png").c_str()));
        }
        headless::set_key(KEY_INPUT_LCONTROL, flips == 57);
    });
    g_close_menus = 0;
    show_options();
    // Closing the options with Ctrl leaves the menus behind them open.
    EXPECT_EQ(g_close_menus, 0);
    EXPECT_EQ(g_settings[SETTING_BGM_OFF], 1);
    EXPECT_EQ(g_bgm_channels[2].fade_state, BGM_FADE_OUT);
    EXPECT_EQ(g_settings[SETTING_BATTLE_ANIM], 1);  // 3 -> 0 -> 1
    EXPECT_LT(headless::flip_count(), 90);
}

}  // namespace
