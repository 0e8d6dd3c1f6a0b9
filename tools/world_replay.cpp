// world_replay: a new game on a game folder from a fixed seed, the player standing still in
// his start town while the world runs day by day (every system on: the world AI, unseen
// battles, the economy, tasks, residents). After each day the world invariants are checked
// and the 40 files of a save slot are hashed in memory; the hashes are written to a golden
// file (--record) or compared with one (--check), naming the first day and file that differ.
// --save-day K saves into a slot at the end of day K; --from-slot S --save-day K loads that
// slot in a fresh process and checks days K+1 .. N against the golden file. The home index of
// the lords' decisions checks each of its answers against a walk of the character table, and
// the gathered meal-tile cells of each home map are checked against a fresh gathering.
//
//   world_replay --game build/game --record tests/golden/replay_small.txt --days 8
//   world_replay --game build/game --check tests/golden/replay_small.txt --days 8 --save-day 4
//   world_replay --game build/game --check tests/golden/replay_small.txt --days 8 --save-day 4 --from-slot 1
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "world_ai/daily_routine.h"
#include "world_ai/movement.h"
#include "characters/home_index.h"
#include "field/model/march_index.h"
#include "frontend/save_hash.h"
#include "frontend/world_invariants.h"
#include "replay/world_run.h"
#include "shell/settings.h"

namespace {

struct Options {
    std::string game = "game";
    std::string work = "replay_work";
    std::string record, check;
    unsigned seed = 7;
    int days = 30;
    int save_day = 0;
    int slot = 1;
    int from_slot = 0;
    bool keep_going = false;  // invariants broken: report and go on
};

[[noreturn]] void usage(const char* why) {
    std::fprintf(stderr,
                 "world_replay: %s\n"
                 "usage: world_replay [--game DIR] [--work DIR] [--seed S] [--days N]\n"
                 "                    (--record FILE | --check FILE) [--save-day K [--slot S]]\n"
                 "                    [--from-slot S] [--keep-going]\n",
                 why);
    std::exit(2);
}

Options parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) usage(("no value after " + a).c_str());
            return argv[++i];
        };
        if (a == "--game")
            o.game = value();
        else if (a == "--work")
            o.work = value();
        else if (a == "--record")
            o.record = value();
        else if (a == "--check")
            o.check = value();
        else if (a == "--seed")
            o.seed = static_cast<unsigned>(std::stoul(value()));
        else if (a == "--days")
            o.days = std::stoi(value());
        else if (a == "--save-day")
            o.save_day = std::stoi(value());
        else if (a == "--slot")
            o.slot = std::stoi(value());
        else if (a == "--from-slot")
            o.from_slot = std::stoi(value());
        else if (a == "--keep-going")
            o.keep_going = true;
        else
            usage(("unknown option " + a).c_str());
    }
    if (o.record.empty() == o.check.empty()) usage("give one of --record and --check");
    if (o.days < 1) usage("--days must be at least 1");
    if (o.from_slot != 0 && !o.record.empty()) usage("--from-slot checks: it does not record");
    if (o.from_slot != 0 && (o.save_day < 1 || o.save_day >= o.days))
        usage("--from-slot needs the day the slot was saved (--save-day K, below --days)");
    if (o.slot < 1 || o.slot > SAVE_SLOT_COUNT || o.from_slot < 0 || o.from_slot > SAVE_SLOT_COUNT)
        usage("slots are 1 .. 10");
    return o;
}

// One golden line: day, combined hash, the 40 file hashes.
struct DayHashes {
    int day = -1;
    uint64_t combined = 0;
    uint64_t file[SAVE_SLOT_FILE_COUNT] = {};
};

std::string format_line(const DayHashes& d) {
    std::string s = std::to_string(d.day);
    char hex[20];
    std::snprintf(hex, sizeof hex, " %016" PRIx64, d.combined);
    s += hex;
    for (uint64_t h : d.file) {
        std::snprintf(hex, sizeof hex, " %016" PRIx64, h);
        s += hex;
    }
    return s;
}

bool read_golden(const std::string& path, std::vector<DayHashes>& days) {
    std::ifstream in(path);
    if (!in) return false;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream s(line);
        DayHashes d;
        s >> d.day >> std::hex >> d.combined;
        for (uint64_t& h : d.file) s >> h;
        if (!s) {
            std::fprintf(stderr, "world_replay: bad golden line: %s\n", line.c_str());
            return false;
        }
        if (d.day >= static_cast<int>(days.size())) days.resize(d.day + 1);
        days[d.day] = d;
    }
    return true;
}

// The header's play time and clock are hashed as 0: neither is part of the world's history.
DayHashes hash_day(int day, const char** names) {
    const SaveTableHashes h = hash_world_tables();
    DayHashes d;
    d.day = day;
    d.combined = combine_save_hashes(h);
    for (int f = 0; f < SAVE_SLOT_FILE_COUNT; ++f) {
        d.file[f] = h.file[f];
        names[f] = h.name[f];
    }
    return d;
}

}  // namespace

int main(int argc, char** argv) {
    const Options o = parse(argc, argv);
    std::vector<DayHashes> golden;
    const std::string golden_path =
        o.check.empty() ? std::string() : std::filesystem::absolute(o.check).string();
    const std::string record_path =
        o.record.empty() ? std::string() : std::filesystem::absolute(o.record).string();
    if (!o.check.empty() && !read_golden(golden_path, golden)) {
        std::fprintf(stderr, "world_replay: cannot read the golden file %s\n", golden_path.c_str());
        return 2;
    }
    if (!o.check.empty() && static_cast<int>(golden.size()) <= o.days) {
        std::fprintf(stderr, "world_replay: the golden file holds days up to %d, not %d\n",
                     static_cast<int>(golden.size()) - 1, o.days);
        return 2;
    }
    if (!world_run::enter_scratch_game(o.game, o.work, o.from_slot != 0)) return 2;
    world_run::load_program_data();
    g_home_index_verify = true;
    g_march_index_verify = true;
    g_meal_seat_verify = true;
    g_linking_index_verify = true;

    int first_day = 1;
    if (o.from_slot != 0) {
        if (load_game(o.from_slot) != 1) {
            std::fprintf(stderr, "world_replay: slot %d of %s did not load\n", o.from_slot, o.work.c_str());
            return 1;
        }
        first_day = o.save_day;  // the loaded state is checked as day K, then K+1 .. N run
        std::printf("loaded slot %d saved at the end of day %d\n", o.from_slot, o.save_day);
    } else {
        world_run::start_new_game_from_seed(o.seed);
        first_day = 0;
    }

    std::vector<DayHashes> recorded;
    const char* names[SAVE_SLOT_FILE_COUNT] = {};
    int broken_days = 0;
    double total = 0;
    for (int day = first_day; day <= o.days; ++day) {
        const double start = world_run::cpu_seconds();
        const bool loaded_day = o.from_slot != 0 && day == first_day;
        if (day > 0 && !loaded_day) world_run::run_game_day(o.seed, day);
        const double ran = world_run::cpu_seconds() - start;
        total += ran;
        if (g_quit_requested) {
            std::fprintf(stderr, "world_replay: the game quit on day %d\n", day);
            return 1;
        }
        const InvariantViolations broken = check_world_invariants();
        const DayHashes d = hash_day(day, names);
        std::printf("day %2d  %6.2f s  %016" PRIx64 "  invariants %s\n", day, ran, d.combined,
                    broken.summary().c_str());
        std::fflush(stdout);
        if (!broken.ok()) {
            ++broken_days;
            if (!o.keep_going) {
                std::fprintf(stderr, "world_replay: the world invariants broke on day %d\n", day);
                return 1;
            }
        }
        // A load rebuilds what a save does not keep (the links of beds and storage objects among
        // them) as the running game would at its next refresh: the loaded state itself may differ
        // from the saved one, and the days after it may not.
        if (!o.check.empty() && loaded_day) {
            std::printf("the state just loaded %s the golden file's day %d\n",
                        d.combined == golden[day].combined ? "matches" : "differs from", day);
            for (int f = 0; f < SAVE_SLOT_FILE_COUNT; ++f)
                if (golden[day].file[f] != d.file[f]) std::printf("  %s (file %d) differs\n", names[f], f);
        } else if (!o.check.empty()) {
            const DayHashes& want = golden[day];
            if (want.day != day) {
                std::fprintf(stderr, "world_replay: the golden file has no line for day %d\n", day);
                return 2;
            }
            for (int f = 0; f < SAVE_SLOT_FILE_COUNT; ++f)
                if (want.file[f] != d.file[f]) {
                    std::fprintf(stderr,
                                 "world_replay: day %d differs from the golden file, first in %s (file %d): "
                                 "%016" PRIx64 " here, %016" PRIx64 " recorded\n",
                                 day, names[f], f, d.file[f], want.file[f]);
                    return 1;
                }
        }
        recorded.push_back(d);
        if (o.save_day > 0 && day == o.save_day && o.from_slot == 0) {
            if (save_game(o.slot) != 1) {
                std::fprintf(stderr, "world_replay: saving slot %d failed on day %d\n", o.slot, day);
                return 1;
            }
            std::printf("saved slot %d at the end of day %d\n", o.slot, day);
        }
    }
    if (!o.record.empty()) {
        std::ofstream out(record_path);
        out << "# world_replay --seed " << o.seed << " --days " << o.days
            << ": day, combined hash, then the hash of each save file:\n#";
        for (const char* n : names) out << ' ' << n;
        out << '\n';
        for (const DayHashes& d : recorded) out << format_line(d) << '\n';
        if (!out) {
            std::fprintf(stderr, "world_replay: cannot write %s\n", record_path.c_str());
            return 2;
        }
        std::printf("recorded %d days into %s\n", o.days, record_path.c_str());
    }
    std::printf("%d days run in %.2f s of CPU (%.2f s a day); invariants broken on %d days\n",
                o.days - first_day, total, o.days > first_day ? total / (o.days - first_day) : 0.0,
                broken_days);
    if (!o.check.empty())
        std::printf("days %d .. %d match the golden file\n", o.from_slot != 0 ? first_day + 1 : first_day,
                    o.days);
    return broken_days == 0 ? 0 : 1;
}
