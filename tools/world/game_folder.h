// The whole game folder: master data, the sample world, pictures, sounds, music, the
// settings and profile files, the blank registered-character folders and the save slots.
#pragma once

#include <cstring>
#include <fstream>
#include <string>

#include "campaign_rows.h"
#include "files.h"
#include "full_world.h"
#include "government_rows.h"
#include "frontend/registry.h"
#include "masters.h"
#include "pictures.h"
#include "shell/settings.h"
#include "sounds.h"
#include "speakers.h"
#include "world.h"
#include "town_rows.h"

namespace world_writer {

inline constexpr int REGISTRY_SLOTS = 100;
inline constexpr int SAVE_SLOTS = 10;

// The settings the sample ships with: windowed play, the built-in window, bar and
// highlight colours, weak encounters shown rather than resolved unseen, battle lines on.
inline void make_sample_settings(int (&words)[SETTINGS_WORD_COUNT]) {
    for (int& w : words) w = 0;
    words[SETTING_WINDOW_MODE] = SETTING_WINDOW_MODE_WINDOWED;
    words[SETTING_BATTLE_LINES_OFF] = 0;
    words[SETTING_AUTO_BATTLE_OFF] = 1;
    for (int w : {SETTING_WINDOW_TINT, SETTING_WINDOW_ALPHA, SETTING_BAR_TINT, SETTING_BAR_ALPHA,
                  SETTING_WINDOW2_TINT, SETTING_HIGHLIGHT_TINT, SETTING_HIGHLIGHT_ALPHA})
        words[w] = SETTING_BUILT_IN_COLOUR;
}

// Blank files of a free registry slot: zero ints, dash names and texts.
// A file the player may have changed since (settings, profile, registered characters) is
// written only when it is missing, so rebuilding the game folder never loses them.
inline void write_if_missing(const std::string& path, const void* data, std::size_t size) {
    if (file_exists(path)) return;
    write_bytes(path, data, size);
}

inline void write_blank_registry_slot(const std::string& folder) {
    make_folder(folder);
    auto zeros = [&](const char* name, std::size_t bytes) {
        std::string data(bytes, '\0');
        write_if_missing(folder + "/" + name, data.data(), bytes);
    };
    auto texts = [&](const char* name, int count, std::size_t width, const char* text) {
        std::string data(std::size_t(count) * width, '\0');
        for (int i = 0; i < count; ++i) put_text(&data[std::size_t(i) * width], width, text);
        write_if_missing(folder + "/" + name, data.data(), data.size());
    };
    zeros("bkdata00.dat", 48);
    texts("bkdata01.dat", 1, 32, DASHES_8);
    zeros("bkdata02.dat", 168);
    zeros("bkdata03.dat", 208);
    zeros("bkdata04.dat", 88);
    zeros("bkdata05.dat", 64);
    texts("bkdata06.dat", 8, 32, DASHES_8);
    texts("bkdata07.dat", 8, 64, DASHES_30);
    zeros("bkdata08.dat", 1344);
    texts("bkdata09.dat", 12, 32, DASHES_8);
    texts("bkdata10.dat", 12, 64, DASHES_30);
    zeros("bkdata11.dat", 2016);
    texts("bkdata12.dat", 92, 64, DASHES_30);
    zeros("bkdata13.dat", 368);
    texts("bkdata14.dat", 1, 32, DASHES_8);
}

// The two registered characters the sample ships with: slot 1 an adventurer made in the
// protagonist editor (it can start a game), slot 2 an officer homed in the first castle.
// They are written only into a slot nobody has registered into, so a player's own character
// in slot 1 or 2 is never overwritten.
inline int first_item_type_of_kinds(int first_kind, int last_kind) {
    for (int t = 1; t < ITEM_TYPE_ROWS; ++t)
        if (g_item_types[t].type == t && g_item_types[t].kind >= first_kind &&
            g_item_types[t].kind <= last_kind && g_item_type_names[t][0] != '\0' &&
            std::strcmp(g_item_type_names[t], DASHES_10) != 0)
            return t;
    return 0;
}

inline void make_sample_registered_character(int slot, RegisteredCharacterFolder& f) {
    blank_registry_folder(f);
    const bool made = slot == 1;
    const int level = made ? 1 : 20;
    const int job = made ? JOB_ADVENTURER : JOB_OFFICER;
    const int home = made ? 1000000 + SHOP_TOWN * 10000 + STREET_COLUMN + STREET_ROW * 64
                          : 1000000 + PLACES[0].row * 10000 + SETTLEMENT_OUTSIDE_CELL;
    f.index.serial = 10000000 + slot;
    f.index.profile_id = 4242;
    f.index.created_date = 20261101;
    f.index.created_time = 12 * 1000000 + 34 * 10000 + 5678;
    f.index.start_job = job * 1000000;
    f.index.home = home;
    put_text(f.name, made ? "リーナ" : "ガレス");
    put_text(f.force_name, made ? "リーナ団" : DASHES_8);

    RegisteredCharacterCore& c = f.core;
    c.origin[0] = level * 1000000 + (made ? 1 : 0) * 10000 + job * 100;
    c.origin[1] = made ? 200 : 320;
    c.origin[2] = made ? 60 : 40;
    c.origin[3] = made ? 120 : 150;
    c.origin[4] = made ? 150 : 180;
    c.origin[5] = made ? 12011013 : 18016012;
    c.origin[6] = made ? 14009011 : 10006012;
    c.origin[7] = made ? 10008000 : 12016000;
    c.origin[8] = (made ? 60 : 45) * 1000000;
    c.origin[9] = home;
    c.age_sex = made ? 19 * 1000000 + 70 * 1000 + 1 : 34 * 1000000 + 65 * 1000 + 0;
    c.race = RACE_HUMAN * 1000000 + (made ? RACE_UNDEAD : RACE_DEMON);
    c.appearance = made ? 3004005 : 12010007;
    c.appearance2 = made ? 2000000 : 0;
    c.speech_type = made ? 1 : 16;
    c.job = job * 1000000 + (made ? GROWTH_LIGHT_WARRIOR : GROWTH_COMMANDER) * 10000 + (made ? 0 : 100);
    c.element = made ? ELEMENT_WIND : ELEMENT_EARTH;
    c.resist_kinds = made ? 0 : RESIST_POISON * 1000000 + RESIST_STUN * 1000;
    c.resist_values = made ? 0 : 30 * 1000000 + 20 * 1000;
    c.personality = (made ? 60 : 40) * 1000000 + (made ? 4 : 7) * 10000 + (made ? 6 : 8) * 100;
    c.talents = made ? SKILL_SHORT_SWORD * 1000000 + SKILL_EVASION * 1000
                     : SKILL_SPEAR * 1000000 + SKILL_DEFENCE * 1000;
    c.portrait_scale = made ? 95 * 1000000 + 95 * 1000 : 105 * 1000000 + 105 * 1000;

    const int skills[][2] = {{SKILL_SWORD, 300},      {SKILL_SHORT_SWORD, 500}, {SKILL_SPEAR, 200},
                             {SKILL_WIND, 300},       {SKILL_EVASION, 400},     {SKILL_DEFENCE, 200},
                             {SKILL_NEGOTIATION, 100}};
    for (const auto& s : skills) f.growth[s[0]] = made ? s[1] : s[1] + 600;

    const int types[2] = {first_item_type_of_kinds(1, 14), first_item_type_of_kinds(16, 16)};
    const int slots[2] = {0, 2};  // right hand, body
    for (int k = 0; k < 2; ++k) {
        const int t = types[k];
        if (t == 0) continue;
        std::memcpy(&f.items[slots[k]], &g_item_types[t], REGISTRY_RECORD_BYTES);
        f.items[slots[k]].container = 1 * 1000000 + 10000;
        put_text(f.item_names[slots[k]], g_item_type_names[t]);
        put_text(f.item_descriptions[slots[k]], g_item_type_descriptions[t]);
    }
    int arts = 0;
    for (int t = 1; t < ART_TYPE_ROWS && arts < 2; ++t) {
        if (g_art_types[t].art_type != t || g_art_types[t].grade <= 0) continue;
        std::memcpy(&f.arts[arts], &g_art_types[t], REGISTRY_RECORD_BYTES);
        f.arts[arts].level_uses = 1 * 1000000;
        put_text(f.art_names[arts], g_art_type_names[t]);
        put_text(f.art_descriptions[arts], g_art_type_descriptions[t]);
        ++arts;
    }
    put_text(f.lines[0], made ? "旅の途中なの。よろしくね、@k。" : "我が剣は王国のために。");
    put_text(f.lines[1], made ? "えいっ！" : "はあっ！");
    put_text(f.lines[36], made ? "やったね！" : "勝負あったな。");
}

// A slot nobody has registered into: its index file is missing or its identity is all zero
// (a blank slot, or one whose character was deleted).
inline bool registry_slot_unused(const std::string& folder) {
    std::ifstream in(folder + "/bkdata00.dat", std::ios::binary);
    int identity[4] = {};
    if (!in || !in.read(reinterpret_cast<char*>(identity), sizeof identity)) return true;
    return identity[0] == 0 && identity[1] == 0 && identity[2] == 0 && identity[3] == 0;
}

// Writes the whole slot; called only for an unused slot, so no registered character is lost.
inline void write_sample_registered_slot(const std::string& folder, int slot) {
    make_folder(folder);
    static RegisteredCharacterFolder f;
    make_sample_registered_character(slot, f);
    for (int file = 0; file < REGISTRY_FILE_COUNT; ++file) {
        const RegistryFilePart part = registry_file_part(f, file);
        char name[32];
        std::snprintf(name, sizeof name, "/bkdata%02d.dat", file);
        write_bytes(folder + name, part.data, part.bytes);
    }
}

inline void write_favorite_folder(const std::string& root) {
    const std::string folder = join_path(root, "favorite");
    make_folder(folder);
    int settings[SETTINGS_WORD_COUNT];
    make_sample_settings(settings);
    write_if_missing(folder + "/prefs.dat", settings, sizeof settings);
    // A zero profile: the first start makes a new one without a notice.
    int profile[PROFILE_WORD_COUNT] = {};
    write_if_missing(folder + "/sys.dat", profile, sizeof profile);
    char name[32];
    for (int slot = 1; slot <= REGISTRY_SLOTS; ++slot) {
        std::snprintf(name, sizeof name, "/favorite%03d", slot);
        if (slot <= 2 && registry_slot_unused(folder + name))
            write_sample_registered_slot(folder + name, slot);
        else
            write_blank_registry_slot(folder + name);
    }
}

inline void make_save_folders(const std::string& root) {
    char name[32];
    for (int slot = 1; slot <= SAVE_SLOTS; ++slot) {
        std::snprintf(name, sizeof name, "savedata/save%d", slot);
        make_folder(join_path(root, name));
    }
}

struct GameFolderOptions {
    bool music = true;     // encode the music (needs lame)
    bool pictures = true;  // the placeholder pictures
    bool sounds = true;    // the sound effects
    bool full = false;     // the full-size world (full_world.h) in place of the sample world
};

struct GameFolderResult {
    int failures = 0;
    std::string first_failure;
    int music_tracks = 0;
};

// Writes the complete game folder under `root` (made when missing). The master tables,
// the world tables and the item-type icons are authored into the game's own tables first.
inline GameFolderResult write_game_folder(const std::string& root, const GameFolderOptions& options) {
    g_write_status = WriteStatus{};
    make_folder(root);
    author_masters();
    write_master_files(root);
    plan_sample_world();
    if (options.full) plan_full_world();  // the full-size world: its places and roads join the plan
    author_world();
    author_town_rows();      // towns run themselves: the trainer, keepers' beds and chests
    author_campaign_rows();  // campaigns: developments, an allied pair
    // Lords' decisions: officers of every rank and a castle with dangerous surroundings.
    author_government_rows();
    author_speakers();
    if (options.full) author_full_world();  // the full-size world: its forces and people
    author_vassal_regard();  // lords' decisions: vassals and their masters get on
    g_place_list.clear();    // a later author_world() without a plan builds the sample world
    write_world_files(root);
    if (options.pictures) write_pictures(root);
    if (options.sounds) write_sound_effects(root);
    GameFolderResult result;
    if (options.music) result.music_tracks = write_music(root);
    write_favorite_folder(root);
    make_save_folders(root);
    result.failures = g_write_status.failures;
    result.first_failure = g_write_status.first_failure;
    return result;
}

}  // namespace world_writer
