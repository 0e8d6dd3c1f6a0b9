/*
 * Ages the soldier units by one hour, treating garrison units and units owned by a character
 * differently. A garrison unit only recovers, at a rate cached per place for the pass. A
 * character's unit goes through a fixed sequence: hunger and sleepiness change, rest heals, a meal
 * is tried, then desertion, death and, on a new day, a mercenary's wage are decided. Condition and
 * needs are packed into single integers, so each step unpacks the word, changes the parts and
 * writes it back clamped. Units lost on the way are counted, and one recount of places and forces
 * follows at the end.
 */
#include "campaigns/division_upkeep.h"

#include <cstdio>

#include "field/model/location.h"
#include "field/model/place_hierarchy.h"
#include "field/model/places.h"
#include "government/soldier_units.h"
#include "government/territory_economy.h"
#include "items/item_ops.h"
#include "kit.h"
#include "shell/message_log.h"
#include "shell/sound_effects.h"
#include "shell/text_buffers.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/government.h"
#include "state/items.h"
#include "state/talk.h"

namespace {

constexpr int SE_MEAL = 106;
constexpr int SE_WAGE = 100;
constexpr int FULL = 50;
constexpr int TOLD_MEAL = 1;
constexpr int TOLD_HUNGER = 2;

struct Condition {
    int hp, mp, st, level;
};
// The word holds HP in the millions, then two digits each for MP, stamina and level: 50403007 is
// HP 50, MP 40, stamina 30, level 7.
Condition read_condition(int word) {
    return {millions_part(word), ten_thousands_pair(word), hundreds_pair(word), units_pair(word)};
}
int cap(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
// Clamping happens here, so callers may add or subtract freely: HP 45 plus 20 is stored as 50, and
// a negative part becomes 0 instead of borrowing from the digits of its neighbour.
int write_condition(const Condition& c) {
    return cap(c.hp, 0, FULL) * 1000000 + cap(c.mp, 0, FULL) * 10000 + cap(c.st, 0, FULL) * 100 +
           cap(c.level, 0, 99);
}

struct Needs {
    int hunger, sleepiness, food;
};
Needs read_needs(int word) { return {millions_part(word), ten_thousands_pair(word), hundreds_pair(word)}; }
// Needs does not carry the lowest two digits of the word, so they are taken over from the old
// value; writing without them would wipe them.
int write_needs(const Needs& n, int old) {
    return cap(n.hunger, 0, 99) * 1000000 + cap(n.sleepiness, 0, 99) * 10000 + cap(n.food, 0, 99) * 100 +
           old % 100;
}

void unit_type_name(int unit, char* out, int size) {
    const int type = soldier_unit_type(g_soldier_units[unit]);
    copy_text_bounded(out, size, type >= 1 && type < UNIT_TYPE_ROWS ? g_unit_type_names[type] : "",
                      UNIT_TYPE_NAME_BYTES);
}

void log_unit(int unit, const char* suffix, int kind) {
    char name[UNIT_TYPE_NAME_BYTES + 1];
    unit_type_name(unit, name, sizeof name);
    char line[MESSAGE_LOG_BYTES];
    std::snprintf(line, sizeof line, "%s%s", name, suffix);
    add_log_message(kind, line);
}

// An empty or out-of-range task row counts as no task, so a leader whose row has been cleared no
// longer holds his units.
bool is_leader_division_task(int leader, int first_kind, int last_kind) {
    if (!is_character_id(leader)) return false;
    const int t = g_characters[leader].task;
    if (t < 1 || t > TASK_LAST || g_tasks[t].code <= 0) return false;
    const int kind = task_kind(g_tasks[t]);
    return kind >= first_kind && kind <= last_kind;
}

// 1 when the character stands on a world cell leading into a castle or town.
int at_town(const CharacterRecord& c) {
    int map = 0, kind = 0, cell = 0;
    decode_location(c.location, map, kind, cell);
    if (kind != MAP_KIND_WORLD || c.location < 0) return 0;
    const MapCell* here = get_location_cell(c.location);
    if (here == nullptr || here->link <= 0) return 0;
    const int place = get_location_place(here->link);
    if (place < 1 || place >= AREA_PLACE_ROWS) return 0;
    const int k = g_area_places[place].kind;
    return k == PLACE_KIND_CASTLE || k == PLACE_KIND_TOWN ? 1 : 0;
}

bool is_mercenary(const SoldierUnitRecord& u) { return ten_thousands_pair(u.status) == UNIT_KIND_MERCENARY; }

// The unit leaves (desertion or death); the player hears of his own units.
// Units lost this pass: the place counts are then recounted.
int g_units_lost = 0;

void lose_unit(int unit, bool players, const char* suffix) {
    ++g_units_lost;
    if (players) {
        log_unit(unit, suffix, LOG_KIND_FAILURE);
        play_se(SE_DEAL_DONE, SE_MODE_NORMAL);
    }
    // Deletion comes last because log_unit still reads the unit's type from this row to name it.
    delete_soldier_unit(unit);
}

// Hourly recovery of a place's garrison from its Food and Medical development, worked out
// once a pass (-1 until then).
int g_recovery[AREA_PLACE_ROWS];

int garrison_recovery(int place) {
    int& r = g_recovery[place];
    // Place values of 6000 and 4000 give (60 + 40) / 10 + 4 = 14 points an hour; with no
    // development the rate is still 4.
    if (r < 0)
        r = (get_place_value(place, PLACE_VALUE_FOOD) / 100 +
             get_place_value(place, PLACE_VALUE_MEDICINE) / 100) /
                10 +
            4;
    return r;
}

void update_garrison_unit(SoldierUnitRecord& unit, int place) {
    const int r = garrison_recovery(place);
    Condition c = read_condition(unit.condition);
    c.hp += r;
    c.mp += r;
    c.st += 2 * r;
    unit.condition = write_condition(c);
    // Drops whatever stands in the millions and above; the lower six digits, which include the
    // unit kind, stay.
    unit.status = unit.status % 1000000;
    unit.needs = 0;
    const int leader = unit.division_leader / 10000;
    // The link is leader * 10000 plus a lower part. If leader 12 has no division task any more,
    // 120003 becomes 3 and the unit can be promised again.
    if (leader != 0 && !is_leader_division_task(leader, TASK_KIND_DIVISION_LEADER, TASK_KIND_DIVISION_MEMBER))
        unit.division_leader %= 10000;
}

}  // namespace

void feed_soldier_unit(int& told, int unit) {
    if (unit < 1 || unit > SOLDIER_UNIT_LAST || g_soldier_units[unit].type_owner <= 0) return;
    SoldierUnitRecord& u = g_soldier_units[unit];
    const int o = soldier_unit_owner(u);
    if (!is_character_id(o)) return;
    Needs n = read_needs(u.needs);
    if (is_mercenary(u)) {
        // A mercenary's hunger is reset without using up any item, even when his owner has no
        // food.
        n.hunger = 0;
        u.needs = write_needs(n, u.needs);
        return;
    }
    const bool players = o == g_player;
    const bool marching = character_march_kind(g_characters[g_player]) != 0;
    int food = g_character_items[o].food_stock;
    // The owner's Food stock comes first. A stock number that is out of range or points to an
    // empty item row counts as none, and the shared bag is searched instead.
    if (food < 1 || food > ITEM_LAST_ROW || g_items[food].type == 0) {
        food = 0;
        int best_rarity = 0;
        for (int slot = 0; slot < SHARED_BAG_SLOTS; ++slot) {
            const int item = g_character_items[o].shared_bag[slot];
            if (item < 1 || item > ITEM_LAST_ROW) continue;
            const ItemRecord& it = g_items[item];
            if (it.type == 0 || it.kind != ITEM_KIND_FOOD || !is_item_settled(it)) continue;
            // The lowest rarity wins, and on a tie the earlier slot stays, because only a strictly
            // lower rarity replaces the choice.
            if (food == 0 || it.rarity < best_rarity) {
                food = item;
                best_rarity = it.rarity;
            }
        }
    }
    if (food == 0) {
        // On the march one general line covers all the player's units, so the flag is set and
        // silences the rest of the pass. Off the march each hungry unit is named, and told is left
        // as it was.
        if (players && told != TOLD_HUNGER) {
            if (marching) {
                add_log_message(LOG_KIND_FAILURE, "食料がないため兵が飢えています。");
                told = TOLD_HUNGER;
            } else {
                char name[UNIT_TYPE_NAME_BYTES + 1];
                unit_type_name(unit, name, sizeof name);
                char line[MESSAGE_LOG_BYTES];
                std::snprintf(line, sizeof line, "食料がないため%sが飢えています。", name);
                add_log_message(LOG_KIND_FAILURE, line);
            }
            play_se(SE_DEAL_DONE, SE_MODE_NORMAL);
        }
        Condition c = read_condition(u.condition);
        c.st = c.st - 10 < 0 ? 0 : c.st - 10;
        // The test uses stamina after the loss: 35 falls to 25, so HP and MP drop by 5 as well,
        // while 45 falls to 35 and costs nothing more. Hunger is not reset, so the next hourly
        // pass tries to feed the unit again.
        if (c.st <= 29) {
            c.hp -= 5;
            c.mp -= 5;
        }
        u.condition = write_condition(c);
        return;
    }
    ItemRecord& it = g_items[food];
    const int left = get_durability_current(it) - 1;
    set_durability_current(it, left);
    n.hunger = 0;
    n.food = cap(it.bonus_vit, 0, 99);
    u.needs = write_needs(n, u.needs);
    if (players && told == 0) {
        if (!marching) {
            char name[UNIT_TYPE_NAME_BYTES + 1];
            unit_type_name(unit, name, sizeof name);
            char item_name[ITEM_NAME_BYTES + 1];
            copy_text_bounded(item_name, sizeof item_name, g_item_names[food], ITEM_NAME_BYTES);
            char line[MESSAGE_LOG_BYTES];
            std::snprintf(line, sizeof line, "%sは共有品の%sを食べました。", name, item_name);
            add_log_message(LOG_KIND_EVENT, line);
        } else {
            // A meal on the march writes no log line; setting the flag limits the sound to the
            // first one.
            told = TOLD_MEAL;
        }
        play_se(SE_MEAL, SE_MODE_NORMAL);
    }
    // Deleted only now because the message above needs the item's name. An item with one use left
    // reaches 0 and goes.
    if (left <= 0) delete_item(food);
}

void update_soldier_units_hourly() {
    g_units_lost = 0;
    for (int& r : g_recovery) r = -1;
    int told = 0;
    bool sleepy_told = false;
    const bool player_marching =
        is_character_id(g_player) && character_march_kind(g_characters[g_player]) != 0;
    for (int row = 1; row <= SOLDIER_UNIT_LAST; ++row) {
        SoldierUnitRecord& unit = g_soldier_units[row];
        if (unit.type_owner <= 0) continue;
        const int owner = soldier_unit_owner(unit);
        const int owner_kind = unit_owner_kind(owner);
        if (owner_kind == UNIT_OWNER_GARRISON) {
            update_garrison_unit(unit, garrison_owner_place(owner));
            continue;
        }
        // Units whose owner is neither a garrison nor a character are left untouched by the pass.
        if (owner_kind != UNIT_OWNER_CHARACTER) continue;

        const CharacterRecord& o = g_characters[owner];
        const bool players = owner == g_player;
        const bool mercenary = is_mercenary(unit);
        const int activity = character_activity(o);
        Needs n = read_needs(unit.needs);
        n.hunger = n.hunger + 1 > 99 ? 99 : n.hunger + 1;
        // Sleep clears the hour just added as well, so units of a sleeping owner do not reach the
        // meal or the hunger checks below.
        if (activity == ACTIVITY_ASLEEP) n.hunger = 0;
        if (activity == ACTIVITY_ASLEEP || activity == ACTIVITY_RESTING || activity == ACTIVITY_EATING) {
            n.sleepiness = n.sleepiness - 2 < 0 ? 0 : n.sleepiness - 2;
            if (n.hunger < 10) {
                const int r = at_town(o) ? 20 : 10;
                Condition c = read_condition(unit.condition);
                c.hp += r;
                c.mp += r;
                c.st += 2 * r;
                unit.condition = write_condition(c);
            }
        } else {
            n.sleepiness = n.sleepiness + 1 > 99 ? 99 : n.sleepiness + 1;
        }
        unit.needs = write_needs(n, unit.needs);
        if (n.hunger >= 8) {
            feed_soldier_unit(told, row);
            // The meal was written to the record, so the local copy is stale. With the old value,
            // a unit that had just eaten at hunger 12 could still desert below.
            n = read_needs(unit.needs);
        }
        if (n.sleepiness >= 20) {
            if (players) {
                if (player_marching) {
                    if (!sleepy_told) add_log_message(LOG_KIND_FAILURE, "兵が眠気を訴えています。");
                    sleepy_told = true;
                } else {
                    log_unit(row, "が眠気を訴えています。", LOG_KIND_FAILURE);
                }
                play_se(SE_DEAL_DONE, SE_MODE_NORMAL);
            }
            Condition c = read_condition(unit.condition);
            c.st -= 5;
            unit.condition = write_condition(c);
        }
        // Ordinary units leave when the roll falls below their hunger, so at 12 the rolls 0 to 11
        // lose the unit. The continue after a loss matters, since the later checks would read a
        // deleted row.
        if (n.hunger >= 12 && (mercenary || GetRand(300) < n.hunger)) {
            lose_unit(row, players, "が逃亡しました。");
            continue;
        }
        if (n.sleepiness >= 24 && (mercenary || GetRand(300) < n.sleepiness)) {
            lose_unit(row, players, "が逃亡しました。");
            continue;
        }
        // Read from the record rather than a local copy, so it sees the HP after recovery, hunger
        // and sleepiness have all been applied.
        if (millions_part(unit.condition) == 0) {
            lose_unit(row, players, "が死亡しました。");
            continue;
        }
        if (g_new_day == 1 && mercenary) {
            const int cost = unit_type_row(soldier_unit_type(unit)).cost;
            // The daily wage is a fifth of the type's cost, so a cost of 400 means 80 gold. Types
            // costing less than 10 are not charged.
            if (cost < 10) continue;
            const int wage = cost / 5;
            CharacterRecord& payer = g_characters[owner];
            if (payer.gold < wage) {
                // This loss has its own message and so bypasses lose_unit; it must raise
                // g_units_lost itself, or the recount at the end could be missed.
                delete_soldier_unit(row);
                ++g_units_lost;
                if (players) {
                    add_log_message(LOG_KIND_FAILURE, "日当が払えないため傭兵は去っていきました。");
                    play_se(SE_DEAL_DONE, SE_MODE_NORMAL);
                }
            } else {
                payer.gold = cap(payer.gold - wage, 0, 999999);
                if (players) {
                    play_se(SE_WAGE, SE_MODE_NORMAL);
                    add_log_message(LOG_KIND_EVENT, "傭兵に日当を払いました。");
                }
            }
        }
    }
    // Deserters, the dead and unpaid mercenaries leave the unit counts of the places and
    // forces behind: recount them now rather than at the next daily recount.
    if (g_units_lost > 0) {
        recompute_territory_economy();
        compute_faction_stats();
    }
}

void clear_stale_division_links() {
    for (int row = 1; row <= SOLDIER_UNIT_LAST; ++row) {
        SoldierUnitRecord& unit = g_soldier_units[row];
        if (unit.type_owner <= 0) continue;
        const int leader = unit.division_leader / 10000;
        if (leader == 0) continue;
        // Kinds up to 189 keep the promise here, whereas the hourly garrison step accepts only the
        // range from division leader to division member.
        if (!is_leader_division_task(leader, TASK_KIND_DIVISION_LEADER, 189)) unit.division_leader %= 10000;
    }
}
