#include "government/territory_panel.h"

#include "field/model/place_hierarchy.h"
#include "kit.h"
#include "shell/boxes.h"
#include "shell/draw.h"
#include "shell/run_state.h"
#include "shell/window_frames.h"
#include "state/field.h"

namespace {

int panel_x(int x) { return x == -1 ? 5 : x == -2 ? 759 : x == -3 ? 382 : x; }
int panel_y(int y) { return y == -1 ? 101 : y == -2 ? 309 : y == -3 ? 258 : y; }

}  // namespace

// PLACEHOLDER: draw_territory_panel, the territory status panel; shows the place's name in
// a window of the panel's size until built.
void draw_territory_panel(int place, int x, int y) {
    if (place < 1 || place > AREA_PLACE_LAST) return;
    const int kind = g_area_places[place].kind;
    if (kind != PLACE_KIND_CASTLE && kind != PLACE_KIND_TOWN) return;
    draw_window(-1, panel_x(x), panel_y(y), 260, 230);
    draw_text(panel_x(x) + 12, panel_y(y) + 12, g_place_names[place], 255, 255, 255, g_font_main);
}

// PLACEHOLDER: draw_place_panel_at, the panel of the place holding a location; shows the
// place's panel until built.
void draw_place_panel_at(int location) { draw_territory_panel(get_location_place(location), -1, -1); }

// PLACEHOLDER: browse_territory_panel, the modal view of one territory's panel; shows the
// place's name in a notice until built.
void browse_territory_panel(int place) {
    if (place < 1 || place > AREA_PLACE_LAST) return;
    char name[PLACE_NAME_BYTES + 1];
    copy_text_bounded(name, sizeof name, g_place_names[place], PLACE_NAME_BYTES);
    show_notice(name, BOX_BACKGROUND_SCENE);
}
