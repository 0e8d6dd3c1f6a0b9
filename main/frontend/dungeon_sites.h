// Dungeon sites, names and populations: the dungeons every new game makes in the empty
// area place rows 500..589, and the terrain kinds derived from a cell's tiles.
#pragma once

struct MapCell;

// Dungeon themes (PlaceRecord.layout_type holds theme + 1).
constexpr int THEME_MANSION = 0;
constexpr int THEME_MANSION_2 = 1;
constexpr int THEME_CASTLE = 2;
constexpr int THEME_CAVE = 3;
constexpr int THEME_TOWER = 4;
constexpr int THEME_COUNT = 5;

constexpr int EPITHET_COUNT = 69;
// Epithet `index` (0..68) of dungeon names, Shift-JIS; "" outside the table.
const char* dungeon_epithet(int index);
// Site word `index` of a theme, Shift-JIS; "" outside the theme's words.
const char* dungeon_site_word(int theme, int index);

// Builds the dungeon of area place row `place` (1..599): site on the world map, depth,
// population, floor, theme, name, entrance and, in caves, gathering points. A row whose
// dungeon cannot be built is left cleared (ints 0..39).
void generate_dungeon(int place);

// 1 when the world cell lies fewer than 21 cells (Manhattan) from the world site of an
// area place 50..599 of kind 1, 3 or 5; else 0.
int is_too_near_a_place(int cell);

// Fills the millions of PlaceRecord.monsters with a spawn row whose first monster is
// within 10 levels of the depth's level (rank x 5 + 5) and of the dungeon's family
// (any family when PlaceRecord.ecology holds none; the family is then taken from the
// row), and sometimes a special monster in its low three digits. Nothing changes when
// no row fits.
void pick_dungeon_population(int place);
// A unit type of unit class 3 of the dungeon's family within 14 levels of its level;
// 0 when none fits.
int pick_special_monster(int place);

// Writes the icon of the dungeon's theme (52, 52, 200, 77, 53 for layout types 1..5)
// into L8 of its site's world cell; nothing for a site that is no world cell or
// another layout type.
void set_dungeon_world_icon(int place);

// Links a random lower wall face of the dungeon's map that stands above floor between
// two other faces (or rock) to its world site, both ways, and lays the entrance tiles.
// 1 when made, 0 when fewer than two faces fit or the row has no world site.
int place_dungeon_entrance(int place);

// Derives the terrain kind of a cell from its nine tile layers and stores it in the
// millions of int 4 (the lower six digits kept).
void set_cell_terrain_kind(MapCell& cell);
// The same for a world cell; nothing for a cell outside the world map.
void set_cell_terrain_kind(int cell);
// The terrain kind set_cell_terrain_kind derives from the tiles of a cell.
int derive_terrain_kind(const MapCell& cell);

// Moves every cave tile (620..659) of the dungeon's map into the theme's family and
// stores the theme (PlaceRecord.layout_type = theme + 1).
void retheme_dungeon_map(int place, int theme);

// Caves only: scatters gathering points on floor cells and on the faces above floor.
void place_resource_points(int place);
// Puts a gathering point of the item type on a cell of the dungeon's map, by the
// type's rarity and the dungeon's depth.
void try_place_resource_point(int item_type, int place, int cell);
