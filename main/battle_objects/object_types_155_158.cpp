#include "battle_objects/object_types_155_158.h"

#include "battle_objects/object_runtime.h"
#include "state/battle_objects.h"

namespace {

// Counts the frame unless frozen and frees the row once its frame is above 0.
void end_after_one_frame(int row) {
    BattleObjectRecord& o = g_battle_objects[row];
    if (o.frozen == 0) ++o.frame;
    if (o.frame > 0) o.type = 0;
}

bool valid_row(int row) { return row >= 1 && row < BATTLE_OBJECT_ROWS; }

}  // namespace

// PLACEHOLDER: run_unit_withdraw of object types 155 to 158; the withdrawal art plays as
// any art without its script: it resolves once and releases the unit.
void run_unit_withdraw(int row) {
    if (valid_row(row)) run_unhandled_object(row);
}

// PLACEHOLDER: run_selection_marker of object types 155 to 158; the pointer stays until its
// creator removes it and draws nothing.
void run_selection_marker(int row) { (void)row; }

// PLACEHOLDER: run_dark_flash of object types 155 to 158; frees itself after one frame
// without its tint and flash.
void run_dark_flash(int row) {
    if (valid_row(row)) end_after_one_frame(row);
}

// PLACEHOLDER: run_light_pillar of object types 155 to 158; frees itself after one frame
// without its tint, glow and column.
void run_light_pillar(int row) {
    if (valid_row(row)) end_after_one_frame(row);
}
