/*
 * Carries out one hour of ordered work at the castle or town where a worker stands.
 * apply_development_work reads the order and the place, charges gold and resources, then turns the
 * abilities and traits of worker and lord into a gain, scaled by how far the value lies below its
 * cap. It writes the value back, logs it for the player, and last of all rewards the worker and
 * clears his order.
 */
#include "government/development_work.h"

#include <algorithm>
#include <cstdio>

#include "characters/growth.h"
#include "characters/organisation.h"
#include "characters/relations.h"
#include "characters/trait_queries.h"
#include "field/model/place_hierarchy.h"
#include "field/model/places.h"
#include "shell/message_log.h"
#include "shell/sound_effects.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/government.h"
#include "state/talk.h"
#include "talk/mission_tasks.h"
#include "talk/tasks.h"

namespace {

struct WorkKind {
    int value;  // PlaceValue raised
    int skill;  // growth int of the skill term and growth; 0 none
    int stat;   // attribute grown
    const char* message;
};

// Indexed directly by work code, so the order of rows is fixed and callers must check 1..8 first;
// row 0 only fills the gap. The message follows the place's name in the log line.
const WorkKind kWorks[9] = {
    {0, 0, 0, ""},
    {PLACE_VALUE_COMMERCE, SKILL_NEGOTIATION, STAT_INT, "のCommeが上昇しました。"},
    {PLACE_VALUE_FOOD, SKILL_COOKING, STAT_INT, "のFoodが上昇しました。"},
    {PLACE_VALUE_INDUSTRY, SKILL_SMITHING, STAT_INT, "のIndが上昇しました。"},
    {PLACE_VALUE_MAGIC, SKILL_MAGIC, STAT_INT, "のMagicが上昇しました。"},
    {PLACE_VALUE_MEDICINE, SKILL_MEDICINE, STAT_INT, "のMedicが上昇しました。"},
    {PLACE_VALUE_SECURITY, 0, STAT_COM, "のSecurが上昇しました。"},
    {PLACE_VALUE_SOLDIER_LEVEL, 0, STAT_COM, "のSLvが上昇しました。"},
    {PLACE_VALUE_THP, 0, STAT_INT, "のTHpが上昇しました。"},
};

bool has_trait(int c, int trait) { return find_trait(c, trait) != -1; }

// The worker's base ability plus his skill term for the work.
int worker_term(int worker, int work) {
    const CharacterStatsRecord& s = g_character_stats[worker];
    CharacterGrowthRecord& g = g_character_growth[worker];
    const int level = g_characters[worker].level;
    switch (work) {
        case 1: return s.intelligence + g[SKILL_NEGOTIATION] / 200;
        case 2: return s.intelligence + g[SKILL_COOKING] / 200;
        // Two skills share this term, so the divisor doubles: 4000 and 2000 add 15, as much as a
        // single skill of 3000 adds in the works around it.
        case 3: return s.intelligence + (g[SKILL_SMITHING] + g[SKILL_28]) / 400;
        case 4: return s.intelligence + g[SKILL_MAGIC] / 200;
        case 5: return s.intelligence + g[SKILL_MEDICINE] / 200;
        case 6: return s.com + level / 2;
        case 7: return (s.cha + s.com) / 2 + level / 2;
        case 8: return s.intelligence + level / 2;
    }
    return 0;
}

// Ratio cap / value in per cent, rounded up, within 1..999 (999 for a value of 0).
int cap_ratio(int value, int cap) {
    if (value <= 0) return cap > 0 ? 999 : 1;
    // Adding value - 1 before dividing rounds up, and the long long factor keeps the product from
    // overflowing: value 3000 with cap 10000 gives 334.
    const long long r = (100LL * cap + value - 1) / value;
    return static_cast<int>(std::clamp<long long>(r, 1, 999));
}

}  // namespace

int development_value_cap(int place, int work) {
    if (place < 1 || place > 599) return 0;
    const PlaceEconomyRecord& e = g_place_economy[place];
    switch (work) {
        case 1: return e.commerce_cap;
        case 2: return e.food_cap;
        case 3: return e.industry_cap;
        case 4: return e.magic_cap;
        case 5: return e.medicine_cap;
        case 6: return DEVELOPMENT_SECURITY_CAP;
        case 7: return e.soldier_level_cap;
        case 8: return e.territory_hp_cap;
    }
    return 0;
}

int development_value(int place, int work) {
    if (place < 1 || place > 599 || work < 1 || work > 8) return 0;
    return get_place_value(place, kWorks[work].value);
}

int development_gold_cost(int worker, int work) {
    if (work < 1 || work > 8) return 0;
    int cost = work <= 5 ? DEVELOPMENT_GOLD_COST : DEVELOPMENT_GOLD_COST_LOW;
    if (is_character_id(worker) && has_trait(worker, TRAIT_THRIFTY_DEVELOPER)) cost = cost * 70 / 100;
    return cost;
}

void apply_development_work(int worker) {
    if (!is_character_id(worker)) return;
    CharacterRecord& ch = g_characters[worker];
    const int work = character_ordered_work(ch);
    const int place = get_location_place(ch.location);
    if (work < 1 || work > 8 || place < 1 || place > 599) return;
    PlaceRecord& p = g_area_places[place];
    if (p.kind != PLACE_KIND_CASTLE && p.kind != PLACE_KIND_TOWN) return;

    const int task = ch.task;
    const int task_kind = task >= 1 && task < TASK_ROWS ? g_tasks[task].code / 1000000 : 0;
    const bool mission = task_kind >= 100 && task_kind <= 114;
    const int lord = is_character_id(p.lord) ? p.lord : OFFICER_STAND_IN_ID;

    const int cost = development_gold_cost(worker, work);
    // Both stocks are tested before either is charged, so a place short of one loses nothing of
    // the other.
    if (p.gold < cost || get_place_resource(place) < DEVELOPMENT_RESOURCE_COST) {
        if (mission) abort_task(task, ABORT_IMPOSSIBLE);
        return;
    }
    p.gold -= cost;
    set_place_resource(place, std::max(0, get_place_resource(place) - DEVELOPMENT_RESOURCE_COST));

    const CharacterStatsRecord& ls = g_character_stats[lord];
    int gain = worker_term(worker, work) + (ls.intelligence + ls.com) / 4;
    // Traits 33..40 belong to work codes 1..8 in order, so work 6 looks up trait 38.
    const int work_trait = 33 + work - 1;
    if (has_trait(worker, work_trait)) gain += 5;
    if (has_trait(lord, work_trait)) gain += 2;
    if (has_trait(worker, TRAIT_DEVELOPER)) gain += 5;
    if (has_trait(lord, TRAIT_DEVELOPER)) gain += 2;

    const WorkKind& wk = kWorks[work];
    const int value = get_place_value(place, wk.value);
    const int cap = development_value_cap(place, work);
    // Low values grow faster: 3000 of 10000 gives 334 - 50 = 284 %, a value at its cap gives 50 %,
    // and a value of 0 hits the 300 % limit.
    const int m = std::clamp(cap_ratio(value, cap) - 50, 25, 300);
    gain = gain * m / 100;
    if (work == WORK_SECURITY) gain *= 4;
    if (work == WORK_REPAIR) gain *= 5;
    const int raised = std::min(value + gain, cap);
    set_place_value(place, wk.value, raised);

    if (p.lord == g_player || is_in_player_party(worker) == 1) {
        // Values are in hundredths, so a line is logged only when the whole number changes: 1290
        // to 1310 reports, 1310 to 1380 does not. Repair reports every paid hour.
        if (work == WORK_REPAIR || value / 100 != raised / 100) {
            char line[128];
            std::snprintf(line, sizeof line, "%.32s%s", g_place_names[place], wk.message);
            play_se(95, SE_MODE_NORMAL);
            add_log_message(2, line);
        }
    }
    // A garrison worker has raised the place but stops here: no growth, no reputation, and his
    // work code stays set.
    if (ch.kind == CHARACTER_KIND_GARRISON) return;

    const int experience = scaled_place_rank(p.rank, 5, 0);
    gain_experience(experience, worker, 500);
    if (wk.skill != 0) grow_skill_by_growth_type(experience, worker, wk.skill, 25);
    add_trait_progress(worker, work_trait, 3);
    grow_attribute(worker, wk.stat, 900);

    // The order is used up, so another hour needs a new one; work was copied earlier and still
    // serves the mission check below.
    ch.activity = set_units_group(set_thousands_group(ch.activity, 0), 0);
    complete_party_missions(worker, work);
    if (task == 0 || mission) change_reputation(worker, 1, 0, 3, 0);
}
