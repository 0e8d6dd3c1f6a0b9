/*
 * Fills a task row for a mission in two steps: the table of defaults gives rank, reward, repute
 * and hours, then a branch on the mission number sets target, objective and the place or person to
 * report to. Missions for the player also get a report duty in some branches and stop the passing
 * of time. The texts are built last, from the finished row. complete_party_missions later finds
 * such rows again by their kind, 100 + n, through the members' task links, which
 * create_mission_task leaves to its caller.
 */
#include "talk/mission_tasks.h"

#include "field/model/allocators.h"
#include "field/model/location.h"
#include "field/model/place_hierarchy.h"
#include "items/item_ops.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/government.h"
#include "state/talk.h"
#include "talk/task_texts.h"
#include "talk/tasks.h"

namespace {

constexpr int LETTER_ITEM_TYPE = 31;
constexpr int LETTER_DOCUMENT_CODE = 5;  // TaskRecord.aux_code of a letter
constexpr int REPORT_DUTY = 1000000;

// Report cells of the officials on the maps of a castle's settlement or a place's hall.
constexpr int CIVIL_OFFICER_CELL = 2561;
constexpr int TOWN_OFFICIAL_CELL = 464;
constexpr int MILITARY_OFFICER_CELL = 1904;
constexpr int TOWN_SORTIE_CELL = 371;

// One row of defaults for the missions first_n to last_n, both included. fame and merit are packed
// together into the task's repute, the others are used singly.
struct MissionDefaults {
    int first_n, last_n;
    int rank, reward, fame, merit, hours;
};

// clang-format off
constexpr MissionDefaults MISSION_DEFAULTS[] = {
    {1,  8,  1, 800,  1, 3, -1},   // development orders
    {15, 15, 5, 2000, 2, 6, -1},   // persuasion
    {20, 20, 2, 800,  0, 3, 168},  // envoy with a gift
    {21, 21, 4, 2000, 2, 5, 168},  // envoy for an alliance
    {22, 22, 7, 5000, 3, 7, 168},  // envoy demanding submission
    {23, 23, 3, 800,  0, 4, 168},  // envoy asking for aid
    {24, 24, 3, 800,  0, 3, 168},  // envoy declaring war
    {25, 25, 6, 2500, 3, 6, 168},  // envoy for a truce
    {30, 30, 3, 600,  1, 4, 48},   // patrol errand
    {31, 31, 1, 0,    0, 0, 12},   // summons
    {32, 32, 1, 300,  0, 2, 48},   // letter
    {33, 33, 3, 500,  1, 3, 72},   // robber hunt
    {80, 80, 1, 0,    0, 0, 4},    // division leader in preparation
    {81, 81, 1, 0,    0, 0, 4},    // division member in preparation
    {82, 82, 7, 3000, 3, 6, -1},   // attack march
    {83, 83, 6, 2000, 3, 6, 2},    // defence march
    {84, 84, 4, 400,  0, 4, 24},   // transport
    {85, 85, 5, 600,  0, 5, 48},   // caravan
};
// clang-format on

MissionDefaults defaults_of(int n) {
    // The ranges do not overlap, so the order of the rows is free.
    for (const MissionDefaults& d : MISSION_DEFAULTS)
        if (n >= d.first_n && n <= d.last_n) return d;
    // A number without a row, such as 26, still makes a task, with rank, reward, fame, merit and
    // hours all 0.
    return {n, n, 0, 0, 0, 0, 0};
}

// A place outside the table reads as an empty record, whose locations of 0 become a report
// location of 0.
const PlaceEconomyRecord& economy_of(int place) {
    static const PlaceEconomyRecord none{};
    return place >= 0 && place < PLACE_ECONOMY_ROWS ? g_place_economy[place] : none;
}

// The location of `cell` on the map of `location`; 0 when location names no map.
int cell_on_map_of(int location, int cell) {
    // Keeps the map and kind of the location and exchanges only the cell, so a building's stored
    // location can be turned to the spot where its official stands.
    if (location <= 0) return 0;
    int map = 0;
    int kind = 0;
    int old_cell = 0;
    decode_location(location, map, kind, old_cell);
    return make_location(kind, cell, map);
}

// Where the report of a development order or a sortie preparation goes.
void set_place_report(TaskRecord& t, int place, int castle_post, int castle_cell, int town_post,
                      int town_cell) {
    // A castle reports on its settlement's map, a town in its hall. For other kinds of place both
    // report fields stay as they were.
    const int kind = area_place_row(place).kind;
    const PlaceEconomyRecord& e = economy_of(place);
    if (kind == PLACE_KIND_CASTLE) {
        t.report_to = castle_post;
        t.report_location = cell_on_map_of(e.settlement_location, castle_cell);
    } else if (kind == PLACE_KIND_TOWN) {
        t.report_to = town_post;
        t.report_location = cell_on_map_of(e.hall_location, town_cell);
    }
}

int home_of(int c) { return is_character_id(c) ? g_characters[c].home : 0; }

}  // namespace

// The row is taken first and every later failure has to give it back. Fields that no branch sets
// keep what alloc_task left in them.
int create_mission_task(int taker, int giver, int arg, int n, int value) {
    const int row = alloc_task();
    if (row == 0) return 0;
    TaskRecord& t = g_tasks[row];
    const MissionDefaults d = defaults_of(n);
    // Kind in the millions, rank in the thousands: transport, n 84 with rank 4, gives 184004000.
    // task_kind is compared with 100 + n when missions are completed.
    t.code = (100 + n) * 1000000 + d.rank * 1000;
    t.client = giver;
    t.taker = taker;
    t.reward = d.reward;
    // Fame in the millions, merit plus 10 in the hundreds: fame 1 and merit 3 give 1001300. A
    // merit of 0 is stored as 1000, so a reader has to take the 10 off again.
    t.repute = d.fame * 1000000 + (d.merit + 10) * 100;
    t.hours_left = d.hours;
    // The test for 0 keeps a task without a taker from counting as the player's while g_player is
    // 0.
    const bool for_player = taker != 0 && taker == g_player;

    if (n >= 1 && n <= 8) {
        t.objective = 2000000;
        t.target = arg;
        set_place_report(t, arg, IDENTITY_CASTLE_CIVIL_OFFICER, CIVIL_OFFICER_CELL, IDENTITY_TOWN_OFFICIAL,
                         TOWN_OFFICIAL_CELL);
    } else if (n == 15 || (n >= 20 && n <= 29)) {
        // Persuasion shares this branch with the envoys but has no gift, so a value passed for it
        // is dropped.
        if (n != 15) t.value = value;
        t.objective = 0;
        t.report_to = giver;
        t.target = arg;
        if (for_player) t.report_duty = REPORT_DUTY;
    } else if (n == 30) {
        t.target = arg;
        t.objective = 2005000;
        t.report_to = IDENTITY_BOARD_KEEPER;
        t.report_location = economy_of(arg).hall_location;
    } else if (n == 31) {
        t.objective = 0;
        t.target = giver;
        t.report_to = giver;
        t.report_location = home_of(giver);
    } else if (n == 32) {
        const int letter = create_item(LETTER_ITEM_TYPE, 0, CREATE_ITEM_TASK_DOCUMENT);
        if (letter == 0) {
            // Without its letter the mission can't exist; the row taken above is freed, or it
            // would stay occupied.
            delete_task(row);
            return 0;
        }
        // The letter answers a summons: what the summons kept in its aux fields becomes this
        // task's objective, target and value. With an arg outside the table the letter is made
        // without them.
        if (arg >= 1 && arg <= TASK_LAST) {
            const TaskRecord& summons = g_tasks[arg];
            t.objective = summons.aux_code;
            t.target = summons.aux_id;
            t.value = summons.aux2;
        }
        t.aux_id = letter;
        t.aux_code = LETTER_DOCUMENT_CODE;
        t.report_location = home_of(giver);
        t.report_to = giver;
    } else if (n == 33) {
        t.objective = 2000000;
        t.target = arg;
        t.report_to = IDENTITY_BOARD_KEEPER;
        // The hunt is reported in the hall of the place where the giver lives, which need not be
        // the place arg where it is carried out.
        t.report_location = economy_of(get_location_place(home_of(giver))).hall_location;
    } else if (n == 80 || n == 81) {
        t.objective = 2000000;
        t.target = arg;
        set_place_report(t, arg, IDENTITY_CASTLE_MILITARY_OFFICER, MILITARY_OFFICER_CELL,
                         IDENTITY_TOWN_OFFICIAL, TOWN_SORTIE_CELL);
    } else if (n >= 82 && n <= 85) {
        // Marches, transports and caravans set no one to report to and no report location.
        t.objective = 2000000;
        t.target = arg;
    }
    // Errands 30 to 33 mark the duty in the millions part and leave the lower digits alone; envoys
    // and persuasion set the whole field above.
    if (n >= 30 && n <= 33 && for_player) t.report_duty = set_millions_part(t.report_duty, 1);

    if (for_player) g_stop_pass_time = 1;
    // Gets only the row number, so it must come after the fields are filled.
    build_task_texts(row);
    return row;
}

void complete_party_missions(int character, int n) {
    if (!is_character_id(character)) return;
    // A character without a valid leader is treated as the leader of his own party row.
    int leader = g_characters[character].party;
    if (!is_character_id(leader)) leader = character;
    for (int k = 0; k < PARTY_SLOTS; ++k) {
        const int member = g_parties[leader].members[k];
        if (!is_character_id(member)) continue;
        const int task = g_characters[member].task;
        if (task < 1 || task > TASK_LAST) continue;
        // Cleared rows are skipped by their code of 0, and members on other missions keep theirs.
        if (g_tasks[task].code > 0 && task_kind(g_tasks[task]) == 100 + n) complete_task(member, 0, task);
    }
}
