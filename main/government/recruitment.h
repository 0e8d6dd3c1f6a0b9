// Recruiting characters into one's service or force: the invitation kinds, the visit that
// carries an invitation, the order to recruit, the effect of an answer and its chance.
#pragma once

#include "government/domain_commands.h"

// Invitation kinds (get_invitation_kind); a visit stores kind - 1 as its subtype.
constexpr int INVITE_NONE = 0;
constexpr int INVITE_AS_VASSAL = 1;
constexpr int INVITE_INTO_FACTION = 2;

constexpr int RECRUIT_ORDER_RESOURCE = 20;  // Resource an order needs and a named executor's takes

// 0 when the inviter may not invite the target (not an ordinary person, no force of his
// own, the same force, a monarch, rank 9 or more); 2 when the inviter is on a persuasion
// mission on this target or ranks below him, else 1.
int get_invitation_kind(int inviter, int target);

// Starts a recruitment visit (an NPC event row) of subtype (0 as vassal, 1 into the faction)
// by the visitor to the target, the visitor's event link naming the row; a player visitor
// closes every open menu so that the field shows the scene. Nothing when no row is free or
// an id is not a present character.
void queue_recruitment_visit(int subtype, int visitor, int target);

// The target's answer: accepted makes him the vassal of the inviter (subtype 0) or of the
// inviter's master (subtype 1) and settles the inviter's persuasion mission on him or
// raises the inviter's reputation; refused fails that mission. Subtype 1 with an inviter who
// has no master changes nothing.
void apply_invitation_answer(int subtype, int target, int inviter, int accepted);

// The player is invited by the AI's inviter (his master's name in the question): the yes/no
// question, on a refusal the five-day countdown before the AI asks again, and the answer.
void ask_player_invitation(int inviter);

// The chance (0, or 50 and above; 100 and above for the player) that the recruiter
// persuades the target; subtype 0 as a vassal, 1 into the faction. Callers succeed when
// GetRand(100) is below it.
int calc_recruit_chance(int recruiter, int target, int subtype);

// The giver orders the executor (0: the unnamed officer) to win the target over: an officer
// job, or a persuasion mission with its messages; a named executor's order takes 20 Resource
// from the giver's home place.
void issue_recruit_order(int giver, int executor, int target);

// Points the unnamed officer's reserved row at the commander (his master, his location and
// home) so that its chances are those of an officer of that lord.
void prepare_officer_stand_in(int commander);

// 1 when the character may be listed as a recruitment target of the recruiter (present,
// an ordinary person with a home in the recruiter's home place or a neighbour of it, of
// another force, a commoner, adventurer, official or soldier); greyed reports 1 for one
// away on a march.
int is_recruit_candidate(int recruiter, int character, int* greyed);
