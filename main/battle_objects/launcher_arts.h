// Projectile art scripts of object types 66 to 99: the launchers (66, 77, 82, 95, 98) that
// release one projectile per hit of the art (67, 78, 83, 96, 99), each of which resolves its
// own hit through the projectile hit test when it meets the unit on its aimed cell. A
// launcher releases its unit at frame 9000 and ends once no projectile names it as parent,
// at the latest at frame 9999.
#pragma once

constexpr int LAUNCHER_BAND = 9000;
constexpr int LAUNCHER_LAST = 9999;
constexpr int ART_PROJECTILE_LIFETIME = 60;

// The launcher frame at which projectile k (0 .. 9) is released, for action frames d;
// the volley launchers (66, 95) give the frame of their one volley. -1 for other types.
int launcher_release_frame(int type, int d, int k);

void run_volley_launcher_66(int row);
void run_bolt_projectile_67(int row);
void run_orb_launcher_77(int row);
void run_falling_orb_78(int row);
void run_shot_launcher_82(int row);
void run_shot_83(int row);
void run_volley_launcher_95(int row);
void run_volley_shot_96(int row);
void run_throw_launcher_98(int row);
void run_thrown_projectile_99(int row);
