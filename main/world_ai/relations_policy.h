// The relations policy of lords and rulers (Domestic, Armament, War, Alliance, Peace,
// Declaration of war, with a target ruler and place) and the envoys monarchs send to carry
// it out: gifts, declarations of war, alliance and truce proposals, requests for aid and
// demands of submission.
#pragma once

#include "world_ai/lord_decisions.h"

// First decision of every frame: drops a policy the world no longer fits, reviews it every
// three days (rolls driven by personality) and writes it back with a three-day countdown.
void decide_relations_policy(LordDecisionContext& context);

// The four reviews; each returns 1 when it set a policy (consider_war_policy always 0, so
// the later reviews may still replace its choice).
int consider_war_policy(LordDecisionContext& context);
int consider_peace_policy(LordDecisionContext& context);
int consider_alliance_policy(LordDecisionContext& context);
int consider_declare_war_policy(LordDecisionContext& context);

// How much third forces stand by ruler R against the actor's force (the highest weight over
// the other rulers, -999 when none counts).
int score_third_party_threat(const LordDecisionContext& context, int ruler);

// The castle or town within 200 cells of place to attack for the character's force
// (neighbours first, then the nearer and the weaker), only of ruler when above 0; 0 none.
int find_war_target_place(int character, int place, int ruler);

// The monarch's envoys (9 to 16 o'clock, budget 100 or more, home not besieged).
void decide_envoys(LordDecisionContext& context);
void send_gift_envoy(LordDecisionContext& context);
void send_war_envoy(LordDecisionContext& context);
void send_alliance_envoy(LordDecisionContext& context);
void send_truce_envoy(LordDecisionContext& context);
void send_aid_envoy(LordDecisionContext& context);
void send_submission_envoy(LordDecisionContext& context);

// The faction state between two rulers (FORCE_STATE_*), 0 for ids outside the table.
int ruler_relation_state(int a, int b);
