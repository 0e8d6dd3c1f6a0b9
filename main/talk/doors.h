// Doors, chests and locks: keys, lock picking and the thievery skill it trains.
//
// A door or chest is a fixture of g_map_objects: its code is class x 1000000 + subtype x
// 1000 + lock code. Lock code 0 is no lock; 1 .. 899 name the item type of the key (doors
// honour 1 .. 499 and open freely from 500); 900 .. 999 is a picklock lock of level
// lock code - 900 (chests). A chest holds one item (MapObjectRecord.link) and may hide a
// trap (millions of MapObjectRecord.extra; see talk/traps.h).
#pragma once

constexpr int LOCK_KEY_LAST_DOOR = 499;  // doors need a key for lock codes 1 .. 499
constexpr int LOCK_KEY_LAST = 899;       // chests need a key for lock codes 1 .. 899
constexpr int LOCK_PICKLOCK_BASE = 900;  // picklock locks: level = lock code - 900
constexpr int LOCK_PICKING_TOOL = 248;   // item type of the lock-picking tool
constexpr int TRAIT_THIEF = 104;         // thievery bonus and the trait practice leads to
constexpr int CHEST_SUBTYPE_FIRST = 50;  // chest fixtures are subtypes 50 .. 69
constexpr int CHEST_SUBTYPE_LAST = 69;
constexpr int KEY_MISSING_WAIT = 20;     // action wait after a missing key, world ticks
constexpr int PICKING_FAILED_WAIT = 10;  // action wait after a failed lock picking
constexpr int SE_KEY_MISSING = 126;
constexpr int SE_DOOR_OPENS = 67;
constexpr int SE_LOCK_FAILED = 96;
constexpr int DOOR_OPEN_PICTURE_A = 231002000;  // subtypes 1 and 2: picture 231, frame 2
constexpr int DOOR_OPEN_PICTURE_B = 60002000;   // subtypes 11 and 12: picture 60, frame 2

// Opens the door `object` for `character`, or refuses. A key lock (1 .. 499) takes the
// first free key of its type from the character's own items, then from his party's
// settled shared bag, and uses it up ("…を使って扉を開けました。" for the player); without
// one the player hears SE 126 and reads "鍵が必要です。", and the character waits 20
// ticks. An opened door sounds SE 67 by distance from the player, turns class 3 with the
// open picture (frame 2) and a pending change back to class 1, and no longer blocks its
// cell. Nothing for an object or character out of range or a fixture that is no door.
void open_locked_door(int object, int character);

// Opens the chest `object` for `character` and puts its item into the shared bag of his
// party, or refuses: an empty chest disappears ("カラだった…。"); a picklock lock runs
// pick_lock for the party (a failure costs 10 ticks' wait); a key lock needs its key as a
// door does (the key is used up); a trap goes to disarm_trap, whose result other than 1
// stops here; a full shared bag leaves the item in the chest ("共有袋に空きがありません").
// The item goes in unsettled (SE 95, "…を入手、共有袋にストックします。") and the chest is
// removed from its cell and the table. Nothing for an object or character out of range,
// a fixture that is no chest, or a held item that is no live item row.
void open_chest(int character, int object);

// Every living member of the leader's party, in slot order, tries the chest's picklock
// lock of level L (lock code - 900) against (80 .. 140) x (L + 15) / 100, practising
// thievery whether he succeeds or not; failing all, the party's lock-picking tool (type
// 248, own items then the settled shared bag) opens it, using up one of its counted uses.
// Returns 1 when opened, 0 when not (SE 96 and "鍵の解除に失敗しました。" for the player).
int pick_lock(int leader, int object);

// The thievery score of a character: thievery level + (Dex + Int) / 3 + Lv / 5, + 10 with
// trait 104; 0 for a row out of range.
int get_thievery_score(int character);

// Thievery practice at a lock or trap of difficulty `difficulty`, scaled by `factor`
// percent and the character's growth type (normal 110 %, all-round 120 %, thief 130 %).
// Nothing for templates and garrison characters or from a thievery value of 50000.
void practise_thievery(int character, int difficulty, int factor);

// The map object's chest code digits.
int get_lock_code(int object);  // units group of the code; 0 for a row out of range
void set_lock_code(int object, int lock);

// Takes the object off its cell (when the cell still refers to it) and clears its row.
void remove_chest_object(int object);
