/*
 * Puts items on the map as chests, fills treasure chests, and lets characters eat. A dropped item
 * goes through place_chest, which tries the asked cell and its neighbours and then hands over to
 * drop_item_at_random_cell; that one calls place_chest back with moving forbidden, so the search
 * ends. A placed item and its map object point at each other, the item's owner holding the object
 * and the object's link the item. Each change of container and owner here stands between
 * untally_item and tally_item.
 */
#include "items/chests.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "characters/derived_stats.h"
#include "characters/organisation.h"
#include "characters/trait_queries.h"
#include "field/model/allocators.h"
#include "field/model/location.h"
#include "field/model/passability.h"
#include "field/model/places.h"
#include "field/scene/map_effects.h"
#include "items/item_ops.h"
#include "items/item_tables.h"
#include "items/item_value.h"
#include "kit.h"
#include "shell/numbers.h"
#include "shell/text_buffers.h"
#include "shell/message_log.h"
#include "shell/sound_effects.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/map_objects.h"
#include "talk/character_events.h"

namespace {

constexpr int EATING_HEAR_PIXELS = 256;
constexpr int SMALL_EATER_PERCENT = 70;
constexpr int SMALL_EATER_VIT_STATUS = 70;

bool is_live_item(int item) { return is_item_row(item) && g_items[item].type > 0; }

// A cell that lies on its map and whose map exists.
bool is_cell_on_map(int map, int kind, int cell) {
    return cell >= 0 && cell < map_cell_count(kind) && find_map_cell(map, kind, cell) != nullptr;
}

// The free cell among the eight neighbours of a blocked cell, in the order up, down, left,
// right, up-left, up-right, down-left, down-right; -1 when all are blocked. A neighbour
// across a row end or outside the map is not tried.
int free_neighbour(int map, int kind, int cell) {
    const int w = map_width(kind);
    const int cells = map_cell_count(kind);
    if (w <= 0) return -1;
    const int column = cell % w;
    struct Step {
        int dy, dx;
    };
    constexpr Step STEPS[8] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
    for (const Step& s : STEPS) {
        // Without this test a step left from cell 20 on a map 10 wide would reach cell 19, the far
        // end of the row above.
        if ((s.dx < 0 && column == 0) || (s.dx > 0 && column == w - 1)) continue;
        const int next = cell + s.dy * w + s.dx;
        if (next < 0 || next >= cells) continue;
        if (is_cell_blocked(next, PASS_MODE_WALK, map, 0, kind) == 0) return next;
    }
    return -1;
}

// Adds the object to the visible-object list at its first free entry; the last entry
// stays the list's terminator.
void append_visible_object(int object) {
    for (int i = 0; i < VISIBLE_MAP_OBJECT_INTS - 1; ++i) {
        if (g_visible_map_objects[i] <= 0) {
            g_visible_map_objects[i] = object;
            return;
        }
    }
}

// Returns the location where the chest ended up, or 0. On 0 the item may still exist, as after a
// failed allocation, or be deleted, as when no cell is free.
int place_chest(int item, int location, int locked, int level, bool may_move) {
    if (!is_live_item(item)) return 0;
    int map = 0, kind = 0, cell = 0;
    decode_location(location, map, kind, cell);
    if (!is_cell_on_map(map, kind, cell)) return 0;

    const int object = alloc_map_object();
    if (object <= 0) return 0;

    // A locked chest gets 70 to 130 percent of level on top of CHEST_LOCK_BASE, so level 20 adds
    // 14 to 26. An unlocked one keeps 0, and its code is then exactly CHEST_CODE.
    int lock = 0;
    // In 64 bits: a level from a damaged rank gives the strongest lock, not an overflow.
    if (locked == 1)
        lock = static_cast<int>(std::clamp<int64_t>(
            int64_t{level} * (GetRand(60) + 70) / 100 + CHEST_LOCK_BASE, 0, CHEST_LOCK_MAX));

    if (is_cell_blocked(cell, PASS_MODE_WALK, map, 0, kind) != 0) {
        const int next = free_neighbour(map, kind, cell);
        if (next < 0) {
            // The claimed row is still free (code 0): nothing to give back.
            if (!may_move) {
                delete_item(item);
                return 0;
            }
            return drop_item_at_random_cell(cell, map, kind, item, locked, level);
        }
        cell = next;
        location = make_location(kind, cell, map);
    }

    // Writing the code is what takes the row, so it waits until no exit is left that would have to
    // free it.
    MapObjectRecord& o = g_map_objects[object];
    o.code = CHEST_CODE + lock;
    o.draw_offset = MAP_OBJECT_NO_OFFSET;
    o.picture = CHEST_PICTURE;
    o.location = location;
    o.scale = MAP_OBJECT_NATURAL_SCALE;
    o.tint = MAP_OBJECT_OPAQUE_WHITE;
    o.link = item;

    ItemRecord& it = g_items[item];
    const int rarity = it.rarity;
    // In 64 bits: an item type's rarity from a damaged data file can lie near the int's ends.
    int64_t chance = int64_t{rarity} * 20 + 200;
    // The chance is out of about a thousand: rarity 3 gives 260, or 520 for equipment. Rarity 8
    // and above calls set_chest_trap without this draw.
    if (is_equipment_kind(it.kind)) chance *= 2;
    if (rarity >= 8 || GetRand(1000) < chance) set_chest_trap(object, rarity);

    set_cell_object(map, cell, object, kind);
    if (is_same_map(location, player_location()) == 1) append_visible_object(object);

    // Taken off the tally under its old container and owner, and counted again once both are new.
    untally_item(item);
    set_item_container(it, CONTAINER_ON_MAP, is_item_settled(it) ? 1 : 0);
    it.owner = object;
    tally_item(item);
    return location;
}

}  // namespace

int eat_item(int character, int item, int context) {
    if (!is_character_id(character) || !is_live_item(item)) return 0;
    CharacterRecord& ch = g_characters[character];
    CharacterStatsRecord& st = g_character_stats[character];
    ItemRecord& food = g_items[item];

    // Food reuses the bonus fields: bonus_hp is the hunger relief, bonus_str the length of the
    // buff and bonus_vit its kind.
    int relief = food.bonus_hp;
    // A small eater's VIT status is set to 70, not raised by it, and a relief of 50 shrinks to 35.
    if (find_trait(character, TRAIT_SMALL_EATER) != -1) {
        set_character_status(ch, STATUS_VIT, SMALL_EATER_VIT_STATUS);
        relief = relief * SMALL_EATER_PERCENT / 100;
    }
    set_character_needs(ch, std::clamp(character_hunger(ch) - relief, 0, HUNGER_MAX),
                        character_sleepiness(ch));

    // std::clamp needs an upper bound that is not below the lower one, hence the inner max against
    // a negative maximum.
    st.current_mp = std::clamp(st.current_mp + food.bonus_mp, 0, std::max(0, st.max_mp));
    st.current_st = std::clamp(st.current_st + food.bonus_st, 0, std::max(0, st.max_st));

    const int duration = food.bonus_str;
    const int buff = food.bonus_vit;
    if (duration > 0 && buff >= 1 && buff <= FOOD_BUFF_KIND_LAST)
        set_character_food_buff(ch, std::min(duration, 999), buff);

    const bool in_party = is_in_player_party(character) == 1;
    if (in_party) {
        play_se(SE_EATING, SE_MODE_LET_SOUND);
        add_speech_bubble(character, 0, "0", 0, LINE_EATING, 1);
    } else {
        const int d = location_distance(ch.location, player_location());
        if (d >= 0 && d <= EATING_HEAR_PIXELS) {
            if (context == EAT_SOUND_DIRECT) {
                play_se(SE_EATING, SE_MODE_LET_SOUND);
            } else if (context == EAT_SOUND_MAP_EFFECT) {
                // The sound is left to a map effect at the eater's location; with no free row it
                // is dropped, but the bubble still follows.
                const int slot = alloc_map_effect();
                if (slot > 0) {
                    MapEffectRecord& e = g_map_effects[slot];
                    e.kind = MAP_EFFECT_KIND_DELAYED_SOUND;
                    e.layer = 1;
                    e.lifetime = 1;
                    e.param_a = 1;
                    e.param_b = ch.location;
                    e.sound = SE_EATING;
                }
            }
            add_speech_bubble(character, 0, "0", 0, LINE_EATING, 0);
        }
    }

    // Must come before the durability step, since delete_item may take away the row whose name and
    // container are read here.
    if (get_container_kind(food) == CONTAINER_SHARED_BAG && in_party && character != g_player) {
        char line[128];
        char name[ITEM_NAME_BYTES + 1];
        copy_text_bounded(line, 64, g_character_names[character], NAME_BYTES);
        concat_string("が共有品の", line, line, 128);
        copy_text_bounded(name, sizeof name, g_item_names[item], ITEM_NAME_BYTES);
        concat_string(name, line, line, 128);
        concat_string("を食べました。", line, line, 128);
        add_log_message(LOG_KIND_EVENT, line);
    }

    // Each meal costs one point of durability, so a single-use item with 3 lasts three meals.
    // Other items are not worn down.
    if (is_single_use(food)) {
        set_durability_current(food, get_durability_current(food) - 1);
        if (get_durability_current(food) < 1) delete_item(item);
    }
    compute_derived_stats(character, 1);
    return 1;
}

int drop_item_on_map(int item, int location, int locked, int level) {
    return place_chest(item, location, locked, level, true);
}

// A positive hint asks for the nearest free cell, 0 or less for a random one. An unknown map kind
// leaves cell at 0, which counts as no cell found and deletes the item.
int drop_item_at_random_cell(int cell_hint, int map, int map_kind, int item, int locked, int level) {
    if (!is_live_item(item)) return 0;
    int cell = 0;
    if (cell_hint > 0) {
        switch (map_kind) {
            case MAP_KIND_WORLD: cell = nearest_free_world_cell(cell_hint); break;
            case MAP_KIND_AREA: cell = nearest_free_area_cell(map, cell_hint); break;
            case MAP_KIND_INTERIOR: cell = nearest_free_interior_cell(map, cell_hint); break;
            default: break;
        }
    } else {
        switch (map_kind) {
            case MAP_KIND_WORLD: cell = pick_random_free_world_cell(); break;
            case MAP_KIND_AREA: cell = pick_random_free_area_cell(map); break;
            case MAP_KIND_INTERIOR: cell = pick_random_free_interior_cell(map); break;
            default: break;
        }
    }
    if (cell <= 0 || !is_cell_on_map(map, map_kind, cell)) {
        delete_item(item);
        return 0;
    }
    return place_chest(item, make_location(map_kind, cell, map), locked, level, false);
}

void fill_treasure_chest(int object) {
    if (object < 1 || object >= MAP_OBJECT_ROWS) return;
    MapObjectRecord& chest = g_map_objects[object];
    int map = 0, kind = 0, cell = 0;
    decode_location(chest.location, map, kind, cell);
    // 5 x the depth (the place's rank + 1; 1 on the world map).
    int depth_level = 0;
    if (kind == MAP_KIND_WORLD)
        depth_level = 5;
    else if (kind == MAP_KIND_AREA && map >= 0 && map < AREA_PLACE_ROWS)
        depth_level = scaled_place_rank(g_area_places[map].rank, 5, 5);
    else if (kind == MAP_KIND_INTERIOR && map >= 0 && map < INTERIOR_ROWS)
        depth_level = scaled_place_rank(g_interiors[map].rank, 5, 5);

    const int spread = ten_thousands_pair(chest.extra);
    const int category = hundreds_pair(chest.extra);
    if (category > CHEST_CATEGORY_LAST) return;
    const int f = spread > 0 ? GetRand(spread) : 0;
    // roll_item_properties follows, and bonuses left by a crafter must not reach the chest's item.
    for (int& bonus : g_roll_bonuses) bonus = 0;

    // On the world map a spread of 3 gives level 5, 10, 15 or 20, since f runs from 0 to the
    // spread itself.
    const int level = clamp_to_int(5 * int64_t{f} + depth_level);
    const int type = pick_random_item_type(level, category, 0);
    if (type <= 0) return;
    const int item = create_item(type, 0, CREATE_ITEM_UNPLACED);
    if (item <= 0) return;
    roll_item_properties(item, level, 0);
    ItemRecord& it = g_items[item];
    untally_item(item);
    set_item_container(it, CONTAINER_ON_MAP, is_item_settled(it) ? 1 : 0);
    it.owner = object;
    tally_item(item);
    chest.link = item;
    // Done last because the trap depends on the item's rarity; a trap already chosen stays.
    if (millions_part(chest.extra) == CHEST_TRAP_UNCHOSEN) set_chest_trap(object, it.rarity);
}

// The draw gives 0 to 10 with 100 outcomes each. On rarity below 4 the values 4 to 6 turn into 2,
// which then covers 400 of the 1100 outcomes.
void set_chest_trap(int object, int rarity) {
    if (object < 1 || object >= MAP_OBJECT_ROWS) return;
    int trap = GetRand(1099) / 100;
    if (trap >= 4 && trap <= 6 && rarity < 4) trap = 2;
    MapObjectRecord& o = g_map_objects[object];
    // Replaces the millions alone, so the spread and category read by fill_treasure_chest survive.
    o.extra = set_millions_part(o.extra, trap);
}
