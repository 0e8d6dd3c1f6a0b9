/*
 * Runs the lord's command desk as a modal loop. The two open functions check that the player is
 * lord of the place he stands in, stage the official and the camera, hold g_lord_menu_open at 1
 * and hide the arrow effects, then undo this once show_domain_command_menu returns. In that loop a
 * frame draws the scene, finds the hovered command, reads input and passes an accepted choice to
 * run_command. Mouse and keys share one cursor, with g_mouse_idle telling which of them leads.
 * Hover values are codes + 1, so that 0 can mean nothing.
 */
#include "government/domain_menu.h"

#include <cstdlib>

#include "battle/field_hud.h"
#include "campaigns/diplomacy.h"
#include "campaigns/diplomacy_screen.h"
#include "campaigns/sortie_setup.h"
#include "campaigns/trade.h"
#include "characters/map_actors.h"
#include "field/model/place_hierarchy.h"
#include "field/scene/field_loop.h"
#include "field/scene/map_views.h"
#include "field/scene/minimaps.h"
#include "government/aide_screen.h"
#include "government/call_up_screen.h"
#include "government/corps_leader_screen.h"
#include "government/development_orders.h"
#include "government/personnel.h"
#include "government/promotion_screen.h"
#include "government/recruitment.h"
#include "government/recruitment_screen.h"
#include "government/reward_screen.h"
#include "government/rewards.h"
#include "government/stations.h"
#include "government/territory_economy.h"
#include "government/territory_management.h"
#include "government/territory_panel.h"
#include "government/troop_management.h"
#include "items/enhancement.h"
#include "items/production.h"
#include "items/workshop.h"
#include "kit.h"
#include "shell/draw.h"
#include "shell/frame.h"
#include "shell/input.h"
#include "shell/message_log.h"
#include "shell/run_state.h"
#include "shell/scene_background.h"
#include "shell/settings.h"
#include "shell/sound_effects.h"
#include "shell/widgets.h"
#include "shell/window_frames.h"
#include "speech/talk_windows.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/government.h"
#include "state/location_code.h"
#include "state/map_objects.h"
#include "state/talk.h"
#include "talk/speech_bubbles.h"

namespace {

constexpr int IDENTITY_CASTLE_OFFICIAL = 10019;
constexpr int ARROW_EFFECT_KIND = 5;
constexpr int HOVER_MESSAGE_LOG = 99999;
constexpr int TALK_STEP_OPEN = 6;

bool is_place_row(int place) { return place >= 1 && place <= AREA_PLACE_LAST; }

// An invalid id yields 0, which is_domain_post rejects, so the menu loop ends instead of reading a
// bad row.
int post_of(int character) { return is_character_id(character) ? character_job(g_characters[character]) : 0; }

// The pointer arrows of the map are hidden while the lord works at his desk.
void set_arrow_effects_alpha(int alpha) {
    for (MapEffectRecord& e : g_map_effects)
        if (e.kind == ARROW_EFFECT_KIND) e.alpha = alpha;
}

// The place of the player's location when he is its lord, else 0; map_kind receives the
// kind of his map.
int lords_place(int player, int& map_kind) {
    if (!is_character_id(player)) return 0;
    int map = 0, cell = 0;
    // Fills map_kind before the lordship test, so a return of 0 does not mean it is untouched.
    decode_location(g_characters[player].location, map, map_kind, cell);
    const int place = get_location_place(g_characters[player].location);
    if (!is_place_row(place) || g_area_places[place].lord != player) return 0;
    return place;
}

// Only sets the goal; field frames have to run afterwards for the walk to happen. With official 0
// nothing is done, so a hall without one still opens its menu.
void walk_official_to(int official, int cell) {
    if (!is_character_id(official)) return;
    set_character_activity(g_characters[official], ACTIVITY_ROUTE);
    g_characters[official].activity_target = cell;
}

void face(int facing, int character) {
    if (is_character_id(character)) set_character_facing(facing, character);
}

// Opens the screen of a command the menu accepted.
void run_command(int code, const DomainMenuContext& context) {
    const int place = context.place;
    const int official = context.official;
    switch (code) {
        // Codes 0..5 are passed on unchanged as development orders; 43 and 44 below continue the
        // series as orders 6 and 7.
        case 0:
        case 1:
        case 2:
        case 3:
        case 4:
        case 5: show_development_order_screen(context, official, code, 0); break;
        case 6: hire_temporary_workers(place); break;
        case 10: show_recruitment_screen(context); break;
        case 11: show_promotion_screen(); break;
        case 12: show_corps_leader_screen(official); break;
        case 13: show_territory_management_screen(official); break;
        case 14: show_aide_screen(official); break;
        case 15: show_reward_screen(); break;
        case 16: show_cancel_order_screen(); break;
        case 20:
        case 21:
        case 22:
        case 23:
        case 24:
        case 25: show_diplomacy_screen(context, code - 20); break;
        case 30: show_production_screen(context.commander, place, 0, 0); break;
        case 31: show_modification_screen(place); break;
        case 32: open_visiting_merchant(place); break;
        case 33: show_trade_screen(place); break;
        case 40: show_sortie_setup(place, official, 0, 0); break;
        case 41: show_call_up_screen(place, CALL_UP_MODE_LORD); break;
        case 42: show_troop_management(context); break;
        case 43: show_development_order_screen(context, official, 6, 0); break;
        case 44: show_development_order_screen(context, official, 7, 0); break;
        // Shares the setup screen with code 40; the third argument, 1 instead of 0, tells them
        // apart.
        case 45: show_sortie_setup(place, official, 1, 0); break;
        default: break;
    }
}

// "出陣", drawn by hand as a taller panel; true while it is the hovered command.
bool draw_sortie_button(int cursor) {
    draw_panel(290, 136, DOMAIN_BUTTON_WIDTH, 42);
    // The sensitive area is smaller than the panel, which spans 290..349 by 136..177, so the
    // panel's edge does not react.
    const bool pointed =
        g_mouse_idle == 0 && g_mouse_x >= 295 && g_mouse_x <= 344 && g_mouse_y >= 141 && g_mouse_y <= 168;
    // In key mode the cursor lights the button, in mouse mode only the pointer does.
    const bool lit = pointed || (g_mouse_idle == 1 && cursor == DOMAIN_SORTIE);
    if (lit) draw_filled_box(255, 0, 304, 150, 32, 17, GetColor(255, 255, 255));
    const int t = lit ? 55 : 255;
    draw_text(304, 150, domain_command_label(DOMAIN_SORTIE), t, t, t, g_font_main);
    return lit;
}

// Draws the headers and buttons; returns the hovered command + 1 (0 none).
int draw_command_columns(int cursor, int post) {
    // Starts from the cursor in key mode and from nothing in mouse mode; the buttons receive its
    // address and their code + 1 to report.
    int hover = g_mouse_idle == 1 ? cursor + 1 : 0;
    for (int column = 0; column < DOMAIN_COLUMNS; ++column) {
        draw_bar(-1, -1, -1, domain_header_x(column), DOMAIN_HEADER_Y, 70, 24);
        draw_text(domain_header_x(column) + 20, DOMAIN_HEADER_TEXT_Y, domain_column_header(column), 255, 255,
                  255, g_font_main);
        for (int row = 0; row < domain_column_rows(column); ++row) {
            const int code = column * 10 + row;
            if (code == DOMAIN_SORTIE) continue;
            // Only the post decides the look here; a siege is applied later, when a choice is
            // confirmed.
            const int kind = domain_command_allowed(code, post) == 1 ? 0 : 1;
            draw_menu_button(255255255, domain_button_y(code), domain_command_label(code),
                             domain_button_x(column), DOMAIN_BUTTON_WIDTH, kind, &hover, code + 1, 0, 0, 0);
        }
    }
    if (draw_sortie_button(cursor) && g_mouse_idle == 0) hover = DOMAIN_SORTIE + 1;
    return hover;
}

}  // namespace

int find_hall_official(int identity) {
    for (int c = 1; c <= CHARACTER_LAST; ++c)
        if (g_characters[c].identity == identity && g_characters[c].serial == STAFF_SERIAL) return c;
    return 0;
}

void show_domain_command_menu(DomainMenuContext& context, int place, int official, int map_kind,
                              int commander) {
    // The context is filled before the checks, so the caller gets it even when an invalid place or
    // commander keeps the menu from opening.
    context.place = place;
    context.commander = commander;
    context.official = is_character_id(official) ? official : 0;
    context.map_kind = map_kind >= MAP_KIND_WORLD && map_kind <= MAP_KIND_INTERIOR ? map_kind : MAP_KIND_AREA;
    if (!is_place_row(place) || !is_character_id(commander)) return;
    recompute_territory_economy();
    int cursor = 0;
    int situation = 0;
    int step = 0;
    int keyboard_x = g_mouse_x, keyboard_y = g_mouse_y;

    FrameLoop frame{FRAME_SLEEP_SHORT};
    while (begin_frame(frame)) {
        // Read again in each frame, so a change made while a command's screen was open takes
        // effect here.
        const int post = post_of(commander);
        const int siege = g_place_economy[place].under_siege != 0 ? 1 : 0;
        draw_scene_background();
        int panel_hover = 0;
        draw_player_status_panel(&panel_hover);
        if (context.map_kind == MAP_KIND_WORLD) draw_world_minimap();
        if (context.map_kind == MAP_KIND_AREA) draw_local_minimap();
        int hover = draw_command_columns(cursor, post);
        if (panel_hover == HOVER_MESSAGE_LOG) hover = HOVER_MESSAGE_LOG;
        draw_territory_panel(place, -2, -1);
        // A siege replaces the line but leaves situation and step running, so the normal line
        // returns as soon as the siege ends.
        const int shown = siege != 0 && cursor != DOMAIN_SORTIE ? DOMAIN_SITUATION_SIEGE : situation;
        show_talk_window(context.official, commander, shown, step);
        end_frame();

        // The pointer leaving the screen hands the cursor to the keys; moving it 20 pixels
        // from where that happened hands it back.
        if (g_mouse_idle == 0 && (g_mouse_x < 0 || g_mouse_x > 1024 || g_mouse_y < 0 || g_mouse_y > 768)) {
            g_mouse_idle = 1;
            keyboard_x = g_mouse_x;
            keyboard_y = g_mouse_y;
        } else if (g_mouse_idle == 1 && std::abs(g_mouse_x - keyboard_x) + std::abs(g_mouse_y - keyboard_y) >=
                                            MOUSE_IDLE_DISTANCE) {
            // The distance is the sum of both axes, so 12 across and 8 down are enough.
            g_mouse_idle = 0;
        }

        // Tested before any confirmation, so closing wins when both arrive in one frame.
        if (read_close_input(true)) {
            play_se(SE_CANCEL, SE_MODE_NORMAL);
            return;
        }
        // -1 stands for no choice because 0 is a real command.
        int confirmed = -1;
        if (mouse_clicked(MOUSE_LEFT) == 1) {
            // Saved before the message log can open, so the pointer returns to the place of the
            // click whatever happened meanwhile.
            const int click_x = g_mouse_x, click_y = g_mouse_y;
            if (hover >= 1 && hover <= 99 && is_domain_command(hover - 1)) {
                cursor = hover - 1;
                confirmed = cursor;
            } else if (hover == HOVER_MESSAGE_LOG) {
                play_se(SE_CONFIRM, SE_MODE_NORMAL);
                show_message_log();
            }
            if (g_settings[SETTING_NO_POINTER_MOVE] == 0 && g_mouse_idle == 0)
                SetMousePoint(click_x, click_y);
        } else if (key_pressed(KEYREC_RETURN, PRESS_ONCE) == 1 || key_pressed(KEYREC_F, PRESS_ONCE) == 1 ||
                   pad_pressed(PRESS_ONCE, PAD_B) == 1) {
            confirmed = cursor;
        }
        if (confirmed >= 0) {
            // Uses the same post the buttons were drawn with in this frame. A refusal plays its
            // sound and leaves the menu open.
            if (domain_command_accepted(confirmed, post, siege) != 1) {
                play_se(SE_REFUSED, SE_MODE_NORMAL);
            } else {
                play_se(SE_CONFIRM, SE_MODE_NORMAL);
                run_command(confirmed, context);
            }
        }

        const int dy = read_vertical_step(PRESS_REPEAT);
        const int dx = read_horizontal_step(PRESS_REPEAT);
        if (dx != 0 || dy != 0) {
            cursor = move_domain_cursor(cursor, dx, dy);
            // Restarts the distance measure from here, so small jitters between key presses do not
            // add up and hand control back to the mouse.
            keyboard_x = g_mouse_x;
            keyboard_y = g_mouse_y;
        }
        // In mouse mode the hovered button overrides a key step made in the same frame.
        if (g_mouse_idle == 0 && hover >= 1 && hover <= 99 && is_domain_command(hover - 1))
            cursor = hover - 1;

        // A new command restarts the official's line at step 0; from then on step climbs by one
        // per frame and rests at 6. The starting situation 0 matches no command, so the first
        // frame takes this path too.
        const int next_situation = cursor + DOMAIN_SITUATION_BASE;
        if (next_situation != situation) {
            situation = next_situation;
            step = 0;
        } else if (step < TALK_STEP_OPEN) {
            step += 1;
        }
        clamp_camera();
        // Checked after the command has run, so an order that leaves the field, asks to close the
        // menus or costs the commander his post ends the menu in the same frame.
        if (g_scene != SCENE_FIELD || g_quit_requested == 1 || g_close_menus == 1 ||
            is_domain_post(post_of(commander)) != 1)
            return;
    }
}

void open_town_command_menu() {
    const int player = g_player;
    int map_kind = 0;
    const int place = lords_place(player, map_kind);
    // Leaves before anything is changed, so there is nothing to restore.
    if (place == 0) return;
    g_lord_menu_open = 1;
    set_arrow_effects_alpha(0);
    center_camera_on(player, map_kind == MAP_KIND_WORLD ? 0 : 1);
    const int official = find_hall_official(IDENTITY_TOWN_OFFICIAL);
    face(FACING_UP, official);
    DomainMenuContext context{};
    show_domain_command_menu(context, place, official, map_kind, player);
    // Undoes the staging: the official turns away, the arrows return to full alpha and the flag
    // drops last.
    face(FACING_LEFT, official);
    set_arrow_effects_alpha(255);
    g_lord_menu_open = 0;
}

void open_castle_command_menu() {
    const int player = g_player;
    int map_kind = 0;
    const int place = lords_place(player, map_kind);
    if (place == 0) return;
    g_lord_menu_open = 1;
    set_arrow_effects_alpha(0);
    face(FACING_DOWN, player);
    center_camera_on(player, map_kind == MAP_KIND_WORLD ? 0 : 1);
    const int official = find_hall_official(IDENTITY_CASTLE_OFFICIAL);
    // Sets him walking now, so the sigh and the field frames below cover his approach.
    walk_official_to(official, CASTLE_OFFICIAL_WALK_CELL);
    // The row helper leaves row 0 alone when no bubble could be shown.
    const int sigh = add_speech_bubble(player, 0, "ふーっ。", 0, -1, 0);
    set_speech_bubble_lifetime(sigh, CASTLE_SIGH_LIFETIME);
    // Lets the field advance before the modal loop takes over; only then is the official's facing
    // set.
    run_field_frames(CASTLE_SIGH_FRAMES, 0, 0);
    face(FACING_UP, official);
    DomainMenuContext context{};
    show_domain_command_menu(context, place, official, map_kind, player);
    set_arrow_effects_alpha(255);
    walk_official_to(official, CASTLE_OFFICIAL_POST_CELL);
    run_field_frames(1, 0, 0);
    face(FACING_RIGHT, official);
    g_lord_menu_open = 0;
}
