// Battles between characters the player does not watch.
#pragma once

// advances every unseen battle and resolves its exchanges; nothing yet.
void run_unseen_battles();
