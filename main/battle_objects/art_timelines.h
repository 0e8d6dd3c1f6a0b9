// Long art timelines of object types 62 to 99: the rising burst (64, with its light pillars
// 65), the thunderstorm (73), rock pillars (79), blade rain (86, with its blade traces 87)
// and charged beams (97). Each plays the whole art on its own frame numbers, holds and
// glows its user, braces the targets, and resolves the art itself; none sets action_done.
#pragma once

constexpr int CLOUD_TAG = 99999;  // parent of the storm's clouds
constexpr int STORM_SINK = 16;    // pixels a unit sinks (and rises) per frame of the storm
constexpr int STORM_SUNK_WAIT = 240;

// The end frame and the resolution frame of a timeline type (0 for other types; types 86
// and 97: their final blow).
int art_timeline_end(int type);
int art_timeline_resolution(int type);

void run_rising_burst_64(int row);
void run_light_pillar_65(int row);
void run_thunderstorm_73(int row);
void run_rock_pillars_79(int row);
void run_blade_rain_86(int row);
void run_blade_trace_87(int row);
void run_charged_beams_97(int row);

// Undoes what a storm (73) or blade rain (86) cut short left behind: the storm's units
// raised back onto their cells, shown and free to act; the blade rain's power adjustment
// back to 0 and the art's area as it was.
void clean_up_art_timeline(int row);
