/*
 * Decides when a place sends out a column and steers each column on the map until its march ends.
 * The try_ functions test hour, stock, gold and garrison, pick a target and compose a
 * SortieSetupRecord that becomes an order, and the order leaves a task row on the leader.
 * run_division_field_ai then works from that row: it treats the wounded, turns home or seeks
 * supplies when the column is too weak, looks for battles, and last of all walks to the target.
 * Both halves share the global character, place, task and battle tables, so a decision shows up in
 * the next call through them.
 */
#include "world_ai/division_ai.h"

#include <initializer_list>

#include "battle/battle_setup.h"
#include "battle/unseen_battles.h"
#include "campaigns/attacks.h"
#include "campaigns/divisions.h"
#include "campaigns/march_upkeep.h"
#include "campaigns/marches.h"
#include "campaigns/trade.h"
#include "characters/relations.h"
#include "field/model/forces.h"
#include "field/model/location.h"
#include "field/model/place_hierarchy.h"
#include "field/model/places.h"
#include "field/scene/contact.h"
#include "field/scene/entering.h"
#include "kit/kit.h"
#include "state/battle.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/government.h"
#include "state/location_code.h"
#include "state/talk.h"
#include "world_ai/formation.h"
#include "world_ai/lord_decisions.h"
#include "world_ai/movement.h"

namespace {

constexpr int SORTIE_RESOURCE = 20;
// A war sortie needs 25 garrison units and 15000 gold at home before the cost of the composed
// column is even worked out.
constexpr int WAR_SORTIE_GARRISON = 25;
constexpr int WAR_SORTIE_GOLD = 15000;
constexpr int SUPPLY_GARRISON = 25;
// A home place under border threat keeps more units back: it must hold 35 instead of 25 before it
// may send supplies.
constexpr int SUPPLY_GARRISON_FRONTIER = 35;
// Serves two tests: the home place must own this much to send a transport, and a territory below
// it counts as short of gold.
constexpr int SUPPLY_GOLD = 30000;
constexpr int SUPPLY_KEEP_GOLD = 40000;
constexpr int SUPPLY_CARGO_LIMIT = 50000;
// Measured in pixels, while the limits named CELLS are compared after dividing by 32; 300 pixels
// is a little over 9 cells.
constexpr int NEEDY_REACH_PX = 300;
constexpr int NEEDY_UNITS = 30;
constexpr int CARAVAN_GOLD_MIN = 2000;
constexpr int CARAVAN_GOLD_MAX = 20000;
constexpr int CARAVAN_BUDGET = 150;
constexpr int CARAVAN_AGENT_PURPOSE = 32;
constexpr int CARAVAN_REACH_CELLS = 200;
// An index into g_battles, not a count: while that row holds a battle, run_division_field_ai gives
// no column a move.
constexpr int BATTLE_TABLE_NEARLY_FULL = 298;
constexpr int MEDICINE_ROUNDS = 5;
constexpr int RETREAT_STRENGTH = 5;
// A defence march stays in the field with a strength of 3 or 4, where the other fighting marches
// turn home below 5.
constexpr int DEFENCE_HOLD_STRENGTH = 3;
constexpr int FRIEND_AFFINITY = 700;
constexpr int NOTHING_FOUND_PAUSE = 50;
constexpr int MEET_PX = 32;
constexpr int ENCOUNTER_SIEGE_TYPE = 3;
constexpr int ENCOUNTER_MUSIC = 14;
constexpr int ATTACK_REACH_CELLS = 12;
constexpr int DEFENCE_REACH_CELLS = 18;
constexpr int SUPPLY_KEEP_HOME_GOLD = 10000;
constexpr int MEDICAL_MIN_DOSES = 3;
// Buying aims at 5 doses although the search for supplies starts below 3, so a column that has
// just bought does not turn back after using a single dose.
constexpr int MEDICAL_WANTED_DOSES = 5;

// One number per map (the world, each area map, each interior) for a quick same-map test.
int map_key(int code) { return code <= 999999 ? -1 : code / 10000; }

// Callers use this test as the bounds check before they index g_area_places or g_place_economy.
bool is_place(int p) { return p >= FIRST_TERRITORY_PLACE && p <= LAST_TERRITORY_PLACE; }

bool is_castle_or_town(int p) {
    if (!is_place(p)) return false;
    const int k = g_area_places[p].kind;
    return k == PLACE_KIND_CASTLE || k == PLACE_KIND_TOWN;
}

// Reads the relation of a towards b. An id that is no character gives neutral, so a place without
// a ruler counts neither as allied nor as at war.
int faction_state(int a, int b) {
    if (!is_character_id(a) || !is_character_id(b)) return FORCE_STATE_NEUTRAL;
    return relation_state(g_relations[a][b]);
}

// Takes two steps, from the place to its ruler and from him to the head of his force, so places
// held by different lords of one force compare equal. Gives 0 without a ruler.
int place_force_ruler(int place) {
    const int ruler = is_area_place_row(place) ? g_area_places[place].ruler : 0;
    return is_character_id(ruler) ? get_force_ruler(ruler) : 0;
}

// Gives the task row when the task is in use and is a march, else 0. The test is a range from the
// attack march to the caravan, so a task kind numbered between them counts as a march everywhere
// in this code.
int march_row(int character) {
    const int t = g_characters[character].task;
    if (t < 1 || t > TASK_LAST || g_tasks[t].code <= 0) return 0;
    const int k = task_kind(g_tasks[t]);
    return k >= TASK_KIND_ATTACK_MARCH && k <= TASK_KIND_CARAVAN ? t : 0;
}

int march_row_kind(int character) {
    const int t = march_row(character);
    return t == 0 ? 0 : task_kind(g_tasks[t]);
}

int location_kind(int code) {
    int map = 0, kind = 0, cell = 0;
    decode_location(code, map, kind, cell);
    return kind;
}

bool on_world_map(int character) {
    const int loc = g_characters[character].location;
    return loc > 0 && location_kind(loc) == MAP_KIND_WORLD;
}

bool on_march(const CharacterRecord& c) { return character_march_kind(c) > 0; }
bool held_in_battle(const CharacterRecord& c) { return character_battle_hold(c) > 0; }

// The battle row is packed into the millions part of battle_join. The row must also hold a battle,
// so a number left over from an emptied row reads as 0.
int battle_of(int character) {
    const int b = millions_part(g_characters[character].battle_join);
    return is_battle_row(b) && g_battles[b].kind != 0 ? b : 0;
}

bool is_mock_battle_of(int character) {
    const int b = battle_of(character);
    return b != 0 && g_battles[b].kind == BATTLE_KIND_MOCK;
}

// Composes a division (or transport) for the target and orders it when the home place can pay.
void compose_and_order(int home, int target, int payer, int mode, int cargo_target) {
    // The target goes in before composing, so that auto_compose_division has it at hand; a leader
    // still 0 afterwards means no column could be formed, and nothing is ordered.
    SortieSetupRecord setup{};
    setup.value[SETUP_TARGET_PLACE] = target;
    auto_compose_division(0, home, setup, mode);
    if (setup.value[SETUP_LEADER] == 0) return;
    const int gold = g_area_places[home].gold;
    // The cost is worked out before any cargo is entered, so this test does not count the cargo
    // gold.
    if (gold < calc_sortie_cost(setup, payer, mode)) return;
    // Cargo is loaded when the receiver has under 30000 gold and the sender at least 40000. With
    // 60000 the cargo is 20000; with 90000 the surplus of 50000 is cut to half the gold, 45000;
    // with 120000 the limit of 50000 applies.
    if (cargo_target > 0 && g_area_places[cargo_target].gold < SUPPLY_GOLD && gold >= SUPPLY_KEEP_GOLD) {
        int cargo = gold - SUPPLY_KEEP_GOLD;
        if (cargo > SUPPLY_CARGO_LIMIT) cargo = SUPPLY_CARGO_LIMIT;
        if (cargo > gold / 2) cargo = gold / 2;
        setup.value[SETUP_CARGO_GOLD] = cargo;
    }
    issue_sortie_order(setup, home, mode);
}

// The place a world cell leads into (its link decoded), 0 when none.
int place_at_world_location(int location) {
    // Cells off the world map give 0, and so does a cell whose link leads to anything but an area
    // map.
    if (location_kind(location) != MAP_KIND_WORLD) return 0;
    const MapCell* cell = get_location_cell(location);
    if (cell == nullptr || cell->link <= 0) return 0;
    int map = 0, kind = 0, c = 0;
    decode_location(cell->link, map, kind, c);
    return kind == MAP_KIND_AREA ? map : 0;
}

// Sorts candidates into two uses. Stance 3 passes only while not in battle, as an opponent to
// engage; every other stance passes only as the leader of a side in a running battle, as someone
// to reinforce. run_division_field_ai relies on this split when it chooses between joining and
// starting a battle.
bool valid_target_candidate(int leader, int h) {
    const CharacterRecord& cand = g_characters[h];
    if (!on_march(cand) || !on_world_map(h)) return false;
    const int s = get_character_stance(h, leader);
    const bool held = held_in_battle(cand);
    switch (s) {
        case 1:
        case 2:
            if (!held || is_battle_side_leader(h) != 1) return false;
            break;
        case 3: break;
        case 0:
            // Stance 0 needs an affinity of 700 with both the candidate and the head of his force,
            // and must then also pass the tests of the default case.
            if (get_affinity(leader, h) < FRIEND_AFFINITY ||
                get_affinity(leader, get_force_ruler(h)) < FRIEND_AFFINITY)
                return false;
            [[fallthrough]];
        default:
            if (is_battle_side_leader(h) != 1 || !held || is_friend_on_opposing_side(h, leader) == 1)
                return false;
            break;
    }
    // For stances 1 and 2 this is the place where a friend on the opposing side rules out joining.
    if (held && (s == 3 || is_mock_battle_of(h) || is_friend_on_opposing_side(h, leader) == 1)) return false;
    return true;
}

// A castle or town the leader may attack: no ruler, at war, or anyone not of his force when
// he is a monarch.
bool is_attackable(int leader, int place) {
    const int ruler = g_area_places[place].ruler;
    if (!is_character_id(ruler)) return true;
    const int s = get_character_stance(leader, ruler);
    if (s == 1) return false;
    if (s == 3) return true;
    // Reached for the stances that are neither own force nor war: a monarch may attack there,
    // other leaders may not.
    return character_job(g_characters[leader]) == JOB_MONARCH;
}

}  // namespace

// ---------------------------------------------------------------- decisions of the frame

void try_war_sortie(LordDecisionContext& context) {
    const int actor = context.actor;
    const int home = context.home_place;
    // A latch above 0 blocks the sortie; the supply and caravan decisions honour the same latch.
    if (!is_character_id(actor) || !is_place(home) || hourly_latch(g_characters[actor]) > 0) return;
    if (g_place_economy[home].garrison_units < WAR_SORTIE_GARRISON) return;
    if (get_place_resource(home) < SORTIE_RESOURCE || g_area_places[home].gold < WAR_SORTIE_GOLD) return;
    if (g_clock_hour < 7 || g_clock_hour > 16) return;
    // The place is in the low four digits of policy_target, so 30012 would give 12; a result
    // outside the territory range ends the attempt.
    const int target = g_characters[actor].policy_target % 10000;
    if (!is_place(target)) return;
    compose_and_order(home, target, actor, MARCH_MODE_DIVISION, 0);
}

// Target and home are the same place and its lord pays. Unlike the war sortie there is no test of
// hour, garrison or latch, just the resource minimum and the cost.
void try_territory_sortie(int place) {
    if (!is_place(place) || get_place_resource(place) < SORTIE_RESOURCE) return;
    compose_and_order(place, place, g_area_places[place].lord, MARCH_MODE_DIVISION, 0);
}

void try_relief_sortie(int place) {
    if (!is_place(place) || get_place_resource(place) < SORTIE_RESOURCE) return;
    const int ruler = g_area_places[place].ruler;
    const int lord = g_area_places[place].lord;
    // Nothing moves while the neighbours are asked about: one list of the hostile columns
    // serves them all.
    HostileColumns columns;
    columns.character = lord;
    for (int k = 0; k < 9; ++k) {
        const int n = get_place_neighbour(place, k);
        if (!is_place(n)) continue;
        const int their = g_area_places[n].ruler;
        // Neighbours under the same ruler are helped, and so are those of an allied ruler; the
        // rest are passed over.
        if (their != ruler && faction_state(ruler, their) != FORCE_STATE_ALLIED) continue;
        if (is_hostile_near(columns, g_area_places[n].site) != 1) continue;
        compose_and_order(place, n, lord, MARCH_MODE_DIVISION, 0);
        // One attempt per call: the first threatened neighbour in index order ends the search,
        // even when compose_and_order could not pay for a column.
        return;
    }
}

int pick_needy_territory(const LordDecisionContext& context) {
    const int home = context.home_place;
    int best = 0, best_score = 0;
    for (int p = FIRST_TERRITORY_PLACE; p <= LAST_TERRITORY_PLACE; ++p) {
        if (p == home || !is_castle_or_town(p)) continue;
        if (get_place_standing(context.actor, p) <= 0) continue;
        const PlaceEconomyRecord& e = g_place_economy[p];
        // Only territories under border threat are candidates, so a poor place in a quiet region
        // gets nothing.
        if (e.border_threat != 1) continue;
        if (place_world_distance(home, p) >= NEEDY_REACH_PX && place_has_code(home, p) != 1) continue;
        const int d = (SUPPLY_GOLD - g_area_places[p].gold) / 1000;
        const int u = NEEDY_UNITS - e.garrison_units - e.officer_units;
        if (d <= 0 && u <= 0) continue;
        // Each thousand gold short of 30000 weighs as much as one unit short of 30. With 18000
        // gold and 24 units in all the score is 12 + 6 = 18. A surplus counts as 0, so riches do
        // not hide a thin garrison.
        const int score = (d > 0 ? d : 0) + (u > 0 ? u : 0);
        if (best == 0 || score > best_score) {
            best = p;
            best_score = score;
        }
    }
    return best;
}

void try_supply_transport(LordDecisionContext& context) {
    const int actor = context.actor;
    const int home = context.home_place;
    if (!is_character_id(actor) || !is_place(home) || hourly_latch(g_characters[actor]) > 0) return;
    if (g_clock_hour < 9 || g_clock_hour > 17) return;
    if (get_place_resource(home) < SORTIE_RESOURCE) return;
    const PlaceEconomyRecord& e = g_place_economy[home];
    const int needed = e.border_threat == 1 ? SUPPLY_GARRISON_FRONTIER : SUPPLY_GARRISON;
    if (e.garrison_units < needed || g_area_places[home].gold < SUPPLY_GOLD) return;
    const int target = pick_needy_territory(context);
    if (target == 0) return;
    // The territory is passed both as the march target and as the cargo receiver, which is what
    // lets compose_and_order load gold.
    compose_and_order(home, target, actor, MARCH_MODE_TRANSPORT, target);
}

void launch_defence_sortie(int leader, int place) {
    if (!is_character_id(leader) || !is_place(place)) return;
    SortieSetupRecord setup{};
    setup.value[SETUP_LEADER] = leader;
    // The leader is entered and locked before composing, so he is handed over as a fixed choice;
    // his slot is still checked afterwards, because 0 there means that no column was formed.
    setup.locked[SETUP_LEADER] = 1;
    auto_compose_division(2, place, setup, MARCH_MODE_DIVISION);
    if (setup.value[SETUP_LEADER] == 0) return;
    setup.value[SETUP_TARGET_PLACE] = place;
    issue_sortie_order(setup, place, MARCH_MODE_DIVISION);
    if (g_characters[leader].task == 0) return;  // the order could not be written
    // The column departs in this same call. The cell stays usable only when the site lies on the
    // world map; otherwise depart_division receives -1.
    int map = 0, kind = 0, cell = -1;
    decode_location(g_area_places[place].site, map, kind, cell);
    depart_division(leader, kind == MAP_KIND_WORLD ? cell : -1);
    auto_assign_formation(leader);
}

int pick_trade_destination(const LordDecisionContext& context) {
    const int home = context.home_place;
    int best = 0, best_value = 0;
    for (int p = FIRST_TERRITORY_PLACE; p <= LAST_TERRITORY_PLACE; ++p) {
        if (p == home || !is_castle_or_town(p)) continue;
        const int r = place_force_ruler(p);
        // A destination of the own force passes at once, and others pass unless at war. A place
        // without a ruler reads as neutral and is allowed.
        if (r != context.force_ruler && faction_state(context.force_ruler, r) == FORCE_STATE_WAR) continue;
        if (place_world_distance(home, p) / 32 >= CARAVAN_REACH_CELLS) continue;
        // The trade value is scaled by a random share from 80 to about 120 percent, so places of
        // similar value take turns as the best one instead of one winning each time.
        const int value = calc_trade_value(home, p) * (GetRand(40) + 80) / 100;
        if (best == 0 || value > best_value) {
            best = p;
            best_value = value;
        }
    }
    return best;
}

void try_trade_caravan(LordDecisionContext& context) {
    const int actor = context.actor;
    const int home = context.home_place;
    if (!is_character_id(actor) || !is_place(home) || hourly_latch(g_characters[actor]) > 0) return;
    if (g_clock_hour < 9 || g_clock_hour > 12) return;
    const int gold = g_area_places[home].gold;
    // Caravans suit places of middling wealth: 2000 gold is enough, while 20000 is already too
    // much.
    if (gold < CARAVAN_GOLD_MIN || gold >= CARAVAN_GOLD_MAX || context.res_budget < CARAVAN_BUDGET) return;
    const int leader = choose_agent(context, CARAVAN_AGENT_PURPOSE, 0);
    // Without an agent the caravan can still go when the place has at least one order left;
    // order_caravan then receives leader 0.
    if (leader == 0 && get_place_order_count(home) < 1) return;
    const int destination = pick_trade_destination(context);
    if (destination > 0) order_caravan(leader, home, destination);
}

// ---------------------------------------------------------------- field AI

int is_battle_side_leader(int character) {
    if (!is_character_id(character)) return 0;
    const int b = battle_of(character);
    // The leader of a side in a mock battle gives 0 as well, which keeps columns from marching to
    // reinforce such a battle.
    if (b == 0 || g_battles[b].kind == BATTLE_KIND_MOCK) return 0;
    for (int side : {g_battles[b].side0, g_battles[b].side1})
        if (side >= 1 && side < BATTLE_SIDE_ROWS && g_battle_sides[side].slots[0].character == character)
            return 1;
    return 0;
}

// Gives 99 once the weakened reach half of the column, rounded down: of 7, two weak give 2 and
// three give 99. An empty column or a single member also gives 99, so callers must read it as
// "many", not as a count.
int count_weakened_members(int leader) {
    if (!is_character_id(leader)) return 99;
    int total = 0, weak = 0;
    for (int i = 0; i < PARTY_SLOTS; ++i) {
        const int m = g_parties[leader].members[i];
        if (!is_character_id(m)) continue;
        ++total;
        const CharacterStatsRecord& s = g_character_stats[m];
        if (s.current_hp <= s.max_hp / 2) ++weak;
    }
    for (int i = 0; i < FOLLOWER_SLOTS; ++i) {
        const int u = g_followers[leader].units[i];
        if (u <= 0 || u > SOLDIER_UNIT_LAST || g_soldier_units[u].type_owner <= 0) continue;
        ++total;
        if (millions_part(g_soldier_units[u].condition) <= 25) ++weak;
    }
    return weak < total / 2 ? weak : 99;
}

int count_fighting_strength(int leader) {
    if (!is_character_id(leader)) return 0;
    int strength = 0;
    for (int i = 0; i < PARTY_SLOTS; ++i) {
        const int m = g_parties[leader].members[i];
        if (!is_character_id(m)) continue;
        const CharacterStatsRecord& s = g_character_stats[m];
        // A member must be above half health and uninjured. An injured member with full health is
        // therefore neither fit here nor weakened in count_weakened_members.
        if (s.current_hp > s.max_hp / 2 && character_status(g_characters[m], STATUS_INJURY) == 0) ++strength;
    }
    for (int i = 0; i < FOLLOWER_SLOTS; ++i) {
        const int u = g_followers[leader].units[i];
        if (u <= 0 || u > SOLDIER_UNIT_LAST || g_soldier_units[u].type_owner <= 0) continue;
        // The counterpart of the limit of 25 in count_weakened_members: a unit is either weakened
        // or fit, with no gap between.
        if (millions_part(g_soldier_units[u].condition) >= 26) ++strength;
    }
    return strength;
}

// Fills the list in character id order, and the entries left over keep id 0, which the search
// takes as the end. For march kinds other than attack and defence the reach stays 0, so nobody is
// filtered out and every distance is 0.
void list_march_targets(MarchTarget* list, int leader) {
    for (int i = 0; i < MARCH_TARGET_ENTRIES; ++i) list[i] = {};
    if (!is_character_id(leader)) return;
    const int kind = march_row_kind(leader);
    int from = 0, reach = 0;
    if (kind == TASK_KIND_ATTACK_MARCH) {
        from = g_characters[leader].location;
        reach = ATTACK_REACH_CELLS;
    } else if (kind == TASK_KIND_DEFENCE_MARCH) {
        // A defence march measures from the place it guards, not from the column, so it is not
        // drawn further and further away while chasing.
        const int place = g_tasks[g_characters[leader].task].target;
        from = is_area_place_row(place) ? g_area_places[place].site : 0;
        reach = DEFENCE_REACH_CELLS;
    }
    const int from_map = map_key(from);
    int n = 0;
    for (int c = 1; c <= CHARACTER_LAST && n < MARCH_TARGET_ENTRIES; ++c) {
        if (c == leader) continue;
        const CharacterRecord& ch = g_characters[c];
        // Only characters who lead their own party are listed; members of a party move with their
        // leader.
        if (ch.state != CHARACTER_STATE_NORMAL || ch.party != c) continue;
        int d = 0;
        if (reach > 0) {
            if (map_key(ch.location) != from_map) continue;  // another map is out of reach
            // The division drops the remainder, so a reach of 12 cells takes in distances up to
            // 415 pixels.
            d = location_distance(from, ch.location) / 32;
            if (d > reach) continue;
        }
        list[n++] = {c, d};
    }
}

// One step of the way home per call; it has to be called again until the entrance is reached. It
// gives 1 in every case, since the turn is used up.
int march_home(int character) {
    if (!is_character_id(character)) return 1;
    CharacterRecord& c = g_characters[character];
    const int home = get_location_place(c.home);
    if (!is_area_place_row(home) || home == 0) {
        end_march(character, MARCH_END_RETURNED);  // no home place to walk to: the march ends here
        return 1;
    }
    const int entrance = g_area_places[home].site;
    if (c.location == entrance) {
        // The character enters the place first and the march ends after that. Without a link he
        // stays on the entrance cell, but the march still ends.
        const MapCell* cell = get_location_cell(entrance);
        if (cell != nullptr && cell->link > 0) move_character_to(character, cell->link);
        end_march(character, MARCH_END_RETURNED);
    } else {
        move_toward_location(character, entrance, 1);
    }
    return 1;
}

// Gives 1 when the turn went into walking, buying or turning home, and 0 when no friendly place
// exists or nothing is needed, so that the caller carries on with the march.
int seek_supplies(int character) {
    if (!is_character_id(character)) return 0;
    CharacterRecord& c = g_characters[character];
    const int ruler = get_force_ruler(character);
    int best = 0, best_distance = 0;
    for (int p = FIRST_TERRITORY_PLACE; p <= LAST_TERRITORY_PLACE; ++p) {
        if (!is_castle_or_town(p)) continue;
        const int r = place_force_ruler(p);
        if (r == 0 || (r != ruler && faction_state(ruler, r) != FORCE_STATE_ALLIED)) continue;
        const int d = location_distance(c.location, g_area_places[p].site);
        if (best == 0 || d < best_distance) {
            best = p;
            best_distance = d;
        }
    }
    if (best == 0) return 0;
    if (c.location != g_area_places[best].site) {
        move_toward_location(character, g_area_places[best].site, 1);
        return 1;
    }
    const int units = g_followers[character].count;
    const int rations = march_food_rations(character);
    // Works in days of food: 20 units want 12 days, and with 4 days carried 8 are bought. A column
    // without units wants 1 day.
    int f = (units > 0 ? units * 3 / 5 : 1) - rations / RATIONS_PER_DAY;
    int m = MEDICAL_WANTED_DOSES - march_medical_doses(character);
    if (f < 0) f = 0;
    if (m < 0) m = 0;
    if (f == 0 && m == 0) return 0;
    const int home = get_location_place(c.home);
    const int home_gold = is_area_place_row(home) && home > 0 ? g_area_places[home].gold : 0;
    // The purchase is weighed against the gold of the home place, which must keep 10000 after it.
    // A leader without a home place counts as having no gold, so he is sent to march_home instead.
    if (home_gold - SUPPLY_KEEP_HOME_GOLD < m * PROVISIONS_DOSE_PRICE + f * PROVISIONS_FOOD_DAY_PRICE)
        march_home(character);
    else
        buy_march_provisions(f, character, m);
    return 1;
}

int run_division_field_ai(int character) {
    if (!is_character_id(character)) return 0;
    CharacterRecord& c = g_characters[character];
    CharacterStatsRecord& st = g_character_stats[character];
    // Counted down before the early returns, so the pause also runs on while the column is in
    // battle or waiting.
    set_march_pause(st, march_pause(st) - 1);

    if (character == g_player || c.party != character || held_in_battle(c)) return 0;
    if (g_battles[BATTLE_TABLE_NEARLY_FULL].kind != 0 || march_wait_counter(c) > 0) return 0;

    for (int i = 0; i < MEDICINE_ROUNDS; ++i) {
        // Counted anew after each treatment, so medicine stops as soon as fewer than two are
        // weakened; the result 99 passes as many.
        const int weak = count_weakened_members(character);
        if (weak < 2 || g_character_items[character].medical_stock == 0 ||
            march_medical_doses(character) <= 0)
            break;
        use_march_medicine(character);
    }

    const int kind = march_row_kind(character);
    // A leader without a march row has kind 0 and counts as fighting too, so the strength and
    // supply tests apply to him.
    const bool fighting_march = kind != TASK_KIND_TRANSPORT && kind != TASK_KIND_CARAVAN;
    MarchTarget list[MARCH_TARGET_ENTRIES] = {};
    if (fighting_march) {
        const int strength = count_fighting_strength(character);
        if (strength < RETREAT_STRENGTH &&
            !(kind == TASK_KIND_DEFENCE_MARCH && strength >= DEFENCE_HOLD_STRENGTH)) {
            march_home(character);
            return 1;
        }
        const int units = g_followers[character].count;
        const CharacterItemsRecord& items = g_character_items[character];
        if (items.food_stock == 0 || march_food_rations(character) < units * 3 / 5 ||
            items.medical_stock == 0 || march_medical_doses(character) < MEDICAL_MIN_DOSES) {
            // A result of 0 is no failure: the column goes on with what it carries.
            if (seek_supplies(character) == 1) return 1;
        }
    }

    // The list serves only the search, so it is built only when a search runs.
    if (march_pause(st) == 0 && !held_in_battle(c) && fighting_march) {
        list_march_targets(list, character);
        int best = 0, best_distance = 0;
        for (int i = 0; i < MARCH_TARGET_ENTRIES && list[i].id != 0; ++i) {
            const int h = list[i].id;
            if (!on_world_map(character) || !valid_target_candidate(character, h)) continue;
            // On equal distance the earlier entry stays, which is the lower character id.
            if (best == 0 || list[i].distance < best_distance) {
                best = h;
                best_distance = list[i].distance;
            }
        }
        if (best != 0) {
            // Beyond one cell of 32 pixels the column just closes in. No pause is set on this
            // path, so the target is chosen afresh on each call and a nearer one can replace it.
            if (location_distance(c.location, g_characters[best].location) > MEET_PX)
                move_toward_location(character, g_characters[best].location, 1);
            else if (held_in_battle(g_characters[best]))
                join_as_reinforcement(character, best);
            else
                start_encounter_battle(character, best, ENCOUNTER_SIEGE_TYPE, ENCOUNTER_MUSIC);
            return 1;
        }
    }
    // After a search without result the next 49 calls skip it and the 50th looks again, which
    // spares a scan of all characters on every call.
    if (march_pause(st) == 0) set_march_pause(st, NOTHING_FOUND_PAUSE);

    const int row = march_row(character);
    const int here = place_at_world_location(c.location);
    // The assault needs the column on the world cell that leads into its own target, and a place
    // not yet under siege. Passing through another hostile town does not trigger it.
    if (row != 0 && is_castle_or_town(here) && kind == TASK_KIND_ATTACK_MARCH &&
        g_tasks[row].target == here && is_attackable(character, here) &&
        g_place_economy[here].under_siege == 0) {
        attack_territory(character, here);
        return 1;
    }
    if (march_wait_counter(c) > 0) return 1;

    const int target = row != 0 ? g_tasks[row].target : 0;
    if (target > 0 && is_area_place_row(target)) {
        const int entrance = g_area_places[target].site;
        const bool there = c.location == entrance;
        if (kind == TASK_KIND_TRANSPORT && there) {
            // A caravan turns home once its task is no longer open, and this is tested before
            // arrival; otherwise one standing at the destination would collect its profit again.
            arrive_transport(character);
        } else if (kind == TASK_KIND_CARAVAN && task_state(g_tasks[row]) != TASK_STATE_OPEN) {
            march_home(character);
        } else if (kind == TASK_KIND_CARAVAN && there) {
            collect_trade_profit(character);
        } else {
            move_toward_location(character, entrance, 1);
        }
        return 1;
    }
    // Without a usable target, an attack march or a leader with no march row goes home; the other
    // kinds stay where they are for this call.
    if (row == 0 || kind == TASK_KIND_ATTACK_MARCH) march_home(character);
    return 1;
}
