// Support arts: heal amounts, status levels and the application of support codes.
#pragma once

// The amount a support art in the user's slot restores on the target.
int get_support_heal_amount(int user, int target, int slot, int item);
// The level (5..49) of a status change the art gives; mode 0 raises (at least 8), mode 1
// hostile codes.
int get_support_effect_level(int user, int target, int slot, int item, int mode, int code);
// Applies up to three support codes packed as c1 x 1000000 + c2 x 10000 + c3 x 100 + level
// to the target; restore codes use amount (a third of it for the second and third code).
// field_use 1 for an art used outside battle (revival then does nothing).
void apply_support_effects(int packed, int target, int user, int amount, int field_use);

// The support art of the user (unit code) on the target: fills the hit row's heal amount,
// support codes and chance 999 and applies the codes.
void apply_support_art(int user, int target, int art_slot, int row, int aimed_cell);
