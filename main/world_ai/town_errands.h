// Town errands, training and learning arts of the world's characters.
#pragma once

// 1 when it took the character's turn.
int run_town_errands(int character);
