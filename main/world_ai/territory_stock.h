// Lords stocking the territory warehouse: at his seat, at 10:00 and 15:00, a lord hands out
// better equipment from the territory store to himself and his men, has the territory make
// better equipment and supplies paid from its treasury, and tidies his own belongings
// (spare equipment and surplus provisions sold off, materials and plain food stored).
#pragma once

#include "world_ai/lord_decisions.h"

constexpr int STOCKING_HOUR_MORNING = 10;
constexpr int STOCKING_HOUR_AFTERNOON = 15;
constexpr int PRODUCTION_GOLD = 20000;  // the territory's treasury needed to make equipment
constexpr int SERVED_OWN_ITEMS = 19;    // men holding more are not served

constexpr int SUPPLY_FOOD = 0;
constexpr int SUPPLY_CONSUMABLE = 1;
constexpr int SUPPLY_LIGHT = 2;

// One of the lord's decisions: the producible types, hand-outs, production, supplies and
// tidying, at hours 10 and 15 on the lord's first turn of the hour.
void stock_territory(LordDecisionContext& context);
// 1 when the lord may give an item of the rarity to the member (the lord always may): rank at
// least the rarity, affinity above 599, at least 500 + 50 x rarity and 90 x rarity + 180.
int may_receive_item(int lord, int member, int rarity);
// Hands out store equipment for the member's hands, body and accessories, and a repair kit to
// the lord.
void hand_out_store_equipment(int member, LordDecisionContext& context);
// The best store item for one slot (35..40) of the slot class, given to the member.
void hand_out_store_item_for_slot(int member, LordDecisionContext& context, int slot, int slot_class);
// Has the territory make better equipment for the member's slots (and the lord's item slots).
void produce_equipment_for(LordDecisionContext& context, int member);
// Makes the best producible type for one slot, its missing materials first, for the member.
void produce_equipment_for_slot(LordDecisionContext& context, int member, int slot, int slot_class);
// Makes the lord's food, consumables and a light when he runs short.
void produce_lord_supplies(LordDecisionContext& context, int lord);
// Makes one supply (0 food, 1 consumable, 2 light) for the member; 1 when an item was made.
int produce_supply(int member, LordDecisionContext& context, int supply);
// Sells off the lord's spare equipment and surplus provisions and stores his materials and
// plain food.
void tidy_lord_belongings(LordDecisionContext& context);
// Sells the item off to the lord (to_place 0) or the territory (1) and deletes it.
void sell_off_item(int to_place, LordDecisionContext& context, int item);
// Sells off the listed items of lowest value until 6 remain (at most 30); sold entries
// become 99999.
void sell_off_least_valued(LordDecisionContext& context, int* list, int count);
