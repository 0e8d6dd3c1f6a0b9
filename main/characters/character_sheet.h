// The character sheet screen.
#pragma once

// the modal character sheet; opens nothing yet.
void show_character_sheet(int character);
