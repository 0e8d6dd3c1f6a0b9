/*
 * Runs the field one frame at a time until the scene changes or the program quits. A frame of
 * run_field_scene draws first, which also finds what the mouse is over, then handles mouse
 * commands, character steps, the act key and key commands, and last moves the camera and the
 * clock. Extra world steps follow for fast forward, then the test for a wiped-out party.
 * run_field_frames is a smaller loop for pauses, such as those in enter_location, with fewer
 * panels and no menus.
 */
#include "field/scene/field_loop.h"

#include "battle/field_hud.h"
#include "characters/character_sheet.h"
#include "field/scene/camera.h"
#include "field/scene/cell_labels.h"
#include "field/scene/contact.h"
#include "field/scene/field_debug_keys.h"
#include "field/scene/field_menus.h"
#include "field/model/location.h"
#include "field/scene/map_changes.h"
#include "field/scene/minimaps.h"
#include "field/scene/movement.h"
#include "field/scene/passing_time.h"
#include "field/model/place_hierarchy.h"
#include "field/model/places.h"
#include "field/scene/world_clock.h"
#include "government/territory_economy.h"
#include "kit.h"
#include "shell/boxes.h"
#include "shell/draw.h"
#include "shell/frame.h"
#include "shell/input.h"
#include "shell/message_log.h"
#include "shell/settings.h"
#include "shell/sound_effects.h"
#include "shell/run_state.h"
#include "shell/scene_background.h"
#include "shell/window_frames.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/talk.h"
#include "talk/task_hud.h"
#include "world_ai/daily_routine.h"
#include "world_ai/movement.h"
#include "world_ai/npc_ai.h"
#include "world_ai/shopping_trips.h"

namespace {

// Falls back to row 0 when g_player is no valid row, so readers never index outside the table.
const CharacterRecord& player_row() { return g_characters[is_character_row(g_player) ? g_player : 0]; }

int player_map_kind() {
    int map = 0, kind = 0, cell = 0;
    decode_location(player_row().location, map, kind, cell);
    return kind;
}

bool is_player_held() { return character_battle_hold(player_row()) != 0; }

bool is_auto_travel() { return character_activity(player_row()) == 6; }

// Refuses row 0, so the fallback row of player_row is never written.
void stop_auto_travel() {
    if (!is_character_row(g_player) || g_player == 0) return;
    CharacterRecord& p = g_characters[g_player];
    set_character_activity(p, 0);
    p.activity_target = 0;
}

void draw_minimap_for(int kind) {
    if (kind == MAP_KIND_WORLD) {
        draw_world_minimap();
    } else if (kind == MAP_KIND_AREA) {
        draw_local_minimap();
    }
}

void play_ambient_sound(int kind) {
    // The counter lets the sound start only at its 0 value, not in every frame. Only terrain kinds
    // 5, 6, 28 and 29 of the world map have it.
    if (g_clock_cycle121 != 0 || kind != MAP_KIND_WORLD) return;
    const MapCell* cell = get_location_cell(player_row().location);
    if (cell == nullptr) return;
    int terrain = get_cell_terrain_kind(*cell);
    if (terrain != 5 && terrain != 6 && terrain != 28 && terrain != 29) return;
    // Mode 2 leaves a sounding effect alone, so it never plays twice over itself.
    play_se(FIELD_AMBIENT_SOUND, SE_MODE_LET_SOUND);
}

void draw_auto_travel_badge() {
    draw_bar(6, 60, 255255255, 10, 600, 78, 30);
    // The glow rises from 100 at counter 0 to 195 at 19, is 200 at 20 and fades to 0 at 120.
    int alpha = g_anim_counter < 20 ? g_anim_counter * 5 + 100 : (120 - g_anim_counter) * 2;
    draw_bar(5, alpha, 255055055, 10, 600, 78, 30);
    DrawStringToHandle(28, 605, "Auto", GetColor(255, 255, 255), g_font_large);
    const CharacterRecord& p = player_row();
    // Drawing the badge also ends the travel, at hunger 400 or sleepiness 300, so leaving the
    // badge out would let the party walk on past these limits.
    if (character_hunger(p) >= 400 || character_sleepiness(p) >= 300) stop_auto_travel();
}

// A key or pad command opening a screen gives the keyboard the cursor and (except rest
// by T) stops the walk the player set going.
void open_screen_prepare(bool clear_auto_walk) {
    g_mouse_idle = 1;
    if (clear_auto_walk) g_auto_walk = 0;
}

// A mouse command opening a screen stops the walk too, but leaves the cursor with the
// mouse that chose it.
void open_screen_by_mouse() { g_auto_walk = 0; }

// A right click cancels auto travel if it is on and opens the party menu only otherwise. hover
// comes from the panels drawn in the same frame; at 0 the left click is not read here.
void run_mouse_commands(int hover, bool auto_travel) {
    if (mouse_clicked(MOUSE_RIGHT)) {
        if (auto_travel) {
            play_se(SE_CANCEL, SE_MODE_NORMAL);
            stop_auto_travel();
        } else {
            open_screen_by_mouse();
            play_se(SE_CONFIRM, SE_MODE_NORMAL);
            run_party_command_menu();
        }
    }
    if (g_quit_requested != 0) return;
    if (hover >= 1 && mouse_clicked(MOUSE_LEFT)) {
        // Remembered before a screen opens, so the pointer can return to where it was, unless a
        // setting forbids it or the keyboard has the cursor.
        int mx = g_mouse_x, my = g_mouse_y;
        if (hover >= HOVER_PARTY_MEMBER && hover < HOVER_PARTY_MEMBER + 10) {
            open_screen_by_mouse();
            play_se(SE_CONFIRM, SE_MODE_NORMAL);
            int leader = player_row().party;
            int member = is_character_row(leader) ? g_parties[leader].members[hover - HOVER_PARTY_MEMBER] : 0;
            if (member > 0 && is_character_row(member)) show_character_sheet(member);
        } else if (hover == HOVER_LOG_PANEL) {
            open_screen_by_mouse();
            play_se(SE_CONFIRM, SE_MODE_NORMAL);
            show_message_log();
        }
        if (g_settings[SETTING_NO_POINTER_MOVE] != 1 && g_mouse_idle == 0) SetMousePoint(mx, my);
    }
}

// The key and pad commands; false when the program quits during one of them.
bool run_key_commands(bool auto_travel) {
    // During auto travel these keys only stop it; none of them opens a screen until a later frame.
    if (auto_travel) {
        bool stop = key_pressed(KEYREC_SPACE, PRESS_ONCE) || key_pressed(KEYREC_RETURN, PRESS_ONCE) ||
                    key_pressed(KEYREC_F, PRESS_ONCE) || key_pressed(KEYREC_ESCAPE, PRESS_ONCE) ||
                    key_pressed(KEYREC_E, PRESS_ONCE) || pad_pressed(PRESS_ONCE, PAD_START) ||
                    pad_pressed(PRESS_ONCE, PAD_A) || pad_pressed(PRESS_ONCE, PAD_B);
        if (stop) {
            play_se(SE_CANCEL, SE_MODE_NORMAL);
            stop_auto_travel();
            g_auto_walk = 0;
        }
        return g_quit_requested == 0;
    }
    if (key_pressed(KEYREC_SPACE, PRESS_ONCE)) {
        open_screen_prepare(true);
        play_se(SE_CONFIRM, SE_MODE_NORMAL);
        run_party_command_menu();
    }
    // The program may quit while a screen is open, so this is tested after each command, before
    // the next can open another screen.
    if (g_quit_requested != 0) return false;
    if (key_pressed(KEYREC_Q, PRESS_ONCE)) {
        open_screen_prepare(true);
        play_se(SE_CONFIRM, SE_MODE_NORMAL);
        show_player_task_list();
    }
    if (g_quit_requested != 0) return false;
    if (key_pressed(KEYREC_T, PRESS_ONCE)) {
        open_screen_prepare(false);
        take_rest();
    }
    if (g_quit_requested != 0) return false;
    if (pad_pressed(PRESS_ONCE, PAD_BACK)) {
        open_screen_prepare(true);
        take_rest();
    }
    if (g_quit_requested != 0) return false;
    if (pad_pressed(PRESS_ONCE, PAD_Y)) {
        open_screen_prepare(true);
        play_se(SE_CONFIRM, SE_MODE_NORMAL);
        run_party_command_menu();
    }
    if (g_quit_requested != 0) return false;
    if (key_pressed(KEYREC_ESCAPE, PRESS_ONCE)) {
        open_screen_prepare(true);
        play_se(SE_CONFIRM, SE_MODE_NORMAL);
        run_system_menu();
    }
    if (g_quit_requested != 0) return false;
    if (pad_pressed(PRESS_ONCE, PAD_START)) {
        open_screen_prepare(true);
        play_se(SE_CONFIRM, SE_MODE_NORMAL);
        run_system_menu();
    }
    if (g_quit_requested != 0) return false;
    if (key_pressed(KEYREC_M, PRESS_ONCE)) {
        open_screen_prepare(true);
        play_se(SE_CONFIRM, SE_MODE_NORMAL);
        run_map_screens();
    }
    if (g_quit_requested != 0) return false;
    // BACK is bound to rest too: the map screens open only on a fresh press seen here.
    if (pad_pressed(PRESS_ONCE, PAD_BACK)) {
        open_screen_prepare(true);
        play_se(SE_CONFIRM, SE_MODE_NORMAL);
        run_map_screens();
    }
    if (g_quit_requested != 0) return false;
    if (pad_pressed(PRESS_ONCE, PAD_LTHUMB)) {
        open_screen_prepare(true);
        play_se(SE_CONFIRM, SE_MODE_NORMAL);
        run_map_screens();
    }
    if (g_quit_requested != 0) return false;
    // Pressing V ends the automatic walk; holding it is fast forward in run_field_scene.
    if (key_pressed(KEYREC_V, PRESS_ONCE)) g_auto_walk = 0;
    if (pad_pressed(PRESS_ONCE, PAD_RTHUMB)) g_auto_walk = 0;
    return true;
}

// Mode 0 is the live field; mode 1 leaves out the cell labels and the task lines. h is handed from
// panel to panel, and its final value says what the mouse is over. hover may be null.
void draw_field_panels(int kind, int mode, int* hover) {
    draw_scene_background();
    if (mode == 0) draw_cell_labels();
    int h = draw_party_status_boxes(mode, 0);
    draw_player_status_panel(&h);
    if (mode == 0) draw_task_hud(&h);
    draw_minimap_for(kind);
    if (mode == 0 && h >= HOVER_QUEST_LINE && h < HOVER_QUEST_LINE + 10) {
        draw_task_details(g_player_task_list[h - HOVER_QUEST_LINE], 5, 101);
    }
    if (hover != nullptr) *hover = h;
}

}  // namespace

// Counts the world steps of one frame, the normal one included. Fast auto travel gives 1 +
// FAST_FORWARD_STEPS whatever is held; otherwise V and pad X add up, so both together give 1 + 2 *
// FAST_FORWARD_STEPS.
int get_field_frame_ticks(int auto_travel, int v_held, int pad_x_held) {
    int ticks = 1;
    if (auto_travel != 0 && g_settings[SETTING_AUTO_MOVE_FAST] == 1) return ticks + FAST_FORWARD_STEPS;
    if (v_held != 0) ticks += FAST_FORWARD_STEPS;
    if (pad_x_held != 0) ticks += FAST_FORWARD_STEPS;
    return ticks;
}

// Keeps the order of the normal frame, without step input or commands, so a fast-forward tick
// moves the world just as a drawn frame does.
void run_world_step() {
    tick_npc_ai();
    step_map_actors();
    settle_moving_characters();
    advance_world_clock();
}

void run_field_scene() {
    recompute_territory_economy();
    g_close_menus = 0;
    FrameLoop frame{FRAME_SLEEP_SHORT};
    while (begin_frame(frame)) {
        // The frame's values, fixed here for the whole frame: auto travel stopping during
        // the frame (by the badge's hunger test or a command) takes effect from the next
        // one, so step input, the command table and fast forward agree with each other.
        int kind = player_map_kind();
        const bool held = is_player_held();
        const bool auto_travel = is_auto_travel();
        g_world_map_view[0] = -1;
        g_world_map_view[1] = -1;
        g_stop_pass_time = 0;

        play_ambient_sound(kind);
        int hover = 0;
        draw_field_panels(kind, 0, &hover);
        if (auto_travel) draw_auto_travel_badge();
        end_frame();

        // A player held in a battle gets no commands, steps or act key, while the world and its
        // clock go on.
        if (!held) run_mouse_commands(hover, auto_travel);
        if (g_quit_requested != 0) return;
        tick_npc_ai();
        if (!auto_travel && !held) read_step_input(kind);
        step_map_actors();
        settle_moving_characters();

        if (!held) {
            act_ahead();
            if (g_quit_requested != 0) return;
            // The act key or a command may have taken the player to another kind of map, and the
            // camera below needs the current one.
            kind = player_map_kind();
            if (!run_key_commands(auto_travel)) return;
            kind = player_map_kind();
        }
        center_camera_on(g_player, kind);
        clamp_camera();
        advance_world_clock();

        int ticks = get_field_frame_ticks(auto_travel ? 1 : 0, key_pressed(KEYREC_V, PRESS_EVERY_FRAME),
                                          pad_pressed(PRESS_EVERY_FRAME, PAD_X));
        if (ticks > 1) {
            // The fast-forward ticks of one frame share the gathered home-meal seats, linking
            // maps and lodgings.
            const MealSeatScope meal_seats;
            const ShopStockScope shop_stocks;
            const LinkingMapScope linking_maps;
            const LodgingIndexScope lodgings;
            // Starts at 1 because the frame has already done one step above.
            for (int k = 1; k < ticks; ++k) run_world_step();
        }

        // Tested after the fast-forward steps, so a party that falls during them is noticed in
        // this frame.
        if (check_party_wiped_out() == 1) {
            g_scene = SCENE_GAME_OVER;
            return;
        }
        handle_field_debug_keys();
        // A request to close menus lasts no longer than the frame it was made in.
        g_close_menus = 0;
        if (g_scene != SCENE_FIELD || g_quit_requested != 0) return;
    }
}

// One member with HP left is enough to go on. Nothing is decided while the player is held in a
// battle or on a march, and when the game is already over it answers 1 without showing the notice
// again.
int check_party_wiped_out() {
    if (g_scene == SCENE_GAME_OVER) return 1;
    const CharacterRecord& p = player_row();
    if (character_battle_hold(p) != 0 || character_march_kind(p) != 0) return 0;
    int leader = p.party;
    if (leader > 0 && is_character_row(leader)) {
        for (int slot = 0; slot < PARTY_SLOTS; ++slot) {
            int m = g_parties[leader].members[slot];
            if (m > 0 && is_character_row(m) && g_character_stats[m].current_hp > 0) return 0;
        }
    } else if (g_character_stats[is_character_row(g_player) ? g_player : 0].current_hp > 0) {
        // A player without a party row counts alone.
        return 0;
    }
    show_notice("全滅…。", BOX_BACKGROUND_FROZEN);
    return 1;
}

// Answers 1 when a key, right click or pad A cut the pause short, and 0 when the frames ran out,
// the scene is not the field or the program quits. A press is read after drawing, so at least one
// frame is seen.
int run_field_frames(int frames, int dim, int freeze) {
    FrameLoop frame{FRAME_SLEEP_SHORT};
    for (int n = 0; n < frames; ++n) {
        if (g_scene != SCENE_FIELD) return 0;
        if (!begin_frame(frame)) return 0;
        draw_field_panels(player_map_kind(), 1, nullptr);
        if (dim == 1) {
            draw_filled_box(70, DX_BLENDMODE_SUB, 0, 0, 1024, 768, GetColor(255, 255, 255));
        }
        end_frame();
        // Without freeze the characters keep moving, but advance_world_clock is not called, so
        // these frames do not advance the world clock.
        if (freeze == 0) {
            tick_npc_ai();
            step_map_actors();
            settle_moving_characters();
        }
        clamp_camera();
        if (mouse_clicked(MOUSE_RIGHT) || key_pressed(KEYREC_SPACE, PRESS_ONCE) ||
            key_pressed(KEYREC_F, PRESS_ONCE) || key_pressed(KEYREC_ESCAPE, PRESS_ONCE) ||
            key_pressed(KEYREC_E, PRESS_ONCE) || pad_pressed(PRESS_ONCE, PAD_A)) {
            return 1;
        }
    }
    return 0;
}
