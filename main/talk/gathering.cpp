#include "talk/gathering.h"

// Weak bodies: the owning code's own definitions replace them at link time.

// PLACEHOLDER: 1 when the leader's party can work the resource point; accepts every point until the gathering code is built.
int check_party_skill(int map, int kind, int cell, int leader) {
    (void)map;
    (void)kind;
    (void)cell;
    (void)leader;
    return 1;
}
