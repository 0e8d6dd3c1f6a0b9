// Diplomacy between forces.
#pragma once

// The character's force goes to war with the ruler's force.
void start_war(int character, int ruler);

// 1 when the character may talk diplomacy with the ruler, else 0.
int can_talk_diplomacy(int character, int ruler);

// The diplomacy proposal of an envoy to a ruler.
void handle_envoy_arrival(int envoy, int ruler);
