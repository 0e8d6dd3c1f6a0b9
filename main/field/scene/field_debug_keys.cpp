/*
 * Gives a developer shortcuts for testing the running field: changing switches and weather,
 * renewing quests and stores, and putting a chest or an effect at the player.
 * handle_field_debug_keys is the only entry and calls the helpers above it, which report through
 * the message log or the window caption. It works on the live game tables, so what a key changes
 * stays changed.
 */
#include "field/scene/field_debug_keys.h"

#include "characters/monster_zones.h"
#include "characters/organisation.h"
#include "characters/starting_kit.h"
#include "field/model/allocators.h"
#include "field/model/location.h"
#include "field/model/place_hierarchy.h"
#include "field/scene/map_effects.h"
#include "field/scene/map_views.h"
#include "field/scene/movement.h"
#include "campaigns/garrison_list.h"
#include "government/store_lists.h"
#include "items/chests.h"
#include "shell/text_buffers.h"
#include "shell/input.h"
#include "shell/message_log.h"
#include "shell/run_state.h"
#include "shell/settings.h"
#include "shell/test_harness.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/government.h"
#include "state/items.h"
#include "state/map_objects.h"
#include "state/talk.h"
#include "talk/quest_boards.h"

namespace {

constexpr int DEV_ENEMY_SWITCH = 21;
constexpr int DEV_TOGGLE_SWITCH = 22;
constexpr int TEST_CHEST_ITEM = 1;  // item type put into the developer's chest

void log_text(const char* text) { add_log_message(0, text); }

// Creates the item as the player's own and then drops it at the player's location; a result of 0
// or less from either step ends it without a message. Cell 85 on a map 40 wide is logged as column
// 5, row 2.
void drop_test_chest() {
    const int item = create_own_item(TEST_CHEST_ITEM, g_player);
    if (item <= 0) return;
    const int location = drop_item_on_map(item, g_characters[g_player].location, 0, 1);
    if (location <= 0) return;
    int map = 0, kind = 0, cell = 0;
    decode_location(location, map, kind, cell);
    // A width of 1 stands in for a kind without one, so the divisions below never divide by 0.
    const int width = map_width(kind) > 0 ? map_width(kind) : 1;
    char text[64];
    append_number(cell % width, text, "宝箱セット X", 64);
    concat_string(" y", text, text, 64);
    append_number(cell / width, text, text, 64);
    concat_string("/", text, text, 64);
    log_text(text);
}

// Row 0 is left out of the four counts.
void count_tables_into_caption() {
    int characters = 0, units = 0, items = 0, objects = 0;
    for (int c = 1; c <= CHARACTER_LAST; ++c)
        if (g_characters[c].state > 0) ++characters;
    for (int u = 1; u <= SOLDIER_UNIT_LAST; ++u)
        if (g_soldier_units[u].type_owner > 0) ++units;
    for (int i = 1; i < ITEM_ROWS; ++i)
        if (g_items[i].type > 0) ++items;
    for (int o = 1; o < MAP_OBJECT_ROWS; ++o)
        if (g_map_objects[o].code > 0) ++objects;
    show_numbers_in_caption(characters, units, items, objects, 0);
}

// A short sprite effect over the player's cell.
void spawn_effect_at_player() {
    // Without a free effect slot nothing is shown.
    const int slot = alloc_map_effect();
    if (slot <= 0) return;
    int x = 0, y = 0;
    location_to_pixel(g_characters[g_player].location, x, y, 0);
    MapEffectRecord& e = g_map_effects[slot];
    e.kind = MAP_EFFECT_KIND_SPRITE;
    e.x = x + 16;
    e.y = y + 16;
    e.width_percent = 100;
    e.height_percent = 100;
    e.layer = 2;
    e.alpha = 255;
    e.blend = 1;
    e.lifetime = 30;
    e.anchor = 1;
}

}  // namespace

// The player check protects the keys that index g_characters with g_player. The tests are
// independent, so several keys pressed in one frame all take effect, in the order written.
void handle_field_debug_keys() {
    if (g_developer_switches[DEV_HOT_KEYS] != 1 || !is_character_id(g_player)) return;
    if (key_pressed(KEYREC_HOME, PRESS_ONCE)) {
        g_settings[SETTING_WORLD_VIEW_STYLE] =
            g_settings[SETTING_WORLD_VIEW_STYLE] == SETTING_WORLD_VIEW_NARROW ? SETTING_WORLD_VIEW_FULL
                                                                              : SETTING_WORLD_VIEW_NARROW;
        g_auto_walk = 0;
    }
    if (key_pressed(KEYREC_1, PRESS_ONCE)) roll_random_encounter(g_player, 1);
    if (key_pressed(KEYREC_2, PRESS_ONCE)) {
        int& w = g_developer_switches[DEV_ENEMY_SWITCH];
        // Runs 0, 1, 2 and back to 0; a larger value also returns to 0.
        w = w >= 2 ? 0 : w + 1;
        char text[64];
        append_number(w, text, "enemy ", 64);
        log_text(text);
    }
    if (key_pressed(KEYREC_3, PRESS_ONCE)) {
        int& w = g_developer_switches[DEV_TOGGLE_SWITCH];
        w = w == 0 ? 1 : 0;
    }
    if (key_pressed(KEYREC_4, PRESS_ONCE)) {
        for (int c = 1; c <= CHARACTER_LAST; ++c) g_characters[c].policy_state = 0;
        log_text("方針リセット");
    }
    // WEATHER_RAIN is the last step before the cycle starts over at WEATHER_CLEAR.
    if (key_pressed(KEYREC_5, PRESS_ONCE))
        g_weather = g_weather >= WEATHER_RAIN ? WEATHER_CLEAR : g_weather + 1;
    if (key_pressed(KEYREC_6, PRESS_ONCE)) {
        // The quests are replaced first, so that the bubbles, organisation and object list are
        // then refreshed against the new ones.
        regenerate_town_quests();
        for (int k = 0; k < SPEECH_BUBBLE_ROWS; ++k) g_speech_bubbles[k].speaker = 0;
        refresh_organisation();
        rebuild_map_object_list(g_player_location);
        log_text("依頼リセット");
    }
    if (key_pressed(KEYREC_7, PRESS_ONCE)) drop_test_chest();
    if (key_pressed(KEYREC_8, PRESS_ONCE)) {
        count_tables_into_caption();
        spawn_effect_at_player();
    }
    if (key_pressed(KEYREC_9, PRESS_ONCE)) {
        // Rebuilt before the list opens, so it shows the new stock.
        rebuild_place_stores();
        show_place_store_list(get_location_place(g_characters[g_player].location));
    }
    if (key_pressed(KEYREC_0, PRESS_ONCE))
        show_territory_soldiers(get_location_place(g_characters[g_player].location));
}
