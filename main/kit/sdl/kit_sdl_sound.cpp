// SDL back end sound: every sound, effect or music, is decoded whole into a mixer chunk
// (Mix_LoadWAV reads WAV and MP3) and played on mixer channels, so several music tracks
// can sound at once for cross-fades. A handle has a number of playback buffers (voices);
// starting from a sample position plays a view into the decoded samples.
#include <SDL.h>
#include <SDL_mixer.h>

#include <vector>

#include "core/kit_core.h"

namespace {

struct VoiceRecord {
    int channel = -1;
    Mix_Chunk* playing = nullptr;  // the chunk started on the channel (whole or a view)
    Mix_Chunk* view = nullptr;     // owned view into the samples, for a start part-way
    bool loop_pending = false;     // a loop started part-way: continue with the whole chunk
    uint64_t order = 0;
};

struct SoundRecord {
    Mix_Chunk* chunk = nullptr;
    std::vector<VoiceRecord> voices;
    int volume = 255;
    int position = 0;  // samples at 44100 Hz
};

KitHandleTable<SoundRecord> g_sounds;
bool g_audio_ok = false;
int g_channels = 0;
uint64_t g_play_order = 0;
int g_freq = 44100;
int g_frame_bytes = 4;

bool voice_playing(const VoiceRecord& v) {
    return v.channel >= 0 && v.playing && Mix_Playing(v.channel) && Mix_GetChunk(v.channel) == v.playing;
}

void halt_voice(VoiceRecord& v) {
    if (voice_playing(v)) Mix_HaltChannel(v.channel);
    v.loop_pending = false;
    v.channel = -1;
    v.playing = nullptr;
    if (v.view) {
        Mix_FreeChunk(v.view);
        v.view = nullptr;
    }
}

int mixer_volume(int volume) { return volume * MIX_MAX_VOLUME / 255; }

// Starts a chunk on a free channel, adding channels when all are busy.
int start_on_channel(Mix_Chunk* chunk, int loops) {
    int ch = Mix_PlayChannel(-1, chunk, loops);
    while (ch == -1 && g_channels < 512) {
        g_channels += 32;
        Mix_AllocateChannels(g_channels);
        ch = Mix_PlayChannel(-1, chunk, loops);
    }
    return ch;
}

void free_sound(SoundRecord& s) {
    for (auto& v : s.voices) halt_voice(v);
    if (s.chunk) Mix_FreeChunk(s.chunk);
    s.chunk = nullptr;
}

}  // namespace

void kit_sdl_sound_open() {
    if (g_audio_ok) return;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Uint16 fmt;
    int channels;
    Mix_QuerySpec(&g_freq, &fmt, &channels);
    g_frame_bytes = (SDL_AUDIO_BITSIZE(fmt) / 8) * channels;
    g_channels = Mix_AllocateChannels(64);
    g_audio_ok = true;
}

void kit_sdl_sound_close() {
    if (!g_audio_ok) return;
    g_sounds.for_each([](int, SoundRecord& s) { free_sound(s); });
    g_sounds.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_audio_ok = false;
}

// Once per pump: a loop that was started part-way carries on from the top when its
// first pass ends.
void kit_sdl_sound_pump() {
    if (!g_audio_ok) return;
    g_sounds.for_each([](int, SoundRecord& s) {
        for (auto& v : s.voices) {
            if (!v.loop_pending || voice_playing(v)) continue;
            if (v.view) Mix_FreeChunk(v.view);
            v.view = nullptr;
            v.loop_pending = false;
            v.channel = start_on_channel(s.chunk, -1);
            v.playing = v.channel >= 0 ? s.chunk : nullptr;
            if (v.channel >= 0) Mix_Volume(v.channel, mixer_volume(s.volume));
        }
    });
}

int LoadSoundMem(const char* path, int buffer_num, int unused) {
    if (!g_audio_ok || !path) return -1;
    char native[1024];
    kit_native_path(path, native, sizeof native);
    Mix_Chunk* chunk = Mix_LoadWAV(native);
    if (!chunk) {
        SDL_ClearError();
        return -1;
    }
    SoundRecord s;
    s.chunk = chunk;
    s.voices.resize(static_cast<size_t>(buffer_num < 1 ? 1 : (buffer_num > 16 ? 16 : buffer_num)));
    int h = g_sounds.add(std::move(s));
    if (h == -1) Mix_FreeChunk(chunk);
    return h;
}

int PlaySoundMem(int sound, int play_type, int top_position_flag) {
    SoundRecord* s = g_sounds.get(sound);
    if (!s || !s->chunk) return -1;
    // A silent voice if there is one, else the one started longest ago.
    VoiceRecord* pick = nullptr;
    for (auto& v : s->voices)
        if (!voice_playing(v) && !v.loop_pending) {
            pick = &v;
            break;
        }
    if (!pick) {
        pick = &s->voices[0];
        for (auto& v : s->voices)
            if (v.order < pick->order) pick = &v;
    }
    halt_voice(*pick);
    bool loop = play_type == DX_PLAYTYPE_LOOP;
    Uint32 offset = 0;
    if (!top_position_flag && s->position > 0 && s->chunk->alen > 0) {
        uint64_t frames = static_cast<uint64_t>(s->position) * static_cast<uint64_t>(g_freq) / 44100u;
        uint64_t total_frames = s->chunk->alen / static_cast<Uint32>(g_frame_bytes);
        if (total_frames > 0)
            offset = static_cast<Uint32>((frames % total_frames) * static_cast<uint64_t>(g_frame_bytes));
    }
    Mix_Chunk* play = s->chunk;
    if (offset > 0) {
        pick->view = Mix_QuickLoad_RAW(s->chunk->abuf + offset, s->chunk->alen - offset);
        if (!pick->view) return -1;
        play = pick->view;
    }
    int ch = start_on_channel(play, (loop && offset == 0) ? -1 : 0);
    if (ch < 0) {
        halt_voice(*pick);
        return -1;
    }
    // Another voice of this handle whose sound ended may still name the channel just taken.
    for (auto& v : s->voices)
        if (&v != pick && v.channel == ch) {
            v.channel = -1;
            v.playing = nullptr;
            v.loop_pending = false;
        }
    Mix_Volume(ch, mixer_volume(s->volume));
    pick->channel = ch;
    pick->playing = play;
    pick->loop_pending = loop && offset > 0;
    pick->order = ++g_play_order;
    return 0;
}

int CheckSoundMem(int sound) {
    SoundRecord* s = g_sounds.get(sound);
    if (!s) return -1;
    for (auto& v : s->voices)
        if (voice_playing(v) || v.loop_pending) return 1;
    return 0;
}

int StopSoundMem(int sound) {
    SoundRecord* s = g_sounds.get(sound);
    if (!s) return -1;
    for (auto& v : s->voices) halt_voice(v);
    return 0;
}

int ChangeVolumeSoundMem(int volume, int sound) {
    SoundRecord* s = g_sounds.get(sound);
    if (!s) return -1;
    s->volume = volume < 0 ? 0 : (volume > 255 ? 255 : volume);
    for (auto& v : s->voices)
        if (voice_playing(v)) Mix_Volume(v.channel, mixer_volume(s->volume));
    return 0;
}

int SetCurrentPositionSoundMem(int sample_position, int sound) {
    SoundRecord* s = g_sounds.get(sound);
    if (!s) return -1;
    s->position = sample_position < 0 ? 0 : sample_position;
    return 0;
}

int DeleteSoundMem(int sound) {
    SoundRecord* s = g_sounds.get(sound);
    if (!s) return -1;
    free_sound(*s);
    g_sounds.remove(sound);
    return 0;
}
