/*
 * Forwards each question or notice to the installed hook, or falls back to doing nothing or
 * answering 0 when that hook is null.
 */
#include "government/player_questions.h"

namespace {

PlayerQuestionHooks g_hooks{};

}  // namespace

PlayerQuestionHooks set_player_question_hooks(PlayerQuestionHooks hooks) {
    const PlayerQuestionHooks old = g_hooks;
    // Replaces the whole set, so a null member also removes a hook installed earlier; passing the
    // returned set back restores it.
    g_hooks = hooks;
    return old;
}

void player_notice(const char* text, int background) {
    if (g_hooks.notice) g_hooks.notice(text, background);
}

int player_yes_no(const char* text, int background) {
    return g_hooks.yes_no ? g_hooks.yes_no(text, background) : 0;
}

int player_infl_confirm(const char* question, int price, int mode) {
    return g_hooks.infl_confirm ? g_hooks.infl_confirm(question, price, mode) : 0;
}

int player_popup_menu(const char (*names)[PLAYER_MENU_NAME_BYTES], int count) {
    return g_hooks.popup_menu ? g_hooks.popup_menu(names, count) : 0;
}

void open_player_castle_command_menu() {
    if (g_hooks.castle_command_menu) g_hooks.castle_command_menu();
}
