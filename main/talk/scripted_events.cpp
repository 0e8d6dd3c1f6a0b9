/*
 * Dispatches the story scenes by where the player stands: the map kind picks the branch, the map
 * number picks the scene functions, and the two war calls follow on whatever map he is.
 */
#include "talk/scripted_events.h"

#include "state/location_code.h"
#include "talk/manor_story.h"
#include "talk/scripted_war.h"
#include "talk/story_rules.h"
#include "talk/tower_story.h"

void check_scripted_events() {
    // A held player ends the whole check here, so the war calls at the bottom wait as well.
    if (player_is_held()) return;
    const PlayerSpot at = player_spot();
    if (at.kind == MAP_KIND_WORLD) {
        send_companion_back();
    } else if (at.kind == MAP_KIND_AREA) {
        switch (at.map) {
            case HAUNTED_MANOR_MAP:
                warn_manor_intruder();
                challenge_manor_ghost();
                break;
            case MANOR_INNER_MAP: greet_key_bearer(); break;
            case TOWER_ENTRY_MAP: meet_tower_companion(); break;
            case TOWER_FLOOR_1: tell_companion_purpose(); break;
            case TOWER_FLOOR_2: tell_tower_history(); break;
            case TOWER_TOP:
                tell_tower_danger();
                fight_tower_monster();
                break;
            default: break;
        }
    }
    push_scripted_war();
    give_war_reinforcement();
}
