/*
 * Lets the player pick a garrison unit from a list and promote, train or dismiss it on a screen of
 * its own. show_troop_management refills and sorts the list on each turn, since the unit screen
 * may have changed or removed a unit. The unit screen draws a frame, then reads input, and works
 * on the shared unit table through the rules and unit functions. Its panels need a character, so a
 * temporary one is created from the unit's type and level and made again after each change.
 * g_close_menus and g_quit_requested end both loops.
 */
#include "government/troop_management.h"

#include <cstdio>
#include <cstring>

#include "battle/field_hud.h"
#include "characters/character_tables.h"
#include "characters/creatures.h"
#include "characters/sheet_panels.h"
#include "field/model/places.h"
#include "field/scene/list_common.h"
#include "field/scene/minimaps.h"
#include "field/scene/soldier_list.h"
#include "government/call_up_screen.h"
#include "government/soldier_units.h"
#include "government/store_lists.h"
#include "government/territory_economy.h"
#include "items/art_improvement.h"
#include "kit.h"
#include "shell/boxes.h"
#include "shell/draw.h"
#include "shell/frame.h"
#include "shell/input.h"
#include "shell/message_log.h"
#include "shell/run_state.h"
#include "shell/scene_background.h"
#include "shell/sound_effects.h"
#include "shell/widgets.h"
#include "shell/window_frames.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/government.h"

namespace {

constexpr int SE_SHORTFALL = 96;
constexpr int SE_DISMISSED = 79;
constexpr int BUTTON_PROMOTE = 0;
constexpr int BUTTON_TRAIN = 1;
constexpr int BUTTON_DISMISS = 2;
constexpr int BUTTON_X = 140;
constexpr int BUTTON_W = 100;

// Indexed by the button number, so the order must follow the BUTTON_ constants.
constexpr const char* BUTTON_HELP[3] = {"上位の兵科に昇格します。", "LVを上昇させます。",
                                        "この兵を解雇します。"};

bool is_unit_row(int unit) { return unit >= 1 && unit <= SOLDIER_UNIT_LAST; }
bool is_garrison_place(int place) { return place >= GARRISON_FIRST_PLACE && place <= GARRISON_LAST_PLACE; }

// The character made from a unit's type and level for the panels of the unit screen. It is
// erased whenever it is remade and when the screen is left, whichever way; a creation that
// found no free row leaves 0 (the panels then show an empty character), and row 0 is never
// erased.
class TemporaryCharacter {
  public:
    ~TemporaryCharacter() { erase(); }
    // Takes a snapshot of the unit's type and level, so it must be called again after either
    // changes. The old character goes first, which frees its row before a new one is requested.
    void make_from(int unit) {
        erase();
        if (!is_unit_row(unit) || g_soldier_units[unit].type_owner == 0) return;
        const SoldierUnitRecord& u = g_soldier_units[unit];
        id_ = create_character_from_unit_type(soldier_unit_type(u), soldier_unit_level(u));
        if (id_ < 0) id_ = 0;
    }
    void erase() {
        if (id_ > 0) erase_character(id_);
        id_ = 0;
    }
    int id() const { return id_; }

  private:
    int id_ = 0;
};

// Gives 0 for a row outside the table, which callers treat as no type.
int unit_type_of(int unit) { return is_unit_row(unit) ? soldier_unit_type(g_soldier_units[unit]) : 0; }

void draw_label_value(const char* label, int value, int y) {
    draw_text(260, y, label, 255, 255, 255, g_font_main);
    draw_number_at(value, 300, y, 255, 255, 255, g_font_main);
}

void draw_training_cost(int place, int unit_type) {
    const bool valid = place >= 1 && place <= AREA_PLACE_LAST;
    // Costs are written as needed(held): a cost of 40 against 1200 Gold reads "40(1200)". A place
    // outside the table shows 0 held.
    char text[64];
    draw_window(-1, 245, 401, 340, 50);
    draw_text(255, 411, "Gold", 255, 255, 255, g_font_main);
    std::snprintf(text, sizeof text, "%d(%d)", train_gold_cost(unit_type),
                  valid ? g_area_places[place].gold : 0);
    draw_text(260, 426, text, 255, 255, 255, g_font_main);
    draw_text(405, 411, "Res", 255, 255, 255, g_font_main);
    std::snprintf(text, sizeof text, "%d(%d)", TROOP_RESOURCE_COST, valid ? get_place_resource(place) : 0);
    draw_text(410, 426, text, 255, 255, 255, g_font_main);
}

// "解雇", drawn as a panel with its own highlight; true while the pointer is on it.
bool draw_dismiss_button(bool highlighted_by_keys) {
    draw_panel(BUTTON_X, 191, BUTTON_W, 42);
    // The active area is smaller than the panel: x 145 to 234 and y 196 to 224. It counts only
    // while the mouse is in use, so a resting pointer does not compete with the keys.
    const bool pointed = g_mouse_idle == 0 && g_mouse_x >= BUTTON_X + 5 &&
                         g_mouse_x < BUTTON_X + BUTTON_W - 5 && g_mouse_y >= 196 && g_mouse_y <= 224;
    const bool lit = pointed || highlighted_by_keys;
    if (lit) draw_filled_box(255, 0, 154, 205, 72, 17, GetColor(255, 255, 255));
    // Dark text on the white box when lit, white text otherwise.
    const int t = lit ? 55 : 255;
    draw_text(154, 205, "解雇", t, t, t, g_font_main);
    return pointed;
}

}  // namespace

void list_garrison_units(int place, ListEntry* entries, ListState& pager) {
    // Clears the full capacity, so the caller's array must hold SOLDIER_LIST_CAPACITY entries. An
    // id of 0 marks an unused entry, and the limit of GARRISON_LIST_SHOWN leaves some of them at
    // the end.
    std::memset(entries, 0, sizeof(ListEntry) * SOLDIER_LIST_CAPACITY);
    int n = 0;
    if (is_garrison_place(place)) {
        const int owner = GARRISON_OWNER_BASE + place;
        for (int u = 1; u <= SOLDIER_UNIT_LAST && n < GARRISON_LIST_SHOWN; ++u)
            if (g_soldier_units[u].type_owner != 0 && soldier_unit_owner(g_soldier_units[u]) == owner)
                entries[n++].id = u;
    }
    // Pages count from 0: 32 units give last page 0 and 33 give 1. An empty list is handled apart
    // and also gives 0.
    pager.last_page = n > 0 ? (n - 1) / SOLDIER_LIST_ROWS : 0;
    // Needed when the last unit of the last page has been dismissed and the old page no longer
    // exists.
    if (pager.page > pager.last_page) pager.page = pager.last_page;
    if (pager.page < 0) pager.page = 0;
}

void draw_soldier_unit_panel(int unit, int character) {
    // Anything that is not a valid character falls back to row 0, so the table reads below stay in
    // range.
    const int c = is_character_id(character) ? character : 0;
    const CharacterStatsRecord& s = g_character_stats[c];
    const int type = unit_type_of(unit);
    draw_window(-1, 245, 101, 125, 280);
    const list_common::Name name = list_common::bounded_name(type > 0 ? g_unit_type_names[type] : "");
    draw_text(255, 111, name.text, 255, 255, 255, g_font_main);
    draw_label_value("HP", s.max_hp, 131);
    draw_label_value("MP", s.max_mp, 146);
    draw_label_value("ST", s.max_st, 161);
    draw_label_value("AP", s.max_ap, 176);
    draw_label_value("Str", s.str, 196);
    draw_label_value("Vit", s.vit, 211);
    draw_label_value("Dex", s.dex, 226);
    draw_label_value("Agi", s.agi, 241);
    draw_label_value("Mag", s.mag, 256);
    draw_label_value("cha", s.cha, 271);
    draw_label_value("Int", s.intelligence, 286);
    draw_label_value("Com", s.com, 301);
    draw_label_value("Lv", c > 0 ? g_characters[c].level : 0, 321);
    draw_text(260, 336, "Elm", 255, 255, 255, g_font_main);
    draw_element_name(unit_type_row(type).element, 300, 336);
    draw_label_value("Cost", unit_type_row(type).cost, 356);
}

int show_soldier_unit_screen(const DomainMenuContext& context, int unit) {
    if (!is_unit_row(unit) || g_soldier_units[unit].type_owner == 0) return 0;
    const int place = context.place;
    rebuild_place_stores();
    TemporaryCharacter temp;
    temp.make_from(unit);
    int button = BUTTON_PROMOTE;
    int result = 0;
    // The panels ask for a cursor, but this screen has no use for what they store in it.
    int dummy_cursor = 0;

    FrameLoop frame{FRAME_SLEEP_SHORT};
    while (begin_frame(frame)) {
        // Type, next type and both permissions are worked out again in each frame, so a promotion
        // or training shows at once and cannot be repeated on an old answer.
        const int type = unit_type_of(unit);
        const int next = unit_type_row(type).next_type;
        const bool promote_ok = can_promote_garrison_unit(unit, place) == 1;
        const bool train_ok = can_train_garrison_unit(unit, place) == 1;

        draw_scene_background();
        int hover_panel = 0;
        draw_player_status_panel(&hover_panel);
        if (context.map_kind == MAP_KIND_WORLD) draw_world_minimap();
        if (context.map_kind == MAP_KIND_AREA) draw_local_minimap();
        const int c = temp.id();
        draw_soldier_unit_panel(unit, c);
        draw_element_panel(c, 375, 101);
        draw_ability_panel(191, c, 375);
        draw_trait_slots(101, c, 600, &dummy_cursor, 1);
        draw_arts_panel(331, c, 600, &dummy_cursor, 1);
        draw_equipment_panel(101, 775, c, &dummy_cursor, 1);

        // Counts buttons from 1, with 0 for none, while button counts from 0. With the mouse idle,
        // the button chosen by keys starts out as the lit one.
        int hover = g_mouse_idle == 1 ? button + 1 : 0;
        draw_menu_button(255255255, 101, "昇格", BUTTON_X, BUTTON_W, promote_ok ? 0 : 1, &hover,
                         BUTTON_PROMOTE + 1, 0, 0, 0);
        draw_menu_button(255255255, 146, "鍛錬", BUTTON_X, BUTTON_W, train_ok ? 0 : 1, &hover,
                         BUTTON_TRAIN + 1, 0, 0, 0);
        if (draw_dismiss_button(g_mouse_idle == 1 && button == BUTTON_DISMISS)) hover = BUTTON_DISMISS + 1;
        // The pointer also moves the key selection, which stays on that button after the pointer
        // leaves it.
        if (g_mouse_idle == 0 && hover >= 1 && hover <= 3) button = hover - 1;
        draw_caption_box(241, BUTTON_X, BUTTON_HELP[button], BUTTON_W, 2);
        // next is used as a table row, so the panel is left out when the type has no valid next
        // one.
        if (button == BUTTON_PROMOTE && next >= 1 && next <= UNIT_TYPE_LAST)
            draw_unit_cost_panel(1, 245, place, next);
        if (button == BUTTON_TRAIN) draw_training_cost(place, type);
        end_frame();

        if (key_pressed(KEYREC_ESCAPE, PRESS_ONCE) == 1) {
            play_se(SE_CANCEL, SE_MODE_NORMAL);
            // Escape closes the menus above as well, through this flag; the close input below only
            // goes back to the list.
            g_close_menus = 1;
            return result;
        }
        if (read_close_input(true)) {
            play_se(SE_CANCEL, SE_MODE_NORMAL);
            return result;
        }
        const int step = read_updown_step(&button);
        // Wraps the selection at both ends: -1 becomes 2 and 3 becomes 0. It also keeps the index
        // into BUTTON_HELP valid for the next frame.
        if (step != 0) button = (button + 3) % 3;

        bool pressed = false;
        bool by_click = false;
        if (mouse_clicked(MOUSE_LEFT) == 1) {
            if (hover_panel == 99999) {
                play_se(SE_CONFIRM, SE_MODE_NORMAL);
                show_message_log();
            } else if (g_mouse_idle == 0 && hover >= 1 && hover <= 3) {
                button = hover - 1;
                pressed = true;
                by_click = true;
            }
        } else if (key_pressed(KEYREC_RETURN, PRESS_ONCE) == 1 || key_pressed(KEYREC_F, PRESS_ONCE) == 1 ||
                   pad_pressed(PRESS_ONCE, PAD_B) == 1) {
            pressed = true;
        }
        if (pressed) {
            if (button == BUTTON_PROMOTE) {
                if (!promote_ok) {
                    // The refusal sound is played here for keys and pad only; by_click keeps a
                    // mouse click out of it.
                    if (!by_click) play_se(SE_REFUSED, SE_MODE_NORMAL);
                } else {
                    play_se(SE_CONFIRM, SE_MODE_NORMAL);
                    char question[128];
                    const list_common::Name next_name = list_common::bounded_name(g_unit_type_names[next]);
                    concat_string("に昇格させますか？", question, next_name.text, sizeof question);
                    if (ask_yes_no(question, BOX_BACKGROUND_SCENE) == 1) {
                        // The old character is erased before the unit changes type, then made
                        // again so the panels show the new type.
                        temp.erase();
                        promote_soldier_unit(unit, place);
                        temp.make_from(unit);
                    }
                }
            } else if (button == BUTTON_TRAIN) {
                if (!train_ok) {
                    if (!by_click) play_se(SE_REFUSED, SE_MODE_NORMAL);
                } else {
                    play_se(SE_CONFIRM, SE_MODE_NORMAL);
                    if (ask_yes_no("この兵のＬＶを引き上げますか？", BOX_BACKGROUND_SCENE) == 1) {
                        train_soldier_unit(unit, place);
                        // make_from erases the previous character itself, so no separate erase is
                        // needed.
                        temp.make_from(unit);
                    }
                }
            } else {
                play_se(SE_CONFIRM, SE_MODE_NORMAL);
                if (ask_yes_no("この兵を解雇しますか？", BOX_BACKGROUND_SCENE) == 1) {
                    delete_soldier_unit(unit);
                    // The economy figures are rebuilt because the garrison has lost a unit.
                    recompute_territory_economy();
                    play_se(SE_DISMISSED, SE_MODE_NORMAL);
                    // Leaves at once, as the unit's row is now empty and another frame would have
                    // nothing to show. The destructor of temp erases the character.
                    return 1;
                }
            }
        }
        // Checked after input because a dialog or the message log may have changed the scene or
        // asked to quit in the meantime.
        if (g_scene != SCENE_FIELD || g_quit_requested == 1) return 0;
        if (g_close_menus == 1) return result;
    }
    return 0;
}

void show_troop_management(const DomainMenuContext& context) {
    // Static, so the large array stays off the stack. All calls share it, and its content is valid
    // only within one turn of the loop.
    static ListEntry list[SOLDIER_LIST_CAPACITY];
    // The pager and the cursor live outside the loop, so the player returns to the same spot after
    // looking at a unit.
    ListState pager{};
    pager.subject = context.place;
    int cursor = 0;
    for (;;) {
        list_garrison_units(context.place, list, pager);
        sort_soldier_list(list);
        // Tests the first entry only, which relies on the sort keeping used entries ahead of empty
        // ones.
        if (list[0].id == 0) {
            play_se(SE_SHORTFALL, SE_MODE_NORMAL);
            add_log_message(LOG_KIND_FAILURE, "兵がいません");
            return;
        }
        const int unit = show_soldier_list(list, pager, cursor);
        if (unit == 0) return;
        show_soldier_unit_screen(context, unit);
        if (ProcessMessage() == -1) g_quit_requested = 1;
        if (g_quit_requested == 1 || g_close_menus == 1) return;
        wrapper_pause();
    }
}
