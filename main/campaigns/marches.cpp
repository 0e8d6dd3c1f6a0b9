/*
 * Winds up marches: settles the leader's task, hands soldier units back to garrisons, deletes the
 * march stock, breaks up the party and puts the leader on a free cell. end_march settles the task
 * first and then calls dissolve_march_party, which starts with return_division_units;
 * arrive_transport makes its delivery and then goes through end_march. These paths share the
 * follower rows, and a row is cleared once its units are handled, so a later step in the chain
 * moves nothing twice. send_followers_home stands apart and leaves task, party and position alone.
 */
#include "campaigns/marches.h"

#include <cstdio>

#include "battle/party_services.h"
#include "campaigns/divisions.h"
#include "campaigns/trade.h"
#include "characters/character_tables.h"
#include "characters/map_actors.h"
#include "characters/relations.h"
#include "field/model/forces.h"
#include "field/model/location.h"
#include "field/model/passability.h"
#include "field/model/place_hierarchy.h"
#include "field/model/places.h"
#include "field/scene/entering.h"
#include "field/scene/movement.h"
#include "government/soldier_units.h"
#include "items/gold_transfer.h"
#include "items/item_ops.h"
#include "shell/message_log.h"
#include "shell/text_buffers.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/government.h"
#include "state/items.h"
#include "state/talk.h"
#include "talk/tasks.h"
#include "world_ai/characters_by_map.h"

namespace {

constexpr int UNNAMED_OFFICER_IDENTITY = 10030;
constexpr int UNNAMED_OFFICER_POOL_MAX = 5;

// The castle or town holding the character's home, or 0 when it holds no garrison.
int garrison_home(int character) {
    const int place = get_location_place(g_characters[character].home);
    return unit_owner_kind(GARRISON_OWNER_BASE + place) == UNIT_OWNER_GARRISON ? place : 0;
}

// A unit listed for the character that is really his.
bool is_his_unit(int unit, int character) {
    // Follower slots may hold 0 or the number of a unit that has since changed hands, so range,
    // use and owner are tested in that order before a slot is acted on.
    return unit >= 1 && unit <= SOLDIER_UNIT_LAST && g_soldier_units[unit].type_owner > 0 &&
           soldier_unit_owner(g_soldier_units[unit]) == character;
}

void clear_follower_row(int character) {
    for (int k = 0; k <= 21; ++k) g_followers[character][k] = 0;
}

void make_garrison_unit(int unit, int place) {
    // Type and owner share one decimal number: a unit of type 3 becomes 30000 +
    // GARRISON_OWNER_BASE + place, so the type survives the change of owner.
    set_soldier_unit_type_owner(
        unit, soldier_unit_type(g_soldier_units[unit]) * 10000 + GARRISON_OWNER_BASE + place);
}

// The character's task row, or 0 when the number is out of range or the row's code is not
// positive; callers can index g_tasks with any nonzero result.
int task_of(int character) {
    const int t = g_characters[character].task;
    return t >= 1 && t <= TASK_LAST && g_tasks[t].code > 0 ? t : 0;
}

// The place the leader stands in: on the world map the place his cell leads into.
int standing_place(int leader) {
    const int location = g_characters[leader].location;
    int map = 0, kind = 0, cell = 0;
    decode_location(location, map, kind, cell);
    if (kind != MAP_KIND_WORLD) return get_location_place(location);
    const MapCell* c = get_location_cell(location);
    return c != nullptr ? get_location_place(c->link) : 0;
}

// Deletes a march stock item while it is still the leader's; the link is cleared either way.
void drop_stock(int& link, int leader) {
    // link refers to the field in the leader's item record, so the number is copied before the
    // field is zeroed.
    const int item = link;
    link = 0;
    if (item < 1 || item > ITEM_LAST_ROW) return;
    const ItemRecord& it = g_items[item];
    // The item must still be provisions owned by this leader; otherwise only the link goes and the
    // item stays.
    if (it.type != 0 && get_container_kind(it) == CONTAINER_PROVISIONS && it.owner == leader)
        delete_item(item);
}

}  // namespace

void return_division_units(int character) {
    if (!is_character_id(character)) return;
    const int home = garrison_home(character);
    for (int k = 0; k < FOLLOWER_SLOTS; ++k) {
        const int u = g_followers[character].units[k];
        if (!is_his_unit(u, character)) continue;
        SoldierUnitRecord& unit = g_soldier_units[u];
        // Pack units do not join a garrison, and without a home place there is no garrison to
        // join, so these are deleted without touching the place counts.
        if (soldier_unit_type(unit) == PACK_UNIT_TYPE || home == 0) {
            delete_soldier_unit(u);
            continue;
        }
        make_garrison_unit(u, home);
        // The unit moves from the officers' count of the home place to its garrison count; the
        // officers' count stops at 0.
        ++g_place_economy[home].garrison_units;
        if (g_place_economy[home].officer_units > 0) --g_place_economy[home].officer_units;
    }
    clear_follower_row(character);
}

void send_followers_home(int character) {
    if (!is_character_id(character)) return;
    const int home = garrison_home(character);
    const int ruler = get_force_ruler(character);
    for (int k = 0; k < FOLLOWER_SLOTS; ++k) {
        const int u = g_followers[character].units[k];
        if (!is_his_unit(u, character)) continue;
        SoldierUnitRecord& unit = g_soldier_units[u];
        if (ten_thousands_pair(unit.status) == UNIT_KIND_MERCENARY || ruler == 0 || home == 0) {
            delete_soldier_unit(u);
            continue;
        }
        make_garrison_unit(u, home);
        unit.status = set_ten_thousands_pair(unit.status, UNIT_KIND_REGULAR);
    }
    clear_follower_row(character);
    if (character == g_player) add_log_message(LOG_KIND_EVENT, "兵を帰還させました");
}

void end_march(int leader, int how) {
    if (!is_character_id(leader)) return;
    const int t = task_of(leader);
    // Taken before the task is settled and the party dissolved, so the caravan test uses the place
    // where the march ended.
    const int here = standing_place(leader);
    if (t != 0) {
        const TaskRecord& row = g_tasks[t];
        switch (task_kind(row)) {
            // An attack march fails however it ends, even when the leader has returned.
            case TASK_KIND_ATTACK_MARCH: abort_task(t, ABORT_FAILED); break;
            case TASK_KIND_DEFENCE_MARCH: {
                // One abort at most: a row given up with enemies near is gone for the rout.
                const int target = row.target;
                const int entrance = is_area_place_row(target) ? g_area_places[target].site : 0;
                if (is_hostile_near(leader, entrance) > 0)
                    abort_task(t, ABORT_ABANDONED);
                else if (how == MARCH_END_ROUTED)
                    abort_task(t, ABORT_FAILED);
                break;
            }
            case TASK_KIND_CARAVAN:
                if (how == MARCH_END_RETURNED) {
                    // A returned caravan that is not yet in the report state keeps its task; the
                    // party is still dissolved below.
                    if (task_state(row) != TASK_STATE_REPORT) break;
                    const int giver = row.client;
                    const int giver_home =
                        is_character_id(giver) ? get_location_place(g_characters[giver].home) : 0;
                    // The test for 0 keeps an unknown standing place from matching a giver without
                    // a home place, since both come out as 0.
                    if (here != 0 && here == giver_home)
                        caravan_home(leader);
                    else
                        abort_task(t, ABORT_FAILED);
                } else {
                    abort_task(t, ABORT_FAILED);
                }
                break;
            default:
                // Other kinds fail only on a rout; a return or a disbanding leaves the row as it
                // is. A transport task ends here too, which is why arrive_transport marks its
                // objective before calling end_march.
                if (how == MARCH_END_ROUTED) abort_task(t, ABORT_FAILED);
                break;
        }
    }
    dissolve_march_party(leader, how);

    CharacterRecord& lead = g_characters[leader];
    int map = 0, kind = 0, cell = 0;
    // Decoded only after the dissolving, because a routed leader is sent home there and his
    // location may no longer be the one he marched from.
    decode_location(lead.location, map, kind, cell);
    if (lead.location > 0) {
        int free_cell = 0;
        if (kind == MAP_KIND_WORLD)
            free_cell = nearest_free_world_cell(cell);
        else if (kind == MAP_KIND_AREA)
            free_cell = nearest_free_area_cell(map, cell);
        else
            free_cell = nearest_free_interior_cell(map, cell);
        // The party steps off onto the free cell: its count goes with it.
        if (free_cell > 0 && free_cell != cell) {
            // Only a leader who heads his own party carries the count of a cell; for anyone else
            // just the location is written.
            const bool counted = lead.party == leader && leader != OFFICER_STAND_IN_ID;
            if (counted) adjust_cell_occupancy(map, kind, cell, 0);
            write_character_location(lead.location, make_location(kind, free_cell, map));
            if (counted) adjust_cell_occupancy(map, kind, free_cell, 1);
        }
        show_map_actor(leader);
    }
    update_tasks(1);
}

// The order matters: units and stock are released while the leader's record is still intact, and
// only then are the members handled, the leader among them.
void dissolve_march_party(int leader, int how) {
    if (!is_character_id(leader)) return;
    return_division_units(leader);
    CharacterItemsRecord& items = g_character_items[leader];
    drop_stock(items.food_stock, leader);
    drop_stock(items.medical_stock, leader);

    // Work on a copy, because members leave the party or are erased while the loop runs.
    int party[PARTY_SLOTS];
    for (int s = 0; s < PARTY_SLOTS; ++s) party[s] = g_parties[leader].members[s];
    for (int s = 0; s < PARTY_SLOTS; ++s) {
        const int m = party[s];
        if (!is_character_id(m) || g_characters[m].state == CHARACTER_STATE_EMPTY) continue;
        CharacterRecord& ch = g_characters[m];
        if (ch.kind != CHARACTER_KIND_PERSON) {
            // An unnamed officer goes back into the pool of his home place before his record is
            // erased, since the place is read from that record. The pool is capped: 4 becomes 5,
            // and 5 stays 5.
            if (ch.identity == UNNAMED_OFFICER_IDENTITY) {
                const int place = get_location_place(ch.home);
                const int pool = get_place_order_count(place) + 1;
                set_place_order_count(place,
                                      pool > UNNAMED_OFFICER_POOL_MAX ? UNNAMED_OFFICER_POOL_MAX : pool);
            }
            erase_character(m);
            continue;
        }
        if (how == MARCH_END_DISBANDED && g_character_stats[m].current_hp <= 0)
            g_character_stats[m].current_hp = 1;
        // The mark is read from march_state, so leaving must come before that field is zeroed.
        // Slot 0 is skipped and does not leave the party here.
        if (s != 0 && hundreds_pair(ch.march_state) == 1) leave_party(m, 1);
        ch.march_state = 0;
        if (how == MARCH_END_ROUTED) send_home_after_defeat(m, 0);
    }
}

// Every test comes before the first change, so a column that cannot be taken in keeps its units,
// cargo and task.
void arrive_transport(int leader) {
    if (!is_character_id(leader)) return;
    CharacterRecord& lead = g_characters[leader];
    const int home = get_location_place(lead.home);
    const int t = task_of(leader);
    int map = 0, kind = 0, cell = 0;
    decode_location(lead.location, map, kind, cell);
    if (kind != MAP_KIND_WORLD) return;
    const MapCell* here = get_location_cell(lead.location);
    if (here == nullptr) return;
    const int link = here->link;
    int s = 0, link_kind = 0, link_cell = 0;
    decode_location(link, s, link_kind, link_cell);
    // Only a castle or town takes the column in; anywhere else nothing moves.
    if (link <= 0 || link_kind != MAP_KIND_AREA ||
        unit_owner_kind(GARRISON_OWNER_BASE + s) != UNIT_OWNER_GARRISON)
        return;
    const int place_kind = g_area_places[s].kind;
    if (place_kind != PLACE_KIND_CASTLE && place_kind != PLACE_KIND_TOWN) return;

    for (int k = 0; k < FOLLOWER_SLOTS; ++k) {
        const int u = g_followers[leader].units[k];
        if (!is_his_unit(u, leader)) continue;
        make_garrison_unit(u, s);
        ++g_place_economy[s].garrison_units;
    }
    // Must be cleared before end_march: its dissolve step would otherwise go through the same
    // slots again for the leader's home garrison.
    clear_follower_row(leader);

    if (t != 0) {
        TaskRecord& row = g_tasks[t];
        if (task_kind(row) == TASK_KIND_TRANSPORT) {
            // Added as long long so that the sum cannot overflow before it is clamped to
            // 0..PLACE_GOLD_MAX; gold above the maximum is lost.
            long long gold = static_cast<long long>(g_area_places[s].gold) + row.aux_code;
            g_area_places[s].gold =
                gold < 0 ? 0 : (gold > PLACE_GOLD_MAX ? PLACE_GOLD_MAX : static_cast<int>(gold));
            row.aux_code = 0;  // delivered: an abort later gives nothing back
        }
        mark_task_objective_reached(t);
    }
    // Logged only when the goods reach a place of the player from a home place under another lord.
    if (is_area_place_row(home) && g_area_places[home].lord != g_player &&
        g_area_places[s].lord == g_player) {
        char name[PLACE_NAME_BYTES + 1];
        copy_text_bounded(name, sizeof name, g_place_names[home], PLACE_NAME_BYTES);
        char line[MESSAGE_LOG_BYTES];
        std::snprintf(line, sizeof line, "%sより領地に物資が輸送されてきました。", name);
        add_log_message(LOG_KIND_EVENT, line);
    }
    // Moving through the link first makes end_march look for a free cell inside the place; from
    // the old location it would search the world map.
    move_character_to(leader, link);
    end_march(leader, MARCH_END_RETURNED);
    if (leader == g_player) rebuild_player_task_list();
    update_tasks(1);
}
