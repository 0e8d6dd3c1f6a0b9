// Residents that are taken away: a place's figures made afresh over the ones it already has,
// and loaded figures that cannot keep their slot.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

#include "government/residents.h"
#include "kit_headless.h"
#include "state/field.h"
#include "state/government.h"
#include "state/map_objects.h"

namespace {

constexpr int TOWN = 60;
constexpr int CASTLE = 61;
constexpr int cell_at(int x, int y) { return y * WORLD_MAP_WIDTH + x; }

class ResidentsReplaced : public ::testing::Test {
  protected:
    void SetUp() override { clear_tables(); }
    void TearDown() override { clear_tables(); }
    static void clear_tables() {
        headless::reset();
        std::memset(g_world_cells, 0, sizeof g_world_cells);
        std::memset(g_map_objects, 0, sizeof g_map_objects);
        std::memset(g_area_places, 0, sizeof g_area_places);
        std::memset(g_place_residents, 0, sizeof g_place_residents);
    }
    // A rank-3 place (32 slots) on (x, y) with plains all round; Popul 3000 and every
    // development value 1500: 3 population figures and 2 of each other kind, 13 in all.
    static void make_place(int place, int kind, int x, int y) {
        PlaceRecord& p = g_area_places[place];
        p.kind = kind;
        p.rank = 3;
        p.site = cell_at(x, y);
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                g_world_cells[p.site + dx + dy * WORLD_MAP_WIDTH].terrain = 1000000;
        p.population = 3000 * 10000;
        p.commerce_food = 1500 * 10000 + 1500;
        p.industry_magic = 1500 * 10000 + 1500;
        p.medical_security = 1500 * 10000;
    }
    static bool is_figure_of(const MapObjectRecord& o, int place) {
        return map_object_class(o) == MAP_OBJECT_RESIDENT && o.link == place;
    }
    static int figures(int place) {
        int n = 0;
        for (const MapObjectRecord& o : g_map_objects) n += is_figure_of(o, place) ? 1 : 0;
        return n;
    }
    // The rows of the place's figures, in row order.
    static std::vector<int> figure_rows(int place) {
        std::vector<int> rows;
        for (int row = 1; row < MAP_OBJECT_ROWS; ++row)
            if (is_figure_of(g_map_objects[row], place)) rows.push_back(row);
        return rows;
    }
    // One figure per slot, each on a laid-out slot whose mark is the kind its picture shows,
    // and as many of each kind as the place asks for.
    static void expect_in_line(int place) {
        std::set<int> slots;
        int taken[RESIDENT_KINDS] = {};
        for (int s = 0; s < RESIDENT_SLOTS; ++s) {
            const int mark = millions_part(g_place_residents[place][s]);
            if (mark >= 1 && mark <= RESIDENT_KINDS) ++taken[mark - 1];
        }
        for (const MapObjectRecord& o : g_map_objects) {
            if (!is_figure_of(o, place)) continue;
            const int s = o.extra - 1;
            ASSERT_GE(s, 0);
            ASSERT_LT(s, 32);
            EXPECT_TRUE(slots.insert(s).second) << "two figures on slot " << s;
            const int kind = millions_part(g_place_residents[place][s]) - 1;
            const int picture = map_object_picture(o);
            if (kind <= RESIDENT_KIND_COMMERCE) {
                EXPECT_GE(picture, 17) << "slot " << s;
                EXPECT_LE(picture, 28) << "slot " << s;
            } else {
                constexpr int PICTURES[RESIDENT_KINDS] = {0, 0, 29, 47, 48, 49};
                EXPECT_EQ(picture, PICTURES[kind]) << "slot " << s;
            }
        }
        int asked = 0;
        for (int kind = 0; kind < RESIDENT_KINDS; ++kind) {
            EXPECT_EQ(taken[kind], resident_target(place, kind)) << "kind " << kind;
            asked += resident_target(place, kind);
        }
        EXPECT_EQ(static_cast<int>(slots.size()), asked);
    }
};

TEST_F(ResidentsReplaced, MadeAfreshTheOldFiguresOfThePlaceOnTheWorldMapGo) {
    make_place(TOWN, PLACE_KIND_TOWN, 200, 200);
    make_place(CASTLE, PLACE_KIND_CASTLE, 400, 200);
    spawn_place_residents(TOWN);
    spawn_place_residents(CASTLE);
    ASSERT_EQ(figures(TOWN), 13);
    const std::vector<int> old_rows = figure_rows(TOWN);
    // A walker whose link happens to be the place's row, and a town figure off the world map.
    const int walker = 70000;
    g_map_objects[walker].code = MAP_OBJECT_CHARACTER * 1000000;
    g_map_objects[walker].link = TOWN;
    g_map_objects[walker].location = cell_at(200, 200);
    const int away = walker + 1;
    g_map_objects[away] = g_map_objects[old_rows[0]];
    g_map_objects[away].location = -1;
    const MapObjectRecord walker_before = g_map_objects[walker];
    const MapObjectRecord away_before = g_map_objects[away];
    const int castle = figures(CASTLE);

    spawn_place_residents(TOWN);
    // The thirteen old figures went, thirteen new ones stand on their own slots.
    EXPECT_EQ(figures(TOWN), 13 + 1);  // the one off the map stays
    EXPECT_EQ(std::memcmp(&g_map_objects[walker], &walker_before, sizeof walker_before), 0);
    EXPECT_EQ(std::memcmp(&g_map_objects[away], &away_before, sizeof away_before), 0);
    g_map_objects[away].code = 0;  // it shares a slot number with a new figure
    expect_in_line(TOWN);
    EXPECT_EQ(figures(CASTLE), castle);
    expect_in_line(CASTLE);

    // A place with no usable cell round it lays out no slot and keeps its figures.
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) g_world_cells[cell_at(400 + dx, 200 + dy)].terrain = 5000000;
    spawn_place_residents(CASTLE);
    EXPECT_EQ(figures(CASTLE), castle);
}

TEST_F(ResidentsReplaced, LoadedFiguresThatCannotKeepTheirSlotAreMadeAgainOnce) {
    make_place(TOWN, PLACE_KIND_TOWN, 200, 200);
    make_place(CASTLE, PLACE_KIND_CASTLE, 400, 200);
    spawn_place_residents(TOWN);
    spawn_place_residents(CASTLE);
    ASSERT_EQ(figures(TOWN), 13);
    const std::vector<int> rows = figure_rows(TOWN);
    const int castle = figures(CASTLE);

    // A load in a new run brings the figures back without the table, and some of them are
    // out of place: one shares its slot with an earlier figure, one stands on a slot that is
    // not laid out, one on no slot at all and one shows a picture of no kind.
    std::memset(g_place_residents, 0, sizeof g_place_residents);
    const int doubled = rows[5], on_unlaid = rows[6], on_none = rows[7], no_kind = rows[8];
    g_map_objects[doubled].extra = g_map_objects[rows[0]].extra;
    g_map_objects[on_unlaid].extra = 40;
    g_map_objects[on_none].extra = 0;
    g_map_objects[no_kind].picture = 5 * 1000000;
    const MapObjectRecord first_before = g_map_objects[rows[0]];

    respawn_all_residents();
    EXPECT_EQ(figures(TOWN), 13);
    expect_in_line(TOWN);
    EXPECT_EQ(std::memcmp(&g_map_objects[rows[0]], &first_before, sizeof first_before), 0);
    EXPECT_EQ(figures(CASTLE), castle);
    expect_in_line(CASTLE);

    // Brought in line once, the next entry changes nothing.
    respawn_all_residents();
    EXPECT_EQ(figures(TOWN), 13);
    expect_in_line(TOWN);
}

}  // namespace
