// Rewards and dismissal of vassals.
#pragma once

// The lord rewards (dismiss 0) or dismisses (dismiss 1) the vassal; amount 0 for a dismissal.
void apply_reward_or_dismissal(int lord, int vassal, int amount, int dismiss);

// The reward and dismissal screen of the domain command menu.
void show_reward_screen();
