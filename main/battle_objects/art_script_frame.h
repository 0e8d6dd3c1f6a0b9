// The frame every art script of types 100 to 237 runs in: the entry of a call (start
// delay, look-ups, colour rule), the duties of an art start, the standard schedule of hit
// rows by a table of numbers, the standard steps of a hit (camera, resolution, chain
// window, result display with a per-type impact), the end of both, and the screen-wide
// touches of the big timelines.
//
// A script keeps no state outside its row: each call reads its row, the user's unit, the
// art and the grid, does the cues of its frame (none while frozen), advances its frame
// (not while frozen) and frees itself by writing 0 into its type.
#pragma once

struct ArtRecord;
struct BattleObjectRecord;
struct BattleUnitRecord;

constexpr int ART_START_BAND = 9000;     // from here on a start schedules no more hits
constexpr int ART_START_END_RUN = 9984;  // the end run starts at 9984 - the last hit's length
constexpr int ART_START_RELEASE = 9990;  // the user's action_done := 1
constexpr int ART_START_FREE = 9999;     // the start row frees itself
constexpr int ART_START_MAX_HITS = 10;   // hit rows a standard start makes at most
constexpr int ART_USER_HOLD_WAIT = 30;   // the user's wait while a script holds it
constexpr int ART_START_ZOOM = 50;       // the close-up on the user at frame 0
constexpr int ART_NO_COLOUR = 1001001;   // an effect colour meaning "none set"
constexpr int ART_WHITE = 255255255;
constexpr int ART_DARK = 5005005;       // the colour of the dark screen tints
constexpr int ART_SPRITE_CELL = 10000;  // a sprite above this is 10000 + a grid cell

// What one call of a script works with.
struct ArtScript {
    int row;
    BattleObjectRecord* o;
    BattleUnitRecord* u;   // the user (the row's owner)
    const ArtRecord* art;  // the user's art in the row's art slot
    int actor;             // the user's actor row, 0 when it has none
    bool running;          // the row is not frozen
};

// The entry of an art start or a full timeline: a row outside 1 .. 2999 does nothing; a
// negative frame counts up (unless frozen) and the call ends; a row whose user or art is
// gone frees itself; then the colour rule (colour := the art's effect colour, or
// default_colour when that is 0 or 1001001). False when the call does nothing more.
bool enter_art_start(int row, int default_colour, ArtScript* s);
// The entry of a hit or a sub-effect: as enter_art_start without the colour rule (the
// row keeps the colour its spawner gave it).
bool enter_art_hit(int row, ArtScript* s);

// The duties of an art start on a frame that is not frozen: the user's wait := 30 and the
// user's glow copy by the art's glow code; at frame 0 the close-up (zoom 50 on the user's
// actor) and, when quip is true, the art-start quip of the user.
void hold_art_user(const ArtScript& s, bool quip);

// The numbers of a standard art start. With c = get_art_action_frames (recomputed every
// call), hit 0 lasts a = max(c, first_floor); a later hit lasts b = max(c x later_percent
// / 100, later_floor) (later_percent 0: b = later_floor). Hit 0 is made at frame 0, hit
// i >= 1 at later_origin + later_step x (i - 1) (later_origin 0: a; later_step 0: b).
struct ArtStartPlan {
    int hit_type;
    int first_floor;
    int later_percent;
    int later_floor;
    int later_origin;
    int later_step;
    int later_start_frame;  // the frame a later hit row starts at (0, or 2 for type 105)
    int first_zoom;         // hit_zoom of hit 0 (later hits 0)
    int end_run;            // the frame := end_run - the last hit's length after the last hit
    // 1: the action length is not read (c taken as 0), so hit 0 lasts first_floor and a
    // later hit later_floor.
    int fixed_lengths = 0;
};
extern const ArtStartPlan ART_PLAN_100;
extern const ArtStartPlan ART_PLAN_104;
extern const ArtStartPlan ART_PLAN_106;
extern const ArtStartPlan ART_PLAN_130;
extern const ArtStartPlan ART_PLAN_132;
extern const ArtStartPlan ART_PLAN_134;

// The length of hit 0 of the plan for action length c.
int art_plan_first_length(const ArtStartPlan& p, int c);
// The length of a later hit.
int art_plan_later_length(const ArtStartPlan& p, int c);
// The start frame at which hit i is made.
int art_plan_hit_frame(const ArtStartPlan& p, int c, int i);
// The hit count a start plays: the art's count clamped to 1 .. 10 (a count of 0 or above
// the start's maximum would never reach the end run and would hold the user for good).
int art_start_hit_count(const ArtRecord& art);

// One frame of the schedule of a standard start (below frame 9000, not frozen): makes the
// hit due at this frame, if any: type, frame, lifetime, layer 1, the row's unit, cell,
// art slot, timing result and colour, variant, hit_zoom, parent = the start, word 22 = 1
// on hit 0 (0 on the others); counter + 1; after the last hit the frame jumps to the
// plan's end run minus that hit's length. Returns the hit row made (0 when none).
int schedule_art_hits(const ArtScript& s, const ArtStartPlan& p);
// The end of an art start's call: at frame 9990 (not frozen) the user's action_done := 1;
// frame + 1 unless frozen; freed at 9999 or above.
void finish_art_start(const ArtScript& s);
// The end of a hit's or sub-effect's call: frame + 1 unless frozen; freed when the frame
// reaches the lifetime.
void finish_art_hit(const ArtScript& s);

// The hit's camera: when hit_zoom is 1 .. 100, zoom hit_zoom on 10000 + the aimed cell.
void apply_hit_camera(const ArtScript& s);
// The resolution of a hit: execute_art (unit, cell, art slot, 0, timing result); on a
// timing success close_chain_window on the aimed cell (a burst and 600 frames of chain
// allowance); then the user's chain window and rings cleared in every case.
void resolve_art_hit(const ArtScript& s);

// How a hit shows its results.
struct ArtResultLook {
    int style;           // reaction style (1 normal, 2 heavy)
    int delay;           // start delay of reactions, miss and parry signs (0 or negative)
    int point_dy;        // the impact point: get_sprite_point (target actor, point_dy)
    bool target_mirror;  // pop-ups turned by the target's facing (else by the user's)
    int jitter;          // the point moved by GetRand(2 x jitter) - jitter on each axis
    bool plain_recoil;   // a type-5 recoil made gets fade_in_kind 1 (no white flash copies)
    // The impact shows the status pop-ups itself (a hit spark).
    bool no_popups = false;
    // Above 0: each row's delay is drawn as -GetRand(random_delay).
    int random_delay = 0;
};
// The impact a type makes at one struck target: hit row h, the target's sprite, the
// point (also in the script's x, y).
using ArtImpact = void (*)(const ArtScript& s, int h, int target_sprite, int x, int y);
// The result display over hit-result rows 0 .. 99: results 1, 3 and 5 get the impact
// (when not null), the reaction, the status pop-ups and the numbers; other positive
// results the miss or parry sign; 0 nothing. Returns how many rows were struck. The
// reaction row of the last struck target is left in *last_reaction when given.
int show_art_results(const ArtScript& s, const ArtResultLook& look, ArtImpact impact,
                     int* last_reaction = nullptr);
// The delay of the result row show_art_results is showing (for an impact that starts with
// its reaction).
int shown_result_delay();

// The sprite of the unit on the aimed cell: its actor, or 10000 + the cell when the cell
// is empty or the unit has no actor (so cues placing things by the target use the cell's
// point).
int art_target_sprite(int cell);
// The live actor of the unit standing on the cell, 0 when none (cues moving the target
// do nothing then).
int art_target_actor(int cell);
// +1 when the actor faces right (mirror 1), -1 when it faces left.
int actor_facing(int actor);
// The user's actor turns to the aimed cell (mirror 0 when the user's cell lies right of
// it, 1 when left; equal x leaves it).
void face_art_target(const ArtScript& s);

// A particle (type 2) with the common words: picture, lifetime, layer, size, anchor,
// blend, alpha, colour; at (x, y). Returns its row (row 0 when the table is full).
int make_art_particle(int picture, int lifetime, int layer, int width, int height, int anchor, int blend,
                      int alpha, int colour, int x, int y);
// A copy of a particle with another picture, alpha and colour (its sound cleared unless
// a new one is given).
int copy_art_particle(int row, int picture, int alpha, int colour, int sound = 0);

// The screen-wide touches: every unit of both sides with a character and down_state 0,
// through its actor.
void set_all_units_blend(int blend);
void set_all_units_alpha(int alpha);
// Every unit shown normally on its cell again: blend 4, alpha 255, place_unit_sprite. The
// clean-up of a timeline cut short while it had the units hidden or drawn as silhouettes.
void restore_all_units();
// Every unit but the user pushed aside for one frame: its actor's x moves by dx, its alpha
// by alpha_step (kept in 0 .. 255), ground_y := y, and the unit's wait := wait.
void push_other_units(const ArtScript& s, int dx, int alpha_step, int wait);
// Every unit but the user and the spared actor (0: none) lifted for one frame: its actor's
// y moves by dy (down when positive), ground_y := y, its alpha by alpha_step (kept in
// 0 .. 255), and the unit's wait := wait.
void lift_other_units(const ArtScript& s, int dy, int alpha_step, int wait, int spared_actor);
// Every unit's wait := wait (the release of units a timeline held).
void set_all_units_wait(int wait);
// Every type-2 row whose parent is the row (row 0 never counts) gets the blend and, when
// colour is not negative, the colour.
void recolour_child_particles(int row, int blend, int colour);
