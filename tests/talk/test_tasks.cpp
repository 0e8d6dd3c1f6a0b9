// The task engine on a small world: deleting rows, the player's list, the status of running
// tasks by kind, the hourly pass, payment and reputation of completed tasks, aborts with
// their penalties and gift returns, the texts of every kind and the missions' defaults.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "characters/relations.h"
#include "field/field_test_support.h"
#include "field/model/places.h"
#include "items/item_ops.h"
#include "items/item_tables.h"
#include "items/items_fixture.h"
#include "kit_headless.h"
#include "shell/message_log.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/government.h"
#include "state/items.h"
#include "state/talk.h"
#include "talk/mission_tasks.h"
#include "talk/task_texts.h"
#include "talk/tasks.h"

namespace {

// The cast are fixed rows of the character table. SetUp gives them their jobs, ranks and
// superiors, and tests that need more people (31, 90, 91) set those rows up themselves.
constexpr int PLAYER = 1;
constexpr int RULER = 30;
constexpr int LORD = 40;
constexpr int CLIENT = 60;
constexpr int NPC = 70;
constexpr int CASTLE = 50;
constexpr int TOWN = 52;
constexpr int VILLAGE_AREA = 300;  // neither castle nor town
// Unlike the place rows around it, this indexes g_interiors; its parent is the town, so codes
// built on it read as being in リーベの町.
constexpr int HALL = 80;           // the town's hall interior
constexpr int DUNGEON = 310;
constexpr int FLOOR = 311;

// Packs a place row and a map cell into one location: TOWN with cell 100 gives 1000000 + 520000 +
// 100 = 1520100. The cell must stay below 10000 or it spills into the place digits.
int area_code(int place, int cell) { return 1000000 + place * 10000 + cell; }
// Same packing for an interior, marked by the leading 10000000: HALL with cell 302 gives 10800302.
int interior_code(int interior, int cell) { return 10000000 + interior * 10000 + cell; }

class Tasks : public ::testing::Test {
  protected:
    field_test::GameFolder folder_;

    // Rebuilds the world from nothing. StatusByKind also calls this between its cases, so state a
    // test depends on has to be reset here and not assumed to be fresh from program start.
    void SetUp() override {
        items_test::clear_item_world();
        std::memset(g_tasks, 0, sizeof g_tasks);
        std::memset(g_task_titles, 0, sizeof g_task_titles);
        std::memset(g_task_texts, 0, sizeof g_task_texts);
        // A deleted row's text is expected to read the same as row 0's, so this has to be set
        // again after the table is wiped.
        std::strcpy(g_task_texts[0], "？");
        std::memset(g_parties, 0, sizeof g_parties);
        std::memset(g_place_economy, 0, sizeof g_place_economy);
        std::memset(g_place_names, 0, sizeof g_place_names);
        std::memset(g_interior_names, 0, sizeof g_interior_names);
        clear_message_log();
        // The tests count these sounds through played(): 95 for a revealed lair, 96 for a failed
        // quest, 101 for a cleared one and 102 for an objective that was reached.
        field_test::load_effects({95, 96, 101, 102, 103});
        g_player = PLAYER;
        g_relations[RULER][31] = g_relations[31][RULER] = 0;  // neither allied nor at war
        g_new_hour = 0;
        g_stop_pass_time = 0;
        for (int c : {PLAYER, RULER, LORD, CLIENT, NPC, 2, 3, 4, 5}) person(c, 0);
        g_characters[RULER].job = JOB_MONARCH * 1000000;
        g_characters[LORD].job = JOB_LORD * 1000000;
        // A character's master sits in the ten-thousands digits: RULER 30 becomes 300000. The
        // missions below depend on this chain, since one from somebody who is not the taker's
        // master counts as impossible.
        g_characters[LORD].superiors = RULER * 10000;
        g_characters[RULER].rank = RANK_KING * 1000000;
        g_characters[LORD].rank = RANK_KING * 1000000;  // takes no master's share of merit
        place(CASTLE, PLACE_KIND_CASTLE, "アルヴェン城");
        place(TOWN, PLACE_KIND_TOWN, "リーベの町");
        place(VILLAGE_AREA, PLACE_KIND_DUNGEON, "森");
        place(DUNGEON, PLACE_KIND_DUNGEON, "北の洞窟");
        place(FLOOR, PLACE_KIND_DUNGEON, "北の洞窟地下");
        // The lord is also the giver of the town's development orders; taking the town from him
        // makes a running order impossible.
        g_area_places[TOWN].lord = LORD;
        g_interiors[HALL].parent = TOWN;
        g_interiors[HALL].kind = 8;
        std::strcpy(g_interior_names[HALL], "領主宅");
        // Town missions are expected to report inside this same interior, at a cell of their own
        // (464 or 371) instead of 302.
        g_place_economy[TOWN].hall_location = interior_code(HALL, 302);
        // The castle's settlement lies on area row 51, not on CASTLE's own row 50, so a castle
        // mission's report post is expected on area 51.
        g_place_economy[CASTLE].settlement_location = area_code(51, 2207);
        // DevelopmentOrderEndsWhenItsValueReachesTheCap depends on this number: commerce of 2000
        // keeps an order running and 5000 ends it.
        g_place_economy[TOWN].commerce_cap = 5000;
        // The player: the lord's vassal living in the town.
        g_characters[PLAYER].superiors = LORD * 10000;
        g_characters[PLAYER].rank = RANK_KNIGHT * 1000000;
        g_characters[PLAYER].home = interior_code(HALL, 100);
        // The name the report text shows for a task whose report_to is 10021.
        std::strcpy(g_unit_type_names[21], "書記");
        std::strcpy(g_unit_type_names[102], "ゴブリン");
    }

    // Makes an officer with a merit of 5000 in the ten-thousands digits and 100 in the digits
    // below. The penalty tests compare achiev() with that 5000.
    static void person(int c, int leader) {
        items_test::make_character(c, leader);
        g_characters[c].job = JOB_OFFICER * 1000000;
        g_characters[c].merit_influence = 5000 * 10000 + 100;
        g_characters[c].rank = RANK_SERGEANT * 1000000;
        // Each person starts in the first slot of the party row with his own number; party() later
        // rewrites the leader's row and leaves the members' own rows as they are.
        g_parties[c].members[0] = c;
    }
    static void place(int row, int kind, const char* name) {
        g_area_places[row].kind = kind;
        // Dungeons belong to nobody; castles and towns get RULER.
        g_area_places[row].ruler = kind == PLACE_KIND_DUNGEON ? 0 : RULER;
        std::strcpy(g_place_names[row], name);
    }
    // A party led by `leader` of the given members (slot order).
    static void party(int leader, std::vector<int> members) {
        // Cleared first so that slots beyond the new member list hold 0 and not people from an
        // earlier party.
        std::memset(&g_parties[leader], 0, sizeof g_parties[leader]);
        int k = 0;
        for (int m : members) {
            g_parties[leader].members[k++] = m;
            g_characters[m].party = leader;
        }
        g_parties[leader].count = k;
    }
    // Writes a bare row directly, without the defaults of create_mission_task, and returns its
    // number so that the call can serve as an index. It does not link the taker: a test that looks
    // at g_characters[].task has to set it.
    static int task(int row, int kind, int taker, int client) {
        TaskRecord& t = g_tasks[row];
        std::memset(&t, 0, sizeof t);
        t.code = kind * 1000000;
        t.taker = taker;
        t.client = client;
        // No time limit. A value of 0 would mean that time has run out, which fails a taken quest
        // that is still unfinished.
        t.hours_left = -1;
        t.repute = 1010 * 100;  // Fame 0, Evil 0, merit 0
        std::snprintf(g_task_titles[row], TASK_TITLE_BYTES, "title%d", row);
        return row;
    }
    // Counts log rows containing the text anywhere, so a fragment such as "の目標を達成した。" matches
    // whatever the title is. A row with the text twice still counts once.
    static int logged(const char* text) {
        int n = 0;
        for (int row = 0; row < MESSAGE_LOG_LINES; ++row)
            if (std::strstr(g_message_log[row], text) != nullptr) ++n;
        return n;
    }
    static int played(int se) { return static_cast<int>(field_test::played_volumes(se).size()); }
    static int achiev(int c) { return character_achiev(g_characters[c]); }
    static int evil(int c) { return character_evil(g_characters[c]); }
    // Achiev and Evil of a twin of `c` after change_reputation (twin, 0, evil, merit, 0).
    static std::pair<int, int> twin_reputation(int c, int evil_grade, int merit_grade) {
        // Row 71 is borrowed and put back. The expected penalty comes from change_reputation
        // itself, so these tests check which grades an abort applies and not the formula behind
        // them. Call it before the abort, since it copies the character as he is at that moment.
        const CharacterRecord saved = g_characters[NPC + 1];
        g_characters[NPC + 1] = g_characters[c];
        change_reputation(NPC + 1, 0, evil_grade, merit_grade, REPUTATION_OWN);
        std::pair<int, int> out{achiev(NPC + 1), evil(NPC + 1)};
        g_characters[NPC + 1] = saved;
        return out;
    }
};

// ---------------------------------------------------------------- delete_task

TEST_F(Tasks, DeleteTaskUnlinksOnlyItsOwnTakerAndResetsTheRow) {
    task(5, TASK_KIND_PATROL, NPC, CLIENT);
    task(6, TASK_KIND_PATROL, 2, CLIENT);
    g_characters[NPC].task = 5;
    // Row 6 names character 2 as its taker, but his own link points to row 9. Deleting row 6 must
    // leave that link alone or he would lose a different task.
    g_characters[2].task = 9;  // linked to another row
    g_tasks[5].reserved[0] = 77;
    std::strcpy(g_task_texts[5], "old text");
    EXPECT_EQ(delete_task(5), 0);
    delete_task(6);
    EXPECT_EQ(g_characters[NPC].task, 0);
    EXPECT_EQ(g_characters[2].task, 9);
    EXPECT_EQ(g_tasks[5].code, 0);
    EXPECT_EQ(g_tasks[5].taker, 0);
    EXPECT_EQ(g_tasks[5].reserved[0], 77);  // ints 30 and 31 are never written
    EXPECT_STREQ(g_task_texts[5], "？");
    // Only the text is reset; the title of a deleted row stays until a new task overwrites it.
    EXPECT_STREQ(g_task_titles[5], "title5");
    delete_task(5);  // a free row is only cleared again
    EXPECT_EQ(g_tasks[5].code, 0);
    // Both numbers lie outside the usable rows 1 to TASK_LAST and must be ignored. Row 0 in
    // particular holds the placeholder text.
    delete_task(0);
    delete_task(TASK_LAST + 1);
    EXPECT_STREQ(g_task_texts[0], "？");
}

// Runs once with the parcel still flagged, when it goes with the task, and once sold, when it
// belongs to somebody else and must survive. A type other than 0 means that the item row is in
// use.
TEST_F(Tasks, DeleteTaskTakesTheParcelOnlyWhileItCarriesTheTaskFlag) {
    for (bool sold : {false, true}) {
        SCOPED_TRACE(sold);
        const int parcel = create_item(items_test::DOCUMENT, 0, CREATE_ITEM_TASK_DOCUMENT);
        ASSERT_GT(parcel, 0);
        task(3, TASK_KIND_COURIER, NPC, CLIENT);
        g_tasks[3].aux_code = 5001000;
        g_tasks[3].aux_id = parcel;
        if (sold) {
            // A sale is imitated by its two effects: the task flag is gone and the item has
            // another owner.
            set_task_item(g_items[parcel], 0);
            g_items[parcel].owner = CLIENT;
        }
        delete_task(3);
        EXPECT_EQ(g_items[parcel].type != 0, sold);
    }
}

TEST_F(Tasks, DeleteTaskMarksItsOwnSpawnedHuntTargetForRemoval) {
    const int boss = 90;
    const int other = 91;
    for (int c : {boss, other}) {
        person(c, 0);
        g_characters[c].kind = CHARACTER_KIND_TEMPORARY;
    }
    // The timer of a spawned target holds the task row it was made for. Here 4 matches row 4, so
    // deleting that row sets it to 9999; the other target holds 8 while its task is row 7, so it
    // keeps its 8.
    g_characters[boss].removal_timer = 4;
    g_characters[other].removal_timer = 8;  // spawned for another row
    task(4, TASK_KIND_CLEAR_LAIR, NPC, CLIENT);
    g_tasks[4].aux_code = 6001000;
    g_tasks[4].aux_id = 102;  // a unit type, never taken for a character
    g_tasks[4].hunt_target = boss;
    task(7, TASK_KIND_ERRAND_ROBBER_HUNT, NPC, CLIENT);
    g_tasks[7].hunt_target = other;
    // Character 102 exists as a row too. If delete_task read aux_id 102 as a character instead of
    // a unit type, this timer would change.
    g_characters[102].removal_timer = 0;
    delete_task(4);
    delete_task(7);
    EXPECT_EQ(g_characters[boss].removal_timer, 9999);
    EXPECT_EQ(g_characters[other].removal_timer, 8);
    EXPECT_EQ(g_characters[102].removal_timer, 0);
}

// A lair quest's treasure lies nowhere (no container, no owner) until its boss carries it; a
// quest that ends before the boss is beaten frees it. Carried by the boss (freed with him), on
// the map where a beaten boss dropped it, or once the boss is beaten (the row may hold another
// item by then), it stays.
TEST_F(Tasks, DeleteTaskFreesALairTreasureOnlyWhileItLiesNowhere) {
    // The treasure goes only in the first case, where container, owner and beaten are all 0. The
    // other three each change that state and must keep the item.
    struct Case {
        const char* what;
        int container, owner, beaten;
        bool freed;
    };
    for (const Case& c :
         {Case{"unplaced", 0, 0, 0, true}, Case{"carried by the boss", 5000000, 90, 0, false},
          Case{"dropped on the map", 6010000, 12, 0, false}, Case{"boss beaten", 0, 0, 1, false}}) {
        SCOPED_TRACE(c.what);
        const int treasure = create_item(items_test::HERB, 0, CREATE_ITEM_UNPLACED);
        ASSERT_GT(treasure, 0);
        g_items[treasure].container = c.container;
        g_items[treasure].owner = c.owner;
        task(4, TASK_KIND_CLEAR_LAIR, NPC, CLIENT);
        g_tasks[4].aux_code = 6001000;
        g_tasks[4].carried_item = treasure;
        g_tasks[4].target_beaten = c.beaten;
        delete_task(4);
        EXPECT_EQ(g_items[treasure].type == 0, c.freed);
        // A treasure that survived is removed by hand so that it does not stay in the world for
        // the next case.
        if (g_items[treasure].type != 0) delete_item(treasure);
    }
}

// ---------------------------------------------------------------- rebuild_player_task_list

TEST_F(Tasks, PlayerListHoldsTheFirstTenAndRevealsALairOnce) {
    // Twelve patrols on rows 20 to 31 plus the lair on row 3 make thirteen quests for ten places.
    // The list is filled in row order: 3, then 20 to 28, and 29 to 31 are left out. Row 4 belongs
    // to NPC and is skipped.
    for (int row = 20; row < 32; ++row) task(row, TASK_KIND_PATROL, PLAYER, CLIENT);
    task(3, TASK_KIND_CLEAR_LAIR, PLAYER, CLIENT);
    g_tasks[3].target = DUNGEON;
    task(4, TASK_KIND_PATROL, NPC, CLIENT);
    rebuild_player_task_list();
    EXPECT_EQ(g_player_task_list[0], 3);
    EXPECT_EQ(g_player_task_list[1], 20);
    EXPECT_EQ(g_player_task_list[9], 28);
    EXPECT_EQ(is_place_discovered(DUNGEON), 1);
    // The place is already discovered by now, so a second rebuild must not log the line or play
    // the sound again.
    rebuild_player_task_list();
    EXPECT_EQ(logged("北の洞窟の位置が判明しました。"), 1);
    EXPECT_EQ(played(95), 1);
}

// ---------------------------------------------------------------- check_task_status

struct StatusCase {
    // set_up receives row 5 already filled as a delivery of one herb, taken by NPC for CLIENT, and
    // changes just what its case needs. The lambdas capture nothing, so they convert to this plain
    // function pointer.
    const char* name;
    void (*set_up)(TaskRecord& t);
    int expected;
};

int own_herb(int c) { return create_item(items_test::HERB, c, CREATE_ITEM_OWN); }

const StatusCase STATUS_CASES[] = {
    {"delivery of one, held", [](TaskRecord& t) { own_herb(NPC); }, TASK_STATUS_REACHED},
    {"delivery, only item equipped", [](TaskRecord& t) { g_characters[NPC].equipment[0] = own_herb(NPC); },
     TASK_STATUS_RUNNING},
    {"delivery, only item locked", [](TaskRecord& t) { set_item_locked(g_items[own_herb(NPC)], 1); },
     TASK_STATUS_RUNNING},
    {"delivery of two from own items and the settled bag",
     [](TaskRecord& t) {
         // The amount is in the thousands digits: 5001000 asks for one item, 5002000 for two and
         // 5012000 for twelve.
         t.objective = 5002000;
         own_herb(NPC);
         set_item_settled(g_items[create_item(items_test::HERB, NPC, CREATE_ITEM_SHARED_BAG)], 1);
     },
     TASK_STATUS_REACHED},
    {"delivery of two, the bag's item unsettled",
     [](TaskRecord& t) {
         // The same two herbs as in the case before, but the one in the bag is not marked settled
         // and does not count, which leaves one of two.
         t.objective = 5002000;
         own_herb(NPC);
         create_item(items_test::HERB, NPC, CREATE_ITEM_SHARED_BAG);
     },
     TASK_STATUS_RUNNING},
    {"delivery still open on the board",
     [](TaskRecord& t) {
         t.taker = 0;
         // Zero hours would fail a taken quest; without a taker the time limit has no effect.
         t.hours_left = 0;
     },
     TASK_STATUS_RUNNING},
    {"courier, parcel flagged",
     [](TaskRecord& t) {
         t.code = TASK_KIND_COURIER * 1000000;
         t.aux_id = create_item(items_test::DOCUMENT, 0, CREATE_ITEM_TASK_DOCUMENT);
     },
     TASK_STATUS_RUNNING},
    {"courier, parcel sold",
     [](TaskRecord& t) {
         t.code = TASK_KIND_COURIER * 1000000;
         t.aux_id = create_item(items_test::DOCUMENT, 0, CREATE_ITEM_TASK_DOCUMENT);
         // The item row is still occupied here, so it is the missing task flag that fails the
         // quest. The next case covers the empty row.
         set_task_item(g_items[t.aux_id], 0);
     },
     TASK_STATUS_FAILED},
    {"courier, parcel row free",
     [](TaskRecord& t) {
         t.code = TASK_KIND_COURIER * 1000000;
         t.aux_id = 77;
     },
     TASK_STATUS_FAILED},
    {"extermination done",
     [](TaskRecord& t) {
         t.code = TASK_KIND_EXTERMINATION * 1000000;
         // The thousands digits count the kills still to make: 4000000 leaves none and 4003000
         // leaves three.
         t.objective = 4000000;
     },
     TASK_STATUS_REACHED},
    {"extermination running",
     [](TaskRecord& t) {
         t.code = TASK_KIND_EXTERMINATION * 1000000;
         t.objective = 4003000;
     },
     TASK_STATUS_RUNNING},
    {"extermination out of time",
     [](TaskRecord& t) {
         t.code = TASK_KIND_EXTERMINATION * 1000000;
         t.objective = 4003000;
         t.hours_left = 0;
     },
     TASK_STATUS_FAILED},
    {"lair beaten but monsters on the next floor",
     [](TaskRecord& t) {
         t.code = TASK_KIND_CLEAR_LAIR * 1000000;
         t.target = DUNGEON;
         t.target_beaten = 1;
         // The link sits in slot 1, so looking at the first slot alone would miss the monsters.
         // Beating the boss is not enough while a linked floor still has some.
         g_area_places[DUNGEON].floor_links[1] = FLOOR;
         g_area_places[FLOOR].monsters = 3000;
     },
     TASK_STATUS_RUNNING},
    {"lair emptied and beaten",
     [](TaskRecord& t) {
         t.code = TASK_KIND_CLEAR_LAIR * 1000000;
         t.target = DUNGEON;
         t.target_beaten = 1;
         g_area_places[DUNGEON].floor_links[0] = FLOOR;
     },
     TASK_STATUS_REACHED},
    {"taker departed", [](TaskRecord& t) { g_characters[NPC].state = CHARACTER_STATE_GONE; },
     TASK_STATUS_FAILED},
    {"taker out of range", [](TaskRecord& t) { t.taker = 5000; }, TASK_STATUS_FAILED},
    {"frozen while marching",
     [](TaskRecord& t) {
         g_characters[NPC].march_state = 1000000;
         // No herb is held and no hours are left, which would fail the delivery; a taker whose
         // march_state is set is left alone.
         t.hours_left = 0;
     },
     TASK_STATUS_RUNNING},
    {"unknown town kind", [](TaskRecord& t) { t.code = 6000000; }, TASK_STATUS_FAILED},
    {"unknown mission kind",
     [](TaskRecord& t) {
         // Mission kinds are the mission number plus 100, so this is mission 9, the same undefined
         // number that MissionDefaultsAndReportPosts creates.
         t.code = 109000000;
         t.client = LORD;
     },
     TASK_STATUS_FAILED},
    {"persuasion: target joined the giver",
     [](TaskRecord& t) {
         t.code = TASK_KIND_PERSUADE * 1000000;
         t.client = LORD;
         // The taker must serve the giver, or the check would end as impossible before the
         // target's side matters. Target and taker then share the same master, which is what
         // success means here.
         g_characters[NPC].superiors = LORD * 10000;
         t.target = 2;
         g_characters[2].superiors = LORD * 10000;
     },
     TASK_STATUS_REACHED},
    {"persuasion: target became a monarch",
     [](TaskRecord& t) {
         t.code = TASK_KIND_PERSUADE * 1000000;
         t.client = LORD;
         g_characters[NPC].superiors = LORD * 10000;
         t.target = 2;
         g_characters[2].job = JOB_MONARCH * 1000000;
     },
     TASK_STATUS_IMPOSSIBLE},
    {"mission from somebody not the taker's master",
     [](TaskRecord& t) {
         t.code = TASK_KIND_ERRAND_SUMMONS * 1000000;
         t.client = CLIENT;
     },
     TASK_STATUS_IMPOSSIBLE},
    {"truce envoy while not at war",
     [](TaskRecord& t) {
         t.code = TASK_KIND_ENVOY_TRUCE * 1000000;
         t.client = LORD;
         g_characters[NPC].superiors = LORD * 10000;
         t.target = 31;
         // SetUp does not create character 31. He is made a living monarch here, so that the
         // result comes from the relation of 0, which is not war, and not from a missing target.
         g_characters[31].state = 1;
         g_characters[31].job = JOB_MONARCH * 1000000;
     },
     TASK_STATUS_IMPOSSIBLE},
    {"gift envoy who lost the Gold",
     [](TaskRecord& t) {
         t.code = TASK_KIND_ENVOY_GIFT * 1000000;
         t.client = LORD;
         g_characters[NPC].superiors = LORD * 10000;
         t.target = 31;
         g_characters[31].state = 1;
         g_characters[31].job = JOB_MONARCH * 1000000;
         t.value = 500;
         // One Gold short of the 500 he was given to carry.
         g_characters[NPC].gold = 499;
     },
     TASK_STATUS_IMPOSSIBLE},
    {"defence march out of time, no enemy near",
     [](TaskRecord& t) {
         t.code = TASK_KIND_DEFENCE_MARCH * 1000000;
         t.client = LORD;
         g_characters[NPC].superiors = LORD * 10000;
         t.target = TOWN;
         // Running out of time is the goal here: the place was held to the end, so 0 hours means
         // reached, where an extermination would have failed.
         t.hours_left = 0;
     },
     TASK_STATUS_REACHED},
};

TEST_F(Tasks, StatusByKind) {
    for (const StatusCase& c : STATUS_CASES) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh world; otherwise herbs, monsters or superiors from earlier
        // cases would change later results.
        SetUp();
        TaskRecord& t = g_tasks[task(5, TASK_KIND_DELIVERY, NPC, CLIENT)];
        t.objective = 5001000;
        t.target = items_test::HERB;
        c.set_up(t);
        // The taker is read after set_up ran, so the cases that change it to 0 or 5000 are checked
        // with the new value.
        EXPECT_EQ(check_task_status(5, t.taker), c.expected);
    }
}

// Development orders compare the stored value with its cap as the work does (hundredths,
// Secur against 3000): a value below the cap keeps the order running.
TEST_F(Tasks, DevelopmentOrderEndsWhenItsValueReachesTheCap) {
    struct Case {
        int kind, value_code, value, expected;
    } cases[] = {
        {TASK_KIND_ORDER_COMMERCE, PLACE_VALUE_COMMERCE, 2000, TASK_STATUS_RUNNING},
        {TASK_KIND_ORDER_COMMERCE, PLACE_VALUE_COMMERCE, 5000, TASK_STATUS_CANCELLED},
        {TASK_KIND_ORDER_SECURITY, PLACE_VALUE_SECURITY, 2999, TASK_STATUS_RUNNING},
        {TASK_KIND_ORDER_SECURITY, PLACE_VALUE_SECURITY, 3000, TASK_STATUS_CANCELLED},
    };
    for (const Case& c : cases) {
        // create_mission_task takes the mission number, which is the task kind less 100; kind 101
        // is mission 1.
        const int row = create_mission_task(PLAYER, LORD, TOWN, c.kind - 100, 0);
        set_place_value(TOWN, c.value_code, c.value);
        EXPECT_EQ(check_task_status(row, PLAYER), c.expected) << c.kind << " " << c.value;
        delete_task(row);
    }
    const int row = create_mission_task(PLAYER, LORD, TOWN, 1, 0);
    // Commerce goes back to 0, well below the cap, so that only the change of lord can end this
    // order.
    set_place_value(TOWN, PLACE_VALUE_COMMERCE, 0);
    g_area_places[TOWN].lord = CLIENT;  // the giver no longer holds the place
    EXPECT_EQ(check_task_status(row, PLAYER), TASK_STATUS_IMPOSSIBLE);
}

// ---------------------------------------------------------------- update_tasks

TEST_F(Tasks, HourlyPassCountsTimeRecountsGiversAndEndsTasks) {
    task(3, TASK_KIND_PATROL, NPC, CLIENT);
    g_tasks[3].objective = 2002000;
    g_tasks[3].hours_left = 2;
    task(4, TASK_KIND_PATROL, 2, CLIENT);
    g_tasks[4].objective = 2002000;
    g_tasks[4].hours_left = 1;
    // The ten-thousands digits count the tasks a client has given. The stale 7 must become 2,
    // while the 42 below it belongs to other counters and stays.
    g_character_stats[CLIENT].countdowns = 7 * 10000 + 42;  // stale count, other groups kept

    update_tasks(1);  // no time counted
    EXPECT_EQ(g_tasks[3].hours_left, 2);
    EXPECT_EQ(g_character_stats[CLIENT].countdowns, 2 * 10000 + 42);

    // Now an hour counts: row 3 goes from 2 to 1, row 4 from 1 to 0 and fails. The client's count
    // drops to 1 in the same pass, so it is taken without the row that just ended.
    g_new_hour = 1;
    update_tasks(0);
    EXPECT_EQ(g_tasks[3].hours_left, 1);
    EXPECT_EQ(g_tasks[4].code, 0);  // out of time: failed
    EXPECT_EQ(g_character_stats[CLIENT].countdowns, 1 * 10000 + 42);
}

TEST_F(Tasks, ReachedObjectiveWithReportDutyIsAnnouncedAndWaits) {
    task(3, TASK_KIND_EXTERMINATION, PLAYER, LORD);
    g_tasks[3].objective = 4000000;
    // With this set, a reached objective does not pay at once: the task changes to the report
    // state and waits for the taker to come.
    g_tasks[3].report_duty = 1000000;
    g_tasks[3].report_to = 10021;
    g_tasks[3].report_location = interior_code(HALL, 464);
    g_tasks[3].hours_left = 5;
    std::strcpy(g_task_titles[3], "ゴブリン退治");
    update_tasks(1);
    EXPECT_EQ(task_state(g_tasks[3]), TASK_STATE_REPORT);
    // The five hours are dropped, so a taker on his way to report can no longer run out of time.
    EXPECT_EQ(g_tasks[3].hours_left, -1);
    EXPECT_EQ(logged("クエスト「ゴブリン退治」の目標を達成した。"), 1);
    EXPECT_EQ(played(102), 1);
    // The text is put together from the report location (the town as the hall's parent, then the
    // interior's name) and the name for report_to.
    EXPECT_STREQ(g_task_texts[3], "リーベの町の領主宅にいる@n書記に報告しよう。");
    update_tasks(1);  // no longer examined
    EXPECT_EQ(logged("の目標を達成した。"), 1);

    // A board quest nobody took is only deleted.
    task(4, TASK_KIND_EXTERMINATION, 0, LORD);
    // Same reached objective and report duty as row 3; the missing taker is what makes the
    // difference.
    g_tasks[4].objective = 4000000;
    g_tasks[4].report_duty = 1000000;
    update_tasks(1);
    EXPECT_EQ(g_tasks[4].code, 0);
    EXPECT_EQ(g_characters[0].gold, 0);
}

// ---------------------------------------------------------------- complete_task

TEST_F(Tasks, RewardIsSplitInAPartyOfFive) {
    party(PLAYER, {PLAYER, 2, 3, 4, 5});
    task(3, TASK_KIND_EXTERMINATION, PLAYER, CLIENT);
    g_tasks[3].reward = 1000;
    g_characters[CLIENT].gold = 5000;
    complete_task(PLAYER, 0, 3);
    // The split adds up to the whole reward: 360 + 4 × 160 = 1000. The leader gets 200 more than
    // the others, who receive a fifth of the remaining 800 just as he does.
    EXPECT_EQ(g_characters[PLAYER].gold, 360);
    for (int m : {2, 3, 4, 5}) EXPECT_EQ(g_characters[m].gold, 160);
    EXPECT_EQ(g_characters[CLIENT].gold, 4000);
    EXPECT_EQ(logged("GoldをＰＴメンバーで分配しリーダーは360、他のメンバーは160入手しました"), 1);
    EXPECT_EQ(logged("クエスト「title3」をクリア！"), 1);
    EXPECT_EQ(played(101), 1);
    EXPECT_EQ(g_tasks[3].code, 0);
}

TEST_F(Tasks, LoneTakerAndDeliveryArePaidWhole) {
    task(3, TASK_KIND_PATROL, PLAYER, CLIENT);
    g_tasks[3].reward = 700;
    g_characters[CLIENT].gold = 5000;
    complete_task(PLAYER, 0, 3);
    EXPECT_EQ(g_characters[PLAYER].gold, 700);
    EXPECT_EQ(logged("700Gold入手しました。"), 1);

    party(PLAYER, {PLAYER, 2});
    // Member 2 takes this one himself and keeps the full 300 although he is in the player's party,
    // because a delivery is not shared. The client ends at 5000 - 700 - 300 = 4000.
    task(4, TASK_KIND_DELIVERY, 2, CLIENT);
    g_tasks[4].reward = 300;
    complete_task(2, CLIENT, 4);
    EXPECT_EQ(g_characters[2].gold, 300);
    EXPECT_EQ(g_characters[PLAYER].gold, 700);
    EXPECT_EQ(g_characters[CLIENT].gold, 4000);
}

TEST_F(Tasks, ClientPaysOnlyWhatReachesTheTaker) {
    task(3, TASK_KIND_PATROL, NPC, CLIENT);
    g_tasks[3].reward = 1000;
    // Gold stops at 999999, so just 499 of the 1000 fit. The client is charged those 499 and keeps
    // the rest.
    g_characters[NPC].gold = 999500;
    g_characters[CLIENT].gold = 5000;
    complete_task(NPC, 0, 3);
    EXPECT_EQ(g_characters[NPC].gold, 999999);
    EXPECT_EQ(g_characters[CLIENT].gold, 5000 - 499);
}

TEST_F(Tasks, ItemRewardGoesToThePartyBagAndABadOneToNobody) {
    const int prize = create_item(items_test::SWORD, 0, CREATE_ITEM_UNPLACED);
    std::strcpy(g_item_names[prize], "名剣");
    task(3, TASK_KIND_PATROL, PLAYER, CLIENT);
    // A reward above 100000 names an item: 100000 plus its row. Gold and items share this field,
    // and the gift value of an envoy mission is written the same way.
    g_tasks[3].reward = 100000 + prize;
    complete_task(PLAYER, 0, 3);
    EXPECT_EQ(get_container_kind(g_items[prize]), CONTAINER_SHARED_BAG);
    EXPECT_EQ(g_items[prize].owner, PLAYER);
    EXPECT_EQ(logged("名剣を共有品にストックしました。"), 1);

    task(4, TASK_KIND_PATROL, PLAYER, CLIENT);
    g_tasks[4].reward = 100000 + 55555;  // a free row
    complete_task(PLAYER, 0, 4);
    // A reward that points to an empty item row must not turn that row into an item, yet the task
    // still closes normally.
    EXPECT_EQ(g_items[55555].type, 0);
    EXPECT_EQ(g_tasks[4].code, 0);
}

TEST_F(Tasks, SubordinatesMissionDoneIsReportedToThePlayer) {
    g_characters[NPC].superiors = PLAYER * 10000;
    // Mission 31 lands on row 1, the first free one after SetUp, and the call below relies on
    // that.
    create_mission_task(NPC, PLAYER, 0, 31, 0);
    complete_task(NPC, 0, 1);
    EXPECT_EQ(logged("chara70は命じられた任務を終えました。"), 1);
}

// ---------------------------------------------------------------- abort_task

TEST_F(Tasks, FailedCourierKeepsTheSoldParcel) {
    const int parcel = create_item(items_test::DOCUMENT, 0, CREATE_ITEM_TASK_DOCUMENT);
    task(3, TASK_KIND_COURIER, PLAYER, CLIENT);
    g_tasks[3].aux_code = 5001000;
    g_tasks[3].aux_id = parcel;
    set_task_item(g_items[parcel], 0);  // sold: the shop owns it now
    // The pass finds the parcel without its flag, fails the quest and deletes the row. The delete
    // must spare the item, as in the sold case of the parcel test above.
    update_tasks(1);
    EXPECT_EQ(g_tasks[3].code, 0);
    EXPECT_NE(g_items[parcel].type, 0);
    EXPECT_EQ(logged("クエスト「title3」失敗。"), 1);
    EXPECT_EQ(played(96), 1);
}

TEST_F(Tasks, AbandoningAnOrderCostsMoreThanFailingAndCancellingNothing) {
    for (int reason : {ABORT_ABANDONED, ABORT_FAILED, ABORT_CANCELLED}) {
        SCOPED_TRACE(reason);
        g_characters[NPC].superiors = LORD * 10000;
        // Restored on each round, since the previous abort lowered it and the three results must
        // start from the same 5000.
        g_characters[NPC].merit_influence = 5000 * 10000 + 100;
        // The merit lost is grade 2 for giving up, 1 for failing and none for a cancelled order.
        const int grade = reason == ABORT_ABANDONED ? 2 : (reason == ABORT_FAILED ? 1 : 0);
        const auto expected = twin_reputation(NPC, 0, -grade);
        const int row = create_mission_task(NPC, LORD, TOWN, 1, 0);
        g_characters[NPC].task = row;
        g_characters[NPC].activity = 2001003;
        abort_task(row, reason);
        EXPECT_EQ(achiev(NPC), reason == ABORT_CANCELLED ? 5000 : expected.first);
        EXPECT_EQ(g_characters[NPC].task, 0);
        // Ending the task clears the middle group of activity and keeps the rest: 2001003 becomes
        // 2000003.
        EXPECT_EQ(g_characters[NPC].activity, 2000003);
    }
}

TEST_F(Tasks, EnvoyWhoSpentTheGoldReturnsAllHeHasAndIsPunished) {
    // The giver's home decides where a returned gift goes, here the town's own Gold.
    g_characters[LORD].home = area_code(TOWN, 100);
    g_area_places[TOWN].gold = 1000;
    g_characters[NPC].superiors = LORD * 10000;
    g_characters[NPC].gold = 300;
    // Measured before the mission exists, while merit is still untouched. Spending the gift costs
    // evil grade 8 and merit grade 4, more than abandoning a development order.
    const auto expected = twin_reputation(NPC, 8, -4);
    const int row = create_mission_task(NPC, LORD, 31, 20, 500);
    abort_task(row, ABORT_IMPOSSIBLE);
    EXPECT_EQ(g_characters[NPC].gold, 0);
    // He owes 500 but has 300; those 300 are taken and the town goes from 1000 to 1300.
    EXPECT_EQ(g_area_places[TOWN].gold, 1300);
    EXPECT_EQ(achiev(NPC), expected.first);
    EXPECT_EQ(evil(NPC), expected.second);

    // An envoy who kept the Gold hands back the gift and nothing more.
    g_characters[NPC].gold = 900;
    // The first abort lowered his merit, so it is reset to let the last check show that nothing
    // was lost this time.
    g_characters[NPC].merit_influence = 5000 * 10000;
    const int kept = create_mission_task(NPC, LORD, 31, 20, 500);
    abort_task(kept, ABORT_CANCELLED);
    // 900 - 500 = 400 stay with him, and the town rises from 1300 to 1800.
    EXPECT_EQ(g_characters[NPC].gold, 400);
    EXPECT_EQ(g_area_places[TOWN].gold, 1800);
    EXPECT_EQ(achiev(NPC), 5000);
}

TEST_F(Tasks, EnvoysItemGiftGoesToThePlaceStoreFromOwnItemsOrTheBag) {
    g_characters[LORD].home = area_code(TOWN, 100);
    g_characters[NPC].superiors = LORD * 10000;
    for (bool in_bag : {false, true}) {
        SCOPED_TRACE(in_bag);
        const int gift =
            create_item(items_test::SWORD, NPC, in_bag ? CREATE_ITEM_SHARED_BAG : CREATE_ITEM_OWN);
        // The gift carries the task flag while it is on its way. The return must clear it, or the
        // item in the store would still count as a task's property.
        set_task_item(g_items[gift], 1);
        g_characters[NPC].merit_influence = 5000 * 10000;
        const int row = create_mission_task(NPC, LORD, 31, 21, 100000 + gift);
        abort_task(row, ABORT_CANCELLED);
        EXPECT_EQ(get_container_kind(g_items[gift]), CONTAINER_PLACE_STORE);
        EXPECT_EQ(g_items[gift].owner, TOWN);
        EXPECT_FALSE(is_task_item(g_items[gift]));
        EXPECT_EQ(achiev(NPC), 5000);
    }
    // An item number whose row is empty counts as not held.
    EXPECT_EQ(has_gold_or_item(100000 + 99999, NPC), 0);
}

// ---------------------------------------------------------------- texts

TEST_F(Tasks, TextsOfTheKinds) {
    std::strcpy(g_character_names[CLIENT], "ハンス");
    std::strcpy(g_character_names[NPC], "マリア");
    std::strcpy(g_force_names[31], "ベルナ公国");
    std::strcpy(g_item_type_names[items_test::HERB], "薬草");
    const int parcel = create_item(items_test::DOCUMENT, 0, CREATE_ITEM_TASK_DOCUMENT);
    std::strcpy(g_item_names[parcel], "届け物");
    // The expected strings also fix the layout: the amount is padded to two columns ("1 個" but
    // "12個"), and @n marks a line break. A home that is no location, 123456, drops the whereabouts
    // from the courier text.
    struct Case {
        int kind, target, value, objective;
        int home;  // the receiver's home
        const char *title, *text;
    } cases[] = {
        {1, items_test::HERB, 0, 5001000, 0, "薬草の納品", "ハンスが薬草を@n1 個欲しいとのこと。"},
        {1, items_test::HERB, 0, 5012000, 0, "薬草の納品", "ハンスが薬草を@n12個欲しいとのこと。"},
        {2, NPC, 0, 0, interior_code(HALL, 5), "マリアへ配達",
         "リーベの町の領主宅にいる@nマリアに届け物を届けて欲しい。"},
        {2, NPC, 0, 0, 123456, "マリアへ配達", "マリアに届け物を届けて欲しい。"},
        {121, 31, 0, 0, 0, "ベルナ公国との同盟", "ベルナ公国を@n我が国と同盟を結ぶよう説得せよ。@n"},
        {125, 31, 5000, 0, 0, "ベルナ公国と休戦",
         "ベルナ公国を説得し、@nかの国との戦争を終わらせよ。@n贈物：金5000"},
        {120, 31, 100000 + parcel, 0, 0, "ベルナ公国への贈物", "ベルナ公国へ@n届け物を届けよ。"},
        {123, 31, 300, 0, 0, "ベルナ公国から援助", "ベルナ公国を説得し、@n金300 の援助を引き出せ。"},
        {101, TOWN, 0, 0, 0, "リーベの町の商業発展",
         "リーベの町の@n領主宅にいる秘書に話しかけ、@n内政を実行せよ。"},
        {106, CASTLE, 0, 0, 0, "アルヴェン城の治安回復",
         "アルヴェン城の@n城内にいる文官に話しかけ、@n内政を実行せよ。"},
        {101, VILLAGE_AREA, 0, 0, 0, "森の商業発展", "previous"},
        {131, 0, 0, 0, 0, "上司の呼び出し", "ハンス様が伝えたい事があるので、@n我が元へ来るようにとのこと。"},
        {185, TOWN, 0, 0, 0, "隊商指揮", "隊商を率いてリーベの町で交易を行え。"},
        {199, TOWN, 0, 0, 0, "previous", "previous"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        task(3, c.kind, NPC, CLIENT);
        g_tasks[3].target = c.target;
        g_tasks[3].value = c.value;
        g_tasks[3].objective = c.objective;
        g_tasks[3].aux_id = parcel;
        g_characters[NPC].home = c.home;
        // A known old value shows what the builder leaves alone. An order for a place that is
        // neither castle nor town gets a title but keeps this text, and the unknown kind 199 keeps
        // both.
        std::strcpy(g_task_titles[3], "previous");
        std::strcpy(g_task_texts[3], "previous");
        build_task_texts(3);
        EXPECT_STREQ(g_task_titles[3], c.title);
        EXPECT_STREQ(g_task_texts[3], c.text);
    }
}

TEST_F(Tasks, LongTextsAreCutOnWholeCharacters) {
    std::strcpy(g_place_names[TOWN], "ああああああああああああああ");  // 28 bytes
    task(3, TASK_KIND_ORDER_COMMERCE, NPC, CLIENT);
    g_tasks[3].target = TOWN;
    build_task_texts(3);
    EXPECT_EQ(std::strlen(g_task_titles[3]), 30u);  // the name and "の": "商" would pass byte 31
    EXPECT_LE(std::strlen(g_task_texts[3]), 127u);
}

// ---------------------------------------------------------------- missions

TEST_F(Tasks, MissionDefaultsAndReportPosts) {
    const int town = create_mission_task(PLAYER, LORD, TOWN, 1, 0);
    // Kind 101 in the millions, from mission 1, with 1000 below it.
    EXPECT_EQ(g_tasks[town].code, 101001000);
    EXPECT_EQ(g_tasks[town].reward, 800);
    EXPECT_EQ(g_tasks[town].repute, 1001300);
    EXPECT_EQ(g_tasks[town].report_to, IDENTITY_TOWN_OFFICIAL);
    EXPECT_EQ(g_tasks[town].report_location, interior_code(HALL, 464));
    // SetUp left this at 0, so the order to the player raised it.
    EXPECT_EQ(g_stop_pass_time, 1);
    const int castle = create_mission_task(NPC, RULER, CASTLE, 3, 0);
    EXPECT_EQ(g_tasks[castle].report_to, IDENTITY_CASTLE_CIVIL_OFFICER);
    EXPECT_EQ(g_tasks[castle].report_location, area_code(51, 2561));
    EXPECT_EQ(g_tasks[create_mission_task(NPC, LORD, TOWN, 83, 0)].hours_left, 2);
    EXPECT_EQ(g_tasks[create_mission_task(NPC, LORD, TOWN, 80, 0)].report_location, interior_code(HALL, 371));
    // A mission number without a definition still gets a row, but one with no hours and no target.
    const int odd = create_mission_task(NPC, LORD, TOWN, 9, 0);
    EXPECT_EQ(g_tasks[odd].hours_left, 0);
    EXPECT_EQ(g_tasks[odd].target, 0);

    // The summons lasts 12 hours; the letter answering it takes its receiver from it.
    const int summons = create_mission_task(PLAYER, LORD, 0, 31, 0);
    EXPECT_EQ(g_tasks[summons].hours_left, 12);
    EXPECT_EQ(g_tasks[summons].report_duty, 1000000);
    // The letter takes its receiver from the summons: aux_id becomes its target and aux2 its
    // value. Its own aux_code is 5, not a copy of the 3000000 set here.
    g_tasks[summons].aux_id = NPC;
    g_tasks[summons].aux2 = 4;
    g_tasks[summons].aux_code = 3000000;
    EXPECT_EQ(create_mission_task(PLAYER, LORD, summons, 32, 0), 0);  // no letter type yet: nothing made
    items_test::define_type(31, ITEM_KIND_OTHER, 10);
    // For mission 32 the third argument is the row of the summons being answered, not a place or a
    // person.
    const int letter = create_mission_task(PLAYER, LORD, summons, 32, 0);
    ASSERT_GT(letter, 0);
    EXPECT_EQ(g_tasks[letter].target, NPC);
    EXPECT_EQ(g_tasks[letter].value, 4);
    EXPECT_EQ(g_tasks[letter].aux_code, 5);
    // The flag ties the letter to its task, as it does a courier's parcel.
    EXPECT_TRUE(is_task_item(g_items[g_tasks[letter].aux_id]));
}

TEST_F(Tasks, NpcPersuasionCompletesWhenTheTargetJoinsTheGiver) {
    g_characters[NPC].superiors = LORD * 10000;
    const int row = create_mission_task(NPC, LORD, 2, 15, 0);
    g_characters[NPC].task = row;
    // Without a report duty the mission ends and pays in the same pass that finds the target won
    // over.
    EXPECT_EQ(g_tasks[row].report_duty, 0);
    update_tasks(1);
    // Character 2 does not serve LORD yet, so the first pass must leave the row running. An
    // assertion stops the test here, since the rest would mean nothing if the row were already
    // gone.
    ASSERT_EQ(g_tasks[row].code, 115005000);
    g_characters[2].superiors = LORD * 10000;
    update_tasks(1);
    EXPECT_EQ(g_tasks[row].code, 0);
    EXPECT_EQ(g_characters[NPC].gold, 2000);
    EXPECT_EQ(g_characters[NPC].task, 0);
}

TEST_F(Tasks, PartyMissionsCompleteForEveryHolder) {
    party(PLAYER, {PLAYER, 2, 3});
    for (int m : {2, 3}) {
        g_characters[m].superiors = LORD * 10000;
        g_characters[m].task = create_mission_task(m, LORD, TOWN, 84, 0);
    }
    g_characters[PLAYER].task = create_mission_task(PLAYER, LORD, TOWN, 1, 0);
    // Called for member 2, who does not lead the party, it still ends member 3's mission 84 as
    // well. The leader holds mission 1, which does not match and must stay.
    complete_party_missions(2, 84);
    EXPECT_EQ(g_characters[2].task, 0);
    EXPECT_EQ(g_characters[3].task, 0);
    EXPECT_NE(g_characters[PLAYER].task, 0);
    // The link alone could still point to a deleted row, so the row itself is checked too.
    EXPECT_NE(g_tasks[g_characters[PLAYER].task].code, 0);
}

}  // namespace
