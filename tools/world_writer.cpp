// Writes the sample game folder: world 1, the master data, placeholder pictures, sound
// effects and music, the settings file and the empty registry and save folders.
//
//   world_writer <game folder> [--no-music]
#include <time.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "world/game_folder.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: world_writer <game folder> [--no-music]\n");
        return 2;
    }
    world_writer::GameFolderOptions options;
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "--no-music") == 0) options.music = false;
    }
    timespec start, end;
    clock_gettime(CLOCK_MONOTONIC, &start);
    world_writer::GameFolderResult result = world_writer::write_game_folder(argv[1], options);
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
