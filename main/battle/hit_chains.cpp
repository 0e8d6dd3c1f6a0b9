/*
 * Builds a running record of the hits on one unit and turns it into a repeat penalty on the hit
 * row and one-time bonus percentages. record_chain_hit drives the rest: it restarts the chain when
 * the hold has run out, updates the packed counters, stores the art and then awards bonuses from
 * both. chain_record keeps the hits in its millions part and the distinct arts in its units group,
 * while the art and bonus tables are indexed by side flag and slot.
 */
#include "battle/hit_chains.h"

#include <cstdio>

#include "battle_objects/caption_banner.h"
#include "shell/settings.h"
#include "shell/settings_words.h"
#include "state/battle.h"
#include "state/battle_objects.h"
#include "state/characters.h"

namespace {

constexpr int CHAIN_DAMAGE_CAP = 99999;
constexpr int CHAIN_RESET_FRAMES = 100;
constexpr int COMBO_SOUND = 24;

bool is_unseen() {
    const BattleRecord* b = find_current_battle();
    return b != nullptr && b->mode == BATTLE_MODE_UNSEEN;
}

bool chains_recorded() { return g_settings[SETTING_TIMING_INPUTS] != 0 && !is_unseen(); }

// The unit, with its chain row index (side flag x 52 + slot) in *flag; nullptr for a side
// row, slot or side flag outside the tables, or for an empty slot.
BattleUnitRecord* chain_unit(int side, int slot, int* flag) {
    if (!is_battle_side_row(side) || !is_battle_slot(slot)) return nullptr;
    BattleUnitRecord& u = g_battle_sides[side].slots[slot];
    if (u.side_flag < 0 || u.side_flag >= CHAIN_SIDES) return nullptr;
    *flag = u.side_flag;
    return &u;
}

bool valid_row(int row) { return row >= 0 && row < HIT_RESULT_ROWS; }

// The slot is raised by one so that art slot 0 becomes 1000000 and differs from an empty entry,
// which is 0.
int art_entry(int art_slot) { return (art_slot + 1) * 1000000; }

void show_combo_banner(int side, const BattleUnitRecord& u, const char* award) {
    if (is_unseen()) return;
    char text[128];
    const char* name = is_character_id(u.character) ? g_character_names[u.character] : "";
    std::snprintf(text, sizeof text, "%s%s(DMG+)", name, award);
    const int banner = show_battle_banner(side, text, BANNER_HEADING_COMBO);
    if (banner > 0) g_battle_objects[banner].sound = COMBO_SOUND;
}

}  // namespace

void clear_chain_record(int side, int slot) {
    int flag = 0;
    BattleUnitRecord* u = chain_unit(side, slot, &flag);
    if (u == nullptr || is_unseen()) return;
    for (int& e : g_chain_arts[flag][slot]) e = 0;
    for (int& w : g_chain_bonus[flag][slot]) w = 0;
    u->chain_record = 0;
}

void add_chain_art(int side, int slot, int row) {
    int flag = 0;
    BattleUnitRecord* u = chain_unit(side, slot, &flag);
    if (u == nullptr || !valid_row(row) || !chains_recorded()) return;
    int* entries = g_chain_arts[flag][slot];
    int i = 0;
    while (i < CHAIN_ART_ENTRIES && entries[i] != 0) ++i;
    if (i == CHAIN_ART_ENTRIES) return;
    const int entry = art_entry(g_hit_results[row].art_slot);
    // A run of one art fills one entry, so A, A, B, A is stored as A, B, A.
    if (i > 0 && entries[i - 1] == entry) return;
    entries[i] = entry;
}

void award_chain_bonuses(int side, int slot, int row) {
    int flag = 0;
    BattleUnitRecord* u = chain_unit(side, slot, &flag);
    if (u == nullptr || !valid_row(row) || g_settings[SETTING_TIMING_INPUTS] == 0) return;
    HitResultRecord& h = g_hit_results[row];
    const int entry = art_entry(h.art_slot);
    int n = 0;
    for (int e : g_chain_arts[flag][slot])
        if (e == entry) ++n;
    // Counts the separated entries of this art: two give -10, three give -20, and six or more stay
    // at -50.
    if (n >= 2) h.repeat_penalty = -(10 * n - 10 < 50 ? 10 * n - 10 : 50);
    const int hits = millions_part(u->chain_record);
    const int kinds = units_group(u->chain_record);
    int* bonus = g_chain_bonus[flag][slot];
    // The flag word limits this award to once per chain; clear_chain_record zeroes it and so makes
    // it available again.
    if (hits >= 5 && kinds >= 2 && bonus[CHAIN_BONUS_FIVE_HITS] == 0) {
        bonus[CHAIN_BONUS_PERCENT] += 5;
        bonus[CHAIN_BONUS_FIVE_HITS] = 1;
        show_combo_banner(side, *u, "：5Hit");
    }
    if (hits >= 3 && kinds >= 3 && bonus[CHAIN_BONUS_THREE_KINDS] == 0) {
        bonus[CHAIN_BONUS_PERCENT] += 5;
        bonus[CHAIN_BONUS_THREE_KINDS] = 1;
        show_combo_banner(side, *u, "：3種類");
    }
}

void record_chain_hit(int side, int slot, int row) {
    int flag = 0;
    BattleUnitRecord* u = chain_unit(side, slot, &flag);
    if (u == nullptr || !valid_row(row) || !chains_recorded()) return;
    int hits = millions_part(u->chain_record);
    int kinds = units_group(u->chain_record);
    // No hold left means the earlier chain is over, so the counts already read above must be
    // zeroed along with the stored record.
    if (u->hold_timer == 0) {
        clear_chain_record(side, slot);
        hits = kinds = 0;
    }
    if (++hits > 999) hits = 999;
    u->chain_reset_timer = CHAIN_RESET_FRAMES;
    const int entry = art_entry(g_hit_results[row].art_slot);
    bool seen = false;
    // This search must run before add_chain_art, or the art would find its own new entry and kinds
    // would not grow.
    for (int e : g_chain_arts[flag][slot])
        if (e == entry) seen = true;
    if (!seen) ++kinds;
    if (u->chain_damage > CHAIN_DAMAGE_CAP) u->chain_damage = CHAIN_DAMAGE_CAP;
    u->chain_record = hits * 1000000 + thousands_group(u->chain_record) * 1000 + kinds;
    // The record and the art entry are written first because award_chain_bonuses reads both, so
    // this hit counts towards its own penalty and bonus.
    add_chain_art(side, slot, row);
    award_chain_bonuses(side, slot, row);
}
