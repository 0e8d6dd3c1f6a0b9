// The battle AI's candidate actions and their scores.
#pragma once

constexpr int AI_CANDIDATES = 300;
constexpr int AI_PRIORITY_SCORE = 9999999;

// One possible action: the aimed cell (negative ends the list), its score, the art slot and
// 1 when the art has an AP cost (else -1).
struct AiCandidateRecord {
    int cell;
    int score;
    int art_slot;
    int uses_ap;
};
static_assert(sizeof(AiCandidateRecord) == 16);

// The working record of one unit's decision.
struct AiContextRecord {
    int side;
    int slot;
    int character;
    int candidate_count;
    int best;
    int forced_slot;
    int forced_target;
    int ai_type;
    int ai_sub_type;
    int timing_style;
    int orders_position;
    int orders_action;
    int orders_priority;
    int orders_control;
    int chain_mp;
    int chain_ap;
    int chain_st;
    AiCandidateRecord candidates[AI_CANDIDATES];
};
static_assert(sizeof(AiContextRecord) == 17 * 4 + AI_CANDIDATES * 16);

// Evaluation kinds of collect_art_candidates.
constexpr int AI_EVAL_ATTACK = 0;
constexpr int AI_EVAL_HEAL_HP = 1;
constexpr int AI_EVAL_SUPPORT_FAMILY = 2;
constexpr int AI_EVAL_SUPPORT_ANY = 3;
constexpr int AI_EVAL_HOSTILE = 4;
constexpr int AI_EVAL_HEAL_MP = 5;

// Empties the list.
void clear_ai_candidates(AiContextRecord& ctx);
// Adds one candidate per cell the art in slot s may be aimed at, scored for kind k.
void collect_art_candidates(AiContextRecord& ctx, int s, int k);
int score_art_on_cell(int k, AiContextRecord& ctx, int s, int cell);
int score_support_on_unit(AiContextRecord& ctx, int s, int cell, int item, int which);
int value_support_code(int target, int user, int code, int front);
// Sets ctx.best to a random candidate, weighted by Haight and the orders target.
void pick_random_candidate(AiContextRecord& ctx);
// 1 when using the art would eat what the unit's chosen art chain needs.
int art_breaks_chain_reserve(int s, const AiContextRecord& ctx);
// The heal threshold (percent of max HP) of an AI type.
int ai_heal_threshold(int ai_type);
