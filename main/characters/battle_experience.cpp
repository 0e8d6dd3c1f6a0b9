/*
 * Turns one resolved target of an art into growth for both fighters. The attacker's experience
 * comes first, then skill practice for both, the attacker's attributes and trait progress, and
 * last the target's attributes. Two things run through these steps: the art's share per target,
 * which shrinks with more hits and wider areas, and the level difference, which cuts growth off
 * against far weaker opponents. The art's packed numbers choose which skill and attributes grow,
 * with the used item standing in when the art names no weapon.
 */
#include "characters/battle_experience.h"

#include <algorithm>
#include <cstdint>

#include "characters/growth.h"
#include "characters/trait_queries.h"
#include "kit.h"
#include "state/battle.h"
#include "state/characters.h"
#include "state/digits.h"
#include "state/field.h"
#include "state/items.h"

namespace {

// Art kinds (ArtRecord.weapon_kind).
constexpr int ART_KIND_GENERIC = 0;
constexpr int ART_KIND_GENERIC_FIRST = 26;  // 26 .. 29: all near, all far, all swords, all weapons
constexpr int ART_KIND_GENERIC_LAST = 29;
constexpr int ART_KIND_SCHOOL_FIRST = 30;  // 30 .. 35: the six schools
constexpr int ART_KIND_SCHOOL_LAST = 35;
constexpr int ART_KIND_ALL_SCHOOLS = 36;
// Arts that train defence whatever their kind.
constexpr int ART_GUARD = 9;
constexpr int ART_GUARD_2 = 112;

// The bonuses are percentage points added to the target share, not factors: a share of 100 becomes
// 300 when the target goes down.
constexpr int DOWN_SHARE_BONUS = 200;
constexpr int FAST_LEARNER_SHARE_BONUS = 30;
constexpr int TRAINER_SHARE_BONUS = 100;
constexpr int TRAIT_SKILL_THRESHOLD = 45;  // stored skill value (0.45 of a level)
constexpr int TRAIT_LEVEL_THRESHOLD = 45;

// Attribute triples (STAT_* numbers); -1 ends a shorter list.
struct Triple {
    int s[3];
};
// The growth loop skips negative entries, so this triple grants no attribute growth.
constexpr Triple NO_TRIPLE = {{-1, -1, -1}};

// By the art's growth category 1 .. 11.
constexpr Triple CATEGORY_TRIPLES[12] = {
    NO_TRIPLE,
    {{STAT_STR, STAT_STR, STAT_STR}},  // 1
    {{STAT_STR, STAT_STR, STAT_DEX}},  // 2
    {{STAT_DEX, STAT_DEX, STAT_DEX}},  // 3
    {{STAT_DEX, STAT_DEX, STAT_STR}},  // 4
    {{STAT_MAG, STAT_MAG, STAT_MAG}},  // 5
    {{STAT_VIT, STAT_VIT, STAT_VIT}},  // 6
    {{STAT_STR, STAT_DEX, STAT_AGI}},  // 7
    {{STAT_STR, STAT_VIT, STAT_VIT}},  // 8
    {{STAT_MAG, STAT_MAG, STAT_CHA}},  // 9
    {{STAT_STR, STAT_DEX, STAT_MAG}},  // 10
    {{STAT_STR, STAT_VIT, STAT_VIT}},  // 11
};

// By weapon kind 1 .. 8, when the art names it and when the item stands in.
constexpr Triple WEAPON_TRIPLES_ART[9] = {
    NO_TRIPLE,
    {{STAT_STR, STAT_STR, STAT_DEX}},  // sword
    {{STAT_DEX, STAT_AGI, STAT_STR}},  // short sword
    {{STAT_STR, STAT_STR, STAT_VIT}},  // great sword
    {{STAT_STR, STAT_STR, STAT_DEX}},  // spear
    {{STAT_STR, STAT_STR, STAT_STR}},  // axe
    {{STAT_DEX, STAT_DEX, STAT_STR}},  // bow
    {{STAT_STR, STAT_VIT, STAT_DEX}},  // staff
    {{STAT_DEX, STAT_DEX, STAT_DEX}},  // gun
};
constexpr Triple WEAPON_TRIPLES_ITEM[9] = {
    NO_TRIPLE,
    {{STAT_STR, STAT_STR, STAT_DEX}},
    {{STAT_DEX, STAT_AGI, STAT_DEX}},  // the only row that differs
    {{STAT_STR, STAT_STR, STAT_VIT}},
    {{STAT_STR, STAT_STR, STAT_DEX}},
    {{STAT_STR, STAT_STR, STAT_STR}},
    {{STAT_DEX, STAT_DEX, STAT_STR}},
    {{STAT_STR, STAT_VIT, STAT_DEX}},
    {{STAT_DEX, STAT_DEX, STAT_DEX}},
};

// GetRand includes its upper bound, so the roll is 0 to 10.
int r10() { return GetRand(10); }

// Growth amounts stay far below the int range even with corrupt levels.
constexpr int64_t AMOUNT_LIMIT = 1000000;
int clamp_amount(int64_t v) { return static_cast<int>(std::min(v, AMOUNT_LIMIT)); }

// Weapon kinds and weapon skills share their numbers, which lets a kind be used directly as the
// trained skill.
bool is_weapon_kind(int kind) { return kind >= SKILL_SWORD && kind <= SKILL_GUN; }

// The character of a unit code, or 0.
int unit_character(int unit_code) {
    const BattleUnitRecord* u = find_battle_unit(unit_code);
    if (u == nullptr || !is_character_id(u->character)) return 0;
    return u->character;
}

// The kind (1 .. 8) of the weapon item used, or 0.
int item_weapon_kind(int item) {
    const ItemRecord* it = item_at(item);
    if (it == nullptr || it->type <= 0 || !is_weapon_kind(it->kind)) return 0;
    return it->kind;
}

bool in_mock_battle() {
    return g_current_battle >= 1 && g_current_battle < BATTLE_ROWS &&
           g_battles[g_current_battle].kind == BATTLE_KIND_MOCK;
}

// Share of one target in percent, by the number of hits and the target area.
int target_share(const ArtRecord& art) {
    // Needs at least one hit, which gain_battle_experience checks beforehand. The floors below
    // keep arts of many hits worth something: 3 hits with area 4 give 33, then 19; 10 hits give
    // 10, then 6, raised to 15.
    int f = 100 / art.hits;
    switch (millions_part(art.area)) {
        case 2:
        case 4: return std::max(f * 60 / 100, 15);
        case 3: return std::max(f * 40 / 100, 10);
        case 5: return std::max(f * 70 / 100, 20);
        case 6:
        case 7:
        case 8: return std::max(f * 50 / 100, 12);
        default: return std::max(f, 25);
    }
}

// The skill the attacker trains with the art; 0 for none.
int trained_skill(int a, const ArtRecord& art, int item) {
    if (art.art_type == ART_GUARD || art.art_type == ART_GUARD_2) return SKILL_DEFENCE;
    int kind = art.weapon_kind;
    // Generic arts train whatever weapon was used; without a weapon item the result is 0 and no
    // skill is practised.
    if (kind == ART_KIND_GENERIC || (kind >= ART_KIND_GENERIC_FIRST && kind <= ART_KIND_GENERIC_LAST))
        return item_weapon_kind(item);
    if (is_weapon_kind(kind) || kind == SKILL_MARTIAL_ARTS) return kind;
    if (kind >= ART_KIND_SCHOOL_FIRST && kind <= ART_KIND_SCHOOL_LAST)
        return SKILL_FIRE + (kind - ART_KIND_SCHOOL_FIRST);
    if (kind == ART_KIND_ALL_SCHOOLS) {
        // An art of all schools trains the attacker's strongest one. The strict comparison keeps
        // the earlier school on a tie.
        int best = SKILL_FIRE;
        for (int s = SKILL_FIRE + 1; s <= SKILL_DARK; ++s)
            if (g_character_growth[a][s] > g_character_growth[a][best]) best = s;
        return best;
    }
    return 0;
}

// The attacker's attribute triple for the art.
Triple attribute_triple(const ArtRecord& art, int item) {
    int category = millions_part(art.skill_scaling);
    if (category >= 1 && category <= 11) return CATEGORY_TRIPLES[category];
    if (category == 0 || category == 12 || category == 13 || category == 19) {
        int weapon = thousands_group(art.skill_scaling);
        // A weapon group named by the art decides alone: when it is no weapon kind the result is
        // empty, and the item is not consulted.
        if (weapon != 0) return is_weapon_kind(weapon) ? WEAPON_TRIPLES_ART[weapon] : NO_TRIPLE;
        return WEAPON_TRIPLES_ITEM[item_weapon_kind(item)];
    }
    return NO_TRIPLE;
}

// The trait a skill of 45 and more leads to; 0 for none.
int skill_trait(int skill) {
    if (is_weapon_kind(skill)) return skill + 44;  // 45 .. 52
    if (skill == SKILL_MARTIAL_ARTS) return 59;
    if (skill >= SKILL_FIRE && skill <= SKILL_DARK) return skill + 38;  // 53 .. 58
    return 0;
}

// Covers codes 0 to 3. A target brought down has code 10, so that outcome brings the attacker
// experience and practice, but no attribute growth or trait progress.
bool is_growth_outcome(int outcome) {
    return outcome >= BATTLE_OUTCOME_HIT && outcome <= BATTLE_OUTCOME_PARRIED;
}

}  // namespace

int battle_level_threshold(int level) { return level * 200 + 2500; }

// Scales the amount by the gap between the opponent's level and the skill's level, stored in
// hundredths. Against level 20 a skill of 1500 gives (20 - 15) x 2 + 20 = 30 percent, so an amount
// of 50 becomes 15. A skill ten or more levels above the opponent learns nothing; otherwise the
// practice is at least 10.
void grow_skill_against(int c, int skill, int opponent, int amount) {
    if (amount <= 0 || !is_character_id(c) || !is_character_id(opponent)) return;
    int kind = g_characters[c].kind;
    if (kind == CHARACTER_KIND_TEMPLATE || kind == CHARACTER_KIND_GARRISON) return;
    if (skill < SKILL_FIRST || skill > SKILL_LAST) return;
    int64_t factor =
        (static_cast<int64_t>(g_characters[opponent].level) - g_character_growth[c][skill] / 100) * 2 + 20;
    if (g_double_gains == 1) factor *= 2;
    if (factor <= 0) return;
    int64_t practice = std::max<int64_t>(10, static_cast<int64_t>(amount) * factor / 100);
    grow_skill(c, skill, static_cast<int>(std::min<int64_t>(practice, INT32_MAX)));
}

// The order of the steps matters: the level-up comes before the attribute formulas, and skill
// practice before the trait test. An unresolved unit, a slot out of range or an art without hits
// leaves everything unchanged.
void gain_battle_experience(int attacker_unit, int target_unit, int art_slot, int item, int outcome) {
    const int a = unit_character(attacker_unit);
    const int b = unit_character(target_unit);
    if (a == 0 || b == 0 || art_slot < 0 || art_slot >= ART_SLOTS) return;
    const ArtRecord& art = g_arts[a][art_slot];
    if (art.hits < 1) return;

    // These are references, so the formulas after the level-up read the attacker's level as it
    // then stands.
    CharacterRecord& ra = g_characters[a];
    const CharacterRecord& rb = g_characters[b];
    const int f = target_share(art);
    // Both conditions are needed: a trainer met in a real battle gives no bonus, nor does a mock
    // battle against anyone else.
    const bool trainer_bout = millions_part(rb.job) == JOB_TRAINER && in_mock_battle();

    // Experience and a level for the attacker.
    int64_t h = (static_cast<int64_t>(rb.level) - ra.level + 12) * 10;
    if (ra.level >= LEVEL_MAX) {
        ra.level = LEVEL_MAX;
        h = 0;
    }
    // From this level on battles bring no experience, while practice and attribute growth below
    // still go on.
    if (ra.level >= EXPERIENCE_LEVEL_LIMIT) h = 0;
    if (g_double_gains == 1) h *= 2;
    if (h > 0) {
        // At equal levels h is 120. A single-hit art with share 100 that brings the target down,
        // with a roll of 5, gives 120 x 305 / 100 = 366. An attacker 12 or more levels above the
        // target never gets here.
        int share = f;
        if (outcome == BATTLE_OUTCOME_DOWN) share += DOWN_SHARE_BONUS;
        if (find_trait(a, TRAIT_FAST_LEARNER) != -1) share += FAST_LEARNER_SHARE_BONUS;
        if (trainer_bout) share += TRAINER_SHARE_BONUS;
        int64_t gain = std::max<int64_t>(h * (share + r10()) / 100, 1);
        int& experience = g_character_growth[a].experience;
        // A negative stored value counts as 0, and the sum is made in 64 bits so that it cannot
        // overflow before the comparison.
        int64_t total = static_cast<int64_t>(std::max(experience, 0)) + gain;
        if (total >= battle_level_threshold(ra.level)) {
            experience = 0;  // the excess is lost
            level_up(a, LEVEL_UP_RAISE);
        } else {
            experience = static_cast<int>(total);
        }
    }

    // Skill practice of the attacker, then of the target.
    const int m = trained_skill(a, art, item);
    const int amount = trainer_bout ? f * 2 : f;
    if (m != 0) grow_skill_against(a, m, b, amount);
    // Only avoiding, parrying or blocking trains a defensive skill of the target; a plain hit or a
    // knockdown gives it no practice.
    if (outcome == BATTLE_OUTCOME_MISS || outcome == BATTLE_OUTCOME_PARRIED)
        grow_skill_against(b, SKILL_EVASION, a, amount);
    else if (outcome == BATTLE_OUTCOME_BLOCKED)
        grow_skill_against(b, SKILL_DEFENCE, a, amount);

    if (is_growth_outcome(outcome)) {
        // Attribute growth of the attacker.
        int64_t d = (static_cast<int64_t>(rb.level) - ra.level + 15) * 12;
        // Equal levels make d 180, so a share of 50 gives c = 90. From 15 levels above the target
        // on, the attacker's attributes stop growing, and trait progress stops with them.
        if (d > 0) {
            int c = clamp_amount(std::max<int64_t>(f * d / 100, 1));
            const Triple t = attribute_triple(art, item);
            // A stat listed twice grows twice, each time with its own roll, which is how the
            // triples weight their attributes.
            for (int stat : t.s)
                if (stat >= 0) grow_attribute(a, stat, c + r10());
            // The art's form decides which reserves grow along with the attributes. AP gets half a
            // portion, and form 2 spreads halves over all four.
            switch (thousands_group(art.form)) {
                case 0:
                    grow_attribute(a, STAT_HP, c + r10());
                    grow_attribute(a, STAT_ST, c + r10());
                    grow_attribute(a, STAT_AP, (c + r10()) / 2);
                    break;
                case 1:
                    grow_attribute(a, STAT_MP, c + r10());
                    grow_attribute(a, STAT_AP, (c + r10()) / 2);
                    break;
                case 2:
                    grow_attribute(a, STAT_HP, (c + r10()) / 2);
                    grow_attribute(a, STAT_MP, (c + r10()) / 2);
                    grow_attribute(a, STAT_ST, (c + r10()) / 2);
                    grow_attribute(a, STAT_AP, (c + r10()) / 2);
                    break;
                default: break;
            }
        }
        // Progress toward the mastery trait of the skill.
        int trait = skill_trait(m);
        // Practice from this same blow is already in the skill value. Defence and an untrained
        // skill have trait 0 and stop at the first test.
        if (trait != 0 && g_character_growth[a][m] >= TRAIT_SKILL_THRESHOLD &&
            rb.level >= TRAIT_LEVEL_THRESHOLD)
            add_trait_progress(a, trait, 1);
    }

    // Growth of the target from the attacker's level.
    int64_t e = (static_cast<int64_t>(ra.level) - rb.level + 15) * 12;
    // The mirrored formula: a target 15 or more levels above the attacker gains nothing from the
    // exchange.
    if (e <= 0) return;
    int v = clamp_amount(std::max<int64_t>(f * e / 100, 1));
    // The target grows in what the outcome called on, without a random part. A target brought down
    // falls to the default and gains nothing here.
    switch (outcome) {
        case BATTLE_OUTCOME_HIT:
        case BATTLE_OUTCOME_BLOCKED:
            grow_attribute(b, STAT_VIT, v);
            grow_attribute(b, STAT_HP, v);
            break;
        case BATTLE_OUTCOME_MISS: grow_attribute(b, STAT_AGI, v); break;
        case BATTLE_OUTCOME_PARRIED: grow_attribute(b, STAT_DEX, v); break;
        default: break;
    }
}
