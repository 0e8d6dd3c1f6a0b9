// The lords' decision frame on the sample world: the first ruler reviews his policy at his
// seat and the territory panel shows it; then every lord's 9 o'clock role turn gives orders
// once in the hour.
#include <gtest/gtest.h>

#include <vector>

#include "frontend/new_game.h"
#include "characters/character_tables.h"
#include "government/territory_panel.h"
#include "kit.h"
#include "kit_headless.h"
#include "shell/message_log.h"
#include "shell/run_state.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/government.h"
#include "state/talk.h"
#include "support/sample_world.h"
#include "world_ai/lord_decisions.h"

namespace {

constexpr int CAPITAL = 50;  // アルヴェン城
constexpr int RULER = 30;

int busy_count() {
    int n = 0;
    for (const OfficerJobRecord& j : g_officer_jobs)
        if (j.kind != 0) ++n;
    for (int t = 1; t <= TASK_LAST; ++t)
        if (g_tasks[t].code / 1000000 >= 100 && g_tasks[t].code / 1000000 <= 133) ++n;
    return n;
}

TEST(LordDecisionsSampleWorld, PolicyReviewOnThePanelThenNineOClockOrders) {
    test_support::SampleWorld world;
    headless::reset();
    if (!world.open(false)) GTEST_SKIP() << "no sample world";
    copy_character(SCRATCH_CHARACTER, PLAYER_CHARACTER);
    set_up_new_game(0);
    clear_message_log();

    // ---- the review: a bold ruler at his seat, late in the evening (no other decision)
    CharacterRecord& ruler = g_characters[RULER];
    ASSERT_EQ(character_job(ruler), JOB_MONARCH);
    ruler.location = ruler.home;
    ruler.personality = 99 * 1000000 + 10 * 10000 + 10 * 100;
    ruler.policy_state = 0;
    g_clock_hour = 23;
    // Peace fails, war passes, alliance fails (a declaration needs 40 units first).
    for (int roll : {1000, 0, 1000, 1000}) headless::queue_rand(roll);
    LordDecisionContext context;
    std::vector<int> rolls;
    headless::record_rand_ranges(&rolls);
    run_lord_decisions(RULER, context);
    headless::record_rand_ranges(nullptr);
    EXPECT_GE(rolls.size(), 3u);
    const int policy = character_policy(ruler);
    EXPECT_TRUE(policy == POLICY_WAR || policy == POLICY_ARMAMENT) << policy;
    EXPECT_EQ(policy_review_countdown(ruler), 3);
    g_screen_mode = SCREEN_AREA_MAP;
    SetDrawScreen(DX_SCREEN_BACK);
    headless::fill_back(0x203040);
    draw_territory_panel(CAPITAL, -2, -1);
    ASSERT_TRUE(headless::save_back_png((world.screens() / "territory_panel_policy.png").string().c_str()));

    // ---- 9 o'clock: every lord's first role turn of the hour decides, the second does not
    g_clock_hour = 9;
    const int before = busy_count();
    for (int pass = 0; pass < 2; ++pass) {
        for (int c = 2; c <= CHARACTER_LAST; ++c) {
            const int job = character_job(g_characters[c]);
            if (g_characters[c].state > 0 && job >= JOB_LORD && job <= JOB_MONARCH) {
                g_characters[c].location = g_characters[c].home;
                run_role_ai(c);
                EXPECT_EQ(hourly_latch(g_characters[c]), 1) << c;
            }
        }
        if (pass == 0) {
            EXPECT_GT(busy_count(), before) << "orders went out";
        }
    }
}

}  // namespace
