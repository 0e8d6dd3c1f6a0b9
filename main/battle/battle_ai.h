// The battle AI of a shown battle.
#pragma once

struct AiContextRecord;

// Lets at most one unit not steered by the player start something; once per battle frame.
void run_battle_ai();
// 1 when the unit (unit code) was given an action.
int decide_unit_action(AiContextRecord& ctx, int unit_code);
int decide_basic_attack(AiContextRecord& ctx);
// Kinds of decide_support_art.
constexpr int AI_SUPPORT_HEAL_HP = 0;
constexpr int AI_SUPPORT_FAMILY = 1;
constexpr int AI_SUPPORT_ANY = 2;
constexpr int AI_SUPPORT_HEAL_MP = 4;
int decide_support_art(AiContextRecord& ctx, int kind);
int decide_revive(AiContextRecord& ctx);
// The hostile support arts of the mood step (evaluation kind 4); 1 when one was issued.
int decide_hostile_support(AiContextRecord& ctx);
// Sets the reviver's revive_target to the fallen unit of the side it brings back.
void pick_ai_revive_target(int side, int slot);
// Mood (chance in 321), revive bonus of an AI type.
int ai_type_mood(int ai_type);
int ai_type_revive_bonus(int ai_type);
