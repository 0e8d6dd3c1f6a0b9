/*
 * Runs a modal screen for one character: a loop that draws the panels each frame, works out which
 * commands apply at the cursor, and then reads input. One cursor number covers trait, art and
 * equipment places, and range tests turn it back into a slot of the matching table. The flags
 * worked out while drawing decide both which buttons appear and which keys act, so input is
 * handled only after the frame is finished. Traits, arts and equipment are changed directly in the
 * global tables, and the next frame shows the result. Nested screens report back through
 * g_close_menus and g_quit_requested, which the loop tests after running them.
 */
#include "characters/character_sheet.h"

#include "characters/battle_unit_panel.h"
#include "characters/derived_stats.h"
#include "characters/sheet_panels.h"
#include "characters/sprites.h"
#include "frontend/appearance_editor.h"
#include "frontend/dialogue_editor.h"
#include "frontend/registry.h"
#include "items/art_improvement.h"
#include "items/arts.h"
#include "items/equipping.h"
#include "items/gold_transfer.h"
#include "items/item_panels.h"
#include "items/own_items.h"
#include "shell/boxes.h"
#include "shell/draw.h"
#include "shell/frame.h"
#include "shell/input.h"
#include "shell/run_state.h"
#include "shell/scene_background.h"
#include "shell/settings.h"
#include "shell/sound_effects.h"
#include "shell/window_frames.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/items.h"

namespace {

constexpr int DEBUG_KEYS_SWITCH = 1;
constexpr int SE_SEALED = 71;
constexpr int ITEM_LOCK_FIXED = 2;  // lock digit of an item that may not be taken off
constexpr int OWN_ITEMS_CHOOSE_FOR_SLOT = 1;

// The three place tests split the cursor range without overlap, and a cursor outside it passes
// none of them. Commands that share a key rely on this: at most one test holds at a time.
bool is_trait_place(int cursor) { return cursor >= 0 && cursor < SHEET_CURSOR_FIRST_ART; }
bool is_art_place(int cursor) {
    return cursor >= SHEET_CURSOR_FIRST_ART && cursor < SHEET_CURSOR_FIRST_EQUIPMENT;
}
bool is_equipment_place(int cursor) {
    return cursor >= SHEET_CURSOR_FIRST_EQUIPMENT && cursor < SHEET_CURSOR_PLACES;
}

// Row 0 means no item, so it fails here although it is a valid array index.
bool is_item(int item) { return item >= 1 && item < ITEM_ROWS; }

// Gives 0 for a bad slot, an empty slot or a number outside the item table, so callers need only
// test for a result above 0 before indexing g_items.
int equipped_item(int character, int slot) {
    if (slot < 0 || slot >= SHEET_EQUIPMENT_SLOTS) return 0;
    const int item = g_characters[character].equipment[slot];
    return is_item(item) ? item : 0;
}

// The points share one packed word with other data, so the word must not be compared or changed as
// a plain count.
int art_improvement_points(const ArtRecord& a) { return millions_part(a.level_uses); }

bool debug_keys() { return g_developer_switches[DEBUG_KEYS_SWITCH] != 0; }

// The setting selects only the label. Keyboard and pad both keep working whichever one is shown.
void draw_command_button(int x, int y, int w, const char* keys, const char* pad) {
    draw_window(-1, x, y, w, 35);
    draw_text(x + 10, y + 10, g_settings[SETTING_PAD_HELP] == SETTING_PAD_HELP_PAD ? pad : keys, 255, 255,
              255, g_font_main);
}

// The step of the cursor keys this frame: the last input that fires wins. Every input that
// fires plays the cursor sound and hands the cursor to the keyboard.
int read_cursor_step() {
    // Later tests overwrite earlier ones: right Shift beats left Shift, and the pad button beats
    // both.
    int mode = PRESS_REPEAT;
    if (key_pressed(KEYREC_LSHIFT, PRESS_HELD) == 1) mode = PRESS_EVERY_FRAME;
    if (key_pressed(KEYREC_RSHIFT, PRESS_HELD) == 1) mode = PRESS_ONCE;
    if (pad_pressed(PRESS_HELD, PAD_X) == 1) mode = PRESS_EVERY_FRAME;
    struct Input {
        bool pad;
        int record;
        int step;
    };
    static constexpr Input INPUTS[] = {
        {false, KEYREC_UP, -1},       {false, KEYREC_DOWN, 1},    {false, KEYREC_LEFT, -10},
        {false, KEYREC_RIGHT, 10},    {false, KEYREC_W, -1},      {false, KEYREC_S, 1},
        {false, KEYREC_A, -10},       {false, KEYREC_D, 10},      {true, PAD_UP, -1},
        {true, PAD_DOWN, 1},          {true, PAD_LEFT, -10},      {true, PAD_RIGHT, 10},
        {true, PAD_LSTICK_UP, -1},    {true, PAD_LSTICK_DOWN, 1}, {true, PAD_LSTICK_LEFT, -10},
        {true, PAD_LSTICK_RIGHT, 10},
    };
    int step = 0;
    // The table order settles conflicts. With Up and D firing in the same frame, step becomes -1
    // and then 10, so the column changes and the row step is lost.
    for (const Input& in : INPUTS) {
        const int fired = in.pad ? pad_pressed(mode, in.record) : key_pressed(in.record, mode);
        if (fired != 1) continue;
        step = in.step;
        play_se(SE_CURSOR, SE_MODE_NORMAL);
        g_mouse_idle = 1;
    }
    return step;
}

bool command_key(int key, int pad_button) {
    return key_pressed(key, PRESS_ONCE) == 1 || pad_pressed(PRESS_ONCE, pad_button) == 1;
}

}  // namespace

// An invalid cursor restarts at 0 before the step is applied, so a cursor of 40 with step 1 gives
// 1.
int move_sheet_cursor(int cursor, int step) {
    if (cursor < 0 || cursor >= SHEET_CURSOR_PLACES) cursor = 0;
    // With only two columns, left and right do the same thing. Equipment starts at 17, so trait 3
    // goes to 20 and 20 goes back to 3. An art place has no partner row and goes to the last
    // equipment slot, 25, which leads back to 8. Adding 17 stays in range only while there are no
    // more trait slots than equipment slots.
    if (step == -10 || step == 10) {
        if (is_trait_place(cursor)) return cursor + SHEET_CURSOR_FIRST_EQUIPMENT;
        if (is_art_place(cursor)) return SHEET_CURSOR_PLACES - 1;
        return cursor - SHEET_CURSOR_FIRST_EQUIPMENT;
    }
    // The column ends are tested before the plain step, otherwise 17 would move up into the arts.
    // Here 0 wraps to 16 and 17 wraps to 25.
    if (step == -1) {
        if (cursor == 0) return SHEET_CURSOR_FIRST_EQUIPMENT - 1;
        if (cursor == SHEET_CURSOR_FIRST_EQUIPMENT) return SHEET_CURSOR_PLACES - 1;
        return cursor - 1;
    }
    if (step == 1) {
        if (cursor == SHEET_CURSOR_FIRST_EQUIPMENT - 1) return 0;
        if (cursor == SHEET_CURSOR_PLACES - 1) return SHEET_CURSOR_FIRST_EQUIPMENT;
        return cursor + 1;
    }
    // Step 0, the usual result when no key fires, ends here, so the function can be called every
    // frame.
    return cursor;
}

// Only equipment places have rules beyond the ownership test. At a trait or art place the player's
// own character always gets 0.
int is_sheet_read_only(int character, int cursor, int imported) {
    if (!is_character_id(character) || character != g_player) return 1;
    if (is_equipment_place(cursor)) {
        const int slot = cursor - SHEET_CURSOR_FIRST_EQUIPMENT;
        const int item = equipped_item(character, slot);
        // The item test comes first so that the lock of row 0 is not consulted for an empty slot.
        if (item > 0 && millions_part(g_items[item].lock) == ITEM_LOCK_FIXED) return 1;
        // Slots 0 and 1 are judged as a pair. With an item in slot 0 and nothing in slot 1, both
        // are read-only; with both empty, both are open. Slots from 2 up are unaffected.
        if (imported == 1 && slot <= 1 &&
            (equipped_item(character, 0) > 0 || equipped_item(character, 1) > 0))
            return 1;
    }
    return 0;
}

void show_character_sheet(int character) {
    if (!is_character_id(character)) return;
    CharacterRecord& c = g_characters[character];
    const int leader = c.party;
    // Wider than the read-only test: members of a party whose first member is the player may have
    // traits and arts sealed or arts improved, while their equipment stays read-only. The leader
    // id is checked before it indexes g_parties.
    const bool own_party =
        character == g_player || (is_character_id(leader) && g_parties[leader].members[0] == g_player);
    const int imported = is_imported_character(character);
    // The limits are written into the record itself, so merely opening the sheet corrects the
    // stored gold. The developer switch leaves it as it is.
    if (!debug_keys()) {
        if (c.gold < 0) c.gold = 0;
        if (c.gold > CHARACTER_GOLD_MAX) c.gold = CHARACTER_GOLD_MAX;
    }
    compute_derived_stats(character, 1);
    // Remembers whether this call built the sprites. Only then are they freed at the end; sprites
    // loaded beforehand stay for their other users.
    const bool built_here = g_sprites_loaded[character] != 1;
    if (built_here) build_character_sprites(character);

    int cursor = 0;
    // Lives outside the loop so that the own items screen gets the same list position each time it
    // is opened from this sheet.
    int list_cursor = 0;
    bool silent = false;
    FrameLoop frame;
    while (begin_frame(frame)) {
        const int read_only = is_sheet_read_only(character, cursor, imported);

        int hover = draw_modal_scene_background();
        draw_profile_panel(character);
        draw_physical_panel(character);
        draw_element_panel(character, 5, 280);
        draw_ability_panel(370, character, 5);
        draw_gold_panel(character);
        draw_force_panel(character);
        draw_location_panel(character);
        // Each panel returns 0 when nothing of its own is under the pointer, so hover keeps the
        // last non-zero answer. The panels also receive the cursor's address, so the code below
        // must read the cursor afresh.
        int h = draw_trait_slots(5, character, 230, &cursor, 0);
        if (h != 0) hover = h;
        h = draw_arts_panel(230, character, 230, &cursor, 0);
        if (h != 0) hover = h;
        h = draw_equipment_panel(5, 405, character, &cursor, 0);
        if (h != 0) hover = h;
        draw_status_effects(character, 5, 580);

        // The information box of the entry under the pointer or at the cursor.
        int trait_slot = (hover >= SHEET_HOVER_TRAIT && hover < SHEET_HOVER_TRAIT + SHEET_TRAIT_SLOTS)
                             ? hover - SHEET_HOVER_TRAIT
                             : -1;
        // The cursor outranks the pointer within the same group: pointing at trait 2 with the
        // cursor on trait 5 shows trait 5. Groups are independent, so a pointed trait and an
        // equipment item at the cursor can both have a box.
        if (is_trait_place(cursor)) trait_slot = cursor;
        if (trait_slot >= 0) draw_trait_info_box(g_traits[character][SHEET_TRAIT_INTS[trait_slot]]);
        int art = (hover >= SHEET_HOVER_ART && hover < SHEET_HOVER_ART + SHEET_ART_SLOTS)
                      ? hover - SHEET_HOVER_ART
                      : -1;
        if (is_art_place(cursor)) art = cursor - SHEET_CURSOR_FIRST_ART;
        if (art >= 0 && is_art_filled(g_arts[character][art]))
            draw_art_data_panel(230, character, g_arts[character][art], g_art_names[character][art],
                                g_art_descriptions[character][art], 400);
        int gear = (hover >= SHEET_HOVER_EQUIPMENT && hover < SHEET_HOVER_EQUIPMENT + SHEET_EQUIPMENT_SLOTS)
                       ? hover - SHEET_HOVER_EQUIPMENT
                       : -1;
        if (is_equipment_place(cursor)) gear = cursor - SHEET_CURSOR_FIRST_EQUIPMENT;
        const int gear_item = gear >= 0 ? equipped_item(character, gear) : 0;
        if (gear_item > 0)
            draw_item_summary(g_item_names[gear_item], g_item_descriptions[gear_item], gear_item, 230, 400);

        // Command buttons of what applies at the cursor.
        const int trait_at_cursor =
            is_trait_place(cursor) ? g_traits[character][SHEET_TRAIT_INTS[cursor]] : 0;
        // Null away from the art places, so each condition below tests the pointer before reading
        // through it.
        const ArtRecord* art_at_cursor =
            is_art_place(cursor) ? &g_arts[character][cursor - SHEET_CURSOR_FIRST_ART] : nullptr;
        const int item_at_cursor =
            is_equipment_place(cursor) ? equipped_item(character, cursor - SHEET_CURSOR_FIRST_EQUIPMENT) : 0;
        const bool can_seal_trait = own_party && trait_at_cursor > 0;
        const bool can_seal_art = own_party && art_at_cursor != nullptr && art_at_cursor->art_type > 0;
        const bool can_improve =
            own_party && art_at_cursor != nullptr && art_improvement_points(*art_at_cursor) > 0;
        const bool can_register = (character == 1 || character >= FIRST_GENERATED_CHARACTER) &&
                                  c.kind == CHARACTER_KIND_PERSON && imported == 0;
        const bool can_edit = character == g_player || debug_keys();
        if (can_seal_trait || can_seal_art) draw_command_button(405, 270, 75, "(X)封印", "(X)封印");
        if (can_improve) draw_command_button(485, 270, 75, "(Q)改良", "(Y)改良");
        // This button takes the same spot as the seal button. They cannot collide, because an item
        // is found only at an equipment place.
        if (item_at_cursor > 0) {
            draw_command_button(405, 270, 75, "(Q)Data", "(Y)Data");
            if (read_only == 0) draw_command_button(485, 270, 75, "(X)外す", "(X)外す");
        }
        if (can_register) draw_command_button(689, 600, 105, "(B)登録", "(Back)登録");
        if (can_edit) {
            draw_command_button(799, 600, 105, "(Z)絵変更", "(LB)絵変更");
            draw_command_button(909, 600, 105, "(C)台詞", "(RB)台詞");
        }
        end_frame();

        // Input.
        if (mouse_clicked(MOUSE_RIGHT) == 1) break;
        const bool over_gear =
            hover >= SHEET_HOVER_EQUIPMENT && hover < SHEET_HOVER_EQUIPMENT + SHEET_EQUIPMENT_SLOTS;
        // A click counts only over the equipment panel, while the keys and pad button work
        // wherever the pointer is. Either way the slot comes from the cursor, and nothing happens
        // unless it is on an equipment place.
        if ((over_gear && mouse_clicked(MOUSE_LEFT) == 1) || key_pressed(KEYREC_RETURN, PRESS_ONCE) == 1 ||
            key_pressed(KEYREC_F, PRESS_ONCE) == 1 || pad_pressed(PRESS_ONCE, PAD_B) == 1) {
            if (is_equipment_place(cursor)) {
                if (read_only == 0) {
                    play_se(SE_CONFIRM, SE_MODE_NORMAL);
                    run_own_items_screen(character, OWN_ITEMS_CHOOSE_FOR_SLOT,
                                         cursor - SHEET_CURSOR_FIRST_EQUIPMENT, 0, &list_cursor);
                } else {
                    play_se(SE_REFUSED, SE_MODE_NORMAL);
                }
            }
        }
        if (key_pressed(KEYREC_SPACE, PRESS_ONCE) == 1 || key_pressed(KEYREC_E, PRESS_ONCE) == 1 ||
            pad_pressed(PRESS_ONCE, PAD_A) == 1)
            break;
        // Leaves before the g_close_menus test below, so closing all menus from here still plays
        // the cancel sound. When another screen set the flag, silent suppresses it.
        if (key_pressed(KEYREC_ESCAPE, PRESS_ONCE) == 1 || pad_pressed(PRESS_ONCE, PAD_START) == 1) {
            g_close_menus = 1;
            break;
        }
        if (g_quit_requested == 1) break;
        if (g_close_menus == 1) {
            silent = true;
            break;
        }
        if (command_key(KEYREC_X, PAD_X)) {
            if (can_seal_trait) {
                play_se(SE_CONFIRM, SE_MODE_NORMAL);
                if (ask_yes_no("このスキルを封印しますか？", BOX_BACKGROUND_FROZEN) == 1) {
                    play_se(SE_SEALED, SE_MODE_NORMAL);
                    // Zero marks the slot as empty. The other traits are not moved up, so their
                    // slots stay as they were.
                    g_traits[character][SHEET_TRAIT_INTS[cursor]] = 0;
                }
            } else if (can_seal_art) {
                play_se(SE_CONFIRM, SE_MODE_NORMAL);
                if (ask_yes_no("このアーツを封印しますか？", BOX_BACKGROUND_FROZEN) == 1) {
                    play_se(SE_SEALED, SE_MODE_NORMAL);
                    // Name, numbers and description live in three parallel tables and are cleared
                    // together for the same slot.
                    const int slot = cursor - SHEET_CURSOR_FIRST_ART;
                    clear_art_record(g_art_names[character][slot], &g_arts[character][slot],
                                     g_art_descriptions[character][slot]);
                }
            }
        }
        if (can_improve && command_key(KEYREC_Q, PAD_Y)) {
            play_se(SE_CONFIRM, SE_MODE_NORMAL);
            run_art_improvement_screen(character, cursor - SHEET_CURSOR_FIRST_ART);
        }
        // Q and X are used again here. An item at the cursor rules out a trait or art there, so
        // one press cannot both seal and unequip.
        if (item_at_cursor > 0) {
            if (command_key(KEYREC_Q, PAD_Y)) {
                play_se(SE_CONFIRM, SE_MODE_NORMAL);
                show_item_data_screen(item_at_cursor, g_item_names[item_at_cursor],
                                      g_item_descriptions[item_at_cursor]);
            }
            if (read_only == 0 && command_key(KEYREC_X, PAD_X)) {
                play_se(SE_CONFIRM, SE_MODE_NORMAL);
                unequip_item(item_at_cursor, character);
            }
        }
        if (can_edit) {
            if (command_key(KEYREC_Z, PAD_LB)) {
                play_se(SE_CONFIRM, SE_MODE_NORMAL);
                edit_appearance(character);
            }
            if (command_key(KEYREC_C, PAD_RB)) {
                play_se(SE_CONFIRM, SE_MODE_NORMAL);
                edit_dialogue_lines(character);
            }
        }
        // Moved only after the commands that depend on the cursor, so they act on the place whose
        // buttons were just drawn.
        cursor = move_sheet_cursor(cursor, read_cursor_step());
        if (can_register && command_key(KEYREC_B, PAD_BACK)) {
            play_se(SE_CONFIRM, SE_MODE_NORMAL);
            register_character(character, 0);
        }
        // Tested again because the screens opened since the first test may have asked to quit or
        // close; without this, one more frame would be drawn.
        if (g_quit_requested == 1) break;
        if (g_close_menus == 1) {
            silent = true;
            break;
        }
    }
    // When quitting, both the sound and the extra input reading are skipped, but sprites built
    // here are still freed below.
    if (g_quit_requested != 1) {
        if (!silent) play_se(SE_CANCEL, SE_MODE_NORMAL);
        update_input();
    }
    if (built_here) free_character_sprites(character);
}
