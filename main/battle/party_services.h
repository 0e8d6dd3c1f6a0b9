// Services of the party and battle code used by the character rules.
#pragma once

// The item an art slot would use; 0 when none fits.
int get_art_item(int slot, int character);
// 1 when the character's party holds another member of that sex (0 male, 1 female).
int has_party_member_of_gender(int gender, int character);
// Writes a soldier-unit fighter's HP, MP and ST back into its soldier unit (the
// character's profile_id) as halved percentages, keeping the unit's level; with keep 0 a
// fighter at 0 HP instead deletes the unit and is erased. Nothing for a character without
// a used soldier unit.
void store_soldier_unit_condition(int character, int keep);
// Sends every member of a defeated party (without the player) home.
void send_defeated_party_home(int leader);
// The highest negotiation level (whole levels) among party slots 0..4 of the
// leader's party; 0 for an empty party.
int get_party_best_skill34(int leader);
// The "キャラ選択" menu of the ten slots of the player's party next to the player's walker:
// the character in the chosen slot, or -1 on cancel or quit.
int choose_party_member();
