// The story flags, the scripted war and its reinforcement, the spot events of the manor and
// the tower, and the outcome steps of the stories.
#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "characters/creation_fixture.h"
#include "government/soldier_units.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/government.h"
#include "state/talk.h"
#include "talk/scripted_war.h"
#include "talk/spot_events.h"
#include "talk/story_flags.h"
#include "talk/story_rules.h"

namespace {

// Packs a map and a cell into one location number, leaving four digits for the cell: area(60, 300)
// is 1000000 + 600000 + 300 = 1600300.
int area(int map, int cell) { return 1000000 + map * 10000 + cell; }

// Setting a group puts 1 in its digits, whatever stood there, and keeps the rest. The two top
// groups have nothing above them to keep: 2507345 leaves 7345 below the ten thousands and becomes
// 10000 + 7345 = 17345, and 123456789 leaves 456789 and becomes 1456789.
TEST(StoryFlags, SetterKeepsOtherGroupsExceptAboveTheThousandsAndMillions) {
    struct Case {
        int index;
        int before;
        int group;
        int after;
    };
    const Case cases[] = {
        {0, 12345, STORY_GROUP_THOUSANDS, 11345},
        {1, 12345, STORY_GROUP_HUNDREDS, 12145},
        {1, 12345, STORY_GROUP_TENS, 12315},
        {1, 12345, STORY_GROUP_UNITS, 12341},
        {2, 0, STORY_GROUP_THOUSANDS, 1000},
        // The group above the thousands: everything above them becomes 1.
        {0, 2507345, STORY_GROUP_HIGH, 17345},
        {2, 345, STORY_GROUP_HIGH, 10345},
        // The millions group of int 3: everything from the millions up becomes 1.
        {3, 123456789, STORY_GROUP_MILLIONS, 1456789},
        {3, 0, STORY_GROUP_MILLIONS, 1000000},
        // The reinforcement pair keeps the millions above it.
        {3, 1000000, STORY_GROUP_TEN_THOUSANDS_PAIR, 1010000},
        {3, 1990000, STORY_GROUP_TEN_THOUSANDS_PAIR, 1010000},
        // An unknown group writes nothing.
        {0, 4321, 99, 4321},
    };
    for (const Case& c : cases) {
        // Zeroed for each case, so that a value written by an earlier case cannot reach this one.
        std::memset(g_story_flags, 0, sizeof g_story_flags);
        g_story_flags[c.index] = c.before;
        set_story_flag_group(c.index, c.group);
        EXPECT_EQ(g_story_flags[c.index], c.after) << c.index << " " << c.before << " " << c.group;
    }
    std::memset(g_story_flags, 0, sizeof g_story_flags);
    // 10101 has a 1 in the ten thousands, the hundreds and the units, and 0 in the thousands and
    // the tens. Three flags read as set, and the purpose flag lies in one of the zero groups.
    g_story_flags[1] = 10101;
    EXPECT_TRUE(story_flag_set(STORY_COMPANION_MET));
    EXPECT_TRUE(story_flag_set(STORY_HISTORY_TOLD));
    EXPECT_TRUE(story_flag_set(STORY_TOWER_ENDED));
    EXPECT_FALSE(story_flag_set(STORY_PURPOSE_TOLD));
    set_story_flag_group(STORY_FLAG_INTS, STORY_GROUP_UNITS);  // outside the table: nothing
    set_story_flag_group(-1, STORY_GROUP_UNITS);
    // Reading outside the table gives 0, the same answer as a flag that was never set.
    EXPECT_EQ(story_flag_group(-1, STORY_GROUP_UNITS), 0);
    // A plain TEST has no TearDown, so the shared table is emptied here for the tests that follow.
    std::memset(g_story_flags, 0, sizeof g_story_flags);
}

// Two monarchs at peace, the aggressor living in a castle. Each test then changes the date, a job,
// a row's state or the relation, so that one condition at a time decides.
class ScriptedWar : public ::testing::Test {
  protected:
    static constexpr int CAPITAL = 60;
    void SetUp() override {
        creation_test::clear_creation_world();
        for (int c : {WAR_AGGRESSOR, WAR_TARGET}) {
            characters_test::make_character(c);
            set_character_job(g_characters[c], JOB_MONARCH);
        }
        // The value that shows nothing was pushed: the tests expect 10003 to stay when the war is
        // held back and 10563 when it is pushed.
        g_characters[WAR_AGGRESSOR].policy_state = 10003;
        // The home is what ties the aggressor to CAPITAL in this fixture; the reinforcement's
        // units and gold are looked for there.
        g_characters[WAR_AGGRESSOR].home = area(CAPITAL, 300);
        g_area_places[CAPITAL].kind = PLACE_KIND_CASTLE;
        // The first of January is too early for the push. The reinforcement test keeps this date,
        // so the reinforcement does not wait for April.
        g_clock_month = 1;
        g_clock_day = 1;
    }
    void TearDown() override { std::memset(g_story_flags, 0, sizeof g_story_flags); }
    // Writes only the aggressor's view of the target. The opposite cell is left alone, and the
    // affinity stays 500 in both states.
    static void at_war(bool yes) {
        g_relations[WAR_AGGRESSOR][WAR_TARGET] = make_relation_cell(500, yes ? FORCE_STATE_WAR : 0, 0);
    }
    // Counts the units whose type_owner matches exactly: the unit type times 10000, plus 5000,
    // plus the place, so the last four digits are 5060 for CAPITAL.
    static int garrison_units() {
        int n = 0;
        for (const SoldierUnitRecord& u : g_soldier_units)
            if (u.type_owner == WAR_REINFORCEMENT_UNIT_TYPE * 10000 + 5000 + CAPITAL) ++n;
        return n;
    }
};

// Month and day are two separate bounds, not one date. The first of June is later than the fifth
// of April and still fails, because its day is below 5.
TEST_F(ScriptedWar, ActsFromTheFifthOfAprilOnwardsOnAnyDayFromTheFifth) {
    struct Case {
        int month, day;
        bool acts;
    };
    const Case cases[] = {{5, 4, false}, {4, 5, true}, {6, 1, false}, {12, 30, true}, {3, 30, false}};
    for (const Case& c : cases) {
        // A case that acts leaves 10563 and a war target behind, so both fields go back before the
        // next date is tried.
        g_characters[WAR_AGGRESSOR].policy_state = 10003;
        g_characters[WAR_AGGRESSOR].policy_target = 0;
        g_clock_month = c.month;
        g_clock_day = c.day;
        push_scripted_war();
        const CharacterRecord& a = g_characters[WAR_AGGRESSOR];
        EXPECT_EQ(a.policy_state, c.acts ? 10563 : 10003) << c.month << "/" << c.day;
        EXPECT_EQ(a.policy_target, c.acts ? POLICY_TARGET_WAR : 0) << c.month << "/" << c.day;
        // The push only sets the policy. The begun flag waits until the relation itself shows a
        // war.
        EXPECT_EQ(story_flag(STORY_WAR_BEGUN), 0);
    }
}

TEST_F(ScriptedWar, RecordsTheWarOnceItExistsAndNeedsTwoMonarchs) {
    g_clock_month = 4;
    g_clock_day = 5;
    // The date already allows the push, so the target's job is the only thing that holds it back.
    set_character_job(g_characters[WAR_TARGET], JOB_LORD);
    push_scripted_war();
    EXPECT_EQ(g_characters[WAR_AGGRESSOR].policy_state, 10003);
    set_character_job(g_characters[WAR_TARGET], JOB_MONARCH);
    g_characters[WAR_TARGET].state = CHARACTER_STATE_EMPTY;  // a free row is nobody's monarch
    push_scripted_war();
    EXPECT_EQ(g_characters[WAR_AGGRESSOR].policy_state, 10003);
    g_characters[WAR_TARGET].state = CHARACTER_STATE_NORMAL;

    at_war(true);
    push_scripted_war();
    EXPECT_EQ(story_flag(STORY_WAR_BEGUN), 1);
    EXPECT_EQ(g_characters[WAR_AGGRESSOR].policy_state, 10003);
    // Date, monarchs and peace are again as they were when the push acted on this day in the test
    // above; the flag recorded during the war now holds it back.
    at_war(false);  // the war ended: it is not pushed again
    push_scripted_war();
    EXPECT_EQ(g_characters[WAR_AGGRESSOR].policy_state, 10003);
}

TEST_F(ScriptedWar, ReinforcementIsGivenOnceAndKeepsGoldInRange) {
    // Starts high so that the grant meets the limit: the gold must end at exactly PLACE_GOLD_MAX.
    g_area_places[CAPITAL].gold = 9950000;
    give_war_reinforcement();  // not at war yet
    EXPECT_EQ(garrison_units(), 0);
    at_war(true);
    give_war_reinforcement();
    EXPECT_EQ(garrison_units(), WAR_REINFORCEMENT_UNITS);
    EXPECT_EQ(g_area_places[CAPITAL].gold, PLACE_GOLD_MAX);
    EXPECT_EQ(story_flag(STORY_WAR_REINFORCED), 1);
    // Ending and restarting the war leaves the reinforced flag at 1. The unit count shows that
    // nothing more came, since the gold already stands at its maximum.
    at_war(false);
    at_war(true);  // a later war brings nothing more
    give_war_reinforcement();
    EXPECT_EQ(garrison_units(), WAR_REINFORCEMENT_UNITS);
    EXPECT_EQ(g_area_places[CAPITAL].gold, PLACE_GOLD_MAX);
}

class SpotEvents : public ::testing::Test {
  protected:
    void SetUp() override {
        creation_test::clear_creation_world();
        for (int t : {MANOR_CREATURE_UNIT_TYPE, TOWER_MONSTER_UNIT_TYPE}) {
            g_unit_types[t].level = 5;
            g_unit_types[t].base_hp = 80;
        }
        for (int m : {MANOR_INNER_MAP, TOWER_TOP}) {
            std::memset(g_area_cells[m], 0, sizeof g_area_cells[m]);
            g_area_places[m].kind = PLACE_KIND_DUNGEON;
        }
        characters_test::make_character(1);
        g_player = 1;
    }
    void TearDown() override { std::memset(g_story_flags, 0, sizeof g_story_flags); }
    // Moves the player and runs the event once, as an arrival would. It moves row 1, so it relies
    // on g_player being 1.
    static void arrive(int location) {
        g_characters[1].location = location;
        run_spot_event();
    }
    static int creatures_of(int unit_type) {
        int n = 0;
        for (int c = 1; c <= CHARACTER_LAST; ++c) n += is_live_creature(c, unit_type);
        return n;
    }
};

TEST_F(SpotEvents, ManorHoldsFourCreaturesWhileTheGhostLordLives) {
    arrive(area(MANOR_INNER_MAP, 100));
    // A set, because the rows the creatures land in do not matter, only the cells they stand on.
    std::set<int> cells;
    for (int c = 1; c <= CHARACTER_LAST; ++c)
        if (is_live_creature(c, MANOR_CREATURE_UNIT_TYPE)) {
            EXPECT_EQ(g_characters[c].stay, STAY_CHALLENGER);
            EXPECT_GT(g_characters[c].map_object, 0);
            cells.insert(g_characters[c].location);
        }
    EXPECT_EQ(cells, (std::set<int>{area(MANOR_INNER_MAP, 2698), area(MANOR_INNER_MAP, 2828),
                                    area(MANOR_INNER_MAP, 2197), area(MANOR_INNER_MAP, 1682)}));
    arrive(area(MANOR_INNER_MAP, 100));  // a second arrival makes no more
    EXPECT_EQ(creatures_of(MANOR_CREATURE_UNIT_TYPE), 4);

    // One fell: only it is made again.
    int fallen = 0;
    for (int c = 1; c <= CHARACTER_LAST && !fallen; ++c)
        if (is_live_creature(c, MANOR_CREATURE_UNIT_TYPE)) fallen = c;
    // Zeroing the row takes the creature out of the live count, leaving three, so a count of four
    // afterwards means exactly one was made.
    std::memset(&g_characters[fallen], 0, sizeof g_characters[fallen]);
    arrive(area(MANOR_INNER_MAP, 100));
    EXPECT_EQ(creatures_of(MANOR_CREATURE_UNIT_TYPE), 4);

    set_story_flag(STORY_MANOR_GHOST_BEATEN);
    // The creatures still alive are removed after the flag is set; otherwise the count could not
    // tell old ones from new ones.
    for (int c = 1; c <= CHARACTER_LAST; ++c)
        if (is_live_creature(c, MANOR_CREATURE_UNIT_TYPE))
            std::memset(&g_characters[c], 0, sizeof(CharacterRecord));
    arrive(area(MANOR_INNER_MAP, 100));
    EXPECT_EQ(creatures_of(MANOR_CREATURE_UNIT_TYPE), 0);
}

TEST_F(SpotEvents, TowerMonsterIsMadeOnceAndNeverAfterItsFight) {
    // Both codes contain the tower's map number, but an area location starts at 1000000, an
    // interior at 10000000, and the world map lies below both.
    arrive(10000000 + TOWER_TOP * 10000 + 100);  // an interior of the same number: nobody
    arrive(TOWER_TOP * 100);                     // the world map: nobody
    EXPECT_EQ(creatures_of(TOWER_MONSTER_UNIT_TYPE), 0);

    set_character_activity(g_characters[1], 3);  // busy: nothing
    arrive(area(TOWER_TOP, 100));
    EXPECT_EQ(creatures_of(TOWER_MONSTER_UNIT_TYPE), 0);
    set_character_activity(g_characters[1], 0);

    arrive(area(TOWER_TOP, 100));
    const int monster = find_tower_monster();
    // Stops the test when no monster is found, because the number is used as a row index below.
    ASSERT_GT(monster, 0);
    EXPECT_EQ(g_characters[monster].location, area(TOWER_TOP, TOWER_MONSTER_CELL));
    EXPECT_EQ(g_characters[monster].stay, STAY_TOWER_MONSTER);
    arrive(area(TOWER_TOP, 100));
    EXPECT_EQ(creatures_of(TOWER_MONSTER_UNIT_TYPE), 1);

    // Lost final fight: the monster was removed and its scene began; none comes back.
    set_story_flag(STORY_TOWER_FIGHT_BEGUN);
    // With the row empty, an arrival would make a new monster as it did above; only the flag
    // prevents it.
    std::memset(&g_characters[monster], 0, sizeof g_characters[monster]);
    arrive(area(TOWER_TOP, 100));
    EXPECT_EQ(creatures_of(TOWER_MONSTER_UNIT_TYPE), 0);
}

TEST_F(SpotEvents, SceneConditionsFollowSpotFlagsAndParty) {
    g_characters[1].location = area(HAUNTED_MANOR_MAP, 3473);
    EXPECT_TRUE(manor_warning_due());
    set_story_flag(STORY_MANOR_WARNED);
    EXPECT_FALSE(manor_warning_due());  // standing there again shows nothing

    characters_test::make_character(COMPANION);
    g_characters[1].location = area(TOWER_ENTRY_MAP, 2884);
    EXPECT_TRUE(companion_meeting_due());
    for (int s = 1; s <= 5; ++s) g_parties[1].members[s] = 100 + s;  // six members: no room
    EXPECT_FALSE(companion_meeting_due());
    // The slots are emptied again so that the checks below do not run with a full party.
    for (int s = 1; s <= 5; ++s) g_parties[1].members[s] = 0;

    g_characters[1].location = 5000;  // the world map with the companion in the party
    EXPECT_FALSE(companion_return_due());
    // The companion's own party field decides here: no member slot of party 1 was given his
    // number.
    g_characters[COMPANION].party = 1;
    EXPECT_TRUE(companion_return_due());
    set_story_flag(STORY_TOWER_ENDED);
    EXPECT_FALSE(companion_return_due());
}

TEST_F(SpotEvents, ClearedMarksOnlyOnStoryPlaces) {
    g_area_places[MANOR_PLACE].kind = PLACE_KIND_DUNGEON;
    // The digits around the hundreds pair are filled to show that marking keeps them: 2010000
    // becomes 2010100.
    g_area_places[MANOR_PLACE].flags = 2010000;
    mark_story_place_cleared(MANOR_PLACE);
    EXPECT_EQ(g_area_places[MANOR_PLACE].flags, 2010100);
    mark_story_place_cleared(TOWER_PLACE_ROW);  // not a place in this world: untouched
    EXPECT_EQ(g_area_places[TOWER_PLACE_ROW].flags, 0);
    mark_story_place_cleared(60);
    EXPECT_EQ(g_area_places[60].flags, 0);
}

}  // namespace
