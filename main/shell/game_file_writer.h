// The file writer (shell/file_writer.h) for game paths: backslash paths relative to the game
// folder ("favorite\\prefs.dat", "savedata\\save01\\cdata00.dat"), turned into native paths
// the way every file the game opens is. Missing folders are made by default: the game owns
// its favorite and save folders.
#pragma once

#include <cstddef>

#include "kit.h"
#include "shell/file_writer.h"

inline FileWriteResult begin_game_file(FileWriter& w, const char* game_path,
                                       int flags = FILE_WRITER_MAKE_FOLDERS) {
    char native[FILE_WRITER_PATH_MAX];
    kit_native_path(game_path, native, sizeof native);
    return file_writer_begin(w, native, flags);
}

inline FileWriteResult write_game_file(const char* game_path, const void* data, std::size_t size,
                                       int flags = FILE_WRITER_MAKE_FOLDERS) {
    char native[FILE_WRITER_PATH_MAX];
    kit_native_path(game_path, native, sizeof native);
    return write_whole_file(native, data, size, flags);
}
