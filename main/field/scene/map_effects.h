// Map effects: the particle and overlay slots of the field views (glows, clouds, rain,
// blots, dust, sparkles, arrows, fades, flashes, the place banner, delayed sounds and
// the dance of a walker). The table is declared in state/map_objects.h.
#pragma once

#include "state/map_objects.h"

constexpr int MAP_EFFECT_KIND_OBJECT_FADE = 1;
constexpr int MAP_EFFECT_KIND_GLOW = 2;
constexpr int MAP_EFFECT_KIND_CLOUD = 3;
constexpr int MAP_EFFECT_KIND_RAIN = 4;
constexpr int MAP_EFFECT_KIND_ARROW = 5;
constexpr int MAP_EFFECT_KIND_BLOT = 6;
constexpr int MAP_EFFECT_KIND_SPRITE = 7;
constexpr int MAP_EFFECT_KIND_FLASH = 8;
constexpr int MAP_EFFECT_KIND_BANNER = 9;
constexpr int MAP_EFFECT_KIND_FADE = 10;
constexpr int MAP_EFFECT_KIND_DELAYED_SOUND = 11;
constexpr int MAP_EFFECT_KIND_DANCE = 12;

// At every map entry, at a new game and after loading: clears every slot not kept and
// sets up the glows of the listed objects, the clouds, the blots and the rain.
void rebuild_map_effects();
// A new slot holding a copy of ints 0 .. 49 of slot; 0 when none is free.
int clone_map_effect(int slot);
// Runs and draws the slots of one layer (flag 0: on the screen below the 96-pixel band,
// 1: into a map canvas). Layer 1 starts a new frame.
void draw_map_effects(int layer, int flag);
// The dispatch by kind; sets the handled flag.
void run_map_effect(int slot, int flag);
// A sound effect at 110 % down to 10 % over ten cells from the player; silent beyond.
void play_se_near_player(int code, int mode, int index);
// Dust behind the walker of a marching party leader.
void spawn_march_dust(int character);
// Sparkles over the resource points in view, twice per 31 clock ticks.
void spawn_resource_sparkles();
// Four sparkles over one resource point the player's party can work.
void spawn_resource_sparkle_burst(int map, int cell, int kind);
