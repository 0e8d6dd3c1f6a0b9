/*
 * Keeps characters supplied through shops and lets them trade at the counter. run_shopping_needs
 * counts the supplies held, draws on the shared bag and, if something is still lacking, calls
 * go_shopping, which walks to a building that shop_sells approves and buys through
 * buy_needed_items. visit_shop is a second path, for a character already inside a shop: it equips,
 * sells surplus, then buys better gear. Both paths trade through the two greeting functions, which
 * end in shop_trade. While a ShopStockScope lives, shop_sells shares what it learned about a
 * keeper's stock between customers.
 */
#include "world_ai/shopping_trips.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "characters/map_actors.h"
#include "field/model/location.h"
#include "field/model/place_hierarchy.h"
#include "frontend/registry.h"
#include "items/equipping.h"
#include "items/item_ops.h"
#include "items/item_tables.h"
#include "items/own_items.h"
#include "items/repair.h"
#include "items/shop_stock.h"
#include "kit/kit.h"
#include "shell/settings.h"
#include "shell/settings_words.h"
#include "shell/sound_effects.h"
#include "shell/text_slots.h"
#include "state/characters.h"
#include "state/digits.h"
#include "state/field.h"
#include "state/government.h"
#include "state/items.h"
#include "talk/shop_trade.h"
#include "talk/speech_bubbles.h"
#include "talk/talk_menu.h"
#include "world_ai/movement.h"
#include "world_ai/repair_trips.h"
#include "world_ai/self_equipping.h"

namespace {

constexpr int SHOP_HOUR_FIRST = 9;
// Hour 19 still counts as open; go_shopping refuses from 20 on and before 9.
constexpr int SHOP_HOUR_LAST = 19;
constexpr int MIN_GOLD_FOOD = 30;
constexpr int MIN_GOLD_CONSUMABLES = 200;
constexpr int MEMBER_BUY_RANGE = 128;  // pixels from the counter
constexpr int GREETING_RANGE = 1024;   // pixels from the player
constexpr int TRADE_SOUND_CELLS = 10;  // cells from the player
constexpr int REPLY_DELAY_FRAMES = 10;
constexpr int BUY_ATTEMPTS = 10;
constexpr int KEEP_SUPPLIES = 6;
constexpr int LEAST_VALUED_SALES = 30;
constexpr int TAKEN = 99999;
constexpr int BETTER_EQUIPMENT_GOLD = 2000;
constexpr int EQUIPMENT_MIN_GOLD = 999;
constexpr int BUILDING_HOUSE = 4;
constexpr int BUILDING_TRAINING_HALL = 10;
constexpr int INN_TAVERN = 14;
constexpr int ERRAND_FOOD = 1;
constexpr int ERRAND_MEDICINE = 2;

// The range test comes first because the id is used as an index right after it; a row of type 0 is
// empty.
bool valid_item(int item) { return item >= 1 && item < ITEM_ROWS && g_items[item].type != 0; }

int own_item_count(int c) {
    int n = 0;
    while (n < OWN_ITEM_SLOTS && g_character_items[c].own[n] != 0) ++n;
    return n;
}

// Takes the larger of the entries found and the stored count, so when the two differ the shop is
// treated as the fuller one and sales to it stop earlier.
int stock_size(int keeper) {
    int n = 0;
    while (n < SHOP_STOCK_SLOTS && g_character_items[keeper].shop_stock[n] != 0) ++n;
    return n > g_character_items[keeper].stock_count ? n : g_character_items[keeper].stock_count;
}

// A kind or type of 0 switches that test off; with both 0 nothing matches.
bool matches(const ItemRecord& it, int kind, int type) {
    return (kind > 0 && it.kind == kind) || (type > 0 && it.type == type);
}

// Food wanted as food must relieve more than 199 hunger; a type asked for by number is any.
bool is_wanted_purchase(const ItemRecord& it, int kind, int type) {
    if (type > 0 && it.type == type) return true;
    if (kind <= 0 || it.kind != kind) return false;
    // Hunger relief is read from the type row and not from the item itself, hence the range test
    // on the type.
    return kind != ITEM_KIND_FOOD || (it.type > 0 && it.type < ITEM_TYPE_ROWS &&
                                      g_item_types[it.type].bonus_hp >= FOOD_MIN_HUNGER_VALUE);
}

bool is_equipped_by(int item, int c) {
    for (int s = 0; s < EQUIPMENT_SLOT_COUNT; ++s)
        if (g_characters[c].equipment[s] == item) return true;
    return false;
}

int buy_price(int buyer, int item, int keeper) {
    return compute_trade_price(TRADE_BUY_FROM_SHOP, buyer, g_items[item], keeper);
}

// The interior the character stands in, or 0.
int current_building(int c) {
    int map = 0, kind = 0, cell = 0;
    decode_location(g_characters[c].location, map, kind, cell);
    return kind == MAP_KIND_INTERIOR && is_interior_row(map) ? map : 0;
}

// The cell where customers stand: two rows below the door.
int counter_location(int building) {
    // The door cell is members[0] without its last four digits: 1234567 gives 123.
    const int door = g_interiors[building].members[0] / 10000;
    return make_location(MAP_KIND_INTERIOR, door + 2 * INTERIOR_MAP_WIDTH, building);
}

// The first of the place's buildings of the type; types 5 and 6 also take an inn-tavern.
int first_building_of_type(int place, int type) {
    if (place < 0 || place >= PLACE_INTERIOR_ROWS) return 0;
    for (int k = 0; k < PLACE_INTERIOR_LIMIT; ++k) {
        const int b = g_place_interiors[place][k];
        if (b == 0) break;
        if (!is_interior_row(b)) continue;
        const int t = g_interiors[b].building_kind;
        if (t == type || ((type == 5 || type == 6) && t == INN_TAVERN)) return b;
    }
    return 0;
}

// The keeper's job as a shop kind (a clerk stands for the keeper he serves).
int shop_kind_of(int keeper) {
    const int k = resolve_shop_keeper(keeper);
    return is_character_id(k) ? character_job(g_characters[k]) : character_job(g_characters[keeper]);
}

// Takes the tens digit of the facility: 130 counts as a dish, 105 does not.
bool is_dish(int type) { return type > 0 && type < RECIPE_ROWS && g_recipes[type].facility / 10 % 10 > 0; }

// Gathers the own items passing the test into out (a copy: sales shift the list).
template <typename Test>
int collect_own(int c, int* out, Test test) {
    // out must have room for OWN_ITEM_SLOTS entries, the most this can write; the result is the
    // number written.
    int n = 0;
    for (int k = 0; k < OWN_ITEM_SLOTS; ++k) {
        const int item = g_character_items[c].own[k];
        if (item == 0) break;
        if (valid_item(item) && test(item)) out[n++] = item;
    }
    return n;
}

// While a ShopStockScope lives, what shop_sells found about a keeper's stock: that it holds
// nothing a customer would buy for the kind and type. It stays true while nothing has been
// added to the stock since (shop_stock_additions); a few kinds and types per keeper.
struct StockFinding {
    int kind = 0, type = 0;
    unsigned additions = 0;
    unsigned generation = 0;  // 0: empty
};
constexpr int FINDINGS_PER_KEEPER = 4;
int g_stock_scopes = 0;
// Raising this number outdates every finding at once without clearing the table. It starts at 1 so
// that fresh rows, which hold 0, count as empty.
unsigned g_stock_generation = 1;
std::vector<StockFinding> g_stock_findings;

// Returns the row for this question or one to write it into: a matching row of the current
// generation, else an outdated one, else a row picked from kind and type. That last row may hold
// another question, so holds_nothing_wanted must compare kind and type itself. Outside a scope the
// result is null and shop_sells searches the stock each time.
StockFinding* stock_finding(int keeper, int kind, int type) {
    if (g_stock_scopes <= 0 || keeper < 0 || keeper >= CHARACTER_ROWS) return nullptr;
    if (g_stock_findings.empty()) g_stock_findings.resize(std::size_t{CHARACTER_ROWS} * FINDINGS_PER_KEEPER);
    StockFinding* row = &g_stock_findings[std::size_t(keeper) * FINDINGS_PER_KEEPER];
    for (int k = 0; k < FINDINGS_PER_KEEPER; ++k)
        if (row[k].generation == g_stock_generation && row[k].kind == kind && row[k].type == type)
            return &row[k];
    for (int k = 0; k < FINDINGS_PER_KEEPER; ++k)
        if (row[k].generation != g_stock_generation) return &row[k];
    return &row[unsigned(kind * 7 + type) % FINDINGS_PER_KEEPER];
}

// An addition to the stock since the finding makes the counts differ and the answer false.
// Removals need no such care: taking goods away cannot give a shop what it lacked.
bool holds_nothing_wanted(const StockFinding* f, int keeper, int kind, int type) {
    return f != nullptr && f->generation == g_stock_generation && f->kind == kind && f->type == type &&
           f->additions == shop_stock_additions(keeper);
}

}  // namespace

// The outermost scope alone starts a new generation; nested ones share what has been found.
ShopStockScope::ShopStockScope() {
    if (g_stock_scopes++ == 0) ++g_stock_generation;
}

// Closing the outermost scope outdates the findings as well, so none carry over into later work.
ShopStockScope::~ShopStockScope() {
    if (--g_stock_scopes == 0) ++g_stock_generation;
}

// Worn items are refused unless allow_equipped is exactly 1. With an invalid character the worn
// test is skipped and the item's own state decides.
int is_item_tradeable(int item, int character, int allow_equipped) {
    if (!valid_item(item)) return 0;
    const ItemRecord& it = g_items[item];
    if (!is_item_settled(it) || is_task_item(it) || is_item_locked(it)) return 0;
    if (allow_equipped != 1 && is_character_id(character) && is_equipped_by(item, character)) return 0;
    return 1;
}

// Shows and sounds a trade without carrying it out: it moves neither gold nor goods and reports
// nothing, so callers go on to trade whether or not the greeting appeared. Customers further than
// 1024 pixels from the player give no sign.
void greet_trade(int customer, int keeper, int building, int item, int line) {
    if (!is_character_id(customer) || !is_character_id(g_player) || !valid_item(item)) return;
    const CharacterRecord& ch = g_characters[customer];
    const int distance = location_distance(ch.location, g_characters[g_player].location);
    if (distance > GREETING_RANGE) return;
    int greeter = 0;
    if (building > 0) {
        greeter = get_place_keeper(MAP_KIND_INTERIOR, building);
    } else {
        int map = 0, kind = 0, cell = 0;
        decode_location(ch.location, map, kind, cell);
        if (kind == MAP_KIND_AREA) greeter = get_place_keeper(MAP_KIND_AREA, map);
    }
    // Without a valid place keeper, or when the customer is that keeper himself, the keeper passed
    // in answers.
    if (!is_character_id(greeter) || greeter == customer) greeter = keeper;
    const int cells = distance / CELL_PIXELS;
    // Volume falls by 10 for each cell: 100 at one cell, 80 at three, 10 at ten.
    if (cells <= TRADE_SOUND_CELLS && g_settings[SETTING_SE_OFF] != SETTING_SE_OFF_YES)
        play_se_at_volume(SE_MODE_NORMAL, SE_SHOP_TRADE, (11 - cells) * 10);
    std::snprintf(g_text_slot_a, sizeof g_text_slot_a, "%s", g_item_names[item]);
    // A leader turns to the greeter and speaks, a follower of the player speaks without turning,
    // and members of other parties stay silent. A valid greeter answers in all three cases.
    if (ch.party == customer) {
        set_character_facing(face_toward(customer, greeter), customer);
        add_speech_bubble(customer, greeter, "0", 0, line, 0);
        g_character_stats[customer].countdown = GetRand(50) + 50;
    } else if (ch.party == g_player) {
        add_speech_bubble(customer, greeter, "0", 0, line, 1);
    }
    if (!is_character_id(greeter)) return;
    set_character_facing(face_toward(greeter, customer), greeter);
    const int row = add_speech_bubble(greeter, customer, "0", 0, LINE_SHOP_KEEPER_REPLY, 0);
    // The negative age holds the reply back by ten frames, behind the customer's line.
    set_speech_bubble_age(row, -REPLY_DELAY_FRAMES);
}

int buy_item_with_greeting(int buyer, int keeper, int building, int item) {
    if (!is_character_id(buyer) || !is_character_id(keeper) || !valid_item(item)) return 0;
    // Checked before the greeting, so a customer short of gold does not announce a purchase.
    if (g_characters[buyer].gold < buy_price(buyer, item, keeper)) return 0;
    greet_trade(buyer, keeper, building, item, LINE_SHOP_BUY);
    return shop_trade(STORE_MODE_CHARACTER, building, buyer, keeper, item, TRADE_BUY);
}

int sell_item_with_greeting(int seller, int keeper, int building, int item) {
    if (!is_character_id(seller) || !is_character_id(keeper) || !valid_item(item)) return 0;
    greet_trade(seller, keeper, building, item, LINE_SHOP_SELL);
    // The trade pays the seller from the cash box; no credit besides it.
    return shop_trade(STORE_MODE_CHARACTER, building, seller, keeper, item, TRADE_SELL);
}

// Raises held by one for each item moved and stops at wanted, at a full own list or at the end of
// the source. The bag is the leader's; for someone without a valid leader it is his own.
void take_from_shared_bag(int character, int kind, int type, int& held, int wanted) {
    if (!is_character_id(character)) return;
    const CharacterRecord& ch = g_characters[character];
    const int leader = is_character_id(ch.party) ? ch.party : character;
    int k = 0;
    while (k < SHARED_BAG_SLOTS && held < wanted && own_item_count(character) < OWN_ITEM_SLOTS) {
        const int item = g_character_items[leader].shared_bag[k];
        if (item == 0) break;
        if (valid_item(item) && is_item_settled(g_items[item]) && matches(g_items[item], kind, type) &&
            move_item(character, leader, item, MOVE_BAG_TO_OWN) == 1) {
            ++held;  // the list moved up: the same entry holds the next item
            continue;
        }
        ++k;
    }
    // At home he takes from his own shop stock too; where is only asked when more is wanted
    // (the keeper of a settlement is a search of the character table).
    if (held >= wanted || own_item_count(character) >= OWN_ITEM_SLOTS) return;
    int map = 0, map_kind = 0, cell = 0;
    decode_location(ch.location, map, map_kind, cell);
    bool at_home = false;
    // Home is a settlement he keeps or, below, a house whose lord he is. In either case the stock
    // drawn on is the character's own.
    if (map_kind == MAP_KIND_AREA && area_place_row(map).kind == PLACE_KIND_SETTLEMENT &&
        get_place_keeper(MAP_KIND_AREA, map) == character)
        at_home = true;
    if (map_kind == MAP_KIND_INTERIOR && interior_row(map).kind == BUILDING_HOUSE &&
        interior_row(map).lord == character)
        at_home = true;
    if (!at_home) return;
    k = 0;
    while (k < SHOP_STOCK_SLOTS && held < wanted && own_item_count(character) < OWN_ITEM_SLOTS) {
        const int item = g_character_items[character].shop_stock[k];
        if (item == 0) break;
        if (valid_item(item) && matches(g_items[item], kind, type) &&
            move_item(character, character, item, MOVE_STOCK_TO_OWN_9) == 1) {
            ++held;
            continue;
        }
        ++k;
    }
}

int shop_sells(int building, int character, int kind, int type) {
    if (!is_interior_row(building) || building == 0 || !is_character_id(character)) return 0;
    const int keeper = g_interiors[building].lord;
    // Duty is asked before a stored finding is used, since a finding speaks of the stock alone and
    // not of who is at the counter.
    if (!is_character_id(keeper) || is_keeper_on_duty(character, keeper, 1) != 1) return 0;
    // Most shops hold nothing of what is asked (a smith sells no food): a stock found so stays
    // so until something is added to it, and every customer of the scope is answered at once.
    StockFinding* finding = stock_finding(keeper, kind, type);
    if (holds_nothing_wanted(finding, keeper, kind, type)) return 0;
    const int gold = g_characters[character].gold;
    // The stock's rows lie scattered over the item table: ask for them all before the first is
    // looked at, so that their reads overlap.
    const int* stock = g_character_items[keeper].shop_stock;
    for (int k = 0; k < SHOP_STOCK_SLOTS && stock[k] != 0; ++k)
        if (stock[k] > 0 && stock[k] < ITEM_ROWS) __builtin_prefetch(&g_items[stock[k]]);
    bool any_wanted = false;
    for (int k = 0; k < SHOP_STOCK_SLOTS; ++k) {
        const int item = stock[k];
        if (item == 0) break;
        // Only what buy_needed_items would buy counts, or a customer would stand at the
        // counter every turn buying nothing.
        if (!valid_item(item) || !is_wanted_purchase(g_items[item], kind, type)) continue;
        any_wanted = true;
        if (buy_price(character, item, keeper) > gold) continue;
        // An item the score refuses is never bought either (a light whose art is only for the
        // field, say): the customer would wait at the counter all day.
        int score = 0;
        // The item is passed as its own current item, so a weapon or shield is not refused for
        // differing from the one worn. What counts here is acceptance, not the height of the
        // score.
        if (score_item(g_items[item], character, item, item, SCORE_CLASS_BY_KIND, score) == 1) return 1;
    }
    // Stored when nothing of the kind was there at all. Goods passed over for price or score are
    // not recorded as lacking, because another customer may afford or use them.
    if (!any_wanted && finding != nullptr)
        *finding = StockFinding{kind, type, shop_stock_additions(keeper), g_stock_generation};
    return 0;
}

// Buys for a customer at the counter but does not test the distance to it; go_shopping does that
// first. In a building the lord of the interior sells, on an area map the lord of the place, with
// building 0.
void buy_needed_items(int character, int kind, int type, int count) {
    if (!is_character_id(character)) return;
    int map = 0, map_kind = 0, cell = 0;
    decode_location(g_characters[character].location, map, map_kind, cell);
    int seller = 0, building = 0;
    if (map_kind == MAP_KIND_INTERIOR && is_interior_row(map)) {
        building = map;
        seller = g_interiors[map].lord;
    } else if (map_kind == MAP_KIND_AREA) {
        seller = area_place_row(map).lord;
    }
    if (!is_character_id(seller) || seller == character) return;
    // Stock, prices and gold are read afresh each round, as the last purchase may have changed
    // them. count drops even if the trade fails, so a refused trade uses up one of the items asked
    // for instead of repeating without end.
    for (int attempt = 0; attempt < BUY_ATTEMPTS; ++attempt) {
        if (count <= 0 || own_item_count(character) >= OWN_ITEM_SLOTS) break;
        int best = 0, best_score = 0;
        for (int k = 0; k < SHOP_STOCK_SLOTS; ++k) {
            const int item = g_character_items[seller].shop_stock[k];
            if (!valid_item(item)) continue;
            const ItemRecord& it = g_items[item];
            if (!is_wanted_purchase(it, kind, type)) continue;
            if (buy_price(character, item, seller) > g_characters[character].gold) continue;
            int score = 0;
            if (score_item(it, character, item, item, -1, score) != 1) continue;
            if (best == 0 || score > best_score) best = item, best_score = score;
        }
        if (best == 0) break;
        buy_item_with_greeting(character, seller, building, best);
        --count;
    }
}

// Answers 1 when the character is in a shop that sells to him or on the way to one, whether or not
// something was bought yet, and 0 when this need leads to no trip. run_shopping_needs stops at a 1
// and tries the next need at a 0.
int go_shopping(int character, int kind, int type, int count) {
    if (!is_character_id(character)) return 0;
    if (g_clock_hour < SHOP_HOUR_FIRST || g_clock_hour > SHOP_HOUR_LAST) return 0;
    CharacterRecord& ch = g_characters[character];
    int min_gold = 0;
    if (type > 0)
        min_gold = type < ITEM_TYPE_ROWS ? g_item_types[type].value : 0;
    else if (kind == ITEM_KIND_FOOD)
        min_gold = MIN_GOLD_FOOD;
    else if (kind == ITEM_KIND_CONSUMABLE)
        min_gold = MIN_GOLD_CONSUMABLES;
    if (ch.gold < min_gold) return 0;
    int map = 0, map_kind = 0, cell = 0;
    decode_location(ch.location, map, map_kind, cell);
    if (map_kind == MAP_KIND_WORLD) return 0;
    const auto ask_player = [&]() {
        if (kind == ITEM_KIND_FOOD) request_party_errand(character, ERRAND_FOOD);
        if (kind == ITEM_KIND_CONSUMABLE) request_party_errand(character, ERRAND_MEDICINE);
    };
    const bool leads = ch.party == character;
    if (map_kind == MAP_KIND_AREA) {
        ask_player();
        const int place_kind = area_place_row(map).kind;
        if (place_kind != PLACE_KIND_CASTLE && place_kind != PLACE_KIND_TOWN) return 0;
    } else if (is_interior_row(map)) {
        if (shop_sells(map, character, kind, type) == 1) {
            const int counter = counter_location(map);
            if (leads) {
                // The leader walks to the exact counter cell and buys in the same turn if he is
                // there or the move reports 1. Members are not moved; they buy when within 128
                // pixels of it.
                if (ch.location == counter || move_toward_location(character, counter, MOVE_MODE_EXACT) == 1)
                    buy_needed_items(character, kind, type, count);
            } else if (location_distance(ch.location, counter) <= MEMBER_BUY_RANGE) {
                buy_needed_items(character, kind, type, count);
            }
            return 1;
        }
        ask_player();
    }
    if (!leads) return 0;
    const int place = get_location_place(ch.location);
    // Distances to the shops are compared when he stands on the map of the place itself. From
    // elsewhere the first building that sells is taken, so the order of SHOP_TYPES decides.
    const bool on_place_map = map_kind == MAP_KIND_AREA && map == place;
    static constexpr int SHOP_TYPES[] = {1, 2, 3, 4, 5, 6, 14};
    int chosen = 0, chosen_distance = 0;
    int asked[sizeof SHOP_TYPES / sizeof SHOP_TYPES[0]] = {};
    int asked_count = 0;
    for (int shop_type : SHOP_TYPES) {
        const int b = first_building_of_type(place, shop_type);
        if (b == 0) continue;
        // An inn-tavern stands for types 5, 6 and 14 alike: a building already asked gives the
        // same answer and the same distance, which changes nothing chosen.
        bool seen = false;
        for (int a = 0; a < asked_count; ++a) seen = seen || asked[a] == b;
        if (seen) continue;
        asked[asked_count++] = b;
        if (shop_sells(b, character, kind, type) != 1) continue;
        if (!on_place_map) {
            chosen = b;
            break;
        }
        const int d = location_distance(ch.location, g_interiors[b].site);
        if (chosen == 0 || d < chosen_distance) chosen = b, chosen_distance = d;
    }
    if (chosen == 0) return 0;
    move_toward_location(character, counter_location(chosen), MOVE_MODE_EXACT);
    return 1;
}

// Works through the needs in order and ends at the first trip, leaving the later needs to another
// call. Characters on a march, busy with an activity, not persons, or with a job from lord to
// soldier are turned away before anything is counted.
int run_shopping_needs(int character) {
    if (!is_character_id(character)) return 0;
    const CharacterRecord& ch = g_characters[character];
    if (character_march_kind(ch) > 0 || character_activity(ch) > 0) return 0;
    if (ch.location <= 999999 || ch.kind != CHARACTER_KIND_PERSON) return 0;
    const int job = character_job(ch);
    if (job >= JOB_LORD && job <= JOB_SOLDIER) return 0;
    const bool adventurer = job == JOB_ADVENTURER;
    struct Need {
        int kind, type, wanted;
    };
    // An adventurer wants 6 food, 1 light, 1 repair kit and 6 consumables; others want 1, 1, 0 and
    // 1. The order is the priority, and one item may count for several needs.
    const Need needs[] = {{ITEM_KIND_FOOD, 0, adventurer ? KEEP_SUPPLIES : 1},
                          {0, ITEM_TYPE_LIGHT, 1},
                          {0, ITEM_TYPE_REPAIR_KIT, adventurer ? 1 : 0},
                          {ITEM_KIND_CONSUMABLE, 0, adventurer ? KEEP_SUPPLIES : 1}};
    // Out of shop hours and on the world map no trip starts (go_shopping answers 0 before it
    // changes anything): only the leader's shared bag, or at home the character's own stock,
    // could still hand over an item, and with both empty the turn changes nothing. The own
    // items need not be read then.
    bool no_trip = g_clock_hour < SHOP_HOUR_FIRST || g_clock_hour > SHOP_HOUR_LAST;
    if (!no_trip) {
        int map = 0, map_kind = 0, cell = 0;
        decode_location(ch.location, map, map_kind, cell);
        no_trip = map_kind == MAP_KIND_WORLD;
    }
    const int leader = is_character_id(ch.party) ? ch.party : character;
    if (no_trip && g_character_items[leader].shared_bag[0] == 0 &&
        g_character_items[character].shop_stock[0] == 0) {
        return 0;
    }
    // Every need counts the own items: their rows are asked for together, and one pass counts
    // them for all the needs. An item taken from the bag changes the list: the needs after it
    // are counted again.
    const int* own = g_character_items[character].own;
    for (int k = 0; k < OWN_ITEM_SLOTS && own[k] != 0; ++k)
        if (own[k] > 0 && own[k] < ITEM_ROWS) __builtin_prefetch(&g_items[own[k]]);
    constexpr int NEED_COUNT = sizeof needs / sizeof needs[0];
    int held_of[NEED_COUNT] = {};
    int own_count = 0;
    const auto count_held = [&]() {
        for (int& h : held_of) h = 0;
        own_count = 0;
        // own_count includes entries with invalid rows, since they take up room in the list as
        // well.
        while (own_count < OWN_ITEM_SLOTS && own[own_count] != 0) {
            const int item = own[own_count++];
            if (!valid_item(item)) continue;
            const ItemRecord& it = g_items[item];
            for (int n = 0; n < NEED_COUNT; ++n)
                if (matches(it, needs[n].kind, needs[n].type)) ++held_of[n];
        }
    };
    count_held();
    for (int n = 0; n < NEED_COUNT; ++n) {
        const Need& need = needs[n];
        if (need.wanted == 0) continue;
        int held = held_of[n];
        if (held < need.wanted && own_count < OWN_ITEM_SLOTS) {
            const int before = held;
            take_from_shared_bag(character, need.kind, need.type, held, need.wanted);
            // held rises exactly when an item moved; nothing changes otherwise.
            if (held != before) {
                // The recount refreshes own_count and the later needs, while the value that
                // take_from_shared_bag reached is kept for this one.
                const int taken = held;
                count_held();
                held = taken;
            }
        }
        // With no room for another item a trip would buy nothing.
        if (held < need.wanted && own_count < OWN_ITEM_SLOTS &&
            go_shopping(character, need.kind, need.type, need.wanted - held) == 1)
            return 1;
    }
    return 0;
}

// Sells the lowest valued entry first until KEEP_SUPPLIES are left, so 9 items mean 3 sales. The
// caller's array serves as the working list and its sold entries are overwritten.
void sell_least_valued(int character, int keeper, int building, int* items, int count) {
    if (!is_character_id(character) || !is_character_id(keeper) || items == nullptr) return;
    const auto value_of = [](int item) {
        const ItemRecord& it = g_items[item];
        // Ordinary food counts by rarity alone, while dishes and food of rarity 9 or more count
        // far higher. A dish of rarity 3 with 200 hp is worth 260, ordinary food of rarity 3 just
        // 3, so the plain food goes first.
        if (it.kind != ITEM_KIND_FOOD) return it.rarity;
        if (!is_dish(it.type) && it.rarity < 9) return it.rarity;
        return it.rarity * 20 + it.bonus_hp + it.bonus_mp + it.bonus_st;
    };
    int remaining = 0;
    for (int k = 0; k < count; ++k)
        if (items[k] != TAKEN) ++remaining;
    for (int sale = 0; sale < LEAST_VALUED_SALES && remaining > KEEP_SUPPLIES; ++sale) {
        if (stock_size(keeper) > SHOP_STOCK_SLOTS - 1) return;
        int lowest = -1;
        for (int k = 0; k < count; ++k) {
            if (items[k] == TAKEN || !valid_item(items[k])) continue;
            if (lowest < 0 || value_of(items[k]) < value_of(items[lowest])) lowest = k;
        }
        if (lowest < 0) return;
        sell_item_with_greeting(character, keeper, building, items[lowest]);
        // Marked whatever the trade answered, so each entry is tried once and the loop moves on.
        items[lowest] = TAKEN;
        --remaining;
    }
}

// Goes through the groups below one after another, each from a freshly gathered list, since the
// sales before it may have changed the items. An answer of 1 means that selling was attempted, not
// that a trade succeeded.
int sell_surplus_to_shop(int character, int keeper, int building) {
    if (!is_character_id(character) || !is_character_id(keeper)) return 0;
    if (stock_size(keeper) > SHOP_STOCK_SLOTS - 1) return 0;
    const int shop_kind = shop_kind_of(keeper);
    const int own_job = character_job(g_characters[character]);
    const auto stocked = [&](int item) {
        return is_excluded_from_shop(SHOP_DEAL_STOCKS, g_items[item].type, shop_kind) == 0;
    };
    int did = 0;
    const auto sell_all = [&](const int* items, int n) {
        for (int k = 0; k < n; ++k) {
            if (stock_size(keeper) >= SHOP_STOCK_SLOTS) return;
            did = 1;
            sell_item_with_greeting(character, keeper, building, items[k]);
        }
    };
    // Serves the own list and the shared bag in turn, so it has to be long enough for the longer
    // of the two.
    int list[SHARED_BAG_SLOTS];
    // 1. Equipment the shop stocks.
    int n = collect_own(character, list, [&](int item) {
        return is_equipment_kind(g_items[item].kind) && stocked(item) &&
               is_item_tradeable(item, character, 0);
    });
    sell_all(list, n);
    // 2. Fine food at inns, taverns and general stores: keep 6.
    if (shop_kind == JOB_GENERAL_STORE || shop_kind == JOB_INN || shop_kind == JOB_TAVERN) {
        n = collect_own(character, list, [&](int item) {
            const ItemRecord& it = g_items[item];
            return it.kind == ITEM_KIND_FOOD && stocked(item) && (is_dish(it.type) || it.rarity > 8) &&
                   is_item_tradeable(item, character, 0);
        });
        if (n >= KEEP_SUPPLIES + 1) {
            did = 1;
            sell_least_valued(character, keeper, building, list, n);
        }
    }
    // 3. Consumables at apothecaries and general stores: keep 6.
    if (shop_kind == JOB_APOTHECARY || shop_kind == JOB_GENERAL_STORE) {
        // Equipped consumables are gathered as well, so those in the item slots count toward the
        // six and may be sold.
        n = collect_own(character, list, [&](int item) {
            const ItemRecord& it = g_items[item];
            return it.kind == ITEM_KIND_CONSUMABLE && it.type != ITEM_TYPE_LIGHT && stocked(item) &&
                   is_item_tradeable(item, character, 1);
        });
        if (n > KEEP_SUPPLIES) {
            did = 1;
            sell_least_valued(character, keeper, building, list, n);
        }
    }
    // 4, 5. Spare lights and repair kits: about half of them, keeping two (one of two).
    for (int spare_type : {ITEM_TYPE_LIGHT, ITEM_TYPE_REPAIR_KIT}) {
        if (is_excluded_from_shop(SHOP_DEAL_STOCKS, spare_type, shop_kind) != 0) continue;
        n = collect_own(character, list, [&](int item) {
            return g_items[item].type == spare_type && is_item_tradeable(item, character, 1);
        });
        if (n < 2) continue;
        const int half = (n + 1) / 2;
        // Of 2 he sells 1. Of 3 he sells the smaller of 2 and 1, so 1; of 5 he sells 3; of 7 he
        // sells 4 and keeps 3.
        const int sell = n == 2 ? 1 : (half < n - 2 ? half : n - 2);
        sell_all(list, sell);
        did = 1;
    }
    // 6. Other unneeded own items the shop stocks.
    n = collect_own(character, list, [&](int item) {
        // Goods of the character's own trade are kept, because is_item_traded_by_shop is asked
        // with his own job. Dishes, consumables, lights and repair kits are left out so that the
        // reserves kept above stay whole.
        const ItemRecord& it = g_items[item];
        return is_item_tradeable(item, character, 0) && is_item_traded_by_shop(item, own_job) != 1 &&
               !is_dish(it.type) && it.kind != ITEM_KIND_CONSUMABLE && it.type != ITEM_TYPE_LIGHT &&
               it.type != ITEM_TYPE_REPAIR_KIT && !is_equipment_kind(it.kind) && stocked(item);
    });
    sell_all(list, n);
    // 7. The character's shared bag.
    n = 0;
    // Gathered in full before selling, because a sale may shift the bag under the loop. The bag
    // read is the character's own, not his leader's.
    for (int k = 0; k < SHARED_BAG_SLOTS; ++k) {
        const int item = g_character_items[character].shared_bag[k];
        if (!valid_item(item)) continue;
        if (is_item_tradeable(item, character, 0) && is_item_traded_by_shop(item, own_job) != 1 &&
            stocked(item))
            list[n++] = item;
    }
    sell_all(list, n);
    return did;
}

// Follows equip_best_for_slot with the keeper's stock as the source: the worn item sets the mark
// and a purchase must score strictly higher. Answers 1 once an item was bought and handed to
// equip_item, 0 in every other case.
int buy_better_equipment(int character, int keeper, int building, int slot, int slot_class) {
    if (!is_character_id(character) || !is_character_id(keeper)) return 0;
    if (slot < SLOT_RIGHT_HAND || slot > SLOT_ACCESSORY_3) return 0;
    CharacterRecord& ch = g_characters[character];
    const int current = ch[slot];
    if (valid_item(current) && is_item_locked(g_items[current])) return 0;
    // The new item needs a place in the own list before it is worn, so a full list ends the search
    // here.
    if (ch.gold <= EQUIPMENT_MIN_GOLD || own_item_count(character) >= OWN_ITEM_SLOTS) return 0;
    const bool hand = slot == SLOT_RIGHT_HAND || slot == SLOT_LEFT_HAND;
    if (slot == SLOT_RIGHT_HAND && g_character_stats[character].best_weapon_skill == SKILL_MARTIAL_ARTS)
        return 0;
    if (hand && (ch[SLOT_RIGHT_HAND] != 0 || ch[SLOT_LEFT_HAND] != 0) &&
        is_imported_character(character) == 1)
        return 0;
    int best = current, best_score = 0;
    if (valid_item(current) &&
        score_item(g_items[current], character, current, current, slot_class, best_score) != 1)
        best_score = 0;
    for (int k = 0; k < SHOP_STOCK_SLOTS; ++k) {
        const int item = g_character_items[keeper].shop_stock[k];
        if (!valid_item(item)) continue;
        // The kind tests first: the price walks the party for its best trader.
        const int kind = g_items[item].kind;
        if (!is_equipment_kind(kind) || !score_class_admits_kind(slot_class, kind)) continue;
        if (buy_price(character, item, keeper) > ch.gold) continue;
        int score = 0;
        if (score_item(g_items[item], character, current, item, slot_class, score) != 1) continue;
        if (score > best_score) best = item, best_score = score;
    }
    if (best == current || best == 0) return 0;
    if (buy_item_with_greeting(character, keeper, building, best) != 1) return 0;
    equip_item(best, character, slot - SLOT_RIGHT_HAND);
    return 1;
}

// The order carries the result. Gear is equipped first, so that what gets sold is what he did not
// choose to wear; selling comes next and can raise gold; buying comes last, with the gold he then
// has.
int visit_shop(int character) {
    if (!is_character_id(character)) return 0;
    const int building = current_building(character);
    if (building == 0 || g_interiors[building].building_kind == BUILDING_TRAINING_HALL) return 0;
    const int keeper = g_interiors[building].lord;
    if (!is_character_id(keeper) || keeper == character) return 0;
    CharacterRecord& ch = g_characters[character];
    if (character != g_player && ch.kind == CHARACTER_KIND_PERSON) {
        if (ch.party == character) confirm_all_shared_items(character);
        equip_best_items(character, 1);
    }
    int did = sell_surplus_to_shop(character, keeper, building);
    if (ch.gold > BETTER_EQUIPMENT_GOLD &&
        g_character_stats[character].best_weapon_skill != SKILL_MARTIAL_ARTS) {
        did |= buy_better_equipment(character, keeper, building, SLOT_RIGHT_HAND, 0);
        // Read after the purchase: a two-handed weapon just bought leaves no room for an off-hand
        // item.
        const int right = ch[SLOT_RIGHT_HAND];
        if (!valid_item(right) || !is_two_handed(g_items[right]))
            did |= buy_better_equipment(character, keeper, building, SLOT_LEFT_HAND, 4);
    }
    // Gold is tested again, since the hand items may have brought it down to 2000 or less. Martial
    // artists reach this part too, as body and accessories are open to them.
    if (ch.gold > BETTER_EQUIPMENT_GOLD) {
        did |= buy_better_equipment(character, keeper, building, SLOT_BODY, 1);
        for (int slot = SLOT_ACCESSORY_1; slot <= SLOT_ACCESSORY_3; ++slot)
            did |= buy_better_equipment(character, keeper, building, slot, 2);
    }
    return did;
}
