// Books and crafter bonuses.
//
// Item type 244, the skill book, teaches the trait kept in the trait-1 group
// of its ItemRecord.traits_art; item type 246, the ability book, raises the
// skill whose index it keeps in ItemRecord.bonus_hp by three levels. A book's
// content is written when the instance is made. The crafter bonuses fill
// g_roll_bonuses before a product is rolled.
#pragma once

constexpr int ITEM_TYPE_SKILL_BOOK = 244;
constexpr int ITEM_TYPE_ABILITY_BOOK = 246;
// The trait a skill book teaches when no trait fits its quality.
constexpr int SKILL_BOOK_FALLBACK_TRAIT = 6;
// Levels an ability book adds, in hundredths.
constexpr int ABILITY_BOOK_RAISE = 300;

// Fills a new skill book: a trait that may go into books and whose grade + 1
// is at most quality / 5; its name + "の書" and a description.
void write_skill_book(int item, int quality);
// Fills a new ability book with a random named skill 1..49.
void write_ability_book(int item);

// The character reads a skill book (an ability book is handed on to
// read_ability_book). 1 when the trait was learned and the book used up, else
// 0. quiet 1 asks nothing and shows no refusal (the characters' own reading).
int read_skill_book(int character, int book, int quiet);
// The character reads an ability book: 1 when the skill rose and the book was
// used up, else 0.
int read_ability_book(int character, int book, int quiet);

// Sets g_roll_bonuses for a crafter: by his growth type and the crafting
// traits 99..103 he has.
void set_crafter_bonuses(int character);
