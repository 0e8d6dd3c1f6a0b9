/*
 * Advances a character's persuasion or envoy task by one step per call, scans his surroundings for
 * battles to join, and manages the hired units he travels with. The run functions return 1 when
 * the turn is used and 0 when it is left free, so a journey is spread over many calls and
 * positions are read afresh from the global tables. Both errands try to raise an escort before
 * walking, and sending the units home reverses the bookkeeping of hiring them. The place economy
 * is adjusted on the spot, so units have to be counted before they change hands.
 */
#include "world_ai/persuasion_errands.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>

#include "battle/unseen_battles.h"
#include "campaigns/diplomacy.h"
#include "campaigns/escorts.h"
#include "campaigns/marches.h"
#include "characters/map_actors.h"
#include "characters/relations.h"
#include "field/model/forces.h"
#include "field/model/location.h"
#include "field/model/place_hierarchy.h"
#include "field/scene/contact.h"
#include "government/recruitment.h"
#include "government/soldier_units.h"
#include "government/territory_economy.h"
#include "shell/message_log.h"
#include "state/battle.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/government.h"
#include "state/location_code.h"
#include "state/talk.h"
#include "talk/speech_bubbles.h"
#include "talk/street_talk.h"
#include "talk/tasks.h"
#include "world_ai/characters_by_map.h"
#include "world_ai/division_ai.h"
#include "world_ai/movement.h"
#include "world_ai/npc_ai.h"

namespace {

// The reaches are in cells and are compared with a distance divided by 32, while the limits ending
// in PX are compared with the undivided distance.
constexpr int REACH_WORLD = 8;
constexpr int REACH_AREA = 24;
constexpr int REACH_INTERIOR = 128;
constexpr int REACH_ANCHORED = 5;
constexpr int STAY_ANCHORED = 2;
constexpr int ANCHOR_LEASH_CELLS = 18;
// Scores for joining a battle start from this base. The minimum lies 650 above it, so for stance 0
// affinity, traits and adjustments must add up to at least 650.
constexpr int JOIN_SCORE_BASE = 999449;
constexpr int JOIN_SCORE_MIN = 1000099;
constexpr int IGNORED_SCORE = 999999;
constexpr int JOIN_REACH_PX = 48;
constexpr int MEET_PX = 32;
constexpr int PAUSE_AFTER_SETTING_OFF = 4;
constexpr int HIRING_POST_CASTLE_CELL = 1904;
constexpr int HIRING_POST_MANOR_CELL = 371;
constexpr int INTERIOR_KIND_MANOR = 8;
constexpr int LINE_ASK_ESCORT = 199;
constexpr int LINE_GIVE_ESCORT = 200;
constexpr int ESCORT_REQUEST_WAIT = 50;
constexpr int ANSWER_DELAY_FRAMES = -10;
constexpr int STAFF_SERIAL = 99999999;
constexpr int CASTLE_OFFICIAL = 10024;
constexpr int TOWN_OFFICIAL = 10021;

int map_key(int code) { return location_map_key(code); }

// Hours 17 to 23 and 0 to 5 count as night, leaving 6 to 16 as day. The tests are joined by "or"
// because the span crosses midnight.
bool is_night() { return g_clock_hour >= 17 || g_clock_hour <= 5; }

int location_kind(int code) {
    int map = 0, kind = 0, cell = 0;
    decode_location(code, map, kind, cell);
    return kind;
}

int location_map(int code) {
    int map = 0, kind = 0, cell = 0;
    decode_location(code, map, kind, cell);
    return map;
}

// Row 0 stands for no place and fails the bounds test, so callers can pass on a place lookup that
// gave 0.
bool is_castle_or_town_place(int place) {
    if (place < 1 || place >= AREA_PLACE_ROWS) return false;
    const int k = g_area_places[place].kind;
    return k == PLACE_KIND_CASTLE || k == PLACE_KIND_TOWN;
}

// The task row of the character when it is of a kind in [low, high], else 0.
int task_in(int character, int low, int high) {
    // Row 0 doubles as the "none" result, so valid rows start at 1. A row whose code is 0 or less
    // counts as no task.
    const int t = g_characters[character].task;
    if (t < 1 || t > TASK_LAST || g_tasks[t].code <= 0) return 0;
    const int k = task_kind(g_tasks[t]);
    return k >= low && k <= high ? t : 0;
}

// A place's interior list ends at the first entry of 0 or less, so the scan stops there. The
// result is 0 when no manor comes before that end.
int first_manor(int place) {
    for (int k = 0; k < 20; ++k) {
        const int b = g_place_interiors[place][k];
        if (b <= 0) break;
        if (is_interior_row(b) && g_interiors[b].building_kind == INTERIOR_KIND_MANOR) return b;
    }
    return 0;
}

// The lowest matching id wins wherever that character stands, and the result serves just to give
// the hiring scene a speaker.
int hall_official() {
    for (int c = 1; c <= CHARACTER_LAST; ++c) {
        const CharacterRecord& ch = g_characters[c];
        if ((ch.identity == TOWN_OFFICIAL || ch.identity == CASTLE_OFFICIAL) && ch.serial == STAFF_SERIAL)
            return c;
    }
    return 0;
}

// The score of a candidate in the encounter check; IGNORED_SCORE when he is not one.
int encounter_score(int character, int h, int distance) {
    const CharacterRecord& me = g_characters[character];
    const CharacterRecord& cand = g_characters[h];
    // Template characters carry their unit type in the identity as 10000 plus the type, so 10012
    // means type 12. An identity outside the type table skips this test and is judged like anyone
    // else.
    if (cand.kind == CHARACTER_KIND_TEMPLATE) {
        const int type = cand.identity - 10000;
        if (type >= 1 && type < UNIT_TYPE_ROWS) {
            const int c38 = g_unit_types[type].unit_class;  // int 38 of the unit type
            if (c38 == 0 || c38 == 2) return IGNORED_SCORE;
        }
    }
    if (character_march_kind(cand) > 0) return IGNORED_SCORE;
    const int s = get_character_stance(h, character);
    // A candidate held in a battle is judged as someone to help, so a hostile stance (3), a friend
    // on the opposing side or a mock battle rules him out before any score is worked out.
    if (character_battle_hold(cand) > 0) {
        if (s == 3 || is_friend_on_opposing_side(h, character) == 1) return IGNORED_SCORE;
        const int b = millions_part(cand.battle_join);
        if (is_battle_row(b) && g_battles[b].kind == BATTLE_KIND_MOCK) return IGNORED_SCORE;
        const int karma = millions_part(me.personality);
        const int ego = ten_thousands_pair(me.personality);
        const int courage = hundreds_pair(me.personality);
        int score = get_affinity(character, h) + karma + 10 * (courage - ego) + JOIN_SCORE_BASE;
        // For stance 0 and age_sex of 13 or more, affinity 550, karma 10, courage 12 and ego 8
        // give 600 above the base. Taking off 100 leaves 500, and a job between lord and soldier
        // adds 150, which meets the minimum exactly; with no job bonus he stays out.
        if (s == 0) {
            // The penalty shrinks with age: an age_sex of 5 costs 130 points and 12 costs 60.
            if (me.age_sex < 13) score += 10 * me.age_sex - 180;
            score -= 100;
            const int job = character_job(me);
            if (job == JOB_ADVENTURER) score += 75;
            if (job >= JOB_LORD && job <= JOB_SOLDIER) score += 150;
            if (score < JOIN_SCORE_MIN) return IGNORED_SCORE;
        } else if (s == 1 || s == 2) {
            score += 100;
        }
        return score;
    }
    // Outside a battle, an anchored character facing stance 3 is the one case that gets a score.
    // That score is a small number of cells, far below the scores for joining battles.
    if (me.stay != STAY_ANCHORED || s != 3) return IGNORED_SCORE;
    return distance;
}

// The place whose economy counts the character's units as away (his home place, when its
// ruler heads his force), else 0.
int away_place_of(int character) {
    const int place = get_location_place(g_characters[character].home);
    if (place < 1 || place >= PLACE_ECONOMY_ROWS) return 0;
    const int ruler = g_area_places[place].ruler;
    return ruler != 0 && get_force_ruler(character) == ruler ? place : 0;
}

// Keeps the economy's unit counts and expenses in step with a unit that joins (sign 1) or
// leaves (sign -1) the character, as the economy rebuild would count them.
void count_carried_unit(int character, int unit, int sign) {
    const int place = away_place_of(character);
    if (place == 0 || unit < 1 || unit > SOLDIER_UNIT_LAST) return;
    PlaceEconomyRecord& e = g_place_economy[place];
    // The unit count stops at 0, while the expense moves by the unit's full cost, which a sign of
    // -1 takes off again. The cost is read through the unit's own row, so a leaving unit must be
    // counted before its row can be cleared.
    e.officer_units = std::max(0, e.officer_units + sign);
    add_place_expense(e, int64_t{sign} * unit_type_row(soldier_unit_type(g_soldier_units[unit])).cost);
}

void set_pause(int character, int turns) { set_march_pause(g_character_stats[character], turns); }

}  // namespace

// ---------------------------------------------------------------- errands

int run_persuasion_task(int character) {
    if (!is_character_id(character)) return 0;
    const int task = task_in(character, TASK_KIND_PERSUADE, TASK_KIND_PERSUADE);
    if (task == 0) return 0;
    const int target = g_tasks[task].target;
    // The target must lead his own party. One who now follows someone else, like an invalid id,
    // ends the task and uses the turn.
    if (!is_character_id(target) || g_characters[target].party != target) {
        abort_task(task, ABORT_IMPOSSIBLE);
        return 1;
    }
    CharacterRecord& me = g_characters[character];
    const CharacterRecord& t = g_characters[target];
    // These tests return 0 without aborting, so the task stays and the errand can resume once the
    // target is in a castle or town, it is day or both share a map, and he is not on a march of
    // kind 1.
    if (!is_castle_or_town_place(get_location_place(t.location))) return 0;
    if (is_night() && is_same_map_2(me.location, t.location) != 1) return 0;
    if (character_march_kind(t) == 1) return 0;

    // This branch returns before the escort and walking steps, so neither is started from here for
    // an invitation to the player.
    if (target == g_player) {
        if (t.state != CHARACTER_STATE_AT_WORK && t.march_state == 0 && t.event_link == 0)
            ask_player_invitation(character);
        return 1;
    }
    if (try_raise_escort_on_the_way(character, t.location) == 1) return 1;
    // Walking is requested just when he is more than 32 away, and a result of 0 means he is still
    // on the way. Otherwise control falls through to the invitation in the same call.
    if (location_distance(me.location, t.location) > MEET_PX &&
        move_toward_location(character, t.location, 1) == 0)
        return 1;
    // A busy target does not end the task: the visitor spends his turn waiting and asks again on a
    // later call.
    if (t.event_link > 0 || t.state == CHARACTER_STATE_AT_WORK || t.march_state > 0) return 1;
    const int kind = get_invitation_kind(character, target);
    // The kind is passed on less one, so kind 1 queues visit 0. A kind of 0 or less means no
    // invitation is possible and the task is aborted below.
    if (kind > 0) {
        queue_recruitment_visit(kind - 1, character, target);
        return 1;
    }
    abort_task(task, ABORT_IMPOSSIBLE);
    return 1;
}

int run_envoy_task(int character) {
    if (!is_character_id(character)) return 0;
    const int task = task_in(character, TASK_KIND_ENVOY_GIFT, TASK_KIND_ENVOY_GIFT + 9);
    if (task == 0) return 0;
    const int target = g_tasks[task].target;
    if (!is_character_id(target)) {
        abort_task(task, ABORT_IMPOSSIBLE);
        return 1;
    }
    // The player is handled ahead of the night, place and march tests, so those do not hold back
    // an envoy to him. In run_persuasion_task they come first.
    if (target == g_player) {
        ask_player_envoy_proposal(character);
        return 1;
    }
    const CharacterRecord& me = g_characters[character];
    const CharacterRecord& t = g_characters[target];
    if (is_night() && is_same_map_2(me.location, t.location) != 1) return 0;
    if (!is_castle_or_town_place(get_location_place(t.location))) return 0;
    if (character_march_kind(t) == 1) return 0;
    if (try_raise_escort_on_the_way(character, t.location) != 1) {
        const bool there = location_distance(me.location, t.location) <= MEET_PX ||
                           move_toward_location(character, t.location, 1) == 1;
        if (there && t.event_link == 0 && t.state != CHARACTER_STATE_AT_WORK)
            handle_envoy_arrival(character, target);
    }
    return 1;
}

// ---------------------------------------------------------------- encounters

void list_nearby_characters(int character, NearbyCharacter* list) {
    // Clearing the list supplies the ending id of 0. A list filled with 50 entries has no such
    // end, so readers must also stop at NEARBY_ENTRIES.
    for (int i = 0; i < NEARBY_ENTRIES; ++i) list[i] = {};
    if (!is_character_id(character)) return;
    const CharacterRecord& me = g_characters[character];
    const int kind = location_kind(me.location);
    int reach = kind == MAP_KIND_WORLD ? REACH_WORLD : (kind == MAP_KIND_AREA ? REACH_AREA : REACH_INTERIOR);
    // Anchored characters look 5 cells around them, except on the world map, where the reach stays
    // 8.
    if (kind != MAP_KIND_WORLD && me.stay == STAY_ANCHORED) reach = REACH_ANCHORED;
    const int own_map = map_key(me.location);
    int n = 0;
    const auto consider = [&](int c) {
        const CharacterRecord& ch = g_characters[c];
        // The map first: most characters are elsewhere, and the test reads one word.
        if (map_key(ch.location) != own_map) return;
        if (c == character || ch.state != CHARACTER_STATE_NORMAL || ch.party != c) return;
        // The division drops the remainder: with a reach of 24, a distance of 799 gives 24 and is
        // listed, while 800 gives 25 and is not.
        const int d = location_distance(me.location, ch.location) / 32;
        if (d > reach) return;
        // Nothing here guards the array end; both loops below test n before calling, and a further
        // caller would have to do the same.
        list[n++] = {c, d};
    };
    // Inside the world tick only the map's own people are read, in the same id order.
    const int* ids = nullptr;
    const int count = characters_on_map(own_map, ids);
    // A negative count means there is no list for this map and the full scan below is needed. A
    // count of 0 is a real answer and leaves the list empty.
    if (count >= 0) {
        for (int k = 0; k < count && n < NEARBY_ENTRIES; ++k) consider(ids[k]);
        return;
    }
    for (int c = 1; c <= CHARACTER_LAST && n < NEARBY_ENTRIES; ++c) consider(c);
}

int run_encounter_check(int character) {
    if (!is_character_id(character)) return 0;
    CharacterRecord& me = g_characters[character];
    CharacterStatsRecord& st = g_character_stats[character];
    // The countdown comes before the exits, so it also runs while the rest of the check is
    // skipped.
    set_march_pause(st, march_pause(st) - 1);
    if (character == g_player || march_pause(st) > 0 || me.march_state > 0 || me.party != character ||
        character_activity(me) > 0)
        return 0;
    // At 18 cells or more from his anchor he looks for nobody, which keeps a chase from drawing
    // him ever farther away.
    if (me.stay == STAY_ANCHORED && me.link > 0 &&
        location_distance(me.location, me.link) / 32 >= ANCHOR_LEASH_CELLS)
        return 0;

    NearbyCharacter list[NEARBY_ENTRIES];
    list_nearby_characters(character, list);
    int best = 0, best_score = 0;
    for (int i = 0; i < NEARBY_ENTRIES && list[i].id != 0; ++i) {
        const int score = encounter_score(character, list[i].id, list[i].distance);
        if (score == IGNORED_SCORE) continue;
        // Testing best for 0 admits the first accepted candidate whatever his score. On equal
        // scores the earlier one stays, which is the lower id.
        if (best == 0 || score > best_score) {
            best = list[i].id;
            best_score = score;
        }
    }

    if (best != 0) {
        const CharacterRecord& b = g_characters[best];
        if (location_distance(me.location, b.location) > JOIN_REACH_PX) {
            // With a pause of 4 the next three calls end early and the fourth looks around again.
            // An anchored character gets no pause and looks again on the next call.
            if (me.stay != STAY_ANCHORED) set_pause(character, PAUSE_AFTER_SETTING_OFF);
            move_toward_location(character, b.location, 2);
        } else if (character_battle_hold(b) > 0) {
            join_as_reinforcement(character, best);
        } else {
            // The found character goes first here, while join_as_reinforcement above takes the
            // acting character first.
            start_talk_battle(best, character);
        }
        return 1;
    }

    // With nobody to approach, the pause sets how soon he looks again: 0 or 16 when anchored, 20
    // on the player's map or the world map, 40 in an area with monsters, and 99 elsewhere.
    const bool on_player_map = is_on_player_map(me.location) == 1;
    int pause = 99;
    if (me.stay == STAY_ANCHORED) {
        pause = on_player_map ? 0 : 16;
    } else if (on_player_map) {
        pause = 20;
    } else {
        const int kind = location_kind(me.location);
        if (kind == MAP_KIND_WORLD) {
            pause = 20;
        } else if (kind == MAP_KIND_AREA) {
            const int map = location_map(me.location);
            pause = map >= 1 && map < AREA_PLACE_ROWS && g_area_places[map].monsters > 0 ? 40 : 99;
        }
    }
    set_pause(character, pause);
    return 0;
}

// ---------------------------------------------------------------- escorts

int try_raise_escort_on_the_way(int character, int destination) {
    // Hiring belongs to setting out, so a character who already leads a unit, or who stands in the
    // destination's own place, is turned away.
    if (!is_character_id(character) || g_followers[character].count >= 1) return 0;
    const int place = get_location_place(g_characters[character].location);
    if (place == 0 || place == get_location_place(destination)) return 0;
    if (!is_castle_or_town_place(place)) return 0;
    if (g_area_places[place].ruler != get_force_ruler(character)) return 0;
    return raise_escort_at_place(character);
}

int raise_escort_at_place(int character) {
    if (!is_character_id(character)) return 0;
    CharacterRecord& me = g_characters[character];
    const int place = get_location_place(me.location);
    if (character_rank(me) < 1 || !is_castle_or_town_place(place)) return 0;
    // In a castle the post is a cell on the area map of its child place; in a town it is a cell
    // inside the first manor.
    const int post =
        g_area_places[place].kind == PLACE_KIND_CASTLE
            ? make_location(MAP_KIND_AREA, HIRING_POST_CASTLE_CELL, find_child_place_kind2(place))
            : make_location(MAP_KIND_INTERIOR, HIRING_POST_MANOR_CELL, first_manor(place));
    // Calls made while he walks end here with 1, so the hiring below waits until the move reports
    // arrival.
    if (move_toward_location(character, post, 0) == 0) return 1;

    // The spoken exchange is for show on the player's map. The units are created below whether or
    // not it takes place.
    if (is_same_map(me.location, g_characters[g_player].location) == 1) {
        const int official = hall_official();
        if (official != 0) {
            set_character_facing(official + 10000, character);
            add_speech_bubble(character, official, "0", 0, LINE_ASK_ESCORT, 0);
            ai_wait(character) = ESCORT_REQUEST_WAIT;
            set_character_facing(character + 10000, official);
            const int row = add_speech_bubble(official, character, "0", 0, LINE_GIVE_ESCORT, 0);
            // The answer starts at a negative age so that it follows the request instead of
            // appearing together with it.
            if (row > 0) g_speech_bubbles[row].age = ANSWER_DELAY_FRAMES;
        }
    }
    for (int type : {ESCORT_UNIT_MALE, ESCORT_UNIT_FEMALE})
        count_carried_unit(character, create_soldier_unit(character, type, 3), 1);
    return 1;
}

int send_escorts_home(int character) {
    if (!is_character_id(character)) return 0;
    const CharacterRecord& me = g_characters[character];
    const int home = get_location_place(me.home);
    // A party leader keeps his units until he stands on his home's area map with no task. A member
    // of someone else's party passes the test below from anywhere.
    const bool at_home = character_rank(me) >= 1 && me.task == 0 &&
                         location_kind(me.location) == MAP_KIND_AREA && home != 0 &&
                         get_location_place(me.location) == home;
    if (me.party == character && !at_home) return 0;
    bool escort = false;
    int units[FOLLOWER_SLOTS] = {};
    for (int k = 0; k < FOLLOWER_SLOTS; ++k) {
        const int u = g_followers[character].units[k];
        if (u < 1 || u > SOLDIER_UNIT_LAST || g_soldier_units[u].type_owner <= 0 ||
            soldier_unit_owner(g_soldier_units[u]) != character)
            continue;
        // The units are noted and taken off the counts before send_followers_home, since
        // afterwards they may have another owner or be gone.
        units[k] = u;
        if (ten_thousands_pair(g_soldier_units[u].status) == UNIT_KIND_ESCORT) escort = true;
        count_carried_unit(character, u, -1);
    }
    send_followers_home(character);
    // Units that joined a garrison count there now (a dismissed one is gone).
    for (int u : units) {
        if (u == 0 || g_soldier_units[u].type_owner <= 0) continue;
        const SoldierUnitRecord& unit = g_soldier_units[u];
        const int owner = soldier_unit_owner(unit);
        // With a unit cost of 30 that was counted at the same place, 30 came off above and returns
        // here, so the expense ends level while the unit moves from the officer count to the
        // garrison count. A unit under a division leader adds its cost but not to the garrison
        // count.
        if (unit_owner_kind(owner) != UNIT_OWNER_GARRISON) continue;
        PlaceEconomyRecord& e = g_place_economy[garrison_owner_place(owner)];
        add_place_expense(e, unit_type_row(soldier_unit_type(unit)).cost);
        if (unit.division_leader == 0) e.garrison_units += 1;
    }
    // The message appears when an escort unit was among those sent and the player is lord of the
    // home place.
    if (escort && home != 0 && g_area_places[home].lord == g_player && g_player > 0) {
        char line[MESSAGE_LOG_BYTES];
        std::snprintf(line, sizeof line, "%.31sは護衛として連れていた兵を領地に戻しました。",
                      g_character_names[character]);
        add_log_message(LOG_KIND_EVENT, line);
    }
    return 1;
}
