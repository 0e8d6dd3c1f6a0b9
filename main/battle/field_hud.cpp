#include "battle/field_hud.h"

// PLACEHOLDER: the party status boxes of the field HUD; draws nothing yet.
int draw_party_status_boxes(int mode, int highlighted) { return 0; }
// PLACEHOLDER: the player's status panel of the field HUD; draws nothing yet.
void draw_player_status_panel(int* hover) {}

#include "field/model/places.h"
#include "shell/draw.h"
#include "shell/run_state.h"
#include "shell/window_frames.h"
#include "state/battle.h"
#include "state/field.h"

// PLACEHOLDER: draw_siege_panel of the battle screen; the window, the place's name and its
// THp (red at 0).
void draw_siege_panel() {
    const BattleRecord* battle = find_current_battle();
    if (battle == nullptr || battle->home_place < 1) return;
    const int place = battle_home_place_row(*battle);
    if (place < 1 || place >= AREA_PLACE_ROWS) return;
    draw_window(-1, 15, 180, 230, 35);
    draw_text(25, 190, g_place_names[place], 255, 255, 255, g_font_main);
    draw_text(165, 190, "THP", 255, 255, 255, g_font_main);
    const int thp = get_place_thp(place);
    if (thp > 0)
        draw_number(thp, g_font_main, 195, 190, 255, 255, 255);
    else
        draw_number(thp, g_font_main, 195, 190, 255, 55, 55);
}
