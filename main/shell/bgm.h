// Background music: nine channels with cross-fades, tracks chosen by location and hour.
#pragma once

constexpr int BGM_CHANNEL_COUNT = 9;
constexpr int BGM_CHANNEL_WORLD = 1;
constexpr int BGM_CHANNEL_AREA_MAP = 2;
constexpr int BGM_CHANNEL_BATTLE = 5;
constexpr int BGM_CHANNEL_INTERIOR = 6;
constexpr int BGM_CHANNEL_TITLE = 9;
constexpr int BGM_UNITS_PER_SECOND = 1620;

// Row 0 is the header (int 1 current channel, int 2 battle-music restart flag);
// rows 1..9 the channels (track, position, fade state, fade step, playing, volume).
struct BgmChannelRecord {
    int track;
    int position;
    int fade_state;
    int fade_step;
    int playing;
    int volume;
    int reserved[6];
};
static_assert(sizeof(BgmChannelRecord) == 48);

extern BgmChannelRecord g_bgm_channels[10];
extern int g_bgm_handles[BGM_CHANNEL_COUNT];  // channel c at index c - 1
extern int g_bgm_loaded[BGM_CHANNEL_COUNT];   // channel c at index c - 1

// The music half of tick_clock_and_bgm: positions and fades of every playing channel.
void tick_bgm();
