// Writing the settings and profile files when the write fails part way: the last whole file
// stays, the caller is told, and an unwritable profile is reported to the player once.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <vector>

#include "kit_headless.h"
#include "shell/boxes.h"
#include "shell/file_writer.h"
#include "shell/input.h"
#include "shell/run_state.h"
#include "shell/settings.h"
#include "shell_test_dir.h"

namespace {

using shell_test::read_bytes;
using shell_test::ScopedGameFolder;
using shell_test::words_to_bytes;
using shell_test::write_bytes;

class SettingsWrites : public ::testing::Test {
  protected:
    void SetUp() override {
        headless::reset();
        for (int& w : g_settings) w = 0;
        for (int& w : g_profile) w = 0;
        for (int& w : g_local_time) w = 0;
        g_quit_requested = 0;
        g_screen_mode = SCREEN_BLACK;
        set_default_key_bindings();
        headless::set_local_time(2026, 3, 5, 14, 7, 9);
        start_real_time_clock();
        tick_clock();
    }
    void TearDown() override { file_writer_clear_fault(); }
    ScopedGameFolder folder_;
};

struct Fault {
    const char* name;
    FileWriteFault fault;
};

// Faults at every step; the cut ones stop `at` bytes into the file.
std::vector<Fault> faults(long long at) {
    return {
        {"killed right after the open", {FILE_WRITE_OPEN, 0, 0, true}},
        {"disk full part way", {FILE_WRITE_WRITE, at, ENOSPC, false}},
        {"size limit part way", {FILE_WRITE_WRITE, at, EFBIG, false}},
        {"killed part way", {FILE_WRITE_WRITE, at, 0, true}},
        {"read-only folder", {FILE_WRITE_OPEN, 0, EACCES, false}},
        {"flush fails", {FILE_WRITE_SYNC, 0, EIO, false}},
        {"rename refused", {FILE_WRITE_RENAME, 0, EROFS, false}},
    };
}

TEST_F(SettingsWrites, FailedSettingsWriteKeepsTheLastWholeFile) {
    for (int w = 0; w < SETTINGS_WORD_COUNT; ++w) g_settings[w] = 1000 + w;
    g_settings[SETTING_WINDOW_MODE] = SETTING_WINDOW_MODE_WINDOWED;
    ASSERT_EQ(write_settings_file(), 1);
    const auto whole = read_bytes("favorite/prefs.dat");
    ASSERT_EQ(whole.size(), 208u);

    for (const Fault& f : faults(100)) {
        SCOPED_TRACE(f.name);
        for (int& w : g_settings) w = -7;
        file_writer_set_fault(f.fault);
        EXPECT_EQ(write_settings_file(), 0);
        file_writer_clear_fault();
        EXPECT_EQ(read_bytes("favorite/prefs.dat"), whole);
        // The next start reads every setting back, window mode included.
        EXPECT_EQ(read_settings_file(), SETTINGS_WORD_COUNT);
        EXPECT_EQ(g_settings[SETTING_WINDOW_MODE], SETTING_WINDOW_MODE_WINDOWED);
        EXPECT_EQ(g_settings[51], 1051);
    }
}

TEST_F(SettingsWrites, FailedProfileWriteKeepsTheLastWholeFile) {
    for (int w = 0; w < PROFILE_WORD_COUNT; ++w) g_profile[w] = 500 + w;
    ASSERT_EQ(write_sys_dat(), 1);
    const auto whole = read_bytes("favorite/sys.dat");
    ASSERT_EQ(whole.size(), 88u);

    for (const Fault& f : faults(40)) {
        SCOPED_TRACE(f.name);
        g_profile[PROFILE_ID] = 4242;
        file_writer_set_fault(f.fault);
        EXPECT_EQ(write_sys_dat(), 0);
        file_writer_clear_fault();
        EXPECT_EQ(read_bytes("favorite/sys.dat"), whole);
    }
}

TEST_F(SettingsWrites, MissingFavoriteFolderIsMadeAtTheFirstStart) {
    headless::set_pump_callback([](int pump, int) { headless::set_key(KEY_INPUT_RETURN, pump % 2 == 1); });
    read_sys_dat();  // "sys.datがありません", then a new profile written
    ASSERT_NE(g_profile[PROFILE_ID], 0);
    ASSERT_TRUE(std::filesystem::exists("favorite/sys.dat"));

    // The second start finds the profile: no notice, the same id.
    const int id = g_profile[PROFILE_ID];
    for (int& w : g_profile) w = 0;
    headless::reset();
    read_sys_dat();
    EXPECT_EQ(headless::flip_count(), 0);
    EXPECT_EQ(g_profile[PROFILE_ID], id);
}

TEST_F(SettingsWrites, UnwritableProfileIsReportedWithOneNotice) {
    // A profile file without an id: a new profile is made without the missing-file notice,
    // so every frame shown belongs to the write-failure notice.
    const auto zeros = words_to_bytes(std::vector<int>(PROFILE_WORD_COUNT, 0));
    write_bytes("favorite/sys.dat", zeros);
    file_writer_set_fault({FILE_WRITE_OPEN, 0, EACCES, false});
    headless::set_pump_callback([](int pump, int) { headless::set_key(KEY_INPUT_RETURN, pump % 2 == 1); });
    read_sys_dat();
    EXPECT_GT(headless::flip_count(), NOTICE_DEAF_FRAMES);      // one notice, confirmed
    EXPECT_LT(headless::flip_count(), 2 * NOTICE_DEAF_FRAMES);  // and only one
    EXPECT_NE(g_profile[PROFILE_ID], 0);                        // play goes on with the new profile
    EXPECT_EQ(read_bytes("favorite/sys.dat"), zeros);
}

}  // namespace
