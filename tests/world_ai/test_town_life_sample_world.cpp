// Town life on the sample world: in リーベの町 an adventurer whose errand took him to the
// training hall learns one of its trainer's arts keeping 1000 Gold and trains by the level gap;
// ハンス, the store keeper, tends his shop at 13:00 (chest, purse, staples); at 10:00 the
// first ruler takes a better armour from his castle's warehouse.
#include <gtest/gtest.h>

#include "characters/map_actors.h"
#include "field/model/allocators.h"
#include "field/model/location.h"
#include "items/item_ops.h"
#include "items/item_tables.h"
#include "field/scene/entering.h"
#include "field/scene/field_loop.h"
#include "shell/run_state.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/government.h"
#include "state/items.h"
#include "state/map_objects.h"
#include "support/sample_world.h"
#include "world_ai/keepers.h"
#include "world_ai/npc_ai.h"
#include "world_ai/self_equipping.h"
#include "world_ai/territory_stock.h"
#include "world_ai/town_errands.h"

namespace {

constexpr int TOWN = 52;          // リーベの町
constexpr int CASTLE = 50;        // アルヴェン城
constexpr int TRAINER = 201;      // ゲルト, level 45
constexpr int HANS = 200;         // the general store's keeper
constexpr int RULER = 30;         // アルベルト
constexpr int ADVENTURER = 2900;  // a spare row

int building_of_type(int place, int type) {
    for (int k = 0; k < PLACE_INTERIOR_LIMIT && g_place_interiors[place][k] != 0; ++k)
        if (g_interiors[g_place_interiors[place][k]].building_kind == type)
            return g_place_interiors[place][k];
    return 0;
}

int stock_of(int c) {
    int n = 0;
    for (int item : g_character_items[c].shop_stock) n += item != 0 ? 1 : 0;
    return n;
}

TEST(TownLifeSampleWorld, TrainingTuitionShopkeepingAndTheWarehouse) {
    test_support::SampleWorld world;
    if (!world.open(false)) GTEST_SKIP() << "no sample world in this build";
    const int saved_hour = g_clock_hour;
    const int hall = building_of_type(TOWN, 10);
    const int store = building_of_type(TOWN, 4);
    ASSERT_NE(hall, 0);
    ASSERT_EQ(g_interiors[store].lord, HANS);

    // The hall's trainer teaches the three common arts and two sword arts of grades 1 and 2.
    g_characters[TRAINER] = g_characters[HANS];
    g_characters[TRAINER].map_object = 0;
    g_characters[TRAINER].party = TRAINER;
    g_characters[TRAINER].job = JOB_TRAINER * 1000000;
    g_characters[TRAINER].level = 45;
    g_characters[TRAINER].home = g_characters[TRAINER].location =
        make_location(MAP_KIND_INTERIOR, 15 + 11 * INTERIOR_MAP_WIDTH, hall);
    g_interiors[hall].lord = TRAINER;
    const int taught[] = {170, 171, 172, 8, 58};
    for (int slot = 0; slot < 5; ++slot) {
        ASSERT_EQ(g_art_types[taught[slot]].item_rule / 10000 % 100, 1) << taught[slot];
        g_arts[TRAINER][slot] = g_art_types[taught[slot]];
    }

    // The adventurer finished his errand in the hall at 14:00.
    g_characters[ADVENTURER] = g_characters[HANS];
    CharacterRecord& a = g_characters[ADVENTURER];
    a.map_object = 0;
    a.party = ADVENTURER;
    a.job = JOB_ADVENTURER * 1000000;
    a.level = 30;
    a.gold = 2600;
    a.location = make_location(MAP_KIND_INTERIOR, 10 + 13 * INTERIOR_MAP_WIDTH, hall);
    a.policy_state = ERRAND_DONE;
    g_character_stats[ADVENTURER] = g_character_stats[HANS];
    g_character_growth[ADVENTURER] = CharacterGrowthRecord{};
    for (ArtRecord& art : g_arts[ADVENTURER]) art = ArtRecord{};
    g_clock_hour = 14;
    headless::queue_rand(199);  // learning first: the common art of 1500 leaves 1100
    EXPECT_EQ(run_town_errands(ADVENTURER), 0);
    EXPECT_EQ(g_arts[ADVENTURER][0].art_type, 170);
    EXPECT_EQ(a.gold, 1100);
    EXPECT_EQ(try_learn_art_from_trainer(ADVENTURER), 0);  // 171 would leave less than 1000
    a.activity = 0;
    a.policy_state = ERRAND_DONE;  // the later turn may have cleared the errand
    ai_wait(ADVENTURER) = 0;
    headless::queue_rand(0);   // training
    headless::queue_rand(10);  // R
    EXPECT_EQ(run_town_errands(ADVENTURER), 1);
    EXPECT_EQ(character_ordered_work(a), TRAINING_WORK);
    EXPECT_EQ(g_character_growth[ADVENTURER].experience, (45 - 30 + 15) * 10 * 110 / 100);

    // In view: the player beside him in the hall, where the training shows over him.
    g_player = 1;
    CharacterRecord& player = g_characters[1];
    player.state = CHARACTER_STATE_NORMAL;
    player.party = 1;
    player.activity = 0;
    player.march_state = 0;
    player.location = make_location(MAP_KIND_INTERIOR, 12 + 13 * INTERIOR_MAP_WIDTH, hall);
    g_parties[1] = PartyRecord{};
    g_parties[1].members[0] = 1;
    g_parties[1].count = 1;
    create_map_actor(1);
    create_map_actor(ADVENTURER);
    g_current_region = -1;
    g_scene = SCENE_FIELD;
    enter_location(-1, 1);
    run_field_frames(40, 0, 1);
    do_training_session(ADVENTURER);
    int effects = 0;
    for (const MapEffectRecord& e : g_map_effects)
        effects += e.kind == 12 && e.character == ADVENTURER ? 1 : 0;
    EXPECT_EQ(effects, 1);
    const std::string path = (world.screens() / "town_errands_training_hall.png").string();
    int pumps = 0;
    headless::set_pump_callback([&](int, int) {
        if (++pumps == 8) {
            EXPECT_TRUE(headless::save_back_png(path.c_str())) << path;
        }
    });
    run_field_frames(8, 0, 1);
    headless::set_pump_callback(nullptr);
    EXPECT_GE(pumps, 8);

    // ハンス with a chest of his own, a full purse and surplus belongings at 13:00.
    const int chest = alloc_map_object();
    ASSERT_NE(chest, 0);
    g_map_objects[chest].code = 1017000;
    g_map_objects[chest].link = HANS;
    g_map_objects[chest].location = g_characters[HANS].home;
    g_character_items[HANS].chest_object = chest;
    for (int k = 0; k < 4; ++k) create_item(32, HANS, CREATE_ITEM_OWN);
    g_characters[HANS].gold = 12000;
    g_interiors[store].gold = 3000;
    g_characters[HANS].location = g_characters[HANS].home;
    g_characters[HANS].activity = 0;
    g_characters[HANS].policy_state = 0;
    g_clock_hour = 13;
    const int stock_before = stock_of(HANS);
    run_keeper_ai(HANS);
    // 12000 / 3000 balance to 7000 / 8000; the staples are paid from the purse.
    EXPECT_EQ(g_interiors[store].gold, 8000);
    EXPECT_LE(g_characters[HANS].gold, 7000);
    EXPECT_GT(g_characters[HANS].gold, 1000);
    int lights = 0;
    for (int item : g_character_items[HANS].own) lights += item != 0 && g_items[item].type == 32 ? 1 : 0;
    EXPECT_EQ(lights, 1);  // three went into the chest and on sale
    EXPECT_GT(stock_of(HANS), stock_before);
    EXPECT_LE(stock_of(HANS), SHOP_STOCK_SLOTS);

    // At 10:00 the ruler at his seat takes a stronger armour from the warehouse.
    const int worn = g_characters[RULER][SLOT_BODY];
    ASSERT_NE(worn, 0);
    int best_type = 0;  // the first armour his growth type wears
    for (int type = 1; type < ITEM_TYPE_ROWS && best_type == 0; ++type) {
        int score = 0;
        if (g_item_types[type].kind == ITEM_KIND_ARMOUR &&
            score_item(g_item_types[type], RULER, worn, 0, SCORE_CLASS_BODY, score) == 1)
            best_type = type;
    }
    ASSERT_NE(best_type, 0);
    const int stored = create_item(best_type, CASTLE, CREATE_ITEM_PLACE_STORE);
    g_items[stored].defence = 999 * 1000000;  // a masterwork: better than anything worn
    LordDecisionContext context{};
    context.actor = RULER;
    context.home_place = CASTLE;
    context.members[0].id = RULER;
    g_characters[RULER].policy_state = 0;
    g_clock_hour = 10;
    stock_territory(context);
    EXPECT_EQ(g_characters[RULER][SLOT_BODY], stored);
    EXPECT_EQ(get_container_kind(g_items[stored]), CONTAINER_OWN);
    g_clock_hour = saved_hour;
}

}  // namespace
