// Envoys: ordering envoy missions, an envoy reaching the target ruler, the player's own
// proposals as a ruler, foreign envoys at the player's court and the target's answer.
//
// Three kinds of envoy carry a proposal: a named character on an envoy mission (task kind
// 120 + proposal), the player, and the unnamed officer (character row 16), whose mission is
// an officer job carried out without travel.
#pragma once

// The reserved character row standing for the unnamed officer in diplomacy.
constexpr int UNNAMED_OFFICER_CHARACTER = 16;
// Mission numbers of envoy missions are 20 + proposal; officer job kinds the same.
constexpr int ENVOY_MISSION_BASE = 20;
// Resource an envoy mission costs the place.
constexpr int ENVOY_RESOURCE_COST = 20;

// What the envoy rules ask of the player's screen (installed by the envoy question screen;
// a member left nullptr answers as a cancelled box: 0).
struct EnvoyQuestionHooks {
    // The menu of the player's proposals: titles and descriptions of count entries (a name
    // "0" is hidden); the 1-based entry chosen, 0 when cancelled.
    int (*menu)(const char* title, const char (*names)[32], const char (*descriptions)[128], int count);
    // A number from min to max; cancel_value when cancelled.
    int (*number)(int cancel_value, int min, int max);
    // A yes/no question (background 1 dims the scene): 1 for "はい".
    int (*yes_no)(const char* text, int background);
    // The store item of the place the player picks as a gift (a g_items row), 0 for none.
    int (*store_item)(int place);
};
// The screen's side; tests may replace its members.
extern EnvoyQuestionHooks g_envoy_question_hooks;

// Orders an envoy mission from the giver's force to target_ruler, the gift (Gold or 100000 +
// an item of the place's store; for aid the Gold asked) taken from the place. Envoy 0 sends
// an unnamed officer through an officer job.
void issue_envoy_order(int place, int giver, int envoy, int target_ruler, int gift, int proposal);
// The envoy has reached the target ruler: an envoy visit (an event row) starts with the
// mission's proposal, or with the one the player chooses when he comes as a ruler himself.
void handle_envoy_arrival(int envoy, int target_ruler);
// The player's own proposal to the target as a ruler: writes the gift and the proposal,
// -1 when cancelled.
void choose_player_proposal(int envoy, int target_ruler, int* gift, int* proposal);
// The gift the envoy offers with the proposal: Gold (cut to his own Gold) or 100000 + a
// store item of his home place; 0 when nothing is chosen.
void choose_envoy_gift(int envoy, int* gift, int proposal);
// Applies the target ruler's answer (1 accepted, 0 refused) to the envoy's proposal.
void answer_diplomacy_proposal(int envoy, int envoy_ruler, int target_ruler, int proposal, int gift,
                               int accepted);
// A foreign envoy whose mission targets the player: the player is asked (a war is declared
// without a question) and his answer applied.
void ask_player_envoy_proposal(int envoy);
