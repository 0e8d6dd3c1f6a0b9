// Support for the in-process mutation fuzz programs: options, a seeded random source, the
// mutations, a scratch copy of the game folder whose files can be swapped for mutated ones,
// and the run loop that reports what it did and how to replay a finding.
//
// Every input is made from (seed, iteration) alone, so an input that fails can be replayed
// on its own with --seed S --first N --iterations 1.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace fuzz {

using Bytes = std::vector<unsigned char>;

struct Options {
    long long iterations = -1;  // inputs to run (0: no limit, until --seconds; -1 not given)
    double seconds = 0;         // stop after this long (0: no limit)
    uint64_t seed = 1;
    long long first = 0;        // the first iteration number (for replays)
    int timeout_seconds = 120;  // one input taking longer counts as a hang
    std::string game_dir;       // the sample game folder (default: ./game, then ../game)
    std::string work_dir;       // the scratch folder (default: a new folder under /tmp)
    bool verbose = false;
};

// Reads the command line; prints the usage and exits on --help or a bad option.
Options parse_options(int argc, char** argv, const char* program, const char* what);

// xoshiro256** seeded through splitmix64.
class Rng {
  public:
    explicit Rng(uint64_t seed);
    uint64_t next();
    // Uniform in 0 .. n-1 (n > 0).
    uint64_t below(uint64_t n) { return n ? next() % n : 0; }
    bool chance(int percent) { return static_cast<int>(below(100)) < percent; }
    int32_t any_int() { return static_cast<int32_t>(static_cast<uint32_t>(next())); }

  private:
    uint64_t s_[4];
};

// What a file holds, so that the mutations can aim at it.
struct FileShape {
    int word_aligned = 1;             // the file is a table of 32-bit words
    std::vector<int32_t> table_rows;  // row counts of the tables the file's ids point into
};

// Interesting 32-bit values: 0, +-1, the int limits, digit-group boundaries, and ids just
// past each table (also in the digit groups the game packs ids into).
int32_t interesting_int(Rng& rng, const FileShape& shape);

// One to several mutations: words set to interesting values (mostly where the file holds
// something), random bytes, bit flips, a block copied over another, truncation, extension.
void mutate(Bytes& bytes, Rng& rng, const FileShape& shape);

void write_le32(Bytes& bytes, size_t at, int32_t value);
int32_t read_le32(const Bytes& bytes, size_t at);

Bytes read_file(const std::string& path);
void write_file(const std::string& path, const Bytes& bytes);

// A scratch game folder: every entry of the sample game folder linked in, except the
// folders named in `copied` (made as real folders whose files are copies: the game writes
// there) and `linked_by_file` (real folders whose files are linked one by one, so that
// one file can be swapped for a mutated one). The process moves into the scratch folder;
// the destructor moves back and removes it.
class ScratchGame {
  public:
    ScratchGame(const Options& options, const std::vector<std::string>& linked_by_file,
                const std::vector<std::string>& copied);
    ~ScratchGame();
    ScratchGame(const ScratchGame&) = delete;
    ScratchGame& operator=(const ScratchGame&) = delete;

    // Files of the sample folder `folder` (relative, forward slashes), sorted.
    std::vector<std::string> files_in(const std::string& folder) const;
    // The sample's bytes of `rel` (read once and kept).
    const Bytes& original(const std::string& rel);
    // Puts `bytes` in place of `rel` in the scratch folder; restore() undoes every swap.
    void swap_in(const std::string& rel, const Bytes& bytes);
    void restore();
    // Puts the sample's copy of `rel` back (for copied folders the game wrote to).
    void reset_copy(const std::string& rel);
    const std::string& root() const { return root_; }
    const std::string& game() const { return game_; }

  private:
    std::string game_, root_, old_cwd_;
    std::vector<std::string> swapped_;
    std::vector<std::pair<std::string, Bytes>> cache_;
};

// Runs `one_input(rng, iteration)` for each iteration, with a fresh generator per iteration.
// Prints the count, the rate and the time at the end; on a crash, a sanitizer report or a
// hang it prints the replay command first. Returns the exit code (0: no finding).
int run(const Options& options, const char* program, const std::function<void(Rng&, long long)>& one_input);

// The number of the input now running, and a note on it, for the failure report.
void note_input(const std::string& what);

}  // namespace fuzz
