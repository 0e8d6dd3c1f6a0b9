/*
 * Turns experience, practice, training and study into lasting changes of a character's rows, and
 * does nothing for characters that can_grow refuses. Amounts pass through a chain of whole-number
 * percent steps (level gap or current value, a small random draw, traits, the double-gains switch,
 * the job's growth type), so the order of the steps affects the rounding. Full experience leads
 * into level_up, and practice weighted by growth type is handed on to grow_skill, which holds it
 * under get_skill_cap. Level and attribute rises end in compute_derived_stats, because the derived
 * row depends on the values just written. Sound and log line come only for members of the player's
 * party.
 */
#include "characters/growth.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "characters/derived_stats.h"
#include "characters/organisation.h"
#include "characters/trait_queries.h"
#include "kit.h"
#include "shell/numbers.h"
#include "shell/message_log.h"
#include "shell/sound_effects.h"
#include "shell/vocabulary.h"
#include "state/characters.h"
#include "state/digits.h"
#include "state/field.h"
#include "state/items.h"
#include "state/master.h"

namespace {

constexpr int LOG_LINE_BYTES = 128;
// Skill values above this are never practised any more.
constexpr int PRACTICE_SKILL_LIMIT = 50000;

// One draw over 0 .. 10.
int r10() { return GetRand(10); }

// Gains said to be doubled are doubled while the double-gains switch is on.
int64_t doubled(int64_t v) { return g_double_gains == 1 ? v * 2 : v; }

// Kinds 1 (templates) and 3 (garrison) never grow; nor does an id outside 1 .. 2999.
bool can_grow(int c) {
    // The id is tested before it indexes g_characters, so callers may pass an id that has not been
    // checked and rely on this test before their own table accesses.
    if (!is_character_id(c)) return false;
    int kind = g_characters[c].kind;
    return kind != CHARACTER_KIND_TEMPLATE && kind != CHARACTER_KIND_GARRISON;
}

bool has_trait(int c, int trait) { return find_trait(c, trait) != -1; }

// Bounds the skill before it is used as a subscript of the growth record and of g_skill_names.
bool is_skill_number(int skill) { return skill >= SKILL_FIRST && skill <= SKILL_LAST; }

// name + middle + tail in blue; the log cuts a long line at a character boundary.
void log_growth(int c, const char* middle, const char* tail) {
    // The three precisions add up to at most 127 bytes, so the line always fits this buffer with
    // its terminator.
    char line[2 * LOG_LINE_BYTES];
    std::snprintf(line, sizeof line, "%.31s%.64s%.32s", g_character_names[c], middle, tail);
    add_log_message(LOG_KIND_GAIN, line);
}

// Copies a fixed-size text buffer: at most size - 1 bytes, the rest cleared.
void copy_text(char* to, const char* from, int size) {
    // n counts the bytes to keep. A null source leaves it at 0, so the whole buffer is cleared;
    // otherwise clearing the tail removes what a longer earlier text left there and ends the
    // string.
    int n = 0;
    if (from != nullptr)
        while (n < size - 1 && from[n] != '\0') ++n;
    if (n > 0) std::memcpy(to, from, n);
    std::memset(to + n, 0, size - n);
}

// The growth type is not stored by itself: it is a digit group of the job code, so changing the
// job also changes which weights apply.
int growth_type_of(int c) { return ten_thousands_pair(g_characters[c].job); }

// The CharacterRecord field an attribute raises, and by how much.
struct StatField {
    // A pointer to member, so that grow_attribute can read and raise whichever base value the row
    // names through r.*sf.field without a switch of its own.
    int CharacterRecord::*field;
    int rise;
    const char* log_text;
};
// Subscripted directly by the STAT_ number, so the rows must stay in the order of those constants.
// One full set of points is worth 14 HP but only 1 Str, for instance.
constexpr StatField STAT_FIELDS[STAT_COUNT] = {
    {&CharacterRecord::base_str, 1, "ＳｔｒＵｐ！"}, {&CharacterRecord::base_vit, 1, "ＶｉｔＵｐ！"},
    {&CharacterRecord::base_dex, 1, "ＤｅｘＵｐ！"}, {&CharacterRecord::base_agi, 1, "ＡｇｉＵｐ！"},
    {&CharacterRecord::base_mag, 1, "ＭａｇＵｐ！"}, {&CharacterRecord::base_cha, 1, "ＣｈａＵｐ！"},
    {&CharacterRecord::base_int, 1, "ＩｎｔＵｐ！"}, {&CharacterRecord::base_com, 1, "ＣｏｍＵｐ！"},
    {&CharacterRecord::base_hp, 14, "ＨＰＵｐ！"},   {&CharacterRecord::base_mp, 3, "ＭＰＵｐ！"},
    {&CharacterRecord::base_st, 5, "ＳＴＵｐ！"},    {&CharacterRecord::base_ap, 10, "ＡＰＵｐ！"},
};

// Base growth points of an attribute at its current value v (at least 10).
int base_attribute_points(int stat, int v) {
    // Each attribute has its own bands, with fewer points at high values, so that training slows
    // down. Str 19 gives 250 - 95 = 155, Str 20 gives 200 - 100 = 100, and from 30 on it is a flat
    // 15.
    int g;
    switch (stat) {
        case STAT_HP:
            // HP 100 gives 400 - 100 = 300 points, HP 200 gives 200 - 40 = 160, and HP 300 gives
            // 100 - 25 = 75.
            if (v < 150)
                g = 400 - v;
            else if (v < 250)
                g = 200 - v / 5;
            else if (v < 350)
                g = 100 - (v - 250) / 2;
            else if (v < 400)
                g = 50 - (v - 350) / 2;
            else
                g = 15;
            break;
        case STAT_MP:
            if (v < 20)
                g = 400 - 8 * v;
            else if (v < 40)
                g = 200 - 2 * v;
            else if (v < 70)
                g = 140 - v;
            else if (v < 100)
                g = 120 - v;
            else
                g = 15;
            break;
        case STAT_ST:
            if (v < 50)
                g = 400 - 4 * v;
            else if (v < 150)
                g = 200 - v;
            else if (v < 200)
                g = 50 - (v - 150) / 2;
            else
                g = 15;
            break;
        case STAT_AP:
            if (v < 75)
                g = 400 - 2 * v;
            else if (v < 150)
                g = 200 - v;
            else if (v < 250)
                g = 100 - (v - 150) / 2;
            else if (v < 350)
                g = 50 - (v - 250) / 4;
            else
                g = 15;
            break;
        default:  // Str .. Com
            if (v < 10)
                g = 400 - 10 * v;
            else if (v < 20)
                g = 250 - 5 * v;
            else if (v < 25)
                g = 200 - 5 * v;
            else if (v < 30)
                g = 175 - 5 * v;
            else
                g = 15;
            break;
    }
    // A very low (corrupt) value must not make the product overflow.
    return std::clamp(g, 10, 100000);
}

}  // namespace

// ---------------------------------------------------------------- weights

int skill_growth_weight(int growth_type, int skill) {
    // The weights are percentages applied by grow_skill_by_growth_type: 100 changes nothing, and
    // 120 turns a gain of 50 into 60. Tests made with this range helper depend on the numeric
    // order of the SKILL_ constants, so renumbering skills would change who is favoured.
    auto in = [skill](int lo, int hi) { return skill >= lo && skill <= hi; };
    switch (growth_type) {
        case GROWTH_NORMAL: return 110;
        case GROWTH_HEAVY_WARRIOR:
            return (skill == SKILL_SWORD || skill == SKILL_GREAT_SWORD || skill == SKILL_SPEAR ||
                    skill == SKILL_AXE || skill == SKILL_DEFENCE)
                       ? 120
                       : 100;
        case GROWTH_SORCERER:
            if (skill == SKILL_STAFF || in(SKILL_MARTIAL_ARTS, SKILL_DARK)) return 120;
            return skill == SKILL_MAGIC ? 110 : 100;
        case GROWTH_COMMANDER: return in(SKILL_SWORD, SKILL_SPEAR) ? 115 : 100;
        case GROWTH_POLITICIAN: return skill == SKILL_NEGOTIATION ? 120 : 100;
        case GROWTH_ALL_ROUND: return 120;
        case GROWTH_LIGHT_WARRIOR:
            return (skill == SKILL_SHORT_SWORD || skill == SKILL_BOW || skill == SKILL_GUN ||
                    skill == SKILL_MARTIAL_ARTS || skill == SKILL_EVASION)
                       ? 120
                       : 100;
        case GROWTH_MAGIC_WARRIOR:
            return (skill == SKILL_SWORD || skill == SKILL_SHORT_SWORD || skill == SKILL_STAFF ||
                    in(SKILL_FIRE, SKILL_DARK) || skill == SKILL_MAGIC)
                       ? 110
                       : 100;
        case GROWTH_MERCHANT: return skill == SKILL_NEGOTIATION ? 125 : 100;
        case GROWTH_CRAFTSMAN: return (skill == SKILL_SMITHING || in(SKILL_MAGIC, SKILL_COOKING)) ? 120 : 100;
        case GROWTH_GATHERER: return (skill == SKILL_GATHERING || skill == SKILL_MINING) ? 125 : 100;
        case GROWTH_PRIEST:
            if (skill == SKILL_STAFF || skill == SKILL_MEDICINE) return 120;
            return (skill == SKILL_NEGOTIATION || skill == SKILL_35) ? 125 : 100;
        case GROWTH_THIEF:
            if (skill == SKILL_SHORT_SWORD || skill == SKILL_BOW) return 115;
            return skill == SKILL_THIEVERY ? 130 : 100;
        // An unknown growth type gets the neutral weight, so an odd job code neither stops growth
        // nor speeds it up.
        default: return 100;
    }
}

int attribute_growth_weight(int growth_type, int stat) {
    // Percentages like those for skills, but applied by grow_attribute to the points gathered and
    // not to the size of the rise: 200 points at weight 130 become 260, so the rise merely comes
    // sooner.
    switch (growth_type) {
        case GROWTH_NORMAL: return 120;
        case GROWTH_HEAVY_WARRIOR:
            return (stat == STAT_STR || stat == STAT_VIT || stat == STAT_HP || stat == STAT_ST) ? 120 : 100;
        case GROWTH_SORCERER:
            if (stat == STAT_MAG || stat == STAT_MP) return 120;
            return stat == STAT_INT ? 110 : 100;
        case GROWTH_COMMANDER:
            if (stat == STAT_COM || stat == STAT_AP) return 120;
            return stat == STAT_INT ? 110 : 100;
        case GROWTH_POLITICIAN:
            if (stat == STAT_INT) return 130;
            return stat == STAT_AP ? 120 : 100;
        case GROWTH_ALL_ROUND: return 120;
        case GROWTH_LIGHT_WARRIOR:
        case GROWTH_THIEF: return (stat == STAT_DEX || stat == STAT_AGI || stat == STAT_AP) ? 120 : 100;
        case GROWTH_MAGIC_WARRIOR:
            if (stat == STAT_DEX || stat == STAT_MAG) return 120;
            return (stat == STAT_HP || stat == STAT_MP) ? 110 : 100;
        case GROWTH_MERCHANT:
            if (stat == STAT_INT) return 125;
            return stat == STAT_AP ? 120 : 100;
        case GROWTH_CRAFTSMAN:
            if (stat == STAT_DEX) return 125;
            if (stat == STAT_INT) return 110;
            return stat == STAT_ST ? 120 : 100;
        case GROWTH_GATHERER:
            if (stat == STAT_STR || stat == STAT_VIT) return 115;
            return stat == STAT_ST ? 120 : 100;
        case GROWTH_PRIEST:
            return (stat == STAT_MAG || stat == STAT_CHA || stat == STAT_INT || stat == STAT_MP) ? 115 : 100;
        default: return 100;
    }
}

// ---------------------------------------------------------------- levels and experience

void level_up(int c, int mode) {
    if (!can_grow(c)) return;
    // Raising keeps the current HP, MP, ST and AP, while restoring leaves the level alone and
    // fills them to their maxima. Any other mode does nothing.
    if (mode == LEVEL_UP_RAISE) {
        CharacterRecord& r = g_characters[c];
        if (r.level >= LEVEL_MAX) {
            // The top level: the stats are only recomputed.
            compute_derived_stats(c, 1);
            return;
        }
        // A negative stored level counts as 0 and so becomes 1. The new level must be written
        // before the stats are computed from it.
        r.level = std::max(r.level, 0) + 1;
        compute_derived_stats(c, 1);
        if (is_in_player_party(c)) {
            play_se(SE_LEVEL_UP, SE_MODE_NORMAL);
            log_growth(c, "", "ＬｖＵｐ！");
        }
    } else if (mode == LEVEL_UP_RESTORE) {
        compute_derived_stats(c, 0);
    }
}

void gain_experience(int task_level, int c, int amount) {
    if (!can_grow(c)) return;
    const CharacterRecord& r = g_characters[c];
    if (r.level >= EXPERIENCE_LEVEL_LIMIT) return;
    // A task at the character's own level pays 100 percent, and each level of difference moves
    // that by 10. Task level 12 for a level 15 character gives (12 - 15 + 10) * 10 = 70. The
    // arithmetic is 64-bit so that extreme levels or amounts do not overflow.
    int64_t rate = (static_cast<int64_t>(task_level) - r.level + 10) * 10;
    if (has_trait(c, TRAIT_FAST_LEARNER)) rate += 30;
    // The floor comes after the trait bonus, so for a task far below the character's level the
    // bonus can vanish: -100 + 30 still ends at 10.
    rate = std::max<int64_t>(rate, 10);
    // With rate 70, a draw of 5 and amount 50 this is 50 * 75 / 100 = 37. Doubling follows the
    // division, giving 74 and not 75.
    int64_t gain = doubled(static_cast<int64_t>(amount) * (rate + r10()) / 100);
    // Catches zero and negative amounts as well as small ones that were rounded down to nothing,
    // so experience never falls here.
    if (gain <= 0) return;
    int& experience = g_character_growth[c].experience;
    int64_t total = std::max(experience, 0) + gain;
    // One call raises at most one level, however large the gain.
    if (total >= EXPERIENCE_PER_LEVEL) {
        experience = 0;  // whatever passed the threshold is lost
        level_up(c, LEVEL_UP_RAISE);
    } else {
        experience = static_cast<int>(total);
    }
}

// ---------------------------------------------------------------- skills

int get_skill_cap(int c, int skill) {
    // Each formula gives its attributes a total weight of three, so a / 3 below is their weighted
    // average. Sword with Str 30 and Dex 24 gives 24 + 60 = 84, then 84 / 3 + 20 = 48, returned as
    // 4800 if no limit or talent changes it.
    int a = 0;
    if (is_character_id(c)) {
        const CharacterRecord& r = g_characters[c];
        const int str = r.base_str, vit = r.base_vit, dex = r.base_dex, agi = r.base_agi;
        const int mag = r.base_mag, cha = r.base_cha, intel = r.base_int;
        switch (skill) {
            case SKILL_SWORD:
            case SKILL_SPEAR: a = dex + str * 2; break;
            case SKILL_SHORT_SWORD:
            case SKILL_BOW:
            case SKILL_STAFF: a = str + dex * 2; break;
            case SKILL_GREAT_SWORD:
            case SKILL_AXE: a = str * 3; break;
            case SKILL_GUN: a = dex * 3; break;
            case SKILL_MARTIAL_ARTS: a = vit + dex + str; break;
            case SKILL_FIRE:
            case SKILL_WATER:
            case SKILL_WIND:
            case SKILL_EARTH:
            case SKILL_LIGHT:
            case SKILL_DARK:
                a = (intel + mag) * 150 / 100;
                // The character's own element is matched by the skill's distance from
                // SKILL_MARTIAL_ARTS, so the element skills must keep the numbering of the
                // elements. The 20 is added before the division by 3 and is thus worth 6 or 7
                // levels.
                if (r.element == skill - SKILL_MARTIAL_ARTS) a += 20;
                break;
            case SKILL_EVASION: a = agi * 3; break;
            case SKILL_DEFENCE: a = vit * 3; break;
            case SKILL_SMITHING:
            case SKILL_28:
            case SKILL_29:
            case SKILL_COOKING:
            case SKILL_THIEVERY:
            case SKILL_GATHERING: a = dex + intel * 2; break;
            case SKILL_MAGIC: a = mag + intel * 2; break;
            case SKILL_MEDICINE: a = intel * 3; break;
            case SKILL_NEGOTIATION: a = cha + intel * 2; break;
            case SKILL_MINING: a = intel + dex + str; break;
            default: a = 0; break;
        }
    }
    // A bad id or a skill without a formula arrives here with a = 0 and is treated as level 20
    // before the clamp.
    int level = std::clamp(a / 3 + 20, SKILL_CAP_LOW, SKILL_CAP_HIGH);
    if (is_character_id(c) && skill > 0) {
        // Three skill numbers are packed into the digit groups of one int. Requiring skill > 0
        // keeps an empty group from matching, and a skill named twice still gets the bonus once.
        // The bonus comes after the clamp, so a talent can pass SKILL_CAP_HIGH, up to
        // SKILL_CAP_MAX.
        int t = g_characters[c].talents;
        if (skill == millions_part(t) || skill == thousands_group(t) || skill == units_group(t))
            level += SKILL_TALENT_BONUS;
    }
    return std::min(level, SKILL_CAP_MAX) * 100;
}

void grow_skill(int c, int skill, int amount) {
    if (!can_grow(c) || !is_skill_number(skill)) return;
    int cap = get_skill_cap(c, skill);
    int& value = g_character_growth[c][skill];
    int v = value;
    // A value above the cap is brought down to it, so calling this can lower a skill.
    if (v >= cap) {
        value = cap;
        return;
    }
    int64_t w = 100 + r10();
    if (has_trait(c, TRAIT_FAST_LEARNER)) w += 30;
    if (skill == SKILL_EVASION) w += 150;
    // Growth slows as the value nears the cap. With cap 5000 and value 2000 this takes off (2000 -
    // 5000 + 10000) / 100 = 70, so a w of 105 becomes 35; just under the cap it takes off 99.
    w -= (static_cast<int64_t>(v) - cap + 10000) / 100;
    // Below the cap each call gains at least 1, even for a zero or negative amount; callers that
    // want no gain must not call.
    int64_t gain = std::max<int64_t>(static_cast<int64_t>(amount) * w / 100, 1);
    int after = static_cast<int>(std::min<int64_t>(static_cast<int64_t>(v) + gain, cap));
    value = after;
    // Values are held in hundredths of a level, and only a change of the whole level is announced:
    // 1290 to 1305 is, 1305 to 1390 is not.
    if (after / 100 != v / 100 && is_in_player_party(c)) {
        play_se(SE_LEARNED, SE_MODE_NORMAL);
        char middle[LOG_LINE_BYTES];
        std::snprintf(middle, sizeof middle, "の%.*s", VOCABULARY_NAME_BYTES - 1, g_skill_names[skill]);
        log_growth(c, middle, "Ｕｐ！");
    }
}

void grow_skill_by_growth_type(int level, int c, int skill, int amount) {
    if (!can_grow(c) || !is_skill_number(skill)) return;
    int v = g_character_growth[c][skill];
    if (v >= PRACTICE_SKILL_LIMIT) return;
    // The stored value is brought to whole levels before it is compared with the task. Level 20
    // against a skill of 2500 gives (20 - 25 + 10) * 10 = 50 percent; amount 80 with a draw of 4
    // then yields 43, and a weight of 120 makes it 51.
    int64_t rate = std::max<int64_t>((static_cast<int64_t>(level) - v / 100 + 10) * 10, 10);
    int64_t g = doubled(static_cast<int64_t>(amount) * (rate + r10()) / 100);
    g = g * skill_growth_weight(growth_type_of(c), skill) / 100;
    // The test is needed because grow_skill turns even 0 into a gain of 1. What passes is still
    // scaled there by a second draw and by the distance to the cap.
    if (g > 0) grow_skill(c, skill, clamp_to_int(g));
}

// ---------------------------------------------------------------- attributes

void grow_attribute(int c, int stat, int amount) {
    if (!can_grow(c) || stat < 0 || stat >= STAT_COUNT) return;
    CharacterRecord& r = g_characters[c];
    // Potential is the budget of attribute rises: each one costs 1, and at 0 training no longer
    // even gathers points.
    if (r.potential <= 0) return;
    const StatField& sf = STAT_FIELDS[stat];
    int64_t g = base_attribute_points(stat, r.*sf.field);
    g += r10();
    if (has_trait(c, TRAIT_FAST_LEARNER)) g = g * 150 / 100;
    // The amount is a percentage of the base points. Str 20 with a draw of 5 has 105, or 157 for a
    // fast learner; amount 100 leaves 157, and a weight of 120 then gives 188.
    int64_t points = doubled(g * amount / 100);
    points = points * attribute_growth_weight(growth_type_of(c), stat) / 100;
    if (points < 1) return;
    int& stored = g_character_growth[c].attribute_points[stat];
    // Points wait in the growth record between calls, and a negative stored count is taken as 0.
    int64_t total = std::max(stored, 0) + points;
    if (total < ATTRIBUTE_POINTS_PER_RISE) {
        stored = static_cast<int>(total);
        return;
    }
    // One call gives at most one rise, by the table's step, held within int range.
    r.*sf.field = clamp_to_int(static_cast<int64_t>(r.*sf.field) + sf.rise);
    r.potential -= 1;
    if (is_in_player_party(c)) {
        play_se(SE_LEARNED, SE_MODE_NORMAL);
        log_growth(c, "の", sf.log_text);
    }
    stored = 0;  // the excess is lost
    // Must follow the change of the base value, or the derived stats would still show the old one.
    // The argument 1 keeps current HP and the like instead of refilling them.
    compute_derived_stats(c, 1);
}

// ---------------------------------------------------------------- traits and arts

void add_trait_progress(int c, int trait, int amount) {
    // The range test protects the later subscripts into g_trait_types and g_trait_names.
    if (!can_grow(c) || trait < 1 || trait > TRAIT_TYPE_LAST) return;
    if (has_trait(c, trait)) return;
    // Each slot packs the trait number in the millions and its progress in the thousands: trait 42
    // at progress 150 is 42150000. Progress must stay below 1000, or it would run into the trait
    // number.
    int* slots = g_character_growth[c].trait_progress;
    constexpr int SLOT_COUNT = sizeof(CharacterGrowthRecord::trait_progress) / sizeof(int);
    int progress = 0;
    int slot = -1;
    for (int k = 0; k < SLOT_COUNT; ++k) {
        if (millions_part(slots[k]) == trait) {
            slot = k;
            break;
        }
    }
    if (slot >= 0) {
        int before = thousands_group(slots[slot]);
        progress = static_cast<int>(
            std::clamp<int64_t>(static_cast<int64_t>(before) + amount, 0, TRAIT_PROGRESS_MAX));
        slots[slot] = set_thousands_group(slots[slot], progress);
    } else {
        // Slots are searched for the trait itself first and for an empty one only afterwards, so
        // that one trait does not occupy two slots.
        for (int k = 0; k < SLOT_COUNT && slot < 0; ++k)
            if (millions_part(slots[k]) == 0) slot = k;
        if (slot < 0) {
            // Every slot is taken: the one with the least progress gives way.
            slot = 0;
            // The strict comparison keeps the lowest slot on a tie. The displaced trait loses its
            // progress and would start anew.
            for (int k = 1; k < SLOT_COUNT; ++k)
                if (thousands_group(slots[k]) < thousands_group(slots[slot])) slot = k;
        }
        progress = std::clamp(amount, 0, TRAIT_PROGRESS_MAX);
        slots[slot] = trait * 1000000 + progress * 1000;
    }

    // A free trait slot of the trait's category.
    int first = 0, last = -1;
    // Each category may fill only its own three places in the character's trait row. For other
    // categories the progress is kept but the trait is not learned here.
    switch (g_trait_types[trait].category) {
        case TRAIT_CATEGORY_BATTLE: first = 0, last = 2; break;
        case TRAIT_CATEGORY_POLITICS: first = 6, last = 8; break;
        case TRAIT_CATEGORY_EXTRA: first = 11, last = 13; break;
        default: return;
    }
    int free_slot = -1;
    for (int k = first; k <= last && free_slot < 0; ++k)
        if (g_traits[c][k] == 0) free_slot = k;
    // With the category full, the progress stays stored and counts once a place becomes free.
    if (free_slot < 0) return;

    // Measured against the 1025 values of GetRand(1024). Progress 150 at grade 3 gives 150 - 20 -
    // 30 = 100, just under 10 percent; with double gains it is 300 - 50 = 250. At zero or below
    // the trait cannot be learned yet.
    int64_t chance = doubled(progress) - 20 - 10 * static_cast<int64_t>(g_trait_types[trait].grade);
    if (GetRand(1024) >= chance) return;
    g_traits[c][free_slot] = trait;
    if (is_in_player_party(c)) {
        play_se(SE_LEARNED, SE_MODE_NORMAL);
        char middle[LOG_LINE_BYTES];
        std::snprintf(middle, sizeof middle, "は%.*s", MASTER_NAME_BYTES - 1, g_trait_names[trait]);
        log_growth(c, middle, "を習得した！");
    }
}

void learn_art(int c, const char* name, const char* description, const ArtRecord& data) {
    if (!can_grow(c)) return;
    int slot = -1;
    // An art type of 0 marks a free slot, so the data passed in needs a nonzero type or the slot
    // would be taken again by the next art. With no slot free nothing is learned and no message
    // appears.
    for (int k = 0; k < LEARNABLE_ART_SLOTS && slot < 0; ++k)
        if (g_arts[c][k].art_type == 0) slot = k;
    if (slot < 0) return;
    copy_text(g_art_names[c][slot], name, ART_NAME_BYTES);
    copy_text(g_art_descriptions[c][slot], description, ART_DESCRIPTION_BYTES);
    // Copies only the first LEARNED_ART_INTS ints, so the learned fields must stay at the front of
    // ArtRecord; anything behind them keeps the slot's previous content.
    std::memcpy(&g_arts[c][slot], &data, LEARNED_ART_INTS * sizeof(int32_t));
    if (is_in_player_party(c)) {
        play_se(SE_LEARNED, SE_MODE_NORMAL);
        char middle[LOG_LINE_BYTES];
        // The name is read back from the slot, where copy_text has already cut and terminated it;
        // the name passed in may be null.
        std::snprintf(middle, sizeof middle, "は%.*s", ART_NAME_BYTES - 1, g_art_names[c][slot]);
        log_growth(c, middle, "を習得しました。");
    }
}
