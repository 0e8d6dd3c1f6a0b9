// The party menu of the player's party, the member command menu and the gift menu.
#pragma once

// Member command numbers (a shown entry's 1-based position in the labels).
constexpr int MEMBER_COMMAND_TALK = 1;
constexpr int MEMBER_COMMAND_ARTS = 2;
constexpr int MEMBER_COMMAND_ITEMS = 3;
constexpr int MEMBER_COMMAND_GIFT = 4;
constexpr int MEMBER_COMMAND_REPAIR = 5;
constexpr int MEMBER_COMMAND_ORDERS = 6;
constexpr int MEMBER_COMMAND_LEAVE = 10;
constexpr int MEMBER_COMMAND_SHEET = 11;
constexpr int MEMBER_COMMAND_SLOTS = 30;
// The least Gold a gift may be.
constexpr int GIFT_MIN_GOLD = 500;

// The modal party menu: the members of the player's party, "位置指示設定" (only when he
// leads it) and "指示設定"; runs until cancelled, quit or g_close_menus.
void run_party_menu();
// The modal command menu of a member of the player's party; for the player himself only
// the character sheet.
void run_member_command_menu(int character);
// Fills 30 command labels of 32 bytes ("0" hides an entry): 1 "話す" .. 6 "戦闘時の指示",
// 10 "別れる" when the member may leave here, 11 "ステータス".
void build_member_command_list(int character, char (*labels)[32]);
// 1 when the member may leave the party where he stands: on an area map or in an interior
// under a castle, settlement or town, not on a march, the player leading his own party and
// the member not resting (stay 999).
int may_leave_party_here(int character);
// The modal gift menu: g_player gives Gold (500 or more) or one of his own items to the
// receiver.
void run_gift_menu(int receiver);
// Draws the scene behind the party screens: the scene, and on the area and world maps (and
// in interiors when with_interior) the party status boxes, the player panel and the
// minimap. Returns the player panel's hover (99999 over the message log link).
int draw_party_screen_background(bool with_interior);
