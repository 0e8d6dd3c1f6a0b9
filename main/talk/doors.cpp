#include "talk/doors.h"

#include "shell/message_log.h"

// PLACEHOLDER: open_locked_door; records its call in the message log until built.
void open_locked_door(int object, int character) {
    (void)object;
    (void)character;
    add_log_message(0, "open_locked_door");
}

// PLACEHOLDER: open_chest; records its call in the message log until built.
void open_chest(int character, int object) {
    (void)character;
    (void)object;
    add_log_message(0, "open_chest");
}
