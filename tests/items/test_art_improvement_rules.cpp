// Art improvement on a small fixture: what one more hit costs by the art's area, what an
// extra effect costs by its kind, and the range of the EN cost of a weapon art.
#include <vector>

#include "arts_fixture.h"
#include "items/art_improvement.h"

namespace {

using namespace arts_test;

// A power-100 art of one hit without element or extra effect, in slot 0 of character 5; a
// sword art (weapon kind 1) with an EN cost of 50, its master at row 61.
class ArtImprovementRules : public ArtsTest {
  protected:
    void SetUp() override {
        ArtsTest::SetUp();
        ArtRecord m = make_art(61, 1, 10, 20, 0, 0, 0);
        m.power = 100;
        define_master(61, m, "斬撃");
        make_member(5, 0, 100);
        give_art(5, 0, 61);
    }
};

// One more hit loses F x power / 100 and F x max(extra power x weight, 10) / 100, F by area.
TEST_F(ArtImprovementRules, OneMoreHitCostsByTheArea) {
    struct Case {
        int area, points;
    } cases[] = {
        {0, -(80 + 8)},   {1, -(80 + 8)}, {2, -(140 + 14)}, {3, -(190 + 19)}, {4, -(130 + 13)},
        {5, -(120 + 12)}, {6, -(80 + 8)}, {8, -(80 + 8)},   {9, 0},
    };
    for (const Case& c : cases) {
        ArtRecord a = g_arts[5][0];
        g_art_types[61].area = c.area * 1000000;
        a.area = c.area * 1000000;
        a.hits = 2;
        EXPECT_EQ(compute_improvement_points(a), c.points) << "area " << c.area;
    }
}

// An extra effect of power 1 costs its weight per hit; kinds other than 1, 25 and 26 also pay
// for the hit of 10 it is raised to.
TEST_F(ArtImprovementRules, AnExtraEffectCostsItsWeight) {
    struct Case {
        int kind, hits, points;
    } cases[] = {
        {25, 1, -2},       {26, 1, -4},      {26, 2, -8 - (80 + 80 * 10 / 100)},
        {3, 1, -10 - 12},  {5, 1, -10 - 12}, {8, 1, -10 - 1},
        {13, 1, -10 - 10}, {22, 1, -10 - 8}, {27, 1, -10},
    };
    for (const Case& c : cases) {
        ArtRecord a = g_arts[5][0];
        a.extra_effect = c.kind * 1000000;
        a.hits = c.hits;
        EXPECT_EQ(compute_improvement_points(a), c.points) << "kind " << c.kind << " hits " << c.hits;
    }
}

// The EN cost of a weapon art steps between 25 and max(200, the master's), one a step.
TEST_F(ArtImprovementRules, TheEnCostOfAWeaponArtStaysInItsRange) {
    ArtImprovementEdit e;
    ASSERT_TRUE(begin_art_improvement(e, 5, 0));
    ASSERT_EQ(is_improvement_control_locked(e, IMPROVE_EN), 0);
    auto press = [&](int control, int times) {
        for (int k = 0; k < times; ++k) step_improvement_control(e, control);
    };
    press(IMPROVE_EN, 1);
    EXPECT_EQ(art_en_cost(e.art), 51);
    EXPECT_EQ(art_ap_cost(e.art), 10);  // the other cost groups stay
    EXPECT_EQ(art_mp_cost(e.art), 10);
    press(IMPROVE_EN + IMPROVE_LOWER, 100);
    EXPECT_EQ(art_en_cost(e.art), 25);
    press(IMPROVE_EN, 300);
    EXPECT_EQ(art_en_cost(e.art), 200);
    g_art_types[61].en_ap_cost = 400 * 1000000 + 10 * 1000;  // a master above 200 sets the top
    press(IMPROVE_EN, 300);
    EXPECT_EQ(art_en_cost(e.art), 400);
    EXPECT_EQ(art_ap_cost(e.art), 10);
}

}  // namespace
