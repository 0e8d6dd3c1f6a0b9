// Derived stats and item lists of characters (g_character_stats and
// g_character_items, never saved: rebuilt from the other tables).
#pragma once

struct CharacterRecord;

// Number of working percentages: M0 .. M5 element powers, M10 .. M15 element
// resistances; M6 .. M9 and M16 .. M19 only take part in the clamps.
constexpr int ELEMENT_MODIFIER_COUNT = 20;
// Bound of the maxima and attributes compute_derived_stats stores (a damaged file's level
// or base values give this rather than an overflow).
constexpr int DERIVED_STAT_LIMIT = 9999999;

// Rebuilds the character's stats row. keep_current 0 restores the current HP,
// MP, ST and AP to their maxima; 1 keeps them (clamped).
void compute_derived_stats(int character, int keep_current);
// Computes again the stats of the members of leader's party whose maximum AP depends on who
// else is in the party (traits 174 and 175). Whoever changes a party's members calls it for
// every party that gained or lost one, so that the stats never lag behind the party (a load
// computes every character afresh and would otherwise go another way).
void refresh_party_stat_bonuses(int leader);
// The same, with the members' answers kept in `seen` (a table over the character rows: 0 not
// asked yet, 1 no party-bonus trait, 2 one): for a caller during which no trait or equipment
// changes, such as the hourly organisation refresh.
void refresh_party_stat_bonuses(int leader, signed char* seen);
// Whether the character has trait 174 or 175 (his own or on an equipped item), the traits whose
// stat bonus depends on who else is in his party.
bool has_party_bonus_trait(int character);
// The condition factor (10 .. 100, percent) that hunger, sleepiness and injury leave of the
// attributes; compute_derived_stats applies it.
int condition_factor(const CharacterRecord& ch);
// The same from the needs int and the Injury counter it reads.
int condition_factor_of(int needs, int injury);
// Sets character 19 to kind 2, then compute_derived_stats for every used row.
void compute_all_derived_stats(int keep_current);
// Applies an element code to the working percentages (source 0 the
// character's own element, 1 an equipped item).
void apply_element_modifiers(int source, int element_code, int modifiers[ELEMENT_MODIFIER_COUNT],
                             int character);
// One element at one strength (0 .. 3).
void apply_single_element(int modifiers[ELEMENT_MODIFIER_COUNT], int character, int element, int strength);
// Adds three packed resistances (kinds and values in digit groups of 1000).
void add_resistances(int values, int kinds, int character);
// Writes the stance, art counts, art school, best weapon skill and art kind flags.
void update_combat_style(int character);
void update_all_combat_styles();
// Asks for the art and equipment rows update_combat_style reads, ahead of a walk of the table.
void prefetch_combat_style_rows(int character);
// 1 when the character fights at range.
int is_ranged_fighter(int character);
// What rebuild_character_items does with the settled flag of a shared-bag item.
enum class BagSettling {
    LoneLeaders,  // a world being set up: the bag of a leader alone in his party is settled
    AsSaved,      // a game being loaded: every flag stays as the save holds it
};
// Refills every character's item lists from g_items; own and shop-stock items are settled.
void rebuild_character_items(BagSettling bags = BagSettling::LoneLeaders);
// Closes the gaps in the three item lists of one character.
void compact_character_items(int character);
// Clamps the current values and derived attributes of a character.
void clamp_current_stats(int character);
