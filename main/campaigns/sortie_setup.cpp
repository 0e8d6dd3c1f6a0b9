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
int show_sortie_setup(int place, int official, int mode, int advice) {
    (void)place;
    (void)official;
    (void)mode;
    (void)advice;
    add_log_message(0, "show_sortie_setup");
    return 0;
}

// ---------------------------------------------------------------- candidate list
#include "campaigns/divisions.h"
#include "field/model/place_hierarchy.h"
#include "state/field.h"

// PLACEHOLDER: list_sortie_candidates of the sortie set-up; lists present people of the place
// (its lord and his vassals as leaders, vassals of the chosen officers as members) without the
// injury, talk-flag and distance tests of the set-up screen, until built.
int list_sortie_candidates(ListEntry* list, int home_place, const SortieSetupRecord& setup, int role) {
    int n = 0;
    const int lord = home_place >= 1 && home_place < AREA_PLACE_ROWS ? g_area_places[home_place].lord : 0;
    for (int c = 1; c <= CHARACTER_LAST && n < SORTIE_CANDIDATE_CAPACITY; ++c) {
        const CharacterRecord& ch = g_characters[c];
        if (ch.state < 1 || g_character_stats[c].current_hp < 1 || c == 16) continue;
        if (ch.kind == CHARACTER_KIND_TEMPLATE || ch.kind == CHARACTER_KIND_TEMPORARY) continue;
        if (ten_thousands_pair(ch.march_state) != 0 || hundreds_pair(ch.march_state) != 0) continue;
        if (c != g_player && get_location_place(ch.location) != home_place) continue;
        const int master = character_master(ch);
        bool in_rows = false, master_in_rows = false;
        for (int r = SETUP_LEADER; r <= SETUP_LAST_MEMBER; ++r) {
            if (setup.value[r] == c) in_rows = true;
            if (setup.value[r] != 0 && setup.value[r] == master) master_in_rows = true;
        }
        if (role == 0 && c != lord && master != lord) continue;
        if (role == 1 && !master_in_rows) continue;
        const int job = character_job(ch);
        if (job >= 16 && job <= 19 && !(role == 0 && c == lord)) continue;
        const bool busy = ch.party != c || ch.task != 0 || in_rows;
        list[n++] = ListEntry{c, busy ? 1 : 0};
    }
    if (n < SORTIE_CANDIDATE_CAPACITY) list[n] = ListEntry{0, 0};
    return n;
}

// ---------------------------------------------------------------- target list
// PLACEHOLDER: choose_sortie_target of the sortie set-up; chooses no target until built.
int choose_sortie_target(int home_place, int mode) {
    (void)home_place;
    (void)mode;
    return 0;
}
