// Beds and chests of the household: each day every person is given a bed and, where
// entitled, a storage chest near it.
#pragma once

// Every person, in id order, loses bed and chest and chooses again.
void reassign_all_beds();
// The best free bed of the character's home, and a chest within reach when entitled.
void choose_bed(int character);
// 1 when the bed cannot be given to the character, else 0.
int is_bed_unavailable(int bed, int character);
