// Row rules and whole-row operations of the character tables, the digit groups
// packed into CharacterRecord, and the files each per-character table is kept in.
#pragma once

#include "state/characters.h"

// ---------------------------------------------------------------- rows
// A row is free while its state is 0; searches over used characters test
// state > 0. Rows 2 .. 499 are the predefined characters of the world data,
// rows 500 .. 2999 are handed out to generated characters.
inline bool is_character_row_free(int c) {
    return is_character_row(c) && g_characters[c].state == CHARACTER_STATE_EMPTY;
}
inline bool is_character_in_use(int c) {
    return is_character_id(c) && g_characters[c].state > CHARACTER_STATE_EMPTY;
}
// The organisation refresh skips rows whose state is 99 or more.
inline bool is_character_organised(int c) {
    return is_character_in_use(c) && g_characters[c].state < CHARACTER_STATE_GONE;
}
// Rows 2 .. 499: shown with the pale blue name colour on the character sheet.
inline bool is_predefined_character(int c) { return c >= 2 && c < FIRST_GENERATED_CHARACTER; }
constexpr int PREDEFINED_NAME_RED = 111;
constexpr int PREDEFINED_NAME_GREEN = 139;
constexpr int PREDEFINED_NAME_BLUE = 245;

// ---------------------------------------------------------------- texts of an erased row
// Eight full-width dashes: the name and force name of an erased character.
constexpr const char* ERASED_CHARACTER_NAME = "－－－－－－－－";
// Ten dashes: an empty art name; thirty: an empty art description or speech line.
constexpr const char* ERASED_ART_NAME = "－－－－－－－－－－";
constexpr const char* ERASED_LONG_TEXT = "－－－－－－－－－－－－－－－－－－－－－－－－－－－－－－";

// Parts of the row that the whole-row operations touch.
constexpr int COPIED_SPRITE_COLOURS = 14;  // ints 0 .. 13
constexpr int USED_ART_SLOTS = 30;         // slots 0 .. 29
constexpr int COPIED_ART_INTS = 40;        // ints 0 .. 39 of an ArtRecord
constexpr int USED_TRAIT_SLOTS = 20;       // ints 0 .. 19
constexpr int COPIED_GROWTH_INTS = 100;    // ints 0 .. 99
constexpr int USED_LINE_COUNT = 90;        // lines 0 .. 89

// ---------------------------------------------------------------- digit groups of CharacterRecord
int get_character_age(int c);            // millions of age_sex; 999 shown as "???"
int get_character_life_span(int c);      // thousands group of age_sex
int get_character_sex(int c);            // units group of age_sex: 0 male, 1 female, 2 unknown
int get_character_race(int c);           // millions of race
int get_character_name_culture(int c);   // ten-thousands pair of race: 0 Western
int get_character_disliked_race(int c);  // units pair of race
int get_character_job(int c);            // millions of job
int get_character_growth_type(int c);    // ten-thousands pair of job
int get_character_service_flag(int c);   // hundreds pair of job
int get_character_rank(int c);           // millions of rank
int get_superiors_master(int c);        // superiors / 10000 (raw; get_character_master follows the job rules)
int get_superiors_direct(int c);        // superiors % 10000
int get_character_hunger(int c);        // millions of needs
int get_character_sleepiness(int c);    // thousands group of needs
int get_character_fame(int c);          // fame_evil / 10000
int get_character_evil(int c);          // fame_evil % 10000
int get_character_achiev(int c);        // merit_influence / 10000
int get_character_infl(int c);          // merit_influence % 10000
int get_character_first_parent(int c);  // parents / 10000
int get_character_second_parent(int c);    // parents % 10000
int get_character_spouse(int c);           // spouses / 10000
int get_character_second_partner(int c);   // spouses % 10000
int get_character_encounter_steps(int c);  // millions of step_counters
int get_character_stamina_steps(int c);    // thousands group of step_counters
int get_character_activity(int c);         // millions of activity
int get_character_ordered_work(int c);     // thousands group of activity
int get_character_work_hours(int c);       // units group of activity
int get_character_light_time(int c);       // millions of buffs
int get_character_food_time(int c);        // thousands group of buffs
int get_character_food_effect(int c);      // units group of buffs
int get_character_battle_side(int c);      // battle_unit / 10000
int get_character_battle_slot(int c);      // battle_unit % 10000
int get_character_pause(int c);            // millions of busy_countdown
// Each of the above returns 0 for a row outside the tables.

// Sets the action wait (millions of busy_countdown) in world ticks, kept within 0 .. 999;
// the lower digits stay. Nothing for a row outside the tables.
void set_character_pause(int c, int ticks);

// Status counter of slot 0 .. 31 (slot k in int 50 + k / 4, pair k % 4 from the
// top); 0 for a slot or row outside the tables.
int get_character_status(int c, int slot);
// Writes a counter 0 .. 99 (clamped) into a slot, leaving the other three pairs.
void set_character_status(int c, int slot, int value);

// ---------------------------------------------------------------- files
// The world file (mdata\world1) and save file (savedata\saveN) of each
// per-character table; "" where the table is not kept in such a file.
struct CharacterTableFile {
    const char* table;
    const char* world_file;
    const char* save_file;
    int row_bytes;
};
constexpr CharacterTableFile CHARACTER_TABLE_FILES[] = {
    {"g_characters", "kdata00.dat", "cdata00.dat", 408},
    {"g_character_names", "kdata01.dat", "cdata01.dat", 32},
    {"g_force_names", "sedata00.dat", "cdata15.dat", 32},
    {"g_sprite_colours", "kdata02.dat", "cdata03.dat", 64},
    {"g_arts", "kdata06.dat", "cdata06.dat", 5376},
    {"g_art_names", "kdata07.dat", "cdata07.dat", 1024},
    {"g_art_descriptions", "kdata08.dat", "cdata08.dat", 2048},
    {"g_traits", "kdata09.dat", "cdata10.dat", 88},
    {"g_character_growth", "kdata11.dat", "cdata12.dat", 408},
    {"g_line_faces", "kdata12.dat", "cdata05.dat", 368},
    {"g_character_lines", "kdata13.dat", "cdata04.dat", 5888},
    {"g_art_chains", "kdata14.dat", "cdata09.dat", 400},
    {"g_relations", "kdata15.dat", "cdata02.dat", 12008},
    {"g_parties", "", "cdata13.dat", 108},
    {"g_character_origins", "", "cdata14.dat", 288},
    {"g_character_stats", "", "", 288},
    {"g_character_items", "", "", 968},
    {"g_followers", "", "", 96},
    {"g_character_sprites", "", "", 100},
    {"g_sprites_loaded", "", "", 4},
};
constexpr int CHARACTER_TABLE_FILE_COUNT =
    static_cast<int>(sizeof CHARACTER_TABLE_FILES / sizeof CHARACTER_TABLE_FILES[0]);

// ---------------------------------------------------------------- whole-row operations
// Copies character `from` into row `to` (a free row from alloc_character_row
// when `to` is below 1). Returns the row written, or 0 when `from` is below 1
// or no row could be had. The state of the copy is left to the caller.
int copy_character(int to, int from);
// Frees a character row and every reference the character holds in other tables.
void erase_character(int character);
