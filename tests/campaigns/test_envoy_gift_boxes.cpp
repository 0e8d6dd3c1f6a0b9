// The player's gift to another ruler chosen in the game's own boxes (the default question
// hooks), driven by keys: a Gold gift entered with the number box is limited to the player's
// Gold, a cancelled entry gives no gift and the menu shows again, and a store item is picked
// from the list of his home place's store. The boxes are saved as PNGs under the build folder.
#include <cstring>
#include <filesystem>

#include "campaigns/diplomacy.h"
#include "campaigns/diplomacy_fixture.h"
#include "campaigns/envoys.h"
#include "items/item_ops.h"
#include "items/item_tables.h"
#include "kit.h"
#include "shell/input.h"
#include "shell/run_state.h"
#include "shell/vocabulary.h"
#include "support/pump_script.h"

using namespace diplomacy_test;
namespace fs = std::filesystem;

namespace {

using test_support::PumpScript;

class EnvoyGiftBoxes : public DiplomacyWorld {
  protected:
    void SetUp() override {
        DiplomacyWorld::SetUp();
        set_default_key_bindings();
        create_fonts();
        reset_vocabulary_tables();
        g_screen_mode = 0;
        g_quit_requested = 0;
        g_player = RULER;
        g_characters[RULER].gold = 9000;
        set_state(RULER, TARGET, FORCE_STATE_NEUTRAL);
        fs::create_directories("screens");
    }
    void TearDown() override {
        headless::set_pump_callback(nullptr);
        g_close_menus = 0;
    }
    static void choose(PumpScript& script, int& gift, int& proposal) {
        test_support::start_keyboard_script(script);
        choose_player_proposal(RULER, TARGET, &gift, &proposal);
        EXPECT_FALSE(headless::frame_limit_hit());
        g_close_menus = 0;
    }
};

TEST_F(EnvoyGiftBoxes, GoldByTheNumberBox) {
    // 進物, 金, "Max(C)" 10000 and confirm, はい: limited to the 9000 Gold held.
    PumpScript max;
    max.key(KEY_INPUT_RETURN, 12)
        .key(KEY_INPUT_RETURN, 12)
        .shot(fs::path("screens") / "envoy_gift_number.png");
    max.key(KEY_INPUT_C).key(KEY_INPUT_RETURN, 12).key(KEY_INPUT_RETURN, 12);
    int gift = 0, proposal = 0;
    choose(max, gift, proposal);
    EXPECT_EQ(proposal, PROPOSAL_GIFT);
    EXPECT_EQ(gift, 9000);

    // The entry cancelled gives no gift: the proposal menu again, which Escape leaves.
    PumpScript cancel;
    cancel.key(KEY_INPUT_RETURN, 12).key(KEY_INPUT_RETURN, 12).key(KEY_INPUT_E, 12);
    cancel.shot(fs::path("screens") / "envoy_gift_menu_again.png").key(KEY_INPUT_ESCAPE, 12);
    choose(cancel, gift, proposal);
    EXPECT_EQ(proposal, -1);
    EXPECT_EQ(gift, 0);
}

TEST_F(EnvoyGiftBoxes, AnItemFromTheHomeStore) {
    constexpr int ITEM = 9, TYPE = 33;
    g_item_types[TYPE].type = TYPE;
    g_item_types[TYPE].kind = ITEM_KIND_SWORD;
    ItemRecord& it = g_items[ITEM];
    it.type = TYPE;
    it.kind = ITEM_KIND_SWORD;
    it.rarity = 2;
    set_item_container(it, CONTAINER_PLACE_STORE, 0);
    it.owner = CASTLE_R;
    std::strcpy(g_item_names[ITEM], "ロングソード");
    // 進物, アイテム, the first row of the store, はい.
    PumpScript script;
    script.key(KEY_INPUT_RETURN, 12).key(KEY_INPUT_DOWN).key(KEY_INPUT_RETURN, 12);
    script.shot(fs::path("screens") / "envoy_gift_store.png").key(KEY_INPUT_RETURN, 12);
    script.shot(fs::path("screens") / "envoy_gift_item_confirm.png").key(KEY_INPUT_RETURN, 12);
    int gift = 0, proposal = 0;
    choose(script, gift, proposal);
    EXPECT_EQ(proposal, PROPOSAL_GIFT);
    EXPECT_EQ(gift, GIFT_ITEM_BASE + ITEM);
}

}  // namespace
