#include "shell/vocabulary.h"

// PLACEHOLDER: built-in vocabulary tables, filled by the vocabulary loader.
void reset_vocabulary_tables() {}
// PLACEHOLDER: map picture loading, filled by the vocabulary loader.
void load_map_pictures() {}
