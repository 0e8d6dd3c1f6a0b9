// The headless back end: message pump, input snapshot, clock, random source, sound
// model, text entry and the path helper.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "kit_headless.h"

namespace {

// Exercises the headless back end through the calls a game makes, with hooks in the headless
// namespace to script the outside world and read back what was recorded. That back end keeps its
// state globally, so the fixture resets it before each test and none depends on what an earlier
// one left. Scripted keys, mouse and pad become visible to the game's queries at the next
// ProcessMessage, while time moves through Sleep. Sound, text entry and window calls are checked
// by their return values and by the state or call logs kept behind them.
class KitHeadless : public ::testing::Test {
  protected:
    void SetUp() override { headless::reset(); }
};

std::filesystem::path make_temp_dir(const char* tag) {
    auto dir = std::filesystem::temp_directory_path() / (std::string(tag) + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace

TEST_F(KitHeadless, ProcessMessageStaysMinusOneOnceClosing) {
    // The callback runs from inside the pump and receives the pump's number, so a test can act at
    // a chosen moment without a thread or a real window.
    headless::set_pump_callback([](int pump, int) {
        if (pump == 2) headless::request_quit();
    });
    EXPECT_EQ(ProcessMessage(), 0);
    EXPECT_EQ(ProcessMessage(), 0);
    EXPECT_EQ(ProcessMessage(), -1);
    EXPECT_EQ(ProcessMessage(), -1);
    EXPECT_EQ(ProcessMessage(), -1);
    // Pumps made after closing are counted as well: two that returned 0 and three that returned
    // -1.
    EXPECT_EQ(headless::pump_count(), 5);
    // KeyInputString sees the closing window too.
    char buf[16] = "abc";
    // The starting text "abc" must survive, so a caller that ignores the -1 still holds its old
    // string.
    EXPECT_EQ(KeyInputString(0, 0, 8, buf, TRUE), -1);
    EXPECT_STREQ(buf, "abc");
}

TEST_F(KitHeadless, FrameLimitEndsAScreenThatNeverReturns) {
    headless::set_frame_limit(10);
    int frames = 0;
    // The 1000 bound is a safety net: if the frame limit never took effect, the test would fail on
    // the count below rather than hang.
    while (ProcessMessage() == 0 && frames < 1000) {
        ScreenFlip();
        ++frames;
    }
    // ProcessMessage returned 0 eleven times with a limit of 10, and the twelfth call ended the
    // loop.
    EXPECT_EQ(frames, 11);
    EXPECT_TRUE(headless::frame_limit_hit());
    // Reaching the limit is as lasting as a quit request; a later pump does not reopen the window.
    EXPECT_EQ(ProcessMessage(), -1);
}

TEST_F(KitHeadless, InputIsASnapshotTakenAtEachPump) {
    headless::set_key(KEY_INPUT_RETURN, true);
    headless::set_mouse(700, 800, MOUSE_INPUT_RIGHT);
    EXPECT_EQ(CheckHitKey(KEY_INPUT_RETURN), 0);  // not yet pumped
    ProcessMessage();
    EXPECT_EQ(CheckHitKey(KEY_INPUT_RETURN), 1);
    headless::set_key(KEY_INPUT_RETURN, false);
    EXPECT_EQ(CheckHitKey(KEY_INPUT_RETURN), 1);  // stable until the next pump
    int x, y;
    GetMousePoint(&x, &y);
    EXPECT_EQ(x, 700);
    EXPECT_EQ(y, 800);  // outside the screen is reported as it is
    EXPECT_EQ(GetMouseInput(), MOUSE_INPUT_RIGHT);
    ProcessMessage();
    EXPECT_EQ(CheckHitKey(KEY_INPUT_RETURN), 0);
    // Codes outside the key table read as not pressed, so callers need no range check of their
    // own.
    EXPECT_EQ(CheckHitKey(-1), 0);
    EXPECT_EQ(CheckHitKey(999), 0);

    XINPUT_STATE st{};
    // With no pad attached the query fails, which is how the game tells a missing pad from an idle
    // one.
    EXPECT_EQ(GetJoypadXInputState(DX_INPUT_PAD1, &st), -1);
    XINPUT_STATE pad{};
    pad.Buttons[12] = 1;
    pad.ThumbLY = 12000;
    pad.RightTrigger = 200;
    headless::set_pad(true, &pad);
    // Attaching a pad is staged just like a key press, so the query still fails until the next
    // pump.
    EXPECT_EQ(GetJoypadXInputState(DX_INPUT_PAD1, &st), -1);
    ProcessMessage();
    // ASSERT rather than EXPECT, because the fields of st mean something only after a successful
    // query.
    ASSERT_EQ(GetJoypadXInputState(DX_INPUT_PAD1, &st), 0);
    EXPECT_EQ(st.Buttons[12], 1);
    EXPECT_EQ(st.ThumbLY, 12000);
    EXPECT_EQ(st.RightTrigger, 200);

    // Unlike scripted input, a warp made by the game shows at once, with no pump in between.
    // Folding both axes into one number, 10 * 100 + 20 = 1020, checks them together.
    SetMousePoint(10, 20);
    GetMousePoint(&x, &y);
    EXPECT_EQ(x * 100 + y, 1020);
    ASSERT_EQ(headless::mouse_warps().size(), 1u);
    SetMouseDispFlag(FALSE);
    EXPECT_FALSE(headless::mouse_cursor_shown());
}

TEST_F(KitHeadless, VirtualClockMovesOnlyBySleepAndWraps) {
    // Starts the tick counter 16 ms short of the 32-bit wrap, so the 32 ms slept below carry it
    // past zero to 0x10.
    headless::reset(0xFFFFFFF0u);
    uint32_t t0 = GetTickCount();
    // Reading the clock must not advance it, or timing loops would give different results from run
    // to run.
    EXPECT_EQ(GetTickCount(), t0);
    Sleep(30);
    Sleep(2);
    EXPECT_EQ(GetTickCount(), 0x10u);
    // Unsigned subtraction gives the right interval across the wrap: 0x10 - 0xFFFFFFF0 is 32
    // modulo 2^32. Comparing the two ticks directly would put the later one first.
    EXPECT_EQ(GetTickCount() - t0, 32u);
    EXPECT_EQ(headless::total_slept_ms(), 32u);

    headless::set_local_time(2026, 3, 4, 23, 59, 59);
    SYSTEMTIME st;
    GetLocalTime(&st);
    EXPECT_EQ(st.wSecond, 59);
    // The calendar clock follows the same virtual time to the millisecond: 999 ms leaves the
    // second at 59, and one more carries through minute, hour and day, from 4 March 23:59:59 to 5
    // March 00:00:00.
    Sleep(999);
    GetLocalTime(&st);
    EXPECT_EQ(st.wSecond, 59);
    Sleep(1);
    GetLocalTime(&st);
    EXPECT_EQ(st.wYear, 2026);
    EXPECT_EQ(st.wMonth, 3);
    EXPECT_EQ(st.wDay, 5);
    EXPECT_EQ(st.wHour * 10000 + st.wMinute * 100 + st.wSecond, 0);
}

TEST_F(KitHeadless, GetRandIsInclusiveSeedableAndPinnable) {
    bool seen0 = false, seen3 = false;
    // Both ends of the range have to turn up. With four equally likely values, the chance of 400
    // draws missing a given one is (3/4)^400, effectively nil.
    for (int i = 0; i < 400; ++i) {
        int v = GetRand(3);
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 3);
        seen0 |= v == 0;
        seen3 |= v == 3;
    }
    EXPECT_TRUE(seen0);
    EXPECT_TRUE(seen3);
    // A maximum of zero or less yields 0 and never a negative number, so the result can still
    // serve as an index.
    EXPECT_EQ(GetRand(0), 0);
    EXPECT_EQ(GetRand(-5), 0);
    SeedRand(42);
    // The two draws are separate initialisers and so run left to right, which lets the replay
    // below compare them in the same order.
    int a = GetRand(1000000), b = GetRand(1000000);
    SeedRand(42);
    EXPECT_EQ(GetRand(1000000), a);
    EXPECT_EQ(GetRand(1000000), b);
    // Queued values are handed out first in, first out, in place of generated ones.
    headless::queue_rand(7);
    headless::queue_rand(99);
    EXPECT_EQ(GetRand(10), 7);
    EXPECT_EQ(GetRand(10), 10);  // clamped to the call's maximum
}

TEST_F(KitHeadless, SoundModelHasThreeBuffersAndRestartsTheOldest) {
    auto dir = make_temp_dir("kit_sound_");
    std::string path = (dir / "se000.wav").string();
    FILE* f = std::fopen(path.c_str(), "wb");
    // Four bytes are enough for the load to succeed, so the model needs a file that exists but no
    // real sample data.
    std::fputs("RIFF", f);
    std::fclose(f);

    // The failed load is made first on purpose: it must still appear in the call log, as entry 0
    // with handle -1.
    EXPECT_EQ(LoadSoundMem((dir / "missing.wav").string().c_str(), 3, -1), -1);
    int se = LoadSoundMem(path.c_str(), 3, -1);
    ASSERT_GT(se, 0);
    EXPECT_EQ(CheckSoundMem(se), 0);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(PlaySoundMem(se, DX_PLAYTYPE_BACK, TRUE), 0);
    // Each buffer reports the running number of the play that last started it, so the list shows
    // which buffer a new play took over.
    EXPECT_EQ(headless::sound_voice_starts(se), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(CheckSoundMem(se), 1);
    PlaySoundMem(se, DX_PLAYTYPE_BACK, TRUE);  // fourth: the first play restarts
    EXPECT_EQ(headless::sound_voice_starts(se), (std::vector<int>{4, 2, 3}));
    headless::stop_sounding(se);
    EXPECT_EQ(CheckSoundMem(se), 0);

    // Volume is sticky, position is kept for the next non-top play, loops outlive stop_sounding.
    ChangeVolumeSoundMem(100, se);
    SetCurrentPositionSoundMem(44100 * 3, se);
    // FALSE asks the play not to return to the top, so the position set just before, 44100 * 3 =
    // 132300, must still be there afterwards.
    PlaySoundMem(se, DX_PLAYTYPE_LOOP, FALSE);
    headless::stop_sounding(se);
    EXPECT_TRUE(headless::sound_playing(se));
    EXPECT_EQ(headless::sound_volume(se), 100);
    EXPECT_EQ(headless::sound_position(se), 44100 * 3);
    StopSoundMem(se);
    EXPECT_FALSE(headless::sound_playing(se));

    // The log is in call order: 0 and 1 are the loads, 2 to 5 the four plays, 6 the volume, 7 the
    // position, 8 the looped play and 9 the stop. CheckSoundMem and stop_sounding leave no entry,
    // so adding a logged call above shifts the indices below.
    const auto& calls = headless::sound_calls();
    ASSERT_GE(calls.size(), 10u);
    EXPECT_EQ(calls[0].kind, headless::SoundCall::LOAD);
    EXPECT_EQ(calls[0].handle, -1);
    EXPECT_EQ(calls[1].kind, headless::SoundCall::LOAD);
    EXPECT_EQ(calls[1].a, 3);
    EXPECT_EQ(calls[2].kind, headless::SoundCall::PLAY);
    EXPECT_EQ(calls[2].path, path);
    EXPECT_EQ(calls[6].kind, headless::SoundCall::VOLUME);
    EXPECT_EQ(calls[6].a, 100);
    EXPECT_EQ(calls[8].kind, headless::SoundCall::PLAY);
    // The meaning of a and b depends on the kind: for a load, a is the buffer count; for a play, a
    // is the play type and b the from-the-top flag.
    EXPECT_EQ(calls[8].a, DX_PLAYTYPE_LOOP);
    EXPECT_EQ(calls[8].b, FALSE);

    // Invalid and deleted handles: quiet no-ops, never "sounding".
    EXPECT_EQ(DeleteSoundMem(se), 0);
    // The list pairs a handle that was valid until just now with two that never were; all three
    // must be turned away alike.
    for (int bad : {se, 0, -1}) {
        EXPECT_EQ(CheckSoundMem(bad), -1);
        EXPECT_EQ(PlaySoundMem(bad, DX_PLAYTYPE_BACK, TRUE), -1);
        EXPECT_EQ(StopSoundMem(bad), -1);
        EXPECT_EQ(ChangeVolumeSoundMem(10, bad), -1);
        EXPECT_EQ(DeleteSoundMem(bad), -1);
    }
    std::filesystem::remove_all(dir);
}

TEST_F(KitHeadless, TextEntryIsByteLimitedWithoutSplittingCharacters) {
    char buf[32] = "old";
    // The queue takes UTF-8, while the game's buffer receives its own encoding, where each kana
    // here is two bytes: 1 + 2 = 3 fits the limit of 4, and the next kana would not.
    headless::queue_text_entry(reinterpret_cast<const char*>(u8"aあいう"));
    headless::queue_text_entry("", true);
    EXPECT_EQ(KeyInputString(120, 140, 4, buf, TRUE), 1);
    EXPECT_STREQ(buf, "aあ");  // "aあい" would be 5 bytes
    EXPECT_EQ(KeyInputString(120, 140, 4, buf, TRUE), 2);
    EXPECT_STREQ(buf, "aあ");  // cancel leaves the buffer
    // The cancelled entry is logged too, along with the position and limit the game passed.
    ASSERT_EQ(headless::text_entry_calls().size(), 2u);
    EXPECT_EQ(headless::text_entry_calls()[0].max_bytes, 4);
    EXPECT_EQ(headless::text_entry_calls()[0].x, 120);
}

TEST_F(KitHeadless, WindowCallsAreKept) {
    EXPECT_EQ(DxLib_Init(), 0);
    headless::init_should_fail(true);
    EXPECT_EQ(DxLib_Init(), -1);
    headless::init_should_fail(false);
    SetMainWindowText("タイトル ver.1.4");
    // The game passes its caption in its own narrow encoding; the back end hands it back as UTF-8,
    // hence the u8 literal.
    EXPECT_EQ(headless::window_caption_utf8(),
              std::string(reinterpret_cast<const char*>(u8"タイトル ver.1.4")));
    EXPECT_FALSE(headless::windowed());
    ChangeWindowMode(TRUE);
    EXPECT_TRUE(headless::windowed());
}

TEST_F(KitHeadless, PathHelperTurnsBackslashesAndFindsAnotherCase) {
    char out[256];
    kit_native_path("favorite\\prefs.dat", out, sizeof out);
    EXPECT_STREQ(out, "favorite/prefs.dat");
    // The size counts the terminator, so 5 bytes hold four characters and a zero; a longer path is
    // cut, not overrun.
    kit_native_path("favorite\\prefs.dat", out, 5);
    EXPECT_STREQ(out, "favo");

    auto dir = make_temp_dir("kit_path_");
    std::filesystem::create_directories(dir / "gdata" / "ig");
    FILE* f = std::fopen((dir / "gdata" / "ig" / "buki07.bmp").string().c_str(), "wb");
    std::fputs("x", f);
    std::fclose(f);
    // Directory and file name both differ in case from what is on disk, so on a case-sensitive
    // file system the open works only if each path component is matched without regard to case.
    std::string game = dir.string() + "\\GDATA\\ig\\Buki07.BMP";
    FILE* g = kit_fopen(game.c_str(), "rb");
    ASSERT_NE(g, nullptr);
    std::fclose(g);
    EXPECT_EQ(kit_make_folder((dir.string() + "\\save").c_str()), 0);
    EXPECT_EQ(kit_make_folder((dir.string() + "\\save").c_str()), 0);  // already there
    EXPECT_TRUE(std::filesystem::is_directory(dir / "save"));
    std::filesystem::remove_all(dir);
}
