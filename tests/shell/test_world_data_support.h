// Small game folders for the data-file tests: a temporary working folder, files written
// into it, and a pump callback that confirms every notice the loaders show.
#pragma once

#include "support/temp_game_folder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <ctime>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "kit.h"
#include "kit_headless.h"

namespace data_test {

using TempGameFolder = test_support::TempGameFolder;

// Writes bytes to a path relative to the working folder ("/" separated), making folders.
inline void write_file(const std::string& relative, const void* data, std::size_t size) {
    std::filesystem::path p(relative);
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
    FILE* f = std::fopen(relative.c_str(), "wb");
    ASSERT_NE(f, nullptr) << relative;
    if (size > 0) std::fwrite(data, 1, size, f);
    std::fclose(f);
}

inline void write_ints(const std::string& relative, const std::vector<int>& ints) {
    write_file(relative, ints.data(), ints.size() * sizeof(int));
}

// An empty file: present, so no notice, but it fills nothing.
inline void write_empty(const std::string& relative) { write_file(relative, nullptr, 0); }

// Resets the headless kit and presses and releases RETURN on alternate frames, so every
// notice closes as soon as it listens.
inline void start_headless_confirming_notices() {
    headless::reset();
    headless::set_pump_callback([](int pump, int) { headless::set_key(KEY_INPUT_RETURN, pump % 2 == 0); });
}

// A 2 x 2 24-bit BMP picture.
inline std::vector<unsigned char> tiny_bmp() {
    std::vector<unsigned char> b(54 + 16, 0);
    auto put32 = [&](int at, unsigned v) {
        for (int i = 0; i < 4; ++i) b[at + i] = static_cast<unsigned char>(v >> (8 * i));
    };
    b[0] = 'B';
    b[1] = 'M';
    put32(2, static_cast<unsigned>(b.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, 2);
    put32(22, 2);
    b[26] = 1;
    b[28] = 24;
    put32(34, 16);
    for (int i = 54; i < static_cast<int>(b.size()); ++i) b[i] = 0x40;
    return b;
}

}  // namespace data_test
