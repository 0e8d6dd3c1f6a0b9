// The personnel decisions of lords and rulers: persuasion of capable persons of other forces,
// promotions, corps leaders, lords for places, dismissals from posts, grants and transfers of
// territories, seat moves, aides, recommendations, dismissals and desertions. Each decision
// only chooses who and what; the personnel operations of the government make the change.
#pragma once

#include "world_ai/lord_decisions.h"

// The decisions of the frame; each does nothing while the actor's hourly latch is set and
// outside its hours (9 o'clock for the recruitment, 9 to 16 for the others).
void decide_personnel(LordDecisionContext& context);
void decide_recruitment(LordDecisionContext& context);
void decide_promotions(LordDecisionContext& context);
void decide_corps_leader(LordDecisionContext& context);
void decide_lord_for_place(LordDecisionContext& context);
void decide_post_dismissals(LordDecisionContext& context);
void decide_territory_grant(LordDecisionContext& context);
void decide_seat_move(LordDecisionContext& context);
void decide_territory_transfer(LordDecisionContext& context);
void decide_aide_assignment(LordDecisionContext& context);
void return_aides(LordDecisionContext& context);

// The decisions of the role turn for lords, officers and soldiers.
void recommend_spare_vassal(int lord);
void decide_dismissals(int lord);
void decide_desertion(int character);

// The castle or town nearest to place that is hostile to the actor's force (at war, or
// neutral with an affinity below 450), and its distance in cells; both 0 when none.
void find_nearest_enemy_place(const LordDecisionContext& context, int place, int& enemy_place, int& distance);

// Dismisses (mode 0) or lets desert (mode 1) the subordinate when GetRand(5000) beats the
// threshold of the lord's affinity, the karma gap and their kinship (never for kin 1 .. 5).
void roll_dismissal(int lord, int subordinate, int mode);

// Vassal counts of CharacterStatsRecord.post_counts: AA the characters whose master he is,
// BB those of them without a lord's or corps leader's post, CC the castles and towns he
// rules, DD the castles and towns held under him.
inline int vassals_all(int character) { return millions_part(g_character_stats[character].post_counts); }
inline int vassals_without_post(int character) {
    return ten_thousands_pair(g_character_stats[character].post_counts);
}
inline int vassal_places_held(int character) { return units_pair(g_character_stats[character].post_counts); }
