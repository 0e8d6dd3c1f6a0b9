// The registered-character folder and the origin snapshot of characters.
//
// The registry keeps up to 100 characters outside every saved game. Slot n (1 .. 100) is
// the folder favorite\favoriteNNN (three digits) holding fifteen raw files, bkdata00.dat ..
// bkdata14.dat, laid out as RegisteredCharacterFolder below. A slot is free while ints 0 .. 3
// of its index entry (the character's identity) are all 0.
//
// A slot is always written whole: the fifteen files go into favoriteNNN.new beside it and
// only when all of them are flushed does that folder take the slot's name (the old folder
// is moved to favoriteNNN.old first and removed afterwards). The index row changes only
// after the swap succeeded, so a slot never holds a mix of two characters.
#pragma once

#include <cstddef>

#include "state/characters.h"
#include "state/items.h"

constexpr int REGISTRY_SLOTS = 100;
constexpr int REGISTRY_FILE_COUNT = 15;
constexpr int REGISTRY_INDEX_INTS = 12;
constexpr int REGISTRY_CORE_INTS = 42;
constexpr int REGISTRY_GROWTH_INTS = 52;
constexpr int REGISTRY_ITEM_ENTRIES = 8;  // entries 0 .. 5 used
constexpr int REGISTRY_USED_ITEMS = 6;
constexpr int REGISTRY_ART_ENTRIES = 12;  // entries 0 .. 9 used
constexpr int REGISTRY_USED_ARTS = 10;
constexpr int REGISTRY_USED_LINES = 90;
constexpr int REGISTRY_RECORD_BYTES = 160;  // the part of an item or art record kept
constexpr int REGISTRY_LONG_TEXT_BYTES = 64;
constexpr int REGISTRY_FOLDER_BYTES = 12176;

// Thirty-two-byte and sixty-four-byte blank texts of a slot.
constexpr const char* REGISTRY_BLANK_NAME = "－－－－－－－－";
constexpr const char* REGISTRY_BLANK_TEXT = "－－－－－－－－－－－－－－－－－－－－－－－－－－－－－－";

// bkdata00.dat, and one row of g_registry_index.
struct RegistryIndexEntry {
    int serial;  // 0..3: the identity of the character
    int profile_id;
    int created_date;
    int created_time;
    int start_job;     // 4: the job as created x 1000000
    int home;          // 5: the home location code as created
    int reserved6[4];  // 6..9: 0
    int spare[2];      // 10, 11: never read
};
static_assert(sizeof(RegistryIndexEntry) == REGISTRY_INDEX_INTS * 4);

// bkdata02.dat: ints 0 .. 19 of the origins row, then the record fields kept.
struct RegisteredCharacterCore {
    int origin[20];  // CharacterOriginRecord ints 0 .. 19
    int age_sex;     // 20
    int race;
    int appearance;
    int appearance2;
    int speech_type;
    int job;  // 25: the whole packed job field at registration
    int ai_type;
    int element;
    int resist_kinds;
    int resist_values;
    int personality;
    int talents;
    int portrait_scale;  // 32
    int reserved33[7];   // 33..39: 0
    int spare[2];        // 40, 41
};
static_assert(sizeof(RegisteredCharacterCore) == REGISTRY_CORE_INTS * 4);

// The fifteen files of a slot, in file order, each member exactly one file.
struct RegisteredCharacterFolder {
    RegistryIndexEntry index;                                               // bkdata00.dat
    char name[NAME_BYTES];                                                  // bkdata01.dat
    RegisteredCharacterCore core;                                           // bkdata02.dat
    int growth[REGISTRY_GROWTH_INTS];                                       // bkdata03.dat
    int traits[TRAIT_SLOT_INTS];                                            // bkdata04.dat
    int colours[SPRITE_COLOUR_INTS];                                        // bkdata05.dat
    char item_names[REGISTRY_ITEM_ENTRIES][ITEM_NAME_BYTES];                // bkdata06.dat
    char item_descriptions[REGISTRY_ITEM_ENTRIES][ITEM_DESCRIPTION_BYTES];  // bkdata07.dat
    ItemRecord items[REGISTRY_ITEM_ENTRIES];                                // bkdata08.dat
    char art_names[REGISTRY_ART_ENTRIES][ART_NAME_BYTES];                   // bkdata09.dat
    char art_descriptions[REGISTRY_ART_ENTRIES][ART_DESCRIPTION_BYTES];     // bkdata10.dat
    ArtRecord arts[REGISTRY_ART_ENTRIES];                                   // bkdata11.dat
    char lines[CHARACTER_LINE_COUNT][CHARACTER_LINE_BYTES];                 // bkdata12.dat
    int faces[CHARACTER_LINE_COUNT];                                        // bkdata13.dat
    char force_name[NAME_BYTES];                                            // bkdata14.dat
};
static_assert(sizeof(RegisteredCharacterFolder) == REGISTRY_FOLDER_BYTES);

// Where file k (0 .. 14) of a folder lies in memory and how long it is.
struct RegistryFilePart {
    void* data;
    std::size_t bytes;
};
RegistryFilePart registry_file_part(RegisteredCharacterFolder& folder, int file);
// Game paths: "favorite\favorite007" (+ suffix, e.g. ".new") and
// "favorite\favorite007\bkdata03.dat". out holds at least 64 bytes.
void registry_slot_folder(int slot, const char* suffix, char* out, int out_size);
void registry_file_path(int slot, const char* suffix, int file, char* out, int out_size);
// Fills a folder with the blank data of a free slot: zero ints, dashed names and texts.
void blank_registry_folder(RegisteredCharacterFolder& folder);
// Brings what a folder read from outside holds into the ranges the game's tables accept:
// levels, jobs, speech and growth types, resistances, talents, races, sizes and growth
// values are clamped; item entries of an unknown type and art entries of an unknown art are
// emptied; icons, trait ids and art ids are kept within their tables; every text ends on a
// whole character.
void sanitize_registry_folder(RegisteredCharacterFolder& folder);

// Row n (1 .. 100) mirrors ints 0 .. 9 of slot n's bkdata00.dat; row 0 stays empty.
extern RegistryIndexEntry g_registry_index[REGISTRY_SLOTS + 1];

// Empties g_registry_index and reads the first file of each registered-character folder.
// Missing files are reported in one notice (the first path and how many are missing).
void load_registry_index();
// A random g_area_places row 50 .. 599 of kind castle or town, or 0 when there is none.
// The result is a place row, never a location code.
int pick_random_castle_or_town();

// Fills the character's g_character_origins row as the record of the character as created.
void snapshot_character(int character);
// The row 1 .. 100 of g_registry_index whose serial, profile id, creation date and
// creation time all equal the character's; 0 when none matches. A character whose four
// identity fields are all 0 matches nothing.
int find_registry_entry(int character);

// Modes of show_registered_characters.
constexpr int REGISTRY_LIST_BROWSE = 0;  // browse and manage the registered characters
constexpr int REGISTRY_LIST_START = 1;   // choose one to start a game with
// The registered characters list. Returns 1 when a protagonist was chosen (mode
// REGISTRY_LIST_START: imported into SCRATCH_CHARACTER), else 0.
int show_registered_characters(int mode);

// 1 for a character brought in from the registry of another profile: rows 2..499 never
// are; others are when their profile id or the last two two-digit groups of their
// creation time differ from the current profile's.
int is_imported_character(int character);

// Modes of register_character.
constexpr int REGISTER_ASK = 0;     // with questions and log lines
constexpr int REGISTER_UPDATE = 1;  // silently rewrite the slot of a registered character
constexpr int REGISTER_CLEAR = 2;   // silently blank the slot of a registered character
// Writes the character into a registry slot by mode. Returns the slot written, or 0 when
// nothing was written (refused, declined, not registered, or the files could not be
// written; the slot and its index row are then unchanged).
int register_character(int character, int mode);

// Builds a living character from slot `slot` in row `character` (0: a new row from
// alloc_character_row). Returns the row filled, or 0: no free row, or a slot file that is
// missing or of the wrong size (its notice is shown and nothing is copied).
int import_registered_character(int slot, int character);
// The growth allowance of an imported character of the level and job number: each growth
// int 1 .. 49 above 0 is raised by (level - 10) x 100 for the jobs 1 and 15 .. 21, else by
// (level - 1) x 100, and held within 100 .. 3500.
void raise_imported_growth(int character, int level, int job);
