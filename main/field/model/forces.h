// Forces, superiors and the stance of one character toward another.
//
// A force is a tree of characters linked by their masters
// (CharacterRecord.superiors = master x 10000 + direct superior); the
// character at the top is the ruler and stands for the force in g_relations.
#pragma once

#include "state/characters.h"

constexpr int STANCE_NEUTRAL = 0;
constexpr int STANCE_FRIENDLY = 1;
constexpr int STANCE_ALLIED = 2;
constexpr int STANCE_HOSTILE = 3;

// Longest master chain followed above a character's master.
constexpr int FORCE_WALK_STEPS = 10;
// Reach of is_hostile_near in pixels (12 cells).
constexpr int HOSTILE_NEAR_PIXELS = 384;

// The ruler heading the character's force, or 0.
int get_force_ruler(int character);
// The direct superior, else the master, else 0.
int get_nearest_superior(int character);
// The master, or the character itself when it has none or is a corps
// commander or monarch.
int get_character_master(int character);
// Stance code (STANCE_*) of a toward b.
int get_character_stance(int a, int b);
// 1 when a marching character of a force at war with the character's force
// stands within 384 px of the location.
int is_hostile_near(int character, int code);
// The locations of the marching characters at war with one character's force, for asking
// is_hostile_near about several places in turn with one walk of the character table. The
// list is taken at the first question and holds only while no character moves, marches or
// changes sides: the caller keeps it for a run of questions with nothing done in between.
struct HostileColumns {
    int character = 0;
    int count = -1;  // -1 until listed
    int locations[CHARACTER_LAST];
};
// is_hostile_near(columns.character, code), answered from the list (taken on first use).
int is_hostile_near(HostileColumns& columns, int code);

// Read-only row of a character id; ids outside the table read as an empty
// row, so a stored id can never reach past the table.
inline constexpr CharacterRecord EMPTY_CHARACTER_ROW{};
inline const CharacterRecord& character_row(int c) {
    return is_character_row(c) ? g_characters[c] : EMPTY_CHARACTER_ROW;
}
