#include "shell/master_data.h"

// PLACEHOLDER: reading the master data files.
void load_master_data() {}
