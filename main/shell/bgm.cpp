#include "shell/bgm.h"

BgmChannelRecord g_bgm_channels[10];
int g_bgm_handles[BGM_CHANNEL_COUNT];
int g_bgm_loaded[BGM_CHANNEL_COUNT];

// PLACEHOLDER: the music tick (positions and fades); the music Part replaces it.
void tick_bgm() {}
