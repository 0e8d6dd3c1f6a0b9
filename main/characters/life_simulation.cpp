#include "characters/life_simulation.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "battle/party_services.h"
#include "campaigns/marches.h"
#include "characters/character_tables.h"
#include "characters/derived_stats.h"
#include "field/scene/field_loop.h"
#include "characters/organisation.h"
#include "characters/relations.h"
#include "characters/sprites.h"
#include "characters/trait_queries.h"
#include "field/model/forces.h"
#include "field/model/location.h"
#include "field/model/place_hierarchy.h"
#include "government/personnel.h"
#include "government/soldier_units.h"
#include "items/gold_transfer.h"
#include "items/item_ops.h"
#include "shell/message_log.h"
#include "shell/numbers.h"
#include "shell/sound_effects.h"
#include "shell/run_state.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/government.h"
#include "state/items.h"
#include "state/map_objects.h"
#include "state/talk.h"
#include "talk/character_events.h"
#include "talk/inns.h"
#include "world_ai/cell_picks.h"
#include "world_ai/town_errands.h"

namespace {

constexpr int SE_WARNING = 96;
constexpr int SE_INCOME = 94;
constexpr int SE_HUNGER = 107;
constexpr int HUNGER_MAX = 600;
constexpr int SLEEPINESS_MAX = 300;
constexpr int RESOURCE_MAX = 300;
constexpr int NEEDS_SWITCH = 25;  // developer switch: needs stand still
constexpr int GUARD_UNIT_TYPE = 84;
constexpr int STONE_SLOT = STATUS_STONE;
constexpr int LOG_TEXT_BYTES = 128;
constexpr int LYING_POSE = 16;  // walker pose of the asleep and the eating, drawn facing 1

// Counts a single decimal digit (scale 1, 10, 100, ...) down by 1, staying at 0.
void count_digit_down(int& value, int scale) {
    if (value / scale % 10 > 0) value -= scale;
}

void log_named(int c, const char* text) {
    char line[LOG_TEXT_BYTES];
    std::snprintf(line, sizeof line, "%.32s%s", g_character_names[c], text);
    add_log_message(LOG_KIND_FAILURE, line);
}

bool is_held_in_battle(const CharacterRecord& ch) { return character_battle_hold(ch) > 0; }

bool on_division_march(const CharacterRecord& ch) { return character_march_kind(ch) == 1; }

// One step of a counter that counts down to 0, with values above `cap` + 1
// first brought to `cap`.
int count_down_capped(int v, int cap) {
    if (v > cap + 1) return cap;
    if (v > 0) return v - 1;
    return v;
}

// Adds amount to a current value, at most its maximum: a value above the maximum (left
// by a maximum that fell) comes down to it. A row without a maximum (0 or less: derived
// stats never computed) is left alone, so healing never empties it.
void heal(int& current, int max, int amount) {
    if (max <= 0) return;
    current = std::min(current + amount, max);
}

// False only when check_promotion_due cannot answer DEMOTION_DUE for this character, whoever
// his superior: a demotion needs a rank from corporal to duke and Achiev below that rank's floor.
bool demotion_possible(const CharacterRecord& ch) {
    const int rank = character_rank(ch);
    return rank >= RANK_CORPORAL && rank <= RANK_DUKE && character_achiev(ch) < demotion_floor(rank);
}

// The per-character part of simulate_characters_step.
void simulate_character(int c) {
    CharacterRecord& ch = g_characters[c];
    CharacterStatsRecord& s = g_character_stats[c];
    const int job = millions_part(ch.job);
    const int rank = millions_part(ch.rank);
    // The food-effect end of this character only; never a value left by another.
    int food_ended = 0;
    // What the condition the attributes were last computed with is made of, as far as this
    // step goes: the needs and the injury counter change below, and the attributes follow them.
    // The counter's whole int is kept: while the int stays, so does the counter.
    const int needs = ch.needs;
    const int injury_word = ch.status[STATUS_INJURY / 4];

    // 1. Division rows.
    if (ch.task >= 1 && ch.task <= TASK_LAST) {
        int kind = task_kind(g_tasks[ch.task]);
        if (kind == TASK_KIND_DIVISION_LEADER || kind == TASK_KIND_DIVISION_MEMBER)
            s.ai_state = set_ten_thousands_pair(s.ai_state, 4);
    }
    // 2. Countdowns of stats int 67. Most rows have nothing counting: the row is written only
    // when a countdown moved, so that it stays clean in the cache. Below 100 (and below 0)
    // neither the pose nor the second counts, and the value stays as it is.
    int countdowns = s.countdowns;
    if (countdowns >= 100) {
        int pose = countdowns / 1000000;
        int rest = countdowns % 1000000;
        pose = pose > 100 ? 99 : (pose > 0 ? pose - 1 : pose);
        int second = rest / 100 % 100;
        if (second > 0) rest -= 100;
        countdowns = pose * 1000000 + rest;
        if (countdowns != s.countdowns) s.countdowns = countdowns;
    }
    // 3. Pause countdown: only a pause of 1 or more (a value of a million or more) counts.
    if (ch.busy_countdown >= 1000000) {
        int pause = millions_part(ch.busy_countdown);
        pause = pause > 1000 ? 999 : (pause > 0 ? pause - 1 : pause);
        const int busy = pause * 1000000 + ch.busy_countdown % 1000000;
        if (busy != ch.busy_countdown) ch.busy_countdown = busy;
    }
    const bool leads = ch.party == c;
    // 4. A leader that cannot move keeps pausing.
    if (leads && millions_part(ch.busy_countdown) == 0) {
        bool any = false;
        for (int k = 0; k < 6 && !any; ++k) any = g_parties[c].members[k] != 0;
        // Paralysis and stone share the first status int: with it 0, neither is set.
        static_assert(STATUS_PARALYSIS / 4 == 0 && STATUS_STONE / 4 == 0);
        const bool held = ch.status[0] != 0 && (character_status(ch, STATUS_PARALYSIS) > 0 ||
                                                character_status(ch, STATUS_STONE) > 0);
        if (held || !any) ch.busy_countdown = 1000000 + ch.busy_countdown % 1000000;
    }
    // 5. Standing pose.
    // Walkers mostly stand in the pose already: the walker row is written only when it changes.
    if (countdowns / 1000000 == 0 && ch.map_object > 0 && ch.map_object < MAP_OBJECT_ROWS) {
        MapObjectRecord& w = g_map_objects[ch.map_object];
        int facing = map_object_facing(w);
        int pose = facing == 0 ? 7 : facing == 1 ? 3 : (facing == 2 || facing == 3) ? 11 : -1;
        // The millions of the picture are its pose: only they change, so the row changes
        // exactly when they differ.
        if (pose >= 0 && millions_part(w.picture) != pose) w.picture = pose * 1000000 + w.picture % 1000000;
    }
    // 6. Outside battle.
    if (!is_held_in_battle(ch)) {
        // 6.1 A party without anyone standing. The unnamed officer is no walker: every order
        // puts him at its seat, so he is never sent home.
        if (leads && c != OFFICER_STAND_IN_ID) {
            bool standing = false;
            for (int k = 0; k < PARTY_SLOTS && !standing; ++k) {
                const int m = g_parties[c].members[k];
                standing = is_character_id(m) && g_character_stats[m].current_hp > 0;
            }
            if (!standing) {
                if (on_division_march(ch)) {
                    if (is_in_player_party(c)) {
                        play_se(SE_WARNING, SE_MODE_NORMAL);
                        add_log_message(LOG_KIND_FAILURE, "士官が全員戦闘不能になったので退却します");
                        run_field_frames(10, 0, 1);
                    }
                    end_march(c, 1);
                } else {
                    send_defeated_party_home(c);
                }
            }
        } else if (const int hold = ch.policy_state % 10; hold != 0) {
            ch.policy_state -= hold;
        }
        // 6.2 A division of a fallen force.
        if (on_division_march(ch) && ch.party == c && get_force_ruler(c) == 0) {
            if (is_in_player_party(c)) {
                play_se(SE_WARNING, SE_MODE_NORMAL);
                add_log_message(LOG_KIND_FAILURE, "所属国が滅亡したため師団を解散します");
            }
            end_march(c, 0);
        }
        // 6.3 Every 31 ticks.
        if (g_clock_cycle31 == 0) {
            food_ended = apply_needs_effects(c);
            ch.talk_flags = set_hundreds_pair(ch.talk_flags, ch.task > 0 ? 1 : 0);
        }
        // 6.4 Every 121 ticks.
        if (g_clock_cycle121 == 0) {
            tick_status_effects(c);
            rest_in_place(c);
            if (s.items_changed / 10000 > 0) compact_character_items(c);
        }
        // 6.5 Removal.
        if (ch.removal_timer == 9999) {
            if (ch.kind == CHARACTER_KIND_TEMPORARY) {
                erase_character(c);
                return;
            }
            ch.removal_timer = 0;
            if (ch.carried_item > 0) {
                delete_item(ch.carried_item);
                ch.carried_item = 0;
            }
        }
        // 6.6 Daily.
        if (g_new_day == 1) {
            daily_character_upkeep(c);
            count_digit_down(ch.policy_state, 10);
        }
        // 6.7 Hourly.
        if (g_new_hour == 1) {
            count_digit_down(ch.policy_state, 1000);
            s.countdowns -= s.countdowns % 100;
            s.route_values[0] = 0;
            s.route_values[1] = 0;
            if (job >= JOB_LORD && job <= JOB_SOLDIER) {
                int place = get_location_place(ch.home);
                if (place >= 1 && place <= AREA_PLACE_LAST) {
                    int& res = g_area_places[place].resource;
                    int r = std::min(res / 1000000 + 2, RESOURCE_MAX);
                    if (res / 1000000 < RESOURCE_MAX) res = r * 1000000 + res % 1000000;
                }
            }
            if (s.current_hp < 1 && find_trait(c, 156) != -1) s.current_hp = s.max_hp / 5;
            update_needs_hourly(c);
        }
        // 6.8 Pay days.
        if (g_new_day == 1 && (g_clock_day == 10 || g_clock_day == 20 || g_clock_day == 30)) {
            pay_salary(c);
            if (job >= JOB_LORD && job <= JOB_CORPS_LEADER && check_vassal_defies(c, 0) == 1)
                declare_independence(c);
            pay_allowance(c);
        }
        // 6.9 Lying down while asleep or eating.
        const int activity = character_activity(ch);
        if ((activity == ACTIVITY_ASLEEP || activity == ACTIVITY_EATING) && ch.map_object > 0 &&
            ch.map_object < MAP_OBJECT_ROWS) {
            MapObjectRecord& w = g_map_objects[ch.map_object];
            const int lying = LYING_POSE * 1000000 + map_object_layer(w) * 1000 + 1;
            if (lying != w.picture) w.picture = lying;
        }
        // 6.10 Grey sprites of the petrified.
        const int stone_word = ch.status[STONE_SLOT / 4];
        const int stone = stone_word == 0 ? 0 : status_in_word(stone_word, STONE_SLOT);
        if (ch.grey_sprite == 0 && stone > 0) {
            ch.grey_sprite = 1;
            build_character_sprites(c);
        } else if (ch.grey_sprite == 1 && stone == 0) {
            ch.grey_sprite = 0;
            build_character_sprites(c);
        }
    }
    // 7. Demotions due. Only a corporal to duke whose Achiev fell below the floor of his rank can
    // be due one: that is read from his own row before the master's row is looked at.
    const int master = character_master(ch);
    if (master > 0 && demotion_possible(ch) && check_promotion_due(master, c) == 2)
        apply_promotion(1, master, c);
    // 8. Soldiers and officers by rank.
    if (job == JOB_SOLDIER && rank >= 4)
        ch.job = JOB_OFFICER * 1000000 + ch.job % 1000000;
    else if (job == JOB_OFFICER && rank < 4)
        ch.job = JOB_SOLDIER * 1000000 + ch.job % 1000000;
    // 9. Countdown of stats int 60.
    if (s.countdown > 0) --s.countdown;
    // 10. The end of a food effect changes the attributes, and so does a change of the
    // condition (hunger, sleepiness or injury), as a load would compute them.
    // The condition is computed only when what it is made of changed (rarely: the needs move
    // hourly).
    const int injury = status_in_word(injury_word, STATUS_INJURY);
    const bool injury_changed =
        ch.status[STATUS_INJURY / 4] != injury_word && character_status(ch, STATUS_INJURY) != injury;
    const bool condition_changed =
        (ch.needs != needs || injury_changed) && condition_factor(ch) != condition_factor_of(needs, injury);
    if (food_ended == 1 || condition_changed) compute_derived_stats(c, 1);
}

// On the hour the step reads the whole character, stats and item rows of every character and
// his trait slots: they are asked for a few rows early, so that their reads overlap. On the
// other ticks the step reads a few fields of each row in order, which the hardware's own
// stride prefetch keeps up with: hints there only cost instructions. The hints decide nothing.
// The hint helpers are inlined by force: GCC sees that a call to them changes no memory and
// drops it otherwise.
constexpr int ROWS_AHEAD = 4;

[[gnu::always_inline]] inline void prefetch_hourly_rows(int c) {
    const char* ch = reinterpret_cast<const char*>(&g_characters[c]);
    for (unsigned k = 0; k < sizeof(CharacterRecord); k += 64) __builtin_prefetch(ch + k);
    const char* s = reinterpret_cast<const char*>(&g_character_stats[c]);
    for (unsigned k = 0; k < sizeof(CharacterStatsRecord); k += 64) __builtin_prefetch(s + k);
    // The hour also searches the trait slots and walks the carried item list, whose item
    // numbers the item-row hints below read a few rows later.
    __builtin_prefetch(&g_traits[c][0]);
    __builtin_prefetch(&g_traits[c][TRAIT_SLOT_INTS - 1]);
    const char* items = reinterpret_cast<const char*>(&g_character_items[c]);
    for (unsigned k = 0; k < sizeof(CharacterItemsRecord); k += 64) __builtin_prefetch(items + k);
    __builtin_prefetch(items + sizeof(CharacterItemsRecord) - 1);
}

// On the hour each character's equipped items are searched for traits and every item he
// carries is looked at for self-repair: rows scattered over the item table, asked for a few
// characters early so that their reads overlap.
constexpr int HOURLY_ROWS_AHEAD = 2;

// Every 121 ticks the status step searches the equipped items for the regenerating traits
// too: then only the equipped rows (and the trait slots) are asked for.
[[gnu::always_inline]] inline void prefetch_hourly_item_rows(int c, bool carried_too) {
    const CharacterRecord& ch = g_characters[c];
    if (ch.state <= 0) return;
    for (const int item : ch.equipment)
        if (const ItemRecord* it = item_at(item)) __builtin_prefetch(&it->traits_art);
    if (!carried_too) {
        __builtin_prefetch(&g_traits[c][0]);
        __builtin_prefetch(&g_traits[c][TRAIT_SLOT_INTS - 1]);
        return;
    }
    const CharacterItemsRecord& items = g_character_items[c];
    for (int k = 0; k < OWN_ITEM_SLOTS + SHARED_BAG_SLOTS; ++k)
        if (const ItemRecord* it = item_at(items[k])) __builtin_prefetch(&it->kind);
}

}  // namespace

void simulate_characters_step() {
    if (g_clock_cycle121 == 0 && character_row(g_player).location < 1000000) refresh_visible_sprites();
    if (g_new_hour == 1) refresh_organisation();
    // Only the cache hints follow the hour read here; the step itself reads g_new_hour as it goes.
    const bool new_hour = g_new_hour == 1;
    const bool status_tick = g_clock_cycle121 == 0;
    const bool hints = new_hour || status_tick;  // most ticks give none
    for (int c = 1; c <= CHARACTER_LAST; ++c) {
        if (hints) {
            if (new_hour && c + ROWS_AHEAD <= CHARACTER_LAST) prefetch_hourly_rows(c + ROWS_AHEAD);
            if (c + HOURLY_ROWS_AHEAD <= CHARACTER_LAST)
                prefetch_hourly_item_rows(c + HOURLY_ROWS_AHEAD, new_hour);
        }
        if (g_characters[c].state > 0) simulate_character(c);
    }
}

int apply_needs_effects(int c) {
    if (!is_character_id(c)) return 0;
    CharacterRecord& ch = g_characters[c];
    CharacterStatsRecord& s = g_character_stats[c];
    const int hunger = character_hunger(ch);
    if (hunger > 439) s.current_st = std::clamp(s.current_st - 1, 0, std::max(s.max_st, 0));
    if (hunger > 519) s.current_mp = std::clamp(s.current_mp - 1, 0, std::max(s.max_mp, 0));
    if (hunger > 599) s.current_hp = std::clamp(s.current_hp - 1, 0, std::max(s.max_hp, 0));
    int result = 0;
    int light = character_light(ch);
    int food_time = character_food_buff_time(ch);
    int food = character_food_buff(ch);
    if (food_time > 0) {
        --food_time;
        if (food_time == 0) {
            food = 0;
            result = 1;
        }
    }
    if (light > 0) --light;
    ch.buffs = light * 1000000 + food_time * 1000 + food;
    return result;
}

void tick_status_effects(int c) {
    if (!is_character_id(c)) return;
    CharacterRecord& ch = g_characters[c];
    CharacterStatsRecord& s = g_character_stats[c];
    auto recompute = [c] { compute_derived_stats(c, 1); };

    // 1. Poison.
    int poison = character_status(ch, STATUS_POISON);
    if (poison > 0) {
        s.current_hp -= std::max(s.max_hp / 50, 5);
        set_character_status(ch, STATUS_POISON, count_down_capped(poison, 49));
        if (s.current_hp < 1) {
            s.current_hp = 0;
            for (int k = 0; k <= 3; ++k) set_character_status(ch, k, 0);
        }
    }
    // 2. One-sided counters.
    for (int slot : {1, 2, 3, 4, 10, 11, 12, 13}) {
        int v = character_status(ch, slot);
        if (v > 0) set_character_status(ch, slot, count_down_capped(v, 49));
    }
    // 3 and 4. Two-sided counters; 50 is neutral.
    for (int slot : {5, 6, 7, 8, 9, 15, 16, 17, 18, 19, 20, 14, 21, 22}) {
        const bool recomputes = slot != 14 && slot != 21 && slot != 22;
        int v = character_status(ch, slot);
        if (v >= 1 && v <= 49) {
            set_character_status(ch, slot, v - 1);
            if (v == 1 && recomputes) recompute();
        } else if (v >= 51) {
            set_character_status(ch, slot, v == 51 ? 0 : v - 1);
            if (v == 51 && recomputes) recompute();
        }
    }
    // 5. Sickness and regeneration.
    int regen = character_status(ch, STATUS_REGEN);
    if (regen >= 1 && regen <= 49) {
        s.current_hp -= std::max(s.max_hp / 60, 4);
        set_character_status(ch, STATUS_REGEN, regen - 1);
        if (s.current_hp < 1) {
            s.current_hp = 0;
            for (int k = 20; k <= 23; ++k) set_character_status(ch, k, 0);
        }
    } else if (regen >= 51) {
        heal(s.current_hp, s.max_hp, std::max(s.max_hp / 12, 5));
        set_character_status(ch, STATUS_REGEN, regen == 51 ? 0 : regen - 1);
    }
    // 6. Battle-only statuses end; injury stays. Outside battle they are mostly 0 already.
    for (int k = 24; k <= 26; ++k)
        if (character_status(ch, k) != 0) set_character_status(ch, k, 0);
    // 7. Slot 28.
    int enc = character_status(ch, STATUS_ENC);
    if (enc >= 1 && enc <= 98) set_character_status(ch, STATUS_ENC, enc - 1);
    // 8. Regenerating traits, each on its own: 166 heals HP, 167 MP, 170 both, so 170
    // beside 166 (or 167) heals HP (or MP) twice; every heal stops at the maximum.
    const int hp_heal = std::max(s.max_hp / 20, 5), mp_heal = std::max(s.max_mp / 30, 2);
    static constexpr int REGENERATING_TRAITS[3] = {166, 167, 170};
    const unsigned regenerates = find_traits(c, REGENERATING_TRAITS, 3);
    if ((regenerates & 1u) != 0) heal(s.current_hp, s.max_hp, hp_heal);
    if ((regenerates & 2u) != 0) heal(s.current_mp, s.max_mp, mp_heal);
    if ((regenerates & 4u) != 0) {
        heal(s.current_hp, s.max_hp, hp_heal);
        heal(s.current_mp, s.max_mp, mp_heal);
    }
    // 9. Followers.
    int units[FOLLOWER_SLOTS];
    std::memcpy(units, g_followers[c].units, sizeof units);
    bool guard_logged = false;
    const int here = get_location_place(ch.location);
    const int here_kind = area_place_row(here).kind;
    const bool in_town = here > 0 && (here_kind == PLACE_KIND_CASTLE || here_kind == PLACE_KIND_SETTLEMENT ||
                                      here_kind == PLACE_KIND_TOWN);
    for (int k = 0; k < FOLLOWER_SLOTS; ++k) {
        const int u = units[k];
        if (u < 1 || u > SOLDIER_UNIT_LAST) continue;
        SoldierUnitRecord& unit = g_soldier_units[u];
        if (unit.type_owner == 0) continue;
        if (unit.type_owner / 10000 == GUARD_UNIT_TYPE && ch.task == 0 && in_town) {
            delete_soldier_unit(u);
            if (c == g_player && !guard_logged) {
                add_log_message(LOG_KIND_EVENT, "衛兵は帰還しました");
                guard_logged = true;
            }
            continue;
        }
        if (unit.status / 10000 % 100 > 0 && unit.condition / 1000000 % 100 < 50) unit.condition += 1000000;
    }
}

void rest_in_place(int c) {
    if (!is_character_id(c)) return;
    CharacterRecord& ch = g_characters[c];
    CharacterStatsRecord& s = g_character_stats[c];
    if (ch.stay == 999) {
        ch.needs = 0;
        if (!is_held_in_battle(ch)) {
            heal(s.current_hp, s.max_hp, s.max_hp * 5 / 100);
            heal(s.current_mp, s.max_mp, s.max_mp * 5 / 100);
            heal(s.current_st, s.max_st, s.max_st * 5 / 100);
        }
    }
    if (c == 28 && g_story_flags[2] / 1000 % 10 == 0) set_character_status(ch, STATUS_STONE, 49);
}

void update_needs_hourly(int c) {
    if (!is_character_id(c)) return;
    CharacterRecord& ch = g_characters[c];
    const int activity = character_activity(ch);
    const int work = character_ordered_work(ch);
    const bool in_player_party = is_in_player_party(c) == 1;

    if (work == 0) {
        if (ch.kind == CHARACTER_KIND_PERSON) {
            if (g_developer_switches[NEEDS_SWITCH] == 0) {
                int hunger = character_hunger(ch);
                int sleepiness = character_sleepiness(ch);
                // Traits 110 (eats less) and 109 (sleeps less), found in one search.
                static constexpr int NEEDS_TRAITS[2] = {110, 109};
                const unsigned frugal = find_traits(c, NEEDS_TRAITS, 2);
                int rise = (frugal & 1u) != 0 ? 18 : 30;
                if (activity == ACTIVITY_RESTING) rise /= 2;
                if (activity == ACTIVITY_ASLEEP || activity == ACTIVITY_EATING) rise = 0;
                hunger = std::clamp(hunger + rise, 0, HUNGER_MAX);
                if (activity != ACTIVITY_ASLEEP && activity != ACTIVITY_RESTING &&
                    activity != ACTIVITY_EATING)
                    sleepiness += (frugal & 2u) != 0 ? 5 : 8;
                sleepiness = std::clamp(sleepiness, 0, SLEEPINESS_MAX);
                set_character_needs(ch, hunger, sleepiness);
            }
            if (in_player_party) {
                if (character_hunger(ch) > 399) log_named(c, "が飢餓状態となり体調に影響が出ています。");
                if (character_sleepiness(ch) > 199) log_named(c, "は睡眠不足のため体調に影響が出ています。");
            }
        }
        const bool near =
            !in_player_party && location_distance(ch.location, character_row(g_player).location) <= 128;
        if (character_hunger(ch) > 319 && (in_player_party || near)) {
            play_se(SE_HUNGER, SE_MODE_LET_SOUND);
            add_speech_bubble(c, 0, "0", 0, 108, in_player_party ? 1 : 0);
        }
        if (character_sleepiness(ch) > 179 && (in_player_party || near))
            add_speech_bubble(c, 0, "0", 0, 109, in_player_party ? 1 : 0);
    }
    if (activity == ACTIVITY_ASLEEP || activity == ACTIVITY_RESTING || activity == ACTIVITY_EATING)
        apply_sleep_recovery(c, activity - ACTIVITY_ASLEEP);
    if (work >= 1 && work <= 19) {
        int hours = std::min(character_activity_hours(ch) + 1, 30);
        set_character_activity_hours(ch, hours);
        apply_development_work(c);
    }
    if (work == 30) {
        do_training_session(c);
        ch.activity = 0;
    }
    const CharacterItemsRecord& items = g_character_items[c];
    for (int k = 0; k < OWN_ITEM_SLOTS + SHARED_BAG_SLOTS; ++k) {
        ItemRecord* it = item_at_mut(items[k]);
        if (!it || it->kind < 1 || it->kind > 15 || find_weapon_trait(items[k], 98) == -1) continue;
        int current = it->durability / 1000000;
        int max = it->durability / 1000 % 1000;
        if (current >= max) continue;
        current = std::min(current + 10, max);
        it->durability = current * 1000000 + it->durability % 1000000;
    }
}

void daily_character_upkeep(int c) {
    if (!is_character_id(c)) return;
    CharacterRecord& ch = g_characters[c];
    // 1. Party affinity.
    const int leader = ch.party;
    if (is_character_id(leader))
        for (int k = 0; k < PARTY_SLOTS; ++k) {
            int m = g_parties[leader].members[k];
            if (m != c && is_character_id(m)) raise_affinity_by_charm(c, m, 10);
        }
    // 2. Policy counters.
    int upper = ch.policy_state / 10000;
    upper = upper > 10 ? 9 : (upper > 0 ? upper - 1 : upper);
    int lower = ch.policy_state % 10000;
    ch.policy_state = upper * 10000 + lower - lower % 10;
    // 3. War days of monarchs.
    if (millions_part(ch.job) == JOB_MONARCH) count_war_days(c);
    // 4. The player's post.
    if (c != g_player) return;
    g_relations[c][16] = 0;
    const int job = millions_part(ch.job);
    if ((job == JOB_OFFICER || job == JOB_SOLDIER) && ch.task == 0) {
        const int limit = job == JOB_OFFICER ? POST_RANGE_OFFICER : POST_RANGE_SOLDIER;
        if (world_distance(ch.home, ch.location) / 32 > limit) {
            play_se(SE_WARNING, SE_MODE_NORMAL);
            add_log_message(LOG_KIND_FAILURE, "勤務地から離れすぎています");
            ++g_absence_warnings;
            if (g_absence_warnings >= 2) change_reputation(c, 0, 0, g_absence_warnings >= 10 ? -2 : -1, 0);
        } else {
            g_absence_warnings = 0;
        }
    }
}

void count_war_days(int m) {
    if (!is_character_id(m)) return;
    CharacterRecord& ch = g_characters[m];
    int pair = character_status(ch, STATUS_WAR_COUNT);
    bool at_war = false;
    for (int k = 0; k < RULER_LIST_SIZE; ++k) {
        const int r = g_rulers[k];
        if (r == 0) break;
        if (r == m || !is_character_id(r)) continue;
        if (g_relations[m][r] / 1000 % 1000 == FORCE_STATE_WAR) {
            at_war = true;
            pair = std::min(pair + 1, 99);
        }
    }
    set_character_status(ch, STATUS_WAR_COUNT, at_war ? pair : 0);
}

int get_salary(int c) {
    const int rank = millions_part(character_row(c).rank);
    if (rank <= 0) return 0;
    if (rank >= 9) return 3000;
    return 1000 + (rank - 1) * 250;
}

void pay_salary(int c) {
    if (!is_character_id(c)) return;
    CharacterRecord& ch = g_characters[c];
    if (millions_part(ch.rank) < 1) return;
    const int place = get_location_place(ch.home);
    if (place < 1 || place > AREA_PLACE_LAST) return;
    PlaceRecord& p = g_area_places[place];
    if (p.ruler != get_force_ruler(c)) return;
    const int salary = get_salary(c);
    char line[LOG_TEXT_BYTES];
    if (p.gold >= salary) {
        ch.gold += salary;
        p.gold -= salary;
        if (c == g_player) {
            play_se(SE_INCOME, SE_MODE_NORMAL);
            std::snprintf(line, sizeof line, "%dGoldの収入", salary);
            add_log_message(LOG_KIND_GAIN, line);
        }
        return;
    }
    if (p.lord == c) return;
    const int loss = millions_part(ch.personality) / 10 + 2 * ten_thousands_pair(ch.personality) + 1;
    const int master = character_master(ch);
    const int direct = ch.superiors % 10000;
    int lord = 0;
    if (master == p.lord)
        lord = master;
    else if (direct == p.lord)
        lord = direct;
    if (lord > 0) {
        add_affinity(lord, c, -loss);
        if (lord == g_player) {
            play_se(SE_WARNING, SE_MODE_NORMAL);
            log_named(c, "に給金を支払えませんでした。");
        }
    }
    if (c == g_player) {
        play_se(SE_WARNING, SE_MODE_NORMAL);
        add_log_message(LOG_KIND_FAILURE, "領地のGoldがないため給料を貰えませんでした。");
    }
}

void pay_allowance(int c) {
    if (!is_character_id(c)) return;
    CharacterRecord& ch = g_characters[c];
    if (find_trait(c, 79) != -1) {
        ch.gold = std::clamp(ch.gold + ALLOWANCE_GOLD, 0, CHARACTER_GOLD_MAX);
        if (c == g_player) {
            play_se(SE_INCOME, SE_MODE_NORMAL);
            add_log_message(LOG_KIND_GAIN, "実家から仕送りが送られてきました");
        }
    }
    if (c != g_player && ch.gold < GOLD_FLOOR) ch.gold = GOLD_FLOOR;
}
