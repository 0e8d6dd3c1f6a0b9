#include "shell/world_data.h"

// PLACEHOLDER: reading the world data files.
void start_new_world() {}
