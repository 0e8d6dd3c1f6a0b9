// The world's people living on a new sample world, seed fixed, with the real world tick (the
// AI tick, the walkers' steps, the clock) running for two game days from 9:00 while the player
// stands in リーベの町 (more days cost CI too much time). The daily routine: walkers move a
// cell a step, the town's children are asleep at 23:00 and its adults at 1:00, the lord of
// アルヴェン城 eats at his seat 990 every noon, the keepers stand at their posts at 11:00.
// Looking after themselves: no one's worn equipment scores lower after an hour and locked
// items stay; an adventurer takes his settled food from the bag and buys more at リーベの町's
// store; the player's party member asks for food at most once an hour; a worn sword is mended
// at the arms shop for a fee and a soldier of アルヴェン王国 has his mended for free at the
// settlement's repair spot; a party in the dark 北の洞窟 heals its hurt member and has its
// lamp lit at noon. Pictures: リーベの町 at 12:00 and 23:00, the party panel with the
// member's request on the log, a purchase at the store with the buyer's and keeper's bubbles.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "characters/character_tables.h"
#include "characters/map_actors.h"
#include "characters/place_staff.h"
#include "field/model/location.h"
#include "field/model/place_hierarchy.h"
#include "field/scene/entering.h"
#include "field/scene/field_loop.h"
#include "field/scene/map_changes.h"
#include "field/scene/movement.h"
#include "field/scene/world_clock.h"
#include "frontend/new_game.h"
#include "items/arts.h"
#include "items/item_ops.h"
#include "items/item_tables.h"
#include "items/repair.h"
#include "kit_headless.h"
#include "shell/message_log.h"
#include "shell/run_state.h"
#include "shell/settings.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/items.h"
#include "state/talk.h"
#include "support/sample_world.h"
#include "world_ai/daily_routine.h"
#include "world_ai/npc_ai.h"
#include "world_ai/party_care.h"
#include "world_ai/repair_trips.h"
#include "world_ai/self_equipping.h"
#include "world_ai/shopping_trips.h"

namespace {

constexpr int ALVEN_CASTLE = 50;
constexpr int ALVEN_HALL = 51;   // アルヴェン城内
constexpr int LIEBE = 52;        // リーベの町
constexpr int NORTH_CAVE = 300;  // 北の洞窟, dark
constexpr int MODEL = 200;       // ハンス, the store keeper: the model of the fixture's people
constexpr int ADVENTURER = 2900;
constexpr int SWORDSMAN = 2901;
constexpr int SOLDIER = 2902;
constexpr int DELVER = 2903;  // leads a party of two in 北の洞窟
constexpr int HURT = 2904;
constexpr int MEMBER = 2905;  // in the player's party
constexpr int RATION = 116;   // relieves 220 hunger: food the store sells
constexpr int SALVE = 28;     // 傷薬
constexpr int DAYS = 2;
constexpr int TICKS_A_DAY = 24 * 60 * FRAMES_PER_GAME_MINUTE;
constexpr int SLOT_CLASSES[EQUIPMENT_SLOT_COUNT] = {0, 4, 1, 2, 2, 2, 3, 3, 3};

int area(int map, int x, int y) { return 1000000 + map * 10000 + x + y * 64; }

struct Where {
    int map = 0, kind = 0, cell = 0;
};
Where where_is(int code) {
    Where w;
    decode_location(code, w.map, w.kind, w.cell);
    return w;
}

// A copy of the model in a spare row, leading itself at `location`, owning nothing.
void make_person(int row, int location, int job) {
    g_characters[row] = g_characters[MODEL];
    CharacterRecord& c = g_characters[row];
    c.map_object = 0;
    c.party = row;
    c.location = c.home = location;
    c.task = c.activity = c.link = 0;
    c.superiors = 0;
    c.gold = 1000;
    std::memset(c.equipment, 0, sizeof c.equipment);
    set_character_job(c, job);
    set_character_needs(c, 0, 0);
    g_character_items[row] = CharacterItemsRecord{};
    g_character_stats[row] = g_character_stats[MODEL];
    g_character_stats[row].countdown = 0;
    g_character_stats[row].bed = 0;
    g_parties[row] = PartyRecord{};
    g_parties[row].members[0] = row;
    g_parties[row].count = 1;
}

int own(int c, int type) { return create_item(type, c, CREATE_ITEM_OWN); }

int count_own(int c, int type) {
    int n = 0;
    for (int item : g_character_items[c].own) n += item != 0 && g_items[item].type == type ? 1 : 0;
    return n;
}

int worn_score(int c, int k) {
    const int item = g_characters[c].equipment[k];
    if (item <= 0 || item >= ITEM_ROWS || g_items[item].type == 0) return 0;
    int score = 0;
    if (score_item(g_items[item], c, item, item, SLOT_CLASSES[k], score) == 0) return 0;
    return score;
}

bool is_person(int c) {
    const CharacterRecord& ch = g_characters[c];
    return ch.state == CHARACTER_STATE_NORMAL && ch.kind == CHARACTER_KIND_PERSON && c != g_player;
}

class WorldLifeSampleWorld : public ::testing::Test {
  protected:
    test_support::SampleWorld world_;
    void SetUp() override {
        headless::reset();
        if (!world_.enter()) GTEST_FAIL() << "no sample world under " << world_.game();
        test_support::SampleWorld::load(test_support::LOAD_MAP_PICTURES | test_support::LOAD_MASTER_DATA |
                                        test_support::LOAD_NEW_WORLD);
        std::memset(g_settings, 0, sizeof(int) * 52);
        // A fresh install: the colour and opacity words hold the built-in colours (all zero
        // would draw every window and box black and fully transparent).
        for (int word : SETTINGS_COLOUR_WORDS) g_settings[word] = SETTING_BUILT_IN_COLOUR;
        SeedRand(78);
        copy_character(SCRATCH_CHARACTER, 1);
        set_up_new_game(0);
    }
    void TearDown() override {
        headless::set_pump_callback(nullptr);
        g_scene = 0;
    }
    static void world_tick() {
        tick_npc_ai();
        step_map_actors();
        settle_moving_characters();
        advance_world_clock();
    }
    // Draws two field frames and saves the last one drawn.
    void save_frame(const char* name) {
        const std::string path = (world_.screens() / name).string();
        int pumps = 0;
        headless::set_pump_callback([&](int, int) {
            if (++pumps == 2) {
                EXPECT_TRUE(headless::save_back_png(path.c_str())) << path;
            }
        });
        run_field_frames(2, 0, 0);
        headless::set_pump_callback(nullptr);
        EXPECT_GE(pumps, 2);
    }
};

TEST_F(WorldLifeSampleWorld, TwoDaysOfTheWorldTick) {
    // ---- The player in リーベの町 with a member who has no food.
    g_player = 1;
    CharacterRecord& p = g_characters[1];
    p.state = CHARACTER_STATE_NORMAL;
    p.party = 1;
    p.activity = 0;
    p.march_state = 0;
    p.location = area(LIEBE, 34, 33);
    make_person(MEMBER, area(LIEBE, 35, 33), JOB_ADVENTURER);
    std::snprintf(g_character_names[MEMBER], NAME_BYTES, "%s", "リタ");
    std::snprintf(g_character_names[ADVENTURER], NAME_BYTES, "%s", "ゴードン");
    g_characters[MEMBER].party = 1;
    g_parties[1] = PartyRecord{};
    g_parties[1].members[0] = 1;
    g_parties[1].members[1] = MEMBER;
    g_parties[1].count = 2;
    g_parties[MEMBER] = PartyRecord{};

    // An adventurer of リーベの町 with two rations and two settled ones in his bag (a third,
    // not settled yet, is settled by his own turn); the store has rations.
    make_person(ADVENTURER, area(LIEBE, 32, 40), JOB_ADVENTURER);
    own(ADVENTURER, RATION);
    own(ADVENTURER, RATION);
    int bag[3];
    for (int k = 0; k < 3; ++k) {
        bag[k] = create_item(RATION, ADVENTURER, CREATE_ITEM_SHARED_BAG);
        set_item_settled(g_items[bag[k]], k < 2 ? 1 : 0);
    }
    for (int k = 0; k < 12; ++k) create_item(RATION, MODEL, CREATE_ITEM_SHOP_STOCK);
    const Where store = where_is(g_characters[MODEL].home);
    ASSERT_EQ(store.kind, MAP_KIND_INTERIOR);

    // A swordsman of リーベの町 with a worn sword; a soldier of アルヴェン王国 with another.
    make_person(SWORDSMAN, area(LIEBE, 30, 40), JOB_COMMONER);
    const int sword = own(SWORDSMAN, 1);
    g_characters[SWORDSMAN].equipment[0] = sword;
    g_items[sword].durability = 20 * 1000000 + 100 * 1000;
    const int ruler = g_area_places[ALVEN_CASTLE].ruler;
    ASSERT_GT(ruler, 0);
    make_person(SOLDIER, area(ALVEN_CASTLE, 32, 40), JOB_SOLDIER);
    g_characters[SOLDIER].superiors = ruler * 10000 + ruler;
    // He and his ruler get on, as the world's own vassals do: a vassal his master dislikes may
    // be dismissed by the master's hourly roll, and a dismissed man pays the smith.
    for (auto [a, b] : {std::pair{SOLDIER, ruler}, std::pair{ruler, SOLDIER}})
        g_relations[a][b] =
            make_relation_cell(600, relation_state(g_relations[a][b]), relation_kin(g_relations[a][b]));
    const int soldier_sword = own(SOLDIER, 1);
    g_characters[SOLDIER].equipment[0] = soldier_sword;
    g_items[soldier_sword].durability = 20 * 1000000 + 100 * 1000;
    for (int c : {ADVENTURER, SWORDSMAN, SOLDIER}) g_characters[c].gold = 20000;

    // A party of two in the dark 北の洞窟: the hurt member, salves and a lamp.
    make_person(DELVER, area(NORTH_CAVE, 32, 30), JOB_ADVENTURER);
    make_person(HURT, area(NORTH_CAVE, 32, 31), JOB_ADVENTURER);
    g_characters[HURT].party = DELVER;
    g_parties[HURT] = PartyRecord{};
    g_parties[DELVER].members[1] = HURT;
    g_parties[DELVER].count = 2;
    CharacterStatsRecord& hurt = g_character_stats[HURT];
    hurt.current_hp = hurt.max_hp / 2;
    const int hurt_hp = hurt.current_hp;
    for (int k = 0; k < 2; ++k) own(DELVER, SALVE);
    own(DELVER, ITEM_TYPE_LIGHT);
    ASSERT_GT(g_item_types[ITEM_TYPE_LIGHT].traits_art % 1000, 0);

    // Every third person of the world has the item in his right hand locked.
    struct Locked {
        int item, owner;
    };
    std::vector<Locked> locked;
    for (int c = 2; c <= CHARACTER_LAST; c += 3) {
        const int item = g_characters[c].equipment[0];
        if (!is_person(c) || item <= 0 || g_items[item].type == 0) continue;
        set_item_locked(g_items[item], 1);
        locked.push_back({item, c});
    }
    ASSERT_FALSE(locked.empty());

    create_map_actor(1);
    for (int c : {MEMBER, ADVENTURER, SWORDSMAN}) create_map_actor(c);
    g_current_region = -1;
    g_scene = SCENE_FIELD;
    enter_location(-1, 1);
    run_field_frames(40, 0, 1);  // the arrival fade runs out
    g_clock_hour = 9;
    g_clock_minute = 0;
    g_clock_frame = 0;
    const int lord = g_area_places[ALVEN_CASTLE].lord;
    ASSERT_GT(lord, 0);

    // ---- The run.
    std::vector<int> before(CHARACTER_ROWS * EQUIPMENT_SLOT_COUNT, 0);
    std::vector<int> worn(CHARACTER_ROWS * EQUIPMENT_SLOT_COUNT, 0);
    std::vector<int> worn_type(CHARACTER_ROWS * EQUIPMENT_SLOT_COUNT, 0);
    auto snapshot = [&]() {
        for (int c = 1; c <= CHARACTER_LAST; ++c)
            for (int k = 0; k < EQUIPMENT_SLOT_COUNT; ++k) {
                worn[c * EQUIPMENT_SLOT_COUNT + k] = is_person(c) ? g_characters[c].equipment[k] : 0;
                const int item = worn[c * EQUIPMENT_SLOT_COUNT + k];
                worn_type[c * EQUIPMENT_SLOT_COUNT + k] =
                    item > 0 && item < ITEM_ROWS ? g_items[item].type : 0;
                before[c * EQUIPMENT_SLOT_COUNT + k] = is_person(c) ? worn_score(c, k) : 0;
            }
    };
    snapshot();
    std::vector<int> last(CHARACTER_ROWS, 0);
    std::vector<int> walkers;  // the people of リーベの町 and the fixture's people there
    for (int c = 2; c <= CHARACTER_LAST; ++c)
        if (g_characters[c].state == CHARACTER_STATE_NORMAL &&
            (get_location_place(g_characters[c].home) == LIEBE || c == ADVENTURER || c == SWORDSMAN ||
             c == MEMBER))
            walkers.push_back(c);
    bool panel_saved = false;
    int logged = 0;
    for (int c = 1; c <= CHARACTER_LAST; ++c) last[c] = g_characters[c].location;
    int steps = 0, jumps = 0, changed = 0, lowered = 0, lord_days = 0, lord_seated = 0;
    int requests = 0, most_requests_an_hour = 0, hour_requests = 0;
    int bought = 0, paid = 0, cashed = 0;
    int fee = -1, smith_got = -1, free_fix = -1, soldier_spot = 0;
    bool lit_at_noon = false, healed = false;
    int adults = 0, adults_asleep = 0, children = 0, children_asleep = 0, keepers = 0, at_post = 0;
    std::string awake_children;  // who was not, and where
    const int smith_shop = find_building_of_kind(LIEBE, 1);
    ASSERT_GT(smith_shop, 0);
    for (int t = 0; t < DAYS * TICKS_A_DAY; ++t) {
        const int adventurer_gold = g_characters[ADVENTURER].gold;
        // The shop he stands in takes his Gold: the store of the fixture, or another of the town
        // whose keeper stocked the same food.
        const Where at = where_is(g_characters[ADVENTURER].location);
        const int shop = at.kind == MAP_KIND_INTERIOR ? at.map : store.map;
        const int store_cash = g_interiors[shop].gold;
        const int rations = count_own(ADVENTURER, RATION);
        const int swordsman_gold = g_characters[SWORDSMAN].gold;
        // The keeper serving at the counter takes the fee, else the shop's owner.
        const int serving = get_place_keeper(MAP_KIND_INTERIOR, smith_shop);
        const int smith = is_character_id(serving) ? serving : g_interiors[smith_shop].lord;
        const int smith_gold = is_character_id(smith) ? g_characters[smith].gold : 0;
        const int soldier_gold = g_characters[SOLDIER].gold;
        const int sword_now = get_durability_current(g_items[sword]);
        const int repair_cost = get_repair_cost(SWORDSMAN, sword, REPAIR_PAID);
        const int soldier_sword_now = get_durability_current(g_items[soldier_sword]);
        world_tick();

        // Walkers of リーベの町 on its map move one cell a step.
        for (int c : walkers) {
            const int now = g_characters[c].location;
            if (now == last[c]) continue;
            const Where a = where_is(last[c]), b = where_is(now);
            last[c] = now;
            if (a.kind != MAP_KIND_AREA || b.kind != MAP_KIND_AREA || a.map != LIEBE || b.map != LIEBE)
                continue;
            const int d = a.cell > b.cell ? a.cell - b.cell : b.cell - a.cell;
            ++steps;
            if (d != 1 && d != AREA_MAP_WIDTH) {
                // A walker whose goal lies inside a building is put on its door cell from where
                // he stands (the movement's way into buildings): not counted here.
                if (g_area_cells[LIEBE][b.cell].link > 0 || g_area_cells[LIEBE][a.cell].link > 0) continue;
                ++jumps;
            }
        }
        // The adventurer's purchases: his Gold goes into the shop's cash box.
        if (count_own(ADVENTURER, RATION) > rations && g_characters[ADVENTURER].gold < adventurer_gold) {
            bought += count_own(ADVENTURER, RATION) - rations;
            paid += adventurer_gold - g_characters[ADVENTURER].gold;
            cashed += g_interiors[shop].gold - store_cash;
        }
        // The repairs: the swordsman pays the smith, the soldier pays nothing.
        if (fee < 0 && get_durability_current(g_items[sword]) > sword_now) {
            // He may spend on other things in the same tick: the smith's gain is the fee.
            fee = swordsman_gold - g_characters[SWORDSMAN].gold >= repair_cost ? repair_cost : -2;
            smith_got = is_character_id(smith) ? g_characters[smith].gold - smith_gold : -1;
        }
        if (free_fix < 0 && get_durability_current(g_items[soldier_sword]) > soldier_sword_now) {
            free_fix = soldier_gold - g_characters[SOLDIER].gold;
            soldier_spot = g_characters[SOLDIER].location;
        }
        if (!healed && hurt.current_hp > hurt_hp) healed = true;
        if (g_clock_frame != 0) continue;
        // Once a game minute: the lord's lunch, the party member's requests.
        if (g_clock_hour >= 12 && g_clock_hour <= 14) {
            const Where at = where_is(g_characters[lord].location);
            if (at.kind == MAP_KIND_AREA && at.map == ALVEN_HALL && at.cell == 990) lord_seated = 1;
        }
        // New request lines on the log (older ones scroll up and out).
        int on_log = 0;
        for (int row = 0; row < MESSAGE_LOG_LINES; ++row)
            on_log += std::strstr(g_message_log[row], "は食料が買いたいようです。") != nullptr ? 1 : 0;
        if (on_log > logged) hour_requests += on_log - logged, requests += on_log - logged;
        logged = on_log;
        if (requests > 1 && !panel_saved) {
            save_frame("world_life_request_panel.png");  // the member's request on the panel
            panel_saved = true;
        }
        if (g_clock_minute != 0) continue;
        // Once an hour.
        if (t < TICKS_A_DAY && g_clock_hour == 12) save_frame("world_life_liebe_noon.png");
        if (t < TICKS_A_DAY && g_clock_hour == 23) save_frame("world_life_liebe_night.png");
        most_requests_an_hour = std::max(most_requests_an_hour, hour_requests);
        hour_requests = 0;
        if (g_clock_hour == 15) lord_days += lord_seated, lord_seated = 0;
        if (g_clock_hour == 12 && t < TICKS_A_DAY) lit_at_noon = character_light(g_characters[DELVER]) > 0;
        for (int c = 1; c <= CHARACTER_LAST; ++c) {
            if (!is_person(c)) continue;
            for (int k = 0; k < EQUIPMENT_SLOT_COUNT; ++k) {
                const int i = c * EQUIPMENT_SLOT_COUNT + k;
                if (g_characters[c].equipment[k] == worn[i] || g_characters[c].equipment[k] == 0) continue;
                // A two-handed weapon taken into the right hand empties the left one.
                if (k == 1 && g_characters[c].equipment[0] != worn[c * EQUIPMENT_SLOT_COUNT]) continue;
                ++changed;
                // A piece he still holds was given up for one that scores lower. (A potion used up
                // from an item slot is gone, and whatever fills the slot after it may score less.)
                const int was = worn[i];
                if (was > 0 && g_items[was].type == worn_type[i] && g_items[was].owner == c &&
                    worn_score(c, k) < before[i])
                    ++lowered;
            }
        }
        snapshot();
        // The people who lead themselves and have beds; the keepers of リーベの町.
        const bool night_check = g_clock_hour == 23 || g_clock_hour == 1;
        const bool post_check = g_clock_hour == 11;
        if (!night_check && !post_check) continue;
        for (int c = 2; c <= CHARACTER_LAST; ++c) {
            const CharacterRecord& ch = g_characters[c];
            if (!is_person(c) || ch.party != c || c >= ADVENTURER) continue;
            const int activity = character_activity(ch);
            const bool asleep = activity >= ACTIVITY_ASLEEP && activity <= ACTIVITY_EATING;
            const int age = character_age(ch);
            if (g_clock_hour == 23 && age <= 12 && g_character_stats[c].bed > 0) {
                ++children, children_asleep += asleep;
                if (!asleep) {
                    // Who, where and on what task, for the failure report.
                    const int task = ch.task >= 1 && ch.task <= TASK_LAST ? ch.task : 0;
                    awake_children += " " + std::to_string(c) + " (day " + std::to_string(g_clock_day) +
                                      ", activity " + std::to_string(activity) + " at " +
                                      std::to_string(ch.location) + ", task kind " +
                                      std::to_string(task_kind(g_tasks[task])) + ")";
                }
            }
            // Adults in their home town (a traveller may still be on his way to an inn).
            if (g_clock_hour == 1 && age > 12 && age < 65 && g_character_stats[c].bed > 0 &&
                get_location_place(ch.location) == get_location_place(ch.home))
                ++adults, adults_asleep += asleep;
            const int job = character_job(ch);
            const Where home = where_is(ch.home);
            if (post_check && get_location_place(ch.home) == LIEBE && job >= 2 && job <= 5 &&
                home.kind == MAP_KIND_INTERIOR) {
                ++keepers;
                at_post +=
                    ch.location == 10000000 + home.map * 10000 + g_interiors[home.map].members[0] / 10000;
            }
        }
    }
    // The daily routine.
    EXPECT_GT(steps, 500) << "people walk about リーベの町";
    EXPECT_EQ(jumps, 0) << "one cell a step";
    EXPECT_EQ(lord_days, DAYS) << "the lord eats at seat 990 every noon";
    EXPECT_GT(adults, 0);
    // A few officers who dined late in a settlement hall are still sitting at 1:00.
    EXPECT_GE(adults_asleep * 10, adults * 9) << "adults at home asleep by 1:00";
    EXPECT_GT(children, 0);
    EXPECT_EQ(children_asleep, children) << "children asleep by 23:00; awake:" << awake_children;
    EXPECT_GT(keepers, 0);
    EXPECT_EQ(at_post, keepers) << "keepers at their posts at 11:00";
    // Looking after themselves.
    EXPECT_GT(changed, 0);
    EXPECT_EQ(lowered, 0) << "no worn item scores lower after an hour";
    for (const Locked& l : locked) {
        EXPECT_EQ(g_items[l.item].owner, l.owner) << l.item;
        EXPECT_EQ(g_characters[l.owner].equipment[0], l.item) << l.item;
    }
    EXPECT_EQ(g_items[bag[0]].container / 1000000, CONTAINER_OWN) << "settled food taken from the bag";
    EXPECT_EQ(g_items[bag[1]].container / 1000000, CONTAINER_OWN);
    EXPECT_GT(bought, 0) << "the rest bought at a shop of the town";
    EXPECT_GT(paid, 0);
    EXPECT_GE(cashed, paid) << "his Gold went into the shop's cash box";
    EXPECT_GT(requests, 0) << "the member asks for food";
    EXPECT_EQ(most_requests_an_hour, 1) << "once an hour at most";
    EXPECT_GT(fee, 0) << "the smith mends the sword for a fee";
    EXPECT_EQ(smith_got, fee);
    EXPECT_EQ(free_fix, 0) << "the soldier's sword is mended for free";
    // At a repair spot of his force: the castle's settlement, or the hall of one of its towns when
    // an order has taken him there.
    const Where spot = where_is(soldier_spot);
    if (spot.kind == MAP_KIND_AREA) {
        EXPECT_EQ(spot.map * 10000 + spot.cell, ALVEN_HALL * 10000 + SETTLEMENT_REPAIR_CELL);
    } else {
        ASSERT_EQ(spot.kind, MAP_KIND_INTERIOR);
        EXPECT_EQ(spot.cell, TOWN_REPAIR_CELL);
        EXPECT_EQ(g_interiors[spot.map].building_kind, 8);
        EXPECT_EQ(g_area_places[g_interiors[spot.map].parent].ruler, ruler);
    }
    EXPECT_TRUE(healed) << "the party in the cave heals its member";
    EXPECT_TRUE(lit_at_noon) << "and has its lamp lit at noon";

    // The staff of a settlement and of a town hall: the smith on the repair spot, the officers
    // seeing to divisions on the assembly cells.
    auto staff_at = [](int identity) {
        for (int c = 1; c <= CHARACTER_LAST; ++c)
            if (g_characters[c].identity == identity && g_characters[c].serial == 99999999)
                return g_characters[c].location;
        return 0;
    };
    post_place_staff(area(ALVEN_HALL, 32, 40));
    EXPECT_EQ(staff_at(10033), area(ALVEN_HALL, 0, 0) + SETTLEMENT_REPAIR_CELL);
    EXPECT_EQ(staff_at(10024), area(ALVEN_HALL, 0, 0) + 1904);
    const int town_hall = find_building_of_kind(LIEBE, 8);
    ASSERT_GT(town_hall, 0);
    post_place_staff(10000000 + town_hall * 10000 + 400);
    EXPECT_EQ(staff_at(10021), 10000000 + town_hall * 10000 + 371);

    // A purchase at the store in view: the buyer's line and the keeper's reply.
    g_clock_hour = 10;
    g_clock_minute = 0;
    const int counter = 10000000 + store.map * 10000 + g_interiors[store.map].members[0] / 10000 + 64;
    move_character_to(MODEL, g_characters[MODEL].home);
    set_character_activity(g_characters[MODEL], 0);
    move_character_to(1, counter + 2);
    set_character_needs(g_characters[1], 0, 0);  // the player went without meals for two days
    g_character_stats[1].current_hp = g_character_stats[1].max_hp;
    g_character_stats[1].current_mp = g_character_stats[1].max_mp;
    g_character_stats[1].current_st = g_character_stats[1].max_st;
    g_character_stats[MEMBER] = g_character_stats[MODEL];
    move_character_to(ADVENTURER, counter);
    set_character_activity(g_characters[ADVENTURER], 0);
    g_current_region = -1;
    enter_location(-1, 1);
    run_field_frames(30, 0, 1);
    // The keeper has a ration in stock; rations left from the morning may come first on his list,
    // so the adventurer's one ration is counted rather than named.
    ASSERT_GT(create_item(RATION, MODEL, CREATE_ITEM_SHOP_STOCK), 0);
    auto stocked_rations = [] {
        int n = 0;
        for (int k = ITEM_LIST_STOCK_FIRST; k <= ITEM_LIST_STOCK_LAST; ++k) {
            const int item = g_character_items[MODEL][k];
            n += item != 0 && g_items[item].type == RATION ? 1 : 0;
        }
        return n;
    };
    const int stock_before = stocked_rations();
    const int owned_before = count_own(ADVENTURER, RATION);
    g_characters[ADVENTURER].gold = 1000;
    const int cash = g_interiors[store.map].gold;
    buy_needed_items(ADVENTURER, ITEM_KIND_FOOD, 0, 1);
    EXPECT_EQ(count_own(ADVENTURER, RATION), owned_before + 1);
    EXPECT_EQ(stocked_rations(), stock_before - 1);
    EXPECT_LT(g_characters[ADVENTURER].gold, 1000);
    EXPECT_EQ(g_interiors[store.map].gold - cash, 1000 - g_characters[ADVENTURER].gold) << "paid once";
    run_field_frames(40, 0, 1);  // the keeper's reply comes 10 frames after the buyer's line
    save_frame("world_life_shop_bubbles.png");
}

}  // namespace
