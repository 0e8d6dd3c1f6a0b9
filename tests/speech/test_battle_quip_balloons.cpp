// Battle quips as the player sees them: a small shown battle (two of the party against one
// foe, drawn with the sample game folder's pictures and fonts, no world loaded) where the
// hero cries out his art's name ("@w") and an ally and the foe name the hero ("@k"). The
// frame is saved as <build>/screens/battle_quip_balloons.png.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "battle/battle_setup.h"
#include "battle_objects/object_runtime.h"
#include "battle_objects/reaction_types.h"
#include "kit.h"
#include "kit_headless.h"
#include "shell/boxes.h"
#include "shell/settings.h"
#include "shell/settings_words.h"
#include "speech/address_forms.h"
#include "speech/battle_line_catalogue.h"
#include "speech/battle_lines.h"
#include "speech/battle_quips.h"
#include "state/battle.h"
#include "state/battle_objects.h"
#include "state/characters.h"
#include "state/items.h"
#include "support/sample_world.h"

namespace {

constexpr int BATTLE = 7;
constexpr int SIDE0 = 11;
constexpr int SIDE1 = 12;
constexpr int HERO = 2721;  // speech type 0, art slot 4 "疾風斬"
constexpr int ALLY = 2722;  // speech type 1, fond of the hero
constexpr int FOE = 2723;   // speech type 0, met the hero before
constexpr int ART_SLOT = 4;
constexpr uint32_t FIELD_COLOUR = 0x405838;

void run_battle_frame() {
    headless::fill_back(FIELD_COLOUR);
    SetDrawScreen(DX_SCREEN_BACK);
    run_object_layer(EFFECT_LAYER_LOGIC);
    run_object_layer(EFFECT_LAYER_UNDER);
    run_layer0_by_depth();
    run_object_layer(EFFECT_LAYER_OVER);
    run_object_layer(EFFECT_LAYER_NUMBERS);
    run_object_layer(EFFECT_LAYER_BANNERS);
    run_object_layer(EFFECT_LAYER_TOP);
}

int lit_pixels(int x0, int y0, int w, int h) {
    int n = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x)
            if (headless::back_pixel(x, y) != FIELD_COLOUR) ++n;
    return n;
}

void make_fighter(int c, const char* name, int speech_type, int appearance) {
    std::memset(&g_characters[c], 0, sizeof g_characters[c]);
    std::memset(&g_character_stats[c], 0, sizeof g_character_stats[c]);
    std::memset(g_arts[c], 0, sizeof g_arts[c]);
    CharacterRecord& ch = g_characters[c];
    ch.kind = CHARACTER_KIND_PERSON;
    ch.age_sex = 25 * 1000000;
    ch.speech_type = speech_type;
    ch.appearance = appearance;
    ch.portrait_scale = 100 * 1000000 + 100 * 1000;
    std::snprintf(g_character_names[c], NAME_BYTES, "%s", name);
    g_character_stats[c].current_hp = g_character_stats[c].max_hp = 200;
    for (int s = 1; s <= BATTLE_LINE_SITUATIONS; ++s) fill_battle_line(c, s);
}

void put(int side, int slot, int c, int cell) {
    BattleUnitRecord& u = g_battle_sides[side].slots[slot];
    u.character = c;
    u.cell = cell;
    u.side_flag = side == SIDE0 ? 0 : 1;
    g_battle_grid[cell].occupant = make_unit_code(side, slot);
    spawn_unit_actor(side, slot, UNIT_ENTRY_NONE);
}

class BattleQuipBalloons : public ::testing::Test {
  protected:
    void SetUp() override {
        headless::reset();
        if (!world_.enter()) GTEST_SKIP() << "no sample world under " << world_.game();
        test_support::SampleWorld::load(0);  // fonts and shared pictures
        // No quit request or scene of an earlier test: a quit stops the drawing of windows.
        test_support::SampleWorld::reset_run_state();
        g_settings[SETTING_BATTLE_LINES_OFF] = 0;
        std::memset(g_battles, 0, sizeof g_battles);
        std::memset(g_battle_sides, 0, sizeof g_battle_sides);
        std::memset(g_battle_objects, 0, sizeof g_battle_objects);
        for (int cell = 0; cell < BATTLE_GRID_CELLS; ++cell) {
            g_battle_grid[cell] = BattleGridCellRecord{};
            g_battle_grid[cell].x = cell % BATTLE_GRID_COLUMNS * 40;
            g_battle_grid[cell].y = cell / BATTLE_GRID_COLUMNS * 40;
        }
        g_current_battle = BATTLE;
        BattleRecord& b = g_battles[BATTLE];
        b.kind = BATTLE_KIND_ENCOUNTER;
        b.mode = BATTLE_MODE_SHOWN;
        b.side0 = SIDE0;
        b.side1 = SIDE1;
        b.view_zoom = 100;
        b.frame_count = 400;

        make_fighter(HERO, "アレン", 0, 3004005);
        make_fighter(ALLY, "リナ", 1, 12010007);
        make_fighter(FOE, "ガルド", 0, 5002003);
        g_arts[HERO][ART_SLOT].grade = 12;  // a damage art of grade 10 or more: line 3, always
        std::snprintf(g_art_names[HERO][ART_SLOT], ART_NAME_BYTES, "%s", "疾風斬");
        g_relations[ALLY][HERO] = 750 * 1000000;  // fond: praise 29 "さすがだな@n@k！"
        g_relations[FOE][HERO] = 600 * 1000000;   // a known rival: challenge 32
        put(SIDE0, 0, HERO, 21);
        put(SIDE0, 1, ALLY, 40);
        put(SIDE1, 0, FOE, 27);
        run_battle_frame();
    }
    void TearDown() override { g_current_battle = 0; }
    test_support::SampleWorld world_;
};

TEST_F(BattleQuipBalloons, ArtNameAndAddressFilled) {
    const int hero = make_unit_code(SIDE0, 0), ally = make_unit_code(SIDE0, 1),
              foe = make_unit_code(SIDE1, 0);
    headless::queue_rand(0);
    const int cry = trigger_battle_quip(hero, QUIP_ART_START, 36, ART_SLOT);  // the aimed cell
    headless::queue_rand(0);
    const int praise = trigger_battle_quip(ally, QUIP_ALLY_SCORED, hero, 0);
    headless::queue_rand(0);
    const int challenge = trigger_battle_quip(foe, QUIP_CHALLENGE, hero, 0);
    ASSERT_GT(cry, 0);
    ASSERT_GT(praise, 0);
    ASSERT_GT(challenge, 0);
    EXPECT_EQ(g_battle_objects[cry].value, 3);
    EXPECT_EQ(g_battle_objects[praise].value, 29);
    EXPECT_EQ(g_battle_objects[challenge].value, 32);
    EXPECT_NE(std::string(g_character_lines[HERO][3]).find("@w"), std::string::npos);
    EXPECT_NE(std::string(g_character_lines[ALLY][29]).find("@k"), std::string::npos);

    // Each balloon fills the texts its line quotes as it is drawn: the art's name for the
    // hero; the ally's and the foe's form of address for the hero.
    make_address_form(ALLY, HERO);
    const std::string ally_calls(g_text_slot_k);
    make_address_form(FOE, HERO);
    const std::string foe_calls(g_text_slot_k);
    ASSERT_NE(ally_calls.find("アレン"), std::string::npos) << ally_calls;
    ASSERT_NE(foe_calls.find("アレン"), std::string::npos) << foe_calls;
    std::strcpy(g_text_slot_w, "-");
    std::strcpy(g_text_slot_k, "-");
    run_speech_balloon(cry);
    EXPECT_STREQ(g_text_slot_w, "疾風斬");
    run_speech_balloon(praise);
    EXPECT_EQ(std::string(g_text_slot_k), ally_calls);
    run_speech_balloon(challenge);
    EXPECT_EQ(std::string(g_text_slot_k), foe_calls);

    // Opened in full after a few frames, each beside its speaker.
    for (int f = 0; f < 8; ++f) run_battle_frame();
    headless::save_back_png((world_.screens() / "battle_quip_balloons.png").string().c_str());
    for (int row : {cry, praise, challenge}) {
        const BattleObjectRecord& b = g_battle_objects[row];
        ASSERT_EQ(b.type, OBJECT_TYPE_BALLOON) << row;
        // The balloon stands over its anchor.
        EXPECT_GT(lit_pixels(b.x - 30, b.y - 65, 90, 40), 2000) << row;
    }
    for (int f = 0; f < SPEECH_BALLOON_FRAMES; ++f) run_battle_frame();
    for (int row : {cry, praise, challenge}) EXPECT_NE(g_battle_objects[row].type, OBJECT_TYPE_BALLOON);
}

}  // namespace
