// The registry on the sample world (the build's game folder, its favorite folder copied so
// that the build's own slots stay as shipped): the two shipped characters, registering a
// world character, the browse list with both sheets and both editors, the changes kept on
// reopening, the import's growth allowance, deleting, the starting list, and a new game
// started through "登録スタート" with a registered character. PNGs of every screen.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <memory>
#include <filesystem>
#include <string>
#include <vector>

#include "characters/character_tables.h"
#include "characters/starting_kit.h"
#include "field/model/place_hierarchy.h"
#include "frontend/new_game.h"
#include "frontend/protagonist_settings.h"
#include "frontend/registered_screens.h"
#include "frontend/registry.h"
#include "kit_headless.h"
#include "shell/run_state.h"
#include "shell/settings.h"
#include "shell/sound_effects.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/items.h"
#include "support/sample_world.h"

namespace {

namespace fs = std::filesystem;

// One input of a script: a key pressed for one frame, or a picture of the last frame.
struct Step {
    int key;           // kit key code; 0 for a picture
    const char* shot;  // PNG name under the build's screens folder
};

class RegistryScenario : public ::testing::Test {
  protected:
    test_support::SampleWorld world_;
    fs::path play_;

    void SetUp() override {
        headless::reset();
        if (!world_.open(true)) GTEST_SKIP() << "no sample world";
        // A play folder: the sample world's folders linked, its favorite folder copied.
        const fs::path game = fs::current_path();
        play_ = fs::temp_directory_path() / ("vellmora_registry_" + std::to_string(::getpid()));
        fs::remove_all(play_);
        fs::create_directories(play_);
        for (const auto& entry : fs::directory_iterator(game)) {
            const std::string name = entry.path().filename().string();
            if (name == "favorite")
                fs::copy(entry.path(), play_ / name, fs::copy_options::recursive);
            else
                fs::create_symlink(entry.path(), play_ / name);
        }
        fs::current_path(play_);
        load_registry_index();
        g_settings[SETTING_NO_POINTER_MOVE] = 1;
        g_settings[SETTING_SE_VOLUME] = 100;
        headless::set_frame_limit(0);
    }
    void TearDown() override {
        headless::set_pump_callback(nullptr);
        g_quit_requested = 0;
        g_close_menus = 0;
        std::error_code ec;
        fs::current_path(world_.build_dir(), ec);
        if (!play_.empty()) fs::remove_all(play_, ec);
    }

    // Plays the steps in order, one every eight frames (menus take a press only after six
    // frames without it).
    void script(std::vector<Step> steps) {
        headless::release_all_keys();
        const fs::path screens = world_.screens();
        // next step, key held, first pump seen
        auto state = std::make_shared<std::array<int, 3>>(std::array<int, 3>{0, -1, -1});
        headless::set_pump_callback([steps, screens, state](int pump, int) {
            auto& [next, held, first] = *state;
            if (first < 0) first = pump;
            if (held != -1) {
                headless::set_key(held, false);
                held = -1;
            }
            if ((pump - first) % 8 != 4 || next >= static_cast<int>(steps.size())) return;
            const Step& s = steps[next++];
            if (s.key == 0) {
                headless::save_back_png((screens / s.shot).string().c_str());
            } else {
                headless::set_key(s.key, true);
                held = s.key;
            }
        });
    }

    static int refusals() {
        int n = 0;
        for (const auto& c : headless::sound_calls())
            if (c.kind == headless::SoundCall::PLAY && c.handle == g_sound_effects[SE_REFUSED]) ++n;
        return n;
    }
};

constexpr int ENTER = KEY_INPUT_RETURN;
constexpr int DOWN = KEY_INPUT_DOWN;

}  // namespace

TEST_F(RegistryScenario, RegisterBrowseEditSaveImportAndDelete) {
    // The shipped slots: an editor-made adventurer and an officer homed in a castle.
    static char names[REGISTRY_SLOTS + 1][NAME_BYTES];
    static int flags[REGISTRY_SLOTS + 1];
    load_registered_list(names, flags);
    EXPECT_STREQ(names[1], "リーナ");
    EXPECT_EQ(flags[1], 1);
    EXPECT_EQ(flags[2], 0);
    EXPECT_EQ(g_registry_index[2].start_job, JOB_OFFICER * 1000000);
    EXPECT_EQ(g_area_places[get_location_place(g_registry_index[2].home)].kind, PLACE_KIND_CASTLE);
    EXPECT_EQ(g_registry_index[3].serial, 0);

    // A world character registered with the question answered "はい".
    const int c = copy_character(0, 30);
    ASSERT_GT(c, 0);
    g_characters[c].state = CHARACTER_STATE_NORMAL;
    stamp_character_identity(c);
    snapshot_character(c);
    script({{ENTER, nullptr}});
    ASSERT_EQ(register_character(c, REGISTER_ASK), 3);
    for (int file = 0; file < REGISTRY_FILE_COUNT; ++file) {
        char path[96];
        std::snprintf(path, sizeof path, "favorite/favorite003/bkdata%02d.dat", file);
        static RegisteredCharacterFolder f;
        EXPECT_EQ(fs::file_size(path), registry_file_part(f, file).bytes) << file;
    }
    std::memset(g_registry_index, 0, sizeof g_registry_index);
    load_registry_index();
    EXPECT_EQ(find_registry_entry(c), 3);

    // Browse: slot 1's sheet: level 30, head 11, width cancelled, a 60-byte greeting, saved;
    // reopened and left; slot 2's sheet (not editor-made); slot 3 deleted.
    const std::string line(60, 'x');
    headless::queue_text_entry(line);
    std::vector<Step> steps = {{0, "registry_list_browse.png"},
                               {ENTER, nullptr},
                               {0, "registry_sheet_editable.png"},
                               {ENTER, nullptr},
                               {KEY_INPUT_C, nullptr},
                               {ENTER, nullptr},
                               {DOWN, nullptr},
                               {ENTER, nullptr},
                               {0, "registry_appearance_editor.png"},
                               {ENTER, nullptr}};
    for (int k = 0; k < 8; ++k) steps.push_back({DOWN, nullptr});
    steps.push_back({ENTER, nullptr});
    for (int k = 0; k < 5; ++k) steps.push_back({DOWN, nullptr});
    steps.insert(steps.end(), {{ENTER, nullptr},
                               {KEY_INPUT_END, nullptr},
                               {KEY_INPUT_E, nullptr},
                               {DOWN, nullptr},
                               {ENTER, nullptr},
                               {0, "registry_dialogue_editor.png"},
                               {ENTER, nullptr},
                               {0, "registry_dialogue_editor_typed.png"},
                               {KEY_INPUT_E, nullptr},
                               {DOWN, nullptr},
                               {ENTER, nullptr},
                               {ENTER, nullptr},
                               {ENTER, nullptr},
                               {0, "registry_sheet_saved.png"},
                               {KEY_INPUT_E, nullptr},
                               {ENTER, nullptr},
                               {DOWN, nullptr},
                               {ENTER, nullptr},
                               {0, "registry_sheet_locked.png"},
                               {KEY_INPUT_E, nullptr},
                               {DOWN, nullptr},
                               {ENTER, nullptr},
                               {DOWN, nullptr},
                               {DOWN, nullptr},
                               {DOWN, nullptr},
                               {DOWN, nullptr},
                               {ENTER, nullptr},
                               {ENTER, nullptr},
                               {0, "registry_list_after_delete.png"},
                               {KEY_INPUT_E, nullptr}});
    script(steps);
    EXPECT_EQ(show_registered_characters(REGISTRY_LIST_BROWSE), 0);
    EXPECT_EQ(g_quit_requested, 0);
    EXPECT_EQ(g_characters[SCRATCH_CHARACTER].state, 0);

    // Slot 3 is free again, its files blank.
    EXPECT_EQ(g_registry_index[3].serial, 0);
    EXPECT_EQ(find_registry_entry(c), 0);

    // Slot 1 as a new game gets it: the changes kept, growth raised by 20 levels of 100.
    const int r = import_registered_character(1, 0);
    ASSERT_GT(r, 0);
    EXPECT_EQ(g_characters[r].level, 30);
    EXPECT_EQ(millions_part(g_characters[r].appearance), 11);
    EXPECT_EQ(millions_part(g_characters[r].portrait_scale), 100);
    EXPECT_EQ(thousands_group(g_characters[r].portrait_scale), 95);
    EXPECT_EQ(std::string(g_character_lines[r][0]), line);
    EXPECT_EQ(g_character_origins[r].level_job, 30 * 1000000 + 1 * 10000 + JOB_ADVENTURER * 100);
    EXPECT_EQ(g_character_origins[r].growth[SKILL_SHORT_SWORD - 1], 500);
    EXPECT_EQ(g_character_growth[r][SKILL_SHORT_SWORD], 500 + 2000);
    EXPECT_EQ(g_character_growth[r][SKILL_GUN], 0);
    EXPECT_GT(g_characters[r].equipment[0], 0);
    delete_items_owned_by(r);
    erase_character(r);

    // The starting list: the officer is listed but cannot be chosen.
    headless::clear_sound_calls();
    script({{0, "registry_list_start.png"}, {DOWN, nullptr}, {ENTER, nullptr}, {KEY_INPUT_E, nullptr}});
    EXPECT_EQ(show_registered_characters(REGISTRY_LIST_START), 0);
    EXPECT_EQ(refusals(), 1);
}

TEST_F(RegistryScenario, NewGameStartsWithARegisteredCharacter) {
    // "登録スタート", the first slot, "はい".
    headless::set_frame_limit(3000);
    script({{DOWN, nullptr},
            {ENTER, nullptr},
            {0, "registry_new_game_list.png"},
            {ENTER, nullptr},
            {ENTER, nullptr}});
    ASSERT_EQ(start_new_game(), 1) << headless::flip_count();
    headless::set_pump_callback(nullptr);
    EXPECT_EQ(g_scene, SCENE_FIELD);
    const CharacterRecord& p = g_characters[PLAYER_CHARACTER];
    EXPECT_STREQ(g_character_names[PLAYER_CHARACTER], "リーナ");
    EXPECT_EQ(p.serial, g_registry_index[1].serial);
    EXPECT_EQ(character_job(p), JOB_ADVENTURER);
    EXPECT_EQ(p.level, 1);
    EXPECT_EQ(get_location_place(p.home), 52);
    EXPECT_EQ(find_registry_entry(PLAYER_CHARACTER), 1);
    EXPECT_GT(p.equipment[0], 0);
    EXPECT_EQ(g_items[p.equipment[0]].owner, PLAYER_CHARACTER);
    EXPECT_EQ(g_characters[SCRATCH_CHARACTER].state, 0);
    for (int item = 1; item <= ITEM_LAST_ROW; ++item)
        ASSERT_FALSE(g_items[item].type > 0 && g_items[item].owner == SCRATCH_CHARACTER) << item;
}
