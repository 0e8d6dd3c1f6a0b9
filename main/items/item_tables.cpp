/*
 * Writes single groups of the packed item fields, maps equipment slots to labels and permitted
 * kinds, and marks a character whose items changed. The setters pass the old value through
 * set_packed_digit and store the result, so neighbouring groups survive; the group index counts
 * from the most significant one. They change only the record and do not raise the changed flag,
 * which is a separate call.
 */
#include "items/item_tables.h"

#include "shell/numbers.h"
#include "state/characters.h"

const char ITEM_BLANK_NAME[] = "－－－－－－－－－－";
const char ITEM_BLANK_DESCRIPTION[] = "－－－－－－－－－－－－－－－－－－－－－－－－－－－－－－";

void set_item_container(ItemRecord& item, ContainerKind kind, int settled) {
    // The second write starts from the result of the first, so both groups end up in the field.
    // Setting kind 2 and settled 1 on 9000001 gives 2010001, with the task-item pair kept.
    int v = set_packed_digit(item.container, 100, 0, static_cast<int>(kind), 4);
    item.container = set_packed_digit(v, 100, 1, settled, 4);
}

void set_item_settled(ItemRecord& item, int settled) {
    item.container = set_packed_digit(item.container, 100, 1, settled, 4);
}

void set_item_enhanced(ItemRecord& item, int enhanced) {
    item.container = set_packed_digit(item.container, 100, 2, enhanced, 4);
}

void set_task_item(ItemRecord& item, int task_item) {
    item.container = set_packed_digit(item.container, 100, 3, task_item, 4);
}

void set_item_locked(ItemRecord& item, int locked) {
    // Any nonzero argument is stored as 1.
    item.lock = set_packed_digit(item.lock, 1000, 0, locked ? 1 : 0, 3);
}

void set_durability_current(ItemRecord& item, int current) {
    if (current < 0) current = 0;
    if (current > 999) current = 999;
    item.durability = set_packed_digit(item.durability, 1000, 0, current, 3);
}

const char* equipment_slot_label(int slot) {
    switch (slot) {
        case SLOT_RIGHT_HAND: return "R";
        case SLOT_LEFT_HAND: return "L";
        case SLOT_BODY: return "B";
        case SLOT_ACCESSORY_1:
        case SLOT_ACCESSORY_2:
        case SLOT_ACCESSORY_3: return "A";
        case SLOT_ITEM_1:
        case SLOT_ITEM_2:
        case SLOT_ITEM_3: return "E";
        default: return "";
    }
}

bool equipment_slot_fits_kind(int slot, int kind) {
    switch (slot) {
        case SLOT_RIGHT_HAND:
        case SLOT_LEFT_HAND: return is_hand_item_kind(kind);
        case SLOT_BODY: return kind == ITEM_KIND_ARMOUR;
        case SLOT_ACCESSORY_1:
        case SLOT_ACCESSORY_2:
        case SLOT_ACCESSORY_3: return kind == ITEM_KIND_ACCESSORY;
        case SLOT_ITEM_1:
        case SLOT_ITEM_2:
        case SLOT_ITEM_3: return kind == ITEM_KIND_CONSUMABLE;
        default: return false;
    }
}

void flag_items_changed(int character) {
    if (!is_character_row(character)) return;
    int& flag = g_character_stats[character].items_changed;
    // Keeps the lower four digits and replaces everything above them with 1, so 23456 becomes
    // 13456 and a repeated call changes nothing.
    flag = flag % 10000 + 10000;
}
