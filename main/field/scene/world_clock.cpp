/*
 * Turns the game clock by one tick per call of advance_world_clock, then runs the world routines
 * that have come due. Frames roll into minutes, minutes into hours, and the start of hour 0 into a
 * new date. The counters g_new_day and g_new_hour equal 1 on the first tick of hour 0 and of
 * minute 0, which fires the daily and hourly work once. The date moves before the daily routines,
 * which choose some of their work by the day of the month. Music and the siege alert are compared
 * with the wanted state tick by tick.
 */
#include "field/scene/world_clock.h"

#include <climits>

#include "battle/unseen_battles.h"
#include "campaigns/division_upkeep.h"
#include "characters/life_simulation.h"
#include "characters/monster_zones.h"
#include "field/model/allocators.h"
#include "field/model/location.h"
#include "field/scene/passing_time.h"
#include "field/model/place_hierarchy.h"
#include "field/scene/rest.h"
#include "government/officer_jobs.h"
#include "government/store_lists.h"
#include "government/territory_economy.h"
#include "government/territory_upkeep.h"
#include "items/item_ops.h"
#include "kit.h"
#include "shell/bgm.h"
#include "shell/settings.h"
#include "shell/run_state.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/government.h"
#include "state/map_objects.h"
#include "talk/npc_events.h"
#include "talk/quest_boards.h"
#include "talk/tasks.h"
#include "world_ai/dungeon_chests.h"

namespace {

void trace_routine(int routine) {
    if (g_world_clock_trace != nullptr) g_world_clock_trace(routine);
}

// A counter that runs 0 .. max and wraps; a negative value reads as the maximum. A value at
// or past the maximum (a damaged save may hold the int's top) wraps without stepping.
void step_cycle(int& counter, int max) {
    if (counter >= max) {
        counter = 0;
        return;
    }
    counter += 1;
    if (counter < 0) counter = max;
}

// One step up of a clock counter; a damaged save may hold the int's top, which stays there
// (the counter's own range check then brings it back, or it reads as long past its start).
void count_up(int& counter) {
    if (counter < INT_MAX) counter += 1;
}

// The calendar's counters step up as the clock's do, so that a damaged save's value at the
// int's top wraps (or, for the year, stays) instead of overflowing.
void advance_calendar() {
    GameStateRecord& gs = g_game_state;
    // 9 more, and 0 past 9: 0 becomes 9, anything above 0 becomes 0.
    if (gs.day_toggle > 0)
        gs.day_toggle = 0;
    else
        gs.day_toggle += 9;
    count_up(gs.day_cycle30);
    if (gs.day_cycle30 > 29) gs.day_cycle30 = 0;
    count_up(g_day_counter);
    if (g_day_counter > 99999) g_day_counter = 0;
    count_up(g_clock_weekday);
    if (g_clock_weekday > 6) g_clock_weekday = 0;
    count_up(g_clock_day);
    if (g_clock_day > DAYS_PER_MONTH) {
        g_clock_day = 1;
        count_up(g_clock_month);
        if (g_clock_month > 12) {
            g_clock_month = 1;
            count_up(g_clock_year);
        }
    }
    g_lunch_box_taken = 0;
}

// An interior's own music kind wins; 0 there defers to the area place that is its parent. Any kind
// other than an area is read as an interior, so the world map has to be dealt with beforehand, as
// get_day_night_track does.
int music_kind_of_player_map(int kind) {
    if (kind == MAP_KIND_AREA) return area_place_row(g_current_area_map).music_kind;
    const PlaceRecord& interior = interior_row(g_current_interior);
    if (interior.music_kind != 0) return interior.music_kind;
    return area_place_row(interior.parent).music_kind;
}

// Changes track in two stages. While the current channel plays another track, only a fade-out is
// started; the wanted track begins on a later tick, once the channel's playing is no longer 1. The
// fade_state test keeps a running fade from being started over on each tick.
void switch_day_night_music() {
    if (g_settings[SETTING_BGM_OFF] != 0 || g_scene != SCENE_FIELD) return;
    int wanted = get_day_night_track(g_clock_hour);
    if (wanted == 0) return;
    int channel = g_bgm_current_channel;
    // Channels count from 1, so 0 stands for no channel, and an out-of-range number becomes 0
    // before it can index the table.
    if (channel < 1 || channel >= BGM_CHANNEL_COUNT + 1) channel = 0;
    BgmChannelRecord& current = g_bgm_channels[channel];
    if (channel != 0 && current.playing == 1) {
        if (current.fade_state == BGM_FADE_NONE && current.track != wanted) {
            current.fade_state = BGM_FADE_OUT;
            current.fade_step = 1;
        }
        return;
    }
    const CharacterRecord& player = g_characters[is_character_row(g_player) ? g_player : 0];
    play_location_bgm(player.location, BGM_MODE_FADE_IN, 1);
}

// Each of the five decimal digits falls by one, not below 0.
void count_proposal_cooldowns_down() {
    int value = g_proposal_cooldowns;
    if (value < 0) value = 0;
    int result = 0;
    int weight = 1;
    // Traced with 30210: the digits 0, 1, 2, 0, 3 from the right become 0, 0, 1, 0, 2, giving
    // 20100. The top group skips the % 10, so 120000 reads as 12 there, falls to 11 and is capped
    // at 9.
    for (int k = 0; k < 5; ++k) {
        int digit = (value / weight) % 10;
        if (k == 4) digit = value / weight;  // the top group is the value / 10000
        digit -= 1;
        if (digit < 0) digit = 0;
        if (digit > 9) digit = 9;
        result += digit * weight;
        weight *= 10;
    }
    g_proposal_cooldowns = result;
}

void run_daily_routines() {
    count_proposal_cooldowns_down();
    trace_routine(CLOCK_DECAY_SECURITY_DAILY);
    decay_security_daily();
    trace_routine(CLOCK_REFRESH_OBJECT_LINKS);
    refresh_object_links();
    if (g_clock_day == 10 || g_clock_day == 20 || g_clock_day == 30) {
        trace_routine(CLOCK_REGENERATE_TOWN_QUESTS);
        regenerate_town_quests();
        trace_routine(CLOCK_RUN_PAYDAY);
        run_payday();
        trace_routine(CLOCK_REFRESH_RESOURCE_POINTS);
        refresh_resource_points();
    }
    if (g_clock_day == 1) {
        trace_routine(CLOCK_RESPAWN_DUNGEON_GROUPS);
        restock_dungeon_chests();
    }
}

void run_hourly_routines() {
    trace_routine(CLOCK_REFRESH_TERRITORY_OWNERSHIP);
    refresh_territory_ownership();
    trace_routine(CLOCK_UPDATE_TASKS);
    update_tasks(0);
    trace_routine(CLOCK_UPDATE_SOLDIER_UNITS_HOURLY);
    update_soldier_units_hourly();
    trace_routine(CLOCK_ADD_RESOURCE_HOURLY);
    add_resource_hourly();
    // Both indexes come from one walk of the item table (16 MB), not two.
    trace_routine(CLOCK_REBUILD_USED_ITEM_INDEX);
    trace_routine(CLOCK_REBUILD_PLACE_STORES);
    rebuild_item_indexes();
    // GetRand includes its upper bound, so 1024 of 10001 draws, about one hour in ten, roll a
    // weather; the 300 values then split evenly into 0, 1 and 2.
    int r = GetRand(10000);
    if (r >= 1024) {
        g_weather = WEATHER_CLEAR;
    } else {
        g_weather = GetRand(299) / 100;
    }
}

void run_tick_routines() {
    // True on one tick in 121, and handled before the character step of that tick.
    if (g_clock_cycle121 == 0) {
        trace_routine(CLOCK_CLEAR_STALE_DIVISION_LINKS);
        clear_stale_division_links();
    }
    trace_routine(CLOCK_SIMULATE_CHARACTERS_STEP);
    {
        // Demoted characters find lodgings in their place on this pass.
        const LodgingIndexScope lodgings;
        simulate_characters_step();
    }
    trace_routine(CLOCK_REGROW_MONSTER_POPULATIONS);
    regrow_monster_populations();
    trace_routine(CLOCK_RUN_UNSEEN_BATTLES);
    run_unseen_battles();
    trace_routine(CLOCK_TICK_NPC_EVENTS);
    tick_npc_events();
    trace_routine(CLOCK_RUN_OFFICER_JOBS);
    run_officer_jobs();
}

// Makes the effect table agree with the siege flag of the place the player stands in: under siege
// it adds an alert if none is there, otherwise it clears the alerts of this place. As the check
// repeats each tick outside time skipping, an alert that has ended is put up again while the siege
// lasts. Alerts of other places are left alone.
void keep_siege_alert() {
    if (g_time_skipping == 1) return;
    int map = 0, kind = 0, cell = 0;
    decode_location(g_player_location, map, kind, cell);
    if (kind != MAP_KIND_AREA) return;
    int place = get_location_place(g_player_location);
    if (place < 0 || place >= PLACE_ECONOMY_ROWS) return;
    if (g_place_economy[place].under_siege == 1) {
        for (int s = 0; s < MAP_EFFECT_ROWS; ++s) {
            const MapEffectRecord& e = g_map_effects[s];
            if (e.kind == SIEGE_EFFECT_KIND && e.character == place) return;
        }
        int slot = alloc_map_effect();
        // Slot 0 counts as a failed allocation here, and the next tick tries again.
        if (slot <= 0 || slot >= MAP_EFFECT_ROWS) return;
        MapEffectRecord& e = g_map_effects[slot];
        e.kind = SIEGE_EFFECT_KIND;
        e.frame = 0;
        e.layer = 5;
        e.alpha = 100;
        e.blend = 5;
        e.lifetime = 40;
        e.colour = 255005005;
        e.param_a = 0;
        e.param_b = -120;
        e.character = place;  // int 29: the place the alert belongs to
        e.sound = SIEGE_ALERT_SOUND;
    } else {
        for (int s = 0; s < MAP_EFFECT_ROWS; ++s) {
            MapEffectRecord& e = g_map_effects[s];
            if (e.kind == SIEGE_EFFECT_KIND && e.character == place) e.kind = 0;
        }
    }
}

}  // namespace

void (*g_world_clock_trace)(int routine) = nullptr;

// Night is 19:00 to 5:59. A marching player on the world map gets the march track at all hours,
// and music kind 4 has a single track for day and night.
int get_day_night_track(int hour) {
    bool night = hour >= 19 || hour <= 5;
    int map = 0, kind = 0, cell = 0;
    decode_location(g_player_location, map, kind, cell);
    if (kind == MAP_KIND_WORLD) {
        const CharacterRecord& player = g_characters[is_character_row(g_player) ? g_player : 0];
        if (character_march_kind(player) != 0) return BGM_TRACK_WORLD_MARCH;
        return night ? BGM_TRACK_WORLD_NIGHT : BGM_TRACK_WORLD_DAY;
    }
    switch (music_kind_of_player_map(kind)) {
        case 1: return night ? 6 : 5;
        case 2: return night ? 8 : 7;
        case 3: return night ? 10 : 9;
        case 4: return 11;
        default: return 0;
    }
}

void advance_world_clock() {
    count_up(g_clock_frame);
    // Frames run 0 to 30, so a minute takes 31 ticks and an hour 60 * 31 = 1860.
    if (g_clock_frame > FRAMES_PER_GAME_MINUTE - 1) {
        g_clock_frame = 0;
        count_up(g_clock_minute);
    }
    if (g_clock_minute >= 60) {
        g_clock_minute = 0;
        count_up(g_clock_hour);
    }
    if (g_clock_hour >= 24) g_clock_hour = 0;

    step_cycle(g_clock_cycle31, 30);
    step_cycle(g_clock_cycle121, 120);
    step_cycle(g_game_state.clock_cycle361, 360);

    // Counts the ticks spent in hour 0, from 1 on the first of them up to 1860, and falls to 0
    // when hour 1 begins. g_new_hour does the same over the 31 ticks of minute 0.
    if (g_clock_hour == 0) {
        count_up(g_new_day);
    } else {
        g_new_day = 0;
    }
    if (g_clock_minute == 0) {
        count_up(g_new_hour);
    } else {
        g_new_hour = 0;
    }

    // The date must move first: on the tick that ends day 9, the daily routines have to read day
    // 10 to run payday.
    if (g_new_day == 1) advance_calendar();
    switch_day_night_music();
    if (g_new_day == 1) run_daily_routines();
    if (g_new_hour == 1) run_hourly_routines();
    run_tick_routines();
    keep_siege_alert();
}

// Leaves the frame, the weekday and the g_new_day and g_new_hour counters as they are.
void set_clock_to_start_date() {
    g_clock_year = 1399;
    g_clock_month = 4;
    g_clock_day = 1;
    g_clock_hour = 9;
    g_clock_minute = 0;
}
