#include "campaigns/marches.h"

// PLACEHOLDER: end_march of the divisions code.
void end_march(int leader, int how) {
    (void)leader;
    (void)how;
}
