/*
 * Lets the player point at a save slot with mouse, keys or pad and passes the choice to save_game
 * or load_game after a yes/no question. The slot headers are read from disk on entry and again
 * after a confirmed save or a failed load; in between, the drawing and the load test work from
 * that copy. Each frame draws first, noting which row or button the mouse is on, and only then
 * reads the inputs, so a click is matched against what that frame drew.
 */
#include "frontend/save_screen.h"

#include <cstdio>
#include <cstring>

#include "battle/field_hud.h"
#include "field/scene/map_views.h"
#include "field/scene/minimaps.h"
#include "frontend/save_files.h"
#include "frontend/save_load.h"
#include "kit.h"
#include "shell/boxes.h"
#include "shell/draw.h"
#include "shell/frame.h"
#include "shell/input.h"
#include "shell/message_log.h"
#include "shell/run_state.h"
#include "shell/scene_background.h"
#include "shell/sound_effects.h"
#include "shell/window_frames.h"
#include "state/field.h"

namespace {

constexpr int LIST_X = 367;
constexpr int LIST_Y = 270;
constexpr int LINE_STEP = 20;
constexpr int HUD_ALL_BUTTON = 99999;

// A version of 0 marks an empty slot, which is neither refused here nor loadable in slot_can_load,
// so the two tests are not opposites.
bool slot_is_refused(const SaveSlotHeader& header) {
    return header.version > 0 && is_incompatible_version(header.version) == 1;
}

bool slot_can_load(const SaveSlotHeader& header) {
    return header.version > 0 && is_incompatible_version(header.version) == 0;
}

void draw_hud_behind() {
    if (g_screen_mode == SCREEN_BLACK || g_screen_mode == SCREEN_TITLE_SUB) return;
    draw_party_status_boxes(1, 0);
}

}  // namespace

void read_slot_headers(SaveSlotHeader (&headers)[SAVE_SLOT_COUNT + 1]) {
    headers[0] = SaveSlotHeader{};
    for (int slot = 1; slot <= SAVE_SLOT_COUNT; ++slot) {
        headers[slot] = SaveSlotHeader{};
        recover_save_slot(slot);
        char path[64];
        save_slot_file_path(slot, "", "adata00.dat", path, sizeof path);
        FILE* f = kit_fopen(path, "rb");
        if (!f) continue;
        SaveSlotHeader h{};
        // A file too short for a whole header leaves the slot zeroed, so it is listed as NoData
        // just like a missing one.
        if (std::fread(&h, sizeof h, 1, f) == 1) headers[slot] = h;
        std::fclose(f);
    }
}

void format_slot_line(int slot, const SaveSlotHeader& h, char* out, std::size_t out_size) {
    char head[32];
    // One-digit slots get an extra space so that the columns line up: "SaveData 3" and
    // "SaveData10" have the same length.
    std::snprintf(head, sizeof head, "SaveData%s%d    ", slot < 10 ? " " : "", slot);
    if (h.version <= 0) {
        std::snprintf(out, out_size, "%sNoData", head);
    } else if (is_incompatible_version(h.version) == 1) {
        std::snprintf(out, out_size, "%s%s", head, SLOT_REFUSED_TEXT);
    } else {
        std::snprintf(out, out_size, "%s%d/%2d/%2d  %02d:%02d  %02d:%02d:%02d", head, h.year, h.month, h.day,
                      h.hour, h.minute, h.play_hours, h.play_minutes, h.play_seconds);
    }
}

int show_save_load_screen(int mode) {
    SaveSlotHeader headers[SAVE_SLOT_COUNT + 1];
    read_slot_headers(headers);
    int cursor = 0;
    int result = 0;
    FrameLoop frame{FRAME_SLEEP_SHORT};
    while (begin_frame(frame)) {
        int hover = 0;
        draw_scene_background();
        if (g_screen_mode != SCREEN_BLACK && g_screen_mode != SCREEN_TITLE_SUB) {
            draw_hud_behind();
            draw_player_status_panel(&hover);
            int map = 0, kind = 0, cell = 0;
            decode_location(g_player_location, map, kind, cell);
            if (kind == MAP_KIND_WORLD) draw_world_minimap();
            if (kind == MAP_KIND_AREA) draw_local_minimap();
        }
        draw_window(-1, 357, 260, 310, 215);
        for (int slot = 1; slot <= SAVE_SLOT_COUNT; ++slot) {
            const int y = LIST_Y + LINE_STEP * (slot - 1);
            // The mouse takes the cursor only while g_mouse_idle is 0; otherwise the keys keep it.
            // Rows are 20 apart but react over y to y + 12 only, so slot 2 (y 290) ends at 302 and
            // the gap before 310 selects nothing.
            if (g_mouse_idle == 0 && g_mouse_x >= LIST_X && g_mouse_x <= 646 && g_mouse_y >= y &&
                g_mouse_y <= y + 12) {
                cursor = slot - 1;
                hover = slot;
            }
            const SaveSlotHeader& h = headers[slot];
            const bool refused = slot_is_refused(h);
            // Only load mode dims a slot that cannot be loaded; when saving, every slot is a valid
            // target and stays bright.
            const int grey = mode == SAVE_SCREEN_LOAD && !slot_can_load(h) ? 105 : 255;
            char line[160];
            format_slot_line(slot, h, line, sizeof line);
            int r = grey, g = grey, b = grey;
            if (cursor == slot - 1) {
                SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
                DrawBox(LIST_X, y, 657, y + 15, GetColor(grey, grey, grey), TRUE);
                r = g = b = 55;
            }
            if (refused)
                draw_text(LIST_X, y + 2, line, r, g, b, g_font_small);
            else
                draw_text(LIST_X, y, line, r, g, b, g_font_main);
        }
        end_frame();

        bool choose = false;
        bool leave = false;
        if (mouse_clicked(MOUSE_RIGHT)) leave = true;
        if (!leave && mouse_clicked(MOUSE_LEFT)) {
            // hover holds either a slot number or a code from the status panel, which was given
            // its address. The list is drawn after the panel, so a row under the mouse overrides
            // the panel's value.
            if (hover >= 1 && hover <= 99) {
                cursor = hover - 1;
                choose = true;
            } else if (hover == HUD_ALL_BUTTON) {
                play_se(SE_CONFIRM, SE_MODE_NORMAL);
                show_message_log();
            }
        }
        // Keys and pad choose the row under the cursor, wherever the mouse is.
        if (!leave && (key_pressed(KEYREC_RETURN, PRESS_ONCE) || key_pressed(KEYREC_F, PRESS_ONCE)))
            choose = true;
        if (!leave && pad_pressed(PRESS_ONCE, PAD_B)) choose = true;

        if (choose) {
            const int slot = cursor + 1;
            if (mode == SAVE_SCREEN_SAVE) {
                play_se(SE_CONFIRM, SE_MODE_NORMAL);
                if (ask_yes_no("この場所にセーブしてもよろしいですか？", BOX_BACKGROUND_FROZEN) == 1) {
                    save_game(slot);
                    // Read again whatever save_game returned, so the list shows what the slot now
                    // holds.
                    read_slot_headers(headers);
                }
            } else if (slot_can_load(headers[slot])) {
                play_se(SE_CONFIRM, SE_MODE_NORMAL);
                if (ask_yes_no("このデータをロードしますか？", BOX_BACKGROUND_FROZEN) == 1) {
                    if (load_game(slot) == 1) {
                        g_close_menus = 1;
                        result = 1;
                        update_input();
                        return result;
                    }
                    // Reached when the load failed; if that also set g_quit_requested, the test
                    // further down ends the screen.
                    read_slot_headers(headers);
                }
            } else {
                play_se(SE_REFUSED, SE_MODE_NORMAL);
            }
        }

        // Escape and pad start close the whole menu stack through g_close_menus, while the leave
        // inputs below close this screen alone.
        if (!leave && (key_pressed(KEYREC_ESCAPE, PRESS_ONCE) || pad_pressed(PRESS_ONCE, PAD_START))) {
            play_se(SE_CANCEL, SE_MODE_NORMAL);
            g_close_menus = 1;
            update_input();
            return 0;
        }
        if (leave || key_pressed(KEYREC_E, PRESS_ONCE) || pad_pressed(PRESS_ONCE, PAD_A)) {
            play_se(SE_CANCEL, SE_MODE_NORMAL);
            update_input();
            return 0;
        }

        // The cursor wraps: up from row 0 gives -1 and lands on row 9, down from row 9 gives 10
        // and lands on row 0.
        cursor += read_vertical_step(PRESS_REPEAT);
        if (cursor < 0) cursor = SAVE_SLOT_COUNT - 1;
        if (cursor >= SAVE_SLOT_COUNT) cursor = 0;

        clamp_camera();
        if (g_quit_requested) return 0;
        // Something opened from here, such as the message log, may have asked for every menu to
        // close.
        if (g_close_menus == 1) {
            update_input();
            return result;
        }
    }
    return 0;
}
