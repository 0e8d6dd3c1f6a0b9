// The diplomacy command screen: which forces a proposal may go to, which store items may be
// given, what the official says, and the screen driven by keys (saved as PNGs).
#include <cstring>
#include <filesystem>
#include <utility>
#include <vector>

#include "campaigns/diplomacy_lists.h"
#include "campaigns/diplomacy_screen.h"
#include "campaigns/distinct_sounds.h"
#include "government/economy_fixture.h"
#include "items/item_tables.h"
#include "kit.h"
#include "shell/input.h"
#include "shell/run_state.h"
#include "shell/sound_effects.h"
#include "shell/vocabulary.h"
#include "state/talk.h"
#include "support/field_screens.h"
#include "support/pump_script.h"

using namespace economy_test;
namespace fs = std::filesystem;

namespace {

using test_support::count_se;
using test_support::PumpScript;
using test_support::start_keyboard_script;

constexpr int KING = 1;  // the player
constexpr int ALLY = 2;
constexpr int ENEMY = 3;
constexpr int NEUTRAL = 4;
constexpr int FALLEN = 5;    // a ruler without HP
constexpr int TEMPLATE = 6;  // a template character with a ruler's job
// The ids run from 1 to KNIGHT without a gap. SetUp loops over that range and uses each id as an
// index into its name tables, so a new character needs an entry in both tables.
constexpr int KNIGHT = 7;    // the king's vassal, no ruler

class DiplomacyScreen : public EconomyWorld {
  protected:
    void SetUp() override {
        EconomyWorld::SetUp();
        std::memset(g_item_names, 0, sizeof g_item_names);
        test_support::start_field_screens();
        g_player = KING;
        make_place(CASTLE, PLACE_KIND_CASTLE, KING, KING, 2);
        make_place(TOWN, PLACE_KIND_TOWN, ALLY, ALLY, 1);
        // Resource and the number of free officers are both kept in the millions of their fields,
        // so this castle has 100 Resource and 2 officers.
        g_area_places[CASTLE].resource = 100 * 1000000;
        g_area_places[CASTLE].orders = 2 * 1000000;
        g_area_places[CASTLE].gold = 50000;
        const char* names[] = {"", "King", "Alda", "Brom", "Cara", "Dorn", "Eck", "Kay"};
        const char* forces[] = {"", "King's", "Alda's", "Brom's", "Cara's", "Dorn's", "Eck's", ""};
        for (int c = KING; c <= KNIGHT; ++c) {
            make_character(c, c == KNIGHT ? 0 : 19, c == KNIGHT ? KING : 0, c == ALLY ? TOWN : CASTLE);
            std::strcpy(g_character_names[c], names[c]);
            std::strcpy(g_force_names[c], forces[c]);
            g_character_stats[c].current_hp = 10;
            g_characters[c].party = c;
        }
        g_character_stats[FALLEN].current_hp = 0;
        g_characters[TEMPLATE].kind = CHARACTER_KIND_TEMPLATE;
        make_character(OFFICER_STAND_IN_ID, 19, 0, 0);
        g_character_stats[OFFICER_STAND_IN_ID].current_hp = 10;
        // Starts each pair at affinity 500 and neutral. This has to come before the two set_state
        // calls, since it would overwrite the alliance and the war.
        for (int a = 1; a <= KNIGHT; ++a)
            for (int b = 1; b <= KNIGHT; ++b) g_relations[a][b] = make_relation_cell(500, 0, 0);
        set_state(KING, ALLY, FORCE_STATE_ALLIED);
        set_state(KING, ENEMY, FORCE_STATE_WAR);
        sounds_.install();
    }
    void TearDown() override {
        headless::set_pump_callback(nullptr);
        g_close_menus = 0;
        sounds_.restore();
        std::memset(&g_characters[OFFICER_STAND_IN_ID], 0, sizeof(CharacterRecord));
    }
    // Writes both directions, because each side keeps its own cell. The affinity goes back to 500
    // as well, so any other affinity must be set afterwards.
    static void set_state(int a, int b, int state) {
        g_relations[a][b] = make_relation_cell(500, state, 0);
        g_relations[b][a] = make_relation_cell(500, state, 0);
    }
    // Puts an item that no one holds into a place's store and returns its row, so a test can
    // compare list ids with it or change the item further.
    static int store_item(int row, int kind, int rarity, int place, const char* name) {
        g_items[row].type = 5;
        g_items[row].kind = kind;
        g_items[row].rarity = rarity;
        g_items[row].owner = place;
        set_item_container(g_items[row], CONTAINER_PLACE_STORE, 0);
        std::strcpy(g_item_names[row], name);
        return row;
    }
    campaigns_test::DistinctSounds sounds_;
};

TEST_F(DiplomacyScreen, TargetsAreGreyedByTheProposalAndTheFactionState) {
    // Rows: proposals 0 .. 5; columns: neutral, allied, at war.
    const int greyed[6][3] = {{0, 0, 0}, {0, 1, 1}, {0, 0, 0}, {1, 0, 1}, {0, 0, 1}, {1, 1, 0}};
    for (int p = 0; p < 6; ++p)
        for (int s = 0; s < 3; ++s)
            EXPECT_EQ(is_diplomacy_target_greyed(p, s), greyed[p][s]) << p << " " << s;

    // Every present, living ruler but the giver, row 16 and template characters, greyed
    // toward the ruler of the giver's force (here from his vassal's side).
    static ListEntry list[DIPLOMACY_TARGET_CAPACITY + 1];
    auto rows = [&](int giver, int proposal) {
        std::vector<std::pair<int, int>> out;
        for (int i = 0, n = list_diplomacy_targets(list, giver, proposal); i < n; ++i)
            out.push_back({list[i].id, list[i].disabled});
        return out;
    };
    using Rows = std::vector<std::pair<int, int>>;
    EXPECT_EQ(rows(KING, PROPOSAL_ALLIANCE), (Rows{{ALLY, 1}, {ENEMY, 1}, {NEUTRAL, 0}}));
    EXPECT_EQ(rows(KING, PROPOSAL_TRUCE), (Rows{{ALLY, 1}, {ENEMY, 0}, {NEUTRAL, 1}}));
    // The vassal's list is greyed by his king's relations. The king himself now appears, as he is
    // no longer the giver, and is greyed because his relation to himself is neutral and aid needs
    // an ally.
    EXPECT_EQ(rows(KNIGHT, PROPOSAL_AID), (Rows{{KING, 1}, {ALLY, 0}, {ENEMY, 1}, {NEUTRAL, 1}}));
}

TEST_F(DiplomacyScreen, GiftItemsLeaveOutFoodConsumablesAndCommonMaterials) {
    const int sword = store_item(10, ITEM_KIND_SWORD, 1, CASTLE, "Sword");
    // Food and consumables have a high rarity here to show that their kind alone keeps them out.
    // For materials rarity decides: 4 is left out and 5 is listed.
    store_item(11, ITEM_KIND_FOOD, 9, CASTLE, "Bread");
    store_item(12, ITEM_KIND_CONSUMABLE, 9, CASTLE, "Potion");
    store_item(13, ITEM_KIND_MATERIAL, 4, CASTLE, "Iron");
    const int gem = store_item(14, ITEM_KIND_MATERIAL, 5, CASTLE, "Gem");
    store_item(15, ITEM_KIND_SWORD, 1, TOWN, "Other store");
    const int held = store_item(16, ITEM_KIND_ARMOUR, 1, CASTLE, "Held");
    g_items[held].container += 1;  // carried by an envoy
    const int own = store_item(17, ITEM_KIND_ARMOUR, 1, CASTLE, "Own");
    // The owner number still equals the castle's, but the container is no longer a store, so a
    // match on the owner alone is not enough to be listed.
    set_item_container(g_items[own], CONTAINER_OWN, 0);
    static ListEntry list[GIFT_ITEM_CAPACITY + 1];
    ASSERT_EQ(list_store_gift_items(list, CASTLE), 2);
    EXPECT_EQ(list[0].id, sword);
    EXPECT_EQ(list[1].id, gem);
    // An entry with id 0 ends the list, which is why the array has one place more than the
    // capacity.
    EXPECT_EQ(list[2].id, 0);
}

TEST_F(DiplomacyScreen, TheOfficialsSituationAndTheDecideButton) {
    EXPECT_EQ(diplomacy_chance_situation(-5), 101);
    EXPECT_EQ(diplomacy_chance_situation(0), 101);
    EXPECT_EQ(diplomacy_chance_situation(1), 100);
    EXPECT_EQ(diplomacy_chance_situation(99), 100);
    EXPECT_EQ(diplomacy_chance_situation(100), 99);
    EXPECT_EQ(diplomacy_chance_situation(99999), 99);

    struct Case {
        const char* what;
        int resource, officers, target, envoy, gift, proposal;
        int situation, disabled;  // situation -1: one of the chance lines
    };
    const Case cases[] = {
        {"nothing chosen", 100, 2, 0, 0, 0, PROPOSAL_ALLIANCE, 135, 1},
        {"29 Resource", 29, 2, 0, 0, 0, PROPOSAL_ALLIANCE, 91, 1},
        {"no free officer", 100, 0, 0, 0, 0, PROPOSAL_ALLIANCE, 169, 1},
        {"no free officer overrides Resource", 29, 0, 0, 0, 0, PROPOSAL_ALLIANCE, 169, 1},
        {"a named envoy needs no officer", 100, 0, 0, KNIGHT, 0, PROPOSAL_ALLIANCE, 135, 1},
        {"a gift without a gift", 100, 2, NEUTRAL, 0, 0, PROPOSAL_GIFT, 135, 1},
        {"aid without Gold asked", 100, 2, NEUTRAL, 0, 0, PROPOSAL_AID, 135, 0},
        {"alliance", 100, 2, NEUTRAL, 0, 0, PROPOSAL_ALLIANCE, -1, 0},
        {"gift of Gold", 100, 2, NEUTRAL, 0, 5000, PROPOSAL_GIFT, -1, 0},
        {"alliance, 29 Resource", 29, 2, NEUTRAL, KNIGHT, 0, PROPOSAL_ALLIANCE, -1, 1},
    };
    for (const Case& k : cases) {
        g_area_places[CASTLE].resource = k.resource * 1000000;
        g_area_places[CASTLE].orders = k.officers * 1000000;
        g_characters[OFFICER_STAND_IN_ID].superiors = 0;
        // Starts at -1, which is neither answer, so a call that failed to set the flag would be
        // noticed.
        int disabled = -1;
        const int s =
            decide_diplomacy_situation(CASTLE, KING, k.target, k.envoy, k.gift, k.proposal, &disabled);
        if (k.situation >= 0)
            EXPECT_EQ(s, k.situation) << k.what;
        else
            EXPECT_TRUE(s == 99 || s == 100 || s == 101) << k.what << " " << s;
        EXPECT_EQ(disabled, k.disabled) << k.what;
    }
    // An unnamed envoy is judged as row 16 pointed at the giver.
    decide_diplomacy_situation(CASTLE, KING, NEUTRAL, 0, 0, PROPOSAL_WAR, nullptr);
    EXPECT_EQ(character_master(g_characters[OFFICER_STAND_IN_ID]), KING);
    EXPECT_EQ(g_characters[OFFICER_STAND_IN_ID].home, g_characters[KING].home);
}

TEST_F(DiplomacyScreen, TheScreenSendsAnEnvoyWithAStoreItem) {
    store_item(10, ITEM_KIND_SWORD, 1, CASTLE, "Sword");
    const DomainMenuContext context{CASTLE, KING, 0, 1};
    PumpScript s;
    // The cursor starts on the first of four buttons, so three steps right reach the last one and
    // three steps left come back. This first refusal and the one after the gift is spent make the
    // two counted at the end.
    s.keys(KEY_INPUT_RIGHT, 3).key(KEY_INPUT_RETURN);  // 決定 without a target: refused
    s.keys(KEY_INPUT_LEFT, 3).key(KEY_INPUT_RETURN, 10).key(KEY_INPUT_RETURN, 10);  // 対象: Alda
    s.keys(KEY_INPUT_RIGHT, 2).key(KEY_INPUT_RETURN, 10);                           // 贈物
    s.key(KEY_INPUT_DOWN).key(KEY_INPUT_RETURN, 10).key(KEY_INPUT_RETURN, 10);      // アイテム: Sword
    s.shot(fs::path("screens") / "diplomacy_gift.png");
    s.key(KEY_INPUT_RIGHT).key(KEY_INPUT_RETURN);  // 決定
    s.key(KEY_INPUT_RETURN);                       // the gift is spent: refused again
    s.shot(fs::path("screens") / "diplomacy_gift_sent.png").key(KEY_INPUT_E);
    // The script must be in place before the screen opens, because the call returns only once the
    // screen is closed. The E at the end of each script does that, and the frame limit check shows
    // that it worked.
    start_keyboard_script(s);
    show_diplomacy_screen(context, PROPOSAL_GIFT);
    EXPECT_FALSE(headless::frame_limit_hit());
    EXPECT_EQ(count_se(SE_REFUSED), 2);

    // War has no third button: two steps right reach 決定.
    headless::clear_sound_calls();
    PumpScript w;
    w.key(KEY_INPUT_RETURN, 10)
        .key(KEY_INPUT_DOWN)
        .key(KEY_INPUT_DOWN)
        .key(KEY_INPUT_RETURN, 10);  // 対象: Cara
    w.keys(KEY_INPUT_RIGHT, 2).shot(fs::path("screens") / "diplomacy_war.png");
    w.key(KEY_INPUT_RETURN).key(KEY_INPUT_E);
    start_keyboard_script(w);
    show_diplomacy_screen(context, PROPOSAL_WAR);
    EXPECT_FALSE(headless::frame_limit_hit());
    EXPECT_EQ(count_se(SE_REFUSED), 0);

    // Aid: 要求 asks for Gold.
    PumpScript a;
    a.key(KEY_INPUT_RETURN, 10).key(KEY_INPUT_RETURN, 10);  // 対象: Alda, the ally
    // The second Return accepts the amount in the Gold prompt. The script never goes on to the
    // decide button, so this part covers only the choosing and the closing of the screen.
    a.keys(KEY_INPUT_RIGHT, 2).key(KEY_INPUT_RETURN, 10).key(KEY_INPUT_RETURN, 10);
    a.shot(fs::path("screens") / "diplomacy_aid.png").key(KEY_INPUT_E);
    start_keyboard_script(a);
    show_diplomacy_screen(context, PROPOSAL_AID);
    EXPECT_FALSE(headless::frame_limit_hit());
}

}  // namespace
