/*
 * Draws a small window with the name and THP of the place defended in the current battle, reading
 * the battle and place records without changing them.
 */
#include "battle/siege_panel.h"

#include "field/model/places.h"
#include "shell/draw.h"
#include "shell/run_state.h"
#include "shell/window_frames.h"
#include "state/battle.h"
#include "state/field.h"

void draw_siege_panel() {
    const BattleRecord* battle = find_current_battle();
    if (battle == nullptr || battle->home_place < 1) return;
    const int place = battle_home_place_row(*battle);
    if (place < 1 || place >= AREA_PLACE_ROWS) return;
    draw_window(-1, 15, 180, 230, 35);
    char name[PLACE_NAME_BYTES + 1];
    copy_text_bounded(name, sizeof name, g_place_names[place], PLACE_NAME_BYTES);
    draw_text(25, 190, name, 255, 255, 255, g_font_main);
    draw_text(165, 190, "THP", 255, 255, 255, g_font_main);
    // A place with no THP left shows its number in red instead of white.
    const int thp = get_place_thp(place);
    if (thp > 0)
        draw_number(thp, g_font_main, 195, 190, 255, 255, 255);
    else
        draw_number(thp, g_font_main, 195, 190, 255, 55, 55);
}
