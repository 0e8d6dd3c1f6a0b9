// The rules of the sortie set-up: normalising the record, the officer, unit and target
// candidates and the test of the order button.
#include "campaigns/sortie_setup.h"

#include <algorithm>
#include <vector>

#include "field/model/forces.h"
#include "field/model/location.h"
#include "field/model/place_hierarchy.h"
#include "field/model/places.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/government.h"
#include "state/location_code.h"
#include "world_ai/characters_by_map.h"

namespace {

constexpr int FIRST_TARGET_PLACE = 50;
constexpr int LAST_TARGET_PLACE = 599;

bool valid_place(int place) { return place >= 1 && place <= AREA_PLACE_LAST; }

bool in_officer_rows(const SortieSetupRecord& setup, int c) {
    // Empty rows hold 0, so without this test a character with no master would seem to have one in
    // the set-up.
    if (c == 0) return false;
    for (int r = SETUP_LEADER; r <= SETUP_LAST_MEMBER; ++r)
        if (setup.value[r] == c) return true;
    return false;
}

bool in_member_rows(const SortieSetupRecord& setup, int c) {
    for (int r = SETUP_FIRST_MEMBER; r <= SETUP_LAST_MEMBER; ++r)
        if (setup.value[r] == c) return true;
    return false;
}

int master_of(int c) { return is_character_id(c) ? character_master(g_characters[c]) : 0; }

// The state of a relation is in the thousands, three digits wide: 5002040 / 1000 is 5002, and %
// 1000 leaves 2, which counts as war. Forces of 0 are ruled out first, so a place without a ruler
// is never at war.
bool at_war(int a, int b) { return a > 0 && b > 0 && g_relations[a][b] / 1000 % 1000 == 2; }

}  // namespace

void refresh_sortie_setup(SortieSetupRecord& setup, int mode) {
    const int leader = setup.value[SETUP_LEADER];
    const int max_units = max_division_units(leader);
    int heads = 0, units = 0;
    for (int r = SETUP_LEADER; r <= SETUP_LAST_UNIT; ++r) {
        // Locks are rebuilt on each call, so a row locked for an earlier leader or mode opens
        // again when the reason is gone.
        setup.locked[r] = 0;
        if (setup.value[r] != 0) {
            ++heads;
            if (r >= SETUP_FIRST_UNIT) ++units;
        }
        if (r >= SETUP_FIRST_MEMBER && r <= SETUP_LAST_MEMBER) {
            const int m = setup.value[r];
            // A member stays only while his master is the leader or another member; taking the
            // master out therefore drops his men too.
            if (m != 0 && !in_officer_rows(setup, master_of(m))) setup.value[r] = 0;
            if (leader == 0 || mode == MARCH_MODE_TRANSPORT) {
                setup.value[r] = 0;
                setup.locked[r] = 1;
            }
        } else if (r >= SETUP_FIRST_UNIT) {
            if (max_units == 0) setup.locked[r] = 1;
            // With max_units 2 the first two unit rows stay open, and the rows from
            // SETUP_FIRST_UNIT + 2 on are emptied and locked.
            if (r >= SETUP_FIRST_UNIT + max_units) {
                setup.value[r] = 0;
                setup.locked[r] = 1;
            }
        }
    }
    // Runs after the clearing above, so people already travelling with the leader are put into
    // their rows and locked there, in transport mode as well. The row number doubles as the slot
    // number in the party.
    if (is_character_id(leader)) {
        const int own = g_characters[leader].party;
        const int party = is_character_id(own) ? own : leader;
        for (int s = SETUP_FIRST_MEMBER; s <= SETUP_LAST_MEMBER; ++s) {
            const int m = g_parties[party].members[s];
            // The leader himself never takes a member row, even in someone else's party.
            if (!is_character_id(m) || m == leader || in_member_rows(setup, m)) continue;
            setup.value[s] = m;
            setup.locked[s] = 1;
        }
    }
    setup.value[SETUP_HEAD_COUNT] = heads;
    setup.value[SETUP_UNIT_COUNT] = units;
}

// Returns 0 when the character cannot be considered at all, 1 when he is free to go, and 2 when he
// fits but has a task or belongs to another's party. The list shows the last case as unavailable
// instead of leaving him out.
int sortie_candidate_status(int home_place, int character, int role) {
    if (!is_character_id(character) || character == OFFICER_STAND_IN_ID || !valid_place(home_place)) return 0;
    const CharacterRecord& ch = g_characters[character];
    if (ch.kind == CHARACTER_KIND_TEMPLATE || ch.kind == CHARACTER_KIND_TEMPORARY) return 0;
    if (hundreds_pair(ch.talk_flags) == 1) return 0;
    if (ten_thousands_pair(ch.march_state) != 0 || hundreds_pair(ch.march_state) != 0) return 0;
    if (character_status(ch, STATUS_INJURY) > 0) return 0;
    // The player need not stand in the place, only within reach of it on the world map; everyone
    // else must be there.
    if (character == g_player) {
        if (world_distance(ch.location, g_area_places[home_place].site) / CELL_PIXELS >
            SORTIE_PLAYER_REACH_CELLS)
            return 0;
    } else if (get_location_place(ch.location) != home_place) {
        return 0;
    }
    const int lord = g_area_places[home_place].lord;
    // For role 0 only the lord or someone directly under him will do, so a place without a lord
    // offers nobody.
    if (role == 0 && character != lord && (lord == 0 || character_master(ch) != lord)) return 0;
    return ch.party == character && ch.task == 0 ? 1 : 2;
}

int list_sortie_candidates(ListEntry* list, int home_place, const SortieSetupRecord& setup, int role) {
    int n = 0;
    const int lord = valid_place(home_place) ? g_area_places[home_place].lord : 0;
    auto consider = [&](int c) {
        const CharacterRecord& ch = g_characters[c];
        if (ch.state < 1 || g_character_stats[c].current_hp < 1) return;
        const int status = sortie_candidate_status(home_place, c, role);
        if (status == 0) return;
        // Role 1 needs a master already in the set-up, so the choice of leader and members decides
        // who can be added next.
        if (role == 1 && !in_officer_rows(setup, character_master(ch))) return;
        const int job = character_job(ch);
        // Holders of the jobs from lord to monarch are left out, except the lord of this very
        // place when a leader is sought.
        if (job >= JOB_LORD && job <= JOB_MONARCH && !(role == 0 && c == lord)) return;
        const bool busy = status == 2 || in_officer_rows(setup, c);
        list[n++] = ListEntry{c, busy ? 1 : 0};
    };
    // Only the player and the people standing in the place can be candidates: while the world
    // tick holds the lists by map, those alone are read, in id order as the walk reads them.
    static std::vector<int> people;
    if (valid_place(home_place) && characters_in_place(home_place, people)) {
        // Inserting at the upper bound keeps the ids ascending, which the duplicate test below
        // needs: {3, 8, 12} with player 8 becomes {3, 8, 8, 12}, and the second 8 is skipped.
        if (is_character_id(g_player))
            people.insert(std::upper_bound(people.begin(), people.end(), g_player), g_player);
        int last = 0;
        for (int c : people) {
            if (n >= SORTIE_CANDIDATE_CAPACITY) break;
            if (c == last) continue;  // the player, when he stands in the place too
            last = c;
            consider(c);
        }
    } else {
        for (int c = 1; c <= CHARACTER_LAST && n < SORTIE_CANDIDATE_CAPACITY; ++c) consider(c);
    }
    // The end marker is written only if there is room; with a full list the returned count is the
    // only end.
    if (n < SORTIE_CANDIDATE_CAPACITY) list[n] = ListEntry{0, 0};
    return n;
}

int list_sortie_units(ListEntry* list, int home_place, const SortieSetupRecord& setup) {
    int n = 0;
    if (valid_place(home_place))
        for (int u = 1; u <= SOLDIER_UNIT_LAST && n < SORTIE_UNIT_LIST_CAPACITY; ++u) {
            const SoldierUnitRecord& unit = g_soldier_units[u];
            if (unit.type_owner <= 0 || soldier_unit_owner(unit) != GARRISON_OWNER_BASE + home_place)
                continue;
            bool taken = false;
            for (int r = SETUP_FIRST_UNIT; r <= SETUP_LAST_UNIT; ++r)
                if (setup.value[r] == u) taken = true;
            // Units already in a row, with a millions part of condition below 25, or with a
            // nonzero division_leader / 10000 stay in the list, flagged as unavailable.
            const bool unavailable =
                taken || millions_part(unit.condition) < 25 || unit.division_leader / 10000 != 0;
            list[n++] = ListEntry{u, unavailable ? 1 : 0};
        }
    if (n < SORTIE_UNIT_LIST_CAPACITY) list[n] = ListEntry{0, 0};
    return n;
}

int list_sortie_targets(int* places, int home_place, int mode) {
    int n = 0;
    if (valid_place(home_place)) {
        const int own = get_force_ruler(g_area_places[home_place].ruler);
        for (int p = FIRST_TARGET_PLACE; p <= LAST_TARGET_PLACE && n < SORTIE_TARGET_LIMIT; ++p) {
            const PlaceRecord& place = g_area_places[p];
            if (place.kind != PLACE_KIND_CASTLE && place.kind != PLACE_KIND_TOWN) continue;
            if (place_world_distance(home_place, p) / CELL_PIXELS >= SORTIE_TARGET_REACH_CELLS) continue;
            const int r = get_force_ruler(place.ruler);
            // The test for a positive ruler keeps two places without a force from counting as the
            // same side.
            const bool ours = own > 0 && r == own;
            const bool enemy = at_war(own, r);
            bool offered = true;
            // Mode 0 offers own and enemy places, mode 1 the same without the home place, mode 2
            // enemy places only; any other mode offers every castle or town within reach.
            switch (mode) {
                case 0: offered = ours || enemy; break;
                case 1: offered = (ours || enemy) && p != home_place; break;
                case 2: offered = enemy; break;
                default: break;
            }
            if (offered) places[n++] = p;
        }
    }
    // Written even when the limit is reached, so the array needs room for SORTIE_TARGET_LIMIT + 1
    // entries.
    places[n] = 0;
    return n;
}

int is_sortie_order_enabled(const SortieSetupRecord& setup, int home_place, int mode) {
    if (!valid_place(home_place)) return 0;
    const PlaceRecord& home = g_area_places[home_place];
    const int leader = setup.value[SETUP_LEADER];
    if (home.gold < calc_sortie_cost(setup, home.lord, mode)) return 0;
    if (get_place_resource(home_place) < SORTIE_MIN_RESOURCE) return 0;
    if (leader == 0) return 0;
    // The player may set out without a target; any other leader needs one.
    if (setup.value[SETUP_TARGET_PLACE] == 0 && leader != g_player) return 0;
    return 1;
}

int sortie_food_days_covered(const SortieSetupRecord& setup) {
    const int rations = setup.value[SETUP_FOOD_DAYS] * RATIONS_PER_DAY;
    const int heads = setup.value[SETUP_HEAD_COUNT];
    // Each head takes 3 rations a day: 60 rations for 4 heads last 60 / 12 = 5 days. With no heads
    // the result is that for one, 20 days, which also avoids a division by zero.
    return heads > 0 ? rations / (heads * 3) : rations / 3;
}

// Returns 0 where an item has no help in the mode: the member rows in transport, Gold outside it.
int sortie_help_situation(int item, int mode) {
    const bool transport = mode == MARCH_MODE_TRANSPORT;
    if (item == SETUP_LEADER) return transport ? 194 : 118;
    if (item >= SETUP_FIRST_MEMBER && item <= SETUP_LAST_MEMBER) return transport ? 0 : 119;
    if (item >= SETUP_FIRST_UNIT && item <= SETUP_LAST_UNIT) return transport ? 195 : 120;
    switch (item) {
        case SORTIE_ITEM_FOOD: return 121;
        case SORTIE_ITEM_MEDICAL: return 122;
        case SORTIE_ITEM_GOLD: return transport ? 197 : 0;
        case SORTIE_ITEM_TARGET: return transport ? 196 : 123;
        case SORTIE_ITEM_BUTTON: return 124;
        default: return 0;
    }
}

int step_sortie_item(int item, int step, int mode) {
    if (step == 0) return item;
    // In C++ the remainder of a negative number is negative, so SORTIE_ITEMS is added and the
    // remainder taken again: stepping by -1 from item 0 gives SORTIE_ITEMS - 1.
    int next = ((item + step) % SORTIE_ITEMS + SORTIE_ITEMS) % SORTIE_ITEMS;
    // Gold exists as an item only for transports; otherwise the cursor passes over it in the
    // direction it was moving.
    if (next == SORTIE_ITEM_GOLD && mode != MARCH_MODE_TRANSPORT) next += step;
    return next;
}
