// Corps leaders: appointing and dismissing them, their resignation, and the end of a corps.
#pragma once

// Kinds of apply_corps_leader_change.
constexpr int CORPS_CHANGE_ORDER = 0;    // the giver orders it
constexpr int CORPS_CHANGE_REQUEST = 1;  // the giver grants what the character asked for

// 1 when character i may be listed on the corps leader screen of `giver`: present, able, a
// person, not the officer stand-in, a vassal of the giver holding a lord's or corps post.
int is_corps_leader_candidate(int giver, int i);
// Appoints character (any job but a corps leader's), dismisses him (a corps leader, kind
// ORDER) or accepts his resignation (a corps leader, kind REQUEST).
void apply_corps_leader_change(int giver, int character, int kind);
// Hands the corps of a former leader back to the giver and gives him back his seat's post.
void dissolve_corps(int giver, int former_leader);
// The affinity an appointment adds: max(10, (Cha + 15, or + 25 with the commanding trait)
// x (karma + 50) / 100).
int calc_appointment_affinity(int giver, int character);
// The affinity fall of a dismissal before scaling: max(10, (100 - Cha, 10 less with the
// commanding trait) x (karma + 100) / 100), with base 100 (corps leader and lord) or 50
// (confiscation).
int calc_dismissal_fall(int giver, int character, int base);
