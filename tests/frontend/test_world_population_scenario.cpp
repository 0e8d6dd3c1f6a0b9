// A new game on the sample world with a fixed seed: the template protagonist starts as an
// adventurer, and right after the world population every castle and town has its resident
// lord, officers and garrison, every top-level building its keeper (but the last house of
// each place), family houses their households, shops their stock, and row 0 of every table
// is as the world left it. Then the field at the start of the game is saved as a PNG.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "characters/character_tables.h"
#include "characters/map_actors.h"
#include "characters/sprites.h"
#include "field/scene/entering.h"
#include "field/scene/map_views.h"
#include "field/model/place_hierarchy.h"
#include "frontend/new_game.h"
#include "frontend/protagonist_editor.h"
#include "frontend/protagonist_settings.h"
#include "frontend/registry.h"
#include "frontend/world_population.h"
#include "items/shop_stock.h"
#include "kit_headless.h"
#include "shell/run_state.h"
#include "shell/scene_background.h"
#include "shell/settings.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/government.h"
#include "state/items.h"
#include "state/map_objects.h"
#include "support/sample_world.h"

namespace {

namespace fs = std::filesystem;

constexpr int SHOP_STOCK_CONTAINER = 3;

bool is_castle_or_town(int p) {
    const int kind = g_area_places[p].kind;
    return kind == PLACE_KIND_CASTLE || kind == PLACE_KIND_TOWN;
}

// Counts unit rows, not men. The last four decimal digits of type_owner name the owner, and a
// garrison's owner is GARRISON_OWNER_BASE plus the place's row.
int garrison_size(int place) {
    int n = 0;
    for (int u = 1; u <= SOLDIER_UNIT_LAST; ++u)
        n += g_soldier_units[u].type_owner != 0 &&
             g_soldier_units[u].type_owner % 10000 == GARRISON_OWNER_BASE + place;
    return n;
}

// The number of garrison units expected of a place. A castle counts one step above its rank: a
// castle of rank 2 is tier 3 and needs 24, while a town of rank 2 stays in the lowest band with
// 16. From tier 7 on it is 35.
int tier_size(int place) {
    const int tier = g_area_places[place].rank + (g_area_places[place].kind == PLACE_KIND_CASTLE ? 1 : 0);
    return tier < 3 ? 16 : (tier <= 6 ? 24 : 35);
}

// Takes the interior's row out of a location code built as 10000000 + interior * 10000 + cell, so
// 10120463 gives 12. Smaller codes lie on an area map and give 0, which callers read as "not
// inside a building".
int interior_of(int code) { return code >= 10000000 ? (code - 10000000) / 10000 : 0; }

// Counts item rows with a positive type that belong to the keeper and whose container has the shop
// stock value in its millions part. Goods the keeper holds in another kind of container don't
// count.
int shop_stock_of(int keeper) {
    int n = 0;
    for (int item = 1; item <= ITEM_LAST_ROW; ++item)
        n += g_items[item].type > 0 && g_items[item].owner == keeper &&
             millions_part(g_items[item].container) == SHOP_STOCK_CONTAINER;
    return n;
}

// Row 0 of the tables the population writes, as the world left them.
struct RowZero {
    CharacterRecord character;
    CharacterOriginRecord origin;
    PlaceRecord place, interior;
    PlaceEconomyRecord economy;
    SoldierUnitRecord unit;
    ItemRecord item;
    MapObjectRecord object;
    FollowerListRecord followers;
    // The first eight ints of the row, as a sample of it.
    int relation_row[8];
    void take() {
        character = g_characters[0];
        origin = g_character_origins[0];
        place = g_area_places[0];
        interior = g_interiors[0];
        economy = g_place_economy[0];
        unit = g_soldier_units[0];
        item = g_items[0];
        object = g_map_objects[0];
        followers = g_followers[0];
        std::memcpy(relation_row, g_relations[0], sizeof relation_row);
    }
    // Takes a second snapshot and compares raw bytes, so a change in any copied record is noticed,
    // but the result doesn't tell which table it was in.
    bool same() const {
        RowZero now;
        now.take();
        return std::memcmp(this, &now, sizeof now) == 0;
    }
};
// Kept at namespace scope because the step trace's lambda captures nothing: the test fills these
// before the set-up and check_population reads them in the middle of it.
RowZero g_row_zero;
bool g_checked = false;
// The owner of each building as the world's files gave it, before the population.
std::vector<int> g_owner_before;

// The state right after populate_world: the set-up calls step 8 next.
void check_population() {
    // Set before the first assertion, since a failed ASSERT leaves this function early and the
    // checks would otherwise look as if they had never been run.
    g_checked = true;
    EXPECT_TRUE(g_row_zero.same()) << "row 0 of a table changed";

    const CharacterRecord& hero = g_characters[PLAYER_CHARACTER];
    EXPECT_EQ(character_job(hero), JOB_ADVENTURER);
    const int hero_building = g_interiors[interior_of(hero.home)].building_kind;
    EXPECT_TRUE(hero_building == BUILDING_TYPE_TAVERN || hero_building == BUILDING_TYPE_INN_TAVERN);

    int places = 0;
    for (int p = FIRST_TERRITORY_PLACE; p <= LAST_TERRITORY_PLACE; ++p) {
        if (!is_castle_or_town(p)) continue;
        ++places;
        SCOPED_TRACE(testing::Message() << "place " << p);
        const PlaceRecord& r = g_area_places[p];
        // ASSERT rather than EXPECT, because both ids are trusted as table rows from here on. A
        // failure ends check_population but not the test that called the set-up.
        ASSERT_TRUE(is_character_id(r.lord));
        ASSERT_TRUE(is_character_id(r.ruler));
        const CharacterRecord& lord = g_characters[r.lord];
        EXPECT_EQ(get_location_place(lord.home), p);
        EXPECT_EQ(lord.location, lord.home);
        const int job = character_job(lord);
        EXPECT_TRUE(job >= JOB_LORD && job <= JOB_MONARCH) << job;
        // A lord who rules the place himself has no master to compare; any other lord must serve
        // the ruler directly.
        if (r.lord != r.ruler) {
            EXPECT_EQ(character_master(lord), r.ruler);
        }
        EXPECT_EQ(garrison_size(p), tier_size(p));

        const bool castle = r.kind == PLACE_KIND_CASTLE;
        // Three officers, one more for a castle and one more under a corps leader or monarch: a
        // monarch's castle needs 5, a plain lord's town 3.
        const int target = 3 + (castle ? 1 : 0) + (job == JOB_CORPS_LEADER || job == JOB_MONARCH ? 1 : 0);
        EXPECT_GE(g_place_economy[p].officer_count, target);
        int officers = 0;
        // Starts at 2 to pass over the protagonist in row 1. Those counted serve this lord
        // directly and have their home in this place; a row with age_sex of 0 or less is unused.
        for (int c = 2; c <= CHARACTER_LAST; ++c) {
            const CharacterRecord& ch = g_characters[c];
            const int j = character_job(ch);
            if (ch.age_sex <= 0 || (j != JOB_OFFICER && j != JOB_SOLDIER) || character_master(ch) != r.lord)
                continue;
            if (get_location_place(ch.home) != p) continue;
            ++officers;
            const int in = interior_of(ch.home);
            const int type = g_interiors[in].building_kind;
            if (castle) {
                // A castle's men live in barracks or out in a settlement. In the second case the
                // home is an area map code, 1000000 + place * 10000 + cell, so 1700100 means place
                // 70. In a town the hall is the one home accepted.
                EXPECT_TRUE(in == 0 ? g_area_places[(ch.home - 1000000) / 10000].kind == PLACE_KIND_SETTLEMENT
                                    : type == BUILDING_TYPE_BARRACKS)
                    << c;
            } else {
                EXPECT_EQ(type, BUILDING_TYPE_HALL) << c;
            }
        }
        EXPECT_GE(officers + 1, target);  // the lord counts among the officers
    }
    // Without a minimum, a world in which no castle or town was found would pass the loop above
    // unchecked.
    EXPECT_GE(places, 8);

    // Keepers: every top-level building that takes one, but the last house of each place.
    int last_house[AREA_PLACE_ROWS] = {};
    // Later rows overwrite earlier ones, so each place ends with its highest house row, and 0
    // means that it has no house.
    for (int i = FIRST_TERRITORY_PLACE; i <= INTERIOR_LAST; ++i)
        if (g_interiors[i].kind == INTERIOR_KIND_LODGING &&
            g_interiors[i].building_kind == BUILDING_TYPE_HOUSE)
            last_house[g_interiors[i].parent] = i;
    int families = 0, stocked = 0, empty_houses = 0;
    for (int i = FIRST_TERRITORY_PLACE; i <= INTERIOR_LAST; ++i) {
        const InteriorRecord& b = g_interiors[i];
        if (b.kind != INTERIOR_KIND_LODGING || b.parent_interior != 0) continue;
        SCOPED_TRACE(testing::Message() << "interior " << i << " type " << b.building_kind);
        const int type = b.building_kind;
        if (type == BUILDING_TYPE_HALL || type == BUILDING_TYPE_BARRACKS) continue;  // halls follow the place
        if (type == BUILDING_TYPE_HOUSE && last_house[b.parent] == i) {
            // The population gives the last house nobody; an owner the world's files gave it stays.
            EXPECT_EQ(b.lord, g_owner_before[i]);
            ++empty_houses;
            continue;
        }
        ASSERT_TRUE(is_character_id(b.lord));
        // Keepers with an id below the generated range may stand under another ruler, so the two
        // fields are compared for generated keepers alone.
        if (b.lord >= FIRST_GENERATED_CHARACTER) {
            EXPECT_EQ(b.ruler, b.lord);
        }
        const CharacterRecord& keeper = g_characters[b.lord];
        EXPECT_EQ(interior_of(keeper.home), i);
        EXPECT_GT(keeper.map_object, 0);
        if (is_shop_job(character_job(keeper)) && b.lord != PLAYER_CHARACTER) {
            EXPECT_GT(shop_stock_of(b.lord), 0) << "keeper " << b.lord;
            ++stocked;
        }
        // A family is demanded from age 25 up; a younger keeper of a family house may still be
        // single. The marriage must be recorded on both sides and the couple must share the house.
        if (b.household == HOUSEHOLD_FAMILY && character_age(keeper) > 24) {
            const int spouse = character_spouse(keeper);
            ASSERT_TRUE(is_character_id(spouse));
            EXPECT_EQ(character_spouse(g_characters[spouse]), b.lord);
            EXPECT_NE(character_sex(g_characters[spouse]), character_sex(keeper));
            EXPECT_EQ(interior_of(g_characters[spouse].home), i);
            // Parents are packed as keeper * 10000 + spouse, with the keeper first: keeper 512 and
            // spouse 513 give 5120513. Any matching child will do, and the last one found is kept.
            int child = 0;
            for (int c = FIRST_GENERATED_CHARACTER; c <= CHARACTER_LAST; ++c)
                if (g_characters[c].age_sex > 0 && g_characters[c].parents == b.lord * 10000 + spouse)
                    child = c;
            EXPECT_GT(child, 0);
            EXPECT_EQ(interior_of(g_characters[child].home), i);
            ++families;
        }
    }
    EXPECT_GE(stocked, 10);
    int places_with_houses = 0;
    for (int house : last_house) places_with_houses += house > 0;
    // The loop must have met exactly one last house for each place that has houses.
    EXPECT_EQ(empty_houses, places_with_houses);
    EXPECT_GE(families, 1);

    // Each registered character (but the protagonist) came in once and was given a post in
    // a castle or town.
    for (int slot = 1; slot <= REGISTRY_SLOTS; ++slot) {
        const RegistryIndexEntry& e = g_registry_index[slot];
        // Skips empty slots and the protagonist's own entry, whose character sits outside the
        // generated rows searched below.
        if (e.serial <= 0 || e.serial == hero.serial) continue;
        int found = 0, copies = 0;
        for (int c = FIRST_GENERATED_CHARACTER; c <= CHARACTER_LAST; ++c) {
            if (g_characters[c].age_sex > 0 && g_characters[c].serial == e.serial &&
                g_characters[c].created_time == e.created_time) {
                found = c;
                ++copies;
            }
        }
        SCOPED_TRACE(testing::Message() << "registry slot " << slot);
        // Exactly one copy rules out both a character left behind and one brought in twice. Serial
        // and creation time must both match for a row to count.
        EXPECT_EQ(copies, 1);
        if (found == 0) continue;
        const int place = get_location_place(g_characters[found].home);
        EXPECT_TRUE(place > 0 && is_castle_or_town(place));
        const int job = character_job(g_characters[found]);
        if (job == JOB_OFFICER || job == JOB_SOLDIER) {
            EXPECT_EQ(character_master(g_characters[found]), g_area_places[place].lord);
        }
    }
}

class WorldPopulationScenario : public ::testing::Test {
  protected:
    test_support::SampleWorld world_;
    void SetUp() override {
        headless::reset();
        // Skipping in SetUp also keeps the test body from running, so a machine without the sample
        // files reports a skip, not a failure.
        if (!world_.open(false)) GTEST_SKIP() << "no sample world under " << fs::current_path() / "game";
        g_settings[SETTING_NO_POINTER_MOVE] = 1;
    }
    // The trace is global; left in place, it would run these checks during another test's new
    // game.
    void TearDown() override { g_new_game_step_trace = nullptr; }
};

TEST_F(WorldPopulationScenario, NewGameFillsEveryPostOfTheSampleWorld) {
    // The template protagonist of row 1 as an adventurer, homed in the first town's inn.
    int town = 0;
    for (int p = FIRST_TERRITORY_PLACE; p <= LAST_TERRITORY_PLACE && town == 0; ++p)
        if (g_area_places[p].kind == PLACE_KIND_TOWN) town = p;
    ASSERT_GT(town, 0);
    copy_character(SCRATCH_CHARACTER, PLAYER_CHARACTER);
    g_characters[SCRATCH_CHARACTER].home = find_interior_cell(0, BUILDING_TYPE_INN_TAVERN, town);
    // This code becomes the protagonist's home, so a first town without such an inn stops the test
    // here.
    ASSERT_GT(g_characters[SCRATCH_CHARACTER].home, 0);
    apply_protagonist_settings({0, 0});

    // The seed must stay ahead of set_up_new_game, with no other random draws in between, or a
    // different population would come out.
    SeedRand(2828);
    // Both snapshots have to be taken before the set-up starts writing to the tables.
    g_row_zero.take();
    g_owner_before.assign(INTERIOR_LAST + 1, 0);
    for (int i = 0; i <= INTERIOR_LAST; ++i) g_owner_before[i] = g_interiors[i].lord;
    g_checked = false;
    g_new_game_step_trace = [](int step) {
        if (step == 8) check_population();
    };
    set_up_new_game(0);
    // Fails if the trace never reached step 8, which would otherwise let the test pass with
    // nothing checked.
    EXPECT_TRUE(g_checked);

    // The field at the start: the protagonist in the inn with its keeper and lodgers.
    EXPECT_EQ(g_screen_mode, SCREEN_INTERIOR);
    headless::fill_back(0);
    SetDrawScreen(DX_SCREEN_BACK);
    draw_scene_background();
    ASSERT_TRUE(
        headless::save_back_png((world_.screens() / "world_population_new_game.png").string().c_str()));

    // The first family house with a household, seen as the protagonist walks in.
    int house = 0;
    for (int i = FIRST_TERRITORY_PLACE; i <= INTERIOR_LAST && house == 0; ++i) {
        const int keeper = g_interiors[i].lord;
        // Asks for a spouse as well, since a family house with a young keeper may hold no family
        // to show.
        if (g_interiors[i].household == HOUSEHOLD_FAMILY && is_character_id(keeper) &&
            character_spouse(g_characters[keeper]) > 0)
            house = i;
    }
    ASSERT_GT(house, 0);
    CharacterRecord& hero = g_characters[PLAYER_CHARACTER];
    // Column 15 of row 14 on a map 32 cells wide, which is cell 463.
    constexpr int ARRIVAL = 15 + 14 * 32;
    hero.location = 10000000 + house * 10000 + ARRIVAL;
    // The position is held in the character's record, these two globals and the map object. All
    // are moved together before the sprites, camera, object list and walls are brought up to date,
    // so that the picture shows the new room.
    g_player_location = hero.location;
    g_current_interior = house;
    set_actor_location(hero.map_object, MAP_KIND_INTERIOR, ARRIVAL, house);
    refresh_visible_sprites();
    center_camera_on(PLAYER_CHARACTER, MAP_KIND_INTERIOR);
    rebuild_map_object_list(g_player_location);
    rebuild_cell_walls();
    headless::fill_back(0);
    SetDrawScreen(DX_SCREEN_BACK);
    draw_scene_background();
    ASSERT_TRUE(
        headless::save_back_png((world_.screens() / "world_population_family_house.png").string().c_str()));
}

}  // namespace
