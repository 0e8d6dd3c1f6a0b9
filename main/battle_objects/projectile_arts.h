// The projectile arts' own impacts (impact effects 3 to 5 of the projectile hit test).
#pragma once

// Impact effect 3: shards at (x, y).
void spawn_shard_impact(int x, int y, int colour, int size);
// Impact effect 4: a burst at (x, y).
void spawn_burst_impact(int size, int x, int y, int colour);
// Impact effect 5: a red burst at (x, y).
void spawn_red_burst_impact(int size, int x, int y, int colour);
