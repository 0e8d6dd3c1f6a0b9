/*
 * Runs the screen of a character's own items and the party's shared bag, and decides who gets an
 * item found by the party. run_own_items_screen sorts the list, then in each frame works out the
 * entry states, draws, and acts on the input; get_own_item_state holds the rules of each mode. The
 * bag is stored with the party leader, so bag operations first find the leader. An unsettled item
 * in the bag goes through run_ownership_lottery before its action menu can open.
 * run_shared_bag_screen alternates between the bag list and the player's own list until one of
 * them is cancelled.
 */
#include "items/own_items.h"

#include <algorithm>
#include <cstring>

#include "battle/field_hud.h"
#include "characters/organisation.h"
#include "field/scene/item_list.h"
#include "field/scene/minimaps.h"
#include "items/ability_transfer.h"
#include "items/equipping.h"
#include "items/item_ops.h"
#include "items/item_panels.h"
#include "items/item_tables.h"
#include "kit.h"
#include "shell/boxes.h"
#include "shell/draw.h"
#include "shell/frame.h"
#include "shell/input.h"
#include "shell/message_log.h"
#include "shell/run_state.h"
#include "shell/scene_background.h"
#include "shell/settings.h"
#include "shell/sound_effects.h"
#include "shell/window_frames.h"
#include "speech/address_forms.h"
#include "state/characters.h"
#include "state/field.h"
#include "talk/character_events.h"

namespace {

// Hover code that opens the message log on a click. It lies outside the codes of the list entries,
// so one integer can carry either.
constexpr int HOVER_LOG = 99999;
constexpr int LIST_X = 5, LIST_Y = 105, LIST_W = 555, LIST_H = 275;
// A character with this stay value takes no part in lotteries.
constexpr int RESTING_STAY = 999;

// The range test comes first so that g_items is not indexed with a bad number; a row with type 0
// counts as free.
bool is_live_item(int item) { return is_item_row(item) && g_items[item].type > 0; }

// The party field holds the leader's character id. Without a valid one the character counts as
// their own leader. The caller must pass a valid character.
int leader_of(int character) {
    const int leader = g_characters[character].party;
    return is_character_id(leader) ? leader : character;
}

int player_leader() { return is_character_id(g_player) ? leader_of(g_player) : 0; }

// The output buffer must hold ITEM_NAME_BYTES.
void item_name(int item, char* out) {
    copy_text_bounded(out, ITEM_NAME_BYTES, g_item_names[item], ITEM_NAME_BYTES);
}
void character_name(int character, char* out) {
    copy_text_bounded(out, NAME_BYTES, g_character_names[character], NAME_BYTES);
}

// Counts filled slots over the whole list, gaps included, without checking the item rows.
int count_own_items(int character) {
    int n = 0;
    for (int id : g_character_items[character].own)
        if (id > 0) ++n;
    return n;
}

// Puts the pointer back after a menu or question, unless the setting forbids moving it or the
// mouse is not in use.
void restore_pointer(int x, int y) {
    if (g_settings[SETTING_NO_POINTER_MOVE] != 1 && g_mouse_idle == 0) SetMousePoint(x, y);
}

bool is_player_view() {
    return g_screen_mode == SCREEN_AREA_MAP || g_screen_mode == SCREEN_WORLD_MAP ||
           g_screen_mode == SCREEN_INTERIOR;
}

// The field HUD behind the item screens; returns the hover code of the player's panel.
int draw_field_hud() {
    // Stays 0 outside the three player views, so no panel code reaches the list there.
    int hover = 0;
    if (is_player_view()) {
        draw_party_status_boxes(1, 0);
        draw_player_status_panel(&hover);
    }
    if (g_screen_mode == SCREEN_WORLD_MAP) draw_world_minimap();
    if (g_screen_mode == SCREEN_AREA_MAP) draw_local_minimap();
    return hover;
}

// The order of the tests sets the priority: greyed wins over equipped, equipped over unsettled,
// and the rest stays white. An equipped item that the mode refuses is therefore grey, not blue.
void entry_colour(int character, int item, int state, int& r, int& g, int& b) {
    r = g = b = 255;
    if (!is_live_item(item)) return;
    const ItemRecord& it = g_items[item];
    bool equipped = false;
    for (int slot : g_characters[character].equipment)
        if (slot == item) equipped = true;
    if (state == OWN_ENTRY_GREYED) {
        r = g = b = 105;
    } else if (state == OWN_ENTRY_IN_SLOT || equipped) {
        r = g = 155;
        b = 255;
    } else if (!is_item_settled(it)) {
        r = g = 205;
        b = 195;
    }
}

// Draws the list window; returns the hover code (15300 + k) of the entry under the pointer,
// or default_code.
int draw_own_items_list(int character, const int* states, int* cursor, int default_code) {
    // The caller's code survives when no entry is under the pointer, so one result covers both the
    // HUD panel and the list.
    int hover = default_code;
    draw_window(-1, LIST_X, LIST_Y, LIST_W, LIST_H);
    draw_bar(-1, -1, -1, 10, 113, 545, 18);
    draw_text(15, 115, "所持品", 255, 255, 255, g_font_main);
    const int* own = g_character_items[character].own;
    for (int k = 0; k < OWN_ITEM_SLOTS; ++k) {
        // Entries run down columns of ten: k = 13 lies in the second column at x 200, y 207.
        const int x = 25 + 175 * (k / 10);
        const int y = 135 + 24 * (k % 10);
        const int item = own[k];
        // The hit box has the same bounds as the highlight box drawn below: 145 by 15 from x + 20,
        // y + 2.
        const bool pointed = g_mouse_idle == 0 && g_mouse_x >= x + 20 && g_mouse_x <= x + 165 &&
                             g_mouse_y >= y + 2 && g_mouse_y <= y + 17;
        // Done before the test for a live item, so the cursor can also rest on an empty slot;
        // choosing one is refused later.
        if (pointed) {
            *cursor = k;
            hover = OWN_ITEMS_HOVER + k;
        }
        if (!is_live_item(item)) continue;
        int r, g, b;
        entry_colour(character, item, states[k], r, g, b);
        char name[ITEM_NAME_BYTES];
        item_name(item, name);
        draw_item_icon(item, x, y, 65);
        // With the mouse in use, the highlight shows only under the pointer; with the mouse idle,
        // it follows the cursor.
        if (k == *cursor && (pointed || g_mouse_idle == 1)) {
            draw_filled_box(255, 0, x + 20, y + 2, 145, 15, GetColor(r, g, b));
            draw_text(x + 22, y + 3, name, 55, 55, 55, g_font_main);
        } else {
            draw_text(x + 22, y + 3, name, r, g, b, g_font_main);
        }
    }
    return hover;
}

void draw_hints(int mode) {
    const bool pad = g_settings[SETTING_PAD_HELP] == SETTING_PAD_HELP_PAD;
    draw_window(-1, 565, 105, 75, 35);
    draw_text(575, 115, pad ? "(Y)Data" : "(Q)Data", 255, 255, 255, g_font_main);
    // Same range as two_panel in run_own_items_screen, so the hint appears exactly where the key
    // works.
    if (mode >= OWN_ITEMS_PANEL && mode <= OWN_ITEMS_ENHANCE) {
        draw_window(-1, 565, 145, 105, 35);
        draw_text(575, 155, pad ? "(Back)Change" : "(Tab)Change", 255, 255, 255, g_font_main);
    }
}

struct OwnSortKey {
    int kind, rarity, type;
};

// The log line name + middle + item + tail in the colour of kind.
void log_item_line(int kind, const char* name, const char* middle, const char* item, const char* tail) {
    // concat_string takes the tail first, then the destination, then the head, so the line grows
    // from left to right and serves as its own head.
    char line[128];
    concat_string(middle, line, name, 128);
    concat_string(item, line, line, 128);
    concat_string(tail, line, line, 128);
    add_log_message(kind, line);
}

}  // namespace

void sort_own_items(int character) {
    if (!is_character_id(character)) return;
    CharacterItemsRecord& lists = g_character_items[character];
    // Only the filled run at the front is sorted; ids after the first empty slot stay where they
    // are.
    int n = 0;
    while (n < OWN_ITEM_SLOTS && lists.own[n] > 0) ++n;
    auto key = [](int item) -> OwnSortKey {
        // A dead row gets a kind above the real ones and sinks to the end of the run.
        if (!is_live_item(item)) return {1 << 30, 0, 1 << 30};
        return {g_items[item].kind, g_items[item].rarity, g_items[item].type};
    };
    // Order is kind, then higher rarity first, then type. The stable sort keeps equal items in
    // their old order, so reopening the screen does not shuffle them.
    std::stable_sort(lists.own, lists.own + n, [&](int a, int b) {
        const OwnSortKey ka = key(a), kb = key(b);
        if (ka.kind != kb.kind) return ka.kind < kb.kind;
        if (ka.rarity != kb.rarity) return ka.rarity > kb.rarity;
        return ka.type < kb.type;
    });
}

// Returns the state that both colours an entry and decides whether it can be chosen. Empty slots
// come back greyed.
int get_own_item_state(int character, int mode, int slot, int other_item, int item) {
    if (!is_character_id(character) || !is_live_item(item)) return OWN_ENTRY_GREYED;
    const ItemRecord& it = g_items[item];
    const bool equipment = is_equipment_kind(it.kind);
    bool ok = false;
    switch (mode) {
        case OWN_ITEMS_BROWSE: ok = true; break;
        case OWN_ITEMS_FOR_SLOT:
            // Reported apart from selectable so that the screen can return the item without
            // equipping it again.
            if (slot >= 0 && slot < EQUIPMENT_SLOT_COUNT && g_characters[character].equipment[slot] == item)
                return OWN_ENTRY_IN_SLOT;
            ok = item_fits_equipment_slot(item, slot);
            break;
        case OWN_ITEMS_PICK:
        case OWN_ITEMS_PANEL: ok = !is_task_item(it); break;
        // Nothing can be chosen when viewing, but the data screen still opens because it does not
        // check the state.
        case OWN_ITEMS_VIEW: ok = false; break;
        case OWN_ITEMS_DAMAGED: ok = equipment && get_durability_current(it) < get_durability_max(it); break;
        case OWN_ITEMS_WORKSHOP: ok = equipment && is_item_settled(it); break;
        case OWN_ITEMS_TRANSFER:
            // The pair test comes last, after the item is known to be settled equipment and not
            // the other item itself.
            ok = equipment && is_item_settled(it) && item != other_item &&
                 can_transfer_from(other_item, item) == 1;
            break;
        case OWN_ITEMS_ENHANCE:
            // Accessories are equipment too, so they have to be excluded by name here.
            ok = equipment && it.kind != ITEM_KIND_ACCESSORY && is_item_settled(it);
            break;
        default: ok = false; break;
    }
    return ok ? OWN_ENTRY_SELECTABLE : OWN_ENTRY_GREYED;
}

// Returns the chosen item, OWN_ITEMS_SWITCH when the other panel is wanted, or 0 on cancel, a bad
// character or closing menus. Browsing does not return an item.
int run_own_items_screen(int character, int mode, int slot, int other_item, int* cursor) {
    int local_cursor = 0;
    // Callers that pass a cursor get the last position back for the next opening; the others use a
    // local one.
    if (cursor == nullptr) cursor = &local_cursor;
    if (*cursor < 0 || *cursor >= OWN_ITEM_SLOTS) *cursor = 0;
    if (!is_character_id(character)) return 0;
    // Sorted once, before the loop, so entries do not move under the cursor while the screen is
    // open.
    sort_own_items(character);
    // This point is on the first entry's icon, left of its hit box at x 45, so it does not
    // override the remembered cursor.
    if (g_settings[SETTING_NO_POINTER_MOVE] != 1) SetMousePoint(25, 150);

    const bool two_panel = mode >= OWN_ITEMS_PANEL && mode <= OWN_ITEMS_ENHANCE;
    int states[OWN_ITEM_SLOTS];
    FrameLoop frame;
    while (begin_frame(frame)) {
        const int* own = g_character_items[character].own;
        // Worked out again in each frame because the action menu can change or remove items while
        // the list stays open.
        for (int k = 0; k < OWN_ITEM_SLOTS; ++k)
            states[k] = get_own_item_state(character, mode, slot, other_item, own[k]);

        draw_scene_background();
        const int panel_hover = draw_field_hud();
        const int hover = draw_own_items_list(character, states, cursor, panel_hover);
        // Read after drawing, since the list moves the cursor to the entry under the pointer.
        const int shown = own[*cursor];
        if (is_live_item(shown))
            draw_item_summary(g_item_names[shown], g_item_descriptions[shown], shown, 5, 385);
        draw_hints(mode);
        end_frame();

        if ((key_pressed(KEYREC_Q, PRESS_ONCE) == 1 || pad_pressed(PRESS_ONCE, PAD_Y) == 1) &&
            is_live_item(shown)) {
            play_se(SE_CONFIRM, SE_MODE_NORMAL);
            show_item_data_screen(shown, g_item_names[shown], g_item_descriptions[shown]);
        } else if (two_panel &&
                   (key_pressed(KEYREC_TAB, PRESS_ONCE) == 1 || pad_pressed(PRESS_ONCE, PAD_BACK) == 1)) {
            play_se(SE_CONFIRM, SE_MODE_NORMAL);
            return OWN_ITEMS_SWITCH;
        } else {
            // Reached only when neither the data key nor the switch key was handled in this frame.
            const int input = menu_cursor_input(cursor, 10, OWN_ITEM_SLOTS, nullptr, nullptr);
            int chosen = -1;
            // A click acts on what is under the pointer and does nothing elsewhere; a confirm
            // press acts on the cursor, wherever the pointer is.
            if (input == MENU_INPUT_CLICK) {
                if (hover == HOVER_LOG) {
                    play_se(SE_CONFIRM, SE_MODE_NORMAL);
                    show_message_log();
                } else if (hover >= OWN_ITEMS_HOVER && hover < OWN_ITEMS_HOVER + OWN_ITEM_SLOTS) {
                    chosen = hover - OWN_ITEMS_HOVER;
                }
            } else if (input == MENU_INPUT_CONFIRM) {
                chosen = *cursor;
            } else if (input == MENU_INPUT_CANCEL) {
                play_se(SE_CANCEL, SE_MODE_NORMAL);
                return 0;
            }
            if (chosen >= 0) {
                const int item = own[chosen];
                const int state = states[chosen];
                // Covers empty slots as well as entries the mode refuses; the screen stays open.
                if (!is_live_item(item) || state == OWN_ENTRY_GREYED) {
                    play_se(SE_REFUSED, SE_MODE_NORMAL);
                } else {
                    play_se(SE_CONFIRM, SE_MODE_NORMAL);
                    // Browsing opens the action menu and keeps the list running; the other modes
                    // hand the item back to the caller.
                    if (mode == OWN_ITEMS_BROWSE) {
                        const int mouse_x = g_mouse_x, mouse_y = g_mouse_y;
                        run_item_action_menu(character, item);
                        restore_pointer(mouse_x, mouse_y);
                    } else {
                        // An item already in the slot is returned without equip_item, so the
                        // caller still learns the choice.
                        if (mode == OWN_ITEMS_FOR_SLOT && state == OWN_ENTRY_SELECTABLE)
                            equip_item(item, character, slot);
                        return item;
                    }
                }
            }
        }
        // Checked after the input, so an item chosen in the same frame is still returned.
        if (g_close_menus == 1 || g_quit_requested == 1) break;
    }
    return 0;
}

// Returns 0 when refused, otherwise what move_item returns.
int take_from_shared_bag(int character, int item) {
    if (!is_character_id(character) || !is_live_item(item)) return 0;
    const int leader = leader_of(character);
    if (is_container_full(character, ROOM_OWN) == 1) {
        // Members of other parties fail silently, because the log belongs to the player.
        if (is_in_player_party(character) == 1) {
            play_se(SE_DEAL_DONE, SE_MODE_NORMAL);
            char name[NAME_BYTES];
            character_name(character, name);
            char line[128];
            concat_string("はこれ以上アイテムを持てません。", line, name, 128);
            add_log_message(LOG_KIND_FAILURE, line);
        }
        return 0;
    }
    if (character == g_player) play_se(SE_ITEMS, SE_MODE_NORMAL);
    // The receiver comes first and the giver second; the bag side is the leader, not the
    // character.
    return move_item(character, leader, item, MOVE_BAG_TO_OWN);
}

int put_in_shared_bag(int character, int item) {
    if (!is_character_id(character) || !is_live_item(item)) return 0;
    const int leader = leader_of(character);
    // Both the stored count and the room check must leave a place. Only the player hears and reads
    // about a refusal.
    if (g_character_items[leader].bag_count > SHARED_BAG_SLOTS - 1 ||
        is_container_full(leader, ROOM_SHARED_BAG) == 1) {
        if (character == g_player) {
            play_se(SE_REFUSED, SE_MODE_NORMAL);
            add_log_message(LOG_KIND_FAILURE, "共有袋に空きがありません。");
        }
        return 0;
    }
    if (character == g_player) play_se(SE_ITEMS, SE_MODE_NORMAL);
    return move_item(leader, character, item, MOVE_OWN_TO_BAG);
}

// Decides for characters other than the player, whose answer run_ownership_lottery gets itself.
int wants_lottery_item(int character, int item) {
    if (!is_character_id(character) || !is_live_item(item)) return 0;
    const CharacterRecord& c = g_characters[character];
    if (c.stay == RESTING_STAY || c.kind == CHARACTER_KIND_TEMPLATE) return 0;
    const int owned = count_own_items(character);
    // Below 20 items anything is welcome, from 20 to 26 only fitting equipment, and from 27
    // nothing. With 23 items, food is declined here.
    if (owned >= 27) return 0;
    if (owned < 20) return 1;
    const ItemRecord& it = g_items[item];
    if (it.kind >= ITEM_KIND_OTHER || it.kind <= 0) return 0;
    // The range test also bounds the index into the growth row; a growth of 0 for that weapon kind
    // means no interest.
    if (it.kind >= ITEM_KIND_SWORD && it.kind <= ITEM_KIND_GUN)
        return g_character_growth[character][it.kind] == 0 ? 0 : 1;
    if (is_weapon_kind(it.kind) || it.kind == ITEM_KIND_ACCESSORY) return 1;
    // Shields and armour by the armour class the growth type wears.
    const int armour_class = is_item_type_row(it.type) ? g_recipes[it.type].material_class : 0;
    // Growth types without a case accept any armour class. A heavy warrior accepts class 2 and a
    // thief class 1.
    switch (character_growth_type(c)) {
        case GROWTH_HEAVY_WARRIOR: return armour_class == 2 ? 1 : 0;
        case GROWTH_SORCERER:
        case GROWTH_PRIEST: return armour_class == 0 || armour_class == 4 ? 1 : 0;
        case GROWTH_POLITICIAN: return armour_class == 0 ? 1 : 0;
        case GROWTH_LIGHT_WARRIOR:
        case GROWTH_THIEF: return armour_class == 1 ? 1 : 0;
        case GROWTH_MAGIC_WARRIOR:
        case GROWTH_MERCHANT:
        case GROWTH_CRAFTSMAN:
        case GROWTH_GATHERER: return armour_class == 0 || armour_class == 1 ? 1 : 0;
        default: return 1;
    }
}

// Returns the winner, or 0 when the item does not qualify or nobody joins. silent 1 skips the
// question and the dice lines, but the result is still logged for the player's party.
int run_ownership_lottery(int item, int leader, int silent) {
    if (!is_character_id(leader) || !is_live_item(item)) return 0;
    ItemRecord& it = g_items[item];
    // The item must lie unsettled in this leader's bag; this keeps a settled item from being drawn
    // for twice.
    if (get_container_kind(it) != CONTAINER_SHARED_BAG || it.owner != leader || is_item_settled(it)) return 0;
    const bool shown = is_in_player_party(leader) == 1;
    char name[ITEM_NAME_BYTES];
    item_name(item, name);

    int participants[PARTY_SLOTS];
    int count = 0;
    for (int k = 0; k < PARTY_SLOTS; ++k) {
        const int m = g_parties[leader].members[k];
        if (!is_character_id(m)) continue;
        bool joins = false;
        if (m == g_player) {
            // Without a question the player joins automatically, so a silent run cannot pass them
            // over.
            if (silent == 1) {
                joins = true;
            } else {
                char question[128];
                if (leader == g_player)
                    std::strcpy(question, "このアイテムの抽選に参加しますか？");
                else
                    concat_string("の所有権を決めます、抽選に参加しますか？", question, name, 128);
                joins = ask_yes_no(question, BOX_BACKGROUND_SCENE) == 1;
            }
        } else {
            joins = wants_lottery_item(m, item) == 1;
        }
        if (joins) participants[count++] = m;
    }
    if (count == 0) {
        if (shown)
            log_item_line(LOG_KIND_EVENT, "", "誰も抽選に参加しなかったので", name,
                          "の所有権はフリーになりました。");
        // With no takers the item is marked as settled and stays in the bag, so later runs skip
        // it.
        set_item_settled(it, 1);
        return 0;
    }

    // A sole participant wins without a roll.
    int winner = participants[0];
    if (count >= 2) {
        // Starts below the lowest roll, so a 0 can still win.
        int best = -1;
        for (int i = 0; i < count; ++i) {
            const int m = participants[i];
            int roll = GetRand(100);
            if (m == g_player) {
                // The player adds 0 to 15 to the roll. A total over 100 is replaced by 90 to 100:
                // 95 + 10 becomes a new number in that range.
                roll += GetRand(15);
                if (roll > 100) roll = 90 + GetRand(10);
            }
            if (shown && silent != 1) {
                char who[NAME_BYTES];
                character_name(m, who);
                char line[128];
                concat_string("は", line, who, 128);
                append_number(roll, line, line, 128);
                concat_string("のダイス目を出した。", line, line, 128);
                add_log_message(LOG_KIND_EVENT, line);
            }
            // The strict comparison gives a tie to the member who comes first in the party.
            if (roll > best) {
                best = roll;
                winner = m;
            }
        }
    }

    if (shown) {
        char who[NAME_BYTES];
        character_name(winner, who);
        // Only a contested win gets a speech bubble; a sole participant gets just the log line.
        if (count >= 2) {
            copy_text_bounded(g_text_slot_m, TEXT_SLOT_BYTES, who);
            make_address_form(winner, g_player);
            copy_text_bounded(g_text_slot_a, TEXT_SLOT_BYTES, name);
            add_speech_bubble(winner, g_player, "0", 0, LINE_LOTTERY_WON, 1);
        }
        if (winner == g_player) {
            play_se(SE_LOTTERY_WON, SE_MODE_NORMAL);
            log_item_line(LOG_KIND_GAIN, who, "は", name, "を入手した。");
        } else {
            log_item_line(LOG_KIND_EVENT, who, "は", name, "を入手した。");
        }
    }

    // A winner without room cannot take the item. For the player it stays in the bag, settled;
    // another character receives half its value in gold and the item is deleted.
    if (is_container_full(winner, ROOM_OWN) == 1) {
        if (winner == g_player) {
            set_item_settled(it, 1);
        } else {
            CharacterRecord& w = g_characters[winner];
            // A value of 301 pays 150, a negative one nothing, and gold is capped at 999999. It is
            // paid before delete_item because the value is read from the row being deleted.
            w.gold = std::clamp(w.gold + std::max(0, it.value) / 2, 0, 999999);
            delete_item(item);
        }
        return winner;
    }
    // After a contested draw, whose result was announced above, the quiet move is used.
    move_item(winner, leader, item, count == 1 ? MOVE_BAG_TO_OWN : MOVE_BAG_TO_OWN_QUIET);
    return winner;
}

// Returns how many lotteries were run. The question appears only when the player leads the party.
int confirm_all_shared_items(int leader) {
    if (!is_character_id(leader)) return 0;
    if (leader == g_player &&
        ask_yes_no("全ての未確定アイテムの所有権を確定しますか？", BOX_BACKGROUND_SCENE) != 1)
        return 0;
    int runs = 0;
    // Each pass scans from the start again, because a lottery can take an item out of the bag and
    // change its order. The limit is 100 lotteries per call.
    for (int pass = 0; pass < 100; ++pass) {
        const int* bag = g_character_items[leader].shared_bag;
        int found = 0;
        // The first 0 ends the bag; a dead row before it is skipped.
        for (int k = 0; k < SHARED_BAG_SLOTS && bag[k] != 0; ++k) {
            const int item = bag[k];
            if (!is_live_item(item)) continue;
            if (!is_item_settled(g_items[item])) {
                found = item;
                break;
            }
        }
        if (found == 0) break;
        run_ownership_lottery(found, leader, 1);
        ++runs;
        // A lottery that could not settle the item would meet it again: stop there.
        if (is_live_item(found) && get_container_kind(g_items[found]) == CONTAINER_SHARED_BAG &&
            !is_item_settled(g_items[found]))
            break;
    }
    return runs;
}

// An unsettled item gets the lottery offer in place of the action menu, and picking ends there
// whatever the answer or the winner.
void pick_shared_bag_item(int item) {
    if (!is_character_id(g_player) || !is_live_item(item)) return;
    if (!is_item_settled(g_items[item])) {
        if (ask_yes_no("このアイテムは所有者が未確定です。確定を行いますか？", BOX_BACKGROUND_SCENE) == 1)
            run_ownership_lottery(item, player_leader(), 0);
        return;
    }
    run_item_action_menu(g_player, item);
}

void run_shared_bag_screen() {
    if (!is_character_id(g_player)) return;
    const int leader = player_leader();
    int members = 0;
    for (int m : g_parties[leader].members)
        if (is_character_id(m)) ++members;
    // A party of one has nobody to draw against, so its whole bag is settled before the list is
    // shown.
    if (members <= 1) {
        for (int id : g_character_items[leader].shared_bag)
            if (is_live_item(id) && get_container_kind(g_items[id]) == CONTAINER_SHARED_BAG)
                set_item_settled(g_items[id], 1);
    }

    // Static, so the list state and both cursors keep their positions between openings of the
    // screen.
    static ListEntry entries[ITEM_LIST_CAPACITY];
    static ItemListState state{};
    static int list_cursor = 0;
    static int own_cursor = 0;
    int panel = 0;
    while (g_quit_requested != 1 && g_close_menus != 1) {
        // Taken before the panel runs, so the pointer can return to where it was once a menu or
        // question has moved it.
        const int mouse_x = g_mouse_x, mouse_y = g_mouse_y;
        if (panel == 0) {
            state.storage_tab = 0;
            state.no_switch = 0;
            // Collected anew on each return to this panel, since the last action may have moved,
            // settled or deleted items.
            collect_container_items(entries, CONTAINER_SHARED_BAG, state, leader);
            const int chosen = show_item_list(state, entries, list_cursor);
            if (chosen == ITEM_LIST_SWITCH) {
                panel = 1;
                continue;
            }
            if (chosen == 0) break;
            if (chosen == ITEM_LIST_CONFIRM)
                confirm_all_shared_items(leader);
            else if (is_live_item(chosen))
                pick_shared_bag_item(chosen);
        } else {
            // This mode greys out task items, so they cannot reach the bag from here.
            const int chosen = run_own_items_screen(g_player, OWN_ITEMS_PANEL, 0, 0, &own_cursor);
            if (chosen == OWN_ITEMS_SWITCH) {
                panel = 0;
                continue;
            }
            // Cancelling either panel closes the whole screen; only the switch result leads to the
            // other one.
            if (chosen == 0) break;
            // Room is checked before the move because move_item is called directly here, not
            // through put_in_shared_bag.
            if (is_container_full(leader, ROOM_SHARED_BAG) == 1) {
                play_se(SE_REFUSED, SE_MODE_NORMAL);
                add_log_message(LOG_KIND_FAILURE, "共有袋に空きがありません。");
            } else {
                move_item(leader, g_player, chosen, MOVE_OWN_TO_BAG);
            }
        }
        restore_pointer(mouse_x, mouse_y);
    }
}
