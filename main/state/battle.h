// The battle tables: the battle rows, the side rows with their unit slots,
// the battle grid, the row of the battle being worked on, the hit results of
// the last art execution and the hit-chain records of the shown battle.
//
// g_battles and g_battle_sides are saved raw (save files ddata00.dat,
// 302 x 208 bytes, and ddata01.dat, 302 x 5616 bytes, little-endian ints from
// row 0), so BattleRecord and BattleSideRecord are exactly one file row.
// The grid, the hit results and the chain records are not saved. A battle unit is named everywhere by its unit code:
// side row x 10000 + slot (slot 0 .. 24); 0 means no unit.
#pragma once

#include <cstddef>
#include <type_traits>

#include "state/characters.h"
#include "state/digits.h"

// ---------------------------------------------------------------- BattleRecord
// 52 ints, 208 bytes.
struct BattleRecord {
    int kind;               // BATTLE_KIND_*; 0 = free row
    int side0;              // side row of the first side (side flag 0)
    int side1;              // side row of the second side (side flag 1)
    int camera_zoom;        // zoom percent asked by the running art effect; 100 again after every tick
    int camera_focus;       // g_battle_objects row, or 10000 + grid cell, the camera centres on; 0 none
    int player_unit;        // unit code of the player character
    int mode;               // 0 shown, 2 unseen
    int view_zoom;          // zoom percent applied to the battle view, 10 .. 100
    int frozen;             // 1 while a freeze effect runs: no unit is updated
    int sub_tick;           // sub-tick counter of the battle speed setting
    int backdrop_blend;     // blend kind of the backdrop pictures; 0 at rest
    int tint_colour;        // colour of the tint box, RRRGGGBBB
    int backdrop_alpha;     // alpha of the backdrop pictures; 255 at rest
    int tint_layer;         // tint box: 0 before the backdrop, 2 after it, 1 after object layer 5
    int cycle;              // regeneration cycle counter of the battle speed setting
    int action_hold;        // 4 when an action starts in a shown battle, -1 per tick
    int reserved_16;        // 0
    int momentum[2];        // momentum of side flag 0 and 1; they always sum to MOMENTUM_TOTAL
    int depth[2];           // depth of side flag 0 and 1
    int stall_counter;      // frames counted by the stall watch
    int tint_alpha;         // alpha of the tint box; 255 at rest
    int result;             // BATTLE_RESULT_*; 0 while the battle runs
    int no_escape;          // 1 = no unit can escape from this battle
    int frame_count;        // battle ticks elapsed, 0 .. 999999
    int home_place;         // place row x 1000000 + side flag x 1000 of the side fighting at home; 0 none
    int paused;             // 1 while the battle is paused
    int reserves[2];        // reserves still waiting, side flag 0 and 1
    int cycle_61;           // cycle 0 .. 60 of a shown battle (0 .. 180 unseen)
    int music;              // music track of the battle; 0 = the music playing goes on
    int fighting_count[2];  // units with down_state 0 on the first and the second side
    int return_point;       // scene x 1000000 + screen mode x 10000 to restore afterwards
    int garrison_captain;   // character id of the captain defending home_place; 0 none
    int last_actor;         // unit code of the last unit that started a non-support art
    int tempo;              // practice digits: millions > 0 resets cool-downs, ten-thousands pair 1 adds AP
    int rulers;             // force ruler of side 0's leader x 10000 + that of side 1's leader
    int quiet_rounds;       // unseen battles: rounds in a row in which no unit lost HP or came or went
    int settled_rounds;     // unseen battles: rounds in a row in which no unit fell, rose, came or went
    int reserved_41[11];    // 0
};
static_assert(sizeof(BattleRecord) == 208);
static_assert(std::is_standard_layout_v<BattleRecord>);
static_assert(offsetof(BattleRecord, momentum) == 68);
static_assert(offsetof(BattleRecord, depth) == 76);
static_assert(offsetof(BattleRecord, stall_counter) == 84);
static_assert(offsetof(BattleRecord, reserves) == 112);
static_assert(offsetof(BattleRecord, fighting_count) == 128);
static_assert(offsetof(BattleRecord, return_point) == 136);
static_assert(offsetof(BattleRecord, rulers) == 152);
static_assert(offsetof(BattleRecord, quiet_rounds) == 156);
static_assert(offsetof(BattleRecord, settled_rounds) == 160);

// ---------------------------------------------------------------- BattleUnitRecord
// 52 ints, 208 bytes: one unit slot of a side.
struct BattleUnitRecord {
    int character;       // character id; 0 = empty slot
    int range_class;     // 0 front "F", 1 middle "M", 2 back "B"
    int cell;            // grid cell 0 .. 49 the unit stands on
    int actor;           // g_battle_objects row of the unit actor (object type 1)
    int charge;          // charge counter (millions: 2+ charging, 1 ready, 0 none) and a low part
    int charge_command;  // art slot x 1000000 + cell x 1000 of the art being charged
    int cycle_6;         // per-tick cycle 0 .. 5; the charge aura is made at 0
    int cycle_61;        // per-tick cycle 0 .. 60; status particles appear at 0
    int wear_count;      // weapon wear (millions) and armour wear (thousands) of this battle
    int revive_target;   // unit code of the fallen ally chosen for a reviving art
    int guard_state;     // guard broken (millions), cancel flag (ten-thousands pair), low four digits
    int reserved_11[2];
    int action_done;        // 0 when an action starts; 1 once its art effect script is over
    int hold_flag;          // frames left of the holding recoil, plus 5; cleared when hold_timer runs out
    int chain_state;        // chain x 1000000 + step x 10000 + cell x 100; 9999999 = ended
    int chain_active;       // number of the art chain being played; 0 none
    int chain_class;        // class of the art slot of the last action (1 .. 6)
    int down_state;         // UNIT_DOWN_STATE: 0 fighting, 1 fallen, 2 out of the field
    int ai_memory;          // AI think counter (top pair) and movement memory pairs
    int action_target;      // unit code on the aimed cell when the action started
    int orders;             // battle orders word, digits as CharacterRecord.battle_orders
    int action_slot;        // art slot of the current (or last) action
    int action_cell;        // aimed grid cell of the current (or last) action
    int wait_counter;       // ticks before the unit may act
    int counter_timer;      // 15 when the unit counters, -1 per tick
    int side_flag;          // 0 first side, 1 second side
    int action_item;        // g_items row used by the current action
    int stance_flag;        // 1 while the unit stays in guard stance
    int player_controlled;  // 1 for the player character in a shown battle
    int not_acting;         // 0 for the holder of the action lock, 1 others, 10 while held by a reaction
    int hold_timer;         // countdown while braced, recoiling or guard-broken
    int recoil_timer;       // countdown, 5 while dodging or parrying
    int chain_window;       // chain-input window: first frame x 1000 + last frame; 0 none
    int chain_ring;         // ring object row + action object row x 10000
    int action_object;      // g_battle_objects row of the current action's art script; 0 none
    int chain_timer;        // 600 after a successful chain input, -1 per tick
    int stagger_timer;      // countdown that runs only while recoil_timer is 0
    int chain_record;       // hits in the current chain (millions) and distinct art slots (low group)
    int chain_damage;       // damage taken in this battle, capped at 99999; boss phase above it
    int chain_reset_timer;  // 100 at each chain hit, -1 per tick; clears the chain record at 0
    int knockback_chance;   // knock-back chance in percent (999 = certain)
    int guard_points;       // guard points (GP)
    int last_hit_source;    // unit code of the user of the last enemy-aimed art carried out on the unit
    int counter_prompt;     // g_battle_objects row of the counter prompt (object type 35); 0 none
    int counter_mode;       // 0 normal, 1 counter-attack running, 2 counter hit applied
    int power_adjust;       // signed percentage points added to the art's power
    int queued_command;     // queued art command: art slot x 1000000 + cell x 1000; -1 none
    int guts;    // trait 30 ally behind (ten-thousands), trait 63 ally beside (thousands), used (hundreds)
    int target;  // unit code of the orders target; 0 none
    int reserved_50[2];
};
static_assert(sizeof(BattleUnitRecord) == 208);
static_assert(std::is_standard_layout_v<BattleUnitRecord>);
static_assert(offsetof(BattleUnitRecord, action_done) == 52);
static_assert(offsetof(BattleUnitRecord, side_flag) == 104);
static_assert(offsetof(BattleUnitRecord, chain_damage) == 156);
static_assert(offsetof(BattleUnitRecord, target) == 196);
static_assert(offsetof(BattleUnitRecord, down_state) == 18 * 4);
static_assert(offsetof(BattleUnitRecord, guard_points) == 42 * 4);

constexpr int BATTLE_SIDE_SLOTS = 27;  // slots 0 .. 24 fight; 25 and 26 are never used
constexpr int BATTLE_SIDE_USED_SLOTS = 25;

// ---------------------------------------------------------------- BattleSideRecord
// 27 unit slots, 5616 bytes; slot 0 is the leader of the party the side was built from.
struct BattleSideRecord {
    BattleUnitRecord slots[BATTLE_SIDE_SLOTS];
};
static_assert(sizeof(BattleSideRecord) == 5616);

// ---------------------------------------------------------------- BattleGridCellRecord
// 12 ints, 48 bytes: one of the 50 cells (row x 10 + column) of the 10 x 5 grid.
struct BattleGridCellRecord {
    int unused_0;
    int x;            // column x 40 (0 .. 360)
    int y;            // row x 40 (0 .. 160)
    int occupant;     // unit code standing on the cell; 0 = empty
    int unused_4[8];  // cleared when the grid is laid out, never read
};
static_assert(sizeof(BattleGridCellRecord) == 48);
static_assert(offsetof(BattleGridCellRecord, occupant) == 12);

constexpr int BATTLE_ROWS = 302;  // row 0 unused; rows 1 .. 299 handed out; 300, 301 stay empty
constexpr int BATTLE_LAST_ALLOCATED = 299;
constexpr int BATTLE_SIDE_ROWS = 302;  // row 0 unused; rows 1 .. 301 handed out
constexpr int BATTLE_GRID_CELLS = 50;  // cell 0 is a real cell
constexpr int BATTLE_GRID_COLUMNS = 10;
constexpr int BATTLE_GRID_ROWS = 5;
constexpr int BATTLE_ROW_CLEARED_INTS = 50;         // the battle allocator and the end clear 200 bytes
constexpr int BATTLE_SLOT_ALLOC_CLEARED_INTS = 40;  // the side allocator clears words 0 .. 39
constexpr int UNIT_CODE_SIDE = 10000;               // unit code = side row x 10000 + slot

// BATTLE_KIND
constexpr int BATTLE_KIND_ENCOUNTER = 1;
constexpr int BATTLE_KIND_MOCK = 2;
constexpr int BATTLE_KIND_TALK = 3;
constexpr int BATTLE_KIND_ATTACK = 4;
constexpr int BATTLE_KIND_ASSAULT = 5;

// BATTLE_MODE
constexpr int BATTLE_MODE_SHOWN = 0;   // scene 50, drawn and played in real time
constexpr int BATTLE_MODE_UNSEEN = 2;  // resolved by the world tick, nothing drawn

// BATTLE_RESULT
constexpr int BATTLE_RESULT_RUNNING = 0;
constexpr int BATTLE_RESULT_SIDE0_WON = 1;
constexpr int BATTLE_RESULT_SIDE1_WON = 2;
constexpr int BATTLE_RESULT_NEITHER = 3;  // neither side has a fighting unit or a reserve left

// UNIT_DOWN_STATE
constexpr int UNIT_FIGHTING = 0;
constexpr int UNIT_FALLEN = 1;        // still on its side at 0 HP, a target for reviving arts
constexpr int UNIT_OUT_OF_FIELD = 2;  // knocked out of the field or withdrawn

constexpr int MOMENTUM_TOTAL = 2000;
constexpr int MOMENTUM_START = 1000;

// ---------------------------------------------------------------- packed fields of BattleRecord
// home_place: place row x 1000000 + side flag x 1000.
inline int battle_home_place_row(const BattleRecord& b) { return millions_part(b.home_place); }
inline int battle_home_side_flag(const BattleRecord& b) { return thousands_group(b.home_place); }
inline int make_battle_home_place(int place, int side_flag) {
    return pack_digits(3, 1000, place, side_flag, 0);
}

// return_point: scene x 1000000 + screen mode x 10000.
inline int battle_return_scene(const BattleRecord& b) { return millions_part(b.return_point); }
inline int battle_return_screen_mode(const BattleRecord& b) { return ten_thousands_pair(b.return_point); }
inline int make_battle_return_point(int scene, int screen_mode) {
    return pack_digits(4, 100, scene, screen_mode, 0, 0);
}

// tempo: cool-down reset (millions group) and the AP gain switch (ten-thousands pair).
inline int battle_tempo_cooldown_reset(const BattleRecord& b) { return millions_part(b.tempo); }
inline int battle_tempo_ap_gain(const BattleRecord& b) { return ten_thousands_pair(b.tempo); }
inline int make_battle_tempo(int cooldown_reset, int ap_gain) {
    return pack_digits(4, 100, cooldown_reset, ap_gain, 0, 0);
}
constexpr int BATTLE_TEMPO_PRACTICE = 2010000;  // a mock battle against a training dummy

// rulers: force ruler of the first side's leader x 10000 + that of the second side's leader.
inline int battle_side0_ruler(const BattleRecord& b) { return get_packed_digit(b.rulers, 10000, 0, 2); }
inline int battle_side1_ruler(const BattleRecord& b) { return get_packed_digit(b.rulers, 10000, 1, 2); }
inline void set_battle_side0_ruler(BattleRecord& b, int ruler) {
    b.rulers = set_packed_digit(b.rulers, 10000, 0, ruler, 2);
}
inline void set_battle_side1_ruler(BattleRecord& b, int ruler) {
    b.rulers = set_packed_digit(b.rulers, 10000, 1, ruler, 2);
}

// CharacterRecord.battle_join while a character fights: battle row x 1000000 + side flag x 1000.
inline int make_battle_join(int battle, int side_flag) { return pack_digits(3, 1000, battle, side_flag, 0); }
inline int battle_join_row(int join) { return millions_part(join); }
inline int battle_join_side_flag(int join) { return thousands_group(join); }

// BattleUnitRecord.orders: the four groups of the orders word (state/characters.h).
inline int unit_orders_position(const BattleUnitRecord& u) { return battle_orders_position(u.orders); }
inline int unit_orders_action(const BattleUnitRecord& u) { return battle_orders_action(u.orders); }
inline int unit_orders_priority(const BattleUnitRecord& u) { return battle_orders_priority(u.orders); }
inline int unit_orders_control(const BattleUnitRecord& u) { return battle_orders_control(u.orders); }

// BattleUnitRecord.guts: an ally with trait 30 behind (ten-thousands digit, which also
// holds the digits above it), an ally with trait 63 beside (thousands digit), guts used
// (hundreds digit).
inline int unit_guts_behind(const BattleUnitRecord& u) { return get_packed_digit(u.guts, 10, 0, 5); }
inline int unit_guts_beside(const BattleUnitRecord& u) { return get_packed_digit(u.guts, 10, 1, 5); }
inline int unit_guts_used(const BattleUnitRecord& u) { return get_packed_digit(u.guts, 10, 2, 5); }
inline void set_unit_guts_behind(BattleUnitRecord& u, int digit) {
    u.guts = set_packed_digit(u.guts, 10, 0, digit, 5);
}
inline void set_unit_guts_beside(BattleUnitRecord& u, int digit) {
    u.guts = set_packed_digit(u.guts, 10, 1, digit, 5);
}

// A unit's code and its two parts.
inline int make_unit_code(int side, int slot) { return side * UNIT_CODE_SIDE + slot; }
inline int unit_code_side(int code) { return code / UNIT_CODE_SIDE; }
inline int unit_code_slot(int code) { return code % UNIT_CODE_SIDE; }

// ---------------------------------------------------------------- HitResultRecord
// 22 ints, 88 bytes: one unit resolved by one call of execute_art. Rows are
// numbered by target from 0; readers stop at the first row whose target is 0.
struct HitResultRecord {
    int target;      // unit code of the unit on the resolved cell
    int result;      // HIT_RESULT: 0 not resolved, 1 hit, 2 miss, 3 partly blocked, 4 parried, 5 guard broken
    int damage;      // damage dealt (0 .. 9999), or the heal amount of a support art
    int critical;    // 1 for a critical hit
    int effect1[3];  // first extra effect (from the art): effect code, amount, element
    int effect2[3];  // second extra effect (weapon or martial-arts traits): effect code, amount, element
    int timing;      // timing state passed to execute_art (1 = success)
    int chance;      // hit chance used (1 .. 200); 999 for support arts
    int art_slot;    // art slot of the user
    int repeat_penalty;  // damage percent added by the chain records, 0 or negative
    int item;            // item instance used by the art
    int support;         // support codes applied: (code1 x 100 + code2) x 10000 + code3 x 100 + level
    int user;            // unit code of the user
    int element;         // element code of the hit
    int unseen[2];       // written only by the unseen-battle rounds
    int unused_20[2];    // never written or read
};
static_assert(sizeof(HitResultRecord) == 88);
static_assert(offsetof(HitResultRecord, timing) == 10 * 4);
static_assert(offsetof(HitResultRecord, element) == 17 * 4);

constexpr int HIT_RESULT_ROWS = 100;         // row 0 is used
constexpr int HIT_RESULT_CLEARED_INTS = 20;  // execute_art clears ints 0 .. 19 of every row

// Chain records of the shown battle, keyed by side flag (0, 1) and unit slot (0 .. 51).
constexpr int CHAIN_SIDES = 2;
constexpr int CHAIN_SLOTS = 52;
constexpr int CHAIN_ART_ENTRIES = 50;  // (art slot + 1) x 1000000 per hit added; 0 free
constexpr int CHAIN_BONUS_WORDS = 40;  // word 1 bonus percent, 20 five-hit award, 21 three-kinds award
constexpr int CHAIN_BONUS_PERCENT = 1;
constexpr int CHAIN_BONUS_FIVE_HITS = 20;
constexpr int CHAIN_BONUS_THREE_KINDS = 21;

extern BattleRecord g_battles[BATTLE_ROWS];
extern BattleSideRecord g_battle_sides[BATTLE_SIDE_ROWS];
extern BattleGridCellRecord g_battle_grid[BATTLE_GRID_CELLS];
extern int g_current_battle;  // row of g_battles being worked on; 0 when no battle runs
extern HitResultRecord g_hit_results[HIT_RESULT_ROWS];
extern int g_chain_arts[CHAIN_SIDES][CHAIN_SLOTS][CHAIN_ART_ENTRIES];
extern int g_chain_bonus[CHAIN_SIDES][CHAIN_SLOTS][CHAIN_BONUS_WORDS];

// The unit slot a unit code names, or nullptr when the code does not name a
// side row 1 .. 301 and a slot 0 .. 24, or when that slot is empty (character 0).
// Unit codes come from saved tables and from cleared slots, so they are never
// followed without this check.
inline BattleUnitRecord* find_battle_unit(int unit_code) {
    if (unit_code < UNIT_CODE_SIDE) return nullptr;
    const int side = unit_code / UNIT_CODE_SIDE;
    const int slot = unit_code % UNIT_CODE_SIDE;
    if (side >= BATTLE_SIDE_ROWS || slot >= BATTLE_SIDE_USED_SLOTS) return nullptr;
    BattleUnitRecord* unit = &g_battle_sides[side].slots[slot];
    if (unit->character == 0) return nullptr;
    return unit;
}

// True for a row of g_battles that the allocator hands out (1 .. 301 exist; 300, 301 stay
// empty but are rows of the table).
inline bool is_battle_row(int row) { return row >= 1 && row < BATTLE_ROWS; }
inline bool is_battle_side_row(int row) { return row >= 1 && row < BATTLE_SIDE_ROWS; }
inline bool is_battle_slot(int slot) { return slot >= 0 && slot < BATTLE_SIDE_USED_SLOTS; }
inline bool is_battle_cell(int cell) { return cell >= 0 && cell < BATTLE_GRID_CELLS; }

// The row of g_current_battle, or nullptr when it names no row of the table.
inline BattleRecord* find_current_battle() {
    return is_battle_row(g_current_battle) ? &g_battles[g_current_battle] : nullptr;
}
