// Gold given to territories.
#pragma once

// Mode 1: the character puts his Gold into the territory of the other.
void donate_gold(int mode, int character, int other);
