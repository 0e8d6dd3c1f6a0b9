/*
 * Works out whether one character will follow another and carries out the joining. For the player,
 * invite_to_party checks the party's size, asks answer_party_invitation for a verdict, shows it in
 * a bubble, and only then lets add_party_member change anything. The verdict runs through fixed
 * refusals first and falls back on party_invitation_score, and both of these only read the shared
 * character, relation, party and task tables. Joining writes the leader's party row and the
 * member's own record together, and the two must stay in step.
 */
#include "talk/party_invitation.h"

#include <cstdio>
#include <initializer_list>
#include <cstdlib>

#include "characters/derived_stats.h"
#include "characters/map_actors.h"
#include "characters/organisation.h"
#include "characters/relations.h"
#include "field/model/forces.h"
#include "shell/message_log.h"
#include "shell/sound_effects.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/talk.h"
#include "talk/speech_bubbles.h"
#include "talk/tasks.h"

namespace {

constexpr int INVITE_SLOTS = 6;  // invitations count and fill slots 0..5
constexpr int LEVEL_GAP_TOO_STRONG = 10;
constexpr int ACCEPT_SCORE = 50;
constexpr int SE_PARTY_FULL = 96;
constexpr int SE_JOINED = 95;
constexpr int JOINED_FORMATION_CELL = 10;
constexpr int STORY_COMPANION = 27;
constexpr int STORY_COMPANION_BONUS = 100;
constexpr int FIRST_WORLD_FRIEND_A = 5;
constexpr int FIRST_WORLD_FRIEND_B = 7;
constexpr int FIRST_WORLD_BONUS = 50;
constexpr int MASTER_BONUS = 150;

int filled_slots(int leader) {
    if (!is_character_id(leader)) return 0;
    int n = 0;
    for (int s = 0; s < INVITE_SLOTS; ++s)
        if (g_parties[leader].members[s] > 0) ++n;
    return n;
}

int karma_of(int c) { return millions_part(g_characters[c].personality); }

// The tower story has ended and the story companion may be asked along.
bool story_invitation(int inviter, int target) {
    // Only the last decimal digit of the flag counts, so 1 and 21 both pass while 12 does not.
    return inviter == g_player && target == STORY_COMPANION && g_story_flags[1] % 10 == 1;
}

int situation_of(int answer) {
    switch (answer) {
        case INVITE_ACCEPTED: return 17;
        case INVITE_PARTY_FULL:
        case INVITE_BOUND: return 18;
        case INVITE_TOO_WEAK: return 97;
        case INVITE_BUSY: return 96;
        default: return 129;
    }
}

}  // namespace

// Both ids index the tables unchecked, so the caller validates them first, as
// answer_party_invitation does. The divisions are on integers and drop fractions: a fame lead of
// 250 adds 2.
int party_invitation_score(int inviter, int target) {
    const CharacterRecord& a = g_characters[inviter];
    const CharacterRecord& t = g_characters[target];
    const int a_rank = character_rank(a);
    const int t_rank = character_rank(t);
    int s = (character_fame(a) - character_fame(t)) / 100 - character_evil(a) / 50;
    // Equal ranks already cost 45 points here, so the inviter needs charisma, affinity or a bonus
    // to reach 50.
    s += 5 * (a_rank - t_rank - 9);
    s += 3 * g_character_stats[inviter].cha;
    s += (get_affinity(inviter, target) - AFFINITY_NEUTRAL) / 3;
    const int g = std::abs(karma_of(inviter) - karma_of(target));
    // The penalties for distant karma stack: a gap of 80 costs 80 + 25 + 25 = 130.
    s -= g;
    if (g >= 50) s -= 25;
    if (g >= 75) s -= 25;
    const int job = character_job(t);
    if (job == JOB_ADVENTURER) s += 2 * (a.level - t.level);
    const int word = g_relations[inviter][target];
    const int kin = relation_kin(word);
    if (kin >= KIN_PARENT && kin <= KIN_PAIR)
        s += 30;
    else if (kin != KIN_NONE)
        s += 15;
    // Each threshold reached adds its own 15, so an affinity of 850 passes two of them and gives
    // 30.
    const int affinity = relation_affinity(word);
    for (int step : {700, 800, 900})
        if (affinity >= step) s += 15;
    switch (job) {
        case JOB_COMMONER: s -= 30; break;
        case JOB_ADVENTURER: s += 20; break;
        case JOB_ARMS_SMITH:
        case JOB_APOTHECARY:
        case JOB_MAGIC_SHOP:
        case JOB_GENERAL_STORE:
        case JOB_INN:
        case JOB_TAVERN: s -= 50; break;
        default: break;
    }
    // A ranked target loses points twice, here and in the rank difference above. Rank 3 costs 35
    // on this line.
    if (t_rank > 0) s -= 5 * t_rank + 20;
    if (character_master(t) == inviter) s += MASTER_BONUS;
    if (inviter == g_player && (target == FIRST_WORLD_FRIEND_A || target == FIRST_WORLD_FRIEND_B) &&
        g_world_number == 1)
        s += FIRST_WORLD_BONUS;
    if (story_invitation(inviter, target)) s += STORY_COMPANION_BONUS;
    return s;
}

// The order of the tests decides which reason is given: a target who leads others and also has a
// task answers INVITE_BOUND, not INVITE_BUSY.
int answer_party_invitation(int inviter, int target) {
    if (!is_character_id(inviter) || !is_character_id(target)) return INVITE_REFUSED;
    const CharacterRecord& a = g_characters[inviter];
    const CharacterRecord& t = g_characters[target];
    if (filled_slots(target) > 1) return INVITE_BOUND;
    if (t.task > 0) return INVITE_BUSY;
    // A joined member's party field names his leader, so a value other than his own id means he is
    // not free to go.
    if (t.party != target) return INVITE_BOUND;

    const int master = character_master(t);
    const bool far_stronger = t.level - a.level >= LEVEL_GAP_TOO_STRONG;
    // The level gap is waived for the inviter's own follower and, when the target has no master,
    // for the story companion. A target with another master comes only if the inviter serves that
    // same master. At a gap of 10 he refuses, at 9 he does not.
    if (master == 0) {
        if (far_stronger && !story_invitation(inviter, target)) return INVITE_TOO_WEAK;
    } else if (master != inviter) {
        if (far_stronger) return INVITE_TOO_WEAK;
        if (character_master(a) != master) return INVITE_BOUND;
    }

    // A client of a guard, search or rescue request stays with it; so does the person a
    // courier quest of his is bound for.
    int remembered_kind = 0;
    for (int row = 1; row <= TASK_LAST; ++row) {
        const TaskRecord& task = g_tasks[row];
        if (task.code <= 0) continue;
        if (task.client == target) {
            const int kind = task_kind(task);
            if (kind == 6 || kind == 7 || kind == 8) return INVITE_BOUND;
            remembered_kind = kind;
        }
        if (millions_part(task.objective) == 0 && task.target == target &&
            remembered_kind == TASK_KIND_COURIER)
            return INVITE_BOUND;
    }

    if (character_rank(t) > 0 && get_force_ruler(target) != get_force_ruler(inviter)) return INVITE_REFUSED;
    return party_invitation_score(inviter, target) >= ACCEPT_SCORE ? INVITE_ACCEPTED : INVITE_REFUSED;
}

int add_party_member(int leader, int member) {
    if (!is_character_id(leader) || !is_character_id(member) || leader == member) return 0;
    PartyRecord& party = g_parties[leader];
    // Slot 0 is never filled here, so 0 can stand for "none found"; the loop ends at the first
    // empty slot.
    int slot = 0;
    for (int s = 1; s < INVITE_SLOTS && slot == 0; ++s)
        if (party.members[s] <= 0) slot = s;
    // With slots 1..5 taken (a story companion may come so) nobody is counted in.
    if (slot == 0) return 0;
    party.members[slot] = member;
    party.count += 1;
    CharacterRecord& m = g_characters[member];
    m.party = leader;
    m.formation_cell = JOINED_FORMATION_CELL;
    refresh_party_stat_bonuses(leader);
    hide_map_actor(member);
    change_affinity(1, member, leader, 0, 999);
    if (is_in_player_party(leader)) {
        play_se(SE_JOINED, SE_MODE_NORMAL);
        char line[128];
        std::snprintf(line, sizeof line, "%sがパーティに加わりました。", g_character_names[member]);
        add_log_message(2, line);
    }
    update_tasks(1);
    return 1;
}

int invite_to_party(int partner) {
    const int player = g_player;
    if (!is_character_id(player) || !is_character_id(partner)) return INVITE_REFUSED;
    // This counts the row of the party the player belongs to, and five filled slots already refuse
    // although six are counted.
    if (filled_slots(g_characters[player].party) >= 5) {
        play_se(SE_PARTY_FULL, SE_MODE_NORMAL);
        add_log_message(1, "パーティの人数はこれ以上増やせません。");
        return INVITE_PARTY_FULL;
    }
    const int answer = answer_party_invitation(player, partner);
    const int bubble = add_speech_bubble(partner, player, "0", 0, situation_of(answer), 0);
    wait_for_confirm(speech_bubble_lifetime(bubble), bubble);
    // The bubble has been shown by now, but the answer counts as a joining only once
    // add_party_member has found a slot.
    if (answer == INVITE_ACCEPTED && add_party_member(player, partner) == 0) return INVITE_PARTY_FULL;
    return answer;
}
