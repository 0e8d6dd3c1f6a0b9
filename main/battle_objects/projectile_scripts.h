// Projectile art scripts and the projectile hit test: the projectile start (type 60) that
// launches its projectiles (type 61) on the schedule of the action frames, the contact test
// every projectile script calls while its link (hits left) is above 0, its resolution with
// the impact effects 0 .. 16, and impact effect 1.
#pragma once

constexpr int IMPACT_EFFECT_COUNT = 17;  // impact effects 0 .. 16
constexpr int PROJECTILE_LAUNCH_FRAME = 13;
constexpr int PROJECTILE_LIFETIME = 60;

// The start frame of projectile i (from 0) for action frames d: d - 12, then d + 2 +
// (i - 1) x step with step = d - 12, at least 11.
int projectile_start_frame(int d, int i);

void run_projectile_start_60(int row);  // type 60
void run_projectile_61(int row);        // type 61

// One contact test of the projectile row with the actor on its aimed cell; on contact
// the art is resolved there and the results shown with impact effect kind (0 .. 16) of
// the given size; each shown hit lowers the row's link.
void test_projectile_hit(int row, int kind, int size);
// Resolves the art of the projectile row on the cell (aimed, one target) and shows the
// hit-result rows from row 0 while their target is set: impact `kind` of size n with the
// reaction, popups and numbers for a hit, the miss or parry otherwise. Each row lowers
// link by 1 and the display stops once link is 0 or below; a last row that missed (not
// parried) leaves link -1, so the projectile flies on.
void apply_projectile_hit(int size, int cell, int row, int kind);
// Impact effect kind (0 .. 16) of the hit row at (x, y) or on the target's actor t; any
// other kind makes nothing.
void spawn_projectile_impact(int kind, int row, int hit_row, int actor, int size, int x, int y, int colour,
                             int mirror);
// Impact effect 1: a flash and sixteen sparks flying off at (x, y).
void spawn_impact_effect_1(int size, int x, int y, int colour);
