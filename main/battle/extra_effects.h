// Extra effects of hits (element damage, status ailments, drains) and element affinity.
#pragma once

#include <cstdint>

// One extra effect to roll: code (1 element damage, 2..24 statuses code - 2, 25 HP drain,
// 26 MP drain; 0 none), hit (999 always applies), power and the element used by code 1.
struct ExtraEffect {
    int32_t code;
    int32_t hit;
    int32_t power;
    int32_t element;
};
static_assert(sizeof(ExtraEffect) == 16);

constexpr int EXTRA_EFFECT_ELEMENT_DAMAGE = 1;
constexpr int EXTRA_EFFECT_HP_DRAIN = 25;
constexpr int EXTRA_EFFECT_MP_DRAIN = 26;
constexpr int EXTRA_EFFECT_ALWAYS = 999;

// Rolls the effect of the user's hit on the target (unit codes) and stores it in effect1
// (which 0) or effect2 (which 1) of g_hit_results row `row`; the slot stays 0 on a failure.
void try_extra_effect(int row, const ExtraEffect& effect, int user, int target, int art_slot, int which);
// 999 (always), 0 (the target is immune) or 1..100.
int get_extra_effect_chance(int target, int user, const ExtraEffect& effect);
// The amount the effect slot receives; 0 for undefined codes.
int get_extra_effect_amount(int user, int target, const ExtraEffect& effect, int art_slot, int row,
                            int which);
// Mode 0: the character's attack percent - 100 for the element; mode 1: its resistance
// percent - 100; 0 for other modes and for codes without an element.
int get_element_affinity(int element, int character, int mode);
// The deciding element among `count` candidates: mode 0 the highest attack percent, mode 1
// the lowest resistance percent (the first wins ties); 0 for other modes or no candidate.
int pick_affinity_stat(int mode, int character, const int* candidates, int count);
