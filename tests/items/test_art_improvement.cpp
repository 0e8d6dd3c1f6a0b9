// Art improvement: the points of an art copy against its master, the normalised extra
// effect, the locks and limits of the controls, the cursor ring and the element names.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "arts_fixture.h"
#include "items/art_improvement.h"

namespace {

using namespace arts_test;

// A power-100 art of area 0 and one hit, without element or extra effect, in slot 0 of
// character 5, its master at row 60.
class ArtImprovementTest : public ArtsTest {
  protected:
    // The base set-up must run first, because it empties the art tables and defines the shared
    // masters. The master row must then be complete before give_art copies it into the slot. The
    // copy starts equal to its master and at level 0, so the points a test reads come only from
    // what that test changes.
    void SetUp() override {
        ArtsTest::SetUp();
        ArtRecord m = make_art(60, 14, 10, 20, 0, 0, 0);
        m.power = 100;
        // Replaces the EN 50 and AP 10 of make_art: EN sits in the millions, AP in the thousands.
        // AP 30 leaves room to lower the cost as well as raise it.
        m.en_ap_cost = 0 * 1000000 + 30 * 1000;
        m.cool_time = 300;
        define_master(60, m, "基本技");
        make_member(5, 0, 100);
        // Base MP and base AP are the tops that ButtonsStayWithinTheirLimits runs into, 50 and
        // 150.
        g_characters[5].base_mp = 50;
        g_characters[5].base_st = 60;
        g_characters[5].base_ap = 150;
        give_art(5, 0, 60);
    }
    // Refers to the live table row, so a test can change the master while an edit is open and the
    // next lock check or step sees it.
    ArtRecord& master() { return g_art_types[60]; }
    // A failed begin is recorded but does not stop the test, and the edit is returned all the
    // same.
    ArtImprovementEdit begin() {
        ArtImprovementEdit e;
        EXPECT_TRUE(begin_art_improvement(e, 5, 0));
        return e;
    }
};

TEST_F(ArtImprovementTest, TheLevelGivesFourPointsAndPowerCostsOneAUnit) {
    ArtRecord a = g_arts[5][0];
    // The level is counted in millions, so this is level 3 and gives 3 x 4 = 12 points. The 40 in
    // the thousands adds none.
    a.level_uses = 3 * 1000000 + 40 * 1000;
    EXPECT_EQ(compute_improvement_points(a), 12);
    a.power += 12;
    EXPECT_EQ(compute_improvement_points(a), 0);
    // The result is not held at 0: one unit of power too many shows as -1.
    a.power += 1;
    EXPECT_EQ(compute_improvement_points(a), -1);
}

TEST_F(ArtImprovementTest, OneMoreHitOfAPower100ArtCosts88) {
    ArtRecord a = g_arts[5][0];
    a.hits = 2;
    // 80 for the power of 100 at the area factor of 80 percent, plus 8 for the extra effect, which
    // counts as at least 10.
    EXPECT_EQ(compute_improvement_points(a), -88);
    // Only the copy's area changes while the master stays at area 0, so the factor for the hit
    // comes from the copy.
    a.area = 3 * 1000000;  // area 3: factor 190
    EXPECT_EQ(compute_improvement_points(a), -(190 + 19));
}

TEST_F(ArtImprovementTest, ExtraEffectDigitsArePutInOrder) {
    struct Case {
        int extra;
        int expected;
    };
    // The digits are kind x 1000000 + hit x 1000 + power. 4080009 is kind 4, hit 80, power 9, and
    // only its power is cut, which gives 4080001.
    const std::vector<Case> cases = {
        {1000000, 1999010},                // ElDmg: hit 999, power at least 10
        {1005050, 1999050},                // ElDmg keeps a power above 10
        {0 * 1000000 + 50 * 1000 + 7, 0},  // no effect: hit and power 0
        {2000000, 2010001},                // any other kind: hit at least 10, power at least 1
        {4080009, 4080001},                // stun: power at most 1
        {12150020, 12150020},              // already in order
    };
    for (const Case& c : cases) {
        ArtRecord a = g_arts[5][0];
        a.extra_effect = c.extra;
        // Called for its side effect: it takes the art by reference and rewrites extra_effect in
        // place, so the points are ignored here.
        compute_improvement_points(a);
        EXPECT_EQ(a.extra_effect, c.expected) << c.extra;
    }
}

TEST_F(ArtImprovementTest, EachChangeIsPricedAgainstTheMaster) {
    struct Case {
        const char* what;
        void (*change)(ArtRecord&);
        int points;
    };
    // Costs are packed, so adding 1000000 moves MP or EN by one and adding 1000 moves ST or AP by
    // one. Prices are not symmetric: a point of MP gives 2 when added but costs 4 when taken away.
    // In the destruction case 100010 + 1999 = 102009, that is destruction 102 and pressure 9, for
    // a net of -1.
    const std::vector<Case> cases = {
        {"MP cost +1 gives 2", [](ArtRecord& a) { a.mp_st_cost += 1000000; }, 2},
        {"MP cost -1 costs 4", [](ArtRecord& a) { a.mp_st_cost -= 1000000; }, -4},
        {"ST cost +3 gives 6", [](ArtRecord& a) { a.mp_st_cost += 3000; }, 6},
        {"AP cost -2 costs 8", [](ArtRecord& a) { a.en_ap_cost -= 2000; }, -8},
        {"EN cost +5 gives 5", [](ArtRecord& a) { a.en_ap_cost += 5000000; }, 5},
        {"hit +3 costs 3", [](ArtRecord& a) { a.hit += 3; }, -3},
        {"destruction +2 and pressure -1", [](ArtRecord& a) { a.break_push += 2000 - 1; }, -1},
        {"an element on an art without one costs 25", [](ArtRecord& a) { a.element = 3; }, -25},
        {"a longer CT gives points", [](ArtRecord& a) { a.cool_time += 40; }, 40},
        {"a shorter CT costs points", [](ArtRecord& a) { a.cool_time -= 40; }, -40},
        // Kind 2 (weight 8): hit 10 costs 10 against the master's 0; power 1 costs 8.
        {"an extra effect", [](ArtRecord& a) { a.extra_effect = 2000000; }, -18},
        // ElDmg does not price its hit; its power 10 costs 10 at weight 1.
        {"ElDmg", [](ArtRecord& a) { a.extra_effect = 1000000; }, -10},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case keeps the prices from adding up.
        ArtRecord a = g_arts[5][0];
        c.change(a);
        EXPECT_EQ(compute_improvement_points(a), c.points) << c.what;
    }
}

TEST_F(ArtImprovementTest, HugeStoredValuesDoNotOverflow) {
    ArtRecord a = g_arts[5][0];
    // Power times 9 hits times the factor of 190 is far beyond an int, so the expected value is
    // the lower bound of the result.
    a.power = 2000000000;
    a.hits = 9;
    a.area = 3 * 1000000;
    EXPECT_EQ(compute_improvement_points(a), -999999999);
    ArtRecord empty{};
    empty.art_type = 777;
    EXPECT_EQ(compute_improvement_points(empty), 0);
}

TEST_F(ArtImprovementTest, TheMasterLocksItsFixedControls) {
    ArtImprovementEdit e = begin();
    for (int c : {IMPROVE_POWER, IMPROVE_HIT, IMPROVE_HITS, IMPROVE_ELEMENT, IMPROVE_EXTRA, IMPROVE_CT,
                  IMPROVE_HIT + IMPROVE_LOWER})
        EXPECT_EQ(is_improvement_control_locked(e, c), 0) << c;
    // A martial art uses no weapon: its EN cost is fixed.
    EXPECT_EQ(is_improvement_control_locked(e, IMPROVE_EN), 1);

    // The edit is already open, so these changes show that locks are read from the master row at
    // each call. Weapon kind 27 works the other way and frees the EN cost that was fixed before.
    master().power = 0;
    master().hit = 999;
    master().element = 4;
    master().extra_effect = 3000000;
    master().cool_time = 0;
    master().weapon_kind = 27;
    master().grade = 10;
    for (int c : {IMPROVE_POWER, IMPROVE_POWER + IMPROVE_LOWER, IMPROVE_HIT, IMPROVE_HITS, IMPROVE_ELEMENT,
                  IMPROVE_EXTRA, IMPROVE_CT, IMPROVE_CT + IMPROVE_LOWER})
        EXPECT_EQ(is_improvement_control_locked(e, c), 1) << c;
    EXPECT_EQ(is_improvement_control_locked(e, IMPROVE_EN), 0);
    const int power = e.art.power;
    // A refused step returns 0 and leaves the art as it was.
    EXPECT_EQ(step_improvement_control(e, IMPROVE_POWER), 0);
    EXPECT_EQ(e.art.power, power);

    master().grade = 3;
    master().form = 2001000;  // a field visual fixes the hits too
    EXPECT_EQ(is_improvement_control_locked(e, IMPROVE_HITS), 1);
}

TEST_F(ArtImprovementTest, ButtonsStayWithinTheirLimits) {
    ArtImprovementEdit e = begin();
    // The presses outnumber the steps needed, so each check shows where the value stops and that
    // further presses do not move it.
    auto press = [&](int control, int times) {
        for (int k = 0; k < times; ++k) step_improvement_control(e, control);
    };
    e.art.power = 5;  // below the range: the next step puts it at 10
    press(IMPROVE_POWER, 1);
    EXPECT_EQ(e.art.power, 10);
    press(IMPROVE_POWER + IMPROVE_LOWER, 3);
    EXPECT_EQ(e.art.power, 10);
    press(IMPROVE_HIT, 200);
    EXPECT_EQ(e.art.hit, 200);
    press(IMPROVE_DESTRUCTION + IMPROVE_LOWER, 80);
    EXPECT_EQ(art_destruction(e.art), 50);
    // Pressure shares one number with destruction. The destruction check after it would catch a
    // carry from one into the other.
    press(IMPROVE_PRESSURE, 200);
    EXPECT_EQ(art_pressure(e.art), 100);
    EXPECT_EQ(art_destruction(e.art), 50);
    press(IMPROVE_HITS, 20);
    EXPECT_EQ(e.art.hits, 9);
    press(IMPROVE_HITS + IMPROVE_LOWER, 20);
    EXPECT_EQ(e.art.hits, 1);  // never below the master's
    press(IMPROVE_MP, 100);
    EXPECT_EQ(art_mp_cost(e.art), 50);  // the character's base MP
    press(IMPROVE_ST + IMPROVE_LOWER, 100);
    EXPECT_EQ(art_st_cost(e.art), 1);
    EXPECT_EQ(art_mp_cost(e.art), 50);
    press(IMPROVE_AP, 500);
    EXPECT_EQ(art_ap_cost(e.art), 150);
    press(IMPROVE_CT + IMPROVE_LOWER, 500);
    EXPECT_EQ(art_cool_time(e.art), 150);  // half the master's 300
    // The art has no effect kind, yet both numbers climb: a step does not put the digits in order,
    // which would reset them to 0.
    press(IMPROVE_EXTRA_POWER, 300);
    EXPECT_EQ(art_extra_power(e.art), 200);
    press(IMPROVE_EXTRA_HIT, 1200);
    EXPECT_EQ(art_extra_hit(e.art), 999);
    // The menus and the store button are no buttons.
    EXPECT_EQ(step_improvement_control(e, IMPROVE_ELEMENT), 0);
    EXPECT_EQ(step_improvement_control(e, IMPROVE_STORE), 0);
}

TEST_F(ArtImprovementTest, ACtOfTheMasterBelow200KeepsAFloorOf100) {
    ArtImprovementEdit e = begin();
    // Half of 120 would be 60, so the floor of 100 applies instead. With the usual master of 300
    // the half, 150, is the higher one.
    master().cool_time = 120;
    e.art.cool_time = 20000 + 120;  // digits above the CT are kept
    step_improvement_control(e, IMPROVE_CT + IMPROVE_LOWER);
    EXPECT_EQ(e.art.cool_time, 20000 + 119);
    for (int k = 0; k < 50; ++k) step_improvement_control(e, IMPROVE_CT + IMPROVE_LOWER);
    EXPECT_EQ(e.art.cool_time, 20000 + 100);
}

TEST_F(ArtImprovementTest, OptionListsFollowTheCharactersSkills) {
    // Skills are stored as level x 100, so 2500 just reaches level 25 and 2499 just misses it.
    // They must be set before begin(), which fills the option lists.
    g_character_growth[5][SKILL_WATER] = 2500;
    g_character_growth[5][SKILL_DARK] = 2499;
    g_character_growth[5][SKILL_THIEVERY] = 3000;
    g_characters[5].base_mag = 25;
    ArtImprovementEdit e = begin();
    EXPECT_STREQ(e.element_options[0], "無");
    EXPECT_STREQ(e.element_options[2], "水");
    // An option's index is its code, and a closed option holds "0" in its place instead of being
    // removed, so later codes do not shift.
    for (int k : {1, 3, 4, 5, 6}) EXPECT_STREQ(e.element_options[k], "0") << k;
    EXPECT_STREQ(e.effect_options[0], "無し");
    for (int k : {1, 2, 4, 10, 15, 16, 18}) EXPECT_STRNE(e.effect_options[k], "0") << k;
    for (int k : {3, 5, 6, 7, 9, 11, 17, 22, 24}) EXPECT_STREQ(e.effect_options[k], "0") << k;
}

TEST_F(ArtImprovementTest, CursorMovesRoundTheControls) {
    struct Move {
        int from, direction, to;
    };
    // The order matters, since the values 0 to 3 are passed on as plain ints.
    enum { UP, DOWN, LEFT, RIGHT };
    // A lower button is its raise button plus 20, so 3 and 23 swap in either sideways direction.
    // Row 2 has a third stop, 42, giving 2, 22, 42 and back to 2. Controls 13 and 14 have no lower
    // button, so the second column jumps from 32 to 35, and 42 has no neighbour above or below.
    const std::vector<Move> moves = {
        {0, DOWN, 1},    {1, DOWN, 2},   {2, DOWN, 3},    {16, DOWN, 17}, {17, DOWN, 0},   {0, UP, 17},
        {3, UP, 2},      {32, DOWN, 35}, {35, UP, 32},    {36, DOWN, 22}, {22, UP, 36},    {22, DOWN, 23},
        {42, UP, 42},    {42, DOWN, 42}, {3, RIGHT, 23},  {3, LEFT, 23},  {23, LEFT, 3},   {23, RIGHT, 3},
        {16, RIGHT, 36}, {2, RIGHT, 22}, {22, RIGHT, 42}, {42, RIGHT, 2}, {2, LEFT, 42},   {42, LEFT, 22},
        {0, LEFT, 0},    {1, RIGHT, 1},  {13, RIGHT, 13}, {14, LEFT, 14}, {17, RIGHT, 17},
    };
    for (const Move& m : moves)
        EXPECT_EQ(move_improvement_cursor(m.from, m.direction), m.to) << m.from << " dir " << m.direction;
}

TEST_F(ArtImprovementTest, EmptySlotsAndStrangersOpenNoEditor) {
    ArtImprovementEdit e;
    EXPECT_FALSE(begin_art_improvement(e, 5, 7));
    // The slot now names an art type, but master row 402 is empty, so it is still refused.
    g_arts[5][7].art_type = 402;
    EXPECT_FALSE(begin_art_improvement(e, 5, 7));
    EXPECT_FALSE(begin_art_improvement(e, 0, 0));
    EXPECT_FALSE(begin_art_improvement(e, 5, 32));
    // No keys are scripted, so the screen has to return 0 by itself.
    EXPECT_EQ(run_art_improvement_screen(5, 7), 0);
}

// ---------------------------------------------------------------- element names

// Counts pixels of the back screen in a box that are close to a colour.
int pixels_near(int x, int y, int w, int h, int r, int g, int b) {
    int n = 0;
    for (int yy = y; yy < y + h; ++yy)
        for (int xx = x; xx < x + w; ++xx) {
            uint32_t p = headless::back_pixel(xx, yy);
            int pr = (p >> 16) & 255, pg = (p >> 8) & 255, pb = p & 255;
            // Each channel may differ by less than 40, so softened glyph edges still count while
            // the red and blue tested below stay apart.
            if (std::abs(pr - r) < 40 && std::abs(pg - g) < 40 && std::abs(pb - b) < 40) ++n;
        }
    return n;
}

TEST_F(ArtsTest, ElementNamesDrawInTheirColoursAndPairsInTwo) {
    SetDrawScreen(DX_SCREEN_BACK);
    headless::fill_back(0);
    // Code 21 is read as two digits, element 2 and then element 1, each drawn in its own colour in
    // a cell 14 pixels wide.
    draw_element_name(21, 100, 100);  // 水 then 炎
    EXPECT_GT(pixels_near(100, 100, 14, 16, 5, 128, 255), 5);
    EXPECT_EQ(pixels_near(100, 100, 14, 16, 255, 5, 5), 0);
    EXPECT_GT(pixels_near(114, 100, 14, 16, 255, 5, 5), 5);

    headless::fill_back(0);
    draw_element_name(11, 100, 100);  // 灼熱, two characters in fire red
    EXPECT_GT(pixels_near(100, 100, 14, 16, 255, 5, 5), 5);
    EXPECT_GT(pixels_near(114, 100, 14, 16, 255, 5, 5), 5);

    // These codes draw nothing. The box starts left of and above the drawing point, so all of its
    // 3200 pixels must still be black.
    for (int code : {9, 10, 17, 27, 67, 70, 77, 91, -1, 100}) {
        headless::fill_back(0);
        draw_element_name(code, 100, 100);
        EXPECT_EQ(pixels_near(80, 90, 80, 40, 0, 0, 0), 80 * 40) << code;
    }
    headless::fill_back(0);
    draw_element_name(90, 100, 100);
    EXPECT_GT(pixels_near(100, 100, 28, 16, 100, 200, 200), 5);
}

}  // namespace
