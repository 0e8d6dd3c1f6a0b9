#include "battle/unseen_battles.h"

// Weak bodies: the owning code's own definitions replace them at link time.

// PLACEHOLDER: advances every unseen battle and resolves its exchanges; nothing yet.
void run_unseen_battles() {}
