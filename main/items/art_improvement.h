// Element names and the art improvement editor ("アーツ改良"): the player trades an art's
// strengths against each other within the points its level gives, measured against the
// art's master row.
#pragma once

#include "shell/menus.h"
#include "state/items.h"

// Draws the name of an element or attack-kind code at (x, y) in its own colour; a pair of
// two different elements is drawn as its two characters, each in its colour. Codes
// without a name draw nothing.
void draw_element_name(int element, int x, int y);

// The improvement points left to the art copy (negative when it asks too much), against
// its master row. Also puts the copy's extra-effect digits in order.
int compute_improvement_points(ArtRecord& art);

// The modal editor of the character's art slot; the slot changes only when the player
// stores the changes. Returns 1 when they were stored, else 0.
int run_art_improvement_screen(int character, int slot);

// ---------------------------------------------------------------- controls of the editor
constexpr int IMPROVE_NAME = 0;
constexpr int IMPROVE_DESCRIPTION = 1;
constexpr int IMPROVE_RED = 2;
constexpr int IMPROVE_GREEN = 22;
constexpr int IMPROVE_BLUE = 42;
constexpr int IMPROVE_POWER = 3;  // "＋" buttons 3..16 in row order
constexpr int IMPROVE_HIT = 4;
constexpr int IMPROVE_DESTRUCTION = 5;
constexpr int IMPROVE_PRESSURE = 6;
constexpr int IMPROVE_HITS = 7;
constexpr int IMPROVE_MP = 8;
constexpr int IMPROVE_ST = 9;
constexpr int IMPROVE_AP = 10;
constexpr int IMPROVE_EN = 11;
constexpr int IMPROVE_CT = 12;
constexpr int IMPROVE_ELEMENT = 13;
constexpr int IMPROVE_EXTRA = 14;
constexpr int IMPROVE_EXTRA_HIT = 15;
constexpr int IMPROVE_EXTRA_POWER = 16;
constexpr int IMPROVE_STORE = 17;
constexpr int IMPROVE_LOWER = 20;  // a "－" button is its "＋" button + 20
constexpr int IMPROVE_CURSOR_LAST = 60;

constexpr int IMPROVE_ELEMENT_OPTIONS = 7;  // "無" and the six elements
constexpr int IMPROVE_EFFECT_OPTIONS = 25;  // "無し" and effects 1..24

// The editor's working state: a copy of the slot and the option lists of its character.
struct ArtImprovementEdit {
    int character;
    int slot;
    char name[ART_NAME_BYTES];
    char description[ART_DESCRIPTION_BYTES];
    ArtRecord art;  // the copy; its master is g_art_types[art.art_type]
    char element_options[IMPROVE_ELEMENT_OPTIONS][MENU_NAME_BYTES];  // "0" where not offered
    char effect_options[IMPROVE_EFFECT_OPTIONS][MENU_NAME_BYTES];
};

// Copies the slot and prepares the option lists; false for an empty slot or a character
// outside 1..2999.
bool begin_art_improvement(ArtImprovementEdit& edit, int character, int slot);
// 1 when the master row locks the control.
int is_improvement_control_locked(const ArtImprovementEdit& edit, int control);
// One step of a "＋" (3..16) or "－" (23..36) button within its limits; 0 when the control
// is locked or is no such button, else 1.
int step_improvement_control(ArtImprovementEdit& edit, int control);
// The cursor after a move: direction 0 up, 1 down, 2 left, 3 right.
int move_improvement_cursor(int cursor, int direction);
