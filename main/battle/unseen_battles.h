// Battles between characters the player does not watch.
#pragma once

// advances every unseen battle and resolves its exchanges; nothing yet.
void run_unseen_battles();

// The party of reinforcement joins the running battle of fighter on fighter's side.
void join_as_reinforcement(int reinforcement, int fighter);
