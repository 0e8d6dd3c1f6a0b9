// Party care and field arts of the world's characters: away from safe ground a character
// revives fallen members, restores MP and HP with its arts or its items' arts, eats to
// recover its own ST, lights a light item at night or in dark places and uses a ward item
// where the world is dangerous. Items are used through the temporary art slot 20, which is
// cleared after every use.
#pragma once

// Needs of care_for_party.
constexpr int CARE_NEED_HP = 0;
constexpr int CARE_NEED_MP = 1;
constexpr int CARE_NEED_OWN_ST = 2;
constexpr int CARE_NEED_REVIVE = 3;

// Item types used in the field by the characters themselves.
constexpr int ITEM_TYPE_LIGHT = 32;
constexpr int ITEM_TYPE_WARD = 245;

// One AI turn of care: nothing while resting, eating or asleep, inside a building or on the
// area map of a quiet place; else revival, MP, HP and own ST, then light and ward.
void run_party_care(int character);
// Chooses the member of the leader's party most in need (weighted by the character's ego
// for itself and by the karma gap for the others) and tends it. 1 when care was given.
int care_for_party(int character, int need);
// Tends the target with the character's first eight arts, food for its own ST, or the arts
// of its own items; count is the number of members in need. 1 when something was used.
int apply_care(int character, int target, int need, int count);
// Uses the art in the character's slot when it is usable now and meets the need. 1 when used.
int try_care_art(int slot, int character, int target, int need, int count);
// Uses the art in the slot: party and self arts on the field, others on the target.
void cast_care_art(int slot, int character, int target);
// Lights the first light item (type 32) at night or in a dark place. 1 when used.
int use_light_item(int character);
// Uses the first ward item (type 245) where the world block around is dangerous. 1 when used.
int use_ward_item(int character);
