// Towns run themselves on a new sample world: the whole world tick (the AI, the life
// simulation, the walkers, the clock), seed fixed, for VELLMORA_DAYS_TOWNS game days (a
// small default; the full run is 60). Watched through the tables:
// - the keepers of リーベの町 end their turns with 10,000 Gold or less, their stocks never pass
//   100 and stand at 70 or less after a turn;
// - a keeper short of a material has at most one delivery quest of at most three pieces open
//   on the town's board at a time;
// - errands start only at 13:00 .. 17:00; training in a hall brings the experience of the
//   trainer's level gap; an art learned from a trainer leaves the learner 1,000 Gold;
// - at 10:00 and 15:00 a lord's store gear goes only to men who may receive it, and gear made
//   for them is paid from the territory's treasury.
// Two runs give the same save hashes every day.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "characters/character_tables.h"
#include "characters/map_actors.h"
#include "field/model/location.h"
#include "field/model/place_hierarchy.h"
#include "field/scene/map_changes.h"
#include "field/scene/movement.h"
#include "field/scene/passing_time.h"
#include "field/scene/world_clock.h"
#include "field/scene/field_loop.h"
#include "frontend/new_game.h"
#include "frontend/save_hash.h"
#include "items/item_tables.h"
#include "kit_headless.h"
#include "shell/settings.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/government.h"
#include "state/items.h"
#include "state/talk.h"
#include "support/sample_world.h"
#include "talk/arts_tuition.h"
#include "world_ai/keepers.h"
#include "world_ai/npc_ai.h"
#include "world_ai/shopping_trips.h"
#include "world_ai/territory_stock.h"
#include "world_ai/town_errands.h"

namespace {

constexpr int LIEBE = 52;  // リーベの町
constexpr int SEED = 79;
constexpr int DEFAULT_DAYS = 3;
constexpr int TICKS_A_DAY = 24 * TICKS_PER_GAME_HOUR;
constexpr int BUILDING_TRAINING = 10;

int days_to_run() {
    const char* v = std::getenv("VELLMORA_DAYS_TOWNS");
    const int days = v != nullptr ? std::atoi(v) : 0;
    return days > 0 ? days : DEFAULT_DAYS;
}

int building_of(int c) {
    int map = 0, kind = 0, cell = 0;
    decode_location(g_characters[c].location, map, kind, cell);
    return kind == MAP_KIND_INTERIOR && is_interior_row(map) ? map : 0;
}

int stock_size(int keeper) {
    int n = 0;
    for (int item : g_character_items[keeper].shop_stock) n += item != 0 ? 1 : 0;
    return n;
}

int arts_known(int c) {
    int n = 0;
    for (int s = 0; s < TUITION_ART_SLOTS; ++s) n += g_arts[c][s].art_type != 0 ? 1 : 0;
    return n;
}

bool is_person(int c) {
    const CharacterRecord& ch = g_characters[c];
    return ch.state != CHARACTER_STATE_EMPTY && ch.kind == CHARACTER_KIND_PERSON;
}

// What the run saw; the first fault of each kind is kept as a message, and the first few of
// each kind go to the error stream with the game date.
struct Seen {
    int keeper_turns = 0, purse_faults = 0, stock_faults = 0;
    int quests = 0, quest_faults = 0;
    int errands = 0, errand_faults = 0;
    int trainings = 0, training_faults = 0;
    int learned = 0, learning_faults = 0;
    int handed_out = 0, hand_out_faults = 0, made = 0, made_faults = 0;
    std::string first_fault;
    void fault(int& counter, const std::string& what) {
        if (counter < 5)
            std::fprintf(stderr, "[ towns ] day %d %02d:%02d: %s\n", g_day_counter, g_clock_hour,
                         g_clock_minute, what.c_str());
        if (counter++ == 0 && first_fault.empty()) first_fault = what;
    }
};

class TownWatch {
  public:
    void start() {
        keepers_.clear();
        for (int k = 0; k < PLACE_INTERIOR_LIMIT && g_place_interiors[LIEBE][k] != 0; ++k) {
            const int b = g_place_interiors[LIEBE][k];
            const int lord = g_interiors[b].lord;
            const int type = g_interiors[b].building_kind;
            if (is_character_id(lord) && type >= 1 && type <= 6) keepers_.push_back(lord);
        }
        latch_.assign(CHARACTER_ROWS, 0);
        stock_seen_.assign(keepers_.size(), {});
        for (std::size_t k = 0; k < keepers_.size(); ++k) remember_stock(keepers_[k], stock_seen_[k]);
        errand_.assign(CHARACTER_ROWS, 0);
        experience_.assign(CHARACTER_ROWS, 0);
        level_.assign(CHARACTER_ROWS, 0);
        arts_.assign(CHARACTER_ROWS, 0);
        for (int c = 1; c <= CHARACTER_LAST; ++c) remember(c);
        seen_tasks_.assign(TASK_ROWS, 0);
    }

    const std::vector<int>& keepers() const { return keepers_; }

    // After every world tick; hour is the clock's hour while the tick's turns ran (the clock
    // moves at the end of the tick).
    void tick(Seen& s, int hour) {
        for (std::size_t k = 0; k < keepers_.size(); ++k) {
            const int keeper = keepers_[k];
            const CharacterRecord& ch = g_characters[keeper];
            const int latch = ch.policy_state / 1000 % 10;
            if (stock_size(keeper) > SHOP_STOCK_SLOTS)
                s.fault(s.stock_faults, "stock above 100 of keeper " + std::to_string(keeper));
            // A turn is the latch going up while the keeper stands on his home map, free: a busy
            // keeper's role turn sets the latch without tending the shop.
            if (latch_[keeper] == 0 && latch != 0 && is_same_map(ch.location, ch.home) == 1 &&
                character_activity(ch) == 0) {
                ++s.keeper_turns;
                if (ch.gold > KEEPER_PURSE_MAX)
                    s.fault(s.purse_faults, "keeper " + std::to_string(keeper) + " ended his turn with " +
                                                std::to_string(ch.gold) + " Gold");
                check_cleared(s, keeper, stock_seen_[k]);
            }
            latch_[keeper] = latch;
            remember_stock(keeper, stock_seen_[k]);
        }
        for (int c = 1; c <= CHARACTER_LAST; ++c) {
            const CharacterRecord& ch = g_characters[c];
            const int errand = character_errand(ch.policy_state);
            const int experience = g_character_growth[c].experience;
            const int arts = experience != experience_[c] || errand != errand_[c] ? 0 : -1;
            if (arts == -1 && (c % 31 != g_clock_frame % 31)) continue;  // arts: once a game minute each
            if (errand != errand_[c] && errand >= ERRAND_ARMS_SHOP && errand <= ERRAND_GENERAL_STORE &&
                (errand_[c] == ERRAND_NONE || errand_[c] == ERRAND_DONE) && is_person(c)) {
                ++s.errands;
                if (hour < 13 || hour > 17)
                    s.fault(s.errand_faults, "errand " + std::to_string(errand) + " of " + std::to_string(c) +
                                                 " (job " + std::to_string(character_job(ch)) + ") at " +
                                                 std::to_string(hour));
            }
            const int hall = building_of(c);
            const bool in_hall = hall != 0 && g_interiors[hall].building_kind == BUILDING_TRAINING &&
                                 is_character_id(g_interiors[hall].lord) && g_interiors[hall].lord != c;
            if (in_hall && experience != experience_[c] && ch.level == level_[c] &&
                level_[c] < TRAINING_LEVEL_LIMIT && experience != 0) {
                ++s.trainings;
                const int trainer = g_characters[g_interiors[hall].lord].level;
                const int delta = experience - experience_[c];
                const int plain_low = training_experience(trainer, ch.level, 100);
                const int plain_high = training_experience(trainer, ch.level, 120);
                const int trait_low = training_experience(trainer, ch.level, 130);
                const int trait_high = training_experience(trainer, ch.level, 150);
                const auto within = [&](int a, int b) {
                    return delta >= std::min(a, b) && delta <= std::max(a, b);
                };
                if (!within(plain_low, plain_high) && !within(trait_low, trait_high))
                    s.fault(s.training_faults, "training of " + std::to_string(c) + " brought " +
                                                   std::to_string(delta) + " under a trainer of level " +
                                                   std::to_string(trainer));
            }
            const int known = in_hall ? arts_known(c) : arts_[c];
            if (in_hall && known > arts_[c] && is_person(c)) {
                ++s.learned;
                if (ch.gold < TUITION_RESERVE)
                    s.fault(s.learning_faults,
                            "learner " + std::to_string(c) + " kept " + std::to_string(ch.gold));
            }
            remember(c);
        }
    }

    // Every game hour: the quests the keepers posted.
    void hour(Seen& s) {
        const int hall = g_place_economy[LIEBE].hall_location;
        for (int keeper : keepers_) {
            int open = 0;
            for (int row = 1; row <= TASK_LAST; ++row) {
                const TaskRecord& t = g_tasks[row];
                if (t.code == 0 || t.client != keeper || t.code / 1000000 != TASK_KIND_DELIVERY) continue;
                if (t.code % 1000 == TASK_STATE_OPEN && t.taker == 0) ++open;
                if (seen_tasks_[row] == t.code + t.target) continue;
                seen_tasks_[row] = t.code + t.target;
                ++s.quests;
                const int pieces = t.objective / 1000 % 1000;
                if (t.objective / 1000000 != 5 || pieces < 1 || pieces > MATERIAL_QUEST_MAX_PIECES ||
                    t.report_location != hall)
                    s.fault(s.quest_faults,
                            "quest " + std::to_string(row) + " of keeper " + std::to_string(keeper));
            }
            if (open > 1)
                s.fault(s.quest_faults, std::to_string(open) + " open quests of " + std::to_string(keeper));
        }
    }

  private:
    struct StockEntry {
        int item, type;
    };

    static void remember_stock(int keeper, std::vector<StockEntry>& seen) {
        seen.clear();
        for (int item : g_character_items[keeper].shop_stock)
            if (item != 0) seen.push_back({item, g_items[item].type});
    }

    // The clearing sells the cheapest goods while the stock holds more than 70, and what the
    // turn buys and makes afterwards stops at 70; other keepers and customers may sell into the
    // stock in the same tick, before or after the turn. So of the goods held before the turn at
    // most 70 may still be there after it, unless none of them could be sold off. The goods are
    // known by row and type: a row freed by the clearing and taken again by the keeper's own
    // buying or making counts as kept, but that buying stops at 70 goods in all.
    static void check_cleared(Seen& s, int keeper, const std::vector<StockEntry>& before) {
        if (int(before.size()) <= KEEPER_STOCK_CLEAR) return;
        int kept = 0;
        bool sellable = false;
        for (int item : g_character_items[keeper].shop_stock) {
            if (item == 0) continue;
            for (const StockEntry& e : before)
                if (e.item == item && e.type == g_items[item].type) {
                    ++kept;
                    sellable = sellable || is_item_tradeable(item, keeper, 1) == 1;
                    break;
                }
        }
        if (kept > KEEPER_STOCK_CLEAR && sellable)
            s.fault(s.stock_faults, "keeper " + std::to_string(keeper) + " came to his turn with " +
                                        std::to_string(before.size()) + " goods and kept " +
                                        std::to_string(kept) + " of them");
    }

    void remember(int c) {
        latch_[c] = g_characters[c].policy_state / 1000 % 10;
        errand_[c] = character_errand(g_characters[c].policy_state);
        experience_[c] = g_character_growth[c].experience;
        level_[c] = g_characters[c].level;
        arts_[c] = arts_known(c);
    }
    std::vector<int> keepers_, latch_, errand_, experience_, level_, arts_, seen_tasks_;
    std::vector<std::vector<StockEntry>> stock_seen_;
};

// Around the stocking hours: which store items left the lords' stores for whom, and which
// items were made for the lords' men.
class StoreWatch {
  public:
    void before(int hour) {
        hour_ = hour;
        item_owner_.assign(ITEM_LAST_ROW + 1, 0);
        item_type_.assign(ITEM_LAST_ROW + 1, 0);
        for (int item = 1; item <= ITEM_LAST_ROW; ++item) {
            item_type_[item] = g_items[item].type;
            item_owner_[item] =
                get_container_kind(g_items[item]) == CONTAINER_PLACE_STORE ? g_items[item].owner : 0;
        }
        gold_.assign(AREA_PLACE_ROWS, 0);
        for (int p = 0; p < AREA_PLACE_ROWS; ++p) gold_[p] = g_area_places[p].gold;
        lords_.clear();
        lord_latch_.clear();
        for (int c = 1; c <= CHARACTER_LAST; ++c) {
            const int job = character_job(g_characters[c]);
            if (g_characters[c].state == CHARACTER_STATE_EMPTY || job < JOB_LORD || job > JOB_MONARCH)
                continue;
            lords_.push_back(c);
            lord_latch_.push_back(g_characters[c].policy_state / 1000 % 10);
        }
        // A man is served by his master, whose affinity toward him decides what he may get.
        affinity_.assign(CHARACTER_ROWS, 0);
        for (int c = 1; c <= CHARACTER_LAST; ++c) {
            const int master = character_master(g_characters[c]);
            affinity_[c] = is_character_id(master) ? g_relations[master][c] : 0;
        }
    }
    void after(Seen& s) {
        for (int item = 1; item <= ITEM_LAST_ROW; ++item) {
            const ItemRecord& it = g_items[item];
            if (it.type == 0 || get_container_kind(it) != CONTAINER_OWN || !is_character_id(it.owner))
                continue;
            const int member = it.owner;
            if (item_owner_[item] > 0 && item_type_[item] == it.type) {
                // A lord stocking from the store of his seat's place serves himself first (any lord
                // living there, not only the place's own lord); anyone else is a man of his.
                const int place = item_owner_[item];
                const CharacterRecord& ch = g_characters[member];
                if (character_job(ch) >= JOB_LORD && character_job(ch) <= JOB_MONARCH &&
                    get_location_place(ch.home) == place)
                    continue;
                const int lord = character_master(ch);
                if (!is_character_id(lord)) continue;
                ++s.handed_out;
                const int affinity = affinity_[member] / 1000000;
                const int rarity = it.rarity;
                if (character_rank(g_characters[member]) < rarity || affinity <= 599 ||
                    affinity < 500 + 50 * rarity || affinity < 90 * rarity + 180)
                    s.fault(s.hand_out_faults, "store item " + std::to_string(item) + " went to " +
                                                   std::to_string(member) + " at " + std::to_string(hour_));
            }
        }
    }

    // After every world tick of a stocking hour: a lord who took his turn in the tick (his
    // hourly latch went up) while his place's treasury fell paid for what was made for his
    // household. The new pieces of gear (rows taken anew, now in his place's store, with him
    // or with one of his men who is a person) must have been paid in full, from a treasury that
    // held the 20,000 Gold production needs, in the hours 9 .. 16.
    void tick(Seen& s, int hour) {
        std::vector<int> acting;
        for (std::size_t k = 0; k < lords_.size(); ++k) {
            const CharacterRecord& ch = g_characters[lords_[k]];
            const int latch = ch.policy_state / 1000 % 10;
            const int place = get_location_place(ch.home);
            if (latch != 0 && lord_latch_[k] == 0 && is_area_place_row(place) && place < PLACE_STORE_ROWS &&
                g_area_places[place].gold < gold_[place])
                acting.push_back(lords_[k]);
            lord_latch_[k] = latch;
        }
        if (!acting.empty()) {
            auto acting_place = [&](int lord) {
                for (int a : acting)
                    if (a == lord) return get_location_place(g_characters[a].home);
                return 0;
            };
            std::vector<int> paid(AREA_PLACE_ROWS, 0), pieces(AREA_PLACE_ROWS, 0);
            for (int item = 1; item <= ITEM_LAST_ROW; ++item) {
                const ItemRecord& it = g_items[item];
                // A piece made takes the lowest free row, most often one its own materials
                // freed in the same frame: a row is new when its type changed since it was
                // last seen, not only when it was empty.
                if (item_type_[item] == it.type || it.type == 0 || !is_equipment_kind(it.kind)) continue;
                const int kind = get_container_kind(it);
                int place = 0;
                if (kind == CONTAINER_PLACE_STORE) {
                    for (int a : acting)
                        if (get_location_place(g_characters[a].home) == it.owner) place = it.owner;
                } else if (kind == CONTAINER_OWN && is_character_id(it.owner) &&
                           g_characters[it.owner].kind == CHARACTER_KIND_PERSON) {
                    // The stocking serves only persons (the lord and the men listed under him).
                    // A character made from a unit type in the same frame, such as the unnamed
                    // officer leading the lord's trade caravan, comes with his type's own kit,
                    // which nobody paid for from the treasury.
                    place = acting_place(it.owner);
                    if (place == 0) place = acting_place(character_master(g_characters[it.owner]));
                }
                if (place == 0) continue;
                paid[place] += g_item_types[it.type].value / 2;
                ++pieces[place];
            }
            for (int p = 1; p <= AREA_PLACE_LAST && p < PLACE_STORE_ROWS; ++p) {
                if (pieces[p] == 0) continue;
                s.made += pieces[p];
                const int fall = gold_[p] - g_area_places[p].gold;
                if (fall < paid[p] || gold_[p] < PRODUCTION_GOLD || hour < 9 || hour > 16)
                    s.fault(s.made_faults, "gear made at place " + std::to_string(p) + " at " +
                                               std::to_string(hour) + ": " + std::to_string(pieces[p]) +
                                               " pieces worth " + std::to_string(paid[p]) +
                                               " paid, the treasury " + std::to_string(gold_[p]) +
                                               " fell by " + std::to_string(fall));
            }
            // Rows taken anew are no longer the store items seen at the start of the hour.
            for (int item = 1; item <= ITEM_LAST_ROW; ++item) {
                if (item_type_[item] != g_items[item].type) item_owner_[item] = 0;
                item_type_[item] = g_items[item].type;
            }
        }
        for (int p = 0; p < AREA_PLACE_ROWS; ++p) gold_[p] = g_area_places[p].gold;
    }

  private:
    static bool is_equipment_kind(int kind) { return kind >= 1 && kind <= 17; }
    int hour_ = 0;
    std::vector<int> item_owner_, item_type_, gold_, affinity_, lords_, lord_latch_;
};

bool new_world(test_support::SampleWorld& world) {
    headless::reset();
    if (!world.enter()) return false;
    test_support::SampleWorld::load(test_support::LOAD_MAP_PICTURES | test_support::LOAD_MASTER_DATA |
                                    test_support::LOAD_NEW_WORLD);
    std::memset(g_settings, 0, sizeof(int) * 52);
    SeedRand(SEED);
    copy_character(SCRATCH_CHARACTER, 1);
    set_up_new_game(0);
    return true;
}

// What one run sends back: its counts, its first fault and the save hashes of every day.
struct RunReport {
    int ok = 0;
    int counts[18] = {};
    char first_fault[200] = {};
    double seconds = 0;
};

void run_days(int days, int fd) {
    RunReport report;
    std::vector<uint64_t> hashes;
    test_support::SampleWorld world;
    if (new_world(world)) {
        g_time_skipping = 1;
        TownWatch town;
        town.start();
        StoreWatch stores;
        Seen seen;
        const std::clock_t begun = std::clock();
        int last_hour = g_clock_hour;
        for (int day = 0; day < days; ++day) {
            for (int t = 0; t < TICKS_A_DAY; ++t) {
                const bool stocking =
                    last_hour == STOCKING_HOUR_MORNING || last_hour == STOCKING_HOUR_AFTERNOON;
                const int hour = g_clock_hour;
                run_world_step();
                town.tick(seen, hour);
                if (stocking) stores.tick(seen, hour);
                if (g_clock_hour != last_hour) {
                    if (stocking) stores.after(seen);
                    town.hour(seen);
                    if (g_clock_hour == STOCKING_HOUR_MORNING || g_clock_hour == STOCKING_HOUR_AFTERNOON)
                        stores.before(g_clock_hour);
                    last_hour = g_clock_hour;
                }
            }
            const SaveTableHashes h = hash_save_tables();
            hashes.insert(hashes.end(), h.file, h.file + SAVE_SLOT_FILE_COUNT);
        }
        report.seconds = double(std::clock() - begun) / CLOCKS_PER_SEC;
        g_time_skipping = 0;
        report.ok = town.keepers().empty() ? 0 : 1;
        const int counts[18] = {seen.keeper_turns,
                                seen.purse_faults,
                                seen.stock_faults,
                                seen.quests,
                                seen.quest_faults,
                                seen.errands,
                                seen.errand_faults,
                                seen.trainings,
                                seen.training_faults,
                                seen.learned,
                                seen.learning_faults,
                                seen.handed_out,
                                seen.hand_out_faults,
                                seen.made,
                                seen.made_faults,
                                0,
                                0,
                                0};
        std::memcpy(report.counts, counts, sizeof counts);
        std::snprintf(report.first_fault, sizeof report.first_fault, "%s", seen.first_fault.c_str());
    }
    hashes.resize(std::size_t(days) * SAVE_SLOT_FILE_COUNT, 0);
    (void)!write(fd, &report, sizeof report);
    (void)!write(fd, hashes.data(), hashes.size() * sizeof(uint64_t));
}

bool read_all(int fd, void* data, std::size_t size) {
    char* p = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t n = read(fd, p, size);
        if (n <= 0) return false;
        p += n;
        size -= std::size_t(n);
    }
    return true;
}

// Each run goes in a child process forked from this one, so both start from the same
// process state, statics included, and differ only by what the run itself does.
bool run_in_child(int days, RunReport& report, std::vector<uint64_t>& hashes) {
    int fds[2];
    if (pipe(fds) != 0) return false;
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        close(fds[0]);
        run_days(days, fds[1]);
        close(fds[1]);
        _exit(0);
    }
    close(fds[1]);
    hashes.assign(std::size_t(days) * SAVE_SLOT_FILE_COUNT, 0);
    const bool got = read_all(fds[0], &report, sizeof report) &&
                     read_all(fds[0], hashes.data(), hashes.size() * sizeof(uint64_t));
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return got && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(DaysTownsRunThemselves, KeepersErrandsTrainingAndStores) {
    const int days = days_to_run();
    RunReport first, second;
    std::vector<uint64_t> first_hashes, second_hashes;
    ASSERT_TRUE(run_in_child(days, first, first_hashes));
    ASSERT_TRUE(run_in_child(days, second, second_hashes));
    ASSERT_EQ(first.ok, 1) << "no sample world or no keepers in リーベの町";
    const SaveTableHashes names = hash_save_tables();
    for (int day = 0; day < days; ++day)
        for (int f = 0; f < SAVE_SLOT_FILE_COUNT; ++f) {
            const std::size_t k = std::size_t(day) * SAVE_SLOT_FILE_COUNT + f;
            ASSERT_EQ(first_hashes[k], second_hashes[k])
                << "the runs part on day " << day + 1 << " in " << names.name[f];
        }
    const int* c = first.counts;
    std::printf(
        "[ towns ] %d day(s): %.1f s CPU a run; keeper turns %d, quests %d, errands %d, trainings %d, "
        "arts learned %d, store gear handed out %d, gear made %d\n",
        days, first.seconds, c[0], c[3], c[5], c[7], c[9], c[11], c[13]);
    EXPECT_STREQ(first.first_fault, "");
    for (int k : {1, 2, 4, 6, 8, 10, 12, 14}) EXPECT_EQ(c[k], 0) << "fault count " << k;
    EXPECT_GT(c[0], 0) << "keeper turns";
    EXPECT_GT(c[5], 0) << "errands";
}

}  // namespace
