// Skill and ability books, and the crafter bonuses.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "characters/growth.h"
#include "items/books.h"
#include "kit_headless.h"
#include "rolls_fixture.h"
#include "shell/message_log.h"
#include "shell/test_draw_fixture.h"

using namespace rolls_test;

namespace {

constexpr int READER = 1;
constexpr int STRANGER = 700;
// Index of the skill in both g_skill_names and g_character_growth.
constexpr int NEGOTIATION = 34;

// Sets up a small master table of books and traits, a reader who is the player, and a stranger in
// a party of his own. The helpers make books for the reader with known contents, so a test need
// not depend on the random draw.
class Books : public ui_test::UiTest {
  protected:
    void SetUp() override {
        clear_roll_world();
        ui_test::UiTest::SetUp();
        // Effects 93 and 99 from empty files, so that their plays are recorded.
        for (int n : {93, 99}) {
            char file[64];
            // The number is padded to three digits, giving /se093.wav and /se099.wav.
            std::snprintf(file, sizeof file, "/se%03d.wav", n);
            const std::string path = ui_test::sound_folder() + file;
            if (FILE* f = std::fopen(path.c_str(), "wb")) std::fclose(f);
            g_sound_effects[n] = LoadSoundMem(path.c_str(), 3, -1);
        }
        // Clears what loading the effects may have recorded, so that the tests count only their
        // own plays.
        headless::clear_sound_calls();
        clear_message_log();

        put_type(ITEM_TYPE_SKILL_BOOK, ITEM_KIND_OTHER, 5, 800);
        put_type(ITEM_TYPE_ABILITY_BOOK, ITEM_KIND_OTHER, 5, 900);
        put_trait(1, 2, 0, TRAIT_CATEGORY_BATTLE);
        put_trait(3, 2, 0, TRAIT_CATEGORY_POLITICS);
        put_trait(6, 3, 0, TRAIT_CATEGORY_EXTRA);
        put_trait(8, 1, 1, TRAIT_CATEGORY_BATTLE, 1);  // never in a book
        std::strcpy(g_trait_names[3], "話術");
        // Only this skill gets a name here. The ability book tests depend on that, because the
        // book draws among named skills.
        std::strcpy(g_skill_names[NEGOTIATION], "交渉");

        g_player = READER;
        for (int c : {READER, STRANGER}) {
            items_test::make_character(c);
            g_parties[c].members[0] = c;
            g_parties[c].count = 1;
        }
        std::strcpy(g_character_names[READER], "アレン");
        // Charm and Int 100 with the talent: the negotiation cap is 50 levels.
        g_characters[READER].base_cha = g_characters[READER].base_int = 100;
        // The talent sits in the millions, so skill 34 is stored as 34000000.
        g_characters[READER].talents = NEGOTIATION * 1000000;
    }

    int skill_book(int trait) {
        int book = create_item(ITEM_TYPE_SKILL_BOOK, READER, CREATE_ITEM_OWN);
        // The trait a book teaches sits in the millions of traits_art: trait 3 becomes 3000000.
        g_items[book].traits_art = trait * 1000000;
        return book;
    }
    int ability_book(int skill) {
        int book = create_item(ITEM_TYPE_ABILITY_BOOK, READER, CREATE_ITEM_OWN);
        // An ability book keeps its skill index in bonus_hp, not in traits_art.
        g_items[book].bonus_hp = skill;
        return book;
    }
    // An unused log line holds the text "0", so the count stops at the first of these or at the
    // end of the log.
    int log_lines() {
        int n = 0;
        while (n < MESSAGE_LOG_LINES && std::strcmp(g_message_log[n], "0") != 0) ++n;
        return n;
    }
};

TEST_F(Books, SkillBookContentByQuality) {
    int book = create_item(ITEM_TYPE_SKILL_BOOK, 0, CREATE_ITEM_UNPLACED);
    g_items[book].traits_art = 12;  // the art group stays
    write_skill_book(book, 9);      // no trait has grade + 1 <= 1
    // With no trait fitting the quality, the book falls back to trait 6: 6 * 1000000 plus the 12
    // that was there before.
    EXPECT_EQ(g_items[book].traits_art, 6000012);
    EXPECT_EQ(std::string(g_item_names[book]), std::string(g_trait_names[6]) + "の書");

    // A fixed seed makes the draws the same on every run.
    SeedRand(1);
    for (int n = 0; n < 50; ++n) {
        write_skill_book(book, 15);  // grade 2 at most: traits 1 and 3 (8 is never in a book)
        const int t = g_items[book].traits_art / 1000000;
        ASSERT_TRUE(t == 1 || t == 3) << t;
    }
    // Draws again until the book holds trait 3, the one whose name this test can compare.
    write_skill_book(book, 15);
    while (g_items[book].traits_art / 1000000 != 3) write_skill_book(book, 15);
    EXPECT_STREQ(g_item_names[book], "話術の書");
    EXPECT_STREQ(g_item_descriptions[book], "話術の秘訣が書かれた書物");

    // A long trait name is cut on a whole character.
    std::strcpy(g_trait_names[6], "あいうえおかきくけこさしすせ");  // 28 bytes
    write_skill_book(book, 0);
    // Characters take two bytes here, so 28 bytes of name and two for の make 30. The last
    // character of the usual ending no longer fits and is dropped whole, not split.
    EXPECT_STREQ(g_item_names[book], "あいうえおかきくけこさしすせの");
}

TEST_F(Books, AbilityBookTakesANamedSkill) {
    int book = create_item(ITEM_TYPE_ABILITY_BOOK, 0, CREATE_ITEM_UNPLACED);
    write_ability_book(book);  // one named skill: no draw, skill 1
    EXPECT_EQ(g_items[book].bonus_hp, 1);
    // A second named skill makes the draw possible. From here the book may hold 5 or 34, but no
    // unnamed skill.
    std::strcpy(g_skill_names[5], "斧");
    SeedRand(2);
    for (int n = 0; n < 30; ++n) {
        write_ability_book(book);
        ASSERT_TRUE(g_items[book].bonus_hp == 5 || g_items[book].bonus_hp == NEGOTIATION);
    }
    g_items[book].bonus_hp = 0;
    while (g_items[book].bonus_hp != NEGOTIATION) write_ability_book(book);
    EXPECT_STREQ(g_item_names[book], "交渉の書");
    EXPECT_STREQ(g_item_descriptions[book], "交渉の秘訣が書かれた書物");
}

TEST_F(Books, ReadingASkillBookAsksThenTeachesAndUsesItUp) {
    int book = skill_book(3);
    ui_test::script_keys({{1, KEY_INPUT_RETURN}});
    EXPECT_EQ(read_skill_book(READER, book, 0), 1);
    // Trait 3 is a politics trait and lands in slot 6, while the extra trait 6 used further down
    // goes to slot 11. The category decides which slots are tried.
    EXPECT_EQ(g_traits[READER][6], 3);
    // Type 0 marks an empty item row: the book has been used up.
    EXPECT_EQ(g_items[book].type, 0);
    EXPECT_EQ(ui_test::plays_of(93), 1);
    ASSERT_EQ(log_lines(), 1);
    EXPECT_STREQ(g_message_log[0], "アレンは話術を習得しました");
    // The colour is packed as three decimal groups: 155, 155 and 255.
    EXPECT_EQ(g_message_log_stamps[0][LOG_STAMP_COLOUR], 155155255);

    // Answering no keeps the book and the slot.
    int again = skill_book(6);
    // The pump count runs on from the first reading, so the key is set for the next pump instead
    // of a fixed number.
    ui_test::script_keys({{headless::pump_count() + 1, KEY_INPUT_ESCAPE}});
    EXPECT_EQ(read_skill_book(READER, again, 0), 0);
    EXPECT_EQ(g_traits[READER][11], 0);
    EXPECT_EQ(g_items[again].type, ITEM_TYPE_SKILL_BOOK);
}

TEST_F(Books, SkillBookRefusals) {
    // Known through an equipped item.
    int sword = create_item(items_test::SWORD, READER, CREATE_ITEM_OWN);
    // 3000 puts trait 3 in the thousands group. The reader does not have it in his own slots; the
    // equipped sword alone makes it count as known.
    g_items[sword].traits_art = 3000;
    g_characters[READER].equipment[0] = sword;
    int book = skill_book(3);
    EXPECT_EQ(read_skill_book(READER, book, 0), 0);
    EXPECT_EQ(ui_test::plays_of(99), 1);
    EXPECT_STREQ(g_message_log[0], "このスキルは習得しています");
    EXPECT_EQ(g_items[book].type, ITEM_TYPE_SKILL_BOOK);

    // No free slot of the category.
    g_traits[READER][0] = 40, g_traits[READER][1] = 41, g_traits[READER][2] = 42;
    int battle = skill_book(1);
    EXPECT_EQ(read_skill_book(READER, battle, 0), 0);
    EXPECT_STREQ(g_message_log[1], "この種類のスキルはこれ以上習得できません");

    // Quietly: no sound, no line, the book stays.
    headless::clear_sound_calls();
    EXPECT_EQ(read_skill_book(READER, battle, 1), 0);
    EXPECT_EQ(read_skill_book(READER, book, 1), 0);
    EXPECT_EQ(ui_test::plays_of(99), 0);
    // Still the two lines from the loud refusals above.
    EXPECT_EQ(log_lines(), 2);
    EXPECT_EQ(g_items[battle].type, ITEM_TYPE_SKILL_BOOK);

    // A book without a trait of the master teaches nothing.
    int blank = skill_book(0);
    EXPECT_EQ(read_skill_book(READER, blank, 1), 0);
    EXPECT_EQ(g_items[blank].type, ITEM_TYPE_SKILL_BOOK);
}

TEST_F(Books, QuietReadOutsideThePartyLearnsSilently) {
    int book = create_item(ITEM_TYPE_SKILL_BOOK, STRANGER, CREATE_ITEM_OWN);
    g_items[book].traits_art = 6000000;
    // The same call with 0 asks first, then plays a sound and logs a line. With 1 the trait is
    // learned without a question, and the checks below find neither sound nor line.
    EXPECT_EQ(read_skill_book(STRANGER, book, 1), 1);
    EXPECT_EQ(g_traits[STRANGER][11], 6);
    EXPECT_EQ(log_lines(), 0);
    EXPECT_EQ(ui_test::plays_of(93), 0);
}

TEST_F(Books, AbilityBookStopsOneLevelBelowTheCap) {
    ASSERT_EQ(get_skill_cap(READER, NEGOTIATION), 5000);
    // 4999 is still below the cap of 5000, but less than a full level of 100 below it, so the book
    // is refused and kept.
    g_character_growth[READER][NEGOTIATION] = 4999;
    int book = ability_book(NEGOTIATION);
    EXPECT_EQ(read_skill_book(READER, book, 0), 0);  // handed on to the ability book
    EXPECT_EQ(g_character_growth[READER][NEGOTIATION], 4999);
    EXPECT_STREQ(g_message_log[0], "このアビリティは限界値は達しています");
    EXPECT_EQ(ui_test::plays_of(99), 1);

    // Exactly one level below the cap is accepted. The book adds 300 and the result is not cut at
    // the cap: 4900 becomes 5200.
    g_character_growth[READER][NEGOTIATION] = 4900;
    EXPECT_EQ(read_ability_book(READER, book, 1), 1);
    EXPECT_EQ(g_character_growth[READER][NEGOTIATION], 5200);
    EXPECT_EQ(g_items[book].type, 0);
    // Unlike in read_skill_book, a last argument of 1 does not silence this call: the line is
    // logged and the sound is played.
    EXPECT_STREQ(g_message_log[1], "アレンの交渉が上昇しました。");
    EXPECT_EQ(ui_test::plays_of(93), 1);

    // A skill index outside 1..49 raises nothing.
    int odd = ability_book(77);
    EXPECT_EQ(read_ability_book(READER, odd, 1), 0);
    EXPECT_EQ(g_items[odd].type, ITEM_TYPE_ABILITY_BOOK);
}

TEST_F(Books, CrafterBonusesByGrowthTypeAndTraits) {
    // A leftover value that the call must clear, since nothing set up here gives bonus 11.
    g_roll_bonuses[11] = 7;
    // The growth type is the ten-thousands part of job: 5090000 holds 9 there, and the 5 in the
    // millions is a separate value.
    g_characters[READER].job = 5 * 1000000 + 9 * 10000;
    g_traits[READER][4] = 99;
    set_crafter_bonuses(READER);
    EXPECT_EQ(g_roll_bonuses[0], 125);
    EXPECT_EQ(g_roll_bonuses[1], 25);
    EXPECT_EQ(g_roll_bonuses[2], 25);
    EXPECT_EQ(g_roll_bonuses[3], 25);
    EXPECT_EQ(g_roll_bonuses[11], 0);

    // Growth type 2 and trait 102 carried by an equipped item; each trait counts once.
    g_characters[READER].job = 2 * 10000;
    g_traits[READER][4] = 0;
    int ring = create_item(items_test::SWORD, READER, CREATE_ITEM_OWN);
    // Trait 102 stands in both the millions and the thousands group of the ring, and slot 19 below
    // holds it a third time. It must still be counted once.
    g_items[ring].traits_art = 102102000;
    g_characters[READER].equipment[3] = ring;
    g_traits[READER][19] = 102;
    set_crafter_bonuses(READER);
    // All twelve values are compared, so the 125 and the 25s left by the first call must be gone
    // as well.
    const int expected[12] = {0, 0, 150, 0, 50, 0, 0, 0, 0, 0, 0, 0};
    for (int b = 0; b < 12; ++b) EXPECT_EQ(g_roll_bonuses[b], expected[b]) << b;

    // Character 0 gets no bonuses, but the call still has to wipe the 150 and 50 set just before.
    set_crafter_bonuses(0);
    for (int b = 0; b < 12; ++b) EXPECT_EQ(g_roll_bonuses[b], 0);
}

}  // namespace
