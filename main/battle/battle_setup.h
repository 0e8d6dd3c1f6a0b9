// Setting up battles: claiming the battle and side rows, building both sides from the
// parties and soldier units, placing every unit on the battle grid with its actor, and
// running the battle through to its end.
#pragma once

// Battle types of start_encounter_battle (BattleRecord.kind = type + 1).
constexpr int ENCOUNTER_TYPE_RANDOM = 0;
constexpr int ENCOUNTER_TYPE_MOCK = 1;
constexpr int ENCOUNTER_TYPE_TALK = 2;
constexpr int ENCOUNTER_TYPE_ATTACK = 3;
constexpr int ENCOUNTER_TYPE_ASSAULT = 4;

// Entry modes of init_battle_unit and spawn_unit_actor.
constexpr int UNIT_ENTRY_START = 0;
constexpr int UNIT_ENTRY_REINFORCEMENT = 1;
constexpr int UNIT_ENTRY_NONE = 2;  // no entry animation

// Speech kinds of show_battle_speech.
constexpr int BATTLE_SPEECH_OPENING = 0;
constexpr int BATTLE_SPEECH_RESULT = 1;

// The text shown over a party member when a random encounter starts.
constexpr const char* ENCOUNTER_ALERT_TEXT = "「！！」";

// A battle of a's party (first side, side flag 0) against b's party (second side, side flag
// 1) of kind type + 1 (type 0 .. 4), with music as the battle track (0 keeps the music
// playing). Returns start_battle's result: 0 for an unseen battle, else the result of the
// ended battle. Refused (0, nothing claimed or written) when a or b is no character, the
// type is outside 0 .. 4, or no battle row or no two side rows are free.
int start_encounter_battle(int a, int b, int type, int music);

// Runs the battle of g_current_battle; re_entered 1 when a reinforcement brings the player
// into a running battle. The battle's result (0 for an unseen battle, which stays claimed
// for the world tick). Battles in the developer modes hand over to the test harness once
// their units are placed: mode 1 to setup_test_battle_units, mode 3 to update_battle_units.
int start_battle(int re_entered);

// Claims a side row and fills it from the leader's party and his soldier units; the side row,
// 0 when none is free.
int build_battle_side(int leader, int side_flag);
// The formation cell for a new soldier-unit fighter of the unit type on the side row: its
// front cells for position class 0 (or while the side holds none of them), else the first
// free cell behind; 0 when every cell is held.
int get_formation_cell_for_unit(int unit_type, int side);
// Sets BattleRecord.home_place when the side's leader stands on a world cell leading into a
// castle or town of his own force; nothing when it is already set.
void set_home_place(int side, int side_flag);
// The temporary character made for the soldier unit (row of g_soldier_units) led by leader,
// with the unit's condition, needs and food buff; 0 when the unit or its type is no row or
// no character row is free.
int create_unit_fighter(int soldier_unit, int leader);
// Places every unit of the side row on the grid and prepares it for the battle; sets the
// side flag of all 25 slots.
void place_side_units(int side, int side_flag);
// Prepares one placed unit (entry: UNIT_ENTRY_*); a unit that is down leaves the grid.
void init_battle_unit(int side, int slot, int entry);
// Creates the unit's actor and shadow objects (shown battles).
void spawn_unit_actor(int side, int slot, int entry);
// The unit's hand weapon: the right-hand item when it is a weapon (kind 1 .. 14), else the
// left-hand one, else 0.
int get_battle_weapon(int side, int slot);
// Puts a unit on the grid cell of its formation cell, or on a free cell of its half when
// that cell is taken or lies at or beyond the nearest enemy.
void place_unit_on_grid(int side, int slot);
// The first empty cell of the side's half that lies on its own side of cell d (no limit
// when d is -1): the back columns when back is 1, the front column when 0; -1 when none.
int find_free_cell(int back, int d, int side_flag);
// Puts a unit's actor on the screen at its grid cell; nothing in an unseen battle.
void place_unit_sprite(int unit_code);
// Places every unit of both sides again with a new actor (a re-entered battle).
void replace_all_units();
// The opening lines (kind 0) or the winner's line (kind 1) of talk, attack and assault
// battles, as speech cue objects.
void show_battle_speech(int kind, int speaker_unit, int listener_unit);

// The speech bubble maker of the encounter alert (add_speech_bubble); a test seam.
extern int (*g_encounter_alert_bubble)(int speaker, int listener, const char* text, int frames, int line_id,
                                       int on_panel);
