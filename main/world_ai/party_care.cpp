/*
 * Gives one character a turn of looking after its party in the field. run_party_care turns away
 * resting characters and quiet places, then calls care_for_party once per need; that picks the
 * neediest member and passes it to apply_care, which tries the character's own arts, then food for
 * its own ST, then the arts its items grant. An item's art is first copied into slot 20, used from
 * there and cleared again, and the light and ward steps work the same way. Slot 20 is shared by
 * all these steps, so a character can have just one item art loaded at a time.
 */
#include "world_ai/party_care.h"

#include <cstdlib>

#include "field/model/location.h"
#include "field/model/place_hierarchy.h"
#include "items/arts.h"
#include "items/chests.h"
#include "items/field_arts.h"
#include "items/item_tables.h"
#include "state/characters.h"
#include "state/digits.h"
#include "state/field.h"
#include "state/items.h"
#include "state/location_code.h"
#include "state/talk.h"

namespace {

constexpr int TEMP_SLOT = 20;  // the temporary art slot items are used through
constexpr int CARE_ART_SLOTS = 8;
constexpr int DAY_FIRST_HOUR = 6;
constexpr int DAY_LAST_HOUR = 18;
constexpr int WARD_COUNTER_LIMIT = 50;
constexpr int DANGER_BLOCK_PIXELS = 1024;
constexpr int DANGER_BLOCKS_A_ROW = 32;
constexpr int EFFECT_HP = 1, EFFECT_MP = 2, EFFECT_ST = 3, EFFECT_REVIVE = 14;
constexpr int HEALING_POWER_MIN = 70;

int karma_of(const CharacterRecord& c) { return millions_part(c.personality); }
int ego_of(const CharacterRecord& c) { return ten_thousands_pair(c.personality); }

// The members of the character's leader's party; 0 ends the list.
const int* party_of(int character) {
    // Static, so the pointer handed back stays valid after the return. Its first entry is 0, so
    // without a valid leader the loops over the members end at once and care_for_party picks
    // nobody, not even the character itself.
    static const int NONE[PARTY_SLOTS] = {};
    const int leader = g_characters[character].party;
    return is_character_id(leader) ? g_parties[leader].members : NONE;
}

void clear_temp_slot(int character) {
    clear_art_record(g_art_names[character][TEMP_SLOT], &g_arts[character][TEMP_SLOT],
                     g_art_descriptions[character][TEMP_SLOT]);
}

// The art an item grants (units group of its trait int), 0 when none.
int item_art(const ItemRecord& item) {
    // The range test and the check for a filled master row let callers index the art tables with
    // any nonzero result.
    const int art = units_group(item.traits_art);
    return art >= 1 && art <= ART_TYPE_LAST && g_art_types[art].art_type != 0 ? art : 0;
}

// Copies the master row of the item's art into slot 20 and links the item to it.
void load_item_art(int character, int item, int art) {
    copy_art_record(g_art_type_names[art], &g_arts[character][TEMP_SLOT], g_art_names[character][TEMP_SLOT],
                    g_art_descriptions[character][TEMP_SLOT], &g_art_types[art],
                    g_art_type_descriptions[art]);
    g_arts[character][TEMP_SLOT].item = item;
}

// Uses the first own item of the type that grants an art, through slot 20, on the party or
// the character itself (a world character never brings up the player's target menu).
int use_own_item_of_type(int character, int type) {
    const CharacterItemsRecord& items = g_character_items[character];
    for (int k = 0; k < OWN_ITEM_SLOTS; ++k) {
        const int item = items.own[k];
        if (item == 0) break;
        if (!is_item_row(item) || g_items[item].type != type) continue;
        const int art = item_art(g_items[item]);
        if (art == 0) continue;
        load_item_art(character, item, art);
        int used = 0;
        // The first item of the type that has an art settles the call: if that art can't be used
        // now, the result is 0 and later items are not tried. The slot is cleared either way.
        if (can_use_art_slot(character, TEMP_SLOT) == ART_USABLE) {
            cast_care_art(TEMP_SLOT, character, character);
            used = 1;
        }
        clear_temp_slot(character);
        return used;
    }
    return 0;
}

// The place row of an area map or interior location, nullptr on the world map.
const PlaceRecord* place_of(int map, int kind) {
    if (kind == MAP_KIND_AREA) return is_area_place_row(map) ? &g_area_places[map] : nullptr;
    if (kind == MAP_KIND_INTERIOR) return is_interior_row(map) ? &g_interiors[map] : nullptr;
    return nullptr;
}

// The danger level of the world block holding a world cell.
int world_danger_level(int cell) {
    // A cell off the world map counts as level 0, which use_ward_item takes as no danger.
    if (cell < 0 || cell >= WORLD_MAP_CELLS) return 0;
    int y = 0, x = 0;
    cell_to_pixel(MAP_KIND_WORLD, cell, y, x);
    // Blocks are numbered row by row, 32 to a row: pixel y 2500, x 5000 lies in row 2, column 4,
    // which is block 2 * 32 + 4 = 68.
    const int block = y / DANGER_BLOCK_PIXELS * DANGER_BLOCKS_A_ROW + x / DANGER_BLOCK_PIXELS;
    if (block < 0 || block >= DANGER_GRID_INTS) return 0;
    return thousands_group(g_danger_grid[block]);
}

}  // namespace

void cast_care_art(int slot, int character, int target) {
    const int area = art_area_kind(g_arts[character][slot]);
    // use_field_art gets no target, so the member chosen by care_for_party matters only for area
    // kinds outside 1 to 8.
    if (area >= 1 && area <= 8)
        use_field_art(character, slot);
    else
        use_art_on_target(character, target, slot);
}

int try_care_art(int slot, int character, int target, int need, int count) {
    if (!is_character_id(character) || slot < 0 || slot >= ART_SLOTS) return 0;
    const ArtRecord& art = g_arts[character][slot];
    if (!is_art_filled(art)) return 0;
    const int area = art_area_kind(art);
    // Arts of area kinds 2 to 5 are held back unless at least two members are in need.
    if (area >= 2 && area <= 5 && count < 2) return 0;
    if (can_use_art_slot(character, slot) != ART_USABLE) return 0;
    // An art carries up to four support codes and one match is enough. Only HP healing also asks
    // for a minimum power, so an art of power 69 is passed over for HP but could still serve
    // another need through a second code.
    for (int k = 0; k < 4; ++k) {
        const int effect = art_support_code(art, k);
        const bool match = (need == CARE_NEED_HP && effect == EFFECT_HP && art.power >= HEALING_POWER_MIN) ||
                           (need == CARE_NEED_MP && effect == EFFECT_MP) ||
                           (need == CARE_NEED_OWN_ST && effect == EFFECT_ST) ||
                           (need == CARE_NEED_REVIVE && effect == EFFECT_REVIVE);
        if (match) {
            cast_care_art(slot, character, target);
            return 1;
        }
    }
    return 0;
}

int apply_care(int character, int target, int need, int count) {
    if (!is_character_id(character) || !is_character_id(target)) return 0;
    // Only slots 0 to 7 are searched here, so slot 20 is never mistaken for one of the character's
    // own arts.
    for (int slot = 0; slot < CARE_ART_SLOTS; ++slot)
        if (is_art_filled(g_arts[character][slot]) && try_care_art(slot, character, target, need, count) == 1)
            return 1;
    const CharacterItemsRecord& items = g_character_items[character];
    if (need == CARE_NEED_OWN_ST) {
        for (int k = 0; k < OWN_ITEM_SLOTS; ++k) {
            const int item = items.own[k];
            if (item == 0) break;
            if (!is_item_row(item)) continue;
            const ItemRecord& row = g_items[item];
            // Food is eaten directly, without slot 20, and must restore at least 50 ST. The return
            // right after eating also means the loop never goes on over an item list that the meal
            // may have changed.
            if (row.kind == ITEM_KIND_FOOD && row.bonus_st > 49) {
                eat_item(character, item, 0);
                return 1;
            }
        }
    }
    for (int k = 0; k < OWN_ITEM_SLOTS; ++k) {
        const int item = items.own[k];
        if (item == 0) break;
        if (!is_item_row(item)) continue;
        const int art = item_art(g_items[item]);
        if (art == 0) continue;
        load_item_art(character, item, art);
        // Unlike use_own_item_of_type, an art that doesn't fit the need or can't be used now
        // doesn't end the search; the slot is cleared and the next item is tried.
        const int used = try_care_art(TEMP_SLOT, character, target, need, count);
        clear_temp_slot(character);
        if (used == 1) return 1;
    }
    return 0;
}

int care_for_party(int character, int need) {
    if (!is_character_id(character) || need < CARE_NEED_HP || need > CARE_NEED_REVIVE) return 0;
    const CharacterRecord& self = g_characters[character];
    const int* members = party_of(character);
    int chosen = 0, best = -1, count = 0;
    for (int k = 0; k < PARTY_SLOTS; ++k) {
        const int m = members[k];
        if (m == 0) break;
        if (!is_character_id(m)) continue;
        const CharacterStatsRecord& st = g_character_stats[m];
        const bool down = st.current_hp <= 0;
        // Members without HP are left to the revival pass, so they neither get chosen for the
        // other needs nor raise count.
        if (down && need != CARE_NEED_REVIVE) continue;
        int amount = 0;
        switch (need) {
            case CARE_NEED_HP:
                // The limits are inclusive and compared as products to avoid rounding: 70 of 100
                // HP still counts as in need, 71 doesn't. MP uses 20 percent and ST 50 percent in
                // the same way.
                if (st.current_hp * 100 > st.max_hp * 70) continue;
                amount = st.max_hp - st.current_hp;
                break;
            case CARE_NEED_MP:
                if (st.current_mp * 100 > st.max_mp * 20) continue;
                amount = st.max_mp - st.current_mp;
                break;
            case CARE_NEED_OWN_ST:
                if (m != character || st.current_st * 100 > st.max_st * 50) continue;
                amount = st.max_st - st.current_st;
                break;
            default:
                // Only CARE_NEED_REVIVE gets here, because the range of need was checked on entry.
                // A higher level makes a fallen member more urgent.
                if (!down) continue;
                amount = g_characters[m].level + 100;
                break;
        }
        // Catches a member whose maximum is 0, which passes the percentage test with nothing to
        // restore.
        if (amount < 1) continue;
        // The weight is a percentage of the missing amount. An ego of 3 gives the character itself
        // 100; a karma gap of 40 gives another member 159, so 50 missing HP count as 79. A gap of
        // 190 or more falls below 10 and the member is ignored.
        const int weight = m == character ? (ego_of(self) + 7) * 10
                                          : 199 - std::abs(karma_of(self) - karma_of(g_characters[m]));
        if (weight < 10) continue;
        const int weighted = amount * weight / 100;
        ++count;
        // Since best starts at -1, a need that rounds down to 0 can still be chosen. On a tie the
        // earlier member stays.
        if (weighted > best) best = weighted, chosen = m;
    }
    if (chosen == 0) return 0;
    return apply_care(character, chosen, need, count);
}

int use_light_item(int character) {
    if (!is_character_id(character)) return 0;
    int map = 0, kind = 0, cell = 0;
    decode_location(g_characters[character].location, map, kind, cell);
    const bool day = g_clock_hour >= DAY_FIRST_HOUR && g_clock_hour <= DAY_LAST_HOUR;
    if (kind == MAP_KIND_WORLD) {
        if (day) return 0;
    } else {
        const PlaceRecord* place = place_of(map, kind);
        if (place == nullptr) return 0;
        // Dark means that the last two digits of the millions part are 0 while the ten-thousands
        // pair is not.
        const bool dark = millions_part(place->light) % 100 == 0 && ten_thousands_pair(place->light) != 0;
        if (day && !dark) return 0;
        if (millions_part(place->monsters) == 0) return 0;
    }
    const int* members = party_of(character);
    // One member who already gives light is enough for the whole party.
    for (int k = 0; k < PARTY_SLOTS && members[k] != 0; ++k)
        if (is_character_id(members[k]) && character_light(g_characters[members[k]]) > 0) return 0;
    return use_own_item_of_type(character, ITEM_TYPE_LIGHT);
}

int use_ward_item(int character) {
    if (!is_character_id(character)) return 0;
    const CharacterRecord& ch = g_characters[character];
    if (ch.task > 0 && ch.task < TASK_ROWS) {
        const int task = task_kind(g_tasks[ch.task]);
        if (task == TASK_KIND_EXTERMINATION || task == TASK_KIND_PATROL || task == TASK_KIND_CLEAR_LAIR ||
            task == TASK_KIND_ERRAND_PATROL)
            return 0;
    }
    if (character_march_kind(ch) > 0) return 0;
    // The counter is read from the party's leader, so members share it; a character without a
    // valid leader uses its own. A value of exactly 50 still allows a new ward.
    const int leader = is_character_id(ch.party) ? ch.party : character;
    if (character_status(g_characters[leader], STATUS_ENC) > WARD_COUNTER_LIMIT) return 0;
    // On an area map or in an interior the pixel position says nothing about the world, so
    // the danger of the block holding the top place's world entrance counts there.
    int map = 0, kind = 0, cell = 0;
    decode_location(ch.location, map, kind, cell);
    int world_cell = cell;
    if (kind != MAP_KIND_WORLD) {
        const int top = get_location_place(ch.location);
        if (top == 0) return 0;
        world_cell = area_place_row(top).site;
        if (world_cell < 0 || world_cell > 999999) return 0;
    }
    if (world_danger_level(world_cell) == 0) return 0;
    return use_own_item_of_type(character, ITEM_TYPE_WARD);
}

void run_party_care(int character) {
    if (!is_character_id(character)) return;
    const CharacterRecord& ch = g_characters[character];
    const int activity = character_activity(ch);
    if (activity >= ACTIVITY_ASLEEP && activity <= ACTIVITY_EATING) return;
    int map = 0, kind = 0, cell = 0;
    decode_location(ch.location, map, kind, cell);
    if (kind == MAP_KIND_INTERIOR) return;
    if (kind == MAP_KIND_AREA) {
        const PlaceRecord* place = place_of(map, kind);
        // The world map has no place row to test, so there the turn goes on.
        if (place == nullptr || place->monsters == 0) return;
    }
    // Each pass makes its own choice and stops after one use, so a single turn can give care up to
    // four times. Revival goes first, as the later passes skip whoever is still down.
    care_for_party(character, CARE_NEED_REVIVE);
    care_for_party(character, CARE_NEED_MP);
    care_for_party(character, CARE_NEED_HP);
    care_for_party(character, CARE_NEED_OWN_ST);
    clear_temp_slot(character);
    use_light_item(character);
    use_ward_item(character);
}
