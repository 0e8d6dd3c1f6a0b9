// LoadGraph on a damaged picture: a 480 x 360 24-bit BMP whose width field says 16,024,097.
// The header check refuses it before any decoding; reported as time per refusal. The same
// picture undamaged is loaded for comparison.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "kit.h"
#include "kit_headless.h"

namespace {

// Stores the lowest byte first, as BMP fields need: 54 becomes 54, 0, 0, 0. The vector must
// already reach at + 4 bytes, since nothing grows it here.
void put32(std::vector<unsigned char>& v, size_t at, uint32_t x) {
    for (int i = 0; i < 4; ++i) v[at + i] = static_cast<unsigned char>(x >> (8 * i));
}

// The buffer is sized from w, while stored_width goes into the header alone, so the two can
// disagree. The caller removes the file.
std::string write_bmp(const char* name, int w, int h, uint32_t stored_width) {
    // BMP rows are padded to a multiple of 4 bytes: 480 pixels need 1440 as they are, but 481
    // would go from 1443 to 1444.
    const int stride = (w * 3 + 3) & ~3;
    std::vector<unsigned char> v(static_cast<size_t>(54 + stride * h), 0x40);
    v[0] = 'B';
    v[1] = 'M';
    put32(v, 2, static_cast<uint32_t>(v.size()));
    put32(v, 6, 0);
    put32(v, 10, 54);
    put32(v, 14, 40);
    put32(v, 18, stored_width);
    put32(v, 22, static_cast<uint32_t>(h));
    v[26] = 1;
    v[27] = 0;
    v[28] = 24;
    v[29] = 0;
    // The buffer was filled with 0x40, so the remaining header fields, compression among them,
    // must be cleared to mean a plain uncompressed picture.
    for (size_t i = 30; i < 54; ++i) v[i] = 0;
    // The process id keeps benchmarks running at the same time from overwriting each other's file.
    const std::string path =
        (std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + "_" + name)).string();
    FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(v.data(), 1, v.size(), f);
    std::fclose(f);
    return path;
}

void BM_RefuseDamagedBmp(benchmark::State& state) {
    headless::reset();
    const std::string path = write_bmp("damaged.bmp", 480, 360, 16024097);
    for (auto _ : state) {
        if (LoadGraph(path.c_str()) != -1) state.SkipWithError("the damaged picture was accepted");
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_RefuseDamagedBmp)->Unit(benchmark::kMicrosecond);

void BM_LoadValidBmp(benchmark::State& state) {
    headless::reset();
    const std::string path = write_bmp("valid.bmp", 480, 360, 480);
    for (auto _ : state) {
        const int g = LoadGraph(path.c_str());
        if (g == -1) state.SkipWithError("the valid picture was refused");
        // Frees the picture in each round so that handles don't pile up; the reported time
        // therefore includes the deletion.
        DeleteGraph(g);
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_LoadValidBmp)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
