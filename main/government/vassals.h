// Becoming a vassal: new superiors, a post from Fame, territories and vassals carried over.
#pragma once

constexpr int VASSAL_MODE_RECRUIT = 0;  // a personal recruitment: relations and growth move
constexpr int VASSAL_MODE_SUBMIT = 2;   // a faction submits: no relations, no growth

// The character becomes the lord's vassal. Nothing for a lord or character outside
// 1..2999, or when the two are the same.
void make_vassal(int lord, int character, int mode);
// Carries the character's castles and towns to the lord's ruler and, with mode 0 his
// vassals, with mode 1 his direct subordinates, over to the lord's side. Every character is
// visited at most once per call, so a cycle of superiors ends.
void propagate_allegiance(int lord, int character, int mode);
// Members of the leader's party who belong to another force leave it.
void expel_foreign_party_members(int leader);
