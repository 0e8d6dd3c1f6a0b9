// The backdrop of a shown battle: the sky-and-ground picture, the overlay, and a terrain
// strip drawn in perspective from the tiles of the battle's map cell.
#pragma once

struct MapCell;

// Loads the backdrop (bhai02) and the overlay (bhai03) and builds the terrain strip of the
// current battle into g_battle_pictures, replacing pictures a former battle left; nothing in
// an unseen battle.
void load_battle_backdrop();
// Builds the 400 x 220 terrain strip (g_battle_pictures.terrain_strip) from the place of
// the battle: the second side's leader's location in an attack, else the player's.
void build_terrain_strip();
// The synthetic cell the strip is drawn from: tiles by the real cell's terrain kind, the
// real cell's word 4.
MapCell make_backdrop_cell(const MapCell& real);
