// Recruiting characters into one's service or force.
#pragma once

// 1 when the player may invite the partner into his own service, 2 into his force, else 0.
int get_invitation_kind(int player, int partner);

// Queues the recruitment visit of mode (0 service, 1 force) by the player to the partner.
void queue_recruitment_visit(int mode, int player, int partner);
