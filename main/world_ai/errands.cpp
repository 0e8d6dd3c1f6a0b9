#include "world_ai/errands.h"

#include "characters/map_actors.h"
#include "field/model/forces.h"
#include "field/model/location.h"
#include "field/model/passability.h"
#include "field/model/place_hierarchy.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/talk.h"
#include "talk/npc_events.h"
#include "talk/talk_requests.h"
#include "world_ai/movement.h"
#include "world_ai/persuasion_errands.h"

namespace {

constexpr int ERRAND_FIRST_HOUR = 9;
constexpr int ERRAND_LAST_HOUR = 22;
constexpr int PATROL_STRAIN_LIMIT = 200;
constexpr int ERRAND_REACH_PIXELS = 32;
constexpr int ROBBER_FIGHT_EVENT = 3000000;  // NPC event type 3: the hunter intimidates the robber

bool errand_hours() { return g_clock_hour >= ERRAND_FIRST_HOUR && g_clock_hour <= ERRAND_LAST_HOUR; }

const TaskRecord* errand_task(int character) {
    if (!is_character_id(character)) return nullptr;
    const int task = g_characters[character].task;
    return task >= 1 && task < TASK_ROWS ? &g_tasks[task] : nullptr;
}

// The average HP lost plus four times the MP lost over the occupied slots of the party.
int party_strain(int leader) {
    int total = 0, members = 0;
    for (int slot = 0; slot < PARTY_SLOTS; ++slot) {
        const int m = g_parties[leader].members[slot];
        if (!is_character_id(m)) continue;
        const CharacterStatsRecord& s = g_character_stats[m];
        total += (s.max_hp - s.current_hp) + 4 * (s.max_mp - s.current_mp);
        ++members;
    }
    return members > 0 ? total / members : 0;
}

// Walks out through the entrance of the area place or interior the character stands in:
// 1 while walking, 0 on arrival.
int walk_to_own_entrance(int character, int map, int kind) {
    const PlaceRecord& own = kind == MAP_KIND_AREA ? area_place_row(map) : interior_row(map);
    return move_toward_location(character, own.site, MOVE_MODE_EXACT) == 0 ? 1 : 0;
}

// Walks toward someone: 1 while walking, 0 once within reach.
int walk_to(int character, int location) {
    if (location_distance(g_characters[character].location, location) <= ERRAND_REACH_PIXELS) return 0;
    return move_toward_location(character, location, MOVE_MODE_NEAR) == 0 ? 1 : 0;
}

// The walk of a summons or a letter to the person in `person`: 1 while it takes the turn,
// 0 once the person is reached, -1 when the errand cannot be done now (the person is not in
// a castle or town, or is on a march).
int walk_to_castle_or_town_person(int character, int person) {
    if (!is_character_id(person)) return -1;
    const CharacterRecord& p = g_characters[person];
    const int place = get_location_place(p.location);
    const int kind = area_place_row(place).kind;
    if (place <= 0 || (kind != PLACE_KIND_CASTLE && kind != PLACE_KIND_TOWN)) return -1;
    if (character_march_kind(p) == 1) return -1;
    if (try_raise_escort_on_the_way(character, p.location) == 1) return 1;
    return walk_to(character, p.location);
}

}  // namespace

int run_errand_task(int character) {
    const TaskRecord* task = errand_task(character);
    if (task == nullptr) return 0;
    switch (task->code / 1000000) {
        case TASK_KIND_ERRAND_PATROL: return run_patrol_errand(character);
        case TASK_KIND_ERRAND_SUMMONS: return run_summons_errand(character);
        case TASK_KIND_ERRAND_LETTER: return run_letter_errand(character);
        case TASK_KIND_ERRAND_ROBBER_HUNT: return run_robber_hunt(character);
        default: return 0;
    }
}

int run_patrol_errand(int character) {
    if (!errand_hours() || errand_task(character) == nullptr) return 0;
    CharacterRecord& ch = g_characters[character];
    if (party_strain(character) >= PATROL_STRAIN_LIMIT) return 0;
    int map = 0, kind = 0, cell = 0;
    if (split_location_checked(ch.location, map, kind, cell) == 0) return 0;
    if (kind != MAP_KIND_WORLD) {
        if (g_followers[character].count <= 0 && get_force_ruler(character) > 0 &&
            area_place_row(get_location_place(ch.location)).ruler == get_force_ruler(character) &&
            raise_escort_at_place(character) == 1)
            return 1;
        return walk_to_own_entrance(character, map, kind);
    }
    if (character_activity(ch) != ACTIVITY_IDLE) return 1;
    const int home_site = area_place_row(get_location_place(ch.home)).site;
    if (home_site > 0 && home_site < WORLD_MAP_CELLS) {
        const int target = pick_random_terrain17_cell(home_site);
        if (target > 0) {
            ch.activity_target = target;
            set_character_activity(ch, ACTIVITY_AUTO_TRAVEL);
        }
    }
    return 1;
}

int run_summons_errand(int character) {
    if (!errand_hours()) return 0;
    const TaskRecord* task = errand_task(character);
    if (task == nullptr) return 0;
    const int client = task->client;
    const int walk = walk_to_castle_or_town_person(character, client);
    if (walk != 0) return walk > 0 ? 1 : 0;
    start_document_delivery(character, client, g_characters[character].task);
    return 0;
}

int run_letter_errand(int character) {
    if (!errand_hours()) return 0;
    const TaskRecord* task = errand_task(character);
    if (task == nullptr) return 0;
    const int receiver = task->target;
    const int walk = walk_to_castle_or_town_person(character, receiver);
    if (walk != 0) return walk > 0 ? 1 : 0;
    deliver_courier_item(character, receiver, g_characters[character].task);
    return 0;
}

int run_robber_hunt(int character) {
    if (!errand_hours()) return 0;
    const TaskRecord* task = errand_task(character);
    if (task == nullptr) return 0;
    CharacterRecord& hunter = g_characters[character];
    const int row = hunter.task;
    if (task->value > 0 && walk_to(character, task->value) == 1) return 1;
    if (hunter.activity != 0) return 1;
    // The robber is the character the hunt spawned (bound to this task row); int 4 of the
    // row is a place, never a character, so without a spawned robber nothing happens.
    int robber = 0;
    for (int c = 1; c <= CHARACTER_LAST && robber == 0; ++c)
        if (g_characters[c].state >= 1 && g_characters[c].removal_timer == row && c != character) robber = c;
    if (robber == 0) return 0;
    set_character_facing(FACE_CHARACTER + robber, character);
    set_character_facing(FACE_CHARACTER + character, robber);
    const int event = alloc_npc_event();
    if (event <= 0) return 1;
    NpcEventRecord& e = g_npc_events[event];
    e.kind = ROBBER_FIGHT_EVENT;
    e.participants[0] = character;
    e.participants[1] = robber;
    set_character_event_row(hunter, event);
    return 1;
}
