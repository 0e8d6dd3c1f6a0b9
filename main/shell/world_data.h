// The world data files of the world folder (mdata\worldN): reading them into the world
// tables. Turning the stored tables into a world ready to play is the program's
// set-up sequence (program/world_setup.h).
#pragma once

#include <cstddef>

constexpr int WORLD_DATA_VERSION = 103;  // the data version a new world carries
constexpr int NEW_WORLD_NUMBER = 1;      // the world folder a new game starts from

// Reads the map files (cells, names, route lists, roads) of world `world`.
void load_map_files(int world);

// The item instances, their names and descriptions.
void load_item_files();

// Reads file `name` of world `world` (mdata\worldN\name) into a table of `size` bytes, or
// shows the notice when it is missing or short; text tables (text_width > 0) are
// terminated row by row after reading.
void load_world_table(int world, const char* name, void* table, std::size_t size, const char* notice,
                      std::size_t text_width = 0);
template <class Table>
void load_world_file(int world, const char* name, Table& table, const char* notice,
                     std::size_t text_width = 0) {
    load_world_table(world, name, &table, sizeof table, notice, text_width);
}
