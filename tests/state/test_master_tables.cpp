// The master tables kept with the characters: sizes equal the data files.
#include <gtest/gtest.h>

#include "state/master.h"

namespace {

TEST(StateMasterTables, TableSizesMatchTheDataFiles) {
    struct Case {
        const char* file;
        size_t actual;
        size_t expected;
    };
    // The expected sizes are literal byte counts, so a changed row count or field width fails
    // here: 35376 is 402 records of 88 bytes.
    const Case cases[] = {
        {"TraitTypeRecord", sizeof(TraitTypeRecord), 88},
        {"sdata00.dat", sizeof g_trait_types, 35376},
        {"sdata01.dat", sizeof g_trait_names, 12864},
        {"sdata02.dat", sizeof g_trait_descriptions, 25728},
        {"endata02.dat", sizeof g_unit_type_colours, 22528},
        {"endata03.dat", sizeof g_unit_type_skills, 30976},
        {"endata04.dat", sizeof g_spawn_tables, 26576},
        {"endata05.dat", sizeof g_unit_type_abilities, 143616},
    };
    // EXPECT lets the loop go on after a mismatch, so one run names every table that is off.
    for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected) << c.file;
}

// Each named field gets a different value, equal to its int index, so two swapped or shifted
// fields would fail when read back through the index operator.
TEST(StateMasterTables, TraitTypeFieldsAreTheirInts) {
    TraitTypeRecord t{};
    t.grade = 1;
    t.equip_rule = 2;
    t.category = 3;
    t.book_excluded = 4;
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(t[i], i);
}

}  // namespace
