// Sound-effect playback against the recorded kit calls.
#include <gtest/gtest.h>

#include <vector>

#include "kit_headless.h"
#include "shell/settings.h"
#include "shell/sound_effects.h"
#include "shell/run_state.h"
#include "shell_test_dir.h"

namespace {

// Checks which volume and play calls reach the kit for each playback mode, using the list of calls
// that the headless kit records. The fixture prepares a folder with two effect files, sets the
// effect volume to 100, loads the effects and then clears the list, so a test sees only its own
// calls. Whether an effect is already sounding changes what a mode does, so the order of plays
// within a test is part of its setup.
class SoundEffectsPlay : public ::testing::Test {
  protected:
    // The files must exist and the kit must be reset before load_sound_effects, which fills the
    // handles the tests use. The clear comes last, to drop the recorded loads.
    void SetUp() override {
        headless::reset();
        shell_test::write_bytes("se/se000.wav", {'R', 'I', 'F', 'F'});
        shell_test::write_bytes("se/se042.wav", {'R', 'I', 'F', 'F'});
        for (int& w : g_settings) w = 0;
        g_settings[SETTING_SE_VOLUME] = 100;
        g_quit_requested = 0;
        load_sound_effects();
        headless::clear_sound_calls();
    }
    // The quit flag is global and one test raises it; left at 1, it would silence effects in
    // whatever runs next.
    void TearDown() override { g_quit_requested = 0; }

    // The kinds and values of the calls recorded since the last clear.
    std::vector<headless::SoundCall> calls() const { return headless::sound_calls(); }

    // As a member it is built before SetUp and destroyed after TearDown, so the relative paths
    // used there resolve inside the scoped folder.
    shell_test::ScopedGameFolder folder_;
};

}  // namespace

TEST_F(SoundEffectsPlay, LoadsNumberedFilesWithThreeBuffers) {
    char path[32];
    sound_effect_path(42, path, sizeof path);
    EXPECT_STREQ(path, "se\\se042.wav");
    EXPECT_GT(g_sound_effects[42], 0);
    EXPECT_GT(g_sound_effects[0], 0);
    EXPECT_EQ(g_sound_effects[1], -1);  // missing file: the failure handle, playing it is harmless
    // The second load starts from an empty list, so the count is exact: one load for each number
    // 0..132, missing files included.
    headless::reset();
    load_sound_effects();
    const auto& c = headless::sound_calls();
    ASSERT_EQ(c.size(), 133u);
    EXPECT_EQ(c[0].kind, headless::SoundCall::LOAD);
    EXPECT_EQ(c[0].path, "se\\se000.wav");
    EXPECT_EQ(c[0].a, 3);
    EXPECT_EQ(c[132].path, "se\\se132.wav");
    play_se(1, SE_MODE_NORMAL);
}

TEST_F(SoundEffectsPlay, SilentWhileQuittingOrWithEffectsOff) {
    g_settings[SETTING_SE_OFF] = 1;
    for (int mode = 0; mode <= 3; ++mode) play_se(42, mode);
    // The argument order differs from play_se: mode first, then effect number, then volume.
    play_se_at_volume(1, 42, 100);
    g_settings[SETTING_SE_OFF] = 0;
    g_quit_requested = 1;
    for (int mode = 0; mode <= 3; ++mode) play_se(42, mode);
    play_se_at_volume(1, 42, 100);
    // An empty list means that not even the volume was set, so both gates act before any kit call.
    EXPECT_TRUE(calls().empty());
}

TEST_F(SoundEffectsPlay, ModesOnASoundingEffect) {
    const int h = g_sound_effects[42];
    play_se(42, SE_MODE_NORMAL);  // silent: full volume, from the top
    ASSERT_EQ(calls().size(), 2u);
    EXPECT_EQ(calls()[0].kind, headless::SoundCall::VOLUME);
    EXPECT_EQ(calls()[0].a, 100);
    EXPECT_EQ(calls()[1].kind, headless::SoundCall::PLAY);
    EXPECT_EQ(calls()[1].a, DX_PLAYTYPE_BACK);
    EXPECT_EQ(calls()[1].b, 1);
    EXPECT_TRUE(headless::sound_playing(h));

    headless::clear_sound_calls();
    // A quarter of the full volume is 100 / 4 = 25. The sounding copy is not stopped; another one
    // starts beside it.
    play_se(42, SE_MODE_QUIET_REPEAT);  // sounding: a quarter volume, a further copy
    ASSERT_EQ(calls().size(), 2u);
    EXPECT_EQ(calls()[0].a, 25);
    EXPECT_EQ(calls()[1].kind, headless::SoundCall::PLAY);

    headless::clear_sound_calls();
    play_se(42, SE_MODE_LET_SOUND);  // sounding: left alone
    EXPECT_TRUE(calls().empty());

    play_se(42, 7);  // other modes: restart without touching the volume
    ASSERT_EQ(calls().size(), 1u);
    EXPECT_EQ(calls()[0].kind, headless::SoundCall::PLAY);
    // Still 25 from the quiet repeat, since mode 7 issued a play and no volume call.
    EXPECT_EQ(headless::sound_volume(h), 25);

    // Three plays overlap in the three buffers.
    std::vector<int> starts = headless::sound_voice_starts(h);
    // The three are the normal play, the quiet repeat and mode 7; the let-sound call in between
    // started nothing.
    ASSERT_EQ(starts.size(), 3u);
    for (int s : starts) EXPECT_GT(s, 0);

    // Mode 2 on a silent effect plays it at full volume.
    headless::stop_sounding(h);
    headless::clear_sound_calls();
    play_se(42, SE_MODE_LET_SOUND);
    ASSERT_EQ(calls().size(), 2u);
    EXPECT_EQ(calls()[0].a, 100);
}

TEST_F(SoundEffectsPlay, PlayAtVolumeScalesAndStaysSilentBelowFour) {
    play_se_at_volume(SE_MODE_NORMAL, 42, 3);
    EXPECT_TRUE(calls().empty());
    // This play also leaves the effect sounding, which the quiet repeat below needs in order to
    // take its quarter-volume path.
    play_se_at_volume(SE_MODE_NORMAL, 42, 110);
    ASSERT_EQ(calls().size(), 2u);
    EXPECT_EQ(calls()[0].a, 110);
    headless::clear_sound_calls();
    play_se_at_volume(SE_MODE_QUIET_REPEAT, 42, 110);  // sounding: v / 4
    ASSERT_EQ(calls().size(), 2u);
    // 110 / 4 is 27.5, cut to 27 by integer division.
    EXPECT_EQ(calls()[0].a, 27);
    headless::clear_sound_calls();
    // Valid numbers are 0..132, so these two sit just outside each end and must be ignored before
    // the handle table is indexed.
    play_se(-1, SE_MODE_NORMAL);
    play_se(133, SE_MODE_NORMAL);
    EXPECT_TRUE(calls().empty());
}
