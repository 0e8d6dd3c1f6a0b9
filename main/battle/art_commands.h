// Commands of battle units and the start of their actions.
#pragma once

// Orders unit u (unit code) to use the art in slot on the grid cell.
void issue_art_command(int unit_code, int cell, int slot);

struct ArtCommandEntry;
// A command of the player from the battle scene: the art of the entry on the cell; key is
// the key record (or 1000 + pad button) that gave it, 0 for a click.
void player_art_input(int unit, int cell, const ArtCommandEntry& entry, int key);
// Releases the charged arts that are ready; once per battle frame.
void release_charged_arts();
