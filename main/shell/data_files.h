// Reading the binary data files: raw little-endian table dumps read in one block.
#pragma once

#include <cstddef>
#include <cstring>
#include <type_traits>

// Reads at most `size` bytes of the file at `game_path` into `dest`, from its start.
// A shorter file fills only what it holds; the rest of `dest` is left as it was.
// Returns the number of bytes read, or -1 when the file does not open.
long read_data_file(const char* game_path, void* dest, std::size_t size);

// read_data_file, and when the file does not open shows `notice` (a modal notice over
// the running scene) and leaves `dest` as it was. Returns 1 when the file was read.
int load_data_file(const char* game_path, void* dest, std::size_t size, const char* notice);

// Makes sure every fixed-width text row of a table ends with a NUL inside its width.
// A row without one is cut at the last whole Shift-JIS character that leaves room
// for the terminator, so no half of a two-byte character is left behind.
void terminate_text_rows(char* rows, std::size_t row_count, std::size_t width);

template <std::size_t R, std::size_t W>
void terminate_text_rows(char (&rows)[R][W]) {
    terminate_text_rows(&rows[0][0], R, W);
}

// Copies `text` into a fixed-width field, cut to fit, NUL-terminated and zeroed to its end.
void set_fixed_text(char* dest, std::size_t width, const char* text);

template <std::size_t W>
void set_fixed_text(char (&dest)[W], const char* text) {
    set_fixed_text(dest, W, text);
}

// Missing-file notices given since the program started (the last one kept), so that
// start-up code and tests can tell whether a folder was complete.
int missing_data_file_count();
const char* last_missing_data_file_notice();

// Whole-int access to a table row, for the parts of the loaders that work on "the first
// N ints" of a row whatever the row's field names are. Indexes past the row are ignored.
template <class Row>
void zero_leading_ints(Row& row, int count) {
    static_assert(std::is_trivially_copyable_v<Row> && sizeof(Row) % sizeof(int) == 0);
    if (count <= 0) return;
    std::size_t bytes = static_cast<std::size_t>(count) * sizeof(int);
    if (bytes > sizeof(Row)) bytes = sizeof(Row);
    std::memset(static_cast<void*>(&row), 0, bytes);
}

template <class Row>
int get_row_int(const Row& row, int index) {
    static_assert(std::is_trivially_copyable_v<Row> && sizeof(Row) % sizeof(int) == 0);
    int value = 0;
    if (index >= 0 && static_cast<std::size_t>(index) < sizeof(Row) / sizeof(int)) {
        std::memcpy(&value, reinterpret_cast<const char*>(&row) + index * sizeof(int), sizeof(int));
    }
    return value;
}

template <class Row>
void set_row_int(Row& row, int index, int value) {
    static_assert(std::is_trivially_copyable_v<Row> && sizeof(Row) % sizeof(int) == 0);
    if (index >= 0 && static_cast<std::size_t>(index) < sizeof(Row) / sizeof(int)) {
        std::memcpy(reinterpret_cast<char*>(&row) + index * sizeof(int), &value, sizeof(int));
    }
}
