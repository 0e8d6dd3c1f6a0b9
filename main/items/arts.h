// Art slots: the digit groups of an ArtRecord, copying and clearing a slot, the test
// whether a character may use one of his arts now, and the arts screen that lists a
// character's arts with their data and uses one outside battle.
#pragma once

#include "state/items.h"

// ---------------------------------------------------------------- art types with fixed behaviour
constexpr int ART_TYPE_ESCAPE = 92;               // not usable while the battle forbids escape
constexpr int ART_TYPE_TORCH = 96;                // lights the way
constexpr int ART_TYPE_HOLY_WATER = 127;          // keeps monsters away
constexpr int ART_TYPE_SANCTUARY = 128;           // keeps monsters away longer and closes the screens
constexpr int ART_TYPE_HOLY_WATER_2 = 175;        // holy water with the healing sound
constexpr int ART_TYPE_LAST = ART_TYPE_ROWS - 1;  // 401

// ---------------------------------------------------------------- answers of can_use_art_slot
constexpr int ART_USABLE = 0;
constexpr int ART_UNUSABLE = 1;
constexpr int ART_LACKS_COST = 2;

// ---------------------------------------------------------------- the arts screen
constexpr int ARTS_SCREEN_SLOTS = 16;  // the screen lists slots 0 .. 15
constexpr int ART_HOVER_LIST = 15100;  // hover code of list row k: 15100 + k
constexpr int ART_HOVER_LOG = 99999;   // hover code of the log button of the player panel

// ---------------------------------------------------------------- digit groups
// A slot whose art type lies outside 1..401 is empty, whatever else it holds.
inline bool is_art_filled(const ArtRecord& a) { return a.art_type >= 1 && a.art_type <= ART_TYPE_LAST; }
inline int art_mp_cost(const ArtRecord& a) { return a.mp_st_cost / 1000000; }
inline int art_st_cost(const ArtRecord& a) { return a.mp_st_cost / 1000 % 1000; }
inline int art_en_cost(const ArtRecord& a) { return a.en_ap_cost / 1000000; }
inline int art_ap_cost(const ArtRecord& a) { return a.en_ap_cost / 1000 % 1000; }
inline int art_extra_kind(const ArtRecord& a) { return a.extra_effect / 1000000; }
inline int art_extra_hit(const ArtRecord& a) { return a.extra_effect / 1000 % 1000; }
inline int art_extra_power(const ArtRecord& a) { return a.extra_effect % 1000; }
// break_push: recoil (millions) | destruction (thousands) | pressure (units).
inline int art_recoil(const ArtRecord& a) { return a.break_push / 1000000; }
inline int art_destruction(const ArtRecord& a) { return a.break_push / 1000 % 1000; }
inline int art_pressure(const ArtRecord& a) { return a.break_push % 1000; }
inline int art_cool_time(const ArtRecord& a) { return a.cool_time % 10000; }
inline int art_area_kind(const ArtRecord& a) { return a.area / 1000000; }
inline int art_field_visual(const ArtRecord& a) { return a.form / 1000000; }
inline int art_magic_kind(const ArtRecord& a) { return a.form / 1000 % 1000; }
inline int art_usability_pair(const ArtRecord& a) { return a.usability / 1000000 % 100; }
inline int art_level(const ArtRecord& a) { return a.level_uses / 1000000; }
inline int art_range_min(const ArtRecord& a) { return a.range / 1000000; }
inline int art_range_max(const ArtRecord& a) { return a.range / 1000 % 1000; }
inline int art_target_rows(const ArtRecord& a) { return a.range % 1000; }
// The remaining cool-down (sub-ticks) above the charge time of cool_time.
inline int art_cooldown(const ArtRecord& a) { return a.cool_time / 10000; }
inline int art_uses(const ArtRecord& a) { return a.level_uses / 1000 % 1000; }
inline int art_area_size(const ArtRecord& a) { return a.area / 1000 % 1000; }
// skill_scaling: attribute mix (millions), skill override (thousands; 0 = by kind).
inline int art_attribute_mix(const ArtRecord& a) { return a.skill_scaling / 1000000; }
inline int art_skill_override(const ArtRecord& a) { return a.skill_scaling / 1000 % 1000; }
// battle_data_a (/100) % 100 == 1: shorter cool-down and none at battle start.
inline bool art_short_cooldown(const ArtRecord& a) { return a.battle_data_a / 100 % 100 == 1; }
// battle_data_b: defence kind (millions), counterable (thousands), parryable (units).
inline int art_defence_kind(const ArtRecord& a) { return a.battle_data_b / 1000000; }
inline int art_counterable(const ArtRecord& a) { return a.battle_data_b / 1000 % 1000; }
inline int art_parryable(const ArtRecord& a) { return a.battle_data_b % 1000; }
// action_frames: critical bonus (millions), damage spread (thousands), hit interval (units).
inline int art_critical_bonus(const ArtRecord& a) { return a.action_frames / 1000000; }
inline int art_damage_spread(const ArtRecord& a) { return a.action_frames / 1000 % 1000; }
inline int art_hit_interval(const ArtRecord& a) { return a.action_frames % 1000; }
// battle_flags: extra reach wear (millions), unblockable, counter effect bonus, distance bonus.
inline int art_reach_wear_flag(const ArtRecord& a) { return a.battle_flags / 1000000; }
inline bool art_unblockable(const ArtRecord& a) { return a.battle_flags / 10000 % 100 == 1; }
inline bool art_counter_effect_bonus(const ArtRecord& a) { return a.battle_flags / 100 % 100 == 1; }
inline bool art_distance_bonus(const ArtRecord& a) { return a.battle_flags % 100 == 1; }
// form in battle: support family (millions), power style (thousands), counter condition.
inline int art_support_family(const ArtRecord& a) { return a.form / 1000000; }
inline int art_power_style(const ArtRecord& a) { return a.form / 1000 % 1000; }
inline int art_counter_condition(const ArtRecord& a) { return a.form % 1000; }
// usability millions: 0 nowhere, 1 battle only, 2 outside battle only, else both.
inline int art_use_place(const ArtRecord& a) { return a.usability / 1000000; }
// Support code k (0..3) of the base-100 groups, k 0 the most significant.
inline int art_support_code(const ArtRecord& a, int k) {
    static constexpr int DIVISORS[4] = {1000000, 10000, 100, 1};
    return k >= 0 && k < 4 ? a.support_codes / DIVISORS[k] % 100 : 0;
}
// Kinds 1 to 29 but martial arts (14) need an item in hand.
inline bool is_weapon_art(const ArtRecord& a) {
    return a.weapon_kind >= 1 && a.weapon_kind <= 29 && a.weapon_kind != 14;
}

// The slot `slot` (0..31) of character `character` (0..3001), or nullptr outside the table.
ArtRecord* art_slot(int character, int slot);

// ---------------------------------------------------------------- operations
// Copies a 32-byte name, a 64-byte description and ints 0..39 of an art record. The
// argument order is the one every caller uses: source name first, then the destination,
// then the source data and description. Source and destination may be the same slot.
void copy_art_record(const char* src_name, ArtRecord* dst_data, char* dst_name, char* dst_description,
                     const ArtRecord* src_data, const char* src_description);
// Blanks a slot: ten dashes of name, thirty of description, ints 0..39 zero.
void clear_art_record(char* name, ArtRecord* data, char* description);
// ART_USABLE now, ART_UNUSABLE, or ART_LACKS_COST when MP or ST are short.
int can_use_art_slot(int character, int slot);

// The modal arts screen of a character: lists slots 0..15 and uses the chosen one in the
// field. Returns the result of the last use (0 when nothing was used).
int run_arts_screen(int character);
// The list window at (x, y); the row under the pointer becomes *cursor and sets *hover.
void draw_arts_list(int y, int character, int x, int* hover, int* cursor);
// The data panel of one art at (x, y); character 0 shows the record's own costs (a master
// row), any other character the costs that character pays.
void draw_art_data_panel(int x, int character, const ArtRecord& art, const char* name,
                         const char* description, int y);
// The trait box of the character sheet: name and description of a trait.
void draw_trait_info_box(int trait);
