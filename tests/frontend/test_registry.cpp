// The registry on small fixtures: the slot files and their swap, finding and registering
// characters, importing them with the growth allowance, damaged and hostile slot files,
// the one notice of a load, and the sheet's release of its scratch row.
#include <cstring>

#include "characters/character_tables.h"
#include "frontend/registered_screens.h"
#include "registry_fixture.h"
#include "shell/boxes.h"
#include "shell/data_files.h"
#include "shell/file_writer.h"

namespace {

using registry_test::answer_yes_always;
using registry_test::read_bytes;
using registry_test::RegistryTest;
using registry_test::slot_file;
using registry_test::write_raw;
namespace fs = std::filesystem;

// Walks from the highest row down and returns the first text that is not "0", so rows holding "0"
// count as unused. When no row has been written the result is an empty string, which fails a text
// comparison cleanly instead of passing a null pointer.
const char* last_log_line() {
    for (int row = MESSAGE_LOG_LINES - 1; row >= 0; --row)
        if (std::strcmp(g_message_log[row], "0") != 0) return g_message_log[row];
    return "";
}

// The fifteen files of a slot as bytes.
std::vector<std::vector<char>> slot_bytes(int slot) {
    // Returned by value, so a snapshot taken before an operation stays unchanged, and == on two
    // snapshots compares file count, sizes and contents at once.
    std::vector<std::vector<char>> files;
    for (int file = 0; file < REGISTRY_FILE_COUNT; ++file) files.push_back(read_bytes(slot_file(slot, file)));
    return files;
}

}  // namespace

TEST(RegistryLayout, FifteenFilesAtTheirSizesAndSlotPaths) {
    static RegisteredCharacterFolder f;
    // The sizes are the on-disk format: a field added to one of the records would shift what
    // existing slot files mean. They add up to the 12176 bytes checked below.
    const std::size_t sizes[REGISTRY_FILE_COUNT] = {48,   32,  168, 208,  88,   64,  256, 512,
                                                    1344, 384, 768, 2016, 5888, 368, 32};
    std::size_t total = 0;
    for (int file = 0; file < REGISTRY_FILE_COUNT; ++file) {
        EXPECT_EQ(registry_file_part(f, file).bytes, sizes[file]) << file;
        total += sizes[file];
    }
    EXPECT_EQ(total, 12176u);
    char path[96];
    // Slot numbers are padded to three digits and file numbers to two, so slot 7, file 0 gives
    // favorite007 and bkdata00. The suffix goes after the folder name, as in favorite042.new.
    registry_file_path(7, "", 0, path, sizeof path);
    EXPECT_STREQ(path, "favorite\\favorite007\\bkdata00.dat");
    registry_file_path(100, "", 14, path, sizeof path);
    EXPECT_STREQ(path, "favorite\\favorite100\\bkdata14.dat");
    registry_slot_folder(42, ".new", path, sizeof path);
    EXPECT_STREQ(path, "favorite\\favorite042.new");
}

TEST_F(RegistryTest, AskWritesTheSlotAsOneSetAndAFreshLoadFindsIt) {
    make_character(ROW);
    answer_yes_always();
    // Registering returns the slot used, here the first free one, and 0 when nothing was
    // registered.
    EXPECT_EQ(register_character(ROW, REGISTER_ASK), 1);
    EXPECT_STREQ(last_log_line(), "登録しました。");
    const std::size_t sizes[REGISTRY_FILE_COUNT] = {48,   32,  168, 208,  88,   64,  256, 512,
                                                    1344, 384, 768, 2016, 5888, 368, 32};
    for (int file = 0; file < REGISTRY_FILE_COUNT; ++file)
        EXPECT_EQ(fs::file_size(slot_file(1, file)), sizes[file]) << file;
    // Neither the .new nor the .old folder may remain beside the slot after a successful
    // registration.
    EXPECT_FALSE(fs::exists("favorite/favorite001.new"));
    EXPECT_FALSE(fs::exists("favorite/favorite001.old"));

    // The index entry and the core as written.
    RegistryIndexEntry entry{};
    // The temporary vector lives until the end of the statement, so its data pointer is valid
    // during the copy. File 0 carries the index entry, file 2 the core.
    std::memcpy(&entry, read_bytes(slot_file(1, 0)).data(), sizeof entry);
    EXPECT_EQ(entry.serial, 4711);
    EXPECT_EQ(entry.start_job, JOB_ADVENTURER * 1000000);
    EXPECT_EQ(entry.home, g_characters[ROW].home);
    RegisteredCharacterCore core{};
    std::memcpy(&core, read_bytes(slot_file(1, 2)).data(), sizeof core);
    // The first origin value packs the level in the millions and the job in the hundreds: level 12
    // gives 12000000 plus the job times 100.
    EXPECT_EQ(core.origin[0], 12 * 1000000 + JOB_ADVENTURER * 100);
    EXPECT_EQ(core.origin[5], 12011013);
    EXPECT_EQ(core.job, g_characters[ROW].job);
    EXPECT_EQ(core.portrait_scale, 95110000);
    // Only the first 160 bytes of an item record are kept.
    ItemRecord items[8];
    // File 8 holds eight item records, 1344 / 8 = 168 bytes each. Record 0 is the equipped item,
    // record 1 an empty equipment slot, which is stored with type 0.
    std::memcpy(items, read_bytes(slot_file(1, 8)).data(), sizeof items);
    EXPECT_EQ(items[0].type, 5);
    EXPECT_EQ(items[0].reserved_40, 0);
    EXPECT_EQ(items[1].type, 0);

    // Wiping the index in memory means the search below can succeed only through what was read
    // back from the files.
    std::memset(g_registry_index, 0, sizeof g_registry_index);
    load_registry_index();
    EXPECT_EQ(find_registry_entry(ROW), 1);

    // Registering again asks to overwrite and keeps the slot; the next one takes slot 2.
    EXPECT_EQ(register_character(ROW, REGISTER_ASK), 1);
    // A different serial makes a different identity, so this row does not match slot 1 and goes to
    // the next free slot.
    make_character(ROW + 1, 4712);
    EXPECT_EQ(register_character(ROW + 1, REGISTER_ASK), 2);
}

TEST_F(RegistryTest, DecliningUpdatingAndClearing) {
    make_character(ROW);
    // "いいえ": Right then Enter.
    headless::set_pump_callback([](int pump, int) {
        // Each key is down for a single pump, Right on 1 and Enter on 3, because the comparison
        // releases it on every other pump.
        headless::set_key(KEY_INPUT_RIGHT, pump == 1);
        headless::set_key(KEY_INPUT_RETURN, pump == 3);
    });
    // Taken while slot 1 is still blank, so the later comparisons with it prove both that nothing
    // was written and that clearing restores blank files.
    const auto before = slot_bytes(1);
    EXPECT_EQ(register_character(ROW, REGISTER_ASK), 0);
    EXPECT_EQ(slot_bytes(1), before);
    EXPECT_EQ(g_registry_index[1].serial, 0);

    // Not registered: update and clear do nothing.
    EXPECT_EQ(register_character(ROW, REGISTER_UPDATE), 0);
    EXPECT_EQ(register_character(ROW, REGISTER_CLEAR), 0);
    EXPECT_EQ(slot_bytes(1), before);

    answer_yes_always();
    ASSERT_EQ(register_character(ROW, REGISTER_ASK), 1);
    g_characters[ROW].level = 40;  // the record changes; the origins row is what is kept
    // The base HP of the origins row ends up in the second origin value of the core, so finding
    // 999 there shows that the update wrote from the origins.
    g_character_origins[ROW].base_hp = 999;
    EXPECT_EQ(register_character(ROW, REGISTER_UPDATE), 1);
    RegisteredCharacterCore core{};
    std::memcpy(&core, read_bytes(slot_file(1, 2)).data(), sizeof core);
    EXPECT_EQ(core.origin[1], 999);

    EXPECT_EQ(register_character(ROW, REGISTER_CLEAR), 1);
    // Clearing has to empty the index row in memory as well as the files; otherwise the slot would
    // still match the character until the next load.
    for (int k = 0; k < 10; ++k) EXPECT_EQ(get_row_int(g_registry_index[1], k), 0) << k;
    EXPECT_EQ(slot_bytes(1), before);  // blank files again
    EXPECT_EQ(find_registry_entry(ROW), 0);
}

TEST_F(RegistryTest, RefusalsFullRegistryZeroIdentityAndFailedWrite) {
    // An all-zero identity matches no slot (not even a free one) and is refused.
    clear_row(ROW);
    // The row is marked as in use while its four identity fields stay zero, so the zero identity
    // is what the refusal rests on.
    g_characters[ROW].state = 1;
    EXPECT_EQ(find_registry_entry(ROW), 0);
    EXPECT_EQ(register_character(ROW, REGISTER_ASK), 0);
    EXPECT_EQ(ui_test::plays_of(SE_REFUSED), 1);

    // A write that fails leaves the slot's files and index row as they were.
    make_character(ROW);
    answer_yes_always();
    const auto before = slot_bytes(1);
    FileWriteFault fault;
    fault.step = FILE_WRITE_WRITE;
    // Byte 10 lies inside even the smallest file, which has 32 bytes, so the write breaks off in
    // the middle of a file.
    fault.at_byte = 10;
    file_writer_set_fault(fault);
    EXPECT_EQ(register_character(ROW, REGISTER_ASK), 0);
    // The fault is global state and would also hit later writes, so it is cleared as soon as the
    // call returns.
    file_writer_clear_fault();
    EXPECT_EQ(ui_test::plays_of(SE_REFUSED), 2);
    EXPECT_STREQ(last_log_line(), "登録できませんでした。");
    EXPECT_EQ(g_message_log_stamps[0][LOG_STAMP_COLOUR], 255155155);
    EXPECT_EQ(slot_bytes(1), before);
    EXPECT_EQ(g_registry_index[1].serial, 0);
    EXPECT_FALSE(fs::exists("favorite/favorite001.new"));

    // Every slot taken: refused with its line, nothing written.
    for (int s = 1; s <= REGISTRY_SLOTS; ++s) g_registry_index[s].serial = 90000 + s;
    EXPECT_EQ(register_character(ROW, REGISTER_ASK), 0);
    EXPECT_STREQ(last_log_line(), "これ以上登録できません。");
    EXPECT_EQ(slot_bytes(1), before);
}

TEST_F(RegistryTest, IdentityAndImportedRules) {
    struct Case {
        int serial, profile, date, time;
        int expected_slot;
    };
    g_registry_index[3] = {11, 22, 33, 44, 0, 0, {}, {}};
    g_registry_index[5] = {11, 22, 33, 44, 0, 0, {}, {}};  // the same identity: the lower slot wins
    g_registry_index[6] = {11, 22, 33, 45, 0, 0, {}, {}};
    // All four fields must agree: a time of 45 instead of 44 leads to slot 6, and a date of 34
    // matches nothing. The zero identity yields 0 although the free slots hold zeros too.
    const Case cases[] = {{11, 22, 33, 44, 3}, {11, 22, 33, 45, 6}, {11, 22, 34, 44, 0}, {0, 0, 0, 0, 0}};
    for (const Case& k : cases) {
        g_characters[ROW].serial = k.serial;
        g_characters[ROW].profile_id = k.profile;
        g_characters[ROW].created_date = k.date;
        g_characters[ROW].created_time = k.time;
        EXPECT_EQ(find_registry_entry(ROW), k.expected_slot) << k.serial << " " << k.time;
    }

    struct Imported {
        int row, profile, time;
        int expected;
    };
    // The tag is the last four digits of the profile's first time. A character counts as imported
    // when either the profile id or these four digits of the creation time differ; the millions in
    // the times below play no part.
    const int tag = g_profile[PROFILE_FIRST_TIME] % 10000;
    const Imported imported[] = {
        {300, 1, 0, 0},                        // predefined rows never are
        {1, 1, tag, 1},                        // the player made under another profile
        {1, 777, 3 * 1000000 + tag, 0},        // same profile and tag
        {ROW, 777, 3 * 1000000 + tag + 1, 1},  // the last pair differs
        {ROW, 777, 3 * 1000000 + tag + 100, 1},
    };
    for (const Imported& k : imported) {
        g_characters[k.row].profile_id = k.profile;
        g_characters[k.row].created_time = k.time;
        EXPECT_EQ(is_imported_character(k.row), k.expected) << k.row << " " << k.time;
    }
}

TEST_F(RegistryTest, GrowthAllowanceByLevelAndJob) {
    struct Case {
        int level, job, before, after;
    };
    // Adventurers, officers and trainers gain 100 for each level above 10, the store keeper and
    // commoner 100 for each level above 1. At level 12 that is 300 + 200 = 500 against 300 + 1100
    // = 1400. At level 30 a commoner's 3000 + 2900 is cut to 3500. An adventurer of level 5 gains
    // nothing, and his 40 is not lifted to the lower bound of 100.
    const Case cases[] = {
        {1, JOB_ADVENTURER, 300, 300},      {1, JOB_GENERAL_STORE, 300, 300}, {12, JOB_ADVENTURER, 300, 500},
        {12, JOB_GENERAL_STORE, 300, 1400}, {12, JOB_OFFICER, 300, 500},      {12, JOB_TRAINER, 300, 500},
        {30, JOB_ADVENTURER, 300, 2300},    {30, JOB_COMMONER, 300, 3200},    {30, JOB_COMMONER, 3000, 3500},
        {12, JOB_GENERAL_STORE, 0, 0},  // zero stays zero
        {5, JOB_ADVENTURER, 40, 40},        {3, JOB_COMMONER, 1, 201},
    };
    for (const Case& k : cases) {
        g_character_growth[ROW][7] = k.before;
        raise_imported_growth(ROW, k.level, k.job);
        EXPECT_EQ(g_character_growth[ROW][7], k.after) << k.level << " " << k.job << " " << k.before;
    }
    // Held within 100 .. 3500 once raised.
    g_character_growth[ROW][7] = -50;
    // Negative growth is left alone like zero; adding the 200 of a level-12 adventurer would have
    // given 150.
    raise_imported_growth(ROW, 12, JOB_ADVENTURER);
    EXPECT_EQ(g_character_growth[ROW][7], -50);
}

TEST_F(RegistryTest, ImportBuildsTheCharacterAndRegisteringAgainGivesTheSameBytes) {
    make_character(ROW);
    answer_yes_always();
    ASSERT_EQ(register_character(ROW, REGISTER_ASK), 1);
    const auto first = slot_bytes(1);

    // Row 0 as the target lets the import pick a free row itself. The result is asserted before
    // use because it indexes the tables below.
    const int c = import_registered_character(1, 0);
    ASSERT_GE(c, FIRST_GENERATED_CHARACTER);
    ASSERT_NE(c, ROW);
    const CharacterRecord& ch = g_characters[c];
    EXPECT_EQ(ch.state, CHARACTER_STATE_NORMAL);
    EXPECT_EQ(ch.party, c);
    EXPECT_EQ(g_parties[c].members[0], c);
    EXPECT_EQ(g_parties[c].count, 1);
    EXPECT_EQ(ch.level, 12);
    EXPECT_EQ(ch.job, g_characters[ROW].job);
    EXPECT_EQ(ch.base_dex, 13);
    EXPECT_EQ(ch.base_com, 7);
    EXPECT_EQ(ch.home, g_characters[ROW].home);
    EXPECT_EQ(ch.location, g_characters[ROW].home);
    EXPECT_EQ(ch.gold, 0);
    EXPECT_STREQ(g_character_names[c], "テスト");
    EXPECT_STREQ(g_force_names[c], "テスト団");
    EXPECT_EQ(find_registry_entry(c), 1);
    // The growth table counts skills from 1 and the origins from 0, so column 1 here belongs to
    // growth[0] there: 300 in the origins, 300 + 200 in play.
    EXPECT_EQ(g_character_growth[c][1], 500);   // +200: a level-12 adventurer
    EXPECT_EQ(g_character_growth[c][2], 3500);  // held at the top
    EXPECT_EQ(g_character_growth[c][25], 250);
    EXPECT_EQ(g_character_origins[c].growth[0], 300);  // the origins keep the unraised values
    EXPECT_EQ(g_sprite_colours[c][13], 1002003);
    EXPECT_EQ(g_traits[c][6], 12);
    EXPECT_STREQ(g_art_names[c][9], "ファイア");
    EXPECT_EQ(g_arts[c][0].power, 120);
    EXPECT_STREQ(g_character_lines[c][89], "最後の台詞");
    EXPECT_EQ(g_line_faces[c][1], 1000000);
    // Six settled copies at most: the two items, owned by the new row.
    const int sword = ch.equipment[0];
    ASSERT_GT(sword, 0);
    EXPECT_NE(sword, g_characters[ROW].equipment[0]);
    EXPECT_EQ(g_items[sword].type, 5);
    EXPECT_EQ(g_items[sword].owner, c);
    EXPECT_EQ(g_items[sword].container, 1 * 1000000 + 10000);
    EXPECT_STREQ(g_item_names[sword], "ロングソード");
    EXPECT_EQ(ch.equipment[1], 0);
    EXPECT_GT(ch.equipment[2], 0);

    // The imported character written back: the same bytes but the items' owner.
    ASSERT_EQ(register_character(c, REGISTER_UPDATE), 1);
    const auto second = slot_bytes(1);
    // File 8 is left to the record comparison below, since its owner field holds the character's
    // row and that differs between the two.
    for (int file = 0; file < REGISTRY_FILE_COUNT; ++file) {
        if (file == 8) continue;
        // Equal sizes are asserted first so that the byte loop cannot index past the second file.
        ASSERT_EQ(second[file].size(), first[file].size());
        for (std::size_t b = 0; b < first[file].size(); ++b)
            ASSERT_EQ(second[file][b], first[file][b]) << "file " << file << " byte " << b;
    }
    ItemRecord a[8], b[8];
    std::memcpy(a, first[8].data(), sizeof a);
    std::memcpy(b, second[8].data(), sizeof b);
    for (int i = 0; i < 8; ++i) {
        a[i].owner = b[i].owner = 0;
        EXPECT_EQ(std::memcmp(&a[i], &b[i], sizeof a[i]), 0) << "item " << i;
    }
}

TEST_F(RegistryTest, DamagedSlotsAreRefusedBeforeAnythingIsCopied) {
    make_character(ROW);
    answer_yes_always();
    ASSERT_EQ(register_character(ROW, REGISTER_ASK), 1);
    const auto good = slot_bytes(1);
    struct Damage {
        int file;
        int bytes;  // -1: removed
    };
    // Besides missing files this covers one too short (1000 of 1344 bytes), one a single byte too
    // long (5889 against 5888) and an empty one: a size must match exactly.
    const Damage damages[] = {{1, -1}, {5, -1}, {14, -1}, {8, 1000}, {12, 5889}, {3, 0}};
    for (const Damage& d : damages) {
        // The good files are restored on every round, so each import meets just one damaged file.
        for (int file = 0; file < REGISTRY_FILE_COUNT; ++file)
            write_raw(slot_file(1, file), good[file].data(), good[file].size());
        if (d.bytes < 0) {
            fs::remove(slot_file(1, d.file));
        } else {
            std::vector<char> bytes(d.bytes, 'x');
            write_raw(slot_file(1, d.file), bytes.data(), bytes.size());
        }
        // Starting from a cleared row makes the zero state after the refusal meaningful.
        clear_row(SCRATCH_CHARACTER);
        // Counts the occupied item rows; an import that created items before it noticed the damage
        // would raise the number.
        const int items_before = [] {
            int n = 0;
            for (int i = 1; i < 1000; ++i) n += g_items[i].type > 0;
            return n;
        }();
        EXPECT_EQ(import_registered_character(1, SCRATCH_CHARACTER), 0) << d.file << " " << d.bytes;
        EXPECT_EQ(g_characters[SCRATCH_CHARACTER].state, 0);
        int items_after = 0;
        for (int i = 1; i < 1000; ++i) items_after += g_items[i].type > 0;
        EXPECT_EQ(items_after, items_before);
        // A row taken for the import stays free.
        EXPECT_EQ(import_registered_character(1, 0), 0);
        EXPECT_EQ(g_characters[FIRST_GENERATED_CHARACTER].state, 0);
    }
    // A short bkdata00.dat reads as zeros for what it lacks.
    for (int file = 0; file < REGISTRY_FILE_COUNT; ++file)
        write_raw(slot_file(1, file), good[file].data(), good[file].size());
    // Eight bytes cover the serial and the profile id, so the serial survives while the creation
    // date, the third field, reads as zero. Loading the index tolerates this short file.
    write_raw(slot_file(1, 0), good[0].data(), 8);
    load_registry_index();
    EXPECT_EQ(g_registry_index[1].serial, 4711);
    EXPECT_EQ(g_registry_index[1].created_date, 0);
}

TEST_F(RegistryTest, HostileValuesAreClampedOrDropped) {
    static RegisteredCharacterFolder f;
    // Starting from a blank folder keeps each value below the only departure from an empty slot.
    blank_registry_folder(f);
    RegisteredCharacterCore& core = f.core;
    // Each packed group is limited separately: level 150 becomes 99, flag 7 becomes 1 and job 55
    // becomes 21, without disturbing its neighbours.
    core.origin[0] = 150 * 1000000 + 7 * 10000 + 55 * 100;  // level 150, flag 7, job 55
    core.job = 99 * 1000000 + 40 * 10000 + 123;
    core.speech_type = 40;
    // Kinds outside their range are dropped to 0 instead of clamped, as a clamped number would
    // name a different kind. Here 15 and 999 go and the 3 between them stays.
    core.resist_kinds = 15 * 1000000 + 3 * 1000 + 999;
    core.talents = 900 * 1000000 + 14 * 1000 + 50;
    core.race = 45 * 1000000 + 2 * 10000 + 31;
    // Scales are clamped, each to its nearer bound: 10 rises to 75 and 900 falls to 125.
    core.portrait_scale = 10 * 1000000 + 900 * 1000;
    f.growth[1] = 9000;
    f.growth[2] = -5;
    f.traits[0] = 402;
    f.traits[1] = -1;
    f.traits[2] = 401;
    f.items[0].type = 502;
    f.items[1].type = 7;
    f.items[1].icon = 600;
    f.items[1].traits_art = 500 * 1000000 + 12 * 1000 + 402;
    // An art type of 402 is one past the last accepted, 401. Dropping it clears the whole record,
    // so its power of 5 goes too and its name turns blank.
    f.arts[0].art_type = 402;
    f.arts[0].power = 5;
    f.arts[1].art_type = 401;
    // The cut must add a terminator without splitting a two-byte character; a lone lead byte left
    // at the end would swallow the terminator when the text is read.
    std::memset(f.name, 0x82, sizeof f.name);  // no terminator, a lead byte at the end
    sanitize_registry_folder(f);

    EXPECT_EQ(core.origin[0], 99 * 1000000 + 1 * 10000 + 21 * 100);
    EXPECT_EQ(core.job, 21 * 1000000 + 12 * 10000 + 123);
    EXPECT_EQ(core.speech_type, 17);
    EXPECT_EQ(core.resist_kinds, 3 * 1000);
    EXPECT_EQ(core.talents, 14 * 1000);
    EXPECT_EQ(core.race, 2 * 10000);
    EXPECT_EQ(core.portrait_scale, 75 * 1000000 + 125 * 1000);
    EXPECT_EQ(f.growth[1], 3500);
    EXPECT_EQ(f.growth[2], 0);
    EXPECT_EQ(f.traits[0], 0);
    EXPECT_EQ(f.traits[1], 0);
    EXPECT_EQ(f.traits[2], 401);
    EXPECT_EQ(f.items[0].type, 0);
    EXPECT_EQ(f.items[1].icon, 449);
    EXPECT_EQ(f.items[1].traits_art, 12 * 1000);
    EXPECT_EQ(f.arts[0].art_type, 0);
    EXPECT_EQ(f.arts[0].power, 0);
    EXPECT_STREQ(f.art_names[0], REGISTRY_BLANK_NAME);
    EXPECT_EQ(f.arts[1].art_type, 401);
    EXPECT_EQ(std::strlen(f.name), 30u);  // 15 whole two-byte characters
}

TEST_F(RegistryTest, TheOriginSnapshotBoundsEachValueToItsDigitGroup) {
    // Level and base values read from the character files: each packed group stays within
    // its three digits, whatever the file held.
    constexpr int C = 700;
    CharacterRecord& ch = g_characters[C];
    ch.state = CHARACTER_STATE_NORMAL;
    // Multiplied by a million without a bound, this level would overflow an int. Held to 999 the
    // packed value stays below the int limit.
    ch.level = INT32_MAX;
    ch.job = 21 * 1000000;
    ch.base_str = 1500;
    ch.base_vit = -3;
    ch.base_dex = 42;
    ch.base_agi = INT32_MIN;
    ch.base_mag = 999;
    ch.base_cha = 1000;
    ch.base_int = 7;
    ch.base_com = INT32_MAX;
    ch.potential = 5000;
    snapshot_character(C);
    const CharacterOriginRecord& o = g_character_origins[C];
    EXPECT_EQ(o.level_job, 999 * 1000000 + 21 * 100);
    // Three values share one int as millions, thousands and units: 1500 is held to 999, -3 becomes
    // 0 and 42 passes, giving 999000042. An unbounded negative or four-digit value would spill
    // into the neighbouring group.
    EXPECT_EQ(o.str_vit_dex, 999 * 1000000 + 0 * 1000 + 42);
    EXPECT_EQ(o.agi_mag_cha, 0 * 1000000 + 999 * 1000 + 999);
    EXPECT_EQ(o.int_com, 7 * 1000000 + 999 * 1000);
    EXPECT_EQ(o.potential, 999 * 1000000);
    // The character table is global, so the row is emptied again for whatever runs next.
    std::memset(&ch, 0, sizeof ch);
}

TEST_F(RegistryTest, OneNoticeForAllMissingFilesOfALoad) {
    fs::remove_all("favorite/favorite007");
    fs::remove_all("favorite/favorite042");
    fs::remove("favorite/favorite099/bkdata01.dat");
    // Enter pressed every other frame: each notice closes as soon as it takes input.
    answer_yes_always();
    const int flips = headless::flip_count();
    load_registry_index();
    const int index_frames = headless::flip_count() - flips;
    EXPECT_GT(index_frames, 0);
    // A notice ignores input for NOTICE_DEAF_FRAMES frames, so two notices in a row would need at
    // least twice that. Staying below it, yet above zero, shows that exactly one appeared for the
    // three damaged slots.
    EXPECT_LT(index_frames, 2 * NOTICE_DEAF_FRAMES);
    EXPECT_EQ(g_registry_index[42].serial, 0);

    // Slots are numbered from 1, hence the extra row; index 0 is unused.
    static char names[REGISTRY_SLOTS + 1][NAME_BYTES];
    static int flags[REGISTRY_SLOTS + 1];
    const int list_flips = headless::flip_count();
    load_registered_list(names, flags);
    const int list_frames = headless::flip_count() - list_flips;
    EXPECT_GT(list_frames, 0);
    EXPECT_LT(list_frames, 2 * NOTICE_DEAF_FRAMES);
    EXPECT_STREQ(names[7], REGISTRY_BLANK_NAME);
    // Slot 99 lacks just one file, yet it is listed as blank like slot 7, whose whole folder is
    // gone.
    EXPECT_STREQ(names[99], REGISTRY_BLANK_NAME);
}

TEST_F(RegistryTest, TwentySheetViewsLeaveTheItemRowsAsTheyWere) {
    make_character(ROW);
    answer_yes_always();
    ASSERT_EQ(register_character(ROW, REGISTER_ASK), 1);
    int used = 0;
    for (int i = 1; i < ITEM_ROWS; ++i) used += g_items[i].type > 0;
    // Not editor-made: E leaves the sheet at once.
    headless::set_pump_callback([](int pump, int) { headless::set_key(KEY_INPUT_E, pump % 2 == 1); });
    // Each view imports the slot into the scratch row, items included. Repeating it makes even one
    // item row left behind per view show up in the count.
    for (int view = 0; view < 20; ++view) show_registered_character_sheet(1);
    int after = 0;
    for (int i = 1; i < ITEM_ROWS; ++i) after += g_items[i].type > 0;
    EXPECT_EQ(after, used);
    EXPECT_EQ(g_characters[SCRATCH_CHARACTER].state, 0);
    // The sprites must be released with the row: the loaded flag and the 23 handles go back to 0,
    // so the next view does not take them for its own.
    EXPECT_EQ(g_sprites_loaded[SCRATCH_CHARACTER], 0);
    for (int f = 0; f < 23; ++f) EXPECT_EQ(g_character_sprites[SCRATCH_CHARACTER][f], 0);
}

TEST(RegistryCursors, ListAndSheetWraps) {
    struct Move {
        int from, dx, dy, to;
    };
    // The cursor runs over four columns of 25 slots, numbered downwards. Up from 0 wraps to 24 in
    // the same column, left from 0 goes to 75 in the last column, and right from 99 returns to 24,
    // keeping the row.
    const Move list[] = {{0, 0, -1, 24}, {0, -1, 0, 75},  {99, 1, 0, 24}, {99, 0, 1, 75},
                         {30, 1, 0, 55}, {26, 0, -1, 25}, {49, 0, 1, 25}, {60, -1, 0, 35}};
    for (const Move& m : list)
        EXPECT_EQ(move_registered_list_cursor(m.from, m.dx, m.dy), m.to) << m.from << " " << m.dx << m.dy;

    // Each row is position, direction and result. The stops are 0, 1, 2, 99 and 100, so stepping
    // on from 2 jumps to 99 and back again, and the ends wrap: 0 back to 100, 100 on to 0.
    const int sheet[][3] = {{0, -1, 100}, {100, 1, 0}, {2, 1, 99}, {99, -1, 2}, {1, 1, 2}, {99, 1, 100}};
    for (const auto& m : sheet) EXPECT_EQ(move_registered_sheet_cursor(m[0], m[1]), m[2]) << m[0];
}
