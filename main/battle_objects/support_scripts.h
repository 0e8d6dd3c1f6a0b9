// Support, item and spell art scripts (object types 45 to 56): the support start and its
// hits (45/46), the item art start and hits (47/48), the item use timeline (49) with its
// icon (50), the support timelines (51, 52), the spell start and its pillar hits (53/54)
// and the great spell start and its nova hits (55/56); and the heal ring and the support
// particles they show on the units they reach.
//
// Heals and boosts show green numbers (heal mode 1); a missed unit of the item use and the
// support timelines gets the miss sign over it. Only the spell start (53) releases its
// unit (action_done at frame 9985); the others end without it.
#pragma once

// Start frames of hit i (from 0) of the schedules, for action frames c.
int support_hit_frame(int i);          // type 45: 12, then 12 i + 14
int item_art_hit_frame(int c, int i);  // type 47: i x (c - 12), the step at least 1
int item_art_hit_lifetime(int c);      // type 47: c - 12, at least 1
int magic_hit_frame(int c, int i);     // type 53: c - 12, then c + (c - 12)(i - 1)
int nova_hit_frame(int i);             // type 55: 10, then 20 i + 25
// The frames of the spell's dark backdrop: (c - 12)(hits - 1) + c + 33.
int magic_backdrop_frames(int c, int hits);

void run_art_start_45(int row);         // type 45
void run_support_hit_46(int row);       // type 46
void run_item_art_start_47(int row);    // type 47
void run_item_art_hit_48(int row);      // type 48
void run_item_use_49(int row);          // type 49
void run_item_icon_50(int row);         // type 50: the icon of the g_items row in value
void run_support_pillar_51(int row);    // type 51
void run_support_sparkle_52(int row);   // type 52
void run_magic_start_53(int row);       // type 53
void run_magic_pillar_hit_54(int row);  // type 54
void run_magic_start_55(int row);       // type 55
void run_magic_nova_hit_56(int row);    // type 56

// A healing ring (type-30 orbit) around the actor of the unit in the colour of the script
// row; returns the ring's row, 0 when the unit has no actor.
int spawn_heal_ring(int unit_code, int script_row);
// The particles of the support effect code (the first support code of the script row's
// art) on the actor of the unit: sparkles (1 .. 20), small rings (21 .. 35) or large rings
// (40 .. 63); nothing for any other code or a unit without an actor.
void spawn_support_particles(int unit_code, int script_row);
