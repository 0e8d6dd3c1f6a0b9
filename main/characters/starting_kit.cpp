/*
 * Rolls the random starting state of one character: equipment, arts, traits, rank and wealth,
 * looks, affinities and identity stamp. The rollers read job, growth type, age, level and skills
 * from the global tables and write their results back there, so those basics must be filled in
 * first. Items go through create_own_item, which claims a free row, while arts and traits go
 * through offer functions that test the requirements, draw a chance and fill the first free slot.
 * An offer that fails changes nothing and returns 0, which lets callers simply try again with
 * another candidate. The item search shares a flag and a hint that begin_creation_run and
 * end_creation_run set and clear around a batch.
 */
#include "characters/starting_kit.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <initializer_list>

#include "characters/relations.h"
#include "field/model/location.h"
#include "field/model/place_hierarchy.h"
#include "frontend/registry.h"
#include "items/arts.h"
#include "kit.h"
#include "shell/settings.h"
#include "state/characters.h"
#include "state/items.h"
#include "state/master.h"

namespace {

// Draws 0 .. n with both ends included, which is why list picks pass count - 1 and a test such as
// R(1024) < 512 has 1025 outcomes.
int R(int n) { return GetRand(n); }

constexpr int ITEM_SEARCH_LAST = 99999;
constexpr int ART_MASTER_LAST = 399;
constexpr int TRAIT_MASTER_LAST = 399;
// Offers count, search and fill only these slots; once all eight are taken, offer_art returns 0.
constexpr int LEARNED_ART_SLOTS = 8;  // generators fill slots 0 .. 7
constexpr int CREATION_TRAIT_SLOTS = 20;

// Equipment slots (CharacterRecord.equipment).
constexpr int EQUIP_RIGHT = 0;
constexpr int EQUIP_LEFT = 1;
constexpr int EQUIP_BODY = 2;
constexpr int EQUIP_ARMOUR = 3;

// Item types handed out at creation.
constexpr int ITEM_TYPE_BUCKLER = 3;
constexpr int ITEM_TYPE_SHIELD = 6;
constexpr int ITEM_TYPE_STAFF = 12;
constexpr int ITEM_TYPE_CLOTHES = 27;
constexpr int ITEM_TYPE_MAIL = 2;
constexpr int ITEM_TYPE_ROBE = 33;
constexpr int ITEM_TYPE_LEATHER = 5;
constexpr int ITEM_TYPE_OFFICER_PIECE = 22;

int age_of(int c) { return character_age(g_characters[c]); }
int sex_of(int c) { return character_sex(g_characters[c]); }
// The job field packs two values: 17030000 gives job 17 here and growth type 3 in growth_of.
int job_of(int c) { return g_characters[c].job / 1000000; }
int growth_of(int c) { return g_characters[c].job / 10000 % 100; }
bool in(int v, std::initializer_list<int> set) { return std::find(set.begin(), set.end(), v) != set.end(); }
int skill(int c, int k) { return g_character_growth[c][k]; }
bool is_fighter_job(int job) {
    return in(job, {1, 7, 8, 15}) || (job >= JOB_CASTLE_LORD && job <= JOB_SOLDIER);
}

// The skill among first .. last with the highest value above 0 (ties: the lower number); 0 when none.
int best_skill(int c, int first, int last) {
    // 0 doubles as "none", which works because skill numbers start at 1; callers must test for it
    // before using the result as a skill.
    int best = 0;
    for (int k = first; k <= last; ++k) {
        if (skill(c, k) > 0 && (best == 0 || skill(c, k) > skill(c, best))) best = k;
    }
    return best;
}

// Replaces `width` decimal digits of a packed number, starting at the digit worth `unit`. With
// packed 12345678, unit 1000, width 3 and value 7, the group 345 is taken out (12000678) and 7 put
// in, giving 12007678. The value must fit the width, or it carries into the next group.
int with_group(int packed, int unit, int width, int value) {
    int span = 1;
    for (int k = 0; k < width; ++k) span *= 10;
    return packed - packed / unit % span * unit + value * unit;
}

bool is_art_master(int m) { return m >= 1 && m <= ART_MASTER_LAST; }
bool is_trait_master(int t) { return t >= 1 && t <= TRAIT_MASTER_LAST; }
// Ten-thousands pair of art master int 33: 0 never given here, 1 also in the random draw.
int art_offer_class(int m) { return g_art_types[m].item_rule / 10000 % 100; }

// ---------------------------------------------------------------- free item rows
// During a creation run every row below the hint is known to be in use:
// nothing frees item rows while it lasts, so the search goes on from there.
bool g_creation_run = false;
// Search start for the next free row; it counts only while g_creation_run is set.
int g_item_hint = 1;

// Returns the first row whose type is 0, or 0 when none is left. Nothing is reserved here: the row
// stays free until the caller gives it a type.
int find_free_item_row_for_creation() {
    const int first = g_creation_run ? g_item_hint : 1;
    for (int row = first; row <= ITEM_SEARCH_LAST; ++row) {
        if (g_items[row].type == 0) {
            // The hint stays on the found row instead of moving past it, because the caller has
            // not filled it yet. If it gets filled, the next search steps over it; if not, the row
            // is not lost.
            if (g_creation_run) g_item_hint = row;
            return row;
        }
    }
    // One past the end makes later searches of this run skip the loop and return 0 at once instead
    // of scanning the full table again.
    if (g_creation_run) g_item_hint = ITEM_SEARCH_LAST + 1;
    return 0;
}

}  // namespace

// Starts a batch in which item searches resume where the last one stopped. No item row may be
// freed before end_creation_run, since a row freed below the hint would not be found.
void begin_creation_run() {
    g_creation_run = true;
    g_item_hint = 1;
}

// Returns to full searches from row 1, so rows freed from now on are found again.
void end_creation_run() {
    g_creation_run = false;
    g_item_hint = 1;
}

// ---------------------------------------------------------------- items
int create_own_item(int item_type, int owner) {
    // Refuses numbers outside the type table and empty type rows. The 0 returned here and for a
    // full item table goes straight into the equipment slots of the callers.
    if (!(item_type >= 1 && item_type < ITEM_TYPE_ROWS) || g_item_types[item_type].type == 0) return 0;
    const int row = find_free_item_row_for_creation();
    if (row == 0) return 0;
    std::memcpy(g_item_names[row], g_item_type_names[item_type], ITEM_NAME_BYTES);
    std::memcpy(g_item_descriptions[row], g_item_type_descriptions[item_type], ITEM_DESCRIPTION_BYTES);
    int* dst = reinterpret_cast<int*>(&g_items[row]);
    const int* src = reinterpret_cast<const int*>(&g_item_types[item_type]);
    // Copies the type row int by int into the item row. Ints 34 and 35 are left out, so the item
    // row keeps what it already held there. Both records are read as plain int arrays, so changing
    // the order of their fields changes what is skipped.
    for (int k = 0; k < ITEM_COPIED_INTS; ++k) {
        if (k == 34 || k == 35) continue;
        dst[k] = src[k];
    }
    // Own items of the owner, ownership settled.
    g_items[row].container = 1010000 + g_items[row].container % 10000;
    g_items[row].owner = owner;
    return row;
}

// Picks the right-hand weapon from the best weapon skill, then from any school skill or the magic
// shop job (staff), then by a random draw for fighting jobs. Others leave unarmed. The equipment
// slots are overwritten without looking at what they held.
void roll_starting_weapon(int c) {
    if (!is_character_row(c)) return;
    CharacterRecord& ch = g_characters[c];
    // Fists win only when strictly better than the best weapon skill; on a tie the weapon is kept.
    int w = best_skill(c, 1, 8);
    if (skill(c, SKILL_MARTIAL_ARTS) > 0 && skill(c, SKILL_MARTIAL_ARTS) > (w > 0 ? skill(c, w) : 0))
        w = SKILL_MARTIAL_ARTS;
    const int m = best_skill(c, 15, 20);

    // Item type for each weapon skill 1 .. 8; entry 0 is padding so that the skill number is the
    // index.
    static constexpr int WEAPON_BY_SKILL[9] = {0, 1, 7, 11, 8, 10, 13, 12, 14};
    int type = 0;
    if (w == SKILL_MARTIAL_ARTS) return;  // fists: no weapon and no shield
    if (w >= 1 && w <= 8) {
        type = WEAPON_BY_SKILL[w];
    } else if (m > 0 || job_of(c) == JOB_MAGIC_SHOP) {
        type = ITEM_TYPE_STAFF;
    } else if (in(job_of(c), {1, 2, 7, 8, 15}) ||
               (job_of(c) >= JOB_CASTLE_LORD && job_of(c) <= JOB_SOLDIER)) {
        // Weighted draw over 10500 values: types 1, 7 and 8 get 2000 each, types 11, 10, 13 and 12
        // get 1000 each, and type 14 the last 500.
        const int r = R(10499);
        type = r < 2000    ? 1
               : r < 4000  ? 7
               : r < 5000  ? 11
               : r < 7000  ? 8
               : r < 8000  ? 10
               : r < 9000  ? 13
               : r < 10000 ? 12
                           : 14;
    } else {
        return;
    }
    ch.equipment[EQUIP_RIGHT] = create_own_item(type, c);

    // A one-handed weapon may come with a shield.
    if (g_item_types[type].weight_hands / 1000 % 1000 != 0) return;
    // Growth types 1 and 3 get the buckler and 5 .. 7 the shield for certain. The others get
    // something about half the time, split evenly between the two.
    const int g = growth_of(c);
    int shield = 0;
    if (g == 1 || g == 3) {
        shield = ITEM_TYPE_BUCKLER;
    } else if (g >= 5 && g <= 7) {
        shield = ITEM_TYPE_SHIELD;
    } else if (R(256) >= 128) {
        shield = R(1024) < 512 ? ITEM_TYPE_SHIELD : ITEM_TYPE_BUCKLER;
    }
    if (shield > 0) ch.equipment[EQUIP_LEFT] = create_own_item(shield, c);
}

void roll_starting_armour(int c) {
    if (!is_character_row(c)) return;
    CharacterRecord& ch = g_characters[c];
    const int job = job_of(c);
    const int g = growth_of(c);
    // Clothes are the fallback. Fighting jobs choose by growth type (mail for 1, 3, 5, robe for 2,
    // 7, leather for the rest), and the magic shop job gets a robe.
    int type = ITEM_TYPE_CLOTHES;
    if (is_fighter_job(job)) {
        type = in(g, {1, 3, 5}) ? ITEM_TYPE_MAIL : in(g, {2, 7}) ? ITEM_TYPE_ROBE : ITEM_TYPE_LEATHER;
    } else if (job == JOB_MAGIC_SHOP) {
        type = ITEM_TYPE_ROBE;
    }
    ch.equipment[EQUIP_BODY] = create_own_item(type, c);
    if (job >= JOB_CASTLE_LORD && job <= JOB_OFFICER)
        ch.equipment[EQUIP_ARMOUR] = create_own_item(ITEM_TYPE_OFFICER_PIECE, c);
}

// ---------------------------------------------------------------- arts
void roll_starting_arts(int c) {
    if (!is_character_row(c)) return;
    const CharacterRecord& ch = g_characters[c];

    // 1. A mastery art for a strong first skill.
    const int b = best_skill(c, 1, 20);
    // The mastery art needs level 10 and a best skill of 500. Being the best is not enough: skills
    // 9 .. 14 other than martial arts match no branch, and offer_art may still refuse.
    if (ch.level >= 10 && b > 0 && skill(c, b) >= 500) {
        if (b >= 1 && b <= 8)
            offer_art(c, ART_WEAPON_MASTERY, 0);
        else if (b == SKILL_MARTIAL_ARTS)
            offer_art(c, ART_UNARMED_MASTERY, 0);
        else if (b >= 15 && b <= 20)
            offer_art(c, ART_SCHOOL_MASTERY, 0);
    }

    // 2 .. 3. The arts of the best fighting skill and of the schools.
    const int w = best_skill(c, 1, 14);
    if (w > 0) offer_skill_arts(w, 0, c);
    // The school with the lowest skill above 0 is offered first at full chance (mode 0); the other
    // known schools follow at half chance (mode 1).
    int weakest = 0;
    for (int k = 15; k <= 20; ++k) {
        if (skill(c, k) > 0 && (weakest == 0 || skill(c, k) < skill(c, weakest))) weakest = k;
    }
    if (weakest > 0) {
        offer_skill_arts(weakest, 0, c);
        for (int k = 15; k <= 20; ++k) {
            if (k != weakest && skill(c, k) > 0) offer_skill_arts(k, 1, c);
        }
    }

    // 4 .. 6. Random arts from the open list.
    int n = 0;
    for (int s = 0; s < LEARNED_ART_SLOTS; ++s) {
        if (g_arts[c][s].art_type > 0) ++n;
    }
    if (n >= LEARNED_ART_SLOTS) return;
    int list[ART_MASTER_LAST + 1];
    int count = 0;
    for (int m = 1; m <= ART_MASTER_LAST; ++m) {
        // Only masters of grade 1 .. 98 and offer class 1 enter the random pool; other nonzero
        // classes can come only from the direct offers above.
        const int tier = g_art_types[m].grade;
        if (tier >= 1 && tier <= 98 && art_offer_class(m) == 1) list[count++] = m;
    }
    if (count < 2) return;
    // At most 60 picks. Full slots end the loop at once; anyone but a trainer stops from the 11th
    // pick on with two arts, and from the 31st pick five arts are enough for a trainer too.
    for (int k = 0; k < 60; ++k) {
        if (offer_art(c, list[R(count - 1)], 1) == 1) ++n;
        if (n >= LEARNED_ART_SLOTS) break;
        if (job_of(c) != JOB_TRAINER && k >= 10 && n >= 2) break;
        if (k >= 30 && n >= 5) break;
    }
}

// Offers the fixed arts of one skill in table order, so earlier entries get the free slots first.
// Skills without a table do nothing. The arguments are all ints and in a different order from
// offer_art, so a swapped call still compiles.
void offer_skill_arts(int skill_number, int mode, int c) {
    static constexpr int WEAPON_ARTS[9][3] = {
        {0, 0, 0},    {8, 58, 59},  {70, 71, 72}, {74, 75, 76}, {62, 63, 64},
        {66, 67, 68}, {83, 84, 85}, {78, 79, 80}, {87, 88, 89},
    };
    static constexpr int UNARMED_ARTS[3] = {98, 99, 100};
    // Row 0 belongs to skill 15 and row 5 to skill 20, hence the index skill_number - 15.
    static constexpr int SCHOOL_ARTS[6][5] = {
        {3, 20, 21, 22, 23},  {31, 25, 10, 33, 32}, {35, 26, 36, 37, 38},
        {40, 27, 30, 41, 42}, {44, 28, 46, 45, 47}, {49, 29, 50, 51, 52},
    };
    if (skill_number >= 1 && skill_number <= 8) {
        for (int m : WEAPON_ARTS[skill_number]) offer_art(c, m, mode);
    } else if (skill_number == SKILL_MARTIAL_ARTS) {
        for (int m : UNARMED_ARTS) offer_art(c, m, mode);
    } else if (skill_number >= 15 && skill_number <= 20) {
        for (int m : SCHOOL_ARTS[skill_number - 15]) offer_art(c, m, mode);
    }
}

// Tries to teach art m and returns 1 only when it was written into a slot. The character's level
// must reach three times the tier, so tier 5 needs level 15. Mode 1 halves the chance; mode 0
// leaves it whole.
int offer_art(int c, int m, int mode) {
    if (!is_character_row(c) || !is_art_master(m)) return 0;
    const ArtRecord& master = g_art_types[m];
    const CharacterRecord& ch = g_characters[c];
    // The grade comes from the art file: one outside 0 .. 99 is never offered (99 and up
    // were not), and the level is bounded as the derived stats bound it.
    if (master.grade < 0 || master.grade >= 99) return 0;
    const int tier = master.grade;
    const int64_t level = std::clamp<int64_t>(ch.level, 0, 999999);

    // 1. Level, tier and whether the master is given at all.
    if (ch.level < 3 * tier || tier >= 99 || art_offer_class(m) == 0) return 0;
    // An art already held is refused, so the random loop can pick the same master repeatedly
    // without creating duplicates.
    for (int s = 0; s < LEARNED_ART_SLOTS; ++s) {
        if (g_arts[c][s].art_type == m) return 0;
    }

    // 2. The skill behind the art's kind.
    const int kind = master.weapon_kind;
    // Stays 0 for kinds matched by no branch below, so such arts pass the skill test only at tier
    // 0. Group kinds use the best of their skills, not the sum.
    int s = 0;
    auto best_of = [c](std::initializer_list<int> skills) {
        int v = 0;
        for (int k : skills) v = std::max(v, skill(c, k));
        return v;
    };
    if ((kind >= 1 && kind <= 8) || kind == SKILL_MARTIAL_ARTS)
        s = skill(c, kind);
    else if (kind == 25)
        s = skill(c, SKILL_DEFENCE);
    else if (kind >= 30 && kind <= 35)
        s = skill(c, kind - 15);
    else if (kind == 26)
        s = best_of({1, 2, 3, 4, 5, 7});
    else if (kind == 27)
        s = best_of({6, 8});
    else if (kind == 28)
        s = best_of({1, 2, 3});
    else if (kind == 36)
        s = best_of({1, 2, 3, 4, 5, 6, 7, 8});
    // Each tier needs 300 points: with tier 3, a skill of 899 gives 2 and is refused, while 900
    // passes.
    if (s / 300 < tier) return 0;

    // 3. Arts only the casters are given.
    const int g = growth_of(c);
    if (in(m, {81, 115, 116, 117, 118, 120}) && g != 2 && g != 7) return 0;

    // 4. Chance by job, growth type, mode and element.
    int base = is_fighter_job(job_of(c)) ? 200 : 100;
    bool suits = false;
    switch (kind) {
        case 1: suits = in(g, {1, 3, 6, 7}); break;
        case 2: suits = in(g, {4, 6, 7, 12}); break;
        case 3: suits = in(g, {1, 3, 5}); break;
        case 4: suits = in(g, {1, 7, 11}); break;
        case 5: suits = in(g, {1, 9, 10}); break;
        case 6: suits = in(g, {6, 12}); break;
        case 7: suits = in(g, {2, 4, 11}); break;
        case 8: suits = in(g, {4, 8, 9}); break;
        case 14: suits = in(g, {1, 6, 12}); break;
        case 26: suits = in(g, {1, 6, 7, 12}); break;
        case 27: suits = in(g, {4, 6, 8, 12}); break;
        case 28: suits = in(g, {1, 3, 6, 7}); break;
        case 30:
        case 31:
        case 32:
        case 33:
        case 36: suits = in(g, {2, 4, 7}); break;
        case 34:
        case 35: suits = in(g, {2, 4, 7, 11}); break;
        default: break;
    }
    if (suits) base += 100;
    if (mode == 1) base /= 2;
    // Element 0 is excluded first, so an art and a character that both have 0 do not count as a
    // match.
    if (master.element > 0 && master.element == ch.element) base *= 3;
    // 64-bit arithmetic is needed because base 900 at level 999999 exceeds an int before the
    // division. A base of 100 at level 30 gives 100 * 80 * 50 / 100 = 4000; against a tier 2 draw
    // of 0 .. 8000 that succeeds about half the time.
    int chance = static_cast<int>(std::min<int64_t>(base * (level + 50) * 50 / 100, INT32_MAX));

    // 5. The first free slot; a trainer's first two arts are certain.
    int slot = -1;
    for (int k = 0; k < LEARNED_ART_SLOTS; ++k) {
        if (g_arts[c][k].art_type == 0) {
            slot = k;
            break;
        }
    }
    if (slot < 0) return 0;
    // 9999 lies above any draw for tiers up to 2, whose range ends at 8000.
    if (job_of(c) == JOB_TRAINER && slot <= 1) chance = 9999;

    // 6 .. 7. The draw, then the art.
    if (R(tier * 4000) >= chance) return 0;
    // Record, name and description live in three parallel tables under the same character and
    // slot, so they must be written together.
    copy_art_record(g_art_type_names[m], &g_arts[c][slot], g_art_names[c][slot], g_art_descriptions[c][slot],
                    &master, g_art_type_descriptions[m]);
    return 1;
}

// ---------------------------------------------------------------- traits
void roll_starting_traits(int c) {
    if (!is_character_row(c)) return;
    int list[TRAIT_MASTER_LAST + 1];
    int count = 0;
    for (int t = 1; t <= TRAIT_MASTER_LAST; ++t) {
        const TraitTypeRecord& type = g_trait_types[t];
        if (type.grade >= 1 && type.grade <= 98 && type.book_excluded != 2) list[count++] = t;
    }
    if (count < 2) return;

    // Battle and politics traits: about one for every fifteen years.
    int d = R(age_of(c) / 15 + 1);
    for (int attempt = 0; attempt < 10; ++attempt) {
        const int t = list[R(count - 1)];
        if (g_trait_types[t].category != TRAIT_CATEGORY_EXTRA && offer_trait(c, t) == 1) --d;
        if (d <= 0) break;
    }
    // Extra traits.
    int e = 3;
    for (int attempt = 0; attempt < 10; ++attempt) {
        const int t = list[R(count - 1)];
        if (g_trait_types[t].category == TRAIT_CATEGORY_EXTRA && offer_trait(c, t) == 1) --e;
        if (e <= 0) break;
    }
}

// Tries to give trait t and returns 1 only when it was stored. Each category has three slots of
// its own: battle 0 .. 2, politics 6 .. 8, extra 11 .. 13.
int offer_trait(int c, int t) {
    if (!is_character_row(c) || !is_trait_master(t)) return 0;
    const TraitTypeRecord& type = g_trait_types[t];

    // 1 .. 3. Rare for women, not twice, and the skill it builds on.
    if ((t == 174 || t == 175) && sex_of(c) == 1 && R(1024) > 64) return 0;
    // Looks through all twenty slots, not just those of the category, so a trait stored elsewhere
    // also counts as already held.
    for (int s = 0; s < CREATION_TRAIT_SLOTS; ++s) {
        if (g_traits[c][s] == t) return 0;
    }
    // Maps skill traits to the skill they need at 1000 or more: traits 45 .. 52 to skills 1 .. 8,
    // traits 53 .. 58 to skills 15 .. 20. 0 means no requirement.
    int needed = 0;
    if (t >= 45 && t <= 52)
        needed = t - 44;
    else if (t >= 53 && t <= 58)
        needed = t - 38;
    else if (t == 59)
        needed = SKILL_MARTIAL_ARTS;
    if (needed > 0 && skill(c, needed) < 1000) return 0;

    // 4. A free slot of the category.
    int first = 0;
    switch (type.category) {
        case TRAIT_CATEGORY_BATTLE: first = 0; break;
        case TRAIT_CATEGORY_POLITICS: first = 6; break;
        case TRAIT_CATEGORY_EXTRA:
            // Extra traits face an additional coin flip before the slot search and the grade draw.
            if (R(1024) < 512) return 0;
            first = 11;
            break;
        default: return 0;
    }
    int slot = -1;
    for (int s = first; s < first + 3; ++s) {
        if (g_traits[c][s] == 0) {
            slot = s;
            break;
        }
    }
    if (slot < 0) return 0;

    // 5 .. 6. Costly traits are rare; a cost of 12 or more never passes.
    int threshold = (type.grade + 10) * 512;
    // Without 500 martial arts these traits get harder: grade 6 rises from 8192 to 11468 and can
    // no longer pass.
    if (t >= 118 && t <= 131 && skill(c, SKILL_MARTIAL_ARTS) < 500) threshold = threshold * 140 / 100;
    if (R(11240) <= threshold) return 0;
    g_traits[c][slot] = t;
    return 1;
}

// ---------------------------------------------------------------- rank, reputation and Gold
void roll_rank_and_wealth(int c) {
    if (!is_character_row(c)) return;
    CharacterRecord& ch = g_characters[c];
    const int age = age_of(c);
    const int job = job_of(c);

    // 1. Rank, fame bonus and fame factor.
    int rank = 0;
    int e = 0;
    int f = 100;
    switch (job) {
        case JOB_COMMONER: f = 50; break;
        case JOB_GUILD_MASTER: e = 250, f = 120; break;
        case JOB_LORD:
            if (age < 40)
                rank = 6, e = 400, f = 125;
            else if (age < 50)
                rank = 7, e = 550, f = 130;
            else
                rank = 8, e = 700, f = 140;
            break;
        case JOB_CASTLE_LORD:
            if (age < 40)
                rank = 6, e = 450, f = 130;
            else if (age < 50)
                rank = 7, e = 600, f = 135;
            else
                rank = 8, e = 750, f = 140;
            break;
        case JOB_CORPS_LEADER:
            if (age < 40)
                rank = 7, e = 700, f = 140;
            else
                rank = 8, e = 800, f = 145;
            break;
        case JOB_MONARCH: rank = 9, e = 1000, f = 150; break;
        case JOB_OFFICER:
            if (age < 30)
                rank = 4, e = 150, f = 110;
            else if (age < 40)
                rank = 5, e = 250, f = 115;
            else if (age < 50)
                rank = 6, e = 350, f = 120;
            else if (age < 60)
                rank = 7, e = 500, f = 125;
            else
                rank = 8, e = 600, f = 135;
            break;
        case JOB_SOLDIER:
            if (age < 25)
                rank = 1, e = 0, f = 100;
            else if (age < 30)
                rank = 2, e = 50, f = 105;
            else
                rank = 3, e = 100, f = 110;
            break;
        default: break;
    }

    // 2 .. 3. Fame and rank.
    const int fame = std::max(0, (ch.level + 2 * age - 60) * 5 + e) * (f + R(10) - 5) / 100;
    // Fame takes the digits from ten thousand up and evil the four below, which step 5 replaces.
    ch.fame_evil = fame * 10000 + ch.fame_evil % 10000;
    ch.rank = rank * 1000000 + ch.rank % 1000000;

    // 4. Achiev and Infl by rank.
    static constexpr int ACHIEV_BY_RANK[10] = {0, 0, 250, 500, 1000, 2000, 3250, 6000, 9999, 9999};
    static constexpr int INFL_BY_RANK[10] = {0, 0, 0, 0, 100, 200, 300, 400, 500, 1000};
    const int r = std::min(rank, 9);
    // Ranks 0 and 1 take their fame as Achiev, so the first two table entries are not read.
    const int achiev = rank <= 1 ? fame : ACHIEV_BY_RANK[r];
    ch.merit_influence = achiev * 10000 + INFL_BY_RANK[r];

    // 5. Evil from a dark karma.
    const int karma = ch.personality / 1000000;
    // Starts from zero just above 65 and grows by 5 a point: karma 80 gives 75, which factor 115
    // turns into 86.
    const int evil_base = karma > 65 ? karma * 5 - 325 : 0;
    int factor = 0;
    switch (job) {
        case JOB_COMMONER: factor = 50; break;
        case JOB_GUILD_MASTER: factor = 110; break;
        case JOB_LORD: factor = 115; break;
        case JOB_CASTLE_LORD: factor = 120; break;
        case JOB_CORPS_LEADER: factor = 125; break;
        case JOB_MONARCH: factor = 135; break;
        default: factor = 95 + R(10); break;
    }
    ch.fame_evil = ch.fame_evil / 10000 * 10000 + evil_base * factor / 100;

    // 6. Gold.
    int gold = age < 20 ? age * 25 : 1000;
    if (in(job, {2, 3, 4, 5, 6, 9}))
        gold = 5000;
    else if (job == JOB_GUILD_MASTER)
        gold = 3000;
    else if (job == JOB_RECEPTIONIST || job == JOB_COOK)
        gold = 2000;
    else if (job == JOB_TRAINER)
        gold = 1000;
    else if (job >= JOB_LORD && job <= JOB_SOLDIER) {
        static constexpr int GOLD_BY_RANK[10] = {0, 0, 0, 750, 1000, 1500, 2000, 2500, 3500, 6000};
        if (rank >= 3) gold = GOLD_BY_RANK[r];
        if (job == JOB_LORD || job == JOB_CASTLE_LORD) gold += 500;
        if (job == JOB_CORPS_LEADER) gold += 1000;
    }
    // Varies the sum by 5 percent either way and rounds down to tens: 475 at 103 percent gives
    // 489, stored as 480.
    ch.gold = gold * (R(10) + 95) / 100 / 10 * 10;
}

// ---------------------------------------------------------------- looks
namespace {

// Entry d of a list drawn as R(100 x size - 1) / 100.
int draw_from(std::initializer_list<int> entries) {
    // Each entry owns 100 of the drawn values, so all are equally likely; listing an entry twice
    // would double its odds. The list must not be empty.
    const int n = static_cast<int>(entries.size());
    return entries.begin()[R(n * 100 - 1) / 100];
}

// A rare entry is kept only on a second draw below `chance` (of 128).
int rare(int value, int chance, int otherwise) { return R(128) < chance ? value : otherwise; }

int roll_head(bool male, bool old) {
    if (male && old) return draw_from({4, 5, 13, 15});
    if (male) return draw_from({1, 3, 5, 13, 15, 17, 19});
    if (old) return draw_from({2, 6, 7, 8, 11, 14, 16, 18, 20});
    return draw_from({2, 6, 7, 8, 11, 12, 14, 16, 18, 20});
}

// The index tests single out the rare eyes by their place in the table, so inserting or moving an
// entry means adjusting them too. A value kept at 12 of 128 survives about 9 times in 100, one
// kept at 96 about 3 in 4.
int roll_eye(bool male, bool old) {
    if (male && old) {
        const int d = R(899) / 100;
        static constexpr int EYES[9] = {3, 4, 6, 9, 10, 14, 15, 22, 25};
        return d == 6 ? rare(15, 12, 3) : EYES[d];
    }
    if (male) {
        const int d = R(699) / 100;
        static constexpr int EYES[7] = {1, 6, 9, 10, 14, 15, 22};
        return d == 5 ? rare(15, 12, 1) : EYES[d];
    }
    // Both women's tables have nine entries, so one draw serves either.
    const int d = R(899) / 100;
    if (old) {
        static constexpr int EYES[9] = {5, 6, 10, 11, 13, 16, 17, 19, 21};
        if (d == 5) return rare(16, 12, 5);
        if (d == 6) return rare(17, 96, 2);
        return EYES[d];
    }
    static constexpr int EYES[9] = {2, 6, 11, 13, 16, 17, 19, 20, 21};
    if (d == 4) return rare(16, 12, 2);
    if (d == 5) return rare(17, 96, 2);
    return EYES[d];
}

// Draws from the male column and gives the female column's entry at the same place.
int pick(bool male, std::initializer_list<int> men, std::initializer_list<int> women) {
    // Only the men's list is measured, so the women's list must be at least as long. A single
    // entry costs no random draw.
    const int n = static_cast<int>(men.size());
    const int d = n > 1 ? R(n * 100 - 1) / 100 : 0;
    return (male ? men : women).begin()[d];
}

// Chooses the body by job first and growth type second. The codes matter beyond the picture, since
// hat_fits decides by them.
int roll_body(bool male, int job, int g) {
    const bool plain_growth = in(g, {0, 8, 9, 10, 12});
    const bool caster = in(g, {2, 4, 7, 11});
    if (in(job, {0, 2, 3, 5, 6, 9})) return pick(male, {4, 6, 7}, {5, 11, 12});
    if (job == JOB_ADVENTURER || job == JOB_TRAINER) {
        if (plain_growth) return pick(male, {1, 19}, {2, 20});
        if (g == 1 || g == 5) return pick(male, {1, 9}, {2, 9});
        if (caster) return pick(male, {1, 14, 21}, {2, 15, 22});
        return male ? 1 : 2;
    }
    if (job == JOB_MAGIC_SHOP) return pick(male, {6, 14, 21}, {11, 15, 22});
    if (in(job, {16, 17, 18, 20})) {
        if (in(g, {1, 3, 5})) return pick(male, {9, 10}, {9, 16});
        if (caster) return pick(male, {1, 14, 21}, {2, 15, 22});
        return male ? 19 : 20;
    }
    if (job == JOB_MONARCH) return male ? 17 : 18;
    if (job == JOB_SOLDIER) {
        if (plain_growth) return male ? 1 : 2;
        if (caster) return pick(male, {1, 14}, {2, 15});
        return 9;
    }
    return male ? 4 : 5;
}

// Tells whether a hat goes with the body, growth type and sex. Hat 0 and unknown hats give false,
// which the caller turns into 0 anyway.
bool hat_fits(int hat, int body, int g, int sex) {
    const bool caster = in(g, {2, 4, 7, 11});
    switch (hat) {
        case 1: return in(body, {1, 2, 9, 10, 16});
        case 2: return in(body, {10, 16});
        case 3: return in(body, {9, 10, 14, 16, 19, 20, 21, 22});
        case 4: return in(body, {5, 11, 12, 22});
        case 5: return caster && (body == 10 || (body >= 14 && body <= 16) || (body >= 19 && body <= 24));
        case 6:
            return caster && (in(body, {1, 2}) || (body >= 5 && body <= 7) || (body >= 9 && body <= 11) ||
                              (body >= 14 && body <= 22));
        case 7: return in(body, {9, 10}) || (body >= 16 && body <= 22);
        case 8: return in(body, {10, 16, 21, 22});
        case 9: return in(body, {10, 16, 17, 18});
        case 10: return !(in(body, {9, 10}) || (body >= 16 && body <= 20));
        case 11: return caster && in(body, {17, 18, 21, 22});
        case 12: return sex == 1 && caster && (in(body, {5, 11, 12}) || (body >= 14 && body <= 22));
        case 13: return in(body, {1, 4, 6, 7, 9, 19, 20, 23, 24});
        case 14: return !in(body, {9, 10, 16, 17, 18, 20, 23, 24});
        case 15: return sex != 0;
        default: return false;
    }
}

}  // namespace

// Rolls the looks into two packed numbers. Head 5, body 14 and eyes 22 are stored in appearance as
// 5014022; appearance2 holds hat and accessory in the same positions as head and body.
void roll_appearance_parts(int c) {
    if (!is_character_row(c)) return;
    CharacterRecord& ch = g_characters[c];
    const int age = age_of(c);
    const int sex = sex_of(c);
    const bool old = age >= 65;
    const bool male = sex == 0;
    const int job = job_of(c);
    const int g = growth_of(c);

    // 1 .. 3. Head, eyes and body.
    ch.appearance = roll_head(male, old) * 1000000 + ch.appearance % 1000000;
    ch.appearance = with_group(ch.appearance, 1, 3, roll_eye(male, old));
    int body = roll_body(male, job, g);
    // Half of growth type 12 in these jobs swap to body 23 or 24. This has to come before the hat,
    // which is checked against the final body.
    if (g == 12 && in(job, {1, 15, 16, 17, 18, 20, 21}) && R(1024) >= 512) body = male ? 23 : 24;
    ch.appearance = with_group(ch.appearance, 1000, 3, body);

    // 4 .. 5. Accessory.
    ch.appearance2 = 0;
    if (R(1024) < 256) {
        int accessory = 0;
        bool final_choice = false;
        if (in(job, {0, 2, 3, 5, 6, 9})) {
            accessory = draw_from({1, 3, 5});
        } else {
            accessory = draw_from({1, 2, 3, 5});
            if (g == 12 && R(1024) < 128) {
                accessory = 4;
                final_choice = true;
            }
        }
        if (!final_choice) {
            // Accessory 5 is kept only from age 16 to 39; then 2 and 5 are dropped again half of
            // the time.
            if (accessory == 5 && (age < 16 || age >= 40)) accessory = 0;
            if ((accessory == 2 || accessory == 5) && R(1024) < 512) accessory = 0;
        }
        ch.appearance2 = with_group(ch.appearance2, 1000, 3, accessory);
    }

    // 6. Hat, when it suits the body.
    if (R(800) < 100) {
        // Draws 0 .. 15 evenly. An unsuitable hat is dropped rather than drawn again, so hats end
        // up rarer than the one in eight of the outer draw.
        int hat = R(1599) / 100;
        if (!hat_fits(hat, body, g, sex)) hat = 0;
        if (in(g, {2, 4, 7, 11}) && in(hat, {1, 2, 7, 8, 9, 15})) hat = 0;
        ch.appearance2 = hat * 1000000 + ch.appearance2 % 1000000;
    }

    // 7 .. 8. Portrait scale and colours.
    ch.portrait_scale = age < 12 ? PORTRAIT_SCALE_CHILD : PORTRAIT_SCALE_ADULT;
    // Rolls groups 0 .. 11 only; roll_sprite_colour also accepts 12 and 13.
    for (int s = 0; s < 12; ++s) roll_sprite_colour(c, s);
}

// Rolls one colour group and packs it as three digits per channel, so 243, 232, 193 becomes
// 243232193. Age must be set first, as it decides on grey hair.
void roll_sprite_colour(int c, int s) {
    if (!is_character_row(c) || s < 0 || s >= 14) return;
    int rgb[3] = {0, 0, 0};
    if (s != 1) {
        for (int& v : rgb) v = 50 + R(165);
    }
    if (s == 0 && age_of(c) >= 65) {
        for (int& v : rgb) v = 150 + R(40);  // grey hair
    }
    if (s == 1) {
        // One in ten gets the first colour and one in forty the second; the rest keep 0, which the
        // later scaling leaves at 0.
        const int r = R(3999);
        if (r < 400) {
            rgb[0] = 243, rgb[1] = 232, rgb[2] = 193;
        } else if (r >= 3900) {
            rgb[0] = 160, rgb[1] = 130, rgb[2] = 118;
        }
    }
    if (s == 2) {
        for (int& v : rgb) v = v * 65 / 100;
    }
    // Shifts each channel separately by up to 4 percent. The largest input, 243, ends at 252 at
    // most, so a channel stays within a byte.
    for (int& v : rgb) v = v * (96 + R(8)) / 100;
    g_sprite_colours[c][s] = rgb[0] * 1000000 + rgb[1] * 1000 + rgb[2];
}

// ---------------------------------------------------------------- relations
void roll_initial_relations(int c) {
    if (!is_character_row(c)) return;
    const CharacterRecord& ch = g_characters[c];
    const int place = get_location_place(ch.home);
    // Two character numbers share the field, the upper part and the lowest four digits; 0 means
    // there is none.
    const int m = ch.superiors / 10000;
    const int u = ch.superiors % 10000;
    const bool monarch = job_of(c) == JOB_MONARCH;

    for (int i = 1; i <= CHARACTER_LAST; ++i) {
        if (i == c || g_characters[i].state <= 0) continue;
        const CharacterRecord& other = g_characters[i];
        const int other_place = get_location_place(other.home);

        // 1. Rulers near each other start between wary and friendly, at times allied or at war.
        if (monarch && job_of(i) == JOB_MONARCH && place_world_distance(place, other_place) / 32 <= 300) {
            // Draws 350 .. 650. Alliance needs more than 550 and war less than 500, so one pair
            // cannot get both; each then has about a 6 percent chance.
            const int a = 350 + R(300);
            set_relation_subfield(i, c, RELATION_FIELD_AFFINITY, a);
            if (a > 550 && R(1024) < 64)
                set_relation_subfield(i, c, RELATION_FIELD_STATE, FORCE_STATE_ALLIED);
            if (a < 500 && R(1024) < 64) set_relation_subfield(i, c, RELATION_FIELD_STATE, FORCE_STATE_WAR);
            continue;
        }

        // 2. Everyone else: neighbours, masters, superiors and kin are known best.
        int w = (place > 0 && other_place == place) ? 1100 : 100;
        int a = AFFINITY_NEUTRAL;
        const int mi = other.superiors / 10000;
        const int ui = other.superiors % 10000;
        if (m > 0) {
            // This sets the affinity outright, so it must stay ahead of the bonuses that are added
            // afterwards.
            if (m == i) w = 999999, a = 600;
            if (m == mi || m == ui) w += 1000, a += 50;
        }
        if (u > 0) {
            if (u == i) w = 99999, a += 100;
            if (u == mi || u == ui) w += 1000, a += 100;
        }
        if (mi > 0 && mi == c) w = 99999, a += 50;
        if (ui > 0 && ui == c) w = 99999, a += 50;
        switch (relation_kin(g_relations[c][i])) {
            case KIN_PARENT:
            case KIN_CHILD: a += 200; break;
            case KIN_ELDER_SIBLING:
            case KIN_YOUNGER_SIBLING: a += 150; break;
            case KIN_PAIR: a += 250; break;
            case KIN_RELATIVE: a += 50; break;
            default: break;
        }
        if (R(10000) <= w) {
            // Drifts by -20 .. +20 a round, for one to ten rounds, with about a one in four chance
            // to stop after each.
            for (int round = 0; round < 10; ++round) {
                a += R(40) - 20;
                if (R(124) < 30) break;
            }
            // Acquaintances do not stay at exactly neutral; they tip to 510 slightly more often
            // than to 490.
            if (a == AFFINITY_NEUTRAL) a = R(525) < 280 ? 510 : 490;
        }
        const int cell = a * 1000000 + g_relations[c][i] % 1000000;
        // Affinity sits above the low six digits, which are carried over. Both directions receive
        // the same cell, so the feeling starts out mutual.
        g_relations[c][i] = cell;
        g_relations[i][c] = cell;
    }
}

// ---------------------------------------------------------------- identity
void stamp_character_identity(int c) {
    if (!is_character_row(c)) return;
    CharacterRecord& ch = g_characters[c];
    // The pass limit keeps a crowded world from looping forever; after the last pass the latest
    // serial stands.
    for (int pass = 0; pass < 10000; ++pass) {
        ch.identity = c;
        ch.serial = R(90000000);
        ch.profile_id = g_profile[PROFILE_ID];
        ch.created_date = local_date_stamp();
        // Packs minute, second and four digits of the profile: minute 5 and second 30 give 5300000
        // plus those digits.
        ch.created_time = g_local_time[LOCAL_MINUTE] * 1000000 + g_local_time[LOCAL_SECOND] * 10000 +
                          g_profile[PROFILE_FIRST_TIME] % 10000;
        // A new pass only when a registered character carries the same identity and
        // the serial is already taken in the world.
        if (find_registry_entry(c) == 0) break;
        // Compares against every other character row, in play or not, and stops at the first
        // match.
        bool taken = false;
        for (int i = 1; i <= CHARACTER_LAST && !taken; ++i)
            taken = i != c && g_characters[i].serial == ch.serial;
        if (!taken) break;
    }
}
