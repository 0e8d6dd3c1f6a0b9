/*
 * Moves a giver's Gold into the place above the recipient's home and works out what the gift
 * earns. The transfer and the favour are separate steps: move_donated_gold changes the balances
 * and reports success, and apply_donation_favour, to be called after it, turns the same amount
 * into affinity and reputation without looking at the Gold again.
 */
#include "campaigns/donations.h"

#include <cstdio>

#include "characters/relations.h"
#include "characters/trait_queries.h"
#include "field/model/place_hierarchy.h"
#include "government/chain_of_command.h"  // TRAIT_COMMANDING
#include "items/gold_transfer.h"
#include "shell/message_log.h"
#include "shell/sound_effects.h"
#include "state/characters.h"
#include "state/field.h"

namespace {

constexpr int TRAIT_DONOR_CHARM = 44;  // a donor with it wins more favour

bool valid(int c) { return c >= 1 && c <= CHARACTER_LAST; }
int clamp(int v, int hi) { return v < 0 ? 0 : (v > hi ? hi : v); }

}  // namespace

int donation_place(int recipient) {
    if (!valid(recipient)) return 0;
    const int place = get_location_place(g_characters[recipient].home);
    return place >= 1 && place < AREA_PLACE_ROWS ? place : 0;
}

int move_donated_gold(int mode, int giver, int recipient, int n) {
    // Each refusal comes before the first write, so a 0 leaves both balances as they were.
    if (!valid(giver) || n < DONATION_MIN || n > g_characters[giver].gold) return 0;
    const int place = donation_place(recipient);
    if (place == 0) return 0;
    g_characters[giver].gold = clamp(g_characters[giver].gold - n, CHARACTER_GOLD_MAX);
    // Added in 64 bits so that the sum cannot overflow before it is capped; Gold above the place's
    // cap is lost.
    const long long sum = static_cast<long long>(g_area_places[place].gold) + n;
    g_area_places[place].gold =
        sum > PLACE_GOLD_MAX ? PLACE_GOLD_MAX : clamp(static_cast<int>(sum), PLACE_GOLD_MAX);
    play_se(SE_GOLD, SE_MODE_NORMAL);
    char line[128];
    std::snprintf(line, sizeof line, mode == DONATION_TO_SUPERIOR ? "%dを寄付しました。" : "%d入金しました。",
                  n);
    add_log_message(LOG_KIND_EVENT, line);
    return 1;
}

int donation_affinity_gain(int giver, int n) {
    if (!valid(giver) || n < DONATION_FAVOUR_MIN) return 0;
    // The trait raises the base from 50 to 60, it does not add 60 to it.
    int h = g_character_stats[giver].cha + (find_trait(giver, TRAIT_DONOR_CHARM) != -1 ? 60 : 50);
    if (find_trait(giver, TRAIT_COMMANDING) != -1) h += 15;
    // The steps of 400 are whole: 10000 Gold with Cha 80 and neither trait gives 20 x 130 / 100 =
    // 26, while 2399 gives 0 steps and is lifted to 1.
    const int gain = (n - DONATION_FAVOUR_MIN) / 400 * h / 100;
    return gain < 1 ? 1 : gain;
}

int donation_reputation_grade(int n) {
    if (n < DONATION_FAVOUR_MIN) return 0;
    if (n < 3000) return 1;
    if (n < 5000) return 2;
    if (n < 8000) return 3;
    return 4;
}

void apply_donation_favour(int giver, int recipient, int n) {
    if (!valid(giver) || !valid(recipient) || n < DONATION_FAVOUR_MIN) return;
    change_affinity(donation_affinity_gain(giver, n), recipient, giver, 0, 999);
    static const int merit[5] = {0, 3, 5, 7, 8};
    const int grade = donation_reputation_grade(n);
    change_reputation(giver, grade, 0, merit[grade], 3);
}
