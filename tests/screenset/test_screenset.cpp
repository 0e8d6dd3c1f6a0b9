// screenset on its headless window layer: the window and its controls, the clicks, the
// message boxes and what reaches favorite/prefs.dat. Pictures of the window and of every
// message box go to <build>/screenset_png/.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "../../tools/world/game_folder.h"
#include "headless_win.h"
#include "screenset.h"
#include "shell/file_writer.h"
#include "shell/settings.h"
#include "shell/shell_test_dir.h"

namespace fs = std::filesystem;
namespace hw = screenset::headless_win;
using shell_test::read_bytes;
using shell_test::word_at;
using shell_test::words_to_bytes;
using shell_test::write_bytes;

namespace {

constexpr const char* PREFS = "favorite/prefs.dat";
const std::vector<int> FORCED_WORDS = {6, 7, 16, 17};

bool is_forced(int w) {
    for (int f : FORCED_WORDS)
        if (f == w) return true;
    return false;
}

std::vector<int> sample_words() {
    int words[SETTINGS_WORD_COUNT];
    world_writer::make_sample_settings(words);
    return std::vector<int>(words, words + SETTINGS_WORD_COUNT);
}

// What a save must leave: the words as read, with the four forced words.
std::vector<int> saved_form(std::vector<int> words) {
    words.resize(SETTINGS_WORD_COUNT, 0);
    words[SETTING_BGM_VOLUME] = screenset::SAVED_VOLUME;
    words[SETTING_SE_VOLUME] = screenset::SAVED_VOLUME;
    words[SETTING_WINDOW_TINT] = -1;
    words[SETTING_WINDOW_ALPHA] = -1;
    return words;
}

class ScreensetTest : public ::testing::Test {
  protected:
    void SetUp() override {
        build_dir_ = fs::current_path();
        folder_ = std::make_unique<shell_test::ScopedGameFolder>();
        hw::reset();
        for (int& w : screenset::g_settings) w = 0;
        file_writer_clear_fault();
        fs::create_directories("favorite");
    }
    void TearDown() override {
        file_writer_clear_fault();
        hw::reset();
        folder_.reset();
    }

    static int run() { return screenset::WinMain(screenset::GetModuleHandleA(nullptr), nullptr, nullptr, 0); }

    static std::vector<std::string> box_texts() {
        std::vector<std::string> out;
        for (const auto& b : hw::message_boxes()) out.push_back(b.text);
        return out;
    }

    void save_png(const hw::Picture& picture, const std::string& name) {
        const fs::path dir = build_dir_ / "screenset_png";
        fs::create_directories(dir);
        EXPECT_TRUE(hw::save_png(picture, (dir / name).string())) << name;
    }

    static std::vector<int> file_words() {
        const auto bytes = read_bytes(PREFS);
        std::vector<int> words;
        for (size_t w = 0; w + 4 <= bytes.size(); w += 4)
            words.push_back(word_at(bytes, static_cast<int>(w / 4)));
        return words;
    }

    fs::path build_dir_;
    std::unique_ptr<shell_test::ScopedGameFolder> folder_;
};

// The radio mark's centre in the client picture: black when checked, white when not.
uint32_t radio_centre(const hw::Picture& client, int radio_x) { return client.at(radio_x + 5, 40 + 9 + 5); }

}  // namespace

TEST_F(ScreensetTest, WindowAndControlsAreLaidOutWithNeitherRadioChecked) {
    std::vector<int> words = sample_words();
    words[0] = 1;  // the file says windowed; the window still opens with no choice shown
    write_bytes(PREFS, words_to_bytes(words));
    hw::set_step_callback([&](int step) {
        if (step == 0) save_png(hw::window_picture(), "screenset_start.png");
    });
    hw::queue_close();
    EXPECT_EQ(run(), 0);

    EXPECT_EQ(hw::main_window_title(), std::string("スクリーン設定"));
    EXPECT_EQ(hw::main_window_outer_width(), 360);
    EXPECT_EQ(hw::main_window_outer_height(), 160);
    EXPECT_TRUE(hw::main_window_shown());
    EXPECT_FALSE(hw::main_window_alive());
    struct Expected {
        const char* text;
        screenset::DWORD kind;
        bool group;
        int id, x, y, w, h;
    };
    const Expected expected[] = {
        {"スクリーンモード", screenset::BS_GROUPBOX, true, 0, 10, 10, 330, 70},
        {"フルスクリーン", screenset::BS_AUTORADIOBUTTON, false, 0, 20, 40, 150, 30},
        {"ウィンドウ", screenset::BS_AUTORADIOBUTTON, false, 1, 180, 40, 150, 30},
        {"保存", screenset::BS_DEFPUSHBUTTON, false, 10, 270, 90, 60, 30},
    };
    const auto controls = hw::controls();
    ASSERT_EQ(controls.size(), std::size(expected));
    for (size_t i = 0; i < controls.size(); ++i) {
        const auto& c = controls[i];
        const Expected& e = expected[i];
        EXPECT_EQ(c.class_name, "BUTTON");
        EXPECT_EQ(c.text, std::string(e.text)) << i;
        EXPECT_EQ(c.style & screenset::BS_TYPEMASK, e.kind) << i;
        EXPECT_EQ((c.style & screenset::WS_GROUP) != 0, e.group) << i;
        EXPECT_TRUE(c.style & screenset::WS_CHILD);
        EXPECT_TRUE(c.style & screenset::WS_VISIBLE);
        EXPECT_EQ(c.id, e.id) << i;
        EXPECT_EQ(c.x, e.x) << i;
        EXPECT_EQ(c.y, e.y) << i;
        EXPECT_EQ(c.w, e.w) << i;
        EXPECT_EQ(c.h, e.h) << i;
        EXPECT_EQ(c.check, screenset::BST_UNCHECKED) << i;
    }
    EXPECT_TRUE(hw::message_boxes().empty());
    EXPECT_FALSE(hw::script_ran_out());
}

// The shipped file: "ウィンドウ" and "保存" give word 0 = 1 and the forced words, and
// every other byte as it was.
TEST_F(ScreensetTest, ShippedFileSavedWindowedKeepsEveryOtherByte) {
    const std::vector<int> shipped = sample_words();
    const auto before = words_to_bytes(shipped);
    write_bytes(PREFS, before);
    hw::set_step_callback([&](int step) {
        if (step == 1) save_png(hw::window_picture(), "screenset_after_click.png");
    });
    hw::queue_click_on("ウィンドウ");
    hw::queue_click_on("保存");
    hw::queue_close();
    EXPECT_EQ(run(), 0);

    const auto after = read_bytes(PREFS);
    ASSERT_EQ(after.size(), 208u);
    EXPECT_EQ(word_at(after, 0), 1);
    EXPECT_EQ(word_at(after, 6), 185);
    EXPECT_EQ(word_at(after, 7), 185);
    EXPECT_EQ(word_at(after, 16), -1);
    EXPECT_EQ(word_at(after, 17), -1);
    for (int i = 0; i < 208; ++i) {
        const int w = i / 4;
        if (w == 0 || is_forced(w)) continue;
        EXPECT_EQ(after[static_cast<size_t>(i)], before[static_cast<size_t>(i)]) << "byte " << i;
    }
    ASSERT_EQ(box_texts(), std::vector<std::string>{screenset::TEXT_SAVED});
    const auto& box = hw::message_boxes()[0];
    EXPECT_EQ(box.caption, "");
    EXPECT_EQ(box.type, screenset::MB_OK);
    EXPECT_EQ(box.owner, hw::main_window());
    EXPECT_TRUE(box.owner_disabled);
    save_png(box.picture, "screenset_box_saved.png");
    EXPECT_FALSE(fs::exists("favorite/prefs.dat.tmp"));
}

// No file: the player is told, and a save writes what the game uses for a missing file
// (the colour and opacity words at -1), never 0 where the game expects -1.
TEST_F(ScreensetTest, MissingFileSavesTheGameDefaultsWithTheChoice) {
    hw::queue_click_on("フルスクリーン");
    hw::queue_click_on("保存");
    hw::queue_close();
    EXPECT_EQ(run(), 0);

    ASSERT_EQ(box_texts(), (std::vector<std::string>{screenset::TEXT_FILE_MISSING, screenset::TEXT_SAVED}));
    EXPECT_EQ(hw::message_boxes()[0].caption, "");
    EXPECT_TRUE(hw::message_boxes()[0].owner_disabled);
    save_png(hw::message_boxes()[0].picture, "screenset_box_missing.png");

    std::vector<int> expected(SETTINGS_WORD_COUNT, 0);
    for (int w : SETTINGS_COLOUR_WORDS) expected[static_cast<size_t>(w)] = -1;
    expected = saved_form(expected);
    ASSERT_EQ(read_bytes(PREFS).size(), 208u);
    EXPECT_EQ(file_words(), expected);

    // The game reads it as full screen with its built-in window, bar and highlight colours.
    for (int& w : g_settings) w = 12345;
    EXPECT_EQ(read_settings_file(), SETTINGS_WORD_COUNT);
    EXPECT_NE(g_settings[SETTING_WINDOW_MODE], SETTING_WINDOW_MODE_WINDOWED);
    for (int w : SETTINGS_COLOUR_WORDS) EXPECT_EQ(g_settings[w], SETTING_BUILT_IN_COLOUR) << "word " << w;
}

// A save that fails keeps the old file whole and says so: "cannot be opened" when the file
// cannot be made, "could not save" for any failure after that, never "saved".
TEST_F(ScreensetTest, FailedWriteKeepsTheOldFileAndSaysSo) {
    const auto before = words_to_bytes(sample_words());
    struct Case {
        int step;
        const char* text;
    };
    const Case cases[] = {
        {FILE_WRITE_OPEN, screenset::TEXT_CANNOT_OPEN},    {FILE_WRITE_WRITE, screenset::TEXT_WRITE_FAILED},
        {FILE_WRITE_SYNC, screenset::TEXT_WRITE_FAILED},   {FILE_WRITE_CLOSE, screenset::TEXT_WRITE_FAILED},
        {FILE_WRITE_RENAME, screenset::TEXT_WRITE_FAILED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(file_write_step_name(c.step));
        hw::reset();
        write_bytes(PREFS, before);
        FileWriteFault fault;
        fault.step = c.step;
        fault.at_byte = 100;  // a write cut half way
        file_writer_set_fault(fault);
        hw::queue_click_on("フルスクリーン");
        hw::queue_click_on("保存");
        hw::queue_close();
        EXPECT_EQ(run(), 0);
        file_writer_clear_fault();

        EXPECT_EQ(read_bytes(PREFS), before);
        EXPECT_FALSE(fs::exists("favorite/prefs.dat.tmp"));
        EXPECT_EQ(box_texts(), std::vector<std::string>{c.text});
        if (c.step == FILE_WRITE_WRITE)
            save_png(hw::message_boxes().at(0).picture, "screenset_box_write_failed.png");
    }
}

TEST_F(ScreensetTest, ClosingWithoutSavingLeavesTheFileUntouched) {
    const auto before = words_to_bytes(sample_words());
    write_bytes(PREFS, before);
    const auto stamp = fs::last_write_time(PREFS);
    hw::queue_click_on("フルスクリーン");
    hw::queue_click_on("ウィンドウ");
    hw::queue_click_on("フルスクリーン");
    hw::queue_close();
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(read_bytes(PREFS), before);
    EXPECT_EQ(fs::last_write_time(PREFS), stamp);
    EXPECT_TRUE(hw::message_boxes().empty());
    EXPECT_EQ(screenset::g_settings[0], 0);  // the last click, never written
}

// Any values, negative or odd, pass through a start and a save byte for byte; with no
// radio button clicked word 0 goes back as it was.
TEST_F(ScreensetTest, RandomWordsSurviveAStartAndASave) {
    std::mt19937 rng(20261214);
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        hw::reset();
        std::vector<int> words(SETTINGS_WORD_COUNT);
        for (int& w : words) w = static_cast<int>(rng());
        words[0] = round == 0 ? 2 : words[0];
        write_bytes(PREFS, words_to_bytes(words));
        hw::queue_click_on("保存");
        hw::queue_close();
        EXPECT_EQ(run(), 0);
        EXPECT_EQ(file_words(), saved_form(words));
        EXPECT_EQ(box_texts(), std::vector<std::string>{screenset::TEXT_SAVED});
    }
}

// Files of other shapes, and no file where one is expected.
TEST_F(ScreensetTest, FileShapesAndMissingPlaces) {
    std::vector<int> eighteen(18);
    for (int w = 0; w < 18; ++w) eighteen[static_cast<size_t>(w)] = 1000 + w;
    std::vector<int> sixty(60);
    for (int w = 0; w < 60; ++w) sixty[static_cast<size_t>(w)] = -7 * w - 1;

    // A short file with a cut last word: the words it holds, then the game's defaults.
    std::vector<int> short_expected = eighteen;
    short_expected.resize(SETTINGS_WORD_COUNT, 0);
    for (int w : SETTINGS_COLOUR_WORDS)
        if (w >= 18) short_expected[static_cast<size_t>(w)] = -1;
    short_expected = saved_form(short_expected);
    auto short_bytes = words_to_bytes(eighteen);
    short_bytes.push_back(0x44);
    short_bytes.push_back(0x33);

    enum Setup { SHORT_FILE, LONG_FILE, FOLDER_IN_PLACE, NO_FAVORITE_FOLDER };
    struct Case {
        const char* name;
        Setup setup;
        std::vector<std::string> boxes;
        std::vector<int> expected_words;  // empty: no file after the save
    };
    const std::vector<Case> cases = {
        {"short", SHORT_FILE, {screenset::TEXT_SAVED}, short_expected},
        {"long",
         LONG_FILE,
         {screenset::TEXT_SAVED},
         saved_form(std::vector<int>(sixty.begin(), sixty.begin() + 52))},
        {"folder", FOLDER_IN_PLACE, {screenset::TEXT_FILE_MISSING, screenset::TEXT_CANNOT_OPEN}, {}},
        {"no favorite", NO_FAVORITE_FOLDER, {screenset::TEXT_FILE_MISSING, screenset::TEXT_CANNOT_OPEN}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hw::reset();
        for (int& w : screenset::g_settings) w = 0;
        fs::remove_all("favorite");
        switch (c.setup) {
            case SHORT_FILE: write_bytes(PREFS, short_bytes); break;
            case LONG_FILE: write_bytes(PREFS, words_to_bytes(sixty)); break;
            case FOLDER_IN_PLACE: fs::create_directories(PREFS); break;
            case NO_FAVORITE_FOLDER: break;
        }
        hw::queue_click_on("保存");
        hw::queue_close();
        EXPECT_EQ(run(), 0);
        EXPECT_EQ(box_texts(), c.boxes);
        if (!c.expected_words.empty()) {
            EXPECT_EQ(read_bytes(PREFS).size(), 208u);
            EXPECT_EQ(file_words(), c.expected_words);
        }
        if (c.setup == FOLDER_IN_PLACE) {
            EXPECT_TRUE(fs::is_directory(PREFS));
        }
        if (c.setup == NO_FAVORITE_FOLDER) {
            EXPECT_FALSE(fs::exists("favorite"));
            save_png(hw::message_boxes().at(1).picture, "screenset_box_cannot_open.png");
        }
    }
}

// The radio buttons check one at a time, set word 0 as clicked, and clicks that land on no
// button (the group box, the window's ground, a button left before release) do nothing.
TEST_F(ScreensetTest, RadioButtonsAreExclusiveAndStrayClicksDoNothing) {
    std::vector<int> words = sample_words();
    words[0] = 7;
    write_bytes(PREFS, words_to_bytes(words));

    struct Seen {
        int word0;
        int full, windowed;
        uint32_t full_mark, windowed_mark;
        size_t boxes;
    };
    std::vector<Seen> seen;
    hw::set_step_callback([&](int) {
        const auto c = hw::controls();
        const auto client = hw::client_picture();
        seen.push_back({screenset::g_settings[0], c[1].check, c[2].check, radio_centre(client, 20),
                        radio_centre(client, 180), hw::message_boxes().size()});
    });
    hw::queue_click(15, 14);               // 0: on the group box's caption
    hw::queue_click(175, 55);              // 1: between the two radio buttons
    hw::queue_click(5, 110);               // 2: the window's ground
    hw::queue_click_on("フルスクリーン");  // 3
    hw::queue_click_on("ウィンドウ");      // 4
    hw::queue_press(300, 105);             // 5: "保存" pressed...
    hw::queue_move(200, 110);              // 6: ...the pointer leaves it...
    hw::queue_release(200, 110);           // 7: ...and is released outside
    hw::queue_click(25, 55);               // 8: the full-screen mark itself
    hw::queue_close();                     // 9
    EXPECT_EQ(run(), 0);
    ASSERT_EQ(seen.size(), 10u);

    const uint32_t white = 0xFFFFFF, black = 0x000000;
    // Before the radio buttons: nothing changed.
    for (int i = 0; i <= 3; ++i) {
        EXPECT_EQ(seen[i].word0, 7) << i;
        EXPECT_EQ(seen[i].full + seen[i].windowed, 0) << i;
        EXPECT_EQ(seen[i].full_mark, white) << i;
        EXPECT_EQ(seen[i].windowed_mark, white) << i;
    }
    EXPECT_EQ(seen[4].word0, 0);
    EXPECT_EQ(seen[4].full, 1);
    EXPECT_EQ(seen[4].windowed, 0);
    EXPECT_EQ(seen[4].full_mark, black);
    EXPECT_EQ(seen[4].windowed_mark, white);
    for (int i = 5; i <= 8; ++i) {
        EXPECT_EQ(seen[i].word0, 1) << i;
        EXPECT_EQ(seen[i].full, 0) << i;
        EXPECT_EQ(seen[i].windowed, 1) << i;
        EXPECT_EQ(seen[i].full_mark, white) << i;
        EXPECT_EQ(seen[i].windowed_mark, black) << i;
    }
    EXPECT_EQ(seen[9].word0, 0);
    EXPECT_EQ(seen[9].full, 1);
    EXPECT_EQ(seen[9].windowed, 0);
    for (const Seen& s : seen) EXPECT_EQ(s.boxes, 0u);  // "保存" never clicked
    EXPECT_EQ(read_bytes(PREFS), words_to_bytes(words));
}

TEST_F(ScreensetTest, NoWindowNoProgram) {
    write_bytes(PREFS, words_to_bytes(sample_words()));
    hw::fail_window_creation(true);
    EXPECT_EQ(run(), -1);
    EXPECT_TRUE(hw::message_boxes().empty());

    // The class name already taken: registration fails.
    hw::reset();
    screenset::WNDCLASSA taken;
    taken.lpfnWndProc = screenset::DefWindowProcA;
    taken.lpszClassName = "set";
    ASSERT_NE(screenset::RegisterClassA(&taken), 0);
    EXPECT_EQ(run(), -1);
    EXPECT_FALSE(hw::main_window());
}

// Out of scripted input, the headless player closes the window as the close box would.
TEST_F(ScreensetTest, RunningOutOfInputClosesTheWindow) {
    write_bytes(PREFS, words_to_bytes(sample_words()));
    hw::queue_click_on("ウィンドウ");
    EXPECT_EQ(run(), 0);
    EXPECT_TRUE(hw::script_ran_out());
    EXPECT_FALSE(hw::main_window_alive());
}
