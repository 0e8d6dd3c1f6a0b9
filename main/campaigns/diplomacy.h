// Diplomacy between forces.
#pragma once

// The character's force goes to war with the ruler's force.
void start_war(int character, int ruler);
