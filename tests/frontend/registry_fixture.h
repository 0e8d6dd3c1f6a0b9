// Shared set-up of the registry tests on small fixtures: a temporary game folder with the
// 100 blank registry slots, the UI toolkit on the headless kit, sound effects 0, 2, 3 and 99
// recorded, and a test character made in a generated row.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "frontend/registry.h"
#include "kit_headless.h"
#include "shell/message_log.h"
#include "shell/settings.h"
#include "shell/test_draw_fixture.h"
#include "state/characters.h"
#include "state/items.h"
#include "support/temp_game_folder.h"

namespace registry_test {

namespace fs = std::filesystem;

// Writes the blank files of every slot (what a fresh install holds).
inline void write_blank_slots() {
    // The buffer is static, which keeps the whole record off the stack, and blank_registry_folder
    // fills it again on each call.
    static RegisteredCharacterFolder blank;
    blank_registry_folder(blank);
    // Slots count from 1 and files from 0, so slot 7, file 3 is favorite/favorite007/bkdata03.dat.
    // The paths are relative: the temporary game folder must be the current one before this runs.
    for (int slot = 1; slot <= REGISTRY_SLOTS; ++slot) {
        char folder[64];
        std::snprintf(folder, sizeof folder, "favorite/favorite%03d", slot);
        fs::create_directories(folder);
        for (int file = 0; file < REGISTRY_FILE_COUNT; ++file) {
            const RegistryFilePart part = registry_file_part(blank, file);
            char path[96];
            std::snprintf(path, sizeof path, "%s/bkdata%02d.dat", folder, file);
            std::ofstream(path, std::ios::binary).write(static_cast<const char*>(part.data), part.bytes);
        }
    }
}

// Must build the same path as write_blank_slots, or a test would look at a file that the set-up
// never wrote.
inline std::string slot_file(int slot, int file) {
    char path[96];
    std::snprintf(path, sizeof path, "favorite/favorite%03d/bkdata%02d.dat", slot, file);
    return path;
}

// A file that cannot be opened gives an empty vector, just as an empty file does, so check the
// size where the difference matters.
inline std::vector<char> read_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces the whole file, so a smaller byte count leaves a shorter file. The slot's folder must
// exist already, since ofstream creates files but no folders.
inline void write_raw(const std::string& path, const void* data, std::size_t bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(static_cast<const char*>(data), bytes);
}

// Holds Enter down on every other pump: answers "はい" to every question.
inline void answer_yes_always() {
    // Enter goes up again on even pumps, so a later question gets a fresh press. The callback
    // stays installed until another replaces it or TearDown removes it.
    headless::set_pump_callback([](int pump, int) { headless::set_key(KEY_INPUT_RETURN, pump % 2 == 1); });
}

// The tables these tests use are globals that outlive a test, so SetUp puts the ones it needs back
// to a known state each time. Tests then build their person with make_character and work on the
// slot files through the helpers above.
class RegistryTest : public ui_test::UiTest {
  protected:
    // As a member it is constructed before SetUp runs, so the relative paths written there find it
    // in place, with the se folder for the sound file.
    test_support::TempGameFolder folder_{{"se"}};

    void SetUp() override {
        UiTest::SetUp();
        write_blank_slots();
        std::ofstream("se/se099.wav").close();
        g_sound_effects[SE_REFUSED] = LoadSoundMem("se/se099.wav", 3, -1);
        // Comes after the load, so that a test sees only the sound calls it causes itself.
        headless::clear_sound_calls();
        std::memset(g_registry_index, 0, sizeof g_registry_index);
        std::memset(g_items, 0, sizeof g_items);
        // The item table has just been emptied, so a row remembered from an earlier test no longer
        // means anything.
        forget_item_row_hint();
        clear_message_log();
        g_profile[PROFILE_ID] = 777;
        // Packs to 5061234. make_character takes the last four digits, 1234, into the creation
        // time.
        g_profile[PROFILE_FIRST_TIME] = 5 * 1000000 + 6 * 10000 + 1234;
        for (int row : {ROW, ROW + 1, SCRATCH_CHARACTER}) clear_row(row);
        for (int row = FIRST_GENERATED_CHARACTER; row < FIRST_GENERATED_CHARACTER + 5; ++row) clear_row(row);
    }
    void TearDown() override { headless::set_pump_callback(nullptr); }

    static constexpr int ROW = 600;

    // Resets the row's records but not its names, nor the item rows it owned in g_items. Making a
    // character twice in one row therefore uses up two more item rows.
    static void clear_row(int c) {
        g_characters[c] = CharacterRecord{};
        g_character_origins[c] = CharacterOriginRecord{};
        g_character_growth[c] = CharacterGrowthRecord{};
        g_parties[c] = PartyRecord{};
        g_character_items[c] = CharacterItemsRecord{};
        std::memset(g_traits[c], 0, sizeof g_traits[c]);
        std::memset(g_sprite_colours[c], 0, sizeof g_sprite_colours[c]);
        std::memset(g_arts[c], 0, sizeof g_arts[c]);
        std::memset(g_character_lines[c], 0, sizeof g_character_lines[c]);
        std::memset(g_line_faces[c], 0, sizeof g_line_faces[c]);
    }

    // An item row of the type, held by the character as a settled own item.
    static int give_item(int c, int slot, int type, const char* name) {
        // Starts at row 1, because 0 is what an equipment slot holds in a cleared row. The type
        // must not be 0, or the row would still count as free, and the search expects to find a
        // free row.
        int item = 1;
        while (g_items[item].type != 0) ++item;
        ItemRecord& it = g_items[item];
        it = ItemRecord{};
        it.type = type;
        it.kind = 1;
        it.icon = 12;
        it.value = 340;
        it.container = 1 * 1000000 + 10000;
        it.owner = c;
        it.reserved_40 = 99;  // never kept
        // Clears the full field first, so no tail of a longer, older name stays behind the new
        // terminator.
        std::memset(g_item_names[item], 0, ITEM_NAME_BYTES);
        std::strcpy(g_item_names[item], name);
        std::strcpy(g_item_descriptions[item], "よく切れる。");
        // Completes the link in both directions: the item names its owner and the owner's slot
        // names the item.
        g_characters[c].equipment[slot] = item;
        return item;
    }

    // A level-12 adventurer with an identity, two items, two arts, lines and a snapshot.
    static void make_character(int c, int serial = 4711) {
        clear_row(c);
        CharacterRecord& ch = g_characters[c];
        ch.state = CHARACTER_STATE_NORMAL;
        ch.serial = serial;
        ch.profile_id = g_profile[PROFILE_ID];
        ch.created_date = 20261214;
        // With the profile set in SetUp this is 10201234, sharing its last four digits with the
        // profile's first time. Change the profile before calling, not after.
        ch.created_time = 10 * 1000000 + 20 * 10000 + g_profile[PROFILE_FIRST_TIME] % 10000;
        ch.level = 12;
        ch.job = JOB_ADVENTURER * 1000000 + GROWTH_THIEF * 10000 + 7;
        ch.base_hp = 210, ch.base_mp = 45, ch.base_st = 130, ch.base_ap = 160;
        ch.base_str = 12, ch.base_vit = 11, ch.base_dex = 13, ch.base_agi = 14;
        ch.base_mag = 9, ch.base_cha = 10, ch.base_int = 8, ch.base_com = 7;
        ch.potential = 55;
        ch.home = 1000000 + 52 * 10000 + 100;
        ch.age_sex = 20 * 1000000 + 70 * 1000 + 1;
        ch.race = 1 * 1000000 + 3;
        ch.appearance = 3004005;
        ch.appearance2 = 2001000;
        ch.speech_type = 5;
        ch.element = 3;
        ch.resist_kinds = 2 * 1000000 + 4 * 1000;
        ch.resist_values = 30 * 1000000 + 20 * 1000;
        ch.personality = 60 * 1000000 + 40000 + 600;
        ch.talents = 2 * 1000000 + 25 * 1000;
        ch.portrait_scale = 95 * 1000000 + 110 * 1000;
        ch.gold = 5000;  // not kept
        std::strcpy(g_character_names[c], "テスト");
        std::strcpy(g_force_names[c], "テスト団");
        g_character_growth[c][1] = 300;
        g_character_growth[c][2] = 3400;
        g_character_growth[c][25] = 50;
        g_traits[c][0] = 7;
        g_traits[c][6] = 12;
        g_sprite_colours[c][0] = 200100050;
        g_sprite_colours[c][13] = 1002003;
        // Slot 1 stays empty between the two items, and the arts below sit at 0 and 9, so entries
        // that shift position would show.
        give_item(c, 0, 5, "ロングソード");
        give_item(c, 2, 40, "レザーアーマー");
        g_arts[c][0].art_type = 3;
        g_arts[c][0].power = 120;
        std::strcpy(g_art_names[c][0], "スラッシュ");
        g_arts[c][9].art_type = 8;
        std::strcpy(g_art_names[c][9], "ファイア");
        // The filler goes in first, since the loop would overwrite the two real lines set after
        // it.
        for (int i = 0; i < CHARACTER_LINE_COUNT; ++i) std::strcpy(g_character_lines[c][i], "－");
        std::strcpy(g_character_lines[c][0], "こんにちは。");
        std::strcpy(g_character_lines[c][89], "最後の台詞");
        g_line_faces[c][1] = 1000000;
        // Stays last, when the fields, items, arts and lines above are all in place.
        snapshot_character(c);
    }
};

}  // namespace registry_test
