// The sortie set-up: normalising the record, the candidates, units and targets, the order
// button's rules, and the screen driven by keys in both modes (saved as PNGs).
#include <algorithm>
#include <filesystem>
#include <utility>
#include <vector>

#include "campaigns/distinct_sounds.h"
#include "campaigns/sortie_setup.h"
#include "field/model/location.h"
#include "government/infl_price.h"
#include "division_fixture.h"
#include "kit.h"
#include "shell/input.h"
#include "shell/run_state.h"
#include "shell/vocabulary.h"
#include "state/location_code.h"
#include "support/field_screens.h"
#include "support/pump_script.h"
#include "world_ai/characters_by_map.h"

using namespace division_test;
namespace fs = std::filesystem;

namespace {

using test_support::count_se;
using test_support::PumpScript;
using test_support::start_keyboard_script;

// Checks the sortie set-up first through its rule functions and then through the whole screen. The
// rule tests fill a zeroed SortieSetupRecord by hand, call one function and compare the record,
// list or number that results; the screen tests queue key presses, run show_sortie_setup until it
// returns and read the outcome from the task, unit, place and character tables. The fixture's
// world is global state, so the tests change it directly and the order of those changes matters. A
// task row of 0 on a character means that no order was given.
constexpr int ENEMY_TOWN = 90;
constexpr int NEUTRAL_TOWN = 91;
constexpr int FAR_CASTLE = 92;
constexpr int NEUTRAL = 7;
// World cells are numbered row * 1024 + column, so this is row 100, column 100. Adding a small
// number moves a site that many columns along the same row, which makes the offsets in SetUp plain
// distances in cells.
constexpr int HOME_SITE = 100 * 1024 + 100;

// Extends the shared division world with places at known distances from CASTLE: own, enemy and
// neutral ones within 40 cells and one enemy castle 200 cells off. The base SetUp must run first,
// because the lines after it overwrite entries of the world it builds.
class SortieSetup : public DivisionWorld {
  protected:
    void SetUp() override {
        DivisionWorld::SetUp();
        test_support::start_field_screens();
        name_people();
        std::strcpy(g_unit_type_names[FOOT], "Footman");
        std::strcpy(g_unit_type_names[ARCHER], "Archer");
        g_area_places[CASTLE].site = HOME_SITE;
        g_area_places[TOWN].site = HOME_SITE + 10;
        g_area_places[OTHER_CASTLE].site = HOME_SITE + 20;
        make_place(ENEMY_TOWN, PLACE_KIND_TOWN, RIVAL, RIVAL, 1);
        g_area_places[ENEMY_TOWN].site = HOME_SITE + 30;
        make_place(NEUTRAL_TOWN, PLACE_KIND_TOWN, NEUTRAL, NEUTRAL, 1);
        g_area_places[NEUTRAL_TOWN].site = HOME_SITE + 40;
        make_place(FAR_CASTLE, PLACE_KIND_CASTLE, RIVAL, RIVAL, 1);
        g_area_places[FAR_CASTLE].site = HOME_SITE + 200;  // 200 cells: out of reach
        make_character(NEUTRAL, 19, 0, NEUTRAL_TOWN);
        g_characters[LORD].job = 19 * 1000000;  // the lord rules his own force
        g_characters[RIVAL].job = 19 * 1000000;
        std::strcpy(g_place_names[ENEMY_TOWN], "Enemy Town");
        sounds_.install();
    }
    void TearDown() override {
        // The pump callback and g_close_menus outlive a test, so both are reset here; otherwise
        // one test's key script or close request could reach the next test's screen.
        headless::set_pump_callback(nullptr);
        g_close_menus = 0;
        sounds_.restore();
    }
    campaigns_test::DistinctSounds sounds_;
    // Zero is the empty value throughout the record: no leader, no member, no unit, no target,
    // nothing locked. A test therefore sets only the rows it is about.
    static SortieSetupRecord blank() {
        SortieSetupRecord s;
        std::memset(&s, 0, sizeof s);
        return s;
    }
};

// Calls the refresh twice on one record, because the counts and the emptied rows only agree after
// the second call.
TEST_F(SortieSetup, RefreshNormalisesTheRecordEveryFrame) {
    // A member whose master is none of the officers is dropped; the leader's own party
    // members take their rows, locked; counts are taken before rows are emptied.
    g_characters[OFFICER_B].superiors = RIVAL * 10000;
    SortieSetupRecord s = blank();
    s.value[SETUP_LEADER] = OFFICER;
    s.value[2] = PLAYER;     // master LORD: not an officer of the set-up
    s.value[3] = OFFICER_B;  // master RIVAL
    const int max_units = max_division_units(OFFICER);
    // The test writes one row past the leader's maximum, so the maximum has to stay below 16
    // before that index is used; the assertion ends the test otherwise.
    ASSERT_LT(max_units, 16);
    s.value[SETUP_FIRST_UNIT] = 11;
    s.value[SETUP_FIRST_UNIT + max_units] = 12;  // beyond the leader's maximum
    refresh_sortie_setup(s, MARCH_MODE_DIVISION);
    // Row 1 was left empty: the refresh itself enters Squire, who belongs to the leader's party,
    // and locks him there.
    EXPECT_EQ(s.value[1], SQUIRE);
    EXPECT_EQ(s.locked[1], 1);
    EXPECT_EQ(s.value[2], 0);
    EXPECT_EQ(s.value[3], 0);
    EXPECT_EQ(s.locked[2], 0);
    EXPECT_EQ(s.value[SETUP_FIRST_UNIT], 11);
    EXPECT_EQ(s.value[SETUP_FIRST_UNIT + max_units], 0);
    EXPECT_EQ(s.locked[SETUP_FIRST_UNIT + max_units], 1);
    // The maximum is a count, so the last open unit row is at offset max_units - 1 and the first
    // locked one at offset max_units.
    EXPECT_EQ(s.locked[SETUP_FIRST_UNIT + max_units - 1], 0);
    EXPECT_EQ(s.value[SETUP_HEAD_COUNT], 5);  // leader, two members, two units
    EXPECT_EQ(s.value[SETUP_UNIT_COUNT], 2);
    // The first pass counted what it found on entry: Otto's row, rows 2 and 3 and both units make
    // 5, without Squire, who was only being entered. The second pass sees the leader, Squire and
    // unit 11, which makes 3 heads and 1 unit. The counts thus trail a change by one refresh.
    refresh_sortie_setup(s, MARCH_MODE_DIVISION);
    EXPECT_EQ(s.value[SETUP_HEAD_COUNT], 3);
    EXPECT_EQ(s.value[SETUP_UNIT_COUNT], 1);

    // A member under the leader stays; the leader in someone else's party never doubles.
    s = blank();
    // Squire leads here although he still belongs to OFFICER's party. PLAYER becomes his vassal
    // and so passes the master check that dropped him above.
    s.value[SETUP_LEADER] = SQUIRE;
    g_characters[PLAYER].superiors = SQUIRE * 10000;
    s.value[2] = PLAYER;
    refresh_sortie_setup(s, MARCH_MODE_DIVISION);
    EXPECT_EQ(s.value[2], PLAYER);
    for (int r = SETUP_FIRST_MEMBER; r <= SETUP_LAST_MEMBER; ++r) EXPECT_NE(s.value[r], SQUIRE);

    // No leader, or a transport: member rows empty and locked, units all locked without one.
    for (int mode : {MARCH_MODE_DIVISION, MARCH_MODE_TRANSPORT}) {
        s = blank();
        if (mode == MARCH_MODE_TRANSPORT) s.value[SETUP_LEADER] = OFFICER_B;
        s.value[4] = PLAYER;
        refresh_sortie_setup(s, mode);
        for (int r = SETUP_FIRST_MEMBER; r <= SETUP_LAST_MEMBER; ++r) {
            EXPECT_EQ(s.value[r], 0) << mode;
            EXPECT_EQ(s.locked[r], 1) << mode;
        }
        // Without a leader even the first unit row is locked; the transport has OFFICER_B as
        // leader, so its unit row stays open while its member rows do not.
        EXPECT_EQ(s.locked[SETUP_FIRST_UNIT], mode == MARCH_MODE_DIVISION ? 1 : 0);
    }
}

TEST_F(SortieSetup, CandidateStatusAndLists) {
    // The player may stand up to 80 world cells from the place; anyone else must be in it.
    g_characters[PLAYER].location = HOME_SITE + 80;
    EXPECT_EQ(sortie_candidate_status(CASTLE, PLAYER, 0), 1);
    g_characters[PLAYER].location = HOME_SITE + 81;
    EXPECT_EQ(sortie_candidate_status(CASTLE, PLAYER, 0), 0);
    g_characters[PLAYER].location = g_characters[PLAYER].home;
    // Standing on the castle's own world cell is not being inside it: what PLAYER may do at 80
    // cells, OFFICER_B may not do at distance 0.
    g_characters[OFFICER_B].location = HOME_SITE;
    EXPECT_EQ(sortie_candidate_status(CASTLE, OFFICER_B, 0), 0);
    g_characters[OFFICER_B].location = g_characters[OFFICER_B].home;

    // Status 0 leaves a person out, 1 offers him and 2 lists him as busy. Role 0 asks for a leader
    // and role 1 for a member. Only the vassal case differs between the roles, since a member need
    // not serve the lord directly.
    struct Case {
        const char* what;
        void (*set)(CharacterRecord&);
        int role0, role1;
    };
    const Case cases[] = {
        {"free", [](CharacterRecord&) {}, 1, 1},
        {"template", [](CharacterRecord& c) { c.kind = CHARACTER_KIND_TEMPLATE; }, 0, 0},
        {"task flag", [](CharacterRecord& c) { c.talk_flags = 100; }, 0, 0},
        {"marching", [](CharacterRecord& c) { c.march_state = 10000; }, 0, 0},
        {"in a march party", [](CharacterRecord& c) { c.march_state = 100; }, 0, 0},
        {"injured", [](CharacterRecord& c) { set_character_status(c, STATUS_INJURY, 5); }, 0, 0},
        {"not the lord's vassal", [](CharacterRecord& c) { c.superiors = OFFICER * 10000; }, 0, 1},
        {"in another's party", [](CharacterRecord& c) { c.party = OFFICER; }, 2, 2},
        {"holding a task", [](CharacterRecord& c) { c.task = 9; }, 2, 2},
    };
    for (const Case& k : cases) {
        // Each case changes a copy-backed record and puts it back, so the conditions are tested
        // one at a time and do not add up.
        const CharacterRecord saved = g_characters[OFFICER_B];
        k.set(g_characters[OFFICER_B]);
        EXPECT_EQ(sortie_candidate_status(CASTLE, OFFICER_B, 0), k.role0) << k.what;
        EXPECT_EQ(sortie_candidate_status(CASTLE, OFFICER_B, 1), k.role1) << k.what;
        g_characters[OFFICER_B] = saved;
    }
    EXPECT_EQ(sortie_candidate_status(CASTLE, OFFICER_STAND_IN_ID, 1), 0);

    // Leader list: the lord himself (a lord post) and his vassals; members: vassals of the
    // officers only, those already in the rows flagged busy.
    make_character(8, 16, LORD, CASTLE);  // another lord: never listed
    // The new lord is placed at home, in his own party and with hit points, so that his absence
    // from the list comes from his standing and not from a half-filled record.
    g_characters[8].location = g_characters[8].home;
    g_characters[8].party = 8;
    g_character_stats[8].current_hp = 10;
    static ListEntry list[SORTIE_CANDIDATE_CAPACITY + 1];
    SortieSetupRecord s = blank();
    s.value[SETUP_LEADER] = OFFICER;
    const int n = list_sortie_candidates(list, CASTLE, s, 0);
    std::vector<std::pair<int, int>> got;
    for (int i = 0; i < n; ++i) got.push_back({list[i].id, list[i].disabled});
    // OFFICER is flagged because he already fills the leader row, SQUIRE because he is in
    // OFFICER's party. The comparison covers the order of the entries as well as their flags.
    const std::vector<std::pair<int, int>> leaders = {
        {PLAYER, 0}, {LORD, 0}, {OFFICER, 1}, {OFFICER_B, 0}, {SQUIRE, 1}};
    EXPECT_EQ(got, leaders);
    // With his master changed to OFFICER, who is in the set-up, OFFICER_B moves from the leader
    // list to the member list, and he is its only entry.
    g_characters[OFFICER_B].superiors = OFFICER * 10000;
    got.clear();
    for (int i = 0, m = list_sortie_candidates(list, CASTLE, s, 1); i < m; ++i)
        got.push_back({list[i].id, list[i].disabled});
    const std::vector<std::pair<int, int>> members = {{OFFICER_B, 0}};
    EXPECT_EQ(got, members);

    // Inside the world tick the lists are read from the people by map; they must be the
    // walk's. OFFICER_B moves into a building of the castle, SQUIRE to another town, and the
    // player stands on the world map within reach.
    constexpr int KEEP = 40;
    g_interiors[KEEP] = PlaceRecord{};
    g_interiors[KEEP].parent = CASTLE;
    g_characters[OFFICER_B].location = make_location(MAP_KIND_INTERIOR, 70, KEEP);
    g_characters[SQUIRE].location = make_location(MAP_KIND_AREA, 70, TOWN);
    g_characters[PLAYER].location = HOME_SITE + 5;
    for (int role = 0; role < 2; ++role) {
        // OFFICER_B needs a different master in each role to be eligible, the lord for a leader
        // and OFFICER for a member; the count below relies on him being listed once, unflagged, in
        // both.
        g_characters[OFFICER_B].superiors = role == 0 ? LORD * 10000 : OFFICER * 10000;
        std::vector<std::pair<int, int>> walked, indexed;
        for (int i = 0, m = list_sortie_candidates(list, CASTLE, s, role); i < m; ++i)
            walked.push_back({list[i].id, list[i].disabled});
        {
            // The index by map serves only while this object lives. The plain walk has to run
            // before the block, and all people have to be in place before it opens.
            const CharactersByMapScope by_map;
            for (int i = 0, m = list_sortie_candidates(list, CASTLE, s, role); i < m; ++i)
                indexed.push_back({list[i].id, list[i].disabled});
        }
        EXPECT_EQ(indexed, walked) << "role " << role;
        // Two empty lists would also compare equal, so the walk must have found somebody.
        EXPECT_FALSE(walked.empty());
        EXPECT_TRUE(std::count(walked.begin(), walked.end(), std::pair<int, int>{OFFICER_B, 0}) == 1)
            << "role " << role;
    }
}

TEST_F(SortieSetup, TheOrderButtonsRulesAndTheFields) {
    SortieSetupRecord s = blank();
    s.value[SETUP_LEADER] = OFFICER;
    s.value[SETUP_TARGET_PLACE] = CASTLE;
    refresh_sortie_setup(s, MARCH_MODE_DIVISION);
    // The cost belongs to this leader and this mode, after the refresh has filled the rows. Cases
    // with another leader or mode therefore use 100000 Gold instead of the exact limit.
    const int cost = calc_sortie_cost(s, LORD, MARCH_MODE_DIVISION);
    struct Case {
        const char* what;
        int gold, resource, mode, leader, target, enabled;
    };
    const Case cases[] = {
        {"ready", cost, 20, 0, OFFICER, CASTLE, 1},
        {"Gold below the cost", cost - 1, 20, 0, OFFICER, CASTLE, 0},
        {"19 Resource", cost, 19, 0, OFFICER, CASTLE, 0},
        {"19 Resource, transport", 100000, 19, 1, OFFICER, CASTLE, 0},
        {"15 Resource, transport", 100000, 15, 1, OFFICER, CASTLE, 0},
        {"transport", 100000, 20, 1, OFFICER, CASTLE, 1},
        {"no leader", cost, 20, 0, 0, CASTLE, 0},
        {"no target", cost, 20, 0, OFFICER, 0, 0},
        {"the player needs no target", 100000, 20, 0, PLAYER, 0, 1},
    };
    for (const Case& k : cases) {
        s.value[SETUP_LEADER] = k.leader;
        s.value[SETUP_TARGET_PLACE] = k.target;
        g_area_places[CASTLE].gold = k.gold;
        // Resource is kept in the millions of its field: 20 is stored as 20000000, and 19 falls
        // just short of what the button asks in either mode.
        g_area_places[CASTLE].resource = k.resource * 1000000;
        EXPECT_EQ(is_sortie_order_enabled(s, CASTLE, k.mode), k.enabled) << k.what;
    }

    // Days of Food: three rations a head and day; without heads as for one.
    s = blank();
    s.value[SETUP_FOOD_DAYS] = 7;
    // 7 covers 70 days for one head, and a count of 0 is treated as 1, which avoids a division by
    // zero. For 4 heads 70 / 4 = 17.5 is cut to 17.
    EXPECT_EQ(sortie_food_days_covered(s), 70);
    s.value[SETUP_HEAD_COUNT] = 4;
    EXPECT_EQ(sortie_food_days_covered(s), 17);

    // Keys walk 0 .. 25 with wrap; the Gold field only in a transport.
    EXPECT_EQ(step_sortie_item(0, -1, 0), SORTIE_ITEM_BUTTON);
    EXPECT_EQ(step_sortie_item(SORTIE_ITEM_BUTTON, 1, 0), 0);
    // Outside a transport the step jumps over the Gold field in both directions; with mode 1 the
    // same step from Medical stops on it.
    EXPECT_EQ(step_sortie_item(SORTIE_ITEM_MEDICAL, 1, 0), SORTIE_ITEM_TARGET);
    EXPECT_EQ(step_sortie_item(SORTIE_ITEM_TARGET, -1, 0), SORTIE_ITEM_MEDICAL);
    EXPECT_EQ(step_sortie_item(SORTIE_ITEM_MEDICAL, 1, 1), SORTIE_ITEM_GOLD);
    EXPECT_EQ(sortie_help_situation(2, 1), 0);
    EXPECT_EQ(sortie_help_situation(SORTIE_ITEM_GOLD, 1), 197);
    EXPECT_EQ(sortie_help_situation(SORTIE_ITEM_TARGET, 0), 123);
}

TEST_F(SortieSetup, UnitsAndTargets) {
    const int full = add_unit(CASTLE, FOOT);
    const int weak = add_unit(CASTLE, FOOT, 24);
    const int promised = add_unit(CASTLE, ARCHER);
    g_soldier_units[promised].division_leader = OFFICER * 10000;
    const int chosen = add_unit(CASTLE, ARCHER);
    add_unit(TOWN, FOOT);
    SortieSetupRecord s = blank();
    s.value[SETUP_FIRST_UNIT + 3] = chosen;
    static ListEntry list[SORTIE_UNIT_LIST_CAPACITY + 1];
    ASSERT_EQ(list_sortie_units(list, CASTLE, s), 4);
    // Only the first unit is free. The second is too weak, the third already has a division leader
    // and the fourth stands in a unit row of this record. The unit in TOWN is not listed at all,
    // which keeps the count at 4.
    const int expected[4][2] = {{full, 0}, {weak, 1}, {promised, 1}, {chosen, 1}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(list[i].id, expected[i][0]);
        EXPECT_EQ(list[i].disabled, expected[i][1]);
    }
    // A zero id ends the list, which is why the array has one entry more than the capacity.
    EXPECT_EQ(list[4].id, 0);

    // Without any garrison unit the chooser only says so.
    EXPECT_EQ(choose_sortie_unit(OTHER_CASTLE, s, list), 0);
    EXPECT_EQ(logged("兵がいません"), 1);
    EXPECT_EQ(count_se(96), 1);

    // Targets: own force and enemies at war (mode 0), not home (1), enemies only (2), any.
    static int places[SORTIE_TARGET_LIMIT + 1];
    auto targets = [&](int mode) {
        const int n = list_sortie_targets(places, CASTLE, mode);
        return std::vector<int>(places, places + n);
    };
    // FAR_CASTLE is missing from every mode because of its distance, though its owner is an enemy.
    // NEUTRAL_TOWN is within reach but not at war with the lord, so only mode 3 offers it.
    EXPECT_EQ(targets(0), (std::vector<int>{CASTLE, TOWN, OTHER_CASTLE, ENEMY_TOWN}));
    EXPECT_EQ(targets(1), (std::vector<int>{TOWN, OTHER_CASTLE, ENEMY_TOWN}));
    EXPECT_EQ(targets(2), (std::vector<int>{OTHER_CASTLE, ENEMY_TOWN}));
    EXPECT_EQ(targets(3), (std::vector<int>{CASTLE, TOWN, OTHER_CASTLE, ENEMY_TOWN, NEUTRAL_TOWN}));
}

TEST_F(SortieSetup, TheScreenComposesAutomaticallyAndOrders) {
    // The automatic set-up picks the leader by itself, so this value decides whose task the checks
    // below look at.
    g_character_stats[OFFICER].com = 60;  // the best leader, with Squire in his party
    for (int k = 0; k < 4; ++k) add_unit(CASTLE, k % 2 == 0 ? FOOT : ARCHER);
    const int max_units = max_division_units(OFFICER);

    // 19 Resource: the button only refuses, in both modes.
    for (int mode : {MARCH_MODE_DIVISION, MARCH_MODE_TRANSPORT}) {
        g_area_places[CASTLE].resource = 19 * 1000000;
        headless::clear_sound_calls();
        PumpScript s;
        s.key(KEY_INPUT_V).key(KEY_INPUT_RETURN, 10);  // 士官・兵自動設定
        if (mode == MARCH_MODE_TRANSPORT) s.shot(fs::path("screens") / "sortie_setup_transport.png");
        // A refused order leaves the screen open, so the script has to close it with E; the call
        // then returns 0 and no task exists.
        s.key(KEY_INPUT_UP).key(KEY_INPUT_RETURN).key(KEY_INPUT_E);
        start_keyboard_script(s);
        EXPECT_EQ(show_sortie_setup(CASTLE, 0, mode, 0), 0);
        // The screen must have ended through the scripted keys and not by running out of frames,
        // or the checks after it would prove nothing.
        EXPECT_FALSE(headless::frame_limit_hit());
        EXPECT_EQ(count_se(SE_REFUSED), 1) << mode;
        EXPECT_EQ(g_characters[OFFICER].task, 0) << mode;
    }

    g_area_places[CASTLE].resource = 100 * 1000000;
    PumpScript s;
    s.key(KEY_INPUT_V).key(KEY_INPUT_RETURN, 10);
    s.shot(fs::path("screens") / "sortie_setup_division.png");
    s.key(KEY_INPUT_UP).key(KEY_INPUT_RETURN, 10).key(KEY_INPUT_RETURN, 10);  // 出陣, はい
    start_keyboard_script(s);
    EXPECT_EQ(show_sortie_setup(CASTLE, 0, MARCH_MODE_DIVISION, 0), 0);
    EXPECT_FALSE(headless::frame_limit_hit());
    const int row = g_characters[OFFICER].task;
    ASSERT_GT(row, 0);
    // The kind of a task is held in the millions of its code, as Resource is in its field.
    EXPECT_EQ(g_tasks[row].code / 1000000, 180);
    EXPECT_EQ(g_tasks[row].members[0], OFFICER);
    EXPECT_EQ(g_tasks[row].members[1], SQUIRE);
    // The script picks no target, so the division keeps the one it starts with, its home place.
    EXPECT_EQ(g_tasks[row].aux_id, CASTLE);
    int promised = 0;
    for (int u = 1; u <= SOLDIER_UNIT_LAST; ++u)
        if (g_soldier_units[u].type_owner > 0 && g_soldier_units[u].division_leader / 10000 == OFFICER)
            ++promised;
    // All four garrison units are promised unless the leader's maximum is smaller. Like superiors,
    // division_leader holds the person above the lowest four digits.
    EXPECT_EQ(promised, max_units < 4 ? max_units : 4);
    // The order takes 20 Resource: 100 - 20 = 80.
    EXPECT_EQ(get_place_resource(CASTLE), 80);
}

TEST_F(SortieSetup, AnAdviserProposesTheSortieForInfl) {
    g_character_stats[OFFICER].com = 60;
    add_unit(CASTLE, FOOT);
    // Influence is the part below 10000, so 30900 gives the adviser 900 to spend.
    g_characters[PLAYER].merit_influence = 3 * 10000 + 900;
    const int price = compute_infl_price(PLAYER, LORD, SORTIE_ADVICE_PRICE);
    ASSERT_GE(price, 10);
    PumpScript s;
    s.key(KEY_INPUT_V).key(KEY_INPUT_RETURN, 10);
    s.key(KEY_INPUT_UP).key(KEY_INPUT_RETURN, 10).key(KEY_INPUT_RETURN, 10);  // 出陣, はい
    start_keyboard_script(s);
    // The last argument makes this a proposal by the player. It returns 1 once made, where the
    // lord's own order returned 0, and the task still names the lord as its client.
    EXPECT_EQ(show_sortie_setup(CASTLE, 0, MARCH_MODE_DIVISION, 1), 1);
    EXPECT_FALSE(headless::frame_limit_hit());
    EXPECT_EQ(character_infl(g_characters[PLAYER]), 900 - price);
    const int row = g_characters[OFFICER].task;
    ASSERT_GT(row, 0);
    EXPECT_EQ(g_tasks[row].client, LORD);
}

TEST_F(SortieSetup, TheDivisionPanelShowsTheLeadersParty) {
    g_characters[OFFICER].level = 12;
    g_character_stats[SQUIRE].current_mp = 7;
    // One known colour fills the back buffer first, so that any pixel of another colour counts as
    // drawn.
    headless::fill_back(0x202020);
    draw_division_member_status(-1, OFFICER, -1);
    fs::create_directories("screens");
    ASSERT_TRUE(headless::save_back_png("screens/division_member_status.png"));
    // Something is drawn on the lines of the party's two members and nothing on the third.
    auto line_drawn = [](int slot) {
        // Lines are 15 pixels apart and 14 rows of each are scanned: slot 0 covers 121 to 134,
        // slot 1 136 to 149 and slot 2 151 to 164, so text in one slot's rows is not counted for
        // another.
        const int y = 96 + 25 + 15 * slot;
        for (int py = y; py < y + 14; ++py)
            for (int px = 15; px < 320; ++px)
                if (headless::back_pixel(px, py) != 0x202020u) return true;
        return false;
    };
    EXPECT_TRUE(line_drawn(0));
    EXPECT_TRUE(line_drawn(1));
    EXPECT_FALSE(line_drawn(2));
}

}  // namespace
