// Attacks on castles and towns: the declaration of war an attack brings, the siege with its
// garrison captain and battle, and the capture of a place, which may end a faction.
#pragma once

// Guard unit types a besieged place raises its captain from: the best first, the fallback last.
constexpr int GUARD_TYPE_BEST = 29;
constexpr int GUARD_TYPE_LEAST = 26;
constexpr int GUARD_TYPE_FALLBACK = 25;
// The siege battle: encounter type 3 (battle kind 4) with battle track 12.
constexpr int SIEGE_ENCOUNTER_TYPE = 3;
constexpr int SIEGE_BATTLE_MUSIC = 12;

// The attacker (the player from the field, or a division at its target) attacks the castle
// or town: war is declared when needed, and the place falls at once when it has no garrison
// or territory HP left; otherwise a garrison captain leads the defence in a siege battle.
void attack_territory(int attacker, int place);
// The attacker's force takes the place: fame and merit, the new owner, the rebuilds, and the
// fall of the previous owner's faction when its ruler is left without rank.
void capture_territory(int place, int attacker);
// The guard unit type the place can field: the first of 29 .. 26 its soldier level and
// facilities allow, else 25.
int choose_guard_type(int place);
