/*
 * Runs the world without player control for a number of game hours, offers this as the party's
 * rest command, and renews gathering points. take_rest gets its hours from choose_hours, marks the
 * party members as resting and hands the hours to pass_time, which steps the NPCs, actors and
 * clock tick by tick. Two globals steer the run: g_time_skipping is raised while an hour's ticks
 * run, and g_stop_pass_time ends the wait early. refresh_resource_points is independent of this
 * path.
 */
#include "field/scene/passing_time.h"

#include <cstdio>

#include "characters/map_actors.h"
#include "characters/sprites.h"
#include "field/scene/field_loop.h"
#include "field/scene/map_changes.h"
#include "field/scene/movement.h"
#include "field/scene/world_clock.h"
#include "field/model/place_hierarchy.h"
#include "kit/kit.h"
#include "shell/boxes.h"
#include "shell/menus.h"
#include "shell/run_state.h"
#include "shell/sound_effects.h"
#include "state/characters.h"
#include "state/digits.h"
#include "state/field.h"
#include "world_ai/daily_routine.h"
#include "world_ai/movement.h"
#include "world_ai/npc_ai.h"
#include "world_ai/shopping_trips.h"

namespace {

// Ends a run of pass_time: neither flag may outlive it (g_time_skipping is saved).
int finish_pass_time(int result) {
    g_time_skipping = 0;
    g_stop_pass_time = 0;
    return result;
}

}  // namespace

int pass_time(int hours) {
    if (hours < 1) return 0;
    // The counter carries over from hour to hour. With 1860 ticks an hour and a period of 311, the
    // first hour draws 5 frames, the last on tick 1555, and the sixth falls on tick 6 of the
    // second hour.
    int frame_counter = 0;
    int broke_off = 0;
    // The home-meal seats of each map, the maps linking into each map and the lodgings of each
    // place are gathered once for the whole wait, not once a tick.
    const MealSeatScope meal_seats;
    const ShopStockScope shop_stocks;
    const LinkingMapScope linking_maps;
    const LodgingIndexScope lodgings;
    for (int hour = 0; hour < hours; ++hour) {
        g_time_skipping = 1;
        // Cleared before each hour, so a stop request counts only when it is raised during the
        // ticks that follow.
        g_stop_pass_time = 0;
        for (int tick = 0; tick < TICKS_PER_GAME_HOUR; ++tick) {
            tick_npc_ai();
            step_map_actors();
            settle_moving_characters();
            // A stop leaves only the tick loop, before the clock advances, so the sprites are
            // still refreshed below. A quit returns at once and skips that refresh.
            if (g_stop_pass_time == 1) break;
            if (g_quit_requested) return finish_pass_time(0);
            advance_world_clock();
            ++frame_counter;
            if (frame_counter >= PASS_TIME_FRAME_PERIOD) frame_counter = 0;
            if (frame_counter == 0 && run_field_frames(1, 1, 1) == 1) {
                play_se(SE_CANCEL, SE_MODE_NORMAL);
                // The cancel is only noted here. The remaining ticks of the hour still run, and
                // the question follows when they are done.
                broke_off = 1;
            }
            if (g_quit_requested) return finish_pass_time(0);
        }
        g_time_skipping = 0;
        refresh_visible_sprites();
        reshow_party_leader_actors();
        // Tested before the question, so a stop ends the wait without asking. The result is then 1
        // only if the player had cancelled during this same hour.
        if (g_stop_pass_time == 1) return finish_pass_time(broke_off);
        Sleep(1);
        if (broke_off == 1) {
            if (ask_yes_no("中断しますか？", 0) == 1) return finish_pass_time(1);
            if (g_quit_requested) return finish_pass_time(0);
            broke_off = 0;
        }
    }
    return finish_pass_time(broke_off);
}

int choose_hours(const char* title) {
    char names[HOURS_MENU_ENTRIES][MENU_NAME_BYTES];
    char descriptions[HOURS_MENU_ENTRIES][MENU_DESCRIPTION_BYTES];
    for (int i = 0; i < HOURS_MENU_ENTRIES; ++i) {
        if (i < MAX_REST_HOURS)
            std::snprintf(names[i], MENU_NAME_BYTES, "%d時間", i + 1);
        else
            std::snprintf(names[i], MENU_NAME_BYTES, "0");
        std::snprintf(descriptions[i], MENU_DESCRIPTION_BYTES, "0");
    }
    int cursor = 0;
    int chosen = choose_from_menu(title, names, descriptions, HOURS_MENU_ENTRIES, -1, -1, &cursor);
    // The menu's result is used directly as the number of hours, which is why entry i is labelled
    // i + 1. The six filler entries, 25 to 30, count as a cancel.
    if (chosen < 1 || chosen > MAX_REST_HOURS) return 0;
    return chosen;
}

namespace {

void set_party_resting(int leader, bool resting) {
    const PartyRecord& party = g_parties[leader];
    for (int slot = 0; slot < PARTY_SLOTS; ++slot) {
        int member = party.members[slot];
        if (member < 1 || member >= CHARACTER_ROWS) continue;
        int& activity = g_characters[member].activity;
        // Keeps the low six digits and replaces everything above them: clearing turns 3000012 into
        // 12. A mark held there before the rest is therefore not restored afterwards.
        activity = activity % 1000000 + (resting ? ACTIVITY_RESTING * 1000000 : 0);
    }
}

}  // namespace

int take_rest() {
    if (g_player < 1 || g_player >= CHARACTER_ROWS) return 0;
    int leader = g_characters[g_player].party;
    if (leader != g_player) {
        play_se(SE_REFUSED, SE_MODE_NORMAL);
        return 0;
    }
    play_se(SE_CONFIRM, SE_MODE_NORMAL);
    int hours = choose_hours("何時間休息しますか？");
    if (hours == 0) return 0;
    set_party_resting(leader, true);
    // The result is ignored: a rest that was broken off still has its marks cleared and still
    // reports 1.
    pass_time(hours);
    set_party_resting(leader, false);
    return 1;
}

namespace {

constexpr int FIRST_WORLD_RESOURCE_CELL = 1025;
constexpr int LAST_WORLD_RESOURCE_CELL = 744446;
constexpr int FIRST_RESOURCE_AREA_MAP = 50;
constexpr int FIRST_AREA_RESOURCE_CELL = 65;
constexpr int LAST_AREA_RESOURCE_CELL = 4030;

void renew_point(MapCell& cell) {
    // Cells holding 0 or less are skipped, so a renewal creates no point where none is stored.
    if (cell.resource_point > 0) cell.resource_point = set_thousands_group(cell.resource_point, 1);
}

}  // namespace

void refresh_resource_points() {
    for (int c = FIRST_WORLD_RESOURCE_CELL; c <= LAST_WORLD_RESOURCE_CELL; ++c) renew_point(g_world_cells[c]);
    // The renewal covers the same area cells as the loading of the world data, so that
    // points in the outer band of a map return as well.
    for (int map = FIRST_RESOURCE_AREA_MAP; map <= AREA_PLACE_LAST; ++map)
        for (int c = FIRST_AREA_RESOURCE_CELL; c <= LAST_AREA_RESOURCE_CELL; ++c)
            renew_point(g_area_cells[map][c]);
}
