/*
 * Steers one character's policy until the relation table shows war, then pays out a single
 * reinforcement. Both entry points can be called again and again: story flags record what is done,
 * and a call whose conditions fail changes nothing.
 */
#include "talk/scripted_war.h"

#include <algorithm>

#include "field/model/place_hierarchy.h"
#include "government/soldier_units.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/government.h"
#include "talk/story_flags.h"

int is_story_character_present(int character) {
    if (!is_character_id(character)) return 0;
    const int state = g_characters[character].state;
    return state != CHARACTER_STATE_EMPTY && state != CHARACTER_STATE_GONE ? 1 : 0;
}

namespace {

bool is_monarch(int character) {
    return is_story_character_present(character) && character_job(g_characters[character]) == JOB_MONARCH;
}

bool rows_at_war() { return relation_state(g_relations[WAR_AGGRESSOR][WAR_TARGET]) == FORCE_STATE_WAR; }

}  // namespace

// The flag is set only once war is actually seen; until then each call that passes the checks
// writes the policy again.
void push_scripted_war() {
    if (story_flag(STORY_WAR_BEGUN) >= 1) return;
    if (g_clock_month < WAR_START_MONTH || g_clock_day < WAR_START_DAY) return;
    if (!is_monarch(WAR_AGGRESSOR) || !is_monarch(WAR_TARGET)) return;
    if (rows_at_war()) {
        set_story_flag(STORY_WAR_BEGUN);
        return;
    }
    CharacterRecord& aggressor = g_characters[WAR_AGGRESSOR];
    set_character_policy(aggressor, POLICY_DECLARE_WAR, POLICY_WAR_HOLD);
    aggressor.policy_target = POLICY_TARGET_WAR;
}

void give_war_reinforcement() {
    if (story_flag(STORY_WAR_REINFORCED) != 0) return;
    if (!is_monarch(WAR_AGGRESSOR) || !rows_at_war()) return;
    const int place = get_location_place(g_characters[WAR_AGGRESSOR].home);
    // Returns before the flag is set, so a later call can still deliver.
    if (place < 1 || place > AREA_PLACE_LAST) return;
    for (int i = 0; i < WAR_REINFORCEMENT_UNITS; ++i)
        create_soldier_unit(place, WAR_REINFORCEMENT_UNIT_TYPE, UNIT_MODE_GARRISON);
    int& gold = g_area_places[place].gold;
    // Summed in 64 bits before clamping: 9950000 + 100000 = 10050000 is stored as 9999999.
    const long long sum = static_cast<long long>(gold) + WAR_REINFORCEMENT_GOLD;
    gold = static_cast<int>(std::clamp<long long>(sum, 0, PLACE_GOLD_MAX));
    set_story_flag(STORY_WAR_REINFORCED);
}
