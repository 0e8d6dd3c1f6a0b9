/*
 * Moves characters between the game's tables and the numbered slot folders on disk, with an index
 * of the slots kept in memory. Registering gathers a character into one shared folder buffer, has
 * its files written beside the slot and swapped in, and only then updates the index row. Importing
 * reads the files into the same buffer, bounds their values and spreads them over a character row
 * and new item rows. The identity of an imported character comes from the index, so
 * load_registry_index has to run first. Starting level, stats and growth come from the origin row,
 * so snapshot_character has to fill that row before a character is registered.
 */
#include "frontend/registry.h"

#include <algorithm>

#include <cstdio>
#include <cstring>

#include "characters/organisation.h"
#include "characters/home_index.h"
#include "characters/character_tables.h"
#include "field/model/allocators.h"
#include "frontend/protagonist_settings.h"
#include "items/item_ops.h"
#include "kit.h"
#include "shell/boxes.h"
#include "shell/data_files.h"
#include "shell/text_buffers.h"
#include "shell/folder_swap.h"
#include "shell/game_file_writer.h"
#include "shell/message_log.h"
#include "shell/run_state.h"
#include "shell/settings.h"
#include "shell/sound_effects.h"
#include "shell/vocabulary.h"
#include "state/field.h"
#include "world_ai/characters_by_map.h"

// Changed in two places here: load_registry_index rebuilds it from disk and register_character
// replaces one row after a successful write. Searches, the hunt for a free slot and the identity
// of an import rely on it, without reading bkdata00.dat again.
RegistryIndexEntry g_registry_index[REGISTRY_SLOTS + 1];

namespace {

constexpr int MAX_LEVEL = 99;
constexpr int MAX_JOB = 21;
constexpr int MAX_SPEECH = 17;
constexpr int MAX_GROWTH_TYPE = 12;
constexpr int MAX_RESIST_KIND = 14;
constexpr int MAX_TALENT = SKILL_LAST;
// Race ids are row numbers, so the last valid one is the row count less one; icons and trait or
// art ids below follow the same rule.
constexpr int MAX_RACE = RACE_NAME_ROWS - 1;
constexpr int MIN_SIZE = 75;
constexpr int MAX_SIZE = 125;
constexpr int MIN_RAISED_GROWTH = 100;
constexpr int MAX_GROWTH = 3500;
constexpr int MAX_ICON = ITEM_ICON_COUNT - 1;
constexpr int MAX_TRAIT_OR_ART = ART_TYPE_ROWS - 1;  // 401

// Pulls a stray value to the nearer bound, whereas in_range_or_zero drops it to 0. Numbers such as
// levels and sizes get the first; ids, where the nearest row would be an unrelated entry, mostly
// get the second. With bounds 0 and 14, the value 20 becomes 14 here and 0 there.
int clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }
int in_range_or_zero(int v, int lo, int hi) { return v >= lo && v <= hi ? v : 0; }

bool is_valid_slot(int slot) { return slot >= 1 && slot <= REGISTRY_SLOTS; }

// One nonzero field is enough to make a slot taken, so all four have to be tested together.
bool identity_is_zero(const RegistryIndexEntry& e) {
    return e.serial == 0 && e.profile_id == 0 && e.created_date == 0 && e.created_time == 0;
}

// A slot whose index file could not be read has a zero row too, so it counts as free and can be
// given to a new character. The slot must be within 1 .. REGISTRY_SLOTS, as nothing is checked
// here.
bool is_slot_free(int slot) { return identity_is_zero(g_registry_index[slot]); }

// The whole field is zeroed first, so that the bytes after the text reach the file as zeros and
// not as remains of an earlier text.
void put_text(char* dst, int width, const char* text) {
    std::memset(dst, 0, width);
    copy_text_bounded(dst, width, text);
}

// Copies a fixed-width text field, zero-padded and ending on a whole character.
void copy_field(char* dst, const char* src, int width) {
    // The text is cut to size here before dst is cleared, and only its bytes up to the terminator
    // are copied over the zeros. No width passed in may exceed these 256 bytes.
    char buffer[256];
    copy_text_bounded(buffer, width, src, width);
    std::memset(dst, 0, width);
    std::memcpy(dst, buffer, std::strlen(buffer));
}

// ---------------------------------------------------------------- notices

// Collects the missing or damaged files of one pass and reports them in a single notice.
struct MissingFiles {
    int count = 0;
    char first[96] = {};
    bool damaged = false;

    void add(const char* path, bool is_damaged) {
        // Only the first path and its kind of fault are kept; later ones just raise the count.
        if (count++ == 0) {
            copy_text_bounded(first, sizeof first, path);
            damaged = is_damaged;
        }
    }
    void show() const {
        // With nothing collected no box appears, so callers can call this without a test.
        if (count == 0) return;
        char text[160];
        const char* what = damaged ? "が壊れています" : "がありません";
        if (count == 1)
            std::snprintf(text, sizeof text, "%s%s", first, what);
        else
            std::snprintf(text, sizeof text, "%s%s（他%d個のファイルも）", first, what, count - 1);
        // With three files added, the text names the first path and says that 2 others are
        // affected as well.
        show_notice(text, BOX_BACKGROUND_SCENE);
    }
};

// ---------------------------------------------------------------- files and folders

constexpr int READ_OK = 0;
constexpr int READ_MISSING = 1;
constexpr int READ_WRONG_SIZE = 2;

// Reads a whole slot file into dst (bytes long). A short file fills what it holds and
// leaves the rest zero.
int read_slot_file(const char* path, void* dst, std::size_t bytes) {
    // Clearing before the open means that a missing file also leaves dst all zero.
    std::memset(dst, 0, bytes);
    FILE* f = kit_fopen(path, "rb");
    if (f == nullptr) return READ_MISSING;
    const std::size_t got = std::fread(dst, 1, bytes, f);
    char extra = 0;
    // Trying for one byte past the end tells a longer file from an exact one, which the count in
    // got alone cannot do.
    const bool longer = std::fread(&extra, 1, 1, f) == 1;
    std::fclose(f);
    // Too short and too long give the same code. The import refuses both, while the index loader
    // goes on with whatever was read.
    return got == bytes && !longer ? READ_OK : READ_WRONG_SIZE;
}

// The three folders of slot `slot` (the names are written into the caller's buffers).
AsideFolders slot_folders(int slot, char (&cur)[64], char (&fresh)[64], char (&old)[64]) {
    registry_slot_folder(slot, "", cur, sizeof cur);
    registry_slot_folder(slot, ".new", fresh, sizeof fresh);
    registry_slot_folder(slot, ".old", old, sizeof old);
    return {cur, fresh, old, "favorite"};
}

// Puts a slot back in order after a write that stopped half way: a slot folder that lost
// its name to favoriteNNN.old gets it back; what is left beside the slot is removed.
void recover_registry_slot(int slot) {
    char cur[64], fresh[64], old[64];
    recover_aside_folders(slot_folders(slot, cur, fresh, old));
}

// Writes the fifteen files into favoriteNNN.new and swaps that folder in as the slot.
bool write_registry_slot(int slot, RegisteredCharacterFolder& folder) {
    char cur[64], fresh[64], old[64];
    const AsideFolders folders = slot_folders(slot, cur, fresh, old);
    // Has to come before the first write: remains of an interrupted write are cleared, and a slot
    // folder still under its .old name gets its own name back before a new swap begins.
    recover_registry_slot(slot);
    for (int file = 0; file < REGISTRY_FILE_COUNT; ++file) {
        char path[96];
        registry_file_path(slot, ".new", file, path, sizeof path);
        const RegistryFilePart part = registry_file_part(folder, file);
        if (!write_game_file(path, part.data, part.bytes).ok()) {
            // The first failed file ends the write. Only the .new folder is removed, so the slot
            // keeps its former files.
            remove_game_folder(fresh);
            return false;
        }
    }
    // Any result other than a completed swap counts as failure, which keeps register_character
    // from touching the index row.
    return swap_in_aside_folder(folders) == FOLDER_SWAP_DONE;
}

// One buffer serves both register_character and import_registered_character, so neither may run
// while the other still needs its contents. Each clears it before use.
RegisteredCharacterFolder g_folder_buffer;

// The character fields a registered character's core carries as they stand, both ways. The
// job is stored whole as well, but goes back into the character joined with the starting job.
struct CoreField {
    int RegisteredCharacterCore::*core;
    int CharacterRecord::*character;
};
// Registering copies from the character to the core through this table and importing copies back
// through it, so a field added here travels both ways. The job must stay out: a plain copy on
// import would overwrite the starting job that was joined in just before.
constexpr CoreField CORE_FIELDS[] = {
    {&RegisteredCharacterCore::age_sex, &CharacterRecord::age_sex},
    {&RegisteredCharacterCore::race, &CharacterRecord::race},
    {&RegisteredCharacterCore::appearance, &CharacterRecord::appearance},
    {&RegisteredCharacterCore::appearance2, &CharacterRecord::appearance2},
    {&RegisteredCharacterCore::speech_type, &CharacterRecord::speech_type},
    {&RegisteredCharacterCore::ai_type, &CharacterRecord::ai_type},
    {&RegisteredCharacterCore::element, &CharacterRecord::element},
    {&RegisteredCharacterCore::resist_kinds, &CharacterRecord::resist_kinds},
    {&RegisteredCharacterCore::resist_values, &CharacterRecord::resist_values},
    {&RegisteredCharacterCore::personality, &CharacterRecord::personality},
    {&RegisteredCharacterCore::talents, &CharacterRecord::talents},
    {&RegisteredCharacterCore::portrait_scale, &CharacterRecord::portrait_scale},
};

// ---------------------------------------------------------------- building a folder

void fill_folder_from_character(RegisteredCharacterFolder& f, int c) {
    // Takes two views of the character: the record as it is now, for appearance, equipment, arts
    // and lines, and the origin row as created, for level, stats and growth. This is why an import
    // starts the character over while keeping its present looks and gear.
    const CharacterRecord& ch = g_characters[c];
    const CharacterOriginRecord& origin = g_character_origins[c];
    copy_field(f.name, g_character_names[c], NAME_BYTES);
    copy_field(f.force_name, g_force_names[c], NAME_BYTES);

    f.index.serial = ch.serial;
    f.index.profile_id = ch.profile_id;
    f.index.created_date = ch.created_date;
    f.index.created_time = ch.created_time;
    // The starting job moves from the hundreds pair to the millions. An origin of level 5 and job
    // 7 is packed as 5000700 and gives 7000000 here.
    f.index.start_job = hundreds_pair(origin.level_job) * 1000000;
    f.index.home = origin.home;

    for (int k = 0; k < 20; ++k) f.core.origin[k] = origin[k];
    for (const CoreField& field : CORE_FIELDS) f.core.*field.core = ch.*field.character;
    f.core.job = ch.job;

    // Growth is taken from the origin row, not from g_character_growth, so increases made since
    // creation are not registered. The file counts from 1, as the live table does, and its entry 0
    // stays 0.
    for (int k = 1; k <= 49; ++k) f.growth[k] = origin[20 + k];
    for (int k = 0; k < 20; ++k) f.traits[k] = g_traits[c][k];
    for (int k = 0; k < 14; ++k) f.colours[k] = g_sprite_colours[c][k];

    for (int i = 0; i < REGISTRY_USED_ITEMS; ++i) {
        const int item = ch.equipment[i];
        // An equipment number outside the item table is read as row 0, which keeps the three
        // lookups below within bounds.
        const int row = item > 0 && item < ITEM_ROWS ? item : 0;
        copy_field(f.item_names[i], g_item_names[row], ITEM_NAME_BYTES);
        copy_field(f.item_descriptions[i], g_item_descriptions[row], ITEM_DESCRIPTION_BYTES);
        std::memcpy(&f.items[i], &g_items[row], REGISTRY_RECORD_BYTES);
    }
    for (int i = 0; i < REGISTRY_USED_ARTS; ++i) {
        copy_field(f.art_names[i], g_art_names[c][i], ART_NAME_BYTES);
        copy_field(f.art_descriptions[i], g_art_descriptions[c][i], ART_DESCRIPTION_BYTES);
        std::memcpy(&f.arts[i], &g_arts[c][i], REGISTRY_RECORD_BYTES);
    }
    for (int i = 0; i < REGISTRY_USED_LINES; ++i) {
        copy_field(f.lines[i], g_character_lines[c][i], CHARACTER_LINE_BYTES);
        f.faces[i] = g_line_faces[c][i];
    }
}

// Keeps each of the three-digit groups of a packed int within lo..hi (others become 0).
int groups_in_range(int v, int lo, int hi) {
    // With bounds 0 .. 14, the value 3020005 splits into 3, 20 and 5; the 20 is dropped and
    // 3000005 comes back. A negative value has no usable groups and gives 0 as a whole.
    if (v < 0) return 0;
    return pack_digits(3, 1000, in_range_or_zero(millions_part(v), lo, hi),
                       in_range_or_zero(thousands_group(v), lo, hi),
                       in_range_or_zero(units_group(v), lo, hi));
}

}  // namespace

// ---------------------------------------------------------------- folder layout

RegistryFilePart registry_file_part(RegisteredCharacterFolder& f, int file) {
    // Writing and importing both get address and length from this switch, so the size demanded on
    // reading equals the size written. The case numbers are the file numbers on disk; reordering
    // them would make existing slots load into the wrong members.
    switch (file) {
        case 0: return {&f.index, sizeof f.index};
        case 1: return {f.name, sizeof f.name};
        case 2: return {&f.core, sizeof f.core};
        case 3: return {f.growth, sizeof f.growth};
        case 4: return {f.traits, sizeof f.traits};
        case 5: return {f.colours, sizeof f.colours};
        case 6: return {f.item_names, sizeof f.item_names};
        case 7: return {f.item_descriptions, sizeof f.item_descriptions};
        case 8: return {f.items, sizeof f.items};
        case 9: return {f.art_names, sizeof f.art_names};
        case 10: return {f.art_descriptions, sizeof f.art_descriptions};
        case 11: return {f.arts, sizeof f.arts};
        case 12: return {f.lines, sizeof f.lines};
        case 13: return {f.faces, sizeof f.faces};
        case 14: return {f.force_name, sizeof f.force_name};
        default: return {nullptr, 0};
    }
}

void registry_slot_folder(int slot, const char* suffix, char* out, int out_size) {
    std::snprintf(out, out_size, "favorite\\favorite%03d%s", slot, suffix);
}

void registry_file_path(int slot, const char* suffix, int file, char* out, int out_size) {
    std::snprintf(out, out_size, "favorite\\favorite%03d%s\\bkdata%02d.dat", slot, suffix, file);
}

void blank_registry_folder(RegisteredCharacterFolder& f) {
    // Clears the index with the rest, so writing this folder out frees the slot. Item and art
    // entries beyond the used ones keep zero bytes instead of dashes.
    std::memset(&f, 0, sizeof f);
    put_text(f.name, NAME_BYTES, REGISTRY_BLANK_NAME);
    put_text(f.force_name, NAME_BYTES, REGISTRY_BLANK_NAME);
    for (int i = 0; i < REGISTRY_USED_ITEMS; ++i) {
        put_text(f.item_names[i], ITEM_NAME_BYTES, REGISTRY_BLANK_NAME);
        put_text(f.item_descriptions[i], ITEM_DESCRIPTION_BYTES, REGISTRY_BLANK_TEXT);
    }
    for (int i = 0; i < REGISTRY_USED_ARTS; ++i) {
        put_text(f.art_names[i], ART_NAME_BYTES, REGISTRY_BLANK_NAME);
        put_text(f.art_descriptions[i], ART_DESCRIPTION_BYTES, REGISTRY_BLANK_TEXT);
    }
    for (int i = 0; i < REGISTRY_USED_LINES; ++i)
        put_text(f.lines[i], CHARACTER_LINE_BYTES, REGISTRY_BLANK_TEXT);
}

// Works on the buffer alone, before the import copies anything, so the live tables receive values
// already bounded. The index member is left as it is, since the import takes the identity from
// g_registry_index.
void sanitize_registry_folder(RegisteredCharacterFolder& f) {
    terminate_text_rows(f.name, 1, NAME_BYTES);
    terminate_text_rows(f.force_name, 1, NAME_BYTES);
    terminate_text_rows(f.item_names);
    terminate_text_rows(f.item_descriptions);
    terminate_text_rows(f.art_names);
    terminate_text_rows(f.art_descriptions);
    terminate_text_rows(f.lines);

    RegisteredCharacterCore& core = f.core;
    int& level_job = core.origin[0];
    const int level = clamp(millions_part(level_job), 1, MAX_LEVEL);
    const int made = clamp(ten_thousands_pair(level_job), 0, 1);
    const int job = clamp(hundreds_pair(level_job), 0, MAX_JOB);
    // Repacks the four parts after bounding them one by one. For example 120050700 holds 120, 5, 7
    // and 0, which become 99, 1, 7 and 0, giving 99010700.
    level_job = pack_digits(4, 100, level, made, job, units_pair(level_job));
    // A negative job is reset before its digit groups are taken apart. The import also relies on
    // this, as it takes the remainder of this value by 1000000.
    if (core.job < 0) core.job = 0;
    core.job = set_ten_thousands_pair(core.job, clamp(ten_thousands_pair(core.job), 0, MAX_GROWTH_TYPE));
    core.job = set_millions_part(core.job, clamp(millions_part(core.job), 0, MAX_JOB));
    core.speech_type = clamp(core.speech_type, 0, MAX_SPEECH);
    core.resist_kinds = groups_in_range(core.resist_kinds, 0, MAX_RESIST_KIND);
    core.talents = groups_in_range(core.talents, 0, MAX_TALENT);
    if (core.race < 0) core.race = 0;
    // Only the first and last pairs are race ids that have to lie within the name table; the two
    // middle pairs pass through as they are.
    core.race = pack_digits(4, 100, in_range_or_zero(millions_part(core.race), 0, MAX_RACE),
                            ten_thousands_pair(core.race), hundreds_pair(core.race),
                            in_range_or_zero(units_pair(core.race), 0, MAX_RACE));
    // The two size groups are clamped and not zeroed, so a stored 0 comes out as 75075000, both
    // sizes at the minimum.
    core.portrait_scale =
        pack_digits(3, 1000, clamp(millions_part(core.portrait_scale), MIN_SIZE, MAX_SIZE),
                    clamp(thousands_group(core.portrait_scale), MIN_SIZE, MAX_SIZE),
                    units_group(core.portrait_scale) < 0 ? 0 : units_group(core.portrait_scale));

    for (int k = 1; k <= 49; ++k) f.growth[k] = clamp(f.growth[k], 0, MAX_GROWTH);
    for (int k = 0; k < 20; ++k) f.traits[k] = in_range_or_zero(f.traits[k], 0, MAX_TRAIT_OR_ART);

    for (int i = 0; i < REGISTRY_USED_ITEMS; ++i) {
        ItemRecord& it = f.items[i];
        if (it.type == 0) continue;
        if (it.type < 1 || it.type >= ITEM_TYPE_ROWS) {
            // With the type at 0 the import skips this entry, so its name and description need no
            // blanking.
            std::memset(&it, 0, sizeof it);
            continue;
        }
        it.icon = clamp(it.icon, 0, MAX_ICON);
        it.traits_art = groups_in_range(it.traits_art, 0, MAX_TRAIT_OR_ART);
    }
    for (int i = 0; i < REGISTRY_USED_ARTS; ++i) {
        ArtRecord& art = f.arts[i];
        // Entries that are empty or of a known art stay untouched; the lines below handle the
        // rest.
        if (art.art_type == 0 || (art.art_type >= 1 && art.art_type <= MAX_TRAIT_OR_ART)) continue;
        std::memset(&art, 0, sizeof art);
        // Names are blanked here, unlike for items, because the import copies the texts of each
        // art entry whatever its type.
        put_text(f.art_names[i], ART_NAME_BYTES, REGISTRY_BLANK_NAME);
        put_text(f.art_descriptions[i], ART_DESCRIPTION_BYTES, REGISTRY_BLANK_TEXT);
    }
}

// ---------------------------------------------------------------- index

void load_registry_index() {
    // Slots whose file stays missing are passed over below, and this is what leaves them with a
    // zero identity, hence free.
    std::memset(g_registry_index, 0, sizeof g_registry_index);
    MissingFiles missing;
    for (int slot = 1; slot <= REGISTRY_SLOTS; ++slot) {
        char path[96];
        registry_file_path(slot, "", 0, path, sizeof path);
        RegistryIndexEntry entry{};
        int r = read_slot_file(path, &entry, sizeof entry);
        if (r == READ_MISSING) {
            // A write that stopped between moving the old folder away and naming the new one
            // leaves no folder under the slot's name. Recovery can bring it back, so the file is
            // tried once more before it is reported.
            recover_registry_slot(slot);
            r = read_slot_file(path, &entry, sizeof entry);
        }
        if (r == READ_MISSING) {
            missing.add(path, false);
            continue;
        }
        // A short file reads as zeros for what it lacks.
        RegistryIndexEntry& row = g_registry_index[slot];
        // Only the first ten ints are taken; the two spare ones stay 0 whatever the file holds.
        std::memcpy(&row, &entry, 10 * sizeof(int));
        if (row.start_job < 0 || millions_part(row.start_job) > MAX_JOB) row.start_job = 0;
        // Drops everything below the millions: 7000123 becomes 7000000. A job number above 21 has
        // already turned into 0.
        row.start_job = millions_part(row.start_job) * 1000000;
        // A missing home stays 0: no world is loaded yet, and a place row is not a location.
    }
    missing.show();
}

int pick_random_castle_or_town() {
    static int rows[AREA_PLACE_LAST + 1];
    int count = 0;
    // The second bound keeps the scan inside g_area_places, and rows too, should the table end
    // before row 599.
    for (int row = 50; row <= 599 && row <= AREA_PLACE_LAST; ++row) {
        const int kind = g_area_places[row].kind;
        if (kind == PLACE_KIND_CASTLE || kind == PLACE_KIND_TOWN) rows[count++] = row;
    }
    if (count == 0) return 0;
    // Passes the highest index, not the count, and the early return above keeps that from being
    // -1.
    return rows[GetRand(count - 1)];
}

// ---------------------------------------------------------------- identity

void snapshot_character(int c) {
    if (!is_character_row(c)) return;
    const CharacterRecord& ch = g_characters[c];
    CharacterOriginRecord& o = g_character_origins[c];
    // All 70 ints are cleared, so those not assigned below hold 0 and nothing of the row's former
    // character stays.
    for (int k = 0; k < 70; ++k) o[k] = 0;
    // The values come from the character files: each is bounded to its digit group, so that
    // a wild one neither overflows the packing nor spills into its neighbours.
    auto group = [](int v) { return std::clamp(v, 0, 999); };
    // Level 12 with a job field of 7000003 gives 12000700. The job part may reach 9999 x 100 =
    // 999900, which still stays below the level's digits.
    o.level_job = group(ch.level) * 1000000 + std::clamp(millions_part(ch.job), 0, 9999) * 100;
    o.base_hp = ch.base_hp;
    o.base_mp = ch.base_mp;
    o.base_st = ch.base_st;
    o.base_ap = ch.base_ap;
    o.str_vit_dex = group(ch.base_str) * 1000000 + group(ch.base_vit) * 1000 + group(ch.base_dex);
    o.agi_mag_cha = group(ch.base_agi) * 1000000 + group(ch.base_mag) * 1000 + group(ch.base_cha);
    o.int_com = group(ch.base_int) * 1000000 + group(ch.base_com) * 1000;
    o.potential = group(ch.potential) * 1000000;
    o.home = ch.home;
    // The live table counts growth from 1 and the origin row from 0, hence k - 1; the import makes
    // the same shift.
    for (int k = 1; k <= 49; ++k) o.growth[k - 1] = g_character_growth[c][k];
}

int find_registry_entry(int c) {
    if (!is_character_row(c)) return 0;
    const CharacterRecord& ch = g_characters[c];
    // Without this test a character lacking an identity would match the first free slot, whose
    // fields are all 0 as well.
    if (ch.serial == 0 && ch.profile_id == 0 && ch.created_date == 0 && ch.created_time == 0) return 0;
    for (int slot = 1; slot <= REGISTRY_SLOTS; ++slot) {
        const RegistryIndexEntry& e = g_registry_index[slot];
        if (e.serial == ch.serial && e.profile_id == ch.profile_id && e.created_date == ch.created_date &&
            e.created_time == ch.created_time)
            return slot;
    }
    return 0;
}

int is_imported_character(int c) {
    if (!is_character_id(c)) return 0;
    if (c >= 2 && c < FIRST_GENERATED_CHARACTER) return 0;
    const CharacterRecord& ch = g_characters[c];
    // Another profile id settles it. With the same id, the last four digits of the creation time
    // must still agree: 12345678 matches a profile value of 99995678, but not 99995679.
    if (ch.profile_id != g_profile[PROFILE_ID]) return 1;
    const int tag = g_profile[PROFILE_FIRST_TIME];
    return hundreds_pair(ch.created_time) == hundreds_pair(tag) &&
                   units_pair(ch.created_time) == units_pair(tag)
               ? 0
               : 1;
}

// ---------------------------------------------------------------- registering

int register_character(int c, int mode) {
    // Asking mode may pick a free slot, the silent modes only touch a slot the character already
    // has. All of them then share one path: build the folder, write it, and update the index last.
    if (!is_character_row(c)) return 0;
    const CharacterRecord& ch = g_characters[c];
    const bool no_identity =
        ch.serial == 0 && ch.profile_id == 0 && ch.created_date == 0 && ch.created_time == 0;
    int slot = find_registry_entry(c);

    if (mode == REGISTER_ASK) {
        if (no_identity) {
            play_se(SE_REFUSED, SE_MODE_NORMAL);
            return 0;
        }
        if (slot > 0) {
            // The slot found by identity is reused, so registering the same character again
            // replaces its entry and does not take a second slot.
            if (ask_yes_no("このキャラは登録済みです。上書きしますか？", BOX_BACKGROUND_SCENE) != 1) return 0;
        } else {
            // The loop stops at the first free slot, so the lowest number is filled first.
            for (int s = 1; s <= REGISTRY_SLOTS && slot == 0; ++s)
                if (is_slot_free(s)) slot = s;
            if (slot == 0) {
                play_se(SE_REFUSED, SE_MODE_NORMAL);
                add_log_message(LOG_KIND_EVENT, "これ以上登録できません。");
                return 0;
            }
            if (ask_yes_no("このキャラを登録しますか？", BOX_BACKGROUND_SCENE) != 1) return 0;
        }
    } else if (mode != REGISTER_UPDATE && mode != REGISTER_CLEAR) {
        return 0;
    } else if (slot == 0) {
        // A silent update or clear of an unregistered character ends here without a message, so
        // callers may use it on a character they have not looked up.
        return 0;
    }

    RegisteredCharacterFolder& f = g_folder_buffer;
    blank_registry_folder(f);
    // For a clear the folder stays blank. Its zero identity then goes to disk and into the index
    // row, which makes the slot free again.
    if (mode != REGISTER_CLEAR) fill_folder_from_character(f, c);

    if (!write_registry_slot(slot, f)) {
        if (mode == REGISTER_ASK) {
            play_se(SE_REFUSED, SE_MODE_NORMAL);
            add_log_message(LOG_KIND_FAILURE, "登録できませんでした。");
        }
        return 0;
    }
    // Done only after the swap, so a failed write leaves index and disk in agreement.
    std::memcpy(&g_registry_index[slot], &f.index, 10 * sizeof(int));
    g_registry_index[slot].spare[0] = g_registry_index[slot].spare[1] = 0;
    if (mode == REGISTER_ASK) add_log_message(LOG_KIND_EVENT, "登録しました。");
    return slot;
}

// ---------------------------------------------------------------- importing

void raise_imported_growth(int c, int level, int job) {
    if (!is_character_row(c)) return;
    // The listed jobs count their levels from 10 and the others from 1. Level 30 gives 20 for an
    // adventurer, which adds 2000, and 29 for other jobs, which adds 2900.
    const int d =
        (job == JOB_ADVENTURER || (job >= JOB_TRAINER && job <= JOB_SOLDIER)) ? level - 10 : level - 1;
    if (d <= 0) return;
    for (int k = 1; k <= 49; ++k) {
        int& g = g_character_growth[c][k];
        // A growth of 0 stays 0, so the raise opens no growth the character never had. A value of
        // 1800 raised by 2000 is held at 3500.
        if (g > 0) g = clamp(g + d * 100, MIN_RAISED_GROWTH, MAX_GROWTH);
    }
}

int import_registered_character(int slot, int c) {
    if (!is_valid_slot(slot)) return 0;
    const bool given_row = c != 0;
    if (given_row && !is_character_id(c)) return 0;
    if (!given_row) {
        c = alloc_character_row();
        if (c == 0) return 0;
    }

    // Every file first: a missing or damaged one ends the import before anything is copied.
    RegisteredCharacterFolder& f = g_folder_buffer;
    std::memset(&f, 0, sizeof f);
    // Starts at file 1, because the contents of file 0 are already in g_registry_index.
    for (int file = 1; file < REGISTRY_FILE_COUNT; ++file) {
        char path[96];
        registry_file_path(slot, "", file, path, sizeof path);
        const RegistryFilePart part = registry_file_part(f, file);
        const int r = read_slot_file(path, part.data, part.bytes);
        if (r != READ_OK) {
            MissingFiles notice;
            notice.add(path, r == READ_WRONG_SIZE);
            notice.show();
            return 0;
        }
    }
    // Must follow the reads and precede the copies below, which index tables and unpack digits
    // without checks of their own.
    sanitize_registry_folder(f);

    // A row handed in may hold an earlier character: its items and fields go first.
    if (given_row) {
        // The items go while the row still exists as their owner; erase_character then clears the
        // character itself.
        delete_items_owned_by(c);
        erase_character(c);
    }
    const RegistryIndexEntry& index = g_registry_index[slot];
    const RegisteredCharacterCore& core = f.core;
    // The home in the core is preferred; the index entry's home stands in only when that one is 0.
    const int home = core.origin[9] != 0 ? core.origin[9] : index.home;
    CharacterRecord& ch = g_characters[c];

    copy_field(g_character_names[c], f.name, NAME_BYTES);
    copy_field(g_force_names[c], f.force_name, NAME_BYTES);
    ch.serial = index.serial;
    ch.profile_id = index.profile_id;
    ch.created_date = index.created_date;
    ch.created_time = index.created_time;
    lead_own_party(c);
    ch.state = CHARACTER_STATE_NORMAL;
    ch.level = millions_part(core.origin[0]);
    // Joins the job as created with the lower six digits of the job at registration. A starting
    // job 7 and a stored 12030004 give 7030004.
    ch.job = hundreds_pair(core.origin[0]) * 1000000 + core.job % 1000000;
    ch.base_hp = core.origin[1];
    ch.base_mp = core.origin[2];
    ch.base_st = core.origin[3];
    ch.base_ap = core.origin[4];
    ch.base_str = millions_part(core.origin[5]);
    ch.base_vit = thousands_group(core.origin[5]);
    ch.base_dex = units_group(core.origin[5]);
    ch.base_agi = millions_part(core.origin[6]);
    ch.base_mag = thousands_group(core.origin[6]);
    ch.base_cha = units_group(core.origin[6]);
    ch.base_int = millions_part(core.origin[7]);
    ch.base_com = thousands_group(core.origin[7]);
    ch.potential = millions_part(core.origin[8]);
    for (const CoreField& field : CORE_FIELDS) ch.*field.character = core.*field.core;

    CharacterOriginRecord& origin = g_character_origins[c];
    for (int k = 0; k < 20; ++k) origin[k] = core.origin[k];
    // Has to come after the loop above, which copies the core's own home and would undo the
    // fallback.
    origin.home = home;
    ch.home = home;
    note_home_changed();
    write_character_location(ch.location, home);
    for (int k = 1; k <= 49; ++k) {
        origin.growth[k - 1] = f.growth[k];
        g_character_growth[c][k] = f.growth[k];
    }
    for (int k = 0; k < 20; ++k) g_traits[c][k] = f.traits[k];
    for (int k = 0; k < 14; ++k) g_sprite_colours[c][k] = f.colours[k];

    for (int i = 0; i < REGISTRY_USED_ITEMS; ++i) {
        if (f.items[i].type <= 0) continue;
        const int item = find_free_item_row();
        // When the item table is full, this item is left out and its equipment slot is not set;
        // the import itself goes on.
        if (item == 0) continue;
        ItemRecord& it = g_items[item];
        std::memset(&it, 0, ITEM_COPIED_INTS * 4);
        std::memcpy(&it, &f.items[i], REGISTRY_RECORD_BYTES);
        copy_field(g_item_names[item], f.item_names[i], ITEM_NAME_BYTES);
        // The container is rebuilt from the constant, a fixed 10000 and the last four digits
        // stored: 3021234 keeps 1234, so its lower part becomes 11234.
        copy_field(g_item_descriptions[item], f.item_descriptions[i], ITEM_DESCRIPTION_BYTES);
        // Equipped items are the character's own, settled.
        it.container = CONTAINER_OWN * 1000000 + 10000 + it.container % 10000;
        if (it.container < 0) it.container = CONTAINER_OWN * 1000000 + 10000;
        it.owner = c;
        ch.equipment[i] = item;
    }
    for (int i = 0; i < REGISTRY_USED_ARTS; ++i) {
        copy_field(g_art_names[c][i], f.art_names[i], ART_NAME_BYTES);
        copy_field(g_art_descriptions[c][i], f.art_descriptions[i], ART_DESCRIPTION_BYTES);
        std::memcpy(&g_arts[c][i], &f.arts[i], REGISTRY_RECORD_BYTES);
    }
    for (int i = 0; i < REGISTRY_USED_LINES; ++i) {
        copy_field(g_character_lines[c][i], f.lines[i], CHARACTER_LINE_BYTES);
        g_line_faces[c][i] = f.faces[i];
    }

    // Comes last, as it needs the level, the job and the live growth in place. Only
    // g_character_growth is raised; the origin row keeps the plain values, so registering and
    // importing the character again does not add the raise twice.
    raise_imported_growth(c, ch.level, character_job(ch));
    return c;
}
