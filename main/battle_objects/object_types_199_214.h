// Object types 199 to 214: thrown weapons, projectiles, start and hit pairs and the short
// timelines 203 and 206.
#pragma once

struct ArtRecord;

constexpr int COLOUR_201 = 180177203;  // also 209, 211 and 213 without an element
constexpr int COLOUR_203 = 255055055;
constexpr int COLOUR_207 = 255100225;
constexpr int GLOW_WHITE_ADD = 2858585;  // a white additive glow copy
constexpr int GLOW_RISING_201 = 2605967;

// The default colour of a start or timeline of the given type when the art sets none.
int default_colour_199_214(int type, const ArtRecord& art);
// The frame at which a start of the given type makes hit i, for action length a.
int hit_frame_199_214(int type, int a, int i);
// The ring impact of a 208 slash by the kind of the user's weapon: size in percent and SE.
void slash_ring_look(int weapon_kind, int* size, int* sound);

void run_object_type_199(int row);  // thrown weapon start, throws 200
void run_object_type_200(int row);
void run_object_type_201(int row);  // projectile start, launches 202
void run_object_type_202(int row);
void run_object_type_203(int row);  // rings, then a dark flash on every target (50 frames)
void run_object_type_204(int row);  // start of the pillars of light 205
void run_object_type_205(int row);
void run_object_type_206(int row);  // a white aura, then shadows of the user on every target
void run_object_type_207(int row);  // start of the slashes 208
void run_object_type_208(int row);
void run_object_type_209(int row);  // the user hops and sweeps at every hit 210
void run_object_type_210(int row);
void run_object_type_211(int row);  // the user dashes through the target at every hit 212
void run_object_type_212(int row);
void run_object_type_213(int row);  // projectile start, launches 214
void run_object_type_214(int row);
