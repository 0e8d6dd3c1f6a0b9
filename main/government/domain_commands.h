// The commands of the domain command menu: their labels and places on the menu, who may
// use them, and how the menu's cursor moves over them. A command code is column x 10 + row.
#pragma once

// What the opener of the domain command menu hands to the order screens.
struct DomainMenuContext {
    int place;      // area place row whose menu is open
    int commander;  // character id of the lord using the menu (the player)
    int official;   // character id of the hall official; 0 when none was found
    int map_kind;   // map kind of the commander's location: 0 world map, 1 area map, 2 interior
};
static_assert(sizeof(DomainMenuContext) == 4 * 4);

constexpr int DOMAIN_COLUMNS = 5;
constexpr int DOMAIN_SORTIE = 40;            // "出陣": the one command allowed under siege
constexpr int DOMAIN_SITUATION_BASE = 30;    // the official's line for a command: code + 30
constexpr int DOMAIN_SITUATION_SIEGE = 133;  // the official's line under siege
constexpr int DOMAIN_HEADER_Y = 101;
constexpr int DOMAIN_HEADER_TEXT_Y = 106;
constexpr int DOMAIN_BUTTON_WIDTH = 60;

// The rows of each column: 内政 7, 人事 7, 外交 6, 物品 4, 軍事 6.
int domain_column_rows(int column);
// 1 for a code on the menu (0..6, 10..16, 20..25, 30..33, 40..45), else 0.
int is_domain_command(int code);
// The command's label, "" for a code not on the menu.
const char* domain_command_label(int code);
// The column's header text ("内政", "人事", "外交", "物品", "軍事"), "" outside 0..4.
const char* domain_column_header(int column);
// Screen positions: the column's header bar x (its text at + 20), its buttons' x, and a
// command's button y (136 + row x 40).
int domain_header_x(int column);
int domain_button_x(int column);
int domain_button_y(int code);

// 1 when a commander of the post (job code 16..19) may use the command: "任命" and the
// diplomacy column only for 19 (monarch), "領地" for 18 and 19, the rest for all.
int domain_command_allowed(int code, int post);
// 1 when the menu accepts the command: allowed by post, and not refused by a siege (only
// "出陣" is used while the place is under siege).
int domain_command_accepted(int code, int post, int under_siege);
// 1 for the posts that keep the menu open: 16 lord, 17 castle lord, 18 corps leader, 19
// monarch.
int is_domain_post(int post);

// The cursor after a step: dx -1 / +1 moves a column (4 wraps to 0 and 0 to 4, the row
// kept within the new column), dy -1 / +1 a row (wrapping within the column).
int move_domain_cursor(int cursor, int dx, int dy);
// The official's talk situation for the cursor: 133 under siege unless the cursor is on
// "出陣", else cursor + 30.
int domain_menu_situation(int cursor, int under_siege);
