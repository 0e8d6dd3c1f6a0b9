#include "battle/aftermath.h"

// PLACEHOLDER: damage_siege_town of the aftermath of hits; the town takes no damage yet.
void damage_siege_town(int user, int target, int row, int aimed_cell) {
    (void)user;
    (void)target;
    (void)row;
    (void)aimed_cell;
}

// PLACEHOLDER: try_art_improvement_idea of the aftermath of hits; no idea comes yet.
void try_art_improvement_idea(int target, int user, int art_slot) {
    (void)target;
    (void)user;
    (void)art_slot;
}

// PLACEHOLDER: apply_battle_reputation of the aftermath of hits; no reputation changes yet.
void apply_battle_reputation(int u, int t, int kind) {
    (void)u;
    (void)t;
    (void)kind;
}

// PLACEHOLDER: gain_equipment_experience of the aftermath of hits; equipment gains nothing
// yet.
void gain_equipment_experience(int target, int item, int user, int art_slot) {
    (void)target;
    (void)item;
    (void)user;
    (void)art_slot;
}
