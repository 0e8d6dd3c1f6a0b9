/*
 * Builds randomly placed dungeons and derives terrain kinds from tile layers. generate_dungeon
 * drives the work on one row of g_area_places: it clears the row, picks a world cell, rolls a
 * depth, picks monsters, has the floor carved, applies a theme and name, and links an entrance
 * both ways. The row carries the state between these steps, so their order matters: the population
 * reads rank, and the icon and entrance read site and layout_type. The terrain kinds stored in the
 * map cells then decide where entrances and resource points may go.
 */
#include "frontend/dungeon_sites.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "field/model/location.h"
#include "field/model/places.h"
#include "frontend/dungeon_floors.h"
#include "kit.h"
#include "program/world_setup.h"
#include "shell/numbers.h"
#include "state/digits.h"
#include "state/field.h"
#include "state/government.h"
#include "state/items.h"
#include "state/master.h"
#include "talk/quest_boards.h"
#include "world_ai/daily_routine.h"
#include "world_ai/movement.h"

namespace {

// ---------------------------------------------------------------- names
const char* const EPITHETS[EPITHET_COUNT] = {
    "忘却の", "悪夢の",   "苦難の", "悲哀の", "卑怯者の", "不快な", "捨てられた", "堕落の",   "怠惰の",
    "憤怒の", "悲しみの", "怒号の", "嫉妬の", "戸惑いの", "狭隘の", "苦難の",     "不運の",   "傲慢の",
    "忍耐の", "忍苦の",   "夢寐の", "妄執の", "哀憐の",   "絶句の", "絶望の",     "憎しみの", "背徳の",
    "道化の", "侮蔑の",   "誣告の", "密告の", "阿りの",   "欲望の", "妬心の",     "陰気の",   "因縁の",
    "陰鬱の", "陰謀の",   "強欲の", "破戒の", "不幸の",   "因縁の", "復讐の",     "因業の",   "因果の",
    "跋扈の", "放埓の",   "偽悪の", "欺瞞の", "偽善の",   "醜態の", "悪逆の",     "悪意の",   "服従の",
    "確執の", "相克の",   "対立の", "逆賊の", "弑逆の",   "災禍の", "無惨の",     "憂慮の",   "苦慮の",
    "愚者の", "愚鈍の",   "侮蔑の", "粛清の", "災難の",   "決別の",
};

const char* const MANSION_WORDS[] = {"館", "屋敷", "廃屋", "廃墟"};
const char* const CASTLE_WORDS[] = {"城", "古城", "砦", "要塞", "廃城", "廃墟"};
const char* const CAVE_WORDS[] = {"洞窟", "洞穴", "巣窟", "洞", "迷宮", "廃洞", "廃坑", "魔窟"};
const char* const TOWER_WORDS[] = {"塔", "監視所"};

// THEMES holds one entry per THEME_ constant in the same order, because the theme number is the
// index.
struct ThemeDef {
    const char* const* words;
    // Must equal the length of words. The table states it by hand and write_dungeon_name rolls its
    // index from it, so a word added to a list is not drawn until this count grows.
    int word_count;
    int tile_shift;  // from the cave family 620..659 to the theme's family
    int music_kind;
    // Tile number written into L8 of the dungeon's world cell.
    int icon;
    int entrance_style;
    int light;
};

const ThemeDef THEMES[THEME_COUNT] = {
    {MANSION_WORDS, 4, -480, 4, 52, ENTRANCE_DOOR, 0}, {MANSION_WORDS, 4, -40, 4, 52, ENTRANCE_DOOR, 0},
    {CASTLE_WORDS, 6, -80, 5, 200, ENTRANCE_DOOR, 0},  {CAVE_WORDS, 8, 0, 4, 77, ENTRANCE_DOOR, 10000},
    {TOWER_WORDS, 2, 121, 5, 53, ENTRANCE_STAIR, 0},
};

// Callers pass layout_type - 1, so a layout_type of 0 arrives as -1 and has to be refused before
// THEMES is indexed.
bool valid_theme(int theme) { return theme >= 0 && theme < THEME_COUNT; }

// ---------------------------------------------------------------- rows and cells
constexpr int PLACE_CLEARED_INTS = 40;  // ints 40 and 41 are kept
constexpr int SITE_TRIES = 10000;
constexpr int SITE_FIRST_CELL = 3075;
constexpr int SITE_CELL_SPAN = 739321;  // cells 3075..742396
constexpr int NEAR_CELLS = 21;
constexpr int NEAREST_CHECKED_PLACE = 50;
constexpr int ENTRANCE_FIRST = 194;
// The entrance scan also reads the cell one map row below, so this bound plus AREA_MAP_WIDTH must
// stay inside the map.
constexpr int ENTRANCE_LAST = 3901;
constexpr int RESOURCE_FIRST = 194;
constexpr int RESOURCE_LAST = 3904;
// Capacity of each candidate list. The scanned range of 3711 cells is larger, so every append
// checks this limit.
constexpr int RESOURCE_LIST_CELLS = 2000;
constexpr int RESOURCE_DRAWS = 5;
// GetRand includes its upper bound, so 1500 of 10001 outcomes pass, about 15 percent.
constexpr int SPECIAL_MONSTER_CHANCE = 1499;  // of GetRand(10000)
constexpr int CAVE_FAMILY_FIRST = 620;
constexpr int CAVE_FAMILY_LAST = 659;

constexpr int TERRAIN_FLOOR = 14;
constexpr int TERRAIN_FACE = 15;
constexpr int TERRAIN_ROCK = 20;

bool valid_place(int place) { return place >= 1 && place <= AREA_PLACE_LAST; }
// Cell 0 does not count, which lets a site of 0 mean that the row has no world site.
bool is_world_cell(int code) { return code > 0 && code < WORLD_MAP_CELLS; }
// The kind sits in the millions of terrain; the lower digits hold other data, such as the count of
// parties on the cell.
int terrain_kind(const MapCell& c) { return millions_part(c.terrain); }

void clear_place_row(PlaceRecord& row) {
    for (int i = 0; i < PLACE_CLEARED_INTS; ++i) row[i] = 0;
}

// A world cell loses its map icon (L8) and takes the terrain of what is left.
void remove_world_icon(int cell) {
    if (!is_world_cell(cell)) return;
    // The tile must go before the terrain is derived: an icon of 200 left in L8 would give kind 10
    // again.
    set_cell_tile_layer(g_world_cells[cell], 8, 0);
    set_cell_terrain_kind(cell);
}

// In TERRAIN_RULES these kinds come from L1 and L2 tiles 1..16, L3 and L4 tiles 31..46, L6 tiles
// 61..76 and L7 tiles 91..114.
bool is_site_terrain(int kind) {
    return kind == 1 || kind == 2 || kind == 3 || kind == 4 || kind == 7 || kind == 8;
}

// Draws random cells until one passes, and gives up with 0 after SITE_TRIES draws. 0 cannot be
// mistaken for a site because the draw starts at SITE_FIRST_CELL.
int pick_dungeon_site() {
    for (int t = 0; t < SITE_TRIES; ++t) {
        const int cell = SITE_FIRST_CELL + GetRand(SITE_CELL_SPAN);
        const MapCell& c = g_world_cells[cell];
        // The cheap tests on the cell come first, so the scan over all places runs only for cells
        // that have a base tile, no link and a suitable terrain.
        if (c.tiles[0] <= 0 || c.link != 0 || !is_site_terrain(terrain_kind(c))) continue;
        if (is_too_near_a_place(cell) == 0) return cell;
    }
    return 0;
}

// Starts at 1 and adds 1 for each successful roll, with a chance of 128 in 513, about a quarter.
// Normal games make up to 11 rolls and stop at depth 8; shallow ones make 5 rolls and stop at 5.
int roll_depth() {
    const bool shallow = g_shallow_dungeons == 1;
    const int rolls = shallow ? 5 : 11;
    const int deepest = shallow ? 5 : 8;
    int depth = 1;
    for (int r = 0; r < rolls && depth < deepest; ++r)
        if (GetRand(512) < 128) ++depth;
    return depth;
}

// Each channel lies in 100..250, so a tint is never close to black.
int roll_tint() {
    const int r = 100 + GetRand(150);
    const int g = 100 + GetRand(150);
    const int b = 100 + GetRand(150);
    return pack_colour(r, g, b);
}

// Of the 7000 equally likely values, 4000 give a cave, 2000 a tower, 400 a castle and 300 each of
// the two mansion themes.
int roll_theme() {
    const int r = GetRand(6999);
    if (r < 2000) return THEME_CAVE;
    if (r < 2300) return THEME_MANSION;
    if (r < 3300) return THEME_CAVE;
    if (r < 3600) return THEME_MANSION_2;
    if (r < 4600) return THEME_TOWER;
    if (r < 5000) return THEME_CASTLE;
    if (r < 6000) return THEME_TOWER;
    return THEME_CAVE;
}

void write_dungeon_name(int place, int theme) {
    // 0..6899 divided by 100 gives each index 0..68 the same chance. This range is tied to
    // EPITHET_COUNT and must change with it.
    const char* epithet = dungeon_epithet(GetRand(6899) / 100);
    const ThemeDef& t = THEMES[theme];
    // The same scheme with the theme's own count: 8 cave words give 0..799, hence index 0..7.
    const char* word = dungeon_site_word(theme, GetRand(t.word_count * 100 - 1) / 100);
    char* name = g_place_names[place];
    // Clears the whole field, so no bytes of a longer earlier name remain behind the new
    // terminator.
    std::memset(name, 0, PLACE_NAME_BYTES);
    std::snprintf(name, PLACE_NAME_BYTES, "%s%s", epithet, word);
}

// The family is a two-digit group inside species, comparable with the millions of
// PlaceRecord.ecology.
int unit_family(int unit_type) { return ten_thousands_pair(g_unit_types[unit_type].species); }
// In 64 bits: a level from a damaged unit type lies at any distance, without an overflow.
int level_gap(int a, int b) { return clamp_to_int(a > b ? int64_t{a} - b : int64_t{b} - a); }
int dungeon_level(const PlaceRecord& row) { return scaled_place_rank(row.rank, 5, 5); }

// ---------------------------------------------------------------- terrain rules
struct TerrainRule {
    // Tile layer 1..9 that the rule looks at.
    int layer;
    // Inclusive range of tile numbers.
    int first, last;
    int kind;
};

// Applied in order; every match replaces the kind found so far.
constexpr TerrainRule TERRAIN_RULES[] = {
    {1, 1, 16, 1},
    {2, 1, 16, 2},
    {1, 121, 136, 5},
    {2, 121, 136, 6},
    {1, 679, 740, 5},
    {2, 679, 740, 6},
    {5, 242, 242, 29},
    {5, 244, 245, 29},
    {5, 247, 247, 29},
    {5, 252, 254, 29},
    {3, 31, 46, 3},
    {3, 453, 468, 19},
    // floors of the buildings and the dungeon families
    {1, 140, 141, 14},
    {1, 176, 177, 14},
    {1, 180, 185, 14},
    {1, 540, 541, 14},
    {1, 576, 577, 14},
    {1, 580, 581, 14},
    {1, 616, 617, 14},
    {1, 620, 621, 14},
    {1, 656, 657, 14},
    {1, 664, 669, 14},
    {1, 673, 678, 14},
    {1, 741, 742, 14},
    // wall faces
    {1, 142, 143, 15},
    {1, 168, 168, 15},
    {1, 170, 170, 15},
    {1, 542, 543, 15},
    {1, 568, 568, 15},
    {1, 570, 570, 15},
    {1, 582, 583, 15},
    {1, 608, 608, 15},
    {1, 610, 610, 15},
    {1, 622, 623, 15},
    {1, 648, 648, 15},
    {1, 650, 650, 15},
    {1, 743, 744, 15},
    {1, 769, 769, 15},
    {1, 771, 771, 15},
    // rock, stair and door entrances
    {1, 173, 173, 20},
    {1, 573, 573, 20},
    {1, 613, 613, 20},
    {1, 653, 653, 20},
    {1, 774, 774, 20},
    {1, 169, 169, 21},
    {1, 569, 569, 21},
    {1, 609, 609, 21},
    {1, 649, 649, 21},
    {1, 770, 770, 21},
    {1, 171, 171, 22},
    {1, 571, 571, 22},
    {1, 611, 611, 22},
    {1, 651, 651, 22},
    {1, 772, 772, 22},
    {1, 660, 661, 26},
    {1, 662, 663, 27},
    // counters and furniture
    {3, 209, 209, 16},
    {3, 215, 220, 16},
    {3, 234, 234, 16},
    {3, 308, 313, 16},
    {3, 344, 346, 16},
    {4, 31, 46, 4},
    {6, 61, 76, 7},
    {6, 192, 192, 11},
    {6, 211, 211, 11},
    {7, 350, 378, 13},
    {7, 380, 386, 13},
    {7, 390, 418, 13},
    {7, 420, 426, 13},
    {7, 480, 535, 25},
    {7, 525, 525, 23},
    {7, 430, 439, 24},
    {7, 469, 478, 24},
    {7, 91, 114, 8},
    {8, 91, 114, 9},
    {7, 281, 296, 17},
    {8, 281, 296, 17},
    {8, 85, 90, 18},
    {8, 200, 200, 10},
    {8, 204, 205, 12},
    {9, 376, 376, 13},
    {9, 386, 386, 13},
    {9, 416, 416, 13},
    {9, 426, 426, 13},
    {7, 30, 30, 28},
    {9, 108, 108, 20},
};

}  // namespace

// ---------------------------------------------------------------- names

const char* dungeon_epithet(int index) { return index >= 0 && index < EPITHET_COUNT ? EPITHETS[index] : ""; }

const char* dungeon_site_word(int theme, int index) {
    if (!valid_theme(theme) || index < 0 || index >= THEMES[theme].word_count) return "";
    return THEMES[theme].words[index];
}

// ---------------------------------------------------------------- terrain kinds

int derive_terrain_kind(const MapCell& cell) {
    // Index 0 stays unused, so a rule's layer number indexes the array directly.
    int layers[10] = {};
    for (int l = 1; l <= 9; ++l) layers[l] = cell_tile_layer(cell, l);
    int kind = 0;
    for (const TerrainRule& r : TERRAIN_RULES) {
        const int t = layers[r.layer];
        // There is no early exit, because a later rule may override this one: L7 tile 525 first
        // matches 480..535 as kind 25 and then its own rule as 23.
        if (t >= r.first && t <= r.last) kind = r.kind;
    }
    return kind;
}

void set_cell_terrain_kind(MapCell& cell) {
    cell.terrain = set_millions_part(cell.terrain, derive_terrain_kind(cell));
}

void set_cell_terrain_kind(int cell) {
    if (cell < 0 || cell >= WORLD_MAP_CELLS) return;
    set_cell_terrain_kind(g_world_cells[cell]);
}

// ---------------------------------------------------------------- the dungeon

void generate_dungeon(int place) {
    if (!valid_place(place)) return;
    PlaceRecord& row = g_area_places[place];
    // A row without a site of its own leaves the world map alone; an old site loses its icon
    // and its way into this map.
    if (is_world_cell(row.site)) {
        // Area codes are 1000000 + place * 10000 + cell, so place 500 owns 6000000..6009999. A
        // link outside that range leads elsewhere and is kept.
        const int link = g_world_cells[row.site].link;
        if (link >= 1000000 + place * 10000 && link < 1000000 + (place + 1) * 10000)
            g_world_cells[row.site].link = 0;
    }
    // Has to run before the row is cleared, since the site is read from it.
    remove_world_icon(row.site);
    clear_place_row(row);

    // The row is already cleared here, so the dungeon's former site does not block cells around
    // it.
    const int site = pick_dungeon_site();
    if (site == 0) return;
    row.site = site;
    row.kind = PLACE_KIND_DUNGEON;
    // Must be set before the population is picked, which turns the rank into a monster level.
    row.rank = roll_depth();
    pick_dungeon_population(place);
    row.ground_tint = roll_tint();
    row.upper_tint = roll_tint();

    // Either 0 or 1, with equal chance.
    const int method = GetRand(199) / 100;
    // Depths 1..3 give class 0, 4..6 class 1, and 7 or 8 class 2.
    const int size_class = row.rank <= 3 ? 0 : (row.rank <= 6 ? 1 : 2);
    generate_dungeon_floor(place, method, size_class);

    const int theme = roll_theme();
    row.layout_type = theme + 1;
    // Runs after the floor is carved, because it converts cave tiles already lying in the map.
    retheme_dungeon_map(place, theme);
    write_dungeon_name(place, theme);
    row.music_kind = THEMES[theme].music_kind;
    row.light = THEMES[theme].light;

    set_dungeon_world_icon(place);
    if (place_dungeon_entrance(place) == 1) {
        // The steps below run only once an entrance exists. Resource points in particular must
        // follow it, because they avoid cells that have a link.
        row.flags = set_hundreds_pair(row.flags, 1);
        find_town_area_location(place);
        place_resource_points(place);
        set_up_area_place(place);
        return;
    }
    // No way in: the carved map and its name stay, but the row is no dungeon.
    remove_world_icon(site);
    // Also drops the site and kind, so the nearness test ignores this row when later dungeons look
    // for a cell.
    clear_place_row(row);
}

int is_too_near_a_place(int cell) {
    for (int p = NEAREST_CHECKED_PLACE; p <= AREA_PLACE_LAST; ++p) {
        const PlaceRecord& other = g_area_places[p];
        if (other.kind != PLACE_KIND_CASTLE && other.kind != PLACE_KIND_DUNGEON &&
            other.kind != PLACE_KIND_TOWN)
            continue;
        // A row of a matching kind can still lack a world site and then has no position to measure
        // from.
        if (!is_world_cell(other.site)) continue;
        // The distance is in pixels and the division rounds down: 20 and a half cells count as 20
        // and are too near, while exactly 21 cells are accepted.
        if (cell_distance(cell, MAP_KIND_WORLD, other.site) / CELL_PIXELS < NEAR_CELLS) return 1;
    }
    return 0;
}

void pick_dungeon_population(int place) {
    if (!valid_place(place)) return;
    PlaceRecord& row = g_area_places[place];
    const int family = millions_part(row.ecology);
    const int level = dungeon_level(row);
    // A spawn row is judged by its first monster alone. Family 0 or below means that none is fixed
    // yet, so any family passes.
    auto fits = [family, level](int spawn_row) {
        const int u = g_spawn_tables[spawn_row][0];
        if (u < 1 || u > UNIT_TYPE_LAST) return false;
        if (level_gap(g_unit_types[u].level, level) > 10) return false;
        return family <= 0 || unit_family(u) == family;
    };
    int count = 0;
    for (int s = 1; s <= 299; ++s) count += fits(s) ? 1 : 0;
    if (count == 0) return;
    int pick = count == 1 ? 0 : GetRand(count - 1);
    int chosen = 0;
    // pick counts down only on fitting rows, because && stops early on the others. With three
    // fitting rows and pick 1, the first lowers it to 0 and the second is chosen.
    for (int s = 1; s <= 299 && chosen == 0; ++s)
        if (fits(s) && pick-- == 0) chosen = s;
    // Replaces the millions and keeps the lower six digits: row 42 over an old value of 5000317
    // gives 42000317.
    row.monsters = chosen * 1000000 + row.monsters % 1000000;
    // Stored before the special monster is picked, so that pick_special_monster reads the same
    // family from the row.
    if (family <= 0) row.ecology = set_millions_part(row.ecology, unit_family(g_spawn_tables[chosen][0]));
    if (GetRand(10000) <= SPECIAL_MONSTER_CHANCE) {
        const int special = pick_special_monster(place);
        // Only the low three digits change; the spawn row chosen above stays in the millions.
        if (special > 0) row.monsters = row.monsters - row.monsters % 1000 + special;
    }
}

// Works in two passes like the spawn row choice: count the fitting types, then walk to a random
// one. Reads rank and ecology from the row, so both must be set first.
int pick_special_monster(int place) {
    if (!valid_place(place)) return 0;
    const PlaceRecord& row = g_area_places[place];
    const int family = millions_part(row.ecology);
    const int level = dungeon_level(row);
    auto fits = [family, level](int u) {
        const UnitTypeRecord& t = g_unit_types[u];
        if (t.level <= 0 || t.unit_class != UNIT_CLASS_SPECIAL_MONSTER) return false;
        if (family > 0 && unit_family(u) != family) return false;
        return level_gap(t.level, level) < 15;
    };
    int count = 0;
    int only = 0;
    for (int u = 1; u <= UNIT_TYPE_LAST; ++u) {
        if (!fits(u)) continue;
        if (count++ == 0) only = u;
    }
    // Covers both small cases: no fit returns the initial 0, a single fit returns that type
    // without a roll.
    if (count <= 1) return only;
    int pick = GetRand(count - 1);
    for (int u = 1; u <= UNIT_TYPE_LAST; ++u)
        if (fits(u) && pick-- == 0) return u;
    return 0;
}

void set_dungeon_world_icon(int place) {
    if (!valid_place(place)) return;
    const PlaceRecord& row = g_area_places[place];
    const int theme = row.layout_type - 1;
    if (!is_world_cell(row.site) || !valid_theme(theme)) return;
    set_cell_tile_layer(g_world_cells[row.site], 8, THEMES[theme].icon);
}

// A cell fits when it is a wall face with floor directly below and a face or rock on each side.
// The choice relies on the terrain kinds already stored in the map, not on its tiles.
int place_dungeon_entrance(int place) {
    if (!valid_place(place)) return 0;
    const PlaceRecord& row = g_area_places[place];
    if (!is_world_cell(row.site)) return 0;
    MapCell* cells = g_area_cells[place];
    auto side_fits = [cells](int c) {
        // The right neighbour of the last scanned cell is accepted unseen.
        if (c > ENTRANCE_LAST) return true;  // not looked at
        const int k = terrain_kind(cells[c]);
        return k == TERRAIN_FACE || k == TERRAIN_ROCK;
    };
    auto fits = [cells, &side_fits](int c) {
        return cells[c].tiles[0] > 0 && terrain_kind(cells[c]) == TERRAIN_FACE &&
               terrain_kind(cells[c + AREA_MAP_WIDTH]) == TERRAIN_FLOOR && side_fits(c - 1) &&
               side_fits(c + 1);
    };
    int count = 0;
    for (int c = ENTRANCE_FIRST; c <= ENTRANCE_LAST; ++c) count += fits(c) ? 1 : 0;
    if (count < 2) return 0;
    int pick = GetRand(count - 1);
    int entrance = 0;
    for (int c = ENTRANCE_FIRST; c <= ENTRANCE_LAST && entrance == 0; ++c)
        if (fits(c) && pick-- == 0) entrance = c;

    // The party arrives on the floor cell below the entrance, not on the entrance itself.
    const int arrival = entrance + AREA_MAP_WIDTH;
    cells[entrance].link = row.site;
    // For place 500 and arrival cell 2100 this gives 6002100; subtracting 1000000 and dividing by
    // 10000 gets the place back.
    g_world_cells[row.site].link = 1000000 + place * 10000 + arrival;
    note_map_links_changed();
    const int theme = row.layout_type - 1;
    decorate_entrance(place, entrance, theme == THEME_TOWER ? ENTRANCE_STAIR : ENTRANCE_DOOR);
    // The entrance tiles have just been laid, so the stored kinds of both cells are derived again.
    set_cell_terrain_kind(cells[entrance]);
    set_cell_terrain_kind(cells[arrival]);
    return 1;
}

void retheme_dungeon_map(int place, int theme) {
    if (!valid_place(place)) return;
    // Stored even for the cave theme, whose shift of 0 ends the method on the next check with the
    // tiles untouched.
    g_area_places[place].layout_type = theme + 1;
    if (!valid_theme(theme) || THEMES[theme].tile_shift == 0) return;
    const int shift = THEMES[theme].tile_shift;
    note_map_tiles_changed();
    MapCell* cells = g_area_cells[place];
    for (int c = 0; c < AREA_MAP_CELLS; ++c) {
        for (int l = 1; l <= 9; ++l) {
            const int t = cell_tile_layer(cells[c], l);
            // With the shift of -480, floor tile 620 becomes 140, and both derive kind 14. Shifted
            // tiles leave the cave range, so a second call with another theme finds nothing to
            // move.
            if (t >= CAVE_FAMILY_FIRST && t <= CAVE_FAMILY_LAST) set_cell_tile_layer(cells[c], l, t + shift);
        }
    }
}

void place_resource_points(int place) {
    if (!valid_place(place) || g_area_places[place].layout_type != THEME_CAVE + 1) return;
    static constexpr int FLOOR_TYPES[] = {122, 159, 21};
    static constexpr int FACE_TYPES[] = {16, 34, 35, 204, 126, 94, 95, 96, 97, 98, 99, 100, 230};
    const MapCell* cells = g_area_cells[place];
    int floors[RESOURCE_LIST_CELLS];
    int faces[RESOURCE_LIST_CELLS];
    int floor_count = 0, face_count = 0;
    for (int c = RESOURCE_FIRST; c <= RESOURCE_LAST; ++c) {
        // Linked cells are passed over, which keeps points off the entrance.
        if (cells[c].link != 0 || cells[c].terrain <= 0) continue;
        const int k = terrain_kind(cells[c]);
        if (k == TERRAIN_FLOOR && floor_count < RESOURCE_LIST_CELLS) floors[floor_count++] = c;
        if (k == TERRAIN_FACE && terrain_kind(cells[c + AREA_MAP_WIDTH]) == TERRAIN_FLOOR &&
            face_count < RESOURCE_LIST_CELLS)
            faces[face_count++] = c;
    }
    // At least two candidates are required; with fewer, no point of this group is placed.
    if (floor_count >= 2) {
        for (int i = 0; i < RESOURCE_DRAWS; ++i) {
            // Cells are drawn with repetition, so five draws may hit the same cell again, and a
            // later success overwrites the earlier item type.
            const int cell = floors[GetRand(floor_count - 1)];
            try_place_resource_point(FLOOR_TYPES[GetRand(299) / 100], place, cell);
        }
    }
    if (face_count >= 2) {
        for (int i = 0; i < RESOURCE_DRAWS; ++i) {
            const int cell = faces[GetRand(face_count - 1)];
            // The range 0..1299 matches the 13 entries of FACE_TYPES and must change with them.
            try_place_resource_point(FACE_TYPES[GetRand(1299) / 100], place, cell);
        }
    }
}

void try_place_resource_point(int item_type, int place, int cell) {
    if (!valid_place(place) || cell < 0 || cell >= AREA_MAP_CELLS) return;
    if (item_type < 1 || item_type >= ITEM_TYPE_ROWS) return;
    // The rarity comes from the item file: bounded, so that the threshold cannot overflow.
    const int rarity = std::clamp(g_item_types[item_type].rarity, 0, 99);
    // Rarities above 3 need a dungeon at least that deep: rarity 7 requires rank 7 or 8 in a
    // generated dungeon. Lower rarities may appear at any depth.
    if (rarity > 3 && g_area_places[place].rank < rarity) return;
    int threshold = 100 * rarity + 500;
    if (rarity == 7) threshold = 1300;
    if (rarity == 8) threshold = 1500;
    if (rarity == 9) threshold = 1700;
    if (rarity >= 10) threshold = 100 * rarity + 900;
    // A roll of 0..1650 must exceed the threshold. Rarity 3 gives 800 and succeeds in 850 of 1651
    // cases, rarity 8 gives 1500 and succeeds in 150; from rarity 9 on the threshold is above 1650
    // and nothing is placed.
    if (GetRand(1650) <= threshold) return;
    int& point = g_area_cells[place][cell].resource_point;
    // Item type in the millions, 1 in the thousands, old low three digits kept: type 122 over a
    // value ending in 007 gives 122001007.
    point = item_type * 1000000 + 1000 + point % 1000;
}
