// Chest traps and the teleporter.
//
// A chest's trap kind is the millions group of its MapObjectRecord.extra (0 = none); the
// kinds 1 .. 10 below are drawn when the chest is filled. Disarming is a thievery test of
// the party against a difficulty from the kind and the rarity of the chest's item; a trap
// nobody disarms may stay quiet, or it fires on every member of the party.
#pragma once

constexpr int TRAP_NONE = 0;
constexpr int TRAP_NEEDLE = 1;         // HP - max HP / 12
constexpr int TRAP_BOMB = 2;           // HP - max HP / 6; the chest and its item are destroyed
constexpr int TRAP_POISON_GAS = 3;     // poison 20
constexpr int TRAP_STONE_GAS = 4;      // stone 20
constexpr int TRAP_PARALYSIS_GAS = 5;  // paralysis 20
constexpr int TRAP_TELEPORTER = 6;     // the party is moved to a random cell of its map
constexpr int TRAP_HUNGER_GAS = 7;     // hunger + 300
constexpr int TRAP_MP_DRAIN = 8;       // MP - max MP / 6
constexpr int TRAP_ST_DRAIN = 9;       // ST - max ST / 6
constexpr int TRAP_SLEEP_GAS = 10;     // sleepiness + 180
constexpr int TRAP_KIND_FIRST = 1;
constexpr int TRAP_KIND_LAST = 10;

constexpr int TRAP_STATUS_TURNS = 20;
constexpr int TRAP_NEED_MAX = 999;  // hunger and sleepiness after a gas stay within 0 .. 999
constexpr int TRAP_STILL_FRAMES = 20;
constexpr int TELEPORT_STILL_FRAMES = 30;
constexpr int SE_TRAP_NEEDLE = 44;
constexpr int SE_TRAP_BOMB = 11;
constexpr int SE_TRAP_GAS = 116;
constexpr int SE_TRAP_DRAIN = 30;
constexpr int SE_TELEPORT = 127;

// Terrain kinds a teleport may end in: the party is walled in and dies.
constexpr bool is_walled_in_terrain(int terrain_kind) {
    return terrain_kind == 9 || terrain_kind == 15 || terrain_kind == 20 || terrain_kind == 27;
}

// The trap kind of a chest object (millions of its extra int); 0 for a row out of range.
int get_trap_kind(int object);
void set_trap_kind(int object, int kind);

// The difficulty base of a trap kind, drawn: 60, 80 or 90 + GetRand(60); 0 for a kind
// outside 1 .. 10 (nothing drawn).
int roll_trap_base(int kind);

// The text of a trap kind after "仕掛けられていた罠が作動した！": "(針の罠)" ..
// "(睡眠ガス)"; "" outside 1 .. 10.
const char* trap_kind_text(int kind);

// The leader's party tries to disarm the chest's trap: D = B x (7R + 15) / 100 with B
// drawn once and R the rarity of the chest's item; every living member in slot order
// compares his thievery score with D and practises. Returns 1 when the trap is gone (or
// the kind is outside 1 .. 10: nothing to do) and the chest may be opened; 0 when nobody
// disarmed it and it stayed quiet (the best score F of the party beat D x (70 .. 130) /
// 100; "罠の解除ができませんでした。" for the player); 2 when it fired and destroyed the
// chest (bomb) or moved the party (teleporter). A fired trap is logged for the player's
// party in one line and springs through spring_trap; any other kind then returns 1.
int disarm_trap(int leader, int object);

// The trap's effect on every member of the leader's party (whatever his HP), with its
// visual and sound when the location lies on the player's map; the teleporter moves the
// party (teleport_party_at_random), every other kind holds the field still 20 frames.
// Nothing for a kind outside 1 .. 10 or a leader out of range.
void spring_trap(int leader, int location, int kind);

// Moves the leader's party to a random cell of its area map (columns and rows 1 .. 62) or
// interior (columns 1 .. 30, rows 1 .. 15) whose link is 0 and whose object field is 0 or
// the wall object; a white flash and SE 127 by distance on the player's map; for the
// player's party 30 still frames, the view centred, 30 more. A cell of terrain 9, 15, 20
// or 27 walls the party in: "壁の中にいる！" for the player's party, and every member's HP
// becomes 0. Nothing on the world map or when no cell qualifies.
void teleport_party_at_random(int leader);
