// Stationing unnamed characters (place staff, dungeon wanderers) on a map cell.
#pragma once

constexpr int STAFF_SERIAL = 99999999;  // CharacterRecord.serial of every stationed character

// Posts character on cell of map (map kind 0 world, 1 area map, 2 interior): its location,
// home and link become that cell's code (0 for another kind), one party is counted into the
// cell, the lord of the place or interior becomes its master, unit types 18, 19..21 and 22..23
// get jobs 10, 20 and 11, it carries STAFF_SERIAL, leads its own party, gets its map actor and
// faces down. Nothing for a character outside 1..3001; a cell outside the map gives no code
// and no occupancy.
void station_character(int map_kind, int cell, int character, int map);
