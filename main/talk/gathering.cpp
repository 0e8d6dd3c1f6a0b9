#include "talk/gathering.h"

#include "shell/message_log.h"

// Weak bodies: the owning code's own definitions replace them at link time.

// PLACEHOLDER: 1 when the leader's party can work the resource point; accepts every point until the gathering code is built.
int check_party_skill(int map, int kind, int cell, int leader) {
    (void)map;
    (void)kind;
    (void)cell;
    (void)leader;
    return 1;
}

// PLACEHOLDER: gather_items; records its call in the message log until built.
int gather_items(int leader, int map, int cell, int kind) {
    (void)leader;
    (void)map;
    (void)cell;
    (void)kind;
    add_log_message(0, "gather_items");
    return 0;
}
