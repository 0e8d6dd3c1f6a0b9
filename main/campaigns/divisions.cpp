/*
 * Takes a division from its setup sheet to the road. auto_compose_division can fill the sheet with
 * officers, units and provisions, and calc_sortie_cost prices it. issue_sortie_order turns it into
 * a task row for the leader, rows for members who head their own parties, and a promise written
 * into each chosen unit. depart_division later reads the leader's row and the promises back, moves
 * units and officers under him, charges the place and starts the march. The readiness functions
 * follow the same task rows to tell whether the members have gathered.
 */
#include "campaigns/divisions.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "battle/party_services.h"
#include "campaigns/followers.h"
#include "campaigns/marches.h"
#include "characters/organisation.h"
#include "characters/trait_queries.h"
#include "field/model/forces.h"
#include "field/model/location.h"
#include "field/model/march_index.h"
#include "field/model/place_hierarchy.h"
#include "field/model/places.h"
#include "field/scene/entering.h"
#include "field/scene/movement.h"
#include "government/soldier_units.h"
#include "items/item_ops.h"
#include "shell/message_log.h"
#include "shell/sound_effects.h"
#include "shell/text_buffers.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/government.h"
#include "state/items.h"
#include "state/master.h"
#include "state/talk.h"
#include "talk/mission_tasks.h"
#include "talk/tasks.h"

namespace {

constexpr int SE_ORDER_READY = 102;
constexpr int SE_ORDER_RECEIVED = 103;
constexpr int SE_DEPARTED = 108;
constexpr int LOG_COLOUR_READY = 2;
constexpr int LOG_COLOUR_ORDER = 3;
constexpr int TRAIT_COMMANDER = 22;  // leads two more units; counts for a leader's score
constexpr int TRAIT_SLOTS_SCORED = 3;

bool is_garrison_place(int place) {
    return unit_owner_kind(GARRISON_OWNER_BASE + place) == UNIT_OWNER_GARRISON;
}

bool is_live_unit(int unit) {
    return unit >= 1 && unit <= SOLDIER_UNIT_LAST && g_soldier_units[unit].type_owner > 0;
}

bool is_task(int row) { return row >= 1 && row <= TASK_LAST && g_tasks[row].code > 0; }

int kind_of_task(int row) { return is_task(row) ? task_kind(g_tasks[row]) : 0; }

// The upper part of a unit's division link: the leader it is promised to.
int promised_leader(const SoldierUnitRecord& u) { return u.division_leader / 10000; }

void character_name(int c, char* out, int size) {
    copy_text_bounded(out, size, is_character_row(c) ? g_character_names[c] : "", NAME_BYTES);
}

void place_name(int place, char* out, int size) {
    copy_text_bounded(out, size, is_area_place_row(place) ? g_place_names[place] : "", PLACE_NAME_BYTES);
}

// The leader row (180) of a 180 or 181 row; 0 for anything else.
int division_leader_row(int row) {
    const int kind = kind_of_task(row);
    if (kind == TASK_KIND_DIVISION_LEADER) return row;
    if (kind != TASK_KIND_DIVISION_MEMBER) return 0;
    // A member's row stores the leader's character number, not his row, so the leader's current
    // task is looked up and must still be a leader row. If he has since taken another task, the
    // member belongs to no division.
    const int leader = g_tasks[row].aux_code;
    if (!is_character_id(leader)) return 0;
    const int leader_task = g_characters[leader].task;
    return kind_of_task(leader_task) == TASK_KIND_DIVISION_LEADER ? leader_task : 0;
}

// Appends a unit to the first empty of the character's 20 follower slots; false when full.
bool append_follower(int character, int unit) {
    FollowerListRecord& list = g_followers[character];
    for (int& slot : list.units) {
        if (slot != 0) continue;
        slot = unit;
        // The count moves together with the slots; filling a slot without it would leave the two
        // disagreeing.
        ++list.count;
        return true;
    }
    return false;
}

bool has_followers(int character) {
    for (int slot : g_followers[character].units)
        if (slot != 0) return true;
    return false;
}

int clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

}  // namespace

// The kind alone is not enough: the identity must also lie in 10025 .. 10029. Captains march free
// of charge, get the full unit limit and cause no order or departure messages for a lord.
int is_garrison_captain(int character) {
    if (!is_character_id(character)) return 0;
    const CharacterRecord& c = g_characters[character];
    return c.kind == CHARACTER_KIND_GARRISON && c.identity >= 10025 && c.identity <= 10029 ? 1 : 0;
}

// ---------------------------------------------------------------- costs

int calc_sortie_cost(const SortieSetupRecord& setup, int payer, int mode) {
    // Ten days of food and five of medicine come to 2000 + 1500 = 3500 before officers and units
    // are added.
    int cost = setup.value[SETUP_FOOD_DAYS] * 200 + setup.value[SETUP_MEDICAL_DAYS] * 300;
    for (int row = SETUP_LEADER; row <= SETUP_LAST_MEMBER; ++row) {
        const int c = setup.value[row];
        if (!is_character_id(c)) continue;
        const int r = character_rank(g_characters[c]);
        // The step at rank 4 adds an extra 50: rank 3 costs (3 + 5) * 50 = 400 and rank 4 costs (4
        // + 6) * 50 = 500.
        cost += (r < 4 ? r + 5 : r + 6) * 50;
    }
    for (int row = SETUP_FIRST_UNIT; row <= SETUP_LAST_UNIT; ++row) {
        const int u = setup.value[row];
        if (!is_live_unit(u)) continue;
        cost += unit_type_row(soldier_unit_type(g_soldier_units[u])).cost / 10;
    }
    // Both reductions round down and apply in this order: a transport priced at 4000 becomes 1333,
    // and for a payer other than the player 1333 * 70 / 100 = 933.
    if (mode == MARCH_MODE_TRANSPORT) cost /= 3;
    if (payer != g_player) cost = cost * 70 / 100;
    return cost;
}

int get_sortie_order_cost(int mode) {
    if (mode == MARCH_MODE_TRANSPORT) return 15;
    if (mode == MARCH_MODE_CARAVAN) return 50;
    return 20;
}

// ---------------------------------------------------------------- the order

void issue_sortie_order(const SortieSetupRecord& setup, int home, int mode) {
    const int leader = setup.value[SETUP_LEADER];
    if (!is_character_id(leader) || home < 1 || home >= AREA_PLACE_ROWS) return;
    const int giver = g_area_places[home].lord;
    const int target = setup.value[SETUP_TARGET_PLACE];
    // 1 marks an order whose target is the place it starts from; the leader's row and the members'
    // rows get the same value.
    const int target_state = target == home ? 1 : 0;

    // The leader's row comes first: without it the order changes nothing.
    const int row = create_mission_task(leader, giver, home, 80, 0);
    if (row == 0) return;
    set_place_resource(home, get_place_resource(home) - get_sortie_order_cost(mode));

    CharacterRecord& lead = g_characters[leader];
    lead.party = leader;
    lead.task = row;
    // General fields of the row carry the setup sheet: aux_id the target, aux2 the food days,
    // hunt_target the medical days, aux3 the mode, aux4 the gold to transport. depart_division
    // reads them back from the same fields, so a change here must be made there too.
    TaskRecord& t = g_tasks[row];
    t.aux_code = leader;
    t.aux_id = target;
    t.aux2 = setup.value[SETUP_FOOD_DAYS];
    t.hunt_target = setup.value[SETUP_MEDICAL_DAYS];
    t.value = target_state;
    t.aux3 = mode;
    if (mode == MARCH_MODE_TRANSPORT) t.aux4 = setup.value[SETUP_CARGO_GOLD];
    t.members[0] = leader;

    // Set when the player has to be told of the order as its receiver: he leads for another lord,
    // or he is among the members, whoever gave it.
    int involved = leader == g_player && giver != g_player ? 1 : 0;
    for (int slot = SETUP_FIRST_MEMBER; slot <= SETUP_LAST_MEMBER; ++slot) {
        const int m = setup.value[slot];
        if (!is_character_id(m)) {
            g_tasks[row].members[slot] = 0;
            continue;
        }
        g_tasks[row].members[slot] = m;
        if (m == g_player) involved = 1;
        // Someone travelling in another person's party is listed with the division but gets no
        // task of his own; only heads of parties receive a member row.
        if (g_characters[m].party != m) continue;
        const int own = create_mission_task(m, giver, home, 81, 0);
        // If no row can be made, the member keeps his present task and still stands in the
        // leader's list, so departure takes him along.
        if (own == 0) continue;
        g_characters[m].task = own;
        g_tasks[own].aux_code = leader;
        g_tasks[own].aux_id = target;
        g_tasks[own].value = target_state;
    }

    for (int r = SETUP_FIRST_UNIT; r <= SETUP_LAST_UNIT; ++r) {
        const int u = setup.value[r];
        if (!is_live_unit(u)) continue;
        SoldierUnitRecord& unit = g_soldier_units[u];
        // Only the leader part of the link changes: for leader 12, a link of 70003 becomes 120003,
        // replacing any earlier promise. The unit's owner stays the same until depart_division
        // collects it.
        unit.division_leader = leader * 10000 + unit.division_leader % 10000;
    }

    char line[MESSAGE_LOG_BYTES];
    if (involved == 0) {
        if (giver == g_player && is_garrison_captain(leader) == 0) {
            if (leader != g_player) {
                char name[NAME_BYTES + 1];
                character_name(leader, name, sizeof name);
                std::snprintf(line, sizeof line, "%s以下に出陣命令を出しました。", name);
                add_log_message(LOG_KIND_EVENT, line);
            } else {
                // When the player leads his own order, the division is ready at once if its
                // members already travel in his party. One member elsewhere is enough for the
                // other message.
                bool all_along = true;
                for (int slot = SETUP_FIRST_MEMBER; slot <= SETUP_LAST_MEMBER; ++slot) {
                    const int m = setup.value[slot];
                    if (is_character_id(m) && is_in_player_party(m) == 0) all_along = false;
                }
                if (all_along) {
                    play_se(SE_ORDER_READY, SE_MODE_NORMAL);
                    add_log_message(LOG_COLOUR_READY, "出撃準備が整いました。");
                } else {
                    add_log_message(LOG_KIND_EVENT, "配下に出陣命令を出しました。");
                }
            }
        }
    } else {
        play_se(SE_ORDER_RECEIVED, SE_MODE_NORMAL);
        char master[NAME_BYTES + 1];
        char home_name[PLACE_NAME_BYTES + 1];
        character_name(character_master(g_characters[g_player]), master, sizeof master);
        place_name(home, home_name, sizeof home_name);
        const int kind = g_area_places[home].kind;
        const char* where =
            kind == PLACE_KIND_CASTLE ? "城内で" : (kind == PLACE_KIND_TOWN ? "領主の館で" : "");
        std::snprintf(line, sizeof line, "%s様から命令です。「%s%s出陣準備をせよ。」…との事です。", master,
                      home_name, where);
        add_log_message(LOG_COLOUR_ORDER, line);
    }

    // Both lists are rebuilt after the tasks and links have been written, so that they reflect the
    // finished order.
    rebuild_follower_lists();
    rebuild_player_task_list();
}

// ---------------------------------------------------------------- departure

void depart_division(int leader, int start_cell) {
    if (!is_character_id(leader)) return;
    CharacterRecord& lead = g_characters[leader];
    // Home is the place where the leader stands now, not the one stored when the order was given;
    // its garrison counts, gold and lord are used from here on.
    const int home = get_location_place(lead.location);
    const bool home_ok = home >= 1 && home < AREA_PLACE_ROWS;
    const int ruler = get_force_ruler(leader);
    SortieSetupRecord w{};
    // Indexed by setup row: true means the officer already has a place in the leader's party and
    // must not be given a second one.
    bool in_party[SETUP_LAST_MEMBER + 1] = {true, false, false, false, false};
    w.value[SETUP_LEADER] = leader;
    w.locked[SETUP_LEADER] = 1;

    // Old followers have to go before the gathering below, or they would occupy some of the 20
    // slots meant for the promised units.
    if (has_followers(leader)) send_followers_home(leader);

    // Gathering: the promised units join the leader while his 20 slots last; the rest stay
    // in their garrison and lose the promise.
    for (int u = 1; u <= SOLDIER_UNIT_LAST; ++u) {
        SoldierUnitRecord& unit = g_soldier_units[u];
        if (unit.type_owner <= 0 || promised_leader(unit) != leader) continue;
        unit.division_leader %= 10000;
        if (!append_follower(leader, u)) continue;
        // The word joins type and owner: type 12 under leader 345 is 120345. From here the unit
        // belongs to the leader and not to the garrison.
        set_soldier_unit_type_owner(u, soldier_unit_type(unit) * 10000 + leader);
        if (home_ok) {
            // The economy's recount already leaves promised units out of the garrison count.
            if (g_place_economy[home].garrison_units > 0) --g_place_economy[home].garrison_units;
            ++g_place_economy[home].officer_units;
        }
    }

    const bool captain = is_garrison_captain(leader) == 1;
    const int t = lead.task;
    const bool has_row = kind_of_task(t) == TASK_KIND_DIVISION_LEADER;
    // These values stand when the leader has no division row: no target, no provisions and no
    // listed members, so he marches in division mode with his present party and whatever units
    // were promised.
    int target = 0, food_days = 0, medical_days = 0, mode = MARCH_MODE_DIVISION, planned = 0;
    int members[TASK_MEMBERS] = {};
    if (has_row) {
        const TaskRecord& row = g_tasks[t];
        target = row.aux_id;
        food_days = row.aux2;
        medical_days = row.hunt_target;
        mode = row.aux3;
        planned = row.aux4;
        // Copied out because the row is deleted further down, while the members are still needed
        // to form the party.
        for (int k = 0; k < TASK_MEMBERS; ++k) members[k] = row.members[k];
    }
    if (food_days > 0) create_provisions_item(home, leader, PROVISIONS_FOOD, food_days);
    if (medical_days > 0) create_provisions_item(home, leader, PROVISIONS_MEDICAL, medical_days);

    int next_officer = SETUP_FIRST_MEMBER;
    for (int k = 1; k < TASK_MEMBERS; ++k) {
        const int m = members[k];
        if (!is_character_id(m) || m == leader) continue;
        if (next_officer <= SETUP_LAST_MEMBER) w.value[next_officer++] = m;
        CharacterRecord& mc = g_characters[m];
        // The member's row has done its work once he joins the leader, so it is deleted and his
        // task cleared. Any other kind of task he holds is left alone.
        if (kind_of_task(mc.task) == TASK_KIND_DIVISION_MEMBER) {
            delete_task(mc.task);
            mc.task = 0;
        }
        if (has_followers(m)) send_followers_home(m);
        if (mc.party == m) {
            // The companions of a member who headed his own party are released, since only he was
            // ordered along. The slots are copied first because leave_party may change the list
            // being walked.
            int party_copy[PARTY_SLOTS];
            for (int s = 0; s < PARTY_SLOTS; ++s) party_copy[s] = g_parties[m].members[s];
            for (int s = 1; s < PARTY_SLOTS; ++s)
                if (is_character_id(party_copy[s]) && party_copy[s] != m) leave_party(party_copy[s], 0);
        }
    }
    if (has_row) {
        delete_task(t);
        // Cleared only if it still names the deleted row, so a different task number is not
        // overwritten.
        if (lead.task == t) lead.task = 0;
    }

    // The sheet is refilled with the units that really joined, so the price below does not include
    // promised units that found no slot.
    for (int k = 0; k <= SETUP_LAST_UNIT - SETUP_FIRST_UNIT; ++k)
        w.value[SETUP_FIRST_UNIT + k] = g_followers[leader].units[k];

    // Those already in the leader's party keep their places; the rest of his party fill the
    // empty officer rows or leave.
    int party_copy[PARTY_SLOTS];
    for (int s = 0; s < PARTY_SLOTS; ++s) party_copy[s] = g_parties[leader].members[s];
    for (int s = 1; s < PARTY_SLOTS; ++s) {
        const int p = party_copy[s];
        if (!is_character_id(p) || p == leader) continue;
        int row = 0;
        // The first search looks for a row he already has, the second for an empty one. Their
        // order matters: taking an empty row first would list an ordered member twice.
        for (int r = SETUP_FIRST_MEMBER; r <= SETUP_LAST_MEMBER && row == 0; ++r)
            if (w.value[r] == p) row = r;
        for (int r = SETUP_FIRST_MEMBER; r <= SETUP_LAST_MEMBER && row == 0; ++r)
            if (w.value[r] == 0) {
                row = r;
                w.value[r] = p;
            }
        if (row != 0)
            in_party[row] = true;
        else
            leave_party(p, 1);
    }

    // The march starts at the home's site unless the caller names a world cell; a negative
    // start_cell means none was given, and cell 0 is valid.
    int start = home_ok ? g_area_places[home].site : 0;
    if (start_cell >= 0) start = make_location(MAP_KIND_WORLD, start_cell, 0);

    lead.party = leader;
    PartyRecord& party = g_parties[leader];
    if (party.members[0] != leader) party.members[0] = leader;
    for (int r = SETUP_LEADER; r <= SETUP_LAST_MEMBER; ++r) {
        const int c = w.value[r];
        if (!is_character_id(c)) continue;
        CharacterRecord& ch = g_characters[c];
        if (!in_party[r]) {
            // A newcomer takes the first empty slot from 1 to 4 and has the hundreds pair of
            // march_state set to 1. Officers who were already in the party skip this, so the pair
            // tells the two apart at this point.
            for (int s = 1; s <= 4; ++s) {
                if (party.members[s] != 0) continue;
                party.members[s] = c;
                ch.march_state = set_hundreds_pair(ch.march_state, 1);
                break;
            }
        }
        ch.march_state = set_ten_thousands_pair(ch.march_state, 1);
        note_march_started(c);
        g_character_stats[c].ai_state = set_millions_part(g_character_stats[c].ai_state, 0);
    }
    for (int s = 0; s < PARTY_SLOTS; ++s) {
        const int c = party.members[s];
        if (!is_character_id(c)) continue;
        CharacterRecord& ch = g_characters[c];
        ch.state = CHARACTER_STATE_NORMAL;
        if (c != leader && ch.party == c) {
            // He led his own party on his cell until now: the cell no longer counts him.
            int map = 0, kind = 0, cell = 0;
            decode_location(ch.location, map, kind, cell);
            adjust_cell_occupancy(map, kind, cell, 0);
        }
        // Assigned only after the test above, which needs the old value to see whether he headed a
        // party of his own.
        ch.party = leader;
        ch.activity = set_thousands_group(ch.activity, 0);
    }
    rebuild_party(leader);

    const int lord = home_ok ? g_area_places[home].lord : 0;
    // The lord of the home is passed as payer, so a place held by the player pays the full price
    // and other places pay 70 percent. A caravan has a flat price.
    const int cost =
        captain ? 0 : (mode == MARCH_MODE_CARAVAN ? CARAVAN_DEPARTURE_COST : calc_sortie_cost(w, lord, mode));
    // By now the tasks are deleted and the party and units are gathered, so a plain return would
    // leave a division standing; end_march closes the march instead. No gold has been taken yet.
    if (!home_ok || g_area_places[home].gold < cost) {
        if (is_in_player_party(leader) == 1) {
            play_se(SE_DEAL_DONE, SE_MODE_NORMAL);
            add_log_message(LOG_KIND_FAILURE, "出陣費用が足りないため出撃中止になりました。");
            rebuild_player_task_list();
        }
        end_march(leader, 0);
        return;
    }
    PlaceRecord& place = g_area_places[home];
    place.gold -= cost;

    // A player marching from a place he is lord of follows his own will and gets no march task,
    // and neither does a garrison captain. All others receive one that records where and why they
    // go.
    if (!((leader == g_player && lord == g_player) || captain)) {
        // Transport is 84 and a caravan 85 whatever the target. Otherwise it is 83 when the target
        // already has the leader's ruler, and 82 for other targets, including an invalid one.
        int n = 82;
        if (mode == MARCH_MODE_TRANSPORT)
            n = 84;
        else if (mode == MARCH_MODE_CARAVAN)
            n = 85;
        else if (target >= 1 && target < AREA_PLACE_ROWS && g_area_places[target].ruler == ruler)
            n = 83;
        const int row = create_mission_task(leader, lord, target, n, 0);
        if (row != 0) {
            TaskRecord& march = g_tasks[row];
            if (mode == MARCH_MODE_TRANSPORT) {
                // Limited to what is left after the departure cost: with 5000 gold, a cost of 1000
                // and 4500 planned, 4000 is carried. The gold leaves the place only when a task
                // row exists to record it.
                const int carried = clamp(planned, 0, place.gold);
                march.aux_code = carried;
                place.gold -= carried;
            }
            lead.task = row;
            const int target_ruler = is_area_place_row(target) ? g_area_places[target].ruler : 0;
            // Keeps the relation between the two rulers as it stands at departure. A missing ruler
            // on either side reads row or column 0, which keeps the index inside the table.
            march.value = relation_state(g_relations[is_character_row(ruler) ? ruler : 0]
                                                    [is_character_row(target_ruler) ? target_ruler : 0]);
        }
        if (mode == MARCH_MODE_CARAVAN)
            for (int k = 0; k < CARAVAN_PACK_UNITS; ++k)
                create_soldier_unit(leader, PACK_UNIT_TYPE, UNIT_MODE_FOLLOWER);
    }

    if (is_in_player_party(leader) == 1) {
        play_se(SE_DEPARTED, SE_MODE_NORMAL);
        rebuild_player_task_list();
    } else if (lord == g_player && !captain) {
        play_se(SE_DEPARTED, SE_MODE_NORMAL);
        char name[NAME_BYTES + 1];
        character_name(leader, name, sizeof name);
        const char* what = mode == MARCH_MODE_TRANSPORT ? "輸送隊が目的地へ向け出発しました。"
                           : mode == MARCH_MODE_CARAVAN ? "商隊が目的地へ向け出発しました。"
                                                        : "師団が出撃しました。";
        char line[MESSAGE_LOG_BYTES];
        std::snprintf(line, sizeof line, "%s%s", name, what);
        add_log_message(LOG_COLOUR_ORDER, line);
    }
    move_character_to(leader, start);
}

// ---------------------------------------------------------------- provisions

int create_provisions_item(int place, int holder, int kind, int amount) {
    if (!is_character_id(holder)) return 0;
    const int type =
        kind == PROVISIONS_FOOD ? FOOD_ITEM_TYPE : (kind == PROVISIONS_MEDICAL ? MEDICAL_ITEM_TYPE : 0);
    if (type == 0) return 0;
    const int row = create_item(type, holder, CREATE_ITEM_UNPLACED);
    if (row == 0) return 0;
    ItemRecord& item = g_items[row];
    // The container becomes the provisions kind, with only the lowest four digits kept from the
    // created item.
    item.container = static_cast<int>(CONTAINER_PROVISIONS) * 1000000 + item.container % 10000;
    item.owner = holder;
    const int quantity = clamp(kind == PROVISIONS_FOOD ? amount * RATIONS_PER_DAY : amount, 0, 999);
    // The current amount goes into the millions and 999 into the maximum below it, with the lowest
    // three digits kept. A quantity of 30 over low digits 000 is stored as 30999000.
    item.durability = quantity * 1000000 + 999000 + item.durability % 1000;
    if (kind == PROVISIONS_FOOD) {
        const int level = get_place_value(place, PLACE_VALUE_FOOD) / 100;
        if (level >= 90)
            item.bonus_vit = 9;
        else if (level >= 15)
            item.bonus_vit = 2 + (level - 15) / 15 * 10;
        item.bonus_st = level * 2 + 50;
        item.bonus_str = 360;
        // The holder's stock now points to this row; feed_soldier_unit looks there before it turns
        // to the shared bag.
        g_character_items[holder].food_stock = row;
    } else {
        const int level = get_place_value(place, PLACE_VALUE_MEDICINE) / 100;
        // A development level of 50 gives 20 + 50 * 21 / 100 = 30, and level 0 still gives 20.
        // Only the part of attack above the lower six digits is replaced.
        const int power = clamp(20 + level * 21 / 100, 0, 60);
        item.attack = power * 1000000 + item.attack % 1000000;
        g_character_items[holder].medical_stock = row;
    }
    return row;
}

// ---------------------------------------------------------------- readiness

int are_division_members_ready(int character, int include_self) {
    // Someone who is no character, or belongs to no division, counts as ready, so a 1 does not
    // prove that a division exists.
    if (!is_character_id(character)) return 1;
    const int row = division_leader_row(g_characters[character].task);
    if (row == 0) return 1;
    for (int d : g_tasks[row].members) {
        if (!is_character_id(d)) continue;
        if (d == character && include_self == 0) continue;
        const CharacterRecord& c = g_characters[d];
        // A member holds the division up while he heads his own party and is not at work; one who
        // has joined another's party passes. The leader is in the list too and heads his own
        // party, so he is tested as well unless he is the one asking.
        if (c.party == d && c.state != CHARACTER_STATE_AT_WORK) return 0;
    }
    return 1;
}

int is_player_division_ready(int task_row) {
    const int row = division_leader_row(task_row);
    if (row == 0) return 0;
    for (int d : g_tasks[row].members)
        if (d != 0 && d == g_player) return are_division_members_ready(g_player, 0);
    return 0;
}

// ---------------------------------------------------------------- composition

int max_division_units(int character) {
    if (!is_character_id(character)) return 0;
    if (is_garrison_captain(character) == 1) return MAX_DIVISION_UNITS;
    const CharacterRecord& c = g_characters[character];
    // A base value of 40 gives (40 - 10) / 3 = 10 units, and anything below 28 gives the minimum
    // of 5. With rank 6 and the commander trait, 10 + 2 + 2 = 14, still subject to the maximum.
    int m = (c.base_com - 10) / 3;
    if (m < 5) m = 5;
    const int rank = character_rank(c);
    if (rank >= 8)
        m += 3;
    else if (rank >= 6)
        m += 2;
    else if (rank >= 4)
        m += 1;
    if (find_trait(character, TRAIT_COMMANDER) >= 0) m += 2;
    return m > MAX_DIVISION_UNITS ? MAX_DIVISION_UNITS : m;
}

namespace {

// Role 0 scores a candidate for leader and adds command, the commander trait, posts and rank on
// top of what every officer is scored on. Command weighs four times as much as any other ability.
int officer_score(int c, int role) {
    const CharacterStatsRecord& s = g_character_stats[c];
    const CharacterRecord& ch = g_characters[c];
    int score = s.str + s.vit + s.dex + s.agi + s.mag;
    if (role == 0) {
        score += s.com * 4;
        if (find_trait(c, TRAIT_COMMANDER) >= 0) score += 40;
        score += 5 * ten_thousands_pair(s.post_counts);
        score += 4 * character_rank(ch);
    }
    score += 3 * ch.level;
    for (int k = 0; k < TRAIT_SLOTS_SCORED; ++k) {
        const int t = g_traits[c][k];
        if (t <= 0 || t >= TRAIT_TYPE_ROWS) continue;
        const int g = g_trait_types[t].grade;
        // Grade 3 is worth 11 points and grade 10 is worth 25; higher grades stay at 25.
        score += g > 10 ? 25 : 2 * g + 5;
    }
    // Being below 70 percent HP, or half of MP or stamina, throws the whole score away.
    // Multiplying instead of dividing keeps the limit exact: 69 of 100 HP compares 6900 with 7000
    // and fails.
    if (s.current_hp * 100 < s.max_hp * 70 || s.current_mp * 100 < s.max_mp * 50 ||
        s.current_st * 100 < s.max_st * 50)
        score = -1;
    return score;
}

bool in_officer_rows(const SortieSetupRecord& setup, int c) {
    for (int r = SETUP_LEADER; r <= SETUP_LAST_MEMBER; ++r)
        if (setup.value[r] == c) return true;
    return false;
}

}  // namespace

int pick_sortie_officer(const ListEntry* list, const SortieSetupRecord& setup, int role, int order) {
    int best = 0, best_score = 0;
    for (int i = 0; i < SORTIE_CANDIDATE_CAPACITY; ++i) {
        const int c = list[i].id;
        if (c == 0) break;
        if (!is_character_id(c) || list[i].disabled != 0 || in_officer_rows(setup, c)) continue;
        const int score = officer_score(c, role);
        const bool better = (order == 0 && score > best_score) || (order == 1 && score < best_score);
        // The first usable candidate is accepted whatever his score, so an officer scored -1 can
        // still be chosen when nobody better is listed. On a tie the earlier entry stays.
        if (best == 0 || better) {
            best = c;
            best_score = score;
        }
    }
    return best;
}

// Returns a position in the list, or -1 if nothing fits, and not a unit number; the caller needs
// the position to mark the entry as taken.
int pick_sortie_unit(const int* list, int unit_class) {
    int best = -1, best_value = 0;
    for (int i = 0; i < SORTIE_UNIT_LIST_CAPACITY; ++i) {
        const int u = list[i];
        if (u < 1) break;
        // The mark for a taken unit has to be 1 or more, or the break above would end the search
        // at the first one.
        if (u == SORTIE_UNIT_TAKEN || !is_live_unit(u)) continue;
        const SoldierUnitRecord& unit = g_soldier_units[u];
        const UnitTypeRecord& type = unit_type_row(soldier_unit_type(unit));
        // A unit needs full HP of 50 to be picked, although the caller lists garrison units from
        // 25 upwards.
        if (type.formation_role != unit_class || millions_part(unit.condition) < 50) continue;
        const int value =
            2 * type.level + type.base_str + type.base_vit + type.base_dex + type.base_agi + type.base_mag;
        if (best < 0 || value > best_value) {
            best = i;
            best_value = value;
        }
    }
    return best;
}

// Part 0 composes everything, 1 the officers and 2 the units. Days of provisions are set again in
// each case, provided the sheet has a valid leader; parts other than 0 and 1 rely on the leader
// already entered.
void auto_compose_division(int part, int home, SortieSetupRecord& setup, int mode) {
    static ListEntry list[SORTIE_CANDIDATE_CAPACITY + 1];
    if (part == 0 || part == 1) {
        for (int r = SETUP_LEADER; r <= SETUP_LAST_MEMBER; ++r) setup.value[r] = setup.locked[r] = 0;
        if (list_sortie_candidates(list, home, setup, 0) > 0) {
            // The march mode is also used as the picking order: 0 takes the highest score, 1 the
            // lowest, and any other value keeps the first usable candidate.
            const int leader = pick_sortie_officer(list, setup, 0, mode);
            if (leader != 0) {
                setup.value[SETUP_LEADER] = leader;
                const int own = g_characters[leader].party;
                // If the chosen leader travels in someone else's party, that party's slots are
                // read. Members from slot 1 on come with him and their rows are locked.
                const int party_leader = is_character_id(own) ? own : leader;
                for (int s = 1; s <= SETUP_LAST_MEMBER; ++s) {
                    const int m = g_parties[party_leader].members[s];
                    if (!is_character_id(m) || m == leader) continue;  // never the leader twice
                    setup.value[s] = m;
                    setup.locked[s] = 1;
                }
                if (mode == MARCH_MODE_DIVISION) {
                    for (int s = SETUP_FIRST_MEMBER; s <= SETUP_LAST_MEMBER; ++s) {
                        if (setup.value[s] != 0) continue;
                        // The candidates are listed again for each row because the sheet has just
                        // changed. An empty list ends the filling and leaves the remaining rows at
                        // 0.
                        if (list_sortie_candidates(list, home, setup, 1) == 0) break;
                        setup.value[s] = pick_sortie_officer(list, setup, 1, 0);
                    }
                }
            }
        }
    }
    const int leader = setup.value[SETUP_LEADER];
    if (!is_character_id(leader)) return;

    if (part == 0 || part == 2) {
        static int units[SORTIE_UNIT_LIST_CAPACITY + 1];
        int n = 0;
        if (is_garrison_place(home)) {
            // The garrison's units in row order, from the index of units by owner.
            static std::vector<int> rows;
            rows.clear();
            for (int u = first_unit_of_owner(GARRISON_OWNER_BASE + home); u != 0; u = next_unit_of_owner(u))
                rows.push_back(u);
            // The owner index need not run in row order. Sorting makes the result repeatable,
            // since pick_sortie_unit settles equal values in favour of the earlier entry.
            std::sort(rows.begin(), rows.end());
            for (int u : rows) {
                if (n >= SORTIE_UNIT_LIST_CAPACITY) break;
                const SoldierUnitRecord& unit = g_soldier_units[u];
                // Units already promised to a leader are left out, so that two divisions cannot
                // claim the same one.
                if (millions_part(unit.condition) < 25 || promised_leader(unit) != 0) continue;
                units[n++] = u;
            }
        }
        units[n] = 0;
        for (int r = SETUP_FIRST_UNIT; r <= SETUP_LAST_UNIT; ++r) setup.value[r] = setup.locked[r] = 0;
        const int e = max_division_units(leader);
        // Classes 1 and 2 get a third each and class 0 the rest: 14 units split into 6, 4 and 4.
        // Class 3 has no share.
        int quota[4] = {e - 2 * (e / 3), e / 3, e / 3, 0};
        int wanted = e;
        int filled = 0;
        for (int r = SETUP_FIRST_UNIT; r <= SETUP_LAST_UNIT && filled < e && wanted > 0; ++r) {
            int found = -1;
            // Each row goes to the lowest class with a share left, so class 0 is filled before 1
            // and 2. A class with no fitting unit loses its remaining share, and the next class is
            // tried for the same row.
            for (int cls = 0; cls < 4 && found < 0; ++cls) {
                if (quota[cls] <= 0) continue;
                --quota[cls];
                found = pick_sortie_unit(units, cls);
                if (found < 0) quota[cls] = 0;
            }
            // Once the shares yield nothing, any unit of classes 0 to 2 may fill the row, so a
            // shortage in one class is made up from the others.
            for (int cls = 0; cls < 3 && found < 0; ++cls) found = pick_sortie_unit(units, cls);
            if (found < 0) break;
            setup.value[r] = units[found];
            units[found] = SORTIE_UNIT_TAKEN;
            --wanted;
            ++filled;
        }
    }

    int count = 0;
    for (int r = SETUP_LEADER; r <= SETUP_LAST_UNIT; ++r)
        if (setup.value[r] != 0) ++count;
    const int target = setup.value[SETUP_TARGET_PLACE];
    if (mode == MARCH_MODE_DIVISION) {
        // Days of food grow with the size of the division. With 20 rows filled the base is 12: a
        // target under 80 cells away, or none, gives 8, one from 80 to 149 cells 12, and one of
        // 150 or more 18.
        const int base = count * 3 / 5;
        int food = base;
        if (target <= 0) {
            food = base * 70 / 100;
        } else if (count != 0) {
            const int d = place_world_distance(home, target) / CELL_PIXELS;  // in cells
            if (d < 80)
                food = base * 70 / 100;
            else if (d >= 150)
                food = base * 150 / 100;
        }
        setup.value[SETUP_FOOD_DAYS] = food;
        setup.value[SETUP_MEDICAL_DAYS] = 5;
    } else if (mode == MARCH_MODE_TRANSPORT) {
        setup.value[SETUP_FOOD_DAYS] = 10;
        setup.value[SETUP_MEDICAL_DAYS] = 5;
    } else {
        // In the remaining modes the food days on the sheet stay as they were.
        setup.value[SETUP_MEDICAL_DAYS] = 5;
    }
}
