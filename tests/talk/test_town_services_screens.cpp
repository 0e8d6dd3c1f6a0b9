// A day of town services on the sample world (the build's game folder) after a new game, in
// リーベの町: at 10:00 the player buys a ショートソード from the 武具屋 smith through the shop
// screen and sells it back, and a short cash box buys for all it holds; the 修練場 trainer
// teaches 斬り払い to the member chosen in "習得キャラ"; at noon the party eats at the inn and
// takes its lunch box; at 22:00 it sleeps eight hours at the inn, and a full inn refuses.
// Each screen is saved as a PNG under the build folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "characters/derived_stats.h"
#include "field/model/location.h"
#include "field/model/place_hierarchy.h"
#include "field/scene/entering.h"
#include "field/scene/world_clock.h"
#include "frontend/world_population.h"
#include "items/item_ops.h"
#include "items/shop_stock.h"
#include "kit.h"
#include "kit_headless.h"
#include "shell/input.h"
#include "shell/message_log.h"
#include "shell/run_state.h"
#include "shell/settings.h"
#include "shell/settings_words.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/items.h"
#include "state/map_objects.h"
#include "support/sample_world.h"
#include "support/town_day.h"
#include "talk/arts_tuition.h"
#include "talk/inns.h"
#include "talk/meals.h"
#include "talk/shop_screen.h"
#include "talk/shop_trade.h"
#include "talk/talk_menu.h"

namespace {

namespace fs = std::filesystem;
using test_support::Press;

constexpr int TOWN = 52;  // リーベの町
constexpr int MEMBER = 2990;
constexpr int SHORT_SWORD = 1;
constexpr int SLASH = 170;  // 斬り払い
constexpr int BUILDING_ARMS = 1, BUILDING_TRAINING = 10, BUILDING_INN = 14;

// The building of the kind in the town, 0 when none.
int building_of(int kind) {
    for (int row = 1; row <= INTERIOR_LAST; ++row)
        if (g_interiors[row].kind != 0 && g_interiors[row].parent == TOWN &&
            g_interiors[row].building_kind == kind)
            return row;
    return 0;
}

// The first item of the type in the list, -1 when none.
int entry_of(const ShopList& list, int type) {
    for (int k = 0; k < list.count; ++k)
        if (g_items[list.entries[k].item].type == type) return k;
    return -1;
}

// The newest line of the message log.
std::string last_log() {
    std::string last;
    for (int row = 0; row < MESSAGE_LOG_LINES; ++row)
        if (std::strcmp(g_message_log[row], "0") != 0) last = g_message_log[row];
    return last;
}

// Key presses for the cursor moves of `downs` rows from `from`, 6 pumps apart.
std::vector<Press> downs(int from, int count) {
    std::vector<Press> p;
    for (int k = 0; k < count; ++k) p.push_back({from + 6 * k, KEY_INPUT_DOWN});
    return p;
}

class TownServicesDay : public test_support::TownDay {
  protected:
    void SetUp() override {
        if (!open_world()) GTEST_SKIP() << "no sample world";
        populate(28);
        clear_message_log();
    }
    // The player (and his party) walks into the building, in front of its counter.
    static void enter_building(int building) {
        move_character_to(1, make_location(MAP_KIND_INTERIOR, 15 + 14 * INTERIOR_MAP_WIDTH, building));
        enter_location(g_characters[1].location, 1);
        g_close_menus = 0;
    }
};

TEST_F(TownServicesDay, ShopTuitionMealsAndTheInn) {
    const int arms = building_of(BUILDING_ARMS), inn = building_of(BUILDING_INN);
    const int hall = building_of(BUILDING_TRAINING);
    ASSERT_GT(arms, 0);
    ASSERT_GT(inn, 0);
    ASSERT_GT(hall, 0);
    const int smith = g_interiors[arms].lord, innkeeper = g_interiors[inn].lord;
    const int trainer = g_interiors[hall].lord;
    ASSERT_TRUE(is_character_id(smith) && is_character_id(innkeeper) && is_character_id(trainer));
    EXPECT_EQ(character_job(g_characters[smith]), JOB_ARMS_SMITH);
    EXPECT_EQ(character_job(g_characters[innkeeper]), JOB_TAVERN);
    EXPECT_EQ(character_job(g_characters[trainer]), JOB_TRAINER);
    ASSERT_GT(g_character_items[smith].stock_count, 0);
    // Today's goods are drawn at random: restock until a ショートソード is among them.
    for (int k = 0; k < 40 && find_items_of_type(smith, SHORT_SWORD, FIND_IN_SHOP_STOCK, FIND_COUNT_ALL) == 0;
         ++k) {
        while (g_character_items[smith].stock_count > 0) delete_item(g_character_items[smith].shop_stock[0]);
        restock_shop(smith);
    }
    ASSERT_GT(find_items_of_type(smith, SHORT_SWORD, FIND_IN_SHOP_STOCK, FIND_COUNT_ALL), 0);

    test_support::add_party_member(MEMBER, "ミナ");
    std::memset(&g_character_items[MEMBER], 0, sizeof g_character_items[MEMBER]);
    std::memset(g_arts[MEMBER], 0, sizeof g_arts[MEMBER]);
    g_character_growth[1][34] = g_character_growth[MEMBER][34] = 0;  // no trade skill in the party
    compute_derived_stats(1, 0);
    compute_derived_stats(MEMBER, 0);

    // ---- 10:00, the 武具屋: buy a ショートソード through the screen at the shop's price.
    g_clock_hour = 10;
    enter_building(arms);
    ASSERT_EQ(g_screen_mode, SCREEN_INTERIOR);
    g_characters[1].gold = 1000;
    const int box = g_interiors[arms].gold;
    static ShopList list;
    list.page = 0;
    build_shop_lists(1, smith, TRADE_BUY, STORE_MODE_CHARACTER, list);
    const int row = entry_of(list, SHORT_SWORD);
    ASSERT_GE(row, 0);
    ASSERT_LT(row, 20);
    const int sword = list.entries[row].item;
    const int value = g_items[sword].value;
    const int buy = value * (100 + g_character_growth[smith][34] / 300) / 100;
    EXPECT_EQ(list.entries[row].price, buy);
    std::vector<Press> keys = downs(8, row);
    const int at = 8 + 6 * row + 6;
    keys.push_back({at, KEY_INPUT_RETURN});       // trade the entry
    keys.push_back({at + 14, KEY_INPUT_RETURN});  // はい
    keys.push_back({at + 30, KEY_INPUT_TAB});
    keys.push_back({at + 46, KEY_INPUT_ESCAPE});
    script(keys, {{7, "shop_buy.png"}, {at + 10, "shop_buy_question.png"}, {at + 42, "shop_sell.png"}});
    open_keeper_shop(smith);
    EXPECT_EQ(g_characters[1].gold, 1000 - buy);
    EXPECT_EQ(g_interiors[arms].gold, box + buy);
    EXPECT_EQ(g_items[sword].owner, 1);
    EXPECT_EQ(find_items_of_type(1, SHORT_SWORD, FIND_IN_OWN, FIND_COUNT_ALL), 1);

    // ... and sell it back for a quarter.
    list.page = 0;
    build_shop_lists(1, smith, TRADE_SELL, STORE_MODE_CHARACTER, list);
    const int sell_row = entry_of(list, SHORT_SWORD);
    ASSERT_GE(sell_row, 0);
    ASSERT_LT(sell_row, 20);
    const int sell = value * (100 - g_character_growth[smith][34] / 300) / 100 / 4;
    EXPECT_EQ(list.entries[sell_row].price, sell);
    keys = {{8, KEY_INPUT_TAB}};
    for (const Press& p : downs(16, sell_row)) keys.push_back(p);
    const int sat = 16 + 6 * sell_row + 6;
    keys.push_back({sat, KEY_INPUT_RETURN});
    keys.push_back({sat + 14, KEY_INPUT_RETURN});
    keys.push_back({sat + 30, KEY_INPUT_ESCAPE});
    script(keys, {{sat + 10, "shop_sell_question.png"}});
    open_keeper_shop(smith);
    EXPECT_EQ(g_characters[1].gold, 1000 - buy + sell);
    EXPECT_EQ(g_interiors[arms].gold, box + buy - sell);
    EXPECT_EQ(g_items[sword].owner, smith);
    EXPECT_EQ(get_container_kind(g_items[sword]), CONTAINER_SHOP_STOCK);

    // A cash box of 300 buys an item priced about 500 for all it holds.
    const int dear = create_item(SHORT_SWORD, 1, CREATE_ITEM_OWN);
    g_items[dear].value = 2021;
    ASSERT_GT(shop_trade_price(STORE_MODE_CHARACTER, TRADE_SELL, 1, smith, dear), 300);
    g_interiors[arms].gold = 300;
    const int gold = g_characters[1].gold;
    script({{10, KEY_INPUT_RETURN}}, {{8, "shop_short_sale_question.png"}});
    EXPECT_EQ(shop_trade(STORE_MODE_CHARACTER, arms, 1, smith, dear, TRADE_SELL), 1);
    EXPECT_EQ(g_characters[1].gold, gold + 300);
    EXPECT_EQ(g_interiors[arms].gold, 0);

    // ---- The 修練場: ミナ, chosen in "習得キャラ", learns 斬り払い for 1500 after an hour.
    enter_building(hall);
    g_characters[MEMBER].gold = 2000;
    const int player_gold = g_characters[1].gold;
    // The trainer's own arts come first in the menu; 斬り払い is among them or follows them.
    int teachable = 0, slash_row = -1;
    for (int s = 0; s < TUITION_ART_SLOTS; ++s) {
        const ArtRecord& a = g_arts[trainer][s];
        if (a.art_type <= 0 || a.grade >= 10 || a.item_rule / 10000 % 100 != 1) continue;
        if (a.art_type == SLASH && slash_row < 0) slash_row = teachable;
        ++teachable;
    }
    ASSERT_GT(teachable, 0);
    const int before_slash = slash_row >= 0 ? slash_row : teachable;
    keys = {{8, KEY_INPUT_DOWN}, {14, KEY_INPUT_RETURN}};
    for (const Press& p : downs(26, before_slash)) keys.push_back(p);
    const int tat = 26 + 6 * before_slash + 6;
    keys.push_back({tat, KEY_INPUT_RETURN});        // 斬り払い
    keys.push_back({tat + 14, KEY_INPUT_RETURN});   // はい
    keys.push_back({tat + 40, KEY_INPUT_RETURN});   // line 226
    keys.push_back({tat + 120, KEY_INPUT_RETURN});  // line 227, after the hour
    keys.push_back({tat + 200, KEY_INPUT_ESCAPE});  // leave "習得キャラ"
    script(keys, {{6, "tuition_learner.png"}, {24, "tuition_arts.png"}});
    choose_arts_learner(1, trainer);
    EXPECT_EQ(g_arts[MEMBER][0].art_type, SLASH);
    EXPECT_EQ(g_characters[MEMBER].gold, 500);
    EXPECT_EQ(g_characters[1].gold, player_gold);
    EXPECT_EQ(g_clock_hour, 11);

    // ---- Noon at the inn: a meal for two costs 60; the lunch box packs a food a member.
    g_clock_hour = 12;
    enter_building(inn);
    g_characters[1].gold = 1000;
    script({{10, KEY_INPUT_RETURN}, {30, KEY_INPUT_RETURN}}, {{26, "meal_question.png"}});
    EXPECT_EQ(order_meal(1, innkeeper), 1);
    EXPECT_EQ(g_characters[1].gold, 940);
    headless::set_pump_callback(nullptr);
    const int bag = g_character_items[1].bag_count;
    take_lunch_box(1, innkeeper);
    ASSERT_EQ(g_character_items[1].bag_count, bag + 2);
    const int food = meal_food_type(meal_quality(0, g_characters[1].location));
    for (int k = bag; k < bag + 2; ++k) EXPECT_EQ(g_items[g_character_items[1].shared_bag[k]].type, food);
    EXPECT_EQ(g_lunch_box_taken, 1);

    // ---- 22:00: a full inn refuses before anything is paid.
    g_clock_hour = 22;
    int beds[2] = {}, n = 0;
    for (int o = 1; o < MAP_OBJECT_ROWS && n < 2; ++o)
        if (map_object_subtype(g_map_objects[o]) == BED_SUBTYPE_GUEST &&
            get_location_place(g_map_objects[o].location) == TOWN)
            beds[n++] = o;
    ASSERT_EQ(n, 2);
    // The smith lodges in the inn and holds both its beds.
    const int smith_was_at = g_characters[smith].location;
    g_characters[smith].location = g_map_objects[beds[0]].location;
    for (int b : beds) g_map_objects[b].link = smith;
    EXPECT_EQ(stay_at_inn(innkeeper), 0);
    EXPECT_EQ(g_characters[1].gold, 940);
    EXPECT_EQ(last_log(), "空いている客室がありません。");
    g_characters[smith].location = smith_was_at;
    for (int b : beds) g_map_objects[b].link = 0;

    // A party of two pays 150 and sleeps 8 hours below a guest bed.
    CharacterStatsRecord& st = g_character_stats[MEMBER];
    st.current_hp = 1;
    set_character_needs(g_characters[MEMBER], 400, 300);
    const int keeper_gold = g_characters[innkeeper].gold;
    static int asleep, hp_steps[3];
    asleep = -1;
    std::fill(std::begin(hp_steps), std::end(hp_steps), 0);
    g_world_clock_trace = [](int routine) {
        if (routine != CLOCK_SIMULATE_CHARACTERS_STEP) return;
        asleep = std::max(asleep, character_activity(g_characters[MEMBER]));
        // The first HP values seen after each change: the hourly recovery's steps.
        const int hp = g_character_stats[MEMBER].current_hp;
        for (int& s : hp_steps) {
            if (s == hp) break;
            if (s == 0) {
                s = hp;
                break;
            }
        }
    };
    keys = {{10, KEY_INPUT_RETURN}, {30, KEY_INPUT_RETURN}};
    for (const Press& p : downs(46, 7)) keys.push_back(p);
    keys.push_back({46 + 42 + 6, KEY_INPUT_RETURN});
    script(keys, {{26, "inn_pay_question.png"}, {46 + 42, "inn_hours.png"}, {46 + 42 + 40, "inn_sleep.png"}});
    EXPECT_EQ(stay_at_inn(innkeeper), 1);
    g_world_clock_trace = nullptr;
    EXPECT_EQ(g_characters[1].gold, 940 - 150);
    // The innkeeper has the 150; people of the town who eat or lodge at the inn while the
    // party sleeps pay him too.
    EXPECT_GE(g_characters[innkeeper].gold, keeper_gold + 150);
    EXPECT_EQ(asleep, ACTIVITY_ASLEEP);
    EXPECT_EQ(character_activity(g_characters[MEMBER]), ACTIVITY_IDLE);
    EXPECT_EQ(g_clock_hour, 6);
    EXPECT_EQ(hp_steps[0], 1);
    EXPECT_EQ(hp_steps[1], 1 + st.max_hp * 15 / 100);  // an hour asleep in a town heals 15 %
    EXPECT_EQ(st.current_hp, st.max_hp);
    EXPECT_EQ(character_hunger(g_characters[MEMBER]), 0);
    EXPECT_EQ(character_sleepiness(g_characters[MEMBER]), 300 - 8 * 32);
    EXPECT_EQ(g_lunch_box_taken, 0);  // a new day: another lunch box may be taken
    int map = 0, kind = 0, cell = 0;
    decode_location(g_characters[MEMBER].location, map, kind, cell);
    EXPECT_EQ(map, inn);
    EXPECT_TRUE(g_map_objects[beds[0]].link == 1 || g_map_objects[beds[1]].link == 1);
}

// A shop row's icon is drawn small enough to stay left of the name at x + 20: with the name
// emptied, nothing of the row reaches past x + 19 before the price.
TEST_F(TownServicesDay, ShopRowIconStaysLeftOfItsName) {
    const int arms = building_of(BUILDING_ARMS);
    ASSERT_GT(arms, 0);
    const int smith = g_interiors[arms].lord;
    ASSERT_TRUE(is_character_id(smith));
    ASSERT_GT(g_character_items[smith].stock_count, 0);
    const int item = g_character_items[smith].shop_stock[0];
    ASSERT_GT(g_items[item].rarity, 0);
    char name[ITEM_NAME_BYTES];
    std::memcpy(name, g_item_names[item], sizeof name);
    g_item_names[item][0] = '\0';
    headless::set_mouse(-100, -100);
    static ShopList list;
    list = ShopList{};
    list.count = 1;
    list.entries[0] = {item, 0, 0, 0};
    auto row_band = [&]() {
        std::vector<uint32_t> band;
        for (int y = 130; y < 160; ++y)
            for (int x = 25; x < 185; ++x) band.push_back(headless::back_pixel(x, y));
        return band;
    };
    SetDrawScreen(DX_SCREEN_BACK);
    headless::fill_back(0);
    draw_shop_list(nullptr, TRADE_BUY, list, -1);
    const std::vector<uint32_t> with_icon = row_band();
    list.entries[0].item = 0;
    headless::fill_back(0);
    draw_shop_list(nullptr, TRADE_BUY, list, -1);
    const std::vector<uint32_t> without = row_band();
    std::memcpy(g_item_names[item], name, sizeof name);
    int rightmost = -1, leftmost = 1000;
    for (size_t k = 0; k < with_icon.size(); ++k)
        if (with_icon[k] != without[k]) {
            const int x = 25 + static_cast<int>(k % 160);
            if (x < 25 + 160 - 20) rightmost = std::max(rightmost, x);
            leftmost = std::min(leftmost, x);
        }
    EXPECT_LE(leftmost, 26);   // the icon is there
    EXPECT_LT(rightmost, 45);  // and ends before the name column
}

}  // namespace
