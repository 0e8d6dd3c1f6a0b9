// Writes the sample game folder: world 1, the master data, placeholder pictures, sound
// effects and music, the settings file and the empty registry and save folders.
//
//   world_writer <game folder> [--no-music] [--full [--share <game folder>]]
//
// --full writes the full-size world (tools/world/full_world.h) in place of the sample world;
// with --share, its pictures, sound effects and music are links to those of another game
// folder (written by the sample world's step) instead of copies.
#include <time.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "world/game_folder.h"

namespace {

// Links <root>/<name> to <shared>/<name> (relative to root's parent when shared is a sibling).
bool share_folder(const std::string& root, const std::string& shared, const char* name) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path link = fs::path(root) / name;
    const fs::path target = fs::relative(fs::absolute(fs::path(shared) / name), fs::absolute(root), ec);
    if (ec || !fs::exists(fs::path(shared) / name)) return false;
    if (fs::is_symlink(link, ec)) {
        if (fs::read_symlink(link, ec) == target) return true;
        fs::remove(link, ec);
    } else if (fs::exists(link, ec)) {
        fs::remove_all(link, ec);
    }
    fs::create_directory_symlink(target, link, ec);
    return !ec;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr,
                     "usage: world_writer <game folder> [--no-music] [--full [--share <game folder>]]\n");
        return 2;
    }
    world_writer::GameFolderOptions options;
    std::string shared;
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "--no-music") == 0) options.music = false;
        if (std::strcmp(argv[i], "--full") == 0) options.full = true;
        if (std::strcmp(argv[i], "--share") == 0 && i + 1 < argc) shared = argv[++i];
    }
    if (!shared.empty()) options.pictures = options.sounds = options.music = false;
    timespec start, end;
    clock_gettime(CLOCK_MONOTONIC, &start);
    world_writer::GameFolderResult result = world_writer::write_game_folder(argv[1], options);
    if (!shared.empty())
        for (const char* name : {"gdata", "se", "music"})
            if (!share_folder(argv[1], shared, name)) {
                ++result.failures;
                if (result.first_failure.empty()) result.first_failure = std::string("cannot share ") + name;
            }
    clock_gettime(CLOCK_MONOTONIC, &end);
    const double seconds = double(end.tv_sec - start.tv_sec) + double(end.tv_nsec - start.tv_nsec) / 1e9;
    if (result.failures > 0) {
        std::fprintf(stderr, "world_writer: %d failures, first: %s\n", result.failures,
                     result.first_failure.c_str());
        return 1;
    }
    std::printf("world_writer: wrote %s in %.2f s (%d music tracks)\n", argv[1], seconds,
                result.music_tracks);
    return 0;
}
