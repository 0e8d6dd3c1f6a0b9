// The resistance row of an item's data page on the sample world: each of the three resistance
// groups shows its sign and value, and a code without a sign shows the value alone. Each
// page is compared pixel for pixel with the same page drawn without resistances plus the
// expected sign and value; the page with every sign is saved as a PNG under the build folder.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <vector>

#include "items/item_ops.h"
#include "items/item_panels.h"
#include "kit_headless.h"
#include "shell/draw.h"
#include "shell/run_state.h"
#include "state/items.h"
#include "town_screens_fixture.h"

namespace {

constexpr int SWORD = 1;
constexpr int PAGE_X = 100, PAGE_Y = 100;

class ItemDataPage : public items_test::TownScreensFixture {
  protected:
    static std::vector<uint32_t> page_pixels() {
        std::vector<uint32_t> pixels;
        for (int y = PAGE_Y; y < PAGE_Y + 250; ++y)
            for (int x = PAGE_X; x < PAGE_X + 360; ++x) pixels.push_back(headless::back_pixel(x, y));
        return pixels;
    }
    static void draw_page(int item) {
        headless::fill_back(0);
        draw_item_data_page(g_item_descriptions[item], item, g_item_names[item], PAGE_X, PAGE_Y);
    }
};

TEST_F(ItemDataPage, ResistanceSignsByCode) {
    const int sword = create_item(SWORD, 1, CREATE_ITEM_OWN);
    ASSERT_GT(sword, 0);
    ItemRecord& it = g_items[sword];
    struct Case {
        int code;
        const char* sign;  // nullptr: the value alone
    };
    const Case cases[] = {{1, "全"},  {2, "毒"},  {3, "痺"},  {4, "ス"},  {5, "石"},     {6, "暗"},
                          {7, "ダ"},  {8, "黙"},  {9, "封"},  {10, "乱"}, {11, "眠"},    {12, "鈍"},
                          {13, "El"}, {14, "It"}, {15, "病"}, {16, "詠"}, {17, nullptr}, {99, nullptr}};
    for (int group = 0; group < 3; ++group) {
        const int scale = group == 0 ? 1000000 : group == 1 ? 1000 : 1;
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "group " << group << " code " << c.code);
            it.resist_kinds = 0;
            it.resist_values = 0;
            draw_page(sword);
            const int sx = PAGE_X + 205 + 45 * group, sy = PAGE_Y + 117;
            if (c.sign != nullptr) draw_text(sx, sy, c.sign, 255, 255, 255, g_font_small);
            draw_number(37, g_font_small, sx + 20, sy, 255, 255, 255);
            const std::vector<uint32_t> expected = page_pixels();
            it.resist_kinds = c.code * scale;
            it.resist_values = 37 * scale;
            draw_page(sword);
            EXPECT_TRUE(page_pixels() == expected);
        }
    }
    // Three signs at once, for the eye.
    it.resist_kinds = 2 * 1000000 + 13 * 1000 + 16;
    it.resist_values = 10 * 1000000 + 20 * 1000 + 30;
    draw_page(sword);
    std::filesystem::create_directories(world_.screens());
    headless::save_back_png(shot("item_data_page_resistances.png").string().c_str());
}

}  // namespace
