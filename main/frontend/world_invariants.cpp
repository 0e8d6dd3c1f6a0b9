/*
 * Audits the world tables in memory for contradictions between records that must agree: item lists
 * against items, party lists against characters, walkers against characters, cell counts against
 * standing parties, gold and resources against their limits, and stats against a fresh
 * computation. Each check returns its own InvariantViolations, and check_world_invariants merges
 * them into one report. Nothing is repaired; the stats check alone writes to the tables, and it
 * puts back what it saved. Ids and rows are range-checked before they index a table, so a broken
 * record is reported and not followed.
 */
#include "frontend/world_invariants.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <unordered_map>

#include "characters/derived_stats.h"
#include "field/model/location.h"
#include "field/model/places.h"
#include "frontend/save_files.h"
#include "frontend/save_load.h"
#include "items/gold_transfer.h"
#include "items/item_tables.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/government.h"
#include "state/items.h"
#include "state/location_code.h"
#include "state/map_objects.h"

// count rises for every violation, but only the first KEPT_LINES texts are stored, so a badly
// broken world cannot fill memory with messages. A text longer than 255 characters is cut.
void InvariantViolations::add(const char* format, ...) {
    ++count;
    if (static_cast<int>(lines.size()) >= KEPT_LINES) return;
    char line[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    lines.emplace_back(line);
}

// The other report's full count is added even when its texts no longer fit, so count may exceed
// the number of lines.
void InvariantViolations::merge(const char* what, const InvariantViolations& other) {
    count += other.count;
    for (const std::string& line : other.lines)
        if (static_cast<int>(lines.size()) < KEPT_LINES) lines.push_back(std::string(what) + ": " + line);
}

// With three violations and two kept texts this gives "3 violations: a; b; ...", the dots standing
// for texts that were dropped.
std::string InvariantViolations::summary() const {
    if (ok()) return "ok";
    std::string s = std::to_string(count) + (count == 1 ? " violation" : " violations");
    for (std::size_t k = 0; k < lines.size(); ++k) s += (k == 0 ? ": " : "; ") + lines[k];
    if (count > static_cast<int>(lines.size())) s += "; ...";
    return s;
}

namespace {

const char* container_name(int kind) {
    switch (kind) {
        case CONTAINER_OWN: return "own items";
        case CONTAINER_SHARED_BAG: return "shared bag";
        case CONTAINER_SHOP_STOCK: return "shop stock";
        case CONTAINER_PROVISIONS: return "provisions";
        default: return "?";
    }
}

// One listed item of character c's list `kind`; `listed_by` remembers who listed each row.
void check_listed_item(InvariantViolations& v, std::vector<int>& listed_by, int c, int kind, int item) {
    // 0 is an empty slot. The tests that follow go from range to free row to owner, each returning
    // early because the next one needs a usable row.
    if (item == 0) return;
    if (item < 1 || item > ITEM_LAST_ROW) {
        v.add("character %d's %s list item row %d, outside the table", c, container_name(kind), item);
        return;
    }
    const ItemRecord& it = g_items[item];
    if (it.type <= 0) {
        v.add("character %d's %s list item row %d, which is free", c, container_name(kind), item);
        return;
    }
    // The link is held on both sides: the list names the item, and the item names its container
    // kind and owner. Moving an item means changing both.
    if (get_container_kind(it) != kind || it.owner != c)
        v.add("character %d's %s list item %d, which lies in container %d of owner %d", c,
              container_name(kind), item, static_cast<int>(get_container_kind(it)), it.owner);
    // The first lister stays recorded, so later ones are reported against him. An item listed
    // twice by one character gives the same number twice.
    if (listed_by[item] != 0)
        v.add("item %d is listed by character %d and by character %d", item, listed_by[item], c);
    else
        listed_by[item] = c;
}

}  // namespace

InvariantViolations check_item_lists() {
    InvariantViolations v;
    // Shared by all characters and all their lists, which is what exposes an item lying in two
    // lists at once.
    std::vector<int> listed_by(ITEM_ROWS, 0);
    for (int c = 1; c <= CHARACTER_LAST; ++c) {
        const CharacterItemsRecord& r = g_character_items[c];
        for (int item : r.own) check_listed_item(v, listed_by, c, CONTAINER_OWN, item);
        for (int item : r.shared_bag) check_listed_item(v, listed_by, c, CONTAINER_SHARED_BAG, item);
        for (int item : r.shop_stock) check_listed_item(v, listed_by, c, CONTAINER_SHOP_STOCK, item);
        check_listed_item(v, listed_by, c, CONTAINER_PROVISIONS, r.food_stock);
        check_listed_item(v, listed_by, c, CONTAINER_PROVISIONS, r.medical_stock);
        // The counts are only held to their slot limits; they are not compared with the number of
        // filled slots.
        if (r.own_count < 0 || r.own_count > OWN_ITEM_SLOTS || r.bag_count < 0 ||
            r.bag_count > SHARED_BAG_SLOTS || r.stock_count < 0 || r.stock_count > SHOP_STOCK_SLOTS)
            v.add("character %d's list counts %d/%d/%d exceed their slots", c, r.own_count, r.bag_count,
                  r.stock_count);
    }
    return v;
}

InvariantViolations check_party_membership() {
    InvariantViolations v;
    // party_of[m] is the last party found to list character m, 0 while none has. If parties 3 and
    // 5 both list character 7, the scan of party 5 finds 3 there and reports the pair.
    std::vector<int> party_of(CHARACTER_ROWS, 0);
    for (int leader = 1; leader <= CHARACTER_LAST; ++leader) {
        const PartyRecord& p = g_parties[leader];
        for (int slot = 0; slot < PARTY_SLOTS; ++slot) {
            const int m = p.members[slot];
            if (m == 0) continue;
            if (!is_character_id(m)) {
                v.add("party %d slot %d names character %d, outside the table", leader, slot, m);
                continue;
            }
            if (party_of[m] != 0 && party_of[m] != leader)
                v.add("character %d is in parties %d and %d", m, party_of[m], leader);
            else if (party_of[m] == leader)
                v.add("character %d is listed twice in party %d", m, leader);
            party_of[m] = leader;
            // This runs from the list to the character only: someone whose party field names a
            // leader who does not list him is not reported.
            if (g_characters[m].party != leader)
                v.add("character %d is listed in party %d but his party is %d", m, leader,
                      g_characters[m].party);
        }
    }
    return v;
}

// Goes both ways: first from each walker row to its character, then from each character to his
// walker row. A link broken on one side only is thus still found.
InvariantViolations check_walkers() {
    InvariantViolations v;
    for (int row = 1; row <= MAP_OBJECT_LAST_ALLOCATED; ++row) {
        const MapObjectRecord& o = g_map_objects[row];
        // The millions of the code give the object's type; rows that are free or hold another type
        // of object are skipped.
        if (o.code <= 0 || o.code / 1000000 != MAP_OBJECT_CHARACTER) continue;
        const int c = o.link;
        if (!is_character_id(c)) {
            v.add("walker %d names character %d, outside the table", row, c);
            continue;
        }
        const CharacterRecord& ch = g_characters[c];
        if (ch.state == CHARACTER_STATE_EMPTY || ch.state == CHARACTER_STATE_GONE) {
            v.add("walker %d names character %d, whose row is in state %d", row, c, ch.state);
            continue;
        }
        if (ch.map_object != row)
            v.add("walker %d names character %d, whose walker is %d", row, c, ch.map_object);
        int wmap = 0, wkind = 0, wcell = 0, cmap = 0, ckind = 0, ccell = 0;
        decode_location(o.location, wmap, wkind, wcell);
        decode_location(ch.location, cmap, ckind, ccell);
        // Only map and kind must match, not the cell, so a walker may stand on another cell of the
        // map his character is on.
        if (wmap != cmap || wkind != ckind)
            v.add("walker %d of character %d stands at %d, off his map (he is at %d)", row, c, o.location,
                  ch.location);
    }
    for (int c = 1; c <= CHARACTER_LAST; ++c) {
        const int row = g_characters[c].map_object;
        // Row 0 means no walker. Characters in the gone state are still tested here, so a stale
        // row number left in such a record is reported.
        if (row == 0 || g_characters[c].state == CHARACTER_STATE_EMPTY) continue;
        if (row < 1 || row > MAP_OBJECT_LAST_ALLOCATED ||
            g_map_objects[row].code / 1000000 != MAP_OBJECT_CHARACTER || g_map_objects[row].link != c)
            v.add("character %d's walker row %d is not a walker naming him", c, row);
    }
    return v;
}

// A party counts once, through its leader, whose party field names himself; a leader with three
// followers adds 1 to the cell, not 4. The location is tested before anything looks up a cell by
// it.
bool is_counted_on_a_cell(int c) {
    const CharacterRecord& ch = g_characters[c];
    if (ch.party != c || c == OFFICER_STAND_IN_ID || !location_in_tables(ch.location)) return false;
    return !is_held_off_the_maps(ch);
}

// The party count is the lowest three decimal digits of terrain: 12003 would mean 3 parties. -1
// means there is no such cell, which differs from a cell with a count of 0.
int counted_parties_on(int location) {
    int map = 0, kind = 0, cell = 0;
    decode_location(location, map, kind, cell);
    const MapCell* m = location_in_tables(location) ? find_map_cell(map, kind, cell) : nullptr;
    return m == nullptr ? -1 : m->terrain % 1000;
}

int parties_standing_on(int location) {
    int n = 0;
    for (int c = 1; c <= CHARACTER_LAST; ++c)
        if (g_characters[c].location == location && is_counted_on_a_cell(c)) ++n;
    // Capped at 99 just as check_cell_occupancy caps its own figure, so that both give the same
    // number for a crowded cell.
    return n > 99 ? 99 : n;
}

InvariantViolations check_cell_occupancy() {
    InvariantViolations v;
    // Leaders are tallied by location in one pass, because calling parties_standing_on for each
    // cell would scan every character each time.
    std::unordered_map<int, int> expected;
    for (int c = 1; c <= CHARACTER_LAST; ++c)
        if (is_counted_on_a_cell(c)) ++expected[g_characters[c].location];
    auto compare = [&](int map, int kind, int cell, int code) {
        const MapCell* m = find_map_cell(map, kind, cell);
        if (m == nullptr) return;
        const int have = m->terrain % 1000;
        // Looked up with find, since indexing would add an entry for every empty cell.
        auto it = expected.find(code);
        int want = it == expected.end() ? 0 : it->second;
        if (want > 99) want = 99;
        if (have != want) v.add("cell %d counts %d parties, %d stand on it", code, have, want);
    };
    // The code passed along must be built the way locations are stored, or the tally is missed.
    // World cells are their own code; area map 3, cell 25 is 1030025; interior map 2, cell 7 is
    // 10020007.
    for (int cell = 0; cell < WORLD_MAP_CELLS; ++cell) compare(0, MAP_KIND_WORLD, cell, cell);
    for (int map = 1; map < AREA_PLACE_ROWS; ++map)
        for (int cell = 0; cell < AREA_MAP_CELLS; ++cell)
            compare(map, MAP_KIND_AREA, cell, 1000000 + map * 10000 + cell);
    for (int map = 1; map < INTERIOR_ROWS; ++map)
        for (int cell = 0; cell < INTERIOR_MAP_CELLS; ++cell)
            compare(map, MAP_KIND_INTERIOR, cell, 10000000 + map * 10000 + cell);
    return v;
}

InvariantViolations check_gold_and_stocks() {
    InvariantViolations v;
    for (int c = 1; c <= CHARACTER_LAST; ++c) {
        const CharacterRecord& ch = g_characters[c];
        if (ch.state == CHARACTER_STATE_EMPTY) continue;
        if (ch.gold < 0 || ch.gold > CHARACTER_GOLD_MAX) v.add("character %d holds %d Gold", c, ch.gold);
    }
    for (int place = 1; place < AREA_PLACE_ROWS; ++place) {
        const PlaceRecord& p = g_area_places[place];
        if (p.kind == 0) continue;
        if (p.gold < 0 || p.gold > PLACE_GOLD_MAX) v.add("place %d holds %d Gold", place, p.gold);
        const int resource = get_place_resource(place);
        // The lower bound is tested on the stored field and the upper one on what
        // get_place_resource returns.
        if (p.resource < 0 || resource > 999) v.add("place %d holds %d resource", place, resource);
    }
    return v;
}

InvariantViolations check_derived_stats() {
    InvariantViolations v;
    // A load computes every character's stats afresh and saves nothing of them: whatever that
    // computation would change now is a difference between the running and the loaded game.
    // Each character is computed as the load computes him, compared, and put back as he was
    // (his soldier unit included), so the check changes nothing.
    constexpr int STATS_INTS = sizeof(CharacterStatsRecord) / sizeof(int);
    static ArtRecord arts[ART_SLOTS];
    for (int c = 1; c <= CHARACTER_LAST; ++c) {
        if (g_characters[c].state <= 0) continue;
        const CharacterRecord record = g_characters[c];
        const CharacterStatsRecord stats = g_character_stats[c];
        // Only characters below ART_CHARACTER_ROWS have a row in g_arts; reading or restoring it
        // for the others would run past the table.
        const bool has_arts = c < ART_CHARACTER_ROWS;
        if (has_arts) std::memcpy(arts, g_arts[c], sizeof arts);
        const int unit = record.profile_id;
        // profile_id is a soldier unit only within 1 .. SOLDIER_UNIT_LAST. The unit is saved as
        // well, because computing a fighter's stats writes into it.
        const bool has_unit = unit >= 1 && unit <= SOLDIER_UNIT_LAST;
        const SoldierUnitRecord soldiers = has_unit ? g_soldier_units[unit] : SoldierUnitRecord{};

        compute_loaded_stats(c);
        // Run before the comparison, so whatever it changes counts as a difference too.
        update_combat_style(c);
        const char* what = nullptr;
        int at = -1;
        // Stops at the first difference, and the later comparisons run only while none is found,
        // so a character adds at most one violation.
        for (int k = 0; k < STATS_INTS && !what; ++k)
            if (g_character_stats[c][k] != stats[k]) what = "stats int", at = k;
        if (!what && std::memcmp(&g_characters[c], &record, sizeof record) != 0) what = "character record";
        if (!what && has_arts && std::memcmp(g_arts[c], arts, sizeof arts) != 0) what = "arts";
        if (!what && has_unit && std::memcmp(&g_soldier_units[unit], &soldiers, sizeof soldiers) != 0)
            what = "soldier unit";
        // at is set only for a stats difference, which can be shown with both values. This must
        // come before the restore below, which overwrites the fresh value.
        if (what && at >= 0)
            v.add("character %d: %s %d is %d, computed afresh %d", c, what, at, stats[at], g_character_stats[c][at]);
        else if (what)
            v.add("character %d: computing his stats afresh changes his %s", c, what);

        g_characters[c] = record;
        g_character_stats[c] = stats;
        if (has_arts) std::memcpy(g_arts[c], arts, sizeof arts);
        if (has_unit) g_soldier_units[unit] = soldiers;
    }
    return v;
}

// The order matters for the texts: all checks share one limit of kept lines, so many item
// violations can push out the later texts, though the total still includes them.
InvariantViolations check_world_invariants() {
    InvariantViolations v;
    v.merge("items", check_item_lists());
    v.merge("parties", check_party_membership());
    v.merge("walkers", check_walkers());
    v.merge("occupancy", check_cell_occupancy());
    v.merge("gold", check_gold_and_stocks());
    v.merge("stats", check_derived_stats());
    return v;
}
