// The talk command menu: turning to a partner on the map, his refusal or greeting, and the
// menu of everything he can do for the player; and the tests that decide its entries.
#pragma once

// Slots of the talk menu (choose_from_menu answers slot + 1).
constexpr int TALK_MENU_SLOTS = 30;

// Speech situations of the talk menu.
constexpr int LINE_SHUNS_NOTORIOUS = 249;
constexpr int LINE_SHUNS_ENEMY = 250;
constexpr int LINE_GREET_FRIEND = 130;
constexpr int LINE_GREET_COLD = 131;
constexpr int LINE_GREET_KEEPER = 10;
constexpr int LINE_GREET_TEACHER = 12;
constexpr int LINE_GREET_PLAIN = 174;
constexpr int LINE_GOODBYE_KEEPER = 11;
constexpr int LINE_GOODBYE_PLAIN = 1;
constexpr int LINE_DIVISION_NOT_READY = 125;
constexpr int LINE_DISMISSED_BITTER = 193;
constexpr int LINE_DISMISSED = 192;

// Unit types of the castle and building staff (CharacterRecord.identity - 10000).
constexpr int STAFF_BOARD_KEEPER = 18;
constexpr int STAFF_SHOP_CLERK = 59;
constexpr int STAFF_GATE_GUARD = 84;

// The talk with the character linked to the g_map_objects walker row: the player steps off
// the partner's cell, both turn, the partner may refuse, greets, and the menu runs until an
// entry or the cancel ends the talk. The player's activity is cleared at the end.
void show_talk_menu(int walker);

// The entry texts of one turn of the menu (slot order; "0" hides a slot), as the menu
// builds them for the player and partner now.
struct TalkMenuEntries {
    char names[TALK_MENU_SLOTS][32];
    char help[TALK_MENU_SLOTS][128];
};
void build_talk_menu(int player, int partner, TalkMenuEntries& menu);

// 1 when the keeper (or, for a shop clerk, the keeper of the building he stands in) keeps
// his shop open for the customer now: by job and g_clock_hour, and, unless anywhere is 1,
// only on the map of his home.
int is_keeper_on_duty(int customer, int keeper, int anywhere);
// 1 when the character serves meals now (a cook, or an innkeeper or tavern keeper from hour
// 6, standing at his home).
int offers_meals(int character);
// 1 when the character hires out mercenaries (an innkeeper or tavern keeper whose home
// building is of kind 6 or 14).
int can_hire_mercenaries_from(int character);
// 1 when the partner will not talk with the player for his Evil.
int shuns_notorious_player(int player, int partner);
// 1 when the partner will not talk with the player because their forces are at war.
int shuns_enemy_force(int partner, int player);
// Moves the player's walker off the partner's cell before they talk (a few field frames,
// the world running).
void step_off_partner_cell(int player_walker, int partner_walker);
// The shop screen of the keeper for the player; the cash box is the building the player
// stands in, else the keeper's home building (no screen when neither is a building).
void open_keeper_shop(int keeper);
