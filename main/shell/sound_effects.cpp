/*
 * Loads numbered sound effects into g_sound_effects and plays them by index. Both play calls drop
 * out when effects are silenced, work out a volume from the settings and pass it to play_effect,
 * which decides how to treat an effect that is still sounding.
 */
#include "shell/sound_effects.h"

#include <cstdio>

#include "kit.h"
#include "shell/settings.h"
#include "shell/run_state.h"

int g_sound_effects[SOUND_EFFECT_COUNT];

void sound_effect_path(int index, char* out, int out_size) {
    std::snprintf(out, static_cast<size_t>(out_size), "se\\se%03d.wav", index);
}

void load_sound_effects() {
    char path[32];
    for (int i = 0; i < SOUND_EFFECT_COUNT; ++i) {
        sound_effect_path(i, path, sizeof path);
        g_sound_effects[i] = LoadSoundMem(path, 3, -1);
    }
}

namespace {

// Shared rule of play_se and play_se_at_volume, at volume `volume`.
void play_effect(int index, int mode, int volume) {
    if (index < 0 || index >= SOUND_EFFECT_COUNT) return;
    const int handle = g_sound_effects[index];
    // The mode matters only while the effect is still sounding; a silent one starts at the full
    // given volume.
    if (CheckSoundMem(handle) == 1) {
        switch (mode) {
            case SE_MODE_QUIET_REPEAT: ChangeVolumeSoundMem(volume / 4, handle); break;
            case SE_MODE_NORMAL: ChangeVolumeSoundMem(volume, handle); break;
            case SE_MODE_LET_SOUND: return;
            default: break;  // restart without touching the volume
        }
    } else {
        ChangeVolumeSoundMem(volume, handle);
    }
    PlaySoundMem(handle, DX_PLAYTYPE_BACK, TRUE);
}

bool effects_silenced() { return g_quit_requested == 1 || g_settings[SETTING_SE_OFF] == SETTING_SE_OFF_YES; }

}  // namespace

void play_se(int index, int mode) {
    if (effects_silenced()) return;
    play_effect(index, mode, g_settings[SETTING_SE_VOLUME]);
}

void play_se_at_volume(int mode, int index, int percent) {
    if (effects_silenced()) return;
    // With the setting at 100, 50 percent gives 50, while 3 percent gives 3 and plays nothing. The
    // product is widened first so a large percent cannot overflow.
    const long long v = static_cast<long long>(percent) * g_settings[SETTING_SE_VOLUME] / 100;
    if (v < 4) return;
    play_effect(index, mode, v > 255 ? 255 : static_cast<int>(v));
}
