#include "shell/data_files.h"

#include <bit>
#include <cstdio>
#include <cstring>

#include "kit.h"
#include "shell/boxes.h"

// The data and save files are raw dumps of the tables in little-endian 32-bit words; they
// are read and written as they are, which is right only on a little-endian machine.
static_assert(std::endian::native == std::endian::little, "the table files need a little-endian machine");

namespace {

int g_missing_file_count = 0;
char g_last_missing_notice[128] = "";

bool is_sjis_lead_byte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

}  // namespace

long read_data_file(const char* game_path, void* dest, std::size_t size) {
    FILE* file = kit_fopen(game_path, "rb");
    if (file == nullptr) return -1;
    // One block read; fread stops at the end of a short file and never writes past size.
    std::size_t got = std::fread(dest, 1, size, file);
    std::fclose(file);
    return static_cast<long>(got);
}

int load_data_file(const char* game_path, void* dest, std::size_t size, const char* notice) {
    if (read_data_file(game_path, dest, size) >= 0) return 1;
    ++g_missing_file_count;
    set_fixed_text(g_last_missing_notice, notice);
    show_notice(notice, 0);
    return 0;
}

void terminate_text_rows(char* rows, std::size_t row_count, std::size_t width) {
    if (width == 0) return;
    for (std::size_t r = 0; r < row_count; ++r) {
        char* text = rows + r * width;
        if (std::memchr(text, 0, width) != nullptr) continue;
        // Walk whole characters; stop where the next one would not leave room for the NUL.
        std::size_t i = 0;
        while (i < width - 1) {
            std::size_t step = is_sjis_lead_byte(static_cast<unsigned char>(text[i])) ? 2 : 1;
            if (i + step > width - 1) break;
            i += step;
        }
        text[i] = '\0';
    }
}

void set_fixed_text(char* dest, std::size_t width, const char* text) {
    if (width == 0) return;
    // Copy whole characters only, leaving room for the terminator.
    std::size_t len = 0;
    while (text[len] != '\0' && len < width - 1) {
        bool pair = is_sjis_lead_byte(static_cast<unsigned char>(text[len])) && text[len + 1] != '\0';
        std::size_t step = pair ? 2 : 1;
        if (len + step > width - 1) break;
        len += step;
    }
    std::memmove(dest, text, len);
    // The rest of the field is zeroed: a table is saved whole, and bytes a longer earlier text
    // left past the terminator would otherwise go into the save (two games alike in every
    // text would save differently).
    std::memset(dest + len, 0, width - len);
}

int missing_data_file_count() { return g_missing_file_count; }

const char* last_missing_data_file_notice() { return g_last_missing_notice; }
