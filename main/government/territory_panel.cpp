/*
 * Draws the status panel of one castle or town: names, stores, garrison, development values, rank
 * and balance. draw_territory_panel does the drawing; draw_place_panel_at finds the place from a
 * location code and adds a strip for an interior, and browse_territory_panel shows the panel in a
 * frame loop of its own until dismissed. Garrison, income and expenses come from g_place_economy,
 * so they are as recent as its last rebuild.
 */
#include "government/territory_panel.h"

#include "battle/field_hud.h"
#include "field/model/forces.h"
#include "field/model/place_hierarchy.h"
#include "field/model/places.h"
#include "field/scene/minimaps.h"
#include "government/territory_economy.h"
#include "kit.h"
#include "shell/draw.h"
#include "shell/frame.h"
#include "shell/input.h"
#include "shell/run_state.h"
#include "shell/scene_background.h"
#include "shell/sound_effects.h"
#include "shell/widgets.h"
#include "shell/window_frames.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/government.h"
#include "state/location_code.h"

namespace {

constexpr int PANEL_W = 260;
constexpr int PANEL_H = 230;

// Coordinates -1, -2 and -3 stand for fixed spots: near edge, far edge and middle. Across, 382 is
// halfway between 5 and 759, and at 759 the 260 wide panel ends at 1019. Other values pass through
// unchanged.
int panel_x(int x) { return x == -1 ? 5 : x == -2 ? 759 : x == -3 ? 382 : x; }
int panel_y(int y) { return y == -1 ? 101 : y == -2 ? 309 : y == -3 ? 258 : y; }

// Digits without a word give null, and the caller then draws nothing in the corner.
const char* policy_word(int digit) {
    switch (digit) {
        case 0: return "内政";
        case 1: return "軍備";
        case 2: return "戦争";
        case 3: return "同盟";
        case 4: return "和睦";
        case 5: return "宣戦";
        default: return nullptr;
    }
}

// Guards the lookups by character id below; 0 stands for nobody and fails the test.
bool is_character(int c) { return c >= 1 && c <= CHARACTER_LAST; }

void white(int x, int y, const char* text) { draw_text(x, y, text, 255, 255, 255, g_font_main); }
// Takes the value first and the position after it, the reverse of white().
void number(int n, int x, int y) { draw_number(n, g_font_main, x, y, 255, 255, 255); }

// A name table entry as a terminated string (the tables hold 32 bytes without a guarantee).
void name_of(char* out, const char* entry) { copy_text_bounded(out, 33, entry, 32); }

// The lord's name is replaced by dashes when he holds the place only as its ruler, living
// elsewhere: no master and the ruler himself, or his own master, with his home outside it.
bool lord_shown_as_dashes(int place, int lord) {
    const CharacterRecord& l = g_characters[lord];
    const int master = character_master(l);
    // A lord with another master is named even when he lives elsewhere; a ruler holding the place
    // himself is named while his home is in it.
    const bool self_held = (master == 0 && g_area_places[place].ruler == lord) || master == lord;
    return self_held && get_location_place(l.home) != place;
}

}  // namespace

void draw_territory_panel(int place, int x, int y) {
    // The row is checked before it is read. Places that are neither castle nor town draw nothing,
    // so callers may pass any place.
    if (place < 1 || place > AREA_PLACE_LAST) return;
    const PlaceRecord& p = g_area_places[place];
    if (p.kind != PLACE_KIND_CASTLE && p.kind != PLACE_KIND_TOWN) return;
    x = panel_x(x);
    y = panel_y(y);
    draw_window(-1, x, y, PANEL_W, PANEL_H);
    // An id out of range becomes 0, so the tests below need only ask for lord > 0.
    const int lord = is_character(p.lord) ? p.lord : 0;
    // The policy is the hundreds digit of policy_state: 214 / 100 % 10 is 2, shown as "戦争".
    if (lord > 0)
        if (const char* word = policy_word(g_characters[lord].policy_state / 100 % 10))
            white(x + 220, y + 10, word);

    char text[64];
    white(x + 10, y + 10, "Name");
    name_of(text, g_place_names[place]);
    white(x + 60, y + 10, text);
    white(x + 10, y + 35, "Rule");
    if (is_character(p.ruler)) {
        // The force's name is shown here, not the ruler's own; that table is indexed by the
        // ruler's character id.
        name_of(text, g_force_names[p.ruler]);
        white(x + 60, y + 35, text);
    }
    white(x + 10, y + 50, "Corps");
    if (lord > 0) {
        // The corps line names the lord's master and stays blank when he has none.
        const int corps = get_character_master(lord);
        if (is_character(corps)) {
            name_of(text, g_character_names[corps]);
            white(x + 60, y + 50, text);
        }
    }
    white(x + 10, y + 65, "Load");
    if (lord > 0) {
        if (lord_shown_as_dashes(place, lord)) {
            white(x + 60, y + 65, "－－－－－－－－");
        } else {
            name_of(text, g_character_names[lord]);
            white(x + 60, y + 65, text);
        }
    }

    white(x + 10, y + 85, "Gold");
    number(p.gold, x + 60, y + 85);
    white(x + 120, y + 85, "Resource");
    // The text is built by passing it back and forth between buf and text, each call adding one
    // piece to what the other holds. Resource 12 with 3 orders becomes "12", "12(", "12(3" and
    // "12(3)". The order of the calls is therefore fixed.
    char buf[128];
    append_number(get_place_resource(place), buf, "", sizeof buf);
    concat_string("(", text, buf, sizeof text);
    append_number(get_place_order_count(place), buf, text, sizeof buf);
    concat_string(")", text, buf, sizeof text);
    white(x + 180, y + 85, text);

    const PlaceEconomyRecord& e = g_place_economy[place];
    white(x + 10, y + 100, "Sold");
    // Units in garrison, with the number the place can call up in brackets.
    append_number(e.garrison_units, buf, "", sizeof buf);
    concat_string("(", text, buf, sizeof text);
    append_number(get_place_call_up_capacity(place), buf, text, sizeof buf);
    concat_string(")", text, buf, sizeof text);
    white(x + 60, y + 100, text);
    white(x + 120, y + 100, "THp");
    number(get_place_value(place, PLACE_VALUE_THP), x + 180, y + 100);

    struct Row {
        int dy;
        const char* left;
        int left_value;
        const char* right;
        int right_value;
    };
    // Apart from the population these values are kept in hundredths and shown as whole numbers,
    // the rest cut off: a commerce of 5678 reads 56.
    const Row rows[] = {
        {120, "Popul", get_place_value(place, PLACE_VALUE_POPULATION), "Secur",
         get_place_value(place, PLACE_VALUE_SECURITY) / 100},
        {135, "Comme", get_place_value(place, PLACE_VALUE_COMMERCE) / 100, "Food",
         get_place_value(place, PLACE_VALUE_FOOD) / 100},
        {150, "Ind", get_place_value(place, PLACE_VALUE_INDUSTRY) / 100, "Magic",
         get_place_value(place, PLACE_VALUE_MAGIC) / 100},
        {165, "SLv", get_place_value(place, PLACE_VALUE_SOLDIER_LEVEL) / 100, "Medic",
         get_place_value(place, PLACE_VALUE_MEDICINE) / 100},
    };
    for (const Row& r : rows) {
        white(x + 10, y + r.dy, r.left);
        number(r.left_value, x + 70, y + r.dy);
        white(x + 130, y + r.dy, r.right);
        number(r.right_value, x + 190, y + r.dy);
    }

    white(x + 10, y + 185, "Rank");
    number(p.rank, x + 70, y + 185);
    // The progress towards the next rank is measured against 1000, so 250 fills a quarter of the
    // gauge.
    draw_gauge(0, x + 130, y + 185, 4, 100, 14, 220, 155, 255, 55, 0, 2, get_place_rank_progress(place),
               1000);

    draw_text_link(x + 10, y + 205, "Income", 255, 255, 255, g_font_main, -1);
    // Taken from place_net_income instead of subtracted here, because that keeps the result within
    // the int.
    const int net = place_net_income(e);
    append_number(e.income, buf, "", sizeof buf);
    concat_string(" - ", text, buf, sizeof text);
    append_number(e.expenses, buf, text, sizeof buf);
    // The sum and its result are drawn apart so that the result can have its own colour. Income
    // 500 and expenses 300 give "500 - 300 =  +" and a bluish 200; expenses of 700 give no plus,
    // and -200 follows in red, starting 20 pixels further left.
    concat_string(net >= 0 ? " =  +" : " = ", text, buf, sizeof text);
    draw_text_link(x + 65, y + 205, text, 255, 255, 255, g_font_main, -1);
    if (net == 0)
        draw_number(0, g_font_main, x + 210, y + 205, 255, 255, 255);
    else if (net > 0)
        draw_number(net, g_font_main, x + 210, y + 205, 155, 155, 255);
    else
        draw_number(net, g_font_main, x + 190, y + 205, 255, 155, 155);
}

// Shows the panel at its left-hand spot for the place a location code belongs to; a code without a
// place draws nothing.
void draw_place_panel_at(int location) {
    const int place = get_location_place(location);
    if (place < 1) return;
    int map = 0, kind = 0, cell = 0;
    decode_location(location, map, kind, cell);
    draw_territory_panel(place, -1, -1);
    // For an interior the map part of the code is the interior's row, checked before use. Its
    // strip lies at 336, just under the panel, which ends at 101 + 230 = 331. It is drawn even
    // when the place is no castle or town and the panel itself stayed empty.
    if (kind != MAP_KIND_INTERIOR || map < 1 || map > INTERIOR_LAST) return;
    draw_window(-1, 5, 336, 260, 35);
    char text[64];
    name_of(text, g_interior_names[map]);
    white(15, 346, text);
    const int keeper = g_interiors[map].lord;
    // With nobody in charge the right half of the strip stays blank.
    if (is_character(keeper)) {
        name_of(text, g_character_names[keeper]);
        white(125, 346, text);
    }
}

// Blocks its caller until the page is dismissed, the menus are to close or the frame loop ends.
void browse_territory_panel(int place) {
    FrameLoop frame{FRAME_SLEEP_DEFAULT};
    while (begin_frame(frame)) {
        if (g_close_menus) return;
        draw_scene_background();
        // The whole screen is redrawn each frame, so on the two map screens the party boxes,
        // player status and minimap must be put back over the background before the panel goes on
        // top.
        if (g_screen_mode == SCREEN_AREA_MAP || g_screen_mode == SCREEN_WORLD_MAP) {
            draw_party_status_boxes(1, 0);
            int hover = 0;
            draw_player_status_panel(&hover);
            if (g_screen_mode == SCREEN_WORLD_MAP)
                draw_world_minimap();
            else
                draw_local_minimap();
        }
        draw_territory_panel(place, -3, -3);
        end_frame();

        if (read_page_dismissal()) return;
    }
}
