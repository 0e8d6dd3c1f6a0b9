#include "world_ai/persuasion_errands.h"

// PLACEHOLDER: try_raise_escort_on_the_way of the escorts of journeys; raises none.
int try_raise_escort_on_the_way(int character, int destination) {
    (void)character;
    (void)destination;
    return 0;
}
