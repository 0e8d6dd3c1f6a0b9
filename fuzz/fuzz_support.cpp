/*
 * Runs the fuzzers' input loop and supplies its options, repeatable random numbers, mutations and
 * a scratch game folder. Each iteration gets a new Rng seeded from the run's seed and the
 * iteration number, so a single input can be generated again without those before it. The caller's
 * function mutates bytes, writes them out and labels the input with note_input. When a signal or
 * the sanitizer ends the process, the handlers take the seed, iteration and label from globals and
 * print a replay command. A ScratchGame must exist before relative game paths are used, because
 * its constructor changes the current folder.
 */
#include "fuzz_support.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace fuzz {

namespace fs = std::filesystem;

// ---------------------------------------------------------------- options

namespace {

// Does not return, which lets parse_options call it in the middle of an expression. A code of 0
// prints to stdout as requested help, any other to stderr as an error.
[[noreturn]] void usage(const char* program, const char* what, int code) {
    std::fprintf(code ? stderr : stdout,
                 "%s: %s\n"
                 "usage: %s [--iterations N] [--seconds S] [--seed S] [--first N] [--timeout S]\n"
                 "          [--game DIR] [--work DIR] [--verbose]\n"
                 "  --iterations N  inputs to run (default 100, none with --seconds alone; 0 = until --seconds)\n"
                 "  --seconds S     stop after S seconds\n"
                 "  --seed S        the run's seed (default 1)\n"
                 "  --first N       the first iteration number; with --iterations 1 replays one input\n"
                 "  --timeout S     one input running longer than S seconds is a hang (default 120)\n"
                 "  --game DIR      the sample game folder (default ./game or ../game)\n"
                 "  --work DIR      the scratch folder (default a new folder under /tmp)\n",
                 program, what, program);
    std::exit(code);
}

}  // namespace

// Returns only usable options: a bad argument or an absent sample folder ends the process with
// code 2. On return game_dir is absolute and held an mdata entry when checked.
Options parse_options(int argc, char** argv, const char* program, const char* what) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Takes the argument after the option and moves i onto it, so the loop does not parse the
        // value as an option of its own.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) usage(program, what, 2);
            return argv[++i];
        };
        try {
            if (a == "--iterations")
                o.iterations = std::stoll(value());
            else if (a == "--seconds")
                o.seconds = std::stod(value());
            else if (a == "--seed")
                o.seed = std::stoull(value());
            else if (a == "--first")
                o.first = std::stoll(value());
            else if (a == "--timeout")
                o.timeout_seconds = std::stoi(value());
            else if (a == "--game")
                o.game_dir = value();
            else if (a == "--work")
                o.work_dir = value();
            else if (a == "--verbose")
                o.verbose = true;
            else if (a == "--help" || a == "-h")
                usage(program, what, 0);
            else
                usage(program, what, 2);
        } catch (const std::exception&) {
            // std::stoll and its relatives throw on text that is not a number and on values out of
            // range; both end in the usage text.
            usage(program, what, 2);
        }
    }
    // 100 inputs when no limit is given; a time limit alone runs until the time is up.
    if (o.iterations < 0) o.iterations = o.seconds > 0 ? 0 : 100;
    // An explicit 0 means no count limit, which without a time limit would never stop, so it falls
    // back to 100.
    if (o.iterations == 0 && o.seconds <= 0) o.iterations = 100;
    if (o.game_dir.empty()) {
        // These are tried relative to the folder the program was started in, and the first that
        // holds mdata is taken.
        for (const char* d : {"game", "../game", "build/game"}) {
            if (fs::exists(fs::path(d) / "mdata")) {
                o.game_dir = d;
                break;
            }
        }
    }
    if (o.game_dir.empty() || !fs::exists(fs::path(o.game_dir) / "mdata")) {
        std::fprintf(stderr, "%s: no sample game folder (build the game_folder target, or give --game)\n",
                     program);
        std::exit(2);
    }
    // Has to be absolute, since ScratchGame changes the current folder and uses this path as the
    // target of its links.
    o.game_dir = fs::absolute(o.game_dir).lexically_normal().string();
    return o;
}

// ---------------------------------------------------------------- random source

namespace {

// Advances x by a fixed step and returns a mixed copy of it. The caller's variable changes, so
// repeated calls give a sequence.
uint64_t splitmix64(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// k must lie between 1 and 63, because a shift by 64 is undefined; the callers pass 7 and 45.
uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

// Spreads one 64-bit seed over the four state words. splitmix64 maps different inputs to different
// outputs, so the words differ from each other and the state cannot be all zero, which next()
// could never leave.
Rng::Rng(uint64_t seed) {
    for (uint64_t& s : s_) s = splitmix64(seed);
}

// One step of xoshiro256**. The result and t are taken from s_[1] before it is updated, and the
// order of the xors matters. Any change here makes old seeds produce other inputs.
uint64_t Rng::next() {
    const uint64_t result = rotl(s_[1] * 5, 7) * 9;
    const uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 45);
    return result;
}

// ---------------------------------------------------------------- mutations

void write_le32(Bytes& bytes, size_t at, int32_t value) {
    // Shifting the unsigned copy gives the two's complement bytes: -2 is stored as FE FF FF FF.
    // Bytes that would fall past the end are dropped, so the buffer never grows.
    const uint32_t u = static_cast<uint32_t>(value);
    for (int i = 0; i < 4 && at + i < bytes.size(); ++i)
        bytes[at + i] = static_cast<unsigned char>(u >> (8 * i));
}

// Bytes past the end count as zero, so a position at or beyond the end reads as 0.
int32_t read_le32(const Bytes& bytes, size_t at) {
    uint32_t u = 0;
    for (int i = 0; i < 4 && at + i < bytes.size(); ++i) u |= static_cast<uint32_t>(bytes[at + i]) << (8 * i);
    return static_cast<int32_t>(u);
}

// Picks a value likely to sit on a limit: half the time from the fixed list, four times in ten
// from the table sizes, otherwise any integer. Without table sizes it draws only from the list.
int32_t interesting_int(Rng& rng, const FileShape& shape) {
    static const int32_t plain[] = {0,
                                    1,
                                    -1,
                                    2,
                                    3,
                                    7,
                                    10,
                                    99,
                                    100,
                                    101,
                                    127,
                                    128,
                                    255,
                                    256,
                                    999,
                                    1000,
                                    1001,
                                    9999,
                                    10000,
                                    32767,
                                    32768,
                                    65535,
                                    65536,
                                    99999,
                                    999999,
                                    1000000,
                                    9999999,
                                    99999999,
                                    100000000,
                                    999999999,
                                    INT_MAX,
                                    INT_MAX - 1,
                                    INT_MIN,
                                    INT_MIN + 1,
                                    -100,
                                    -1000000,
                                    16384,
                                    16385,
                                    16024097,
                                    INT_MAX / 100,
                                    INT_MAX / 1000};
    const int pick = static_cast<int>(rng.below(10));
    if (pick < 5 || shape.table_rows.empty()) return plain[rng.below(sizeof plain / sizeof plain[0])];
    if (pick < 9) {
        // An id at or just past the end of a table, as it stands or in a digit group.
        const int64_t rows = shape.table_rows[rng.below(shape.table_rows.size())];
        // For a table of 602 rows this gives 601, 602 or 603.
        const int64_t id = rows - 1 + static_cast<int64_t>(rng.below(3));  // last row, one past, two past
        static const int64_t scales[] = {1, 1, 100, 1000, 10000, 1000000};
        // The factor 1 stands in the list twice, so a third of the ids stay unscaled. The others
        // move into higher digits, with the low ones sometimes filled: 602 * 1000 + 45 = 602045.
        const int64_t v =
            id * scales[rng.below(6)] + (rng.chance(30) ? static_cast<int64_t>(rng.below(1000)) : 0);
        // The product is formed in 64 bits and then limited to the int32 range: 1048576 * 10000 is
        // 10485760000 and becomes INT_MAX.
        return static_cast<int32_t>(std::clamp<int64_t>(rng.chance(15) ? -v : v, INT_MIN, INT_MAX));
    }
    return rng.any_int();
}

namespace {

// A word position, more often one that holds something (most of a table file is zeros).
size_t pick_word(const Bytes& bytes, Rng& rng) {
    // The result is a byte offset, a multiple of four. A buffer shorter than one word gives 0.
    const size_t words = bytes.size() / 4;
    if (words == 0) return 0;
    // Kept as the fallback for when the search below is skipped or finds only zeros.
    size_t at = rng.below(words) * 4;
    if (rng.chance(75)) {
        // Random probes, limited to 64 so that a file full of zeros cannot hold up the run.
        for (int tries = 0; tries < 64; ++tries) {
            const size_t p = rng.below(words) * 4;
            if (read_le32(bytes, p) != 0) return p;
        }
    }
    return at;
}

void mutate_once(Bytes& b, Rng& rng, const FileShape& shape) {
    const int op = static_cast<int>(rng.below(100));
    // An earlier truncation in the same mutate call can leave nothing, and the operations below
    // need at least one byte to choose from. The buffer gets 1 to 64 random bytes instead.
    if (b.empty()) {
        b.resize(1 + rng.below(64));
        for (auto& c : b) c = static_cast<unsigned char>(rng.next());
        return;
    }
    // The bounds are cumulative, so each operation's share is the gap to the bound before it: 45
    // in 100 here, 10 for the nudge, 8 for the block copy.
    if (op < 45) {  // a word set to an interesting value
        size_t at = shape.word_aligned ? pick_word(b, rng) : rng.below(b.size());
        write_le32(b, at, interesting_int(rng, shape));
    } else if (op < 55) {  // a word nudged
        size_t at = shape.word_aligned ? pick_word(b, rng) : rng.below(b.size());
        // Shifts the value by -32 to +32. The sum is made in 64 bits and cut back to 32, so
        // INT_MAX plus 1 wraps to INT_MIN without signed overflow.
        const int64_t v = static_cast<int64_t>(read_le32(b, at)) + static_cast<int64_t>(rng.below(65)) - 32;
        write_le32(b, at, static_cast<int32_t>(static_cast<uint32_t>(v)));
    } else if (op < 65) {  // random bytes
        const size_t n = 1 + rng.below(16);
        const size_t at = rng.below(b.size());
        for (size_t i = 0; i < n && at + i < b.size(); ++i)
            b[at + i] = static_cast<unsigned char>(rng.next());
    } else if (op < 75) {  // bit flips
        const int n = 1 + static_cast<int>(rng.below(8));
        // The same bit can be drawn twice, in which case the flips cancel out.
        for (int i = 0; i < n; ++i) b[rng.below(b.size())] ^= static_cast<unsigned char>(1u << rng.below(8));
    } else if (op < 83) {  // a block copied over another (a row moved, duplicated ids)
        const size_t n = 1 + rng.below(std::min<size_t>(b.size(), 2048));
        // Both starts are at most size - n, so both blocks lie inside the buffer. They may
        // overlap, which is why memmove is used.
        const size_t from = rng.below(b.size() - n + 1), to = rng.below(b.size() - n + 1);
        std::memmove(&b[to], &b[from], n);
    } else if (op < 92) {  // truncation: anywhere, at a word boundary or to nothing
        // Always shorter than the buffer, so at least one byte goes.
        size_t len = rng.below(b.size());
        // Rounds down to a multiple of four: 13 becomes 12.
        if (rng.chance(40)) len &= ~size_t{3};
        if (rng.chance(5)) len = 0;
        b.resize(len);
    } else {  // extension with noise or with zeros
        // Mostly a short tail of up to 64 bytes, now and then one of up to 65536.
        const size_t n = 1 + rng.below(rng.chance(80) ? 64 : 65536);
        const bool noise = rng.chance(60);
        const size_t old = b.size();
        b.resize(old + n, 0);
        if (noise)
            for (size_t i = old; i < b.size(); ++i) b[i] = static_cast<unsigned char>(rng.next());
    }
}

}  // namespace

// Applies 1 to 12 operations to the same buffer, each working on what the one before left. Further
// ones are added by chance, so low counts are the most common.
void mutate(Bytes& bytes, Rng& rng, const FileShape& shape) {
    int n = 1;
    while (n < 12 && rng.chance(55)) ++n;
    for (int i = 0; i < n; ++i) mutate_once(bytes, rng, shape);
}

// ---------------------------------------------------------------- files

Bytes read_file(const std::string& path) {
    // A file that cannot be opened gives an empty buffer, which the caller cannot tell from an
    // empty file.
    std::ifstream f(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

// Opening follows symbolic links, so writing to a path that is still a link would change the
// sample file behind it. swap_in removes the link first for this reason.
void write_file(const std::string& path, const Bytes& bytes) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!f) {
        std::fprintf(stderr, "fuzz: cannot write %s\n", path.c_str());
        std::exit(2);
    }
}

// Builds the scratch tree. Folders in linked_by_file become real folders of single links, those in
// copied become full copies, and entries outside both lists are linked whole.
ScratchGame::ScratchGame(const Options& options, const std::vector<std::string>& linked_by_file,
                         const std::vector<std::string>& copied)
    : game_(options.game_dir), old_cwd_(fs::current_path().string()) {
    if (!options.work_dir.empty()) {
        root_ = fs::absolute(options.work_dir).string();
        // A folder given with --work is emptied here and deleted by the destructor, so it must not
        // hold anything worth keeping.
        fs::remove_all(root_);
        fs::create_directories(root_);
    } else {
        // Memory-backed when possible: the game's writes flush to the disk, which a disk
        // makes slow and a memory file system makes free.
        char tmpl[64];
        // mkdtemp replaces the XXXXXX in place, so tmpl holds the real folder name afterwards.
        std::snprintf(tmpl, sizeof tmpl, "%s/vellmora_fuzz_XXXXXX",
                      fs::is_directory("/dev/shm") ? "/dev/shm" : "/tmp");
        if (!::mkdtemp(tmpl)) {
            std::perror("fuzz: mkdtemp");
            std::exit(2);
        }
        root_ = tmpl;
    }
    auto listed = [](const std::vector<std::string>& v, const std::string& rel) {
        return std::find(v.begin(), v.end(), rel) != v.end();
    };
    // Requires a slash right after the prefix: gdata counts as a parent of gdata/x, but gd does
    // not. Listed paths therefore use forward slashes.
    auto is_prefix_of_listed = [](const std::vector<std::string>& v, const std::string& rel) {
        for (const auto& x : v)
            if (x.size() > rel.size() && x.compare(0, rel.size(), rel) == 0 && x[rel.size()] == '/')
                return true;
        return false;
    };
    // Walk the sample folder: link what nobody mutates or writes, recurse into folders that
    // hold a listed folder.
    std::function<void(const std::string&)> build = [&](const std::string& rel) {
        const fs::path src = rel.empty() ? fs::path(game_) : fs::path(game_) / rel;
        for (const auto& e : fs::directory_iterator(src)) {
            const std::string name = e.path().filename().string();
            const std::string sub = rel.empty() ? name : rel + "/" + name;
            const fs::path dst = fs::path(root_) / sub;
            if (e.is_directory() && listed(linked_by_file, sub)) {
                // The folder itself is real, so swap_in can replace one link inside it without
                // touching the sample.
                fs::create_directories(dst);
                for (const auto& f : fs::directory_iterator(e.path()))
                    fs::create_symlink(f.path(), dst / f.path().filename());
            } else if (e.is_directory() && listed(copied, sub)) {
                // Real copies, so writes to these files stay in the scratch folder.
                fs::copy(e.path(), dst, fs::copy_options::recursive);
            } else if (e.is_directory() &&
                       (is_prefix_of_listed(linked_by_file, sub) || is_prefix_of_listed(copied, sub))) {
                fs::create_directories(dst);
                build(sub);
            } else {
                fs::create_symlink(e.path(), dst);
            }
        }
    };
    build("");
    // Only now, with the tree complete, do relative paths lead into the scratch folder.
    fs::current_path(root_);
}

// Leaves the folder before deleting it. The error_code overloads keep filesystem errors from being
// thrown out of the destructor, and remove_all deletes links without following them.
ScratchGame::~ScratchGame() {
    restore();
    std::error_code ec;
    fs::current_path(old_cwd_, ec);
    fs::remove_all(root_, ec);
}

// Lists the sample folder, not the scratch one, so swapped files have no effect on it. The sort
// keeps an index drawn from the seed on the same file.
std::vector<std::string> ScratchGame::files_in(const std::string& folder) const {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(fs::path(game_) / folder))
        if (e.is_regular_file()) out.push_back(folder + "/" + e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

// Reads from the sample folder, so it gives the unmutated bytes even while a mutated file is
// swapped in. Each file is read once and then served from the cache.
const Bytes& ScratchGame::original(const std::string& rel) {
    for (const auto& [name, bytes] : cache_)
        if (name == rel) return bytes;
    cache_.emplace_back(rel, read_file((fs::path(game_) / rel).string()));
    return cache_.back().second;
}

// Removes the link and writes a regular file in its place. The parent must be a real folder in the
// scratch tree, as under linked_by_file; inside a folder linked whole, the removal would reach the
// sample's own file.
void ScratchGame::swap_in(const std::string& rel, const Bytes& bytes) {
    const fs::path dst = fs::path(root_) / rel;
    std::error_code ec;
    fs::remove(dst, ec);
    write_file(dst.string(), bytes);
    // Recorded once per file however often it is swapped, so restore handles it once.
    if (std::find(swapped_.begin(), swapped_.end(), rel) == swapped_.end()) swapped_.push_back(rel);
}

void ScratchGame::restore() {
    for (const auto& rel : swapped_) {
        const fs::path dst = fs::path(root_) / rel;
        std::error_code ec;
        fs::remove(dst, ec);
        fs::create_symlink(fs::path(game_) / rel, dst, ec);
    }
    // Makes a second call do nothing, which matters because the destructor calls restore again.
    swapped_.clear();
}

// The counterpart of restore for copied folders: it puts back a real copy, not a link. A file the
// sample does not have ends up absent.
void ScratchGame::reset_copy(const std::string& rel) {
    const fs::path dst = fs::path(root_) / rel;
    const fs::path src = fs::path(game_) / rel;
    std::error_code ec;
    fs::remove(dst, ec);
    if (fs::exists(src)) fs::copy_file(src, dst, ec);
}

// ---------------------------------------------------------------- the run loop

namespace {

// A signal handler receives only the signal number, so whatever the replay line needs is kept in
// globals.
const char* g_program = "fuzz";
uint64_t g_seed = 0;
long long g_iteration = -1;
char g_note[512] = "";

// Formats into a stack buffer and uses write() directly, since the interrupted code may hold the
// lock of a stdio stream.
void print_replay() {
    char line[1024];
    const int n = std::snprintf(line, sizeof line,
                                "\n%s: FINDING at seed %llu iteration %lld (%s)\n"
                                "replay: %s --seed %llu --first %lld --iterations 1\n",
                                g_program, static_cast<unsigned long long>(g_seed), g_iteration, g_note,
                                g_program, static_cast<unsigned long long>(g_seed), g_iteration);
    if (n > 0) {
        // snprintf returns the length it wanted, which can exceed the buffer, so the count is
        // limited to what was stored.
        ssize_t ignored = ::write(2, line, static_cast<size_t>(std::min<int>(n, sizeof line - 1)));
        (void)ignored;
    }
}

// A timeout ends with exit code 3. For other signals the default action is restored and the signal
// raised again, so the parent process sees the real cause of death.
void on_fatal_signal(int sig) {
    print_replay();
    if (sig == SIGALRM) {
        const char msg[] = "the input hung (ran past --timeout)\n";
        ssize_t ignored = ::write(2, msg, sizeof msg - 1);
        (void)ignored;
        ::_exit(3);
    }
    ::signal(sig, SIG_DFL);
    ::raise(sig);
}

}  // namespace

// Cuts the label to 511 characters. Call it before the risky work, or the replay line shows an
// empty label.
void note_input(const std::string& what) { std::snprintf(g_note, sizeof g_note, "%s", what.c_str()); }

// Returns 0 once a limit is reached. A finding does not come back through here, since the handlers
// end the process.
int run(const Options& options, const char* program, const std::function<void(Rng&, long long)>& one_input) {
    g_program = program;
    g_seed = options.seed;
#if defined(__SANITIZE_ADDRESS__)
    // The address sanitizer's findings end in the death callback, the undefined-behaviour
    // checker's in an abort (see sanitizer_options.cpp).
    __sanitizer_set_death_callback(print_replay);
    ::signal(SIGABRT, on_fatal_signal);
#else
    // Without the address sanitizer there is no death callback, so crashes are caught through
    // these signals.
    for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) ::signal(sig, on_fatal_signal);
#endif
    ::signal(SIGALRM, on_fatal_signal);

    using clock = std::chrono::steady_clock;
    const auto start = clock::now();
    long long done = 0;
    auto last_report = start;
    long long done_at_report = 0;
    // it numbers the inputs from options.first, while done counts those run here: --first 500
    // --iterations 1 runs input 500 only.
    for (long long it = options.first;; ++it) {
        if (options.iterations > 0 && done >= options.iterations) break;
        const double elapsed = std::chrono::duration<double>(clock::now() - start).count();
        // Checked only between inputs, so a run can exceed the limit by the length of one input.
        if (options.seconds > 0 && elapsed >= options.seconds) break;
        g_iteration = it;
        g_note[0] = 0;
        // Depends only on the seed and the iteration number, which is what makes a replay
        // possible. The multiplier for it is odd, so within a run different iterations get
        // different seeds.
        Rng rng(options.seed * 0x9E3779B97F4A7C15ull ^ static_cast<uint64_t>(it) * 0xD1B54A32D192ED03ull);
        ::alarm(static_cast<unsigned>(options.timeout_seconds));
        // The alarm is set anew for each input and cancelled after it, so the timeout covers this
        // call alone. A timeout of 0 sets no alarm.
        one_input(rng, it);
        ::alarm(0);
        ++done;
        if (options.verbose) std::fprintf(stderr, "%s: input %lld: %s\n", program, it, g_note);
        // A line a minute on long runs, so that a slowdown shows.
        const auto now = clock::now();
        // The rate covers only the stretch since the last report: 300 inputs in 75 s print as 240
        // a minute.
        const double since = std::chrono::duration<double>(now - last_report).count();
        if (since >= 60) {
            std::printf("%s: %lld inputs so far, %.0f a minute over the last %.0f s\n", program, done,
                        (done - done_at_report) * 60.0 / since, since);
            // Output to a file or pipe is buffered, and the line would otherwise appear much
            // later.
            std::fflush(stdout);
            last_report = now;
            done_at_report = done;
        }
    }
    const double seconds = std::chrono::duration<double>(clock::now() - start).count();
    std::printf("%s: %lld inputs in %.1f s (%.0f inputs a minute), seed %llu, no finding\n", program, done,
                seconds, seconds > 0 ? done * 60.0 / seconds : 0.0,
                static_cast<unsigned long long>(options.seed));
    return 0;
}

}  // namespace fuzz
