/*
 * Equips and supplies a lord and his listed subordinates from his home place's store, then turns
 * what he carries in excess into gold or stored materials. stock_territory drives one pass at the
 * two stocking hours: it lists the types the place can make, hands out stored equipment, produces
 * better pieces, makes the lord's supplies and finally tidies his belongings. The list of types
 * lives in the context, and the production steps choose from it, so it has to be filled first.
 * Hand-outs and production share the same slot order, refusals and scoring, and both look for
 * something that beats what is already worn.
 */
#include "world_ai/territory_stock.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "field/model/place_hierarchy.h"
#include "frontend/registry.h"
#include "government/rewards.h"
#include "items/equipping.h"
#include "items/gold_transfer.h"
#include "items/item_ops.h"
#include "items/item_tables.h"
#include "items/production.h"
#include "items/recipes.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/government.h"
#include "state/items.h"
#include "world_ai/keepers.h"
#include "world_ai/self_equipping.h"
#include "world_ai/shopping_trips.h"

namespace {

constexpr int TYPE_LAST = 499;
// A material of rarity 6 is still accepted; one of rarity 7 keeps the whole recipe out of the list
// of producible types.
constexpr int MATERIAL_RARITY_LIMIT = 6;
// Both hours are inclusive: equipment is produced from 9 up to and including hour 16.
constexpr int PRODUCTION_HOUR_FIRST = 9;
constexpr int PRODUCTION_HOUR_LAST = 16;
constexpr int LIGHT_TYPE = 32;
constexpr int REPAIR_KIT_TYPE = 231;
// Serves both as the production target and as the number spared from sale, so supplies made up to
// six are not sold again by the tidying that follows.
constexpr int KEEP_SUPPLIES = 6;
constexpr int LEAST_VALUED_SALES = 30;
// Marks an entry as gone without closing the list. Loops skip it and go on, whereas a 0 in a store
// ends the search.
constexpr int TAKEN = 99999;
// Accessories of types 221 to 229 are not chosen by production for an accessory slot; the hand-out
// of items already stored has no such test.
constexpr int CURSED_ACCESSORY_FIRST = 221;
constexpr int CURSED_ACCESSORY_LAST = 229;

bool valid_item(int item) { return is_item_row(item) && g_items[item].type != 0; }
bool valid_type(int type) {
    // The RECIPE_ROWS bound matters because callers index g_recipes with the type straight after
    // this test.
    return is_item_type_row(type) && type < RECIPE_ROWS && g_item_types[type].type != 0;
}

// Reads the thousands digit of policy_state: 53210 / 1000 = 53, and 53 % 10 = 3. Any digit but 0
// makes stock_territory return without doing anything.
int hourly_latch(int c) { return g_characters[c].policy_state / 1000 % 10; }
// Tests the ones digit alone, so 40 counts as not rewarded and 41 as rewarded. While it is not 0,
// the player gets neither hand-outs nor produced equipment.
bool player_rewarded_lately() { return g_proposal_cooldowns % 10 != 0; }

int own_count(int c) {
    int n = 0;
    for (int item : g_character_items[c].own) n += item != 0 ? 1 : 0;
    return n;
}

// The place indexes both g_place_stores and g_area_places, so it has to be a row of both tables.
bool is_store_place(int place) { return place >= 0 && place < PLACE_STORE_ROWS && is_area_place_row(place); }

// Tests the tens digit of the recipe's facility: 125 gives 12, then 2, and passes; 7 gives 0 and
// fails. The item kind is not looked at, so equipment with such a recipe passes too, which is how
// stock_territory uses it.
bool is_dish(int type) { return valid_type(type) && g_recipes[type].facility / 10 % 10 > 0; }

bool is_accessory_slot(int slot) { return slot >= SLOT_ACCESSORY_1 && slot <= SLOT_ACCESSORY_3; }

// The type is worn in one of the member's accessory slots other than `slot`.
bool worn_in_other_accessory(int member, int slot, int type) {
    for (int s = SLOT_ACCESSORY_1; s <= SLOT_ACCESSORY_3; ++s) {
        // The slot being served is left out so that a better piece of the same type can still
        // replace the one worn there.
        if (s == slot) continue;
        const int item = g_characters[member][s];
        if (valid_item(item) && g_items[item].type == type) return true;
    }
    return false;
}

// The refusals shared by store hand-outs and production for one slot.
bool slot_refused(int member, int slot, int slot_class) {
    const CharacterRecord& ch = g_characters[member];
    const int current = ch[slot];
    if (valid_item(current) && is_item_locked(g_items[current])) return true;
    if (slot == SLOT_RIGHT_HAND && g_character_stats[member].combat_stance == 0) return true;
    (void)slot_class;
    // An imported character with something in either hand is refused for both hands, so an empty
    // left hand beside a held weapon is not filled either.
    if ((slot == SLOT_RIGHT_HAND || slot == SLOT_LEFT_HAND) &&
        (ch[SLOT_RIGHT_HAND] != 0 || ch[SLOT_LEFT_HAND] != 0) && is_imported_character(member) == 1)
        return true;
    // Whatever is given goes through the own items first, so a full list refuses the slot even if
    // the worn item would be replaced.
    return own_count(member) > OWN_ITEM_SLOTS - 1;
}

// An empty slot, or a worn item that score_item does not accept for this class, counts as 0. A
// candidate must therefore score above 0 to be taken at all.
int current_score(int member, int slot, int slot_class) {
    const int current = g_characters[member][slot];
    int score = 0;
    if (valid_item(current) && score_item(g_items[current], member, current, current, slot_class, score) != 1)
        score = 0;
    return score;
}

// The lord takes the store item into his own items and wears it; a man receives it as a
// reward and puts it on himself later.
void give_store_item(int lord, int member, int place, int item, int slot) {
    if (member == lord) {
        // The item is equipped only after the move reports 1. equip_item takes the slot counted
        // from the right hand, so the right hand is passed as 0.
        if (move_item(lord, place, item, MOVE_PLACE_STORE_TO_OWN) == 1)
            equip_item(item, lord, slot - SLOT_RIGHT_HAND);
    } else {
        apply_reward_or_dismissal(lord, member, REWARD_ITEM_BASE + item, REWARD_MODE_REWARD);
    }
}

// The slots served in order: the hands unless the member fights bare-handed (the left one
// only beside a one-handed weapon), the body, the accessories, and for the lord's production
// the three item slots.
template <typename Serve>
void for_each_slot(int member, bool item_slots, Serve serve) {
    if (g_character_stats[member].best_weapon_skill != SKILL_MARTIAL_ARTS) {
        serve(SLOT_RIGHT_HAND, SCORE_CLASS_MAIN_HAND);
        // Read after the right hand was served, because the lord may just have put on a two-handed
        // weapon there. Reading it earlier could offer him a left-hand item beside it. An empty
        // right hand still lets the left one be served.
        const int right = g_characters[member][SLOT_RIGHT_HAND];
        if (!valid_item(right) || !is_two_handed(g_items[right])) serve(SLOT_LEFT_HAND, SCORE_CLASS_OFF_HAND);
    }
    serve(SLOT_BODY, SCORE_CLASS_BODY);
    for (int slot = SLOT_ACCESSORY_1; slot <= SLOT_ACCESSORY_3; ++slot) serve(slot, SCORE_CLASS_ACCESSORY);
    if (item_slots)
        for (int slot = SLOT_ITEM_1; slot <= SLOT_ITEM_3; ++slot) serve(slot, SCORE_CLASS_USABLE);
}

// Gathers the own items passing the test (a copy: sales close the list up).
template <typename Test>
int collect_own(int c, int* out, Test test) {
    // Nothing checks the size of out, so the caller's array must have room for as many entries as
    // the own items.
    int n = 0;
    for (int item : g_character_items[c].own)
        if (valid_item(item) && test(item)) out[n++] = item;
    return n;
}

bool is_member(int c) { return is_character_id(c) && g_characters[c].state != CHARACTER_STATE_EMPTY; }

}  // namespace

// The lord may always have his own things. For others rank must reach the rarity and affinity must
// meet the strictest of three floors: rarity 1 needs 600, rarity 4 needs 700 (500 + 200), rarity 8
// needs 900 by both formulas, and rarity 9 needs 990 (810 + 180).
int may_receive_item(int lord, int member, int rarity) {
    if (member == lord) return 1;
    if (!is_character_id(lord) || !is_character_id(member)) return 0;
    // Affinity is the part of the relation value above the millions: 712345678 gives 712.
    const int affinity = g_relations[lord][member] / 1000000;
    return character_rank(g_characters[member]) >= rarity && affinity > 599 &&
                   affinity >= 500 + rarity * 50 && affinity >= rarity * 90 + 180
               ? 1
               : 0;
}

void stock_territory(LordDecisionContext& context) {
    const int lord = context.actor;
    const int place = context.home_place;
    if (!is_character_id(lord) || !is_store_place(place)) return;
    if (hourly_latch(lord) != 0) return;
    if (g_clock_hour != STOCKING_HOUR_MORNING && g_clock_hour != STOCKING_HOUR_AFTERNOON) return;
    // Clearing first also terminates the list, since its readers stop at the first 0. Without it,
    // types from an earlier pass could remain behind a shorter new list.
    std::fill(std::begin(context.producible_types), std::end(context.producible_types), 0);
    int n = 0;
    // Types are taken in ascending order, so once the slots are full the higher type numbers are
    // left out.
    for (int type = 1; type <= TYPE_LAST && n < PRODUCIBLE_TYPE_SLOTS; ++type) {
        if (!valid_type(type) || g_item_types[type].kind <= 0 || !is_dish(type)) continue;
        bool plain_materials = true;
        for (int material : g_recipes[type].materials) {
            // The material's type sits above the millions: 45000003 gives type 45. An unused entry
            // of 0 gives type 0, which valid_type rejects, so it does not block the recipe.
            const int m = material / 1000000;
            if (valid_type(m) && g_item_types[m].rarity > MATERIAL_RARITY_LIMIT) plain_materials = false;
        }
        // Materials in the store are not settled here; they are checked right before each
        // production, because earlier productions in the same pass use them up.
        if (!plain_materials || can_make_item(type, lord, place, MAKE_CHECK_PLACE_SKILLS) != 1) continue;
        context.producible_types[n++] = type;
    }
    // Stored equipment goes out before anything is produced, so that a piece the lord has just put
    // on raises the score a new one must beat. He is served first and thus has the first pick of
    // the store.
    hand_out_store_equipment(lord, context);
    for (int k = 0; k < SUBORDINATE_LIST_SIZE && context.members[k].id != 0; ++k)
        if (is_member(context.members[k].id)) hand_out_store_equipment(context.members[k].id, context);
    produce_equipment_for(context, lord);
    for (int k = 0; k < SUBORDINATE_LIST_SIZE && context.members[k].id != 0; ++k)
        if (is_member(context.members[k].id)) produce_equipment_for(context, context.members[k].id);
    produce_lord_supplies(context, lord);
    // Comes last so that it sees the final state: equipment he no longer wears can be sold, and
    // the supplies just made are included in the counts.
    tidy_lord_belongings(context);
}

void hand_out_store_equipment(int member, LordDecisionContext& context) {
    if (!is_character_id(member)) return;
    if (member == g_player && player_rewarded_lately()) return;
    // Someone already carrying more than this gets nothing, a stricter or equal bar than the
    // free-slot test only where the two limits say so; the count is taken once, before the slots
    // are served.
    if (own_count(member) > SERVED_OWN_ITEMS) return;
    for_each_slot(member, false, [&](int slot, int slot_class) {
        if (slot <= SLOT_ACCESSORY_3) hand_out_store_item_for_slot(member, context, slot, slot_class);
    });
    const int lord = context.actor;
    const int place = context.home_place;
    // The rest concerns a repair kit for the lord alone. His items are counted again here because
    // the slots served above may have filled the list.
    if (member != lord || own_count(lord) > OWN_ITEM_SLOTS - 1 || !is_store_place(place)) return;
    for (int item : g_character_items[lord].own)
        if (valid_item(item) && g_items[item].type == REPAIR_KIT_TYPE) return;
    for (int k = 0; k < PLACE_STORE_SLOTS; ++k) {
        const int item = g_place_stores[place][k];
        if (item == 0) break;
        if (item == TAKEN || !valid_item(item) || g_items[item].type != REPAIR_KIT_TYPE) continue;
        move_item(lord, place, item, MOVE_PLACE_STORE_TO_OWN);
        // One kit is enough, and leaving at once also avoids reading on in a store list that the
        // move has changed.
        return;
    }
}

void hand_out_store_item_for_slot(int member, LordDecisionContext& context, int slot, int slot_class) {
    const int lord = context.actor;
    const int place = context.home_place;
    if (!is_character_id(member) || !is_character_id(lord) || !is_store_place(place)) return;
    if (slot < SLOT_RIGHT_HAND || slot > SLOT_ACCESSORY_3 || slot_refused(member, slot, slot_class)) return;
    const int current = g_characters[member][slot];
    // The search starts from the score of the worn item and needs a strictly higher one. With 40
    // worn and 40, 55, 55 in the store, the first 55 is chosen; a tie changes nothing.
    int best = 0, best_score = current_score(member, slot, slot_class);
    for (int k = 0; k < PLACE_STORE_SLOTS; ++k) {
        const int item = g_place_stores[place][k];
        if (item == 0) break;
        if (item == TAKEN || !valid_item(item)) continue;
        const ItemRecord& it = g_items[item];
        // The cheap refusals first (the store holds every kind of item); the tests only read,
        // so their order changes nothing.
        if (!score_class_admits_kind(slot_class, it.kind) || may_receive_item(lord, member, it.rarity) != 1)
            continue;
        int score = 0;
        if (score_item(it, member, current, item, slot_class, score) != 1) continue;
        if (is_accessory_slot(slot) && worn_in_other_accessory(member, slot, it.type)) continue;
        if (score > best_score) best = item, best_score = score;
    }
    // Given after the loop, so the store list is not altered while it is being read.
    if (best != 0) give_store_item(lord, member, place, best, slot);
}

void produce_equipment_for(LordDecisionContext& context, int member) {
    if (!is_character_id(member) || !is_store_place(context.home_place)) return;
    if (g_clock_hour < PRODUCTION_HOUR_FIRST || g_clock_hour > PRODUCTION_HOUR_LAST) return;
    // The place's gold is tested once per member, not again between slots, so productions for
    // later slots go ahead even if earlier ones lowered it.
    if (g_area_places[context.home_place].gold < PRODUCTION_GOLD) return;
    if (member == g_player && player_rewarded_lately()) return;
    if (own_count(member) > SERVED_OWN_ITEMS) return;
    // Only the lord has his three item slots served as well.
    for_each_slot(member, member == context.actor, [&](int slot, int slot_class) {
        produce_equipment_for_slot(context, member, slot, slot_class);
    });
}

void produce_equipment_for_slot(LordDecisionContext& context, int member, int slot, int slot_class) {
    const int lord = context.actor;
    const int place = context.home_place;
    if (!is_character_id(member) || !is_character_id(lord) || !is_store_place(place)) return;
    if (slot < SLOT_RIGHT_HAND || slot > SLOT_ITEM_3 || slot_refused(member, slot, slot_class)) return;
    const int current = g_characters[member][slot];
    int chosen = 0, best_score = current_score(member, slot, slot_class);
    for (int k = 0; k < PRODUCIBLE_TYPE_SLOTS && context.producible_types[k] != 0; ++k) {
        const int type = context.producible_types[k];
        if (!valid_type(type)) continue;
        const ItemTypeRecord& t = g_item_types[type];
        if (!score_class_admits_kind(slot_class, t.kind) || may_receive_item(lord, member, t.rarity) != 1)
            continue;
        int score = 0;
        // There is no item yet, just a type, so the type record is scored and 0 stands in for the
        // item.
        if (score_item(t, member, current, 0, slot_class, score) != 1) continue;
        if (is_accessory_slot(slot) && ((type >= CURSED_ACCESSORY_FIRST && type <= CURSED_ACCESSORY_LAST) ||
                                        worn_in_other_accessory(member, slot, type)))
            continue;
        if (score > best_score) chosen = type, best_score = score;
    }
    if (chosen == 0) return;
    // Someone who already carries the best type gets nothing made for this slot, not even the
    // second best. This keeps a man who has not yet put on his reward from being given another
    // copy.
    if (find_items_of_type(member, chosen, FIND_IN_OWN_AND_BAG, FIND_FIRST) != 0) return;
    // Tries to make one of each producible material that the store lacks entirely. This goes one
    // level deep and ignores the amounts needed; the check after the loop decides whether the
    // materials suffice. Materials made here stay in the store if it fails.
    for (int material : g_recipes[chosen].materials) {
        const int m = material / 1000000;
        if (!valid_type(m) || g_recipes[m].facility % 100 <= 0) continue;
        if (find_items_of_type(place, m, FIND_IN_PLACE_STORE, FIND_FIRST) != 0) continue;
        if (can_make_item(m, lord, place, MAKE_CHECK_PLACE_MATERIALS) == 1)
            produce_item(lord, place, m, PRODUCE_PLACE);
    }
    if (can_make_item(chosen, lord, place, MAKE_CHECK_PLACE_MATERIALS) != 1) return;
    const int item = produce_item(lord, place, chosen, PRODUCE_PLACE);
    if (item != 0) give_store_item(lord, member, place, item, slot);
}

void produce_lord_supplies(LordDecisionContext& context, int lord) {
    if (!is_character_id(lord)) return;
    int food = 0, consumables = 0, lights = 0;
    for (int item : g_character_items[lord].own) {
        if (!valid_item(item)) continue;
        const ItemRecord& it = g_items[item];
        // The same food test as in tidy_lord_belongings. The two must agree, or food would be
        // produced against one count and sold by another.
        if (it.kind == ITEM_KIND_FOOD && (is_dish(it.type) || it.rarity > 8)) ++food;
        if (it.kind == ITEM_KIND_CONSUMABLE) ++consumables;
        if (it.type == LIGHT_TYPE) ++lights;
    }
    // The limit on tries is needed because a failed production adds 0 to the count. With four on
    // hand, two successes end the loop; with no materials it gives up after six tries.
    for (int tries = 0; tries < KEEP_SUPPLIES && food < KEEP_SUPPLIES; ++tries)
        food += produce_supply(lord, context, SUPPLY_FOOD);
    for (int tries = 0; tries < KEEP_SUPPLIES && consumables < KEEP_SUPPLIES; ++tries)
        consumables += produce_supply(lord, context, SUPPLY_CONSUMABLE);
    // Two lights are attempted when he has none; a single remaining light is enough to skip this.
    if (lights == 0)
        for (int tries = 0, made = 0; tries < 2 && made < 2; ++tries)
            made += produce_supply(lord, context, SUPPLY_LIGHT);
}

int produce_supply(int member, LordDecisionContext& context, int supply) {
    const int lord = context.actor;
    const int place = context.home_place;
    if (!is_character_id(member) || !is_character_id(lord) || !is_store_place(place)) return 0;
    const int affinity = g_relations[lord][member] / 1000000;
    int chosen = 0, best_value = 0;
    for (int k = 0; k < PRODUCIBLE_TYPE_SLOTS && context.producible_types[k] != 0; ++k) {
        const int type = context.producible_types[k];
        if (!valid_type(type)) continue;
        const ItemTypeRecord& t = g_item_types[type];
        int value = 0;
        if (supply == SUPPLY_FOOD) {
            if (t.kind != ITEM_KIND_FOOD || score_item(t, member, 0, 0, SCORE_CLASS_FOOD, value) != 1)
                continue;
        } else if (supply == SUPPLY_CONSUMABLE) {
            if (t.kind != ITEM_KIND_CONSUMABLE || score_item(t, member, 0, 0, SCORE_CLASS_USABLE, value) != 1)
                continue;
        } else {
            if (type != LIGHT_TYPE) continue;
            // Any value would do, as a single type can reach this point.
            value = 10;
        }
        // Looser on rank than may_receive_item: rarity may exceed rank by up to 3. The affinity
        // floor is the higher of 600 and rarity * 90 + 180, so rarity 5 needs 630.
        if (member != lord && (character_rank(g_characters[member]) + 3 < t.rarity || affinity <= 599 ||
                               affinity < t.rarity * 90 + 180))
            continue;
        // The first acceptable type is taken whatever its value, even 0; later ones must score
        // strictly higher.
        if (chosen == 0 || value > best_value) chosen = type, best_value = value;
    }
    // Only the best type is tried. If its materials are missing the result is 0, with no fallback
    // to the next best.
    if (chosen == 0 || can_make_item(chosen, lord, place, MAKE_CHECK_PLACE_MATERIALS) != 1) return 0;
    const int item = produce_item(lord, place, chosen, PRODUCE_PLACE);
    if (item == 0) return 0;
    if (member == lord)
        move_item(lord, place, item, MOVE_PLACE_STORE_TO_OWN);
    else
        apply_reward_or_dismissal(lord, member, REWARD_ITEM_BASE + item, REWARD_MODE_REWARD);
    return 1;
}

void tidy_lord_belongings(LordDecisionContext& context) {
    const int lord = context.actor;
    const int place = context.home_place;
    if (!is_character_id(lord)) return;
    const auto tradeable = [&](int item) { return is_item_tradeable(item, lord, 0) == 1; };
    // Reused by each step below and sized for the shared bag, which the last step copies. Working
    // from a copy matters because selling and moving change the lists being read.
    int list[SHARED_BAG_SLOTS];
    // 1. Spare equipment.
    int n = collect_own(lord, list,
                        [&](int item) { return is_equipment_kind(g_items[item].kind) && tradeable(item); });
    for (int k = 0; k < n; ++k) sell_off_item(0, context, list[k]);
    // 2. Fine food beyond six.
    n = collect_own(lord, list, [&](int item) {
        const ItemRecord& it = g_items[item];
        return it.kind == ITEM_KIND_FOOD && (is_dish(it.type) || it.rarity > 8) && tradeable(item);
    });
    if (n > KEEP_SUPPLIES) sell_off_least_valued(context, list, n);
    // 3. Consumables beyond six.
    n = collect_own(lord, list, [&](int item) {
        return g_items[item].kind == ITEM_KIND_CONSUMABLE && g_items[item].type != LIGHT_TYPE &&
               tradeable(item);
    });
    if (n > KEEP_SUPPLIES) sell_off_least_valued(context, list, n);
    // 4. Spare lights and repair kits: about half, keeping two (one of two).
    for (int spare : {LIGHT_TYPE, REPAIR_KIT_TYPE}) {
        n = collect_own(lord, list, [&](int item) { return g_items[item].type == spare && tradeable(item); });
        if (n < 2) continue;
        // Two leave one, three sell min(2, 1) = 1, five sell min(3, 3) = 3 and leave two, ten sell
        // min(5, 8) = 5 and leave five.
        const int sell = n == 2 ? 1 : std::min((n + 1) / 2, n - 2);
        for (int k = 0; k < sell; ++k) sell_off_item(0, context, list[k]);
    }
    // The sales above pay the lord directly and need no store; without a valid one, the remaining
    // own items and the bag stay untouched.
    if (!is_store_place(place)) return;
    // 5. Materials and plain food into the store.
    n = 0;
    for (int item : g_character_items[lord].own) {
        if (item == 0) break;
        if (!valid_item(item) || !tradeable(item)) continue;
        const ItemRecord& it = g_items[item];
        if (it.kind == ITEM_KIND_MATERIAL ||
            (it.kind == ITEM_KIND_FOOD && !is_dish(it.type) && it.rarity < 9))
            list[n++] = item;
    }
    // move_item takes the receiving side first, so place and lord are swapped compared with the
    // moves out of the store.
    for (int k = 0; k < n; ++k) move_item(place, lord, list[k], MOVE_OWN_TO_PLACE_STORE);
    // 6. The shared bag: materials and plain food stored, the rest sold off.
    n = 0;
    for (int item : g_character_items[lord].shared_bag) {
        if (item == 0) break;
        if (valid_item(item) && tradeable(item)) list[n++] = item;
    }
    // No supplies are spared here: dishes, consumables, lights and equipment from the bag are all
    // sold, however few the lord carries himself.
    for (int k = 0; k < n; ++k) {
        const ItemRecord& it = g_items[list[k]];
        if (it.kind == ITEM_KIND_MATERIAL ||
            (it.kind == ITEM_KIND_FOOD && !is_dish(it.type) && it.rarity <= 8))
            move_item(place, lord, list[k], MOVE_BAG_TO_PLACE_STORE);
        else
            sell_off_item(0, context, list[k]);
    }
}

// With to_place 0 the lord is paid, otherwise the home place's cash box. The value is read before
// the item is deleted, and an invalid receiver returns early so that the item is not lost without
// payment.
void sell_off_item(int to_place, LordDecisionContext& context, int item) {
    if (!valid_item(item)) return;
    const int64_t value = sell_off_value(item);
    if (to_place == 0) {
        if (!is_character_id(context.actor)) return;
        int& gold = g_characters[context.actor].gold;
        // The sum is formed in 64 bits, so it cannot overflow before the clamp. Gold above the
        // maximum is dropped, yet the item is still deleted.
        gold = static_cast<int>(std::clamp<int64_t>(gold + value, 0, CHARACTER_GOLD_MAX));
    } else {
        if (!is_store_place(context.home_place)) return;
        int& gold = g_area_places[context.home_place].gold;
        gold = static_cast<int>(std::clamp<int64_t>(gold + value, 0, PLACE_GOLD_MAX));
    }
    delete_item(item);
}

void sell_off_least_valued(LordDecisionContext& context, int* list, int count) {
    if (list == nullptr) return;
    // Dishes and food of rarity 9 or more are ranked by rarity * 20 plus their bonuses: rarity 3
    // with bonuses 10, 5 and 0 gives 75. Everything else counts by rarity alone, so the two scales
    // compare sensibly only within a list of one sort.
    const auto value_of = [](int item) {
        const ItemRecord& it = g_items[item];
        if (it.kind != ITEM_KIND_FOOD || (!is_dish(it.type) && it.rarity < 9)) return it.rarity;
        return it.rarity * 20 + it.bonus_hp + it.bonus_mp + it.bonus_st;
    };
    int remaining = 0;
    for (int k = 0; k < count; ++k) remaining += list[k] != TAKEN ? 1 : 0;
    // Ten entries take four sales to reach six. With 40 the limit of 30 sales ends it first and
    // ten remain.
    for (int sale = 0; sale < LEAST_VALUED_SALES && remaining > KEEP_SUPPLIES; ++sale) {
        int lowest = -1;
        for (int k = 0; k < count; ++k) {
            if (list[k] == TAKEN || !valid_item(list[k])) continue;
            if (lowest < 0 || value_of(list[k]) < value_of(list[lowest])) lowest = k;
        }
        // Entries that are no valid items are included in remaining but cannot be picked, so the
        // search can come up empty before six are left.
        if (lowest < 0) return;
        sell_off_item(0, context, list[lowest]);
        // The sold item no longer exists, so its entry must be marked before the next search reads
        // the list.
        list[lowest] = TAKEN;
        --remaining;
    }
}
