// The battle AI's timed play with the timing-input setting on: answering its own chain-input
// windows, following a hit up while the target is still held, and playing the art chains of
// g_art_chains. With the setting off every operation reports 0 and changes nothing.
#pragma once

struct AiContextRecord;

// Timing styles (hundreds pair of CharacterRecord.ai_type).
constexpr int TIMING_STYLE_CHAINS = 0;         // art chains; follow-ups when no chain is worth it
constexpr int TIMING_STYLE_FRESH_FOLLOWS = 1;  // follow-ups, never an art already in the chain
constexpr int TIMING_STYLE_FOLLOWS = 2;        // follow-ups

// Results of advance_art_chain.
constexpr int ART_CHAIN_IDLE = 0;
constexpr int ART_CHAIN_ACTED = 1;
constexpr int ART_CHAIN_NONE_WORTH = 2;

// Results of check_art_chain_costs.
constexpr int CHAIN_COSTS_OK = 0;
constexpr int CHAIN_COSTS_IMPOSSIBLE = 1;
constexpr int CHAIN_COSTS_NOT_YET = 2;

// Runs the chain inputs, art chains and follow-ups of every unit the player does not steer,
// side0 then side1; 1 when a unit did something (the AI pass then ends). Fills ctx with the
// unit it looks at.
int run_timing_followups(AiContextRecord& ctx);
// Answers the unit's open chain-input window by a roll on its art skill and level; 1 when the
// input was made, 0 when the window is not open now or the roll failed (the action's chance is
// then spent).
int try_ai_chain_input(int side, int slot);
// Follows the unit's last hit up with the heaviest quick attack art while its target is still
// held; 1 when one was issued.
int try_chain_followup(AiContextRecord& ctx);
// 1 when the art in slot s cannot follow up on the target unit (target side row and slot).
int followup_too_slow(int target_side, int s, int target_slot, const AiContextRecord& ctx);
// Carries on, chooses or starts the unit's art chain: ART_CHAIN_ACTED when an action was
// started, ART_CHAIN_NONE_WORTH when no chain is worth starting, else ART_CHAIN_IDLE.
int advance_art_chain(AiContextRecord& ctx);
// The chain (1..8) with the highest score above 0, the first on a tie; 0 none.
int choose_art_chain(AiContextRecord& ctx);
// The estimated damage of chain k (0..7) on the unit on the cell; 0 when the character
// cannot afford the whole chain even when rested.
int score_art_chain(AiContextRecord& ctx, int k, int cell);
// The cell of the enemy the art in slot s may reach that misses the most HP; -1 none.
int find_chain_target(AiContextRecord& ctx, int s);
// CHAIN_COSTS_OK, CHAIN_COSTS_IMPOSSIBLE, or CHAIN_COSTS_NOT_YET (short of AP or an art still
// cooling down) for chain k (0..7) of the unit aimed at the cell.
int check_art_chain_costs(int unit_code, int k, int cell);
// The art slot of entry j (0..7) of chain k (0..7) of the character; -1 for an empty entry or
// one outside 1..30.
int art_chain_slot(int character, int k, int j);
