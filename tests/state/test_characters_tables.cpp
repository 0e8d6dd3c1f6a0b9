// The character tables: row and table sizes, copy_character and erase_character.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "characters/character_tables.h"
#include "kit_headless.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/items.h"
#include "state/map_objects.h"

namespace {

// Pins down the memory layout of the per-character tables, then runs copy_character and
// erase_character against them. The layout tests compare sizes, int positions and packed decimal
// groups with literal numbers. The copy and erase tests fill whole rows with a base plus the int's
// index, run one operation and read the rows back, so a value shows both which row and which int
// it came from. The tables are global and shared by the tests, so the fixtures clear the rows they
// use before and after each test. Item rows must be free before a copy, because equipment is
// duplicated into them.
struct SizeCase {
    const char* name;
    size_t actual;
    size_t expected;
};

TEST(StateCharacterTables, RecordAndTableSizesMatchTheFiles) {
    // The sizes are written out as numbers, so a field added to a record fails here even if the
    // code still compiles. Each per-character table is 3002 rows: g_characters is 3002 * 408 =
    // 1224816 bytes, and g_relations is 3002 * 3002 ints of 4 bytes = 36048016.
    const SizeCase cases[] = {
        {"CharacterRecord", sizeof(CharacterRecord), 408},
        {"CharacterGrowthRecord", sizeof(CharacterGrowthRecord), 408},
        {"CharacterStatsRecord", sizeof(CharacterStatsRecord), 288},
        {"CharacterItemsRecord", sizeof(CharacterItemsRecord), 968},
        {"PartyRecord", sizeof(PartyRecord), 108},
        {"FollowerListRecord", sizeof(FollowerListRecord), 96},
        {"CharacterOriginRecord", sizeof(CharacterOriginRecord), 288},
        {"g_characters (kdata00)", sizeof g_characters, 1224816},
        {"g_character_names (kdata01)", sizeof g_character_names, 96064},
        {"g_force_names (sedata00)", sizeof g_force_names, 96064},
        {"g_sprite_colours (kdata02)", sizeof g_sprite_colours, 192128},
        {"g_arts (kdata06)", sizeof g_arts, 16138752},
        {"g_art_names (kdata07)", sizeof g_art_names, 3074048},
        {"g_art_descriptions (kdata08)", sizeof g_art_descriptions, 6148096},
        {"g_traits (kdata09)", sizeof g_traits, 264176},
        {"g_character_growth (kdata11)", sizeof g_character_growth, 1224816},
        {"g_line_faces (kdata12)", sizeof g_line_faces, 1104736},
        {"g_character_lines (kdata13)", sizeof g_character_lines, 17675776},
        {"g_art_chains (kdata14)", sizeof g_art_chains, 1200800},
        {"g_relations (kdata15)", sizeof g_relations, 36048016},
        {"g_parties", sizeof g_parties, 3002u * 108},
        {"g_character_origins", sizeof g_character_origins, 3002u * 288},
        {"g_character_stats", sizeof g_character_stats, 3002u * 288},
        {"g_character_items", sizeof g_character_items, 3002u * 968},
        {"g_followers", sizeof g_followers, 3002u * 96},
        {"g_character_sprites", sizeof g_character_sprites, 3002u * 100},
        {"g_sprites_loaded", sizeof g_sprites_loaded, 3002u * 4},
    };
    for (const SizeCase& c : cases) EXPECT_EQ(c.actual, c.expected) << c.name;

    // The file list gives every table's row size; each equals the table's row.
    for (int i = 0; i < CHARACTER_TABLE_FILE_COUNT; ++i) {
        const CharacterTableFile& f = CHARACTER_TABLE_FILES[i];
        for (const SizeCase& c : cases) {
            // Case names carry the file name after a space, so the table name must be followed by
            // the end of the text or by a space. Without that second test, a table name that
            // begins a longer one would match both. A file is compared only if its table has a
            // case above, so a new table needs a case there.
            if (std::strncmp(c.name, f.table, std::strlen(f.table)) == 0 &&
                (c.name[std::strlen(f.table)] == '\0' || c.name[std::strlen(f.table)] == ' ')) {
                // Uses the literal size and not sizeof, so the row size in the file list is
                // checked independently of the struct. For g_characters that is 408 * 3002 =
                // 1224816.
                EXPECT_EQ(c.expected, static_cast<size_t>(f.row_bytes) * CHARACTER_ROWS) << f.table;
            }
        }
    }
}

TEST(StateCharacterTables, FieldOffsetsFollowTheIntNumbers) {
    // Each field receives its own int number and is read back by index, so a field that has moved
    // leaves a 0 or another field's number at the old index.
    CharacterRecord r{};
    r.map_object = 23;
    r.kind = 29;
    r.location = 32;
    r.battle_unit = 46;
    r.carried_item = 80;
    r.rank = 84;
    r.busy_countdown = 96;
    for (int i : {23, 29, 32, 46, 80, 84, 96}) EXPECT_EQ(r[i], i);
    CharacterItemsRecord items{};
    items.chest_object = 5;
    items.food_stock = 6;
    EXPECT_EQ(items[236], 5);
    EXPECT_EQ(items[233], 6);
}

TEST(StateCharacterTables, StatusCountersArePairsFromTheTop) {
    const int c = 2998;
    // Counters are packed four to an int as two-digit pairs, starting at int 50, which is
    // status[0]. Counter n sits in status[n / 4], in pair n % 4 counted from the top: 27 / 4 = 6
    // and 27 % 4 = 3, so it is the units pair of status[6].
    g_characters[c] = CharacterRecord{};
    set_character_status(c, 0, 12);    // int 50, top pair
    set_character_status(c, 3, 34);    // int 50, units pair
    set_character_status(c, 27, 56);   // int 56, units pair
    set_character_status(c, 29, 150);  // clamped to 99
    // Counter 0 gives 12 in the top pair and counter 3 gives 34 in the units pair, with the two
    // pairs between them left at 00: 12 00 00 34.
    EXPECT_EQ(g_characters[c].status[0], 12000034);
    EXPECT_EQ(g_characters[c].status[6], 56);
    EXPECT_EQ(get_character_status(c, 29), 99);
    // Counters 0 to 31 fill eight ints, so 32 is the first index past them. It reads as 0, and so
    // does a character row beyond the 3002 that exist.
    EXPECT_EQ(get_character_status(c, 32), 0);
    EXPECT_EQ(get_character_status(5000, 0), 0);
    g_characters[c] = CharacterRecord{};
}

TEST(StateCharacterTables, DigitGroupAccessors) {
    const int c = 2997;
    g_characters[c] = CharacterRecord{};
    // Splits as 25 | 080 | 001: age, life span and sex. Each sample int holds a different value in
    // every group that is read, so a getter that picks the wrong group fails.
    g_characters[c].age_sex = 25080001;
    // Splits into pairs as 01 | 02 | 00 | 03: race, name culture and disliked race.
    g_characters[c].race = 1020003;
    // Two four-digit halves, 1234 | 0056, each holding a character row: the master above and the
    // direct superior below.
    g_characters[c].superiors = 12340056;
    // Splits into pairs as 19 | 03 | 01 | 00: job, growth type and service flag.
    g_characters[c].job = 19030100;
    EXPECT_EQ(get_character_age(c), 25);
    EXPECT_EQ(get_character_life_span(c), 80);
    EXPECT_EQ(get_character_sex(c), 1);
    EXPECT_EQ(get_character_race(c), 1);
    EXPECT_EQ(get_character_name_culture(c), 2);
    EXPECT_EQ(get_character_disliked_race(c), 3);
    EXPECT_EQ(get_superiors_master(c), 1234);
    EXPECT_EQ(get_superiors_direct(c), 56);
    EXPECT_EQ(get_character_job(c), 19);
    EXPECT_EQ(get_character_growth_type(c), 3);
    EXPECT_EQ(get_character_service_flag(c), 1);
    // A negative row gives 0 and is not used as an index.
    EXPECT_EQ(get_superiors_master(-4), 0);
    // A relation cell is three groups of three digits, 500 | 002 | 005: affinity in the millions,
    // state in the thousands and kinship in the units. The three getters below must undo exactly
    // this packing.
    int cell = make_relation_cell(AFFINITY_NEUTRAL, FORCE_STATE_WAR, KIN_PAIR);
    EXPECT_EQ(cell, 500002005);
    EXPECT_EQ(relation_affinity(cell), 500);
    EXPECT_EQ(relation_state(cell), 2);
    EXPECT_EQ(relation_kin(cell), 5);
    g_characters[c] = CharacterRecord{};
}

// ---------------------------------------------------------------- copy and erase fixtures

// Clears one row of every per-character table.
void clear_character_row(int c) {
    g_characters[c] = CharacterRecord{};
    std::memset(g_character_names[c], 0, NAME_BYTES);
    std::memset(g_force_names[c], 0, NAME_BYTES);
    std::memset(g_sprite_colours[c], 0, sizeof g_sprite_colours[c]);
    std::memset(g_arts[c], 0, sizeof g_arts[c]);
    std::memset(g_art_names[c], 0, sizeof g_art_names[c]);
    std::memset(g_art_descriptions[c], 0, sizeof g_art_descriptions[c]);
    std::memset(g_traits[c], 0, sizeof g_traits[c]);
    g_character_growth[c] = CharacterGrowthRecord{};
    std::memset(g_line_faces[c], 0, sizeof g_line_faces[c]);
    std::memset(g_character_lines[c], 0, sizeof g_character_lines[c]);
    std::memset(g_art_chains[c], 0, sizeof g_art_chains[c]);
    // Clears what this character thinks of the others. The cells in other rows that refer to this
    // character are not touched.
    std::memset(g_relations[c], 0, sizeof g_relations[c]);
    g_parties[c] = PartyRecord{};
    g_character_origins[c] = CharacterOriginRecord{};
    g_character_stats[c] = CharacterStatsRecord{};
    g_character_items[c] = CharacterItemsRecord{};
    g_followers[c] = FollowerListRecord{};
    std::memset(g_character_sprites[c], 0, sizeof g_character_sprites[c]);
    g_sprites_loaded[c] = 0;
}

// Fills every int of a row of every table with base + index, and texts with a tag.
void fill_character_row(int c, int base) {
    // With base 100000, int 8 becomes 100008. Tests use bases far apart so that the ranges cannot
    // overlap. Relations, item records and sprites are not filled here; a test that needs them
    // sets them itself.
    for (int k = 0; k < CHARACTER_INT_COUNT; ++k) g_characters[c][k] = base + k;
    std::snprintf(g_character_names[c], NAME_BYTES, "name%d", base);
    std::snprintf(g_force_names[c], NAME_BYTES, "force%d", base);
    for (int k = 0; k < SPRITE_COLOUR_INTS; ++k) g_sprite_colours[c][k] = base + k;
    for (int s = 0; s < ART_SLOTS; ++s) {
        int* art = reinterpret_cast<int*>(&g_arts[c][s]);
        // Slots are 100 apart, so slot 3, int 5 with base 100000 holds 100305. The values stay
        // unique as long as a record has no more than 100 ints.
        for (int k = 0; k < ART_RECORD_INTS; ++k) art[k] = base + s * 100 + k;
        std::snprintf(g_art_names[c][s], ART_NAME_BYTES, "art%d_%d", base, s);
        std::snprintf(g_art_descriptions[c][s], ART_DESCRIPTION_BYTES, "desc%d_%d", base, s);
    }
    for (int k = 0; k < TRAIT_SLOT_INTS; ++k) g_traits[c][k] = base + k;
    for (int k = 0; k < 102; ++k) g_character_growth[c][k] = base + k;
    for (int k = 0; k < CHARACTER_LINE_COUNT; ++k) {
        g_line_faces[c][k] = base + k;
        std::snprintf(g_character_lines[c][k], CHARACTER_LINE_BYTES, "line%d_%d", base, k);
    }
    for (int k = 0; k < ART_CHAIN_INTS; ++k) g_art_chains[c][k] = base + k;
    for (int k = 0; k < 72; ++k) g_character_origins[c][k] = base + k;
    for (int k = 0; k < 72; ++k) g_character_stats[c][k] = base + k;
    for (int k = 0; k < 27; ++k) g_parties[c][k] = base + k;
    // The first 22 ints stay 0, so the list names no follower rows made up by the pattern. Only
    // the last two carry it, to show later that erasing stops at int 22.
    g_followers[c] = FollowerListRecord{};
    for (int k = 22; k < 24; ++k) g_followers[c][k] = base + k;
}

void clear_item_row(int item) {
    g_items[item] = ItemRecord{};
    // The type is zeroed by a direct write, so the freed row has to be reported as well. Keep the
    // two together when changing the fixtures.
    note_item_row_freed(item);
    std::memset(g_item_names[item], 0, ITEM_NAME_BYTES);
    std::memset(g_item_descriptions[item], 0, ITEM_DESCRIPTION_BYTES);
}

void make_item(int item, int type, int container, int owner, const char* name) {
    clear_item_row(item);
    int* v = reinterpret_cast<int*>(&g_items[item]);
    // Gives every int a known value first, and the three fields set below then override theirs.
    // Any other field can be recognised by its index: attack is int 5 and reads 7005.
    for (int k = 0; k < ITEM_RECORD_INTS; ++k) v[k] = 7000 + k;
    g_items[item].type = type;
    g_items[item].container = container;
    g_items[item].owner = owner;
    std::snprintf(g_item_names[item], ITEM_NAME_BYTES, "%s", name);
    std::snprintf(g_item_descriptions[item], ITEM_DESCRIPTION_BYTES, "%s desc", name);
}

class StateCharacterCopy : public ::testing::Test {
  protected:
    // Both rows are well inside the table and apart from each other, so source and target never
    // share a row.
    static constexpr int FROM = 610;
    static constexpr int TO = 620;
    void SetUp() override {
        headless::reset();
        for (int c : {FROM, TO}) clear_character_row(c);
        // Rows 1 to 40 are emptied so that the tests can predict which item rows the duplicates
        // take.
        for (int i = 1; i <= 40; ++i) clear_item_row(i);
        // A copy without a target row takes one from the generated characters, so the start of
        // that range must be free as well.
        for (int c = FIRST_GENERATED_CHARACTER; c < FIRST_GENERATED_CHARACTER + 5; ++c)
            clear_character_row(c);
    }
    void TearDown() override {
        for (int c : {FROM, TO}) clear_character_row(c);
        for (int i = 1; i <= 40; ++i) clear_item_row(i);
        for (int c = FIRST_GENERATED_CHARACTER; c < FIRST_GENERATED_CHARACTER + 5; ++c)
            clear_character_row(c);
    }
};

TEST_F(StateCharacterCopy, CopyReachesEveryTableExceptThePlaceOfTheSource) {
    fill_character_row(FROM, 100000);
    fill_character_row(TO, 500000);
    g_characters[FROM].equipment[0] = 0;
    // The pattern would put numbers such as 100035 in the equipment slots, which are not item rows
    // made by this test. Empty slots keep item duplication out of it.
    for (int s = 0; s < 9; ++s) g_characters[FROM].equipment[s] = 0;

    ASSERT_EQ(copy_character(TO, FROM), TO);

    const CharacterRecord& to = g_characters[TO];
    for (int k = 0; k < CHARACTER_INT_COUNT; ++k) {
        // These ints belong to the target row and must survive the copy. Among them are map_object
        // (23), kind (29), location (32) and battle_unit (46). Ints 50 to 55 hold status counters
        // 0 to 23, and from 100 on lie the two spare ints. A new field that describes where a
        // character is, and not who it is, belongs in this list.
        bool kept = k == 0 || k == 23 || k == 28 || k == 29 || k == 31 || k == 32 || k == 33 || k == 46 ||
                    (k >= 50 && k <= 55) || k >= 100;
        if (k >= 35 && k <= 43) continue;  // equipment: checked below
        EXPECT_EQ(to[k], (kept ? 500000 : 100000) + k) << "int " << k;
    }
    // The target held 500035 to 500043 here, so the zeros prove that the copy overwrites the slots
    // even when the source wears nothing.
    for (int s = 0; s < 9; ++s) EXPECT_EQ(to.equipment[s], 0);
    EXPECT_STREQ(g_character_names[TO], "name100000");
    EXPECT_STREQ(g_force_names[TO], "name100000");  // the force takes the character's own name
    // From here on each table is copied only up to a fixed count, and the ints after it keep the
    // target's 500000 pattern. Checking both sides of each limit catches a copy that stops early
    // as well as one that runs too far.
    for (int k = 0; k < SPRITE_COLOUR_INTS; ++k)
        EXPECT_EQ(g_sprite_colours[TO][k], (k < 14 ? 100000 : 500000) + k);
    for (int s = 0; s < ART_SLOTS; ++s) {
        const int* art = reinterpret_cast<const int*>(&g_arts[TO][s]);
        // Two limits apply at once: only slots 0 to 29 are copied, and within them only ints 0 to
        // 39. Slot 2, int 39 therefore reads 100239, while int 40 of the same slot still reads
        // 500240.
        int base = s < 30 ? 100000 : 500000;
        for (int k = 0; k < ART_RECORD_INTS; ++k)
            EXPECT_EQ(art[k], (k < 40 ? base : 500000) + s * 100 + k) << "slot " << s << " int " << k;
        EXPECT_EQ(std::string(g_art_names[TO][s]), "art" + std::to_string(base) + "_" + std::to_string(s));
        EXPECT_EQ(std::string(g_art_descriptions[TO][s]),
                  "desc" + std::to_string(base) + "_" + std::to_string(s));
    }
    for (int k = 0; k < TRAIT_SLOT_INTS; ++k) EXPECT_EQ(g_traits[TO][k], (k < 20 ? 100000 : 500000) + k);
    for (int k = 0; k < 102; ++k) EXPECT_EQ(g_character_growth[TO][k], (k < 100 ? 100000 : 500000) + k);
    // The copy takes 60 ints of the stats, fewer than the 70 that erase_character clears, so the
    // two limits must not be merged.
    for (int k = 0; k < 72; ++k) EXPECT_EQ(g_character_stats[TO][k], (k < 60 ? 100000 : 500000) + k);
    for (int k = 0; k < 72; ++k) EXPECT_EQ(g_character_origins[TO][k], (k < 70 ? 100000 : 500000) + k);
    for (int k = 0; k < CHARACTER_LINE_COUNT; ++k) {
        int base = k < 90 ? 100000 : 500000;
        EXPECT_EQ(g_line_faces[TO][k], base + k);
        EXPECT_EQ(std::string(g_character_lines[TO][k]),
                  "line" + std::to_string(base) + "_" + std::to_string(k));
    }
    // Not copied: parties, art chains and relations stay the row's own.
    for (int k = 0; k < 27; ++k) EXPECT_EQ(g_parties[TO][k], 500000 + k);
    for (int k = 0; k < ART_CHAIN_INTS; ++k) EXPECT_EQ(g_art_chains[TO][k], 500000 + k);
    // The source is untouched.
    for (int k = 0; k < CHARACTER_INT_COUNT; ++k) {
        // The source's equipment was set to 0 above and no longer follows the pattern.
        if (k >= 35 && k <= 43) continue;
        EXPECT_EQ(g_characters[FROM][k], 100000 + k);
    }
}

TEST_F(StateCharacterCopy, EquipmentIsDuplicatedIntoFreeItemRowsOwnedByTheCopy) {
    fill_character_row(FROM, 100000);
    for (int s = 0; s < 9; ++s) g_characters[FROM].equipment[s] = 0;
    // The container splits into pairs as 01 | 05 | 00 | 00, with the settled flag as the second
    // pair. The shield below has no flag, so both forms are copied.
    make_item(30, 11, 1050000, FROM, "sword");  // right hand; settled flag in the ten-thousands pair
    make_item(31, 3, 1000000, FROM, "shield");  // left hand
    g_characters[FROM].equipment[0] = 30;
    g_characters[FROM].equipment[1] = 31;
    // Rows 1 .. 29 are free, so the copies take rows 1 and 2.
    ASSERT_EQ(copy_character(TO, FROM), TO);
    EXPECT_EQ(g_characters[TO].equipment[0], 1);
    EXPECT_EQ(g_characters[TO].equipment[1], 2);
    EXPECT_EQ(g_items[1].type, 11);
    EXPECT_EQ(g_items[1].owner, TO);
    // Compares only the millions, so the check holds whatever becomes of the settled flag in the
    // digits below.
    EXPECT_EQ(g_items[1].container / 1000000, 1);
    EXPECT_EQ(g_items[1].attack, 7005);
    // The source holds 7040 in this int. The 0 is what SetUp left in row 1, so it shows that the
    // copy does not write there.
    EXPECT_EQ(g_items[1].reserved_40, 0);  // ints 40, 41 are not copied
    EXPECT_STREQ(g_item_names[1], "sword");
    EXPECT_STREQ(g_item_descriptions[2], "shield desc");
    // The source's items stay where they were.
    EXPECT_EQ(g_items[30].owner, FROM);
    EXPECT_EQ(g_characters[FROM].equipment[0], 30);
}

TEST_F(StateCharacterCopy, AFullItemTableLeavesTheRemainingSlotsEmpty) {
    fill_character_row(FROM, 100000);
    for (int s = 0; s < 9; ++s) g_characters[FROM].equipment[s] = 0;
    make_item(30, 11, 1000000, FROM, "sword");
    make_item(31, 3, 1000000, FROM, "shield");
    g_characters[FROM].equipment[0] = 30;
    g_characters[FROM].equipment[1] = 31;
    // Only row 5 is free.
    std::vector<int> saved(ITEM_ROWS);
    for (int i = 0; i < ITEM_ROWS; ++i) {
        saved[i] = g_items[i].type;
        // A type of 0 marks a free row, so any other value makes it look taken. Row 0 is left
        // alone because item numbers start at 1; 0 in a slot means empty.
        if (i >= 1 && g_items[i].type == 0) g_items[i].type = 999;
    }
    g_items[5].type = 0;
    note_item_row_freed(5);
    // Filled after the table is blocked, so the target's slots start out nonzero and each 0
    // expected below must have been written by the copy.
    fill_character_row(TO, 500000);
    ASSERT_EQ(copy_character(TO, FROM), TO);
    // Slots are served in order, so the sword in slot 0 gets the only free row and the shield in
    // slot 1 gets none. The copy as a whole still succeeds and returns its row.
    EXPECT_EQ(g_characters[TO].equipment[0], 5);
    EXPECT_EQ(g_characters[TO].equipment[1], 0);
    for (int s = 2; s < 9; ++s) EXPECT_EQ(g_characters[TO].equipment[s], 0);
    for (int i = 0; i < ITEM_ROWS; ++i) {
        // Only rows still marked 999 are put back. Row 5 now holds the copied sword and is emptied
        // by TearDown, which clears rows 1 to 40.
        if (g_items[i].type == 999) g_items[i].type = saved[i];
    }
}

TEST_F(StateCharacterCopy, NoSourceOrNoRowGivesZeroAndChangesNothing) {
    fill_character_row(TO, 500000);
    // Source rows 0, -3 and 4000 are all refused. The second call also has no target, and must
    // return 0 and not a newly allocated row.
    EXPECT_EQ(copy_character(TO, 0), 0);
    EXPECT_EQ(copy_character(0, -3), 0);
    EXPECT_EQ(copy_character(TO, 4000), 0);
    // Level is int 8, so 500008 shows that the target still has its own pattern after the three
    // refused calls.
    EXPECT_EQ(g_characters[TO].level, 500008);
    EXPECT_STREQ(g_character_names[TO], "name500000");
}

TEST_F(StateCharacterCopy, ARowBelowOneIsTakenFromTheAllocator) {
    fill_character_row(FROM, 100000);
    for (int s = 0; s < 9; ++s) g_characters[FROM].equipment[s] = 0;
    // Rows 500 and 501 are in use, 502 is free.
    g_characters[500].state = 1;
    g_characters[501].state = 1;
    int row = copy_character(0, FROM);
    EXPECT_EQ(row, 502);
    EXPECT_EQ(g_characters[502].state, 0);  // the caller sets the state
    EXPECT_EQ(g_characters[502].level, 100008);
}

// ---------------------------------------------------------------- erase

class StateCharacterErase : public ::testing::Test {
  protected:
    // LEADER and OTHER are the rows directly after and before this one, so a clear that runs over
    // either end of the row damages a row that the tests inspect.
    static constexpr int C = 700;
    static constexpr int LEADER = 701;
    static constexpr int OTHER = 699;
    static constexpr int INTERIOR = 5;
    // Lies inside the territory rows 50 to 299, so this place takes part in both the lord check
    // and the ruler check.
    static constexpr int HOME_PLACE = 60;
    static constexpr int WALKER = 1234;
    static constexpr int CHEST = 1300;
    static constexpr int BED = 1301;

    void SetUp() override {
        headless::reset();
        for (int c : {C, LEADER, OTHER}) clear_character_row(c);
        for (int i = 1; i <= 40; ++i) clear_item_row(i);
        // Erasing looks for the character as ruler across many places, so all rows are emptied,
        // not only those a test sets.
        for (int p = 0; p < AREA_PLACE_ROWS; ++p) g_area_places[p] = PlaceRecord{};
        g_interiors[INTERIOR] = PlaceRecord{};
        for (int r : {WALKER, CHEST, BED}) g_map_objects[r] = MapObjectRecord{};
    }
    // Starting and ending with the same clearing keeps the shared tables clean for later tests,
    // whichever fixture they use.
    void TearDown() override { SetUp(); }
};

TEST_F(StateCharacterErase, ErasedRowIsFreeAndEveryTableIsCleared) {
    fill_character_row(C, 100000);
    fill_character_row(OTHER, 300000);
    g_characters[C].state = 1;
    g_characters[C].job = JOB_MONARCH * 1000000;
    g_characters[C].party = LEADER;
    // Gives 10050033: the interior prefix 10000000, interior row 5 and cell 33. Erasing follows
    // this number to the interior, and from there through parent to the place, to remove the
    // character as ruler and lord.
    g_characters[C].home = 10000000 + INTERIOR * 10000 + 33;
    g_characters[C].map_object = WALKER;
    // Zeroed because the pattern value 100080 would be read as an item number.
    g_characters[C].carried_item = 0;
    for (int s = 0; s < 9; ++s) g_characters[C].equipment[s] = 0;
    g_interiors[INTERIOR].parent = HOME_PLACE;
    g_interiors[INTERIOR].ruler = C;
    g_interiors[INTERIOR].lord = C;
    g_area_places[HOME_PLACE].lord = C;
    // 50 and 299 are the ends of the territory range and 300 is the first row after it, so an
    // off-by-one in either direction shows up.
    for (int p : {50, HOME_PLACE, 120, 299, 300}) g_area_places[p].ruler = C;
    g_area_places[121].ruler = OTHER;

    // Views the map object as plain ints, so the checks after the erase can tell the ten that are
    // reset from those that are kept.
    int* w = reinterpret_cast<int*>(&g_map_objects[WALKER]);
    for (int k = 0; k < 12; ++k) w[k] = 4000 + k;
    g_map_objects[CHEST].link = C;
    g_map_objects[BED].link = C;
    // Chest and bed are linked both ways: the character's records name the map objects, and the
    // link of each object names the character. Erasing has to cut the objects' side too.
    g_character_items[C].chest_object = CHEST;
    g_character_items[C][240] = 55;
    g_character_stats[C].bed = BED;

    // One own item, listed and equipped.
    make_item(3, 11, 1000000, C, "sword");
    // The same item is both in the own list and equipped, so the erase meets row 3 by two paths
    // and must leave it freed.
    g_character_items[C].own[0] = 3;
    g_character_items[C].own_count = 1;
    g_characters[C].equipment[0] = 3;

    // The leader's list holds the character between two others.
    g_parties[LEADER].members[0] = LEADER;
    g_parties[LEADER].members[1] = C;
    g_parties[LEADER].members[2] = 702;
    g_parties[LEADER].count = 3;

    // Others' views of the erased character stay.
    g_relations[OTHER][C] = 600000005;

    // Sprite frames loaded.
    g_sprites_loaded[C] = 1;
    for (int f = 0; f < 23; ++f) g_character_sprites[C][f] = headless::make_test_graph(4, 4, 0xffffff);
    // Counted after the 23 frames are created, so the final check can expect exactly 23 fewer.
    int live_before = headless::live_graph_count();

    erase_character(C);

    const CharacterRecord& ch = g_characters[C];
    // Ints 0 to 99 are cleared, while 100 and 101 keep their pattern. The same scheme holds for
    // the tables below: each has a cleared part and a few ints at the end that erasing must leave
    // alone.
    for (int k = 0; k < 100; ++k) EXPECT_EQ(ch[k], 0) << "int " << k;
    EXPECT_EQ(ch[100], 100100);
    EXPECT_EQ(ch[101], 100101);
    EXPECT_TRUE(is_character_row_free(C));
    // An erased row gets the fixed marker texts, not empty strings, in its names, arts and lines.
    EXPECT_STREQ(g_character_names[C], ERASED_CHARACTER_NAME);
    EXPECT_STREQ(g_force_names[C], ERASED_CHARACTER_NAME);
    for (int k = 0; k < 14; ++k) EXPECT_EQ(g_sprite_colours[C][k], 0);
    EXPECT_EQ(g_sprite_colours[C][14], 100014);
    for (int s = 0; s < 30; ++s) {
        EXPECT_STREQ(g_art_names[C][s], ERASED_ART_NAME);
        EXPECT_STREQ(g_art_descriptions[C][s], ERASED_LONG_TEXT);
        EXPECT_EQ(g_arts[C][s].art_type, 0);
        EXPECT_EQ(g_arts[C][s].level_uses, 0);
        EXPECT_EQ(g_arts[C][s].reserved_36[4], 100000 + s * 100 + 40);  // int 40 kept
    }
    EXPECT_STREQ(g_art_names[C][30], "art100000_30");
    for (int k = 0; k < 20; ++k) EXPECT_EQ(g_traits[C][k], 0);
    EXPECT_EQ(g_traits[C][20], 100020);
    for (int k = 0; k < 100; ++k) EXPECT_EQ(g_character_growth[C][k], 0);
    EXPECT_EQ(g_character_growth[C][100], 100100);
    for (int k = 0; k < 70; ++k) EXPECT_EQ(g_character_stats[C][k], 0);
    EXPECT_EQ(g_character_stats[C][70], 100070);
    for (int k = 0; k < 90; ++k) {
        EXPECT_STREQ(g_character_lines[C][k], ERASED_LONG_TEXT);
        EXPECT_EQ(g_line_faces[C][k], 0);
    }
    EXPECT_EQ(g_line_faces[C][90], 100090);
    for (int r = 0; r < 10; ++r) {
        for (int k = 0; k < 10; ++k) {
            // A row of chains is read as a 10 by 10 grid of which only the upper left 8 by 8 is
            // cleared. Row 0, column 7 becomes 0, while column 8 keeps 100008 and row 8, column 0
            // keeps 100080.
            bool cleared = r < 8 && k < 8;
            EXPECT_EQ(g_art_chains[C][r * 10 + k], cleared ? 0 : 100000 + r * 10 + k);
        }
    }
    // ASSERT stops at the first wrong cell, where EXPECT could report 3002 of them.
    for (int k = 0; k <= CHARACTER_LAST; ++k) ASSERT_EQ(g_relations[C][k], 0);
    EXPECT_EQ(g_relations[OTHER][C], 600000005);
    for (int k = 0; k < 25; ++k) EXPECT_EQ(g_parties[C][k], 0);
    EXPECT_EQ(g_parties[C][25], 100025);
    for (int k = 0; k < 22; ++k) EXPECT_EQ(g_followers[C][k], 0);
    EXPECT_EQ(g_followers[C][22], 100022);
    for (int k = 0; k < 240; ++k) ASSERT_EQ(g_character_items[C][k], 0);

    // References held elsewhere.
    EXPECT_EQ(g_items[3].type, 0);
    EXPECT_EQ(g_map_objects[CHEST].link, 0);
    EXPECT_EQ(g_map_objects[BED].link, 0);
    // The walker's row is not simply zeroed: its code becomes 999000000 while ints 1 to 9 go to 0
    // and the rest stay.
    EXPECT_EQ(g_map_objects[WALKER].code, 999000000);
    for (int k = 1; k < 10; ++k) EXPECT_EQ(w[k], 0);
    EXPECT_EQ(w[10], 4010);
    EXPECT_EQ(g_interiors[INTERIOR].ruler, 0);
    EXPECT_EQ(g_interiors[INTERIOR].lord, 0);
    EXPECT_EQ(g_area_places[HOME_PLACE].lord, 0);
    for (int p : {50, HOME_PLACE, 120, 299}) EXPECT_EQ(g_area_places[p].ruler, 0) << p;
    EXPECT_EQ(g_area_places[300].ruler, C);  // a dungeon row is not a territory
    EXPECT_EQ(g_area_places[121].ruler, OTHER);
    // The leader's list keeps its other members in their slots.
    EXPECT_EQ(g_parties[LEADER].members[0], LEADER);
    // The slot becomes a hole and the members behind it do not move up, so code that walks the
    // list must skip zeros.
    EXPECT_EQ(g_parties[LEADER].members[1], 0);
    EXPECT_EQ(g_parties[LEADER].members[2], 702);
    // Sprites freed.
    EXPECT_EQ(g_sprites_loaded[C], 0);
    EXPECT_EQ(headless::live_graph_count(), live_before - 23);
}

TEST_F(StateCharacterErase, EraseTouchesNoOtherRow) {
    fill_character_row(C, 100000);
    fill_character_row(OTHER, 300000);
    fill_character_row(LEADER, 400000);
    g_characters[C].state = 1;
    // The character leads its own party, and every other reference is set to 0, so nothing outside
    // its row has a reason to change.
    g_characters[C].party = C;
    g_characters[C].home = 0;
    g_characters[C].map_object = 0;
    g_characters[C].carried_item = 0;
    g_character_stats[C].bed = 0;
    for (int s = 0; s < 9; ++s) g_characters[C].equipment[s] = 0;
    for (int k = 0; k < 72; ++k) g_character_stats[C][k] = 0;

    // The snapshots are taken after the fill and just before the erase, so any byte that differs
    // afterwards was changed by the erase.
    CharacterRecord other_before = g_characters[OTHER];
    CharacterRecord leader_before = g_characters[LEADER];
    std::vector<int> other_relations(g_relations[OTHER], g_relations[OTHER] + CHARACTER_ROWS);
    CharacterGrowthRecord growth_before = g_character_growth[LEADER];

    erase_character(C);

    EXPECT_EQ(std::memcmp(&g_characters[OTHER], &other_before, sizeof other_before), 0);
    EXPECT_EQ(std::memcmp(&g_characters[LEADER], &leader_before, sizeof leader_before), 0);
    EXPECT_EQ(std::memcmp(&g_character_growth[LEADER], &growth_before, sizeof growth_before), 0);
    EXPECT_TRUE(std::equal(other_relations.begin(), other_relations.end(), g_relations[OTHER]));
    EXPECT_STREQ(g_character_names[OTHER], "name300000");
    EXPECT_STREQ(g_character_lines[LEADER][5], "line400000_5");
}

TEST_F(StateCharacterErase, StoredRowsOutsideTheirTablesAreIgnored) {
    // Each reference gets a number that its table cannot hold: too large, or negative as with the
    // chest. Erasing must check the range before it follows one, and still clear the row.
    g_characters[C].state = 1;
    g_characters[C].party = 999999;
    g_characters[C].map_object = 90000000;
    g_characters[C].home = 10000000 + 9999 * 10000;  // interior row 9999
    g_character_items[C].chest_object = -5;
    g_character_stats[C].bed = 123456789;
    g_character_items[C].own[0] = 5000000;
    g_followers[C][0] = 0;
    erase_character(C);
    EXPECT_EQ(g_characters[C].state, 0);
    // -1 and 3002 are the nearest numbers outside rows 0 to 3001. Nothing is compared afterwards;
    // the calls only have to return.
    erase_character(-1);
    erase_character(CHARACTER_ROWS);
}

TEST_F(StateCharacterErase, ErasingAFreeRowClearsItAgain) {
    // SetUp leaves the row free, so even the first call works on a free row, and the second shows
    // that repeating it gives the same result.
    erase_character(C);
    erase_character(C);
    EXPECT_TRUE(is_character_row_free(C));
    EXPECT_STREQ(g_character_names[C], ERASED_CHARACTER_NAME);
}

}  // namespace
