// Background music: nine channels, one per kind of scene, each keeping its own
// place in its track, with 50-frame cross-fades between them. Tracks are
// "music\musicNN.mp3", chosen by the kind of location, its music kind and the
// hour of the game clock.
#pragma once

constexpr int BGM_CHANNEL_COUNT = 9;
constexpr int BGM_CHANNEL_WORLD = 1;
constexpr int BGM_CHANNEL_AREA_MAP = 2;
constexpr int BGM_CHANNEL_BATTLE = 5;
constexpr int BGM_CHANNEL_INTERIOR = 6;
constexpr int BGM_CHANNEL_TITLE = 9;
constexpr int BGM_UNITS_PER_SECOND = 1620;  // position units a second
constexpr int BGM_UNITS_PER_FRAME = 51;     // position units added by every tick
constexpr int BGM_SAMPLES_PER_SECOND = 44100;
constexpr int BGM_FADE_FRAMES = 50;

// Fade states (BgmChannelRecord.fade_state).
constexpr int BGM_FADE_NONE = 0;
constexpr int BGM_FADE_IN = 1;
constexpr int BGM_FADE_OUT = 2;

// Modes of play_bgm and play_location_bgm.
constexpr int BGM_MODE_FADE_IN = 0;
constexpr int BGM_MODE_FULL = 1;

// Track numbers named by the game.
constexpr int BGM_TRACK_WORLD_DAY = 3;
constexpr int BGM_TRACK_WORLD_NIGHT = 4;
constexpr int BGM_TRACK_WORLD_MARCH = 13;
constexpr int BGM_TRACK_TITLE = 15;
constexpr int BGM_TRACK_SLEEP = 30;
constexpr int BGM_TRACK_LAST = 19;  // loop lengths are known for tracks 1 .. 19

// Row 0 is the header (int 1 current channel, int 2 battle-music restart flag);
// rows 1..9 the channels (track, position, fade state, fade step, playing, volume).
struct BgmChannelRecord {
    int track;       // track loaded on the channel; 0 none
    int position;    // place in the track in BGM_UNITS_PER_SECOND units; kept when stopped
    int fade_state;  // BGM_FADE_*
    int fade_step;   // 0 .. 50
    int playing;     // 1 while the track sounds
    int volume;      // volume last given to the channel
    int reserved[6];

    int& operator[](int i) { return reinterpret_cast<int*>(this)[i]; }
    const int& operator[](int i) const { return reinterpret_cast<const int*>(this)[i]; }
};
static_assert(sizeof(BgmChannelRecord) == 48);

extern BgmChannelRecord g_bgm_channels[10];
extern int g_bgm_handles[BGM_CHANNEL_COUNT];  // channel c at index c - 1
extern int g_bgm_loaded[BGM_CHANNEL_COUNT];   // channel c at index c - 1

// The header words of g_bgm_channels (row 0, ints 1 and 2).
inline int& g_bgm_current_channel = g_bgm_channels[0].position;
// 1: the next start of battle music begins at the start of its track; the
// battle and event code clear it when they do so.
inline int& g_bgm_battle_restart = g_bgm_channels[0].fade_state;

// Length of each track in thousands of position units (0 for unknown tracks).
int get_bgm_loop_length(int track);
// The track of a music kind 1 .. 7 at an hour of the game clock; 0 for another kind.
int get_bgm_track_for_music_kind(int music_kind, int hour);
// Writes "music\musicNN.mp3" for a track into path (size bytes).
void format_bgm_path(int track, char* path, int size);

// Chooses channel and track for a location code and starts them (mode 0 fades
// in, 1 full volume; restart 1 starts the channel from the top of its track),
// unless the current channel already plays that track.
void play_location_bgm(int code, int mode, int restart);
// Starts a track on a channel 1 .. 9, fading every other playing channel out.
// mode 0 fade in, 1 full volume, other values leave the volume alone;
// once 1 plays the track one time, 0 loops it.
void play_bgm(int channel, int track, int mode, int once);
// Loads a track onto a channel (nothing while quitting or with music off).
void load_bgm_track(int track, int channel);
// Starts a loaded channel from its position, in whole seconds, and makes it current.
void start_bgm_channel(int channel, int once);
// Returns the channel's position to 0 once it has passed the end of its track.
void wrap_bgm_position(int channel);

// The music half of tick_clock_and_bgm: positions and fades of every playing channel.
void tick_bgm();
