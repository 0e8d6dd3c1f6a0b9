// The times a player waits, on the SDL back end, through the real scene loop: the whole
// game runs from WinMain on the sample world and a script presses the keys a player would.
// Each path is timed from the message pump of the frame that reads the confirming key (or,
// for a map change, of the field frame in which the step onto the doorway ends) to the
// pump of the first frame that takes input again:
//   newgame  "はい" under the protagonist settings -> the first field frame in the start tavern
//   leave    a step onto the way out of the tavern -> the first field frame on the town map
//   enter    a step onto the tavern's door on the town map -> the first field frame inside
//   save     "はい" under "この場所にセーブしてもよろしいですか？" -> the save list's next frame
//   load     "はい" under "このデータをロードしますか？" on the title -> the first field frame
// Every path holds fixed waits and fades the game is made to show (30-ms frames of the fades
// and the arrival transition, the 400-ms pause after a fade to black or a departure, the
// 100-ms pause of each progress box step). The counters give the whole time (<path>_ms),
// that fixed share (<path>_fixed_ms, the least those frames and pauses can take) and the
// rest (<path>_rest_ms), the time the game's own work adds. Goals for the rest: new game
// 1 s, save and load 0.5 s each, a map change 0.1 s. The rest also holds the frames' own
// pace: a frame loop polls the clock every 5 ms (1 ms in the field's frozen frames), so a
// frame of a fade or of the departing transition starts about 2.5 ms after its 30 ms, some
// 65 ms over a fade's 26 frames. <path>_cpu_ms is the processor time of the path (drawing
// the frames included), <path>_pumps the message pumps in it (one a frame or progress step).
// Run with VELLMORA_BENCH_TRACE=1 for the script's steps and the new game's set-up step times.
//
// Run it from the build folder without a display:
//   cd <build> && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ./bench_sdl_waits
// It plays in a temporary copy of <folder of the program>/game (the sample world's folders
// linked, its settings, registered characters and save folders copied), so the sample
// world is never written.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "field/model/place_hierarchy.h"
#include "field/scene/field_menus.h"
#include "field/scene/movement.h"
#include "frontend/new_game.h"
#include "frontend/protagonist_editor.h"
#include "core/kit_core.h"
#include "kit.h"
#include "kit_sdl.h"
#include "program/program.h"
#include "shell/menus.h"
#include "shell/run_state.h"
#include "state/characters.h"
#include "state/field.h"

namespace {

namespace fs = std::filesystem;

enum Path { NEW_GAME, LEAVE, ENTER, SAVE, LOAD, PATHS };
const char* const PATH_NAMES[PATHS] = {"newgame", "leave", "enter", "save", "load"};

// The least time of each path's fixed frames and pauses, in ms:
// - new game: the fade to black (26 frames of 30 ms, then 400 ms) and the fade-in (26
//   frames, the first right after the pause), then the field's first frame 30 ms later;
// - a map change between a town and a building: the departing transition (26 frames, then
//   400 ms), 12 frozen frames under the place-name banner (the first right after the pause),
//   10 frozen arrival frames and the field's next frame;
// - save: seven progress box steps of 100 ms;
// - load: the fade to black, nine progress box steps, the fade-in and the field's frame.
constexpr double FRAME = 30, FADE = 26 * FRAME, AFTER_FADE = 400, PROGRESS = 100;
const double FIXED_MS[PATHS] = {
    FADE + AFTER_FADE + (FADE - FRAME) + FRAME,
    FADE + AFTER_FADE + (12 - 1) * FRAME + 10 * FRAME + FRAME,
    FADE + AFTER_FADE + (12 - 1) * FRAME + 10 * FRAME + FRAME,
    7 * PROGRESS,
    FADE + AFTER_FADE + 9 * PROGRESS + (FADE - FRAME) + FRAME,
};

double cpu_ms() {
    timespec ts;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1000.0 + static_cast<double>(ts.tv_nsec) / 1e6;
}

double now_ms() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) * 1000.0 + static_cast<double>(ts.tv_nsec) / 1e6;
}

fs::path program_folder() {
    char exe[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0) return {};
    exe[n] = 0;
    return fs::path(exe).parent_path();
}

// A game folder of this process: the sample world's folders linked, the folders the game
// writes (settings and registered characters, saves) copied.
bool enter_temp_game_folder(fs::path& dir) {
    const fs::path game = program_folder() / "game";
    if (!fs::exists(game / "mdata")) return false;
    dir = fs::temp_directory_path() / ("vellmora_bench_waits_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (const auto& entry : fs::directory_iterator(game)) {
        const std::string name = entry.path().filename().string();
        if (name == "savedata" || name == "favorite")
            fs::copy(entry.path(), dir / name, fs::copy_options::recursive);
        else
            fs::create_symlink(entry.path(), dir / name);
    }
    fs::current_path(dir);
    return true;
}

// Keys go down and up in SDL's own keyboard state, where the back end reads them (the
// dummy video driver sends no keyboard events that would overwrite it).
void set_key(int key_code, bool down) {
    int count = 0;
    auto* state = const_cast<Uint8*>(SDL_GetKeyboardState(&count));
    for (int sc = 0; sc < count; ++sc)
        if (kit_key_code_of_scancode(sc) == key_code) state[sc] = down ? 1 : 0;
}

int first_town() {
    for (int cell = 0; cell < WORLD_MAP_CELLS; ++cell) {
        const int link = g_world_cells[cell].link;
        if (link <= 0) continue;
        const int place = get_location_place(link);
        if (place > 0 && place <= AREA_PLACE_LAST && g_area_places[place].kind == PLACE_KIND_TOWN)
            return place;
    }
    return 0;
}

// The player stands next to a doorway of his map (a cell linking to a map of `kind`): he is
// put on a free neighbour of the first one when he does not already stand beside one. The
// arrow key that steps onto it, or 0 when the map has none.
int step_key_to_doorway(int kind) {
    CharacterRecord& p = g_characters[PLAYER_CHARACTER];
    int map = 0, here_kind = 0, here = 0;
    decode_location(p.location, map, here_kind, here);
    const bool area = here_kind == MAP_KIND_AREA;
    const int width = area ? AREA_MAP_WIDTH : INTERIOR_MAP_WIDTH;
    const int cells = area ? AREA_MAP_CELLS : INTERIOR_MAP_CELLS;
    MapCell* grid = area ? g_area_cells[map] : g_interior_cells[map];
    const int steps[4] = {-width, width, -1, 1};
    const int keys[4] = {KEY_INPUT_DOWN, KEY_INPUT_UP, KEY_INPUT_RIGHT, KEY_INPUT_LEFT};  // from there
    auto leads_to = [&](int cell) {
        if (grid[cell].link <= 0) return false;
        int m = 0, k = 0, c = 0;
        decode_location(grid[cell].link, m, k, c);
        return k == kind;
    };
    auto free_cell = [&](int cell) {
        return cell > width && cell < cells - width && grid[cell].link == 0 && grid[cell].object == 0 &&
               cell % width > 0 && cell % width < width - 1;
    };
    for (int d = 0; d < 4; ++d) {
        const int door = here - steps[d];
        if (door >= 0 && door < cells && leads_to(door)) return keys[d];
    }
    for (int door = 0; door < cells; ++door) {
        if (!leads_to(door)) continue;
        for (int d = 0; d < 4; ++d) {
            const int from = door + steps[d];
            if (from < 0 || from >= cells || !free_cell(from)) continue;
            move_party_to_cell(PLAYER_CHARACTER, from, 0, 1);
            g_player_location = p.location;
            return keys[d];
        }
    }
    return 0;
}

// One scripted input: when `ready` holds (and GAP pumps passed since the last press),
// `before` runs and `key` goes down; it goes up at the next pump, or once `release` holds.
struct Step {
    Step(const char* what_, int key_, std::function<bool()> ready_ = {}, std::function<void()> before_ = {},
         std::function<bool()> release_ = {})
        : what(what_),
          key(key_),
          ready(std::move(ready_)),
          before(std::move(before_)),
          release(std::move(release_)) {}
    const char* what;
    int key;
    std::function<bool()> ready;
    std::function<void()> before;
    std::function<bool()> release;
};

constexpr int GAP = 8;
constexpr int FIELD_PROBE = -2;

struct Run {
    std::vector<Step> steps;
    size_t next = 0;
    int pumps = 0, pressed_at = -GAP, key_down = 0, step_key = 0;
    double prev_pump = 0, prev_cpu = 0;
    // The pump of the last field frame: the field loop sets g_world_map_view[1] to -1 at the
    // start of each of its frames and this script sets it to FIELD_PROBE (also "no view") at
    // every pump, so a -1 met at a pump means the pump before began a field frame.
    double field_frame = 0, field_frame_cpu = 0;
    int field_frame_pump = 0;
    // The path being timed (-1 none), its start, and for a map change whether the map
    // change has begun; for a save, the pump of its last progress step.
    int timing = -1;
    double t0 = 0, cpu0 = 0;
    int pump0 = 0;
    bool entering_seen = false;
    int save_done = -1;
    double ms[PATHS] = {}, cpu[PATHS] = {};
    int frames[PATHS] = {};
    bool done[PATHS] = {};
};
Run* g_run = nullptr;

void time_path(Run& r, double now, double cpu) {
    if (r.timing < 0) return;
    const int p = r.timing;
    bool end = false;
    double at = 0, at_cpu = 0;
    int at_pump = 0;
    switch (p) {
        case SAVE:
            if (r.save_done < 0 && g_progress_total == 7 && g_progress_steps == 7) {
                r.save_done = r.pumps;
            } else if (r.save_done >= 0) {
                // The pump after the last progress step is the save list's next frame.
                end = true;
                at = now;
                at_cpu = cpu;
                at_pump = r.pumps;
            }
            break;
        case ENTER:
        case LEAVE:
            if (!r.entering_seen) {
                // The step ended in the field frame of the pump before, which entered the map.
                if (g_entering_location == 1) {
                    r.entering_seen = true;
                    r.t0 = r.field_frame;
                    r.cpu0 = r.field_frame_cpu;
                    r.pump0 = r.field_frame_pump;
                }
            } else if (g_entering_location == 0 && r.field_frame > r.t0) {
                end = true;
                at = r.field_frame;
                at_cpu = r.field_frame_cpu;
                at_pump = r.field_frame_pump;
            }
            break;
        default:
            if (r.field_frame > r.t0) {
                end = true;
                at = r.field_frame;
                at_cpu = r.field_frame_cpu;
                at_pump = r.field_frame_pump;
            }
            break;
    }
    if (end) {
        r.ms[p] = at - r.t0;
        r.cpu[p] = at_cpu - r.cpu0;
        r.frames[p] = at_pump - r.pump0;
        r.done[p] = true;
        r.timing = -1;
    }
}

void on_pump() {
    Run& r = *g_run;
    const double now = now_ms(), cpu = cpu_ms();
    if (g_world_map_view[1] == -1) {
        r.field_frame = r.prev_pump;
        r.field_frame_cpu = r.prev_cpu;
        r.field_frame_pump = r.pumps - 1;
        g_world_map_view[1] = FIELD_PROBE;
    }
    time_path(r, now, cpu);
    if (r.key_down != 0) {
        const Step& s = r.steps[r.next - 1];
        if (!s.release || s.release()) {
            set_key(r.key_down, false);
            r.key_down = 0;
        }
    }
    if (r.key_down == 0 && r.next < r.steps.size() && r.pumps - r.pressed_at >= GAP) {
        Step& s = r.steps[r.next];
        if (!s.ready || s.ready()) {
            if (s.before) s.before();
            const int key = s.key == -1 ? r.step_key : s.key;
            if (key != 0) {
                set_key(key, true);
                r.key_down = key;
            }
            r.pressed_at = r.pumps;
            if (std::getenv("VELLMORA_BENCH_TRACE"))
                std::fprintf(stderr, "%8.0f pump %d: %s (scene %d, screen %d, player %d, home %d)\n", now,
                             r.pumps, s.what, g_scene, g_screen_mode, g_player,
                             g_characters[SCRATCH_CHARACTER].home);
            ++r.next;
        }
    }
    if (r.next >= r.steps.size() && r.key_down == 0) g_quit_requested = 1;
    r.prev_pump = now;
    r.prev_cpu = cpu;
    ++r.pumps;
}

// The script of one run: a new game in the tavern of the first town, out of it and in again,
// a save to slot 1, back to the title and the load of slot 1.
std::vector<Step> script(Run& r) {
    auto on_title_menu = [] { return g_scene == SCENE_TITLE && g_screen_mode == SCREEN_TITLE_SUB; };
    auto start = [&r](Path p) {
        return [&r, p] {
            r.timing = p;
            r.t0 = now_ms();
            r.cpu0 = cpu_ms();
            r.pump0 = r.pumps;
            r.entering_seen = false;
            r.save_done = -1;
        };
    };
    auto finished = [&r](Path p) { return [&r, p] { return r.done[p]; }; };
    auto walk_to = [&r](Path p, int kind) {
        return [&r, p, kind] {
            r.step_key = step_key_to_doorway(kind);
            r.timing = p;
            r.t0 = 1e300;
            r.entering_seen = false;
        };
    };
    auto entering = [] { return g_entering_location == 1; };
    return {
        {"title: NewGame", KEY_INPUT_RETURN, on_title_menu},
        {"choice: 新規スタート", KEY_INPUT_RETURN},
        {"settings: up to 年齢", KEY_INPUT_UP, [] { return g_player == SCRATCH_CHARACTER; },
         [] {
             // The start an adventurer gets when he picks the first town on the start map:
             // its tavern.
             const int town = first_town();
             const int tavern = find_interior_cell(0, 6, town);
             g_characters[SCRATCH_CHARACTER].home = tavern != 0 ? tavern : find_interior_cell(0, 14, town);
         }},
        {"settings: right to 完了", KEY_INPUT_RIGHT},
        {"settings: 完了", KEY_INPUT_RETURN},
        {"question: はい", KEY_INPUT_RETURN, nullptr, start(NEW_GAME)},
        {"field: onto the way out", -1, finished(NEW_GAME), walk_to(LEAVE, MAP_KIND_AREA), entering},
        {"field: onto the door", -1, finished(LEAVE), walk_to(ENTER, MAP_KIND_INTERIOR), entering},
        {"field: system menu", KEY_INPUT_ESCAPE, finished(ENTER)},
        {"system menu: right to セーブ", KEY_INPUT_RIGHT},
        {"system menu: セーブ", KEY_INPUT_RETURN},
        {"save list: slot 1", KEY_INPUT_RETURN},
        {"save question: はい", KEY_INPUT_RETURN, nullptr, start(SAVE)},
        {"save list: leave", KEY_INPUT_ESCAPE, finished(SAVE)},
        {"field: system menu", KEY_INPUT_ESCAPE},
        {"system menu: right", KEY_INPUT_RIGHT},
        {"system menu: down", KEY_INPUT_DOWN},
        {"system menu: down", KEY_INPUT_DOWN},
        {"system menu: down to タイトルへ", KEY_INPUT_DOWN},
        {"system menu: タイトルへ", KEY_INPUT_RETURN},
        {"title question: はい", KEY_INPUT_RETURN},
        {"title: right to LoadGame", KEY_INPUT_RIGHT, on_title_menu},
        {"title: LoadGame", KEY_INPUT_RETURN},
        {"load list: slot 1", KEY_INPUT_RETURN},
        {"load question: はい", KEY_INPUT_RETURN, nullptr, start(LOAD)},
        {"field: after the load", 0, finished(LOAD)},
    };
}

// With VELLMORA_BENCH_TRACE set, the time of each step of the new-game set-up.
void trace_new_game_step(int step) {
    static double last = 0;
    const double now = now_ms();
    if (step > 1) std::fprintf(stderr, "  new game step %2d done in %7.1f ms\n", step - 1, now - last);
    last = now;
}

void BM_PlayerWaits(benchmark::State& state) {
    if (std::getenv("VELLMORA_BENCH_TRACE")) g_new_game_step_trace = trace_new_game_step;
    fs::path dir;
    if (!enter_temp_game_folder(dir)) {
        state.SkipWithError("no game folder beside the program (build the game_folder target)");
        return;
    }
    double total[PATHS] = {}, total_cpu[PATHS] = {};
    int frames[PATHS] = {};
    int runs = 0;
    for (auto _ : state) {
        Run r;
        r.steps = script(r);
        g_run = &r;
        g_quit_requested = 0;
        g_scene = SCENE_TITLE;
        kit_sdl::set_pump_callback(on_pump);
        const int result = WinMain();
        kit_sdl::set_pump_callback(nullptr);
        g_run = nullptr;
        if (result != 0) {
            state.SkipWithError("the kit could not start (try SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy)");
            break;
        }
        if (r.next < r.steps.size()) {
            state.SkipWithError(("the script stopped at: " + std::string(r.steps[r.next].what)).c_str());
            break;
        }
        for (int p = 0; p < PATHS; ++p) {
            total[p] += r.ms[p];
            total_cpu[p] += r.cpu[p];
            frames[p] = r.frames[p];
        }
        ++runs;
    }
    if (runs > 0) {
        for (int p = 0; p < PATHS; ++p) {
            const double ms = total[p] / runs;
            const std::string name = PATH_NAMES[p];
            state.counters[name + "_ms"] = ms;
            state.counters[name + "_fixed_ms"] = FIXED_MS[p];
            state.counters[name + "_rest_ms"] = ms - FIXED_MS[p];
            state.counters[name + "_cpu_ms"] = total_cpu[p] / runs;
            state.counters[name + "_pumps"] = frames[p];
        }
    }
    fs::current_path(dir.parent_path());
    fs::remove_all(dir);
}
BENCHMARK(BM_PlayerWaits)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
