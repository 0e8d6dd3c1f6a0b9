// Recruiting characters into one's service or force.
#pragma once

#include "government/domain_commands.h"

// 1 when the player may invite the partner into his own service, 2 into his force, else 0.
int get_invitation_kind(int player, int partner);

// Queues the recruitment visit of mode (0 service, 1 force) by the player to the partner.
void queue_recruitment_visit(int mode, int player, int partner);

// The recruitment screen of the domain command menu, for the context's place and commander.
void show_recruitment_screen(const DomainMenuContext& context);

// The chance (0, or 50 and above) that the recruiter persuades the target; subtype 0 as a
// vassal, 1 into the faction. Callers succeed when GetRand(100) is below it.
int calc_recruit_chance(int recruiter, int target, int subtype);
