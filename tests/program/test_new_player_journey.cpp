// The whole path of a new player on the sample world, driven only by keys through the real
// scene loop: the title, "NewGame", "新規スタート", the protagonist settings (a start town
// picked on the start map with the pointer keys), "完了", the field in the town with its
// people, a few steps, the system menu, a save to slot 3, back to the title, the load of
// slot 3 and the field again with the player where he stood and the same tables. Every
// stage is saved as a PNG under the build folder (screens/journey_*.png).
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "field/model/place_hierarchy.h"
#include "field/scene/field_menus.h"
#include "frontend/save_fixture.h"
#include "kit_headless.h"
#include "program/program.h"
#include "shell/input.h"
#include "shell/run_state.h"
#include "shell/settings.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/items.h"

namespace {

using namespace save_test;

constexpr int GAP = 10;  // frames between two presses (a player's pace)

// One scripted input: when `ready` holds (and GAP frames passed since the last press), the
// picture is saved, `before` runs and the key goes down for one frame.
struct Step {
    Step(std::string what_, int key_, const char* shot_ = nullptr, std::function<bool()> ready_ = {},
         std::function<void()> before_ = {})
        : what(std::move(what_)),
          key(key_),
          shot(shot_),
          ready(std::move(ready_)),
          before(std::move(before_)) {}
    std::string what;
    int key;
    const char* shot;
    std::function<bool()> ready;
    std::function<void()> before;
};

// A condition that must have held for `frames` frames in a row.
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

// The bytes of the tables a save holds that the test compares after the load.
struct TableSnapshot {
    std::vector<char> characters, names, stats, parties, items, item_names;
    int location = 0;
    void take() {
        auto copy = [](std::vector<char>& out, const void* p, size_t n) {
            out.assign(static_cast<const char*>(p), static_cast<const char*>(p) + n);
        };
        copy(characters, g_characters, sizeof g_characters);
        // People walking at the save (shopping and repair trips) stop on the load by design.
        for (int c = 1; c <= CHARACTER_LAST; ++c) {
            CharacterRecord ch;
            std::memcpy(&ch, characters.data() + c * sizeof ch, sizeof ch);
            const int activity = character_activity(ch);
            if (activity != 1 && activity != 2 && activity != 6) continue;
            set_character_activity(ch, 0);
            ch.activity_target = 0;
            std::memcpy(characters.data() + c * sizeof ch, &ch, sizeof ch);
        }
        copy(names, g_character_names, sizeof g_character_names);
        copy(stats, g_character_stats, sizeof g_character_stats);
        copy(parties, g_parties, sizeof g_parties);
        copy(items, g_items, sizeof g_items);
        copy(item_names, g_item_names, sizeof g_item_names);
        location = g_characters[PLAYER_CHARACTER].location;
    }
};

// The first row whose bytes differ (-1 when the tables are equal); the ints that differ in
// it are listed in *detail.
int first_differing_row(const std::vector<char>& before, const std::vector<char>& after, size_t row_bytes,
                        std::string* detail = nullptr, size_t compared_bytes = 0) {
    if (compared_bytes == 0) compared_bytes = row_bytes;
    for (size_t row = 0; (row + 1) * row_bytes <= before.size() && (row + 1) * row_bytes <= after.size();
         ++row) {
        const char* a = before.data() + row * row_bytes;
        const char* b = after.data() + row * row_bytes;
        if (std::memcmp(a, b, compared_bytes) == 0) continue;
        if (detail != nullptr) {
            for (size_t k = 0; k + 4 <= compared_bytes; k += 4) {
                int x = 0, y = 0;
                std::memcpy(&x, a + k, 4);
                std::memcpy(&y, b + k, 4);
                if (x != y)
                    *detail += "int " + std::to_string(k / 4) + ": " + std::to_string(x) + " -> " +
                               std::to_string(y) + "; ";
            }
        }
        return static_cast<int>(row);
    }
    return -1;
}

// The first town met on the world map and the world cell of its pin.
int first_town_pin(int& town) {
    for (int cell = 0; cell < WORLD_MAP_CELLS; ++cell) {
        const int link = g_world_cells[cell].link;
        if (link <= 0) continue;
        const int place = get_location_place(link);
        if (place > 0 && place <= AREA_PLACE_LAST && g_area_places[place].kind == PLACE_KIND_TOWN) {
            town = place;
            return cell;
        }
    }
    return 0;
}

// People of the place other than the player: everybody alive whose location lies in it, and
// those on the player's own map.
void count_people(int place, int& in_place, int& on_map) {
    in_place = on_map = 0;
    const int here = g_characters[PLAYER_CHARACTER].location;
    for (int c = 2; c <= CHARACTER_LAST; ++c) {
        const CharacterRecord& ch = g_characters[c];
        if (ch.state <= 0 || ch.age_sex <= 0 || ch.location <= 0) continue;
        if (get_location_place(ch.location) == place) ++in_place;
        if (ch.location / 10000 == here / 10000) ++on_map;
    }
}

using NewPlayerJourney = SaveGameFolder;

TEST_F(NewPlayerJourney, TitleToNewGameFieldSaveTitleLoad) {
    g_settings[SETTING_NO_POINTER_MOVE] = 1;  // a keyboard player: the pointer stays away
    headless::set_frame_limit(8000);

    int town = 0;
    const int pin = first_town_pin(town);
    ASSERT_GT(pin, 0) << "the sample world has a town on the world map";
    const int pin_x = pin % WORLD_MAP_WIDTH;
    const int pin_y = pin / WORLD_MAP_WIDTH + 20;

    TableSnapshot saved;
    int start_location = 0, people_in_town = 0, people_on_map = 0;
    int start_screen_mode = -1;
    bool town_pointed = false;

    auto in_field = [] {
        return g_scene == SCENE_FIELD && g_player == PLAYER_CHARACTER && g_screen_mode != SCREEN_BLACK;
    };
    auto on_title_menu = [] { return g_scene == SCENE_TITLE && g_screen_mode == SCREEN_TITLE_SUB; };

    // The start map: the pointer keys (Shift for long strides) bring the pointer onto the
    // town's label, one axis at a time.
    auto steer_to_town = [&]() {
        const int px = g_world_map_view[0], py = g_world_map_view[1];
        for (int k : {KEY_INPUT_LEFT, KEY_INPUT_RIGHT, KEY_INPUT_UP, KEY_INPUT_DOWN, KEY_INPUT_LSHIFT})
            headless::set_key(k, false);
        if (px < 0 || py < 0) return false;
        const int dx = pin_x - px, dy = pin_y - py;
        if (std::abs(dx) <= 2 && std::abs(dy) <= 2) {
            town_pointed = true;
            return true;
        }
        if (std::abs(dx) > 2) {
            headless::set_key(dx > 0 ? KEY_INPUT_RIGHT : KEY_INPUT_LEFT, true);
            headless::set_key(KEY_INPUT_LSHIFT, std::abs(dx) >= 16);
        } else {
            headless::set_key(dy > 0 ? KEY_INPUT_DOWN : KEY_INPUT_UP, true);
            headless::set_key(KEY_INPUT_LSHIFT, std::abs(dy) >= 16);
        }
        return false;
    };

    std::vector<Step> steps = {
        {"title menu: NewGame", KEY_INPUT_RETURN, "journey_01_title.png", held_for(on_title_menu, 5)},
        {"choice menu: 新規スタート", KEY_INPUT_RETURN, "journey_02_choice.png"},
        {"settings: down to 開始位置", KEY_INPUT_DOWN, "journey_03_settings.png",
         [] { return g_player == SCRATCH_CHARACTER; }},
        {"settings: down", KEY_INPUT_DOWN},
        {"settings: down", KEY_INPUT_DOWN},
        {"settings: down", KEY_INPUT_DOWN},
        {"settings: open the start map", KEY_INPUT_RETURN},
        {"start map: pointer to the town", 0, nullptr, steer_to_town},
        {"start map: pick the town", KEY_INPUT_RETURN, "journey_04_start_map.png"},
        {"settings: up", KEY_INPUT_UP, nullptr, [] { return g_characters[SCRATCH_CHARACTER].home != 0; }},
        {"settings: up", KEY_INPUT_UP},
        {"settings: up", KEY_INPUT_UP},
        {"settings: up", KEY_INPUT_UP},
        {"settings: up to 年齢", KEY_INPUT_UP},
        {"settings: right to 完了", KEY_INPUT_RIGHT},
        {"settings: 完了", KEY_INPUT_RETURN, "journey_05_settings_done.png"},
        {"question: はい", KEY_INPUT_RETURN, "journey_06_start_question.png"},
        {"field: the start", 0, "journey_07_field_start.png", held_for(in_field, 40),
         [&] {
             start_location = g_characters[PLAYER_CHARACTER].location;
             start_screen_mode = g_screen_mode;
             count_people(town, people_in_town, people_on_map);
         }},
        {"field: step", KEY_INPUT_DOWN},
        {"field: step", KEY_INPUT_DOWN},
        {"field: step", KEY_INPUT_RIGHT},
        {"field: step", KEY_INPUT_RIGHT},
        // The steps may take him out of a building: the menu opens once the new map shows.
        {"field: system menu", KEY_INPUT_ESCAPE, "journey_08_field_walked.png",
         held_for([&] { return in_field() && g_region_fade == 0; }, 10)},
        {"system menu: right to セーブ", KEY_INPUT_RIGHT, "journey_09_system_menu.png"},
        {"system menu: セーブ", KEY_INPUT_RETURN},
        {"save list: down", KEY_INPUT_DOWN},
        {"save list: down to slot 3", KEY_INPUT_DOWN},
        {"save list: slot 3", KEY_INPUT_RETURN, "journey_10_save_list.png"},
        {"save question: はい", KEY_INPUT_RETURN, "journey_11_save_question.png"},
        // The tables as the save left them (it parks the current HP .. AP in the records).
        {"save list: leave", KEY_INPUT_ESCAPE, "journey_12_saved.png",
         held_for([] { return save_folder_is_whole("savedata\\save3"); }, 10), [&] { saved.take(); }},
        {"field: system menu", KEY_INPUT_ESCAPE, nullptr, held_for(in_field, 10)},
        {"system menu: right", KEY_INPUT_RIGHT},
        {"system menu: down", KEY_INPUT_DOWN},
        {"system menu: down", KEY_INPUT_DOWN},
        {"system menu: down to タイトルへ", KEY_INPUT_DOWN},
        {"system menu: タイトルへ", KEY_INPUT_RETURN},
        {"title question: はい", KEY_INPUT_RETURN, "journey_13_title_question.png"},
        {"title menu: right to LoadGame", KEY_INPUT_RIGHT, "journey_14_title_again.png",
         held_for(on_title_menu, 5)},
        {"title menu: LoadGame", KEY_INPUT_RETURN},
        {"load list: down", KEY_INPUT_DOWN},
        {"load list: down to slot 3", KEY_INPUT_DOWN},
        {"load list: slot 3", KEY_INPUT_RETURN, "journey_15_load_list.png"},
        {"load question: はい", KEY_INPUT_RETURN},
        {"field: after the load", 0, "journey_16_field_loaded.png", held_for(in_field, 40),
         [] { headless::request_quit(); }},
    };

    size_t next = 0;
    int pressed_at = -GAP;
    int key_down = 0;
    std::string out = out_dir_.string();
    headless::release_all_keys();
    headless::set_mouse(-100, -100);
    // The tables are read back on the first frame of the field after the load, before the
    // world moves on.
    TableSnapshot loaded;
    bool loaded_taken = false;
    const size_t load_answer = steps.size() - 1;
    headless::set_pump_callback([&](int, int flips) {
        headless::set_mouse(-100, -100);
        if (!loaded_taken && next >= load_answer && in_field()) {
            loaded.take();
            loaded_taken = true;
        }
        if (key_down != 0 && flips > pressed_at) {
            headless::set_key(key_down, false);
            key_down = 0;
        }
        if (next >= steps.size() || flips - pressed_at < GAP) return;
        Step& s = steps[next];
        if (s.ready && !s.ready()) return;
        if (s.shot != nullptr) {
            EXPECT_TRUE(headless::save_back_png((out + "/" + s.shot).c_str())) << s.shot;
        }
        if (s.before) s.before();
        if (s.key != 0) {
            headless::set_key(s.key, true);
            key_down = s.key;
        }
        pressed_at = flips;
        ++next;
    });

    g_scene = SCENE_TITLE;
    run_scene_loop();
    headless::set_pump_callback(nullptr);
    headless::release_all_keys();

    ASSERT_EQ(next, steps.size()) << "stuck at \"" << (next < steps.size() ? steps[next].what : "")
                                  << "\" (scene " << g_scene << ", screen mode " << g_screen_mode
                                  << ", frames " << headless::flip_count() << ")";
    EXPECT_FALSE(headless::frame_limit_hit());
    EXPECT_TRUE(town_pointed);

    // The new game began in the picked town, among its people.
    EXPECT_EQ(get_location_place(start_location), town) << start_location;
    EXPECT_NE(start_screen_mode, SCREEN_WORLD_MAP);
    EXPECT_GT(people_in_town, 0) << "nobody lives in the start town";
    EXPECT_GT(people_on_map, 0) << "nobody stands on the start map";
    // The steps moved him.
    EXPECT_NE(saved.location, start_location);
    EXPECT_TRUE(save_folder_is_whole("savedata\\save3"));

    // The load brought back where he stood and the same tables.
    EXPECT_EQ(g_player, PLAYER_CHARACTER);
    EXPECT_EQ(loaded.location, saved.location);
    EXPECT_EQ(g_player_location, saved.location);
    ASSERT_TRUE(loaded_taken);
    std::string detail;
    EXPECT_EQ(first_differing_row(saved.characters, loaded.characters, sizeof(CharacterRecord), &detail), -1)
        << detail;
    EXPECT_EQ(first_differing_row(saved.names, loaded.names, NAME_BYTES), -1);
    detail.clear();
    // Of the stats, the current values and what is derived from the tables come back; the
    // walking scratch from the step hold on (int 57 ..) starts afresh by design.
    EXPECT_EQ(first_differing_row(saved.stats, loaded.stats, sizeof(CharacterStatsRecord), &detail,
                                  offsetof(CharacterStatsRecord, blocked_steps)),
              -1)
        << detail;
    EXPECT_EQ(first_differing_row(saved.parties, loaded.parties, sizeof(PartyRecord)), -1);
    detail.clear();
    EXPECT_EQ(first_differing_row(saved.items, loaded.items, sizeof(ItemRecord), &detail), -1) << detail;
    EXPECT_EQ(first_differing_row(saved.item_names, loaded.item_names, ITEM_NAME_BYTES), -1);
}

}  // namespace
