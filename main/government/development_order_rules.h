// What decides development orders: the eight works and their texts, whether the order screen
// may go ahead, who may be ordered, the issuing of an order and the player's own hour of work.
#pragma once

#include "government/domain_commands.h"

struct ListEntry;

// The works, as kinds 0..7; the work code carried in CharacterRecord.activity is kind + 1 and
// the mission task kind 101 + kind.
constexpr int DEVELOPMENT_KINDS = 8;
constexpr int ORDER_EXECUTOR_RECRUIT = 20;  // the recruitment screen's executors
constexpr int ORDER_EXECUTOR_ENVOY = 21;    // the diplomacy screen's envoys

// Order screen modes.
constexpr int DEVELOPMENT_MODE_ORDER = 0;     // the lord orders a vassal or the unnamed officer
constexpr int DEVELOPMENT_MODE_OWN_WORK = 1;  // the player works an hour himself

// The official's talk situations on the order screen.
constexpr int DEVELOPMENT_SITUATION_ORDER = 90;
constexpr int DEVELOPMENT_SITUATION_NO_RESOURCE = 91;
constexpr int DEVELOPMENT_SITUATION_NO_GOLD = 92;
constexpr int DEVELOPMENT_SITUATION_AT_CAP = 93;
constexpr int DEVELOPMENT_SITUATION_OWN_WORK = 94;
constexpr int DEVELOPMENT_SITUATION_NO_OFFICER = 167;
constexpr int DEVELOPMENT_LINE_WORK_DONE = 95;  // the official's line after an hour of own work

// Texts of a kind 0..7; "" outside.
const char* development_menu_name(int kind);         // "商業発展" .. "補修" (talk menu)
const char* development_menu_description(int kind);  // "領地の商業発展を行います" ..
const char* development_panel_title(int kind);       // "商業発展" .. "補修" (order panel)
const char* development_panel_label(int kind);       // "Commerce" .. "THp"
// Gold the order screen asks of the place for a kind: 5000 for 0..4, 2500 for 5..7, else 0.
int development_order_gold(int kind);
// The lowest rank an executor of kinds 0..7, 20 and 21 needs (0: any).
int order_executor_min_rank(int kind);
// The column the executor list sorts by when its state has none: 50 ("Mag") for security and
// training, 51 ("cha") for the others.
int order_executor_sort_column(int kind);

// Whether 決定 of the order screen is refused now, and the official's situation: 90 (mode 0)
// or 94 (mode 1), overridden in turn by 167 (mode 0, the unnamed officer, no orders left),
// 91 (Resource below 50), 92 (Gold below the work's price) and 93 (the value at its cap).
struct DevelopmentOrderCheck {
    int disabled;
    int situation;
};
DevelopmentOrderCheck check_development_order(int place, int kind, int mode, int executor);

// Fills entries (CHARACTER_LIST_CAPACITY rows, ended by id 0) with who may carry out an order
// of kind (0..7, 20, 21): mode 0 the commander's direct vassals whose home is the context's
// place and who serve its ruler, unhurt (greyed while they hold a task, are in another's
// party or rank too low; envoys also with 30 own items); mode 1 the player's party, none
// greyed. The unnamed officer's row 16, templates, temporaries, the fallen and those flagged
// as busy with a task are never listed. Returns the number of rows.
int collect_order_executors(const DomainMenuContext& context, int kind, int mode, ListEntry* entries);

// Issues a development order of kind 0..7 for the place: executor 0 sends an unnamed officer
// (a row of g_officer_jobs, taking one of the place's orders), a character gets the mission
// of kind 101 + kind and the under-orders flag. The player hears of it in the message log;
// when no job or task row could be made nothing is logged or flagged and SE 99 sounds.
// Returns 1 when the order was made, else 0.
int issue_development_order(int giver, int kind, int place, int executor);

// One hour of the worker's own work code W (1..8) at the place: the Gold is checked (with
// trait 41, 70 %), one game hour passes during which the hourly step applies the work, the
// official says line 95 when it was applied, the economy is recomputed, the work code is
// cleared and every open menu closes (g_close_menus). Too little Gold: SE 96 and
// "Ｇｏｌｄが足りないため実行できません", no time passes.
void perform_development_work(int place, int worker, int official, int work);

// The kind 0..7 of the development mission the character holds, or -1.
int ordered_development_kind(int character);
