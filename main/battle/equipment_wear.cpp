/*
 * Turns the use of arts and the damage taken into lost item durability, and works out how long one
 * hit interval of an art lasts. In battle, wear gathers per unit as points packed into wear_count,
 * the weapon share in the millions and the armour share in the thousands, and 100 points cost one
 * durability. Outside battle there is no such store, so durability is taken at once. Both art
 * paths get their wear from wear_of_use.
 */
#include "battle/equipment_wear.h"

#include <algorithm>
#include <cstring>

#include "battle/art_costs.h"
#include "battle/party_services.h"
#include "characters/trait_queries.h"
#include "items/arts.h"
#include "items/item_ops.h"
#include "state/battle.h"
#include "state/characters.h"
#include "state/items.h"

namespace {

int current_durability(const ItemRecord& it) { return it.durability / 1000000; }
// Durability sits in the millions; the lower six digits, which hold the use-up mark, are carried
// over. The clamp means that wearing an item already at 0 leaves it at 0.
void set_current_durability(ItemRecord& it, int v) {
    it.durability = std::clamp(v, 0, 999) * 1000000 + it.durability % 1000000;
}
bool is_use_up(const ItemRecord& it) { return it.durability % 1000 == 1; }

BattleUnitRecord* unit_at(int side, int slot) {
    if (side < 1 || side >= BATTLE_SIDE_ROWS || slot < 0 || slot >= BATTLE_SIDE_USED_SLOTS) return nullptr;
    BattleUnitRecord& u = g_battle_sides[side].slots[slot];
    return is_character_id(u.character) ? &u : nullptr;
}

// The wear of one use: the codes 998 and 999 stand as they are, an amount is shared out
// over the hits and raised to the floor.
int wear_of_use(int character, const ArtRecord& art, int floor) {
    int w = get_art_cost(ART_COST_EN, character, art);
    if (w == EN_COST_EMPTY || w == EN_COST_ONE_POINT) return w;
    if (art.hits > 1) w /= art.hits;
    return std::max(w, floor);
}

}  // namespace

void wear_battle_weapon(int side, int slot, int art_slot) {
    BattleUnitRecord* u = unit_at(side, slot);
    if (u == nullptr || art_slot < 0 || art_slot >= ART_SLOTS) return;
    const int c = u->character;
    ArtRecord& art = g_arts[c][art_slot];
    const int item = get_art_item(art_slot, c);
    const int w = wear_of_use(c, art, 20);
    if (item < 1) return;
    ItemRecord& it = g_items[item];
    if (w == EN_COST_EMPTY) {
        set_current_durability(it, 0);
    } else if (w == EN_COST_ONE_POINT) {
        set_current_durability(it, current_durability(it) - 1);
    } else {
        // With 70 points stored and a wear of 45 the sum is 115: one durability goes and 15 points
        // wait for the next use.
        int points = std::clamp(millions_part(u->wear_count) + w, 0, 999);
        for (int pass = 0; pass < 10 && points >= 100; ++pass) {
            set_current_durability(it, current_durability(it) - 1);
            points -= 100;
        }
        u->wear_count = points * 1000000 + u->wear_count % 1000000;
    }
    // The item number was copied to a local beforehand, so clearing art.item first does not keep
    // delete_item from getting it.
    if (current_durability(it) < 1 && is_use_up(it) && art.item > 0) {
        art.item = 0;
        art.usability %= 1000000;  // no longer usable in battle
        std::memset(g_art_names[c][art_slot], 0, ART_NAME_BYTES);
        std::strcpy(g_art_names[c][art_slot], "使用不可");
        delete_item(item);
    }
}

void wear_art_item(int character, int slot) {
    if (!is_character_id(character) || slot < 0 || slot >= ART_SLOTS) return;
    const ArtRecord& art = g_arts[character][slot];
    const int item = get_art_item(slot, character);
    // The floor of 100 makes an ordinary use cost at least one durability; a wear of 250 costs 2
    // and the rest is dropped.
    const int w = wear_of_use(character, art, 100);
    if (item < 1) return;
    ItemRecord& it = g_items[item];
    if (w == EN_COST_EMPTY)
        set_current_durability(it, 0);
    else if (w == EN_COST_ONE_POINT)
        set_current_durability(it, current_durability(it) - 1);
    else
        set_current_durability(it, current_durability(it) - w / 100);
    if (current_durability(it) < 1 && is_use_up(it)) delete_item(item);
}

void wear_armour_from_damage(int damage, int unit_code) {
    BattleUnitRecord* u = unit_at(unit_code_side(unit_code), unit_code_slot(unit_code));
    if (u == nullptr || damage < 1) return;
    const int c = u->character;
    int p = std::clamp(damage, 20, 500);
    // Damage 300 with trait 6 gives 225 points; on top of 50 stored that makes 275, so two passes
    // run and 75 points stay.
    p = std::max(p * (find_trait(c, 6) != -1 ? 75 : 100) / 100, 10);
    int points = std::clamp(thousands_group(u->wear_count) + p, 0, 999);
    // Right hand, left hand, body and the three armour entries (equipment 3..5).
    for (int pass = 0; pass < 10 && points >= 100; ++pass) {
        for (int e = 0; e < 6; ++e) {
            const int item = g_characters[c].equipment[e];
            if (item < 1 || item >= ITEM_ROWS || g_items[item].type == 0) continue;
            const int kind = g_items[item].kind;
            if (kind == 15 || kind == 16 || kind == 17)
                set_current_durability(g_items[item], current_durability(g_items[item]) - 1);
        }
        points -= 100;
    }
    // Only the thousands are replaced, so the weapon's points and the lowest three digits survive.
    u->wear_count = millions_part(u->wear_count) * 1000000 + points * 1000 + u->wear_count % 1000;
}

int get_art_action_frames(int unit_code, int art_slot) {
    const BattleUnitRecord* u = unit_at(unit_code_side(unit_code), unit_code_slot(unit_code));
    if (u == nullptr || art_slot < 0 || art_slot >= ART_SLOTS) return 5;
    const int c = u->character;
    const ArtRecord& art = g_arts[c][art_slot];
    const int item = get_art_item(art_slot, c);
    const int base = art_hit_interval(art);
    int percent = 100;
    if (art.weapon_kind >= 1 && art.weapon_kind <= 29 && item >= 1) {
        // A speed value of 130 on kind 2 gives 200 - 130 - 10 = 60 percent, so a base of 20
        // becomes 12 frames.
        percent = 200 - thousands_group(g_items[item].speed);
        switch (g_items[item].kind) {
            case 2: percent -= 10; break;
            case 3: percent += 15; break;
            case 4: percent += 5; break;
            case 5: percent += 10; break;
            case 6: percent += 10; break;
            case 7: percent -= 5; break;
            default: break;
        }
    }
    int frames = base * percent / 100;
    // The item can at most halve or double the base. The floor of 5 is applied last, so it wins
    // even where twice the base is smaller.
    frames = std::max(frames, base / 2);
    frames = std::min(frames, base * 2);
    return std::max(frames, 5);
}
