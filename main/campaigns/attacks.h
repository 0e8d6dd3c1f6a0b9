// Attacks on territories.
#pragma once

// The attacker's division attacks a castle or town.
void attack_territory(int attacker, int place);
