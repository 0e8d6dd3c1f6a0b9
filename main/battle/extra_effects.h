// Extra effects of hits and element affinity.
#pragma once

// Mode 0: the character's attack percent for the element - 100; mode 1: its resistance
// percent - 100; other modes 0.
int get_element_affinity(int element, int character, int mode);
