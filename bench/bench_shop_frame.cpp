// One frame of the shop screen's own drawing on the headless kit with 100 items in the
// keeper's stock: the entry states, the list page, the item summary and the keeper's talk
// window; and the list rebuilt after a trade. The target is under 8 ms a frame.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

#include "items/item_ops.h"
#include "items/item_panels.h"
#include "kit.h"
#include "kit_headless.h"
#include "shell/run_state.h"
#include "shell/vocabulary.h"
#include "speech/talk_windows.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/items.h"
#include "talk/shop_screen.h"
#include "talk/shop_trade.h"

namespace {

constexpr int KEEPER = 600;
ShopList g_list;

void set_up() {
    headless::reset();
    create_fonts();
    reset_vocabulary_tables();
    g_player = 1;
    for (int c : {1, KEEPER}) {
        g_characters[c].state = 1;
        g_characters[c].party = c;
        std::snprintf(g_character_names[c], NAME_BYTES, "%s", "ベンチ");
    }
    g_characters[1].gold = 5000;
    g_characters[KEEPER].job = JOB_ARMS_SMITH * 1000000;
    for (int t = 1; t <= 100; ++t) {
        ItemTypeRecord& type = g_item_types[t];
        type.type = t;
        type.kind = 1 + t % 17;
        type.rarity = 1 + t % 7;
        type.value = 37 * t;
        type.durability = 10010000;
        std::snprintf(g_item_type_names[t], ITEM_NAME_BYTES, "%s%d", "ロングソード", t);
        create_item(t, KEEPER, CREATE_ITEM_SHOP_STOCK);
    }
}

void BM_ShopFrame(benchmark::State& state) {
    set_up();
    build_shop_lists(1, KEEPER, TRADE_BUY, STORE_MODE_CHARACTER, g_list);
    SetDrawScreen(DX_SCREEN_BACK);
    int hover = -1;
    for (auto _ : state) {
        update_shop_entry_states(1, KEEPER, TRADE_BUY, STORE_MODE_CHARACTER, g_list);
        benchmark::DoNotOptimize(draw_shop_list(&hover, TRADE_BUY, g_list, 5));
        const int item = g_list.entries[5].item;
        draw_item_summary(g_item_names[item], g_item_descriptions[item], item, 490, 285);
        show_talk_window_at(KEEPER, 1, "0", 0, 7, 5, 5, 6);
    }
}
BENCHMARK(BM_ShopFrame)->Unit(benchmark::kMillisecond);

void BM_ShopListRebuild(benchmark::State& state) {
    set_up();
    for (auto _ : state)
        benchmark::DoNotOptimize(build_shop_lists(1, KEEPER, TRADE_BUY, STORE_MODE_CHARACTER, g_list));
}
BENCHMARK(BM_ShopListRebuild)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
