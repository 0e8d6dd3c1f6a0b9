// The art improvement editor on the sample world, driven with clicks and keys: a new name, an
// element and an extra effect chosen from their menus, a help line under the pointer and the
// stored result. The screen is saved as PNGs under the build folder.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "characters/derived_stats.h"
#include "items/art_improvement.h"
#include "kit.h"
#include "kit_headless.h"
#include "shell/input.h"
#include "shell/run_state.h"
#include "shell/settings.h"
#include "shell/sound_effects.h"
#include "state/characters.h"
#include "state/items.h"
#include "support/pump_script.h"
#include "support/sample_world.h"
#include "town_screens_fixture.h"

namespace {

constexpr int TOWN = 52;
constexpr int SLOT_PUNCH = 7;  // the player's martial art: no element, no extra effect

using test_support::PumpScript;

class ArtImprovementScreen : public items_test::TownScreensFixture {
  protected:
    void SetUp() override {
        TownScreensFixture::SetUp();
        if (IsSkipped()) return;
        test_support::place_player_in_area(TOWN, 32, 32);
        compute_derived_stats(1, 0);
    }
};

// Of the magic skills only fire reaches level 25 and the base Mag stays below 25: the element
// menu offers "無" and "炎", the extra-effect menu "無し" and the effects 4, 17 and 23.
TEST_F(ArtImprovementScreen, NameElementAndExtraEffectAreStored) {
    ArtRecord& art = g_arts[1][SLOT_PUNCH];
    ASSERT_GT(art.art_type, 0);
    const ArtRecord& master = g_art_types[art.art_type];
    ASSERT_EQ(master.element, 0);
    ASSERT_EQ(master.extra_effect, 0);
    art.level_uses = 20 * 1000000;  // 80 points
    for (int skill :
         {SKILL_FIRE, SKILL_WATER, SKILL_WIND, SKILL_EARTH, SKILL_LIGHT, SKILL_DARK, SKILL_THIEVERY})
        g_character_growth[1][skill] = 0;
    g_character_growth[1][SKILL_FIRE] = 25 * 100;
    g_characters[1].base_mag = 10;
    const int colour = art.effect_colour;
    headless::queue_text_entry(reinterpret_cast<const char*>(u8"正拳"));

    PumpScript script;
    script.click(100, 165).away();                                                // "名前": the typed name
    script.click(100, 475).away().key(KEY_INPUT_DOWN).key(KEY_INPUT_RETURN, 12);  // "属性": 炎
    script.click(100, 505).away().shot(shot("art_improvement_effects.png"));
    script.key(KEY_INPUT_DOWN).key(KEY_INPUT_RETURN, 12);  // "追加効果": effect 4
    script.call([] { headless::set_mouse(170, 245, 0); }, 6).shot(shot("art_improvement_help.png"));
    script.click(40, 575).key(KEY_INPUT_RETURN, 12);  // "決定", はい
    script.install();
    EXPECT_EQ(run_art_improvement_screen(1, SLOT_PUNCH), 1);
    EXPECT_FALSE(headless::frame_limit_hit());
    EXPECT_STREQ(g_art_names[1][SLOT_PUNCH], "正拳");
    EXPECT_EQ(art.element, 1);
    EXPECT_EQ(art.extra_effect, 4 * 1000000 + 10 * 1000 + 1);  // hit raised to 10, power 1
    EXPECT_EQ(art.effect_colour, colour);
}

// A master with an element of its own locks the element: the click is refused and the editor
// stays until E and "はい" leave it without storing.
TEST_F(ArtImprovementScreen, ALockedElementIsRefused) {
    ArtRecord& art = g_arts[1][SLOT_PUNCH];
    ASSERT_GT(art.art_type, 0);
    ArtRecord& master = g_art_types[art.art_type];
    const int element = master.element;
    master.element = 3;
    const ArtRecord before = art;
    PumpScript script;
    script.click(100, 475).away().key(KEY_INPUT_E, 12).key(KEY_INPUT_RETURN, 12);
    script.install();
    headless::clear_sound_calls();
    EXPECT_EQ(run_art_improvement_screen(1, SLOT_PUNCH), 0);
    EXPECT_FALSE(headless::frame_limit_hit());
    master.element = element;
    EXPECT_EQ(test_support::count_se(SE_REFUSED), 1);
    EXPECT_EQ(std::memcmp(&art, &before, sizeof art), 0);
}

// The effect colour: each of R, G and B is its own number entry of 0 to 255. R by "Max(C)" to 255, G by "Mini(Z)" to 0, B entered and cancelled with E: stored as
// 255000040 with the rest of the art unchanged.
TEST_F(ArtImprovementScreen, EachPartOfTheColourIsItsOwnEntry) {
    ArtRecord& art = g_arts[1][SLOT_PUNCH];
    ASSERT_GT(art.art_type, 0);
    art.level_uses = 20 * 1000000;
    art.effect_colour = 10020040;
    const ArtRecord before = art;

    PumpScript script;
    script.click(135, 213).away().key(KEY_INPUT_C).key(KEY_INPUT_RETURN, 12);  // R
    script.click(170, 213).away().key(KEY_INPUT_Z).key(KEY_INPUT_RETURN, 12);  // G
    script.click(205, 213).away().shot(shot("art_improvement_colour_entry.png"));
    script.key(KEY_INPUT_UP).key(KEY_INPUT_E, 12);  // B: changed, then cancelled
    script.shot(shot("art_improvement_colour.png"));
    script.click(40, 575).key(KEY_INPUT_RETURN, 12);  // "決定", はい
    script.install();
    EXPECT_EQ(run_art_improvement_screen(1, SLOT_PUNCH), 1);
    EXPECT_FALSE(headless::frame_limit_hit());
    EXPECT_EQ(art.effect_colour, 255000040);
    EXPECT_EQ(art.power, before.power);
    EXPECT_EQ(art.element, before.element);
    EXPECT_EQ(art.extra_effect, before.extra_effect);
}

}  // namespace
