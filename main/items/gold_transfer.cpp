/*
 * Works out how much Gold can change hands and moves it between two characters, with payable_gold
 * setting the limit that pay_gold applies.
 */
#include "items/gold_transfer.h"

#include <algorithm>

#include "state/characters.h"

int payable_gold(int amount, int payer_gold, int receiver_gold, int receiver_max) {
    const int room = receiver_max - std::clamp(receiver_gold, 0, receiver_max);
    return std::max(0, std::min({amount, std::max(0, payer_gold), room}));
}

int pay_gold(int payer, int payee, int amount) {
    if (!is_character_id(payer) || !is_character_id(payee) || payer == payee) return 0;
    CharacterRecord& from = g_characters[payer];
    CharacterRecord& to = g_characters[payee];
    const int moved = payable_gold(amount, from.gold, to.gold, CHARACTER_GOLD_MAX);
    from.gold -= moved;
    // A negative purse counts as empty, matching the room payable_gold measured.
    to.gold = std::min(CHARACTER_GOLD_MAX, std::max(0, to.gold) + moved);
    return moved;
}
