// Equipment enhancement: one value of a weapon, shield, armour or accessory raised step by
// step for Gold and usually one material a step, up to the item's LV and the maker's
// skill; renaming, rewriting the description and undoing every enhancement.
//
// The counters live in the item: the units group of ItemRecord.level is the enhancement
// count (its millions group the LV), and ItemRecord.enhance_counts_a / _b hold one base-100
// counter per row, so that a reset takes back exactly the steps taken.
#pragma once

// Modes: who pays and who works.
constexpr int ENHANCE_TERRITORY = 0;  // the place pays from its Gold and store
constexpr int ENHANCE_PARTY = 1;      // a member of the player's party works
constexpr int ENHANCE_SMITH = 2;      // the player pays a craftsman

// Screen rows.
constexpr int ENHANCE_ROW_NAME = 0;
constexpr int ENHANCE_ROW_DESCRIPTION = 1;
constexpr int ENHANCE_ROW_WAT = 2;
constexpr int ENHANCE_ROW_CRT = 3;
constexpr int ENHANCE_ROW_MAT = 4;
constexpr int ENHANCE_ROW_PDF = 5;
constexpr int ENHANCE_ROW_MDF = 6;
constexpr int ENHANCE_ROW_EN = 7;
constexpr int ENHANCE_ROW_GP = 8;
constexpr int ENHANCE_ROW_RESET = 9;

constexpr int ENHANCE_COUNTER_MAX = 99;

// The item's enhancement count (0..99; a stored value above 99 reads as 99) and the
// counter of one row 2..8.
int get_enhancement_count(int item);
int get_enhancement_counter(int item, int row);
// The material of a step: by the recipe's material class 0..4 and the enhancement count;
// 0 for other classes.
int get_enhancement_material(int material_class, int count);
// 1 when the item's kind or a cap rules the row out, whatever the terms.
int is_enhancement_row_disabled(int item, int row);
// Cost, material and limit of the next step; returns 1 when the item cannot be enhanced
// now (Gold short, material missing, no points left, limit reached), else 0.
int get_enhancement_terms(int item, int payer, int maker_or_place, int mode, int& cost, int& material,
                          int& limit);
// One step of row 2..8: the value, its counter, the count, payment, material, growth.
// Returns 1 when done; 0, changing nothing, when the terms or the row refuse.
int enhance_item(int row, int item, int payer, int maker_or_place, int mode);
// Takes back every enhancement by the counters (each value clamped to 0 and its cap);
// Gold and materials are not returned.
void reset_enhancements(int item);

// The modal enhancement screen of one item.
void show_enhancement_screen(int payer, int maker_or_place, int item, int mode);
// The item choice of the party and smith modes: own items and the party's shared bag.
void choose_item_to_enhance(int payer, int maker, int mode);
// The workshop entry: the player's party chooses who does the work.
void choose_enhancement_maker();
// The domain entry: the equipment in the place's store, paid by the territory.
void show_modification_screen(int place);
