// What battle actions leave behind beyond hit points: the wear of a besieged town, art
// improvement ideas, injuries of the knocked out, reputation for victories and help, and
// the experience of weapons and armour.
#pragma once

// Wears down the THp of the battle's home place by a hit of the attackers on a defender
// of the front line; hit_row is the row of g_hit_results, aimed_cell the art's aimed cell.
// Nothing for the defenders' own hits or for targets behind the front line.
void damage_siege_town(int attacker_unit, int target_unit, int hit_row, int aimed_cell);
// After a use of the art in art_slot (0..15) by user_unit aimed at target_unit (0 none):
// the user may think of an improvement (one point, ten uses), with the light pillar, sound
// effect 102 and a log line for a member of the player's party.
void try_art_improvement_idea(int target_unit, int user_unit, int art_slot);
// 1 when the knocked-out character is harmed (injury counter +10, at most 30, and a log line
// for the player's party), else 0. Never harmed in a mock battle or with trait 156.
int roll_knockout_injury(int character);
// Fame and merit: type 0 and 1 for a winner at the end of a battle (1 when the losers were
// wiped out), type 2 for knocking out `other`, type 3 for helping with a support art.
// Nothing in a mock battle.
void apply_battle_reputation(int character, int other, int type);
// The attacker's weapon (item, or 0 to find the magic hand item) and the target's shield and
// armour gain one experience point from a resolved target; 100 points make a level.
void gain_equipment_experience(int target_unit, int item, int attacker_unit, int art_slot);
