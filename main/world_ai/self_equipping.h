// Equipment scoring and self-equipping of the world's characters.
#pragma once

// The character's self-management of its turn (equipment, items); mode 0 from the AI tick.
int run_self_management(int character, int mode);
