#include "characters/derived_stats.h"

#include "battle/party_services.h"
#include "characters/character_tables.h"
#include "characters/organisation.h"
#include "characters_fixture.h"
#include "talk/party_invitation.h"

using namespace characters_test;

namespace {

class CharDerivedStats : public ::testing::Test {
  protected:
    void SetUp() override {
        clear_character_world();
        make_character(2);
    }
    CharacterStatsRecord& s() { return g_character_stats[2]; }
    int power(int element) { return g_character_stats[2].elements[element - 1] / 1000000; }
    int resist(int element) { return g_character_stats[2].elements[element - 1] / 1000 % 1000; }
};

TEST_F(CharDerivedStats, MaximaFromLevel) {
    struct Case {
        int level, str, vit, expected_hp;
    } cases[] = {
        {1, 40, 40, 100},      // level 1: the base values
        {11, 4, 4, 100 + 50},  // the 500 floor
        {11, 10, 10, 100 + 10 * 1000 / 100},
    };
    for (const Case& k : cases) {
        CharacterRecord& ch = make_character(2, k.level);
        ch.base_str = k.str;
        ch.base_vit = k.vit;
        compute_derived_stats(2, 0);
        EXPECT_EQ(s().max_hp, k.expected_hp) << "level " << k.level;
        EXPECT_EQ(s().current_hp, s().max_hp);
    }
    make_character(2, 1);
    compute_derived_stats(2, 0);
    EXPECT_EQ(s().max_mp, 40);
    EXPECT_EQ(s().max_st, 60);
    EXPECT_EQ(s().max_ap, 30);
}

TEST_F(CharDerivedStats, ConditionFactorAndItsFloor) {
    struct Case {
        int hunger, sleepiness, injury, expected_str;
    } cases[] = {
        {0, 0, 0, 50},
        {600, 0, 0, 26},    // L = 52
        {600, 300, 0, 8},   // L = 16
        {600, 300, 70, 5},  // L = -64 -> 10
    };
    for (const Case& k : cases) {
        CharacterRecord& ch = make_character(2);
        ch.base_str = 50;
        ch.needs = k.hunger * 1000000 + k.sleepiness * 1000;
        set_status_of(2, STATUS_INJURY, k.injury);
        compute_derived_stats(2, 0);
        EXPECT_EQ(s().str, k.expected_str) << k.hunger << "/" << k.sleepiness << "/" << k.injury;
    }
}

TEST_F(CharDerivedStats, ElementsOfCharacterAndItems) {
    compute_derived_stats(2, 0);  // no element: 80 % power, 110 % resistance
    for (int e = 1; e <= 6; ++e) {
        EXPECT_EQ(power(e), 80);
        EXPECT_EQ(resist(e), 110);
    }
    g_characters[2].element = ELEMENT_FIRE;
    make_item(5, 1).attack_types = 1 * 1000000;  // a fire weapon
    g_characters[2].equipment[0] = 5;
    compute_derived_stats(2, 0);
    EXPECT_EQ(power(1), 115);
    EXPECT_EQ(power(2), 88);
    EXPECT_EQ(power(3), 88);
    EXPECT_EQ(resist(1), 150);

    // The ninth slot gives traits only: no bonuses, element or resistances.
    ItemRecord& ring = make_item(6, 17);
    ring.bonus_str = 20;
    ring.attack_types = 2 * 1000000;
    ring.resist_kinds = RESIST_POISON;
    ring.resist_values = 30;
    ring.traits_art = 177 * 1000000;  // Cha + 2
    g_characters[2].equipment[0] = 0;
    g_characters[2].equipment[8] = 6;
    g_characters[2].element = 0;
    compute_derived_stats(2, 0);
    EXPECT_EQ(s().str, 10);
    EXPECT_EQ(power(2), 80);
    EXPECT_EQ(s().resistances[RESIST_POISON - 1], 0);
    EXPECT_EQ(s().cha, 12);
    // The same ring in an armour slot counts fully.
    g_characters[2].equipment[8] = 0;
    g_characters[2].equipment[3] = 6;
    compute_derived_stats(2, 0);
    EXPECT_EQ(s().str, 30);
    EXPECT_EQ(s().resistances[RESIST_POISON - 1], 60);
}

TEST_F(CharDerivedStats, ClampsOfAttributesAndElements) {
    CharacterRecord& ch = make_character(2);
    ch.base_str = 200;
    ch.base_cha = -5;
    ch.element = 66;                                       // double dark
    for (int k = 0; k < 6; ++k) g_traits[2][k] = 150 + k;  // +25 to every resistance
    g_traits[2][6] = 168;
    compute_derived_stats(2, 0);
    EXPECT_EQ(s().str, 99);
    EXPECT_EQ(s().cha, 3);
    for (int e = 1; e <= 6; ++e) {
        EXPECT_GE(resist(e), 0);
        EXPECT_LE(resist(e), 300);
    }
    EXPECT_EQ(power(5), 60);  // light 100 - 40 under double dark
}

TEST_F(CharDerivedStats, Trait62UsesTheMaximumSoFar) {
    g_traits[2][0] = 62;
    compute_derived_stats(2, 0);
    EXPECT_EQ(s().vit, 10);  // full restore: the trait needs keep_current 1
    s().current_hp = 20;     // one fifth of 100
    compute_derived_stats(2, 1);
    EXPECT_EQ(s().vit, 20);
    // An item's HP bonus comes after the test: 20 of 100 still counts.
    make_item(5, 16).bonus_hp = 100;
    g_characters[2].equipment[2] = 5;
    compute_derived_stats(2, 1);
    EXPECT_EQ(s().max_hp, 200);
    EXPECT_EQ(s().vit, 20);
    s().current_hp = 21;
    compute_derived_stats(2, 1);
    EXPECT_EQ(s().vit, 10);
}

TEST_F(CharDerivedStats, KeepCurrentClampsAndInflLimit) {
    compute_derived_stats(2, 0);
    s().current_hp = 5000;
    s().current_mp = -4;
    g_characters[2].merit_influence = 30 * 10000 + 45;
    compute_derived_stats(2, 1);
    EXPECT_EQ(s().current_hp, 100);
    EXPECT_EQ(s().current_mp, 0);
    EXPECT_EQ(g_characters[2].merit_influence, 30 * 10001);
}

TEST_F(CharDerivedStats, FoodEffectAndTraitsOfResistances) {
    g_characters[2].buffs = 23;  // amount 3 to Dex
    g_traits[2][0] = 178;
    compute_derived_stats(2, 0);
    EXPECT_EQ(s().dex, 13);
    EXPECT_EQ(s().max_ap, 20);
    EXPECT_EQ(s().resistances[RESIST_STUN - 1], 10);
    g_characters[2].buffs = 49;  // amount 5 to all eight
    compute_derived_stats(2, 0);
    EXPECT_EQ(s().com, 15);
    g_characters[2].buffs = 30;  // units digit 0: nothing
    compute_derived_stats(2, 0);
    EXPECT_EQ(s().str, 10);
}

TEST_F(CharDerivedStats, CombatStyle) {
    make_item(5, 6);  // a bow in the left hand
    g_characters[2].equipment[1] = 5;
    g_arts[2][0] = {};
    g_arts[2][0].art_type = 3;
    g_arts[2][0].weapon_kind = 30;  // a school: needs no item
    g_arts[2][0].element = 6;
    g_arts[2][0].form = 1 * 1000;  // range class 1
    g_arts[2][1].art_type = 4;
    g_arts[2][1].weapon_kind = 3;  // a weapon art without an item: not counted
    g_arts[2][2].art_type = 5;
    g_arts[2][2].weapon_kind = 36;
    g_arts[2][2].form = 1000000;  // passive: flags from the kind codes
    // Codes 1, 14 and 40 in the first three pairs; the fourth pair (5) sets no flag.
    g_arts[2][2].support_codes = 1 * 1000000 + 14 * 10000 + 40 * 100 + 5;
    g_character_growth[2][1] = 500;
    g_character_growth[2][14] = 500;
    g_character_growth[2][9] = 900;
    update_combat_style(2);
    EXPECT_EQ(s().combat_stance, 3);
    EXPECT_EQ(s().near_arts, 1);
    EXPECT_EQ(s().far_arts, 1);
    EXPECT_EQ(s().art_school, 6);
    EXPECT_EQ(s().best_weapon_skill, 9);
    EXPECT_EQ(s().art_kind_flags[0], 10001);
    EXPECT_EQ(s().art_kind_flags[1], 100);
    EXPECT_EQ(is_ranged_fighter(2), 1);
}

TEST_F(CharDerivedStats, ItemListsRebuildAndCompaction) {
    g_character_items[2].chest_object = 77;
    for (int k = 1; k <= 31; ++k) {
        ItemRecord& it = make_item(k, 1);
        it.container = 1 * 1000000;
        it.owner = 2;
    }
    ItemRecord& bag = make_item(40, 1);
    bag.container = 2 * 1000000;
    bag.owner = 2;
    ItemRecord& food = make_item(41, 19);
    food.type = 58;
    food.container = 9 * 1000000;
    food.owner = 2;
    ItemRecord& stray = make_item(42, 1);
    stray.container = 1 * 1000000;
    stray.owner = 7000;  // outside the table: settled, but listed nowhere
    rebuild_character_items();
    const CharacterItemsRecord& r = g_character_items[2];
    EXPECT_EQ(r.own_count, 30);
    EXPECT_EQ(r.own[29], 30);  // item 31 finds no room: it stays where it is, unlisted
    EXPECT_EQ(g_items[31].type, 131);
    EXPECT_EQ(r.bag_count, 1);
    EXPECT_EQ(g_items[40].container / 10000 % 100, 1);  // alone in its party: settled
    EXPECT_EQ(r.food_stock, 41);
    EXPECT_EQ(r.chest_object, 77);
    EXPECT_EQ(g_items[42].container / 10000 % 100, 1);

    g_character_items[2].own[3] = 0;
    g_character_stats[2].items_changed = 3 * 10000 + 1234;
    compact_character_items(2);
    EXPECT_EQ(r.own_count, 29);
    EXPECT_EQ(r.own[3], 5);
    EXPECT_EQ(r.own[29], 0);
    EXPECT_EQ(g_character_stats[2].items_changed, 1234);
}

// Traits 174 and 175 lift the maximum AP while another member of the party is of the other sex.
// The lift has to follow the party at once, whichever way it changes: a load computes every
// character afresh, so a stale maximum would make the saved and the loaded game go apart.
TEST_F(CharDerivedStats, PartyBonusFollowsThePartysMembers) {
    constexpr int FEMALE = 20000001;
    make_character(2).age_sex = 20000000;
    g_traits[2][0] = 174;  // a man with the lift beside a woman
    make_character(3).age_sex = FEMALE;
    make_character(4).age_sex = FEMALE;
    make_character(5).age_sex = 20000000;
    compute_all_derived_stats(0);
    ASSERT_EQ(s().max_ap, 30);

    // The march's way: members written straight into the list, then the list put in order.
    g_parties[2].members[1] = 3;
    g_characters[3].party = 2;
    rebuild_party(2);
    EXPECT_EQ(s().max_ap, 70) << "rebuild_party";

    leave_party(3, 1);
    EXPECT_EQ(s().max_ap, 30) << "leave_party";
    EXPECT_EQ(s().current_ap, 30) << "the current AP keeps within the lowered maximum";

    g_characters[4].party = 2;
    check_party_membership(4);
    EXPECT_EQ(s().max_ap, 70) << "check_party_membership lists a member";

    erase_character(4);
    EXPECT_EQ(s().max_ap, 30) << "erase_character";

    ASSERT_EQ(add_party_member(2, 5), 1);
    EXPECT_EQ(s().max_ap, 30) << "a man gives no lift";
    ASSERT_EQ(add_party_member(2, 3), 1);
    EXPECT_EQ(s().max_ap, 70) << "add_party_member";

    // The member who carries the lift leaves: his own stats drop, the leader's stay.
    g_traits[2][0] = 0;
    g_traits[5][0] = 174;
    compute_all_derived_stats(1);
    EXPECT_EQ(g_character_stats[5].max_ap, 70);
    leave_party(5, 1);
    EXPECT_EQ(g_character_stats[5].max_ap, 30) << "the one who left";
}

}  // namespace
