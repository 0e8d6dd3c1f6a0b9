// Shopping trips of the world's characters.
#pragma once

// 1 when it took the character's turn.
int run_shopping_needs(int character);
