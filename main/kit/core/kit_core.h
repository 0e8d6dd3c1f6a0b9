// Internals shared by the kit back ends: the picture table, the draw state, the
// rasteriser, fonts, soft images, the random source and text conversion. Game code
// never includes this; it uses kit.h.
#pragma once

#include <cstdint>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "kit.h"

constexpr int KIT_SCREEN_W = 1024;
constexpr int KIT_SCREEN_H = 768;

// A pixel buffer (0x00RRGGBB, rows of `width` pixels) shared by a picture and every
// picture derived from it.
struct KitPixelsRecord {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> px;
};

// One picture or screen: a window (x, y, w, h) into a pixel buffer.
struct KitPictureRecord {
    std::shared_ptr<KitPixelsRecord> pixels;
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    bool screen = false;  // made by MakeScreen
};

// A drawable view: top-left pixel, row stride and size.
struct KitSurfaceView {
    uint32_t* px = nullptr;
    int stride = 0;
    int w = 0;
    int h = 0;
};

// ---- lifetime
void kit_core_reset();     // frees every handle, resets the draw state and clears the back screen
void kit_core_shutdown();  // reset plus closing the font library

// ---- pictures
KitPictureRecord* kit_picture(int graph);  // nullptr for 0, -1, deleted or unknown handles
int kit_add_picture(int width, int height, bool screen);
int kit_add_picture_pixels(int width, int height, const uint32_t* pixels);
// The limits of a picture read from a file: each side, the decoded pixels (64 MB), the file.
constexpr int64_t KIT_PICTURE_SIDE_MAX = 16384;
constexpr int64_t KIT_PICTURE_PIXELS_MAX = (64 << 20) / 4;
constexpr uint64_t KIT_PICTURE_FILE_MAX = 64u << 20;
// Whether a picture file may be decoded, judged from its first bytes (up to 64) and its size:
// a BMP or PNG whose sides and pixel count are within the limits, and for an uncompressed
// BMP, whose rows all lie inside the file.
bool kit_picture_header_acceptable(const unsigned char* head, size_t head_len, uint64_t file_size);
int kit_live_picture_count();
uint32_t* kit_back_pixels();            // 1024 x 768
KitSurfaceView kit_view_of(int graph);  // empty view for an invalid handle

// ---- keyboard: SDL scancode <-> the kit's key code; 0 when the key has no counterpart
int kit_key_code_of_scancode(int scancode);
int kit_scancode_of_key_code(int key_code);

// ---- random
void kit_queue_rand(int value);
void kit_clear_rand_queue();
void kit_log_rand_ranges(std::vector<int>* log);

// ---- text
// Shift-JIS (CP932) to UTF-8 and back. Invalid bytes become '?'.
std::string kit_sjis_to_utf8(const char* sjis, int length = -1);
std::string kit_utf8_to_sjis(const std::string& utf8);
// Byte length of the Shift-JIS character starting at s (1 or 2; 1 for a lone lead byte at the end).
inline int kit_sjis_char_len(const unsigned char* s) {
    unsigned char c = s[0];
    bool lead = (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
    return (lead && s[1] != 0) ? 2 : 1;
}
// Draws text in the entry style of KeyInputString with the default entry font (16 px).
int kit_entry_font();
bool kit_font_file_found();

// ---- text entry colours set by SetKeyInputStringColor
struct KitEntryColours {
    unsigned int normal = 0xFFFFFF;
    unsigned int normal_cursor = 0xFFFFFF;
    unsigned int select_back = 0x0000FF;
    unsigned int ime_text = 0xFFFFFF;
    unsigned int ime_text_back = 0x0000FF;  // box behind the text the input method composes
    unsigned int ime_cursor = 0xFFFFFF;
    unsigned int ime_underline = 0xFFFFFF;
    unsigned int ime_select_back = 0x0000FF;
};
extern KitEntryColours g_kit_entry_colours;
// Draws one frame of the text entry at (x, y) on the back screen in the entry colours:
// the text, then what the input method is composing (Shift-JIS) on its background box
// and underlined, then the cursor when cursor_on. Returns the pen's x after the text.
int kit_draw_text_entry(int x, int y, const char* text, const char* composing, bool cursor_on);

// ---- handle tables
// A handle packs a slot number (20 bits, plus one) and a reuse generation (10 bits), so
// it is always positive (never 0 or -1) and a deleted handle stays invalid while its
// slot is reused by later loads. Free slots are reused oldest first, and only once
// more than KIT_REUSE_DELAY of them wait, so a stale handle would have to outlive a
// great many deletions before its value could come back.
constexpr size_t KIT_REUSE_DELAY = 1024;

template <typename T>
struct KitHandleTable {
    struct Slot {
        T value{};
        uint16_t gen = 0;
        bool used = false;
    };
    std::vector<Slot> slots;
    std::vector<int> free_slots;  // used as a queue through free_head
    size_t free_head = 0;
    int live = 0;

    int add(T value) {
        int slot;
        if (free_slots.size() - free_head > KIT_REUSE_DELAY) {
            slot = free_slots[free_head++];
            if (free_head > 4096 && free_head * 2 > free_slots.size()) {
                free_slots.erase(free_slots.begin(), free_slots.begin() + static_cast<long>(free_head));
                free_head = 0;
            }
        } else {
            if (slots.size() >= 0xFFFFF) return -1;
            slot = static_cast<int>(slots.size());
            slots.emplace_back();
        }
        Slot& s = slots[static_cast<size_t>(slot)];
        s.value = std::move(value);
        s.gen = static_cast<uint16_t>(s.gen % 1023 + 1);
        s.used = true;
        ++live;
        return (static_cast<int>(s.gen) << 20) | (slot + 1);
    }
    T* get(int handle) {
        if (handle <= 0) return nullptr;
        int slot = (handle & 0xFFFFF) - 1;
        int gen = handle >> 20;
        if (slot < 0 || static_cast<size_t>(slot) >= slots.size()) return nullptr;
        Slot& s = slots[static_cast<size_t>(slot)];
        if (!s.used || s.gen != gen) return nullptr;
        return &s.value;
    }
    bool remove(int handle) {
        if (!get(handle)) return false;
        int slot = (handle & 0xFFFFF) - 1;
        Slot& s = slots[static_cast<size_t>(slot)];
        s.value = T{};
        s.used = false;
        free_slots.push_back(slot);
        --live;
        return true;
    }
    template <typename F>
    void for_each(F f) {
        for (size_t i = 0; i < slots.size(); ++i)
            if (slots[i].used)
                f((static_cast<int>(slots[i].gen) << 20) | static_cast<int>(i + 1), slots[i].value);
    }
    void clear() {
        // Generations survive a clear, so handles from before stay invalid.
        free_slots.clear();
        free_head = 0;
        for (size_t i = 0; i < slots.size(); ++i) {
            slots[i].value = T{};
            slots[i].used = false;
            free_slots.push_back(static_cast<int>(i));
        }
        live = 0;
    }
};

// Fills a SYSTEMTIME from a broken-down calendar time and its milliseconds.
inline void kit_fill_system_time(const std::tm& t, int milliseconds, SYSTEMTIME* out) {
    out->wYear = static_cast<uint16_t>(t.tm_year + 1900);
    out->wMonth = static_cast<uint16_t>(t.tm_mon + 1);
    out->wDayOfWeek = static_cast<uint16_t>(t.tm_wday);
    out->wDay = static_cast<uint16_t>(t.tm_mday);
    out->wHour = static_cast<uint16_t>(t.tm_hour);
    out->wMinute = static_cast<uint16_t>(t.tm_min);
    out->wSecond = static_cast<uint16_t>(t.tm_sec);
    out->wMilliseconds = static_cast<uint16_t>(milliseconds);
}
