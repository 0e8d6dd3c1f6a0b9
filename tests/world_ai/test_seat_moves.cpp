// A monarch whose seat lies far from the nearest enemy moves it to the castle of his own
// that lies nearest that enemy, when that brings him at least 30 cells closer; and he sends
// a lord of a safer place, with vassals enough, to hold his own place nearest the enemy.
#include <gtest/gtest.h>

#include "support/table_snapshot.h"

#include <cstring>

#include "field/model/forces.h"
#include "field/model/location.h"
#include "field/model/place_hierarchy.h"
#include "kit_headless.h"
#include "shell/message_log.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/government.h"
#include "world_ai/lord_decisions.h"
#include "world_ai/personnel_decisions.h"

namespace {

constexpr int MONARCH = 2990;
constexpr int ENEMY = 2991;
constexpr int OFFICER = 2992;  // the player: an officer of the monarch
constexpr int VASSAL = 2993;   // the monarch's lord at SAFE, with three vassals
constexpr int SMALL = 2994;    // the monarch's lord at SAFE_SMALL, with two
constexpr int HOME = 292;
constexpr int NEAR = 293;        // a castle of his own on the way to the enemy
constexpr int NEARER = 294;      // another, nearer still
constexpr int TOWN = 295;        // a town of his own next to the enemy: no seat
constexpr int FOE = 296;         // the enemy's castle
constexpr int SAFE = 297;        // a castle of the monarch's force far behind
constexpr int SAFE_SMALL = 298;  // another, less far
constexpr int SAFE_TOWN = 299;   // a town, less far still

constexpr int site(int x, int y) { return y * 1024 + x; }

using test_support::Snapshot;

class SeatMoves : public ::testing::Test {
  protected:
    Snapshot<CharacterRecord, CHARACTER_ROWS> characters{g_characters};
    Snapshot<CharacterStatsRecord, CHARACTER_ROWS> stats{g_character_stats};
    Snapshot<PlaceRecord, AREA_PLACE_ROWS> places{g_area_places};
    Snapshot<PlaceEconomyRecord, PLACE_ECONOMY_ROWS> economy{g_place_economy};
    Snapshot<int, RULER_LIST_SIZE> rulers{g_rulers};
    GameStateRecord saved_state = g_game_state;
    int saved_player = g_player;
    int saved_hour = g_clock_hour;
    LordDecisionContext context{};

    void SetUp() override {
        headless::reset();
        for (CharacterRecord& c : g_characters) c.state = 0;
        std::memset(g_area_places, 0, sizeof g_area_places);
        for (int c : {MONARCH, ENEMY, OFFICER, VASSAL, SMALL}) {
            g_characters[c] = CharacterRecord{};
            g_character_stats[c] = CharacterStatsRecord{};
            g_characters[c].state = CHARACTER_STATE_NORMAL;
            g_characters[c].party = c;
            g_characters[c].job = JOB_MONARCH * 1000000;
            g_characters[c].rank = RANK_KING * 1000000;
            g_character_stats[c].current_hp = 50;
        }
        g_characters[OFFICER].job = JOB_OFFICER * 1000000;
        g_characters[OFFICER].rank = RANK_KNIGHT * 1000000;
        g_characters[OFFICER].superiors = MONARCH * 10000;
        home(OFFICER, NEARER);
        home(MONARCH, HOME);
        for (int c : {VASSAL, SMALL}) {
            g_characters[c].job = JOB_LORD * 1000000;
            g_characters[c].rank = RANK_BARON * 1000000;
            g_characters[c].superiors = MONARCH * 10000;
        }
        g_character_stats[VASSAL].post_counts = 3 * 1000000;
        g_character_stats[SMALL].post_counts = 2 * 1000000;
        home(ENEMY, FOE);
        castle(HOME, MONARCH, 300, 300);
        castle(NEAR, MONARCH, 440, 300);
        castle(NEARER, MONARCH, 460, 300);
        castle(TOWN, MONARCH, 490, 300);
        g_area_places[TOWN].kind = PLACE_KIND_TOWN;
        castle(FOE, ENEMY, 500, 300);
        castle(SAFE, MONARCH, 200, 300);
        castle(SAFE_SMALL, MONARCH, 250, 300);
        g_area_places[SAFE].lord = VASSAL;
        g_area_places[SAFE_SMALL].lord = SMALL;
        home(VASSAL, SAFE);
        home(SMALL, SAFE_SMALL);
        std::memset(g_rulers, 0, sizeof g_rulers);
        g_rulers[0] = MONARCH;
        g_rulers[1] = ENEMY;
        g_relations[MONARCH][ENEMY] = make_relation_cell(500, FORCE_STATE_WAR, 0);
        g_relations[ENEMY][MONARCH] = make_relation_cell(500, FORCE_STATE_WAR, 0);
        g_player = OFFICER;
        clear_message_log();
        g_clock_hour = 10;
    }
    void TearDown() override {
        g_relations[MONARCH][ENEMY] = g_relations[ENEMY][MONARCH] = 0;
        g_game_state = saved_state;
        g_player = saved_player;
        g_clock_hour = saved_hour;
        headless::reset();
    }
    static void home(int c, int place) {
        g_characters[c].home = g_characters[c].location = 1000000 + place * 10000 + 100;
    }
    static void castle(int place, int ruler, int x, int y) {
        g_area_places[place].kind = PLACE_KIND_CASTLE;
        g_area_places[place].ruler = g_area_places[place].lord = ruler;
        g_area_places[place].site = site(x, y);
        g_place_economy[place] = PlaceEconomyRecord{};
    }
    void make_context() {
        context = LordDecisionContext{};
        context.actor = MONARCH;
        context.home_place = get_location_place(g_characters[MONARCH].home);
        context.force_ruler = get_force_ruler(MONARCH);
        context.job = JOB_MONARCH;
        context.res_budget = 300;
    }
    // Where the monarch's seat went: the player, who lives at NEARER, is told of a move there
    // or away from where he lives. (The fixture has no map cells to give the monarch a new
    // home on, so the move is seen by its message.)
    static int seat() {
        for (int row = 0; row < MESSAGE_LOG_LINES; ++row)
            if (std::strcmp(g_message_log[row], "上司が本拠を移転しました。") == 0) return NEARER;
        return HOME;
    }
};

TEST_F(SeatMoves, TheSeatMovesToTheOwnCastleNearestTheEnemy) {
    make_context();
    int enemy = 0, d = 0;
    find_nearest_enemy_place(context, HOME, enemy, d);
    ASSERT_EQ(enemy, FOE);
    ASSERT_EQ(d, 200);
    decide_seat_move(context);
    EXPECT_EQ(seat(), NEARER);
}

TEST_F(SeatMoves, TheSeatStaysUnlessTheMoveGainsThirtyCellsOnAFarEnemy) {
    struct Case {
        const char* what;
        int foe_x;     // the enemy castle's x: home lies at 300
        int nearer_x;  // the nearer castle's x; NEAR is moved out of reach
        int moved_to;
    };
    const Case cases[] = {
        {"gains exactly 30", 400, 330, NEARER},
        {"gains 29", 400, 329, HOME},
        {"enemy at 100", 400, 360, NEARER},
        {"enemy nearer than 100", 399, 360, HOME},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        g_area_places[NEAR].site = site(300, 300);
        g_area_places[TOWN].site = site(300, 300);
        g_area_places[FOE].site = site(c.foe_x, 300);
        g_area_places[NEARER].site = site(c.nearer_x, 300);
        make_context();
        decide_seat_move(context);
        EXPECT_EQ(seat(), c.moved_to);
    }
}

TEST_F(SeatMoves, NoMoveWithoutAnEnemyOutOfHoursOrOnAMarch) {
    struct Case {
        const char* what;
        int state, hour, march_state;
    };
    const Case cases[] = {
        {"at peace, on good terms", FORCE_STATE_NEUTRAL, 10, 0},
        {"out of hours", FORCE_STATE_WAR, 17, 0},
        {"on a march", FORCE_STATE_WAR, 10, 1000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        g_relations[MONARCH][ENEMY] = make_relation_cell(500, c.state, 0);
        g_relations[ENEMY][MONARCH] = make_relation_cell(500, c.state, 0);
        g_clock_hour = c.hour;
        g_characters[MONARCH].march_state = c.march_state;
        make_context();
        decide_seat_move(context);
        EXPECT_EQ(seat(), HOME);
    }
}

TEST_F(SeatMoves, ALordWithVassalsEnoughIsSentFromSafetyToTheFrontier) {
    // The frontier is the town next to the enemy; the lord of the smaller household, though
    // nearer, has too few vassals.
    make_context();
    decide_territory_transfer(context);
    EXPECT_EQ(g_area_places[TOWN].lord, VASSAL);
    EXPECT_EQ(g_area_places[SAFE].lord, MONARCH);  // the monarch takes back what he left
    EXPECT_EQ(g_area_places[SAFE_SMALL].lord, SMALL);
}

TEST_F(SeatMoves, ACastleOnTheFrontierIsNotHandedToTheLordOfATown) {
    // Without the town the frontier is the nearer castle; a town lord nearer still to the
    // enemy than SAFE, but behind the frontier, is passed over for it.
    g_area_places[TOWN] = PlaceRecord{};
    castle(SAFE_TOWN, MONARCH, 280, 300);
    g_area_places[SAFE_TOWN].kind = PLACE_KIND_TOWN;
    g_area_places[SAFE_TOWN].lord = SMALL;
    g_area_places[SAFE_SMALL] = PlaceRecord{};
    home(SMALL, SAFE_TOWN);
    g_character_stats[SMALL].post_counts = 3 * 1000000;
    make_context();
    decide_territory_transfer(context);
    EXPECT_EQ(g_area_places[NEARER].lord, VASSAL);
    EXPECT_EQ(g_area_places[SAFE_TOWN].lord, SMALL);
}

TEST_F(SeatMoves, NoLordIsSentFromAPlaceNearerTheEnemyThanTheFrontier) {
    // The only lord with vassals enough sits nearer the enemy than the frontier town does.
    castle(SAFE, MONARCH, 495, 300);
    g_area_places[SAFE].lord = VASSAL;
    make_context();
    decide_territory_transfer(context);
    EXPECT_EQ(g_area_places[TOWN].lord, MONARCH);
    EXPECT_EQ(g_area_places[SAFE].lord, VASSAL);
}

}  // namespace
