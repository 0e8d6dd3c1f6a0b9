// The daily routine on small hand-made places: bedtimes by age, waking, lodging and the
// inn night, meal hours, hall and home seats, the tavern, own food, the idle walk and the
// idle facing.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "shell/settings.h"
#include "shell/settings_words.h"
#include "state/government.h"
#include "state/talk.h"
#include "state/world_ai.h"
#include "talk/talk_fixture.h"
#include "world_ai/daily_routine.h"

namespace {

using namespace talk_test;

constexpr int TOWN = 60;    // a town (area map 60)
constexpr int INN = 41;     // its inn-tavern
constexpr int HOUSE = 42;   // a house
constexpr int HALL = 43;    // its official hall (type 8)
constexpr int TAVERN = 44;  // a plain tavern
constexpr int CASTLE = 80;  // a castle
constexpr int SETTLE = 81;  // its settlement, where the hall is
constexpr int NPC = 20;     // leads a party of three: NPC, NPC + 1, NPC + 2
constexpr int KEEPER = 30;  // keeps the inn-tavern
constexpr int OTHER = 31;   // someone else
constexpr int BED = 500;    // NPC's bed in the house
constexpr int GUEST_BED = 501;
constexpr int FOOD_TYPES[] = {29, 109, 106, 113, 114, 115, 118};
constexpr int CHEAP_FOOD = 120, DEAR_FOOD = 121;

constexpr int inside(int map, int cell) { return 10000000 + map * 10000 + cell; }
constexpr int area(int map, int cell) { return 1000000 + map * 10000 + cell; }
constexpr int icell(int x, int y) { return x + y * 32; }
constexpr int acell(int x, int y) { return x + y * 64; }

struct Walk {
    int character, target, mode;
};
std::vector<Walk> g_walks;

class DailyRoutine : public TalkTest {
  protected:
    void SetUp() override {
        TalkTest::SetUp();
        g_walks.clear();
        g_daily_walk_trace = [](int c, int t, int m) { g_walks.push_back({c, t, m}); };
        for (int m : {TOWN, CASTLE, SETTLE}) std::memset(g_area_cells[m], 0, sizeof g_area_cells[m]);
        for (int b : {INN, HOUSE, HALL, TAVERN})
            std::memset(g_interior_cells[b], 0, sizeof g_interior_cells[b]);
        std::memset(g_place_interiors, 0, sizeof g_place_interiors);
        std::memset(g_tasks, 0, sizeof g_tasks);
        // No walking routes on these maps: a loaded world's routes would set the walkers on
        // their way, and a walking character's routine waits for his arrival.
        for (int m : {TOWN, CASTLE, SETTLE})
            std::memset(&g_area_route_nodes[m], 0, sizeof g_area_route_nodes[m]);
        for (int b : {INN, HOUSE, HALL, TAVERN})
            std::memset(&g_interior_route_nodes[b], 0, sizeof g_interior_route_nodes[b]);
        for (int cell = 0; cell < AREA_MAP_CELLS; ++cell)
            for (int m : {TOWN, CASTLE, SETTLE}) g_area_cells[m][cell].tiles[0] = 180000000;
        for (int cell = 0; cell < INTERIOR_MAP_CELLS; ++cell)
            for (int b : {INN, HOUSE, HALL, TAVERN}) g_interior_cells[b][cell].tiles[0] = 180000000;

        g_area_places[TOWN].kind = PLACE_KIND_TOWN;
        g_area_places[CASTLE].kind = PLACE_KIND_CASTLE;
        g_area_places[SETTLE].kind = PLACE_KIND_SETTLEMENT;
        g_area_places[SETTLE].parent = CASTLE;
        building(INN, 14, KEEPER, icell(15, 11));
        building(HOUSE, 0, NPC, icell(15, 11));
        building(HALL, 8, OTHER, icell(15, 11));
        building(TAVERN, 6, OTHER, icell(15, 11));
        const int list[] = {HOUSE, INN, HALL, TAVERN};
        for (int k = 0; k < 4; ++k) g_place_interiors[TOWN][k] = list[k];

        for (int c : {NPC, NPC + 1, NPC + 2}) {
            items_test::make_character(c, NPC);
            set_character_age_sex(g_characters[c], 30, 80, 0);
            g_characters[c].home = inside(HOUSE, icell(20, 8));
            g_characters[c].location = inside(HOUSE, icell(20, 8));
        }
        g_parties[NPC].members[0] = NPC;
        g_parties[NPC].members[1] = NPC + 1;
        g_parties[NPC].members[2] = NPC + 2;
        g_parties[NPC].count = 3;
        for (int c : {KEEPER, OTHER}) {
            items_test::make_character(c);
            set_character_age_sex(g_characters[c], 40, 80, 0);
        }
        g_characters[KEEPER].home = inside(INN, icell(15, 11));
        g_characters[KEEPER].location = inside(INN, icell(15, 11));
        g_characters[KEEPER].job = JOB_INN * 1000000;

        g_map_objects[BED].code = 1018000;
        g_map_objects[BED].location = inside(HOUSE, icell(4, 3));
        g_character_stats[NPC].bed = BED;
        for (int t : FOOD_TYPES) food_type(t, 20), g_item_types[t].bonus_hp = 200;
        food_type(CHEAP_FOOD, 5);
        food_type(DEAR_FOOD, 80);
        g_clock_hour = 12;
    }
    void TearDown() override {
        g_daily_walk_trace = nullptr;
        std::memset(g_place_interiors, 0, sizeof g_place_interiors);
        std::memset(g_tasks, 0, sizeof g_tasks);
        TalkTest::TearDown();
    }
    // A food type of one portion.
    static void food_type(int row, int value) {
        items_test::define_type(row, ITEM_KIND_FOOD, value);
        g_item_types[row].durability = 1001001;
    }
    static void building(int row, int type, int owner, int door) {
        InteriorRecord& b = g_interiors[row];
        b.kind = 4;
        b.parent = TOWN;
        b.building_kind = type;
        b.lord = owner;
        b.members[0] = door * 10000;
    }
    static void seat(int map, int kind, int cell) {
        MapCell* c = kind == MAP_KIND_AREA ? &g_area_cells[map][cell] : &g_interior_cells[map][cell];
        c->tiles[0] = 180000000 + 198000;
    }
    static void occupy(int map, int kind, int cell) {
        MapCell* c = kind == MAP_KIND_AREA ? &g_area_cells[map][cell] : &g_interior_cells[map][cell];
        c->terrain += 1;
    }
    static void needs(int c, int hunger, int sleepiness) {
        set_character_needs(g_characters[c], hunger, sleepiness);
    }
    static int activity(int c) { return character_activity(g_characters[c]); }
    static int last_target() { return g_walks.empty() ? 0 : g_walks.back().target; }
    static bool ate(int c) { return g_character_stats[c].countdown == MEAL_REST_TICKS; }
};

// ---------------------------------------------------------------- sleep

TEST_F(DailyRoutine, BedtimeByAgeHourSleepinessAndInjury) {
    struct Case {
        int age, hour, sleepiness, injury;
        bool bed;
    };
    const Case cases[] = {
        {30, 23, 100, 0, false}, {30, 23, 180, 0, true}, {30, 0, 0, 0, true},   {30, 7, 0, 0, false},
        {12, 22, 0, 0, true},    {12, 21, 0, 0, false},  {13, 22, 0, 0, false}, {65, 23, 0, 0, true},
        {64, 23, 0, 0, false},   {65, 6, 0, 0, false},   {65, 5, 0, 0, true},   {30, 12, 0, 3, true},
    };
    for (const Case& k : cases) {
        CharacterRecord& c = g_characters[NPC];
        set_character_age_sex(c, k.age, 90, 0);
        set_character_status(c, STATUS_INJURY, k.injury);
        needs(NPC, 0, k.sleepiness);
        set_character_activity(c, ACTIVITY_IDLE);
        c.location = inside(HOUSE, icell(5, 3));  // beside the bed
        g_clock_hour = k.hour;
        const int result = go_to_sleep(NPC);
        EXPECT_EQ(result, k.bed ? 1 : 0) << k.age << " at " << k.hour;
        if (!k.bed) continue;
        // He lies down on the cell below the bed and the party sleeps with him.
        EXPECT_EQ(c.location, inside(HOUSE, icell(4, 4))) << k.age << " at " << k.hour;
        for (int m : {NPC, NPC + 1, NPC + 2}) EXPECT_EQ(activity(m), ACTIVITY_EATING) << k.age;
    }
}

TEST_F(DailyRoutine, WalksToAFarBedAndLeavesOthersAlone) {
    g_clock_hour = 1;
    g_characters[NPC].location = inside(HOUSE, icell(20, 8));
    EXPECT_EQ(go_to_sleep(NPC), 1);
    ASSERT_EQ(g_walks.size(), 1u);
    EXPECT_EQ(g_walks[0].target, inside(HOUSE, icell(4, 3)));
    EXPECT_EQ(g_walks[0].mode, 1);

    // Not for the player, a follower, a template, a walker on a planned step, a division row.
    g_player = NPC;
    EXPECT_EQ(go_to_sleep(NPC), 0);
    g_player = LEADER;
    EXPECT_EQ(go_to_sleep(NPC + 1), 0);
    g_characters[NPC].kind = CHARACTER_KIND_TEMPLATE;
    EXPECT_EQ(go_to_sleep(NPC), 0);
    g_characters[NPC].kind = CHARACTER_KIND_PERSON;
    set_character_activity(g_characters[NPC], ACTIVITY_ROUTE);
    EXPECT_EQ(go_to_sleep(NPC), 0);
    set_character_activity(g_characters[NPC], ACTIVITY_IDLE);
    g_tasks[7].code = TASK_KIND_DIVISION_MEMBER * 1000000;
    g_characters[NPC].task = 7;
    EXPECT_EQ(go_to_sleep(NPC), 0);
    EXPECT_EQ(g_walks.size(), 1u);
}

TEST_F(DailyRoutine, OnAMarchThePartyCampsAndTheTurnGoesOn) {
    g_clock_hour = 2;
    g_characters[NPC].march_state = 10000;
    g_characters[NPC].location = 5000;
    EXPECT_EQ(go_to_sleep(NPC), 0);
    for (int m : {NPC, NPC + 1, NPC + 2}) EXPECT_EQ(activity(m), ACTIVITY_ASLEEP);
    EXPECT_TRUE(g_walks.empty());
}

TEST_F(DailyRoutine, SleepersWakeOutsideTheirNightOnceRested) {
    struct Case {
        int age, hour, sleepiness, injury, task_kind;
        bool awake;
    };
    const Case cases[] = {
        {30, 7, 30, 0, 0, true},    {30, 7, 31, 0, 0, false},   {30, 6, 0, 0, 0, false},
        {65, 6, 0, 0, 0, true},     {12, 6, 0, 0, 0, false},    {30, 9, 0, 2, 0, false},
        {30, 2, 200, 5, 181, true}, {30, 2, 200, 0, 180, true},
    };
    for (const Case& k : cases) {
        CharacterRecord& c = g_characters[NPC];
        set_character_age_sex(c, k.age, 90, 0);
        set_character_status(c, STATUS_INJURY, k.injury);
        needs(NPC, 0, k.sleepiness);
        g_tasks[7].code = k.task_kind * 1000000;
        c.task = k.task_kind > 0 ? 7 : 0;
        g_clock_hour = k.hour;
        EXPECT_EQ(set_party_activity(ACTIVITY_EATING, NPC), k.awake ? 0 : 1) << k.age << " at " << k.hour;
        for (int m : {NPC, NPC + 1, NPC + 2})
            EXPECT_EQ(activity(m), k.awake ? ACTIVITY_IDLE : ACTIVITY_EATING) << k.age << " at " << k.hour;
    }
    // A follower's row is left alone.
    set_character_activity(g_characters[NPC + 1], ACTIVITY_IDLE);
    set_party_activity(ACTIVITY_ASLEEP, NPC + 1);
    EXPECT_EQ(activity(NPC + 1), ACTIVITY_IDLE);
}

// ---------------------------------------------------------------- lodging

TEST_F(DailyRoutine, AnInnNightIsPaidOnceWithWhatTheGuestHas) {
    g_clock_hour = 1;
    g_characters[NPC].home = inside(HOUSE, icell(20, 8));
    g_characters[NPC].location = inside(INN, icell(20, 8));
    g_character_stats[NPC].bed = 0;  // no bed of his own: he lodges
    g_map_objects[GUEST_BED].code = 1004000;
    g_map_objects[GUEST_BED].location = inside(INN, icell(8, 4));
    for (int k = 3; k < PARTY_SLOTS; ++k)
        items_test::make_character(NPC + k, NPC), g_parties[NPC].members[k] = NPC + k;

    EXPECT_EQ(go_to_sleep(NPC), 1);
    EXPECT_EQ(g_map_objects[GUEST_BED].link, NPC);  // claimed
    EXPECT_EQ(last_target(), inside(INN, icell(8, 5)));

    // On the cell below the bed: ten heads cost 550, but 400 is all the guest has.
    g_characters[NPC].location = inside(INN, icell(8, 5));
    g_characters[NPC].gold = 400;
    g_characters[KEEPER].gold = 1000;
    EXPECT_EQ(go_to_sleep(NPC), 1);
    for (int k = 0; k < PARTY_SLOTS; ++k) {
        EXPECT_EQ(activity(NPC + k), ACTIVITY_ASLEEP);
        EXPECT_EQ(g_characters[NPC + k].location, inside(INN, icell(8, 5)));
    }
    EXPECT_EQ(g_characters[NPC].gold, 0);
    EXPECT_EQ(g_characters[KEEPER].gold, 1400);

    // The same night is not paid again; the idle routine clears the mark in the morning.
    set_party_activity(ACTIVITY_IDLE, NPC);
    g_characters[NPC].gold = 5000;
    find_lodging(NPC);
    EXPECT_EQ(g_characters[NPC].gold, 5000);
    g_clock_hour = 8;
    needs(NPC, 0, 0);
    set_party_activity(ACTIVITY_IDLE, NPC);
    run_idle_routine(NPC);
    EXPECT_EQ(ten_thousands_pair(g_characters[NPC].talk_flags), 0);

    // At 300 Gold or less the night is free, and still counts as paid.
    g_characters[NPC].gold = 300;
    find_lodging(NPC);
    EXPECT_EQ(g_characters[NPC].gold, 300);
    EXPECT_EQ(g_characters[KEEPER].gold, 1400);
    EXPECT_EQ(ten_thousands_pair(g_characters[NPC].talk_flags), 1);
}

TEST_F(DailyRoutine, LodgingOnTheWorldMapAndInPlaces) {
    g_clock_hour = 1;
    g_character_stats[NPC].bed = 0;
    CharacterRecord& c = g_characters[NPC];
    // Castles and towns within 48 cells of a traveller on the world map; the nearest wins.
    g_area_places[TOWN].site = 300 * 1024 + 540;
    g_area_places[CASTLE].site = 300 * 1024 + 520;
    c.location = 300 * 1024 + 500;
    find_lodging(NPC);
    EXPECT_EQ(last_target(), 300 * 1024 + 520);
    c.location = 300 * 1024 + 450;  // 70 cells from the castle
    g_walks.clear();
    find_lodging(NPC);
    EXPECT_TRUE(g_walks.empty());
    EXPECT_EQ(activity(NPC), ACTIVITY_RESTING);  // sleeps in the open where he stands

    // In a town he heads for its inn's door.
    set_party_activity(ACTIVITY_IDLE, NPC);
    c.location = area(TOWN, acell(20, 30));
    find_lodging(NPC);
    EXPECT_EQ(last_target(), inside(INN, icell(15, 11)));
    // A place without an inn does not keep him up all night: he sleeps where he stands.
    g_place_interiors[TOWN][1] = HALL;
    g_walks.clear();
    find_lodging(NPC);
    EXPECT_TRUE(g_walks.empty());
    EXPECT_EQ(activity(NPC), ACTIVITY_RESTING);
}

TEST_F(DailyRoutine, BuildingsOfAKindWithInnsAndTavernsMatchingTheInnTavern) {
    EXPECT_EQ(find_building_of_kind(TOWN, 5), INN);
    EXPECT_EQ(find_building_of_kind(TOWN, 6), INN);
    EXPECT_EQ(find_building_of_kind(TOWN, 8), HALL);
    EXPECT_EQ(find_building_of_kind(TOWN, 10), 0);
    g_place_interiors[TOWN][1] = 5000;  // a bad row is passed over
    EXPECT_EQ(find_building_of_kind(TOWN, 6), TAVERN);
    EXPECT_EQ(find_building_of_kind(-1, 6), 0);
    EXPECT_EQ(find_building_of_kind(700, 6), 0);
}

// ---------------------------------------------------------------- meals

TEST_F(DailyRoutine, MealHoursForLeadersAndHungerAtAnyHour) {
    seat(HOUSE, MAP_KIND_INTERIOR, icell(20, 8));  // his home cell is a seat
    g_characters[NPC].gold = 0;                    // no tavern
    needs(NPC + 2, 400, 0);
    struct Case {
        int character, hunger, hour;
        bool eats;
    };
    const Case cases[] = {
        {NPC, 100, 12, true}, {NPC, 100, 10, false}, {NPC, 180, 10, true},  {NPC, 90, 12, false},
        {NPC, 100, 6, true},  {NPC, 100, 21, true},  {NPC, 100, 22, false}, {NPC + 1, 100, 12, false},
    };
    for (const Case& k : cases) {
        g_character_stats[k.character].countdown = 0;
        needs(k.character, k.hunger, 0);
        g_clock_hour = k.hour;
        const int result = consider_meal(k.character);
        EXPECT_EQ(result, k.eats ? 1 : 0) << k.character << " " << k.hunger << " at " << k.hour;
        EXPECT_EQ(ate(k.character), k.eats) << k.character << " " << k.hunger << " at " << k.hour;
    }
    // The meal fed the whole party.
    EXPECT_LT(character_hunger(g_characters[NPC + 2]), 400);
}

TEST_F(DailyRoutine, HallSeatsForTheLordAndHisOfficers) {
    const int LORD = NPC, OFFICER = OTHER;
    g_area_places[CASTLE].lord = LORD;
    g_characters[LORD].home = area(SETTLE, acell(32, 10));
    g_characters[LORD].location = area(CASTLE, acell(32, 20));
    g_characters[OFFICER].home = area(SETTLE, acell(40, 10));
    g_characters[OFFICER].location = area(SETTLE, acell(40, 10));
    needs(LORD, 100, 0);
    needs(OFFICER, 100, 0);

    // From the castle's streets the lord walks to the hall's entry, then to his seat.
    EXPECT_EQ(consider_meal(LORD), 0);  // the castle map is no hall: tavern or home, none here
    EXPECT_EQ(eat_at_hall(LORD, SETTLE), 1);
    EXPECT_EQ(last_target(), area(SETTLE, HALL_ENTRY_CELL));
    g_characters[LORD].location = area(SETTLE, HALL_ENTRY_CELL);
    EXPECT_EQ(consider_meal(LORD), 1);
    EXPECT_EQ(last_target(), area(SETTLE, HALL_LORD_SEAT));
    g_characters[LORD].location = area(SETTLE, HALL_LORD_SEAT);
    EXPECT_EQ(consider_meal(LORD), 1);
    EXPECT_TRUE(ate(LORD));

    // Officers take the first hall seat that is free or their own.
    occupy(SETTLE, MAP_KIND_AREA, HALL_SEATS[0]);
    occupy(SETTLE, MAP_KIND_AREA, HALL_SEATS[1]);
    EXPECT_EQ(consider_meal(OFFICER), 1);
    EXPECT_EQ(last_target(), area(SETTLE, HALL_SEATS[2]));
    g_characters[OFFICER].location = area(SETTLE, HALL_SEATS[2]);
    occupy(SETTLE, MAP_KIND_AREA, HALL_SEATS[2]);
    EXPECT_EQ(consider_meal(OFFICER), 1);
    EXPECT_TRUE(ate(OFFICER));

    // Every seat taken: no hall meal; away from the home place: none either.
    for (int s : HALL_SEATS) occupy(SETTLE, MAP_KIND_AREA, s);
    g_characters[OFFICER].location = area(SETTLE, acell(40, 10));
    EXPECT_EQ(eat_at_hall(OFFICER, SETTLE), 0);
    g_characters[OFFICER].location = area(TOWN, acell(40, 10));
    EXPECT_EQ(eat_at_hall(OFFICER, SETTLE), 0);
}

TEST_F(DailyRoutine, HomeSeatsAndTheFaultOfNoSeat) {
    CharacterRecord& c = g_characters[NPC];
    c.gold = 0;
    needs(NPC, 300, 0);
    // No seat at home: the home meal gives up the turn and his own food feeds him.
    const int bread = create_item(CHEAP_FOOD, NPC, CREATE_ITEM_OWN);
    g_items[bread].bonus_hp = 150;
    EXPECT_EQ(eat_at_home(NPC), 0);
    EXPECT_EQ(consider_meal(NPC), 0);
    EXPECT_EQ(character_hunger(c), 150);

    // The first free seat of the home map, walked to, then eaten at.
    needs(NPC, 150, 0);
    seat(HOUSE, MAP_KIND_INTERIOR, icell(6, 6));
    seat(HOUSE, MAP_KIND_INTERIOR, icell(9, 6));
    occupy(HOUSE, MAP_KIND_INTERIOR, icell(6, 6));
    EXPECT_EQ(eat_at_home(NPC), 1);
    EXPECT_EQ(last_target(), inside(HOUSE, icell(9, 6)));
    c.location = inside(HOUSE, icell(9, 6));
    occupy(HOUSE, MAP_KIND_INTERIOR, icell(9, 6));
    EXPECT_EQ(eat_at_home(NPC), 1);
    EXPECT_TRUE(ate(NPC));

    // In an official hall only the dining rows count, and not the owner's seats.
    c.home = inside(HALL, icell(20, 8));
    c.location = inside(HALL, icell(20, 8));
    seat(HALL, MAP_KIND_INTERIOR, icell(20, 3));  // outside columns 2..11
    seat(HALL, MAP_KIND_INTERIOR, icell(3, 8));   // above rows 9..14
    seat(HALL, MAP_KIND_INTERIOR, icell(5, 12));  // a dining seat
    EXPECT_EQ(eat_at_home(NPC), 1);
    EXPECT_EQ(last_target(), inside(HALL, icell(5, 12)));
}

// The world tick gathers each home map's meal-tile cells once: the seat it finds must be the
// one the walk over the whole map finds, as seats fill and free and as tiles are laid.
TEST_F(DailyRoutine, HomeSeatSearchInTheTickScopeFollowsSeatsAndTiles) {
    CharacterRecord& c = g_characters[NPC];
    c.gold = 0;
    needs(NPC, 150, 0);
    seat(HOUSE, MAP_KIND_INTERIOR, icell(6, 6));
    seat(HOUSE, MAP_KIND_INTERIOR, icell(9, 6));
    const MealSeatScope scope;
    EXPECT_EQ(eat_at_home(NPC), 1);
    EXPECT_EQ(last_target(), inside(HOUSE, icell(6, 6)));
    occupy(HOUSE, MAP_KIND_INTERIOR, icell(6, 6));
    EXPECT_EQ(eat_at_home(NPC), 1);
    EXPECT_EQ(last_target(), inside(HOUSE, icell(9, 6)));
    occupy(HOUSE, MAP_KIND_INTERIOR, icell(9, 6));
    EXPECT_EQ(eat_at_home(NPC), 0);
    // A seat laid while the scope lives counts once the tiles are reported changed.
    seat(HOUSE, MAP_KIND_INTERIOR, icell(3, 7));
    note_map_tiles_changed();
    EXPECT_EQ(eat_at_home(NPC), 1);
    EXPECT_EQ(last_target(), inside(HOUSE, icell(3, 7)));
}

// The gathered cells outlive the scope: a seat laid in between is found once reported, and
// the verifying mode stops at one laid without a report.
TEST_F(DailyRoutine, HomeSeatCellsAreKeptFromScopeToScope) {
    CharacterRecord& c = g_characters[NPC];
    c.gold = 0;
    needs(NPC, 150, 0);
    seat(HOUSE, MAP_KIND_INTERIOR, icell(9, 6));
    {
        const MealSeatScope scope;
        EXPECT_EQ(eat_at_home(NPC), 1);
        EXPECT_EQ(last_target(), inside(HOUSE, icell(9, 6)));
    }
    seat(HOUSE, MAP_KIND_INTERIOR, icell(6, 6));
    note_map_tiles_changed();
    {
        const MealSeatScope scope;
        EXPECT_EQ(eat_at_home(NPC), 1);
        EXPECT_EQ(last_target(), inside(HOUSE, icell(6, 6)));
    }
    seat(HOUSE, MAP_KIND_INTERIOR, icell(3, 6));  // not reported
    EXPECT_DEATH(
        {
            g_meal_seat_verify = true;
            const MealSeatScope scope;
            eat_at_home(NPC);
        },
        "meal seats: map");
}

TEST_F(DailyRoutine, ReservedSeatsByBuildingType) {
    struct Case {
        int type, cell;
        bool owner, reserved;
    };
    const Case cases[] = {
        {5, 142, false, false}, {5, 143, false, true},  {5, 144, true, false},  {6, 143, false, true},
        {6, 145, false, true},  {6, 150, false, false}, {6, 143, true, false},  {6, 150, true, true},
        {8, 239, false, true},  {8, 240, true, false},  {8, 300, false, false}, {11, 111, false, true},
        {11, 112, true, false}, {14, 135, false, true}, {14, 334, false, true}, {14, 200, false, false},
        {14, 137, true, false}, {14, 334, true, true},  {4, 135, false, false},
    };
    for (const Case& k : cases) {
        g_interiors[TAVERN].building_kind = k.type;
        EXPECT_EQ(is_seat_reserved(TAVERN, k.cell, k.owner ? OTHER : NPC), k.reserved ? 1 : 0)
            << k.type << " " << k.cell << " " << k.owner;
    }
    EXPECT_EQ(is_seat_reserved(0, 143, NPC), 0);
    EXPECT_EQ(is_seat_reserved(INTERIOR_ROWS + 5, 143, NPC), 0);
}

TEST_F(DailyRoutine, TavernMealsForTravellersAtFiftyAHead) {
    CharacterRecord& c = g_characters[NPC];
    c.home = area(CASTLE, acell(30, 30));  // lives elsewhere
    c.location = area(TOWN, acell(30, 30));
    c.gold = 1000;
    g_clock_hour = 12;
    g_place_interiors[TOWN][1] = TAVERN;  // the tavern comes before the inn-tavern
    g_place_interiors[TOWN][3] = INN;
    EXPECT_EQ(eat_at_tavern(NPC), 1);
    ASSERT_FALSE(g_walks.empty());
    EXPECT_EQ(g_walks.back().target, inside(TAVERN, icell(15, 13)));  // two rows below the door cell
    EXPECT_EQ(g_walks.back().mode, 0);
    c.location = inside(TAVERN, icell(15, 13));
    EXPECT_EQ(eat_at_tavern(NPC), 1);
    EXPECT_EQ(c.gold, 850);  // three heads

    // Never before 7, short of 50 Gold, as a follower, or at home in the place.
    for (int hour : {0, 6}) {
        g_clock_hour = hour;
        EXPECT_EQ(eat_at_tavern(NPC), 0);
    }
    g_clock_hour = 12;
    c.gold = 49;
    EXPECT_EQ(eat_at_tavern(NPC), 0);
    c.gold = 1000;
    EXPECT_EQ(eat_at_tavern(NPC + 1), 0);
    c.home = inside(HOUSE, icell(20, 8));
    EXPECT_EQ(eat_at_tavern(NPC), 0);
}

TEST_F(DailyRoutine, AtTheTableFacingLunchBoxesAndRest) {
    CharacterRecord& c = g_characters[NPC];
    c.location = inside(HOUSE, icell(10, 6));
    c.map_object = 77;
    g_map_objects[77].code = 2000000;
    g_interior_cells[HOUSE][icell(9, 6)].terrain = 16000000;  // a table to his left
    g_clock_hour = 8;
    eat_at_table(NPC, 0);
    EXPECT_EQ(map_object_facing(g_map_objects[77]), 2);
    EXPECT_EQ(millions_part(c.talk_flags), 0);  // the facing is not held
    EXPECT_EQ(g_character_stats[NPC].countdown, MEAL_REST_TICKS);
    EXPECT_EQ(g_character_items[NPC].bag_count, 3);  // lunch packed for three

    // Six foods in the bag already, or outside 7 to 9: no lunch.
    for (int k = 0; k < 3; ++k) create_item(CHEAP_FOOD, NPC, CREATE_ITEM_SHARED_BAG);
    eat_at_table(NPC, 1);
    EXPECT_EQ(g_character_items[NPC].bag_count, 6);
    g_clock_hour = 10;
    const CharacterItemsRecord before = g_character_items[NPC];
    for (int item : before.shared_bag)
        if (item > 0) delete_item(item);
    eat_at_table(NPC, 1);
    EXPECT_EQ(g_character_items[NPC].bag_count, 0);
}

TEST_F(DailyRoutine, OwnFoodCheapestForOthersAndByOptionForThePlayer) {
    auto bag_food = [](int leader, int type, int value) {
        const int item = create_item(type, leader, CREATE_ITEM_SHARED_BAG);
        set_item_settled(g_items[item], 1);
        g_items[item].value = value;
        return item;
    };
    needs(NPC, 279, 0);
    bag_food(NPC, CHEAP_FOOD, 40);
    EXPECT_EQ(eat_own_food(NPC), 0);
    needs(NPC + 1, 280, 0);
    const int mid = g_character_items[NPC].shared_bag[0];
    const int cheap = bag_food(NPC, CHEAP_FOOD, 10);
    const int unsettled = create_item(CHEAP_FOOD, NPC, CREATE_ITEM_SHARED_BAG);
    g_items[unsettled].value = 1;
    EXPECT_EQ(eat_own_food(NPC + 1), 1);  // a member eats from his leader's bag
    EXPECT_EQ(g_items[cheap].type, 0);
    EXPECT_NE(g_items[mid].type, 0);

    // On a march the Food stock comes first.
    needs(NPC, 300, 0);
    const int stock = create_item(CHEAP_FOOD, 0, CREATE_ITEM_UNPLACED);
    g_character_items[NPC].food_stock = stock;
    g_characters[NPC].march_state = 10000;
    EXPECT_EQ(eat_own_food(NPC), 1);
    EXPECT_EQ(g_items[stock].type, 0);
    EXPECT_NE(g_items[mid].type, 0);

    // The player: option 1 the dearest, 2 the cheapest, 0 the first found; also when tired.
    g_parties[LEADER] = PartyRecord{};
    g_parties[LEADER].members[0] = LEADER;
    g_characters[LEADER].party = LEADER;
    needs(LEADER, 0, 0);
    g_character_stats[LEADER].current_st = 45;
    g_character_stats[LEADER].max_st = 90;
    const int snack = bag_food(LEADER, CHEAP_FOOD, 30);
    EXPECT_EQ(eat_own_food(LEADER), 0);
    g_character_stats[LEADER].current_st = 44;  // below half his ST
    EXPECT_EQ(eat_own_food(LEADER), 1);
    EXPECT_EQ(g_items[snack].type, 0);
    struct Case {
        int option, eaten;  // which of the three foods goes
    };
    for (const Case k : {Case{1, 2}, Case{2, 1}, Case{0, 0}}) {
        const int foods[3] = {bag_food(LEADER, CHEAP_FOOD, 30), bag_food(LEADER, CHEAP_FOOD, 10),
                              bag_food(LEADER, DEAR_FOOD, 90)};
        g_settings[SETTING_AUTO_MEAL] = k.option;
        needs(LEADER, 300, 0);
        EXPECT_EQ(eat_own_food(LEADER), 1);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(g_items[foods[i]].type == 0, i == k.eaten) << k.option << " " << i;
        for (int f : foods)
            if (g_items[f].type != 0) delete_item(f);
    }
}

// ---------------------------------------------------------------- idle

TEST_F(DailyRoutine, KeepersOnDutyWalkToTheirPost) {
    CharacterRecord& k = g_characters[KEEPER];
    k.location = inside(INN, icell(3, 3));
    g_clock_hour = 8;
    EXPECT_EQ(run_idle_routine(KEEPER), 1);
    EXPECT_EQ(k.link, inside(INN, icell(15, 11)));
    EXPECT_EQ(last_target(), inside(INN, icell(15, 11)));
    // Standing at the post he turns about and stays.
    k.location = k.link;
    EXPECT_EQ(run_idle_routine(KEEPER), 0);
    EXPECT_EQ(k.link, inside(INN, icell(15, 11)));
    // Off duty the post is dropped for an idle destination.
    g_clock_hour = 5;
    k.location = inside(INN, icell(3, 3));
    run_idle_routine(KEEPER);
    EXPECT_NE(k.link, 0);
    // Not while on a march or busy, nor for a follower.
    k.march_state = 10000;
    EXPECT_EQ(run_idle_routine(KEEPER), 0);
    k.march_state = 0;
    set_character_activity(k, ACTIVITY_WAITING);
    EXPECT_EQ(run_idle_routine(KEEPER), 0);
}

TEST_F(DailyRoutine, DestinationsDroppedAtNightUnderSiegeAndWhenBlocked) {
    CharacterRecord& c = g_characters[OTHER];
    c.home = area(TOWN, acell(20, 30));
    c.location = area(TOWN, acell(20, 30));
    g_characters[LEADER].location = area(TOWN, acell(10, 10));  // the player sees the town
    g_area_places[TOWN].light = 1000000;                        // open sky
    const int street = area(TOWN, acell(40, 30));

    // By day the destination holds; at night an open-sky one on the player's map goes.
    c.link = street;
    g_clock_hour = 12;
    EXPECT_EQ(run_idle_routine(OTHER), 1);
    EXPECT_EQ(c.link, street);
    g_clock_hour = 20;
    run_idle_routine(OTHER);
    EXPECT_EQ(c.link, c.home);  // a commoner's night destination is home

    // Under siege by day, standing on the town map, the street is dropped too.
    g_clock_hour = 12;
    g_place_economy[TOWN].under_siege = 1;
    c.link = street;
    run_idle_routine(OTHER);
    EXPECT_NE(c.link, street);
    g_place_economy[TOWN].under_siege = 0;

    // A blocking object on the destination drops it.
    c.link = street;
    g_map_objects[90].code = 998000000;
    g_area_cells[TOWN][acell(40, 30)].object = 90;
    run_idle_routine(OTHER);
    EXPECT_NE(c.link, street);
}

TEST_F(DailyRoutine, IdleFacingTowardTablesAndChairs) {
    CharacterRecord& c = g_characters[OTHER];
    c.location = inside(HOUSE, icell(10, 6));
    c.map_object = 78;
    g_map_objects[78].code = 2000000;
    g_interior_cells[HOUSE][icell(11, 6)].terrain = 16000000;  // a table to the right
    face_idle_direction(OTHER);
    EXPECT_EQ(map_object_facing(g_map_objects[78]), 3);
    // A chair above comes first in the order up, down, left, right: face down.
    g_map_objects[79].code = 1000000;
    g_map_objects[79].picture = 189000000;
    g_interior_cells[HOUSE][icell(10, 5)].object = 79;
    face_idle_direction(OTHER);
    EXPECT_EQ(map_object_facing(g_map_objects[78]), 1);
    // Nothing beside him: a random way, GetRand(3).
    c.location = inside(HOUSE, icell(20, 6));
    pin({2});
    face_idle_direction(OTHER);
    EXPECT_EQ(map_object_facing(g_map_objects[78]), 2);
    // A held facing and the player are left alone.
    c.talk_flags = 1000000;
    pin({0});
    face_idle_direction(OTHER);
    EXPECT_EQ(map_object_facing(g_map_objects[78]), 2);
}

}  // namespace

namespace {

TEST_F(DailyRoutine, InAFullInnTheGuestLiesDownWhereHeStandsInsteadOfWalkingAllNight) {
    g_clock_hour = 1;
    g_characters[NPC].home = inside(HOUSE, icell(20, 8));
    g_character_stats[NPC].bed = 0;
    g_map_objects[GUEST_BED].code = 1004000;
    g_map_objects[GUEST_BED].location = inside(INN, icell(8, 4));
    g_map_objects[GUEST_BED].link = KEEPER;  // taken
    g_characters[NPC].gold = 1000;

    // In the room with no bed free: he sleeps on his cell and pays his night; no walk to yet
    // another random cell.
    g_characters[NPC].location = inside(INN, icell(20, 8));
    EXPECT_EQ(go_to_sleep(NPC), 1);
    EXPECT_TRUE(g_walks.empty());
    EXPECT_EQ(activity(NPC), ACTIVITY_ASLEEP);
    EXPECT_EQ(g_characters[NPC].location, inside(INN, icell(20, 8)));
    EXPECT_LT(g_characters[NPC].gold, 1000);
}

}  // namespace
