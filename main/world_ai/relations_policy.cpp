/*
 * Chooses the policy a lord or monarch follows toward other rulers and turns a monarch's choice
 * into envoy missions. decide_relations_policy first discards a policy that events have overtaken,
 * then lets the consider functions roll for a new one from personality, garrison and war count,
 * and stores the result in the character's record. decide_envoys reads the policy from the same
 * kind of context and tries the send functions in a fixed order. Missions draw on one shared
 * budget, so an early one can block those after it. Rulers are read from g_rulers up to its first
 * entry of 0 or less, and ties keep the earlier one.
 */
#include "world_ai/relations_policy.h"

#include "campaigns/diplomacy.h"
#include "field/model/forces.h"
#include "field/model/location.h"
#include "field/model/place_hierarchy.h"
#include "kit.h"
#include "shell/numbers.h"
#include "state/field.h"
#include "state/talk.h"

namespace {

// Proposals of an envoy mission (task kind 120 + proposal).
constexpr int ENVOY_GIFT = 0;
constexpr int ENVOY_ALLIANCE = 1;
constexpr int ENVOY_SUBMISSION = 2;
constexpr int ENVOY_AID = 3;
constexpr int ENVOY_WAR = 4;
constexpr int ENVOY_TRUCE = 5;
constexpr int ENVOY_TASK_BASE = TASK_KIND_ENVOY_GIFT;
// Most senders ask for a budget of 100, so a context starting at 120 can pay for two such missions
// (120, 100, 80). At 80 just the alliance sender, which asks for 40, can still act.
constexpr int ENVOY_BUDGET = 20;

// An invalid row on either side reads as affinity 0 instead of indexing outside the table.
int affinity(int a, int b) {
    return is_character_row(a) && is_character_row(b) ? relation_affinity(g_relations[a][b]) : 0;
}

int power_of(int ruler) { return is_character_row(ruler) ? g_faction_stats[ruler].power : 0; }

bool is_monarch(int c) { return is_character_id(c) && character_job(g_characters[c]) == JOB_MONARCH; }

int place_ruler(int place) { return area_place_row(place).ruler; }

// A home outside the economy table counts as an empty garrison, which fails the garrison minimums
// for war.
int home_garrison(const LordDecisionContext& context) {
    const int home = context.home_place;
    return home >= 1 && home < PLACE_ECONOMY_ROWS ? g_place_economy[home].garrison_units : 0;
}

int war_count_of(int c) {
    return is_character_id(c) ? character_status(g_characters[c], STATUS_WAR_COUNT) : 0;
}

struct Personality {
    int karma, ego, courage;
};
Personality personality_of(int c) {
    // The traits are packed as decimal digits: 12081500 gives karma 12, ego 8 and courage 15.
    const int v = character_row(c).personality;
    return {v / 1000000, v / 10000 % 100, v / 100 % 100};
}

// Clears the character's record along with the context, because decide_relations_policy can return
// before its final store and the old policy would then survive in the record.
void drop_policy(LordDecisionContext& context) {
    context.policy = POLICY_DOMESTIC;
    context.policy_target_ruler = 0;
    context.policy_target_place = 0;
    CharacterRecord& ch = g_characters[context.actor];
    set_character_policy(ch, 0, 0);
    ch.policy_target = 0;
}

void set_target_place(LordDecisionContext& context, int place) {
    context.policy_target_place = place;
    CharacterRecord& ch = g_characters[context.actor];
    // Ruler and place share one number: ruler 37 and place 112 become 370112. The ruler must be
    // set in the context before this call, and a place has to stay below 10000.
    ch.policy_target = context.policy_target_ruler * 10000 + place;
}

bool is_castle_or_town(int place) {
    const int kind = area_place_row(place).kind;
    return kind == PLACE_KIND_CASTLE || kind == PLACE_KIND_TOWN;
}

// Keeps a second mission of the same kind from starting while a member is still on one. The kind
// is the task code divided by a million, and the member list ends at id 0.
bool any_member_task_kind(const LordDecisionContext& context, int kind) {
    for (int i = 0; i < SUBORDINATE_LIST_SIZE && context.members[i].id != 0; ++i) {
        const int task = g_characters[context.members[i].id].task;
        if (task >= 1 && task <= TASK_LAST && g_tasks[task].code / 1000000 == kind) return true;
    }
    return false;
}

// Orders the envoy mission and spends its share of the frame's budget.
void send_envoy(LordDecisionContext& context, int target, int gift, int proposal) {
    const int envoy = choose_agent(context, AGENT_ENVOY, 0);
    // The order must carry the same proposal the chance was worked out for, since the task kind
    // that any_member_task_kind later looks for is built on it.
    issue_envoy_order(context.home_place, context.actor, envoy, target, gift, proposal);
    context.res_budget -= ENVOY_BUDGET;
}

// The first gift of 5000 .. 10000 Gold whose chance with the proposal reaches 100 and that
// leaves at least `keep` at home; 0 when none.
int gift_ladder(const LordDecisionContext& context, int target, int proposal, int keep) {
    const int gold = home_gold(context);
    for (int gift = 5000; gift <= 10000; gift += 1000) {
        // Gifts only grow from here, so the first one that would cut into the reserve ends the
        // search. With 26000 at home and 20000 to keep, 5000 and 6000 are tried and 7000 is not.
        if (gold - gift < keep) return 0;
        if (calc_diplomacy_chance(context.force_ruler, target, gift, proposal) >= 100) return gift;
    }
    return 0;
}

}  // namespace

int ruler_relation_state(int a, int b) {
    return is_character_row(a) && is_character_row(b) ? relation_state(g_relations[a][b]) : 0;
}

void decide_relations_policy(LordDecisionContext& context) {
    if (!is_character_id(context.actor)) return;
    const int p0 = context.policy;
    const int own = context.force_ruler;
    bool dropped = false;
    if (p0 == POLICY_WAR) {
        if (context.policy_target_ruler > 0 && context.policy_target_place > 0) {
            // A target place that has become his own, or whose ruler is no longer at war with him,
            // is cleared so that the next step searches afresh. A place without a ruler stays a
            // valid target.
            const int r = place_ruler(context.policy_target_place);
            if (r == own || (r > 0 && ruler_relation_state(own, r) != FORCE_STATE_WAR))
                set_target_place(context, 0);
        }
        if (context.policy_target_ruler == 0 || context.policy_target_place == 0) {
            const int place = find_war_target_place(context.actor, context.home_place, 0);
            if (place != 0) {
                context.policy_target_place = place;
                context.policy_target_ruler = place_ruler(place);
            } else {
                context.policy = POLICY_ARMAMENT;
                context.policy_target_ruler = 0;
                context.policy_target_place = 0;
            }
        }
        if (context.policy_target_ruler > 0 &&
            ruler_relation_state(own, context.policy_target_ruler) != FORCE_STATE_WAR) {
            drop_policy(context);
            dropped = true;
        }
        if (!dropped && context.policy_target_place == 0) {
            set_target_place(context, find_war_target_place(context.actor, context.home_place,
                                                            context.policy_target_ruler));
            if (context.policy_target_place == 0) {
                drop_policy(context);
                dropped = true;
            }
        }
    } else if (p0 == POLICY_ALLIANCE) {
        const int t = context.policy_target_ruler;
        const int state = ruler_relation_state(context.actor, t);
        // An alliance has lost its point once the two are allied, and cannot be sought while they
        // are at war or when the target is no longer a monarch.
        if (t == 0 || !is_monarch(t) || state == FORCE_STATE_ALLIED || state == FORCE_STATE_WAR)
            drop_policy(context);
    } else if (p0 == POLICY_PEACE) {
        const int t = context.policy_target_ruler;
        // Peace makes sense just while the war lasts, so any other relation drops it.
        if (t == 0 || !is_monarch(t) || ruler_relation_state(context.actor, t) != FORCE_STATE_WAR)
            drop_policy(context);
    } else if (p0 == POLICY_DECLARE_WAR) {
        const int t = context.policy_target_ruler;
        // Once war has broken out there is nothing left to declare, so the policy is dropped.
        if (t == 0 || ruler_relation_state(context.actor, t) == FORCE_STATE_WAR || !is_monarch(t))
            drop_policy(context);
    }

    const int job = context.job;
    // Lords directly under the player roll for no policy of their own, yet they still reach the
    // store at the end, which keeps their record in step with the checks above.
    const bool serves_player = (job == JOB_LORD || job == JOB_CASTLE_LORD) && context.master == g_player;
    const bool reviews = job == JOB_CORPS_LEADER || job == JOB_MONARCH ||
                         ((job == JOB_LORD || job == JOB_CASTLE_LORD) && !serves_player);
    CharacterRecord& ch = g_characters[context.actor];
    if (!serves_player) {
        // Jobs without a review and characters whose countdown is still running leave here, before
        // the final store.
        if (!reviews || policy_review_countdown(ch) > 0) return;
        if (p0 == POLICY_DECLARE_WAR) consider_war_policy(context);
        // The order is a ranking: a peace policy ends the chain at once, and an alliance is
        // considered last, when no declaration of war was chosen.
        if (consider_peace_policy(context) == 0 && consider_war_policy(context) == 0 &&
            consider_declare_war_policy(context) == 0)
            consider_alliance_policy(context);
    }
    set_character_policy(ch, context.policy, 3);
    ch.policy_target = context.policy_target_ruler * 10000 + context.policy_target_place;
}

// Returns 0 even after setting a policy, so the caller's chain goes on and a later step may
// replace the choice.
int consider_war_policy(LordDecisionContext& context) {
    const Personality p = personality_of(context.actor);
    // Traits of 10 each give 550 against a roll of up to 2000. A nearest choice of target without
    // a lord raises the factor to 150, making it 825.
    const int w = 10 * p.karma + 20 * p.ego + 25 * p.courage;
    const int place = find_war_target_place(context.actor, context.home_place, 0);
    const int f = 100 + (place != 0 && area_place_row(place).lord == 0 ? 50 : 0);
    if (GetRand(2000) < w * f / 100) {
        // Below 25 garrison units he arms first instead of going to war; the same happens when no
        // target can be found.
        if (home_garrison(context) >= 25) {
            const int target = find_war_target_place(context.actor, context.home_place, 0);
            if (target != 0) {
                context.policy = POLICY_WAR;
                context.policy_target_place = target;
                context.policy_target_ruler = place_ruler(target);
            } else {
                context.policy = POLICY_ARMAMENT;
                context.policy_target_place = 0;
                context.policy_target_ruler = 0;
            }
        } else {
            context.policy = POLICY_ARMAMENT;
            context.policy_target_place = 0;
        }
    }
    return 0;
}

int consider_peace_policy(LordDecisionContext& context) {
    if (context.job != JOB_MONARCH) return 0;
    const Personality p = personality_of(context.actor);
    // A long war pushes toward peace and courage pushes against it: a war count of 60 with courage
    // 10 gives 400 against a roll of up to 1000. At a count of 30 the limit is -50, which no roll
    // can meet.
    if (GetRand(1000) > 15 * war_count_of(context.actor) - 50 * p.courage) return 0;
    int best = 0;
    int best_chance = 0;
    for (int i = 0; i < RULER_LIST_SIZE && g_rulers[i] > 0; ++i) {
        const int r = g_rulers[i];
        if (ruler_relation_state(context.force_ruler, r) != FORCE_STATE_WAR) continue;
        // The chance is taken without a gift. A ruler below 50 is passed over here, and
        // send_truce_envoy later looks for the gift that makes the offer succeed.
        const int chance = calc_diplomacy_chance(context.force_ruler, r, 0, ENVOY_TRUCE);
        if (chance < 50) continue;
        if (best == 0 || chance > best_chance) {
            best = r;
            best_chance = chance;
        }
    }
    if (best == 0) return 0;
    context.policy = POLICY_PEACE;
    context.policy_target_ruler = best;
    context.policy_target_place = 0;
    return 1;
}

int consider_alliance_policy(LordDecisionContext& context) {
    if (context.job != JOB_MONARCH) return 0;
    // Intelligence 10 gives a limit of 375 against a roll of up to 1000, and from 35 upward the
    // roll cannot fail.
    if (GetRand(1000) > (g_character_stats[context.actor].intelligence + 5) * 25) return 0;
    int best = 0;
    int best_chance = 0;
    for (int i = 0; i < RULER_LIST_SIZE && g_rulers[i] > 0; ++i) {
        const int r = g_rulers[i];
        if (r == context.force_ruler || ruler_relation_state(context.force_ruler, r) != FORCE_STATE_NEUTRAL)
            continue;
        // A positive weight from third parties rules a candidate out before his chance is looked
        // at.
        if (calc_third_party_weight(r, context.force_ruler) > 0) continue;
        const int chance = calc_diplomacy_chance(context.force_ruler, r, 0, ENVOY_ALLIANCE);
        if (chance < 50) continue;
        if (best == 0 || chance > best_chance) {
            best = r;
            best_chance = chance;
        }
    }
    if (best == 0) return 0;
    context.policy = POLICY_ALLIANCE;
    context.policy_target_ruler = best;
    context.policy_target_place = 0;
    return 1;
}

int consider_declare_war_policy(LordDecisionContext& context) {
    if (context.job != JOB_MONARCH || home_garrison(context) < 40) return 0;
    const Personality p = personality_of(context.actor);
    const int wars = war_count_of(context.actor);
    // Traits of 15 each and a war count of 2 give 150 + 300 + 150 - 30 - 500 = 70 against a roll
    // of up to 1000, so declarations stay rare.
    if (GetRand(1000) > 10 * p.karma + 20 * p.ego + 10 * p.courage - 15 * wars - 500) return 0;
    const int own = context.force_ruler;
    bool at_war = false;
    for (int i = 0; i < RULER_LIST_SIZE && g_rulers[i] > 0; ++i)
        if (g_rulers[i] != own && ruler_relation_state(own, g_rulers[i]) == FORCE_STATE_WAR) at_war = true;
    // A ruler already at war needs a second roll to open another front; courage of 20 or more
    // makes it certain to succeed.
    if (at_war && GetRand(1000) > 50 * p.courage) return 0;
    // This is his appetite for war. Ego 14, a war count of 4 and karma 12 give 20 - 2 + 12 = 30,
    // so a neutral ruler qualifies up to an affinity of 200. For an ally it falls to 10, and the
    // affinity may not exceed 0.
    const int s = 5 * (p.ego - 10) - wars / 2 + p.karma;
    int best = 0;
    int best_power = 0;
    for (int i = 0; i < RULER_LIST_SIZE && g_rulers[i] > 0; ++i) {
        const int r = g_rulers[i];
        if (r == own || ruler_relation_state(own, r) == FORCE_STATE_WAR) continue;
        const int s2 = ruler_relation_state(own, r) == FORCE_STATE_ALLIED ? s - 20 : s;
        if (10 * s2 < affinity(own, r) + 100 || score_third_party_threat(context, r) > s) continue;
        // Among the rulers that pass, the weakest is chosen.
        if (best == 0 || power_of(r) < best_power) {
            best = r;
            best_power = power_of(r);
        }
    }
    if (best == 0) return 0;
    context.policy = POLICY_DECLARE_WAR;
    context.policy_target_ruler = best;
    context.policy_target_place = 0;
    return 1;
}

int score_third_party_threat(const LordDecisionContext& context, int ruler) {
    const int own = context.force_ruler;
    // This floor is what comes back when no third ruler has a stake, and it lies low enough to
    // hold back few declarations.
    int best = -999;
    for (int i = 0; i < RULER_LIST_SIZE && g_rulers[i] > 0; ++i) {
        const int a = g_rulers[i];
        if (a == own || a == ruler) continue;
        int d = 0;
        if (ruler_relation_state(ruler, a) == FORCE_STATE_WAR) {
            // A third ruler already at war with the target lowers the threat. One allied with it
            // raises the threat by his affinity above 500, with 50 more when he is also our ally,
            // since attacking would strain that bond.
            d = -50;
        } else if (ruler_relation_state(ruler, a) == FORCE_STATE_ALLIED) {
            d = (affinity(own, a) - 500) / 10;
            if (ruler_relation_state(own, a) == FORCE_STATE_ALLIED) d += 50;
        }
        if (d == 0) continue;
        // Third rulers with at most half our power count for half. Affinity 700 and a shared
        // alliance give 20 + 50 = 70, which becomes 35. The highest value decides.
        if (100 * power_of(own) >= 200 * power_of(a)) d /= 2;
        if (d > best) best = d;
    }
    return best;
}

int find_war_target_place(int character, int place, int ruler) {
    // An invalid character or place gives 0, the same answer as finding no target.
    if (!is_character_id(character) || place <= 0 || place > AREA_PLACE_LAST) return 0;
    const int own = get_force_ruler(character);
    const int site = g_area_places[place].site;
    int best = 0;
    int best_d = 0;
    bool best_neighbour = false;
    for (int p = FIRST_TERRITORY_PLACE; p <= LAST_TERRITORY_PLACE; ++p) {
        if (!is_castle_or_town(p)) continue;
        const int r = g_area_places[p].ruler;
        // The own test keeps a character without a ruler from treating rulerless places as his
        // own.
        if (r == own && own != 0) continue;
        // A ruler above 0 limits the search to his places, while 0 accepts places without a ruler
        // and those of anyone at war with us.
        if (ruler > 0 && r != ruler) continue;
        if (r > 0 && ruler_relation_state(own, r) != FORCE_STATE_WAR) continue;
        const int d = location_distance(g_area_places[p].site, site) / 32;
        if (d > 200) continue;
        const bool neighbour = place_has_code(place, p) == 1;
        const int garrison = g_place_economy[p].garrison_units;
        bool better = false;
        if (best == 0) {
            // A neighbour beats any place that is not one, whatever the distance, and between two
            // neighbours the smaller garrison wins.
            better = true;
        } else if (neighbour != best_neighbour) {
            better = neighbour;
        } else if (neighbour) {
            better = garrison < g_place_economy[best].garrison_units;
        } else if (2 * d > 3 * best_d) {
            better = false;
        } else if (3 * d < 2 * best_d) {
            better = true;
        } else {
            better = garrison < g_place_economy[best].garrison_units;
        }
        if (better) {
            best = p;
            best_d = d;
            best_neighbour = neighbour;
        }
    }
    return best;
}

void decide_envoys(LordDecisionContext& context) {
    if (context.job != JOB_MONARCH || !is_character_id(context.actor)) return;
    // Missions leave between 9 and 16 o'clock and just while the hourly latch is 0.
    if (hourly_latch(g_characters[context.actor]) != 0 || g_clock_hour < 9 || g_clock_hour > 16) return;
    if (context.res_budget < 100 || is_place_besieged(context.home_place)) return;
    // Gifts go first and submission last, so the later missions get what is left of the budget.
    // The senders repeat their own budget test because an earlier one may have spent from it.
    send_gift_envoy(context);
    if (context.policy == POLICY_WAR || context.policy == POLICY_DECLARE_WAR) send_war_envoy(context);
    if (context.policy == POLICY_ALLIANCE) send_alliance_envoy(context);
    if (context.policy == POLICY_PEACE) send_truce_envoy(context);
    if (home_gold(context) < 10000) send_aid_envoy(context);
    send_submission_envoy(context);
}

void send_gift_envoy(LordDecisionContext& context) {
    if (any_member_task_kind(context, ENVOY_TASK_BASE + ENVOY_GIFT)) return;
    if (home_gold(context) < 25000 || context.res_budget < 100) return;
    const int own = context.force_ruler;
    const int war_target = context.policy == POLICY_WAR ? context.policy_target_ruler : 0;
    int best = 0;
    int best_power = 0;
    for (int i = 0; i < RULER_LIST_SIZE && g_rulers[i] > 0; ++i) {
        const int r = g_rulers[i];
        // The current war target is excluded along with everyone who is not an ally, so gifts go
        // to keeping existing alliances.
        if (r == own || r == war_target || ruler_relation_state(context.actor, r) != FORCE_STATE_ALLIED)
            continue;
        if (affinity(context.actor, r) >= 725) continue;
        // Allies well below our own power are not worth a gift, and of the rest the strongest is
        // courted.
        if (ceil_percent(power_of(r), power_of(context.actor)) < 80) continue;
        if (best == 0 || power_of(r) > best_power) {
            best = r;
            best_power = power_of(r);
        }
    }
    if (best == 0) return;
    // The smallest gift that reaches a chance of 100 is sent. The treasury held at least 25000 on
    // entry, so even 10000 leaves 15000.
    for (int gift = 5000; gift <= 10000; gift += 1000) {
        if (calc_diplomacy_chance(own, best, gift, ENVOY_GIFT) >= 100) {
            send_envoy(context, best, gift, ENVOY_GIFT);
            return;
        }
    }
}

void send_war_envoy(LordDecisionContext& context) {
    if (any_member_task_kind(context, ENVOY_TASK_BASE + ENVOY_WAR)) return;
    const int t = context.policy_target_ruler;
    // Under a war policy the target is usually at war already, and this test then stops the
    // mission; under a declaration it lets the envoy go.
    if (!is_monarch(t) || ruler_relation_state(context.actor, t) == FORCE_STATE_WAR ||
        context.res_budget < 100)
        return;
    send_envoy(context, t, 0, ENVOY_WAR);
}

void send_alliance_envoy(LordDecisionContext& context) {
    if (any_member_task_kind(context, ENVOY_TASK_BASE + ENVOY_ALLIANCE)) return;
    const int t = context.policy_target_ruler;
    const int state = ruler_relation_state(context.actor, t);
    if (!is_monarch(t) || state == FORCE_STATE_ALLIED || state == FORCE_STATE_WAR || context.res_budget < 40)
        return;
    const int gold = home_gold(context);
    static constexpr int kGifts[] = {0, 5000, 6000, 7000, 8000, 9000};
    for (int gift : kGifts) {
        // At least 10000 must remain at home. With 16000 the gifts 0, 5000 and 6000 are tried, and
        // 7000 ends the loop.
        if (gold - gift < 10000) break;
        if (calc_diplomacy_chance(context.force_ruler, t, gift, ENVOY_ALLIANCE) >= 100) {
            send_envoy(context, t, gift, ENVOY_ALLIANCE);
            return;
        }
    }
    if (gold < 25000) return;
    // No alliance within reach of the treasury: a plain gift to warm the relation first.
    const int gift = gift_ladder(context, t, ENVOY_GIFT, 20000);
    if (gift != 0) send_envoy(context, t, gift, ENVOY_GIFT);
}

void send_truce_envoy(LordDecisionContext& context) {
    if (any_member_task_kind(context, ENVOY_TASK_BASE + ENVOY_TRUCE)) return;
    const int t = context.policy_target_ruler;
    if (!is_monarch(t) || ruler_relation_state(context.actor, t) != FORCE_STATE_WAR ||
        context.res_budget < 100)
        return;
    const int gold = home_gold(context);
    for (int gift = 0; gift <= 80000; gift += 5000) {
        // The reserve of 15000 applies even without a gift. With 32000 at home the offers go up to
        // 15000, since 20000 would leave 12000.
        if (gift > gold || gold - gift < 15000) return;
        // A chance of 75 is enough for a truce, where the other missions ask for 100.
        if (calc_diplomacy_chance(context.force_ruler, t, gift, ENVOY_TRUCE) >= 75) {
            send_envoy(context, t, gift, ENVOY_TRUCE);
            return;
        }
    }
}

void send_aid_envoy(LordDecisionContext& context) {
    if (any_member_task_kind(context, ENVOY_TASK_BASE + ENVOY_AID)) return;
    if (home_gold(context) >= 10000 || context.res_budget < 100) return;
    for (int i = 0; i < RULER_LIST_SIZE && g_rulers[i] > 0; ++i) {
        const int r = g_rulers[i];
        if (r == context.force_ruler || ruler_relation_state(context.actor, r) != FORCE_STATE_ALLIED)
            continue;
        // The first ally in list order who is certain to grant 10000 is asked, with no comparison
        // between allies.
        if (calc_diplomacy_chance(context.force_ruler, r, 10000, ENVOY_AID) >= 100) {
            send_envoy(context, r, 10000, ENVOY_AID);
            return;
        }
    }
}

void send_submission_envoy(LordDecisionContext& context) {
    if (any_member_task_kind(context, ENVOY_TASK_BASE + ENVOY_SUBMISSION) || context.res_budget < 100) return;
    const Personality p = personality_of(context.actor);
    // Ego weighs five times as much as karma: ego 12 with karma 10 gives exactly 70 and passes,
    // while ego 11 gives 65 and does not.
    if (p.karma + 5 * p.ego < 70) return;
    for (int i = 0; i < RULER_LIST_SIZE && g_rulers[i] > 0; ++i) {
        const int r = g_rulers[i];
        if (r == context.actor) continue;
        if (calc_diplomacy_chance(context.force_ruler, r, 0, ENVOY_SUBMISSION) < 100) continue;
        // Only a named envoy carries a demand of submission.
        const int envoy = choose_agent(context, AGENT_ENVOY, 0);
        if (envoy > 0) {
            issue_envoy_order(context.home_place, context.actor, envoy, r, 0, ENVOY_SUBMISSION);
            context.res_budget -= ENVOY_BUDGET;
        }
        // The search ends at the first ruler who would yield, even when no envoy was available,
        // and in that case no budget is spent.
        return;
    }
}
