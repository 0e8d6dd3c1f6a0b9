// Background music on the recorded kit calls: channels, tracks, cross-fades,
// resume positions and the music switch.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "kit_headless.h"
#include "shell/bgm.h"
#include "shell/settings.h"
#include "shell/run_state.h"
#include "state/characters.h"
#include "state/field.h"

namespace {

namespace fs = std::filesystem;
using headless::SoundCall;

constexpr int AREA_TOWN = 70;     // music kind 3
constexpr int AREA_KIND2 = 71;    // music kind 2
constexpr int INTERIOR_INN = 15;  // music kind 0, stands in AREA_TOWN

// The map number sits above four digits of cell, so a cell must stay below 10000 or it would carry
// into the map: area_code(70, 10) is 1700010. The bare 500 used in the tests lies below this range
// and is taken as a world location.
int area_code(int map, int cell) { return 1000000 + map * 10000 + cell; }
// The larger base keeps interiors apart from area maps: interior_code(15, 3) is 10150003.
int interior_code(int map, int cell) { return 10000000 + map * 10000 + cell; }

// Each test runs inside its own folder, because the music is loaded by a path relative to the
// current directory. The music state is global, so it is reset before a test and cleared again
// after it.
class ShellBgm : public ::testing::Test {
  protected:
    fs::path old_dir;
    fs::path dir;

    void SetUp() override {
        headless::reset();
        old_dir = fs::current_path();
        // The process id and the test name together keep tests that run at the same time out of
        // each other's folders.
        dir = fs::temp_directory_path() / ("vellmora_bgm_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "music");
        // Tracks 1 to 19 and 30 get a one-byte file each. The tests look at recorded calls and
        // never at decoded sound, so it is enough that the files exist.
        for (int t : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 30}) {
            char name[32];
            std::snprintf(name, sizeof name, "music%02d.mp3", t);
            std::FILE* f = std::fopen((dir / "music" / name).c_str(), "wb");
            std::fputs("x", f);
            std::fclose(f);
        }
        fs::current_path(dir);
        reset_music();
    }

    // Music state, settings and the tables the music reads, as at start-up.
    static void reset_music() {
        // Also called between the cases of a table test, so that no case sees the channels or
        // calls of the one before.
        headless::reset();
        for (auto& row : g_bgm_channels) row = BgmChannelRecord{};
        for (int c = 0; c < BGM_CHANNEL_COUNT; ++c) {
            // Handles and loaded flags are stored at channel - 1, while g_bgm_channels is indexed
            // by the channel number itself. Mixing the two up reads a neighbouring channel.
            g_bgm_handles[c] = 0;
            g_bgm_loaded[c] = 0;
        }
        g_settings[SETTING_BGM_OFF] = 0;
        // The expected volumes in the tests build on this value: a finished fade-in must end at
        // 80.
        g_settings[SETTING_BGM_VOLUME] = 80;
        g_quit_requested = 0;
        g_game_state = GameStateRecord{};
        // The march state is read from the player's character row, so the tests set it on row 1.
        g_player = 1;
        g_characters[1] = CharacterRecord{};
        g_area_places[AREA_TOWN] = PlaceRecord{};
        g_area_places[AREA_TOWN].music_kind = 3;
        g_area_places[AREA_KIND2] = PlaceRecord{};
        g_area_places[AREA_KIND2].music_kind = 2;
        g_interiors[INTERIOR_INN] = PlaceRecord{};
        // The inn's own music kind stays 0; its track is found through the parent, whose kind is
        // 3.
        g_interiors[INTERIOR_INN].parent = AREA_TOWN;
    }

    void TearDown() override {
        for (int c = 1; c <= BGM_CHANNEL_COUNT; ++c) {
            // Handles are released while the loaded flags still tell which ones are live.
            if (g_bgm_loaded[c - 1]) DeleteSoundMem(g_bgm_handles[c - 1]);
        }
        for (auto& row : g_bgm_channels) row = BgmChannelRecord{};
        g_characters[1] = CharacterRecord{};
        g_area_places[AREA_TOWN] = PlaceRecord{};
        g_area_places[AREA_KIND2] = PlaceRecord{};
        g_interiors[INTERIOR_INN] = PlaceRecord{};
        g_game_state = GameStateRecord{};
        // The working directory has to move back before the folder is deleted, or the process
        // would be left standing in a removed directory.
        fs::current_path(old_dir);
        fs::remove_all(dir);
    }

    static int count_calls(SoundCall::Kind kind, int handle) {
        int n = 0;
        for (const SoundCall& c : headless::sound_calls())
            if (c.kind == kind && c.handle == handle) ++n;
        return n;
    }
    static int count_kind(SoundCall::Kind kind) {
        int n = 0;
        for (const SoundCall& c : headless::sound_calls())
            if (c.kind == kind) ++n;
        return n;
    }
    // Gives the path of the latest load, or an empty string when nothing was loaded.
    static std::string last_loaded_path() {
        std::string path;
        for (const SoundCall& c : headless::sound_calls())
            if (c.kind == SoundCall::LOAD) path = c.path;
        return path;
    }
};

// The day runs from hour 6 to hour 18 inclusive, so the cases sit on both sides of each edge: 5
// and 19 give the night track. A march overrides the hour and gives track 13 even at noon.
TEST_F(ShellBgm, TrackChosenByLocationKindMusicKindAndHour) {
    struct Case {
        int code;
        int hour;
        int march;
        int channel;
        int track;
    };
    const Case cases[] = {
        {500, 6, 0, BGM_CHANNEL_WORLD, 3},
        {500, 18, 0, BGM_CHANNEL_WORLD, 3},
        {500, 19, 0, BGM_CHANNEL_WORLD, 4},
        {500, 5, 0, BGM_CHANNEL_WORLD, 4},
        {500, 12, 10000, BGM_CHANNEL_WORLD, 13},  // the player is on a march
        {area_code(AREA_KIND2, 10), 18, 0, BGM_CHANNEL_AREA_MAP, 7},
        {area_code(AREA_KIND2, 10), 19, 0, BGM_CHANNEL_AREA_MAP, 8},
        {area_code(AREA_TOWN, 10), 0, 0, BGM_CHANNEL_AREA_MAP, 10},
        {interior_code(INTERIOR_INN, 3), 12, 0, BGM_CHANNEL_INTERIOR, 9},
    };
    for (const Case& c : cases) {
        // Without this the second case would find track 3 already playing on the world channel and
        // load nothing.
        reset_music();
        g_clock_hour = c.hour;
        g_characters[1].march_state = c.march;
        play_location_bgm(c.code, BGM_MODE_FADE_IN, 0);
        EXPECT_EQ(g_bgm_current_channel, c.channel) << c.code << " at " << c.hour;
        EXPECT_EQ(g_bgm_channels[c.channel].track, c.track) << c.code << " at " << c.hour;
        char path[32];
        // The number is padded to two digits, so track 3 is expected as music03.mp3.
        std::snprintf(path, sizeof path, "music\\music%02d.mp3", c.track);
        EXPECT_EQ(last_loaded_path(), path);
    }
    // The other music kinds do not depend on the hour.
    for (int hour : {3, 12}) {
        EXPECT_EQ(get_bgm_track_for_music_kind(4, hour), 11);
        EXPECT_EQ(get_bgm_track_for_music_kind(5, hour), 16);
        EXPECT_EQ(get_bgm_track_for_music_kind(6, hour), 18);
        EXPECT_EQ(get_bgm_track_for_music_kind(7, hour), 19);
        // Kind 1 does follow the hour: 12 gives track 5 and 3 gives track 6.
        EXPECT_EQ(get_bgm_track_for_music_kind(1, hour), hour == 12 ? 5 : 6);
    }
}

// Kinds 0 and 8 lie just outside the valid range. The request must be dropped before any channel
// is touched, otherwise the world music would start to fade with nothing to replace it.
TEST_F(ShellBgm, MusicKindOutsideOneToSevenLeavesTheMusicAlone) {
    g_clock_hour = 12;
    play_location_bgm(500, BGM_MODE_FULL, 0);
    size_t calls = headless::sound_calls().size();
    g_area_places[AREA_TOWN].music_kind = 0;
    play_location_bgm(area_code(AREA_TOWN, 1), BGM_MODE_FADE_IN, 1);
    g_area_places[AREA_TOWN].music_kind = 8;
    play_location_bgm(area_code(AREA_TOWN, 1), BGM_MODE_FADE_IN, 1);
    play_location_bgm(area_code(650, 1), BGM_MODE_FADE_IN, 1);  // no such place row
    EXPECT_EQ(headless::sound_calls().size(), calls);
    EXPECT_EQ(g_bgm_current_channel, BGM_CHANNEL_WORLD);
    EXPECT_EQ(g_bgm_channels[BGM_CHANNEL_WORLD].fade_state, BGM_FADE_NONE);
    EXPECT_EQ(g_bgm_channels[BGM_CHANNEL_AREA_MAP].track, 0);
}

TEST_F(ShellBgm, CrossFadeKeepsBothTracksThenDeletesTheOldHandle) {
    g_clock_hour = 12;
    play_location_bgm(500, BGM_MODE_FULL, 0);
    int world = g_bgm_handles[BGM_CHANNEL_WORLD - 1];
    // A usable handle is above zero: 0 marks an empty slot and -1 a failed load.
    ASSERT_GT(world, 0);
    EXPECT_EQ(headless::sound_volume(world), 80);

    play_location_bgm(area_code(AREA_TOWN, 5), BGM_MODE_FADE_IN, 0);
    int town = g_bgm_handles[BGM_CHANNEL_AREA_MAP - 1];
    ASSERT_GT(town, 0);
    EXPECT_EQ(g_bgm_channels[BGM_CHANNEL_WORLD].fade_state, BGM_FADE_OUT);
    EXPECT_EQ(g_bgm_channels[BGM_CHANNEL_AREA_MAP].fade_state, BGM_FADE_IN);
    EXPECT_EQ(g_bgm_current_channel, BGM_CHANNEL_AREA_MAP);

    // The call that started the fade counts as its first frame, so after 48 ticks both sounds must
    // still be playing.
    for (int frame = 1; frame <= 48; ++frame) {
        tick_bgm();
        ASSERT_TRUE(headless::sound_playing(world)) << frame;
        ASSERT_TRUE(headless::sound_playing(town)) << frame;
    }
    // Halfway the two volumes cross.
    EXPECT_LT(headless::sound_volume(world), 80);
    EXPECT_GT(headless::sound_volume(town), 0);
    EXPECT_EQ(count_calls(SoundCall::DELETE, world), 0);

    tick_bgm();  // the 50th frame of the fade, counting the one that started it
    EXPECT_EQ(count_calls(SoundCall::DELETE, world), 1);
    EXPECT_EQ(g_bgm_channels[BGM_CHANNEL_WORLD].track, 0);
    EXPECT_EQ(g_bgm_channels[BGM_CHANNEL_WORLD].playing, 0);
    EXPECT_EQ(g_bgm_loaded[BGM_CHANNEL_WORLD - 1], 0);
    // Deleting the sound clears the track but not the position, which lets the channel resume
    // there later. The fade took 49 ticks, and the position moved on through all of them.
    EXPECT_EQ(g_bgm_channels[BGM_CHANNEL_WORLD].position, 49 * BGM_UNITS_PER_FRAME);  // kept
    EXPECT_EQ(g_bgm_channels[BGM_CHANNEL_AREA_MAP].fade_state, BGM_FADE_NONE);
    EXPECT_EQ(headless::sound_volume(town), 80);
    EXPECT_TRUE(headless::sound_playing(town));
}

TEST_F(ShellBgm, FadeVolumesFollowTheStep) {
    g_clock_hour = 12;
    play_bgm(BGM_CHANNEL_AREA_MAP, 7, BGM_MODE_FADE_IN, 0);
    int handle = g_bgm_handles[BGM_CHANNEL_AREA_MAP - 1];
    EXPECT_EQ(headless::sound_volume(handle), 0);
    tick_bgm();
    // Each step is worth two percent of the volume setting, in whole numbers: step 1 gives 160 /
    // 100 = 1, and step 25 gives 4000 / 100 = 40.
    EXPECT_EQ(headless::sound_volume(handle), 1 * 80 * 2 / 100);
    for (int i = 0; i < 24; ++i) tick_bgm();
    EXPECT_EQ(headless::sound_volume(handle), 25 * 80 * 2 / 100);
}

TEST_F(ShellBgm, ChannelResumesAtTheWholeSecondWhereItStopped) {
    g_bgm_channels[BGM_CHANNEL_WORLD].position = 5000;
    play_bgm(BGM_CHANNEL_WORLD, 3, BGM_MODE_FULL, 0);
    // A second is 1620 position units here, so 5000 holds three whole seconds, 3 * 1620 = 4860,
    // and the remaining 140 are dropped. The seek is in samples at 44100 per second.
    EXPECT_EQ(g_bgm_channels[BGM_CHANNEL_WORLD].position, 4860);
    int handle = g_bgm_handles[BGM_CHANNEL_WORLD - 1];
    // The checks inside the loop pass if no seek was recorded at all, so the flag proves that one
    // took place.
    bool seeked = false;
    for (const SoundCall& c : headless::sound_calls()) {
        if (c.kind == SoundCall::POSITION && c.handle == handle) {
            EXPECT_EQ(c.a, 3 * 44100);
            seeked = true;
        }
        if (c.kind == SoundCall::PLAY && c.handle == handle) {
            EXPECT_EQ(c.a, DX_PLAYTYPE_LOOP);
            EXPECT_EQ(c.b, FALSE);  // from the position, not from the top
        }
    }
    EXPECT_TRUE(seeked);
    EXPECT_EQ(g_bgm_channels[BGM_CHANNEL_WORLD].playing, 1);
}

TEST_F(ShellBgm, PositionPastTheTrackEndWrapsOnTheNextTick) {
    play_bgm(BGM_CHANNEL_WORLD, 13, BGM_MODE_FULL, 0);
    // The position belongs to the channel and not to the track, so it can lie beyond the end of
    // the track now playing.
    g_bgm_channels[BGM_CHANNEL_WORLD].position = 240000;  // track 13 is 135000 long
    tick_bgm();
    EXPECT_EQ(g_bgm_channels[BGM_CHANNEL_WORLD].position, 0);
    // One tick adds 51 units, which lands exactly on the end. Only a position beyond the end goes
    // back to 0.
    g_bgm_channels[BGM_CHANNEL_WORLD].position = 135000 - 51;
    tick_bgm();
    EXPECT_EQ(g_bgm_channels[BGM_CHANNEL_WORLD].position, 135000);  // the end itself is kept
    EXPECT_EQ(get_bgm_loop_length(13), 135);
    EXPECT_EQ(get_bgm_loop_length(30), 0);
}

TEST_F(ShellBgm, MusicOffLoadsNothingButFadesGoOn) {
    g_clock_hour = 12;
    play_location_bgm(500, BGM_MODE_FULL, 0);
    int world = g_bgm_handles[BGM_CHANNEL_WORLD - 1];
    // Drops the load and play of the world track, so the zero counts below cover only what happens
    // after the switch.
    headless::clear_sound_calls();
    g_settings[SETTING_BGM_OFF] = 1;

    play_location_bgm(area_code(AREA_TOWN, 5), BGM_MODE_FADE_IN, 0);
    EXPECT_EQ(count_kind(SoundCall::LOAD), 0);
    EXPECT_EQ(count_kind(SoundCall::PLAY), 0);
    // The refused track is not noted on the channel.
    EXPECT_EQ(g_bgm_channels[BGM_CHANNEL_AREA_MAP].track, 0);
    // The world channel started fading when the other channel was asked for.
    EXPECT_EQ(g_bgm_channels[BGM_CHANNEL_WORLD].fade_state, BGM_FADE_OUT);
    for (int i = 0; i < 49; ++i) tick_bgm();
    EXPECT_EQ(count_calls(SoundCall::DELETE, world), 1);
    EXPECT_EQ(g_bgm_channels[BGM_CHANNEL_WORLD].track, 0);
}

TEST_F(ShellBgm, MusicOffDoesNotTurnAFadeOutBackIntoAFadeIn) {
    g_clock_hour = 12;
    play_location_bgm(area_code(AREA_TOWN, 5), BGM_MODE_FULL, 0);
    int town = g_bgm_handles[BGM_CHANNEL_AREA_MAP - 1];
    // Music switched off: every playing channel starts fading out.
    g_settings[SETTING_BGM_OFF] = 1;
    // Starts the fade by hand at step 1, the state a fade-out has right after it begins.
    g_bgm_channels[BGM_CHANNEL_AREA_MAP].fade_state = BGM_FADE_OUT;
    g_bgm_channels[BGM_CHANNEL_AREA_MAP].fade_step = 1;
    tick_bgm();
    // Entering another map of the same channel while the fade runs.
    play_location_bgm(area_code(AREA_KIND2, 5), BGM_MODE_FADE_IN, 0);
    EXPECT_EQ(g_bgm_channels[BGM_CHANNEL_AREA_MAP].fade_state, BGM_FADE_OUT);
    // With the tick before the map change this makes 49, so the second request neither restarted
    // nor lengthened the fade.
    for (int i = 0; i < 48; ++i) tick_bgm();
    EXPECT_EQ(count_calls(SoundCall::DELETE, town), 1);
    EXPECT_EQ(g_bgm_channels[BGM_CHANNEL_AREA_MAP].playing, 0);
    // The single load is the one made before the music was switched off.
    EXPECT_EQ(count_kind(SoundCall::LOAD), 1);
}

TEST_F(ShellBgm, QuittingLoadsNothing) {
    g_quit_requested = 1;
    play_bgm(BGM_CHANNEL_TITLE, BGM_TRACK_TITLE, BGM_MODE_FULL, 0);
    EXPECT_EQ(count_kind(SoundCall::LOAD), 0);
    EXPECT_EQ(g_bgm_channels[BGM_CHANNEL_TITLE].playing, 0);
    g_quit_requested = 0;
}

// Both town cells lead to track 9 on the same channel, so neither request may seek, replay or
// change the volume.
TEST_F(ShellBgm, TheTrackAlreadyPlayingIsNotRestarted) {
    g_clock_hour = 12;
    play_location_bgm(area_code(AREA_TOWN, 5), BGM_MODE_FULL, 0);
    for (int i = 0; i < 100; ++i) tick_bgm();
    int position = g_bgm_channels[BGM_CHANNEL_AREA_MAP].position;
    size_t calls = headless::sound_calls().size();

    play_location_bgm(area_code(AREA_TOWN, 9), BGM_MODE_FADE_IN, 1);  // even with restart
    play_bgm(BGM_CHANNEL_AREA_MAP, 9, BGM_MODE_FADE_IN, 0);
    EXPECT_EQ(headless::sound_calls().size(), calls);
    EXPECT_EQ(g_bgm_channels[BGM_CHANNEL_AREA_MAP].position, position);
    // A fade-in was asked for both times, yet the running track must not dip to silence and rise
    // again.
    EXPECT_EQ(g_bgm_channels[BGM_CHANNEL_AREA_MAP].fade_state, BGM_FADE_NONE);
}

TEST_F(ShellBgm, NightTrackStartsFromTheTopAfterTheDayTrackFaded) {
    g_clock_hour = 18;
    play_location_bgm(area_code(AREA_KIND2, 5), BGM_MODE_FULL, 0);
    EXPECT_EQ(g_bgm_channels[BGM_CHANNEL_AREA_MAP].track, 7);
    // Moves the position well away from 0, so that the 0 expected later can only come from the
    // restart.
    for (int i = 0; i < 200; ++i) tick_bgm();
    // 19:00: the clock fades the channel out, then asks for the location's music again.
    g_clock_hour = 19;
    g_bgm_channels[BGM_CHANNEL_AREA_MAP].fade_state = BGM_FADE_OUT;
    g_bgm_channels[BGM_CHANNEL_AREA_MAP].fade_step = 1;
    for (int i = 0; i < 49; ++i) tick_bgm();
    // The channel has to be stopped before the night track is asked for, so the test ends here if
    // the fade did not finish.
    ASSERT_EQ(g_bgm_channels[BGM_CHANNEL_AREA_MAP].playing, 0);
    headless::clear_sound_calls();
    // The last argument asks for a restart; without it the channel would resume at its kept
    // position.
    play_location_bgm(area_code(AREA_KIND2, 5), BGM_MODE_FADE_IN, 1);
    EXPECT_EQ(g_bgm_channels[BGM_CHANNEL_AREA_MAP].track, 8);
    EXPECT_EQ(g_bgm_channels[BGM_CHANNEL_AREA_MAP].position, 0);
    EXPECT_EQ(g_bgm_channels[BGM_CHANNEL_AREA_MAP].fade_state, BGM_FADE_IN);
    int handle = g_bgm_handles[BGM_CHANNEL_AREA_MAP - 1];
    for (const SoundCall& c : headless::sound_calls()) {
        // A seek is not required here, but if one is made it must go to the start.
        if (c.kind == SoundCall::POSITION && c.handle == handle) {
            EXPECT_EQ(c.a, 0);
        }
    }
}

TEST_F(ShellBgm, JinglePlaysOnce) {
    play_bgm(BGM_CHANNEL_TITLE, BGM_TRACK_SLEEP, BGM_MODE_FULL, 1);
    int handle = g_bgm_handles[BGM_CHANNEL_TITLE - 1];
    bool played = false;
    for (const SoundCall& c : headless::sound_calls()) {
        if (c.kind == SoundCall::PLAY && c.handle == handle) {
            // Background play without looping, in contrast to the loop type expected for track 3.
            EXPECT_EQ(c.a, DX_PLAYTYPE_BACK);
            played = true;
        }
    }
    EXPECT_TRUE(played);
    EXPECT_EQ(last_loaded_path(), "music\\music30.mp3");
}

TEST_F(ShellBgm, AMissingTrackFileIsQuiet) {
    fs::remove(dir / "music" / "music03.mp3");
    play_bgm(BGM_CHANNEL_WORLD, 3, BGM_MODE_FADE_IN, 0);
    // The kit reports a failed load as -1, and the channel stores that value as its handle.
    EXPECT_EQ(g_bgm_handles[BGM_CHANNEL_WORLD - 1], -1);
    // Sixty ticks outlast the 49 of a fade, so the fade-in also runs to its end on the failed
    // handle.
    for (int i = 0; i < 60; ++i) tick_bgm();
    EXPECT_EQ(g_bgm_channels[BGM_CHANNEL_WORLD].track, 3);
}

// 0 and 10 are the nearest numbers outside the range. As handles are stored at channel - 1,
// channel 0 would reach in front of the array if it were not turned away. The helpers are called
// directly because they take a channel number too.
TEST_F(ShellBgm, ChannelsOutsideOneToNineAreIgnored) {
    play_bgm(0, 3, BGM_MODE_FULL, 0);
    play_bgm(10, 3, BGM_MODE_FULL, 0);
    start_bgm_channel(-1, 0);
    wrap_bgm_position(12);
    EXPECT_EQ(count_kind(SoundCall::LOAD), 0);
}

}  // namespace
