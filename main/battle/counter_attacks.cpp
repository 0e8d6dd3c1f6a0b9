/*
 * Lets a unit that was just attacked strike back with one of its own arts. try_counter_attack
 * first rules out battles, attackers and targets that cannot take part, then puts the counter
 * slots to can_counter_with_art, which checks cost, condition and range and rolls the chance. Of
 * the arts that pass, the one with the highest estimated damage is chosen. With timing inputs off
 * it is performed at once; otherwise it waits in a prompt object whose row is noted in the
 * target's counter_prompt. The hit result row supplies the outcome and the attacking slot
 * throughout.
 */
#include "battle/counter_attacks.h"

#include <cstdlib>
#include <initializer_list>

#include "battle/art_costs.h"
#include "battle/damage.h"
#include "battle/hit_tests.h"
#include "battle/party_services.h"
#include "battle/timing_inputs.h"
#include "battle_objects/object_table.h"
#include "characters/character_tables.h"
#include "characters/trait_queries.h"
#include "items/arts.h"
#include "kit/kit.h"
#include "shell/settings.h"
#include "shell/settings_words.h"
#include "state/battle.h"
#include "state/battle_objects.h"
#include "state/characters.h"
#include "state/items.h"

namespace {

constexpr int RESULT_MISSED = 2;
constexpr int RESULT_PARTLY_BLOCKED = 3;
constexpr int RESULT_PARRIED = 4;
constexpr int CONDITION_SURE = 5;
constexpr int TRAIT_SURE_PARRY_COUNTER = 188;
constexpr int TRAIT_COUNTER_MASTER = 13;
constexpr int EVALUATION_TIMING = 999;
constexpr int EVALUATION_ROW = 0;
constexpr int CELL_WIDTH = 40;

int item_weight(int item) { return item >= 1 && item < ITEM_ROWS ? g_items[item].weight_hands / 1000000 : 0; }

// The art of the character in the slot when it is filled.
const ArtRecord* filled_art(int character, int slot) {
    const ArtRecord* a = art_slot(character, slot);
    return a != nullptr && is_art_filled(*a) ? a : nullptr;
}

bool free_to_counter(const BattleUnitRecord& t, int tc) {
    if (g_character_stats[tc].current_hp <= 0 || t.counter_mode > 0 || t.charge > 0 || t.knockback_chance > 0)
        return false;
    const CharacterRecord& ch = g_characters[tc];
    for (int k : {STATUS_PARALYSIS, STATUS_STUN, STATUS_STONE, STATUS_SEAL, STATUS_PANIC, STATUS_SLEEP})
        if (character_status(ch, k) != 0) return false;
    return true;
}

}  // namespace

// Unlisted conditions accept every result, 0 included, so callers must sort out arts that are no
// counters first; try_counter_attack skips conditions of 0 or less.
int counter_condition_allows(int condition, int result) {
    switch (condition) {
        case 1: return result == RESULT_PARTLY_BLOCKED;
        case 2: return result == RESULT_MISSED;
        case 3: return result == RESULT_PARRIED;
        case 4: return result == RESULT_MISSED || result == RESULT_PARRIED;
        case CONDITION_SURE: return result != RESULT_MISSED && result != RESULT_PARRIED;
        case 6: return result == RESULT_MISSED || result == RESULT_PARTLY_BLOCKED;
        default: return 1;
    }
}

int can_counter_with_art(int counter_unit, int attacker, int attack_slot, int counter_slot, int row) {
    if (row < 0 || row >= HIT_RESULT_ROWS || counter_slot < 0 || counter_slot >= COUNTER_ART_SLOTS) return 0;
    const BattleUnitRecord* cu = find_battle_unit(counter_unit);
    const BattleUnitRecord* au = find_battle_unit(attacker);
    if (cu == nullptr || au == nullptr) return 0;
    const int c = cu->character, a = au->character;
    const ArtRecord* art = filled_art(c, counter_slot);
    if (art == nullptr) return 0;
    const CharacterStatsRecord& cs = g_character_stats[c];
    const CharacterStatsRecord& as = g_character_stats[a];
    if (get_character_race(c) == RACE_TRAINING_DUMMY) return 0;
    if (cs.current_ap < get_art_ap_cost(unit_code_side(counter_unit), unit_code_slot(counter_unit),
                                        counter_slot, AP_COST_FOLLOW))
        return 0;
    const int result = g_hit_results[row].result;
    const int condition = art_counter_condition(*art);
    if (!counter_condition_allows(condition, result)) return 0;
    // A sure counter never answers an attack that carries the reach flag.
    const ArtRecord* attack = filled_art(a, attack_slot);
    if (condition == CONDITION_SURE && attack != nullptr && art_reach_wear_flag(*attack) == 1) return 0;
    // Range counts columns only: x 40 against x 160 is 120 / 40 = 3 cells, whatever the rows. A
    // unit off the grid counts as 0 cells away.
    const int cells = is_battle_cell(cu->cell) && is_battle_cell(au->cell)
                          ? std::abs(g_battle_grid[cu->cell].x - g_battle_grid[au->cell].x) / CELL_WIDTH
                          : 0;
    if (cells < art_range_min(*art) || cells > art_range_max(*art)) return 0;
    // The trait and the sure condition skip only the roll below; AP, condition and range have
    // already been checked.
    if (result == RESULT_PARRIED && has_trait(c, TRAIT_SURE_PARRY_COUNTER)) return 1;
    if (condition == CONDITION_SURE) return 1;

    const int item = get_art_item(counter_slot, c);
    const CharacterRecord& cc = g_characters[c];
    const CharacterRecord& ac = g_characters[a];
    // Agility counts fivefold and dexterity two and a half times, so 20 of each adds 100 + 50,
    // while the weight of the weapon and half of the worn weight slow the unit down.
    const int k = get_art_skill_level(item, c, counter_slot) / 200 + cs.agi * 500 / 100 - item_weight(item) +
                  cs.dex * 250 / 100 + cc.level / 2 - sum_equipment_weight(c) / 2;
    const int v = k + (has_trait(c, TRAIT_COUNTER_MASTER) ? 100 : 50);
    const int w = as.agi * 500 / 100 + as.dex * 250 / 100 +
                  g_character_growth[a].skills[SKILL_EVASION - 1] / 200 + ac.level / 2 -
                  sum_equipment_weight(a) / 2;
    int e = battle_st_factor(c) * v / 100 - battle_st_factor(a) * w / 100;
    // The margin is shared among the hits of the attack: 60 against three hits becomes 20. The
    // floor of 5 also lifts a negative margin.
    if (attack != nullptr && attack->hits > 1) {
        e /= attack->hits;
        if (e < 5) e = 5;
    }
    int chance;
    // Without timing inputs a margin of 100 becomes a chance of 70. With them it stays 100 and the
    // floor is 20, as the player still has to answer the prompt.
    if (g_settings[SETTING_TIMING_INPUTS] == 0) {
        chance = e * 70 / 100;
        if (chance < 5) chance = 5;
    } else {
        chance = e < 20 ? 20 : e;
    }
    // The roll runs from 0 to 200, so a chance of 100 succeeds about half the time, not always.
    return GetRand(200) <= chance ? 1 : 0;
}

void try_counter_attack(int user, int target, int row) {
    if (row < 0 || row >= HIT_RESULT_ROWS) return;
    const BattleRecord* b = find_current_battle();
    BattleUnitRecord* uu = find_battle_unit(user);
    BattleUnitRecord* tu = find_battle_unit(target);
    if (b == nullptr || uu == nullptr || tu == nullptr || b->mode == BATTLE_MODE_UNSEEN) return;
    const int u = uu->character, t = tu->character;
    // A unit in counter mode is itself striking back, so refusing it here keeps counters from
    // answering counters without end.
    if (g_character_stats[u].current_hp <= 0 || uu->counter_mode > 0 || !free_to_counter(*tu, t)) return;
    const int attack_slot = g_hit_results[row].art_slot;
    const ArtRecord* attack = filled_art(u, attack_slot);
    if (attack == nullptr || art_counterable(*attack) == 0 || art_area_kind(*attack) != 0) return;

    int chosen = -1, best = 0;
    // Each slot gets its own roll, so a unit with several fitting counter arts is more likely to
    // strike back. On equal value the lower slot wins.
    for (int i = 0; i < COUNTER_ART_SLOTS; ++i) {
        const ArtRecord* art = filled_art(t, i);
        if (art == nullptr || art_counter_condition(*art) <= 0) continue;
        if (can_counter_with_art(target, user, attack_slot, i, row) != 1) continue;
        // The roles are swapped: the unit that was hit is now the user, and the attacker's cell is
        // the aim. The estimate is for one hit, hence the factor.
        const int value =
            compute_art_damage(target, user, EVALUATION_ROW, i, uu->cell, EVALUATION_TIMING) * art->hits;
        if (value <= 0) break;
        if (chosen < 0 || value > best) chosen = i, best = value;
    }
    if (chosen < 0) return;

    // At most one prompt: any older prompt and its button go first.
    for (int r = 1; r < BATTLE_OBJECT_ROWS; ++r) {
        BattleObjectRecord& o = g_battle_objects[r];
        if (o.type != COUNTER_PROMPT_OBJECT) continue;
        o.type = 0;
        // The linked row is emptied only while it still holds type 37, so an object of another
        // type in that row survives.
        if (o.link >= 1 && o.link < BATTLE_OBJECT_ROWS && g_battle_objects[o.link].type == 37)
            g_battle_objects[o.link].type = 0;
    }
    if (g_settings[SETTING_TIMING_INPUTS] == 0) {
        perform_counter(target, user, chosen);
        return;
    }
    const int prompt = alloc_battle_object();
    BattleObjectRecord& o = g_battle_objects[prompt];
    o.type = COUNTER_PROMPT_OBJECT;
    o.frame = -1;
    o.lifetime = COUNTER_PROMPT_FRAMES;
    o.layer = EFFECT_LAYER_LOGIC;
    // From here the prompt acts for the counter: owner is the unit striking back, target the
    // attacker, value the chosen art slot.
    o.owner = target;
    o.target = user;
    o.value = chosen;
    o.pose_end = GetRand(3) + 2;
    tu->counter_prompt = prompt;
}
