/*
 * Runs the modal menus for dealing with party members: the party menu picks a member, the member
 * command menu picks what to do with him, and the gift menu hands over Gold or an item. Entries
 * are numbered by fixed positions, and the text "0" marks a position as hidden, so an entry keeps
 * its number whatever else is shown. The loops end when g_quit_requested or g_close_menus is set,
 * which lets nested menus unwind together. The work behind most commands is done by other modules;
 * the gift rules are applied here.
 */
#include "battle/party_menu.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "battle/battle_orders.h"
#include "battle/formation_screen.h"
#include "battle/party_services.h"
#include "campaigns/diplomacy.h"
#include "characters/character_sheet.h"
#include "characters/relations.h"
#include "field/model/location.h"
#include "field/model/place_hierarchy.h"
#include "field/scene/field_menus.h"
#include "items/arts.h"
#include "items/gold_transfer.h"
#include "items/item_ops.h"
#include "items/item_tables.h"
#include "items/own_items.h"
#include "items/repair.h"
#include "kit.h"
#include "shell/boxes.h"
#include "shell/text_buffers.h"
#include "shell/frame.h"
#include "shell/input.h"
#include "shell/menus.h"
#include "shell/message_log.h"
#include "shell/run_state.h"
#include "shell/scene_background.h"
#include "shell/settings.h"
#include "shell/settings_words.h"
#include "shell/sound_effects.h"
#include "shell/widgets.h"
#include "speech/line_composer.h"
#include "speech/talk_windows.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/items.h"
#include "talk/character_events.h"
#include "talk/conversation.h"

namespace {

// Party members take entries 1 to PARTY_SLOTS, and the two settings entries sit at 21 and 22.
// These numbers are 1-based like the menu's result, so filling the 0-based arrays subtracts 1.
constexpr int MENU_ENTRIES = 30;
constexpr int ENTRY_FORMATION = 21;
constexpr int ENTRY_ORDERS = 22;
constexpr int GIFT_MAX_GOLD = 10000;
constexpr int LINE_GIFT_THANKS = 16;
constexpr int SITUATION_GREETING = 14;
constexpr int BUBBLE_FRAMES = 150;
constexpr int HOVER_LOG_LINK = 99999;

void set_entry(char (*names)[MENU_NAME_BYTES], char (*descriptions)[MENU_DESCRIPTION_BYTES], int index,
               const char* name, const char* description) {
    copy_text_bounded(names[index], MENU_NAME_BYTES, name);
    if (descriptions != nullptr) copy_text_bounded(descriptions[index], MENU_DESCRIPTION_BYTES, description);
}

// The whole row is zeroed before the '0' is written, so each text is terminated and no stack
// garbage stays behind it. Entries the caller does not fill afterwards remain hidden.
void hide_all(char (*names)[MENU_NAME_BYTES], char (*descriptions)[MENU_DESCRIPTION_BYTES], int count) {
    for (int i = 0; i < count; ++i) {
        std::memset(names[i], 0, MENU_NAME_BYTES);
        names[i][0] = '0';
        if (descriptions != nullptr) {
            std::memset(descriptions[i], 0, MENU_DESCRIPTION_BYTES);
            descriptions[i][0] = '0';
        }
    }
}

// Gives 0 both for an invalid character and for a stored party value that is no character id, so a
// caller needs one test before it indexes by leader.
int party_leader_of(int character) {
    if (!is_character_id(character)) return 0;
    const int leader = g_characters[character].party;
    return is_character_id(leader) ? leader : 0;
}

// 1 when the shared bag of the player's party leader holds an item whose ownership is not
// settled yet.
bool party_has_unsettled_item() {
    const int leader = party_leader_of(g_player);
    if (leader == 0) return false;
    for (int item : g_character_items[leader].shared_bag) {
        // Numbers outside the item table and rows of type 0 are passed over before the container
        // is read.
        if (item < 1 || item >= ITEM_ROWS || g_items[item].type == 0) continue;
        if (ten_thousands_pair(g_items[item].container) == 0) return true;
    }
    return false;
}

// Code that places the pointer itself asks here first; the setting can forbid it, and so does a
// nonzero g_mouse_idle.
bool pointer_may_move() { return g_settings[SETTING_NO_POINTER_MOVE] != 1 && g_mouse_idle == 0; }

// Holds Gold within 0 and CHARACTER_GOLD_MAX; whatever lies above the maximum is lost.
void clamp_gold(int character) {
    if (is_character_id(character))
        g_characters[character].gold = std::clamp(g_characters[character].gold, 0, CHARACTER_GOLD_MAX);
}

}  // namespace

int draw_party_screen_background(bool with_interior) {
    // This path draws only the scene and returns 0, so a caller gets no hover over the message log
    // link from it.
    if (g_screen_mode == SCREEN_INTERIOR && !with_interior) {
        draw_scene_background();
        return 0;
    }
    return draw_modal_scene_background();
}

int may_leave_party_here(int character) {
    if (!is_character_id(character)) return 0;
    const CharacterRecord& c = g_characters[character];
    int map = 0, kind = 0, cell = 0;
    decode_location(c.location, map, kind, cell);
    if (kind != MAP_KIND_AREA && kind != MAP_KIND_INTERIOR) return 0;
    const int top = get_top_place(kind, map);
    if (top < 1 || top >= AREA_PLACE_ROWS) return 0;
    const int place_kind = g_area_places[top].kind;
    if (place_kind != PLACE_KIND_CASTLE && place_kind != PLACE_KIND_SETTLEMENT &&
        place_kind != PLACE_KIND_TOWN)
        return 0;
    // Two separate digit pairs of march_state are tested, and a 1 in either one blocks leaving.
    if (ten_thousands_pair(c.march_state) == 1 || hundreds_pair(c.march_state) == 1) return 0;
    if (!is_character_id(g_player) || g_characters[g_player].party != g_player) return 0;
    if (c.stay == 999) return 0;
    return 1;
}

// The caller must supply MEMBER_COMMAND_SLOTS rows. Each label goes to its command number minus 1,
// so "別れる" (10) lands in row 9; rows 6 to 8 and those from 11 on stay hidden.
void build_member_command_list(int character, char (*labels)[32]) {
    for (int i = 0; i < MEMBER_COMMAND_SLOTS; ++i) {
        std::memset(labels[i], 0, 32);
        labels[i][0] = '0';
    }
    copy_text_bounded(labels[MEMBER_COMMAND_TALK - 1], 32, "話す");
    copy_text_bounded(labels[MEMBER_COMMAND_ARTS - 1], 32, "アーツ使用");
    copy_text_bounded(labels[MEMBER_COMMAND_ITEMS - 1], 32, "所持品を見る");
    copy_text_bounded(labels[MEMBER_COMMAND_GIFT - 1], 32, "贈り物");
    copy_text_bounded(labels[MEMBER_COMMAND_REPAIR - 1], 32, "修理を頼む");
    copy_text_bounded(labels[MEMBER_COMMAND_ORDERS - 1], 32, "戦闘時の指示");
    if (may_leave_party_here(character) == 1)
        copy_text_bounded(labels[MEMBER_COMMAND_LEAVE - 1], 32, "別れる");
    copy_text_bounded(labels[MEMBER_COMMAND_SHEET - 1], 32, "ステータス");
}

// The leader and the entries are read again on each turn, because a command may have changed the
// party, for example by a member leaving. The static cursor keeps its position between openings.
void run_party_menu() {
    static int cursor = 0;
    while (g_quit_requested == 0 && g_close_menus == 0) {
        const int leader = party_leader_of(g_player);
        if (leader == 0) return;
        char names[MENU_ENTRIES][MENU_NAME_BYTES];
        char descriptions[MENU_ENTRIES][MENU_DESCRIPTION_BYTES];
        hide_all(names, descriptions, MENU_ENTRIES);
        for (int k = 0; k < PARTY_SLOTS; ++k) {
            const int m = g_parties[leader].members[k];
            if (!is_character_id(m)) continue;
            char name[MENU_NAME_BYTES];
            copy_text_bounded(name, MENU_NAME_BYTES, g_character_names[m], NAME_BYTES);
            // An empty name or the name "0" would read as a hidden entry, so a dash stands in and
            // the member can still be chosen.
            if (name[0] == '\0' || std::strcmp(name, "0") == 0)
                copy_text_bounded(name, MENU_NAME_BYTES, "－");
            set_entry(names, descriptions, k, name, "キャラの能力等を確認します");
        }
        if (leader == g_player)
            set_entry(names, descriptions, ENTRY_FORMATION - 1, "位置指示設定",
                      "戦闘時の初期位置と指示を設定します");
        set_entry(names, descriptions, ENTRY_ORDERS - 1, "指示設定", "自分の戦闘時の指示を設定します");
        int x = 0, y = 0;
        get_popup_position(&x, &y);
        const int chosen = choose_from_menu(nullptr, names, descriptions, MENU_ENTRIES, x, y, &cursor);
        if (chosen >= 1 && chosen <= PARTY_SLOTS) {
            // Entry k + 1 was filled from slot k, so entry 4 leads back to slot 3. Empty slots
            // have no visible entry, and the id is checked again anyway.
            const int m = g_parties[leader].members[chosen - 1];
            if (is_character_id(m)) run_member_command_menu(m);
        } else if (chosen == ENTRY_FORMATION) {
            run_formation_screen();
        } else if (chosen == ENTRY_ORDERS) {
            edit_battle_orders(g_player);
        } else {
            return;
        }
        wrapper_pause();
    }
}

void run_member_command_menu(int member) {
    if (!is_character_id(member)) return;
    if (member == g_player) {
        show_character_sheet(member);
        return;
    }
    char labels[MEMBER_COMMAND_SLOTS][MENU_NAME_BYTES];
    // The call compiles only while MENU_NAME_BYTES is 32, the row size the builder takes.
    build_member_command_list(member, labels);
    const bool unsettled = party_has_unsettled_item();
    // Maps each visible row to its label index, since hidden labels are squeezed out. With "別れる"
    // shown, row 6 holds index 9 and gives command 10; without it, row 6 holds index 10 and gives
    // command 11, the character sheet.
    int shown[MEMBER_COMMAND_SLOTS];
    int rows[MEMBER_COMMAND_SLOTS * MENU_ENTRY_INTS] = {};
    int count = 0;
    for (int i = 0; i < MEMBER_COMMAND_SLOTS; ++i) {
        if (std::strcmp(labels[i], "0") == 0) continue;
        rows[count * MENU_ENTRY_INTS] = 1;
        shown[count++] = i;
    }
    char names[MEMBER_COMMAND_SLOTS][MENU_NAME_BYTES];
    for (int k = 0; k < count; ++k) std::memcpy(names[k], labels[shown[k]], MENU_NAME_BYTES);
    // The names are already squeezed together, so row k simply draws name k; the link to commands
    // is kept in shown.
    int identity[MEMBER_COMMAND_SLOTS];
    for (int k = 0; k < count; ++k) identity[k] = k;
    int x = 0, y = 0;
    get_popup_position(&x, &y);
    const MenuLayout box = measure_menu(nullptr, names, count, x, y);
    if (pointer_may_move()) SetMousePoint(box.x + 20, box.y + 45);
    int cursor = 0;
    int step = 0;
    FrameLoop frame{FRAME_SLEEP_MENU};
    while (begin_frame(frame)) {
        const int hover = draw_party_screen_background(true);
        // The window is centred on the menu box and ends 100 pixels above it; step rises by one
        // per frame up to 6.
        show_talk_window_at(member, g_player, "0", 0, SITUATION_GREETING,
                            box.x + box.w / 2 - TALK_WINDOW_AT_W / 2, box.y - 100 - TALK_WINDOW_AT_H, step);
        if (step < 6) ++step;
        const int pointed = draw_menu_box(box, nullptr, names, identity, &cursor);
        end_frame();

        const int input = menu_cursor_input(&cursor, 0, count, rows, nullptr);
        int chosen = -1;
        // A click counts as a choice only when it falls on a row. The log link is tested first and
        // wins over a row, and a click elsewhere does nothing.
        const bool by_pointer = input == MENU_INPUT_CLICK && pointed >= 0;
        if (input == MENU_INPUT_CLICK && hover == HOVER_LOG_LINK) {
            play_se(SE_CONFIRM, SE_MODE_NORMAL);
            show_message_log();
        } else if (by_pointer) {
            chosen = pointed;
        } else if (input == MENU_INPUT_CONFIRM) {
            chosen = cursor;
        } else if (input == MENU_INPUT_CANCEL) {
            play_se(SE_CANCEL, SE_MODE_NORMAL);
            return;
        }
        if (chosen >= 0 && chosen < count) {
            cursor = chosen;
            play_se(SE_CONFIRM, SE_MODE_NORMAL);
            const int command = shown[chosen] + 1;
            switch (command) {
                case MEMBER_COMMAND_TALK: {
                    char line[256];
                    const int face =
                        compose_line(line, member, g_player, pick_small_talk_line(g_player, member));
                    show_talk_line(member, line, face);
                    gain_talk_affinity(g_player, member);
                    break;
                }
                case MEMBER_COMMAND_ARTS: run_arts_screen(member); break;
                case MEMBER_COMMAND_ITEMS: {
                    int item_cursor = 0;
                    run_own_items_screen(member, 0, 0, 0, &item_cursor);
                    break;
                }
                case MEMBER_COMMAND_GIFT: run_gift_menu(member); break;
                case MEMBER_COMMAND_REPAIR: show_repair_screen(g_player, member, 2); break;
                case MEMBER_COMMAND_ORDERS: edit_battle_orders(member); break;
                case MEMBER_COMMAND_LEAVE:
                    // The shared items must be given out before a member goes. A refusal or a "no"
                    // keeps this menu open, while a departure closes it, as its member is no
                    // longer in the party.
                    if (unsettled) {
                        play_se(SE_REFUSED, SE_MODE_NORMAL);
                        add_log_message(1, "別れる前に未確定の共有品を分配して下さい");
                    } else if (ask_yes_no("別れますか？", 0) == 1) {
                        leave_party(member, 0);
                        return;
                    }
                    break;
                case MEMBER_COMMAND_SHEET: show_character_sheet(member); break;
                default: break;
            }
            // Only a choice made by click sends the pointer to the corner; one made with the
            // cursor leaves it where it is.
            if (by_pointer && pointer_may_move()) SetMousePoint(0, 0);
        }
        // The command just run may have asked for all menus to close, so the flags are tested
        // before another frame is drawn.
        if (g_quit_requested != 0 || g_close_menus == 1) return;
    }
}

// Makes one gift at most. The menu comes back only when the amount or item selection yields
// nothing; a refusal, a "no" or a finished gift ends it.
void run_gift_menu(int receiver) {
    const int giver = g_player;
    if (!is_character_id(receiver) || !is_character_id(giver) || receiver == giver) return;
    static int cursor = 0;
    while (g_quit_requested == 0 && g_close_menus == 0) {
        char names[2][MENU_NAME_BYTES];
        char descriptions[2][MENU_DESCRIPTION_BYTES];
        set_entry(names, descriptions, 0, "金", "金を贈ります");
        set_entry(names, descriptions, 1, "アイテム", "アイテムを贈ります");
        const int chosen = choose_from_menu("贈物選択", names, descriptions, 2, -1, -1, &cursor);
        // Past the selection exactly one of these is above 0, and the steps below use that to tell
        // a Gold gift from an item gift.
        int gold = 0, item = 0;
        char question[256];
        if (chosen == 1) {
            if (g_characters[giver].gold < GIFT_MIN_GOLD) {
                play_se(SE_REFUSED, SE_MODE_NORMAL);
                add_log_message(1, "所持金が500以下です。");
                return;
            }
            // The entry takes amounts from 1 so that a sum under 500 reaches the refusal below
            // (the number entry would lift it to its minimum silently).
            gold = input_number(0, 1, std::min(g_characters[giver].gold, GIFT_MAX_GOLD));
            gold = std::min(gold, g_characters[giver].gold);
            if (gold <= 0) continue;
            if (gold < GIFT_MIN_GOLD) {
                play_se(SE_REFUSED, SE_MODE_NORMAL);
                add_log_message(1, "金は500以上でないと贈れません。");
                return;
            }
            std::snprintf(question, sizeof question, "%dGoldを贈りますか？", gold);
        } else if (chosen == 2) {
            int item_cursor = 0;
            item = run_own_items_screen(giver, OWN_ITEMS_PICK, 0, 0, &item_cursor);
            if (item < 1 || item >= ITEM_ROWS || g_items[item].type == 0) continue;
            char name[ITEM_NAME_BYTES + 1];
            copy_text_bounded(name, sizeof name, g_item_names[item], ITEM_NAME_BYTES);
            concat_string("を贈りますか？", question, name, sizeof question);
        } else {
            return;
        }
        if (ask_yes_no(question, 0) != 1) return;
        // One number carries both sorts of gift: Gold as its amount, at most 10000, and an item as
        // 100000 plus its row. Item 37 is passed as 100037, so the two ranges cannot meet.
        int value = calc_gift_value(gold > 0 ? gold : 100000 + item, giver, receiver);
        // The mark is kept per giver, not per receiver. While its thousands group is 1, a gift to
        // anyone counts for a fifth, so a value of 30 becomes 6.
        int& gift_flag = g_relations[giver][16];
        if (thousands_group(gift_flag) == 1) value /= 5;
        // A Gold gift of at least a third of what the receiver owns earns 10 more: 1000 to someone
        // holding 3000 qualifies. It is added after the division, so it is never reduced, and must
        // be tested before the Gold changes hands.
        if (gold > 0 && gold * 3 >= g_characters[receiver].gold) value += 10;
        change_affinity(value, receiver, giver, 0, 999);
        gift_flag = set_thousands_group(gift_flag, 1);
        if (item > 0) {
            // When the move fails, the receiver gets a quarter of the item's value in Gold and the
            // item is deleted, so 1000 gives 250 and a negative value gives 0. The value has to be
            // read before the deletion.
            if (move_item(receiver, giver, item, MOVE_OWN_TO_OWN) != 1) {
                g_characters[receiver].gold += std::max(0, g_items[item].value) / 4;
                delete_item(item);
            }
        } else {
            g_characters[giver].gold -= gold;
            g_characters[receiver].gold += gold;
        }
        // Both are clamped after either sort of gift, since a failed item move also adds Gold to
        // the receiver.
        clamp_gold(giver);
        clamp_gold(receiver);
        const bool same_party = g_characters[receiver].party == g_characters[giver].party;
        add_speech_bubble(receiver, giver, "0", BUBBLE_FRAMES, LINE_GIFT_THANKS, same_party ? 1 : 0);
        return;
    }
}
