#include "battle/unseen_battles.h"

#include "shell/message_log.h"

// Weak bodies: the owning code's own definitions replace them at link time.

// PLACEHOLDER: advances every unseen battle and resolves its exchanges; nothing yet.
void run_unseen_battles() {}

// PLACEHOLDER: join_as_reinforcement; records its call in the message log until built.
void join_as_reinforcement(int reinforcement, int fighter) {
    (void)reinforcement;
    (void)fighter;
    add_log_message(0, "join_as_reinforcement");
}
