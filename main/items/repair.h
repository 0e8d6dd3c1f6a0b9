// Repair of equipment: a full repair by a repairer (paid or free), a partial repair with a
// repair kit (item type 231, whose own current durability counts its uses), and the repair
// screen that chooses the items.
#pragma once

constexpr int ITEM_TYPE_REPAIR_KIT = 231;
constexpr int SE_REPAIR = 120;
constexpr int TRAIT_REPAIRER = 6;

// Modes of the repair screen and of get_repair_cost.
constexpr int REPAIR_PAID = 0;      // a repairer works for Gold
constexpr int REPAIR_FREE = 1;      // a repairer works for nothing
constexpr int REPAIR_WITH_KIT = 2;  // a party member uses a repair kit

// The Gold a full repair of the item costs the customer: 0 with a kit (mode 2), else
// (max - current) x (rarity x 20 - best negotiation level of the customer's party / 3 + 50)
// / 100, never below 0; 0 for an invalid item.
int get_repair_cost(int customer, int item, int mode);

// Full repair: the item's current durability becomes its max and the cost (0 in mode 1)
// moves from payer to payee; the payee takes only what he can hold below 999999 Gold and the
// payer pays that much. The repair sound plays when the payer is within ten cells of the
// player. Returns the Gold paid.
int repair_item(int mode, int item, int payer, int payee);

// The durability points a kit repair by the repairer adds to the item's durability (at least 10).
int get_kit_repair_amount(int repairer, int item);

// The repairer mends the customer's item with the first usable kit: an unlocked kit among
// his own items, else an unlocked, settled kit in his party's shared bag. One use of the kit
// is spent (the kit is deleted after its last), and the repairer's smithing grows. Returns
// 1 when repaired, 0 when there is no kit (the player as customer hears and reads why).
int repair_with_kit(int customer, int repairer, int item);

// The modal choice of items to repair for the customer: his own damaged equipment and the
// damaged equipment of his party's shared bag, switched with Tab; each chosen item is
// repaired by mode (paid after a question, free, or with a kit).
void show_repair_screen(int customer, int repairer, int mode);
