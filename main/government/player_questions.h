// What the rules of government and talk ask of the player's screen: a notice, a yes/no
// question, the Infl question of an order, the small popup menu of a street talk and the
// castle command menu of a desk. The screens install the boxes (order_screens.cpp does,
// before main runs); where none is installed, as in a world running without a frame, a
// notice shows nothing, every question answers 0 ("いいえ", as a box does when the game
// quits), the popup menu answers 0 (closed) and no menu opens.
#pragma once

// Bytes of one name of the popup menu (the toolkit menu's name size).
constexpr int PLAYER_MENU_NAME_BYTES = 32;

struct PlayerQuestionHooks {
    void (*notice)(const char* text, int background);
    int (*yes_no)(const char* text, int background);
    int (*infl_confirm)(const char* question, int price, int mode);
    int (*popup_menu)(const char (*names)[PLAYER_MENU_NAME_BYTES], int count);
    void (*castle_command_menu)();
};
// Installs the screen's side (nullptr members keep the fallback); returns the hooks it
// replaces.
PlayerQuestionHooks set_player_question_hooks(PlayerQuestionHooks hooks);

// The one-line modal notice.
void player_notice(const char* text, int background);
// 1 for "はい", 0 for "いいえ".
int player_yes_no(const char* text, int background);
// The Infl question (see ask_infl_confirm): 1 for "はい", 0 for "いいえ".
int player_infl_confirm(const char* question, int price, int mode);
// The popup menu of count names at the popup position: the chosen entry 1..count, 0 closed.
int player_popup_menu(const char (*names)[PLAYER_MENU_NAME_BYTES], int count);
// Opens the castle command menu of the desk the player stands at.
void open_player_castle_command_menu();
