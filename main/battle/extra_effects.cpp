#include "battle/extra_effects.h"

// PLACEHOLDER: get_element_affinity of the extra effects; every element is neutral (0) until
// the element percents are read.
int get_element_affinity(int element, int character, int mode) {
    (void)element;
    (void)character;
    (void)mode;
    return 0;
}
