/*
 * Refills the quest boards of castles and towns and finds the cells where lair bosses are placed.
 * regenerate_town_quests deletes the untaken board quests, and refill_quest_boards then gathers
 * item candidates, open-quest counts and clients in a QuestBoardWork and calls generate_town_quest
 * until a board is full or its attempts run out. The work record is reached through g_work, which
 * is set only during a refill; makers that depend on it return 0 at other times. Each maker checks
 * its conditions first, claims a task row through open_quest_row, and then fills in the fields of
 * its kind.
 */
#include "talk/quest_boards.h"

#include <cstdint>

#include "characters/monster_zones.h"
#include "characters/organisation.h"
#include "characters/relations.h"
#include "characters/sheet_panels.h"
#include "field/model/allocators.h"
#include "field/model/location.h"
#include "field/model/place_hierarchy.h"
#include "field/model/places.h"
#include "items/item_ops.h"
#include "items/item_tables.h"
#include "items/item_value.h"
#include "kit.h"
#include "shell/numbers.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/government.h"
#include "state/items.h"
#include "state/location_code.h"
#include "state/master.h"
#include "state/talk.h"
#include "talk/task_texts.h"
#include "talk/tasks.h"

namespace {

constexpr int PARCEL_ITEM_TYPE = 31;
constexpr int ITEM_KIND_OTHER_CODE = 18;
constexpr int ITEM_KIND_FOOD_CODE = 19;
constexpr int REFILL_ATTEMPTS = 200;
constexpr int CLIENT_MIN_GOLD = 100;
constexpr int REGION_ROW = 32;
// 736 regions in rows of 32 make 23 rows.
constexpr int REGION_COUNT = 736;
constexpr int LAIR_LIMIT = 3;
constexpr int PATROL_OFFICER_LIMIT = 4;

QuestBoardWork* g_work = nullptr;  // the refill in progress

bool is_town(int p) {
    if (p < 1 || p > AREA_PLACE_LAST) return false;
    const int kind = g_area_places[p].kind;
    return kind == PLACE_KIND_CASTLE || kind == PLACE_KIND_TOWN;
}

int hall_of(int p) { return p >= 0 && p < PLACE_ECONOMY_ROWS ? g_place_economy[p].hall_location : 0; }

int clamp_int(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

bool valid_character(int c) { return c >= 1 && c < CHARACTER_ROWS; }
bool valid_unit_type(int u) { return u >= 1 && u < UNIT_TYPE_ROWS; }

// The quests' sums start from unit-type levels, which a damaged data file can put near the
// int's ends: they are worked out in 64 bits and brought back within the int.
int repute_of(int fame, int merit) {
    // Fame goes into the millions and merit plus 10 into the hundreds: fame 2 and merit 3 give
    // 2001300. Fame 1 and merit 1 give 1001100, the constant that courier quests store.
    return clamp_to_int(int64_t{fame} * 1000000 + (int64_t{merit} + 10) * 100);
}

// Claims the row alloc_task reports and fills what every board quest shares.
int open_quest_row(int p, int kind, int rank) {
    // Makers call this after their last check that can fail, because a claimed row is not given
    // back. A result of 0 means no row was free.
    const int row = alloc_task();
    if (row == 0) return 0;
    TaskRecord& t = g_tasks[row];
    // Kind 1 with rank 4 is stored as 1004000. A code above 0 is also what marks the row as in
    // use.
    t.code = kind * 1000000 + rank * 1000;
    t.taker = 0;
    t.report_location = hall_of(p);
    t.report_to = IDENTITY_BOARD_KEEPER;
    t.hours_left = -1;
    return row;
}

// Looks through the goods in a character's shop as well as his own items.
bool owns_item_type(int c, int type) {
    const CharacterItemsRecord& items = g_character_items[c];
    for (int i = 0; i < OWN_ITEM_SLOTS; ++i) {
        const int item = items.own[i];
        if (item > 0 && item < ITEM_ROWS && g_items[item].type == type) return true;
    }
    for (int i = 0; i < SHOP_STOCK_SLOTS; ++i) {
        const int item = items.shop_stock[i];
        if (item > 0 && item < ITEM_ROWS && g_items[item].type == type) return true;
    }
    return false;
}

// The monster regions around a place: the region of its entrance and the four beside it
// (left and right only within the same row of regions).
struct RegionScan {
    int danger = 0;
    // Five regions with ten spawn entries each fill at most 50 places. Repeats are kept, so a type
    // listed in several regions is drawn more often and weighs more in the patrol average.
    int types[50] = {};
    int count = 0;
};

RegionScan scan_regions(int p) {
    RegionScan scan;
    if (p < 1 || p > AREA_PLACE_LAST) return scan;
    int map = 0, kind = 0, cell = 0;
    decode_location(g_area_places[p].site, map, kind, cell);
    if (kind != MAP_KIND_WORLD || cell < 0 || cell >= WORLD_MAP_CELLS) return scan;
    const int r = world_region_of_cell(cell);
    // The modulo tests stop a step sideways from wrapping into another row: region 32 starts a
    // row, so it has no left neighbour. Steps off the top or bottom fall outside 0..735 and are
    // skipped in the loop.
    const int around[5] = {r, r - REGION_ROW, r + REGION_ROW, r % REGION_ROW > 0 ? r - 1 : -1,
                           r % REGION_ROW < REGION_ROW - 1 ? r + 1 : -1};
    for (int n : around) {
        if (n < 0 || n >= REGION_COUNT) continue;
        const int value = g_danger_grid[n];
        // One number packs both values: 12005000 means spawn list 12 and danger 5. The danger
        // counts even when the list number is out of range.
        scan.danger += (value / 1000) % 1000;
        const int list = value / 1000000;
        if (list < 0 || list >= SPAWN_TABLE_ROWS) continue;
        for (int i = 0; i < 10; ++i) {
            const int u = g_spawn_tables[list][i];
            if (valid_unit_type(u)) scan.types[scan.count++] = u;
        }
    }
    return scan;
}

bool is_neighbour(int p, int d) {
    for (int n : g_area_places[p].neighbours) {
        // Each entry packs three place numbers of three digits: 101502503 names 101, 502 and 503.
        if (n / 1000000 == d || (n / 1000) % 1000 == d || n % 1000 == d) return true;
    }
    return false;
}

// The race group of a dungeon's own monsters (its spawn list's first unit type), 0 when it
// has none: a lair boss belongs with the creatures living there.
int dungeon_group(int d) {
    const int list = g_area_places[d].monsters / 1000000;
    if (list < 1 || list >= SPAWN_TABLE_ROWS) return 0;
    for (int i = 0; i < 10; ++i) {
        const int u = g_spawn_tables[list][i];
        // The group is the two digits above the lowest four: 1234567 gives 23. The first valid
        // entry of the list decides.
        if (valid_unit_type(u)) return (g_unit_types[u].species / 10000) % 100;
    }
    return 0;
}

}  // namespace

void regenerate_town_quests() {
    for (int row = 1; row <= TASK_LAST; ++row) {
        const TaskRecord& t = g_tasks[row];
        const int kind = task_kind(t);
        // Quests somebody has taken, and kinds outside the board's range, survive the renewal.
        if (t.code <= 0 || t.taker != 0 || kind < TASK_KIND_DELIVERY || kind > TASK_KIND_CLEAR_LAIR) continue;
        // delete_task frees the boss's treasure of a lair quest nobody took with it.
        delete_task(row);
    }
    static QuestBoardWork work;
    refill_quest_boards(work);
}

// The counts are taken from the whole task table before any board is filled, so quests that
// already exist use up the limits.
void refill_quest_boards(QuestBoardWork& work) {
    work = QuestBoardWork{};
    g_work = &work;
    for (int t = 1; t <= 499 && t < ITEM_TYPE_ROWS; ++t) {
        const ItemTypeRecord& it = g_item_types[t];
        // Candidates have rarity 1 to 5; food needs at least 3, and kind 18 is left out
        // altogether.
        if (it.type == 0 || it.rarity < 1 || it.rarity > 5 || it.kind == ITEM_KIND_OTHER_CODE) continue;
        if (it.kind == ITEM_KIND_FOOD_CODE && it.rarity < 3) continue;
        if (work.item_count < QUEST_ITEM_CANDIDATES) work.items[work.item_count++] = t;
    }
    for (int row = 1; row <= TASK_LAST; ++row) {
        const TaskRecord& t = g_tasks[row];
        const int kind = task_kind(t);
        // Taken quests are counted too, so a board stays short while its quests are being carried
        // out.
        if (t.code <= 0 || kind >= 100) continue;
        const int p = get_location_place(t.report_location);
        if (p >= 1 && p <= AREA_PLACE_LAST) {
            ++work.open[p];
            if (kind == TASK_KIND_PATROL) ++work.patrol[p];
            if (kind == TASK_KIND_CLEAR_LAIR) ++work.lair[p];
        }
        // A dungeon with a lair quest, taken or not, is reserved and gets no second one.
        if (kind == TASK_KIND_CLEAR_LAIR && t.target >= 0 && t.target <= AREA_PLACE_LAST)
            work.targeted[t.target] = 1;
    }
    for (int p = 50; p <= 299; ++p) {
        if (!is_town(p) || work.open[p] >= BOARD_QUEST_LIMIT) continue;
        work.client_count = 0;
        for (int c = 1; c <= 2999 && c < CHARACTER_ROWS; ++c) {
            const CharacterRecord& ch = g_characters[c];
            if (ch.state != CHARACTER_STATE_NORMAL || ch.kind != CHARACTER_KIND_PERSON) continue;
            if (get_location_place(ch.home) != p || is_in_player_party(c) == 1) continue;
            if (ch.gold < CLIENT_MIN_GOLD) continue;
            if ((c == 5 || c == 7) && g_clock_month <= 5) continue;
            work.clients[work.client_count] = c;
            work.client_used[work.client_count] = 0;
            ++work.client_count;
        }
        // A town without a possible client gets no quests at all, not even those given in its
        // lord's name.
        if (work.client_count == 0) continue;
        // Failed attempts count as well, so a board may stay below the limit after 200 tries.
        for (int k = 0; k < REFILL_ATTEMPTS && work.open[p] < BOARD_QUEST_LIMIT; ++k) {
            if (generate_town_quest(p, k)) ++work.open[p];
        }
    }
    // This runs after the boards are filled, and the deleted quests are not replaced. Each row is
    // read afresh, so one already deleted as a duplicate is passed over.
    for (int row = 1; row <= TASK_LAST; ++row) {
        const TaskRecord& t = g_tasks[row];
        if (t.code > 0 && t.taker == 0 && task_kind(t) == TASK_KIND_EXTERMINATION)
            drop_duplicate_exterminations(row);
    }
    // From here on generate_town_quest returns 0 until the next refill.
    g_work = nullptr;
}

int generate_town_quest(int p, int attempt) {
    if (!g_work || alloc_task() == 0) return 0;
    // The first attempt for each town is always a lair, whatever the draw would have been.
    if (attempt == 0) return make_lair_quest(p);
    // GetRand includes its upper bound, so 0..4999 splits into five equal shares: 3700 gives 3, a
    // patrol. Lairs come from the last share.
    const int c = GetRand(4999) / 1000;
    switch (c) {
        case 0:
        case 1:
            for (int i = 0; i < 10; ++i) {
                const int n = g_work->client_count;
                if (n <= 0) return 0;
                // The upper bound is n - 1 because GetRand can return it.
                const int pick = n == 1 ? 0 : GetRand(n - 1);
                if (g_work->client_used[pick]) continue;
                const int client = g_work->clients[pick];
                const int ok = c == 0 ? make_delivery_quest(p, client) : make_courier_quest(p, client);
                if (ok) {
                    // Marked only on success, so a client gives at most one delivery or courier
                    // quest per refill but may be drawn again after a failure. Drawing a used
                    // client costs one of the ten tries.
                    g_work->client_used[pick] = 1;
                    return 1;
                }
            }
            return 0;
        case 2: return make_extermination_quest(p);
        case 3: return make_patrol_quest(p);
        default: return make_lair_quest(p);
    }
}

// Draws up to 100 item types until one passes three tests: the client does not already own it,
// wants it enough, and can pay for it.
int make_delivery_quest(int p, int client) {
    if (!g_work || !is_town(p) || !valid_character(client) || g_work->item_count == 0) return 0;
    const int gold = g_characters[client].gold;
    int chosen = 0, reward = 0;
    for (int tries = 0; tries < 100 && chosen == 0; ++tries) {
        const int t = g_work->items[g_work->item_count == 1 ? 0 : GetRand(g_work->item_count - 1)];
        const ItemTypeRecord& it = g_item_types[t];
        // Kinds from 18 up skip this test, so a client may ask for food he already has.
        if (it.kind < ITEM_KIND_OTHER_CODE && owns_item_type(client, t)) continue;
        const int interest = get_item_interest(t, client);
        // Rarer types pass less often: with an interest of 800, rarity 1 passes on rolls up to
        // 1600 and rarity 5 only up to 1152.
        if (interest * (107 - 7 * it.rarity) * 2 / 100 < GetRand(2000)) continue;
        // In 64 bits: a value from a damaged item type gives a reward nobody can pay, not an
        // overflow (the rarity is 1..5 here).
        const int r =
            clamp_to_int((GetRand(20) - 10 + (it.rarity + 9) * 10) * (int64_t{it.value} * 170 / 100) / 100);
        if (r > gold) continue;
        chosen = t;
        reward = r;
    }
    if (chosen == 0) return 0;
    const ItemTypeRecord& it = g_item_types[chosen];
    const int row = open_quest_row(p, TASK_KIND_DELIVERY, it.rarity);
    if (row == 0) return 0;
    TaskRecord& t = g_tasks[row];
    t.client = client;
    // The thousands digits hold the quantity deliver_quest asks for, here 1.
    t.objective = 5001000;
    t.target = chosen;
    t.reward = reward;
    // A value of 25000 gives 3, and from 40000 up it stays at 5.
    const int g = clamp_int(it.value / 10000 + 1, 1, 5);
    t.repute = repute_of(g, g);
    t.report_duty = 0;
    build_task_texts(row);
    return 1;
}

// Picks a receiver the client likes who lives in another place, and creates the parcel that
// take_quest later hands to the taker.
int make_courier_quest(int p, int client) {
    if (!g_work || !is_town(p) || !valid_character(client)) return 0;
    static int receivers[CHARACTER_ROWS];
    int n = 0;
    for (int j = 1; j <= 2999 && j < CHARACTER_ROWS; ++j) {
        if (j == client || g_characters[j].state != CHARACTER_STATE_NORMAL) continue;
        if (get_affinity(client, j) < 510) continue;
        const int home = get_location_place(g_characters[j].home);
        if (home == p || is_in_player_party(j) == 1) continue;
        receivers[n++] = j;
    }
    if (n == 0) return 0;
    const int j = receivers[n == 1 ? 0 : GetRand(n - 1)];
    const int q = get_location_place(g_characters[j].home);
    if (j <= 0 || q <= 0) return 0;
    // The base of 100 grows by a tenth of the distance and varies by 10 percent either way:
    // distance 300 and a roll of 10 give 130.
    const int reward = (GetRand(20) + 90) * (place_world_distance(p, q) / 10 + 100) / 100;
    // Tested before the parcel exists, so a client who cannot pay leaves nothing to undo.
    if (reward > g_characters[client].gold) return 0;
    const int parcel = create_item(PARCEL_ITEM_TYPE, 0, CREATE_ITEM_TASK_DOCUMENT);
    if (parcel <= 0) return 0;
    const int row = open_quest_row(p, TASK_KIND_COURIER, 1);
    if (row == 0) {
        // Without a task row nothing would refer to the parcel, so it is deleted again.
        delete_item(parcel);
        return 0;
    }
    TaskRecord& t = g_tasks[row];
    t.client = client;
    t.target = j;
    t.aux_code = 5001000;
    // take_quest reads the parcel from here and refuses the quest if the item is gone.
    t.aux_id = parcel;
    t.reward = reward;
    t.repute = 1001100;
    t.report_duty = 1000000;
    build_task_texts(row);
    return 1;
}

int make_extermination_quest(int p) {
    if (!is_town(p)) return 0;
    const RegionScan scan = scan_regions(p);
    // At least three entries are needed, so the draw below always has a range to choose from.
    if (scan.count < 3 || scan.danger < 10) return 0;
    const int u = scan.types[GetRand(scan.count - 1)];
    const int level = g_unit_types[u].level;
    const int d = GetRand(4);
    const int e = GetRand(30);
    const int row = open_quest_row(p, TASK_KIND_EXTERMINATION, clamp_int(level / 5 + 2, 1, 9));
    if (row == 0) return 0;
    TaskRecord& t = g_tasks[row];
    t.client = g_area_places[p].lord;
    // The amount is 4 to 8, stored in the thousands, and the reward below grows with it.
    t.objective = (4004 + d) * 1000;
    t.target = u;
    // Level 15 with the smallest amount and e = 10 gives 70 * 40 * 20 / 100 = 560; the largest
    // amount gives 1360.
    t.reward = clamp_to_int((e - 40 + (d + 4) * 25) * (int64_t{level} + 25) * 20 / 100);
    t.repute = repute_of(level / 20 + 1, level / 12 + 1);
    t.report_duty = 1000000;
    build_task_texts(row);
    return 1;
}

// A town gets one patrol quest at a time, and none while it has more than four officers.
int make_patrol_quest(int p) {
    if (!g_work || !is_town(p)) return 0;
    if (g_work->patrol[p] > 0 || g_place_economy[p].officer_count > PATROL_OFFICER_LIMIT) return 0;
    const RegionScan scan = scan_regions(p);
    int64_t sum = 0;
    for (int i = 0; i < scan.count; ++i) sum += g_unit_types[scan.types[i]].level;
    // With no monsters the sum of 0 is used directly, which avoids dividing by zero, and the next
    // line raises it to 1.
    int average = clamp_to_int(scan.count > 1 ? sum / scan.count : sum);
    if (average < 1) average = 1;
    if (scan.danger <= 3) return 0;
    // A danger of 7 asks for 4 battles, and from 9 up it stays at 6.
    const int battles = scan.danger - 3 > 6 ? 6 : scan.danger - 3;
    const int e = GetRand(30);
    const int row = open_quest_row(p, TASK_KIND_PATROL, clamp_int(average / 5 + 2, 1, 9));
    if (row == 0) return 0;
    TaskRecord& t = g_tasks[row];
    t.client = g_area_places[p].lord;
    t.objective = 2000000 + battles * 1000;
    t.target = p;
    t.reward = clamp_to_int((e + 35 + battles * 10) * (int64_t{average} + 35) * 20 / 100);
    t.repute = repute_of(average / 20 + 1, average / 12 + 1);
    t.report_duty = 1000000;
    build_task_texts(row);
    ++g_work->patrol[p];
    return 1;
}

// Chooses an untargeted dungeon within reach, then a boss type for it. All checks come before the
// row is claimed, but find_town_area_location may already have stored a new spawn cell by then.
int make_lair_quest(int p) {
    if (!g_work || !is_town(p) || g_work->lair[p] >= LAIR_LIMIT) return 0;
    static int candidates[AREA_PLACE_ROWS];
    int n = 0;
    for (int d = FIRST_DUNGEON_PLACE; d <= AREA_PLACE_LAST; ++d) {
        const PlaceRecord& dp = g_area_places[d];
        if (dp.kind != PLACE_KIND_DUNGEON || dp.parent != 0 || g_work->targeted[d]) continue;
        if (get_place_monster_count(d) < 5 || (dp.flags / 100) % 100 != 1) continue;
        // Dungeons below 500 must be listed as neighbours of the town; the others are judged by
        // distance, up to 2079 once the division has dropped its fraction.
        if (d < 500 ? !is_neighbour(p, d) : place_world_distance(p, d) / 32 > 64) continue;
        candidates[n++] = d;
    }
    if (n == 0) return 0;
    const int d = candidates[n == 1 ? 0 : GetRand(n - 1)];
    const int spawn = find_town_area_location(d);
    // A lair without a spawn cell would put its boss on cell 0: no quest there.
    if (spawn % 10000 == 0) return 0;
    const int min_level = scaled_place_rank(g_area_places[d].rank, 5, 5);
    int u = pick_lair_boss_type(dungeon_group(d), min_level);
    // If no boss of the dungeon's own group fits the level, any group will do, within the same
    // level range.
    if (u == 0) u = pick_lair_boss_type(0, min_level);
    if (u == 0) return 0;
    const int level = g_unit_types[u].level;
    int m = get_place_monster_count(d);
    // Deeper dungeons pay more: 12 monsters at depth 3 count as 36. With level 20 and a roll of 10
    // the reward is 250 * 60 * 40 / 100 = 6000.
    if (place_depth(g_area_places[d]) > 0) m *= place_depth(g_area_places[d]);
    const int64_t reward = (GetRand(30) + int64_t{m} * 5 + 60) * (int64_t{level} + 40) * 40 / 100;
    const int row = open_quest_row(p, TASK_KIND_CLEAR_LAIR, clamp_int(level / 5 + 3, 1, 13));
    if (row == 0) return 0;
    TaskRecord& t = g_tasks[row];
    t.client = g_area_places[p].lord;
    t.target = d;
    t.objective = 2000000;
    t.aux_code = 6001000;
    t.aux_id = u;
    t.reward = clamp_to_int(reward > 99999 ? 99999 : reward);
    t.repute = repute_of(level / 15 + 2, level / 12 + 2);
    t.report_duty = 1000000;
    // The treasure is optional: if no type or item comes of it, the quest stands without one.
    const int type = pick_random_item_type(level, 33, 1);
    if (type > 0) {
        const int item = create_item(type, 0, CREATE_ITEM_UNPLACED);
        if (item > 0) {
            t.carried_item = item;
            roll_item_properties(item, level + 5, 0);
        }
    }
    build_task_texts(row);
    // Both marks are set at once, so later attempts in the same refill see the new quest.
    ++g_work->lair[p];
    g_work->targeted[d] = 1;
    return 1;
}

void drop_duplicate_exterminations(int task) {
    if (task < 1 || task > TASK_LAST) return;
    const TaskRecord& keep = g_tasks[task];
    if (keep.code <= 0) return;
    const int place = get_location_place(keep.report_location);
    for (int row = 1; row <= TASK_LAST; ++row) {
        // Skipping the given row lets one quest of a group survive; as refill_quest_boards walks
        // upwards, it is the lowest-numbered one.
        if (row == task) continue;
        const TaskRecord& t = g_tasks[row];
        if (t.code <= 0 || t.taker != 0 || task_kind(t) != TASK_KIND_EXTERMINATION) continue;
        if (t.value != keep.value || get_location_place(t.report_location) != place) continue;
        delete_task(row);
    }
}

// Draws among types of unit class 2 whose level lies in a window of ten: a min_level of 20 allows
// 20 to 29. Group 0 accepts every group, and 0 is returned when nothing fits.
int pick_lair_boss_type(int group, int min_level) {
    int types[UNIT_TYPE_ROWS];
    int n = 0;
    for (int u = 1; u <= 349 && u < UNIT_TYPE_ROWS; ++u) {
        const UnitTypeRecord& ut = g_unit_types[u];
        if (ut.level <= 0 || ut.unit_class != 2) continue;
        if (group > 0 && (ut.species / 10000) % 100 != group) continue;
        if (ut.level < min_level || ut.level >= min_level + 10) continue;
        types[n++] = u;
    }
    if (n == 0) return 0;
    return types[n == 1 ? 0 : GetRand(n - 1)];
}

namespace {

constexpr int SPAWN_FIRST_CELL = 194;
constexpr int SPAWN_LAST_CELL = 3901;
constexpr int SPAWN_MIN_DISTANCE = 20;
constexpr int SPAWN_DRAWS = 50;

// A stored cell beyond the map counts as none.
int spawn_cell_of(const PlaceRecord& p) {
    // The cell sits above the lowest four digits: 25430012 means cell 2543, with 12 belonging to
    // something else.
    const int cell = p.members[0] / 10000;
    return cell > 0 && cell < AREA_MAP_CELLS ? cell : 0;
}

bool is_spawn_terrain(const MapCell& c) {
    const int kind = c.terrain / 1000000;
    return (kind >= 1 && kind <= 4) || kind == 14;
}

// Counts columns plus rows: 3 across and 2 down make 5.
int cell_steps(int a, int b) {
    const int dx = a % AREA_MAP_WIDTH - b % AREA_MAP_WIDTH;
    const int dy = a / AREA_MAP_WIDTH - b / AREA_MAP_WIDTH;
    return (dx < 0 ? -dx : dx) + (dy < 0 ? -dy : dy);
}

}  // namespace

void make_area_spawn_cell(int place) {
    if (place < 1 || place > AREA_PLACE_LAST) return;
    PlaceRecord& area = g_area_places[place];
    if (area.site < 0 || area.site >= WORLD_MAP_CELLS) return;
    int map = 0, kind = 0, arrival = 0;
    // The area's site is a world-map cell whose link tells where a visitor arrives; distances are
    // measured from there.
    decode_location(g_world_cells[area.site].link, map, kind, arrival);
    if (kind != MAP_KIND_AREA || arrival < 0 || arrival >= AREA_MAP_CELLS) return;

    static int candidates[AREA_MAP_CELLS];
    int count = 0;
    const MapCell* cells = g_area_cells[place];
    for (int cell = SPAWN_FIRST_CELL; cell <= SPAWN_LAST_CELL; ++cell) {
        // Cells with a link of their own are left out.
        if (!is_spawn_terrain(cells[cell]) || cells[cell].link != 0) continue;
        if (cell_steps(cell, arrival) < SPAWN_MIN_DISTANCE) continue;
        candidates[count++] = cell;
    }
    // With fewer than two candidates the record is left as it was, and callers still find no cell.
    if (count < 2) return;
    int best = -1;
    int best_distance = -1;
    // Keeping the farthest of 50 random draws places the cell well away from the arrival point
    // without always giving the same one. On a tie the earlier draw stays.
    for (int draw = 0; draw < SPAWN_DRAWS; ++draw) {
        const int cell = candidates[GetRand(count - 1)];
        const int d = cell_steps(cell, arrival);
        if (d > best_distance) {
            best = cell;
            best_distance = d;
        }
    }
    // Only the cell part is replaced; the lowest four digits are kept.
    area.members[0] = best * 10000 + area.members[0] % 10000;
}

int find_town_area_location(int place) {
    if (place < 1 || place > AREA_PLACE_LAST) return 0;
    int area = place;
    // For a place with depth, one of its child places is used. One that already has a spawn cell
    // wins; otherwise the one whose number lies farthest from the parent's: for place 400, child
    // 620 beats 510.
    if (place_depth(g_area_places[place]) > 0) {
        int choice = 0;
        for (int i = FIRST_DUNGEON_PLACE; i <= AREA_PLACE_LAST; ++i) {
            const PlaceRecord& p = g_area_places[i];
            if (p.kind <= 0 || p.parent != place) continue;
            if (choice == 0) {
                choice = i;
                continue;
            }
            const bool has = spawn_cell_of(p) > 0;
            const bool choice_has = spawn_cell_of(g_area_places[choice]) > 0;
            const int gap = i > place ? i - place : place - i;
            const int choice_gap = choice > place ? choice - place : place - choice;
            if ((has && !choice_has) || (has == choice_has && gap > choice_gap)) choice = i;
        }
        if (choice > 0) area = choice;
    }
    // A cell is made only where none is stored, so later calls return the same location.
    if (spawn_cell_of(g_area_places[area]) == 0) make_area_spawn_cell(area);
    // Area 512 with cell 2543 gives 6122543. If no cell could be made the last four digits are 0,
    // which make_lair_quest takes as a refusal.
    return 1000000 + area * 10000 + spawn_cell_of(g_area_places[area]);
}
