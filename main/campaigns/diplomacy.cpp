#include "campaigns/diplomacy.h"

#include "shell/message_log.h"

// PLACEHOLDER: start_war; records its call in the message log until built.
void start_war(int character, int ruler) {
    (void)character;
    (void)ruler;
    add_log_message(0, "start_war");
}

#include "state/items.h"

// PLACEHOLDER: calc_gift_value of the diplomacy code; a point per 100 Gold of the gift (an
// item by its price), at most 100, until the gift value is built.
int calc_gift_value(int gift, int giver, int receiver) {
    (void)giver;
    (void)receiver;
    int gold = gift;
    if (gift >= 100000) {
        const int item = gift - 100000;
        gold = item >= 1 && item < ITEM_ROWS ? g_items[item].value : 0;
    }
    if (gold < 0) gold = 0;
    return gold / 100 > 100 ? 100 : gold / 100;
}

// PLACEHOLDER: can_talk_diplomacy of the diplomacy; offers no diplomacy yet.
int can_talk_diplomacy(int character, int ruler) {
    (void)character;
    (void)ruler;
    return 0;
}

// PLACEHOLDER: handle_envoy_arrival of the diplomacy; proposes nothing yet.
void handle_envoy_arrival(int envoy, int ruler) {
    (void)envoy;
    (void)ruler;
}

#include "shell/message_log.h"

// PLACEHOLDER: show_diplomacy_screen, the diplomacy command screen; records its call in the message log until built.
void show_diplomacy_screen(const DomainMenuContext& context, int proposal) {
    (void)context;
    (void)proposal;
    add_log_message(0, "show_diplomacy_screen");
}

// PLACEHOLDER: calc_diplomacy_chance of the diplomacy code; every proposal is refused yet.
int calc_diplomacy_chance(int envoy, int target_ruler, int gift, int proposal) {
    (void)envoy;
    (void)target_ruler;
    (void)gift;
    (void)proposal;
    return 0;
}

// PLACEHOLDER: answer_diplomacy_proposal of the diplomacy code; no outcome is applied yet.
void answer_diplomacy_proposal(int envoy, int envoy_ruler, int target_ruler, int proposal, int gift, int accepted) {
    (void)envoy;
    (void)envoy_ruler;
    (void)target_ruler;
    (void)proposal;
    (void)gift;
    (void)accepted;
}

// ---- gift chooser
#include "items/item_tables.h"
#include "state/items.h"

// PLACEHOLDER: choose_store_gift_item of the diplomacy screen; takes the first item of the
// place's store without asking.
int choose_store_gift_item(int place) {
    for (int i = 1; i <= ITEM_LAST_ROW; ++i)
        if (g_items[i].type != 0 && get_container_kind(g_items[i]) == CONTAINER_PLACE_STORE &&
            g_items[i].owner == place)
            return i;
    return 0;
}

// ---- envoys and third forces used by the rulers' AI
// PLACEHOLDER: issue_envoy_order of the envoys; sends no envoy yet.
void issue_envoy_order(int place, int giver, int envoy, int target_ruler, int gift, int proposal) {
    (void)place;
    (void)giver;
    (void)envoy;
    (void)target_ruler;
    (void)gift;
    (void)proposal;
}

// PLACEHOLDER: calc_third_party_weight of the diplomacy code; weighs no third force yet.
int calc_third_party_weight(int ruler_a, int ruler_b) {
    (void)ruler_a;
    (void)ruler_b;
    return 0;
}
