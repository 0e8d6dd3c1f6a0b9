#include "characters/beds.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "characters/kinship_queries.h"
#include "field/model/location.h"
#include "field/model/place_hierarchy.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/map_objects.h"

namespace {

constexpr int FIXTURE_BED_SUBTYPE = 18;
constexpr int FIXTURE_STORAGE_SUBTYPE = 17;
constexpr int BUILDING_HALL = 8;
constexpr int BUILDING_BARRACKS = 11;
constexpr int CHEST_REACH = 96;  // pixels between a bed and an unowned chest it may take

bool is_bed(const MapObjectRecord& o) { return o.code > 0 && map_object_subtype(o) == FIXTURE_BED_SUBTYPE; }
bool is_chest(const MapObjectRecord& o) {
    return o.code > 0 && map_object_subtype(o) == FIXTURE_STORAGE_SUBTYPE;
}

// Where a bed stands: its map kind, map and the owner of its surroundings (the lord of
// the area place, or the owner of the building).
struct BedSite {
    int kind = -1;
    int map = 0;
    int cell = 0;
    int owner = 0;
    int building_kind = -1;  // interiors only
    int place_kind = -1;     // area maps only
};

BedSite bed_site(int bed) {
    BedSite s;
    decode_location(g_map_objects[bed].location, s.map, s.kind, s.cell);
    if (s.kind == MAP_KIND_AREA && is_area_place_row(s.map)) {
        s.owner = g_area_places[s.map].lord;
        s.place_kind = g_area_places[s.map].kind;
    } else if (s.kind == MAP_KIND_INTERIOR && is_interior_row(s.map)) {
        s.owner = g_interiors[s.map].lord;
        s.building_kind = g_interiors[s.map].building_kind;
    } else {
        s.kind = -1;
    }
    return s;
}

bool is_private_cell(const BedSite& s) {
    const MapCell* cell = find_map_cell(s.map, s.kind, s.cell);
    return cell != nullptr && thousands_group(cell->terrain) == 1;
}

int score_bed(int c, const BedSite& s) {
    const CharacterRecord& ch = g_characters[c];
    int score = 0;
    const int w = s.owner;
    if (w >= 1) {
        if (w == ch.parents / 10000) score += 50;
        if (w == ch.parents % 10000) score += 50;
        if (w == ch.spouses / 10000) score += 70;
        if (w <= CHARACTER_LAST && get_kinship(c, w) > 0) score += 10;
        if ((s.kind == MAP_KIND_AREA && s.place_kind == PLACE_KIND_SETTLEMENT) ||
            (s.kind == MAP_KIND_INTERIOR &&
             (s.building_kind == BUILDING_HALL || s.building_kind == BUILDING_BARRACKS)))
            score += 30;
    }
    int home_map = 0, home_kind = 0, home_cell = 0;
    decode_location(ch.home, home_map, home_kind, home_cell);
    if (home_map == s.map && home_kind == s.kind) score += 20;
    return score;
}

}  // namespace

namespace {

// What the bed tests read of a bed besides its link. Nothing of it changes while the daily
// pass hands out beds and chests, so that pass finds it once per bed.
struct BedFacts {
    BedSite site;
    HomeSite home;
    bool private_cell = false;
    int x = 0, y = 0;  // the bed's pixel, for the hall's sleeping quarters
};

BedFacts bed_facts(int bed) {
    BedFacts f;
    if (bed < 1 || bed >= MAP_OBJECT_ROWS) return f;
    const int location = g_map_objects[bed].location;
    f.site = bed_site(bed);
    f.home = home_site_of(location);
    f.private_cell = f.site.kind >= 0 && is_private_cell(f.site);
    location_to_pixel(location, f.x, f.y, 0);
    return f;
}

// is_bed_unavailable from the bed's facts and the home test's answer for the bed's place.
int bed_unavailable(int bed, const BedFacts& f, int c, int home) {
    if (c == 0 || bed < 1) return 0;
    if (c < 0 || c > CHARACTER_LAST || bed >= MAP_OBJECT_ROWS) return 1;
    if (g_map_objects[bed].link != 0) return 1;
    if (home != 1) return 1;
    const BedSite& s = f.site;
    if (s.kind < 0) return 1;
    if (f.private_cell && c != s.owner) return 1;
    const bool officer = millions_part(g_characters[c].job) == JOB_OFFICER;
    if (s.kind == MAP_KIND_INTERIOR && s.building_kind == BUILDING_HALL && c != s.owner) {
        const int x0 = officer ? 32 : 672;
        const int x1 = officer ? 320 : 960;
        if (f.x < x0 || f.x > x1 || f.y < 33 || f.y > 480) return 1;
    }
    if (s.kind == MAP_KIND_INTERIOR && s.building_kind == BUILDING_BARRACKS && officer) return 1;
    return 0;
}

}  // namespace

int is_bed_unavailable(int bed, int c) {
    if (c < 1 || c > CHARACTER_LAST || bed < 1 || bed >= MAP_OBJECT_ROWS)
        return bed_unavailable(bed, BedFacts{}, c, 0);
    return bed_unavailable(bed, bed_facts(bed), c, is_home_location(c, g_map_objects[bed].location));
}

namespace {

// In a grouped pass, beds of a place that follow each other and share the home test's site
// form a run (the beds of one map mostly lie in a run of rows; a map whose beds lie apart
// makes several runs). The home test is made once for a run, and a run without a free bed,
// or not the character's home, is passed over without reading its beds' rows. Each run
// counts its free beds as the pass hands them out.
struct BedRun {
    size_t begin = 0, end = 0;  // indices into the place's beds
    int free = 0;
};

// The bed and chest rows of the map-object table in row order, and the beds grouped by the
// top place that holds them. A character can only sleep in its home's top place (the
// home test requires it), so the daily pass looks at that group alone; the order within
// a group is the row order, so the choice is the one a scan of every row makes.
// A chest within reach of a bed stands on the bed's map, so the chests are grouped by map
// too, and the lowest chest linked to each character is noted: a character's chest links
// change only on its own turn, so the note holds for as long as the pass runs.
struct BedIndex {
    std::vector<int> chests;
    std::vector<std::vector<int>> beds_by_place;
    // Grouped passes only, beside beds_by_place.
    std::vector<std::vector<BedFacts>> facts_by_place;
    std::vector<std::vector<BedRun>> runs_by_place;
    std::unordered_map<int64_t, std::vector<int>> chests_by_map;
    std::vector<int> first_linked_chest;  // per character; 0 for none
};

int64_t map_key(int location) {
    int map = 0, kind = 0, cell = 0;
    decode_location(location, map, kind, cell);
    return (int64_t(kind) << 32) | uint32_t(map);
}

void build_index(BedIndex& index, bool group) {
    index.chests.clear();
    index.chests_by_map.clear();
    index.first_linked_chest.assign(CHARACTER_LAST + 1, 0);
    index.beds_by_place.assign(group ? AREA_PLACE_ROWS : 1, {});
    index.facts_by_place.assign(group ? AREA_PLACE_ROWS : 0, {});
    index.runs_by_place.assign(group ? AREA_PLACE_ROWS : 0, {});
    for (int row = 1; row <= MAP_OBJECT_EMPTY_ROW && row < MAP_OBJECT_ROWS; ++row) {
        const MapObjectRecord& o = g_map_objects[row];
        if (is_chest(o)) {
            index.chests.push_back(row);
            // A chest without a location is never within reach.
            if (o.location != 0) index.chests_by_map[map_key(o.location)].push_back(row);
            if (o.link >= 1 && o.link <= CHARACTER_LAST && index.first_linked_chest[o.link] == 0)
                index.first_linked_chest[o.link] = row;
        }
        if (!is_bed(o)) continue;
        int place = group ? get_location_place(o.location) : 0;
        if (place < 0 || place >= AREA_PLACE_ROWS) place = 0;
        index.beds_by_place[place].push_back(row);
        if (!group) continue;
        std::vector<BedFacts>& facts = index.facts_by_place[place];
        facts.push_back(bed_facts(row));
        std::vector<BedRun>& runs = index.runs_by_place[place];
        const HomeSite& home = facts.back().home;
        const size_t i = facts.size() - 1;
        if (runs.empty() || home.kind != facts[i - 1].home.kind || home.map != facts[i - 1].home.map)
            runs.push_back({i, i, 0});
        runs.back().end = i + 1;
        if (o.link == 0) ++runs.back().free;
    }
}

// Links the bed to the character, and a chest within reach when he is entitled to one.
void give_bed(int c, int best, const BedSite& best_site, const BedIndex& index) {
    g_character_stats[c].bed = best;
    g_map_objects[best].link = c;

    const int rank = millions_part(g_characters[c].rank);
    if (c != best_site.owner && rank <= 3) return;
    // The character claims the first free chest within reach of its bed; its chest is the
    // first in row order of the chests already linked to it and the one it claims.
    const int bed_location = g_map_objects[best].location;
    int claimed = 0;
    if (bed_location != 0) {
        const auto found = index.chests_by_map.find(map_key(bed_location));
        if (found != index.chests_by_map.end())
            for (int row : found->second) {
                MapObjectRecord& o = g_map_objects[row];
                if (o.link == 0 && location_distance(o.location, bed_location) <= CHEST_REACH) {
                    o.link = c;
                    claimed = row;
                    break;
                }
            }
    }
    int& chest = g_character_items[c].chest_object;
    if (chest != 0) return;
    const int linked = index.first_linked_chest[c];
    if (linked != 0 && (claimed == 0 || linked < claimed))
        chest = linked;
    else
        chest = claimed;
}

// The best free bed of the character's home among every bed of the table: the first in row
// order of those with the highest score.
void choose_bed_from_all(int c, const BedIndex& index) {
    int best = 0, best_score = -1;
    BedSite best_site;
    for (const int row : index.beds_by_place[0]) {
        if (g_map_objects[row].link != 0) continue;
        const BedFacts f = bed_facts(row);
        if (bed_unavailable(row, f, c, is_home_location(c, g_map_objects[row].location)) != 0) continue;
        const int score = score_bed(c, f.site);
        if (score > best_score) {
            best = row;
            best_score = score;
            best_site = f.site;
        }
    }
    if (best != 0) give_bed(c, best, best_site, index);
}

// The same choice from the beds of the top place of the character's home, run by run. A
// group holds the beds of the home's top place, with their facts: get_location_place gives
// the same place for the bed and the home, so the home test need not find them again. The
// home test and the score read the bed's map and the places above it, never its cell, so
// they are made once for a run. A bed the home test refuses is unavailable, so a run that is
// not the character's home is passed over whole.
void choose_bed_in_place(int c, BedIndex& index) {
    int place = get_location_place(g_characters[c].home);
    if (place < 0 || place >= AREA_PLACE_ROWS) place = 0;
    const std::vector<int>& beds = index.beds_by_place[place];
    const std::vector<BedFacts>& facts = index.facts_by_place[place];
    std::vector<BedRun>& runs = index.runs_by_place[place];
    int best = 0, best_score = -1;
    size_t best_index = 0;
    BedRun* best_run = nullptr;
    int force = -1;
    for (BedRun& run : runs) {
        if (run.free == 0 || is_home_site(c, facts[run.begin].home, force) != 1) continue;
        int run_score = -1;
        for (size_t i = run.begin; i < run.end; ++i) {
            const BedFacts& f = facts[i];
            if (bed_unavailable(beds[i], f, c, 1) != 0) continue;
            if (run_score < 0) run_score = score_bed(c, f.site);
            if (run_score > best_score) {
                best = beds[i];
                best_score = run_score;
                best_index = i;
                best_run = &run;
            }
        }
    }
    if (best == 0) return;
    --best_run->free;
    give_bed(c, best, facts[best_index].site, index);
}

}  // namespace

void choose_bed(int c) {
    if (c < 1 || c > CHARACTER_LAST) return;
    BedIndex index;
    build_index(index, false);
    choose_bed_from_all(c, index);
}

void reassign_all_beds() {
    BedIndex index;
    build_index(index, true);
    for (int c = 1; c <= CHARACTER_LAST; ++c) {
        const CharacterRecord& ch = g_characters[c];
        if (ch.age_sex <= 0 || ch.kind != CHARACTER_KIND_PERSON) continue;
        g_character_stats[c].bed = 0;
        g_character_items[c].chest_object = 0;
        choose_bed_in_place(c, index);
    }
}

void restore_beds_from_links() {
    for (int c = 1; c <= CHARACTER_LAST; ++c) {
        g_character_stats[c].bed = 0;
        g_character_items[c].chest_object = 0;
    }
    BedIndex index;
    build_index(index, false);
    for (int row : index.beds_by_place[0]) {
        const int c = g_map_objects[row].link;
        if (c < 1 || c > CHARACTER_LAST || g_character_stats[c].bed != 0) continue;
        g_character_stats[c].bed = row;
    }
    // A character given a bed takes the first chest linked to him when the bed's surroundings
    // are his own or his rank is above 3, as the daily pass gives them.
    for (int row : index.chests) {
        const int c = g_map_objects[row].link;
        if (c < 1 || c > CHARACTER_LAST || g_character_items[c].chest_object != 0) continue;
        const int bed = g_character_stats[c].bed;
        if (bed == 0) continue;
        if (c != bed_site(bed).owner && millions_part(g_characters[c].rank) <= 3) continue;
        g_character_items[c].chest_object = row;
    }
}
