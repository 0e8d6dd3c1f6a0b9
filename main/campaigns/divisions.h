// Divisions setting out on their marches.
#pragma once

// 1 when every member of the character's division leads his own party and is present.
int are_division_members_ready(int character, int include_self);

// Sets the leader's division out on its march.
void depart_division(int leader, int mode);

// ---- needed by the AI tick
// 1 when the division task's members are all ready and the player's division waits for them.
int is_player_division_ready(int task);
