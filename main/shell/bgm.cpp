/*
 * Plays music on channels that fade into one another, each remembering its position.
 * play_location_bgm turns a location into a channel and a track, and play_bgm loads and starts it
 * while setting the other sounding channels to fade out. tick_bgm must then be called regularly,
 * since it advances the positions, moves the fades on and frees a channel's sound once it has
 * faded out. The functions share g_bgm_channels and the handle and loaded arrays, and a header
 * word in row 0 names the current channel.
 */
#include "shell/bgm.h"

#include <cstdio>

#include "kit.h"
#include "field/model/location.h"
#include "field/model/places.h"
#include "shell/settings.h"
#include "shell/run_state.h"
#include "state/characters.h"
#include "state/field.h"

BgmChannelRecord g_bgm_channels[10];
int g_bgm_handles[BGM_CHANNEL_COUNT];
int g_bgm_loaded[BGM_CHANNEL_COUNT];

namespace {

// Track lengths in thousands of position units, by track number (index 0 unused).
constexpr int BGM_LOOP_LENGTHS[BGM_TRACK_LAST + 1] = {
    0, 101, 234, 206, 239, 250, 144, 320, 150, 223, 237, 354, 208, 135, 315, 154, 133, 245, 202, 204,
};

bool is_bgm_channel(int channel) { return channel >= 1 && channel <= BGM_CHANNEL_COUNT; }

bool bgm_off() { return g_settings[SETTING_BGM_OFF] == SETTING_BGM_OFF_YES; }

int bgm_volume() { return g_settings[SETTING_BGM_VOLUME]; }

bool is_day_hour(int hour) { return hour >= 6 && hour <= 18; }

}  // namespace

int get_bgm_loop_length(int track) {
    if (track < 1 || track > BGM_TRACK_LAST) return 0;
    return BGM_LOOP_LENGTHS[track];
}

// Hours 6 to 18 inclusive are day, so kind 2 gives track 7 at 18 and track 8 at 19. Kinds 4 .. 7
// ignore the hour.
int get_bgm_track_for_music_kind(int music_kind, int hour) {
    bool day = is_day_hour(hour);
    switch (music_kind) {
        case 1: return day ? 5 : 6;
        case 2: return day ? 7 : 8;
        case 3: return day ? 9 : 10;
        case 4: return 11;
        case 5: return 16;
        case 6: return 18;
        case 7: return 19;
        default: return 0;
    }
}

void format_bgm_path(int track, char* path, int size) {
    std::snprintf(path, size, "music\\music%02d.mp3", track);
}

void play_location_bgm(int code, int mode, int restart) {
    int map = 0, kind = 0, cell = 0;
    decode_location(code, map, kind, cell);

    int channel = 0;
    int track = 0;
    if (kind == MAP_KIND_WORLD) {
        channel = BGM_CHANNEL_WORLD;
        int marching = 0;
        // The row check guards the index into g_characters; a marching player gets the march track
        // at any hour.
        if (is_character_row(g_player)) marching = character_march_kind(g_characters[g_player]);
        if (marching != 0) {
            track = BGM_TRACK_WORLD_MARCH;
        } else {
            track = is_day_hour(g_clock_hour) ? BGM_TRACK_WORLD_DAY : BGM_TRACK_WORLD_NIGHT;
        }
    } else {
        channel = kind == MAP_KIND_AREA ? BGM_CHANNEL_AREA_MAP : BGM_CHANNEL_INTERIOR;
        int music_kind = get_place_music_kind(kind, map);
        track = get_bgm_track_for_music_kind(music_kind, g_clock_hour);
        if (track == 0) return;  // a music kind outside 1 .. 7 leaves the music alone
    }

    // Compares tracks, not channels, so moving between places that share a track lets it play on.
    // The range check rejects 0, the value before any channel has started, which would index the
    // header row.
    int current = g_bgm_current_channel;
    if (is_bgm_channel(current) && g_bgm_channels[current].track == track &&
        g_bgm_channels[current].playing == 1) {
        return;
    }
    // Without a restart the channel resumes from the position it last reached.
    if (restart == 1) g_bgm_channels[channel].position = 0;
    play_bgm(channel, track, mode, 0);
}

void play_bgm(int channel, int track, int mode, int once) {
    if (!is_bgm_channel(channel)) return;

    // Every other sounding channel fades out while this one starts.
    for (int c = 1; c <= BGM_CHANNEL_COUNT; ++c) {
        if (c == channel) continue;
        BgmChannelRecord& other = g_bgm_channels[c];
        // A channel already fading out is left alone; setting its step to 1 again would start the
        // fade over.
        if (other.track != 0 && other.playing == 1 && other.fade_state != BGM_FADE_OUT) {
            other.fade_state = BGM_FADE_OUT;
            other.fade_step = 1;
        }
    }

    BgmChannelRecord& ch = g_bgm_channels[channel];
    if (ch.track == track && ch.playing == 1 && ch.fade_state != BGM_FADE_OUT) return;

    // With music off (or while quitting) nothing is loaded or started, and a
    // channel that is fading out must go on fading: its volume is left alone.
    if (bgm_off() || g_quit_requested) return;

    load_bgm_track(track, channel);
    start_bgm_channel(channel, once);

    // Read only now, because load_bgm_track may have replaced the handle.
    int handle = g_bgm_handles[channel - 1];
    if (mode == BGM_MODE_FADE_IN) {
        ch.fade_state = BGM_FADE_IN;
        ch.fade_step = 1;
        ch.volume = 0;
        ChangeVolumeSoundMem(0, handle);
    } else if (mode == BGM_MODE_FULL) {
        ch.fade_state = BGM_FADE_NONE;
        ch.fade_step = 0;
        ch.volume = bgm_volume();
        ChangeVolumeSoundMem(ch.volume, handle);
    }
}

void load_bgm_track(int track, int channel) {
    if (!is_bgm_channel(channel)) return;
    if (g_quit_requested || bgm_off()) return;
    BgmChannelRecord& ch = g_bgm_channels[channel];
    int& handle = g_bgm_handles[channel - 1];
    int& loaded = g_bgm_loaded[channel - 1];
    if (ch.track == track) {
        g_bgm_current_channel = channel;
        return;
    }
    if (loaded == 1) {
        if (CheckSoundMem(handle) == 1) StopSoundMem(handle);
        DeleteSoundMem(handle);
        handle = -1;
        loaded = 0;
        ch.playing = 0;
    }
    loaded = 1;
    ch.track = track;
    char path[64];
    format_bgm_path(track, path, sizeof path);
    handle = LoadSoundMem(path, 3, -1);
    Sleep(5);
}

void start_bgm_channel(int channel, int once) {
    if (!is_bgm_channel(channel)) return;
    if (bgm_off() || g_quit_requested) return;
    BgmChannelRecord& ch = g_bgm_channels[channel];
    int handle = g_bgm_handles[channel - 1];
    if (CheckSoundMem(handle) != 1) {
        wrap_bgm_position(channel);
        // Rounded down to whole seconds, and the stored position with it so that both agree: 5000
        // / 1620 = 3, which seeks to sample 132300 and stores 4860.
        int seconds = ch.position / BGM_UNITS_PER_SECOND;
        SetCurrentPositionSoundMem(seconds * BGM_SAMPLES_PER_SECOND, handle);
        ch.position = seconds * BGM_UNITS_PER_SECOND;
        Sleep(5);
        PlaySoundMem(handle, once == 1 ? DX_PLAYTYPE_BACK : DX_PLAYTYPE_LOOP, FALSE);
        ch.playing = 1;
    }
    g_bgm_current_channel = channel;
}

// The limit is the table length times 1000: track 1 wraps above 101000, about 62 seconds at 1620
// units a second. A track outside the table, such as BGM_TRACK_SLEEP, has length 0, so any
// progress goes back to 0 and it starts from the top.
void wrap_bgm_position(int channel) {
    if (!is_bgm_channel(channel)) return;
    BgmChannelRecord& ch = g_bgm_channels[channel];
    // A negative position (only a damaged save can hold one) restarts the track too.
    if (ch.position > get_bgm_loop_length(ch.track) * 1000 || ch.position < 0) ch.position = 0;
}

void tick_bgm() {
    for (int c = 1; c <= BGM_CHANNEL_COUNT; ++c) {
        BgmChannelRecord& ch = g_bgm_channels[c];
        if (ch.track == 0 || ch.playing != 1) continue;
        int& handle = g_bgm_handles[c - 1];

        ch.position += BGM_UNITS_PER_FRAME;
        wrap_bgm_position(c);

        if (ch.fade_state == BGM_FADE_IN) {
            // The factor 2 / 100 is 1 / 50, so it is tied to BGM_FADE_FRAMES being 50. With a
            // volume setting of 200, step 25 gives 25 * 200 * 2 / 100 = 100.
            ch.volume = ch.fade_step * bgm_volume() * 2 / 100;
            ChangeVolumeSoundMem(ch.volume, handle);
            ch.fade_step += 1;
            if (ch.fade_step >= BGM_FADE_FRAMES) {
                ch.fade_state = BGM_FADE_NONE;
                ch.fade_step = 0;
                ch.volume = bgm_volume();
                ChangeVolumeSoundMem(ch.volume, handle);
            }
        } else if (ch.fade_state == BGM_FADE_OUT) {
            ch.volume = (BGM_FADE_FRAMES - ch.fade_step) * bgm_volume() * 2 / 100;
            ChangeVolumeSoundMem(ch.volume, handle);
            ch.fade_step += 1;
            if (ch.fade_step >= BGM_FADE_FRAMES) {
                ch.fade_state = BGM_FADE_NONE;
                ch.fade_step = 0;
                ch.volume = 0;
                StopSoundMem(handle);
                DeleteSoundMem(handle);
                handle = -1;
                g_bgm_loaded[c - 1] = 0;
                // Clearing the track makes load_bgm_track read the file again next time; otherwise
                // a request for the same track would return early and leave the deleted sound in
                // use. The position is kept, so the channel can resume later.
                ch.track = 0;
                ch.playing = 0;
            }
        }
    }
}
