/*
 * Looks after the Food and Medical stock of a march leader: how much is left, the use of a dose
 * and the purchase of more. Both stocks are items linked from the leader's item record, and their
 * current durability is the amount held. A link counts only while its row holds a live item, so a
 * used-up stock reads as 0 and the next purchase creates a new item. Payment comes from the
 * leader's home place, not from his own Gold.
 */
#include "campaigns/march_upkeep.h"

#include "campaigns/divisions.h"
#include "characters/derived_stats.h"
#include "characters/organisation.h"
#include "characters/trait_queries.h"
#include "field/model/place_hierarchy.h"
#include "items/gold_transfer.h"
#include "items/item_ops.h"
#include "shell/sound_effects.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/government.h"
#include "state/items.h"

namespace {

constexpr int TRAIT_MEDIC = 18;  // a party member with it adds 10 to the medicine's power
constexpr int SE_MEDICINE = 38;
constexpr int FULL = 50;

// The stock item of a link while it is a live item; 0 otherwise.
int live_stock(int item) { return item >= 1 && item <= ITEM_LAST_ROW && g_items[item].type != 0 ? item : 0; }

// Unit condition values stay within 0 .. 50, which also keeps each one inside its two digits of
// the packed word.
int add_capped(int group, int amount) {
    const int v = group + amount;
    return v > FULL ? FULL : (v < 0 ? 0 : v);
}

}  // namespace

int march_food_rations(int leader) {
    if (!is_character_id(leader)) return 0;
    const int item = live_stock(g_character_items[leader].food_stock);
    return item ? get_durability_current(g_items[item]) : 0;
}

int march_medical_doses(int leader) {
    if (!is_character_id(leader)) return 0;
    const int item = live_stock(g_character_items[leader].medical_stock);
    return item ? get_durability_current(g_items[item]) : 0;
}

void use_march_medicine(int leader) {
    if (!is_character_id(leader)) return;
    const int item = live_stock(g_character_items[leader].medical_stock);
    if (item == 0) return;
    ItemRecord& stock = g_items[item];
    // The power is read out before the item can be deleted with its last dose.
    int power = millions_part(stock.attack);
    if (find_trait_in_party(leader, TRAIT_MEDIC) > 0) power += 10;
    const int left = get_durability_current(stock) - 1;
    set_durability_current(stock, left < 0 ? 0 : left);
    if (left <= 0) delete_item(item);
    if (is_in_player_party(leader) == 1) play_se(SE_MEDICINE, SE_MODE_NORMAL);

    for (int s = 0; s < PARTY_SLOTS; ++s) {
        const int c = g_parties[leader].members[s];
        if (!is_character_id(c)) continue;
        CharacterStatsRecord& st = g_character_stats[c];
        // Products are divided last, so small shares are not lost early: power 40 gives 80 HP to a
        // maximum of 200, but 32 MP to the same maximum. clamp_current_stats then deals with any
        // excess.
        st.current_hp += st.max_hp * power / 100;
        st.current_mp += st.max_mp * power / 250;
        st.current_st += st.max_st * power / 250;
        clamp_current_stats(c);
    }
    for (int k = 0; k < 16; ++k) {
        const int u = g_followers[leader].units[k];
        if (u < 1 || u > SOLDIER_UNIT_LAST || g_soldier_units[u].type_owner <= 0) continue;
        int& word = g_soldier_units[u].condition;
        const int hp = add_capped(millions_part(word), power / 2);
        const int mp = add_capped(ten_thousands_pair(word), power / 4);
        const int st = add_capped(hundreds_pair(word), power / 4);
        // The four values are packed again and the lowest pair is kept as it was. With power 40,
        // 45302007 becomes 50403007: HP 45 + 20 is cut to 50, MP 30 and ST 20 gain 10 each.
        word = hp * 1000000 + mp * 10000 + st * 100 + units_pair(word);
    }
}

void buy_march_provisions(int food_days, int leader, int medical) {
    if (!is_character_id(leader)) return;
    if (food_days < 0) food_days = 0;
    if (medical < 0) medical = 0;
    const int home = get_location_place(g_characters[leader].home);
    if (home >= 1 && home < AREA_PLACE_ROWS) {
        // Three Food days and two doses take 900 + 1000 = 1900 Gold. A shortfall ends at 0 instead
        // of stopping the purchase, which is why the caller has to check the Gold.
        long long gold = static_cast<long long>(g_area_places[home].gold) -
                         food_days * PROVISIONS_FOOD_DAY_PRICE - medical * PROVISIONS_DOSE_PRICE;
        g_area_places[home].gold =
            gold < 0 ? 0 : (gold > PLACE_GOLD_MAX ? PLACE_GOLD_MAX : static_cast<int>(gold));
    }
    CharacterItemsRecord& items = g_character_items[leader];
    if (food_days > 0) {
        // An existing stock is topped up in rations, while a new item is handed the number of
        // days.
        const int food = live_stock(items.food_stock);
        if (food == 0)
            create_provisions_item(home, leader, PROVISIONS_FOOD, food_days);
        else
            set_durability_current(g_items[food],
                                   get_durability_current(g_items[food]) + food_days * RATIONS_PER_DAY);
    }
    if (medical > 0) {
        const int dose = live_stock(items.medical_stock);
        if (dose == 0)
            create_provisions_item(home, leader, PROVISIONS_MEDICAL, medical);
        else
            set_durability_current(g_items[dose], get_durability_current(g_items[dose]) + medical);
    }
}
