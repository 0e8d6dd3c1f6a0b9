#include "world_ai/self_equipping.h"

// PLACEHOLDER: run_self_management of the self-equipping; changes nothing yet.
int run_self_management(int character, int mode) {
    (void)character;
    (void)mode;
    return 0;
}

// ---- Placeholders for the shopping trips; the self-equipping brings the real bodies.
// PLACEHOLDER: score_item of the self-equipping; every equipment piece and supply scores its
// value, anything else is refused.
int score_item(const ItemRecord& record, int character, int current_item, int candidate_item, int slot_class,
               int& score) {
    (void)character;
    (void)current_item;
    (void)candidate_item;
    (void)slot_class;
    if (record.kind < 1 || record.kind > 21) return 0;
    score = record.value;
    return 1;
}

// PLACEHOLDER: equip_best_items of the self-equipping; changes nothing yet.
void equip_best_items(int character, int forced) {
    (void)character;
    (void)forced;
}
