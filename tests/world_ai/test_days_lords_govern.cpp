// Lords and rulers govern by themselves on a new sample world, seed fixed, with the real world
// tick (the AI tick, the walkers' steps, the clock) running for game days from 8:00 (the count
// from VELLMORA_DAYS_LORDS, default 1). Observed through the tables: development orders come
// between 9:00 and 16:00 and a domestic lord's first one follows the priority (repairs,
// Security below 2000, SLv, Food, Medic, Comme, Ind, Magic); store goods are bought at 9:00;
// garrison units are raised between 7:00 and 22:00 and only of the garrison lines' types (the
// lines the masters leave empty take their fallback's); every lord's orders of an hour come
// from one tick; patrols from アルヴェン城 (danger 22 once the lords' sample rows are in the
// world) gather until danger − 5 × patrols is below 10; summons and fugitive hunts end;
// monarchs review their policy every three days (sooner only after a drop), never have two
// envoys of one kind out at once and send the smallest sure gift; the player, a lord of ミルナ村 below knight rank, keeps his fief while his
// post-order countdown digit is set. Two runs give the same save hashes every six game hours.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "campaigns/diplomacy.h"
#include "characters/character_tables.h"
#include "field/model/location.h"
#include "field/model/place_hierarchy.h"
#include "field/model/places.h"
#include "field/scene/map_changes.h"
#include "field/scene/movement.h"
#include "field/scene/world_clock.h"
#include "frontend/new_game.h"
#include "frontend/save_hash.h"
#include "government/chain_of_command.h"
#include "government/officer_jobs.h"
#include "government/soldier_units.h"
#include "kit.h"
#include "kit_headless.h"
#include "shell/message_log.h"
#include "shell/settings.h"
#include "state/characters.h"
#include "state/digits.h"
#include "state/field.h"
#include "state/government.h"
#include "state/items.h"
#include "state/talk.h"
#include "support/sample_world.h"
#include "world_ai/lord_decisions.h"
#include "world_ai/npc_ai.h"

namespace {

constexpr int PATROLLED_CASTLE = 50;  // アルヴェン城: danger 22 around it
constexpr int PATROLLED_DANGER = 22;
constexpr int VILLAGE = 53;  // ミルナ村: the player's fief in the run
constexpr int SPARED_DAYS = 3;
constexpr int RULER_A = 30;
constexpr int TICKS_A_DAY = 24 * 60 * FRAMES_PER_GAME_MINUTE;
constexpr int STORE_TYPES[] = {16, 17, 19, 28, 20, 21, 34, 35, 127, 94, 18, 24, 122, 26, 159};
// The garrison lines' unit types of the masters.
constexpr int LINE_TYPES[] = {8, 10, 40, 41, 9, 11, 42, 43, 17, 44, 45, 12, 48, 49, 16, 46, 47, 56, 57, 58};

int days_to_run() {
    const char* v = std::getenv("VELLMORA_DAYS_LORDS");
    const int n = v ? std::atoi(v) : 0;
    return n > 0 ? n : 1;
}

int task_kind(int row) { return g_tasks[row].code / 1000000; }

bool is_lord_job(int job) { return job >= JOB_LORD && job <= JOB_MONARCH; }

bool in_list(const int* list, int n, int v) {
    for (int i = 0; i < n; ++i)
        if (list[i] == v) return true;
    return false;
}

int store_goods(int place) {
    int n = 0;
    for (int i = 0; i < PLACE_STORE_SLOTS && g_place_stores[place][i] != 0; ++i) {
        const int item = g_place_stores[place][i];
        if (item > 0 && item < ITEM_ROWS && in_list(STORE_TYPES, 15, g_items[item].type)) ++n;
    }
    return n;
}

// The development kind a lord of a domestic policy orders first at his seat: repairs while
// THp is below its cap, Security below 2000, then Popul's SLv, Food, Medic, Comme, Ind and
// Magic, then Security below 3000; -1 when nothing is below its cap.
int first_development_kind(int place) {
    const PlaceEconomyRecord& e = g_place_economy[place];
    auto value = [&](int kind) {
        switch (kind) {
            case 5: return get_place_value(place, PLACE_VALUE_SECURITY);
            case 6: return get_place_value(place, PLACE_VALUE_SOLDIER_LEVEL);
            case 7: return get_place_value(place, PLACE_VALUE_THP);
            default: return get_place_value(place, kind);
        }
    };
    const int caps[8] = {e.commerce_cap, e.food_cap, e.industry_cap,      e.magic_cap,
                         e.medicine_cap, 3000,       e.soldier_level_cap, e.territory_hp_cap};
    if (value(7) < caps[7]) return 7;
    if (value(5) < 2000) return 5;
    for (int kind : {6, 1, 4, 0, 2, 3})
        if (value(kind) < caps[kind]) return kind;
    return value(5) < 3000 ? 5 : -1;
}

// The smallest gift of the envoy's ladder that makes the proposal sure (chance 100, 75 for a
// truce); -1 when no step does.
int smallest_sure_gift(int ruler, int target, int proposal) {
    if (proposal == 5) {
        for (int gift = 0; gift <= 80000; gift += 5000)
            if (calc_diplomacy_chance(ruler, target, gift, proposal) >= 75) return gift;
        return -1;
    }
    if (proposal == 1 && calc_diplomacy_chance(ruler, target, 0, proposal) >= 100) return 0;
    for (int gift = 5000; gift <= 10000; gift += 1000)
        if (calc_diplomacy_chance(ruler, target, gift, proposal) >= 100) return gift;
    return -1;
}

// What one run saw.
struct Observed {
    std::vector<uint64_t> hashes;  // the combined save hash every six game hours
    std::vector<SaveTableHashes> files;
    std::vector<std::pair<int, int>> hash_times;                  // (day, hour) of each hash
    std::map<std::pair<int, int>, std::set<int>> decision_ticks;  // (lord, hour count) -> ticks
    int dev_orders = 0, dev_outside_hours = 0, first_kinds_checked = 0;
    std::vector<std::string> first_kind_wrong;
    std::set<int> lords_ordered;
    int purchase_ticks = 0, purchases_not_at_nine = 0;
    int raised = 0, raised_outside_lines = 0, raised_outside_hours = 0, first_raise_hour = -1;
    int most_patrols = 0, patrol_orders = 0;
    int errands_seen = 0, errands_ended = 0, errands_overdue = 0;
    std::map<int, std::vector<int>> reviews;  // monarch -> days of his reviews
    int early_reviews = 0;
    int envoys = 0, envoy_doubles = 0, gifts_checked = 0;
    int recruit_orders = 0, recruit_orders_not_at_nine = 0;
    std::vector<std::string> gift_wrong;
    int spared_hours = 0, player_lost_while_spared = 0, player_dismissed_day = -1;
};

class DaysLordsGovern : public ::testing::Test {
  protected:
    test_support::SampleWorld world_;

    void SetUp() override {
        headless::reset();
        if (!world_.enter()) GTEST_SKIP() << "no sample world under " << world_.game();
    }
    void TearDown() override { g_scene = 0; }

    static void new_world() {
        headless::reset();
        test_support::SampleWorld::load(test_support::LOAD_MASTER_DATA | test_support::LOAD_NEW_WORLD);
        std::memset(g_settings, 0, sizeof(int) * 52);
        SeedRand(76);
        copy_character(SCRATCH_CHARACTER, 1);
        set_up_new_game(0);
        clear_message_log();  // the log is the save's kdata00: a second run starts it empty too
        // The player takes ミルナ村 from its lord, who stays on as an officer, and serves the
        // first ruler below knight rank: the ruler dismisses such a lord, but not while the
        // post-order countdown digit is set.
        const int old_lord = g_area_places[VILLAGE].lord;
        if (is_character_id(old_lord) && old_lord != g_player)
            set_character_job(g_characters[old_lord], JOB_OFFICER);
        CharacterRecord& p = g_characters[g_player];
        set_character_job(p, JOB_LORD);
        p.rank = RANK_SERGEANT * 1000000 + p.rank % 1000000;
        p.superiors = RULER_A * 10000 + RULER_A;
        g_area_places[VILLAGE].lord = g_player;
        set_cooldown_digit(COOLDOWN_POST_ORDER, SPARED_DAYS);
        g_clock_hour = 8;
        g_clock_minute = 0;
        g_clock_frame = 0;
    }

    static void world_tick() {
        tick_npc_ai();
        step_map_actors();
        settle_moving_characters();
        advance_world_clock();
    }

    static Observed run(int days) {
        new_world();
        Observed o;
        std::vector<int> lords, monarchs;
        for (int c = 2; c <= CHARACTER_LAST; ++c) {
            const CharacterRecord& ch = g_characters[c];
            if (ch.state <= 0 || c == g_player || !is_lord_job(character_job(ch))) continue;
            lords.push_back(c);
            if (character_job(ch) == JOB_MONARCH) monarchs.push_back(c);
        }
        std::vector<int> homes;
        for (int c : lords) {
            const int h = get_location_place(g_characters[c].home);
            if (h > 0 && std::find(homes.begin(), homes.end(), h) == homes.end()) homes.push_back(h);
        }
        std::vector<int> code(TASK_ROWS), client(TASK_ROWS), born(TASK_ROWS, -1);
        for (int t = 1; t <= TASK_LAST; ++t) code[t] = g_tasks[t].code, client[t] = g_tasks[t].client;
        std::vector<int> job_kind(OFFICER_JOB_ROWS);
        for (int j = 0; j < OFFICER_JOB_ROWS; ++j) job_kind[j] = g_officer_jobs[j].kind;
        std::vector<int> goods(AREA_PLACE_ROWS, 0);
        for (int h : homes) goods[h] = store_goods(h);
        std::vector<int> unit_owner(SOLDIER_UNIT_ROWS);
        for (int u = 0; u < SOLDIER_UNIT_ROWS; ++u) unit_owner[u] = g_soldier_units[u].type_owner;
        std::vector<int> countdown(CHARACTER_ROWS, 0), policy(CHARACTER_ROWS, 0);
        for (int m : monarchs) {
            countdown[m] = policy_review_countdown(g_characters[m]);
            policy[m] = character_policy(g_characters[m]);
        }
        std::vector<int> first_hour_seen(CHARACTER_ROWS, -1);

        const int ticks_an_hour = 60 * FRAMES_PER_GAME_MINUTE;
        for (int tick = 0; tick < days * TICKS_A_DAY; ++tick) {
            world_tick();
            const int hour = g_clock_hour;
            const int hours = tick / ticks_an_hour;  // whole hours since the start
            const int day = tick / TICKS_A_DAY;
            auto decided = [&](int lord) { o.decision_ticks[{lord, hours}].insert(tick); };

            // Orders: new task rows and officer jobs.
            for (int t = 1; t <= TASK_LAST; ++t) {
                const int now = g_tasks[t].code;
                if (now == code[t] && g_tasks[t].client == client[t]) continue;
                if (born[t] >= 0) {
                    ++o.errands_ended;
                    born[t] = -1;
                }
                code[t] = now;
                client[t] = g_tasks[t].client;
                if (now == 0) continue;
                const int kind = task_kind(t);
                const int giver = client[t];
                const bool by_lord =
                    is_character_id(giver) && is_lord_job(character_job(g_characters[giver]));
                if (kind >= 101 && kind <= 108 && by_lord) {
                    ++o.dev_orders;
                    decided(giver);
                    if (hour < 9 || hour > 16) ++o.dev_outside_hours;
                    if (first_hour_seen[giver] < 0 || first_hour_seen[giver] == hours) {
                        const int home = get_location_place(g_characters[giver].home);
                        if (first_hour_seen[giver] < 0 &&
                            character_policy(g_characters[giver]) == POLICY_DOMESTIC) {
                            ++o.first_kinds_checked;
                            const int expected = first_development_kind(home);
                            if (kind - 101 != expected)
                                o.first_kind_wrong.push_back(std::to_string(giver) + ": " +
                                                             std::to_string(kind - 101) + " not " +
                                                             std::to_string(expected));
                        }
                        first_hour_seen[giver] = hours;
                    }
                    o.lords_ordered.insert(giver);
                }
                if ((kind == TASK_KIND_ERRAND_PATROL || kind == TASK_KIND_ERRAND_LETTER - 1 ||
                     kind == TASK_KIND_ERRAND_ROBBER_HUNT) &&
                    by_lord)
                    decided(giver);
                if (kind == TASK_KIND_PERSUADE && by_lord) {
                    ++o.recruit_orders;
                    if (hour != 9) ++o.recruit_orders_not_at_nine;
                    decided(giver);
                }
                if (kind == TASK_KIND_ERRAND_LETTER - 1 || kind == TASK_KIND_ERRAND_ROBBER_HUNT) {
                    ++o.errands_seen;
                    born[t] = tick;
                }
                if (kind >= TASK_KIND_ENVOY_GIFT && kind <= TASK_KIND_ENVOY_GIFT + 5) {
                    ++o.envoys;
                    decided(giver);
                    for (int u = 1; u <= TASK_LAST; ++u)
                        if (u != t && task_kind(u) == kind && g_tasks[u].client == giver) ++o.envoy_doubles;
                    const int proposal = kind - TASK_KIND_ENVOY_GIFT;
                    if (proposal == 0 || proposal == 1 || proposal == 5) {
                        ++o.gifts_checked;
                        const int expected = smallest_sure_gift(giver, g_tasks[t].target, proposal);
                        if (g_tasks[t].value != expected)
                            o.gift_wrong.push_back("proposal " + std::to_string(proposal) + ": " +
                                                   std::to_string(g_tasks[t].value) + " not " +
                                                   std::to_string(expected));
                    }
                }
            }
            for (int j = 1; j < OFFICER_JOB_ROWS; ++j) {
                const OfficerJobRecord& r = g_officer_jobs[j];
                if (r.kind == job_kind[j]) continue;
                job_kind[j] = r.kind;
                if (r.kind != 0 && is_character_id(r.giver) &&
                    is_lord_job(character_job(g_characters[r.giver]))) {
                    decided(r.giver);
                    if (r.kind == OFFICER_JOB_RECRUIT) {
                        ++o.recruit_orders;
                        if (hour != 9) ++o.recruit_orders_not_at_nine;
                    }
                    if (r.kind >= 1 && r.kind <= 8) {
                        ++o.dev_orders;
                        o.lords_ordered.insert(r.giver);
                        if (hour < 9 || hour > 16) ++o.dev_outside_hours;
                    }
                }
            }
            // Store purchases at the lords' seats.
            for (int h : homes) {
                const int n = store_goods(h);
                if (n > goods[h]) {
                    ++o.purchase_ticks;
                    if (hour != 9) ++o.purchases_not_at_nine;
                    if (is_character_id(g_area_places[h].lord)) decided(g_area_places[h].lord);
                }
                goods[h] = n;
            }
            // Raised garrison units.
            for (int u = 1; u <= SOLDIER_UNIT_LAST; ++u) {
                const int now = g_soldier_units[u].type_owner;
                if (now == unit_owner[u]) continue;
                const bool fresh = unit_owner[u] == 0;
                unit_owner[u] = now;
                const int owner = soldier_unit_owner(g_soldier_units[u]);
                if (!fresh || now == 0 || owner < GARRISON_OWNER_BASE) continue;
                ++o.raised;
                if (o.first_raise_hour < 0) o.first_raise_hour = hour;
                if (!in_list(LINE_TYPES, 20, soldier_unit_type(g_soldier_units[u]))) ++o.raised_outside_lines;
                if (hour < 7 || hour > 22) ++o.raised_outside_hours;
                const int lord = g_area_places[owner - GARRISON_OWNER_BASE].lord;
                if (is_character_id(lord)) decided(lord);
            }
            if (g_clock_frame != 0 || g_clock_minute != 0) continue;

            // Once an hour: patrols out from アルヴェン城, errands overdue, reviews, the player.
            const int patrol_lord = g_area_places[PATROLLED_CASTLE].lord;
            int patrols = 0;
            for (int t = 1; t <= TASK_LAST; ++t)
                if (task_kind(t) == TASK_KIND_ERRAND_PATROL && g_tasks[t].client == patrol_lord &&
                    g_tasks[t].target == PATROLLED_CASTLE)
                    ++patrols;
            o.most_patrols = std::max(o.most_patrols, patrols);
            for (int t = 1; t <= TASK_LAST; ++t)
                if (born[t] >= 0 && tick - born[t] == 100 * ticks_an_hour) ++o.errands_overdue;
            for (int m : monarchs) {
                const int now = policy_review_countdown(g_characters[m]);
                if (now == 3 && countdown[m] != 3) {
                    o.reviews[m].push_back(day);
                    // Only a dropped policy (war, alliance, peace, declaration) brings the
                    // review forward; else the countdown runs out first.
                    if (countdown[m] > 0 && policy[m] < POLICY_WAR) ++o.early_reviews;
                }
                countdown[m] = now;
                policy[m] = character_policy(g_characters[m]);
            }
            const bool spared = get_packed_digit(g_proposal_cooldowns, 10, COOLDOWN_POST_ORDER, 5) != 0;
            const bool lord = g_area_places[VILLAGE].lord == g_player;
            if (spared) ++o.spared_hours;
            if (spared && !lord) ++o.player_lost_while_spared;
            if (!lord && o.player_dismissed_day < 0) o.player_dismissed_day = day;
            if (hour % 6 == 0) {
                const SaveTableHashes h = hash_save_tables();
                o.files.push_back(h);
                o.hashes.push_back(combine_save_hashes(h));
                o.hash_times.push_back({day, hour});
            }
        }
        return o;
    }
};

TEST_F(DaysLordsGovern, LordsGovernTheirTerritories) {
    const int days = days_to_run();
    const Observed a = run(days);
    std::printf(
        "%d days: %d development orders from %zu lords, %d purchase ticks, %d units raised (first at %d), "
        "most patrols %d, errands %d ended of %d, %d envoys\n",
        days, a.dev_orders, a.lords_ordered.size(), a.purchase_ticks, a.raised, a.first_raise_hour,
        a.most_patrols, a.errands_ended, a.errands_seen, a.envoys);
    for (const auto& [m, v] : a.reviews) {
        std::printf("monarch %d reviews on days", m);
        for (int d : v) std::printf(" %d", d);
        std::printf("\n");
    }
    std::printf("%d recruitment orders\n", a.recruit_orders);
    std::printf("player dismissed on day %d (spared %d hours)\n", a.player_dismissed_day, a.spared_hours);

    // 9:00 at the seats: development by the priority, store goods, units in the lines.
    EXPECT_GE(a.lords_ordered.size(), 2u);
    EXPECT_EQ(a.dev_outside_hours, 0);
    for (const std::string& w : a.first_kind_wrong) ADD_FAILURE() << "first development order of " << w;
    EXPECT_GT(a.purchase_ticks, 0);
    EXPECT_EQ(a.purchases_not_at_nine, 0);
    // リーベの町's store holds the ore for the gear of new units: its lord raises them on day 1.
    EXPECT_GE(a.raised, 1);
    EXPECT_EQ(a.raised_outside_lines, 0) << "a line without types must take its fallback's";
    EXPECT_EQ(a.raised_outside_hours, 0);
    // People of リーベの町 open to recruitment: the lords around the town order their persuasion,
    // at 9:00 only.
    EXPECT_GE(a.recruit_orders, 1);
    EXPECT_EQ(a.recruit_orders_not_at_nine, 0);
    // Each lord decides in one tick of an hour at most.
    for (const auto& [key, ticks] : a.decision_ticks)
        EXPECT_LE(ticks.size(), 1u) << "lord " << key.first << " decided in " << ticks.size()
                                    << " ticks of hour " << key.second;
    // Patrols gather at アルヴェン城 until 22 − 5 × patrols is below 10: three at most.
    // (the last one went out while the danger left was still 10 or more)
    EXPECT_GE(PATROLLED_DANGER - 5 * (a.most_patrols - 1), 10) << a.most_patrols;
    // Summons and fugitive hunts end (within 100 hours).
    EXPECT_EQ(a.errands_overdue, 0);
    // Monarchs review every three days (sooner only after a drop); one envoy of a kind at a
    // time, with the smallest sure gift.
    EXPECT_GE(a.reviews.size(), 3u);  // the three rulers and the free village's monarch
    EXPECT_EQ(a.early_reviews, 0);
    EXPECT_EQ(a.envoy_doubles, 0);
    for (const std::string& w : a.gift_wrong) ADD_FAILURE() << "envoy gift, " << w;
    // The player keeps his fief while the countdown digit is set.
    EXPECT_GT(a.spared_hours, 0);
    EXPECT_EQ(a.player_lost_while_spared, 0);

    // A second run of the same seed gives the same save every six hours.
    const Observed b = run(days);
    ASSERT_EQ(a.hashes.size(), b.hashes.size());
    for (size_t k = 0; k < a.hashes.size(); ++k) {
        if (a.hashes[k] == b.hashes[k]) continue;
        std::string file;
        for (int f = 0; f < SAVE_SLOT_FILE_COUNT; ++f)
            if (a.files[k].file[f] != b.files[k].file[f])
                file += std::string(file.empty() ? "" : ", ") + a.files[k].name[f];
        ADD_FAILURE() << "the runs differ first on day " << a.hash_times[k].first << " at "
                      << a.hash_times[k].second << ":00, in " << file;
        break;
    }
}

}  // namespace
