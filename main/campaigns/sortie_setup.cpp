#include "campaigns/sortie_setup.h"

#include "shell/draw.h"
#include "shell/run_state.h"
#include "shell/window_frames.h"
#include "state/characters.h"

// PLACEHOLDER: draw_division_member_status, the "Division" panel of the sortie set-up;
// shows the window, its title and the names of party slots 0 .. 4 until built.
void draw_division_member_status(int x, int leader, int y) {
    if (x == -1) x = 5;
    if (x == -2) x = 699;
    if (y == -1) y = 96;
    if (y == -2) y = 530;
    draw_window(-1, x, y, 320, 115);
    draw_text(x + 10, y + 8, "Division", 255, 255, 255, g_font_main);
    if (!is_character_id(leader)) return;
    for (int slot = 0; slot < 5; ++slot) {
        const int member = g_parties[leader].members[slot];
        if (!is_character_id(member)) continue;
        char name[NAME_BYTES + 1];
        copy_text_bounded(name, sizeof name, g_character_names[member], NAME_BYTES);
        draw_text(x + 10, y + 25 + 15 * slot, name, 255, 255, 255, g_font_main);
    }
}

#include "shell/message_log.h"

// PLACEHOLDER: show_sortie_setup, the sortie and transport set-up; records its call in the message log until built.
void show_sortie_setup(int place, int official, int mode, int unused) {
    (void)place;
    (void)official;
    (void)mode;
    (void)unused;
    add_log_message(0, "show_sortie_setup");
}
