// Campaigns on a new sample world, seed fixed, with ベルナ公国 at war with both カルド連合 and
// アルヴェン王国 from the first day and two rulers bent on war (ベルナ公国 on トト村, カルド連合
// on ソルトの町): the world tick runs for VELLMORA_DAYS_CAMPAIGNS game days (a short span by
// default; 365 for the long run).
// Every game hour: each soldier unit sits in exactly one place (one garrison, or once in its
// owner's follower list), the follower lists equal a rebuild, rows 0 of the characters, tasks,
// units and items stay empty and every Gold amount stays in range.
// Over the run, counted and printed: development orders (named officers' task rows and the
// unnamed officer's jobs) and rising developments, caravans ordered (between 9 and 12
// o'clock) and bringing their profit home, supply transports reaching frontier places, war
// sorties closing on their targets, battles between divisions and allies joining them, places
// changing hands with their messages.
// A second run from the same seed gives the same save hashes at the end of every day.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "campaigns/divisions.h"
#include "campaigns/followers.h"
#include "characters/character_tables.h"
#include "field/model/forces.h"
#include "field/model/location.h"
#include "field/model/place_hierarchy.h"
#include "field/model/places.h"
#include "field/scene/map_changes.h"
#include "field/scene/movement.h"
#include "field/scene/world_clock.h"
#include "frontend/new_game.h"
#include "frontend/save_hash.h"
#include "government/lord_orders.h"
#include "characters/map_actors.h"
#include "kit.h"
#include "kit_headless.h"
#include "shell/message_log.h"
#include "state/battle.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/government.h"
#include "state/items.h"
#include "state/talk.h"
#include "support/sample_world.h"
#include "world_ai/npc_ai.h"

namespace {

// Whether an ally joins within the short default run depends on the seed: the allies' columns
// leave only once ベルナ公国's marchers come near and often arrive after the battle. With this
// seed a カルド連合 column joins the battle アルヴェン王国's ruler fights; a
// change to the sample world may call for another seed.
constexpr int SEED = 4;
constexpr int DEFAULT_DAYS = 2;
constexpr int TICKS_A_MINUTE = FRAMES_PER_GAME_MINUTE;
constexpr int RULER_A = 30;  // アルヴェン王国, allied with カルド連合
constexpr int RULER_B = 31;  // ベルナ公国
constexpr int RULER_C = 32;  // カルド連合
constexpr int SOLT = 56;     // ソルトの町 (ベルナ公国), the target of カルド連合
constexpr int TOTO = 60;     // トト村 (カルド連合), the target of ベルナ公国
constexpr int FIRST_PLACE = 50;
constexpr int LAST_PLACE = 61;
constexpr int CHARACTER_GOLD_MAX = 999999;
constexpr int PLACE_GOLD_MAX = 9999999;

int days_to_run() {
    const char* v = std::getenv("VELLMORA_DAYS_CAMPAIGNS");
    const int n = v != nullptr ? std::atoi(v) : 0;
    return n > 0 ? n : DEFAULT_DAYS;
}

int task_kind_of(int code) { return code > 0 ? code / 1000000 : 0; }

// The values a development order raises: the five developments, Security, SLv and THp. A
// lord orders THp repaired first, then Security below 2000, then SLv up to its cap, and only
// then the five, so a short run sees only the last three rise.
constexpr int DEVELOPED_VALUES[] = {PLACE_VALUE_COMMERCE,      PLACE_VALUE_FOOD,     PLACE_VALUE_INDUSTRY,
                                    PLACE_VALUE_MAGIC,         PLACE_VALUE_MEDICINE, PLACE_VALUE_SECURITY,
                                    PLACE_VALUE_SOLDIER_LEVEL, PLACE_VALUE_THP};
constexpr int DEVELOPED_COUNT = static_cast<int>(std::size(DEVELOPED_VALUES));

template <class Record>
bool is_blank(const Record& r) {
    static const Record blank{};
    return std::memcmp(&r, &blank, sizeof r) == 0;
}

struct Counters {
    int development_orders = 0, developments_risen = 0;
    int caravans = 0, caravan_orders = 0, caravans_outside_hours = 0, caravan_profits = 0, caravans_home = 0;
    long long profit_home = 0;
    int transports = 0, transports_arrived = 0, transports_at_frontier = 0;
    int war_sorties = 0, sorties_closing_in = 0, sieges = 0;
    int battles = 0, division_battles = 0, battles_with_allies = 0;
    int captures = 0, captures_with_message = 0;
    int hourly_checks = 0, faults = 0;
    std::string first_fault;
};

// What a march row looked like at the last poll.
struct MarchSeen {
    int code = 0, leader = 0, target = 0, first_distance = -1, least_distance = -1, profit = 0;
    bool closed_in = false, arrived = false;
};

class CampaignRun {
  public:
    explicit CampaignRun(bool checks) : checks_(checks) {}

    // Ticks the world for `days` game days from the new game's 9:00, hashing the save tables at
    // every midnight and at the end.
    void run(int days) {
        for (int p = FIRST_PLACE; p <= LAST_PLACE; ++p) {
            ruler_[p] = polled_ruler_[p] = g_area_places[p].ruler;
            for (int k = 0; k < DEVELOPED_COUNT; ++k)
                developed_[p][k] = get_place_value(p, DEVELOPED_VALUES[k]);
        }
        const long long ticks = static_cast<long long>(days) * 24 * 60 * TICKS_A_MINUTE;
        for (long long t = 0; t < ticks; ++t) {
            tick_npc_ai();
            step_map_actors();
            settle_moving_characters();
            advance_world_clock();
            if (g_clock_frame != 0) continue;
            poll_minute();
            if (g_clock_minute != 0) continue;
            if (checks_) check_hour();
            poll_places();
            if (g_clock_hour == 0) hashes.push_back(hash_save_tables());
        }
        hashes.push_back(hash_save_tables());
        for (const MarchSeen& m : marches_) end_march_row(m);
    }

    Counters counters;
    std::vector<SaveTableHashes> hashes;

  private:
    void fault(const std::string& what) {
        if (counters.faults++ == 0) counters.first_fault = what;
    }

    static int distance_to(int character, int place) {
        if (!is_character_id(character) || place < 1 || place >= AREA_PLACE_ROWS) return -1;
        const int here = g_characters[character].location;
        if (here <= 0 || here > 999999) return 0;  // inside a place: the march is there
        return location_distance(here, g_area_places[place].site) / 32;
    }

    void end_march_row(const MarchSeen& m) {
        if (task_kind_of(m.code) == TASK_KIND_ATTACK_MARCH && m.closed_in)
            ++counters.sorties_closing_in;
    }

    void count_transport_arrival(MarchSeen& seen) {
        seen.arrived = true;
        ++counters.transports_arrived;
        if (seen.target >= 1 && seen.target < PLACE_ECONOMY_ROWS &&
            g_place_economy[seen.target].border_threat == 1)
            ++counters.transports_at_frontier;
    }

    void poll_minute() {
        // Tasks: development orders and the four kinds of march rows.
        for (int t = 1; t <= TASK_LAST; ++t) {
            const TaskRecord& row = g_tasks[t];
            MarchSeen& seen = marches_[t];
            const int kind = task_kind_of(row.code);
            const int was = task_kind_of(seen.code);
            const bool fresh = kind != 0 && (kind != was || row.taker != seen.leader);
            if (was == TASK_KIND_CARAVAN && seen.profit > 0 && (kind != was || row.aux_code == 0)) {
                ++counters.caravans_home;
                counters.profit_home += seen.profit;
            }
            if (was != 0 && (fresh || kind == 0)) {
                // A column that reaches its place is completed at once: its row is gone and
                // its leader stands inside the place it supplied.
                if (was == TASK_KIND_TRANSPORT && !seen.arrived && is_character_id(seen.leader) &&
                    get_location_place(g_characters[seen.leader].location) == seen.target)
                    count_transport_arrival(seen);
                end_march_row(seen);
                seen = MarchSeen{};
            }
            if (kind == 0) continue;
            if (fresh) {
                if (kind >= TASK_KIND_ORDER_COMMERCE && kind <= TASK_KIND_ORDER_REPAIR)
                    ++counters.development_orders;
                // The hours rule the order, not the departure: a column leaves once its
                // members are ready, which may be well after noon. The order is the leader's
                // division row in caravan mode; a column ready at once leaves in the tick of
                // its order, and the poll sees only its caravan row. A minute's poll may see
                // an order of 12:59 at 13:00.
                const int leader = row.taker;
                const bool ordered_earlier =
                    kind == TASK_KIND_CARAVAN && is_character_id(leader) && caravan_ordered_[leader];
                if (kind == TASK_KIND_CARAVAN && is_character_id(leader)) caravan_ordered_[leader] = false;
                const bool caravan_order =
                    (kind == TASK_KIND_DIVISION_LEADER && row.aux3 == MARCH_MODE_CARAVAN) ||
                    (kind == TASK_KIND_CARAVAN && !ordered_earlier);
                if (kind == TASK_KIND_DIVISION_LEADER && row.aux3 == MARCH_MODE_CARAVAN &&
                    is_character_id(leader))
                    caravan_ordered_[leader] = true;
                if (caravan_order) {
                    ++counters.caravan_orders;
                    if (g_clock_hour < 9 || g_clock_hour > 13 || (g_clock_hour == 13 && g_clock_minute > 0)) {
                        ++counters.caravans_outside_hours;
                        std::printf(
                            "[campaigns] caravan order outside 9-12: day %d %02d:%02d, row %d kind %d, "
                            "leader %d, before kind %d\n",
                            g_clock_day, g_clock_hour, g_clock_minute, t, kind, leader, was);
                    }
                }
                if (kind == TASK_KIND_CARAVAN) ++counters.caravans;
                if (kind == TASK_KIND_TRANSPORT) ++counters.transports;
                if (kind == TASK_KIND_ATTACK_MARCH) ++counters.war_sorties;
            }
            if (kind < TASK_KIND_ATTACK_MARCH || kind > TASK_KIND_CARAVAN) {
                seen.code = row.code;
                seen.leader = row.taker;
                continue;
            }
            const int state = row.code % 1000;
            const int was_state = seen.code % 1000;
            if (kind == TASK_KIND_TRANSPORT && !fresh && was_state == TASK_STATE_OPEN &&
                state != TASK_STATE_OPEN && !seen.arrived)
                count_transport_arrival(seen);
            if (kind == TASK_KIND_CARAVAN && row.aux_code > 0 && seen.profit == 0) ++counters.caravan_profits;
            if (kind == TASK_KIND_ATTACK_MARCH) {
                const int d = distance_to(row.taker, row.target);
                if (d >= 0) {
                    if (seen.first_distance < 0) seen.first_distance = d;
                    if (seen.least_distance < 0 || d < seen.least_distance) seen.least_distance = d;
                    if (seen.least_distance < seen.first_distance) seen.closed_in = true;
                }
            }
            seen.code = row.code;
            seen.leader = row.taker;
            seen.target = row.target;
            seen.profit = kind == TASK_KIND_CARAVAN ? row.aux_code : 0;
        }
        // The unnamed officer's development jobs (kinds 1 to 8), which have no task row.
        for (int j = 1; j <= OFFICER_JOB_LAST; ++j) {
            const int kind = g_officer_jobs[j].kind;
            if (kind >= 1 && kind <= 8 && job_seen_[j] != kind) ++counters.development_orders;
            job_seen_[j] = kind;
        }
        // Battles: new rows, battles between two divisions, allies in a side.
        for (int b = 1; b < BATTLE_ROWS; ++b) {
            const BattleRecord& battle = g_battles[b];
            if (battle.kind == 0) {
                battle_seen_[b] = 0;
                continue;
            }
            if (battle_seen_[b] == 0) {
                battle_seen_[b] = 1;
                ++counters.battles;
                bool divisions = true;
                for (int side : {battle.side0, battle.side1}) {
                    const int leader =
                        side >= 1 && side < BATTLE_SIDE_ROWS ? g_battle_sides[side].slots[0].character : 0;
                    if (!is_character_id(leader) || character_march_kind(g_characters[leader]) == 0)
                        divisions = false;
                }
                if (divisions) ++counters.division_battles;
            }
            if (battle_seen_[b] == 2) continue;
            for (int side : {battle.side0, battle.side1}) {
                if (side < 1 || side >= BATTLE_SIDE_ROWS) continue;
                const BattleSideRecord& s = g_battle_sides[side];
                const int force = get_force_ruler(s.slots[0].character);
                for (const BattleUnitRecord& u : s.slots) {
                    if (!is_character_id(u.character)) continue;
                    const int other = get_force_ruler(u.character);
                    if (force != 0 && other != 0 && other != force &&
                        relation_state(g_relations[force][other]) == FORCE_STATE_ALLIED)
                        battle_seen_[b] = 2;
                }
            }
            if (battle_seen_[b] == 2) ++counters.battles_with_allies;
        }
        // Places changing hands, each with its line on the log.
        for (int p = FIRST_PLACE; p <= LAST_PLACE; ++p) {
            const int now = g_area_places[p].ruler;
            if (now == ruler_[p]) continue;
            ruler_[p] = now;
            ++counters.captures;
            char line[MESSAGE_LOG_BYTES];
            std::snprintf(line, sizeof line, "%sが", g_place_names[p]);
            for (int row = 0; row < MESSAGE_LOG_ROWS; ++row)
                if (std::strstr(g_message_log[row], line) != nullptr &&
                    (std::strstr(g_message_log[row], "支配下") != nullptr ||
                     std::strstr(g_message_log[row], "占領") != nullptr)) {
                    ++counters.captures_with_message;
                    break;
                }
        }
    }

    void poll_places() {
        for (int p = FIRST_PLACE; p <= LAST_PLACE; ++p) {
            // A place changing hands gets a fresh THp: that is no development.
            const bool same_ruler = g_area_places[p].ruler == polled_ruler_[p];
            polled_ruler_[p] = g_area_places[p].ruler;
            for (int k = 0; k < DEVELOPED_COUNT; ++k) {
                const int v = get_place_value(p, DEVELOPED_VALUES[k]);
                if (same_ruler && v > developed_[p][k]) ++counters.developments_risen;
                developed_[p][k] = v;
            }
            if (g_place_economy[p].under_siege != 0 && !siege_[p]) ++counters.sieges;
            siege_[p] = g_place_economy[p].under_siege != 0;
        }
    }

    void check_hour() {
        ++counters.hourly_checks;
        char where[160];
        const int day = g_clock_day, hour = g_clock_hour;
        // Rows 0 stay empty.
        if (!is_blank(g_characters[0])) fault("character row 0 used");
        if (!is_blank(g_tasks[0])) fault("task row 0 used");
        if (!is_blank(g_soldier_units[0])) fault("unit row 0 used");
        if (!is_blank(g_items[0])) fault("item row 0 used");
        // Gold in range.
        for (int c = 1; c <= CHARACTER_LAST; ++c)
            if (g_characters[c].gold < 0 || g_characters[c].gold > CHARACTER_GOLD_MAX) {
                std::snprintf(where, sizeof where, "day %d %d:00: character %d holds %d Gold", day, hour, c,
                              g_characters[c].gold);
                fault(where);
            }
        for (int p = 1; p < AREA_PLACE_ROWS; ++p)
            if (g_area_places[p].gold < 0 || g_area_places[p].gold > PLACE_GOLD_MAX) {
                std::snprintf(where, sizeof where, "day %d %d:00: place %d holds %d Gold", day, hour, p,
                              g_area_places[p].gold);
                fault(where);
            }
        // Follower lists equal a rebuild (the lists are put back as they were).
        static FollowerListRecord kept[CHARACTER_ROWS];
        std::memcpy(kept, g_followers, sizeof kept);
        rebuild_follower_lists();
        for (int c = 1; c <= CHARACTER_LAST; ++c)
            if (std::memcmp(&kept[c], &g_followers[c], sizeof kept[c]) != 0) {
                std::snprintf(where, sizeof where, "day %d %d:00: follower list of %d differs from a rebuild",
                              day, hour, c);
                fault(where);
                break;
            }
        std::memcpy(g_followers, kept, sizeof kept);
        // Each unit in exactly one place.
        static int listed[SOLDIER_UNIT_ROWS];
        std::memset(listed, 0, sizeof listed);
        for (int c = 1; c <= CHARACTER_LAST; ++c)
            for (int u : g_followers[c].units) {
                if (u == 0) continue;
                if (u < 1 || u > SOLDIER_UNIT_LAST || g_soldier_units[u].type_owner % 10000 != c) {
                    std::snprintf(where, sizeof where, "day %d %d:00: %d lists unit %d of another", day, hour,
                                  c, u);
                    fault(where);
                    continue;
                }
                ++listed[u];
            }
        for (int u = 1; u <= SOLDIER_UNIT_LAST; ++u) {
            const SoldierUnitRecord& unit = g_soldier_units[u];
            int expected = 0;
            if (unit.type_owner > 0) {
                const int owner = unit.type_owner % 10000;
                switch (unit_owner_kind(owner)) {
                    case UNIT_OWNER_GARRISON: expected = 0; break;
                    case UNIT_OWNER_CHARACTER:
                        expected = g_followers[owner].count >= FOLLOWER_SLOTS && listed[u] == 0 ? 0 : 1;
                        break;
                    default: expected = -1; break;
                }
            }
            if (listed[u] != expected) {
                std::snprintf(where, sizeof where, "day %d %d:00: unit %d (type_owner %d) listed %d times",
                              day, hour, u, unit.type_owner, listed[u]);
                fault(where);
            }
        }
    }

    bool checks_;
    MarchSeen marches_[TASK_ROWS];
    int battle_seen_[BATTLE_ROWS] = {};
    int ruler_[LAST_PLACE + 1] = {};
    int polled_ruler_[LAST_PLACE + 1] = {};
    int developed_[LAST_PLACE + 1][DEVELOPED_COUNT] = {};
    int job_seen_[OFFICER_JOB_ROWS] = {};
    bool caravan_ordered_[CHARACTER_ROWS] = {};  // an order seen, its caravan row not yet
    bool siege_[LAST_PLACE + 1] = {};
};

// A new sample world from the fixed seed; ベルナ公国 at war with カルド連合 and with
// アルヴェン王国, the allies. ベルナ公国's policy is war on トト村 with its level-30 soldiers (no
// castle relieves it: カルド城's only neighbour is エルムの町), カルド連合's on ソルトの町.
// ベルナ公国's road to トト村 runs past リーベの町, whose lord, at war with the marchers, may
// send his division to relieve his ally's village; the allies' columns may join each other's
// battles on the road.
bool set_up_world(test_support::SampleWorld& world) {
    headless::reset();
    if (!world.open(false)) return false;
    SeedRand(SEED);
    copy_character(SCRATCH_CHARACTER, PLAYER_CHARACTER);
    set_up_new_game(0);
    clear_message_log();
    for (auto [a, b] : {std::pair{RULER_B, RULER_C}, std::pair{RULER_C, RULER_B}, std::pair{RULER_A, RULER_B},
                        std::pair{RULER_B, RULER_A}})
        g_relations[a][b] = make_relation_cell(relation_affinity(g_relations[a][b]), FORCE_STATE_WAR,
                                               relation_kin(g_relations[a][b]));
    const struct {
        int ruler, target_ruler, target;
    } wars[] = {{RULER_B, RULER_C, TOTO}, {RULER_C, RULER_B, SOLT}};
    for (const auto& w : wars) {
        set_character_policy(g_characters[w.ruler], POLICY_WAR, POLICY_HOLD_DAYS);
        g_characters[w.ruler].policy_target = w.target_ruler * 10000 + w.target;
    }
    return true;
}

// One run from a fresh sample world (the world's folder is left when it ends); null when the
// build has no sample world.
std::unique_ptr<CampaignRun> run_once(int days, bool checks) {
    test_support::SampleWorld world;
    if (!set_up_world(world)) return nullptr;
    EXPECT_EQ(relation_state(g_relations[RULER_A][RULER_C]), FORCE_STATE_ALLIED)
        << "the sample world's allies";
    EXPECT_EQ(relation_state(g_relations[RULER_B][RULER_C]), FORCE_STATE_WAR);
    EXPECT_EQ(relation_state(g_relations[RULER_A][RULER_B]), FORCE_STATE_WAR);
    // What caravans and the trade screen rely on: the officers a caravan is led by (unit types
    // 151 to 153, above 30) and the hall official (type 19, identity 10019) posted at cell m2
    // of every castle's inner area.
    for (int type : {30, 151, 152, 153, 19}) EXPECT_GT(g_unit_types[type].base_hp, 0) << "unit type " << type;
    for (int castle : {50, 54, 57}) {
        const int inner = find_child_place_kind2(castle);
        EXPECT_GT(inner, 0) << castle;
        const int post = g_area_places[inner].members[0] % 10000;
        EXPECT_GT(post, 0) << castle;
        EXPECT_LT(post, AREA_MAP_CELLS) << castle;
    }
    auto run = std::make_unique<CampaignRun>(checks);
    run->run(days);
    return run;
}

TEST(DaysCampaigns, AYearOfWarTradeAndSupplyStaysSoundAndRepeats) {
    const int days = days_to_run();
    const std::unique_ptr<CampaignRun> first = run_once(days, true);
    if (!first) GTEST_SKIP() << "no sample world";
    const Counters& c = first->counters;
    std::printf("[campaigns] %d days, %d hourly checks, %d faults%s%s\n", days, c.hourly_checks, c.faults,
                c.faults ? ": " : "", c.first_fault.c_str());
    std::printf("[campaigns] development orders %d, developments risen %d\n", c.development_orders,
                c.developments_risen);
    std::printf(
        "[campaigns] caravans ordered %d (outside 9-12: %d), leaving %d, profits %d, home %d bringing %lld "
        "Gold\n",
        c.caravan_orders, c.caravans_outside_hours, c.caravans, c.caravan_profits, c.caravans_home,
        c.profit_home);
    std::printf("[campaigns] transports %d, arrived %d (at frontier places %d)\n", c.transports,
                c.transports_arrived, c.transports_at_frontier);
    std::printf("[campaigns] war sorties %d, closing in on their targets %d, sieges %d\n", c.war_sorties,
                c.sorties_closing_in, c.sieges);
    std::printf("[campaigns] battles %d, between divisions %d, with allies joined %d\n", c.battles,
                c.division_battles, c.battles_with_allies);
    std::printf("[campaigns] places changing hands %d, with their message %d\n", c.captures,
                c.captures_with_message);

    EXPECT_EQ(c.faults, 0) << c.first_fault;
    EXPECT_EQ(c.hourly_checks, days * 24);
    // What the shortest span already shows: lords' orders raising developments (THp repaired
    // on the first morning), caravans out and home, sorties on their targets, divisions
    // meeting in battle, リーベの町's relief joining カルド連合's battle at トト村 on the first
    // evening, トト村 taken by ベルナ公国 on the first day (its garrison broken in the siege, the
    // second attack finds it empty), and ベルナ城 sending supplies to its frontier town on the
    // second (its garrison swelled by the ruler's own units).
    EXPECT_GT(c.development_orders, 0) << "lords order developments";
    EXPECT_GT(c.developments_risen, 0) << "lords develop";
    EXPECT_GT(c.caravans_home, 0) << "caravans bring their profit home";
    EXPECT_GT(c.sorties_closing_in, 0) << "war sorties march on their targets";
    EXPECT_GT(c.division_battles, 0) << "hostile divisions meet in battle";
    EXPECT_GT(c.battles_with_allies, 0) << "an ally joins a battle";
    EXPECT_GT(c.captures, 0) << "a place changes hands";
    EXPECT_GT(c.transports_arrived, 0) << "a supply column reaches its place";
    EXPECT_GE(c.caravan_orders, c.caravans) << "every caravan leaving was ordered";
    EXPECT_EQ(c.caravans_outside_hours, 0) << "caravans are ordered between 9 and 12 o'clock";
    EXPECT_EQ(c.captures_with_message, c.captures) << "every place changing hands is announced";
    EXPECT_LE(c.caravans_home, c.caravans);
    EXPECT_LE(c.transports_arrived, c.transports);
    EXPECT_EQ(c.transports_at_frontier, c.transports_arrived) << "supplies go to frontier places";

    // The same seed again, from a fresh world: the same tables at the end of every day.
    const std::unique_ptr<CampaignRun> second = run_once(days, false);
    ASSERT_TRUE(second);
    ASSERT_EQ(second->hashes.size(), first->hashes.size());
    for (std::size_t d = 0; d < first->hashes.size(); ++d) {
        const SaveTableHashes& a = first->hashes[d];
        const SaveTableHashes& b = second->hashes[d];
        if (combine_save_hashes(a) == combine_save_hashes(b)) continue;
        for (int f = 0; f < SAVE_SLOT_FILE_COUNT; ++f)
            if (a.file[f] != b.file[f]) {
                ADD_FAILURE() << "the runs differ first at the end of day " << d + 1 << " in " << a.name[f];
                break;
            }
        break;
    }
}

}  // namespace
