/*
 * Gets worn equipment mended and lets members of the player's party ask for errands. On a
 * character's turn run_repair_needs looks for a worn item, then tries the ruling force's free
 * spot, the smithy and last a request to the player; on the march or outside quiet places it falls
 * back on repair kits. The trips store no progress: the goal is worked out again from the current
 * location on each call, and 1 means the walk took the turn. Spoken lines and requests are
 * throttled by two digit pairs of the same countdowns field.
 */
#include "world_ai/repair_trips.h"

#include <cstdio>

#include "characters/map_actors.h"
#include "field/model/forces.h"
#include "field/model/location.h"
#include "field/model/place_hierarchy.h"
#include "items/item_ops.h"
#include "items/item_tables.h"
#include "items/repair.h"
#include "kit/kit.h"
#include "shell/message_log.h"
#include "shell/sound_effects.h"
#include "shell/text_slots.h"
#include "state/characters.h"
#include "state/digits.h"
#include "state/field.h"
#include "state/government.h"
#include "state/items.h"
#include "talk/speech_bubbles.h"
#include "world_ai/movement.h"
#include "world_ai/shopping_trips.h"

namespace {

constexpr int REPAIR_HOUR_FIRST = 9;
constexpr int REPAIR_HOUR_LAST = 18;
constexpr int REQUEST_HOUR_FIRST = 9;
constexpr int REQUEST_HOUR_LAST = 19;
constexpr int ARRIVAL_RANGE = 64;  // pixels
constexpr int REPAIRS_PER_VISIT = 6;
constexpr int REPLY_DELAY_FRAMES = 10;
constexpr int BUILDING_ARMS_SHOP = 1;
constexpr int BUILDING_GENERAL_STORE = 4;
constexpr int BUILDING_REPAIR_SPOT = 8;
constexpr int STAFF_SERIAL = 99999999;

// Row 0 and rows of type 0 count as no item, so a slot holding 0 is simply never worn.
bool valid_item(int item) { return item >= 1 && item < ITEM_ROWS && g_items[item].type != 0; }

int line_cool_down(int c) { return hundreds_pair(g_character_stats[c].countdowns); }
void set_line_cool_down(int c, int value) {
    g_character_stats[c].countdowns = set_hundreds_pair(g_character_stats[c].countdowns, value);
}

// A 0 ends the place's building list, so entries after the first 0 are not seen. 0 is also the
// answer for a place out of range or without such a building.
int first_building_of_type(int place, int type) {
    if (place < 0 || place >= PLACE_INTERIOR_ROWS) return 0;
    for (int k = 0; k < PLACE_INTERIOR_LIMIT; ++k) {
        const int b = g_place_interiors[place][k];
        if (b == 0) break;
        if (is_interior_row(b) && g_interiors[b].building_kind == type) return b;
    }
    return 0;
}

bool player_on_same_map(int c) {
    return is_character_id(g_player) &&
           is_same_map(g_characters[c].location, g_characters[g_player].location) == 1;
}

// The customer's line 229 to the smith (a leader turns and waits, a member of the player's
// party speaks on the panel), under the customer's cool-down; then the smith's reply.
void repair_lines(int character, int smith, int item, int smith_line) {
    if (!player_on_same_map(character)) return;
    std::snprintf(g_text_slot_a, sizeof g_text_slot_a, "%s", g_item_names[item]);
    const CharacterRecord& ch = g_characters[character];
    if (line_cool_down(character) == 0) {
        if (ch.party == character) {
            if (is_character_id(smith)) set_character_facing(face_toward(character, smith), character);
            add_speech_bubble(character, smith, "0", 0, LINE_REPAIR_CUSTOMER, 0);
            g_character_stats[character].countdown = GetRand(50) + 50;
        } else if (ch.party == g_player) {
            add_speech_bubble(character, smith, "0", 0, LINE_REPAIR_CUSTOMER, 1);
        }
        // Set even when neither branch spoke, as for a follower in another leader's party.
        set_line_cool_down(character, LINE_COOL_DOWN);
    }
    if (is_character_id(smith) && line_cool_down(smith) == 0) {
        set_character_facing(face_toward(smith, character), smith);
        const int row = add_speech_bubble(smith, character, "0", 0, smith_line, 0);
        // The negative age holds the smith's bubble back 10 frames, so that it follows the
        // customer's line as an answer.
        set_speech_bubble_age(row, -REPLY_DELAY_FRAMES);
        set_line_cool_down(smith, LINE_COOL_DOWN);
    }
}

// Walks a leader to the goal; 1 while still on the way. Sets near when the character stands
// within reach of the goal.
bool walk_to(int character, int goal, bool& near) {
    const CharacterRecord& ch = g_characters[character];
    if (ch.party == character && ch.location != goal &&
        move_toward_location(character, goal, MOVE_MODE_NEAR) != 1)
        return true;
    // Read after the move, as ch refers to the live record. Followers skip the walk above and
    // merely pass or fail this distance test, so they are served once their leader has brought
    // them close enough.
    near = ch.location == goal || location_distance(ch.location, goal) <= ARRIVAL_RANGE;
    return false;
}

}  // namespace

bool is_item_worn(int item) {
    if (!valid_item(item)) return false;
    const int max = get_durability_max(g_items[item]);
    // Integer division rounds the limit down: with a maximum of 25 it is 1750 / 100 = 17, so 17
    // counts as worn and 18 does not.
    return max > 0 && get_durability_current(g_items[item]) <= max * 70 / 100;
}

int find_worn_equipment(int character, int repair) {
    if (!is_character_id(character)) return 0;
    for (int slot = SLOT_RIGHT_HAND; slot <= SLOT_ACCESSORY_3; ++slot) {
        const int item = g_characters[character][slot];
        if (!is_item_worn(item)) continue;
        if (repair != 1) return item;
        // The result is not looked at; a slot that could not be mended does not stop the later
        // ones.
        repair_with_kit(character, character, item);
    }
    return 0;
}

int run_repair_needs(int character) {
    if (find_worn_equipment(character, 0) == 0) return 0;
    const CharacterRecord& ch = g_characters[character];
    const int place = get_location_place(ch.location);
    // The test for a place comes first, so area_place_row is not asked about a location outside
    // any place.
    const bool quiet = place > 0 && area_place_row(place).monsters == 0;
    if (quiet && character_battle_hold(ch) > 0) return 0;
    if (quiet && character_march_kind(ch) == 0) {
        const int job = character_job(ch);
        // The free spot goes before the paid smithy. Its 0 does not end the turn: control passes
        // on to the smithy and then to the request, which itself turns away anyone outside the
        // player's party.
        if (job >= JOB_LORD && job <= JOB_SOLDIER && go_to_force_repair_spot(character) == 1) return 1;
        if (go_to_smithy(character) == 1) return 1;
        request_party_errand(character, ERRAND_REQUEST_REPAIR);
        return 0;
    }
    find_worn_equipment(character, 1);
    return 0;
}

int go_to_smithy(int character) {
    if (!is_character_id(character)) return 0;
    const int place = get_location_place(g_characters[character].location);
    const int arms = first_building_of_type(place, BUILDING_ARMS_SHOP);
    int goal = 0;
    if (arms != 0) {
        goal = make_location(MAP_KIND_INTERIOR, SMITHY_CELL, arms);
    } else {
        // Without an arms shop a kit already owned is used where the character stands, at any
        // hour. This is also how a kit bought below gets used, on a later call.
        if (find_items_of_type(character, ITEM_TYPE_REPAIR_KIT, FIND_IN_OWN, FIND_FIRST) != 0) {
            find_worn_equipment(character, 1);
            return 0;
        }
        // Both ends count, so the walk to the store is open from 9:00 until the end of hour 18.
        // The arms shop branch has no such limit.
        if (g_clock_hour < REPAIR_HOUR_FIRST || g_clock_hour > REPAIR_HOUR_LAST) return 0;
        const int store = first_building_of_type(place, BUILDING_GENERAL_STORE);
        if (store == 0 || shop_sells(store, character, 0, ITEM_TYPE_REPAIR_KIT) != 1) {
            find_worn_equipment(character, 1);
            return 0;
        }
        goal = make_location(MAP_KIND_INTERIOR, SMITHY_CELL, store);
    }
    bool near = false;
    if (walk_to(character, goal, near)) return 1;
    if (!near) return 0;
    if (arms != 0) {
        for (int k = 0; k < REPAIRS_PER_VISIT; ++k) {
            const int item = find_worn_equipment(character, 0);
            // A refused repair must end the loop, since find_worn_equipment would return the same
            // first worn item again. Six rounds match the six equipment slots.
            if (item == 0 || repair_at_smithy(character, item) != 1) break;
        }
    } else {
        buy_needed_items(character, 0, ITEM_TYPE_REPAIR_KIT, 1);
    }
    return 0;
}

int repair_at_smithy(int character, int item) {
    if (!is_character_id(character) || !valid_item(item)) return 0;
    int map = 0, kind = 0, cell = 0;
    decode_location(g_characters[character].location, map, kind, cell);
    if (kind != MAP_KIND_INTERIOR || !is_interior_row(map)) return 0;
    int smith = g_interiors[map].lord;
    const int serving = get_place_keeper(MAP_KIND_INTERIOR, map);
    // A keeper on duty takes precedence over the building's lord, who is only the fallback.
    if (is_character_id(serving)) smith = serving;
    if (!is_character_id(smith) || smith == character) return 0;
    // Checked before repair_item, so a customer who cannot pay leaves with nothing changed; gold
    // equal to the fee is enough.
    if (g_characters[character].gold < get_repair_cost(character, item, REPAIR_PAID)) return 0;
    repair_item(REPAIR_PAID, item, character, smith);
    repair_lines(character, smith, item, LINE_REPAIR_SMITH);
    return 1;
}

int go_to_force_repair_spot(int character) {
    if (!is_character_id(character)) return 0;
    const int place = get_location_place(g_characters[character].location);
    const int ruler = get_force_ruler(character);
    if (place <= 0 || ruler == 0 || area_place_row(place).ruler != ruler) return 0;
    int spot = 0;
    switch (area_place_row(place).kind) {
        case PLACE_KIND_CASTLE: {
            // A castle has no spot of its own; its child settlement's is used, and without one the
            // trip is dropped.
            const int settlement = find_child_place_kind2(place);
            if (settlement > 0) spot = make_location(MAP_KIND_AREA, SETTLEMENT_REPAIR_CELL, settlement);
            break;
        }
        case PLACE_KIND_SETTLEMENT: spot = make_location(MAP_KIND_AREA, SETTLEMENT_REPAIR_CELL, place); break;
        case PLACE_KIND_TOWN: {
            const int b = first_building_of_type(place, BUILDING_REPAIR_SPOT);
            if (b > 0) spot = make_location(MAP_KIND_INTERIOR, TOWN_REPAIR_CELL, b);
            break;
        }
        default: break;
    }
    if (spot == 0) return 0;
    bool near = false;
    if (walk_to(character, spot, near)) return 1;
    if (!near) return 0;
    // repair_for_free reports no failure, so the count alone bounds the loop if an item stays
    // worn.
    for (int k = 0; k < REPAIRS_PER_VISIT; ++k) {
        const int item = find_worn_equipment(character, 0);
        if (item == 0) break;
        repair_for_free(item, character);
    }
    return 0;
}

void repair_for_free(int item, int character) {
    if (!is_character_id(character) || !valid_item(item)) return;
    repair_item(REPAIR_FREE, item, character, 0);
    if (!player_on_same_map(character)) return;
    // Needed only for the spoken lines, hence searched after the repair and only with the player
    // on the map. If it stays 0 the item is mended all the same.
    int smith = 0;
    for (int c = 1; c <= CHARACTER_LAST && smith == 0; ++c)
        if (g_characters[c].identity == FORCE_SMITH_IDENTITY && g_characters[c].serial == STAFF_SERIAL)
            smith = c;
    repair_lines(character, smith, item, LINE_REPAIR_FREE_SMITH);
}

int request_party_errand(int member, int kind) {
    if (!is_character_id(member) || !is_character_id(g_player) || member == g_player) return 0;
    CharacterRecord& ch = g_characters[member];
    if (ch.party != g_player) return 0;
    if (g_clock_hour < REQUEST_HOUR_FIRST || g_clock_hour > REQUEST_HOUR_LAST) return 0;
    CharacterStatsRecord& st = g_character_stats[member];
    // A units pair other than 0 means a recent request of whatever kind, so asking for food also
    // holds back a repair request.
    if (units_pair(st.countdowns) != 0 || character_activity(ch) != 0) return 0;
    const int place_kind = area_place_row(get_location_place(ch.location)).kind;
    if (place_kind != PLACE_KIND_CASTLE && place_kind != PLACE_KIND_TOWN) return 0;
    const char* text = nullptr;
    int line = 0;
    switch (kind) {
        case ERRAND_REQUEST_REPAIR:
            // The text starts with a particle because the member's name is put in front of it in
            // the log.
            text = "は装備の修理をしたいようです。", line = LINE_REQUEST_REPAIR;
            break;
        case ERRAND_REQUEST_FOOD: text = "は食料が買いたいようです。", line = LINE_REQUEST_FOOD; break;
        case ERRAND_REQUEST_MEDICINE: text = "は薬を買いたいようです。", line = LINE_REQUEST_MEDICINE; break;
        default: return 0;
    }
    play_se(SE_PARTY_REQUEST, SE_MODE_NORMAL);
    add_speech_bubble(member, g_player, "0", 0, line, 1);
    // Marked only once the member has really asked; the refusals above leave the countdown
    // untouched.
    st.countdowns = set_units_pair(st.countdowns, 1);
    char log[128];
    std::snprintf(log, sizeof log, "%s%s", g_character_names[member], text);
    add_log_message(LOG_KIND_EVENT, log);
    return 1;
}
