/*
 * Keeps the soldier unit table and makes places pay for changes to it. A unit packs its type and
 * owner into one number, the owner being a character or a garrison place; a character's follower
 * list records the same ownership again, so creating and deleting a unit update both.
 * can_raise_unit_type tests the full set of conditions, while raising and promoting test only the
 * Gold among them again, so a caller that wants the rest enforced asks it first. Materials come
 * from the recipes of the type's equipment, are checked against the store list and are then
 * deleted item by item.
 */
#include "government/soldier_units.h"

#include "field/model/allocators.h"
#include "field/model/places.h"
#include "items/item_ops.h"
#include "items/item_tables.h"
#include "items/recipes.h"
#include "shell/text_buffers.h"
#include "shell/message_log.h"
#include "shell/sound_effects.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/items.h"

namespace {

constexpr int SE_SHORTFALL = 96;  // a raise or a payment that could not be made

constexpr int RAISE_RESOURCE = 10;
constexpr int PROMOTE_RESOURCE = 5;
constexpr int TRAIN_RESOURCE = 5;
constexpr int RESOURCE_MAX = 999;
// At namespace scope because unit_type_row hands out a reference to it, which must outlive the
// call.
constexpr UnitTypeRecord EMPTY_UNIT_TYPE{};

// The row has to exist both as an area place and as a store list, since the functions below index
// both tables with it.
bool is_place(int place) { return place >= 1 && place <= AREA_PLACE_LAST && place < PLACE_STORE_ROWS; }
bool is_unit(int unit) { return unit >= 1 && unit <= SOLDIER_UNIT_LAST; }

// SLv is kept in hundredths: a stored 2550 is whole level 25.
int whole_soldier_level(int place) { return get_place_value(place, PLACE_VALUE_SOLDIER_LEVEL) / 100; }

// A place with 3 Resource that pays 10 ends at 0, not -7. The functions that pay do not test the
// Resource themselves, so the floor here is what keeps it from going negative.
void spend_resource(int place, int amount) {
    int left = get_place_resource(place) - amount;
    set_place_resource(place, left < 0 ? 0 : left > RESOURCE_MAX ? RESOURCE_MAX : left);
}

// The test for g_player above 0 keeps a place without a lord from counting as the player's while
// no player is set.
bool lord_is_player(int place) { return g_area_places[place].lord == g_player && g_player > 0; }

// Material item type and amount of one recipe ingredient word.
int ingredient_material(int word) { return millions_part(word); }
int ingredient_amount(int word) { return thousands_group(word); }

const RecipeRecord* recipe_of(int item_type) {
    if (item_type < 1 || item_type >= ITEM_TYPE_ROWS) return nullptr;
    return &g_recipes[item_type];
}

// Counts the unlocked store items of a material in the place's list, up to its first empty
// slot; true once `amount` (at least 1) are seen.
bool store_holds(int place, int material, int amount) {
    const int need = amount < 1 ? 1 : amount;
    int seen = 0;
    const int* list = g_place_stores[place];
    for (int k = 0; k < PLACE_STORE_SLOTS; ++k) {
        const int item = list[k];
        // Items behind a gap are not seen until compact_place_store or a rebuild closes it.
        if (item < 1) break;
        if (item > ITEM_LAST_ROW) continue;
        const ItemRecord& it = g_items[item];
        // The list is only an index and may still name an item that has left, so the item's own
        // row decides.
        if (it.type != material || get_container_kind(it) != CONTAINER_PLACE_STORE || it.owner != place ||
            is_item_locked(it))
            continue;
        if (++seen >= need) return true;
    }
    return false;
}

}  // namespace

const UnitTypeRecord& unit_type_row(int unit_type) {
    if (unit_type < 1 || unit_type > UNIT_TYPE_LAST) return EMPTY_UNIT_TYPE;
    return g_unit_types[unit_type];
}

int create_soldier_unit(int owner, int unit_type, int mode) {
    if (unit_type < 1 || unit_type > UNIT_TYPE_LAST) return 0;
    const bool garrison = mode == UNIT_MODE_GARRISON;
    // Only garrison mode reads owner as a place row; with every other mode it must be a character
    // id.
    if (garrison ? !is_place(owner) : (owner < 1 || owner > CHARACTER_LAST)) return 0;
    const int unit = find_free_unit_row();
    if (unit == 0) return 0;
    SoldierUnitRecord& row = g_soldier_units[unit];
    row = SoldierUnitRecord{};
    int level = 0;
    if (garrison) {
        set_soldier_unit_type_owner(unit, unit_type * 10000 + GARRISON_OWNER_BASE + owner);
        level = whole_soldier_level(owner);
    } else {
        // Type 12 of character 345 is stored as 120345. An owner of 10000 or more would spill into
        // the type digits.
        set_soldier_unit_type_owner(unit, unit_type * 10000 + owner);
        FollowerListRecord& followers = g_followers[owner];
        for (int s = 0; s < FOLLOWER_SLOTS; ++s) {
            if (followers.units[s] != 0) continue;
            followers.units[s] = unit;
            // The count moves only together with a slot, here and in delete_soldier_unit, so that
            // it keeps matching the used slots.
            followers.count += 1;
            break;
        }
        level = g_unit_types[unit_type].level;
        if (mode == UNIT_MODE_MERCENARY) row.status = UNIT_KIND_MERCENARY * 10000;
    }
    // The level is added onto the word for full HP, MP and ST, so it is held to two digits: an SLv
    // of 12000 gives 120, which is stored as 99.
    if (level < 0) level = 0;
    if (level > 99) level = 99;
    row.condition = NEW_UNIT_CONDITION + level;
    return unit;
}

void delete_soldier_unit(int unit) {
    if (!is_unit(unit)) return;
    SoldierUnitRecord& row = g_soldier_units[unit];
    // Read before the row is emptied, because the follower list is found through the owner.
    const int owner = soldier_unit_owner(row);
    set_soldier_unit_type_owner(unit, 0);
    row.condition = 0;
    row.needs = 0;
    row.status = 0;
    row.division_leader = 0;
    row.spare_5 = 0;
    note_unit_row_freed(unit);
    // A character's unit also leaves his follower list; a garrison unit needs nothing more
    // (the place's unit count is recounted by the next economy rebuild).
    if (unit_owner_kind(owner) != UNIT_OWNER_CHARACTER) return;
    FollowerListRecord& followers = g_followers[owner];
    // There is no break, so a unit listed in two slots leaves both and lowers the count for each.
    for (int s = 0; s < FOLLOWER_SLOTS; ++s) {
        if (followers.units[s] != unit) continue;
        followers.units[s] = 0;
        if (followers.count > 0) followers.count -= 1;
    }
}

void add_recipe_materials(int item_type, MaterialListRecord& list, int& count) {
    const RecipeRecord* recipe = recipe_of(item_type);
    if (!recipe) return;
    if (count < 0) count = 0;
    for (int w = 0; w < 4 && count < MATERIAL_LIST_ENTRIES; ++w) {
        const int material = ingredient_material(recipe->materials[w]);
        const int amount = ingredient_amount(recipe->materials[w]);
        if (material <= 0) continue;
        bool merged = false;
        // Equal materials are merged so that the store is asked for their sum. Two separate
        // entries of 2 and 3 would both pass with only 3 items in store, while one entry of 5 does
        // not.
        for (int e = 0; e < count && !merged; ++e) {
            if (list.entries[e].item_type != material) continue;
            list.entries[e].count += amount;
            merged = true;
        }
        if (merged) continue;
        list.entries[count].item_type = material;
        list.entries[count].count = amount;
        count += 1;
    }
}

void collect_unit_type_materials(int unit_type, MaterialListRecord& list) {
    // Readers stop at the first entry of type 0, and can_raise_unit_type passes the same static
    // list each time, so entries of an earlier type must not remain.
    for (auto& e : list.entries) {
        e.item_type = 0;
        e.count = 0;
    }
    int count = 0;
    const UnitTypeRecord& t = unit_type_row(unit_type);
    for (int s = 0; s < UNIT_TYPE_EQUIPMENT_SLOTS; ++s)
        if (t.equipment[s] > 0) add_recipe_materials(t.equipment[s], list, count);
}

int can_raise_unit_type(int unit_type, int place, int mode) {
    if (!is_place(place)) return 0;
    const PlaceRecord& p = g_area_places[place];
    int type = unit_type;
    if (mode == RAISE_CHECK_NEW) {
        const UnitTypeRecord& t = unit_type_row(type);
        // The Gold and Resource tested here are the amounts raise_garrison_unit takes, so the two
        // must be changed together.
        if (t.unit_class != UNIT_CLASS_SOLDIER || p.gold < 3 * t.cost ||
            get_place_resource(place) < RAISE_RESOURCE)
            return 0;
    } else if (mode == RAISE_CHECK_PROMOTE) {
        // From here on the checks concern the type the unit would become: its cost, level,
        // equipment and materials.
        type = unit_type_row(unit_type).next_type;
        if (type < 1 || type > UNIT_TYPE_LAST) return 0;
        if (p.gold < g_unit_types[type].cost || get_place_resource(place) < PROMOTE_RESOURCE) return 0;
    } else if (mode == RAISE_CHECK_LISTED) {
        if (unit_type_row(type).unit_class != UNIT_CLASS_SOLDIER) return 0;
    }
    if (type < 1 || type > UNIT_TYPE_LAST) return 0;
    const UnitTypeRecord& t = g_unit_types[type];
    // Whole levels are compared: an SLv of 2450 counts as 24 and fails a type of level 25.
    if (type != 8 && type != 9 && whole_soldier_level(place) < t.level) return 0;
    for (int s = 0; s < UNIT_TYPE_EQUIPMENT_SLOTS; ++s)
        if (t.equipment[s] > 0 && can_make_item(t.equipment[s], p.lord, place, MAKE_CHECK_PLACE_SKILLS) != 1)
            return 0;
    // A listed type is accepted without a look at the store, so it can appear while its materials
    // are still missing.
    if (mode != RAISE_CHECK_NEW && mode != RAISE_CHECK_PROMOTE) return 1;
    static MaterialListRecord list;
    collect_unit_type_materials(type, list);
    for (const auto& e : list.entries) {
        if (e.item_type == 0) break;
        if (!store_holds(place, e.item_type, e.count)) return 0;
    }
    return 1;
}

void consume_recipe_materials(int item_type, int place) {
    const RecipeRecord* recipe = recipe_of(item_type);
    if (!recipe || !is_place(place)) return;
    for (int w = 0; w < 4; ++w) {
        const int material = ingredient_material(recipe->materials[w]);
        if (material <= 0) continue;
        // The item is looked up again for every piece, as the one found before has just been
        // deleted. An amount of 3 with two in store deletes two.
        for (int n = ingredient_amount(recipe->materials[w]); n > 0; --n) {
            const int item = find_items_of_type(place, material, FIND_IN_PLACE_STORE, FIND_FIRST);
            if (item > 0) delete_item(item);
        }
    }
}

namespace {

// Slots are taken one after another without merging; two slots that need the same material delete
// the same total as the merged list asks for.
void consume_type_materials(const UnitTypeRecord& t, int place) {
    for (int s = 0; s < UNIT_TYPE_EQUIPMENT_SLOTS; ++s)
        if (t.equipment[s] > 0) consume_recipe_materials(t.equipment[s], place);
}

}  // namespace

void raise_garrison_unit(int unit_type, int place) {
    if (!is_place(place) || unit_type < 1 || unit_type > UNIT_TYPE_LAST) return;
    PlaceRecord& p = g_area_places[place];
    const UnitTypeRecord& t = g_unit_types[unit_type];
    // The Gold is never taken below what the raise costs: a short treasury raises nothing.
    if (p.gold < 3 * t.cost) return;
    const bool player = lord_is_player(place);
    // The unit is created before anything is paid, so a full unit table costs the place nothing.
    if (create_soldier_unit(place, unit_type, UNIT_MODE_GARRISON) == 0) {
        if (player) {
            play_se(SE_SHORTFALL, SE_MODE_NORMAL);
            add_log_message(LOG_KIND_FAILURE, "これ以上兵を増やせません。");
        }
        return;
    }
    if (player) {
        play_se(SE_LEARNED, SE_MODE_NORMAL);
        char name[UNIT_TYPE_NAME_BYTES];
        copy_text_bounded(name, sizeof name, g_unit_type_names[unit_type], UNIT_TYPE_NAME_BYTES);
        char line[128];
        concat_string("が新たに加わりました。", line, name, sizeof line);
        add_log_message(LOG_KIND_GAIN, line);
    }
    p.gold -= 3 * t.cost;
    spend_resource(place, RAISE_RESOURCE);
    consume_type_materials(t, place);
    // Keeps the count current until recompute_territory_economy counts the garrison again from the
    // unit table.
    g_place_economy[place].garrison_units += 1;
    set_place_call_up_capacity(place, get_place_call_up_capacity(place) - 1);
}

void promote_soldier_unit(int unit, int place) {
    if (!is_unit(unit) || !is_place(place) || g_soldier_units[unit].type_owner == 0) return;
    SoldierUnitRecord& row = g_soldier_units[unit];
    const int next = unit_type_row(soldier_unit_type(row)).next_type;
    if (next < 1 || next > UNIT_TYPE_LAST) return;
    PlaceRecord& p = g_area_places[place];
    const UnitTypeRecord& t = g_unit_types[next];
    if (p.gold < t.cost) return;
    // Only the type digits change, 120345 becoming 130345 for next type 13. The owner stays, so
    // the follower list needs no update, and the unit's condition is left as it was.
    set_soldier_unit_type_owner(unit, next * 10000 + soldier_unit_owner(row));
    p.gold -= t.cost;
    spend_resource(place, PROMOTE_RESOURCE);
    consume_type_materials(t, place);
    if (lord_is_player(place)) play_se(SE_LEARNED, SE_MODE_NORMAL);
}

void train_soldier_unit(int unit, int place) {
    if (!is_unit(unit) || !is_place(place) || g_soldier_units[unit].type_owner == 0) return;
    SoldierUnitRecord& row = g_soldier_units[unit];
    PlaceRecord& p = g_area_places[place];
    // Whole division: a cost of 99 makes training cost 19, and a cost below 5 makes it free.
    const int price = unit_type_row(soldier_unit_type(row)).cost / 5;
    if (p.gold < price) return;
    p.gold -= price;
    spend_resource(place, TRAIN_RESOURCE);
    int level = whole_soldier_level(place);
    row.condition = set_soldier_unit_level(row.condition, level);
    if (lord_is_player(place)) play_se(SE_LEARNED, SE_MODE_NORMAL);
}
