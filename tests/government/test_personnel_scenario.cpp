// On the sample world, the player made lord of リーベの町: he invites a free adventurer, whose
// visit plays as bubbles on the map and ends with a new vassal; a second one refuses; an
// envoy scene speaks its lines; the player himself, fallen below his rank's floor, is demoted
// in the world tick. The visit is saved as PNGs under the build folder.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "characters/life_simulation.h"
#include "characters/map_actors.h"
#include "characters/sprites.h"
#include "field/model/forces.h"
#include "field/model/location.h"
#include "field/model/places.h"
#include "field/scene/field_loop.h"
#include "core/kit_core.h"
#include "frontend/world_population.h"
#include "government/domain_menu.h"
#include "government/personnel.h"
#include "government/promotion_screen.h"
#include "government/recruitment.h"
#include "government/recruitment_screen.h"
#include "government/reward_screen.h"
#include "state/government.h"
#include "talk/tasks.h"
#include "kit.h"
#include "kit_headless.h"
#include "shell/input.h"
#include "shell/message_log.h"
#include "shell/run_state.h"
#include "shell/settings.h"
#include "shell/vocabulary.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/talk.h"
#include "support/sample_world.h"
#include "talk/npc_events.h"

namespace {

namespace fs = std::filesystem;

constexpr int TOWN = 52;  // リーベの町

struct Line {
    int speaker, listener, situation;
};
std::vector<Line> g_spoken;
void trace(int speaker, int listener, int situation) { g_spoken.push_back({speaker, listener, situation}); }

int logged(const char* text) {
    int n = 0;
    for (int row = 0; row < MESSAGE_LOG_LINES; ++row)
        if (std::strstr(g_message_log[row], text) != nullptr) ++n;
    return n;
}

class PersonnelScenario : public ::testing::Test {
  protected:
    test_support::SampleWorld world_;
    fs::path out_;
    void SetUp() override {
        headless::reset();
        if (!world_.open()) GTEST_FAIL() << "no sample world under " << world_.game();
        out_ = world_.screens();
        populate_world();
        test_support::place_player_in_area(TOWN, 32, 32);
        show_map_actor(1);  // the walker follows him there: the bubbles hang over it
        g_scene = SCENE_FIELD;
        g_settings[SETTING_BGM_OFF] = 1;
        g_clock_hour = 12;
        g_spoken.clear();
        g_npc_event_line_trace = trace;
    }
    void TearDown() override {
        g_npc_event_line_trace = nullptr;
        g_scene = 0;
    }
    // A free adventurer in a free row, standing dx cells right of the player with a walker.
    static int make_adventurer(int dx, const char* name) {
        int c = FIRST_GENERATED_CHARACTER;
        while (c < CHARACTER_LAST && g_characters[c].state != 0) ++c;
        g_characters[c] = g_characters[1];
        g_character_stats[c] = g_character_stats[1];
        CharacterRecord& ch = g_characters[c];
        ch.map_object = 0;
        ch.job = JOB_ADVENTURER * 1000000;
        ch.superiors = 0;
        ch.rank = 0;
        ch.party = c;
        ch.task = 0;
        ch.event_link = 0;
        ch.personality = millions_part(g_characters[1].personality) * 1000000;
        int map = 0, kind = 0, cell = 0;
        decode_location(g_characters[1].location, map, kind, cell);
        ch.location = make_location(kind, cell + dx, map);
        std::snprintf(g_character_names[c], NAME_BYTES, "%s", name);
        build_character_sprites(c);
        create_map_actor(c);
        show_map_actor(c);
        return c;
    }
    // Runs the row to its end, a world tick and a drawn frame at a time, saving the frames
    // at the ticks of `shots`.
    void play(int row, std::vector<std::pair<int, const char*>> shots) {
        while (g_npc_events[row].kind != 0) {
            const int tick = g_npc_events[row].tick;
            tick_npc_events();
            if (shots.empty()) continue;
            run_field_frames(1, 0, 1);
            for (const auto& s : shots)
                if (s.first == tick) headless::save_back_png((out_ / s.second).string().c_str());
        }
    }
};

TEST_F(PersonnelScenario, VisitsEnvoysAndTheDemotionPlayOnTheTown) {
    // The player lord of the town under its ruler, charming enough for any free adventurer.
    PlaceRecord& town = g_area_places[TOWN];
    const int ruler = town.ruler;
    ASSERT_GT(ruler, 0);
    town.lord = 1;
    CharacterRecord& player = g_characters[1];
    player.superiors = ruler * 10000;
    player.job = set_millions_part(player.job, JOB_LORD);
    player.rank = set_millions_part(player.rank, RANK_BARON);
    player.merit_influence = 3250 * 10000;
    g_character_stats[1].cha = 150;
    g_character_stats[1].intelligence = 100;

    const int willing = make_adventurer(1, "ハンス");
    g_relations[1][willing] = make_relation_cell(900, 0, 0);
    g_relations[willing][ruler] = make_relation_cell(500, 0, 0);
    ASSERT_EQ(get_invitation_kind(1, willing), INVITE_AS_VASSAL);
    ASSERT_GE(calc_recruit_chance(1, willing, 0), 101) << "accepted on any roll";
    g_close_menus = 0;
    queue_recruitment_visit(0, 1, willing);
    EXPECT_EQ(g_close_menus, 1) << "the talk menu closes to show the scene";
    g_close_menus = 0;
    const int row = character_event_row(player);
    ASSERT_GT(row, 0);
    play(row, {{8, "visit_invitation.png"}, {59, "visit_answer.png"}});
    ASSERT_EQ(g_spoken.size(), 2u);
    EXPECT_EQ(g_spoken[0].situation, 116);
    EXPECT_EQ(g_spoken[1].situation, 103);
    EXPECT_EQ(character_master(g_characters[willing]), 1);
    EXPECT_EQ(character_event_row(player), 0);

    // Another one dislikes him: refused (102), still free.
    g_spoken.clear();
    const int unwilling = make_adventurer(-1, "グレタ");
    g_relations[1][unwilling] = make_relation_cell(50, 0, 0);
    queue_recruitment_visit(0, 1, unwilling);
    play(character_event_row(player), {});
    ASSERT_EQ(g_spoken.size(), 2u);
    EXPECT_EQ(g_spoken[1].situation, 102);
    EXPECT_EQ(g_characters[unwilling].superiors, 0);

    // A made envoy scene: the player's new vassal carries a gift to the ruler, who likes the
    // player's force: 136, 148, 137, and on a roll of 0 the gift is taken (151).
    g_spoken.clear();
    const int envoy_row = alloc_npc_event();
    g_npc_events[envoy_row].kind = NPC_EVENT_ENVOY * 1000000;
    g_npc_events[envoy_row].gift = 1000;
    g_npc_events[envoy_row].participants[0] = willing;
    g_npc_events[envoy_row].participants[1] = unwilling;
    g_relations[get_force_ruler(willing)][unwilling] = make_relation_cell(600, 0, 0);
    g_relations[get_force_ruler(willing)][willing] = make_relation_cell(500, 0, 0);
    for (int t = 0; t < 150; ++t) tick_npc_events();
    kit_clear_rand_queue();
    headless::queue_rand(0);
    play(envoy_row, {});
    ASSERT_EQ(g_spoken.size(), 4u);
    EXPECT_EQ(g_spoken[0].situation, 136);
    EXPECT_EQ(g_spoken[1].situation, 148);
    EXPECT_EQ(g_spoken[2].situation, 137);
    EXPECT_EQ(g_spoken[3].situation, 151);

    // Below a baron's floor (1500) the player is demoted in the world tick.
    player.merit_influence = 1000 * 10000;
    g_characters[ruler].rank = set_millions_part(g_characters[ruler].rank, RANK_KING);
    clear_message_log();
    simulate_characters_step();
    EXPECT_EQ(character_rank(player), RANK_KNIGHT);
    EXPECT_EQ(logged("降格する。」…との事です。"), 1);

    // ---- the desk screens over the town, each saved as a PNG
    using test_support::Press;
    const fs::path dir = out_;
    auto run = [&](std::vector<Press> keys, std::vector<std::pair<int, std::string>> shots, auto screen) {
        test_support::script_keys(std::move(keys), std::move(shots), dir);
        headless::set_frame_limit(headless::flip_count() + 400);
        g_close_menus = 0;
        screen();
        headless::set_pump_callback(nullptr);
    };
    g_scene = SCENE_FIELD;
    player.rank = set_millions_part(player.rank, RANK_BARON);
    player.merit_influence = 3250 * 10000;
    set_place_resource(TOWN, 40);
    set_place_order_count(TOWN, 2);
    // The player stands in the town's area, where no hall official is posted: the menu's
    // context carries official 0 (the target herself must not speak the official's lines).
    ASSERT_EQ(find_hall_official(IDENTITY_TOWN_OFFICIAL), 0);
    const DomainMenuContext context{TOWN, 1, 0, MAP_KIND_AREA};
    // The unnamed officer's chance against the first target, with the target disliking the
    // town's lord (none), then liking him and charmed (certain).
    for (int c = 1; c <= CHARACTER_LAST; ++c)
        g_relations[OFFICER_STAND_IN_ID][c] = make_relation_cell(50, 0, 0);
    run({{4, KEY_INPUT_RETURN}, {12, KEY_INPUT_RETURN}, {40, KEY_INPUT_E}}, {{24, "recruit_chance_none.png"}},
        [&] { show_recruitment_screen(context); });
    for (int c = 1; c <= CHARACTER_LAST; ++c)
        g_relations[OFFICER_STAND_IN_ID][c] = make_relation_cell(900, 0, 0);
    for (int c = 1; c <= CHARACTER_LAST; ++c) g_relations[c][1] = make_relation_cell(700, 0, 0);
    // A charm that puts the officer's chance on グレタ between 50 and 99.
    prepare_officer_stand_in(1);
    for (int cha = 0; cha <= 300; ++cha) {
        g_character_stats[OFFICER_STAND_IN_ID].cha = cha;
        const int chance = calc_recruit_chance(OFFICER_STAND_IN_ID, unwilling, 0);
        if (chance >= 50 && chance < 100) break;
    }
    run({{4, KEY_INPUT_RETURN}, {12, KEY_INPUT_RETURN}, {40, KEY_INPUT_E}}, {{24, "recruit_chance_some.png"}},
        [&] { show_recruitment_screen(context); });
    g_character_stats[OFFICER_STAND_IN_ID].cha = 400;
    run({{4, KEY_INPUT_RETURN},
         {12, KEY_INPUT_RETURN},
         {26, KEY_INPUT_RIGHT},
         {34, KEY_INPUT_RIGHT},
         {42, KEY_INPUT_RETURN},
         {58, KEY_INPUT_E}},
        {{24, "recruit_chance_sure.png"}}, [&] { show_recruitment_screen(context); });
    EXPECT_EQ(logged("士官某に命令を出しました。"), 1);
    int jobs = 0;
    for (const OfficerJobRecord& job : g_officer_jobs)
        if (job.kind == 15 && job.target == unwilling && job.giver == 1) ++jobs;
    EXPECT_EQ(jobs, 1);

    // A private due for promotion among the player's vassals, and the new vassal on a task.
    CharacterRecord& hans = g_characters[willing];
    hans.rank = set_millions_part(hans.rank, RANK_PRIVATE);
    hans.job = set_millions_part(hans.job, JOB_SOLDIER);
    hans.merit_influence = 300 * 10000;
    run({{30, KEY_INPUT_E}}, {{16, "town_promotion_list.png"}}, [] { show_promotion_screen(); });
    issue_recruit_order(1, willing, unwilling);
    ASSERT_GT(hans.task, 0);
    run({{30, KEY_INPUT_E}}, {{16, "town_cancel_list.png"}}, [] { show_cancel_order_screen(); });
    run({{4, KEY_INPUT_RETURN},
         {12, KEY_INPUT_RETURN},
         {22, KEY_INPUT_RIGHT},
         {30, KEY_INPUT_RETURN},
         {40, KEY_INPUT_RETURN},
         {50, KEY_INPUT_C},
         {58, KEY_INPUT_RETURN},
         {84, KEY_INPUT_E}},
        {{74, "reward_screen_gold.png"}}, [] { show_reward_screen(); });
    run({{4, KEY_INPUT_RIGHT},
         {12, KEY_INPUT_RETURN},
         {20, KEY_INPUT_DOWN},
         {28, KEY_INPUT_DOWN},
         {36, KEY_INPUT_RETURN},
         {60, KEY_INPUT_E}},
        {{50, "reward_screen_dismiss.png"}}, [] { show_reward_screen(); });
}

}  // namespace
