// Equipment scoring and self-equipping: the score of each slot class with its refusals, the
// element table, and the hourly choice of the best item (ties, locks, the shared bag).
#include <gtest/gtest.h>

#include <cstring>

#include "characters/trait_queries.h"
#include "items/item_ops.h"
#include "items/item_tables.h"
#include "items/items_fixture.h"
#include "state/characters.h"
#include "state/digits.h"
#include "state/items.h"
#include "state/master.h"
#include "world_ai/npc_ai.h"
#include "world_ai/self_equipping.h"

namespace {

// C and LEADER index the same character, party and item-list tables, so they have to differ: the
// bag tests tell an item's old owner from its new one by these two ids.
constexpr int C = 5;       // the character scoring and equipping
constexpr int LEADER = 6;  // its party leader in the bag tests
// Art and trait ids are packed together into ItemRecord::traits_art, the first trait times
// 1000000, the second times 1000 and the art in the units. Ids therefore have to stay below 1000:
// TRAIT and ART on one item would give 200000300.
constexpr int ART = 300;   // an art an item grants
constexpr int TRAIT = 200;
constexpr int MARTIAL_TRAIT = 120;

// Item types of the tests.
constexpr int T_SWORD = 400, T_SWORD_2 = 401, T_GREAT = 402, T_SHIELD = 403, T_ARMOUR = 404, T_RING = 405;

// sword: WAt 100, Crt 10, slash 50 -> raw 100 + 2 = 102.
ItemRecord sword() {
    // Zeroed first, because a case changes single fields and relies on the others adding nothing
    // to the score.
    ItemRecord r{};
    r.type = T_SWORD;
    r.kind = ITEM_KIND_SWORD;
    // Three values share the number: weapon attack in the millions, Crt in the thousands, magic
    // attack in the units. This one is 100010000, and a case gives the sword magic attack with a
    // plain += of a small number.
    r.attack = 100 * 1000000 + 10 * 1000;
    r.attack_types = 50 * 100;
    return r;
}

// The fixture works on the global tables: SetUp builds C, LEADER and the item types, own() and
// bag() create items from those types, wear() puts one on, and slot() reads back what the
// equipping code chose. SetUp leaves nothing worn and gives C no items, so a test creates what it
// needs.
class SelfEquipping : public ::testing::Test {
  protected:
    void SetUp() override {
        // Has to come first, since the characters and item types written below go into the tables
        // it clears.
        items_test::clear_item_world();
        std::memset(g_arts, 0, sizeof g_arts);
        std::memset(g_art_types, 0, sizeof g_art_types);
        std::memset(g_traits, 0, sizeof g_traits);
        std::memset(g_trait_types, 0, sizeof g_trait_types);
        std::memset(g_recipes, 0, sizeof g_recipes);
        std::memset(g_parties, 0, sizeof g_parties);
        items_test::make_character(C);
        items_test::make_character(LEADER);
        // C and LEADER start as members of their own separate parties. LEADER's bag comes into
        // play once a test sets C's party field to LEADER.
        g_parties[C].members[0] = C;
        g_parties[LEADER].members[0] = LEADER;
        CharacterStatsRecord& s = g_character_stats[C];
        s.near_arts = 1;
        // Stance 1 affects two results: the strength bonus of an accessory scores higher with it,
        // and the test of empty hands has to clear it to see that nothing is taken up.
        s.combat_stance = 1;
        g_art_types[ART].art_type = ART;
        g_art_types[ART].grade = 4;
        g_trait_types[TRAIT].grade = 2;
        g_trait_types[MARTIAL_TRAIT].grade = 2;
        define(T_SWORD, sword());
        ItemRecord s2 = sword();
        s2.type = T_SWORD_2;
        // Replaces the whole packed number, so the Crt of 10 goes as well: the raw score is 150
        // against 102 for T_SWORD, which makes this the better sword.
        s2.attack = 150 * 1000000;
        define(T_SWORD_2, s2);
        ItemRecord great = sword();
        great.type = T_GREAT;
        great.kind = ITEM_KIND_GREAT_SWORD;
        great.attack = 300 * 1000000;
        // Weight 30 in the millions and a 1 in the thousands, which makes the weapon two-handed.
        // The hourly test needs that mark to see the left hand stay empty.
        great.weight_hands = 30 * 1000000 + 1 * 1000;
        define(T_GREAT, great);
        ItemRecord shield{};
        shield.type = T_SHIELD;
        shield.kind = ITEM_KIND_SHIELD;
        shield.defence = 20 * 1000000;
        define(T_SHIELD, shield);
        ItemRecord armour{};
        armour.type = T_ARMOUR;
        armour.kind = ITEM_KIND_ARMOUR;
        armour.defence = 30 * 1000000;
        define(T_ARMOUR, armour);
        ItemRecord ring{};
        ring.type = T_RING;
        ring.kind = ITEM_KIND_ACCESSORY;
        ring.defence = 5 * 1000000;
        define(T_RING, ring);
    }
    void TearDown() override { items_test::clear_item_world(); }

    // The row and r.type have to be the same type number. Durability is written after the copy, so
    // whatever the caller put there is lost.
    static void define(int row, const ItemRecord& r) {
        g_item_types[row] = r;
        g_item_types[row].durability = 10010000;
    }
    static int own(int type) { return create_item(type, C, CREATE_ITEM_OWN); }
    // The item belongs to LEADER, not to C, so C can get it only through the party. It counts as
    // settled unless the caller passes 0.
    static int bag(int type, int settled = 1) {
        const int item = create_item(type, LEADER, CREATE_ITEM_SHARED_BAG);
        set_item_settled(g_items[item], settled);
        return item;
    }
    // Slot constants count on from SLOT_RIGHT_HAND while the equipment array starts at 0, hence
    // the subtraction here and in wear().
    static int slot(int s) { return g_characters[C].equipment[s - SLOT_RIGHT_HAND]; }
    // Writes the slot directly, with no test of owner, kind or lock, so a test can start from a
    // state the equipping code would not choose itself.
    static void wear(int s, int item) { g_characters[C].equipment[s - SLOT_RIGHT_HAND] = item; }
};

// One row of the score table. The setup is a plain function pointer, so its lambda can capture
// nothing and changes character C through the global tables.
struct ScoreCase {
    const char* name;
    void (*setup)(ItemRecord& candidate, ItemRecord& current, bool& has_current);
    int slot_class;
    int expected;  // -1: refused
};

// Character C as the fixture leaves it: no element, one physical art, no magic arts,
// stance 1, every skill at level 0, growth type 0.
const ScoreCase SCORE_CASES[] = {
    {"sword at skill 0 scores 70 percent", [](ItemRecord& c, ItemRecord&, bool&) { c = sword(); }, 0, 71},
    {"sword at sword skill 3",
     [](ItemRecord& c, ItemRecord&, bool&) {
         c = sword();
         // A growth value of 300 is level 3. The raw 102 then counts at 130 percent, 132.6 cut to
         // 132, where level 0 gives 70 percent, 71.4 cut to 71.
         g_character_growth[C][SKILL_SWORD] = 300;
     },
     0, 132},
    {"a kind without a skill scores 70 percent whatever the skills",
     [](ItemRecord& c, ItemRecord&, bool&) {
         c = sword();
         // With this kind the weapon attack of 100 adds nothing: the raw score is 30 + 2 = 32, and
         // 70 percent of it is 22.4, cut to 22.
         c.kind = 9;
         c.defence = 40 * 1000;  // MDf 40 -> 30; Crt 10 -> 2; no attack type
         for (int k = 1; k <= 49; ++k) g_character_growth[C][k] = 500;
     },
     0, 22},
    {"by kind a sword scores as a right-hand item", [](ItemRecord& c, ItemRecord&, bool&) { c = sword(); },
     -1, 71},
    {"extra effect: stun",
     [](ItemRecord& c, ItemRecord&, bool&) {
         c = sword();
         // The 55 joins the raw score before the skill percentage: 102 + 55 = 157, and 70 percent
         // of that is 109.9, cut to 109.
         c.extra_effect = 4 * 1000000 + 50 * 1000 + 3;  // 50 / 5 + 3 x 15 = 55
     },
     0, 109},
    {"magic attack counts twice with magic arts",
     [](ItemRecord& c, ItemRecord&, bool&) {
         c = sword();
         // Magic attack sits in the units, so this adds 5 x 2 = 10 to the raw 102, and 70 percent
         // of 112 is 78.
         c.attack += 5;
         g_character_stats[C].far_arts = 1;
     },
     0, 78},
    {"a shield is refused in an empty right hand",
     [](ItemRecord& c, ItemRecord&, bool&) { c.kind = ITEM_KIND_SHIELD; }, 0, -1},
    {"a weapon is refused in an empty left hand", [](ItemRecord& c, ItemRecord&, bool&) { c = sword(); }, 4,
     -1},
    {"armour is refused in a hand", [](ItemRecord& c, ItemRecord&, bool&) { c.kind = ITEM_KIND_ARMOUR; }, 4,
     -1},
    {"a shield: defences, attack and the 70 percent rule",
     [](ItemRecord& c, ItemRecord&, bool&) {
         c.kind = ITEM_KIND_SHIELD;
         c.defence = 20 * 1000000 + 10 * 1000;  // 20 + 15
         // The parts make 35 + 4 + 6 = 45, and 70 percent of 45 is 31.5, cut to 31.
         c.attack = 8 * 1000000 + 16 * 1000;    // 2 + 2, + 6
     },
     4, 31},
    {"a shield with less Gard than the current one is refused",
     [](ItemRecord& c, ItemRecord& cur, bool& has) {
         c.kind = cur.kind = ITEM_KIND_SHIELD;
         // Gard is held in the thousands. The candidate has 3 against 5 on the current shield, and
         // with the other fields equal this alone causes the refusal.
         c.guard = 3 * 1000;
         cur.guard = 5 * 1000;
         has = true;
     },
     4, -1},
    {"a hand keeps its kind of weapon",
     [](ItemRecord& c, ItemRecord& cur, bool& has) {
         c = sword();
         c.kind = ITEM_KIND_SPEAR;
         cur = sword();
         has = true;
     },
     0, -1},
    {"a second weapon of the same kind in the left hand",
     [](ItemRecord& c, ItemRecord& cur, bool& has) {
         // The same sword is refused when the left hand is empty. A current weapon of its kind in
         // that slot is what lets it through.
         c = cur = sword();
         has = true;
     },
     4, 71},
    {"a martial artist takes no right-hand item",
     [](ItemRecord& c, ItemRecord&, bool&) {
         c = sword();
         // The best weapon skill decides here, not the sword itself, which scores 71 for the same
         // character without this line.
         g_character_stats[C].best_weapon_skill = SKILL_MARTIAL_ARTS;
     },
     0, -1},
    {"a heavy warrior with an empty right hand refuses magic attack",
     [](ItemRecord& c, ItemRecord&, bool&) {
         c = sword();
         // A single point of magic attack is enough for the refusal, as there is no current weapon
         // to measure it against.
         c.attack += 1;
         g_characters[C].job = GROWTH_HEAVY_WARRIOR * 10000;
     },
     0, -1},
    {"a sorcerer refuses magic attack below the current weapon attack",
     [](ItemRecord& c, ItemRecord& cur, bool& has) {
         c = cur = sword();
         // Magic attack 99 is one below the current sword's weapon attack of 100, just inside the
         // range that is refused.
         c.attack += 99;
         has = true;
         g_characters[C].job = GROWTH_SORCERER * 10000;
     },
     0, -1},
    {"a light warrior refuses a weapon of weight 20",
     [](ItemRecord& c, ItemRecord&, bool&) {
         c = sword();
         // Weight is in the millions. 20 is the first weight refused, and the next case shows that
         // 19 still scores in full.
         c.weight_hands = 20 * 1000000;
         g_characters[C].job = GROWTH_LIGHT_WARRIOR * 10000;
     },
     0, -1},
    {"a light warrior takes a weapon of weight 19",
     [](ItemRecord& c, ItemRecord&, bool&) {
         c = sword();
         c.weight_hands = 19 * 1000000;
         g_characters[C].job = GROWTH_LIGHT_WARRIOR * 10000;
     },
     0, 71},
    {"a weapon against the character's element",
     [](ItemRecord& c, ItemRecord&, bool&) {
         c = sword();
         // The element is applied before the skill percentage, and each step drops its fraction:
         // 102 becomes 81, then 56. One combined step of 56 percent would give 57, so the order
         // matters.
         c.attack_types += ELEMENT_WATER * 1000000;  // 102 x 80 / 100 = 81
         g_characters[C].element = ELEMENT_FIRE;
     },
     0, 56},
    {"weapon resistances: all counts three times",
     [](ItemRecord& c, ItemRecord&, bool&) {
         c = sword();
         c.resist_kinds = 1 * 1000000 + 2 * 1000;  // all 10 -> 15; poison 11 -> 5
         // The values stand in the same places as their kinds in resist_kinds. Raw 102 + 15 + 5 =
         // 122, and 70 percent of it is 85. The poison share is 11 / 2, rounded down.
         c.resist_values = 10 * 1000000 + 11 * 1000;
     },
     0, 85},
    {"armour of the heavy warrior's class",
     [](ItemRecord& c, ItemRecord&, bool&) {
         c.type = T_ARMOUR;
         c.kind = ITEM_KIND_ARMOUR;
         c.defence = 30 * 1000000 + 20 * 1000;
         // The material class comes from the recipe table by item type, which is why the armour
         // cases set the candidate's type as well as its kind.
         g_recipes[T_ARMOUR].material_class = 2;
         g_characters[C].job = GROWTH_HEAVY_WARRIOR * 10000;
     },
     1, 60},
    {"armour of another class is refused by a heavy warrior",
     [](ItemRecord& c, ItemRecord&, bool&) {
         c.type = T_ARMOUR;
         c.kind = ITEM_KIND_ARMOUR;
         // No recipe is set here, so the material class is the 0 left by SetUp, and a heavy
         // warrior refuses it.
         g_characters[C].job = GROWTH_HEAVY_WARRIOR * 10000;
     },
     1, -1},
    {"armour class 4 suits a priest",
     [](ItemRecord& c, ItemRecord&, bool&) {
         c.type = T_ARMOUR;
         c.kind = ITEM_KIND_ARMOUR;
         c.defence = 10 * 1000000;
         g_recipes[T_ARMOUR].material_class = 4;
         g_characters[C].job = GROWTH_PRIEST * 10000;
     },
     1, 10},
    {"armour resistances count double, all six times",
     [](ItemRecord& c, ItemRecord&, bool&) {
         c.type = T_ARMOUR;
         c.kind = ITEM_KIND_ARMOUR;
         c.resist_kinds = 1 * 1000000 + 2 * 1000;  // all 10 -> 30; poison 11 -> 10
         c.resist_values = 10 * 1000000 + 11 * 1000;
     },
     1, 40},
    {"an accessory with half the element bonus",
     [](ItemRecord& c, ItemRecord&, bool&) {
         c.kind = ITEM_KIND_ACCESSORY;
         c.defence = 50 * 1000000;
         // Halving 45 drops the fraction before the percentage is applied, so the factor is 122
         // and not 122.5.
         c.attack_types = 11 * 1000000;  // 45 / 2 = 22: 50 x 122 / 100
         g_characters[C].element = ELEMENT_FIRE;
     },
     2, 61},
    {"an accessory's bonuses",
     [](ItemRecord& c, ItemRecord&, bool&) {
         c.kind = ITEM_KIND_ACCESSORY;
         // The parts add up to 30 + 4 + 1 + 2 + 10 + 5 = 52. HP, ST and AP are each halved and
         // rounded down on their own, before the sum.
         c.bonus_str = 2;                // 10 + 20 for stance 1
         c.bonus_hp = 9;                 // 4
         c.bonus_st = 3;                 // 1
         c.bonus_ap = 5;                 // 2
         c.bonus_vit = c.bonus_dex = 1;  // 10
         c.bonus_cha = 1;                // 5
     },
     2, 52},
    {"an item art the character does not know",
     [](ItemRecord& c, ItemRecord&, bool&) {
         c.kind = ITEM_KIND_ACCESSORY;
         c.traits_art = ART;
     },
     2, 37},
    {"an item art the character knows gains nothing",
     [](ItemRecord& c, ItemRecord&, bool&) {
         c.kind = ITEM_KIND_ACCESSORY;
         c.traits_art = ART;
         // Row 3 with empty rows before it: the search for a known art must not stop at the first
         // empty one.
         g_arts[C][3].art_type = ART;
     },
     2, 0},
    {"an item trait the character lacks",
     [](ItemRecord& c, ItemRecord&, bool&) {
         c.kind = ITEM_KIND_ACCESSORY;
         c.traits_art = TRAIT * 1000000;
     },
     2, 31},
    {"an item trait the character has learned gains nothing",
     [](ItemRecord& c, ItemRecord&, bool&) {
         c.kind = ITEM_KIND_ACCESSORY;
         // The trait is in the thousands this time, the second trait place, so this case also
         // covers the place the case before it leaves at 0.
         c.traits_art = TRAIT * 1000;
         g_traits[C][0] = TRAIT;
     },
     2, 0},
    {"a martial trait for a fighter with a weapon gains nothing",
     [](ItemRecord& c, ItemRecord&, bool&) {
         c.kind = ITEM_KIND_ACCESSORY;
         c.traits_art = MARTIAL_TRAIT * 1000000;
     },
     2, 0},
    {"a martial trait for a martial artist",
     [](ItemRecord& c, ItemRecord&, bool&) {
         c.kind = ITEM_KIND_ACCESSORY;
         c.traits_art = MARTIAL_TRAIT * 1000000;
         // The same item scores 0 for a character whose best skill is a weapon. This line is the
         // whole difference between the two cases.
         g_character_stats[C].best_weapon_skill = SKILL_MARTIAL_ARTS;
     },
     2, 45},
    {"a healing consumable for the item slots",
     [](ItemRecord& c, ItemRecord&, bool&) {
         c.kind = ITEM_KIND_CONSUMABLE;
         c.rarity = 2;
         c.traits_art = ART;
         c.bonus_str = 9;  // no bonuses in this class
         g_art_types[ART].usability = 3 * 1000000;
         g_art_types[ART].form = 1 * 1000000;
         g_art_types[ART].support_codes = 1 * 1000000;
     },
     3, 60},
    {"a consumable whose art is not usable in battle is refused",
     [](ItemRecord& c, ItemRecord&, bool&) {
         c.kind = ITEM_KIND_CONSUMABLE;
         c.traits_art = ART;
         g_art_types[ART].usability = 2 * 1000000;
     },
     3, -1},
    {"a consumable without an art is refused", [](ItemRecord& c, ItemRecord&, bool&) { c.kind = 20; }, 3, -1},
    {"food",
     [](ItemRecord& c, ItemRecord&, bool&) {
         c.kind = ITEM_KIND_FOOD;
         c.rarity = 3;
         c.bonus_hp = 40;
         c.bonus_mp = 5;
         // The three bonuses count in full, 40 + 5 + 7 = 52, and rarity 3 adds 30, which makes 82.
         c.bonus_st = 7;
     },
     5, 82},
    {"armour is no food", [](ItemRecord& c, ItemRecord&, bool&) { c.kind = ITEM_KIND_ARMOUR; }, 5, -1},
    {"other items by rarity",
     [](ItemRecord& c, ItemRecord&, bool&) {
         c.kind = ITEM_KIND_MATERIAL;
         c.rarity = 4;
     },
     6, 40},
    {"a slot class above 6 is refused", [](ItemRecord& c, ItemRecord&, bool&) { c = sword(); }, 7, -1},
    {"a slot class below -1 is refused", [](ItemRecord& c, ItemRecord&, bool&) { c = sword(); }, -2, -1},
    {"an unknown kind by kind is refused", [](ItemRecord& c, ItemRecord&, bool&) { c.kind = 22; }, -1, -1},
};

TEST_F(SelfEquipping, ScoresEachSlotClassAndRefusesWhatDoesNotSuit) {
    constexpr int CURRENT = 90000;
    for (const ScoreCase& sc : SCORE_CASES) {
        SCOPED_TRACE(sc.name);
        // The framework has run SetUp once already. It runs again for each case because the setups
        // write to skills, jobs, recipes and arts, which would otherwise carry over into the next
        // case.
        SetUp();
        ItemRecord candidate{};
        ItemRecord current{};
        bool has_current = false;
        sc.setup(candidate, current, has_current);
        // Some cases leave the type of the current item at 0, which marks an empty row, so it gets
        // a real type here.
        if (has_current) g_items[CURRENT] = current, g_items[CURRENT].type = T_SWORD;
        // A value no score can match: a refusal has to leave the caller's variable untouched, not
        // just return 0.
        int score = -12345;
        // The candidate is a local record without a row in g_items, so 0 is passed for its own
        // row.
        const int ok = score_item(candidate, C, has_current ? CURRENT : 0, 0, sc.slot_class, score);
        if (sc.expected < 0) {
            EXPECT_EQ(ok, 0);
            EXPECT_EQ(score, -12345);
        } else {
            EXPECT_EQ(ok, 1);
            EXPECT_EQ(score, sc.expected);
        }
    }
}

// The kind test runs before the score over shop, store and bag lists, so it must never turn
// away an item the score would take: every kind it refuses, the score refuses too.
TEST_F(SelfEquipping, TheKindTestRefusesOnlyWhatTheScoreRefuses) {
    // Both loops run one step past the valid range, so unknown classes and kinds are tested too.
    for (int cls = SCORE_CLASS_BY_KIND - 1; cls <= SCORE_CLASS_OTHER + 1; ++cls)
        for (int kind = 0; kind <= ITEM_KIND_COUNT; ++kind) {
            SCOPED_TRACE(testing::Message() << "class " << cls << " kind " << kind);
            ItemRecord candidate = sword();
            candidate.type = T_ARMOUR;
            candidate.kind = kind;
            candidate.rarity = 5;
            int score = 0;
            const bool scored = score_item(candidate, C, 0, 0, cls, score) == 1;
            // The rule holds in one direction only. An admitted kind may still be refused by the
            // score, as a consumable without an art is, so nothing is expected when the kind test
            // says yes.
            if (!score_class_admits_kind(cls, kind)) {
                EXPECT_FALSE(scored);
            }
        }
    // The classes as the lists use them.
    EXPECT_TRUE(score_class_admits_kind(SCORE_CLASS_MAIN_HAND, ITEM_KIND_SWORD));
    EXPECT_TRUE(score_class_admits_kind(SCORE_CLASS_OFF_HAND, ITEM_KIND_SHIELD));
    EXPECT_FALSE(score_class_admits_kind(SCORE_CLASS_MAIN_HAND, ITEM_KIND_ARMOUR));
    EXPECT_TRUE(score_class_admits_kind(SCORE_CLASS_BODY, ITEM_KIND_ARMOUR));
    EXPECT_FALSE(score_class_admits_kind(SCORE_CLASS_BODY, ITEM_KIND_ACCESSORY));
    EXPECT_TRUE(score_class_admits_kind(SCORE_CLASS_ACCESSORY, ITEM_KIND_ACCESSORY));
    EXPECT_TRUE(score_class_admits_kind(SCORE_CLASS_USABLE, ITEM_KIND_CONSUMABLE));
    EXPECT_FALSE(score_class_admits_kind(SCORE_CLASS_USABLE, ITEM_KIND_FOOD));
    EXPECT_TRUE(score_class_admits_kind(SCORE_CLASS_OTHER, ITEM_KIND_MATERIAL));
    EXPECT_FALSE(score_class_admits_kind(SCORE_CLASS_BY_KIND, 0));
    EXPECT_FALSE(score_class_admits_kind(SCORE_CLASS_OTHER + 1, ITEM_KIND_SWORD));
}

TEST_F(SelfEquipping, ElementAffinityTable) {
    struct Row {
        int own, item, bonus;
    };
    // An item element may have two digits. For character 1, a match alone (1 and 1) would be like
    // row {2, 2, 25}, a match in the last digit gives 35 and in both digits 45. Item 12 gives 0,
    // although 2 alone costs 20. Elements 5 and 6 cost each other 30 instead of 20.
    const Row rows[] = {
        {0, 0, 0},    {3, -1, 0},  {2, 2, 25},   {0, 5, 10},   {0, 8, 10},  {0, 9, 0},   {0, 10, 0},
        {0, 12, 20},  {1, 21, 35}, {1, 61, 35},  {1, 12, 0},   {1, 11, 45}, {1, 2, -20}, {1, 33, -20},
        {1, 4, 0},    {2, 42, 35}, {2, 44, -20}, {2, 11, -20}, {3, 1, -20}, {3, 33, 45}, {4, 34, 35},
        {4, 22, -20}, {4, 1, 0},   {5, 65, 35},  {5, 66, -30}, {5, 6, -30}, {5, 3, 0},   {6, 56, 35},
        {6, 55, -30}, {6, 66, 45}, {7, 7, 25},   {7, 1, 0},
    };
    for (const Row& r : rows) {
        g_characters[C].element = r.own;
        EXPECT_EQ(element_affinity_bonus(r.item, C), r.bonus) << "character " << r.own << " item " << r.item;
    }
}

TEST_F(SelfEquipping, TraitOfTheCurrentItemStillCountsForIt) {
    // The trait is only on the worn sword: rescoring that sword keeps its trait bonus, another
    // sword bearing the same trait gains nothing from it.
    ItemRecord traited = sword();
    traited.traits_art = TRAIT * 1000000;
    define(T_SWORD, traited);
    const int worn = own(T_SWORD);
    const int other = own(T_SWORD);
    wear(SLOT_RIGHT_HAND, worn);
    // 31 is also what the score table expects of this trait for a character who lacks it. C has
    // the trait through the worn sword alone, and that source is left out when the sword itself is
    // the one being scored.
    EXPECT_EQ(score_item_trait(TRAIT, C, worn, worn), 31);
    EXPECT_EQ(score_item_trait(TRAIT, C, worn, other), 0);
}

TEST_F(SelfEquipping, EquipsTheBestOwnItemAndKeepsTheFirstOfEqualOnes) {
    const int weak = own(T_SWORD);
    const int strong = own(T_SWORD_2);
    // Scores the same as strong but is created after it. A comparison that let equal scores win
    // would end on this one.
    const int strong_twin = own(T_SWORD_2);
    wear(SLOT_RIGHT_HAND, weak);
    equip_best_for_slot(C, SLOT_RIGHT_HAND, SCORE_CLASS_MAIN_HAND);
    EXPECT_EQ(slot(SLOT_RIGHT_HAND), strong);
    // The worn item beats an equal candidate.
    equip_best_for_slot(C, SLOT_RIGHT_HAND, SCORE_CLASS_MAIN_HAND);
    EXPECT_EQ(slot(SLOT_RIGHT_HAND), strong);
    (void)strong_twin;
}

TEST_F(SelfEquipping, LockedItemsAndEmptyHandsStayAsTheyAre) {
    const int weak = own(T_SWORD);
    own(T_SWORD_2);
    wear(SLOT_RIGHT_HAND, weak);
    set_item_locked(g_items[weak], 1);
    equip_best_for_slot(C, SLOT_RIGHT_HAND, SCORE_CLASS_MAIN_HAND);
    EXPECT_EQ(slot(SLOT_RIGHT_HAND), weak);

    // No weapon at all: not armed by the routine.
    wear(SLOT_RIGHT_HAND, 0);
    // The fixture starts C in stance 1, so the stance has to be cleared along with the hand. Both
    // swords are still owned, so it is not for want of a weapon that the hand stays empty.
    g_character_stats[C].combat_stance = 0;
    equip_best_for_slot(C, SLOT_RIGHT_HAND, SCORE_CLASS_MAIN_HAND);
    EXPECT_EQ(slot(SLOT_RIGHT_HAND), 0);
}

TEST_F(SelfEquipping, TakesSettledItemsFromTheLeadersBagWhileItHasRoom) {
    // Makes LEADER's shared bag the second source of items, after C's own list.
    g_characters[C].party = LEADER;
    const int armour = bag(T_ARMOUR);
    const int unsettled_ring = bag(T_RING, 0);
    equip_best_for_slot(C, SLOT_BODY, SCORE_CLASS_BODY);
    EXPECT_EQ(slot(SLOT_BODY), armour);
    EXPECT_EQ(get_container_kind(g_items[armour]), CONTAINER_OWN);
    // Taking an item from the bag changes its container and its owner together. Wearing it while
    // it still belonged to LEADER would leave it in two hands.
    EXPECT_EQ(g_items[armour].owner, C);
    equip_best_for_slot(C, SLOT_ACCESSORY_1, SCORE_CLASS_ACCESSORY);
    EXPECT_EQ(slot(SLOT_ACCESSORY_1), 0);
    EXPECT_EQ(get_container_kind(g_items[unsettled_ring]), CONTAINER_SHARED_BAG);

    // A locked bag item stays in the bag.
    const int locked_ring = bag(T_RING);
    set_item_locked(g_items[locked_ring], 1);
    equip_best_for_slot(C, SLOT_ACCESSORY_1, SCORE_CLASS_ACCESSORY);
    EXPECT_EQ(slot(SLOT_ACCESSORY_1), 0);

    // With 30 own items the bag is not searched.
    const int ring = bag(T_RING);
    items_test::fill_list(C, ITEM_LIST_OWN);
    // Stops the test if the list is not full, because an empty slot afterwards would then prove
    // nothing about the limit.
    ASSERT_EQ(g_character_items[C].own_count, 30);
    equip_best_for_slot(C, SLOT_ACCESSORY_1, SCORE_CLASS_ACCESSORY);
    EXPECT_EQ(slot(SLOT_ACCESSORY_1), 0);
    EXPECT_EQ(get_container_kind(g_items[ring]), CONTAINER_SHARED_BAG);
}

TEST_F(SelfEquipping, HourlyTurnFillsTheSlotsButLeavesTheOtherHandOfATwoHandedWeapon) {
    const int great = own(T_GREAT);
    const int shield = own(T_SHIELD);
    const int armour = own(T_ARMOUR);
    const int ring = own(T_RING);
    wear(SLOT_RIGHT_HAND, great);
    // Not the hour yet: nothing.
    set_ai_pacing_hour(g_character_stats[C], 3);
    // The second argument 0 leaves the choice to the pacing hour: nothing happens at 3 and the
    // slots are filled at 0. Passing 1, as the martial artist's test does, forces the turn.
    equip_best_items(C, 0);
    EXPECT_EQ(slot(SLOT_BODY), 0);
    set_ai_pacing_hour(g_character_stats[C], 0);
    equip_best_items(C, 0);
    EXPECT_EQ(slot(SLOT_RIGHT_HAND), great);
    // The shield is owned and free, but the great sword needs both hands.
    EXPECT_EQ(slot(SLOT_LEFT_HAND), 0);
    EXPECT_EQ(slot(SLOT_BODY), armour);
    EXPECT_EQ(slot(SLOT_ACCESSORY_1), ring);
    EXPECT_NE(find_equipment_slot(C, shield), SLOT_LEFT_HAND);
}

TEST_F(SelfEquipping, AMartialArtistGetsNoHandItemsAndThePlayerIsLeftAlone) {
    own(T_SWORD);
    own(T_SHIELD);
    const int armour = own(T_ARMOUR);
    g_character_stats[C].best_weapon_skill = SKILL_MARTIAL_ARTS;
    g_character_stats[C].combat_stance = 1;
    equip_best_items(C, 1);
    EXPECT_EQ(slot(SLOT_RIGHT_HAND), 0);
    EXPECT_EQ(slot(SLOT_LEFT_HAND), 0);
    EXPECT_EQ(slot(SLOT_BODY), armour);

    // Index 2 is the body slot. The armour is still in C's own list, so a run for an ordinary
    // person could put it straight back on.
    g_characters[C].equipment[2] = 0;
    g_player = C;
    run_self_management(C, 1);
    EXPECT_EQ(slot(SLOT_BODY), 0);
}

}  // namespace
