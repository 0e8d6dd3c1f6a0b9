// Sound effect handles of their own for the screen tests that count the sounds played: every
// effect gets 70000 + its index, so that the sounds played can be told apart, and the game's
// handles are put back afterwards.
#pragma once

#include <cstring>

#include "shell/sound_effects.h"

namespace campaigns_test {

class DistinctSounds {
  public:
    // Keeps the game's handles and gives every effect its own.
    void install() {
        std::memcpy(saved_, g_sound_effects, sizeof saved_);
        for (int i = 0; i < SOUND_EFFECT_COUNT; ++i) g_sound_effects[i] = 70000 + i;
    }
    // Puts the handles kept by install back.
    void restore() const { std::memcpy(g_sound_effects, saved_, sizeof saved_); }

  private:
    int saved_[SOUND_EFFECT_COUNT];
};

}  // namespace campaigns_test
