// The act key and contact with other parties: talking to the people ahead, using the
// fixture ahead, gathering, and on a march the "攻撃or加勢" menu of parties and towns.
#pragma once

constexpr int CONTACT_LIST_SIZE = 30;
constexpr int CONTACT_PLACE_BASE = 5000;  // march menu entries above it are place rows + 5000
constexpr int CONTACT_MARCH_REACH = 32;   // pixels around the player on the world map

// The act key (F or pad B, once per press) on the cell ahead of the player's walker.
// Called once per field frame while the player is not held in a battle.
void act_ahead();
// Talks to the party leaders on a cell of the player's map: one is spoken to (or offered a
// fight when in a battle or on a march), several are offered in a "話す" menu. 1 when
// something was done or offered (a cancelled choice included), 0 when nobody stands there.
int talk_to_people_at(int cell);
// Fills list (30 ids, 0 = empty) with the party leaders character may contact: mode 0 the
// leaders on the cell (or on the character's own cell) of its map, mode 1 the marching
// leaders within 32 pixels on the world map that may be attacked or helped.
void list_contacts(int character, int cell, int* list, int mode);
// 1 when fighter is held in a battle and helping it would put character against a friend
// (or fighter leads neither side), else 0.
int is_friend_on_opposing_side(int fighter, int character);
// Asks the question that fits the target (a character, or a place as row + 5000) and,
// on "はい", starts the reinforcement, the fight or the attack. 1 when started, else 0.
int confirm_attack_or_join(int target, int player);
// Uses a fixture for the character: doors, dummy, work tables, territory desks, storage,
// bed, kitchen, mixing pot, shop store, chests and gates. Answers the value of the action
// called (1 for actions without one), the class for other classes, 0 when the character
// may not use it or with preview 1 (which does nothing).
int use_map_object(int character, int object, int preview);
