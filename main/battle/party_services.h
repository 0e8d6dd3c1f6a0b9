// Services of the party and battle code used by the character rules.
#pragma once

// The item an art slot would use; 0 when none fits.
int get_art_item(int slot, int character);
// 1 when the character's party holds another member of that sex (0 male, 1 female); 0 for
// any other gender value.
int has_party_member_of_gender(int gender, int character);
// Writes a soldier-unit fighter's HP, MP and ST back into its soldier unit (the
// character's profile_id) as halved percentages, keeping the unit's level; with keep 0 a
// fighter at 0 HP instead deletes the unit and is erased. Nothing for a character without
// a used soldier unit.
void store_soldier_unit_condition(int character, int keep);
// Sends every member (slots 0..9) of a defeated party home with HP, MP and ST cut to a
// tenth, and fails the task of each member that has one; nothing for the player's party.
void send_defeated_party_home(int leader);
// The highest negotiation level (whole levels) among party slots 0..4 of the
// leader's party; 0 for an empty party.
int get_party_best_skill34(int leader);
// The "キャラ選択" menu of the ten slots of the player's party placed from the player's
// screen point: the character in the chosen slot, or -1 on cancel or quit.
int choose_party_member();
// Where choose_party_member opens its menu for the player's screen point (x, y).
void choose_party_member_position(int& x, int& y);
// The character leaves its leader's party and leads its own, standing on the free cell
// nearest its old leader, the two facing each other. Mode 0 logs "がＰＴから抜けました。" for
// a member of the player's party and says line 126 to the old leader when near the player;
// mode 2 only logs; mode 1 is silent. Nothing when the leader's list does not hold it.
void leave_party(int character, int mode);
// Every member in slots 1..9 of the leader's party leaves it (mode 0).
void disband_party(int leader);
