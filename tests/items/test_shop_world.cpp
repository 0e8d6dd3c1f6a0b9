// Shops, prices, rolls and books on the sample world (the build's game folder).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "characters/growth.h"
#include "characters/relations.h"
#include "characters/trait_queries.h"
#include "battle/party_services.h"
#include "items/books.h"
#include "items/item_ops.h"
#include "items/item_tables.h"
#include "items/item_value.h"
#include "items/shop_stock.h"
#include "kit_headless.h"
#include "program/world_setup.h"
#include "shell/master_data.h"
#include "shell/message_log.h"
#include "shell/numbers.h"
#include "shell/vocabulary.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/location_code.h"
#include "state/master.h"

namespace {

namespace fs = std::filesystem;

// Runs the shop, price, roll and book code on real master data instead of hand-made rows. The
// fixture makes the game folder current, loads the master tables and puts the old folder back
// afterwards; without sample data the tests are skipped. One test starts a new world and works out
// each price of a keeper's stock a second time from the formula. Others roll many random items
// from fixed seeds and compare the rows with their types, and the last one reads two books and
// checks the traits, growth and log they leave behind.
constexpr int KEEPER = 200;  // the named keeper of the general store of town 52
constexpr int TOWN = 52;

// The master data of the sample world; the world itself only where a test needs it.
class SampleMasters : public ::testing::Test {
  protected:
    void SetUp() override {
        headless::reset();
        // Kept before anything can skip the test, since TearDown also runs after a skip and needs
        // the folder to return to.
        build_dir_ = fs::current_path();
        const fs::path game = build_dir_ / "game";
        if (!fs::exists(game / "mdata")) GTEST_SKIP() << "no sample world under " << game;
        // load_master_data takes no path, so the game folder has to be current before the call.
        fs::current_path(game);
        reset_vocabulary_tables();
        load_master_data();
    }
    void TearDown() override {
        // Without this the next SetUp would look for game inside game, find nothing and skip its
        // test.
        if (!build_dir_.empty()) fs::current_path(build_dir_);
    }
    fs::path build_dir_;
};
using ShopWorld = SampleMasters;

std::vector<int> stock_of(int merchant) {
    std::vector<int> ids;
    for (int id : g_character_items[merchant].shop_stock)
        if (id != 0) ids.push_back(id);
    return ids;
}

TEST_F(ShopWorld, NamedKeeperStocksHisShopsGoodsAtTheirPrices) {
    // Starting the world draws the shop stocks, so the seed has to be set before it.
    SeedRand(4242);
    start_new_world();
    ASSERT_EQ(g_characters[KEEPER].job / 1000000, JOB_GENERAL_STORE);
    const std::vector<int> stock = stock_of(KEEPER);
    std::map<int, int> counts;
    for (int id : stock) counts[g_items[id].type]++;
    EXPECT_GE(counts[32], 4);
    EXPECT_GE(counts[231], 2);
    EXPECT_GE(counts[4], 3);
    // The number of draws grows by one for every 400 points of negotiation, from a base of 11; the
    // 9 items taken off below are the fixed goods.
    const int n = g_character_growth[KEEPER][34] / 400 + 11;
    EXPECT_GE(int(stock.size()) - 9, n - 5);
    EXPECT_LE(int(stock.size()) - 9, n + 5);
    for (int id : stock) {
        const ItemRecord& i = g_items[id];
        EXPECT_EQ(is_excluded_from_shop(SHOP_DEAL_STOCKS, i.type, JOB_GENERAL_STORE), 0) << i.type;
        EXPECT_EQ(std::memcmp(&i, &g_item_types[i.type], 34 * 4), 0) << "rolled: " << i.type;
        EXPECT_STREQ(g_item_names[id], g_item_type_names[i.type]);
    }
    // His home is his store, which got its Gold.
    int map = 0, kind = 0, cell = 0;
    // The gold is kept in the interior's row and not the keeper's, so his home has to be decoded
    // to find it.
    decode_location(g_characters[KEEPER].home, map, kind, cell);
    ASSERT_EQ(kind, MAP_KIND_INTERIOR);
    EXPECT_EQ(g_interiors[map].gold, 10000);
    EXPECT_EQ(g_interiors[map].lord, KEEPER);

    // His goods priced in every mode.
    const int buyer = 1;
    for (int id : stock) {
        const ItemRecord& i = g_items[id];
        // Condition in percent points: half the remaining durability plus 50, so 5 of 10 gives 75.
        // A consumable adds twice its bonus_hp.
        int c = ceil_percent(i.durability / 1000000, i.durability / 1000 % 1000) / 2 + 50;
        if (i.kind == ITEM_KIND_CONSUMABLE) c += 2 * i.bonus_hp;
        // The keeper's skill is the raw growth value, hence s / 300, while the party's best is
        // already in whole levels, hence b / 3. Both come to the same scale: 3000 and 30 each give
        // 10 points.
        const int s = g_character_growth[KEEPER][34];
        const int b = get_party_best_skill34(g_characters[buyer].party);
        const int a = get_affinity(KEEPER, buyer);
        // Each 8 points of affinity above 500 take one percent off, and below 500 they add one;
        // the result never falls below 0.
        EXPECT_EQ(compute_trade_price(TRADE_BUY_FROM_CHARACTER, KEEPER, i, buyer),
                  std::max(i.value * (c - (a - 500) / 8) / 100, 0));
        EXPECT_EQ(compute_trade_price(TRADE_BUY_FROM_SHOP, buyer, i, KEEPER),
                  std::max(i.value * (s / 300 + c - b / 3) / 100, 0));
        // The skills change sides when the player sells, and the divisor 400 leaves about a
        // quarter of the value, with a minimum of 1.
        EXPECT_EQ(compute_trade_price(TRADE_SELL_TO_SHOP, buyer, i, KEEPER),
                  std::max(i.value * (b / 3 + c - s / 300) / 400, 1));
        const int sp = g_area_places[TOWN].trade_prices;
        // The place's three speciality types are packed three digits each, so all three groups
        // have to be compared.
        const bool special = i.type == sp / 1000000 || i.type == sp / 1000 % 1000 || i.type == sp % 1000;
        EXPECT_EQ(compute_trade_price(TRADE_PLACE_PRICE, TOWN, g_item_types[i.type], 0),
                  g_item_types[i.type].value * (special ? 75 : 150) / 100);
    }
}

// Draws and rolls 2000 random items at qualities 0..100; returns their rows' bytes.
std::vector<char> roll_random_items(int seed, int reset) {
    SeedRand(seed);
    // Bonuses left from an earlier run could change the rolls, and two runs with the same seed
    // would then not match.
    std::memset(g_roll_bonuses, 0, sizeof g_roll_bonuses);
    std::vector<char> bytes;
    for (int n = 0; n < 2000; ++n) {
        // The first argument runs through 1 to 99 and the last switches between 0 and 1, so that
        // the draws cover many combinations. A result of 0 means that nothing was picked.
        const int type = pick_random_item_type(1 + n % 99, 0, n % 2);
        if (type == 0) continue;
        const int item = create_item(type, 0, CREATE_ITEM_UNPLACED);
        if (item == 0) continue;
        roll_item_properties(item, n % 101, reset);
        const char* row = reinterpret_cast<const char*>(&g_items[item]);
        // The record and then the full name buffer are copied, so each item takes the same number
        // of bytes and the caller can step through them.
        bytes.insert(bytes.end(), row, row + sizeof(ItemRecord));
        bytes.insert(bytes.end(), g_item_names[item], g_item_names[item] + ITEM_NAME_BYTES);
        // Freed only after the copy, since deleting clears the row; keeping the items would use up
        // the table over 2000 rounds.
        delete_item(item);
    }
    return bytes;
}

TEST_F(SampleMasters, TwoThousandRolledItemsStayInTheirBounds) {
    const std::vector<char> first = roll_random_items(99, 0);
    ASSERT_EQ(first.size() % (sizeof(ItemRecord) + ITEM_NAME_BYTES), 0u);
    const int count = int(first.size() / (sizeof(ItemRecord) + ITEM_NAME_BYTES));
    EXPECT_GT(count, 1500);
    int rolled = 0;
    for (int k = 0; k < count; ++k) {
        ItemRecord i;
        // Copied out instead of cast, because a record inside the byte vector need not be aligned.
        std::memcpy(&i, first.data() + k * (sizeof(ItemRecord) + ITEM_NAME_BYTES), sizeof i);
        const ItemTypeRecord& t = g_item_types[i.type];
        // A bad roll may lower the value, but not below a quarter of the type's.
        ASSERT_GE(i.value, t.value / 4) << i.type;
        // These fields pack several numbers in groups of three digits. A negative total or a top
        // group above 999 shows that a roll ran over its group.
        for (int f : {i.attack, i.defence, i.resist_kinds, i.resist_values, i.weight_hands, i.durability,
                      i.extra_effect, i.guard, i.block_kinds, i.traits_art}) {
            ASSERT_GE(f, 0) << i.type;
            ASSERT_LE(f / 1000000, 999) << i.type;
        }
        rolled += std::memcmp(&i, &t, 34 * 4) != 0;
    }
    EXPECT_GT(rolled, count / 4);
    // The same seed has to give the same bytes, names included; the next seed must not, or the
    // rolls would ignore it.
    EXPECT_EQ(roll_random_items(99, 0), first);
    EXPECT_NE(roll_random_items(100, 0), first);
}

TEST_F(SampleMasters, ProductionRollsKeepTheTypesListedFields) {
    SeedRand(7);
    int checked = 0;
    for (int n = 0; n < 500; ++n) {
        const int type = pick_random_item_type(60, RANDOM_EQUIPMENT, 0);
        ASSERT_NE(type, 0);
        const int item = create_item(type, 0, CREATE_ITEM_UNPLACED);
        // The last argument is 1 here, unlike the 0 passed for random finds above: even at quality
        // 100 the fields checked below must keep the type's values.
        roll_item_properties(item, 100, 1);
        const ItemRecord& i = g_items[item];
        const ItemTypeRecord& t = g_item_types[type];
        ASSERT_EQ(i.resist_kinds, t.resist_kinds);
        ASSERT_EQ(i.resist_values, t.resist_values);
        // Compares ints 10 to 21 by position, which works because the instance and its type share
        // their layout.
        for (int k = 10; k <= 21; ++k)
            ASSERT_EQ(reinterpret_cast<const int*>(&i)[k], reinterpret_cast<const int*>(&t)[k]);
        // Only the top group has to match; the lower digits of attack_types are not compared.
        ASSERT_EQ(i.attack_types / 1000000, t.attack_types / 1000000);
        ASSERT_EQ(i.extra_effect, t.extra_effect);
        ASSERT_EQ(i.block_kinds, t.block_kinds);
        ASSERT_EQ(i.traits_art, t.traits_art);
        ++checked;
        delete_item(item);
    }
    EXPECT_EQ(checked, 500);
}

TEST_F(SampleMasters, BooksReadFromOwnItemsLogTheirLinesAndVanish) {
    std::memset(g_items, 0, sizeof g_items);
    // The table was wiped directly and not through delete_item, so a remembered row would no
    // longer fit it.
    forget_item_row_hint();
    std::memset(g_character_items[1].own, 0, sizeof g_character_items[1].own);
    // The count is kept beside the slots, so both have to be cleared together.
    g_character_items[1].own_count = 0;
    // Trait 6 must be absent at the start, or finding it later would not prove that the book
    // taught it.
    std::memset(g_traits[1], 0, sizeof g_traits[1]);
    std::memset(g_characters[1].equipment, 0, sizeof g_characters[1].equipment);
    g_characters[1].state = CHARACTER_STATE_NORMAL;
    g_characters[1].kind = CHARACTER_KIND_PERSON;
    g_characters[1].party = 1;
    g_parties[1].members[0] = 1;
    std::strcpy(g_character_names[1], "アレン");
    g_player = 1;
    clear_message_log();
    const int skill_book = create_item(ITEM_TYPE_SKILL_BOOK, 1, CREATE_ITEM_OWN);
    const int ability_book = create_item(ITEM_TYPE_ABILITY_BOOK, 1, CREATE_ITEM_OWN);
    ASSERT_NE(skill_book, 0);
    ASSERT_NE(ability_book, 0);
    roll_item_properties(skill_book, 9, 0);  // below quality 10 every skill book teaches trait 6
    roll_item_properties(ability_book, 9, 0);
    // The roll writes the skill that the book trains into bonus_hp. It has to be noted now,
    // because reading clears the item's row.
    const int skill = g_items[ability_book].bonus_hp;
    ASSERT_GE(skill, 1);
    g_character_growth[1][skill] = 0;  // well below any cap
    const int before = 0;

    // The order matters for the log: the trait line comes first and the skill line second.
    EXPECT_EQ(read_skill_book(1, skill_book, 1), 1);
    EXPECT_EQ(read_skill_book(1, ability_book, 1), 1);
    EXPECT_EQ(g_items[skill_book].type, 0);
    EXPECT_EQ(g_items[ability_book].type, 0);
    EXPECT_NE(find_trait(1, 6), -1);
    // Growth is in hundredths, so one book is worth three levels.
    EXPECT_EQ(g_character_growth[1][skill], before + 300);
    const std::string name = g_character_names[1];
    EXPECT_EQ(std::string(g_message_log[0]), name + "は" + g_trait_names[6] + "を習得しました");
    EXPECT_EQ(std::string(g_message_log[1]), name + "の" + g_skill_names[skill] + "が上昇しました。");
    // An unused log line holds "0", so this proves that the two books wrote one line each and
    // nothing more.
    EXPECT_STREQ(g_message_log[2], "0");
}

}  // namespace
