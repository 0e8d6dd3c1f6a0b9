// Persuasion and envoy errands, encounters and escorts of the world's characters.
#pragma once

// Each returns 1 when it took the character's turn.
int run_encounter_check(int character);
int send_escorts_home(int character);
int run_persuasion_task(int character);
int run_envoy_task(int character);
int try_raise_escort_on_the_way(int character, int destination);
int raise_escort_at_place(int character);
