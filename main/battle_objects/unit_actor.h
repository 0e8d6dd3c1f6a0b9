// The unit actor (object type 1): the one permanent row that draws a unit on the
// battlefield, composed of the character's sprite frame, its weapon and shield
// icons from the pose table, the idle motion of its kind and its gauge; and the
// short-lived copies of it (afterimages, flashes).
#pragma once

constexpr int ACTOR_POSE_INTS = 32;
constexpr int ACTOR_WEAPON_CLASSES = 5;
constexpr int ACTOR_POSES_PER_CLASS = 52;
constexpr int ACTOR_FRAME_SIZE = 48;

// Poses named by the effects.
constexpr int ACTOR_POSE_STAND = 0;
constexpr int ACTOR_POSE_GUARD = 4;
constexpr int ACTOR_POSE_SHIELD_GUARD = 13;
constexpr int ACTOR_POSE_OPEN_GUARD = 14;

// The 32 ints of pose-table entry weapon class x 52 + pose, or nullptr for a
// class outside 0 .. 4 or a pose outside 0 .. 51.
const int* actor_pose_entry(int weapon_class, int pose);

// The weapon class (column block of the pose table) of a unit: from the kind of
// its action item: none 0; sword, short sword, great sword, axe, staff 1; bow 2;
// spear 3; gun 4; a shield takes the class of the character's other hand item
// (0 when that hand is empty); other kinds 0. 0 for an unknown unit code.
int actor_weapon_class(int unit_code);

// What the body of an actor looks like this frame, after the anchor, the idle
// motion of the character's kind and the pose's body offset. Sets the row's pose
// where the idle motion changes it (the hop steps, the guard stance).
struct ActorLook {
    bool valid;          // false without a unit, a character or a pose entry
    int weapon_class;    // column block of the pose table
    int pose;            // the pose drawn
    int x, y;            // the point of the parts drawn before the body
    int body_x, body_y;  // the body's top-left (and the point of the parts drawn after it)
    int width, height;   // the body's size in percent
    int alpha;           // the body's alpha
    int angle;           // the body's angle
    int sprite_frame;    // the character's frame 0 .. 22, -1 none
    int character;       // whose frames
    int gauge_y;         // the gauge's y, before its own one-pixel shift
};
ActorLook actor_look(int row);

// The gauge of a permanent actor: the charge while the unit charges, else the HP
// while it is not acting; false when no gauge is shown. For characters other than
// the player's with 1000 max HP or more, HP above 999 shows a full bar and lower
// HP counts against 1000.
struct ActorGauge {
    bool charge;
    int value;
    int maximum;
};
bool actor_gauge(int row, ActorGauge* out);

// The type-1 handler: follows its link, draws, steps the idle cycles of the
// permanent actor (and the race-3 afterimage), moves, grows and ends a copy.
void run_unit_actor(int row);
// Draws the actor: body, weapon, shield and glint in the pose's order, and the
// gauge of a permanent actor.
void draw_unit_actor(int row);
// The parts drawn around the body at (x, y), the body's top-left.
void draw_actor_weapon(int row, int weapon_class, int x, int y);
void draw_actor_shield(int row, int weapon_class, int x, int y);
void draw_weapon_glint(int weapon_class, int row, int x, int y);
