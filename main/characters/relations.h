// Relations, reputation and affinity between characters.
#pragma once

// Changes a's affinity toward b by delta (kept within 0 .. 999).
void add_affinity(int a, int b, int delta);
// Raises the affinity between a character and another by the charm of both.
void raise_affinity_by_charm(int character, int other, int amount);
// Graded change of Fame, Evil, Achiev and Infl (merit grade `merit`).
void change_reputation(int character, int fame, int evil, int merit, int infl);
