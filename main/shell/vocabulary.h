// Built-in vocabulary and name tables, and the map pictures.
#pragma once

void reset_vocabulary_tables();
void load_map_pictures();
