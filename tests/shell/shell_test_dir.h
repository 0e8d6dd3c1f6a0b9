// A temporary working folder for tests of the shell that read and write game files.
#pragma once

#include "support/temp_game_folder.h"

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace shell_test {

using ScopedGameFolder = test_support::TempGameFolder;

// Missing parent folders are created first, because an ofstream does not make them. Opening
// without the append flag replaces what an existing file held.
inline void write_bytes(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::filesystem::path p(path);
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<unsigned char> words_to_bytes(const std::vector<int>& words) {
    std::vector<unsigned char> b;
    for (int w : words) {
        // Going through unsigned keeps the shifts well defined for negative words. The low byte
        // goes first, so 258 becomes 02 01 00 00.
        const unsigned u = static_cast<unsigned>(w);
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(u >> (8 * i)));
    }
    return b;
}

inline std::vector<unsigned char> read_bytes(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::vector<unsigned char>((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

// Reverses words_to_bytes for one word. w counts words, not bytes, so b needs at least 4 * w + 4
// bytes; the index is not checked.
inline int word_at(const std::vector<unsigned char>& b, int w) {
    unsigned u = 0;
    for (int i = 0; i < 4; ++i) u |= static_cast<unsigned>(b[4 * w + i]) << (8 * i);
    return static_cast<int>(u);
}

}  // namespace shell_test
