// Places and their hierarchy.
//
// Area places (castles, towns, settlements, dungeons: rows of g_area_places)
// may hang under a parent area place; interiors (buildings and floors: rows
// of g_interiors) belong to an area place or to another interior. The walks
// below climb that hierarchy at most PLACE_WALK_STEPS steps, so a loop in the
// data ends them.
#pragma once

#include "state/field.h"

constexpr int PLACE_WALK_STEPS = 10;
// Interior kind code of a building that can lodge people.
constexpr int INTERIOR_KIND_LODGING = 4;
// Ints of PlaceRecord read through get_place_int and the packed fields.
constexpr int PLACE_INT_COUNT = 42;

// Read-only rows of the place tables; a row outside the table reads as an
// empty row (no ruler, no parent), so stored numbers never reach past it.
inline constexpr PlaceRecord EMPTY_PLACE_ROW{};
inline bool is_area_place_row(int row) { return row >= 0 && row < AREA_PLACE_ROWS; }
inline bool is_interior_row(int row) { return row >= 0 && row < INTERIOR_ROWS; }
inline const PlaceRecord& area_place_row(int row) {
    return is_area_place_row(row) ? g_area_places[row] : EMPTY_PLACE_ROW;
}
inline const PlaceRecord& interior_row(int row) {
    return is_interior_row(row) ? g_interiors[row] : EMPTY_PLACE_ROW;
}

// Top of the chain above an area place (kind 1) or interior (kind 2): the top
// area place, or the top interior when the chain holds no area place. Kind 0
// and other kinds return row. A row outside its table gives 0.
int get_top_place(int kind, int row);
// The top-level area place holding a location; 0 for world cells and
// ownerless interiors.
int get_location_place(int code);
// get_location_place for many locations in a row, remembering the place of each map met (the
// place depends on the map alone, not the cell). For one loop during which no area place or
// interior changes its parent.
class LocationPlaceMemo {
  public:
    int place_of(int code) {
        if (code < 1000000) return get_location_place(code);  // world cells climb nothing
        const int key = code / 10000;                         // the map and its kind
        Entry& e = entries_[key % SLOTS];
        if (e.key != key) {
            e.key = key;
            e.place = get_location_place(code);
        }
        return e.place;
    }

  private:
    static constexpr int SLOTS = 256;
    struct Entry {
        int key = -1;
        int place = 0;
    };
    Entry entries_[SLOTS];
};
// Climbs in place; 1 when at least one step was taken.
int climb_to_top_place(int& row, int& kind);
// Place, interior and cell of a location (world locations write nothing).
void decode_location_place(int code, int& place, int& interior, int& cell);
// 1 when the cell is one of the six seat cells of an area place (kind 1) or
// interior (kind 2).
int place_has_member(int row, int kind, int cell);
// 1 when code is one of the nine neighbour codes of an area place.
int place_has_code(int place, int code);
// Int `index` of an area place (kind 1) or interior (other non-zero kinds).
int get_place_int(int row, int kind, int index);
// The settlement (kind 2) belonging to a place, or 0.
int find_child_place_kind2(int place);
// The interior row where the character should live in a place, or 0.
int choose_lodging_building(int character, int place);
// While one of these lives (the world's tick and the world AI's tick hold one),
// choose_lodging_building reads the lodging interiors of each place from an index gathered
// at the first call, in row order, instead of reading every interior row on every call. The
// index follows the interiors' kinds and parents, which only loading a world writes; the
// loaders call note_interiors_replaced(), so the index is gathered again when next asked.
struct LodgingIndexScope {
    LodgingIndexScope();
    ~LodgingIndexScope();
    LodgingIndexScope(const LodgingIndexScope&) = delete;
    LodgingIndexScope& operator=(const LodgingIndexScope&) = delete;
};
// The interior table was replaced or its kinds or parents written: the lodging index is
// gathered again.
void note_interiors_replaced();
// 1 when the location counts as the character's home.
int is_home_location(int character, int code);
// is_home_location for a location the caller knows to lie in the top place of the
// character's home (their get_location_place are equal), without finding the two places.
int is_home_location_in_same_place(int character, int code);
// What the home test reads of a location, found once for a location tested for many
// characters: its map and kind, and the area place's or the top building's rows.
struct HomeSite {
    int kind = 0;  // MAP_KIND_...
    int map = 0;
    int top = 0;  // interiors: the floor's top interior (the building)
    int lord = 0;
    int ruler = 0;
    int place_kind = 0;  // area places: the place's kind
    int rule = 0;        // interiors: who counts as living in the building
};
HomeSite home_site_of(int code);
// is_home_location_in_same_place(character, code) for site = home_site_of(code). force holds
// get_force_ruler(character) once found, -1 before: a caller testing many sites passes the
// same variable to find it once.
int is_home_site(int character, const HomeSite& site, int& force);
// 1 when the character may sleep in an unowned bed at the location.
int may_use_free_bed(int character, int code);
// Mode 1: the player is lord of the castle or town of the location;
// mode 2: it is the top place of the player's home.
int is_player_place(int code, int mode);
// Standing of a character toward an area place: -1 other force, 2 lord at
// home, 3 lord living elsewhere, 5 lord not his vassal, 1 lord post,
// 4 place is the lord's home, 6 otherwise.
int get_place_standing(int character, int place);
// The character who serves at an area place (kind 1) or interior (kind 2).
int get_place_keeper(int kind, int row);
