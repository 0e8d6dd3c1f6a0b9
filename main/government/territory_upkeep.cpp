/*
 * Moves the Gold, growth and stores of castles and towns as time passes. A pay day rebuilds the
 * economy records first, because income and caps are read from them, then takes each territory row
 * from 50 to 299 through income and clamping. Soldier units are paid last, out of the clamped
 * Gold. The daily and hourly passes stand apart and touch only Security and Resource. Places,
 * units and economy records are shared global tables that are changed in place.
 */
#include "government/territory_upkeep.h"

#include <cstdint>

#include "field/model/forces.h"
#include "field/model/place_hierarchy.h"
#include "field/model/places.h"
#include "government/soldier_units.h"
#include "government/territory_economy.h"
#include "items/gold_transfer.h"
#include "shell/text_buffers.h"
#include "shell/message_log.h"
#include "shell/sound_effects.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/government.h"

namespace {

constexpr int SE_SHORTFALL = 96;  // a raise or a payment that could not be made

constexpr int FIRST_ROW = 50;
constexpr int LAST_ROW = 299;
constexpr int SE_INCOME = 94;
constexpr int SE_RANK_UP = 102;
// Development values are held in hundredths, so 3000 is 30.00.
constexpr int SECURITY_MAX = 3000;
constexpr int RESOURCE_HOURLY_MAX = 300;
constexpr int RANK_MAX = 10;
// Percent of the normal pay, in whole numbers: a cost of 30 becomes 30 * 125 / 100 = 37.
constexpr int MARCH_PAY_PERCENT = 125;

// Does not check the row, so callers keep it within FIRST_ROW..LAST_ROW first.
bool is_territory(int row) {
    const int kind = g_area_places[row].kind;
    return kind == PLACE_KIND_CASTLE || kind == PLACE_KIND_TOWN;
}

int limit(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }
// Pins a 64-bit sum to the ends of the int range, where a plain cast would change its value.
int limit64(int64_t v) { return static_cast<int>(v < INT32_MIN ? INT32_MIN : v > INT32_MAX ? INT32_MAX : v); }

// The lord whose stats drive the place; the unnamed officer stands in for a missing one.
int acting_lord(int place) {
    const int lord = g_area_places[place].lord;
    return lord >= 1 && lord <= CHARACTER_LAST ? lord : OFFICER_STAND_IN_ID;
}

// The test on g_player keeps a place with lord 0 from counting as the player's while g_player is
// 0.
bool player_holds(int place) { return g_player > 0 && g_area_places[place].lord == g_player; }

// "<place name><suffix>" into a 128-byte line.
void place_line(char* line, int place, const char* middle) {
    char name[PLACE_NAME_BYTES];
    copy_text_bounded(name, sizeof name, g_place_names[place], PLACE_NAME_BYTES);
    // concat_string takes the tail first, then the destination, then the head. The size is fixed
    // at 128, so a caller's line must be at least that long.
    concat_string(middle, line, name, 128);
}

// Progress multiplier of a place's rank.
int64_t rank_multiplier(int rank) {
    // Ranks 0 and 1 climb at the same speed. Rank 10, like a value outside the table, gives 0 and
    // so no progress.
    switch (rank) {
        case 0:
        case 1: return 2000;
        case 2: return 430;
        case 3: return 170;
        case 4: return 85;
        case 5: return 50;
        case 6: return 30;
        case 7: return 20;
        case 8: return 12;
        case 9: return 4;
        default: return 0;
    }
}

void log_unit_line(int place, int unit_type, const char* tail) {
    char line[128];
    place_line(line, place, "所属の");
    char type_name[UNIT_TYPE_NAME_BYTES];
    const int row = unit_type >= 1 && unit_type <= UNIT_TYPE_LAST ? unit_type : 0;
    copy_text_bounded(type_name, sizeof type_name, g_unit_type_names[row], UNIT_TYPE_NAME_BYTES);
    // The text moves between two buffers, since each join reads one line and writes the other. An
    // unknown unit type takes its name from row 0.
    char with_type[128];
    concat_string(type_name, with_type, line, sizeof with_type);
    concat_string(tail, line, with_type, sizeof line);
    play_se(SE_SHORTFALL, SE_MODE_NORMAL);
    add_log_message(LOG_KIND_FAILURE, line);
}

// Units are paid in row order, so when Gold runs short the lower rows come first. With 250 Gold
// and three garrison units costing 100, two are paid and the third is disbanded; a later one
// costing 40 is still paid from the 50 left.
void pay_units() {
    for (int u = 1; u <= SOLDIER_UNIT_LAST; ++u) {
        const SoldierUnitRecord& unit = g_soldier_units[u];
        if (unit.type_owner == 0) continue;
        // Owner, type and pay are taken out before the unit may be deleted, because the message
        // still needs the type.
        const int owner = soldier_unit_owner(unit);
        const int type = soldier_unit_type(unit);
        const int pay = unit_type_row(type).cost;
        switch (unit_owner_kind(owner)) {
            case UNIT_OWNER_GARRISON: {
                const int place = garrison_owner_place(owner);
                PlaceRecord& p = g_area_places[place];
                if (p.gold >= pay) {
                    p.gold -= pay;
                } else {
                    delete_soldier_unit(u);
                    if (player_holds(place)) log_unit_line(place, type, "の給料を払えないので解雇しました。");
                }
                break;
            }
            case UNIT_OWNER_CHARACTER: {
                // An officer's unit is paid by the place of his home, and only if that place
                // belongs to his own force. Ruler 0 is ruled out first, so an unruled place cannot
                // match an officer whose force ruler is also 0.
                const int place = get_location_place(g_characters[owner].home);
                if (place < 1 || place > AREA_PLACE_LAST) break;
                PlaceRecord& p = g_area_places[place];
                if (p.ruler == 0 || get_force_ruler(owner) != p.ruler) break;
                const int due =
                    character_march_kind(g_characters[owner]) == 1 ? pay * MARCH_PAY_PERCENT / 100 : pay;
                if (p.gold >= due) {
                    p.gold -= due;
                } else if (player_holds(place)) {
                    log_unit_line(place, type, "の給料を払えませんでした。");
                }
                break;
            }
            default: break;
        }
    }
}

}  // namespace

void collect_place_income(int place) {
    if (place < FIRST_ROW || place > LAST_ROW || !is_territory(place)) return;
    PlaceRecord& p = g_area_places[place];
    const PlaceEconomyRecord& e = g_place_economy[place];
    const int lord = acting_lord(place);
    const bool player = lord == g_player && g_player > 0;
    // Used for the message alone. The Gold below takes e.income, and soldiers' pay leaves it
    // separately in pay_units.
    const int net = place_net_income(e);
    if (player && net != 0) {
        char line[128];
        char amount[128];
        if (net > 0) {
            place_line(line, place, "に");
            append_number(net, amount, line, sizeof amount);
            concat_string("のGold収入。", line, amount, sizeof line);
            play_se(SE_INCOME, SE_MODE_NORMAL);
            add_log_message(LOG_KIND_GAIN, line);
        } else {
            place_line(line, place, "の収入がマイナスです。");
            append_number(-net, amount, line, sizeof amount);
            concat_string("引かれました。", line, amount, sizeof line);
            play_se(SE_SHORTFALL, SE_MODE_NORMAL);
            add_log_message(LOG_KIND_FAILURE, line);
        }
    }
    // Summed in 64 bits so that the additions cannot overflow. The result may still exceed
    // PLACE_GOLD_MAX until clamp_place_values runs.
    int64_t gold = static_cast<int64_t>(p.gold) + e.income;
    if (!player) gold += p.kind == PLACE_KIND_CASTLE ? 30000 : 20000;
    p.gold = limit64(gold);

    const CharacterStatsRecord& stats = g_character_stats[lord];
    if (p.rank < RANK_MAX) {
        // Whole values; R reaches about 693,000 at the lowest ranks, so the product with the
        // lord's Cha and Com is taken in 64 bits.
        const int64_t s = get_place_value(place, PLACE_VALUE_COMMERCE) / 100 +
                          get_place_value(place, PLACE_VALUE_INDUSTRY) / 100 +
                          get_place_value(place, PLACE_VALUE_MAGIC) / 100 +
                          get_place_value(place, PLACE_VALUE_FOOD) / 100 +
                          get_place_value(place, PLACE_VALUE_MEDICINE) / 100;
        // Example: five values of 5000 give s = 250. With population 8000, a = 20000; with
        // Security 2000, b = 60 * 20000 / 100 = 12000; at rank 7, r = 2400. A lord with Cha 50 and
        // Com 40 then adds q = 100 * 2400 * 2 / 100 / 30 = 160.
        const int64_t a = s * get_place_value(place, PLACE_VALUE_POPULATION) / 100;
        const int64_t b = (get_place_value(place, PLACE_VALUE_SECURITY) / 100 + 40) * a / 100;
        const int64_t r = rank_multiplier(p.rank) * b / 100;
        const int64_t q = (static_cast<int64_t>(stats.cha) + stats.com + 10) * r * 2 / 100 / 30;
        const int64_t progress = get_place_rank_progress(place) + q;
        if (progress >= 1000) {
            p.rank += 1;
            // What exceeds 1000 is dropped and one call raises one rank at most: 960 + 160 starts
            // the next rank at 0, not at 120.
            set_place_rank_progress(place, 0);
            if (player) {
                play_se(SE_RANK_UP, SE_MODE_NORMAL);
                char line[128];
                place_line(line, place, "のランクが上昇しました。");
                add_log_message(LOG_KIND_GAIN, line);
            }
        } else {
            set_place_rank_progress(place, static_cast<int>(progress));
        }
    }

    const int popul = get_place_value(place, PLACE_VALUE_POPULATION);
    // Example: Food 5000, Cha 50, population 8000 and Medicine 5000 sum to 100 + 200 + 100 + 80 +
    // 50 = 530. Security 2000 gives the factor 70, so growth is 530 * 70 / 100 * 30 / 100 = 111.
    // The order of the whole-number divisions matters.
    const int64_t growth =
        (static_cast<int64_t>(get_place_value(place, PLACE_VALUE_FOOD)) / 50 + 4LL * stats.cha + 100 +
         popul / 100 + get_place_value(place, PLACE_VALUE_MEDICINE) / 100) *
        (3 * (get_place_value(place, PLACE_VALUE_SECURITY) / 100) + 10) / 100 * 30 / 100;
    const int64_t grown = popul + growth;
    const int cap = e.population_cap;
    set_place_value(place, PLACE_VALUE_POPULATION, static_cast<int>(grown < cap ? grown : cap));

    // Read again after growth: 8111 people add 10 to the capacity, and fewer than 3200 add the
    // minimum of 3.
    const int new_popul = get_place_value(place, PLACE_VALUE_POPULATION);
    const int gain = new_popul / 800 > 3 ? new_popul / 800 : 3;
    set_place_call_up_capacity(place, get_place_call_up_capacity(place) + gain);
}

void clamp_place_values(int place) {
    if (place < FIRST_ROW || place > LAST_ROW || !is_territory(place)) return;
    PlaceRecord& p = g_area_places[place];
    const PlaceEconomyRecord& e = g_place_economy[place];
    p.gold = limit(p.gold, 0, PLACE_GOLD_MAX);
    // Resource and rank progress are written back unchanged, which leaves their ranges to the
    // accessors.
    set_place_resource(place, get_place_resource(place));
    set_place_rank_progress(place, get_place_rank_progress(place));
    clear_place_resource_low(place);
    // Pairs of value and upper limit. All but Security take theirs from the economy record, so it
    // must be up to date.
    const int caps[][2] = {
        {PLACE_VALUE_COMMERCE, e.commerce_cap}, {PLACE_VALUE_FOOD, e.food_cap},
        {PLACE_VALUE_INDUSTRY, e.industry_cap}, {PLACE_VALUE_MAGIC, e.magic_cap},
        {PLACE_VALUE_MEDICINE, e.medicine_cap}, {PLACE_VALUE_POPULATION, e.population_cap},
        {PLACE_VALUE_THP, e.territory_hp_cap},  {PLACE_VALUE_SOLDIER_LEVEL, e.soldier_level_cap},
        {PLACE_VALUE_SECURITY, SECURITY_MAX}};
    for (const auto& c : caps) set_place_value(place, c[0], limit(get_place_value(place, c[0]), 0, c[1]));
    set_place_value(place, PLACE_VALUE_FIFTH_LOW, 0);
    // A rank of 0 becomes 1 here, after the income step has already treated it as 1.
    p.rank = limit(p.rank, 1, RANK_MAX);
}

void run_payday() {
    recompute_territory_economy();
    compute_faction_stats();
    for (int row = FIRST_ROW; row <= LAST_ROW; ++row) {
        if (!is_territory(row)) continue;
        collect_place_income(row);
        clamp_place_values(row);
    }
    // Waits until every place has collected, because units are paid in unit order and may draw on
    // any place.
    pay_units();
}

void decay_security_daily() {
    for (int row = FIRST_ROW; row <= LAST_ROW; ++row)
        if (is_territory(row))
            set_place_value(row, PLACE_VALUE_SECURITY,
                            limit(get_place_value(row, PLACE_VALUE_SECURITY) - 5, 0, SECURITY_MAX));
}

void add_resource_hourly() {
    // From 0 it takes 60 hours to reach 300; a higher stock is cut to 300 by the same step.
    for (int row = FIRST_ROW; row <= LAST_ROW; ++row)
        if (is_territory(row))
            set_place_resource(row, limit(get_place_resource(row) + 5, 0, RESOURCE_HOURLY_MAX));
}
