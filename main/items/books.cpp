/*
 * Turns newly made items into books, lets characters use them up, and prepares the crafter
 * bonuses. The writers store the lesson inside the item, a trait in the millions of traits_art or
 * a skill index in bonus_hp, and the readers take it back from the same field. A reader runs
 * through its refusals before it changes anything, so a result of 0 leaves both character and book
 * as they were. set_crafter_bonuses rewrites the shared g_roll_bonuses and must therefore run
 * before the roll that uses them.
 */
#include "items/books.h"

#include <cstring>

#include "characters/growth.h"
#include "characters/organisation.h"
#include "characters/trait_queries.h"
#include "items/item_ops.h"
#include "items/item_tables.h"
#include "items/item_value.h"
#include "kit/kit.h"
#include "shell/boxes.h"
#include "shell/text_buffers.h"
#include "shell/message_log.h"
#include "shell/sound_effects.h"
#include "shell/vocabulary.h"
#include "state/characters.h"
#include "state/master.h"

namespace {

constexpr int SE_LEARNED = 93;
constexpr int SE_REFUSED = 99;
constexpr int LAST_BOOK_TRAIT = 399;
constexpr int LAST_BOOK_SKILL = 49;
constexpr int LOG_LINE_BYTES = 128;

// First trait slot of each category; each category owns three slots.
constexpr int CATEGORY_FIRST_SLOT[3] = {0, 6, 11};
constexpr int CATEGORY_SLOTS = 3;

// The crafting traits and the bonus each raises by 100.
constexpr int CRAFTER_TRAITS[5][2] = {
    {99, ROLL_BONUS_ATTACK},        {100, ROLL_BONUS_PHYSICAL_DEFENCE}, {101, ROLL_BONUS_CRITICAL},
    {102, ROLL_BONUS_MAGIC_ATTACK}, {103, ROLL_BONUS_MAGIC_DEFENCE},
};

// A master name read within its 32-byte row (a row without a terminator is cut).
void read_master_name(char (&out)[32], const char* row) { copy_text_bounded(out, 32, row, 32); }

// name + suffix into a 32-byte name and name + description suffix into a 64-byte text.
void write_book_texts(int item, const char* name, const char* description_suffix) {
    char base[32];
    read_master_name(base, name);
    // concat_string takes the tail first, then the destination, then the head.
    concat_string("の書", g_item_names[item], base, ITEM_NAME_BYTES);
    concat_string(description_suffix, g_item_descriptions[item], base, ITEM_DESCRIPTION_BYTES);
}

bool is_book_trait(int trait) { return trait >= 1 && trait <= LAST_BOOK_TRAIT; }
bool is_book_skill(int skill) { return skill >= 1 && skill <= LAST_BOOK_SKILL; }

// A quiet refusal gives neither sound nor text; a null text gives the sound alone.
void refuse(int quiet, const char* text) {
    if (quiet) return;
    play_se(SE_REFUSED, 0);
    if (text) add_log_message(LOG_KIND_FAILURE, text);
}

// character name + joiner + thing name + ending, as one log line.
void log_gain(int character, const char* joiner, const char* thing, const char* ending) {
    char name[32];
    char thing_name[32];
    copy_text_bounded(name, 32, g_character_names[character], NAME_BYTES);
    copy_text_bounded(thing_name, 32, thing, 32);
    char line[LOG_LINE_BYTES];
    char part[LOG_LINE_BYTES];
    concat_string(joiner, part, name, LOG_LINE_BYTES);
    concat_string(thing_name, line, part, LOG_LINE_BYTES);
    concat_string(ending, part, line, LOG_LINE_BYTES);
    play_se(SE_LEARNED, 0);
    add_log_message(LOG_KIND_GAIN, part);
}

}  // namespace

// ---------------------------------------------------------------- writing books

void write_skill_book(int item, int quality) {
    if (!is_item_row(item)) return;
    int candidates[LAST_BOOK_TRAIT];
    int count = 0;
    for (int t = 1; t <= LAST_BOOK_TRAIT; ++t) {
        const TraitTypeRecord& r = g_trait_types[t];
        if (r.book_excluded != 0 || r.grade < 1 || r.grade > 10) continue;
        // The division drops the remainder: quality 20 to 24 gives 4 and admits grades 1 to 3,
        // while a quality below 10 admits none.
        if (r.grade + 1 > quality / 5) continue;
        candidates[count++] = t;
    }
    // GetRand includes its upper bound, so count - 1 is the last valid index.
    const int trait = count >= 2 ? candidates[GetRand(count - 1)] : SKILL_BOOK_FALLBACK_TRAIT;
    ItemRecord& book = g_items[item];
    // Replaces the millions group and keeps the six digits below it: trait 57 over 12000345 gives
    // 57000345.
    book.traits_art = trait * 1000000 + book.traits_art % 1000000;
    write_book_texts(item, g_trait_names[trait], "の秘訣が書かれた書物");
}

void write_ability_book(int item) {
    if (!is_item_row(item)) return;
    int candidates[LAST_BOOK_SKILL];
    int count = 0;
    for (int s = 1; s <= LAST_BOOK_SKILL; ++s) {
        if (std::strncmp(g_skill_names[s], "0", VOCABULARY_NAME_BYTES) != 0) candidates[count++] = s;
    }
    const int skill = count >= 2 ? candidates[GetRand(count - 1)] : 1;
    g_items[item].bonus_hp = skill;
    write_book_texts(item, g_skill_names[skill], "の秘訣が書かれた書物");
}

// ---------------------------------------------------------------- reading books

int read_skill_book(int character, int book, int quiet) {
    if (!is_character_id(character) || !is_item_row(book) || g_items[book].type == 0) return 0;
    if (g_items[book].type == ITEM_TYPE_ABILITY_BOOK) return read_ability_book(character, book, quiet);

    const int trait = millions_part(g_items[book].traits_art);
    // A book whose trait lies outside the master teaches nothing.
    if (!is_book_trait(trait)) {
        refuse(quiet, nullptr);
        return 0;
    }
    if (find_trait(character, trait) != -1) {
        refuse(quiet, "このスキルは習得しています");
        return 0;
    }
    const int category = g_trait_types[trait].category;
    int slot = -1;
    // Category 1 searches slots 6 to 8 and takes the first that holds 0. A category outside 0 to 2
    // searches nothing and is refused like a full one.
    if (category >= 0 && category < 3) {
        for (int k = 0; k < CATEGORY_SLOTS; ++k) {
            if (g_traits[character][CATEGORY_FIRST_SLOT[category] + k] == 0) {
                slot = CATEGORY_FIRST_SLOT[category] + k;
                break;
            }
        }
    }
    if (slot < 0) {
        refuse(quiet, "この種類のスキルはこれ以上習得できません");
        return 0;
    }
    // Asked after the refusals, so the player is not asked about a trait he cannot take; answering
    // no keeps the book.
    if (!quiet && !ask_yes_no("このスキルを習得しますか？", 1)) return 0;
    g_traits[character][slot] = trait;
    delete_item(book);
    if (is_in_player_party(character)) log_gain(character, "は", g_trait_names[trait], "を習得しました");
    return 1;
}

// Takes bonus_hp as a skill index without comparing the type with 246, so callers must pass an
// ability book. No question is asked, even when quiet is 0.
int read_ability_book(int character, int book, int quiet) {
    if (!is_character_id(character) || !is_item_row(book) || g_items[book].type == 0) return 0;
    const int skill = g_items[book].bonus_hp;
    if (!is_book_skill(skill)) {
        refuse(quiet, nullptr);
        return 0;
    }
    int& level = g_character_growth[character][skill];
    // Refused within one level of the cap: 49.99 with a cap of 50 stays, 49.00 rises.
    if (level > get_skill_cap(character, skill) - 100) {
        refuse(quiet, "このアビリティは限界値は達しています");
        return 0;
    }
    // Levels are in hundredths and the raise is added in full: 4900 under a cap of 5000 passes the
    // test above and becomes 5200.
    level += ABILITY_BOOK_RAISE;
    delete_item(book);
    if (is_in_player_party(character)) log_gain(character, "の", g_skill_names[skill], "が上昇しました。");
    return 1;
}

// ---------------------------------------------------------------- crafter bonuses

void set_crafter_bonuses(int character) {
    // Cleared even for an invalid character, so the bonuses of an earlier crafter do not carry
    // over.
    for (int& b : g_roll_bonuses) b = 0;
    if (!is_character_id(character)) return;
    // The growth type is the pair of digits above the lowest four: job 1070203 gives 107 and then
    // 7, the magic pair.
    switch (g_characters[character].job / 10000 % 100) {
        case 1: g_roll_bonuses[ROLL_BONUS_PHYSICAL_DEFENCE] = g_roll_bonuses[ROLL_BONUS_ATTACK] = 50; break;
        case 2:
        case 7:
            g_roll_bonuses[ROLL_BONUS_MAGIC_ATTACK] = g_roll_bonuses[ROLL_BONUS_MAGIC_DEFENCE] = 50;
            break;
        case 6: g_roll_bonuses[ROLL_BONUS_CRITICAL] = g_roll_bonuses[ROLL_BONUS_ATTACK] = 50; break;
        case 9:
            // Relies on the bonus indices from attack to physical defence being consecutive.
            for (int b = ROLL_BONUS_ATTACK; b <= ROLL_BONUS_PHYSICAL_DEFENCE; ++b) g_roll_bonuses[b] = 25;
            break;
        default: break;
    }
    // Traits add to the share of the growth type: type 1 with trait 99 ends at 150 attack and 50
    // physical defence.
    for (const auto& entry : CRAFTER_TRAITS) {
        if (find_trait(character, entry[0]) != -1) g_roll_bonuses[entry[1]] += 100;
    }
}
