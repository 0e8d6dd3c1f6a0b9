/*
 * Handles winning characters over to a lord, from choosing whom to approach to the effect of the
 * answer. is_recruit_candidate filters targets, issue_recruit_order turns an order into an officer
 * job or a persuasion task, and queue_recruitment_visit stores an invitation as an event row.
 * apply_invitation_answer then changes the target's master and settles the task that
 * persuasion_task_on finds through the inviter. calc_recruit_chance only computes a number; the
 * roll is left to its caller. The unnamed officer has one reserved character row, so
 * prepare_officer_stand_in must run for the current commander before a chance is computed for him.
 */
#include "government/recruitment.h"

#include <cstdio>
#include <cstdlib>

#include "characters/relations.h"
#include "characters/trait_queries.h"
#include "field/model/forces.h"
#include "field/model/place_hierarchy.h"
#include "field/model/places.h"
#include "government/officer_jobs.h"
#include "government/player_questions.h"
#include "government/vassals.h"
#include "shell/input.h"
#include "shell/message_log.h"
#include "shell/sound_effects.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/government.h"
#include "state/talk.h"
#include "talk/mission_tasks.h"
#include "talk/npc_events.h"
#include "talk/tasks.h"
#include "world_ai/characters_by_map.h"

namespace {

constexpr int TRAIT_PERSUASIVE = 44;
constexpr int TRAIT_RENOWNED = 78;
constexpr int MISSION_PERSUADE = 15;

bool is_present_person(int c) {
    if (!is_character_id(c)) return false;
    const CharacterRecord& ch = g_characters[c];
    return ch.state >= 1 && ch.state <= 98;
}

int rank_of(int c) { return is_character_id(c) ? character_rank(g_characters[c]) : 0; }
int karma_of(int c) { return is_character_id(c) ? millions_part(g_characters[c].personality) : 0; }
int fame_of(int c) { return is_character_id(c) ? character_fame(g_characters[c]) : 0; }
int evil_of(int c) { return is_character_id(c) ? character_evil(g_characters[c]) : 0; }
int cha_of(int c) { return is_character_id(c) ? g_character_stats[c].cha : 0; }
int int_of(int c) { return is_character_id(c) ? g_character_stats[c].intelligence : 0; }
int holdings_of(int c) { return is_character_id(c) ? hundreds_pair(g_character_stats[c].post_counts) : 0; }
bool has_trait(int c, int trait) { return is_character_id(c) && find_trait(c, trait) != -1; }

// The inviter's task row when it is a persuasion mission on this target, else 0.
int persuasion_task_on(int inviter, int target) {
    // Usable rows start at 1, so 0 can mean no task.
    if (!is_character_id(inviter)) return 0;
    const int task = g_characters[inviter].task;
    if (task < 1 || task >= TASK_ROWS) return 0;
    const TaskRecord& t = g_tasks[task];
    return task_kind(t) == TASK_KIND_PERSUADE && t.target == target ? task : 0;
}

const char* name_of(int c) { return is_character_id(c) ? g_character_names[c] : ""; }

}  // namespace

int get_invitation_kind(int inviter, int target) {
    if (!is_character_id(inviter) || !is_character_id(target) || inviter == target) return INVITE_NONE;
    const CharacterRecord& t = g_characters[target];
    if (t.kind != CHARACTER_KIND_PERSON) return INVITE_NONE;
    const int force = get_force_ruler(inviter);
    // Checked before the ranks: an inviter without a force can invite nobody, and members of one
    // force do not invite each other.
    if (force == 0 || force == get_force_ruler(target)) return INVITE_NONE;
    if (character_job(t) == JOB_MONARCH || character_rank(t) >= RANK_KING) return INVITE_NONE;
    // A persuasion mission overrides rank: even an inviter above the target then asks him into the
    // faction.
    if (persuasion_task_on(inviter, target) != 0) return INVITE_INTO_FACTION;
    return rank_of(inviter) < character_rank(t) ? INVITE_INTO_FACTION : INVITE_AS_VASSAL;
}

void queue_recruitment_visit(int subtype, int visitor, int target) {
    if (!is_present_person(visitor) || !is_present_person(target) || visitor == target) return;
    const int row = alloc_npc_event();
    if (row == 0) return;
    NpcEventRecord& e = g_npc_events[row];
    // The event kind sits in the millions and the subtype in the thousands, so subtype 1 adds
    // 1000.
    e.kind = NPC_EVENT_RECRUIT_VISIT * 1000000 + subtype * 1000;
    e.participants[0] = visitor;
    e.participants[1] = target;
    set_character_event_row(g_characters[visitor], row);
    if (visitor == g_player) g_close_menus = 1;
}

void apply_invitation_answer(int subtype, int target, int inviter, int accepted) {
    if (!is_character_id(target) || !is_character_id(inviter)) return;
    // Found first because both answers need it: a refusal fails the mission, and an acceptance
    // completes it instead of raising reputation.
    const int task = persuasion_task_on(inviter, target);
    if (accepted == 0) {
        if (task != 0) abort_task(task, ABORT_FAILED);
        return;
    }
    const int lord = subtype == 0 ? inviter : character_master(g_characters[inviter]);
    // Joining the faction of an inviter who serves nobody has no lord to serve.
    if (!is_character_id(lord)) return;
    make_vassal(lord, target, VASSAL_MODE_RECRUIT);
    if (task != 0) {
        mark_task_objective_reached(task);
        return;
    }
    switch (rank_of(target)) {
        case RANK_VISCOUNT: change_reputation(inviter, 1, 0, 5, REPUTATION_OWN); break;
        case RANK_EARL: change_reputation(inviter, 2, 0, 6, REPUTATION_OWN); break;
        case RANK_DUKE: change_reputation(inviter, 3, 0, 7, REPUTATION_OWN); break;
        default: break;
    }
}

// The result is the recruiter's pull h minus the target's resistance, with low results cut to 0.
// Affinity enters both sides as its distance from 500. Several conditions return 0 outright,
// whatever the other terms are.
int calc_recruit_chance(int r, int x, int k) {
    if (!is_character_id(r) || !is_character_id(x) || r == x) return 0;
    const CharacterRecord& target = g_characters[x];
    const int s = get_nearest_superior(r);
    const int u = get_nearest_superior(x);
    const int d = get_force_ruler(x);
    const int a = get_affinity(r, x);
    const int b = get_affinity(x, u);
    const int c = get_affinity(x, s);
    const int t = k == 1 ? r : s;
    const int kr = karma_of(r), kx = karma_of(x), ks = karma_of(s), ku = karma_of(u);

    // No chance on a target busy with a task, one whose party is not his own id, or one with
    // affinity under 100.
    if (target.task > 0 || target.party != x || a < 100) return 0;

    const int f = (a - 500) / 10;
    const int negotiation = g_character_growth[r].skills[SKILL_NEGOTIATION - 1];
    int h = f + negotiation / 200 + cha_of(r) + int_of(r) + 2 * rank_of(r);
    // The bands add to f: affinity 650 gives f = 15 and 10 more here, 25 in all, while 250 gives
    // -25 and -30, so -55.
    if (a >= 101 && a <= 299)
        h -= 30;
    else if (a >= 301 && a <= 399)
        h -= 10;
    else if (a >= 601 && a <= 699)
        h += 10;
    else if (a >= 701 && a <= 799)
        h += 20;
    else if (a >= 800)
        h += 30;
    h -= std::abs(kr - kx) / 2;
    if (has_trait(r, TRAIT_PERSUASIVE)) h += 12;
    if (has_trait(r, TRAIT_RENOWNED)) h += 5;

    if (is_character_id(t)) {
        if (c < 100) return 0;
        h += f + 2 * cha_of(r) - std::abs(ks - kx) / 2 + fame_of(t) / 300 - evil_of(t) / 150;
        if (c >= 800) h += 15;
        if (has_trait(t, TRAIT_RENOWNED)) h += 5;
    }

    const int rank_x = character_rank(target);
    int resistance = 0;
    if (is_character_id(u)) {
        // A strong attachment to the present superior blocks recruiting entirely.
        if (b >= 800) return 0;
        // An affinity of 600 to the superior makes j 90 and 500 makes it 70, while 50 gives -20
        // and then -120 after the next line.
        int j = 2 * ((b - 500) / 10) + 70;
        if (b < 100) j -= 100;
        if (has_trait(u, TRAIT_RENOWNED)) j += 20;
        j += 2 * rank_x;
        if (rank_x == RANK_VISCOUNT)
            j += 15;
        else if (rank_x == RANK_EARL)
            j += 30;
        else if (rank_x >= RANK_DUKE)
            j += 40;
        resistance = j + 2 * (cha_of(u) + holdings_of(d)) + fame_of(u) / 300 - evil_of(u) / 150 -
                     std::abs(kx - ku) / 2;
    } else {
        // Without a superior, a character below king resists by his own karma: karma 40 leaves 50.
        // For a king or higher, holdings count instead, 2 of them giving 170.
        resistance = rank_x < RANK_KING ? 70 - kx / 2 : (holdings_of(x) + 15) * 10;
        if (rank_x == RANK_COMMONER)
            resistance = hundreds_pair(target.job) == 1 ? resistance * 125 / 100 : resistance * 50 / 100;
    }

    int chance = h - resistance;
    if (chance < 50) chance = 0;
    // A result of 85 stands for other recruiters but becomes 0 for the player; 49 is 0 for both.
    if (r == g_player && chance < 100) chance = 0;
    return chance;
}

void prepare_officer_stand_in(int commander) {
    if (!is_character_id(commander)) return;
    CharacterRecord& officer = g_characters[OFFICER_STAND_IN_ID];
    // The commander is put in front of the direct superior, which is kept: commander 12 gives
    // 120000 plus that id.
    officer.superiors = commander * 10000 + character_direct_superior(officer);
    write_character_location(officer.location, g_characters[commander].home);
    officer.home = g_characters[commander].home;
}

int is_recruit_candidate(int recruiter, int i, int* greyed) {
    // Cleared first, so each early return leaves the caller a defined flag.
    if (greyed != nullptr) *greyed = 0;
    if (!is_character_id(recruiter) || !is_character_id(i) || i == OFFICER_STAND_IN_ID || i == recruiter)
        return 0;
    const CharacterRecord& ch = g_characters[i];
    if (!is_present_person(i) || g_character_stats[i].current_hp < 1) return 0;
    if (ch.kind == CHARACTER_KIND_TEMPLATE || ch.kind == CHARACTER_KIND_TEMPORARY) return 0;
    const int home = get_location_place(ch.home);
    if (home == 0) return 0;
    const int force = get_force_ruler(recruiter);
    // Two characters without a force both have ruler 0, which must not count as the same force.
    if (force != 0 && get_force_ruler(i) == force) return 0;
    const int job = character_job(ch);
    if ((job >= 2 && job <= 10) || job == 15 || job == JOB_MONARCH) return 0;
    const int base = get_location_place(g_characters[recruiter].home);
    if (base == 0) return 0;
    if (home != base && place_has_code(base, home) != 1) return 0;
    if (greyed != nullptr && ch.march_state > 0) *greyed = 1;
    return 1;
}

void issue_recruit_order(int giver, int executor, int target) {
    if (!is_character_id(giver) || !is_character_id(target)) return;
    const int place = get_location_place(g_characters[giver].home);
    if (executor == 0) {
        // The unnamed officer is given a job rather than a task, and this path returns before the
        // place's resource is charged.
        create_officer_job(giver, place, target, OFFICER_JOB_RECRUIT, 0);
        if (giver == g_player) add_log_message(LOG_KIND_EVENT, "士官某に命令を出しました。");
        return;
    }
    if (!is_character_id(executor)) return;
    char line[256];
    if (executor == g_player) {
        play_se(SE_GOVERNMENT, SE_MODE_NORMAL);
        std::snprintf(line, sizeof line,
                      "%.32s様から命令です。「%.32sを説得し我が方に引き入れよ。」…とのこと。", name_of(giver),
                      name_of(target));
        add_log_message(LOG_KIND_DUTY, line);
    } else if (giver == g_player) {
        std::snprintf(line, sizeof line, "%.32sに命令を出しました。", name_of(executor));
        add_log_message(LOG_KIND_EVENT, line);
    }
    const int task = create_mission_task(executor, giver, target, MISSION_PERSUADE, 0);
    if (task != 0) {
        CharacterRecord& e = g_characters[executor];
        e.task = task;
        // Sets the part above the low four digits to 1 and keeps those digits: 20345 becomes
        // 10345.
        e.policy_state = 10000 + e.policy_state % 10000;
    }
    if (place >= 1 && place <= AREA_PLACE_LAST) {
        // Clamped at 0: with 12 left, the order takes just the 12.
        const int left = get_place_resource(place) - RECRUIT_ORDER_RESOURCE;
        set_place_resource(place, left < 0 ? 0 : left);
    }
    if (executor == g_player) rebuild_player_task_list();
}

void ask_player_invitation(int inviter) {
    if (!is_character_id(inviter)) return;
    char text[256];
    const int master = character_master(g_characters[inviter]);
    std::snprintf(text, sizeof text, "%.32sから配下になるよう誘いがきました。　受けますか？", name_of(master));
    play_se(SE_GOVERNMENT, SE_MODE_NORMAL);
    const int answer = player_yes_no(text, 1);
    // An answer other than 1 is a refusal, including the 0 given when no question box is
    // installed.
    if (answer != 1) g_proposal_cooldowns = set_packed_digit(g_proposal_cooldowns, 10, 0, 5, 5);
    apply_invitation_answer(1, g_player, inviter, answer == 1 ? 1 : 0);
}
