/*
 * Turns a talk with a hunted character into a battle or a persuasion roll, and writes the outcome
 * into the task that spawned him. For a robber, confront_robber leads to persuade_robber, which
 * picks a speaker from the party and goes on to settle_persuaded_robber or robber_fights_back. A
 * target who was beaten is closed by defeat_hunt_target, which also takes his walker off the map.
 * Character and task are linked through the character's removal_timer, read as a task number.
 * Waits, sounds and log lines are kept for the player's party, while other parties just get the
 * result.
 */
#include "talk/street_talk.h"

#include <cstdio>

#include "battle/battle_setup.h"
#include "characters/character_tables.h"
#include "characters/map_actors.h"
#include "characters/organisation.h"
#include "field/model/allocators.h"
#include "field/scene/movement.h"
#include "government/player_questions.h"
#include "items/chests.h"
#include "kit.h"
#include "shell/bgm.h"
#include "shell/message_log.h"
#include "shell/run_state.h"
#include "shell/sound_effects.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/location_code.h"
#include "state/map_objects.h"
#include "state/talk.h"
#include "talk/speech_bubbles.h"
#include "talk/tasks.h"

namespace {

constexpr int SE_BATTLE_ALARM = 68;
constexpr int SE_FAILURE = 96;
constexpr int SE_SUCCESS = 102;
constexpr int SITUATION_BOSS_CHALLENGE = 28;
constexpr int BOSS_BATTLE_TRACK = 2;
constexpr int TERRITORY_DESK_SUBTYPE = 15;
constexpr int FADE_FRAMES = 10;
constexpr int EFFECT_OBJECT_FADE = 1;  // the fade of a map object
// GetRand includes its upper limit, so the roll runs from 0 to 200 and a score of 201 or more
// cannot fail.
constexpr int PERSUADE_ROLL = 200;
constexpr int PERSUADE_SPREAD = 10;
constexpr int MERIT_FIELD_MIN = 14;  // merit grade 4
constexpr int MERIT_FIELD_MAX = 19;  // merit grade 9

// The range is tested before the row is read, so a stray number does not index g_tasks. A row
// whose code is 0 or less counts as no task.
bool valid_task(int task) { return task >= 1 && task <= TASK_LAST && g_tasks[task].code > 0; }

// The task that spawned a lair boss or robber (his removal timer), or 0.
int spawning_task(int c) {
    const int task = g_characters[c].removal_timer;
    return valid_task(task) ? task : 0;
}

bool in_player_party(int c) { return is_in_player_party(c) == 1; }

// A literal text goes with -1 as its line number; the boss challenge below does the reverse and
// passes the text "0" with a situation number.
int say_literal(int speaker, int listener, const char* text, int kind) {
    return add_speech_bubble(speaker, listener, text, kind, -1, 0);
}

void say_and_wait(int speaker, int listener, const char* text) {
    // The bubble's own lifetime limits the wait. The bubble is not removed here.
    const int bubble = say_literal(speaker, listener, text, 0);
    wait_for_confirm(speech_bubble_lifetime(bubble), bubble);
}

// The objective of the player's hunt is reached: the report is due with no time limit.
// Anyone else's errand ends at once.
void settle_hunt(int task, int taker) {
    if (taker == g_player) {
        announce_task_objective(task);
        TaskRecord& t = g_tasks[task];
        // Swaps the state part of the code for 1 and keeps the rest: a task in state 3 has its
        // code lowered by 2.
        t.code = t.code - task_state(t) + 1;
        t.hours_left = -1;
    } else {
        complete_task(taker, 0, task);
    }
}

}  // namespace

int confront_lair_boss(int visitor, int boss) {
    if (!is_character_id(visitor) || !is_character_id(boss)) return 0;
    const int task = spawning_task(boss);
    // The task number is tested first, so that g_tasks is read only for a valid task. A visitor
    // who did not take the hunt gets no fight, and the talk counts as handled whatever party he is
    // in.
    if (task == 0 || g_tasks[task].taker != visitor) {
        if (visitor == g_player) say_literal(boss, visitor, "…。", 0);
        return 2;
    }
    if (!in_player_party(visitor)) {
        start_encounter_battle(visitor, boss, ENCOUNTER_TYPE_TALK, 0);
        return 0;
    }
    // The restart flag is down and the battle channel is back at position 0 before the boss track
    // starts. The flag goes up again only after the battle call below.
    if (g_bgm_battle_restart != 0) g_bgm_battle_restart = 0;
    g_bgm_channels[BGM_CHANNEL_BATTLE].position = 0;
    play_bgm(BGM_CHANNEL_BATTLE, BOSS_BATTLE_TRACK, 1, 0);
    const int bubble = add_speech_bubble(boss, visitor, "0", 0, SITUATION_BOSS_CHALLENGE, 0);
    wait_for_confirm(speech_bubble_lifetime(bubble), bubble);
    remove_speech_bubble(bubble);
    play_se(SE_BATTLE_ALARM, SE_MODE_NORMAL);
    start_encounter_battle(visitor, boss, ENCOUNTER_TYPE_TALK, 0);
    g_bgm_battle_restart = 1;
    return 2;
}

int start_talk_battle(int character, int partner) {
    if (!is_character_id(character) || !is_character_id(partner)) return 0;
    // The player's party gets the alarm, a last battle argument of 1 and the result 2; other
    // parties get 0 for both and no sound.
    if (in_player_party(character)) {
        play_se(SE_BATTLE_ALARM, SE_MODE_NORMAL);
        start_encounter_battle(character, partner, ENCOUNTER_TYPE_TALK, 1);
        g_bgm_battle_restart = 1;
        return 2;
    }
    start_encounter_battle(character, partner, ENCOUNTER_TYPE_TALK, 0);
    return 0;
}

int confront_robber(int visitor, int robber) {
    if (!is_character_id(visitor) || !is_character_id(robber)) return 0;
    const int task = spawning_task(robber);
    // Parties other than the player's skip the answer menu and the taker check, and go straight to
    // the persuasion roll.
    if (!in_player_party(visitor)) {
        persuade_robber(visitor, robber, task);
        return 0;
    }
    if (task == 0 || g_tasks[task].taker != visitor) {
        if (visitor == g_player) say_literal(robber, visitor, "なんだ？@nあっちいけよ。", 0);
        return 2;
    }
    say_literal(robber, visitor, "な、なんだよ。", 0);
    const char names[3][PLAYER_MENU_NAME_BYTES] = {"これまでだ！大人しく縛につけ！",
                                                   "貴様に明日を生きる資格はない！", "いい天気ですね"};
    // Answers count from 1 in the order of the array, and 0 means that none was chosen. Small talk
    // ends the meeting without touching the task.
    const int chosen = player_popup_menu(names, 3);
    switch (chosen) {
        case ROBBER_ANSWER_ARREST: persuade_robber(visitor, robber, task); break;
        case ROBBER_ANSWER_FIGHT: robber_fights_back(0, visitor, robber); break;
        case ROBBER_ANSWER_SMALL_TALK:
            say_literal(robber, visitor, "何言ってやがんだ@nあっちへいけ！", 0);
            break;
        default: break;
    }
    // ProcessMessage gives -1 once the window is closed. This tells an empty answer caused by
    // closing from a plain cancel, which still returns 2.
    if (chosen == 0 && ProcessMessage() == -1) {
        g_quit_requested = 1;
        return 0;
    }
    return 2;
}

void robber_fights_back(int mode, int visitor, int robber) {
    if (!is_character_id(visitor) || !is_character_id(robber)) return;
    const char* shout = mode == 0 ? "くっそー！@n返り討ちにしてやるぜ！" : "うるせえ！@nぶっ殺してやる！";
    const int bubble = say_literal(robber, visitor, shout, 1);
    // Other parties go into battle without waiting for the shout to be read.
    if (!in_player_party(visitor)) {
        start_encounter_battle(visitor, robber, ENCOUNTER_TYPE_ASSAULT, 1);
        return;
    }
    wait_for_confirm(speech_bubble_lifetime(bubble), bubble);
    remove_speech_bubble(bubble);
    play_se(SE_BATTLE_ALARM, SE_MODE_NORMAL);
    start_encounter_battle(visitor, robber, ENCOUNTER_TYPE_ASSAULT, 1);
    g_bgm_battle_restart = 1;
}

void persuade_robber(int visitor, int robber, int task) {
    if (!is_character_id(visitor) || !is_character_id(robber)) return;
    const int p = pick_party_persuader(visitor);
    const int leader = g_characters[visitor].party;
    // Results are shown when the visitor's party leader belongs to the player's party, so a
    // companion's attempt is reported too.
    const bool shown = is_character_id(leader) && in_player_party(leader);
    if (p == 0) {
        if (shown) {
            play_se(SE_FAILURE, SE_MODE_NORMAL);
            add_log_message(1, "説得に失敗しました");
        }
        robber_fights_back(1, visitor, robber);
        return;
    }
    if (shown) {
        play_se(SE_SUCCESS, SE_MODE_NORMAL);
        char line[128];
        std::snprintf(line, sizeof line, "%sは説得に成功しました。", g_character_names[p]);
        add_log_message(2, line);
        // Has to come before the settlement, which erases the robber who speaks here.
        say_and_wait(robber, visitor, "わかったぜ…。@nあんたに従うよ。");
    }
    settle_persuaded_robber(task, robber, visitor, 1);
}

// The best living speaker is found first, then a single roll decides for the whole party. Example:
// intelligence 60, charisma 40, a growth value of 750 (7, counted twice) and a spread of 6 give
// 120. Rolls 0 to 119 succeed, which is 120 chances in 201.
int pick_party_persuader(int character) {
    if (!is_character_id(character)) return 0;
    const int leader = g_characters[character].party;
    if (!is_character_id(leader)) return 0;
    int best = 0, best_score = 0;
    for (int s = 0; s < PARTY_SLOTS; ++s) {
        const int m = g_parties[leader].members[s];
        if (!is_character_id(m)) continue;
        const CharacterStatsRecord& st = g_character_stats[m];
        if (st.current_hp <= 0) continue;
        const int trade = g_character_growth[m][34] / 100;
        const int score = st.intelligence + 2 * trade + st.cha + GetRand(PERSUADE_SPREAD);
        // The test for 0 lets the first living member in whatever his score; on a tie the earlier
        // slot keeps the place.
        if (best == 0 || score > best_score) {
            best = m;
            best_score = score;
        }
    }
    if (best == 0) return 0;
    return GetRand(PERSUADE_ROLL) < best_score ? best : 0;
}

void settle_persuaded_robber(int task, int robber, int visitor, int success) {
    if (success != 1) {
        robber_fights_back(1, visitor, robber);
        return;
    }
    if (!valid_task(task)) return;
    if (is_character_id(robber)) erase_character(robber);
    TaskRecord& t = g_tasks[task];
    t.target_beaten = 1;
    // Raises the grade by one step inside 14 to 19 and writes back only the difference. A field of
    // 15 becomes 16 and adds 100 to repute, 3 is lifted to 14 and adds 1100, and 19 stays as it
    // is.
    int merit = hundreds_pair(t.repute) + 1;
    if (merit < MERIT_FIELD_MIN) merit = MERIT_FIELD_MIN;
    if (merit > MERIT_FIELD_MAX) merit = MERIT_FIELD_MAX;
    t.repute += (merit - hundreds_pair(t.repute)) * 100;
    if (is_character_id(visitor)) settle_hunt(task, visitor);
}

void defeat_hunt_target(int task) {
    if (!valid_task(task)) return;
    TaskRecord& t = g_tasks[task];
    const int taker = t.taker;
    const int h = t.hunt_target;
    if (is_character_id(h)) {
        CharacterRecord& target = g_characters[h];
        const int walker = target.map_object;
        if (walker >= 1 && walker < MAP_OBJECT_ROWS) {
            int map = 0, kind = 0, cell = 0;
            decode_location(g_map_objects[walker].location, map, kind, cell);
            // The walker is taken down here only when he is on the kind of map the player is on;
            // otherwise the code goes on to the carried item and the erasure.
            if (kind == g_player_map_kind) {
                if (is_character_id(taker) && in_player_party(taker)) {
                    // With no free effect row the fade is left out, but the wait below still runs.
                    const int slot = alloc_map_effect();
                    if (slot > 0) {
                        MapEffectRecord& e = g_map_effects[slot];
                        e.kind = EFFECT_OBJECT_FADE;
                        e.param_a = walker;
                        e.lifetime = FADE_FRAMES;
                        e.layer = 1;
                    }
                    wait_for_confirm(FADE_FRAMES, 0);
                }
                // The link goes first, so that erasing him below frees no walker of another.
                hide_map_actor(h);
                // Hiding took his party off its cell, and erasing him below takes it off
                // again: count it back so the cell loses it once.
                if (g_time_skipping != 1) {
                    int lm = 0, lk = 0, lc = 0;
                    decode_location(target.location, lm, lk, lc);
                    if (target.party == h) adjust_cell_occupancy(lm, lk, lc, 1);
                }
                target.map_object = 0;
                int* ints = reinterpret_cast<int*>(&g_map_objects[walker]);
                // The row is wiped first and the free marker written last, so the wipe cannot
                // clear the marker.
                for (int i = 0; i < MAP_OBJECT_CLEARED_INTS; ++i) ints[i] = 0;
                g_map_objects[walker].code = MAP_OBJECT_FREE * 1000000;
            }
        }
        // The item is dropped while the target's location and level can still be read, before the
        // record is erased.
        if (target.carried_item > 0) {
            drop_item_on_map(target.carried_item, target.location, 1, target.level);
            target.carried_item = 0;
        }
        erase_character(h);
    }
    // Reached even when the target was no longer a valid character. A robber hunt is settled at
    // once, while other hunts are only marked as beaten.
    t.target_beaten = 1;
    if (task_kind(t) == TASK_KIND_ERRAND_ROBBER_HUNT && is_character_id(taker)) settle_hunt(task, taker);
}

void try_open_castle_command_menu(int object, int character) {
    if (object < 1 || object >= MAP_OBJECT_ROWS || character != g_player) return;
    if (map_object_subtype(g_map_objects[object]) == TERRITORY_DESK_SUBTYPE)
        open_player_castle_command_menu();
}
