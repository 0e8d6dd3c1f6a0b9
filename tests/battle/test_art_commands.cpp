// Commands and the start of actions: the player's input and its queue, charged arts, the
// short animation, the gun reload, art chains, revive choices and the free cells count.
#include <gtest/gtest.h>

#include <cstring>

#include "battle/art_commands.h"
#include "battle/art_panel.h"
#include "battle/battle_ai.h"
#include "battle_fixture.h"
#include "battle_objects/object_table.h"
#include "characters/character_tables.h"
#include "items/arts.h"
#include "shell/settings.h"
#include "shell/settings_words.h"

namespace {

using battle_test::BattleFixture;
using battle_test::SIDE0;
using battle_test::SIDE1;
using characters_test::make_item;

constexpr int USER = 1;
constexpr int ENEMY = 2;
// A unit is named by a code built from its side and slot, while an aim is given as a grid cell.
// Both are plain ints in the calls below, so the order of the arguments matters.
const int UC = make_unit_code(SIDE1, 1);

// One user on cell 23 and one enemy on cell 26 stand in the same row, in columns 3 and 6. Units,
// arts and settings are globals, so SetUp writes the values the tests rely on, and a test then
// changes what it examines.
class ArtCommands : public BattleFixture {
  protected:
    void SetUp() override {
        BattleFixture::SetUp();
        battle().mode = BATTLE_MODE_SHOWN;
        g_settings[SETTING_TIMING_INPUTS] = 0;
        g_settings[SETTING_BATTLE_ANIM] = 0;
        // A known text in the banner lines means that a banner found later was written by the
        // action under test.
        for (auto& line : g_battle_banner_texts) std::strcpy(line, "0");
        put(SIDE1, 1, USER, 23);
        put(SIDE0, 1, ENEMY, 26);
        // -1 marks an empty queue. Zero could not, because a command is stored as slot x 1000000 +
        // cell x 1000, and slot 0 on cell 0 gives 0.
        for (int slot = 0; slot < BATTLE_SIDE_USED_SLOTS; ++slot)
            unit(SIDE0, slot).queued_command = unit(SIDE1, slot).queued_command = -1;
        g_character_stats[USER].current_ap = g_character_stats[USER].max_ap = 100;
        ArtRecord& a = g_arts[USER][0];
        a.art_type = 1;
        a.grade = 1;
        a.power = 10;
        a.usability = 1000000;  // usable in battle
        a.range = 9000;         // columns 0..9
        a.effect_object_type = 120;
        a.cool_time = 5;  // a charge time: only this art cools down
        std::strcpy(g_art_names[USER][0], "Slash");
        // An equal art in slot 1 lets a test tell two commands apart by their slot alone.
        g_arts[USER][1] = a;
    }
    // The animation cases finish with the setting at 1 and g_settings outlives the fixture, so it
    // goes back to 0 here.
    void TearDown() override {
        g_settings[SETTING_BATTLE_ANIM] = 0;
        BattleFixture::TearDown();
    }
    static BattleUnitRecord& user() { return unit(SIDE1, 1); }
    static ArtRecord& art(int slot = 0) { return g_arts[USER][slot]; }
    static ArtCommandEntry entry(int slot) { return ArtCommandEntry{slot, 0, 0, 0, 0, 0, slot}; }
};

TEST_F(ArtCommands, AnActionStartsWithItsObjectsCostsAndBanner) {
    art().en_ap_cost = 7000;  // 7 AP
    player_art_input(UC, 26, entry(0), 0);
    const int row = user().action_object;
    // Row 0 means no action, so the test stops here instead of reading object 0 as if it were the
    // action.
    ASSERT_GT(row, 0);
    EXPECT_EQ(g_battle_objects[row].type, 120);
    EXPECT_EQ(g_battle_objects[row].frame, -1);
    EXPECT_EQ(g_battle_objects[row].owner, UC);
    // The object keeps the aimed cell, while the unit's action_target keeps the code of whoever
    // stands there.
    EXPECT_EQ(g_battle_objects[row].target, 26);
    EXPECT_EQ(user().wait_counter, ACTION_START_WAIT);
    EXPECT_EQ(user().action_target, make_unit_code(SIDE0, 1));
    EXPECT_EQ(user().chain_class, 1);
    EXPECT_EQ(g_character_stats[USER].current_ap, 93);
    EXPECT_GT(art_cooldown(art()), 0);
    EXPECT_EQ(art_uses(art()), 1);
    EXPECT_EQ(battle().last_actor, UC);
    EXPECT_EQ(battle().action_hold, 4);
    int ring = 0;
    for (const BattleObjectRecord& o : g_battle_objects)
        if (o.type == ACTION_OBJECT_RING_BURST && o.owner == UC) ++ring;
    EXPECT_EQ(ring, 1);
    bool banner = false;
    // The text may land in any banner line, so the matches are gathered over all of them.
    for (const auto& line : g_battle_banner_texts) banner |= std::strcmp(line, "c1:Slash") == 0;
    EXPECT_TRUE(banner);
}

TEST_F(ArtCommands, QueueWhileAnotherActsThenTheStandInIssuesIt) {
    unit(SIDE0, 1).wait_counter = 30;  // the enemy holds the action lock
    battle().player_unit = UC;         // the AI pass serves the player's queued command
    player_art_input(UC, 26, entry(0), 0);
    EXPECT_EQ(user().queued_command, 26000);
    EXPECT_EQ(user().action_object, 0);
    player_art_input(UC, 26, entry(0), 0);  // the same command again unqueues it
    EXPECT_EQ(user().queued_command, -1);
    // Slot 1 on cell 26 is stored as 1 x 1000000 + 26 x 1000 = 1026000.
    player_art_input(UC, 26, entry(1), 0);
    EXPECT_EQ(user().queued_command, 1026000);
    run_battle_ai();  // still locked
    EXPECT_EQ(user().action_object, 0);
    // With the enemy's wait over the lock is gone, so the next pass empties the queue and starts
    // the art.
    unit(SIDE0, 1).wait_counter = 0;
    run_battle_ai();
    EXPECT_EQ(user().queued_command, -1);
    ASSERT_GT(user().action_object, 0);
    EXPECT_EQ(g_battle_objects[user().action_object].art_slot, 1);
}

// The refusals share the checks further down, so the wait counter and the fallen state are put
// back before the next reason is tried. Otherwise a later command would be refused for the wrong
// reason.
TEST_F(ArtCommands, RefusedCommandsStartNothing) {
    ArtCommandEntry greyed = entry(0);
    greyed.not_selectable = 1;
    player_art_input(UC, 26, greyed, 0);
    user().wait_counter = 26;
    // With 26 still to wait the input is dropped, not queued as it is while another unit holds the
    // lock.
    player_art_input(UC, 26, entry(0), 0);
    user().wait_counter = 21;
    issue_art_command(UC, 26, 0);
    user().wait_counter = 0;
    user().down_state = UNIT_FALLEN;
    issue_art_command(UC, 26, 0);
    user().down_state = UNIT_FIGHTING;
    issue_art_command(UC, 26, 40);
    // The grid has 5 rows of 10 columns, so cell 77 is off it.
    issue_art_command(UC, 77, 0);
    player_art_input(0, 26, entry(0), 0);
    EXPECT_EQ(user().action_object, 0);
    EXPECT_EQ(user().queued_command, -1);
    // Aimed at an empty cell: only the cool-down starts.
    issue_art_command(UC, 25, 0);
    EXPECT_EQ(user().action_object, 0);
    EXPECT_EQ(user().wait_counter, 0);
    EXPECT_GT(art_cooldown(art()), 0);
}

// The count of a charge sits in the millions, so 3000000 is 3. The same slot and cell again cut it
// to 1 and cost those 3 AP: 100 - 3 = 97. The start itself is left to release_charged_arts, which
// is why there is no action object between the two calls.
TEST_F(ArtCommands, ReissuingAChargingArtReleasesItAtTheNextFrame) {
    user().charge = 3000000;
    user().charge_command = 26000;  // slot 0 on cell 26
    issue_art_command(UC, 26, 1);   // another art: nothing
    EXPECT_EQ(user().charge, 3000000);
    issue_art_command(UC, 26, 0);
    EXPECT_EQ(millions_part(user().charge), 1);
    EXPECT_EQ(g_character_stats[USER].current_ap, 97);  // the remaining count in AP
    EXPECT_EQ(user().action_object, 0);
    release_charged_arts();
    EXPECT_EQ(user().charge, 0);
    EXPECT_EQ(user().charge_command, 0);
    ASSERT_GT(user().action_object, 0);
    EXPECT_EQ(g_battle_objects[user().action_object].art_slot, 0);
    // Silence breaks a charge.
    user().charge = 2000000;
    set_character_status(USER, STATUS_SILENCE, 10);
    release_charged_arts();
    EXPECT_EQ(user().charge, 0);
}

TEST_F(ArtCommands, ShortAnimationForCommons) {
    struct Case {
        const char* name;
        int anim, kind, trait21, effect_type, art_id, expect;
    };
    // 159 is the object type of the short animation. Any other expected value equals the art's own
    // effect type, meaning that nothing was replaced.
    const Case cases[] = {
        {"animations on", 0, CHARACTER_KIND_TEMPLATE, 0, 120, 1, 120},
        {"off for everyone", 1, CHARACTER_KIND_PERSON, 0, 120, 1, 159},
        {"off for commons: a template character", 2, CHARACTER_KIND_TEMPLATE, 0, 120, 1, 159},
        {"off for commons: a captain", 2, CHARACTER_KIND_GARRISON, 0, 120, 1, 159},
        {"off for commons: a person keeps it", 2, CHARACTER_KIND_PERSON, 0, 120, 1, 120},
        {"trait 21 keeps the full animation", 2, CHARACTER_KIND_TEMPLATE, 1, 120, 1, 120},
        {"type 231 is never replaced", 1, CHARACTER_KIND_PERSON, 0, 231, 1, 231},
        {"the escape art keeps its own", 1, CHARACTER_KIND_PERSON, 0, 155, 92, 155},
    };
    for (const Case& c : cases) {
        g_settings[SETTING_BATTLE_ANIM] = c.anim;
        g_characters[USER].kind = c.kind;
        g_traits[USER][0] = c.trait21 ? 21 : 0;
        art().effect_object_type = c.effect_type;
        art().art_type = c.art_id;
        // The cell comes first and the unit code second, the reverse of issue_art_command.
        start_unit_action(26, UC, 0);
        EXPECT_EQ(g_battle_objects[user().action_object].type, c.expect) << c.name;
        // Type 0 frees the object, so a case leaves no running action to the next one.
        g_battle_objects[user().action_object].type = 0;
    }
}

TEST_F(ArtCommands, GunReloadAndChainClasses) {
    make_item(30, 8);  // a gun
    g_characters[USER].equipment[0] = 30;
    art(8) = art();
    art(8).weapon_kind = 8;
    art(8).item = 30;
    start_unit_action(26, UC, 8);
    EXPECT_EQ(user().action_item, 30);
    EXPECT_EQ(get_character_status(USER, STATUS_DELAY), 49);
    EXPECT_EQ(user().chain_class, 4);
    // The first shot's delay is cleared, so the 0 expected below shows that trait 80 stopped a new
    // one.
    set_character_status(USER, STATUS_DELAY, 0);
    g_traits[USER][0] = 80;
    start_unit_action(26, UC, 8);
    EXPECT_EQ(get_character_status(USER, STATUS_DELAY), 0);
    // Pairs of slot and expected class. The arts are copies of slot 0, so only the slot number can
    // make the difference here.
    const int classes[][2] = {{0, 1}, {5, 1}, {6, 2}, {7, 3}, {25, 5}, {26, 6}, {9, 6}};
    for (const auto& k : classes) {
        art(k[0]) = art();
        start_unit_action(26, UC, k[0]);
        EXPECT_EQ(user().chain_class, k[1]) << k[0];
    }
    // The use count sits in the thousands and stops at 999. One more would carry into the digits
    // above: 999000 + 1000 = 1000000.
    art().level_uses = 999000;
    start_unit_action(26, UC, 0);
    EXPECT_EQ(art_uses(art()), 999);
}

TEST_F(ArtCommands, ArtChainSteps) {
    // A chain owns ten entries, so index 1 starts at 10. An entry holds the slot plus 1, which
    // leaves 0 free to end the list.
    g_art_chains[USER][10] = 1;  // chain 2 (index 1): slot 0, slot 1, end
    g_art_chains[USER][11] = 2;
    user().chain_active = 2;
    // The state is 1000000 + step x 10000 + cell x 100. Cell 26 gives 1002600 at step 0, then
    // 1012600 and 1022600 as the chain advances.
    user().chain_state = 1000000 + 26 * 100;
    user().chain_timer = 10;
    user().action_slot = 5;  // the art before the chain: an art cannot follow itself
    const int running = alloc_battle_object();
    g_battle_objects[running].type = 5;
    g_battle_objects[running].owner = UC;
    user().action_object = running;
    user().action_done = 0;
    EXPECT_EQ(step_art_chain(SIDE1, 1), 0);  // waits for the running action
    EXPECT_EQ(user().action_object, running);
    EXPECT_EQ(user().chain_state, 1000000 + 26 * 100);
    // The old object still exists, yet action_done alone is enough to let the next step start.
    user().action_done = 1;
    EXPECT_EQ(step_art_chain(SIDE1, 1), 1);
    ASSERT_GT(user().action_object, 0);
    EXPECT_EQ(user().action_done, 0);
    EXPECT_EQ(user().chain_state, 1010000 + 26 * 100);
    // A script that never releases its unit: the step counts as done once the object is gone.
    g_battle_objects[user().action_object].type = 0;
    user().action_done = 0;
    user().chain_timer = 10;
    user().wait_counter = 0;
    EXPECT_EQ(step_art_chain(SIDE1, 1), 1);
    EXPECT_EQ(user().chain_state, 1020000 + 26 * 100);
    // The list runs out at step 2.
    step_art_chain(SIDE1, 1);
    EXPECT_EQ(user().chain_state, CHAIN_ENDED);
    EXPECT_EQ(user().chain_active, 0);
    // A call after the end changes nothing.
    step_art_chain(SIDE1, 1);
    EXPECT_EQ(user().chain_state, CHAIN_ENDED);
    // Entries outside 1..30 are no arts: the chain ends there.
    g_art_chains[USER][11] = 31;
    user().chain_active = 2;
    // The chain is set back to step 1, so that the entry at 10 + 1 is the one read.
    user().chain_state = 1010000 + 26 * 100;
    step_art_chain(SIDE1, 1);
    EXPECT_EQ(user().chain_state, CHAIN_ENDED);
    // A fallen target ends the chain.
    g_art_chains[USER][11] = 2;
    user().chain_active = 2;
    user().chain_state = 1010000 + 26 * 100;
    user().action_done = 1;
    user().chain_timer = 10;
    unit(SIDE0, 1).down_state = UNIT_FALLEN;
    step_art_chain(SIDE1, 1);
    // A fallen target clears the state to 0, whereas a list that runs out leaves CHAIN_ENDED.
    EXPECT_EQ(user().chain_state, 0);
    EXPECT_EQ(user().chain_active, 0);
}

TEST_F(ArtCommands, ReviveChoiceAndFreeCells) {
    // Side 1 (flag 1) faces higher columns: free cells left of the nearest enemy (column 6).
    // Side 0 (flag 0) faces lower columns: free cells right of the nearest enemy (column 3).
    put(SIDE1, 0, 3, 22);
    put(SIDE0, 0, 5, 27);
    // Columns 0..5 by 5 rows make 30 cells, less the side's own units on 22 and 23. Side 0 mirrors
    // this with columns 4..9 and its units on 26 and 27.
    EXPECT_EQ(count_free_own_cells(SIDE1), 6 * 5 - 2);
    EXPECT_EQ(count_free_own_cells(SIDE0), 6 * 5 - 2);
    EXPECT_EQ(count_free_own_cells(0), 0);
    // One fallen ally is taken without asking.
    put(SIDE1, 4, 4, 12);
    unit(SIDE1, 4).down_state = UNIT_FALLEN;
    user().player_controlled = 1;
    // The slot comes before the side here, the reverse of unit(SIDE1, 1).
    choose_revive_target(1, SIDE1);
    EXPECT_EQ(user().revive_target, make_unit_code(SIDE1, 4));
}

}  // namespace
