/*
 * Draws two marks over the maps with DxLib: a flag coloured by how a ruler's force stands to the
 * player's, and a small arrow that bobs over a point. The flag takes its picture row from the
 * animation counter and its tint from the relation table. Both put the global drawing brightness
 * back to white after drawing, so that later draws are not tinted.
 */
#include "field/scene/view_marks.h"

#include "field/model/forces.h"
#include "kit.h"
#include "shell/draw.h"
#include "shell/run_state.h"
#include "state/characters.h"
#include "state/digits.h"
#include "state/field.h"

// The rows cycle 0, 32, 64 twice. Each band is seven counts wide except the last, 35 to 39, and 40
// is back on row 0.
int ruler_flag_frame_row(int counter) {
    if (counter <= 6) return 0;
    if (counter <= 13) return 32;
    if (counter <= 20) return 64;
    if (counter <= 27) return 0;
    if (counter <= 34) return 32;
    if (counter <= 39) return 64;
    return 0;
}

void ruler_flag_tint(int ruler, int& r, int& g, int& b) {
    r = g = b = 255;
    if (!is_character_id(ruler)) return;
    const int own = get_force_ruler(g_player);
    if (ruler == own) {
        r = 55, g = 55, b = 255;
        return;
    }
    // When the player has no force ruler there is no relation to look up, so 0 is used and the
    // flag comes out yellow.
    const int state = is_character_id(own) ? thousands_group(g_relations[ruler][own]) : 0;
    if (state == 1) {
        r = 55, g = 255, b = 55;
    } else if (state == 2) {
        r = 255, g = 55, b = 55;
    } else {
        r = 255, g = 255, b = 55;
    }
}

void draw_ruler_flag(int counter, int x, int ruler, int y, int size) {
    const int picture = g_hud_pictures[HUD_FLAGS];
    if (picture < 0) return;
    int r = 255, g = 255, b = 255;
    ruler_flag_tint(ruler, r, g, b);
    SetDrawBright(r, g, b);
    const int offset = (size - 32) / 2;
    draw_graph_rect_scaled(255, BLEND_KIND_TRANS, x - offset, y - offset, 0, ruler_flag_frame_row(counter),
                           32, 32, picture, size, size, 0, 0);
    SetDrawBright(255, 255, 255);
}

namespace {

constexpr int ETC_POINTER_ARROW = 1;  // etc01

// The arrow's rise and fall over the animation counter: up 0..4 pixels and back down.
int pointer_arrow_bob(int counter) {
    // Integer division holds each height for four counts: 16 to 19 give -4, 20 to 23 give -5 and
    // 36 to 39 give -1.
    if (counter >= 0 && counter < 20) return -counter / 4;
    if (counter >= 20 && counter <= 39) return (counter - 20) / 4 - 5;
    return 0;
}

}  // namespace

void draw_pointer_arrow(int y, int x, int flag) {
    if (x < -31 || x > 1023 || y < -31 || (flag == 0 && y > 639)) return;
    const int picture = g_etc_pictures[ETC_POINTER_ARROW];
    if (picture < 0 || g_quit_requested) return;
    const int top = y + pointer_arrow_bob(g_anim_counter);
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, 255);
    DrawExtendGraph(x + 8, top - 16, x + 24, top, picture, TRUE);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
    SetDrawBright(255, 255, 255);
}
