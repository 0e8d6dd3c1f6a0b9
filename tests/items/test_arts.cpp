// Art records: copying and clearing a slot, and the usability test in its order.
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "arts_fixture.h"
#include "characters/character_tables.h"
#include "field/scene/field_menus.h"
#include "items/arts.h"

namespace {

using namespace arts_test;

TEST_F(ArtsTest, CopyArtRecordTakesSourceNameDataAndDescriptionInItsArgumentOrder) {
    ArtRecord src = make_art(HEAL, 34, 10, 0, 0, 1000000, 1001000);
    // level_uses packs decimal groups into one int: 3 in the millions and 7 in the thousands, so
    // 3007000.
    src.level_uses = 3 * 1000000 + 7 * 1000;
    src.reserved_36[4] = 777;  // int 40
    src.reserved_36[5] = 888;  // int 41
    char src_name[ART_NAME_BYTES] = "源の名前";
    char src_description[ART_DESCRIPTION_BYTES] = "源の説明";

    ArtRecord dst{};
    // The destination's ints 40 and 41 start out different from the source's 777 and 888. A copy
    // of the whole struct would overwrite them and fail the checks below.
    dst.reserved_36[4] = 40;
    dst.reserved_36[5] = 41;
    char dst_name[ART_NAME_BYTES] = "old";
    char dst_description[ART_DESCRIPTION_BYTES] = "old description";
    // The order is source name, destination record, destination name, destination description,
    // source record, source description. The texts are all char arrays, so swapped arguments would
    // still compile; only the checks on the contents catch them.
    copy_art_record(src_name, &dst, dst_name, dst_description, &src, src_description);

    EXPECT_STREQ(dst_name, "源の名前");
    EXPECT_STREQ(dst_description, "源の説明");
    // Only the first ART_COPIED_INTS ints are compared, because the records differ on purpose at
    // ints 40 and 41.
    EXPECT_EQ(0, std::memcmp(&dst, &src, ART_COPIED_INTS * sizeof(int32_t)));
    // Ints 40 and 41 are never written.
    EXPECT_EQ(dst.reserved_36[4], 40);
    EXPECT_EQ(dst.reserved_36[5], 41);
    // The source is left as it was.
    EXPECT_STREQ(src_name, "源の名前");
    EXPECT_EQ(src.reserved_36[4], 777);
}

TEST_F(ArtsTest, CopyReadsTextsWithinTheirWidthsAndTerminatesThem) {
    char long_name[ART_NAME_BYTES];
    std::memset(long_name, 'A', sizeof long_name);  // no terminator, as a file may hold it
    char long_description[ART_DESCRIPTION_BYTES];
    std::memset(long_description, 'B', sizeof long_description);
    ArtRecord src{}, dst{};
    // Eight spare bytes behind each field hold a known letter, so a write past the field's width
    // shows up as a changed letter.
    char name[ART_NAME_BYTES + 8];
    char description[ART_DESCRIPTION_BYTES + 8];
    std::memset(name, 'x', sizeof name);
    std::memset(description, 'y', sizeof description);
    copy_art_record(long_name, &dst, name, description, &src, long_description);
    // With no terminator in the source, the copy keeps width minus one characters and gives the
    // last byte of the field to the terminator.
    EXPECT_EQ(std::strlen(name), static_cast<size_t>(ART_NAME_BYTES - 1));
    EXPECT_EQ(std::strlen(description), static_cast<size_t>(ART_DESCRIPTION_BYTES - 1));
    EXPECT_EQ(name[ART_NAME_BYTES], 'x');  // nothing written past the field
    EXPECT_EQ(description[ART_DESCRIPTION_BYTES], 'y');
}

TEST_F(ArtsTest, ClearArtRecordWritesDashesAndZeroesIntsUpTo39) {
    give_art(5, 3, HEAL);
    // This is int 40, the first one past the cleared range. It must still hold 99 afterwards.
    g_arts[5][3].reserved_36[4] = 99;
    clear_art_record(g_art_names[5][3], &g_arts[5][3], g_art_descriptions[5][3]);
    EXPECT_STREQ(g_art_names[5][3], "－－－－－－－－－－");
    EXPECT_STREQ(g_art_descriptions[5][3], "－－－－－－－－－－－－－－－－－－－－－－－－－－－－－－");
    // The record is read as a flat array of int32_t, so the loop covers every cleared int without
    // naming the fields.
    const int32_t* ints = reinterpret_cast<const int32_t*>(&g_arts[5][3]);
    for (int i = 0; i < ART_COPIED_INTS; ++i) EXPECT_EQ(ints[i], 0) << "int " << i;
    EXPECT_EQ(g_arts[5][3].reserved_36[4], 99);
}

// ---------------------------------------------------------------- can_use_art_slot

struct UsabilityCase {
    const char* what;
    // Runs after the common state has been built, so it only has to change what its case is about.
    std::function<void()> setup;  // acts on character 5, slot 0 (a heal) and slot 1 (a punch)
    int slot;
    int expected;
};

TEST_F(ArtsTest, CanUseArtSlotAnswersByItsTestsInOrder) {
    // Returns a setup function for cases that need one status only. It captures by value because
    // the parameters slot and value are gone by the time the loop calls the returned function.
    auto status = [](int slot, int value) { return [=] { set_character_status(5, slot, value); }; };
    const std::vector<UsabilityCase> cases = {
        {"usable heal", [] {}, 0, ART_USABLE},
        {"usable punch", [] {}, 1, ART_USABLE},
        {"down before everything", [] { g_character_stats[5].current_hp = 0; }, 0, ART_UNUSABLE},
        {"down and empty", [] { g_character_stats[5].current_hp = 0; }, 9, ART_UNUSABLE},
        {"empty slot with full MP", [] {}, 9, ART_UNUSABLE},
        {"art type outside the table", [] { g_arts[5][0].art_type = 402; }, 0, ART_UNUSABLE},
        {"negative art type", [] { g_arts[5][0].art_type = -3; }, 0, ART_UNUSABLE},
        {"escape while the battle forbids it",
         [] {
             g_arts[5][0].art_type = ART_TYPE_ESCAPE;
             // The refusal takes both parts: a current battle and the no_escape flag in that
             // battle's row. The next case sets the flag alone and stays usable.
             g_current_battle = 4;
             g_battles[4].no_escape = 1;
         },
         0, ART_UNUSABLE},
        {"escape with no battle shown",
         [] {
             // g_current_battle stays 0 from the reset in the loop, so the flag set in row 4 does
             // not count.
             g_arts[5][0].art_type = ART_TYPE_ESCAPE;
             g_battles[4].no_escape = 1;
         },
         0, ART_USABLE},
        {"escape with a battle row outside the table",
         [] {
             g_arts[5][0].art_type = ART_TYPE_ESCAPE;
             // An index this large must not be used to read g_battles; the art then counts as not
             // forbidden.
             g_current_battle = 100000;
         },
         0, ART_USABLE},
        {"battle only", [] { g_arts[5][0].usability = 1010000; }, 0, ART_UNUSABLE},
        {"outside battle only", [] { g_arts[5][0].usability = 2000000; }, 0, ART_USABLE},
        {"silenced magic", status(STATUS_SILENCE, 5), 0, ART_UNUSABLE},
        {"silenced physical", status(STATUS_SILENCE, 5), 1, ART_USABLE},
        {"sealed physical of grade 2",
         [] {
             // The same seal value of 5 blocks the punch at grade 2 but not at grade 1, as the
             // next case shows, so the grade decides here.
             set_character_status(5, STATUS_SEAL, 5);
             g_arts[5][1].grade = 2;
         },
         1, ART_UNUSABLE},
        {"sealed physical of grade 1", status(STATUS_SEAL, 5), 1, ART_USABLE},
        {"sealed magic", status(STATUS_SEAL, 5), 0, ART_USABLE},
        {"paralysed", status(STATUS_PARALYSIS, 1), 1, ART_UNUSABLE},
        {"stunned", status(STATUS_STUN, 1), 1, ART_UNUSABLE},
        {"stone", status(STATUS_STONE, 1), 1, ART_UNUSABLE},
        {"asleep", status(STATUS_SLEEP, 1), 1, ART_UNUSABLE},
        {"poisoned still acts", status(STATUS_POISON, 9), 1, ART_USABLE},
        {"weapon art without a weapon", [] { give_art(5, 1, SLASH); }, 1, ART_UNUSABLE},
        {"martial art needs no item", [] { g_arts[5][1].weapon_kind = 14; }, 1, ART_USABLE},
        {"short of MP", [] { g_character_stats[5].current_mp = 9; }, 0, ART_LACKS_COST},
        {"MP exactly enough", [] { g_character_stats[5].current_mp = 10; }, 0, ART_USABLE},
        {"short of ST with enough MP", [] { g_character_stats[5].current_st = 7; }, 1, ART_LACKS_COST},
        {"silence before the cost",
         [] {
             // Two reasons apply at once. ART_UNUSABLE instead of ART_LACKS_COST shows that
             // silence is tested before the MP cost.
             set_character_status(5, STATUS_SILENCE, 5);
             g_character_stats[5].current_mp = 0;
         },
         0, ART_UNUSABLE},
        {"battle only before the cost",
         [] {
             g_arts[5][1].usability = 1000000;
             g_character_stats[5].current_st = 0;
         },
         1, ART_UNUSABLE},
    };
    // Every case starts from the same rebuilt state, so nothing set by one case, such as a status
    // or a battle, reaches the next and the order of the table does not matter.
    for (const UsabilityCase& c : cases) {
        std::memset(&g_characters[5], 0, sizeof g_characters[5]);
        // Clearing the whole row also leaves slot 9 empty, which the empty-slot cases rely on.
        std::memset(g_arts[5], 0, sizeof g_arts[5]);
        std::memset(&g_parties[5], 0, sizeof g_parties[5]);
        g_current_battle = 0;
        std::memset(g_battles, 0, sizeof g_battles);
        make_member(5, 0, 100, 50, 50);
        give_art(5, 0, HEAL);
        give_art(5, 1, PUNCH);
        // The setup must come after make_member and give_art, which would otherwise overwrite its
        // changes.
        c.setup();
        EXPECT_EQ(can_use_art_slot(5, c.slot), c.expected) << c.what;
    }
}

TEST_F(ArtsTest, CanUseArtSlotRefusesRowsAndSlotsOutsideTheTables) {
    make_member(5, 0, 100);
    give_art(5, 0, HEAL);
    // -1 and ART_SLOTS are the nearest values outside the valid slots 0 to ART_SLOTS - 1.
    // Character 5 has a usable heal, so the slot alone causes these refusals.
    EXPECT_EQ(can_use_art_slot(5, -1), ART_UNUSABLE);
    EXPECT_EQ(can_use_art_slot(5, ART_SLOTS), ART_UNUSABLE);
    EXPECT_EQ(can_use_art_slot(0, 0), ART_UNUSABLE);
    EXPECT_EQ(can_use_art_slot(3000, 0), ART_UNUSABLE);
    EXPECT_EQ(can_use_art_slot(-7, 0), ART_UNUSABLE);
}

}  // namespace

namespace {

using namespace arts_test;

// Drives the screen with the mouse: a click on a usable art, a click on a refused one, then a key
// to leave. The sound counts and the MP left show that each click acted once.
TEST_F(ArtsTest, ClickingARowUsesThatSlotAndPutsThePointerBack) {
    make_member(1, 0, 100, 50);
    give_art(1, 2, HEAL);
    g_arts[1][2].area = 1 * 1000000;  // on the user himself
    g_arts[1][2].support_rate = 999;
    give_art(1, 4, PUNCH);
    g_arts[1][4].usability = 1000000;  // battle only: refused
    // Pointer moves must be allowed here, or there would be no warp to check at the end.
    g_settings[SETTING_NO_POINTER_MOVE] = 0;
    int x = 0, y = 0;
    get_popup_position(&x, &y);
    // Works out the left edge of the list, 325 left of the popup position but not below 0: a popup
    // at 500 gives 175, one at 300 gives 0.
    x = x - 325 < 0 ? 0 : x - 325;
    const int rx = x + 40;
    // Rows are 15 pixels high and begin 30 below the top; the extra 5 lands inside the row. Slot 2
    // gives y + 65 and slot 4 gives y + 95.
    auto row_y = [y](int slot) { return y + 30 + 15 * slot + 5; };
    // The pointer rests on slot 2 up to pump 5 and on slot 4 from pump 6. The button is down only
    // at pumps 3 and 9, so each press is a fresh click, and E at pump 14 closes the screen.
    headless::set_pump_callback([&](int pump, int) {
        const int slot = pump < 6 ? 2 : 4;
        const bool down = pump == 3 || pump == 9;
        headless::set_mouse(rx, row_y(slot), down ? MOUSE_INPUT_LEFT : 0);
        headless::set_key(KEY_INPUT_E, pump == 14);
    });
    run_arts_screen(1);
    EXPECT_EQ(g_character_stats[1].current_hp, 130);
    // One heal costs 10 MP. The refused punch costs nothing, and a click counted twice would take
    // 10 more.
    EXPECT_EQ(g_character_stats[1].current_mp, 40);
    EXPECT_EQ(plays_of(SE_CONFIRM), 1);
    EXPECT_EQ(plays_of(SE_REFUSED), 1);
    EXPECT_EQ(plays_of(SE_CANCEL), 1);
    ASSERT_FALSE(headless::mouse_warps().empty());
    // The last warp returns the pointer to where it stood for the second click, on the row of slot
    // 4.
    EXPECT_EQ(headless::mouse_warps().back().x, rx);
    EXPECT_EQ(headless::mouse_warps().back().y, row_y(4));
}

}  // namespace
