/*
 * Turns a cook or a place into a meal quality, the quality into one food item type, and hands that
 * item to each member of the customer's party. serve_meal is the common end of the path:
 * order_meal reaches it after the refusals, the question and the payment, take_lunch_box after
 * checking the shared bag. Both callers settle the price themselves and pass the free mode, so
 * nothing is charged twice. Other characters' meals can also show a short exchange of bubbles when
 * they share the player's map.
 */
#include "talk/meals.h"

#include <algorithm>
#include <cstdio>

#include "characters/map_actors.h"
#include "field/model/forces.h"
#include "field/model/place_hierarchy.h"
#include "field/model/places.h"
#include "items/chests.h"
#include "items/item_ops.h"
#include "shell/boxes.h"
#include "shell/message_log.h"
#include "shell/sound_effects.h"
#include "state/characters.h"
#include "state/digits.h"
#include "state/field.h"
#include "state/government.h"
#include "state/talk.h"
#include "talk/character_events.h"
#include "talk/speech_bubbles.h"

namespace {

constexpr int SE_NOT_ENOUGH = 96;
constexpr int SE_LUNCH_BOX = 97;
constexpr int SE_BAG_FULL = 99;
constexpr int SE_PAID = 100;
constexpr int SITUATION_KITCHEN = 110;
constexpr int SITUATION_INSIDERS_ONLY = 111;
constexpr int SITUATION_EATERY = 112;
constexpr int SITUATION_LUNCH_BOX = 114;
constexpr int SITUATION_ASK_MEAL = 201;
constexpr int SITUATION_SERVE_FREE = 202;
constexpr int SITUATION_SERVE_PAID = 203;
constexpr int BUILDING_FREE_MEALS = 8;
constexpr int BUILDING_BARRACKS_KITCHEN = 11;
constexpr int BUILDING_HOUSE = 0;
constexpr int EATING_WAIT_TICKS = 300;

bool is_eatery(int building_kind) { return building_kind == 5 || building_kind == 6 || building_kind == 14; }

// Counts the filled slots of the party row, the leader included, and is the head count for prices:
// three members at an eatery pay 3 x 30 = 90 Gold. An invalid leader counts as 0.
int party_size(int leader) {
    if (!is_character_id(leader)) return 0;
    int n = 0;
    for (int member : g_parties[leader].members) n += member > 0 ? 1 : 0;
    return n;
}

// Whole hundreds of the cooking growth: 2599 gives 25. An invalid character gives 0, the lowest
// food band.
int cooking_level(int character) {
    return is_character_id(character) ? g_character_growth[character][SKILL_COOKING] / 100 : 0;
}

// One quality step for each 200 Food, starting from 5: Food 3000 gives 15 + 5 = 20. Without a
// place the quality is 1, below what a place with no Food at all gets.
int food_quality(int place) { return place > 0 ? get_place_food(place) / 200 + 5 : 1; }

// Row 0 stands for no bubble; this and bubble_row turn it and rows outside the table into 0, so
// the table is never indexed with them.
int bubble_lifetime(int row) {
    return row > 0 && row < SPEECH_BUBBLE_ROWS ? g_speech_bubbles[row].lifetime : 0;
}
int bubble_row(int row) { return row > 0 && row < SPEECH_BUBBLE_ROWS ? row : 0; }

// Map and kind must both match, since an area map and an interior can carry the same number. The
// cell does not matter.
bool same_map_as_player(int location) {
    if (!is_character_id(g_player)) return false;
    int m1 = 0, k1 = 0, c1 = 0, m2 = 0, k2 = 0, c2 = 0;
    decode_location(location, m1, k1, c1);
    decode_location(g_characters[g_player].location, m2, k2, c2);
    return m1 == m2 && k1 == k2;
}

// The exchange other customers show the player: the order and the cook's answer.
void show_eating_exchange(int customer, int cook, int price_mode, int place) {
    const CharacterRecord& c = g_characters[customer];
    const int job = character_job(c);
    // Holders of the jobs from lord to monarch who eat in the castle they call home show no
    // exchange.
    if (job >= JOB_LORD && job <= JOB_MONARCH && place > 0 && place <= AREA_PLACE_LAST &&
        g_area_places[place].kind == PLACE_KIND_CASTLE && get_location_place(c.home) == place)
        return;
    // A customer without a map object has nothing to hang a bubble on, and a meal served with cook
    // 0 has nobody to answer.
    if (c.map_object <= 0 || !is_character_id(cook)) return;
    set_character_facing(FACE_CHARACTER + cook, customer);
    add_speech_bubble(customer, cook, "0", 0, SITUATION_ASK_MEAL, 0);
    g_character_stats[customer].countdown = EATING_WAIT_TICKS;  // he stands while he eats
    set_character_facing(FACE_CHARACTER + customer, cook);
    const int row =
        add_speech_bubble(cook, customer, "0", 0,
                          price_mode == MEAL_PRICE_FREE ? SITUATION_SERVE_FREE : SITUATION_SERVE_PAID, 0);
    if (row > 0 && row < SPEECH_BUBBLE_ROWS) g_speech_bubbles[row].age = -10;
}

}  // namespace

// Each limit belongs to the band above it: 4 gives type 29, 5 gives 109, 50 and more give 118. The
// type numbers do not rise with quality (109 comes before 106), so they can't be compared to rank
// meals.
int meal_food_type(int q) {
    if (q < 5) return 29;
    if (q < 10) return 109;
    if (q < 20) return 106;
    if (q < 30) return 113;
    if (q < 40) return 114;
    if (q < 50) return 115;
    return 118;
}

// A valid cook decides alone, even with a skill of 0; the location counts only when there is none.
// On an area map only settlements use their Food, and other places give 1.
int meal_quality(int cook, int location) {
    if (is_character_id(cook)) return cooking_level(cook);
    int map = 0, kind = 0, cell = 0;
    decode_location(location, map, kind, cell);
    if (kind == MAP_KIND_AREA) {
        if (map >= 1 && map <= AREA_PLACE_LAST && g_area_places[map].kind == PLACE_KIND_SETTLEMENT)
            return food_quality(map);
        return 1;
    }
    if (kind == MAP_KIND_INTERIOR && map >= 1 && map <= INTERIOR_LAST) {
        const InteriorRecord& in = g_interiors[map];
        // Houses and kinds 5 and 6 cook by the skill of the interior's lord, so one without a
        // valid lord gives 0. Kind 14, though an eatery for prices, falls to the default case.
        switch (in.building_kind) {
            case BUILDING_FREE_MEALS:
            case BUILDING_BARRACKS_KITCHEN: return food_quality(get_location_place(location));
            case BUILDING_HOUSE:
            case 5:
            case 6: return cooking_level(in.lord);
            default:
                // Another building inside a settlement cooks by the Food of the place holding it.
                if (in.kind == PLACE_KIND_SETTLEMENT) return food_quality(get_location_place(location));
                return 1;
        }
    }
    return 1;
}

// The party is the one the customer belongs to, or his own row when he has no valid leader.
// Members are served one by one, and one who gets no item does not stop the rest.
void serve_meal(int customer, int cook, int price_mode, int take_away) {
    if (!is_character_id(customer)) return;
    CharacterRecord& c = g_characters[customer];
    const int leader = is_character_id(c.party) ? c.party : customer;
    const int place = get_location_place(c.location);
    // The customer pays for the whole party from his own Gold, and being short does not refuse the
    // meal: with 120 Gold and three members the price of 150 leaves 0.
    if (price_mode == MEAL_PRICE_CHARGED) c.gold = std::max(c.gold - party_size(leader) * MEAL_PRICE_AI, 0);

    // Worked out once, so the whole party gets the same type of food.
    const int food = meal_food_type(meal_quality(cook, c.location));
    const int context = customer != g_player && price_mode != MEAL_PRICE_QUIET ? 1 : 0;
    for (int member : g_parties[leader].members) {
        if (!is_character_id(member)) continue;
        if (take_away == 0) {
            const int item = create_item(food, 0, CREATE_ITEM_UNPLACED);
            if (item == 0) continue;  // the item table is full: this member goes without
            eat_item(member, item, context);
            // A meal is one portion; what a food of several portions leaves has no container and
            // no owner, so its row would stay taken for ever.
            if (is_item_row(item) && g_items[item].type != 0) delete_item(item);
            // The member's soldiers eat with him without items of their own: the millions part of
            // each unit's needs goes to 0 and the remaining digits are kept.
            const FollowerListRecord& f = g_followers[member];
            if (f.count > 0)
                for (int unit : f.units)
                    if (unit > 0 && unit < SOLDIER_UNIT_ROWS)
                        g_soldier_units[unit].needs = set_millions_part(g_soldier_units[unit].needs, 0);
        } else {
            // Checked again for each member because every packed item fills the leader's bag: with
            // 98 items in it and four members, two are packed and the other two go without.
            if (g_character_items[leader].bag_count >= SHARED_BAG_LIMIT) continue;
            const int item = create_item(food, 0, CREATE_ITEM_UNPLACED);
            if (item == 0) continue;
            give_item_to_character(item, member, GIVE_BAG_SETTLED);
        }
    }
    if (customer != g_player && price_mode != MEAL_PRICE_QUIET && same_map_as_player(c.location))
        show_eating_exchange(customer, cook, price_mode, place);
}

// The steps run from refusal to payment: force, Gold, question, then the charge. Every return of 0
// comes before Gold is taken.
int order_meal(int customer, int keeper) {
    if (!is_character_id(customer) || !is_character_id(keeper)) return 0;
    CharacterRecord& c = g_characters[customer];
    const int leader = is_character_id(c.party) ? c.party : customer;
    int map = 0, kind = 0, cell = 0;
    decode_location(c.location, map, kind, cell);
    int price = 0;
    // Stays true outside interiors and in buildings that are no eatery. Kind 8 is therefore free
    // but still serves only customers under the keeper's force ruler.
    bool insiders_only = true;
    if (kind == MAP_KIND_INTERIOR && map >= 1 && map <= INTERIOR_LAST) {
        price = party_size(leader) * MEAL_PRICE_EATERY;
        const int building = g_interiors[map].building_kind;
        if (is_eatery(building)) insiders_only = false;
        if (building == BUILDING_FREE_MEALS) price = 0;
    }
    if (insiders_only && get_force_ruler(customer) != get_force_ruler(keeper)) {
        add_speech_bubble(keeper, customer, "0", 0, SITUATION_INSIDERS_ONLY, 0);
        return 0;
    }
    // Spoken before the Gold check, so the keeper's line appears even when the order then fails.
    const int row =
        add_speech_bubble(keeper, customer, "0", 0, insiders_only ? SITUATION_KITCHEN : SITUATION_EATERY, 0);
    if (c.gold < price) {
        play_se(SE_NOT_ENOUGH, SE_MODE_NORMAL);
        add_log_message(LOG_KIND_FAILURE, "Goldが足りません");
        return 0;
    }
    wait_for_confirm(bubble_lifetime(row), bubble_row(row));
    char question[128];
    if (price == 0)
        std::snprintf(question, sizeof question, "%s", "食事にしますか？");
    else
        std::snprintf(question, sizeof question, "Gold%dを支払い食事にしますか？(所持Gold%d)", price, c.gold);
    if (ask_yes_no(question, BOX_BACKGROUND_SCENE) != 1) return 0;
    if (price > 0) {
        play_se(SE_PAID, SE_MODE_NORMAL);
        c.gold -= price;
    }
    const int identity = g_characters[keeper].identity;
    // Keepers with an identity from 10000 to 19999 don't cook by their own skill: cook 0 makes
    // meal_quality go by the location.
    const int cook = identity >= 10000 && identity <= 19999 ? 0 : keeper;
    // The price has been paid above; the charged mode would take another 50 Gold a member.
    serve_meal(customer, cook, MEAL_PRICE_FREE, 0);
    return 1;
}

// Cook 0 makes the food depend on where the customer stands, not on the keeper's skill. The day's
// flag is set last, so a refusal for a full bag does not use up the lunch box.
void take_lunch_box(int customer, int keeper) {
    if (!is_character_id(customer)) return;
    const int leader =
        is_character_id(g_characters[customer].party) ? g_characters[customer].party : customer;
    // One free place is enough to go on; serve_meal then packs only as many items as fit.
    if (g_character_items[leader].bag_count >= SHARED_BAG_LIMIT) {
        play_se(SE_BAG_FULL, SE_MODE_NORMAL);
        add_log_message(LOG_KIND_FAILURE, "共有品に空きがないので受け取れません。");
        return;
    }
    if (customer == g_player && is_character_id(keeper))
        add_speech_bubble(keeper, customer, "0", 0, SITUATION_LUNCH_BOX, 0);
    serve_meal(customer, 0, MEAL_PRICE_FREE, 1);
    play_se(SE_LUNCH_BOX, SE_MODE_NORMAL);
    add_log_message(LOG_KIND_GAIN, "弁当が共有品に入りました。");
    g_lunch_box_taken = 1;
}
