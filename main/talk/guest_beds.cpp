// The guest-bed search of inns, used by the player's stay and by travellers looking for a bed.
#include <vector>

#include "field/model/location.h"
#include "field/model/places.h"
#include "state/characters.h"
#include "state/digits.h"
#include "state/map_objects.h"
#include "talk/inns.h"

namespace {

int g_guest_bed_scopes = 0;          // GuestBedScope objects alive
bool g_guest_beds_gathered = false;  // g_guest_bed_rows holds this scope's rows
std::vector<int> g_guest_bed_rows;   // rows whose code was a guest bed, in row order

bool is_guest_bed(const MapObjectRecord& o) {
    return o.code != 0 && thousands_group(o.code) == BED_SUBTYPE_GUEST;
}

// The rows to search: every row, or inside a scope the guest beds gathered at its first search.
template <typename Visit>
int for_each_guest_bed(Visit visit) {
    if (g_guest_bed_scopes > 0) {
        if (!g_guest_beds_gathered) {
            g_guest_bed_rows.clear();
            for (int row = 1; row <= MAP_OBJECT_EMPTY_ROW; ++row)
                if (is_guest_bed(g_map_objects[row])) g_guest_bed_rows.push_back(row);
            g_guest_beds_gathered = true;
        }
        for (int row : g_guest_bed_rows)
            if (is_guest_bed(g_map_objects[row]) && visit(row)) return row;
        return 0;
    }
    for (int row = 1; row <= MAP_OBJECT_EMPTY_ROW; ++row)
        if (is_guest_bed(g_map_objects[row]) && visit(row)) return row;
    return 0;
}

// A guest bed keeps the leader who last took it while he stays on the bed's map, so that his
// party finds it again every night it lodges there. Once he has left (or is no more) the bed is
// free again: a holder kept for good would let the first travellers who slept in an inn keep
// all its beds, and after some weeks no inn of the world would have a room for anyone.
bool holder_keeps_bed(int holder, int bed_location) {
    return is_character_id(holder) && g_characters[holder].state > 0 &&
           is_same_map(g_characters[holder].location, bed_location) == 1;
}

}  // namespace

GuestBedScope::GuestBedScope() {
    if (g_guest_bed_scopes++ == 0) g_guest_beds_gathered = false;
}

GuestBedScope::~GuestBedScope() {
    if (--g_guest_bed_scopes == 0) g_guest_beds_gathered = false;
}

int find_free_bed(int owner, int map, int kind) {
    if (kind != MAP_KIND_AREA && kind != MAP_KIND_INTERIOR) return 0;
    return for_each_guest_bed([&](int row) {
        const MapObjectRecord& o = g_map_objects[row];
        if (o.link != 0 && o.link != owner && holder_keeps_bed(o.link, o.location)) return false;
        int bed_map = 0, bed_kind = 0, cell = 0;
        decode_location(o.location, bed_map, bed_kind, cell);
        if (bed_map == map) return true;
        if (kind == MAP_KIND_AREA && bed_map >= 1 && bed_map <= AREA_PLACE_LAST &&
            g_area_places[bed_map].parent == map)
            return true;
        return kind == MAP_KIND_INTERIOR && bed_map >= 1 && bed_map <= INTERIOR_LAST &&
               g_interiors[bed_map].parent_interior == map;
    });
}
