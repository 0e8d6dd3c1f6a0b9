// The costs of an art for the character who uses it, the affordability tests, the payment
// at the start of an action and the art cool-downs.
#pragma once

#include "state/items.h"

// Cost kinds of get_art_cost.
constexpr int ART_COST_MP = 0;
constexpr int ART_COST_ST = 1;
constexpr int ART_COST_EN = 2;
constexpr int ART_COST_AP = 3;

// AP cost kinds of get_art_ap_cost.
constexpr int AP_COST_NORMAL = 0;
constexpr int AP_COST_CHARGE = 1;  // charging, or holding a ready charge
constexpr int AP_COST_FOLLOW = 2;  // a counter-attack or a chain follow-up
constexpr int AP_COST_UNSEEN = 3;  // a use in an unseen battle

// Cool-down modes of set_art_cooldown and start_art_cooldown.
constexpr int COOLDOWN_AFTER_USE = 0;
constexpr int COOLDOWN_DISPLAY = 1;  // computed only
constexpr int COOLDOWN_BATTLE_START = 2;

// The wear costs 998 (empties the item) and 999 (one durability point) are codes.
constexpr int EN_COST_EMPTY = 998;
constexpr int EN_COST_ONE_POINT = 999;

// The cost of kind 0 MP, 1 ST, 2 EN (item wear) or 3 AP that the character pays for the
// art; other kinds cost 0. Never below 0.
int get_art_cost(int kind, int character, const ArtRecord& art);
// The same for the character's art slot; 0 for a slot outside 0..31.
int get_art_cost(int kind, int character, int art_slot);
// The AP the unit in that side slot pays for its art slot (AP_COST_*).
int get_art_ap_cost(int side, int slot, int art_slot, int ap_kind);
// The extra AP for an art whose cool-down still runs.
int get_cooldown_ap_surcharge(int character, int art_slot);
// 1 when the unit's character has less MP than the art costs.
int lacks_mp_for_art(int unit_code, int art_slot);
// 1 when the unit cannot pay the AP of the art in its present state.
int lacks_ap_for_art(int side, int slot, int art_slot);
// Takes the art's MP, ST and AP from the unit's character, none below 0.
void pay_art_costs(int side, int slot, int art_slot);
// Starts the cool-down of a charge art, or of every quick art of the character.
void start_art_cooldown(int art_slot, int character, int mode);
// The cool-down length of the art; modes 0 and 2 also store it in the art's cool_time.
int set_art_cooldown(int character, int art_slot, int mode);

// One art command entry per art slot 0..29.
struct ArtCommandEntry {
    int slot;  // the art slot when it holds an art, else -1
    int mp_cost;
    int st_cost;
    int en_cost;
    int ap_cost;
    int not_selectable;  // 1 while the button is greyed; rewritten at each draw
    int index;
};
static_assert(sizeof(ArtCommandEntry) == 7 * 4);
constexpr int ART_COMMAND_ENTRIES = 30;

// Answers of test_art_unusable.
constexpr int ART_TEST_USABLE = 0;
constexpr int ART_TEST_REFUSED = 1;
constexpr int ART_TEST_CHARGE_AP = 2;  // a charge art the unit lacks the AP for (mode 0)

// Modes of test_art_unusable.
constexpr int ART_TEST_FULL = 0;
constexpr int ART_TEST_NO_COSTS = 1;     // no cost, weapon and target-side checks
constexpr int ART_TEST_NO_COOLDOWN = 2;  // no cool-down and charge checks

// 0 usable, 1 not usable, 2 a charge art the unit lacks the AP for (mode 0 only).
int test_art_unusable(int unit_code, int cell, int art_slot, int mode);
