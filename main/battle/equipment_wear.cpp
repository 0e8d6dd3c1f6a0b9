#include "battle/equipment_wear.h"

#include "battle/art_costs.h"
#include "battle/party_services.h"
#include "items/item_ops.h"
#include "state/characters.h"
#include "state/items.h"

// PLACEHOLDER: wear_art_item of the battle's equipment wear rules (outside battle, no
// wear points): the item loses the art's EN cost per hit / 100 durability (at least 1
// point; 998 empties it, 999 takes one point) and a use-up item at 0 is deleted.
void wear_art_item(int character, int slot) {
    if (!is_character_id(character) || slot < 0 || slot >= ART_SLOTS) return;
    const ArtRecord& art = g_arts[character][slot];
    int item = get_art_item(slot, character);
    if (item < 1 || item >= ITEM_ROWS) return;
    int w = get_art_cost(ART_COST_EN, character, art);
    if (art.hits > 1) w /= art.hits;
    if (w < 100) w = 100;
    ItemRecord& it = g_items[item];
    int current = it.durability / 1000000;
    int rest = it.durability % 1000000;
    if (w == 998) {
        current = 0;
    } else if (w == 999) {
        current -= 1;
    } else {
        current -= w / 100;
    }
    if (current < 0) current = 0;
    if (current > 999) current = 999;
    it.durability = current * 1000000 + rest;
    if (current < 1 && rest % 1000 == 1) delete_item(item);
}
