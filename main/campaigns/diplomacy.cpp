#include "campaigns/diplomacy.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "characters/growth.h"
#include "characters/relations.h"
#include "characters/trait_queries.h"
#include "field/model/forces.h"
#include "field/model/place_hierarchy.h"
#include "government/vassals.h"
#include "items/gold_transfer.h"
#include "items/item_ops.h"
#include "items/item_tables.h"
#include "kit.h"
#include "shell/message_log.h"
#include "shell/sound_effects.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/government.h"
#include "state/items.h"
#include "state/talk.h"

namespace {

constexpr int MESSAGE_BYTES = 128;
constexpr int NO_SOUND = -1;
constexpr int RULER_SCAN_LIMIT = 250;

bool valid_proposal(int p) { return p >= 0 && p < PROPOSAL_COUNT; }

bool is_present(int c) { return is_character_id(c) && g_characters[c].state > 0; }
bool is_ruler(int c) { return is_character_id(c) && character_job(g_characters[c]) == JOB_MONARCH; }
// A present person who heads a force: the rulers the reactions and the war reach.
bool is_present_ruler(int c) {
    return is_present(c) && g_characters[c].kind == CHARACTER_KIND_PERSON && is_ruler(c);
}

int state_between(int a, int b) {
    return is_character_id(a) && is_character_id(b) ? relation_state(g_relations[a][b]) : FORCE_STATE_NEUTRAL;
}
void set_state(int a, int b, int state) {
    if (is_character_id(a) && is_character_id(b)) set_relation_subfield(a, b, RELATION_FIELD_STATE, state);
}

int karma_of(int c) { return is_character_id(c) ? millions_part(g_characters[c].personality) : 0; }
int fame_of(int c) { return is_character_id(c) ? character_fame(g_characters[c]) : 0; }
int evil_of(int c) { return is_character_id(c) ? character_evil(g_characters[c]) : 0; }
int cha_of(int c) { return is_character_id(c) ? g_character_stats[c].cha : 0; }
int int_of(int c) { return is_character_id(c) ? g_character_stats[c].intelligence : 0; }
int level_of(int c) { return is_character_id(c) ? g_characters[c].level : 0; }
int negotiation_points(int c) {
    return is_character_id(c) ? g_character_growth[c].skills[SKILL_NEGOTIATION - 1] : 0;
}
int negotiation_of(int c) { return negotiation_points(c) / 100; }
int territories_of(int c) { return is_character_id(c) ? hundreds_pair(g_character_stats[c].post_counts) : 0; }
int strength_of(int c) { return is_character_id(c) ? g_faction_stats[c].units : 0; }
int power_of(int c) { return is_character_id(c) ? g_faction_stats[c].power : 0; }
int war_count_of(int c) {
    return is_character_id(c) ? character_status(g_characters[c], STATUS_WAR_COUNT) : 0;
}
bool has_trait(int c, int trait) { return is_character_id(c) && find_trait(c, trait) != -1; }

// The castle or town holding the character's home, 0 when none.
int home_place_of(int c) {
    if (!is_character_id(c)) return 0;
    const int place = get_location_place(g_characters[c].home);
    return place >= 1 && place < AREA_PLACE_ROWS ? place : 0;
}
int home_gold_of(int c) {
    const int place = home_place_of(c);
    return place != 0 ? g_area_places[place].gold : 0;
}

const char* force_name(int c) { return is_character_id(c) ? g_force_names[c] : ""; }
const char* character_name(int c) { return is_character_id(c) ? g_character_names[c] : ""; }

// A log line, with its sound first unless sound is NO_SOUND.
void announce(int colour, int sound, const char* text) {
    if (sound != NO_SOUND) play_se(sound, SE_MODE_NORMAL);
    add_log_message(colour, text);
}

// The gift item's row when gift names an existing item, else 0.
int gift_item(int gift) {
    if (gift <= GIFT_ITEM_BASE) return 0;
    const int item = gift - GIFT_ITEM_BASE;
    return is_item_row(item) && item >= 1 && g_items[item].type != 0 ? item : 0;
}

// The Gold a gift stands for in the chance: Gold as it is (exactly 100000 counts as Gold),
// an item by its type's base value, anything else nothing.
int gift_worth_in_chance(int gift) {
    if (gift <= 0) return 0;
    if (gift <= GIFT_ITEM_BASE) return gift;
    const int item = gift_item(gift);
    if (item == 0) return 0;
    const int type = g_items[item].type;
    return type >= 0 && type < ITEM_TYPE_ROWS ? g_item_types[type].value : 0;
}

// A third ruler c counts as hostile to a when the two are at war, or neutral with a cold
// affinity of a toward c.
bool hostile_to(int a, int c) {
    const int s = state_between(a, c);
    return s == FORCE_STATE_WAR || (s == FORCE_STATE_NEUTRAL && get_affinity(a, c) < 400);
}

// Hands over the gift of an accepted gift, alliance or truce: Gold from the envoy to the
// target's home place (only what left the envoy arrives), an item from the envoy's own items
// or his party's bag into that place's store.
void hand_over_gift(int envoy, int target, int gift) {
    const int place = home_place_of(target);
    const bool player = envoy == g_player;
    char text[MESSAGE_BYTES];
    if (gift >= 1 && gift <= GIFT_GOLD_MAX) {
        CharacterRecord& e = g_characters[envoy];
        const int moved =
            place != 0 ? payable_gold(gift, e.gold, g_area_places[place].gold, PLACE_GOLD_MAX) : 0;
        e.gold -= moved;
        if (place != 0) g_area_places[place].gold += moved;
        if (player) {
            std::snprintf(text, sizeof text, "Gold%dを渡しました。", moved);
            announce(LOG_KIND_DUTY, SE_GOLD, text);
        }
        return;
    }
    const int item = gift_item(gift);
    if (item == 0) return;
    ItemRecord& it = g_items[item];
    const int leader = g_characters[envoy].party;
    int moved = 0;
    if (place != 0) {
        if (get_container_kind(it) == CONTAINER_OWN && it.owner == envoy)
            moved = move_item(place, envoy, item, MOVE_OWN_TO_PLACE_STORE);
        else if (get_container_kind(it) == CONTAINER_SHARED_BAG && is_character_id(leader) &&
                 it.owner == leader)
            moved = move_item(place, leader, item, MOVE_BAG_TO_PLACE_STORE);
    }
    set_task_item(it, 0);
    if (player && moved != 0) {
        std::snprintf(text, sizeof text, "%sを渡しました。", g_item_names[item]);
        announce(LOG_KIND_DUTY, SE_ITEMS, text);
    }
}

// Experience, Negotiation, trait progress and Cha and Int growth of an envoy whose
// proposal was accepted.
struct EnvoyReward {
    int experience, negotiation, trait_progress, growth;
};
constexpr EnvoyReward ENVOY_REWARDS[PROPOSAL_COUNT] = {
    {500, 25, 3, 900},   {1000, 50, 6, 1800}, {3000, 150, 18, 5400},
    {1000, 50, 6, 2700}, {500, 25, 3, 900},   {1500, 75, 9, 2700},
};
constexpr int NEGOTIATION_GROWTH_LIMIT = 50000;

int growth_type_factor(int growth_type) {
    switch (growth_type) {
        case GROWTH_NORMAL: return 110;
        case GROWTH_POLITICIAN:
        case GROWTH_ALL_ROUND: return 120;
        case GROWTH_MERCHANT:
        case GROWTH_PRIEST: return 125;
        default: return 100;
    }
}

void reward_envoy(int envoy, int target, int proposal) {
    const EnvoyReward& r = ENVOY_REWARDS[proposal];
    gain_experience(level_of(target), envoy, r.experience);
    const CharacterRecord& e = g_characters[envoy];
    if (e.kind != CHARACTER_KIND_TEMPLATE && e.kind != CHARACTER_KIND_GARRISON &&
        negotiation_points(envoy) < NEGOTIATION_GROWTH_LIMIT) {
        const int base = std::max(10, (level_of(target) - negotiation_of(envoy) + 10) * 10) + GetRand(10);
        long long amount = static_cast<long long>(base) * r.negotiation / 100;
        if (g_double_gains == 1) amount *= 2;
        amount = amount * growth_type_factor(character_growth_type(e)) / 100;
        if (amount > 0) grow_skill(envoy, SKILL_NEGOTIATION, static_cast<int>(amount));
    }
    add_trait_progress(envoy, TRAIT_DIPLOMAT, r.trait_progress);
    grow_attribute(envoy, STAT_CHA, r.growth);
    grow_attribute(envoy, STAT_INT, r.growth);
}

// The Fame grade an aid of that much Gold brings the giving ruler.
int aid_fame_grade(int gold) {
    if (gold < 10000) return 2;
    if (gold < 15000) return 3;
    if (gold < 20000) return 4;
    if (gold < 25000) return 5;
    return 6;
}

// Moves aid Gold between the two home places: the giver pays what he holds, the receiver
// takes what fits; the Gold that moved.
int move_aid_gold(int from_ruler, int to_ruler, int gold) {
    const int from = home_place_of(from_ruler);
    const int to = home_place_of(to_ruler);
    if (from == 0 || to == 0 || from == to || gold <= 0) return 0;
    const int moved = payable_gold(gold, g_area_places[from].gold, g_area_places[to].gold, PLACE_GOLD_MAX);
    g_area_places[from].gold -= moved;
    g_area_places[to].gold += moved;
    return moved;
}

}  // namespace

int calc_diplomacy_chance(int envoy, int target, int gift, int proposal) {
    if (!is_character_id(envoy) || !is_character_id(target)) return 0;
    if (proposal == PROPOSAL_WAR) return DIPLOMACY_CHANCE_WAR;
    const int r = get_force_ruler(envoy);
    const int s = state_between(r, target);
    const int w = get_affinity(r, target);
    const int a = strength_of(r), b = strength_of(target);
    const int tr = territories_of(r), tt = territories_of(target);
    gift = gift_worth_in_chance(gift);

    long long n = s == FORCE_STATE_ALLIED ? 50 : s == FORCE_STATE_WAR ? -200 : 0;
    n += fame_of(r) / 20;
    n += (get_affinity(envoy, target) - 500) / 5;
    n += 4 * (cha_of(envoy) + int_of(envoy));
    n -= evil_of(r) / 10;
    n += negotiation_of(envoy);
    n += 5 * cha_of(r);
    if (has_trait(r, TRAIT_RENOWN)) n += 20;
    if (has_trait(envoy, TRAIT_RENOWN)) n += 20;
    if (has_trait(envoy, TRAIT_DIPLOMAT)) n += 35;

    const int d = std::abs(karma_of(r) - karma_of(target));
    n -= d;
    if (d >= 90)
        n -= 50;
    else if (d >= 75)
        n -= 35;
    else if (d >= 50)
        n -= 20;

    if (proposal != PROPOSAL_AID) n += std::clamp(20 * (tr - tt), -200, 200);

    long long q = 0;
    switch (proposal) {
        case PROPOSAL_GIFT:
            n += gift / 200 + w - 500;
            if (gift < 1000) n -= 100;
            q = 50;
            break;
        case PROPOSAL_ALLIANCE:
            n += gift / 200 + w - 500;
            q = tr < tt - 5 ? 550 : 400;
            if (tr > tt + 5) q -= 150;
            q += calc_third_party_weight(r, target);
            break;
        case PROPOSAL_SUBMISSION:
            n += (w - 500) / 2 + 10 * (tr - tt) + a - b;
            q = 1300;
            break;
        case PROPOSAL_AID: {
            const long long giver_gold = home_gold_of(target);
            const long long asker_gold = home_gold_of(r);
            if (giver_gold < gift || giver_gold - gift < asker_gold + gift) return 0;
            n += w - 500;
            q = gift / 100 + 350;
            if (tr > tt) q += 15 * (tr - tt);
            if (tr < tt) q += 10 * (tr - tt);
            break;
        }
        case PROPOSAL_TRUCE: {
            n += gift / 100 + 10LL * (a - b);
            q = w >= 250 ? 1000 : 1500 - 2 * w;
            if (w < 100) q += 500;
            const int wars = war_count_of(target);
            q += -8 * wars - 20;
            if (wars >= 80) q = q * 70 / 100;
            if (a / 2 > b) q /= 2;
            break;
        }
        default: break;
    }

    if (w >= 300 && w <= 399)
        q += 50;
    else if (w >= 200 && w <= 299)
        q += 100;
    else if (w < 100)
        q += 200;

    long long result = std::clamp<long long>(n - fame_of(target) / 20 - q, 0, 100);
    if (result < 50) result = 0;
    if (envoy == g_player && result < 100) result = 0;
    return static_cast<int>(result);
}

int calc_gift_value(int gift, int giver, int receiver) {
    long long base = 0;
    if (gift >= 1 && gift <= GIFT_ITEM_BASE) {
        base = gift / 200;
    } else if (const int item = gift_item(gift); item != 0) {
        base = g_items[item].value / 200;
        const int rarity = g_items[item].rarity;
        if (rarity >= 10)
            base += 100;
        else if (rarity == 9)
            base += 70;
        else if (rarity == 8)
            base += 30;
        else if (rarity == 7)
            base += 10;
    }
    long long factor = 70 + 2LL * cha_of(giver);
    if (has_trait(giver, TRAIT_DIPLOMAT)) factor += 15;
    if (has_trait(giver, TRAIT_RENOWN)) factor += 10;
    factor -= std::abs(karma_of(giver) - karma_of(receiver)) / 3;
    return static_cast<int>(std::clamp<long long>(base * factor / 100, -1000000000LL, 1000000000LL));
}

int calc_third_party_weight(int a, int b) {
    int weight = 0;
    for (int k = 0; k < RULER_SCAN_LIMIT; ++k) {
        const int c = g_rulers[k];
        if (c < 1) break;
        if (c == a || c == b || !is_character_id(c) || !hostile_to(a, c)) continue;
        const int with_b = state_between(b, c);
        if (with_b == FORCE_STATE_ALLIED)
            weight = std::max(weight, 500);
        else if (with_b == FORCE_STATE_NEUTRAL && get_affinity(b, c) >= 400 && power_of(a) < power_of(c))
            weight = std::max(weight, 100);
    }
    return weight;
}

void apply_diplomacy_outcome(int envoy, int target, int proposal, int gift) {
    if (!is_character_id(envoy) || !is_character_id(target) || !valid_proposal(proposal)) return;
    const int r = get_force_ruler(envoy);
    const int m = get_force_ruler(g_player);
    char text[MESSAGE_BYTES];

    if ((proposal == PROPOSAL_GIFT || proposal == PROPOSAL_ALLIANCE || proposal == PROPOSAL_TRUCE) &&
        gift > 0)
        hand_over_gift(envoy, target, gift);

    switch (proposal) {
        case PROPOSAL_GIFT:
            change_affinity(calc_gift_value(gift, envoy, target), target, r, 0, 750);
            if (r == g_player) {
                std::snprintf(text, sizeof text, "%sの好感を得ました。", force_name(target));
                announce(LOG_KIND_GAIN, SE_TASK_DONE, text);
            } else if (target == g_player) {
                std::snprintf(text, sizeof text, "%sと我が国の仲が深まりました。", force_name(r));
                announce(LOG_KIND_GAIN, SE_TASK_DONE, text);
            }
            break;
        case PROPOSAL_ALLIANCE:
            set_state(target, r, FORCE_STATE_ALLIED);
            if (r == m || target == m) {
                std::snprintf(text, sizeof text, "%sと我が国は同盟を結びました。",
                              force_name(r == m ? target : r));
                announce(LOG_KIND_GAIN, SE_TASK_DONE, text);
            } else {
                std::snprintf(text, sizeof text, "%sと%sが同盟を結んだようです。", force_name(r),
                              force_name(target));
                announce(LOG_KIND_EVENT, NO_SOUND, text);
            }
            apply_third_party_reactions(r, target, PROPOSAL_ALLIANCE);
            break;
        case PROPOSAL_SUBMISSION: accept_submission(target, r); break;
        case PROPOSAL_AID: {
            // The chance rule admits an aid only when the giving place can pay; an aid the
            // player grants himself moves only what his home place holds.
            const int moved = move_aid_gold(target, r, gift);
            change_reputation(r, -1, 0, 0, REPUTATION_OWN);
            change_reputation(target, aid_fame_grade(moved), 0, 0, REPUTATION_OWN);
            change_affinity(calc_gift_value(moved, target, r) / 2, target, r, 0, 750);
            if (envoy == g_player || r == g_player) {
                std::snprintf(text, sizeof text, "%sに%dGold援助してもらいました。", force_name(target),
                              moved);
                announce(LOG_KIND_GAIN, SE_GOLD, text);
            } else if (target == g_player) {
                std::snprintf(text, sizeof text, "%sに%dGold援助しました。", force_name(r), moved);
                announce(LOG_KIND_EVENT, SE_GOLD, text);
            }
            break;
        }
        case PROPOSAL_WAR:
            set_state(target, r, FORCE_STATE_WAR);
            change_affinity(-100, target, r, 0, 300);
            if (r == m) {
                std::snprintf(text, sizeof text, "%sに宣戦布告し交戦状態になりました！", force_name(target));
                announce(LOG_KIND_FAILURE, 7, text);
            } else if (target == m) {
                std::snprintf(text, sizeof text, "%sが我が国に宣戦布告をし交戦状態になりました！",
                              force_name(r));
                announce(LOG_KIND_FAILURE, 7, text);
            } else {
                std::snprintf(text, sizeof text, "%sが%sに宣戦布告しました！", force_name(r),
                              force_name(target));
                announce(LOG_KIND_EVENT, NO_SOUND, text);
            }
            apply_third_party_reactions(r, target, PROPOSAL_WAR);
            break;
        case PROPOSAL_TRUCE:
            set_state(target, r, FORCE_STATE_NEUTRAL);
            change_affinity(50, target, r, 400, 600);
            apply_third_party_reactions(r, target, PROPOSAL_TRUCE);
            if (r == m || target == m) {
                std::snprintf(text, sizeof text, "%sと我が国は休戦協定を結びました。",
                              force_name(r == m ? target : r));
                announce(LOG_KIND_GAIN, SE_TASK_DONE, text);
            } else {
                std::snprintf(text, sizeof text, "%sと%sは休戦協定を結んだようです。", force_name(r),
                              force_name(target));
                announce(LOG_KIND_EVENT, NO_SOUND, text);
            }
            break;
        default: break;
    }

    reward_envoy(envoy, target, proposal);
}

void apply_third_party_reactions(int r, int target, int proposal) {
    if (proposal != PROPOSAL_ALLIANCE && proposal != PROPOSAL_WAR) return;
    if (!is_character_id(r) || !is_character_id(target)) return;
    const bool told = r == get_force_ruler(g_player);
    const char* deed = proposal == PROPOSAL_ALLIANCE ? "と同盟した事により" : "と交戦開始した事により";
    char text[MESSAGE_BYTES];
    auto react = [&](int i, int delta, int lo, int hi, const char* feeling, bool warm) {
        change_affinity(delta, i, r, lo, hi);
        if (!told) return;
        std::snprintf(text, sizeof text, "%s%s%sは我が国に%s", force_name(target), deed, force_name(i),
                      feeling);
        announce(warm ? LOG_KIND_GAIN : LOG_KIND_FAILURE, warm ? SE_DISCOVERY : SE_DEAL_DONE, text);
    };
    for (int i = 1; i <= CHARACTER_LAST; ++i) {
        if (i == r || i == target || !is_present_ruler(i)) continue;
        const int s = state_between(i, target);
        const bool at_war_with_r = state_between(r, i) == FORCE_STATE_WAR;
        const bool cold = s == FORCE_STATE_NEUTRAL && get_affinity(target, i) < 400;
        if (proposal == PROPOSAL_ALLIANCE) {
            if (s == FORCE_STATE_ALLIED && !at_war_with_r)
                react(i, 25, 0, 999, "好感を持ちました。", true);
            else if (s == FORCE_STATE_WAR)
                react(i, -100, 0, 600, "敵意を持ちました。", false);
            else if (cold)
                react(i, -50, 0, 900, "不快感を持ちました。", false);
        } else {
            if (s == FORCE_STATE_ALLIED)
                react(i, -100, 0, 600, "敵意を持ちました。", false);
            else if ((s == FORCE_STATE_WAR || cold) && !at_war_with_r)
                react(i, 25, 0, 999, "好意を持ちました。", true);
        }
    }
}

void start_war(int attacker, int target) {
    if (!is_character_id(attacker) || !is_character_id(target)) return;
    const int a = get_force_ruler(attacker);
    const int m = get_force_ruler(g_player);
    char text[MESSAGE_BYTES];

    if (a == 0) {
        // A man without a force makes enemies of the ruler's people, not of a force.
        for (int i = 1; i <= CHARACTER_LAST; ++i) {
            if (i == attacker || !is_present(i) || g_characters[i].kind != CHARACTER_KIND_PERSON) continue;
            if (get_force_ruler(i) != target) continue;
            if (i == target)
                change_affinity(-100, i, attacker, 0, 400);
            else
                change_affinity(-50, i, attacker, 0, 700);
        }
        change_reputation(attacker, 0, 4, 0, REPUTATION_OWN);
        return;
    }
    if (a == target) return;
    const int s = state_between(a, target);
    if (s == FORCE_STATE_WAR) return;

    if (s == FORCE_STATE_ALLIED) {
        break_alliance(target, a);
    } else {
        if (a == g_player) {
            std::snprintf(text, sizeof text, "%sと交戦状態になりました。", force_name(target));
            announce(LOG_KIND_FAILURE, SE_DEAL_DONE, text);
        } else if (a == m) {
            std::snprintf(text, sizeof text, "わが国と%sは交戦状態になりました。", force_name(target));
            announce(LOG_KIND_FAILURE, SE_DEAL_DONE, text);
        } else if (target == m) {
            std::snprintf(text, sizeof text, "%sとわが国が交戦状態になりました！", force_name(a));
            announce(LOG_KIND_FAILURE, SE_DEAL_DONE, text);
        } else {
            std::snprintf(text, sizeof text, "%sと%sが交戦状態になりｍした。", force_name(a),
                          force_name(target));
            announce(LOG_KIND_EVENT, NO_SOUND, text);
        }

        change_affinity(-100, target, a, 0, 290);
        if (attacker == a) {
            change_reputation(a, 0, 8, 0, REPUTATION_OWN);
        } else {
            change_reputation(a, 0, 4, 0, REPUTATION_OWN);
            change_reputation(attacker, 0, 9, -4, REPUTATION_OWN);
            // The ruler resents the subordinate who dragged his force into the war.
            change_affinity(-100, a, attacker, 0, 800);
        }
        for (int i = 1; i <= CHARACTER_LAST; ++i) {
            if (i == attacker || !is_present(i) || g_characters[i].kind != CHARACTER_KIND_PERSON ||
                is_ruler(i))
                continue;
            if (get_force_ruler(i) != target) continue;
            change_affinity(-100, i, attacker, 0, 700);
            if (attacker != a) change_affinity(-50, i, a, 0, 700);
        }
    }

    set_state(target, a, FORCE_STATE_WAR);
    apply_third_party_reactions(a, target, PROPOSAL_WAR);
}

void break_alliance(int partner, int breaker) {
    if (!is_character_id(partner) || !is_character_id(breaker) || partner == breaker) return;
    const int m = get_force_ruler(g_player);
    char text[MESSAGE_BYTES];
    if (breaker == g_player) {
        std::snprintf(text, sizeof text, "%sとの同盟を破棄しました。", force_name(partner));
        announce(LOG_KIND_FAILURE, SE_DEAL_DONE, text);
    } else if (breaker == m) {
        std::snprintf(text, sizeof text, "%s様が%sとの同盟を破棄しました。", character_name(breaker),
                      force_name(partner));
        announce(LOG_KIND_FAILURE, SE_DEAL_DONE, text);
    } else if (partner == m) {
        std::snprintf(text, sizeof text, "%sが同盟を破棄してきました！", force_name(breaker));
        announce(LOG_KIND_FAILURE, SE_DEAL_DONE, text);
    } else {
        std::snprintf(text, sizeof text, "%sは%sとの同盟を破棄しました。", force_name(breaker),
                      force_name(partner));
        announce(LOG_KIND_EVENT, NO_SOUND, text);
    }
    change_affinity(-100, partner, breaker, 0, 400);
    set_state(partner, breaker, FORCE_STATE_WAR);
    change_reputation(breaker, 0, 5, 0, REPUTATION_OWN);
}

void accept_submission(int target, int demanding) {
    if (!is_character_id(target) || !is_character_id(demanding) || target == demanding) return;
    const int m = get_force_ruler(g_player);
    char text[MESSAGE_BYTES];
    if (demanding == m) {
        std::snprintf(text, sizeof text, "%sは我が国の支配下になりました。", force_name(target));
        announce(LOG_KIND_GAIN, SE_DISCOVERY, text);
    } else if (target == m) {
        std::snprintf(text, sizeof text, "我が国は%sに降伏しました。", force_name(demanding));
        announce(LOG_KIND_FAILURE, SE_DEAL_DONE, text);
    } else {
        std::snprintf(text, sizeof text, "%sは%sに降伏し支配下となりました。", force_name(target),
                      force_name(demanding));
        announce(LOG_KIND_EVENT, NO_SOUND, text);
    }
    make_vassal(demanding, target, VASSAL_MODE_SUBMIT);
}

int can_talk_diplomacy(int character, int other) {
    if (!is_character_id(character) || !is_ruler(other) || other == get_force_ruler(character)) return 0;
    const int task = g_characters[character].task;
    if (task >= 1 && task < TASK_ROWS) {
        const TaskRecord& t = g_tasks[task];
        const int kind = task_kind(t);
        if (kind >= TASK_KIND_ENVOY_GIFT && kind <= 129) return t.target == other ? 1 : 0;
    }
    return is_ruler(character) ? 1 : 0;
}

int is_master_or_ruler(int character, int other) {
    if (!is_character_id(character) || !is_character_id(other) || other == character) return 0;
    return other == character_master(g_characters[character]) || other == get_force_ruler(character) ? 1 : 0;
}

