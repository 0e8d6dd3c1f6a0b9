// Small file helpers of the world writer: folders, raw table dumps, BMP and WAV files,
// and a fixed-seed random source so that every run writes the same bytes.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <string>
#include <vector>

namespace world_writer {

// Texts of blank rows, as the game's own resets write them.
inline constexpr const char* DASHES_8 = "－－－－－－－－";
inline constexpr const char* DASHES_10 = "－－－－－－－－－－";
inline constexpr const char* DASHES_30 = "－－－－－－－－－－－－－－－－－－－－－－－－－－－－－－";

// The writer's outcome: the first failure is kept, later writes still run.
struct WriteStatus {
    int failures = 0;
    std::string first_failure;
};
inline WriteStatus g_write_status;

inline void note_failure(const std::string& what) {
    if (g_write_status.failures++ == 0) g_write_status.first_failure = what;
}

inline std::string join_path(const std::string& root, const char* relative) {
    std::string path = root;
    if (!path.empty() && path.back() != '/') path += '/';
    path += relative;
    return path;
}

// Makes the folder and any missing folders above it.
inline void make_folder(const std::string& path) {
    for (std::size_t at = 1; at <= path.size(); ++at) {
        if (at < path.size() && path[at] != '/') continue;
        const std::string part = path.substr(0, at);
        struct stat st;
        if (stat(part.c_str(), &st) == 0) {
            if (!S_ISDIR(st.st_mode)) {
                note_failure("not a folder: " + part);
                return;
            }
            continue;
        }
        if (mkdir(part.c_str(), 0755) != 0) {
            note_failure("cannot create " + part);
            return;
        }
    }
}

inline bool file_exists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

// True when the file at `path` already holds exactly these bytes.
inline bool file_holds(const std::string& path, const void* data, std::size_t size) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return false;
    static std::vector<unsigned char> buffer(1 << 20);
    const unsigned char* want = static_cast<const unsigned char*>(data);
    std::size_t at = 0;
    bool same = true;
    while (same) {
        const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), f);
        if (got == 0) break;
        if (at + got > size || std::memcmp(buffer.data(), want + at, got) != 0) same = false;
        at += got;
    }
    std::fclose(f);
    return same && at == size;
}

// Writes the bytes as the whole file. A file that already holds them is left alone, so
// rewriting the game folder touches only what changed. The bytes go to "<path>.tmp" first
// and replace the file by a rename, so a program reading the folder meanwhile (a test run
// while the build rewrites the world) sees the old file or the new one, never a cut one.
inline void write_bytes(const std::string& path, const void* data, std::size_t size) {
    if (file_holds(path, data, size)) return;
    const std::string aside = path + ".tmp";
    FILE* f = std::fopen(aside.c_str(), "wb");
    if (f == nullptr) {
        note_failure("cannot write " + aside);
        return;
    }
    bool ok = !(size > 0 && std::fwrite(data, 1, size, f) != size);
    if (!ok) note_failure("short write " + aside);
    if (std::fclose(f) != 0) {
        note_failure("cannot close " + aside);
        ok = false;
    }
    if (ok && std::rename(aside.c_str(), path.c_str()) != 0) {
        note_failure("cannot replace " + path);
        ok = false;
    }
    if (!ok) std::remove(aside.c_str());
}

// A whole table, exactly as the loaders read it back (one block of sizeof table).
template <class Table>
void write_table(const std::string& folder, const char* name, const Table& table) {
    write_bytes(join_path(folder, name), &table, sizeof table);
}

// Zeroes a table. A table that is zero already (as every table is in a fresh process) is
// only read, so its pages are not all made private before the writer needs them.
template <class Table>
void clear_table(Table& table) {
    static const unsigned char zeros[1 << 16] = {};
    unsigned char* bytes = reinterpret_cast<unsigned char*>(&table);
    for (std::size_t at = 0; at < sizeof table; at += sizeof zeros) {
        const std::size_t n = sizeof table - at < sizeof zeros ? sizeof table - at : sizeof zeros;
        if (std::memcmp(bytes + at, zeros, n) != 0) std::memset(bytes + at, 0, n);
    }
}

// Copies `text` into a fixed-width text row, NUL-filled.
inline void put_text(char* row, std::size_t width, const char* text) {
    std::memset(row, 0, width);
    std::size_t n = std::strlen(text);
    if (n > width - 1) n = width - 1;
    std::memcpy(row, text, n);
}

template <std::size_t W>
void put_text(char (&row)[W], const char* text) {
    put_text(row, W, text);
}

// Every row of a text table set to `text`.
template <std::size_t R, std::size_t W>
void fill_text(char (&rows)[R][W], const char* text) {
    for (std::size_t r = 0; r < R; ++r) put_text(rows[r], W, text);
}

// ---------------------------------------------------------------- random source
// A small xorshift generator with a fixed seed; the game's GetRand is not used so that the
// written files never depend on the time or on what ran before.
struct FixedRandom {
    uint32_t state;
    explicit FixedRandom(uint32_t seed) : state(seed ? seed : 1u) {}
    uint32_t next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
    int below(int n) { return n <= 0 ? 0 : static_cast<int>(next() % static_cast<uint32_t>(n)); }
};

// ---------------------------------------------------------------- pictures
struct Rgb {
    uint8_t r, g, b;
};

// A 24-bit picture held top row first.
struct Picture {
    int w = 0, h = 0;
    std::vector<Rgb> px;
    Picture(int width, int height, Rgb fill = {0, 0, 0})
        : w(width), h(height), px(std::size_t(width) * height, fill) {}
    void set(int x, int y, Rgb c) {
        if (x >= 0 && y >= 0 && x < w && y < h) px[std::size_t(y) * w + x] = c;
    }
    void box(int x0, int y0, int bw, int bh, Rgb c) {
        for (int y = y0; y < y0 + bh; ++y)
            for (int x = x0; x < x0 + bw; ++x) set(x, y, c);
    }
    void frame(int x0, int y0, int bw, int bh, int t, Rgb c) {
        box(x0, y0, bw, t, c);
        box(x0, y0 + bh - t, bw, t, c);
        box(x0, y0, t, bh, c);
        box(x0 + bw - t, y0, t, bh, c);
    }
    void disc(int cx, int cy, int radius, Rgb c) {
        for (int y = cy - radius; y <= cy + radius; ++y)
            for (int x = cx - radius; x <= cx + radius; ++x)
                if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius) set(x, y, c);
    }
};

inline void put_le16(std::vector<uint8_t>& out, std::size_t at, uint32_t v) {
    out[at] = uint8_t(v);
    out[at + 1] = uint8_t(v >> 8);
}
inline void put_le32(std::vector<uint8_t>& out, std::size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + i] = uint8_t(v >> (8 * i));
}

inline std::vector<uint8_t> bmp_header(int w, int h, int bits, int palette_entries, std::size_t stride) {
    const std::size_t pixel_offset = 54 + std::size_t(palette_entries) * 4;
    const std::size_t total = pixel_offset + stride * h;
    std::vector<uint8_t> out(total, 0);
    out[0] = 'B';
    out[1] = 'M';
    put_le32(out, 2, uint32_t(total));
    put_le32(out, 10, uint32_t(pixel_offset));
    put_le32(out, 14, 40);
    put_le32(out, 18, uint32_t(w));
    put_le32(out, 22, uint32_t(h));  // bottom-up rows
    put_le16(out, 26, 1);
    put_le16(out, 28, uint32_t(bits));
    put_le32(out, 34, uint32_t(stride * h));
    put_le32(out, 38, 2835);
    put_le32(out, 42, 2835);
    put_le32(out, 46, uint32_t(palette_entries));
    return out;
}

inline void write_bmp24(const std::string& path, const Picture& p) {
    const std::size_t stride = (std::size_t(p.w) * 3 + 3) / 4 * 4;
    std::vector<uint8_t> out = bmp_header(p.w, p.h, 24, 0, stride);
    for (int y = 0; y < p.h; ++y) {
        uint8_t* row = &out[54 + stride * std::size_t(p.h - 1 - y)];
        for (int x = 0; x < p.w; ++x) {
            const Rgb& c = p.px[std::size_t(y) * p.w + x];
            row[x * 3] = c.b;
            row[x * 3 + 1] = c.g;
            row[x * 3 + 2] = c.r;
        }
    }
    write_bytes(path, out.data(), out.size());
}

// An 8-bit picture of palette codes with its 256-entry palette.
struct PalettePicture {
    int w, h;
    std::vector<uint8_t> codes;
    Rgb palette[256];
    PalettePicture(int width, int height, uint8_t fill)
        : w(width), h(height), codes(std::size_t(width) * height, fill) {
        for (Rgb& c : palette) c = {0, 0, 0};
    }
    void set(int x, int y, uint8_t code) {
        if (x >= 0 && y >= 0 && x < w && y < h) codes[std::size_t(y) * w + x] = code;
    }
    void box(int x0, int y0, int bw, int bh, uint8_t code) {
        for (int y = y0; y < y0 + bh; ++y)
            for (int x = x0; x < x0 + bw; ++x) set(x, y, code);
    }
};

inline void write_bmp8(const std::string& path, const PalettePicture& p) {
    const std::size_t stride = (std::size_t(p.w) + 3) / 4 * 4;
    std::vector<uint8_t> out = bmp_header(p.w, p.h, 8, 256, stride);
    for (int i = 0; i < 256; ++i) {
        out[54 + i * 4] = p.palette[i].b;
        out[54 + i * 4 + 1] = p.palette[i].g;
        out[54 + i * 4 + 2] = p.palette[i].r;
    }
    const std::size_t base = 54 + 256 * 4;
    for (int y = 0; y < p.h; ++y) {
        std::memcpy(&out[base + stride * std::size_t(p.h - 1 - y)], &p.codes[std::size_t(y) * p.w],
                    std::size_t(p.w));
    }
    write_bytes(path, out.data(), out.size());
}

// ---------------------------------------------------------------- sounds
// 16-bit mono PCM WAV of the given samples.
inline void write_wav(const std::string& path, const std::vector<int16_t>& samples, int rate) {
    const uint32_t data_bytes = uint32_t(samples.size() * 2);
    std::vector<uint8_t> out(44 + data_bytes, 0);
    std::memcpy(&out[0], "RIFF", 4);
    put_le32(out, 4, 36 + data_bytes);
    std::memcpy(&out[8], "WAVEfmt ", 8);
    put_le32(out, 16, 16);
    put_le16(out, 20, 1);
    put_le16(out, 22, 1);
    put_le32(out, 24, uint32_t(rate));
    put_le32(out, 28, uint32_t(rate * 2));
    put_le16(out, 32, 2);
    put_le16(out, 34, 16);
    std::memcpy(&out[36], "data", 4);
    put_le32(out, 40, data_bytes);
    std::memcpy(&out[44], samples.data(), data_bytes);
    write_bytes(path, out.data(), out.size());
}

// A sine tone with short fades at both ends, added into `samples` from `start`.
inline void add_tone(std::vector<int16_t>& samples, int rate, std::size_t start, double seconds, double hz,
                     double amplitude) {
    const std::size_t n = std::size_t(seconds * rate);
    const std::size_t fade = std::size_t(rate / 200);
    for (std::size_t i = 0; i < n && start + i < samples.size(); ++i) {
        double env = 1.0;
        if (i < fade) env = double(i) / fade;
        if (n - i < fade) env = double(n - i) / fade;
        double v = samples[start + i] + amplitude * env * std::sin(2.0 * M_PI * hz * double(i) / rate);
        if (v > 32767) v = 32767;
        if (v < -32768) v = -32768;
        samples[start + i] = int16_t(v);
    }
}

}  // namespace world_writer
