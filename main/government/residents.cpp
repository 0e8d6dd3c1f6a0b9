/*
 * Keeps the figures round castles and towns in step between two stores: the slot table, with a
 * position and a taken mark per slot, and the map object rows that stand on the world map.
 * Positions are laid out from the terrain first, then taken marks are counted against targets
 * drawn from the place's values and free slots are filled. A new figure is written to both stores
 * at once. A loaded game brings rows without a table, so the table is rebuilt from the rows before
 * any topping up.
 */
#include "government/residents.h"

#include <cstdint>

#include "field/model/allocators.h"
#include "field/model/places.h"
#include "kit.h"
#include "state/field.h"
#include "state/map_objects.h"

namespace {

static_assert(sizeof(g_place_residents) / sizeof(g_place_residents[0]) == AREA_PLACE_ROWS);

struct Offset {
    int dx;
    int dy;
};

// The neighbour cells whose points the slots take, inner ring first.
constexpr Offset SLOT_CELLS[24] = {
    {-1, -1}, {0, -1}, {1, -1},  {-1, 0}, {1, 0}, {1, 1},  {0, 1},   {-1, 1},
    {-2, 0},  {2, 0},  {-2, -1}, {2, -1}, {2, 1}, {-2, 1}, {-2, -2}, {-1, -2},
    {0, -2},  {1, -2}, {2, -2},  {2, 2},  {1, 2}, {0, 2},  {-1, 2},  {-2, 2},
};
// The first 8 entries of SLOT_CELLS touch the place itself and are all that lower ranks use.
// Reordering the entries would move the slot numbers that loaded figures carry to other cells.
constexpr int INNER_RING = 8;
// Offsets also run left and up, so 500 is added to keep them positive. A slot has three digits
// each for x and y, so the sums must stay within 0 .. 999.
constexpr int SLOT_BASE = 500;
constexpr int POINTS_PER_CELL = 4;
constexpr int POINT_STEP = 16;
constexpr int RESIDENT_BRIGHTNESS = 85858585;
constexpr int CASTLE_FIRST_PICTURE = 23;
constexpr int TOWN_FIRST_PICTURE = 17;
constexpr int LAST_PERSON_PICTURE = 28;
// Population and commerce hold 0 because create_resident_walker draws their picture at random;
// kind_of_picture therefore starts its search at food.
constexpr int KIND_PICTURES[RESIDENT_KINDS] = {0, 0, 29, 47, 48, 49};

bool valid_place(int place) { return place >= 1 && place <= AREA_PLACE_LAST; }

bool is_castle_or_town(int place) {
    const int kind = g_area_places[place].kind;
    return kind == PLACE_KIND_CASTLE || kind == PLACE_KIND_TOWN;
}

bool usable_terrain(int kind) { return (kind >= 1 && kind <= 4) || kind == 17; }

// The kind + 1 of a slot, 0 for a free slot or one whose mark is no kind.
int slot_mark(int value) {
    // A slot of 3484516 gives mark 3, which is kind 2 at x 484 and y 516.
    const int mark = millions_part(value);
    return mark >= 1 && mark <= RESIDENT_KINDS ? mark : 0;
}

// The world cell of a place, -1 when its site is not on the world map.
int place_world_cell(int place) {
    const int site = g_area_places[place].site;
    return site >= 0 && site < WORLD_MAP_CELLS ? site : -1;
}

bool is_place_resident(const MapObjectRecord& o, int place) {
    return map_object_class(o) == MAP_OBJECT_RESIDENT && o.link == place && o.location >= 0 &&
           o.location < WORLD_MAP_CELLS;
}

// Zeroes just the leading MAP_OBJECT_CLEARED_INTS ints, which relies on the record starting with
// that many plain ints.
void clear_object(MapObjectRecord& o) {
    int* ints = reinterpret_cast<int*>(&o);
    for (int i = 0; i < MAP_OBJECT_CLEARED_INTS; ++i) ints[i] = 0;
}

// The resident kind a loaded figure shows; kinds 0 and 1 share their pictures, so a person
// counts as population until that target is met. -1 for a picture of no kind.
int kind_of_picture(int picture, int place, int population_taken) {
    for (int kind = RESIDENT_KIND_FOOD; kind < RESIDENT_KINDS; ++kind)
        if (picture == KIND_PICTURES[kind]) return kind;
    if (picture < TOWN_FIRST_PICTURE || picture > LAST_PERSON_PICTURE) return -1;
    // With a population target of 3, the first three person pictures count as population and the
    // fourth as commerce, so the caller has to pass the running count for this very place.
    return population_taken < resident_target(place, RESIDENT_KIND_POPULATION) ? RESIDENT_KIND_POPULATION
                                                                               : RESIDENT_KIND_COMMERCE;
}

}  // namespace

// The added 1 gives a valid place at least one figure of each kind: a value of 0 or 1499 gives 1,
// 1500 gives 2 and 4500 gives 4.
int resident_target(int place, int kind) {
    if (!valid_place(place)) return 0;
    switch (kind) {
        case RESIDENT_KIND_POPULATION: return get_place_value(place, PLACE_VALUE_POPULATION) / 1500 + 1;
        case RESIDENT_KIND_COMMERCE: return get_place_value(place, PLACE_VALUE_COMMERCE) / 1500 + 1;
        case RESIDENT_KIND_FOOD: return get_place_value(place, PLACE_VALUE_FOOD) / 1500 + 1;
        case RESIDENT_KIND_INDUSTRY: return get_place_value(place, PLACE_VALUE_INDUSTRY) / 1500 + 1;
        case RESIDENT_KIND_MAGIC: return get_place_value(place, PLACE_VALUE_MAGIC) / 1500 + 1;
        case RESIDENT_KIND_MEDICINE: return get_place_value(place, PLACE_VALUE_MEDICINE) / 1500 + 1;
        default: return 0;
    }
}

int lay_out_resident_slots(int place, int cell) {
    if (!valid_place(place) || cell < 0 || cell >= WORLD_MAP_CELLS) return 0;
    int* slots = g_place_residents[place];
    const int entries = g_area_places[place].rank >= RESIDENT_OUTER_RING_RANK ? 24 : INNER_RING;
    const int column = cell % WORLD_MAP_WIDTH;
    int count = 0;
    // A cell adds four points or none, so the loop stops while a whole cell still fits in the row
    // of slots.
    for (int e = 0; e < entries && count + POINTS_PER_CELL <= RESIDENT_SLOTS; ++e) {
        const Offset d = SLOT_CELLS[e];
        // From column 0 a step left would land at the end of the row above, so the column is
        // tested before the index is formed. Steps over the top or bottom edge show up in the
        // index itself.
        if (column + d.dx < 0 || column + d.dx >= WORLD_MAP_WIDTH) continue;
        const int there = cell + d.dx + WORLD_MAP_WIDTH * d.dy;
        if (there < 0 || there >= WORLD_MAP_CELLS) continue;
        if (!usable_terrain(get_cell_terrain_kind(g_world_cells[there]))) continue;
        const int x = SLOT_BASE + CELL_PIXELS * d.dx;
        const int y = SLOT_BASE + CELL_PIXELS * d.dy;
        // The four points form a 2 x 2 grid 16 pixels apart, and GetRand(6) gives 0 .. 6, so each
        // shifts by -3 .. 3. A base of 500 puts the last point at 513 .. 519 on both axes.
        for (int p = 0; p < POINTS_PER_CELL; ++p) {
            int px = x + (p % 2) * POINT_STEP;
            int py = y + (p / 2) * POINT_STEP;
            px += GetRand(6) - 3;
            py += GetRand(6) - 3;
            int& slot = slots[count++];
            // Only the position changes. A figure already on the slot keeps the offset it was
            // created with.
            slot = millions_part(slot) * 1000000 + px * 1000 + py;
        }
    }
    return count;
}

void create_resident_walker(int x, int place, int cell, int slot, int y, int kind) {
    if (!valid_place(place) || slot < 0 || slot >= RESIDENT_SLOTS || kind < 0 || kind >= RESIDENT_KINDS)
        return;
    const int row = alloc_map_object();
    if (row == 0) return;
    int picture = KIND_PICTURES[kind];
    // GetRand(599) / 100 gives 0 .. 5, so castles draw pictures 23 .. 28 and towns 17 .. 22.
    if (kind == RESIDENT_KIND_POPULATION || kind == RESIDENT_KIND_COMMERCE)
        picture = GetRand(599) / 100 + (g_area_places[place].kind == PLACE_KIND_CASTLE ? CASTLE_FIRST_PICTURE
                                                                                       : TOWN_FIRST_PICTURE);
    MapObjectRecord& o = g_map_objects[row];
    o.code = MAP_OBJECT_RESIDENT * 1000000;
    // Both values still include the added 500; 484 and 516 become 484516000.
    o.draw_offset = x * 1000000 + y * 1000;
    o.pending_change = 0;
    o.animation = 0;
    o.picture = picture * 1000000;
    o.location = cell;
    o.scale = MAP_OBJECT_NATURAL_SCALE;
    o.tint = RESIDENT_BRIGHTNESS;
    o.link = place;
    // Stored plus 1 so that a zeroed row names no slot; bring_table_in_line takes the 1 off again.
    o.extra = slot + 1;
    int& value = g_place_residents[place][slot];
    value = (kind + 1) * 1000000 + value % 1000000;
}

void spawn_residents_of_kind(int place, int cell, int last_slot, int n, int kind) {
    if (!valid_place(place) || last_slot < 0 || kind < 0 || kind >= RESIDENT_KINDS) return;
    if (last_slot >= RESIDENT_SLOTS) last_slot = RESIDENT_SLOTS - 1;
    // A request below 1 is raised to 1, so a caller that wants no figure must not call at all.
    n = n < 1 ? 1 : n > RESIDENT_MAX_PER_CALL ? RESIDENT_MAX_PER_CALL : n;
    int* slots = g_place_residents[place];
    // Counting the free slots lets the random loop end once they run out instead of using up all
    // its tries.
    int free = 0;
    for (int s = 0; s <= last_slot; ++s)
        if (millions_part(slots[s]) == 0) ++free;
    int made = 0;
    // Random slots while free ones are left; a full map object table ends the routine.
    for (int tries = 0; tries < RESIDENT_TRIES && made < n && free > 0; ++tries) {
        const int s = GetRand(last_slot);
        if (millions_part(slots[s]) != 0) continue;
        create_resident_walker(slots[s] / 1000 % 1000, place, cell, s, slots[s] % 1000, kind);
        // A slot still unmarked after the call means no map object row was free, so further
        // attempts are pointless.
        if (millions_part(slots[s]) == 0) return;
        ++made;
        --free;
    }
    for (int s = 0; s <= last_slot && made < n; ++s) {
        if (millions_part(slots[s]) != 0) continue;
        create_resident_walker(slots[s] / 1000 % 1000, place, cell, s, slots[s] % 1000, kind);
        if (millions_part(slots[s]) == 0) return;
        ++made;
    }
}

void spawn_place_residents(int place) {
    if (!valid_place(place)) return;
    int* slots = g_place_residents[place];
    // The layout keeps taken marks, so they have to be wiped before it runs.
    for (int s = 0; s < RESIDENT_SLOTS; ++s) slots[s] = 0;
    const int cell = place_world_cell(place);
    const int count = lay_out_resident_slots(place, cell);
    if (count == 0) return;
    // This has to come before the spawning, because the test by class and place would match the
    // new figures too.
    for (int row = 1; row < MAP_OBJECT_ROWS; ++row)
        if (is_place_resident(g_map_objects[row], place)) clear_object(g_map_objects[row]);
    // A target of 9 gets 6 figures here; the remaining 3 are left to later top-ups.
    for (int kind = 0; kind < RESIDENT_KINDS; ++kind)
        spawn_residents_of_kind(place, cell, count - 1, resident_target(place, kind), kind);
}

void top_up_place_residents(int place) {
    if (!valid_place(place)) return;
    const int cell = place_world_cell(place);
    const int count = lay_out_resident_slots(place, cell);
    if (count == 0) return;
    int taken[RESIDENT_KINDS] = {};
    for (int s = 0; s < RESIDENT_SLOTS; ++s)
        if (const int mark = slot_mark(g_place_residents[place][s])) ++taken[mark - 1];
    for (int kind = 0; kind < RESIDENT_KINDS; ++kind) {
        const int target = resident_target(place, kind);
        // Without the comparison a full kind would still gain a figure, since the callee raises n
        // to 1.
        if (taken[kind] < target) spawn_residents_of_kind(place, cell, count - 1, target - taken[kind], kind);
    }
}

namespace {

// Slot masks of the figures standing on the world map, per place (bit s = slot s).
struct SlotMask {
    // The two halves cover slots 0 .. 127; slot 70 is bit 6 of the high half.
    std::uint64_t low = 0;
    std::uint64_t high = 0;
    void set(int s) { (s < 64 ? low : high) |= std::uint64_t{1} << (s % 64); }
    bool operator==(const SlotMask&) const = default;
};

SlotMask g_figure_masks[AREA_PLACE_ROWS];
bool g_out_of_line[AREA_PLACE_ROWS];

// After a game was loaded the figures come from the save while the table does not: every
// place whose taken slots differ from its figures takes its loaded figures over (a figure on
// a slot already taken, or on no laid-out slot, is removed), so no place gets its residents
// twice and their number is kept.
void bring_table_in_line() {
    for (int place = FIRST_TERRITORY_PLACE; place <= LAST_TERRITORY_PLACE; ++place)
        g_figure_masks[place] = SlotMask{};
    bool any_stray = false;
    for (int row = 1; row < MAP_OBJECT_ROWS; ++row) {
        const MapObjectRecord& o = g_map_objects[row];
        if (map_object_class(o) != MAP_OBJECT_RESIDENT) continue;
        if (o.link < FIRST_TERRITORY_PLACE || o.link > LAST_TERRITORY_PLACE || o.location < 0 ||
            o.location >= WORLD_MAP_CELLS)
            continue;
        // A figure without a valid slot number cannot enter the mask, so its place is flagged
        // directly.
        if (o.extra < 1 || o.extra > RESIDENT_SLOTS) {
            any_stray = true;
            g_out_of_line[o.link] = true;
            continue;
        }
        g_figure_masks[o.link].set(o.extra - 1);
    }
    bool any = any_stray;
    for (int place = FIRST_TERRITORY_PLACE; place <= LAST_TERRITORY_PLACE; ++place) {
        SlotMask taken;
        for (int s = 0; s < RESIDENT_SLOTS; ++s)
            if (slot_mark(g_place_residents[place][s])) taken.set(s);
        // The sets are compared, not their sizes: equal numbers of figures on different slots
        // still count as a mismatch. Kinds are not compared.
        if (!(taken == g_figure_masks[place])) g_out_of_line[place] = true;
        any = any || g_out_of_line[place];
    }
    if (!any) return;

    int count[AREA_PLACE_ROWS] = {};
    int population_taken[AREA_PLACE_ROWS] = {};
    for (int place = FIRST_TERRITORY_PLACE; place <= LAST_TERRITORY_PLACE; ++place) {
        if (!g_out_of_line[place]) continue;
        for (int s = 0; s < RESIDENT_SLOTS; ++s) g_place_residents[place][s] = 0;
        count[place] = lay_out_resident_slots(place, place_world_cell(place));
    }
    for (int row = 1; row < MAP_OBJECT_ROWS; ++row) {
        MapObjectRecord& o = g_map_objects[row];
        if (map_object_class(o) != MAP_OBJECT_RESIDENT) continue;
        const int place = o.link;
        if (place < FIRST_TERRITORY_PLACE || place > LAST_TERRITORY_PLACE || !g_out_of_line[place]) continue;
        if (o.location < 0 || o.location >= WORLD_MAP_CELLS) continue;
        const int s = o.extra - 1;
        int* slots = g_place_residents[place];
        const int kind = kind_of_picture(map_object_picture(o), place, population_taken[place]);
        // If the layout found no usable cell, count is 0 and every figure of the place ends here.
        if (s < 0 || s >= count[place] || slot_mark(slots[s]) != 0 || kind < 0) {
            clear_object(o);
            continue;
        }
        // Counted only for figures that are kept, so a removed one does not use up the population
        // target.
        if (kind == RESIDENT_KIND_POPULATION) ++population_taken[place];
        slots[s] = (kind + 1) * 1000000 + slots[s] % 1000000;
    }
    for (int place = FIRST_TERRITORY_PLACE; place <= LAST_TERRITORY_PLACE; ++place)
        g_out_of_line[place] = false;
}

}  // namespace

void respawn_all_residents() {
    bring_table_in_line();
    // Rows of other place kinds are brought in line above but get no new figures.
    for (int place = FIRST_TERRITORY_PLACE; place <= LAST_TERRITORY_PLACE; ++place)
        if (is_castle_or_town(place)) top_up_place_residents(place);
}
