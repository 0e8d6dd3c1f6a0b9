// Repair trips of the world's characters: worn equipment is mended at the town's smithy for a
// fee, at the ruling force's own repair spot for free, or with repair kits; party members of
// the player ask the player instead (also for food and medicine).
#pragma once

constexpr int LINE_REPAIR_CUSTOMER = 229;
constexpr int LINE_REPAIR_SMITH = 230;
constexpr int LINE_REPAIR_FREE_SMITH = 246;
constexpr int LINE_REQUEST_REPAIR = 231;
constexpr int LINE_REQUEST_FOOD = 232;
constexpr int LINE_REQUEST_MEDICINE = 233;
constexpr int SE_PARTY_REQUEST = 103;
constexpr int SMITHY_CELL = 431;              // the counter area of an arms shop or general store
constexpr int TOWN_REPAIR_CELL = 443;         // in a town's type-8 building
constexpr int SETTLEMENT_REPAIR_CELL = 2189;  // on a settlement's area map
constexpr int FORCE_SMITH_IDENTITY = 10033;
constexpr int LINE_COOL_DOWN = 99;

// Kinds of request_party_errand.
constexpr int ERRAND_REQUEST_REPAIR = 0;
constexpr int ERRAND_REQUEST_FOOD = 1;
constexpr int ERRAND_REQUEST_MEDICINE = 2;

// 1 when the item's current durability is at most 70 % of its maximum (items without a
// maximum never wear).
bool is_item_worn(int item);

// The repairs of the character's turn: 1 while a repair trip takes the turn, else 0.
int run_repair_needs(int character);

// repair 0: the first worn item of slots 35..40, 0 when none. repair 1: mends every worn one
// with the character's repair kits and returns 0.
int find_worn_equipment(int character, int repair);

// Walks to the town's arms shop and repairs there, or buys a repair kit at the general store:
// 1 while walking, else 0.
int go_to_smithy(int character);

// Walks to the repair spot of the force ruling the place and repairs for free there: 1 while
// walking, else 0.
int go_to_force_repair_spot(int character);

// The smith serving where the character stands repairs the item for his fee. 1 when repaired.
int repair_at_smithy(int character, int item);

// Repairs the item at no cost, with the lines of the force's smith near the player.
void repair_for_free(int item, int character);

// A member of the player's party asks the player for a repair (0), food (1) or medicine (2),
// at most once an hour. 1 when it asked.
int request_party_errand(int member, int kind);
