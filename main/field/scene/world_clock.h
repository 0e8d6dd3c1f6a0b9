// The world clock: one world tick turns the clock, rolls the weather, switches the
// day and night music and runs the daily, hourly and per-tick routines of the world.
#pragma once

constexpr int FRAMES_PER_GAME_MINUTE = 31;
constexpr int DAYS_PER_MONTH = 30;
constexpr int SIEGE_EFFECT_KIND = 8;
constexpr int SIEGE_ALERT_SOUND = 114;

// Sets the calendar to the start date of every new game: 1399-04-01, 9:00.
void set_clock_to_start_date();

// One world tick. The field loop calls it once per frame (more while fast-forwarding)
// and passing time 1860 times per game hour; nothing else advances game time.
void advance_world_clock();

// The music track wanted by the day and night switch for the player's map and the hour;
// 0 keeps whatever plays.
int get_day_night_track(int hour);

// The routines the clock runs, as reported to g_world_clock_trace.
enum ClockRoutine {
    CLOCK_DECAY_SECURITY_DAILY,
    CLOCK_REFRESH_OBJECT_LINKS,
    CLOCK_REGENERATE_TOWN_QUESTS,
    CLOCK_RUN_PAYDAY,
    CLOCK_REFRESH_RESOURCE_POINTS,
    CLOCK_RESPAWN_DUNGEON_GROUPS,
    CLOCK_REFRESH_TERRITORY_OWNERSHIP,
    CLOCK_UPDATE_TASKS,
    CLOCK_UPDATE_SOLDIER_UNITS_HOURLY,
    CLOCK_ADD_RESOURCE_HOURLY,
    CLOCK_REBUILD_USED_ITEM_INDEX,
    CLOCK_REBUILD_PLACE_STORES,
    CLOCK_CLEAR_STALE_DIVISION_LINKS,
    CLOCK_SIMULATE_CHARACTERS_STEP,
    CLOCK_REGROW_MONSTER_POPULATIONS,
    CLOCK_RUN_UNSEEN_BATTLES,
    CLOCK_TICK_NPC_EVENTS,
    CLOCK_RUN_OFFICER_JOBS,
};
// When set (by tests and the benchmark), called with each routine just before it runs.
extern void (*g_world_clock_trace)(int routine);
