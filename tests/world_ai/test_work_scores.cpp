// How well a subordinate suits each kind of development work: the skill or stat base of the
// work, and the bonuses of the work's own trait (his and, smaller, his lord's) and of the
// hard worker's trait.
#include <gtest/gtest.h>

#include <cstring>

#include "envoy_fixture.h"
#include "state/characters.h"
#include "world_ai/lord_decisions.h"

namespace {

using namespace envoy_test;

constexpr int HARD_WORKER = 42;

class WorkScores : public EnvoyFixture {
  protected:
    void SetUp() override {
        EnvoyFixture::SetUp();
        CharacterStatsRecord& s = g_character_stats[ENVOY];
        s.intelligence = 20;
        s.com = 12;
        s.cha = 20;
        s.current_hp = 50;
        g_characters[ENVOY].level = 31;
        CharacterGrowthRecord& g = g_character_growth[ENVOY];
        g[SKILL_NEGOTIATION] = 1234;
        g[SKILL_COOKING] = 2450;
        g[SKILL_SMITHING] = 1000;
        g[SKILL_28] = 600;
        g[SKILL_MAGIC] = 3999;
        g[SKILL_MEDICINE] = 401;
        make_context();
    }
    static void give_trait(int c, int slot, int trait) { g_traits[c][slot] = trait; }
};

TEST_F(WorkScores, EachWorkHasItsBaseAndItsTraits) {
    struct Case {
        int purpose, base;
    };
    const Case cases[] = {
        {0, 1234 / 200 + 20},
        {1, 2450 / 200 + 20},
        {2, 1600 / 400 + 20},
        {3, 3999 / 200 + 20},
        {4, 401 / 200 + 20},
        {5, 31 / 2 + 12},
        {6, 31 / 2 + 16},
        {7, 31 / 2 + 20},
        {8, 31 / 2 + 50},
        {9, 31 / 2 + 50},
        {10, 0},
        {-1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.purpose);
        std::memset(g_traits[ENVOY], 0, sizeof g_traits[ENVOY]);
        std::memset(g_traits[MONARCH], 0, sizeof g_traits[MONARCH]);
        EXPECT_EQ(score_agent_for_work(c.purpose, ENVOY, context), c.base);
        if (c.base == 0) continue;
        // The hard worker adds 5 to every work.
        give_trait(ENVOY, 0, HARD_WORKER);
        EXPECT_EQ(score_agent_for_work(c.purpose, ENVOY, context), c.base + 5);
        if (c.purpose > 7) continue;
        // The work's own trait: 5 for the worker, 2 more when his lord has it too.
        const int trait = 33 + c.purpose;
        give_trait(ENVOY, 1, trait);
        EXPECT_EQ(score_agent_for_work(c.purpose, ENVOY, context), c.base + 10);
        give_trait(MONARCH, 0, trait);
        EXPECT_EQ(score_agent_for_work(c.purpose, ENVOY, context), c.base + 12);
        // Another work's trait counts for nothing.
        std::memset(g_traits[ENVOY], 0, sizeof g_traits[ENVOY]);
        std::memset(g_traits[MONARCH], 0, sizeof g_traits[MONARCH]);
        give_trait(ENVOY, 0, 33 + (c.purpose + 1) % 8);
        EXPECT_EQ(score_agent_for_work(c.purpose, ENVOY, context), c.base);
    }
}

}  // namespace
