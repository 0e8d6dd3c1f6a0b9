#include "items/item_panels.h"

#include "kit.h"
#include "shell/boxes.h"
#include "shell/draw.h"
#include "shell/run_state.h"
#include "shell/window_frames.h"
#include "state/items.h"

namespace {

bool is_item_row(int item) { return item >= 1 && item < ITEM_ROWS && g_items[item].type > 0; }

// Copies a fixed-size name that may lack its terminator.
void copy_bounded(char* dst, int dst_size, const char* src, int src_max) {
    if (src == nullptr) {
        dst[0] = '\0';
        return;
    }
    copy_text_bounded(dst, dst_size, src, src_max);
}

}  // namespace

// PLACEHOLDER: draw_item_icon of the item panels; a plain frame the size of the scaled icon.
void draw_item_icon(int item, int x, int y, int percent) {
    if (!is_item_row(item)) return;
    const int size = 32 * percent / 100;
    DrawBox(x, y, x + size, y + size, GetColor(155, 155, 155), 0);
}

// PLACEHOLDER: draw_item_summary of the item panels; the window with name and description.
void draw_item_summary(const char* name, const char* description, int item, int x, int y) {
    if (!is_item_row(item)) return;
    char text[ITEM_DESCRIPTION_BYTES + 1];
    draw_window(-1, x, y, 360, 80);
    copy_bounded(text, sizeof text, name, ITEM_NAME_BYTES);
    draw_text(x + 15, y + 15, text, 255, 255, 255, g_font_main);
    copy_bounded(text, sizeof text, description, ITEM_DESCRIPTION_BYTES);
    draw_text(x + 15, y + 40, text, 255, 255, 255, g_font_small);
}

// PLACEHOLDER: show_item_data_screen of the item panels; a notice with the item's name.
void show_item_data_screen(int item, const char* name, const char* description) {
    (void)description;
    if (!is_item_row(item)) return;
    char text[ITEM_NAME_BYTES + 1];
    copy_bounded(text, sizeof text, name, ITEM_NAME_BYTES);
    show_notice(text, BOX_BACKGROUND_SCENE);
}
