// Missions: the orders and errands superiors give their subordinates, made as task rows of
// kind 100 + n from a table of defaults.
#pragma once

// Makes mission n (kind 100 + n) for the taker, given by the giver, and returns its row; 0
// when the task table is full (or, for the letter, when no letter item could be made). arg
// is the place for n 1 .. 8, 30, 33 and 80 .. 85, the character to persuade for 15, the
// target ruler for 20 .. 29, the summons row being answered for 32, ignored for 31; value is
// an envoy's gift (Gold, or 100000 + item) for 20 .. 29, else 0. A mission for the player
// stops resting or waiting. The caller links the row to the taker.
int create_mission_task(int taker, int giver, int arg, int n, int value);

// Completes mission 100 + n for every member of the character's party whose linked task is
// of that kind, in slot order.
void complete_party_missions(int character, int n);
