// monkey: a player who presses keys at random. A new game from a seed, then the real scene
// loop driven by random keys, pointer moves and clicks, at a player's pace or faster, for a
// number of frames. The title (after a game over or "タイトルへ") takes the same keys, so the
// walk goes on into a new game or a load from there; when the game quits, a new game starts
// from the next seed. Outside a build with the sanitizers it finds what a crash, a hang or a
// broken table shows; in such a build every memory or undefined behaviour fault the random
// walk reaches stops it with the sanitizer's report.
//
//   monkey --game build/game [--seed 1] [--frames 20000] [--work DIR] [--hang-seconds 120]
//          [--from-save SLOT_DIR] [--save-check-hours N]
//
// - --from-save starts every game from a saved slot instead of a new game: SLOT_DIR is a slot
//   folder (savedata/saveN of a game folder, e.g. the soak's after --save-days) of a world
//   made from --game. It is copied into slot 10 before each game and loaded, so that what the
//   random walk saves there meanwhile does not carry over; the seed then drives the keys and
//   the game's random source. An aged world is played so, with the battles, marches and sieges
//   a new game has not reached.
// - At every game hour passed on the field the world invariants are checked; a violation
//   stops the run with its lines.
// - --save-check-hours N: every N checked hours, at the next field frame, the world is saved
//   and loaded in a forked child (in WORK_round_trip, apart from the walk's own slots) and
//   its save files hashed before and after; a file that differs stops the run with its first
//   differing words. What the load makes afresh by design is taken as it makes it (see
//   save_round_trip_holds). A save of the full-size world takes about a second.
// - A screen that shows no frame for --hang-seconds of real time is reported as a hang, with
//   the stack of the stuck loop, and the run aborts.
// - Every 1,000 frames a line gives the scene, the screen mode, the game date, where the
//   player stands and a hash of the world. The run is deterministic: the same options give
//   the same frames, so a fault found at frame N is met again at frame N.
#include <execinfo.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "characters/derived_stats.h"
#include "field/scene/world_clock.h"
#include "frontend/save_hash.h"
#include "frontend/save_load.h"
#include "frontend/world_invariants.h"
#include "characters/organisation.h"
#include "field/model/location.h"
#include "field/scene/entering.h"
#include "field/scene/map_objects.h"
#include "state/map_objects.h"
#include "state/saves.h"
#include "program/program.h"
#include "replay/world_run.h"
#include "state/characters.h"
#include "state/field.h"
#include "world_ai/movement.h"

namespace {

// The keys the game reads: the movement and confirm keys, the command letters and digits,
// the shifts and the page keys.
const int KEYS[] = {
    KEY_INPUT_UP,       KEY_INPUT_DOWN,     KEY_INPUT_LEFT, KEY_INPUT_RIGHT,  KEY_INPUT_RETURN,
    KEY_INPUT_ESCAPE,   KEY_INPUT_SPACE,    KEY_INPUT_TAB,  KEY_INPUT_LSHIFT, KEY_INPUT_RSHIFT,
    KEY_INPUT_LCONTROL, KEY_INPUT_RCONTROL, KEY_INPUT_PGUP, KEY_INPUT_PGDN,   KEY_INPUT_HOME,
    KEY_INPUT_END,      KEY_INPUT_DELETE,   KEY_INPUT_BACK, KEY_INPUT_MINUS,  KEY_INPUT_A,
    KEY_INPUT_B,        KEY_INPUT_C,        KEY_INPUT_D,    KEY_INPUT_E,      KEY_INPUT_F,
    KEY_INPUT_I,        KEY_INPUT_M,        KEY_INPUT_N,    KEY_INPUT_O,      KEY_INPUT_P,
    KEY_INPUT_Q,        KEY_INPUT_R,        KEY_INPUT_S,    KEY_INPUT_T,      KEY_INPUT_U,
    KEY_INPUT_V,        KEY_INPUT_W,        KEY_INPUT_X,    KEY_INPUT_Y,      KEY_INPUT_Z,
    KEY_INPUT_0,        KEY_INPUT_1,        KEY_INPUT_2,    KEY_INPUT_3,      KEY_INPUT_4,
    KEY_INPUT_5,        KEY_INPUT_6,        KEY_INPUT_7,    KEY_INPUT_8,      KEY_INPUT_9,
};
constexpr int KEY_COUNT = static_cast<int>(sizeof KEYS / sizeof KEYS[0]);
// The confirm, cancel and arrow keys come up more often, as they do in play: menus and
// questions are left or answered sooner, and the player walks about.
const int COMMON_KEYS[] = {KEY_INPUT_UP,     KEY_INPUT_DOWN,   KEY_INPUT_LEFT, KEY_INPUT_RIGHT,
                           KEY_INPUT_RETURN, KEY_INPUT_ESCAPE, KEY_INPUT_Z,    KEY_INPUT_X};
constexpr int COMMON_KEY_COUNT = static_cast<int>(sizeof COMMON_KEYS / sizeof COMMON_KEYS[0]);
constexpr int SCREEN_WIDTH = 1024, SCREEN_HEIGHT = 768;  // the back screen

int g_hang_seconds = 120;
int g_save_check_hours = 0;  // 0: no save round trips
std::filesystem::path g_round_trip_dir;

// The first offsets at which two files differ, for the report.
void print_file_differences(const std::filesystem::path& a, const std::filesystem::path& b, int row_ints) {
    std::ifstream fa(a, std::ios::binary), fb(b, std::ios::binary);
    const std::string x((std::istreambuf_iterator<char>(fa)), {}),
        y((std::istreambuf_iterator<char>(fb)), {});
    if (x.size() != y.size()) std::printf("  sizes %zu and %zu\n", x.size(), y.size());
    int shown = 0;
    for (std::size_t k = 0; k + 4 <= std::min(x.size(), y.size()) && shown < 8; k += 4) {
        int u = 0, v = 0;
        std::memcpy(&u, x.data() + k, 4);
        std::memcpy(&v, y.data() + k, 4);
        if (u == v) continue;
        std::printf("  byte %zu (int %zu): saved %d, after the load %d\n", k, k / 4, u, v);
        if (row_ints > 0) {
            const std::size_t row = k / 4 / row_ints, first = row * row_ints * 4;
            std::printf("    row %zu int %zu; the row as saved:", row, k / 4 % row_ints);
            for (int i = 0; i < row_ints && first + 4 * i + 4 <= x.size(); ++i) {
                int w = 0;
                std::memcpy(&w, x.data() + first + 4 * i, 4);
                std::printf(" %d", w);
            }
            std::printf("\n");
        }
        ++shown;
    }
    // Both files the same: the table changed in memory between the hash taken before the save
    // and the save itself (something the save's own frame ran), not in the save or the load.
    if (shown == 0 && x.size() == y.size())
        std::printf("  the files written are the same: the table changed before the save wrote it\n");
}

// The world saved, loaded and hashed again in a child process, so that the walk itself goes
// on untouched: the load must give back every table as it was saved. The child works in a
// folder of its own, apart from the slots the walk saves to. Returns false with the
// differing files printed, or with why the check could not be made.
bool save_round_trip_holds() {
    std::fflush(stdout);
    const pid_t child = fork();
    if (child < 0) {
        std::perror("monkey: no child process for the save-and-load check");
        return false;
    }
    if (child == 0) {
        headless::set_pump_callback(nullptr);
        headless::set_frame_limit(1 << 30);
        std::error_code ec;
        std::filesystem::remove_all(g_round_trip_dir / "savedata", ec);
        if (chdir(g_round_trip_dir.c_str()) != 0) {
            std::printf("monkey: cannot enter %s for the save-and-load check\n", g_round_trip_dir.c_str());
            std::fflush(stdout);
            _exit(1);
        }
        // What a load makes afresh by design is made so here first, so that only what the save
        // and the load lose or change besides is reported: g_player_location keeps the cell the
        // player entered his map at, while the load sets it to where he stands (only its map is
        // read); the walkers are made again and stand at their characters' cells (a walker on
        // his way lags behind his character), the given-up rows staying marked; the
        // organisation is refreshed (the hourly refresh, which computes again the stats of the
        // members with party bonuses and so takes a current AP above its maximum down to it);
        // the tasks are re-evaluated, the counts of tasks given kept; a fade into a region ends
        // (the save's progress window would run it a frame further, and the load ends it).
        g_player_location = player_location();
        end_region_fade();
        rebuild_walkers_keeping_given_up_rows();
        for (int row = 1; row <= MAP_OBJECT_LAST_ALLOCATED; ++row) {
            MapObjectRecord& o = g_map_objects[row];
            if (map_object_class(o) == MAP_OBJECT_CHARACTER && is_character_id(o.link))
                o.location = g_characters[o.link].location;
        }
        refresh_organisation(true);
        update_tasks_keeping_counts();
        const SaveTableHashes before = hash_world_tables();
        // The save writes the map and name of every dungeon row, used or not, and the load takes
        // back only the rows in use, leaving the others as the world files have them. A dungeon
        // whose making found no way in keeps its carved map and name in an unused row, which
        // nothing reads: those rows are put back after the load, as the running game has them.
        std::vector<int> unused_rows;
        for (int place = DUNGEON_SAVE_FIRST_PLACE; place < DUNGEON_SAVE_FIRST_PLACE + DUNGEON_SAVE_MAPS;
             ++place)
            if (g_area_places[place].kind <= 0) unused_rows.push_back(place);
        std::vector<MapCell> unused_cells;
        std::vector<char> unused_names;
        for (int place : unused_rows) {
            unused_cells.insert(unused_cells.end(), g_area_cells[place],
                                g_area_cells[place] + AREA_MAP_CELL_ROWS);
            unused_names.insert(unused_names.end(), g_place_names[place],
                                g_place_names[place] + PLACE_NAME_BYTES);
        }
        if (save_game(9) != 1) {
            std::printf("monkey: the round trip's save failed\n");
            std::fflush(stdout);
            _exit(1);
        }
        if (load_game(9) != 1) {
            std::printf("monkey: the round trip's load failed\n");
            std::fflush(stdout);
            _exit(1);
        }
        for (std::size_t k = 0; k < unused_rows.size(); ++k) {
            std::copy_n(unused_cells.begin() + k * AREA_MAP_CELL_ROWS, AREA_MAP_CELL_ROWS,
                        g_area_cells[unused_rows[k]]);
            std::copy_n(unused_names.begin() + k * PLACE_NAME_BYTES, PLACE_NAME_BYTES,
                        g_place_names[unused_rows[k]]);
        }
        const SaveTableHashes after = hash_world_tables();
        bool same = true;
        for (int f = 0; f < SAVE_SLOT_FILE_COUNT; ++f)
            if (before.file[f] != after.file[f]) same = false;
        if (!same) {
            save_game(8);
            for (int f = 0; f < SAVE_SLOT_FILE_COUNT; ++f) {
                if (before.file[f] == after.file[f]) continue;
                std::printf("monkey: %s differs after a save and a load\n", before.name[f]);
                // The rows of the tables most often met here, to read a difference by.
                const std::string name = before.name[f];
                const int row_ints = name == "bdata05.dat"   ? 12
                                     : name == "cdata00.dat" ? 102
                                     : name == "fdata00.dat" ? 32
                                                             : 0;
                print_file_differences(std::filesystem::path("savedata/save9") / before.name[f],
                                       std::filesystem::path("savedata/save8") / before.name[f], row_ints);
            }
        }
        std::fflush(stdout);
        _exit(same ? 0 : 1);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child) {
        std::perror("monkey: the save-and-load check's child was lost");
        return false;
    }
    if (WIFSIGNALED(status))
        std::printf("monkey: the save-and-load check died of signal %d\n", WTERMSIG(status));
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void on_hang(int) {
    static const char text[] = "\nmonkey: no frame shown for the hang limit; the stuck loop:\n";
    (void)!write(2, text, sizeof text - 1);
    void* frames[64];
    backtrace_symbols_fd(frames, backtrace(frames, 64), 2);
    _exit(3);
}

[[noreturn]] void usage(const char* why) {
    std::fprintf(stderr,
                 "monkey: %s\nusage: monkey [--game DIR] [--seed S] [--frames N] [--work DIR] "
                 "[--hang-seconds N] [--from-save SLOT_DIR] [--save-check-hours N]\n",
                 why);
    std::exit(2);
}

struct Monkey {
    std::mt19937 rng;
    int key_down = 0;
    int release_at = 0;
    int last_flips = -1;
    int hours_checked = 0;
    bool round_trip_due = false;
    bool failed = false;

    explicit Monkey(unsigned seed) : rng(seed) {}

    int pick(int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); }

    void press(int flips) {
        if (key_down != 0 && flips >= release_at) {
            headless::set_key(key_down, false);
            key_down = 0;
        }
        if (key_down != 0) return;
        const int roll = pick(100);
        if (roll < 45) {
            key_down = roll < 30 ? COMMON_KEYS[pick(COMMON_KEY_COUNT)] : KEYS[pick(KEY_COUNT)];
            headless::set_key(key_down, true);
            // Mostly a tap; now and then a key held, as a walk or a scroll holds it.
            release_at = flips + (pick(8) == 0 ? 5 + pick(40) : 1);
        } else if (roll < 55) {
            headless::set_mouse(pick(SCREEN_WIDTH), pick(SCREEN_HEIGHT), pick(4) == 0 ? 1 + pick(2) : 0);
        } else if (roll < 58) {
            headless::set_mouse(pick(SCREEN_WIDTH), pick(SCREEN_HEIGHT), 0);
        }
    }

    // The invariants once a game hour, at the point of the clock where they hold: the hour's
    // first tick, after the characters' hourly step has mended the party lists and walkers
    // (between two such steps a walker may lag behind a march). The field must be the scene:
    // a battle holds its fighters' rows apart from the world until it ends.
    void check_hour(int routine) {
        if (failed || routine != CLOCK_REGROW_MONSTER_POPULATIONS || g_new_hour != 1 ||
            g_scene != SCENE_FIELD)
            return;
        ++hours_checked;
        // The combat styles (the best weapon skill among them) follow the skills once an hour,
        // at the organisation's refresh that starts the characters' hourly step; a skill the
        // rest of that step raised shows in them at the next hour. They are taken as of now,
        // so that only what no routine mends is reported.
        update_all_combat_styles();
        const InvariantViolations v = check_world_invariants();
        if (v.ok()) {
            // The round trip waits for the next frame: a save is made between frames, with the
            // hour's tick done.
            if (g_save_check_hours > 0 && hours_checked % g_save_check_hours == 0) round_trip_due = true;
            return;
        }
        std::printf("monkey: frame %d, day %d/%d/%d %02d h: invariants broken: %s\n", headless::flip_count(),
                    g_clock_year, g_clock_month, g_clock_day, g_clock_hour, v.summary().c_str());
        failed = true;
        headless::request_quit();
    }

    void report(int flips) {
        if (flips / 1000 == last_flips / 1000) return;
        const int player = g_player;
        // The world's hash too, so that two runs of the same options can be compared line by line:
        // a history that depends on anything but the options (memory never written, the
        // computer's clock) shows as the first line that differs.
        const unsigned long long world = combine_save_hashes(hash_world_tables());
        std::printf(
            "monkey: frame %6d scene %3d screen %3d day %d/%d/%d %02d h, player %d at %d, world %016llx\n",
            flips, g_scene, g_screen_mode, g_clock_year, g_clock_month, g_clock_day, g_clock_hour, player,
            is_character_id(player) ? g_characters[player].location : 0, world);
        std::fflush(stdout);
    }

    void on_pump(int, int flips) {
        if (flips != last_flips) {
            alarm(static_cast<unsigned>(g_hang_seconds));
            report(flips);
            last_flips = flips;
        }
        if (failed) return;
        if (round_trip_due && g_scene == SCENE_FIELD) {
            round_trip_due = false;
            if (!save_round_trip_holds()) {
                std::printf("monkey: frame %d, day %d/%d/%d %02d:%02d: the save-and-load check failed\n",
                            flips, g_clock_year, g_clock_month, g_clock_day, g_clock_hour, g_clock_minute);
                failed = true;
                headless::request_quit();
                return;
            }
        }
        press(flips);
    }
};

// A copy of the slot folder `from` in the scratch game's slot 10, loaded, with the game's
// random source seeded. false with a message on stderr when the copy or the load fails.
bool start_game_from_save(const std::filesystem::path& from, unsigned seed) {
    namespace fs = std::filesystem;
    constexpr int SLOT = 10;
    const fs::path to = fs::path("savedata") / ("save" + std::to_string(SLOT));
    std::error_code ec;
    fs::remove_all(to, ec);
    fs::copy(from, to, fs::copy_options::recursive, ec);
    if (ec) {
        std::fprintf(stderr, "monkey: cannot copy %s: %s\n", from.string().c_str(), ec.message().c_str());
        return false;
    }
    world_run::reset_run_state();
    if (load_game(SLOT) != 1) {
        std::fprintf(stderr, "monkey: the save in %s did not load\n", from.string().c_str());
        return false;
    }
    SeedRand(seed);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    // The default scratch folder is the process's own: two runs side by side must not clear
    // and relink each other's game folder (a round trip's load would read the other world).
    fs::path game = "game",
             work = fs::temp_directory_path() / ("vellmora_monkey_" + std::to_string(getpid())), from_save;
    unsigned seed = 1;
    int frames = 20000;
    for (int i = 1; i < argc; i += 2) {
        const std::string a = argv[i];
        if (i + 1 >= argc) usage(("no value after " + a).c_str());
        const std::string v = argv[i + 1];
        if (a == "--game")
            game = v;
        else if (a == "--work")
            work = v;
        else if (a == "--seed")
            seed = static_cast<unsigned>(std::stoul(v));
        else if (a == "--frames")
            frames = std::stoi(v);
        else if (a == "--from-save")
            from_save = v;
        else if (a == "--save-check-hours")
            g_save_check_hours = std::stoi(v);
        else if (a == "--hang-seconds")
            g_hang_seconds = std::stoi(v);
        else
            usage(("unknown option " + a).c_str());
    }
    if (frames < 1) usage("--frames must be at least 1");
    if (g_hang_seconds < 1) usage("--hang-seconds must be at least 1");
    if (g_save_check_hours < 0) usage("--save-check-hours must be 0 or more");
    game = fs::absolute(game);
    if (!from_save.empty()) from_save = fs::absolute(from_save);
    if (!world_run::enter_scratch_game(game, fs::absolute(work), false)) return 2;
    if (g_save_check_hours > 0) {
        // The round trips' folder: the game's folders but its own slots.
        g_round_trip_dir = fs::absolute(work).string() + "_round_trip";
        std::error_code ec;
        fs::remove_all(g_round_trip_dir, ec);
        fs::create_directories(g_round_trip_dir, ec);
        for (const fs::directory_entry& e : fs::directory_iterator(fs::current_path()))
            if (e.path().filename() != "savedata" && e.path().filename() != "favorite")
                fs::create_directory_symlink(e.path(), g_round_trip_dir / e.path().filename(), ec);
    }
    signal(SIGALRM, on_hang);

    world_run::load_program_data();
    // The kept linking index is checked against a fresh one on its first use in each outermost
    // index scope: once a 21-tick frame in random play, where the field loop holds the scope.
    g_linking_index_verify = true;
    Monkey monkey(seed);
    static Monkey* g_monkey = &monkey;
    g_world_clock_trace = [](int routine) { g_monkey->check_hour(routine); };
    int games = 0;
    int done = 0;
    while (done < frames && !monkey.failed) {
        const unsigned game_seed = seed + static_cast<unsigned>(games);
        if (from_save.empty())
            world_run::start_new_game_from_seed(game_seed);
        else if (!start_game_from_save(from_save, game_seed))
            return 2;
        ++games;
        std::printf("monkey: game %d from %s%u at frame %d\n", games,
                    from_save.empty() ? "seed " : "the save, seed ", game_seed, done);
        headless::release_all_keys();
        monkey.key_down = 0;
        monkey.last_flips = -1;
        headless::set_frame_limit(frames - done);
        headless::set_pump_callback([&](int pump, int flips) { monkey.on_pump(pump, flips); });
        const int before = headless::flip_count();
        run_scene_loop();
        headless::set_pump_callback(nullptr);
        done += headless::flip_count() - before;
        if (headless::frame_limit_hit()) break;
        // The loop ended without its frames: the game quit. Start again.
        headless::reset();
        world_run::load_program_data();
        g_quit_requested = 0;
    }
    alarm(0);
    std::printf("monkey: %s after %d frames, %d games and %d game hours checked\n",
                monkey.failed ? "stopped" : "done", done, games, monkey.hours_checked);
    return monkey.failed ? 1 : 0;
}
