/*
 * Makes the personnel choices of a lord or ruler and hands each one to a government operation that
 * carries it out. decide_personnel runs the decisions open to the actor's job, and most of them
 * filter the subordinates or the places, keep the best candidate by a score or distance and issue
 * at most one order. They share the LordDecisionContext, whose member list ends at id 0. The
 * functions that take plain ids work outside that context, and dismissals and desertions both end
 * in the random roll of roll_dismissal.
 */
#include "world_ai/personnel_decisions.h"

#include <cstdlib>

#include "characters/superiors_index.h"
#include "field/model/forces.h"
#include "field/model/location.h"
#include "field/model/place_hierarchy.h"
#include "government/aides.h"
#include "government/chain_of_command.h"
#include "government/corps_leaders.h"
#include "government/lord_orders.h"
#include "government/personnel.h"
#include "government/recruitment.h"
#include "government/rewards.h"
#include "kit.h"
#include "state/field.h"
#include "state/talk.h"

namespace {

constexpr int DISLIKE_AFFINITY = 450;
constexpr int HOSTILE_AFFINITY = 450;
constexpr int COOLDOWN_INVITATION = 0;  // ten-thousands digit of g_proposal_cooldowns

// Index 0 is the highest of the five decimal digits, so a packed value of 30000 gives 3 for
// COOLDOWN_INVITATION.
int cooldown_digit(int index) { return get_packed_digit(g_proposal_cooldowns, 10, index, 5); }

// Both ends are included, so decisions are still possible during the whole of hour 16.
bool in_working_hours() { return g_clock_hour >= 9 && g_clock_hour <= 16; }

// The common gate of the frame's personnel decisions.
bool may_decide(const LordDecisionContext& context) {
    // The id is checked first, so g_characters is not indexed with an invalid actor.
    return is_character_id(context.actor) && hourly_latch(g_characters[context.actor]) == 0 &&
           in_working_hours();
}

bool on_march(const CharacterRecord& ch) { return ch.march_state > 0; }

bool is_castle_or_town(int place) {
    const int kind = area_place_row(place).kind;
    return kind == PLACE_KIND_CASTLE || kind == PLACE_KIND_TOWN;
}

int achievement(const CharacterRecord& ch) { return character_achiev(ch); }

// Directed: it reads what a holds for b, and the reverse may differ. An invalid id gives 0, which
// the tests against 450 take as dislike.
int affinity(int a, int b) {
    return is_character_row(a) && is_character_row(b) ? relation_affinity(g_relations[a][b]) : 0;
}

int kin_code(int a, int b) {
    return is_character_row(a) && is_character_row(b) ? relation_kin(g_relations[a][b]) : 0;
}

int karma(int c) { return character_row(c).personality / 1000000; }

int home_place_of(int c) { return get_location_place(character_row(c).home); }

// Asks for a quarter of the force's places and never fewer than 6. With 40 places in the force the
// actor needs 10; with 20 the quarter is only 5, so 6 applies.
bool territory_test(const LordDecisionContext& context) {
    const int* t = context.territory_counts;
    return t[TERRITORY_COUNT_JURISDICTION] >= t[TERRITORY_COUNT_FORCE] / 4 &&
           t[TERRITORY_COUNT_JURISDICTION] >= 6;
}

bool any_member_task_kind(const LordDecisionContext& context, int kind) {
    for (int i = 0; i < SUBORDINATE_LIST_SIZE && context.members[i].id != 0; ++i) {
        const int task = g_characters[context.members[i].id].task;
        // The task number is checked before it is used as an index, so members without a task are
        // passed over. The kind sits in the millions of the task code.
        if (task >= 1 && task <= TASK_LAST && g_tasks[task].code / 1000000 == kind) return true;
    }
    return false;
}

// Holds only for the player's character, and only while the given cooldown digit is nonzero; other
// characters are never spared.
bool is_player_spared(int c, int digit) { return c == g_player && cooldown_digit(digit) != 0; }

}  // namespace

void decide_personnel(LordDecisionContext& context) {
    const int job = context.job;
    const bool corps_or_monarch = job == JOB_CORPS_LEADER || job == JOB_MONARCH;
    // Promotions run before the post dismissals, which judge by rank. Each decision tests
    // may_decide again, so if an operation sets the actor's latch, the rest of the sequence does
    // nothing. The territory counts in the context are not refreshed between the steps, while
    // ranks, jobs and tasks are read from the live records.
    decide_promotions(context);
    if (corps_or_monarch) decide_post_dismissals(context);
    if (corps_or_monarch) decide_aide_assignment(context);
    return_aides(context);
    if (job == JOB_MONARCH) decide_corps_leader(context);
    if (corps_or_monarch) decide_seat_move(context);
    if (corps_or_monarch) decide_territory_transfer(context);
    if (job == JOB_MONARCH) decide_territory_grant(context);
    if (corps_or_monarch) decide_lord_for_place(context);
}

// Doesn't use may_decide, because recruitment is limited to hour 9 alone.
void decide_recruitment(LordDecisionContext& context) {
    if (!is_character_id(context.actor) || hourly_latch(g_characters[context.actor]) != 0 ||
        g_clock_hour != 9)
        return;
    const int home = context.home_place;
    // The budget must hold 100 although one order takes only 20 from it: a budget of 100 pays for
    // one order and then, at 80, stops the next.
    if (context.res_budget < 100 || is_place_besieged(home) || g_place_economy[home].income < 20000) return;
    // One running persuasion among the members blocks a new one.
    if (any_member_task_kind(context, TASK_KIND_PERSUADE)) return;
    int target = 0;
    int best = 0;
    for (int c = 1; c <= CHARACTER_LAST; ++c) {
        if (c == UNNAMED_OFFICER_CHARACTER || c == context.actor) continue;
        const CharacterRecord& ch = g_characters[c];
        if (ch.state <= 0 || current_hp_of(c) <= 0) continue;
        if (ch.kind == CHARACTER_KIND_TEMPLATE || ch.kind == CHARACTER_KIND_TEMPORARY) continue;
        if (is_player_spared(c, COOLDOWN_INVITATION)) continue;
        const int place = home_place_of(c);
        // Only people whose home is the actor's own home place, or a place for which
        // place_has_code gives 1, can be approached.
        if (place == 0 || (place != home && place_has_code(home, place) != 1)) continue;
        // Members of the actor's own force are no targets.
        if (get_force_ruler(c) == context.force_ruler) continue;
        const int job = character_job(ch);
        if ((job >= JOB_ARMS_SMITH && job <= JOB_RECEPTIONIST) || job == JOB_TRAINER || job == JOB_MONARCH)
            continue;
        if (ch.march_state != 0 || character_age(ch) < 15 || character_service(ch) == 0) continue;
        const int chance = calc_recruit_chance(context.actor, c, 1);
        // The test for an empty target lets the first candidate in even with a chance of 0. After
        // that only a higher chance wins, so the lowest id keeps a tie.
        if (target == 0 || chance > best) {
            target = c;
            best = chance;
        }
    }
    if (target == 0) return;
    const int agent = choose_agent(context, AGENT_PERSUASION, target);
    issue_recruit_order(context.actor, agent, target);
    context.res_budget -= 20;
}

void decide_promotions(LordDecisionContext& context) {
    if (!may_decide(context)) return;
    // Every member who is due gets promoted in the same call, unlike the decisions that settle on
    // one candidate.
    for (int i = 0; i < SUBORDINATE_LIST_SIZE && context.members[i].id != 0; ++i) {
        const int m = context.members[i].id;
        if (check_promotion_due(context.actor, m) == PROMOTION_DUE)
            apply_promotion(PROMOTE, context.actor, m);
    }
}

void decide_corps_leader(LordDecisionContext& context) {
    if (!may_decide(context) || !territory_test(context)) return;
    int best = 0;
    int best_score = 0;
    for (int i = 0; i < SUBORDINATE_LIST_SIZE && context.members[i].id != 0; ++i) {
        const int m = context.members[i].id;
        const CharacterRecord& ch = g_characters[m];
        // Only a castle lord without a task and of at least earl's rank can rise to corps leader.
        if (ch.task != 0 || character_rank(ch) < RANK_EARL || character_job(ch) != JOB_CASTLE_LORD) continue;
        // One level weighs as much as 50 points of achievement: level 20 with 3000 scores 4000 and
        // beats level 30 with 2400, which scores 3900.
        const int score = achievement(ch) + 50 * ch.level;
        if (best == 0 || score > best_score) {
            best = m;
            best_score = score;
        }
    }
    if (best != 0) apply_corps_leader_change(context.actor, best, CORPS_CHANGE_ORDER);
}

void decide_lord_for_place(LordDecisionContext& context) {
    if (!may_decide(context) || context.territory_counts[TERRITORY_COUNT_UNASSIGNED] <= 0) return;
    int place = 0;
    // Takes the first fitting place in number order, not the best one; the loop ends as soon as
    // place is set.
    for (int p = FIRST_TERRITORY_PLACE; p <= LAST_TERRITORY_PLACE && place == 0; ++p)
        if (is_castle_or_town(p) && get_place_standing(context.actor, p) == 3) place = p;
    if (place == 0) return;
    int best = 0;
    int best_score = 0;
    for (int i = 0; i < SUBORDINATE_LIST_SIZE && context.members[i].id != 0; ++i) {
        const int m = context.members[i].id;
        const CharacterRecord& ch = g_characters[m];
        const int rank = character_rank(ch);
        if (ch.task != 0 || on_march(ch) || rank < RANK_KNIGHT || character_job(ch) != JOB_OFFICER) continue;
        // The player's character needs a higher rank than others, baron instead of knight, and
        // must be off the post order cooldown.
        if (m == g_player && (rank < RANK_BARON || cooldown_digit(COOLDOWN_POST_ORDER) != 0)) continue;
        const int score = 50 * ch.level + achievement(ch);
        if (best == 0 || score > best_score) {
            best = m;
            best_score = score;
        }
    }
    if (best != 0) apply_lord_appointment(LORD_ORDER_APPOINT, context.actor, best, place, 0);
}

void decide_post_dismissals(LordDecisionContext& context) {
    if (!may_decide(context)) return;
    for (int i = 0; i < SUBORDINATE_LIST_SIZE && context.members[i].id != 0; ++i) {
        const int m = context.members[i].id;
        const CharacterRecord& ch = g_characters[m];
        const int place = home_place_of(m);
        // Nobody loses a post while the home place is besieged, or while on a task or on the
        // march.
        if (is_place_besieged(place) || ch.task != 0 || on_march(ch)) continue;
        if (is_player_spared(m, COOLDOWN_POST_ORDER)) continue;
        const int job = character_job(ch);
        const int rank = character_rank(ch);
        // These limits match the ranks asked for on appointment: knight in decide_lord_for_place,
        // earl in decide_corps_leader. Somebody just appointed there is therefore not removed here
        // unless the rank drops.
        if ((job == JOB_LORD || job == JOB_CASTLE_LORD) && rank < RANK_KNIGHT)
            apply_lord_appointment(LORD_ORDER_DISMISS, context.actor, m, place, 0);
        else if (context.job == JOB_MONARCH && job == JOB_CORPS_LEADER && rank < RANK_EARL)
            apply_corps_leader_change(context.actor, m, CORPS_CHANGE_ORDER);
    }
}

void decide_territory_grant(LordDecisionContext& context) {
    if (!may_decide(context) || !territory_test(context)) return;
    int leader = 0;
    int least = 0;
    for (int i = 0; i < SUBORDINATE_LIST_SIZE && context.members[i].id != 0; ++i) {
        const int m = context.members[i].id;
        const CharacterRecord& ch = g_characters[m];
        if (character_rank(ch) < RANK_KNIGHT || character_job(ch) != JOB_CORPS_LEADER) continue;
        if (is_player_spared(m, COOLDOWN_POST_ORDER)) continue;
        const int n = vassal_places_held(m);
        // Achievement sets how many places a corps leader may hold: 4000 gives (8000 - 6000) / 200
        // = 10. At 3000 the limit is 0, so even a leader without places is passed over.
        const int limit = (2 * achievement(ch) - 6000) / 200;
        if (n >= limit || n >= context.territory_counts[TERRITORY_COUNT_JURISDICTION] + 5) continue;
        // The leader holding the fewest places is served first; a tie goes to the earlier member.
        if (leader == 0 || n < least) {
            leader = m;
            least = n;
        }
    }
    if (leader == 0) return;
    const int leader_home = home_place_of(leader);
    int best = 0;
    int best_d = 0;
    for (int p = FIRST_TERRITORY_PLACE; p <= LAST_TERRITORY_PLACE; ++p) {
        if (!is_castle_or_town(p)) continue;
        const int standing = get_place_standing(context.actor, p);
        if (standing != 1 && standing != 3) continue;
        int d = place_world_distance(leader_home, p) / 32;
        // The limit of 300 cells applies to the real distance, before the halving below. The
        // halving favours places of standing 3: one at 200 cells counts as 100 and beats a place
        // of standing 1 at 120.
        if (d > 300) continue;
        if (standing == 3) d = d * 50 / 100;
        if (best == 0 || d < best_d) {
            best = p;
            best_d = d;
        }
    }
    if (best != 0) apply_territory_transfer(context.actor, leader, best, TRANSFER_GRANT, 0);
}

void find_nearest_enemy_place(const LordDecisionContext& context, int place, int& enemy_place,
                              int& distance) {
    enemy_place = 0;
    distance = 0;
    for (int p = FIRST_TERRITORY_PLACE; p <= LAST_TERRITORY_PLACE; ++p) {
        if (!is_castle_or_town(p)) continue;
        const int ruler = g_area_places[p].ruler;
        if (!is_character_id(ruler)) continue;
        // The stance is asked of the place's own ruler toward the actor, but for neutrals the
        // affinity is compared between the heads of the two forces. Places without a valid ruler
        // are skipped.
        const int stance = get_character_stance(ruler, context.actor);
        bool counts = stance == STANCE_HOSTILE;
        if (stance == STANCE_NEUTRAL) {
            const int their_ruler = get_force_ruler(ruler);
            counts = affinity(context.force_ruler, their_ruler) < HOSTILE_AFFINITY;
        }
        if (!counts) continue;
        const int d = place_world_distance(place, p) / 32;
        if (enemy_place == 0 || d < distance) {
            enemy_place = p;
            distance = d;
        }
    }
}

void decide_seat_move(LordDecisionContext& context) {
    if (!may_decide(context)) return;
    // The actor has to be free to move: not besieged at home and not already marching.
    if (is_place_besieged(context.home_place) || on_march(g_characters[context.actor])) return;
    int enemy = 0, d = 0;
    find_nearest_enemy_place(context, context.home_place, enemy, d);
    // With an enemy closer than 100 cells the seat stays where it is.
    if (enemy == 0 || d < 100) return;
    int best = 0;
    int best_g = 0;
    for (int p = FIRST_TERRITORY_PLACE; p <= LAST_TERRITORY_PLACE; ++p) {
        if (area_place_row(p).kind != PLACE_KIND_CASTLE || get_place_standing(context.actor, p) != 3)
            continue;
        const int g = place_world_distance(enemy, p) / 32;
        // The new castle must be at least 30 cells nearer to the enemy than the present seat. With
        // the enemy 150 cells from home, only castles within 120 cells of it qualify, and the
        // nearest of them wins.
        if (g > d - 30) continue;
        if (best == 0 || g < best_g) {
            best = p;
            best_g = g;
        }
    }
    // The actor is passed twice, as the one who orders and the one who moves.
    if (best != 0) apply_territory_transfer(context.actor, context.actor, best, TRANSFER_MOVE_SEAT, 0);
}

void decide_territory_transfer(LordDecisionContext& context) {
    if (!may_decide(context)) return;
    int frontier = 0;
    int d_frontier = 0;
    // First search: among the places of standing 3, the one nearest to an enemy becomes the
    // frontier. The actor's own seat is left out here and in the second search.
    for (int p = FIRST_TERRITORY_PLACE; p <= LAST_TERRITORY_PLACE; ++p) {
        if (p == context.home_place || !is_castle_or_town(p) || get_place_standing(context.actor, p) != 3)
            continue;
        int enemy = 0, d = 0;
        find_nearest_enemy_place(context, p, enemy, d);
        if (frontier == 0 || d < d_frontier) {
            frontier = p;
            d_frontier = d;
        }
    }
    if (frontier == 0) return;
    const bool frontier_castle = g_area_places[frontier].kind == PLACE_KIND_CASTLE;
    int source = 0;
    int best_d = 0;
    for (int p = FIRST_TERRITORY_PLACE; p <= LAST_TERRITORY_PLACE; ++p) {
        if (p == context.home_place || !is_castle_or_town(p) || is_place_besieged(p)) continue;
        const int lord = g_area_places[p].lord;
        if (!is_character_id(lord)) continue;
        const CharacterRecord& l = g_characters[lord];
        // A lord with fewer than three vassals, on a task or on the march is not moved.
        if (on_march(l) || l.task != 0 || vassals_all(lord) < 3 ||
            is_player_spared(lord, COOLDOWN_POST_ORDER))
            continue;
        if (get_place_standing(context.actor, p) != 1) continue;
        // A frontier castle is not given to the lord of a town, but the lord of a castle may be
        // sent to a town.
        if (frontier_castle && g_area_places[p].kind == PLACE_KIND_TOWN) continue;
        int enemy = 0, d = 0;
        find_nearest_enemy_place(context, p, enemy, d);
        // A lord already nearer to an enemy than the frontier stays put. Among the rest the
        // nearest wins: with the frontier at 40 and lords at 30, 60 and 90, the one at 60 is
        // moved.
        if (d < d_frontier) continue;
        if (source == 0 || d < best_d) {
            source = p;
            best_d = d;
        }
    }
    if (source != 0)
        apply_territory_transfer(context.actor, g_area_places[source].lord, frontier, TRANSFER_MOVE_SEAT, 0);
}

void decide_aide_assignment(LordDecisionContext& context) {
    if (!may_decide(context)) return;
    const int spare = vassals_without_post(context.actor);
    // Lending starts only with more than 10 vassals without a post, so the actor keeps a reserve.
    if (spare <= 10) return;
    const bool player_spared = cooldown_digit(COOLDOWN_POST_ORDER) != 0;
    int host = 0;
    int host_count = 0;
    for (int i = 0; i < SUBORDINATE_LIST_SIZE && context.members[i].id != 0; ++i) {
        const int m = context.members[i].id;
        const CharacterRecord& ch = g_characters[m];
        const int job = character_job(ch);
        // The range test relies on the job codes for lords lying between JOB_LORD and
        // JOB_CORPS_LEADER.
        if (ch.kind != CHARACTER_KIND_PERSON || job < JOB_LORD || job > JOB_CORPS_LEADER) continue;
        if (m == g_player && player_spared) continue;
        const int aa = vassals_all(m);
        // A lord with three vassals or a corps leader with six has enough and gets no aide. Of the
        // others, the one with the fewest is served.
        if ((job != JOB_CORPS_LEADER && aa >= 3) || (job == JOB_CORPS_LEADER && aa >= 6)) continue;
        if (aa >= spare) return;
        if (host == 0 || aa < host_count) {
            host = m;
            host_count = aa;
        }
    }
    if (host == 0) return;
    int aide = 0;
    int aide_rank = 0;
    for (int i = 0; i < SUBORDINATE_LIST_SIZE && context.members[i].id != 0; ++i) {
        const int m = context.members[i].id;
        const CharacterRecord& ch = g_characters[m];
        if (on_march(ch) || ch.task != 0 || character_job(ch) != JOB_OFFICER) continue;
        // Whoever already has a direct superior is not sent out, nor is anyone of earl's rank or
        // above. The highest rank among the rest goes.
        if (character_direct_superior(ch) != 0 || character_rank(ch) >= RANK_EARL) continue;
        if (m == g_player && player_spared) continue;
        if (aide == 0 || character_rank(ch) > aide_rank) {
            aide = m;
            aide_rank = character_rank(ch);
        }
    }
    if (aide != 0) apply_aide_order(host, context.actor, aide, AIDE_ORDER_DISPATCH, 0);
}

void return_aides(LordDecisionContext& context) {
    if (!may_decide(context)) return;
    // Passing 0 starts the walk through the characters lent by the actor, and a result of 0 ends
    // it. Several aides can be recalled in one call.
    for (int c = next_of_lender(context.actor, 0); c != 0; c = next_of_lender(context.actor, c)) {
        const CharacterRecord& ch = g_characters[c];
        if (ch.state <= 0 || ch.state == CHARACTER_STATE_GONE || on_march(ch) || ch.task != 0) continue;
        if (character_job(ch) != JOB_OFFICER) continue;
        const int master = character_master(ch);
        // An aide comes back only when the present master has more than 10 vassals without a post.
        if (!is_character_id(master) || vassals_without_post(master) <= 10) continue;
        apply_aide_order(0, context.actor, c, AIDE_ORDER_RECALL, 0);
    }
}

void recommend_spare_vassal(int lord) {
    if (!is_character_id(lord)) return;
    const CharacterRecord& l = g_characters[lord];
    if (hourly_latch(l) != 0 || !in_working_hours() || on_march(l)) return;
    // Tests where the lord stands now, not the home place.
    if (!is_castle_or_town(get_location_place(l.location))) return;
    if (character_master(l) == g_player && g_player != 0 && cooldown_digit(COOLDOWN_VASSAL) != 0) return;
    const int job = character_job(l);
    // More vassals without a post are tolerated in higher posts: 15 for a corps leader, 10 for a
    // lord, 5 otherwise. Exactly the limit is not yet too many.
    const int limit = job == JOB_LORD || job == JOB_CASTLE_LORD ? 10 : (job == JOB_CORPS_LEADER ? 15 : 5);
    if (vassals_without_post(lord) <= limit) return;
    int best = 0;
    int best_score = 0;
    for (int c = next_of_master(lord, 0); c != 0; c = next_of_master(lord, c)) {
        const CharacterRecord& ch = g_characters[c];
        if (ch.state <= 0 || ch.state == CHARACTER_STATE_GONE || on_march(ch) || ch.task != 0) continue;
        if (ch.kind != CHARACTER_KIND_PERSON || kin_code(lord, c) != 0) continue;
        const int cj = character_job(ch);
        if (cj != JOB_OFFICER && cj != JOB_SOLDIER) continue;
        const int score = 15 * character_rank(ch) + ch.level;
        // The lowest score is wanted here, so the least valuable vassal is named: rank 2 at level
        // 10 gives 40 and goes before rank 1 at level 30 with 45. Kin were already left out above.
        if (best == 0 || score < best_score) {
            best = c;
            best_score = score;
        }
    }
    if (best != 0) apply_aide_order(0, lord, best, AIDE_ORDER_RECOMMEND, 0);
}

void decide_dismissals(int lord) {
    if (!is_character_id(lord)) return;
    const CharacterRecord& l = g_characters[lord];
    if (hourly_latch(l) != 0 || !in_working_hours() || vassals_without_post(lord) < 1) return;
    for (int c = next_of_master(lord, 0); c != 0; c = next_of_master(lord, c)) {
        const CharacterRecord& ch = g_characters[c];
        if (ch.state <= 0 || ch.state == CHARACTER_STATE_GONE || on_march(ch) || ch.task != 0) continue;
        if (ch.kind != CHARACTER_KIND_PERSON) continue;
        // Only vassals the lord himself dislikes face the roll. Kin are not filtered here, since
        // roll_dismissal deals with them.
        if (affinity(lord, c) >= DISLIKE_AFFINITY) continue;
        const int cj = character_job(ch);
        if (cj == JOB_OFFICER || cj == JOB_SOLDIER) roll_dismissal(lord, c, 0);
    }
}

void decide_desertion(int character) {
    if (!is_character_id(character)) return;
    const CharacterRecord& ch = g_characters[character];
    if (hourly_latch(ch) != 0 || !in_working_hours()) return;
    const int master = character_master(ch);
    if (!is_character_id(master) || on_march(ch) || ch.task != 0 || character_direct_superior(ch) != 0)
        return;
    // Here the character's own affinity for the master decides, the reverse of decide_dismissals.
    // Someone serving under a direct superior never gets this far.
    if (affinity(character, master) >= DISLIKE_AFFINITY) return;
    roll_dismissal(master, character, 1);
}

void roll_dismissal(int lord, int subordinate, int mode) {
    if (!is_character_id(lord) || !is_character_id(subordinate)) return;
    const int k = kin_code(lord, subordinate);
    int threshold = 500 - affinity(lord, subordinate) - 2 * std::abs(karma(lord) - karma(subordinate));
    if (k > 0) threshold += 100;
    // GetRand(5000) gives at most 5000, so 9999 can't be exceeded and these closest kin are never
    // parted by the roll.
    if (k >= KIN_PARENT && k <= KIN_PAIR) threshold = 9999;
    if (GetRand(5000) <= threshold) return;
    // Any mode other than 0 is carried out as the subordinate leaving.
    apply_reward_or_dismissal(lord, subordinate, 0, mode == 0 ? REWARD_MODE_DISMISS : REWARD_MODE_LEAVE);
}
