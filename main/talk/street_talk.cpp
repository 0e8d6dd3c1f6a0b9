#include "talk/street_talk.h"

// PLACEHOLDER: try_open_castle_command_menu of the street talk code; opens nothing yet.
void try_open_castle_command_menu(int object, int character) {
    (void)object;
    (void)character;
}
