// The recruitment screen of the domain command menu and its target and executor lists.
#pragma once

#include "field/scene/character_list.h"
#include "government/domain_commands.h"

// The recruitment screen (登用) for the context's place and commander: a target, an executor
// (0: the unnamed officer "士官某") and the order. Returns 0.
int show_recruitment_screen(const DomainMenuContext& context);

// The recruiter's possible targets on the character list (force column, greyed while away
// on a march); the chosen id, or 0.
int choose_recruit_candidate(int recruiter, ListState& state);
