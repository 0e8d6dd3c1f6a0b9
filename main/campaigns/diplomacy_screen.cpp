#include "campaigns/diplomacy_screen.h"

#include <cstdio>
#include <cstring>

#include "battle/field_hud.h"
#include "campaigns/diplomacy.h"
#include "campaigns/diplomacy_lists.h"
#include "characters/relations.h"
#include "characters/sheet_panels.h"
#include "field/model/forces.h"
#include "field/model/places.h"
#include "field/scene/force_list.h"
#include "field/scene/item_list.h"
#include "field/scene/minimaps.h"
#include "government/development_orders.h"
#include "government/development_order_rules.h"
#include "government/territory_panel.h"
#include "kit.h"
#include "shell/draw.h"
#include "shell/frame.h"
#include "shell/input.h"
#include "shell/menus.h"
#include "shell/message_log.h"
#include "shell/run_state.h"
#include "shell/scene_background.h"
#include "shell/sound_effects.h"
#include "shell/widgets.h"
#include "shell/window_frames.h"
#include "speech/talk_windows.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/items.h"
#include "state/location_code.h"

namespace {

constexpr int HOVER_MESSAGE_LOG = 99999;
constexpr int BUTTON_TARGET = 0;
constexpr int BUTTON_ENVOY = 1;
constexpr int BUTTON_GIFT = 2;  // 贈物 or 要求
constexpr int BUTTON_DECIDE = 3;
constexpr int BUTTON_CANCEL = 4;
constexpr int BUTTONS = 5;
constexpr int TALK_STEP_OPEN = 6;
constexpr int BUTTON_Y = 443;
constexpr int LABEL_Y = 457;
constexpr int GIFT_GOLD_MIN = 1000;
constexpr int GIFT_GOLD_MAX = 10000;
constexpr int PACT_GOLD_MAX = 80000;
constexpr int AID_GOLD_MIN = 1000;
constexpr int AID_GOLD_MAX = 30000;

const char* const PROPOSAL_WORDS[6] = {"進物", "同盟", "勧告", "援助", "宣戦", "和議"};

ListEntry g_targets[DIPLOMACY_TARGET_CAPACITY + 1];
ListEntry g_gift_items[ITEM_LIST_CAPACITY + 1];

bool carries_gift(int proposal) {
    return proposal == PROPOSAL_GIFT || proposal == PROPOSAL_ALLIANCE || proposal == PROPOSAL_TRUCE;
}
bool has_third_button(int proposal) { return carries_gift(proposal) || proposal == PROPOSAL_AID; }

// The x of a button by its index; 決定 and 中止 move left when there is no third button.
int button_x(int button, int proposal) {
    const int shift = has_third_button(proposal) || button < BUTTON_GIFT ? 0 : -65;
    return 349 + 65 * button + shift;
}

const char* button_label(int button, int proposal) {
    switch (button) {
        case BUTTON_TARGET: return "対象";
        case BUTTON_ENVOY: return "使者";
        case BUTTON_GIFT: return proposal == PROPOSAL_AID ? "要求" : "贈物";
        case BUTTON_DECIDE: return "決定";
        default: return "中止";
    }
}

// A button panel with its label; lit (white box, dark label) when focused by the keys or
// under the pointer, greyed when disabled. True when the pointer is over it.
bool draw_button(int x, const char* label, bool focused, bool disabled) {
    draw_panel(x, BUTTON_Y, 60, 42);
    const bool pointed = g_mouse_idle == 0 && g_mouse_x >= x + 5 && g_mouse_x <= x + 54 &&
                         g_mouse_y >= BUTTON_Y + 5 && g_mouse_y <= BUTTON_Y + 36;
    const bool lit = pointed || (g_mouse_idle == 1 && focused);
    int t = disabled ? 128 : 255;
    if (lit) {
        draw_filled_box(255, 0, x + 14, LABEL_Y - 1, 32, 17,
                        disabled ? GetColor(205, 155, 155) : GetColor(255, 255, 255));
        t = 55;
    }
    draw_text(x + 14, LABEL_Y, label, t, t, t, g_font_main);
    return pointed;
}

void draw_bounded(int x, int y, const char* text, int bytes) {
    char out[64];
    std::snprintf(out, sizeof out, "%.*s", bytes, text);
    draw_text(x, y, out, 255, 255, 255, g_font_main);
}

void draw_panel_texts(int place, int proposal, int target, int envoy, int gift) {
    draw_window(-1, 404, 303, 215, 140);
    draw_bar(-1, -1, -1, 414, 311, 195, 18);
    draw_text(419, 313, PROPOSAL_WORDS[proposal], 255, 255, 255, g_font_main);
    if (is_character_id(target)) {
        const int head = get_force_ruler(g_area_places[place].ruler);
        draw_text(419, 338, "関係", 255, 255, 255, g_font_main);
        draw_relation_word(get_affinity(head, target), 338, 464);
        const int state =
            is_character_id(head) ? relation_state(g_relations[head][target]) : FORCE_STATE_NEUTRAL;
        const char* word =
            state == FORCE_STATE_ALLIED ? "同盟" : (state == FORCE_STATE_WAR ? "交戦" : "中立");
        draw_text(504, 338, word, 255, 255, 255, g_font_main);
        draw_text(419, 358, "対象", 255, 255, 255, g_font_main);
        draw_bounded(464, 358, g_force_names[target], NAME_BYTES);
    } else {
        draw_text(419, 358, "対象", 255, 255, 255, g_font_main);
    }
    draw_text(419, 378, "使者", 255, 255, 255, g_font_main);
    if (is_character_id(envoy))
        draw_bounded(464, 378, g_character_names[envoy], NAME_BYTES);
    else
        draw_text(464, 378, "士官某", 255, 255, 255, g_font_main);
    if (has_third_button(proposal)) {
        draw_text(419, 398, proposal == PROPOSAL_AID ? "要求" : "贈物", 255, 255, 255, g_font_main);
        if (gift > GIFT_ITEM_BASE && gift - GIFT_ITEM_BASE <= ITEM_LAST_ROW) {
            draw_bounded(464, 398, g_item_names[gift - GIFT_ITEM_BASE], ITEM_NAME_BYTES);
        } else if (gift > 0) {
            draw_text(464, 398, "Gold", 255, 255, 255, g_font_main);
            draw_number_at(gift, 504, 398, 255, 255, 255, g_font_main);
        }
    }
    char res[32];
    std::snprintf(res, sizeof res, "%d (-30)", get_place_resource(place));
    draw_text(419, 418, "Res", 255, 255, 255, g_font_main);
    draw_text(464, 418, res, 255, 255, 255, g_font_main);
}

// The gift of a gift, alliance or truce: Gold from the territory or an item of its store.
int choose_gift(int place, int proposal, int gift) {
    static const char NAMES[2][MENU_NAME_BYTES] = {"金", "アイテム"};
    static const char HELP[2][MENU_DESCRIPTION_BYTES] = {"Goldを贈ります",
                                                         "領地の倉庫にあるアイテムを贈ります"};
    int cursor = 0;
    switch (choose_from_menu("贈物選択", NAMES, HELP, 2, MENU_CENTRED, MENU_CENTRED, &cursor)) {
        case 1: {
            const int low = proposal == PROPOSAL_GIFT ? GIFT_GOLD_MIN : 0;
            const int high = proposal == PROPOSAL_GIFT ? GIFT_GOLD_MAX : PACT_GOLD_MAX;
            const int current = gift >= low && gift <= high ? gift : low;
            int amount = input_number(current, low, high);
            const int gold = g_area_places[place].gold;
            if (amount > gold) amount = gold < 0 ? 0 : gold;
            return amount;
        }
        case 2: {
            const int item = choose_store_gift_item(place);
            return item > 0 ? GIFT_ITEM_BASE + item : 0;
        }
        default: return gift;
    }
}

}  // namespace

int choose_diplomacy_target(int giver, ListState& state, int proposal) {
    list_diplomacy_targets(g_targets, giver, proposal);
    g_targets[DIPLOMACY_TARGET_CAPACITY] = ListEntry{0, 0};
    state.subject = get_force_ruler(giver);
    state.keep_direction = 1;
    sort_force_list(state, g_targets, state.sort_column);
    int cursor = 0;
    return show_force_list(cursor, g_targets, state);
}

int choose_store_gift_item(int place) {
    std::memset(g_gift_items, 0, sizeof g_gift_items);
    list_store_gift_items(g_gift_items, place);
    ItemListState state{};
    state.storage_tab = 2;
    state.no_switch = 1;
    int cursor = 0;
    const int chosen = show_item_list(state, g_gift_items, cursor);
    return chosen >= 1 && chosen <= ITEM_LAST_ROW ? chosen : 0;
}

void show_diplomacy_screen(const DomainMenuContext& context, int proposal) {
    const int place = context.place;
    const int giver = context.commander;
    if (place < 1 || place > AREA_PLACE_LAST || !is_character_id(giver)) return;
    if (proposal < PROPOSAL_GIFT || proposal > PROPOSAL_TRUCE) return;
    int target = 0, envoy = 0, gift = 0, focus = 0, situation = -1, step = 0;
    static ListState target_list{}, envoy_list{};
    hold_back_held_cursor_inputs();
    FrameLoop frame{FRAME_SLEEP_SHORT};
    while (begin_frame(frame)) {
        int disabled = 0;
        const int next = decide_diplomacy_situation(place, giver, target, envoy, gift, proposal, &disabled);
        if (next != situation) {
            situation = next;
            step = 0;
        } else if (step < TALK_STEP_OPEN) {
            ++step;
        }

        draw_scene_background();
        int hover = 0;
        draw_player_status_panel(&hover);
        if (context.map_kind == MAP_KIND_WORLD)
            draw_world_minimap();
        else
            draw_local_minimap();
        draw_panel_texts(place, proposal, target, envoy, gift);
        int pointed = -1;
        for (int b = BUTTON_TARGET; b < BUTTONS; ++b) {
            if (b == BUTTON_GIFT && !has_third_button(proposal)) continue;
            if (draw_button(button_x(b, proposal), button_label(b, proposal), focus == b,
                            b == BUTTON_DECIDE && disabled != 0))
                pointed = b;
        }
        draw_territory_panel(place, -2, -1);
        show_talk_window(context.official, giver, situation, step);
        end_frame();

        if (key_pressed(KEYREC_ESCAPE, PRESS_ONCE) == 1) {
            play_se(SE_CANCEL, SE_MODE_NORMAL);
            g_close_menus = 1;
            return;
        }
        if (mouse_clicked(MOUSE_RIGHT) == 1 || key_pressed(KEYREC_E, PRESS_ONCE) == 1 ||
            pad_pressed(PRESS_ONCE, PAD_START) == 1 || pad_pressed(PRESS_ONCE, PAD_A) == 1) {
            play_se(SE_CANCEL, SE_MODE_NORMAL);
            return;
        }
        if (pointed >= 0) focus = pointed;
        int pressed = -1;
        if (mouse_clicked(MOUSE_LEFT) == 1) {
            if (hover == HOVER_MESSAGE_LOG) {
                play_se(SE_CONFIRM, SE_MODE_NORMAL);
                show_message_log();
            } else if (pointed >= 0) {
                pressed = pointed;
            }
        } else if (key_pressed(KEYREC_RETURN, PRESS_ONCE) == 1 || key_pressed(KEYREC_F, PRESS_ONCE) == 1 ||
                   pad_pressed(PRESS_ONCE, PAD_B) == 1) {
            g_mouse_idle = 1;
            pressed = focus;
        }
        switch (pressed) {
            case BUTTON_TARGET:
                play_se(SE_CONFIRM, SE_MODE_NORMAL);
                target = choose_diplomacy_target(giver, target_list, proposal);
                break;
            case BUTTON_ENVOY:
                play_se(SE_CONFIRM, SE_MODE_NORMAL);
                envoy = choose_order_executor(context, ORDER_EXECUTOR_ENVOY, 0, envoy_list);
                break;
            case BUTTON_GIFT:
                play_se(SE_CONFIRM, SE_MODE_NORMAL);
                if (proposal == PROPOSAL_AID) {
                    const int current = gift >= AID_GOLD_MIN && gift <= AID_GOLD_MAX ? gift : AID_GOLD_MIN;
                    gift = input_number(current, AID_GOLD_MIN, AID_GOLD_MAX);
                } else {
                    gift = choose_gift(place, proposal, gift);
                }
                break;
            case BUTTON_DECIDE:
                if (disabled != 0) {
                    play_se(SE_REFUSED, SE_MODE_NORMAL);
                } else {
                    play_se(SE_CONFIRM, SE_MODE_NORMAL);
                    issue_envoy_order(place, giver, envoy, target, gift, proposal);
                    envoy = 0;
                    gift = 0;
                }
                break;
            case BUTTON_CANCEL: play_se(SE_CANCEL, SE_MODE_NORMAL); return;
            default: break;
        }
        if (const int dx = read_horizontal_step(PRESS_REPEAT); dx != 0) {
            focus = (focus + dx + BUTTONS) % BUTTONS;
            if (focus == BUTTON_GIFT && !has_third_button(proposal)) focus = (focus + dx + BUTTONS) % BUTTONS;
        }
        if (g_scene != SCENE_FIELD || g_quit_requested == 1 || g_close_menus == 1) return;
    }
}
