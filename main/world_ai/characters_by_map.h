// The people of one map without a walk over the whole character table: while the world tick
// runs, the character ids are kept sorted by the map of their location, so that the encounter
// check and the other searches for the people of one map read only that map's rows.
#pragma once

#include <vector>

// While one of these lives (the world tick holds one), characters_on_map answers from a list
// of ids by map built at its first call. Every write of a character's location made while a
// scope lives must be followed by note_character_moved(), which makes the next call build the
// list again, so the answer is always that of a walk over the table (the unnamed officer's
// writes excepted: he is on every list).
struct CharactersByMapScope {
    CharactersByMapScope();
    ~CharactersByMapScope();
    CharactersByMapScope(const CharactersByMapScope&) = delete;
    CharactersByMapScope& operator=(const CharactersByMapScope&) = delete;
};

// A character's location was written: the list by map is built again when next asked.
void note_character_moved();

// One number per map (-1 the world map, else the location code / 10000) for a quick
// same-map test.
inline int location_map_key(int code) { return code <= 999999 ? -1 : code / 10000; }

// Inside a scope: points ids at the characters (1 .. CHARACTER_LAST, in id order) that may lie
// on the map of key and returns how many; every character on that map is among them, and a
// caller checks each one's location_map_key (ids of rare very large codes share one list; the
// unnamed officer, OFFICER_STAND_IN_ID, is in every list and his moves need no report).
// Outside a scope: -1 (the caller walks the table).
int characters_on_map(int key, const int*& ids);

// Writes a character's location field; a move to another map is reported as above.
inline void write_character_location(int& location, int code) {
    if (location_map_key(location) != location_map_key(code)) note_character_moved();
    location = code;
}

// Inside a scope: fills ids with the characters (in id order, each once) that may stand in the
// area place (on its own map, a map below it or a building in it) and returns true; every
// character whose location lies in the place is among them, and a caller checks each one's
// location (the unnamed officer is always among them). Outside a scope: false (the caller
// walks the table).
bool characters_in_place(int place, std::vector<int>& ids);
