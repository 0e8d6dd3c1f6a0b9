/*
 * Lets the player point at the world view and learn what lies there. Each frame turns the pointer
 * into a world cell through screen_point_to_world_cell, then looks up the castle or town linked to
 * that cell and a party leader near it. Confirming hands the cell to show_parties_list, whose rows
 * open character sheets. The leader search and the list share one presence test and one range, so
 * a leader shown in the window also means a list that is not empty. Each loop also ends on a quit
 * or close request, which lets nested screens unwind together.
 */
#include "field/scene/nearby_info.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "battle/field_hud.h"
#include "campaigns/sortie_setup.h"
#include "characters/character_sheet.h"
#include "field/model/location.h"
#include "field/scene/minimaps.h"
#include "government/territory_panel.h"
#include "kit.h"
#include "shell/draw.h"
#include "shell/frame.h"
#include "shell/input.h"
#include "shell/menus.h"
#include "shell/message_log.h"
#include "shell/run_state.h"
#include "shell/scene_background.h"
#include "shell/settings.h"
#include "shell/sound_effects.h"
#include "shell/window_frames.h"
#include "state/characters.h"
#include "state/digits.h"
#include "state/field.h"
#include "state/government.h"

namespace {

constexpr int SCREEN_W = 1024;
constexpr int SCREEN_H = 768;
constexpr int POINTER_PICTURE = 2;  // the third etc picture
constexpr int HOVER_LOG_LINK = 99999;

// The tilted world view: 96 strips of 32 cells, four strips to a world row, from y 156.
constexpr int TILTED_STRIPS = 96;
constexpr int TILTED_COLUMNS = 32;
constexpr int TILTED_TOP = 156;
// The narrow view's flat grid starts below the 96-pixel band and ends above 640.
constexpr int NARROW_TOP = 96;
constexpr int NARROW_BOTTOM = 640;

// Rebuilds the strips of the tilted view and tests the point against each cell. The rows, widths
// and heights must match what the view draws, or the pointer picks a neighbouring cell.
int tilted_point_to_cell(int a, int b) {
    const int camera_column = g_world_camera_x / CELL_PIXELS;
    const int camera_row = g_world_camera_y / CELL_PIXELS;
    long long hit = -1;
    long long nearest = -1;
    long long nearest_distance = -1;
    int top = TILTED_TOP;
    for (int k = 0; k < TILTED_STRIPS; ++k) {
        // Strips grow wider and taller downwards: k = 0 is 1024 wide and 4 high, k = 95 is 1404
        // wide and 7 high. Together they reach from y 156 to 678.
        const int v = 40000 + 400 * k;
        const int width = (v + 62400) / 100;
        // Rounded down, so thin gaps stay between cells: in the last strip cells start about 43.9
        // pixels apart but are 43 wide. Points in a gap fall back on the nearest cell.
        const int m = width / TILTED_COLUMNS;
        const int height = (v / 100) / 100;
        const int bottom = top + height;
        const long long row_start =
            static_cast<long long>(camera_row + k / 4) * WORLD_MAP_WIDTH + camera_column;
        for (int i = 0; i < TILTED_COLUMNS; ++i) {
            // Centres the strip on the screen, so a wide one begins left of it: the last starts at
            // -(1404 - 1024) / 2 = -190.
            const int x = (i * width) / TILTED_COLUMNS - (width - 1024) / 2;
            const long long cell = row_start + i;
            if (a >= x && a < x + m && b >= top && b < bottom) hit = cell;
            // Measured to the cell's top left corner as the sum of both distances. It also answers
            // points in the sky band or below the last strip.
            const long long d =
                std::llabs(static_cast<long long>(x) - a) + std::llabs(static_cast<long long>(top) - b);
            if (nearest_distance < 0 || d < nearest_distance) {
                nearest_distance = d;
                nearest = cell;
            }
        }
        top = bottom;
    }
    const long long answer = hit > 0 ? hit : nearest;
    return answer < 0 || answer > WORLD_MAP_CELLS ? 0 : static_cast<int>(answer);
}

// The narrow view draws world cell (column, row) flat at (column x 32 - camera x,
// row x 32 - camera y + 96); a point off the band is taken to its nearest edge.
int narrow_point_to_cell(int a, int b) {
    a = std::clamp(a, 0, SCREEN_W - 1);
    b = std::clamp(b, NARROW_TOP, NARROW_BOTTOM - 1);
    // With the camera at (320, 640), the point (100, 200) gives px 420 and py 200 - 96 + 640 =
    // 744, so column 13 and row 23.
    const long long px = static_cast<long long>(a) + g_world_camera_x;
    const long long py = static_cast<long long>(b) - NARROW_TOP + g_world_camera_y;
    // Tested before the division, which rounds towards zero and would put -5 into column 0.
    if (px < 0 || py < 0) return 0;
    const long long column = px / CELL_PIXELS;
    const long long row = py / CELL_PIXELS;
    if (column >= WORLD_MAP_WIDTH) return 0;
    const long long cell = row * WORLD_MAP_WIDTH + column;
    return cell > WORLD_MAP_CELLS ? 0 : static_cast<int>(cell);
}

bool is_present_leader(int c) {
    const CharacterRecord& ch = g_characters[c];
    // A row counts only if it leads its own party and is not the player. World locations are bare
    // cell numbers, so the range test drops leaders inside an area or interior.
    return ch.state == CHARACTER_STATE_NORMAL && ch.party == c && c != g_player && ch.location > 0 &&
           ch.location < WORLD_MAP_CELLS;
}

// The area place a world cell links to when it is a castle or town; 0 otherwise.
int linked_territory(int cell) {
    if (cell < 0 || cell > WORLD_MAP_CELLS) return 0;
    const int link = g_world_cells[cell].link;
    if (link <= 0) return 0;
    int map = 0, kind = 0, inner = 0;
    decode_location(link, map, kind, inner);
    if (kind != MAP_KIND_AREA || map < 1 || map > AREA_PLACE_LAST) return 0;
    const int place_kind = g_area_places[map].kind;
    return place_kind == PLACE_KIND_CASTLE || place_kind == PLACE_KIND_TOWN ? map : 0;
}

void play_nearby_se(int effect) {
    if (g_quit_requested == 0) play_se(effect, SE_MODE_NORMAL);
}

void draw_leader_window(int leader, int px, int py) {
    // The limits keep the 200-pixel window on the screen: 824 + 200 = 1024.
    const int x = std::clamp(px, 0, 824);
    const int y = std::clamp(py - 40, 0, 605);
    draw_window(-1, x, y, 200, 35);
    char name[NAME_BYTES + 1];
    copy_text_bounded(name, sizeof name, g_character_names[leader], NAME_BYTES);
    draw_text(x + 10, y + 10, name, 255, 255, 255, g_font_main);
    draw_text(x + 145, y + 10, "(", 255, 255, 255, g_font_main);
    draw_number_at(count_party_people(leader), x + 155, y + 10, 255, 255, 255, g_font_main);
    draw_text(x + 175, y + 10, ")", 255, 255, 255, g_font_main);
}

// The pointer moves 6 pixels a frame, 24 with left shift.
bool step_pointer(int& px, int& py) { return step_free_pointer(px, py, 6, 24); }

bool screen_should_end() { return g_scene != SCENE_FIELD || g_quit_requested != 0 || g_close_menus == 1; }

void show_parties_list(int cell, int x, int y) {
    int leaders[NEARBY_LIST_LIMIT];
    const int count = list_parties_at(cell, leaders);
    if (count == 0) return;
    char names[NEARBY_LIST_LIMIT][MENU_NAME_BYTES];
    int shown[NEARBY_LIST_LIMIT];
    int rows[NEARBY_LIST_LIMIT * MENU_ENTRY_INTS] = {};
    for (int i = 0; i < count; ++i) {
        copy_text_bounded(names[i], MENU_NAME_BYTES, g_character_names[leaders[i]], NAME_BYTES);
        // A leader without a name would read as a hidden entry ("0"); it still gets a line.
        if (std::strcmp(names[i], "0") == 0 || names[i][0] == '\0')
            copy_text_bounded(names[i], MENU_NAME_BYTES, "－");
        // Row i stands for leaders[i], with no entry skipped or sorted. The cursor and the clicked
        // row can therefore index leaders directly.
        shown[i] = i;
        rows[i * MENU_ENTRY_INTS] = i + 1;
    }
    MenuLayout box = measure_menu(nullptr, names, count, x - 20, y - 40);
    // Widening has to come before the clamp, which uses the final width to keep the right edge on
    // the screen.
    if (box.w < 70) box.w = 70;
    box.x = std::clamp(box.x, 0, SCREEN_W - box.w);
    // The mouse is moved into the box only when it is in use and the setting allows it.
    if (g_settings[SETTING_NO_POINTER_MOVE] != 1 && g_mouse_idle == 0) SetMousePoint(box.x + 20, box.y + 45);
    int cursor = 0;
    FrameLoop frame{FRAME_SLEEP_MENU};
    while (begin_frame(frame)) {
        draw_modal_scene_background();
        const int pointed = draw_menu_box(box, nullptr, names, shown, &cursor);
        if (cursor >= 0 && cursor < count)
            draw_division_member_status(box.x + box.w + 5, leaders[cursor], box.y);
        end_frame();

        const int input = menu_cursor_input(&cursor, 0, count, rows, nullptr);
        int chosen = -1;
        // A click counts only on a row, while confirming takes the row under the cursor. Both are
        // checked against count before they index leaders.
        if (input == MENU_INPUT_CLICK && pointed >= 0) chosen = pointed;
        if (input == MENU_INPUT_CONFIRM) chosen = cursor;
        if (chosen >= 0 && chosen < count) {
            cursor = chosen;
            play_nearby_se(SE_CONFIRM);
            show_character_sheet(leaders[chosen]);
        } else if (input == MENU_INPUT_CANCEL) {
            play_nearby_se(SE_CANCEL);
            return;
        }
        // Also reached after the character sheet returns, so a close request made there ends this
        // list too.
        if (g_quit_requested != 0 || g_close_menus == 1) return;
    }
}

}  // namespace

int screen_point_to_world_cell(int x, int y) {
    if (g_settings[SETTING_WORLD_VIEW_STYLE] == SETTING_WORLD_VIEW_NARROW) return narrow_point_to_cell(x, y);
    return tilted_point_to_cell(x, y);
}

// Counts party members with hit points left and follower units whose condition has a millions part
// above 0. A unit adds one, whatever its size. An invalid leader gives 0.
int count_party_people(int leader) {
    if (!is_character_id(leader)) return 0;
    int count = 0;
    for (int slot = 0; slot < PARTY_SLOTS; ++slot) {
        const int m = g_parties[leader].members[slot];
        if (is_character_id(m) && g_character_stats[m].current_hp > 0) ++count;
    }
    for (int i = 0; i < FOLLOWER_SLOTS; ++i) {
        const int unit = g_followers[leader].units[i];
        if (unit >= 1 && unit <= SOLDIER_UNIT_LAST && millions_part(g_soldier_units[unit].condition) > 0)
            ++count;
    }
    return count;
}

int find_leader_near(int cell) {
    if (cell < 0 || cell > WORLD_MAP_CELLS) return 0;
    // Searches from the highest row down and takes the first in range, not the nearest. With
    // leaders 12 and 40 in range it returns 40.
    for (int c = CHARACTER_LAST; c >= 1; --c) {
        if (!is_present_leader(c)) continue;
        if (cell_distance(cell, MAP_KIND_WORLD, g_characters[c].location) <= NEARBY_LEADER_RANGE) return c;
    }
    return 0;
}

// The caller's array must hold NEARBY_LIST_LIMIT entries; further leaders are left out. Rows come
// in ascending order, so the leader named in the window can stand last in the list.
int list_parties_at(int cell, int* list) {
    if (list == nullptr || cell < 0 || cell > WORLD_MAP_CELLS) return 0;
    int count = 0;
    for (int c = 1; c <= CHARACTER_LAST && count < NEARBY_LIST_LIMIT; ++c) {
        if (!is_present_leader(c)) continue;
        if (cell_distance(cell, MAP_KIND_WORLD, g_characters[c].location) <= NEARBY_LEADER_RANGE)
            list[count++] = c;
    }
    return count;
}

void show_parties_at(int cell) { show_parties_list(cell, g_mouse_x, g_mouse_y); }

void run_nearby_info() {
    int px = 512, py = 368;
    // Under keyboard control the mouse takes the pointer back only once it moves from where it
    // lies now, not from where it last had the cursor (it may have been moved since): else the
    // pointer would jump back to the mouse after every key step.
    if (g_mouse_idle == 1) {
        GetMousePoint(&g_mouse_x, &g_mouse_y);
        g_mouse_press_x = g_mouse_x;
        g_mouse_press_y = g_mouse_y;
    }
    FrameLoop frame{FRAME_SLEEP_DEFAULT};
    while (begin_frame(frame)) {
        // While the mouse is in use the pointer copies it each frame; otherwise it keeps the
        // position that step_pointer left.
        if (g_mouse_idle == 0) {
            px = std::clamp(g_mouse_x, 0, SCREEN_W);
            py = std::clamp(g_mouse_y, 0, SCREEN_H);
        }
        draw_scene_background();
        int hover = draw_party_status_boxes(1, 0);
        draw_player_status_panel(&hover);
        draw_world_minimap();
        // Cell and leader are fixed here for the whole frame. The input below acts on what was
        // just drawn, even though step_pointer may move the pointer in between.
        const int cell = screen_point_to_world_cell(px, py);
        if (g_etc_pictures[POINTER_PICTURE] >= 0)
            DrawRectGraph(px - 16, py - 16, 0, 0, 32, 32, g_etc_pictures[POINTER_PICTURE], TRUE, FALSE);
        const int place = linked_territory(cell);
        if (place > 0) draw_territory_panel(place, px > 511 ? -1 : -2, -1);
        const int leader = find_leader_near(cell);
        if (leader > 0) draw_leader_window(leader, px, py);
        end_frame();

        bool open = false;
        if (mouse_clicked(MOUSE_RIGHT)) {
            play_nearby_se(SE_CANCEL);
            return;
        }
        if (mouse_clicked(MOUSE_LEFT)) {
            // A leader under the pointer takes the click before the log link does.
            if (leader > 0) {
                open = true;
            } else if (hover == HOVER_LOG_LINK) {
                // The mouse position is saved before the log opens and restored afterwards, so the
                // pointer does not jump to wherever the log left it.
                const int mx = g_mouse_x, my = g_mouse_y;
                play_nearby_se(SE_CONFIRM);
                show_message_log();
                if (g_settings[SETTING_NO_POINTER_MOVE] != 1 && g_mouse_idle == 0) SetMousePoint(mx, my);
            }
        }
        if ((key_pressed(KEYREC_RETURN, PRESS_ONCE) || key_pressed(KEYREC_F, PRESS_ONCE) ||
             pad_pressed(PRESS_ONCE, PAD_B)) &&
            leader > 0)
            open = true;
        step_pointer(px, py);
        // Tested before open is acted on, so cancelling wins when both are pressed in one frame.
        if (key_pressed(KEYREC_ESCAPE, PRESS_ONCE) || key_pressed(KEYREC_E, PRESS_ONCE) ||
            pad_pressed(PRESS_ONCE, PAD_START) || pad_pressed(PRESS_ONCE, PAD_A)) {
            play_nearby_se(SE_CANCEL);
            return;
        }
        if (open) {
            play_nearby_se(SE_CONFIRM);
            show_parties_list(cell, px, py);
        }
        // Comes last so that a quit, scene change or close request raised inside the list or the
        // log ends this screen in the same pass.
        if (screen_should_end()) return;
    }
}
