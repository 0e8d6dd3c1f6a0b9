// Arts used outside battle: targets, effects, costs, sounds and the art lines.
#include <cstring>
#include <string>
#include <vector>

#include "arts_fixture.h"
#include "characters/character_tables.h"
#include "field/model/location.h"
#include "items/field_arts.h"
#include "shell/boxes.h"
#include "shell/menus.h"

namespace {

using namespace arts_test;

// Exercises arts used outside battle, from picking targets through effect and cost to the sound
// and the spoken line. Each test builds parties with make_member, puts an art in a slot, calls one
// entry point and reads the result back from the global tables. use_art_in_field may open the
// target menu and reports 1 or 0, use_field_art is called without a target, use_art_on_target
// names one, and apply_field_art_to_target is used where effect and log matter. Keys and random
// picks are queued before the call that consumes them.
constexpr int TOWN = 52;
// The cell part is 20 * 64 + 20 = 1300. With 64 cells to a row, adding 10 or 11 stays in the same
// row, so such an offset is a plain distance.
constexpr int HERE = field_test::area_location(TOWN, 20 * 64 + 20);

class FieldArtsTest : public ArtsTest {
  protected:
    void SetUp() override {
        ArtsTest::SetUp();
        g_area_places[TOWN].kind = 5;
        // Chara5 is the player here, so parties that do not hold him count as strangers for log
        // lines, spoken lines and closing menus.
        g_player = 5;
    }
    // Character c stands at the location.
    static void place(int c, int location) { g_characters[c].location = location; }
    // Slot 0 of the user: a copy of master `row` whose restore amount is its power (30).
    static ArtRecord& art_of(int user, int row) {
        give_art(user, 0, row);
        g_arts[user][0].support_rate = 999;
        // The reference points into the table itself, so what a test changes through it is what
        // the art code reads.
        return g_arts[user][0];
    }
    static int enc_counter(int c) { return get_character_status(c, STATUS_ENC); }
};

TEST_F(FieldArtsTest, RandomTargetsOfAPartyOfOneAreAlwaysThatMember) {
    make_member(5, 0, 100, 50);
    ArtRecord& a = art_of(5, HEAL);
    // The target kind sits in the millions of area. Kinds 6 and 7 draw party members at random,
    // and hits sets the number of draws.
    a.area = 6 * 1000000;
    a.hits = 3;
    EXPECT_EQ(use_art_in_field(5, 0), 1);
    // No picks are queued because one occupied slot leaves nothing to choose: three hits of 30
    // give 190.
    EXPECT_EQ(g_character_stats[5].current_hp, 100 + 3 * 30);
    EXPECT_EQ(g_character_stats[5].current_mp, 50 - 10);  // the cost is paid once
}

TEST_F(FieldArtsTest, RandomTargetsAreDrawnFromTheOccupiedSlots) {
    make_member(5, 0, 10);
    make_member(6, 5, 10);
    g_parties[5].members[4] = 6;  // a second slot naming the same member: drawn twice as often
    ArtRecord& a = art_of(5, HEAL);
    a.area = 7 * 1000000;
    a.hits = 4;
    // Picks index the occupied slots, not the raw ones: 0 is chara5, while 1 and 2 both name
    // chara6, although his second entry is in slot 4. That makes one heal for chara5 and three for
    // chara6.
    for (int pick : {0, 1, 2, 1}) headless::queue_rand(pick);
    use_field_art(5, 0);
    EXPECT_EQ(g_character_stats[5].current_hp, 10 + 30);
    EXPECT_EQ(g_character_stats[6].current_hp, 10 + 3 * 30);
}

TEST_F(FieldArtsTest, APartyArtReachesEveryMemberAndIsPaidOnce) {
    make_member(5, 0, 100, 40);
    make_member(6, 5, 20);
    make_member(7, 5, 0);            // down: healing does not lift him, but he is a member
    g_parties[5].members[8] = 4000;  // an id outside the table is skipped
    art_of(5, PARTY_HEAL);
    EXPECT_EQ(use_art_in_field(5, 0), 1);
    EXPECT_EQ(g_character_stats[5].current_hp, 130);
    EXPECT_EQ(g_character_stats[6].current_hp, 50);
    EXPECT_EQ(g_character_stats[7].current_hp, 30);
    // The cost is 15 for the whole party, 40 - 15 = 25, not 15 for each member reached.
    EXPECT_EQ(g_character_stats[5].current_mp, 25);
}

TEST_F(FieldArtsTest, CostsNeverLeaveMpOrStBelowZero) {
    make_member(5, 0, 100, 3, 2);
    ArtRecord& a = art_of(5, HEAL);
    a.area = 1 * 1000000;
    // MP is packed in the millions and ST in the thousands, so this costs 10 MP and 5 ST against
    // the 3 and 2 he has; both stop at 0.
    a.mp_st_cost = 10 * 1000000 + 5 * 1000;
    use_field_art(5, 0);
    EXPECT_EQ(g_character_stats[5].current_mp, 0);
    EXPECT_EQ(g_character_stats[5].current_st, 0);

    make_member(6, 5, 50);
    g_character_stats[5].current_mp = 4;
    // The direct path has the same floor: 4 MP against a cost of 10 leaves 0, and the heal still
    // works in full, 50 + 30 = 80.
    use_art_on_target(5, 6, 0);
    EXPECT_EQ(g_character_stats[5].current_mp, 0);
    EXPECT_EQ(g_character_stats[6].current_hp, 80);
}

TEST_F(FieldArtsTest, TorchLightsTheUserAndLogsForThePlayersParty) {
    make_member(5, 0, 100);
    make_member(8, 0, 100);  // not in the player's party
    for (int c : {5, 8}) {
        g_arts[c][0].art_type = ART_TYPE_TORCH;
        g_arts[c][0].area = 1000000;
        // The light is kept in the millions of buffs. The art takes it from 12 to 399 and must
        // leave the lower digits, 34005, as they are.
        g_characters[c].buffs = 12 * 1000000 + 34005;
    }
    use_field_art(5, 0);
    EXPECT_EQ(g_characters[5].buffs, 399 * 1000000 + 34005);
    EXPECT_EQ(log_lines(), 1);
    EXPECT_NE(std::strstr(g_message_log[0], "chara5は松明を使った"), nullptr) << g_message_log[0];
    EXPECT_EQ(plays_of(15), 1);
    // Chara8 gets the same light, but the line and sound 15 belong to the player's party, so both
    // counts stay at 1.
    use_field_art(8, 0);
    EXPECT_EQ(g_characters[8].buffs, 399 * 1000000 + 34005);
    EXPECT_EQ(log_lines(), 1);
    EXPECT_EQ(plays_of(15), 1);
}

TEST_F(FieldArtsTest, HolyWaterGuardsTheLeaderAndLogsOnlyOnTheUserHimself) {
    make_member(5, 0, 100);
    make_member(6, 5, 100);
    for (int type : {ART_TYPE_HOLY_WATER, ART_TYPE_HOLY_WATER_2}) {
        // Log and counter are reset for each type; otherwise the 60 left by the first would let
        // the second pass without doing anything.
        clear_message_log();
        set_character_status(5, STATUS_ENC, 0);
        g_arts[6][0].art_type = type;
        apply_field_art_to_target(6, 5, 0);  // on another member: no line
        EXPECT_EQ(enc_counter(5), 60) << type;
        // Chara6 used the art, yet the counter belongs to the party leader, so his own stays 0.
        EXPECT_EQ(enc_counter(6), 0) << type;
        EXPECT_EQ(log_lines(), 0) << type;
        apply_field_art_to_target(6, 6, 0);
        EXPECT_EQ(log_lines(), 1) << type;
        EXPECT_NE(std::strstr(g_message_log[0], "chara6は聖水を使った"), nullptr);
    }
}

TEST_F(FieldArtsTest, SanctuaryClosesTheScreensOnlyForThePlayer) {
    make_member(5, 0, 100);
    make_member(6, 5, 100);
    g_arts[6][0].art_type = ART_TYPE_SANCTUARY;
    // A member's sanctuary already protects the leader, but the menus close only when the player
    // himself is the user.
    apply_field_art_to_target(6, 6, 0);
    EXPECT_EQ(enc_counter(5), 99);
    EXPECT_EQ(g_close_menus, 0);
    g_arts[5][0].art_type = ART_TYPE_SANCTUARY;
    apply_field_art_to_target(5, 5, 0);
    EXPECT_EQ(g_close_menus, 1);
}

TEST_F(FieldArtsTest, SupportCodesAreRoutedToTheSupportRules) {
    make_member(5, 0, 100);
    make_member(6, 5, 100);
    set_character_status(6, STATUS_POISON, 30);
    // support_codes reads as two-digit codes at the millions, ten thousands and hundreds, then a
    // strength in the last two digits: 5214516 is codes 5, 21 and 45 with strength 16.
    ArtRecord& a = art_of(5, HEAL);
    // A heal followed by a raise of speed heals by the heal amount, not by the level.
    a.support_codes = 1 * 1000000 + 26 * 10000 + 16;
    g_character_stats[6].current_hp = 10;
    apply_field_art_to_target(5, 6, 0);
    // The heal uses the art's 30, giving 10 + 30 = 40; strength 16 would have given 26.
    EXPECT_EQ(g_character_stats[6].current_hp, 40);
    EXPECT_GT(get_character_status(6, STATUS_SPEED), 50);
    // Cure poison, raise Str, a hostile code that a field art drops; strength 16.
    a.support_codes = 5 * 1000000 + 21 * 10000 + 45 * 100 + 16;
    apply_field_art_to_target(5, 6, 0);
    EXPECT_EQ(get_character_status(6, STATUS_POISON), 0);
    EXPECT_GT(get_character_status(6, STATUS_STR), 50);
}

// ---------------------------------------------------------------- the target menu

TEST_F(FieldArtsTest, TheTargetMenuListsDownMembersOnlyForARevivingArt) {
    make_member(5, 0, 100);
    make_member(6, 5, 0);  // down
    make_member(7, 5, 50);
    place(5, HERE);
    art_of(5, HEAL);
    // Entries: chara5, chara7 (chara6 hidden): one step down chooses chara7.
    script_keys({{2, KEY_INPUT_DOWN}, {4, KEY_INPUT_RETURN}});
    EXPECT_EQ(use_art_in_field(5, 0), 1);
    EXPECT_EQ(g_character_stats[7].current_hp, 80);
    EXPECT_EQ(g_character_stats[6].current_hp, 0);
    EXPECT_EQ(g_list_cancel_key, KEYREC_SPACE);
    EXPECT_EQ(g_list_cancel_button, PAD_Y);

    // Revival (codes 14 and 1) lists chara6: one step down chooses him, and the second
    // code restores a third of the amount.
    art_of(5, REVIVE);
    // The pump count keeps running after the first menu, so the second script is timed from its
    // present value; steps 2 and 4 would already have passed.
    const int base = headless::pump_count();
    script_keys({{base + 2, KEY_INPUT_DOWN}, {base + 4, KEY_INPUT_RETURN}});
    EXPECT_EQ(use_art_in_field(5, 0), 1);
    EXPECT_EQ(g_character_stats[6].current_hp, 10);
    EXPECT_EQ(g_character_stats[7].current_hp, 80);
}

TEST_F(FieldArtsTest, CancellingTheTargetMenuUsesNothing) {
    make_member(5, 0, 100, 60);
    make_member(6, 5, 50);
    art_of(5, HEAL);
    script_keys({{2, KEY_INPUT_E}});
    // The return value 0 means nothing was used. The cost may be taken only once a target is
    // chosen, so all 60 MP remain.
    EXPECT_EQ(use_art_in_field(5, 0), 0);
    EXPECT_EQ(g_character_stats[5].current_mp, 60);
    EXPECT_EQ(g_character_stats[6].current_hp, 50);
}

// ---------------------------------------------------------------- sound by distance

TEST_F(FieldArtsTest, ATargetArtSoundsByTheUsersDistanceFromThePlayer) {
    make_member(5, 0, 100);
    make_member(9, 0, 100);
    place(5, HERE);
    art_of(9, HEAL);
    struct Case {
        int location;
        int plays;
    };
    // Ten and eleven cells fix both sides of the hearing limit. The last case keeps the same cell
    // on another map, so comparing cells alone would wrongly give distance 0.
    const std::vector<Case> cases = {
        {HERE, 1},
        {HERE + 10, 1},                                          // ten cells away: the quietest
        {HERE + 11, 0},                                          // eleven cells: silent
        {field_test::area_location(TOWN + 1, 20 * 64 + 20), 0},  // another map
    };
    for (const Case& c : cases) {
        // Calls are cleared each round so that the count belongs to this location alone. Chara9 is
        // outside the player's party and is still heard: place decides, not membership.
        headless::clear_sound_calls();
        place(9, c.location);
        use_art_on_target(9, 9, 0);
        EXPECT_EQ(plays_of(38), c.plays) << c.location;
    }
    // A support art (form 2) sounds 31.
    headless::clear_sound_calls();
    place(9, HERE);
    g_arts[9][0].form = 2001000;
    use_art_on_target(9, 9, 0);
    EXPECT_EQ(plays_of(31), 1);
    EXPECT_EQ(plays_of(38), 0);
}

// ---------------------------------------------------------------- lines

TEST_F(FieldArtsTest, LinesByFormRoleAndPoliteness) {
    struct Case {
        int form, role, polite, line;
    };
    const std::vector<Case> cases = {
        {1, ART_LINE_SELF, 0, 7},       {1, ART_LINE_TO_TARGET, 0, 8},  {1, ART_LINE_TO_TARGET, 1, 10},
        {1, ART_LINE_REPLY, 0, 9},      {1, ART_LINE_REPLY, 1, 11},     {2, ART_LINE_SELF, 0, 12},
        {2, ART_LINE_TO_TARGET, 0, 13}, {2, ART_LINE_TO_TARGET, 1, 15}, {2, ART_LINE_REPLY, 0, 14},
        {2, ART_LINE_REPLY, 1, 16},     {0, ART_LINE_SELF, 0, -1},      {3, ART_LINE_REPLY, 1, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(get_art_line(c.form, c.role, c.polite), c.line)
            << c.form << " " << c.role << " " << c.polite;
}

TEST_F(FieldArtsTest, SpeakingStartsTheCooldownAndABusySpeakerStaysSilent) {
    make_member(5, 0, 100);
    make_member(6, 5, 100);
    make_member(7, 5, 100);
    // The speaking cooldown is the two digits at the hundreds, here 40; the digits around it are
    // other counters.
    g_character_stats[6].countdowns = 12 * 1000000 + 40 * 100 + 7;  // already speaking
    g_character_stats[5].countdowns = 3 * 1000000 + 5;
    art_of(5, PARTY_HEAL);
    use_field_art(5, 0);
    // Speaking writes 99 into the hundreds and keeps the 3 million and the 5 on either side.
    EXPECT_EQ(g_character_stats[5].countdowns, 3 * 1000000 + 99 * 100 + 5);
    EXPECT_EQ(get_art_line_cooldown(6), 40);
    EXPECT_EQ(get_art_line_cooldown(7), 99);
    EXPECT_STREQ(g_text_slot_m, "chara5");
    EXPECT_STREQ(g_text_slot_w, "ヒールオール");
}

TEST_F(FieldArtsTest, ATargetArtMakesBothSpeakOnlyInThePlayersParty) {
    make_member(5, 0, 100);
    make_member(6, 5, 100);
    make_member(8, 0, 100);
    make_member(9, 8, 100);
    art_of(5, HEAL);
    art_of(8, HEAL);
    // Both users hold the same heal, so the party is the one difference that can keep these two
    // silent.
    use_art_on_target(8, 9, 0);  // not the player's party: no lines
    EXPECT_EQ(get_art_line_cooldown(8), 0);
    EXPECT_EQ(get_art_line_cooldown(9), 0);
    use_art_on_target(5, 6, 0);
    EXPECT_EQ(get_art_line_cooldown(5), 99);
    EXPECT_EQ(get_art_line_cooldown(6), 99);
}

TEST_F(FieldArtsTest, EmptySlotsAndStrangersUseNothing) {
    make_member(5, 0, 100, 50);
    EXPECT_EQ(use_art_in_field(5, 3), 0);
    // A filled slot with a plausible area is still refused when its type is unknown.
    g_arts[5][3].art_type = 9999;
    g_arts[5][3].area = 1000000;
    EXPECT_EQ(use_art_in_field(5, 3), 0);
    EXPECT_EQ(use_art_in_field(0, 0), 0);
    EXPECT_EQ(use_art_in_field(5, 40), 0);
    // None of the four refusals may touch the MP.
    EXPECT_EQ(g_character_stats[5].current_mp, 50);
}

}  // namespace
