// Hit chains and combo bonuses.
#pragma once

// Forgets the unit's running hit chain.
void clear_chain_record(int side, int slot);
