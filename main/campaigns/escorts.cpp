// The escort and mercenary menus and the hiring they do.
#include "campaigns/escorts.h"

#include <cstdio>

#include "government/soldier_units.h"
#include "shell/boxes.h"
#include "shell/frame.h"
#include "shell/menus.h"
#include "shell/message_log.h"
#include "shell/run_state.h"
#include "shell/sound_effects.h"
#include "shell/text_buffers.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/government.h"
#include "talk/talk_menu.h"

namespace {

constexpr int SE_HIRED = 100;

// Both lengths are passed on, the room in out and the width of the table's name field, because
// callers hand in buffers of different sizes.
void type_name(int type, char* out, int size) {
    copy_text_bounded(out, size, g_unit_type_names[type], UNIT_TYPE_NAME_BYTES);
}

// The count kept in the follower list decides, so hiring stops correctly only while that list is
// current.
bool has_room(int character) { return g_followers[character].count < ESCORT_LIMIT; }

// One hiring menu, reopened after 30 ms until cancelled, the room is used up or the game quits.
void run_hiring_menu(int c, const char* title, const int (&types)[2], const char (*names)[MENU_NAME_BYTES],
                     const char (*descriptions)[MENU_DESCRIPTION_BYTES], const char* question,
                     bool mercenary) {
    int cursor = 0;
    for (;;) {
        const int chosen =
            choose_from_menu(title, names, descriptions, 2, MENU_CENTRED, MENU_CENTRED, &cursor);
        // Entries are 1-based and 0 means cancelled, so this test has to stand before types[chosen
        // - 1] is read.
        if (chosen <= 0 || g_quit_requested == 1) return;
        const int type = types[chosen - 1];
        // The fee is tested before the question: with 300 Gold and a fee of 500 the player is
        // refused without being asked, and the menu reopens.
        if (g_characters[c].gold < unit_type_row(type).cost) {
            play_se(SE_REFUSED, SE_MODE_NORMAL);
            add_log_message(LOG_KIND_FAILURE, "雇用費が足りません。");
        } else if (ask_yes_no(question, 0) == 1 && hire_soldier_unit(c, type) != 0) {
            // The flag chooses only the sound and the message. Escorts pass through the same
            // hire_soldier_unit call, so they too cost their fee and are created in the mercenary
            // mode.
            if (mercenary) {
                play_se(SE_HIRED, SE_MODE_NORMAL);
                add_log_message(LOG_KIND_EVENT, "傭兵を雇いました。");
            } else {
                add_log_message(LOG_KIND_EVENT, "護衛兵を同行させました。");
            }
        }
        // Room is tested only after a menu has been shown, so the caller must test it before the
        // first one, as show_escort_menu does.
        if (!has_room(c) || g_quit_requested == 1) return;
        wrapper_pause();
    }
}

}  // namespace

void show_escort_menu(int character, int partner) {
    if (!is_character_id(character)) return;
    if (!has_room(character)) {
        play_se(SE_REFUSED, SE_MODE_NORMAL);
        add_log_message(LOG_KIND_FAILURE, "これ以上兵を連れ歩けません");
        return;
    }
    if (can_hire_mercenaries_from(partner) == 1)
        hire_mercenaries(character);
    else
        hire_escorts(character);
}

void hire_escorts(int character) {
    if (!is_character_id(character)) return;
    // The order must match names below, since the chosen entry indexes both.
    static const int TYPES[2] = {ESCORT_UNIT_MALE, ESCORT_UNIT_FEMALE};
    char names[2][MENU_NAME_BYTES] = {};
    char base[UNIT_TYPE_NAME_BYTES + 1];
    type_name(ESCORT_UNIT_MALE, base, sizeof base);
    // Too long a name is cut at a character boundary, never inside a two-byte character.
    concat_string("♂", names[0], base, MENU_NAME_BYTES);
    type_name(ESCORT_UNIT_FEMALE, base, sizeof base);
    concat_string("♀", names[1], base, MENU_NAME_BYTES);
    run_hiring_menu(character, "護衛兵選択", TYPES, names, nullptr, "この兵を護衛として連れて行きますか？",
                    false);
}

void hire_mercenaries(int character) {
    if (!is_character_id(character)) return;
    static const int TYPES[2] = {MERCENARY_UNIT_FIRST, MERCENARY_UNIT_SECOND};
    char names[2][MENU_NAME_BYTES] = {};
    char descriptions[2][MENU_DESCRIPTION_BYTES] = {};
    for (int k = 0; k < 2; ++k) {
        type_name(TYPES[k], names[k], MENU_NAME_BYTES);
        const int cost = unit_type_row(TYPES[k]).cost;
        // The daily wage shown is a fifth of the fee, rounded down: a fee of 500 shows 100, and so
        // does 504.
        std::snprintf(descriptions[k], MENU_DESCRIPTION_BYTES, "雇用費：%d　日当：%d", cost, cost / 5);
    }
    run_hiring_menu(character, "傭兵選択", TYPES, names, descriptions, "この傭兵を雇いますか？", true);
}
