// Production: recipe materials (and Gold) turned into a new item of a chosen type. One
// modal screen serves every place where something can be made; produce_item performs the
// making and is also called by the world simulation.
#pragma once

// Screen modes (who pays, whose materials, where the product goes).
constexpr int PRODUCTION_TERRITORY = 0;  // the lord's place: its store and Gold
constexpr int PRODUCTION_PARTY = 1;      // a member of the player's party
constexpr int PRODUCTION_ORDER = 2;      // a craftsman at his shop
constexpr int PRODUCTION_HOME = 3;       // inside a building the player owns

// List state modes: how can_make_item, the cost and the requirement panel count.
constexpr int PRODUCTION_LIST_OWN = 0;        // own items and shared bag
constexpr int PRODUCTION_LIST_TERRITORY = 1;  // the place's store and facilities
constexpr int PRODUCTION_LIST_CHEST = 2;      // own items and the chest list
constexpr int PRODUCTION_LIST_ORDER = 3;      // an order at a craftsman

// produce_item modes.
constexpr int PRODUCE_PLACE = 0;
constexpr int PRODUCE_OWN_AND_BAG = 1;
constexpr int PRODUCE_NOTHING = 2;
constexpr int PRODUCE_OWN_AND_CHEST = 3;

// Categories of the screen.
constexpr int PRODUCTION_CATEGORY_ALL = 0;       // "生産物"
constexpr int PRODUCTION_CATEGORY_SMITHING = 1;  // "武具製作"
constexpr int PRODUCTION_CATEGORY_MEDICINE = 2;  // "薬作成"
constexpr int PRODUCTION_CATEGORY_COOKING = 3;   // "料理作成"
constexpr int PRODUCTION_CATEGORY_MAGIC = 4;     // "魔道具作成"

constexpr int PRODUCTION_LIST_CAPACITY = 500;
constexpr int PRODUCTION_LIST_ROWS = 34;

// Recipe classes (the craftable digit of RecipeRecord.facility).
constexpr int RECIPE_CLASS_SMITHING = 1;
constexpr int RECIPE_CLASS_MAGIC = 2;
constexpr int RECIPE_CLASS_MEDICINE = 3;
constexpr int RECIPE_CLASS_COOKING = 4;

struct ProductionListEntry {
    int item_type;  // 0 ends the list
    int greyed;     // 1: listed but cannot be made now
    int held;       // instances the customer (or the place) holds
};

struct ProductionListState {
    int page;
    int last_page;
    int tab;       // always 0 in a production list
    int last_tab;  // always 0 in a production list
    int holder;    // whose materials the panel counts
    int sort_key;  // last sort key (1 name, 2 kind, 3 rarity, 4 held)
    int keep_order;
    int descending;
    int mode;  // list state mode
    int maker_or_place;
};

// The Gold an item costs to make (list state mode).
int get_production_cost(int holder, int maker_or_place, int state_mode, int item_type);
// Makes one item: payment, materials, product, message, quality roll and growth. Returns
// the new item row; 0, changing nothing, when the type is not a row of the master, the
// payer cannot pay, or there is no room for the product (no free item row, the customer's
// own items or the place's store full). Mode 2 pays and makes nothing.
int produce_item(int customer, int maker_or_place, int item_type, int mode);
// Fills the entries for a filter code 0..13 (levels only; greyed, held), sorts them and
// runs the list screen; the chosen type or 0.
int build_production_list(int maker_or_place, ProductionListState& state, int filter);
// Fills the entries only (the part of build_production_list before the screen); returns
// the number listed.
int fill_production_list(int maker_or_place, ProductionListState& state, int filter,
                         ProductionListEntry* entries);
// The modal list of 34 rows a page; the chosen type, or 0 when cancelled.
int run_production_list(ProductionListState& state, int& cursor, ProductionListEntry* entries);
// Stable sort by key (1 name, 2 kind, 3 rarity, 4 held); key below 1 does nothing. The
// same key twice reverses unless keep_order is set.
void sort_production_list(ProductionListEntry* entries, ProductionListState& state, int key);
// The 250 x 210 requirement panel at (x, y).
void draw_production_requirements(int x, int holder, int maker_or_place, int state_mode, int item_type,
                                  int y);
// The modal production screen.
void show_production_screen(int customer, int maker_or_place, int mode, int category);
// The production screen with the player's party (home mode inside a building the player
// owns); 1 when it ran.
int open_production_for_character(int category);
