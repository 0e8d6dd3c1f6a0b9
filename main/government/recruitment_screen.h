// The recruitment screen of the domain command menu, its target and executor lists, and the
// question put to the player when the AI invites him.
#pragma once

#include "field/scene/character_list.h"
#include "government/domain_commands.h"

// The recruitment screen (登用) for the context's place and commander: a target, an executor
// (0: the unnamed officer "士官某") and the order. Returns 0.
int show_recruitment_screen(const DomainMenuContext& context);

// The recruiter's possible targets on the character list (force column, greyed while away
// on a march); the chosen id, or 0.
int choose_recruit_candidate(int recruiter, ListState& state);

// The player is invited by the AI's inviter (his master's name in the question): the yes/no
// box, on a refusal the five-day countdown before the AI asks again, and the answer.
void ask_player_invitation(int inviter);
