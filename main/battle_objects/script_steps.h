// Steps shared by the projectile, support, spell and grand art scripts: the look-ups of a
// script's unit, art and actors, the camera request, the start steps every start script
// takes, and particles made from a table of their fixed parameters.
#pragma once

struct ArtRecord;
struct BattleObjectRecord;
struct BattleUnitRecord;

constexpr int SCRIPT_HOLD_WAIT = 30;     // the user's wait counter while a script holds it
constexpr int SCRIPT_BAND = 9000;        // start band: the schedule no longer runs
constexpr int SCRIPT_LAST_FRAME = 9998;  // a start row above this frame frees itself

// The fixed look of a type-2 particle; size steps are percent per frame.
struct ParticleSpec {
    int picture, lifetime, layer, width, height, anchor, blend, alpha;
    int motion, pose, pose_end, flicker, step_x, step_y;
};

// A particle with the looks of the parameter block s in the colour, frame 0, at the point
// (x, y). Returns its row (0 when the table is full: row 0 then holds it).
int spawn_spec_particle(const ParticleSpec& s, int colour, int x, int y);
// The same particle put on a sprite (an actor row or 10000 + cell) with the offset.
int spawn_spec_particle_on(const ParticleSpec& s, int colour, int sprite, int dx, int dy);
// A clone of row with another picture, alpha and colour (frame and start delay kept).
int clone_particle(int row, int picture, int alpha, int colour);

// The resolution the scripts call: execute_art, or the test seam when it is set.
void resolve_script_art(int user, int cell, int art_slot, int single, int timing);
extern void (*g_script_resolver)(int user, int cell, int art_slot, int single, int timing);

// A logic-layer row of the type made by the start script's row `start`: its owner, target,
// art slot and chain state, `start` as its parent, the lifetime. The new row.
int spawn_script_child(int start, int type, int lifetime);
// The kit handle of effect picture 0 .. 143, -1 for any other number.
int effect_picture_handle(int picture);
// The live unit actor (object type 1) of the unit, or 0.
int script_actor(int unit_code);
// The unit code standing on a grid cell, 0 when the cell is empty or outside the grid.
int unit_on_cell(int cell);
// The actor of the unit standing on the cell, 0 for an empty cell or one without an actor.
int actor_on_cell(int cell);
// A one-frame camera request of the current battle.
void request_script_camera(int zoom, int focus);
// The user's actor turns towards the aimed cell (equal columns leave it).
void face_script_target(int unit_code, int cell);
// The art the row plays: its owner's art in its art slot, or nullptr.
const ArtRecord* script_art(const BattleObjectRecord& o);
// The script colour: the art's effect colour, else fallback, else (fallback < 0) the
// element colour of the art.
int script_colour(const ArtRecord* art, int fallback);
// A power flash (type 16) of the user at the row.
int spawn_script_power_flash(const BattleObjectRecord& o, int lifetime, int size, int value, int pose,
                             int pose_end);
// True for the hit results that show an impact: 1 hit, 3 partly blocked, 5 guard broken.
inline bool is_shown_hit(int result) { return result == 1 || result == 3 || result == 5; }

// What a start script works with for one frame.
struct ScriptFrame {
    BattleObjectRecord* o;
    BattleUnitRecord* u;
    const ArtRecord* art;
    int actor;     // the user's actor, 0 when it has none
    bool running;  // not frozen
};
// The steps every start script takes before its schedule: the start delay, the look-ups
// (a row whose unit or art is gone frees itself), the quip of `event` at frame 0 (none
// when event is below 0), the colour, the hold of the user, the close-up at frame 0 and
// the glow. False when the row does nothing more this frame.
bool begin_start_script(int row, int event, int fallback_colour, ScriptFrame* f);

// ---------------------------------------------------------------- steps of the art scripts 62 .. 99
// A particle as those scripts write it: type 2, frame 0, layer 2, centred, blend 5 (add),
// pose_end 2, the picture, lifetime, size (percent), alpha and colour at (x, y); every
// other field 0. Its row (0 when the table is full).
int art_particle(int picture, int lifetime, int size_x, int size_y, int alpha, int colour, int x, int y);
// The same particle put on a sprite (an actor row or 10000 + cell) by `place_object_at_sprite`
// with the size of its own picture and the offset.
int art_particle_on(int sprite, int picture, int lifetime, int size_x, int size_y, int alpha, int colour,
                    int dx, int dy);
// A copy of row (`clone_battle_object`) with another picture and alpha; colour -1 keeps it.
int art_copy(int row, int picture, int alpha, int colour);
// A row of the given type made by the script `row` for its action: frame 0, layer 1, the
// script's owner, target, art slot and colour, the lifetime; parent the script's row.
int spawn_art_child(int row, int type, int lifetime);
// The aura of a script (type 16): lifetime, size, the script's colour and owner, value 10,
// pose 20, pose_end 12.
int spawn_art_aura(int row, int lifetime, int size_x, int size_y);
// The quip of `event` by the owner, naming the unit on the aimed cell.
void art_quip(const BattleObjectRecord& o, int event);
// The art's hit count as the scripts play it: clamped to 1 .. 10.
int art_script_hits(const ArtRecord* art);
// True while some live row other than row names row as its parent.
bool has_live_child(int row);
// The aim point of a projectile at the cell: its screen point, 10 px either way at random.
int art_aim_point(int cell);
// The results of a resolution by script row `row` for a strike that shows, for each row
// with a shown hit, the reaction (motion, start frame, frames), popups at the row and
// numbers, and a miss or parry otherwise; rows are visited up to the first without target.
// `before` (may be null) runs first for every visited row.
void show_strike_results(int row, int motion, int start_frame, int frames,
                         void (*before)(int row, int hit_row));
// The resolution of a strike: a successful chain input closes its window at `cell` first
// (unless close_first is false), then the art is executed on the strike's target and
// the results shown as show_strike_results does.
void resolve_strike(int row, int cell, bool close_first, int motion, int start_frame, int frames,
                    void (*before)(int row, int hit_row));
// The resolution of a timeline: the art executed, the owner's chain window and ring
// cleared, every result row shown (reaction motion 2).
void resolve_timeline(int row);
// A one-frame camera request by a strike or projectile's camera code at a frame where
// the code means: 1 zoom `first_zoom` on `first_focus`, 3 zoom 100 on the field (when
// allow_field), 4 zoom 70 on the target cell, 2 zoom 100 on the field (when allow_field).
void request_code_camera(const BattleObjectRecord& o, int first_zoom, int first_focus, bool allow_field);

// What a child script of an art (a projectile, a strike) works with this frame.
struct ChildScript {
    BattleObjectRecord* o;
    BattleUnitRecord* u;
    int actor;     // the owner's actor, 0 when it has none
    bool running;  // not frozen
};
// The common start of a child script's frame: a row whose unit is gone or whose target is
// no cell (a re-pick that found none) frees itself at once, with no hit, grid read or camera;
// one still in its start delay counts down. True with *s filled when the frame goes on.
bool begin_child_script(int row, ChildScript* s);
