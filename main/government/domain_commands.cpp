/*
 * Defines the command menu as lookups and arithmetic over a command code, with no state kept
 * between calls. is_domain_command is the gate that the label, permission and cursor functions
 * pass through before a code is split into table indices, and ROWS decides which codes exist.
 * Acceptance adds the siege rule on top of the permission by post.
 */
#include "government/domain_commands.h"

#include "state/characters.h"

namespace {

// Must match the filled labels of each LABELS row; a higher count would expose the empty padding
// as commands.
constexpr int ROWS[DOMAIN_COLUMNS] = {7, 7, 6, 4, 6};
constexpr const char* HEADERS[DOMAIN_COLUMNS] = {"内政", "人事", "外交", "物品", "軍事"};
constexpr const char* LABELS[DOMAIN_COLUMNS][7] = {
    {"商業", "農業", "鍛冶", "魔法", "医療", "治安", "動員"},
    {"登用", "昇格", "任命", "領地", "人材", "賞罰", "中止"},
    {"進物", "同盟", "勧告", "援助", "宣戦", "和議", ""},
    {"生産", "改造", "売買", "交易", "", "", ""},
    {"出陣", "召集", "整兵", "訓練", "補修", "輸送", ""},
};
constexpr int FIRST_BUTTON_Y = 136;
constexpr int ROW_STEP = 40;

constexpr int CODE_APPOINT = 12;    // "任命"
constexpr int CODE_TERRITORY = 13;  // "領地"
constexpr int DIPLOMACY_COLUMN = 2;

}  // namespace

int domain_column_rows(int column) { return column >= 0 && column < DOMAIN_COLUMNS ? ROWS[column] : 0; }

int is_domain_command(int code) {
    // Without this test -5 would pass: -5 / 10 is column 0 and -5 % 10 is -5, below 7.
    if (code < 0) return 0;
    return code % 10 < domain_column_rows(code / 10) ? 1 : 0;
}

const char* domain_command_label(int code) {
    return is_domain_command(code) ? LABELS[code / 10][code % 10] : "";
}

const char* domain_column_header(int column) {
    return column >= 0 && column < DOMAIN_COLUMNS ? HEADERS[column] : "";
}

int domain_header_x(int column) { return 5 + 70 * column; }
int domain_button_x(int column) { return 10 + 70 * column; }
int domain_button_y(int code) { return FIRST_BUTTON_Y + (code % 10) * ROW_STEP; }

int is_domain_post(int post) { return post >= JOB_LORD && post <= JOB_MONARCH ? 1 : 0; }

int domain_command_allowed(int code, int post) {
    if (!is_domain_command(code) || !is_domain_post(post)) return 0;
    if (code == CODE_APPOINT || code / 10 == DIPLOMACY_COLUMN) return post == JOB_MONARCH ? 1 : 0;
    if (code == CODE_TERRITORY) return post == JOB_CORPS_LEADER || post == JOB_MONARCH ? 1 : 0;
    return 1;
}

int domain_command_accepted(int code, int post, int under_siege) {
    if (under_siege != 0 && code != DOMAIN_SORTIE) return 0;
    return domain_command_allowed(code, post);
}

int move_domain_cursor(int cursor, int dx, int dy) {
    if (!is_domain_command(cursor)) cursor = 0;
    int column = cursor / 10;
    int row = cursor % 10;
    if (dx != 0) {
        // Adding DOMAIN_COLUMNS keeps the remainder from going negative: from column 0 a step left
        // gives (0 - 1 + 5) % 5 = 4.
        column = (column + (dx > 0 ? 1 : -1) + DOMAIN_COLUMNS) % DOMAIN_COLUMNS;
        // A row past the end of a shorter column falls on that column's last command.
        if (row >= ROWS[column]) row = ROWS[column] - 1;
    }
    // Wraps by the column just entered, so a diagonal step uses the new row count.
    if (dy != 0) row = (row + (dy > 0 ? 1 : -1) + ROWS[column]) % ROWS[column];
    return column * 10 + row;
}

int domain_menu_situation(int cursor, int under_siege) {
    if (under_siege != 0 && cursor != DOMAIN_SORTIE) return DOMAIN_SITUATION_SIEGE;
    return cursor + DOMAIN_SITUATION_BASE;
}
