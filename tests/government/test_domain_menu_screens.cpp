// On the sample world: the player, taking the place of the monarch who rules リーベの町, opens
// from the desk of its hall every screen of the domain command menu that the other desk tests
// leave out, by the keys; then the pointer confirms what it clicks (a command's button and
// the message log's "ALL"), the keys take the cursor over until the pointer moves 20 pixels
// or more, and the pointer leaving the screen leaves the cursor to the keys. Every screen is
// saved as a PNG under the build folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "characters/superiors_index.h"
#include "field/model/location.h"
#include "field/model/place_hierarchy.h"
#include "field/scene/contact.h"
#include "field/scene/entering.h"
#include "field/scene/field_loop.h"
#include "government/domain_commands.h"
#include "government/domain_menu.h"
#include "kit.h"
#include "kit_headless.h"
#include "shell/input.h"
#include "shell/message_log.h"
#include "shell/run_state.h"
#include "shell/settings.h"
#include "shell/sound_effects.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/government.h"
#include "state/map_objects.h"
#include "support/pump_script.h"
#include "support/sample_world.h"
#include "support/sample_world_field.h"

namespace {

using test_support::count_se;
using test_support::find_fixture;
using test_support::PumpScript;

namespace fs = std::filesystem;

constexpr int TOWN = 52;  // リーベの町
constexpr int HALL_KIND = 8;

// A hash of the back screen, to tell whether a screen was drawn over the menu.
std::uint64_t back_hash() {
    std::uint64_t h = 1469598103934665603ull;
    for (int y = 0; y < 768; y += 4)
        for (int x = 0; x < 1024; x += 4) h = (h ^ headless::back_pixel(x, y)) * 1099511628211ull;
    return h;
}

// True while the command's button is drawn lit (the white box behind its label).
bool lit(int code) {
    return headless::back_pixel(domain_button_x(code / 10) + 44, domain_button_y(code) + 15) == 0xFFFFFFu;
}

class DomainMenuScreens : public test_support::SampleWorldField {
  protected:
    int desk_ = 0;

    void SetUp() override {
        SampleWorldField::SetUp();
        if (HasFatalFailure()) return;
        int hall = 0;
        for (int i = 1; i <= INTERIOR_LAST && hall == 0; ++i)
            if (g_interiors[i].parent == TOWN && g_interiors[i].building_kind == HALL_KIND) hall = i;
        ASSERT_GT(hall, 0);
        desk_ = find_fixture(1016000, MAP_KIND_INTERIOR, hall);
        ASSERT_GT(desk_, 0);
        stand_at_desk();
        g_area_places[TOWN].gold = 100000;
    }
    // The player takes the place of the town's monarch: his vassals, places, relations and
    // the realm's name become the player's.
    static void take_over_the_realm() {
        const int king = g_area_places[TOWN].ruler;
        ASSERT_GT(king, 1);
        for (int c = 2; c <= CHARACTER_LAST; ++c) {
            CharacterRecord& ch = g_characters[c];
            const int master = ch.superiors / 10000, lender = ch.superiors % 10000;
            if (master == king || lender == king)
                set_character_superiors(ch, master == king ? 1 : master, lender == king ? 1 : lender);
        }
        for (int p = 1; p <= AREA_PLACE_LAST; ++p) {
            if (g_area_places[p].ruler == king) g_area_places[p].ruler = 1;
            if (g_area_places[p].lord == king) g_area_places[p].lord = 1;
        }
        for (int c = 1; c <= CHARACTER_LAST; ++c) {
            g_relations[1][c] = g_relations[king][c];
            g_relations[c][1] = g_relations[c][king];
        }
        std::replace(std::begin(g_rulers), std::end(g_rulers), king, 1);
        std::sort(std::begin(g_rulers), std::end(g_rulers),
                  [](int a, int b) { return b == 0 ? a != 0 : (a != 0 && a < b); });
        std::memcpy(g_force_names[1], g_force_names[king], NAME_BYTES);
        g_characters[1].superiors = 0;
        set_character_job(g_characters[1], JOB_MONARCH);
        set_character_rank(g_characters[1], RANK_KING);
        set_character_job(g_characters[king], JOB_OFFICER);
        set_character_superiors(g_characters[king], 1, 0);
        note_superiors_changed();
    }
    // Makes the player the lord of the town, standing beside its desk.
    void stand_at_desk() {
        take_over_the_realm();
        g_area_places[TOWN].lord = 1;
        test_support::step_above(desk_);
        // Entering may have refreshed the posts: he stays the town's lord and a monarch.
        g_area_places[TOWN].lord = 1;
        set_character_job(g_characters[1], JOB_MONARCH);
    }
};

TEST_F(DomainMenuScreens, EveryCommandOpensItsScreenAndTheMenuStaysOpenBeneath) {
    // The commands the other desk tests do not open; E closes each screen.
    // "中止" with no order out opens nothing: it sounds the refusal and says so in the log.
    struct Command {
        int code;
        const char* name;
        bool screen;
    };
    const Command commands[] = {
        {6, "hire", true},          {10, "recruitment", true},   {11, "promotion", true},
        {12, "corps_leader", true}, {13, "territory", true},     {14, "aides", true},
        {15, "rewards", true},      {16, "cancel_order", false}, {20, "gift", true},
        {21, "alliance", true},     {22, "submission", true},    {23, "aid", true},
        {24, "war", true},          {25, "truce", true},         {30, "production", true},
        {31, "modification", true}, {32, "merchant", true},      {33, "trade", true},
        {43, "training", true},     {44, "repair", true},        {45, "transport", true},
    };
    headless::clear_sound_calls();
    clear_message_log();
    std::uint64_t menu = 0;
    std::vector<std::uint64_t> opened;
    std::vector<int> confirms, refusals;
    bool reached_end = false;

    PumpScript s;
    s.at = 10;
    s.call([&] { menu = back_hash(); }).shot(out_ / "domain_menu_monarch.png");
    int cursor = 0;
    for (const Command& c : commands) {
        // To row 0, across to the column, down to the row.
        while (cursor % 10 > 0) {
            s.key(KEY_INPUT_UP);
            --cursor;
        }
        while (cursor / 10 < c.code / 10) {
            s.key(KEY_INPUT_RIGHT);
            cursor += 10;
        }
        while (cursor % 10 < c.code % 10) {
            s.key(KEY_INPUT_DOWN);
            ++cursor;
        }
        s.key(KEY_INPUT_RETURN, 16);
        s.call([&] { opened.push_back(back_hash()); });
        s.shot(out_ / ("domain_" + std::string(c.name) + ".png"));
        s.call([&] {
            confirms.push_back(count_se(SE_CONFIRM));
            refusals.push_back(count_se(SE_REFUSED));
        });
        if (c.screen) s.key(KEY_INPUT_E, 16);
    }
    s.call([&] { reached_end = true; });
    s.key(KEY_INPUT_E, 16);
    s.install();
    ASSERT_EQ(use_map_object(1, desk_, 0), 1);
    headless::set_pump_callback(nullptr);
    EXPECT_FALSE(headless::frame_limit_hit());
    EXPECT_TRUE(reached_end) << "a command closed the menu";
    ASSERT_EQ(opened.size(), std::size(commands));
    for (std::size_t i = 0; i < opened.size(); ++i) {
        SCOPED_TRACE(commands[i].name);
        EXPECT_NE(opened[i], menu) << "nothing drawn over the menu";
        EXPECT_GE(confirms[i], static_cast<int>(i) + 1);
        EXPECT_EQ(refusals[i] - (i > 0 ? refusals[i - 1] : 0), commands[i].screen ? 0 : 1);
    }
    EXPECT_EQ(test_support::logged("任務中の配下がいません。"), 1);
    EXPECT_EQ(g_lord_menu_open, 0);
}

TEST_F(DomainMenuScreens, ThePointerConfirmsWhatItClicksAndTheKeysTakeOverUntilItMovesAgain) {
    constexpr int COMMERCE = 0, FOOD = 1, SMITHING = 2;
    const int x = domain_button_x(0) + 30;
    auto over = [x](int code, int dx = 0) {
        return [x, code, dx] { headless::set_mouse(x + dx, domain_button_y(code) + 20, 0); };
    };
    headless::clear_sound_calls();
    clear_message_log();
    add_log_message(LOG_KIND_EVENT, "リーベの町の執務室に入りました。");
    std::uint64_t menu = 0, commerce = 0, log = 0;
    int confirms_after_log = 0;
    std::vector<int> lit_seen;  // the lit one of the three buttons at each check, -1 none or several
    auto check = [&] {
        int which = -1, n = 0;
        for (int code : {COMMERCE, FOOD, SMITHING})
            if (lit(code)) which = code, ++n;
        lit_seen.push_back(n == 1 ? which : -1);
    };
    bool reached_end = false;

    PumpScript s;
    s.at = 10;
    s.call([&] { menu = back_hash(); });
    // A click on "商業" opens its order screen at once.
    s.click(x, domain_button_y(COMMERCE) + 20);
    s.call([&] { commerce = back_hash(); }, 8).shot(out_ / "domain_pointer_commerce.png");
    s.key(KEY_INPUT_E, 16);
    // "ALL" on the status panel opens the message log.
    s.click(830, 664);
    s.call(
        [&] {
            log = back_hash();
            confirms_after_log = count_se(SE_CONFIRM);
        },
        8);
    s.shot(out_ / "domain_pointer_log.png").key(KEY_INPUT_E, 16);
    s.call(over(FOOD), 4).call(check);      // the pointer lights what it is over
    s.key(KEY_INPUT_UP, 8).call(check);     // a key takes the cursor up from there
    s.call(over(FOOD, 10), 4).call(check);  // a move of 10 pixels leaves it to the keys
    s.call(over(SMITHING), 4).call(check);  // a move of 40 gives it back to the pointer
    s.away().call(check);                   // off the screen the keys keep it there
    s.key(KEY_INPUT_RETURN, 16).shot(out_ / "domain_pointer_smithing.png");
    s.key(KEY_INPUT_E, 16);
    s.call([&] { reached_end = true; }).key(KEY_INPUT_E, 16);
    s.install();
    g_settings[SETTING_NO_POINTER_MOVE] = 0;  // a click puts the pointer back where it clicked
    ASSERT_EQ(use_map_object(1, desk_, 0), 1);
    headless::set_pump_callback(nullptr);
    EXPECT_FALSE(headless::frame_limit_hit());
    EXPECT_TRUE(reached_end);
    EXPECT_NE(commerce, menu);
    EXPECT_NE(log, menu);
    EXPECT_NE(log, commerce);
    EXPECT_EQ(confirms_after_log, 2);  // the command and the log
    EXPECT_EQ(lit_seen, (std::vector<int>{FOOD, COMMERCE, COMMERCE, SMITHING, SMITHING}));
    EXPECT_EQ(count_se(SE_CONFIRM), 3);
    EXPECT_EQ(count_se(SE_REFUSED), 0);
}

}  // namespace
