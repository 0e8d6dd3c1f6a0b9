// Beds and chests of the household: each day every person is given a bed and, where
// entitled, a storage chest near it.
#pragma once

// Every person, in id order, loses bed and chest and chooses again.
void reassign_all_beds();
// The best free bed of the character's home, and a chest within reach when entitled.
void choose_bed(int character);
// 1 when the bed cannot be given to the character, else 0.
int is_bed_unavailable(int bed, int character);
// After a load: the bed and chest of every character again from the links the saved map
// objects hold, so a loaded game keeps the beds the saved game had until the next daily pass.
void restore_beds_from_links();
