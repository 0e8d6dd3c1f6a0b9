/*
 * Fills the global tables of items, recipes, traits, arts and units from the files of the data
 * folder. ints_file and text_file describe each table as a MasterFile row, and load_master_data
 * walks these rows, loading one file after another. Text tables then get a second pass that ends
 * their rows with a NUL. A file that does not load is passed over and the rest still load.
 */
#include "shell/master_data.h"

#include <cstddef>
#include <cstdio>

#include "shell/data_files.h"
#include "state/government.h"
#include "state/items.h"
#include "state/master.h"

namespace {

// One master file: its name, its table and, for text tables, the width of a text row.
struct MasterFile {
    const char* name;
    void* table;
    // Size of the whole table in bytes, not a count of rows.
    std::size_t bytes;
    std::size_t text_width;  // 0 for tables of ints
};

// The sizes the files are written with; a table of another size would misread them.
static_assert(sizeof(g_item_types) == 84336);
// Only total sizes are checked here: two fields of equal size swapped inside a row still compile,
// yet would be read from each other's bytes.
static_assert(sizeof(g_item_type_names) == 16064);
static_assert(sizeof(g_item_type_descriptions) == 32128);
static_assert(sizeof(g_recipes) == 44176);
static_assert(sizeof(g_trait_types) == 35376);
static_assert(sizeof(g_trait_names) == 12864);
static_assert(sizeof(g_trait_descriptions) == 25728);
static_assert(sizeof(g_art_types) == 67536);
static_assert(sizeof(g_art_type_names) == 12864);
static_assert(sizeof(g_art_type_descriptions) == 25728);
static_assert(sizeof(g_unit_types) == 73216);
static_assert(sizeof(g_unit_type_names) == 11264);
static_assert(sizeof(g_unit_type_colours) == 22528);
static_assert(sizeof(g_unit_type_skills) == 30976);
static_assert(sizeof(g_spawn_tables) == 26576);
static_assert(sizeof(g_unit_type_abilities) == 143616);
static_assert(sizeof(g_unit_type_animations) == 146432);

// Takes the table by reference so that sizeof sees the full array; a pointer parameter would give
// the size of a pointer.
template <class Table>
MasterFile ints_file(const char* name, Table& table) {
    return {name, &table, sizeof table, 0};
}

// The row width W is deduced from the array type, so it cannot drift from the declaration, and a
// table that is not made of char rows does not compile.
template <std::size_t R, std::size_t W>
MasterFile text_file(const char* name, char (&table)[R][W]) {
    return {name, &table, sizeof table, W};
}

}  // namespace

void load_master_data() {
    const MasterFile files[] = {
        ints_file("adata00.dat", g_item_types),
        text_file("adata01.dat", g_item_type_names),
        text_file("adata02.dat", g_item_type_descriptions),
        ints_file("adata03.dat", g_recipes),
        ints_file("sdata00.dat", g_trait_types),
        text_file("sdata01.dat", g_trait_names),
        text_file("sdata02.dat", g_trait_descriptions),
        ints_file("wdata00.dat", g_art_types),
        text_file("wdata01.dat", g_art_type_names),
        text_file("wdata02.dat", g_art_type_descriptions),
        ints_file("endata00.dat", g_unit_types),
        text_file("endata01.dat", g_unit_type_names),
        ints_file("endata02.dat", g_unit_type_colours),
        ints_file("endata03.dat", g_unit_type_skills),
        ints_file("endata04.dat", g_spawn_tables),
        ints_file("endata05.dat", g_unit_type_abilities),
        ints_file("anip00.dat", g_unit_type_animations),
    };
    char path[64];
    char notice[64];
    for (const MasterFile& file : files) {
        std::snprintf(path, sizeof path, "data\\%s", file.name);
        std::snprintf(notice, sizeof notice, "%sがありません", file.name);
        // On failure the loop goes on to the next file, and the rows of this table are not
        // terminated here.
        if (!load_data_file(path, file.table, file.bytes, notice)) continue;
        // The names and descriptions are shown as NUL-terminated texts.
        if (file.text_width > 0) {
            // The division is exact because the size is rows times width: 3 rows of 64 bytes give
            // 192 / 64 = 3.
            terminate_text_rows(static_cast<char*>(file.table), file.bytes / file.text_width,
                                file.text_width);
        }
    }
}
