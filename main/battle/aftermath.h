// The aftermath of hits: town damage in sieges, art improvement ideas, battle reputation
// and the experience of equipment.
#pragma once

// Damage a hit does to the town defended in a siege battle.
void damage_siege_town(int user, int target, int row, int aimed_cell);
// The chance that using the art gives the user an idea to improve it.
void try_art_improvement_idea(int target, int user, int art_slot);
// Reputation of character u for felling character t (kind 2: felled in battle).
void apply_battle_reputation(int u, int t, int kind);
// Experience of the target's equipment from a hit of the user's art.
void gain_equipment_experience(int target, int item, int user, int art_slot);
