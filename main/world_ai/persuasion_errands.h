// Persuasion and envoy errands, the encounter check by which characters join others' battles
// or fall upon travellers, and the escorts characters raise for a journey and send home.
#pragma once

constexpr int NEARBY_ENTRIES = 50;
// One entry of the nearby list: character id (0 ends the list) and distance in cells.
struct NearbyCharacter {
    int id;
    int distance;
};

// One step of the persuasion errand (task kind 115); 1 when it took the turn.
int run_persuasion_task(int character);
// One step of an envoy errand (task kinds 120 .. 129); 1 when it took the turn.
int run_envoy_task(int character);
// Fills list (50 entries) with the party leaders present near the character, in id order.
void list_nearby_characters(int character, NearbyCharacter* list);
// Seeks a battle nearby to join, or (for an anchored character) a hostile party to fall
// upon; 1 when it took the turn.
int run_encounter_check(int character);
// Before a journey to destination: raises an escort at a castle or town of his own force when
// he carries no units; 1 while doing so.
int try_raise_escort_on_the_way(int character, int destination);
// Walks to the hiring post of the place he stands in and hires two mercenary escort units;
// 1 while busy or done, 0 when he may not (rank 0, no place).
int raise_escort_at_place(int character);
// A character back home (or in another's party) sends his units home; 1 when units went.
int send_escorts_home(int character);
