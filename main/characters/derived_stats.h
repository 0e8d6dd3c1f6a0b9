// Derived stats and item lists of characters.
#pragma once

// Rebuilds the character's g_character_stats row.
void compute_derived_stats(int character, int keep_current);
// Refills every character's item lists from g_items.
void rebuild_character_items();
// Writes the weapon stance and art counts into g_character_stats.
void update_combat_style(int character);
