// Battle orders: the orders screen outside battle, the orders panel in battle with its
// priority-art and target choosers, and the orders given to every unit of the player's side.
//
// The orders word (CharacterRecord.battle_orders, BattleUnitRecord.orders) packs Position,
// Action, priority art (slot + 1) and Control; its accessors are in state/characters.h.
#pragma once

// Rows of the orders screens, by their place in the window.
constexpr int ORDERS_ROW_POSITION = 0;
constexpr int ORDERS_ROW_ACTION = 1;
constexpr int ORDERS_ROW_PRIORITY = 2;
constexpr int ORDERS_ROW_TARGET = 3;
constexpr int ORDERS_ROW_CONTROL = 4;
constexpr int ORDERS_ROW_ACTION_ALL = 5;
constexpr int ORDERS_ROW_TARGET_ALL = 6;
constexpr int ORDERS_ROWS = 7;

// Orders of order_all_units.
constexpr int ORDER_ALL_TARGET = 9;

// Modal orders screen outside battle for the character: Position, Action, priority art and,
// for g_player only, Control. Edits CharacterRecord.battle_orders; a priority art naming an
// empty slot is cleared on opening.
void edit_battle_orders(int character);
// Modal orders panel in battle for the unit: edits BattleUnitRecord.orders and .target.
// Returns at once when the battle has ended or the code names no unit.
void edit_unit_orders(int unit_code);
// The "優先アーツ" list of the character's arts (slots 0..29 but 24..27): the chosen slot,
// -1 when cancelled; 0 (with SE 99 and the log line "対応アーツありません") when nothing
// can be listed.
int choose_priority_art(int character);
// Grid cursor over the current battle, starting on the unit's own cell: the unit code of
// the chosen unit of the other side, 0 when cancelled or when the battle ends.
int choose_target_unit(int side, int slot);
// Order 0..5: every occupied slot of the player's side gets that Action; order 9: every
// one gets target_unit as its orders target. Logs the matching line. Other orders do nothing.
void order_all_units(int order, int target_unit);

// The help line of an orders row for the current value (Position and Action per value).
const char* orders_help_text(int row, int value);
