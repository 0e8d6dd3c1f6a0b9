/*
 * Turns a meeting of two characters into a battle: it takes a battle row and two side rows, fills
 * the slots from parties and follower units, puts the units on the grid and creates their actors.
 * start_encounter_battle builds the sides and hands over to start_battle, which sets up the grid
 * and, for a shown battle, runs the scene to its end. An unseen battle returns earlier and gets
 * neither actors nor speech. Most steps find the battle through g_current_battle, so it must be
 * set before they run. Placement comes before unit initialisation, since the actor takes its
 * position from the unit's cell.
 */
#include "battle/battle_setup.h"

#include "battle/battle_display.h"

#include <cstring>
#include <initializer_list>

#include "battle/backdrop.h"
#include "battle/battle_arts.h"
#include "battle/battle_end.h"
#include "battle/battle_grid.h"
#include "battle/battle_loop.h"
#include "battle/formation_rules.h"
#include "battle/guard_points.h"
#include "battle/momentum.h"
#include "battle/reserves.h"
#include "battle/test_battle.h"
#include "battle/unseen_battles.h"
#include "battle/unseen_rounds.h"
#include "battle_objects/object_table.h"
#include "campaigns/followers.h"
#include "characters/creatures.h"
#include "characters/derived_stats.h"
#include "characters/organisation.h"
#include "characters/sprites.h"
#include "characters/superiors_index.h"
#include "characters/trait_queries.h"
#include "field/model/allocators.h"
#include "field/model/forces.h"
#include "kit.h"
#include "shell/bgm.h"
#include "shell/run_state.h"
#include "shell/sound_effects.h"
#include "state/battle.h"
#include "state/battle_objects.h"
#include "state/characters.h"
#include "state/digits.h"
#include "state/field.h"
#include "state/government.h"
#include "state/items.h"
#include "state/location_code.h"
#include "state/talk.h"
#include "talk/character_events.h"
#include "talk/speech_bubbles.h"

// The alert bubble is created through this pointer, with add_speech_bubble as the default. A
// replacement may return a number that is no bubble row; show_encounter_alert checks before
// touching the table.
int (*g_encounter_alert_bubble)(int, int, const char*, int, int, int) = add_speech_bubble;

namespace {

// Battle object types the set-up creates.
constexpr int SETUP_OBJECT_ACTOR = 1;
constexpr int SETUP_OBJECT_SHADOW = 2;
constexpr int SETUP_OBJECT_ENTRY = 194;
constexpr int SETUP_OBJECT_SPEECH_CUE = 195;

// Quip events of the speech cues.
constexpr int CUE_OPENING = 17;
constexpr int CUE_ANSWER = 18;
constexpr int CUE_VICTORY = 23;

constexpr int ACTOR_SCREEN_X = 313;  // a unit actor's top-left corner is its cell + (313, 270)
constexpr int ACTOR_SCREEN_Y = 270;
constexpr int ACTOR_WALK_IN_Y = 200;
constexpr int ACTOR_WALK_IN_DISTANCE = 300;
constexpr int WHITE = 255255255;
constexpr int ENTRY_WAIT = 30;
constexpr int ALERT_BUBBLE_TIME = 20;
constexpr int ALERT_WAIT_FRAMES = 21;
constexpr int ALERT_BUBBLE_CLEARED_INTS = 10;

constexpr int STATUS_LOST_BATTLE = 99;  // status 28 after a lost battle
constexpr int TRAIT_BATTLE_RAGE = 160;
constexpr int RAGE_STATUS_LEVEL = 55;
constexpr int GARRISON_CAPTAIN_FIRST = 10025;  // template characters of unit types 25 .. 29
constexpr int GARRISON_CAPTAIN_LAST = 10029;

// A formation cell is row * 5 + column, and column 0 is the front. These are the front cells from
// the middle row outwards: row 2, then 1, 3, 0 and 4. BEHIND_CELLS repeats that row order for
// columns 1 to 4, so fighters gather around the centre.
constexpr int FRONT_CELLS[5] = {10, 5, 15, 0, 20};
constexpr int BEHIND_CELLS[20] = {11, 6, 16, 1, 21, 12, 7, 17, 2, 22, 13, 8, 18, 3, 23, 14, 9, 19, 4, 24};

bool is_unit_type(int type) { return type >= 1 && type <= UNIT_TYPE_LAST; }
bool is_item_row(int item) { return item >= 1 && item < ITEM_ROWS; }
bool is_shown(const BattleRecord& b) { return b.mode != BATTLE_MODE_UNSEEN; }

// A character's party field holds its leader's id. Someone without a valid leader counts as their
// own, so callers always get an id they can use when they pass a valid one.
int party_leader_of(int c) {
    const int leader = g_characters[c].party;
    return is_character_id(leader) ? leader : c;
}

// The grid cell of a formation cell (0 .. 24) for a side flag: both front lines in the two
// middle columns, the rear columns at the edges.
int formation_to_grid(int formation_cell, int side_flag) {
    // Formation cell 11 is row 2, column 1. For side flag 0 it becomes grid column 6, for the
    // other side column 3, so the front columns 5 and 4 face each other and deeper columns move
    // away from the middle.
    const int row = formation_cell / 5;
    const int column = formation_cell % 5;
    return row * BATTLE_GRID_COLUMNS + (side_flag == 0 ? 5 + column : 4 - column);
}

// Row 0 is not counted. A row is free while slot 0 holds no character, so a side has to fill slot
// 0 first to keep its row.
int count_free_side_rows() {
    int free_rows = 0;
    for (int row = 1; row < BATTLE_SIDE_ROWS; ++row)
        if (g_battle_sides[row].slots[0].character == 0) ++free_rows;
    return free_rows;
}

// Takes the unit off the grid: its cell is 0 and the cell it stood on is freed only when
// that cell holds this unit, so a unit entering down never empties another unit's cell.
void leave_grid(BattleUnitRecord& unit, int unit_code) {
    if (is_battle_cell(unit.cell) && g_battle_grid[unit.cell].occupant == unit_code)
        g_battle_grid[unit.cell].occupant = 0;
    unit.cell = 0;
}

// Fills slot i of the side with character c.
void enter_slot(int side, int slot, int c, int side_flag) {
    // Links both ways: the slot names the character, and the character holds its unit code and the
    // battle it joined. The side flag of the unit itself is not set here but later, in
    // place_side_units.
    BattleUnitRecord& unit = g_battle_sides[side].slots[slot];
    unit.character = c;
    CharacterRecord& ch = g_characters[c];
    ch.battle_unit = make_unit_code(side, slot);
    ch.battle_join = make_battle_join(g_current_battle, side_flag);
}

void add_speech_cue(int owner, int target, int value) {
    // An owner that is no unit gets no cue, and leaving before the allocation keeps an object row
    // from being taken for nothing.
    if (find_battle_unit(owner) == nullptr) return;
    const int row = alloc_battle_object();
    BattleObjectRecord& cue = g_battle_objects[row];
    cue.type = SETUP_OBJECT_SPEECH_CUE;
    cue.layer = EFFECT_LAYER_LOGIC;
    cue.owner = owner;
    cue.target = target;
    cue.value = value;
    cue.lifetime = BATTLE_OBJECT_PERMANENT;
}

// The encounter alert over a: sound 68 and "「！！」" shown until confirmed or 21 frames.
void show_encounter_alert(int a) {
    play_se(SE_BATTLE_ALERT, SE_MODE_NORMAL);
    const int bubble = g_encounter_alert_bubble(a, 0, ENCOUNTER_ALERT_TEXT, 1, -1, 0);
    const bool row = bubble >= 1 && bubble < SPEECH_BUBBLE_ROWS;
    if (row) g_speech_bubbles[bubble].lifetime = ALERT_BUBBLE_TIME;
    wait_for_confirm(ALERT_WAIT_FRAMES, bubble);
    // Clearing follows the wait, so a bubble confirmed early disappears at once instead of living
    // out its remaining time.
    if (row) std::memset(&g_speech_bubbles[bubble], 0, ALERT_BUBBLE_CLEARED_INTS * sizeof(int));
}

}  // namespace

int start_encounter_battle(int a, int b, int type, int music) {
    if (!is_character_id(a) || !is_character_id(b)) return 0;
    if (type < ENCOUNTER_TYPE_RANDOM || type > ENCOUNTER_TYPE_ASSAULT) return 0;
    // While a shown battle runs (world time passes inside it), a battle of the player's
    // party is not started: it would open a second battle scene inside the first.
    if (is_shown_battle_running() == 1 &&
        (is_in_player_party(party_leader_of(a)) == 1 || is_in_player_party(party_leader_of(b)) == 1))
        return 0;
    // 1 means a is in the player's party and 2 means b is; when both are, a wins. Just the value 1
    // stops the passing of time below, while the alert needs either.
    const int involved = is_in_player_party(a) == 1 ? 1 : is_in_player_party(b) == 1 ? 2 : 0;
    refresh_organisation();
    // Clashing formation cells are settled before the sides are built, because the placement
    // starts from each character's formation cell.
    resolve_formation_clashes(party_leader_of(a));
    resolve_formation_clashes(party_leader_of(b));

    // Both side rows must be free before anything is written: the allocator's row stays free
    // (kind 0) when the battle is refused.
    const int row = alloc_battle();
    if (row == 0 || count_free_side_rows() < 2) return 0;
    // This must come before the building calls, which take no battle argument and look up the
    // current one themselves.
    g_current_battle = row;
    BattleRecord& battle = g_battles[row];
    // Stored one higher than the type because kind 0 marks a free battle row.
    battle.kind = type + 1;
    battle.music = music;
    if (type == ENCOUNTER_TYPE_MOCK && millions_part(g_characters[b].race) == RACE_TRAINING_DUMMY)
        battle.tempo = BATTLE_TEMPO_PRACTICE;
    if (involved == 1) g_stop_pass_time = 1;
    if (involved != 0 && type == ENCOUNTER_TYPE_RANDOM) {
        show_encounter_alert(a);
    } else if (type == ENCOUNTER_TYPE_TALK) {
        battle.no_escape = 1;
    }

    build_battle_side(party_leader_of(a), 0);
    build_battle_side(party_leader_of(b), 1);
    // Needs both sides built, since the leader is read from slot 0. Side 0 is tried first, and
    // set_home_place does nothing once a place is stored, so side 1 counts just when side 0 did
    // not qualify.
    if (type == ENCOUNTER_TYPE_ATTACK) {
        set_home_place(battle.side0, 0);
        set_home_place(battle.side1, 1);
    }
    const int identity = g_characters[b].identity;
    if (g_characters[b].kind == CHARACTER_KIND_GARRISON && battle.home_place > 0 &&
        identity >= GARRISON_CAPTAIN_FIRST && identity <= GARRISON_CAPTAIN_LAST)
        battle.garrison_captain = b;
    // The mode has to be settled before start_battle, which decides by it whether to create actors
    // and run the scene.
    if (test_battle_flight() == 1) battle.mode = BATTLE_MODE_UNSEEN;
    if (is_shown(battle)) {
        // Without a track number the music is left as it is. Otherwise the saved position is reset
        // first, so the track begins at its start.
        if (music > 0) {
            g_bgm_battle_restart = 0;
            g_bgm_channels[BGM_CHANNEL_BATTLE].position = 0;
            play_bgm(BGM_CHANNEL_BATTLE, music, BGM_MODE_FULL, 0);
        }
        fade_battle_screen(0);
    }
    // An unseen battle gives 0 here, the same value as a refused one, so a caller cannot tell the
    // two apart by the result.
    return start_battle(0);
}

int build_battle_side(int leader, int side_flag) {
    BattleRecord* battle = find_current_battle();
    if (battle == nullptr || !is_character_id(leader)) return 0;
    // A second side must not be allocated until this one has a character in slot 0; until then the
    // row still looks free.
    const int side = alloc_battle_side();
    if (side == 0) return 0;
    const int ruler = get_force_ruler(leader);
    if (side_flag == 0) {
        battle->side0 = side;
        set_battle_side0_ruler(*battle, ruler);
    } else {
        battle->side1 = side;
        set_battle_side1_ruler(*battle, ruler);
    }

    int slot = 0;
    for (int m : g_parties[leader].members) {
        // Invalid members are skipped without using up a slot, so the occupied slots stay packed
        // from 0.
        if (!is_character_id(m)) continue;
        enter_slot(side, slot, m, side_flag);
        BattleUnitRecord& unit = g_battle_sides[side].slots[slot];
        if (m == g_player) {
            unit.player_controlled = 1;
            battle->player_unit = make_unit_code(side, slot);
        }
        // A member without hit points still enters and keeps a slot, marked as fallen. Later steps
        // take it off the grid and hide its actor.
        if (g_character_stats[m].current_hp <= 0) unit.down_state = UNIT_FALLEN;
        const int activity = character_activity(g_characters[m]);
        // Someone surprised while asleep, resting or eating begins the battle with the sleep
        // status at 2.
        if (activity == ACTIVITY_ASLEEP || activity == ACTIVITY_RESTING || activity == ACTIVITY_EATING)
            set_character_status(g_characters[m], STATUS_SLEEP, 2);
        ++slot;
    }
    // A leader whose party list names nobody still fights alone, so the side row is taken
    // (a side row is free while slot 0 holds no character).
    if (slot == 0) {
        enter_slot(side, 0, leader, side_flag);
        if (g_character_stats[leader].current_hp <= 0) g_battle_sides[side].slots[0].down_state = UNIT_FALLEN;
        slot = 1;
    }

    const FollowerListRecord& followers = g_followers[leader];
    if (followers.count > 0) {
        // Three passes over the same list, one for each formation role, so units of role 0 get
        // slots and cells before roles 1 and 2. Once the used slots are full both loops stop, and
        // the remaining units are not turned into fighters.
        for (int position = 0; position <= 2 && slot < BATTLE_SIDE_USED_SLOTS; ++position) {
            for (int k = 0; k < FOLLOWER_SLOTS && slot < BATTLE_SIDE_USED_SLOTS; ++k) {
                const int u = followers.units[k];
                if (u < 1 || u > SOLDIER_UNIT_LAST || g_soldier_units[u].type_owner <= 0) continue;
                const int type = soldier_unit_type(g_soldier_units[u]);
                if (!is_unit_type(type) || g_unit_types[type].formation_role != position) continue;
                const int c = create_unit_fighter(u, leader);
                if (c == 0) continue;
                enter_slot(side, slot, c, side_flag);
                g_characters[c].formation_cell = get_formation_cell_for_unit(type, side);
                ++slot;
            }
        }
    }
    // Done after the walk over the follower list, because closing gaps while it is read by index
    // could skip entries.
    compact_follower_list(leader);
    return side;
}

int get_formation_cell_for_unit(int unit_type, int side) {
    // Collects the cells held by fighters of this side. Fallen units are left out, so their places
    // can be given away again.
    bool held[25] = {};
    if (is_battle_side_row(side)) {
        for (int slot = 0; slot < BATTLE_SIDE_USED_SLOTS; ++slot) {
            const BattleUnitRecord& u = g_battle_sides[side].slots[slot];
            if (!is_character_id(u.character) || u.down_state != UNIT_FIGHTING) continue;
            const int cell = g_characters[u.character].formation_cell;
            if (cell >= 0 && cell < 25) held[cell] = true;
        }
    }
    const int position = is_unit_type(unit_type) ? g_unit_types[unit_type].formation_role : 0;
    bool front_held = false;
    for (int cell : FRONT_CELLS) front_held = front_held || held[cell];
    // Role 0 goes to the front while there is room. The other roles take a front cell just when
    // nobody stands there. With cells 10 and 5 held, role 0 gets 15 and role 1 gets 11.
    if (position == 0 || !front_held)
        for (int cell : FRONT_CELLS)
            if (!held[cell]) return cell;
    for (int cell : BEHIND_CELLS)
        if (!held[cell]) return cell;
    // Nothing free was found. 0 is an ordinary cell and may be taken, which place_unit_on_grid
    // notices and answers by looking for another grid cell.
    return 0;
}

void set_home_place(int side, int side_flag) {
    BattleRecord* battle = find_current_battle();
    if (battle == nullptr || battle->home_place != 0 || !is_battle_side_row(side)) return;
    const int leader = g_battle_sides[side].slots[0].character;
    if (!is_character_id(leader)) return;
    int map = 0, kind = 0, cell = 0;
    // Two steps: the leader's location gives a world cell, then the link of that cell is decoded
    // into the same three variables. The cell number must be used for the link before the second
    // call overwrites it.
    decode_location(g_characters[leader].location, map, kind, cell);
    if (kind != MAP_KIND_WORLD || cell < 0 || cell >= WORLD_MAP_CELLS) return;
    const int link = g_world_cells[cell].link;
    decode_location(link, map, kind, cell);
    if (link <= 0 || kind != MAP_KIND_AREA || map < 1 || map > AREA_PLACE_LAST) return;
    const PlaceRecord& place = g_area_places[map];
    if (place.kind != PLACE_KIND_CASTLE && place.kind != PLACE_KIND_TOWN) return;
    const int ruler = get_force_ruler(leader);
    // Home ground needs a real ruler shared by place and leader. The test for above 0 keeps a
    // leader without a ruler from matching a place without one.
    if (ruler > 0 && place.ruler == ruler) battle->home_place = make_battle_home_place(map, side_flag);
}

// Makes a temporary character for a soldier unit and returns its id, or 0 when the unit is invalid
// or no character could be made. Failures come before the first write to the unit.
int create_unit_fighter(int soldier_unit, int leader) {
    if (soldier_unit < 1 || soldier_unit > SOLDIER_UNIT_LAST) return 0;
    SoldierUnitRecord& unit = g_soldier_units[soldier_unit];
    const int type = soldier_unit_type(unit);
    if (unit.type_owner <= 0 || !is_unit_type(type)) return 0;
    // The condition is read first: the stats rebuild below writes a fighter's current
    // (still full) values back into its soldier unit.
    const int condition = unit.condition;
    const int c = create_character_from_unit_type(type, units_pair(condition));
    if (c == 0) return 0;
    CharacterRecord& ch = g_characters[c];
    // Links the fighter back to its soldier unit. The stats rebuild writes through such a link,
    // which is why the condition is saved above and restored at the end.
    ch.profile_id = soldier_unit;
    set_character_needs(ch, 30 * millions_part(unit.needs), 8 * ten_thousands_pair(unit.needs));
    set_character_food_buff(ch, 360, hundreds_pair(unit.needs));
    ch.superiors = pack_digits(2, 10000, leader, character_direct_superior(ch));
    note_superiors_changed();
    ch.rank = set_millions_part(ch.rank, 1);
    unit.status = set_millions_part(unit.status, 1);
    // The maxima must exist before the shares of them can be taken, so the rebuild precedes the
    // three lines that set the current values.
    compute_derived_stats(c, 0);
    CharacterStatsRecord& s = g_character_stats[c];
    // The stored condition counts in steps of two percent, so 50 is full. A part of 45 means 90
    // percent, and a maximum of 200 then gives 180. Magic and stamina use their own digit pairs in
    // the same way.
    s.current_hp = s.max_hp * (millions_part(condition) * 2) / 100;
    s.current_mp = s.max_mp * (ten_thousands_pair(condition) * 2) / 100;
    s.current_st = s.max_st * (hundreds_pair(condition) * 2) / 100;
    // Puts back the real condition, which the rebuild replaced with that of a fully fit fighter.
    unit.condition = condition;
    return c;
}

// With re_entered 0 a new battle starts; otherwise a running one is shown again, with momentum and
// view values kept and units placed anew but not initialised again. A shown battle blocks here
// until it is over.
int start_battle(int re_entered) {
    BattleRecord* current = find_current_battle();
    if (current == nullptr) return 0;
    BattleRecord& battle = *current;
    // All occupants are wiped before any unit is placed. The pixel offsets come from the cell
    // number: column 3 of row 2 gives x 120 and y 80.
    for (int cell = 0; cell < BATTLE_GRID_CELLS; ++cell) {
        g_battle_grid[cell] = BattleGridCellRecord{};
        g_battle_grid[cell].x = cell % BATTLE_GRID_COLUMNS * 40;
        g_battle_grid[cell].y = cell / BATTLE_GRID_COLUMNS * 40;
    }
    if (re_entered == 0) {
        battle.camera_zoom = 100;
        battle.view_zoom = 100;
        battle.backdrop_blend = 0;
        battle.tint_colour = 0;
        battle.backdrop_alpha = 255;
        battle.momentum[0] = MOMENTUM_START;
        battle.momentum[1] = MOMENTUM_START;
    }
    if (is_shown(battle)) {
        battle.cycle_61 = 60;
        // Scene and screen mode are saved before the next two lines replace them; after that the
        // way back would be lost.
        battle.return_point = make_battle_return_point(g_scene, g_screen_mode);
        g_screen_mode = SCREEN_BATTLE;
        g_scene = SCENE_BATTLE;
        load_battle_backdrop();
    }
    if (re_entered == 0) {
        place_side_units(battle.side0, 0);
        place_side_units(battle.side1, 1);
    } else {
        replace_all_units();
    }
    if (is_shown(battle)) run_battle_shutter(0);
    recount_momentum(0);
    count_battle_reserves();
    // An unseen battle is ready at this point, with its units placed and momentum and reserves
    // counted. Everything below needs the screen.
    if (!is_shown(battle)) return 0;
    if (battle.mode == TEST_BATTLE_MODE_LOOP) setup_test_battle_units();
    if (battle.mode == TEST_BATTLE_MODE_UPDATE) update_battle_units();
    if (re_entered == 0)
        show_battle_speech(BATTLE_SPEECH_OPENING, battle.side0 * UNIT_CODE_SIDE,
                           battle.side1 * UNIT_CODE_SIDE);
    run_battle_scene();
    // The last actor speaks for the winners, addressed to slot 0 of the losing side. Any other
    // result passes without words.
    if (battle.result == BATTLE_RESULT_SIDE0_WON)
        show_battle_speech(BATTLE_SPEECH_RESULT, battle.last_actor, battle.side1 * UNIT_CODE_SIDE);
    if (battle.result == BATTLE_RESULT_SIDE1_WON)
        show_battle_speech(BATTLE_SPEECH_RESULT, battle.last_actor, battle.side0 * UNIT_CODE_SIDE);
    return end_battle();
}

void place_side_units(int side, int side_flag) {
    if (!is_battle_side_row(side)) return;
    for (int slot = 0; slot < BATTLE_SIDE_USED_SLOTS; ++slot) {
        BattleUnitRecord& unit = g_battle_sides[side].slots[slot];
        // The flag is set even for empty slots, and it comes before the placement, which uses it
        // to choose the half of the grid.
        unit.side_flag = side_flag;
        if (!is_character_id(unit.character)) continue;
        CharacterRecord& ch = g_characters[unit.character];
        if (character_status(ch, STATUS_ENC) == STATUS_LOST_BATTLE) set_character_status(ch, STATUS_ENC, 0);
        // The order matters: the initialisation creates the actor from the cell given here, and
        // then takes a unit that is down off the grid again.
        place_unit_on_grid(side, slot);
        init_battle_unit(side, slot, UNIT_ENTRY_START);
    }
}

void init_battle_unit(int side, int slot, int entry) {
    const BattleRecord* battle = find_current_battle();
    if (battle == nullptr || !is_battle_side_row(side) || !is_battle_slot(slot)) return;
    BattleUnitRecord& unit = g_battle_sides[side].slots[slot];
    const int c = unit.character;
    if (!is_character_id(c)) return;
    CharacterRecord& ch = g_characters[c];
    CharacterStatsRecord& s = g_character_stats[c];
    const int code = make_unit_code(side, slot);
    ch.march_state = set_millions_part(ch.march_state, 1);
    unit.action_item = get_battle_weapon(side, slot);
    // The unit receives its own copy of the orders, so what the battle panel changes does not
    // alter the character's word.
    unit.orders = ch.battle_orders;
    // Fighters begin with a tenth of their action points, rounded down: a maximum of 95 gives 9.
    s.current_ap = s.max_ap / 10;
    unit.ai_memory = -100;
    update_unit_guard_points(side, slot, 0);
    unit.queued_command = -1;
    if (is_shown(*battle)) spawn_unit_actor(side, slot, entry);
    build_battle_arts(code);
    // Comes after the actor is created, because the sprite position is read from the cell that
    // this call gives up.
    if (unit.down_state > 0) leave_grid(unit, code);
    // Nobody can give commands in a battle that is not shown, so the player's unit loses the
    // manual mark there.
    if (!is_shown(*battle)) unit.player_controlled = 0;
    if (find_trait(c, TRAIT_BATTLE_RAGE) != -1)
        for (int status = STATUS_STR; status <= STATUS_MAG; ++status)
            set_character_status(ch, status, RAGE_STATUS_LEVEL);
    update_combat_style(c);
}

int get_battle_weapon(int side, int slot) {
    if (!is_battle_side_row(side) || !is_battle_slot(slot)) return 0;
    const int c = g_battle_sides[side].slots[slot].character;
    if (!is_character_id(c)) return 0;
    // A negative left-hand item is an empty (or blocked) hand.
    for (int hand = 0; hand < 2; ++hand) {
        const int item = g_characters[c].equipment[hand];
        if (is_item_row(item) && g_items[item].kind >= 1 && g_items[item].kind <= 14) return item;
    }
    return 0;
}

void spawn_unit_actor(int side, int slot, int entry) {
    if (!is_battle_side_row(side) || !is_battle_slot(slot)) return;
    BattleUnitRecord& unit = g_battle_sides[side].slots[slot];
    const int c = unit.character;
    if (!is_character_id(c)) return;
    const CharacterRecord& ch = g_characters[c];
    const int code = make_unit_code(side, slot);
    const bool alive = g_character_stats[c].current_hp > 0;

    const int actor_row = alloc_battle_object();
    // The row must be stored in the unit before place_unit_sprite runs, since that function finds
    // the actor through it.
    unit.actor = actor_row;
    BattleObjectRecord& actor = g_battle_objects[actor_row];
    actor.type = SETUP_OBJECT_ACTOR;
    actor.owner = code;
    actor.scale_x = millions_part(ch.portrait_scale);
    actor.scale_y = thousands_group(ch.portrait_scale);
    actor.target = -1;
    actor.layer = 0;
    actor.blend = 4;
    actor.alpha = 255;
    actor.colour = WHITE;
    place_unit_sprite(code);
    // Keeps the resting position, because the walk-in below moves x and y away from it.
    actor.pose_end = actor.x;
    actor.flicker = actor.y;

    if (alive && entry != UNIT_ENTRY_NONE) {
        unit.wait_counter = ENTRY_WAIT;
        const int race = millions_part(ch.race);
        // A training dummy skips the entry and is visible at once, though it has the same initial
        // wait as the others.
        if (race != RACE_TRAINING_DUMMY) {
            if (race != RACE_SLIME && race != RACE_GHOST) {
                // Side 0 comes in from the right and side 1 from the left. In grid column 5 the
                // resting x is 200 + 313 = 513 and the start is 813; in column 4 it is 473 and the
                // start is 173. Slimes and ghosts stay on their spot and are just invisible at
                // first.
                actor.y = ACTOR_WALK_IN_Y;
                actor.x += unit.side_flag == 0 ? ACTOR_WALK_IN_DISTANCE : -ACTOR_WALK_IN_DISTANCE;
            }
            actor.alpha = 0;
            const int entry_row = alloc_battle_object();
            BattleObjectRecord& walk = g_battle_objects[entry_row];
            walk.type = SETUP_OBJECT_ENTRY;
            walk.layer = EFFECT_LAYER_LOGIC;
            walk.owner = code;
            // A negative frame delays the entry. The random part is 0 to 5, and at the start of a
            // battle the slot is added: slot 3 with a roll of 2 begins at -5, so the units arrive
            // one after another.
            walk.frame = -(GetRand(5) + (entry == UNIT_ENTRY_START ? slot : 0));
            walk.lifetime = BATTLE_OBJECT_PERMANENT;
            if (entry == UNIT_ENTRY_REINFORCEMENT && ch.party == c) walk.value = 1;
        }
    }
    actor.mirror = unit.side_flag;
    actor.lifetime = BATTLE_OBJECT_PERMANENT;
    // A unit without hit points has an actor but is invisible and blocks no cell. This also covers
    // re-entry, where init_battle_unit does not run.
    if (!alive) {
        actor.alpha = 0;
        leave_grid(unit, code);
    }
    build_character_sprites(c);

    const int shadow_row = alloc_battle_object();
    BattleObjectRecord& shadow = g_battle_objects[shadow_row];
    shadow.type = SETUP_OBJECT_SHADOW;
    shadow.parent = actor_row;
    shadow.motion = 99;
    shadow.layer = 3;
    shadow.picture = 1;
    // The shadow takes 40 percent of the actor's width and 20 percent of its height, which
    // flattens it. The actor's scale must be set by now.
    shadow.scale_x = actor.scale_x * 40 / 100;
    shadow.scale_y = actor.scale_y * 20 / 100;
    shadow.alpha = 100;
    shadow.blend = 6;
    shadow.anchor = 1;
    shadow.lifetime = BATTLE_OBJECT_PERMANENT;
    shadow.colour = WHITE;
    // Actor and shadow know each other: the shadow names the actor as its parent, and the actor
    // keeps the shadow's row.
    actor.trail = shadow_row;
    // Also hides a unit that is down although it still has hit points, which the test on hit
    // points above does not catch.
    if (unit.down_state > 0) actor.alpha = 0;
}

void place_unit_on_grid(int side, int slot) {
    const BattleRecord* battle = find_current_battle();
    if (battle == nullptr || !is_battle_side_row(side) || !is_battle_slot(slot)) return;
    BattleUnitRecord& unit = g_battle_sides[side].slots[slot];
    if (!is_character_id(unit.character)) return;
    const int flag = unit.side_flag == 1 ? 1 : 0;
    const int formation = g_characters[unit.character].formation_cell;
    // A formation cell outside 0 .. 24 names no cell: the unit takes a free one.
    const bool valid = formation >= 0 && formation < 25;
    int g = formation_to_grid(valid ? formation : 0, flag);
    const int k = valid ? formation % 5 : 0;
    // Searched from slot 0 of the side, so one enemy cell is the measure for whichever slot is
    // being placed. A negative answer means there is no enemy to compare with.
    const int d = find_nearest_enemy_cell(make_unit_code(side, 0));
    bool move = !valid || g_battle_grid[g].occupant != 0;
    if (d >= 0) {
        const int dx = g_battle_grid[d].x, gx = g_battle_grid[g].x;
        // A unit must stand strictly on its own side of that enemy: side 0 needs a larger x, side
        // 1 a smaller one. Standing in the same column is already too far forward.
        if (flag == 0 ? dx >= gx : gx >= dx) move = true;
    }
    if (move) {
        // The search begins in the kind of line the formation asked for, front for column 0 and
        // rear otherwise, and turns to the other kind if that is full.
        int o = find_free_cell(k > 0 ? 1 : 0, d, flag);
        if (o == -1) o = find_free_cell(k == 0 ? 1 : 0, d, flag);
        if (o >= 0) g = o;
    }
    if (battle->mode == BATTLE_MODE_UNSEEN) set_unit_range_class(side, slot);
    unit.cell = g;
    g_battle_grid[g].occupant = make_unit_code(side, slot);
}

int find_free_cell(int back, int d, int side_flag) {
    constexpr int BACK[2][4] = {{6, 7, 8, 9}, {3, 2, 1, 0}};
    const int flag = side_flag == 1 ? 1 : 0;
    // Side 0 has its front in column 5 and side 1 in column 4. The rear lists run outwards from
    // there, so the rear columns nearest the front fill first, top to bottom.
    const int front = flag == 0 ? 5 : 4;
    const int* columns = back != 0 ? BACK[flag] : &front;
    const int count = back != 0 ? 4 : 1;
    const bool limited = is_battle_cell(d);
    for (int i = 0; i < count; ++i) {
        for (int row = 0; row < BATTLE_GRID_ROWS; ++row) {
            const int cell = row * BATTLE_GRID_COLUMNS + columns[i];
            if (g_battle_grid[cell].occupant != 0) continue;
            if (limited) {
                const int x = g_battle_grid[cell].x, dx = g_battle_grid[d].x;
                // Skips cells level with or beyond the enemy. With the enemy in column 6, at x
                // 240, side 0 cannot use columns 5 or 6 and gets column 7 at the earliest.
                if (flag == 1 ? x >= dx : x <= dx) continue;
            }
            return cell;
        }
    }
    return -1;
}

void place_unit_sprite(int unit_code) {
    const BattleRecord* battle = find_current_battle();
    const BattleUnitRecord* unit = find_battle_unit(unit_code);
    if (battle == nullptr || !is_shown(*battle) || unit == nullptr) return;
    // The unit must have an actor and a cell already; otherwise nothing moves. Callers can thus
    // use this for units that are not fully set up.
    if (unit->actor < 1 || unit->actor >= BATTLE_OBJECT_ROWS || !is_battle_cell(unit->cell)) return;
    BattleObjectRecord& actor = g_battle_objects[unit->actor];
    actor.x = g_battle_grid[unit->cell].x + ACTOR_SCREEN_X;
    actor.y = g_battle_grid[unit->cell].y + ACTOR_SCREEN_Y;
    // The second pair of coordinates is in hundredths of a pixel, so 513 becomes 51300. Both pairs
    // are set together to keep them from disagreeing.
    actor.fx = actor.x * 100;
    actor.fy = actor.y * 100;
    actor.flicker = actor.y;
    actor.angle = 0;
    actor.mirror = unit->side_flag != 0 ? 1 : 0;
}

void replace_all_units() {
    const BattleRecord* battle = find_current_battle();
    if (battle == nullptr) return;
    for (int side : {battle->side0, battle->side1}) {
        if (!is_battle_side_row(side)) continue;
        for (int slot = 0; slot < BATTLE_SIDE_USED_SLOTS; ++slot) {
            if (!is_character_id(g_battle_sides[side].slots[slot].character)) continue;
            // Relies on start_battle having emptied the grid just before, or units would be pushed
            // aside by their own old entries. The side flags are still there from the first
            // placement.
            place_unit_on_grid(side, slot);
            spawn_unit_actor(side, slot, UNIT_ENTRY_START);
        }
    }
}

void show_battle_speech(int kind, int speaker_unit, int listener_unit) {
    const BattleRecord* battle = find_current_battle();
    const BattleUnitRecord* speaker = find_battle_unit(speaker_unit);
    // Just the speaker has to be standing; a listener that is down is still addressed.
    if (battle == nullptr || speaker == nullptr || speaker->down_state > 0) return;
    if (battle->kind == BATTLE_KIND_ENCOUNTER || battle->kind == BATTLE_KIND_MOCK ||
        battle->kind == BATTLE_KIND_ASSAULT)
        return;
    wait_frames(2, 20);
    if (kind == BATTLE_SPEECH_OPENING) {
        add_speech_cue(speaker_unit, listener_unit, CUE_OPENING);
        wait_frames(2, 40);
        // Speaker and listener change places for the answer, after the first line has had its
        // time. If the listener is no unit the cue is dropped, but the wait still passes.
        add_speech_cue(listener_unit, speaker_unit, CUE_ANSWER);
        wait_frames(2, 40);
    } else if (kind == BATTLE_SPEECH_RESULT) {
        add_speech_cue(speaker_unit, listener_unit, CUE_VICTORY);
        wait_frames(2, 40);
    }
}
