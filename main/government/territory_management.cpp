/*
 * Runs the player's territory orders: a frame loop draws seven buttons and the territory counts,
 * and a pressed button leads through a place chosen on the world map, for some orders a recipient,
 * and a yes/no question. The orders themselves are carried out by apply_lord_appointment,
 * apply_territory_transfer and set_lord_policy; the code here gathers their arguments. A chooser
 * that returns 0 means cancelled, and no order is given. Counts are taken on entry and again after
 * an applied order, so the figures on screen follow the change. The pin list, policy cursor and
 * name buffer are static and shared between calls.
 */
#include "government/territory_management.h"

#include <cstdio>
#include <cstring>

#include "field/model/forces.h"
#include "field/model/place_hierarchy.h"
#include "field/scene/field_menus.h"
#include "government/chain_of_command.h"
#include "government/lord_orders.h"
#include "government/order_screens.h"
#include "kit.h"
#include "shell/boxes.h"
#include "shell/draw.h"
#include "shell/frame.h"
#include "shell/input.h"
#include "shell/menus.h"
#include "shell/run_state.h"
#include "shell/sound_effects.h"
#include "shell/window_frames.h"
#include "speech/talk_windows.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/government.h"
#include "state/location_code.h"

namespace {

constexpr int SORT_RANK = 21;
constexpr int BUTTONS = 7;
constexpr int PAUSE_MS = 30;
constexpr int WORLD_CELL_LAST = 745471;
constexpr int POLICY_ENTRIES = 30;

// One row more than MAP_PIN_LIMIT, so a full list still has room for the zero row that closes it.
// Each call of choose_territory_for_order refills it from the start.
int g_pins[MAP_PIN_LIMIT + 1][MAP_PIN_INTS];
int g_policy_cursor = 0;

// The cell part of the place's site code; zero or less means there is no entrance to put a pin on.
int entrance_cell(int place) {
    int map = 0, kind = 0, cell = 0;
    decode_location(g_area_places[place].site, map, kind, cell);
    return cell;
}

// The precision limits the read to PLACE_NAME_BYTES, as a full-length entry need not end in a zero
// byte. The result lives in one static buffer: a second call overwrites it, so two place names
// cannot be used in the same message.
const char* name_of_place(int p) {
    static char name[PLACE_NAME_BYTES + 1];
    std::snprintf(name, sizeof name, "%.*s", PLACE_NAME_BYTES, g_place_names[p]);
    return name;
}

}  // namespace

int choose_territory_for_order(int c, int x, int k) {
    int n = 0;
    for (int i = FIRST_TERRITORY_PLACE; i <= LAST_TERRITORY_PLACE && n < MAP_PIN_LIMIT; ++i) {
        const int kind = g_area_places[i].kind;
        if (kind != PLACE_KIND_CASTLE && kind != PLACE_KIND_TOWN) continue;
        const int cell = entrance_cell(i);
        // A pin with cell 0 would look like the closing row and cut the list short.
        if (cell <= 0) continue;
        std::memset(g_pins[n], 0, sizeof g_pins[n]);
        g_pins[n][0] = cell;
        // The second field is the greyed flag, so the answer is inverted: 1 from
        // is_territory_pickable gives 0, anything else gives 1. Places that cannot be picked still
        // get a pin.
        g_pins[n][1] = is_territory_pickable(c, x, k, i) == 1 ? 0 : 1;
        ++n;
    }
    std::memset(g_pins[n], 0, sizeof g_pins[n]);
    // The map opens at the place where the character stands. An id out of range, or a location
    // outside the place rows, gives start 0.
    const int here = is_character_id(c) ? get_location_place(g_characters[c].location) : 0;
    const int start = here >= 1 && here < AREA_PLACE_ROWS ? entrance_cell(here) : 0;
    const int chosen = show_world_map_screen(g_pins, start, 0);
    // Tested before chosen is used as an index into g_world_cells; a cancelled map ends here as
    // well.
    if (chosen < 1 || chosen > WORLD_CELL_LAST) return 0;
    int map = 0, kind = 0, cell = 0;
    // The chosen cell is turned back into a place through its link: the map part of the link is
    // the place row. A cell without a link, or one leading outside the territory rows, counts as
    // no choice.
    decode_location(g_world_cells[chosen].link, map, kind, cell);
    if (g_world_cells[chosen].link == 0 || map < FIRST_TERRITORY_PLACE || map > LAST_TERRITORY_PLACE)
        return 0;
    return map;
}

// Rebuilds g_order_candidates from the characters whose direct master is the player; vassals of
// his vassals are left out. Those unfit for the order stay in the list but greyed, while the dead,
// inactive, template and temporary ones are skipped altogether.
int choose_order_recipient(int kind, ListState& state) {
    int n = 0;
    for (int i = 1; i <= CHARACTER_LAST && n < CHARACTER_LIST_CAPACITY; ++i) {
        if (i == OFFICER_STAND_IN_ID || i == g_player) continue;
        const CharacterRecord& ch = g_characters[i];
        if (ch.state <= 0 || g_character_stats[i].current_hp <= 0) continue;
        if (ch.kind == CHARACTER_KIND_TEMPLATE || ch.kind == CHARACTER_KIND_TEMPORARY) continue;
        if (character_master(ch) != g_player) continue;
        const int job = character_job(ch);
        int greyed = 0;
        // A lord's post needs at least RANK_KNIGHT and the job of officer or soldier; a knight who
        // already leads a corps is greyed here but is open to a grant.
        if (kind == 0)
            greyed = character_rank(ch) < RANK_KNIGHT || (job != JOB_OFFICER && job != JOB_SOLDIER);
        if (kind == 1) greyed = job != JOB_CORPS_LEADER;
        g_order_candidates[n++] = ListEntry{i, greyed};
    }
    // The closing row is written at index n, which can equal CHARACTER_LIST_CAPACITY, so the array
    // must hold one row beyond that capacity.
    g_order_candidates[n] = ListEntry{0, 0};
    return show_order_candidates(state, SORT_RANK);
}

// Alternates between the map and the policy menu. Cancelling the menu returns to the map, where
// another place can be chosen; cancelling the map ends the function.
void choose_lord_policy() {
    static char names[POLICY_ENTRIES][MENU_NAME_BYTES];
    static char descriptions[POLICY_ENTRIES][MENU_DESCRIPTION_BYTES];
    // The menu is given all 30 entries, so each one gets a terminated text first; the three real
    // policies then replace the first of them.
    for (int k = 0; k < POLICY_ENTRIES; ++k) {
        std::snprintf(names[k], MENU_NAME_BYTES, "0");
        std::snprintf(descriptions[k], MENU_DESCRIPTION_BYTES, "0");
    }
    std::snprintf(names[0], MENU_NAME_BYTES, "内政");
    std::snprintf(descriptions[0], MENU_DESCRIPTION_BYTES,
                  "領地の内政を中心にします。防戦以外の戦争は行いません。");
    std::snprintf(names[1], MENU_NAME_BYTES, "軍備");
    std::snprintf(descriptions[1], MENU_DESCRIPTION_BYTES,
                  "領地の戦力増強を中心にします。防戦以外の戦争は行いません。");
    std::snprintf(names[2], MENU_NAME_BYTES, "戦争");
    std::snprintf(descriptions[2], MENU_DESCRIPTION_BYTES, "近隣の敵国領地を占領を狙います。");
    while (true) {
        const int place = choose_territory_for_order(g_player, 0, TERRITORY_PICK_POLICY);
        if (place == 0) return;
        const int c =
            choose_from_menu("方針選択", names, descriptions, POLICY_ENTRIES, -1, -1, &g_policy_cursor);
        // Menu choices count from 1 and policies from 0: choosing "戦争" returns 3 and stores 2. A
        // cancel or one of the filler entries falls outside 1..3 and changes nothing.
        if (c >= 1 && c <= 3) set_lord_policy(place, c - 1);
        Sleep(1);
        if (g_quit_requested == 1 || g_close_menus == 1) return;
    }
}

void show_territory_management_screen(int official) {
    int counts[TERRITORY_COUNT_SLOTS];
    int cursor = 0, step = 0, shown = -1;
    ListState list{};
    // Kept outside the frame loop, so the same list state serves successive recipient choices.
    list.column_set = 1;
    list.subject = g_player;
    count_faction_territories(counts, g_player);
    const int post = character_job(g_characters[g_player]);
    // Decides the third button and whether the fourth is enabled: a monarch grants and
    // confiscates, whereas others can return land and have confiscation greyed.
    const bool monarch = post == JOB_MONARCH;
    char text[128];
    FrameLoop frame{FRAME_SLEEP_SHORT};
    while (begin_frame(frame)) {
        // The last number of each button is the talk situation the official speaks about while the
        // cursor is on it. The order of the rows must match the cases of the switch below.
        const OrderButton buttons[BUTTONS] = {{272, "任命", 0, 172},
                                              {342, "解任", 0, 175},
                                              {412, monarch ? "付与" : "返上", 0, monarch ? 177 : 178},
                                              {482, "没収", monarch ? 0 : 1, 176},
                                              {552, "移転", 0, 173},
                                              {622, "方針", 0, 198},
                                              {692, "戻る", 0, 0}};
        // Uses the cursor left by the previous frame's input and must come before
        // show_talk_window, which draws the step set here.
        step_talk(buttons[cursor].situation, shown, step);
        const int hover = draw_order_buttons(buttons, BUTTONS, cursor);
        draw_window(-1, 409, 303, 205, 60);
        draw_bar(-1, -1, -1, 419, 311, 185, 18);
        draw_text(424, 313, "領地整理", 255, 255, 255, g_font_main);
        draw_text(424, 338, "管轄", 255, 255, 255, g_font_main);
        std::snprintf(text, sizeof text, "%d", counts[TERRITORY_COUNT_JURISDICTION]);
        draw_text(474, 338, text, 255, 255, 255, g_font_main);
        draw_text(514, 338, "未配属", 255, 255, 255, g_font_main);
        std::snprintf(text, sizeof text, "%d", counts[TERRITORY_COUNT_UNASSIGNED]);
        draw_text(564, 338, text, 255, 255, 255, g_font_main);
        show_talk_window(official, g_player, buttons[cursor].situation, step);
        end_frame();

        const int pressed = read_order_input(hover, BUTTONS, cursor);
        if (pressed == -2) return;
        // Leaving and a refused confiscation have sounds of their own, so the confirm sound is
        // held back for them.
        if (pressed >= 0 && pressed != 6 && !(pressed == 3 && !monarch)) play_se(SE_CONFIRM, SE_MODE_NORMAL);
        switch (pressed) {
            case 0:
                // Repeats so that several lords can be appointed in a row. Cancelling the
                // recipient or answering no leads back to the map; cancelling the map leads back
                // to the buttons.
                while (g_quit_requested == 0) {
                    const int p = choose_territory_for_order(g_player, 0, TERRITORY_PICK_APPOINT);
                    if (p == 0) break;
                    const int c = choose_order_recipient(0, list);
                    if (c > 0) {
                        compose_message(text, "%sを%sの領主に任命しますか？", command_name(c),
                                        name_of_place(p));
                        if (ask_yes_no(text, 0) == 1) {
                            apply_lord_appointment(LORD_ORDER_APPOINT, g_player, c, p, 0);
                            count_faction_territories(counts, g_player);
                        }
                    }
                    Sleep(PAUSE_MS);
                }
                break;
            case 1: {
                const int p = choose_territory_for_order(g_player, 0, TERRITORY_PICK_DISMISS);
                if (p > 0 && ask_yes_no("この領主を解任しますか？", 1) == 1) {
                    // The order names the person as well as the place, so the present lord is read
                    // from the place row before the order changes it.
                    apply_lord_appointment(LORD_ORDER_DISMISS, g_player, g_area_places[p].lord, p, 0);
                    count_faction_territories(counts, g_player);
                }
                break;
            }
            case 2:
                if (monarch) {
                    while (g_quit_requested == 0) {
                        const int p = choose_territory_for_order(g_player, 0, TERRITORY_PICK_GRANT);
                        if (p == 0) break;
                        // Recipients of kind 1: a grant goes to a corps leader, unlike the lord's
                        // post of the first button.
                        const int c = choose_order_recipient(1, list);
                        if (c > 0) {
                            compose_message(text, "%sに%sを与えますか？", command_name(c), name_of_place(p));
                            if (ask_yes_no(text, 1) == 1) {
                                apply_territory_transfer(g_player, c, p, TRANSFER_GRANT, 0);
                                count_faction_territories(counts, g_player);
                            }
                        }
                        Sleep(PAUSE_MS);
                    }
                } else {
                    const int p = choose_territory_for_order(g_player, 0, TERRITORY_PICK_RETURN);
                    if (p > 0 && ask_yes_no("この領地を君主に返還しますか？", 1) == 1) {
                        // A return is a transfer whose recipient is fixed, the ruler of the
                        // player's force, so no recipient list is shown.
                        apply_territory_transfer(g_player, get_force_ruler(g_player), p, TRANSFER_RETURN, 0);
                        count_faction_territories(counts, g_player);
                    }
                }
                break;
            case 3:
                if (!monarch) {
                    play_se(SE_REFUSED, SE_MODE_NORMAL);
                } else {
                    const int p = choose_territory_for_order(g_player, 0, TERRITORY_PICK_CONFISCATE);
                    if (p > 0 && ask_yes_no("この領地を没収し直轄領にしますか？", 1) == 1) {
                        // Confiscation goes through the lord appointment orders, not through a
                        // transfer: the place comes under direct rule and the present lord is
                        // passed as the person concerned.
                        apply_lord_appointment(LORD_ORDER_DIRECT_RULE, g_player, g_area_places[p].lord, p, 0);
                        count_faction_territories(counts, g_player);
                    }
                }
                break;
            case 4:
                while (g_quit_requested == 0) {
                    const int from = choose_territory_for_order(g_player, 0, TERRITORY_PICK_MOVE);
                    if (from == 0) break;
                    // The second map leaves out the place just chosen, so a seat cannot be moved
                    // onto itself. Cancelling here returns to the first map.
                    const int to = choose_territory_for_order(g_player, from, TERRITORY_PICK_MOVE);
                    if (to > 0) {
                        const int mover = g_area_places[from].lord;
                        compose_message(text, "%sを%sへ移転させますか？", command_name(mover),
                                        name_of_place(to));
                        if (ask_yes_no(text, 1) == 1) {
                            apply_territory_transfer(g_player, mover, to, TRANSFER_MOVE_SEAT, 0);
                            count_faction_territories(counts, g_player);
                        }
                    }
                    Sleep(PAUSE_MS);
                }
                break;
            case 5: choose_lord_policy(); break;
            case 6: play_se(SE_CANCEL, SE_MODE_NORMAL); return;
            default: break;
        }
        // Reached after each order. An order or one of its screens may have changed the scene or
        // asked for the menus to close, and then no further frame may be drawn.
        if (g_scene != SCENE_FIELD || g_quit_requested == 1 || g_close_menus == 1) return;
    }
}
