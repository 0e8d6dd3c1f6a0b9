// The random source, the path helper, text-entry colours and the shared reset.
#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <cerrno>
#include <deque>
#include <random>
#include <string>

#include "kit_core.h"

// Supplies the helpers that other kit code leans on. GetRand answers from a queue of scripted
// values first and from a seeded engine once the queue is empty. File access goes through
// kit_native_path, which turns a game path into one that exists on a case-sensitive disk before
// kit_fopen or kit_make_folder uses it. The text-entry colours are one shared record, written by
// SetKeyInputStringColor and read by kit_draw_text_entry. kit_core_reset puts all this state back
// to its starting values, and kit_core_shutdown runs that reset before it closes the fonts.
void kit_graph_reset();
void kit_text_reset();
void kit_text_shutdown();
void kit_soft_reset();

KitEntryColours g_kit_entry_colours;

namespace {

// Starts from the seed that kit_core_reset also uses, so a run that never calls SeedRand draws the
// same sequence after a reset as after start-up.
std::mt19937 g_rand_engine(1);
std::deque<int> g_rand_queue;
std::vector<int>* g_rand_log = nullptr;  // the range of every GetRand call, while a test records them

// True for folders as well as files, which resolve_case needs because it tests each leading
// component too.
bool path_exists(const std::string& p) {
    struct stat st;
    return stat(p.c_str(), &st) == 0;
}

// Resolves each missing component of a relative path by a case-blind match in its
// folder, so "gdata\IG\Buki07.BMP" finds gdata/ig/buki07.bmp. Components that match
// nothing are kept as written (the caller may be creating the file).
std::string resolve_case(const std::string& path) {
    std::string out;
    size_t i = 0;
    if (!path.empty() && path[0] == '/') {
        out = "/";
        i = 1;
    }
    // Set once a component matches nothing. Nothing below a missing folder can exist, so the
    // remaining parts are appended as written without further checks.
    bool lost = false;
    while (i <= path.size()) {
        size_t j = path.find('/', i);
        if (j == std::string::npos) j = path.size();
        std::string part = path.substr(i, j - i);
        i = j + 1;
        // Skips the empty parts made by doubled or trailing slashes, so "a//b/" comes out as
        // "a/b".
        if (part.empty()) continue;
        std::string folder = out.empty() ? "." : out;
        std::string cand = out.empty() || out == "/" ? out + part : out + "/" + part;
        // An exact match wins and costs no folder scan. The scan runs only when the name as
        // written is absent.
        if (!lost && !path_exists(cand) && part != "." && part != "..") {
            if (DIR* d = opendir(folder.c_str())) {
                while (dirent* e = readdir(d)) {
                    if (strcasecmp(e->d_name, part.c_str()) == 0) {
                        cand = out.empty() || out == "/" ? out + e->d_name : out + "/" + e->d_name;
                        break;
                    }
                }
                closedir(d);
            }
            if (!path_exists(cand)) lost = true;
        }
        out = cand;
        if (j == path.size()) break;
    }
    return out;
}

}  // namespace

// ---------------------------------------------------------------- random
void kit_queue_rand(int value) { g_rand_queue.push_back(value); }
void kit_clear_rand_queue() { g_rand_queue.clear(); }
void kit_log_rand_ranges(std::vector<int>* log) { g_rand_log = log; }

void SeedRand(uint32_t seed) { g_rand_engine.seed(seed); }

// Returns a value from 0 to max_value inclusive, so GetRand(5) has six possible results.
int GetRand(int max_value) {
    if (g_rand_log != nullptr) g_rand_log->push_back(max_value);
    if (!g_rand_queue.empty()) {
        int v = g_rand_queue.front();
        g_rand_queue.pop_front();
        // The queued value is already used up here, so a call with an empty range still moves a
        // test's script on by one.
        if (max_value <= 0) return 0;
        // Clamps a scripted value into the asked range: a queued 9 with max_value 5 gives 5, and a
        // queued -2 gives 0.
        return v < 0 ? 0 : (v > max_value ? max_value : v);
    }
    // Leaves before the engine is touched, so a call with an empty range does not shift later
    // numbers. The distribution also needs its upper bound to be at least 0.
    if (max_value <= 0) return 0;
    std::uniform_int_distribution<int> dist(0, max_value);
    return dist(g_rand_engine);
}

// ---------------------------------------------------------------- files
void kit_native_path(const char* game_path, char* out, int out_size) {
    if (!out || out_size <= 0) return;
    out[0] = 0;
    if (!game_path) return;
    std::string p(game_path);
    for (char& c : p)
        if (c == '\\') c = '/';
    // The folder walk is the slow route, taken only when the path does not exist with its given
    // spelling.
    if (!p.empty() && !path_exists(p)) p = resolve_case(p);
    size_t n = std::min(p.size(), static_cast<size_t>(out_size - 1));
    p.copy(out, n);
    out[n] = 0;
}

FILE* kit_fopen(const char* game_path, const char* mode) {
    if (!game_path || !mode) return nullptr;
    char native[1024];
    kit_native_path(game_path, native, sizeof native);
    return std::fopen(native, mode);
}

int kit_make_folder(const char* game_path) {
    if (!game_path) return -1;
    char native[1024];
    kit_native_path(game_path, native, sizeof native);
    // An existing entry counts as success, so callers can ask for the same folder repeatedly.
    // mkdir makes just the last component, so parent folders must be there first.
    if (mkdir(native, 0777) == 0 || errno == EEXIST) return 0;
    return -1;
}

// ---------------------------------------------------------------- text entry colours
namespace {
// Sets a colour unless the caller passed -1 (as a 64-bit or a 32-bit value) to keep it.
void set_entry_colour(unsigned int& colour, unsigned long long value) {
    if (value == KIT_KEEP_COLOUR || value == 0xFFFFFFFFull) return;
    // Keeps the low 24 bits, so 0xFF112233 is stored as 0x112233.
    colour = static_cast<unsigned>(value) & 0xFFFFFF;
}
}  // namespace

int SetKeyInputStringColor(unsigned long long normal, unsigned long long normal_cursor,
                           unsigned long long select_back, unsigned long long ime_text,
                           unsigned long long ime_text_back, unsigned long long ime_cursor,
                           unsigned long long ime_underline, unsigned long long ime_select_back,
                           unsigned long long ime_convert_window, unsigned long long ime_select_text,
                           unsigned long long ime_mode_text, unsigned long long normal_edge,
                           unsigned long long select_edge, unsigned long long ime_edge) {
    KitEntryColours& c = g_kit_entry_colours;
    set_entry_colour(c.normal, normal);
    set_entry_colour(c.normal_cursor, normal_cursor);
    set_entry_colour(c.select_back, select_back);
    set_entry_colour(c.ime_text, ime_text);
    set_entry_colour(c.ime_text_back, ime_text_back);
    set_entry_colour(c.ime_cursor, ime_cursor);
    set_entry_colour(c.ime_underline, ime_underline);
    set_entry_colour(c.ime_select_back, ime_select_back);
    return 0;
}

// Draws the committed text, then the text still being composed, then the cursor, and returns the x
// where the cursor stands. With x 100, committed text 48 wide and composing text 32 wide, the
// composing box spans 148 to 180 and the result is 180.
int kit_draw_text_entry(int x, int y, const char* text, const char* composing, bool cursor_on) {
    const KitEntryColours& c = g_kit_entry_colours;
    int font = kit_entry_font();
    SetDrawScreen(DX_SCREEN_BACK);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
    DrawStringToHandle(x, y, text ? text : "", c.normal, font);
    int pen = x + GetDrawStringWidthToHandle(text ? text : "", -1, font);
    bool composing_shown = composing && composing[0];
    if (composing_shown) {
        int width = GetDrawStringWidthToHandle(composing, -1, font);
        // The background goes down first, since the composing text is drawn over it.
        DrawBox(pen, y, pen + width, y + 17, c.ime_text_back, TRUE);
        DrawStringToHandle(pen, y, composing, c.ime_text, font);
        DrawLine(pen, y + 17, pen + width, y + 17, c.ime_underline);
        pen += width;
    }
    if (cursor_on) DrawBox(pen, y, pen + 2, y + 16, composing_shown ? c.ime_cursor : c.normal_cursor, TRUE);
    return pen;
}

// ---------------------------------------------------------------- lifetime
void kit_core_reset() {
    kit_graph_reset();
    kit_text_reset();
    kit_soft_reset();
    g_rand_queue.clear();
    // The log vector belongs to the caller, so the pointer is dropped here and must not outlive
    // that vector while recording is on.
    g_rand_log = nullptr;
    g_rand_engine.seed(1);
    g_kit_entry_colours = KitEntryColours{};
}

// The reset only drops font handles. The opened fonts and cached glyphs go in kit_text_shutdown.
void kit_core_shutdown() {
    kit_core_reset();
    kit_text_shutdown();
}
