#include "battle/art_commands.h"

#include "battle/art_panel.h"
#include "battle/battle_loop.h"
#include "shell/message_log.h"
#include "shell/sound_effects.h"

// PLACEHOLDER: issue_art_command of the battle commands; records its call in the message
// log until built.
void issue_art_command(int unit_code, int cell, int slot) {
    (void)unit_code;
    (void)cell;
    (void)slot;
    add_log_message(0, "issue_art_command");
}

// PLACEHOLDER: player_art_input of the battle commands; gives the entry's art to the unit
// when nobody acts, else plays the refusal sound.
void player_art_input(int unit, int cell, const ArtCommandEntry& entry, int key) {
    (void)key;
    if (unit < 1 || entry.slot < 0) return;
    if (find_acting_unit() != 0) {
        play_se(99, 0);
        return;
    }
    issue_art_command(unit, cell, entry.slot);
}

// PLACEHOLDER: release_charged_arts of the battle commands; no art charges until the
// commands are built.
void release_charged_arts() {}
