// One frame of the character sheet's panels on the headless kit: profile with portrait
// and greeting, physical, element, ability, Gold, force, location, trait slots, arts,
// equipment with icons, and ten status effects. The target is under 10 ms a frame.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

#include "characters/battle_unit_panel.h"
#include "characters/sheet_panels.h"
#include "kit.h"
#include "kit_headless.h"
#include "shell/run_state.h"
#include "shell/settings.h"
#include "shell/vocabulary.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/items.h"
#include "state/master.h"

namespace {

// Differs from the player, who is character 1, so the panels show somebody else's sheet.
constexpr int SHOWN = 600;

void set_up() {
    headless::reset();
    create_fonts();
    reset_vocabulary_tables();
    g_player = 1;
    CharacterRecord& c = g_characters[SHOWN];
    std::memset(&c, 0, sizeof c);
    c.state = 1;
    c.level = 30;
    c.age_sex = 25 * 1000000 + 60 * 1000 + 1;
    c.portrait_scale = 100 * 1000000 + 100 * 1000;
    // Area map 52, cell 2080, packed as 1522080. The home is copied from it, so this line must
    // come first.
    c.location = 1000000 + 52 * 10000 + 2080;
    c.home = c.location;
    // Two superiors in one number: character 31 in the ten-thousands and character 30 below,
    // stored as 310030.
    c.superiors = 31 * 10000 + 30;
    std::snprintf(g_character_names[SHOWN], NAME_BYTES, "%s", "ベンチ");
    std::snprintf(g_character_lines[SHOWN][0], CHARACTER_LINE_BYTES, "%s",
                  "こんにちは、@kさん。今日もいい天気ですね。");
    const int sprite = headless::make_test_graph(48, 48, 0xC08040);
    // All 23 frames share one graph, so whichever frame a panel picks, there is a picture to draw.
    for (int f = 0; f < 23; ++f) g_character_sprites[SHOWN][f] = sprite;
    // Fills all nine equipment places. equipment holds item rows, here 1000 to 1008, so each item
    // needs its type, kind and name in the item tables too.
    for (int k = 0; k < 9; ++k) {
        const int item = 1000 + k;
        g_items[item].type = 1 + k;
        g_items[item].kind = 1;
        std::snprintf(g_item_names[item], ITEM_NAME_BYTES, "%s", "ロングソード");
        c.equipment[k] = item;
    }
    for (int k = 0; k < 8; ++k) std::snprintf(g_art_names[SHOWN][k], ART_NAME_BYTES, "%s", "ファイアボール");
    for (int k = 0; k < 14; ++k) g_traits[SHOWN][k] = 1 + k;
    for (int k = 0; k < 12; ++k) set_character_status(c, k, 55);
    // Gives the 72 stats the distinct values 100 to 171, so no number on the sheet is left at
    // zero.
    for (int k = 0; k < 72; ++k) g_character_stats[SHOWN][k] = 100 + k;
}

void BM_CharacterSheetFrame(benchmark::State& state) {
    set_up();
    SetDrawScreen(DX_SCREEN_BACK);
    // One cursor lives across all frames and is passed by pointer to the trait, arts and equipment
    // panels, so a change made by one of them reaches the next panel and the next frame.
    int cursor = 3;
    for (auto _ : state) {
        // Clears the back screen first, so each frame draws on the same empty ground instead of on
        // the previous one. The clearing counts toward the measured time.
        headless::fill_back(0);
        draw_profile_panel(SHOWN);
        draw_physical_panel(SHOWN);
        draw_element_panel(SHOWN, 5, 280);
        draw_ability_panel(370, SHOWN, 5);
        draw_gold_panel(SHOWN);
        draw_force_panel(SHOWN);
        draw_location_panel(SHOWN);
        draw_trait_slots(5, SHOWN, 230, &cursor, 0);
        draw_arts_panel(230, SHOWN, 230, &cursor, 0);
        draw_equipment_panel(5, 405, SHOWN, &cursor, 0);
        draw_status_effects(SHOWN, 5, 580);
        // Reading a pixel back uses the drawn result, so the drawing cannot be dropped as having
        // no effect.
        benchmark::DoNotOptimize(headless::back_pixel(100, 100));
    }
}
BENCHMARK(BM_CharacterSheetFrame)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
