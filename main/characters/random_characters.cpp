/*
 * Builds a complete random character from a template. A free row of the character table gets race,
 * job, location, home, age and sex, and then a chain of rolls fills in the rest, each reading what
 * earlier ones left in that row. Growth type and base stats must come before level, and level
 * before skills, since skill strength is drawn from level and age. Skills live in a separate
 * growth table under the same row number and are stored as a hundred times the level. Many fields
 * pack several decimal digit groups into one int, so a change to one group must keep the others.
 */
#include "characters/random_characters.h"

#include <algorithm>
#include <cstring>

#include "characters/organisation.h"
#include "characters/home_index.h"
#include "characters/greetings.h"
#include "characters/name_generator.h"
#include "characters/starting_kit.h"
#include "field/model/allocators.h"
#include "frontend/registry.h"
#include "kit.h"
#include "shell/vocabulary.h"
#include "speech/battle_lines.h"
#include "state/characters.h"
#include "world_ai/characters_by_map.h"

namespace {

// The upper bound is included: R(n) gives 0 to n. This is why draws are written like R(5999) /
// 1000, which yields 0 to 5 with equal chance.
int R(int n) { return GetRand(n); }

// Record ints of the base stats (CharacterRecord ints 9 .. 20).
constexpr int BASE_HP = 9;
constexpr int BASE_MP = 10;
constexpr int BASE_ST = 11;
constexpr int BASE_STR = 12;
constexpr int BASE_AP = 18;
constexpr int BASE_COM = 20;
// The eight attributes among ints 9 .. 20.
bool is_attribute(int stat) { return stat >= BASE_STR && stat <= BASE_COM && stat != BASE_AP; }

constexpr int SKILL_INTS = 100;  // growth ints 0 .. 99 hold skill values by number

// All entries are even because the sex, 0 or 1, is added to them, so each entry covers a pair of
// speech types.
constexpr int SPEECH_TYPES_BY_DRAW[7] = {0, 2, 4, 6, 8, 10, 16};
constexpr int BATTLE_LINE_SITUATIONS = 80;

// Base stats by growth type: HP, MP, ST, AP, then Str, Vit, Dex, Agi, Mag, Cha, Int, Com.
constexpr int GROWTH_BASE_STATS[14][12] = {
    {190, 45, 90, 165, 16, 16, 16, 16, 16, 16, 16, 16},   // 0
    {220, 40, 120, 150, 18, 18, 16, 15, 15, 15, 15, 16},  // 1
    {175, 65, 75, 204, 15, 15, 17, 16, 18, 15, 17, 15},   // 2
    {190, 40, 90, 160, 16, 16, 15, 15, 15, 17, 16, 18},   // 3
    {190, 50, 75, 165, 15, 15, 16, 15, 15, 16, 19, 17},   // 4
    {205, 50, 105, 160, 17, 17, 17, 17, 17, 17, 17, 17},  // 5
    {190, 40, 90, 155, 16, 15, 18, 18, 15, 15, 16, 15},   // 6
    {190, 58, 75, 155, 17, 15, 16, 15, 18, 15, 16, 15},   // 7
    {190, 45, 90, 160, 15, 15, 16, 17, 15, 17, 18, 15},   // 8
    {190, 45, 90, 160, 16, 16, 19, 15, 15, 15, 17, 15},   // 9
    {190, 45, 90, 160, 17, 18, 17, 15, 15, 15, 16, 15},   // 10
    {175, 60, 95, 150, 15, 15, 15, 15, 17, 18, 17, 15},   // 11
    {190, 40, 90, 160, 15, 15, 18, 18, 15, 15, 17, 15},   // 12
    {175, 40, 75, 150, 15, 15, 15, 15, 15, 15, 15, 15},   // any other growth type
};

int age_of(const CharacterRecord& ch) { return character_age(ch); }
int sex_of(const CharacterRecord& ch) { return character_sex(ch); }
int job_of(const CharacterRecord& ch) { return ch.job / 1000000; }
// The job int holds job, growth type and a further two-digit group. In 7120000 the job is 7 and
// the growth type 712 % 100 = 12.
int growth_of(const CharacterRecord& ch) { return ch.job / 10000 % 100; }
bool in(int v, std::initializer_list<int> set) { return std::find(set.begin(), set.end(), v) != set.end(); }
int clamp_level(int v) { return std::clamp(v, 1, 50); }

// Returns a reference, so callers can assign through it. k is not checked here; a computed number
// has to pass is_skill_number first.
int& skill(int c, int k) { return g_character_growth[c][k]; }
bool is_skill_number(int k) { return k >= 1 && k < SKILL_INTS; }
// The name "0" marks a skill number that is not in use.
bool skill_has_name(int k) {
    return k >= 0 && k < SKILL_NAME_ROWS && std::strcmp(g_skill_names[k], "0") != 0;
}

// One step of base stat i: 13 HP, 3 MP, 5 ST, 10 AP, 1 of any other.
void step_stat(int c, int stat, int steps) {
    int amount = 1;
    switch (stat) {
        case BASE_HP: amount = 13; break;
        case BASE_MP: amount = 3; break;
        case BASE_ST: amount = 5; break;
        case BASE_AP: amount = 10; break;
        default: break;
    }
    // steps may be negative: two steps back take 26 HP or 6 MP.
    g_characters[c][stat] += amount * steps;
}

// The raise of the age and room steps: an attribute at 30 or more rises only
// on a lucky draw.
void raise_stat_unless_high(int c, int stat) {
    // 51 of the 513 draws let a high attribute rise, about one in ten. Callers count the step as
    // spent either way.
    if (is_attribute(stat) && g_characters[c][stat] >= 30 && R(512) > 50) return;
    step_stat(c, stat, 1);
}

// Sets one digit group of a packed int: the group of `unit` with `width` digits.
int with_group(int packed, int unit, int width, int value) {
    // with_group(7120000, 10000, 2, 5) finds the old group 12, removes 120000 and adds 50000,
    // giving 7050000. The value must fit the width, or it spills into the group above.
    int span = 1;
    for (int k = 0; k < width; ++k) span *= 10;
    int old = packed / unit % span;
    return packed - old * unit + value * unit;
}

// Skill level v for a share: half x (base + R(50)) / 100, within 1 .. 50.
int share_level(int half, int base) { return clamp_level(half * (base + R(50)) / 100); }

void set_skill_below(int c, int k, int r) {
    if (!is_skill_number(k)) return;
    if (skill(c, k) < r) skill(c, k) = r * 100;
}

}  // namespace

// ---------------------------------------------------------------- create_random_character
int create_random_character(RandomCharacterTemplate* t) {
    // A null template and a full table both return 0 before anything is written.
    if (t == nullptr) return 0;
    const int c = alloc_character_row();
    if (c == 0) return 0;
    RandomCharacterTemplate& tp = *t;

    // tp refers to the caller's own template, so the race and sex settled here stay in it. A
    // template used again keeps the sex of its first character.
    if (tp.race == 0) tp.race = RACE_HUMAN;
    if (tp.sex == TEMPLATE_RANDOM) tp.sex = R(300) < 150 ? 1 : 0;

    CharacterRecord& ch = g_characters[c];
    // A growth type of TEMPLATE_RANDOM is stored as it is; roll_growth_type_and_stats recognises
    // and replaces it. That needs its value to fit the two digits of the group.
    ch.race = tp.race * 1000000 + tp.culture * 10000;
    ch.state = CHARACTER_STATE_NORMAL;
    ch.job = tp.job * 1000000 + tp.growth_type * 10000;
    write_character_location(ch.location, tp.location);
    ch.home = tp.home;
    note_home_changed();

    int age = 0;
    int span = 0;
    if (tp.age != 0 && tp.age != TEMPLATE_RANDOM) {
        age = tp.age;
        span = character_life_span(ch);
    } else {
        // Of 12000 equal draws, 200 give ages 4 to 14, 4300 give 15 to 25, 4000 give 25 to 35,
        // 3100 give 35 to 54 and the last 400 give 55 to 75.
        const int r = R(11999);
        if (r < 200) {
            age = 4 + R(1099) / 100;
        } else if (r < 4500) {
            age = 15 + R(1099) / 100;
        } else if (r < 8500) {
            age = 25 + R(1099) / 100;
        } else if (r < 11600) {
            age = 35 + R(1999) / 100;
        } else {
            age = 55 + R(2099) / 100;
        }
        // TEMPLATE_RANDOM asks for an adult: a younger result is redrawn as 20 to 30. A template
        // age of 0 lets the child stand.
        if (tp.age == TEMPLATE_RANDOM && age < 20) age = 20 + R(10);
        span = 16 + R(24);
        if (R(128) < 24) {
            span += R(20);
            if (R(128) > 116) span += R(20);
        }
    }
    // The life span must leave at least ten years, otherwise it is redrawn as 5 to 20 years beyond
    // the age. For age 40 a span below 50 becomes 45 to 60.
    if (span < age + 10) span = age + 5 + R(15);

    // Elements 5 and 6 come only from the rare first branch, 63 draws in 1025. The usual branch
    // stops at 4.
    ch.element = R(1024) <= 62 ? R(599) / 100 + 1 : R(399) / 100 + 1;
    // Age 32, life span 58 and sex 1 are stored as 32058001. The rolls below read age and sex back
    // from this field, so it has to be set before them.
    ch.age_sex = age * 1000000 + span * 1000 + tp.sex;

    // Keep this order: the level and skill roll uses the growth type settled by the roll before
    // it, and the growth type roll needs the job and age stored above.
    generate_character_name(c);
    roll_speech_and_personality(c);
    roll_growth_type_and_stats(c);
    roll_level_and_skills(c);
    roll_starting_weapon(c);
    roll_starting_armour(c);
    roll_starting_arts(c);
    roll_starting_traits(c);
    roll_rank_and_wealth(c);
    roll_appearance_parts(c);
    roll_initial_relations(c);
    stamp_character_identity(c);
    make_greeting_line(c);
    snapshot_character(c);

    lead_own_party(c);
    return c;
}

// ---------------------------------------------------------------- speech and personality
void roll_speech_and_personality(int c) {
    if (!is_character_row(c)) return;
    CharacterRecord& ch = g_characters[c];
    const int age = age_of(ch);
    const int sex = sex_of(ch);
    // Children and the old get a speech type fixed by age; only ages 12 to 64 draw one.
    if (age < 12) {
        ch.speech_type = SPEECH_CHILD * 2 + (sex != 0 ? 1 : 0);
    } else if (age >= 65) {
        ch.speech_type = SPEECH_ELDER * 2 + (sex != 0 ? 1 : 0);
    } else {
        ch.speech_type = sex + SPEECH_TYPES_BY_DRAW[R(6999) / 1000];
    }
    for (int s = 0; s < BATTLE_LINE_SITUATIONS; ++s) fill_battle_line(c, s);

    // Karma starts at 35 to 65 and drifts by up to 16 a round. The walk ends on about every second
    // draw, or at once when it leaves 20 to 80. A last shift of up to 5 follows before the clamp.
    int karma = 35 + R(30);
    for (int round = 0; round < 5; ++round) {
        karma += (R(128) - 64) / 4;
        if (R(240) < 120 || karma < 20 || karma > 80) break;
    }
    karma = std::clamp(karma + R(10) - 5, 1, 99);

    // A short random walk from 3 to 7, with at most five steps of one. Its far ends, -2 and 12,
    // are why the result needs the clamp to 1 to 10.
    auto drift = []() {
        int v = 3 + R(4);
        for (int round = 0; round < 5; ++round) {
            if (R(1024) > 512) v += R(128) < 64 ? 1 : -1;
            if (R(100) < 50) break;
        }
        return std::clamp(v, 1, 10);
    };
    const int ego = drift();
    const int courage = drift();
    // Karma 50, ego 4 and courage 6 give 50040600. The lowest two digits belong to something else
    // and are carried over.
    ch.personality = karma * 1000000 + ego * 10000 + courage * 100 + ch.personality % 100;

    ch.ai_type %= 1000000;
    // About half of all characters keep 0 in the millions. The others get 1 in half of the draws
    // and 2 or 3 in a quarter each.
    if (R(2048) < 1024) {
        const int r = R(6000);
        const int kind = r < 3000 ? 1 : r < 4500 ? 2 : r < 6000 ? 3 : 0;
        ch.ai_type += kind * 1000000;
    }
}

// ---------------------------------------------------------------- growth type and base stats
int compute_stat_total(int c) {
    if (!is_character_row(c)) return 0;
    const CharacterRecord& ch = g_characters[c];
    // The weights make one step of step_stat worth about one point: 13 HP at 8 percent, 3 MP at
    // 40, 5 ST at 20 and 10 AP at 10. Callers rely on this when they add 1 to a running total per
    // step. The unscaled base stats of growth type 0 give 128 + 18 + 18 + 16 + 15 = 195.
    return ch.base_str + ch.base_vit + ch.base_dex + ch.base_agi + ch.base_mag + ch.base_cha + ch.base_int +
           ch.base_com + ch.base_mp * 400 / 1000 + ch.base_st * 200 / 1000 + ch.base_ap * 100 / 1000 +
           ch.base_hp * 80 / 1000;
}

void roll_growth_type_and_stats(int c) {
    if (!is_character_row(c)) return;
    CharacterRecord& ch = g_characters[c];
    const int job = job_of(ch);
    const int age = age_of(ch);
    int g = growth_of(ch);

    // 1. Disliked race.
    int disliked = 0;
    // About half the characters dislike no race, and a draw of 0 also means none. A draw of humans
    // is dropped in nine cases out of ten.
    if (R(1200) < 600) {
        disliked = R(599) / 100;
        if (disliked == RACE_HUMAN && R(512) > 50) disliked = 0;
    }
    ch.race = with_group(ch.race, 1, 2, disliked);

    // 2. Growth type.
    if (g == TEMPLATE_RANDOM) {
        // The first draw is even over 0 to 12. The job tests below then replace it in part of the
        // cases, while a growth type given by the template skips the whole block.
        g = R(1299) / 100;
        // Half the cooks draw again; a second draw of 5000 or more changes nothing and leaves the
        // first growth type.
        if (job == JOB_COOK && R(128) < 64) {
            const int r = R(5999);
            if (r < 1000)
                g = 1;
            else if (r < 2000)
                g = 2;
            else if (r < 3000)
                g = 6;
            else if (r < 4000)
                g = 7;
            else if (r < 5000)
                g = 12;
        }
        if ((job == JOB_OFFICER || job == JOB_SOLDIER) && R(128) < 64) {
            const int r = R(4999);
            g = r < 1000 ? 1 : r < 2000 ? 2 : r < 3000 ? 6 : r < 4000 ? 7 : 11;
        }
        // About one in four of these jobs turns to one of the two trade growth types.
        if (in(job, {3, 4, 5, 6, 9, 11}) && R(128) < 32)
            g = R(1999) < 1000 ? GROWTH_MERCHANT : GROWTH_CRAFTSMAN;
        if (job >= JOB_LORD && job <= JOB_MONARCH && R(128) < 64) {
            const int r = R(3999);
            g = r < 1000 ? 1 : r < 2500 ? 3 : r < 3500 ? 4 : 5;
        }
        if (job == JOB_TRAINER && R(128) < 64) {
            const int r = R(3999);
            g = r < 1000 ? 1 : r < 2000 ? 2 : r < 3000 ? 6 : 7;
        }
        ch.job = with_group(ch.job, 10000, 2, g);
    }

    // 3. Base stats of the growth type.
    const int* base = GROWTH_BASE_STATS[(g >= 0 && g <= 12) ? g : 13];
    ch.base_hp = base[0];
    ch.base_mp = base[1];
    ch.base_st = base[2];
    ch.base_ap = base[3];
    ch.base_str = base[4];
    ch.base_vit = base[5];
    ch.base_dex = base[6];
    ch.base_agi = base[7];
    ch.base_mag = base[8];
    ch.base_cha = base[9];
    ch.base_int = base[10];
    ch.base_com = base[11];

    // 4. Build.
    int lo = 0;
    int hi = 0;
    // The build trades present strength for room to grow: lo is the percentage the stats are
    // scaled around, hi the source of the potential. One build in ten is strong with little
    // potential, one in ten the reverse, and the rest lie between.
    const int build = R(9999);
    if (build >= 5000 && build < 6000) {
        lo = 124 + R(12);
        hi = 70 + R(10);
    } else if (build < 1000) {
        lo = 94 + R(12);
        hi = 130 + R(10);
    } else {
        lo = 105 + R(20);
        hi = 90 + R(20);
    }
    lo = std::max(lo, 10);
    hi = std::max(hi, 10);
    // The starting potential; hi of 90 gives 32, and the extremes 70 and 140 give 25 and 50.
    const int x = hi * 36 / 100;

    // 5. Each base stat scaled.
    for (int i = BASE_HP; i <= BASE_COM; ++i) {
        // Each stat draws its own percentage, from lo - 15 to lo + 15 with a possible bonus of up
        // to 15. The division rounds down: 16 at 112 percent becomes 17.
        int p = R(30) + lo - 15;
        if (R(256) > 128) {
            p += R(10);
            if (R(256) < 64) p += R(5);
        }
        ch[i] = ch[i] * p / 100;
    }

    // 6. A weak build gets a few attribute points.
    int sum = x + ch.base_str + ch.base_vit + ch.base_dex + ch.base_agi + ch.base_mag + ch.base_cha +
              ch.base_int + ch.base_com;
    // sum covers only the eight attributes and x, not HP, MP, ST or AP. A draw of the AP index is
    // skipped but still uses up a round, and from 185 on each round has an even chance to be the
    // last.
    if (sum < 190) {
        for (int round = 0; round < 20; ++round) {
            const int k = R(899) / 100 + 12;
            if (k != BASE_AP) {
                step_stat(c, k, 1);
                sum += 1;
            }
            if (sum >= 185 && R(128) < 64) break;
        }
    }

    // 7 .. 8. Potential; a disliked race sharpens the attributes.
    int pot = sum >= 210 ? x - R(10) : x;
    pot = std::max(pot, 3);
    // Each attribute gains 0, 1 or 2, with 2 the rare case at 20 draws in 220.
    if (disliked > 0) {
        for (int i = BASE_STR; i <= BASE_COM; ++i) {
            if (is_attribute(i)) ch[i] += R(219) / 100;
        }
    }

    // 9 .. 10. Total and potential brought into 270 .. 290.
    int total = compute_stat_total(c);
    // Potential is raised first, and stats are touched only if that was not enough. The rounds are
    // limited, so an extreme character can still end outside the range.
    for (int round = 0; round < 4; ++round) {
        if (total + pot < 270) pot += R(15);
    }
    if (total + pot < 270) {
        for (int round = 0; round < 6; ++round) {
            step_stat(c, R(11) + 9, 1);
            total += 1;
            if (total + pot >= 280) break;
        }
    }
    // This can push the potential below zero when the stats alone exceed the limit; step 14 brings
    // it back to 0.
    for (int round = 0; round < 4; ++round) {
        if (total + pot >= 290) pot -= R(10);
    }

    // 11. Children hold back what they will grow into.
    if (age < 15) {
        // All twelve stats drop d steps, and the points move to the potential. At age 4, d is 6:
        // 72 points move and HP falls by 78. At age 14, d is 1 and 12 points move.
        const int d = (16 - age) / 2;
        if (d > 0) {
            total -= 12 * d;
            pot += 12 * d;
            for (int i = BASE_HP; i <= BASE_COM; ++i) step_stat(c, i, -d);
        }
    }

    // 12. Age turns potential into stats.
    if (age >= 35) {
        // One round for each year from 35 on, so age 40 has at most 6. Once potential is under 10,
        // each round has an even chance to end the growth early.
        for (int round = 0; round < age - 34; ++round) {
            if (pot < 10 && R(512) < 256) break;
            raise_stat_unless_high(c, R(11) + 9);
            total += 1;
            pot -= 1;
            if (pot <= 0) break;
        }
    }

    // 13. Adults with room to grow.
    if (age >= 15 && total < 230 && pot > 30) {
        // Spends potential only down to 30, at one point a round. total is not updated because
        // nothing below reads it.
        for (int round = 0; round < 30; ++round) {
            raise_stat_unless_high(c, R(11) + 9);
            pot -= 1;
            if (pot <= 30) break;
        }
    }

    // 14. Potential and floors.
    ch.potential = std::max(pot, 0);
    // The child's deduction can take stats very low: an attribute of 15 at age 4 would be left at
    // 9 and is lifted to 10 here.
    ch.base_hp = std::max(ch.base_hp, 100);
    ch.base_mp = std::max(ch.base_mp, 10);
    ch.base_st = std::max(ch.base_st, 50);
    ch.base_ap = std::max(ch.base_ap, 100);
    for (int i = BASE_STR; i <= BASE_COM; ++i) {
        if (is_attribute(i)) ch[i] = std::max(ch[i], 10);
    }

    // 15. Resistances.
    if (R(800) >= 700) {
        // About one character in eight gets here. Of three tries each succeeds half the time, and
        // a code already drawn is passed over, so the list may stay short or empty.
        int codes[3] = {};
        int values[3] = {};
        int taken = 0;
        for (int attempt = 0; attempt < 3; ++attempt) {
            if (R(1) != 1) continue;
            const int code = R(1299) / 100 + 2;
            if (std::find(codes, codes + taken, code) != codes + taken) continue;
            int value = 5 + R(250) / 10;
            if (R(256) < 64) value += R(20);
            codes[taken] = code;
            values[taken] = value;
            ++taken;
        }
        // Kinds and values share positions: codes 3 and 7 with values 12 and 20 are stored as
        // 3007000 and 12020000. Unused places hold 0.
        ch.resist_kinds = codes[0] * 1000000 + codes[1] * 1000 + codes[2];
        ch.resist_values = values[0] * 1000000 + values[1] * 1000 + values[2];
    }
}

// ---------------------------------------------------------------- level and skills
void roll_level_and_skills(int c) {
    if (!is_character_row(c)) return;
    CharacterRecord& ch = g_characters[c];
    const int job = job_of(ch);
    const int g = growth_of(ch);
    const int age = age_of(ch);
    const int element = ch.element;

    // 1. Level.
    const int b = age < 20 ? 1 : (age - 20) / 2 + 1;
    int f = 100;
    if (in(job, {1, 7, 8, 21})) f = 125;
    if (job == JOB_TRAINER) f = 140;
    if (job == JOB_CORPS_LEADER) f = 150;
    if (job == JOB_OFFICER) f = 130;
    // f is a percentage of the age-based b, varied by 15 either way. A corps leader of 40 has b =
    // 11 and f = 150, which gives level 14 to 18.
    int level = clamp_level((R(30) + f - 15) * b / 100);
    // The minimum levels come after the clamp and are drawn, giving 10 to 15 here and 15 to 20 for
    // trainers, so that low results do not all end on one level.
    if ((job == JOB_ADVENTURER || (job >= JOB_LORD && job <= JOB_SOLDIER)) && level < 10) level = 10 + R(5);
    if (job == JOB_TRAINER && level < 15) level = 15 + R(5);
    ch.level = level;

    // 2. The share of level and age that skills are drawn against.
    const int half = ch.level / 2 + (age >= 20 ? (age - 20) / 2 : 0);

    // 3. Civilians.
    if (in(job, {0, 2, 3, 4, 5, 6, 9, 16})) {
        // The draw must exceed the threshold: a smith passes nearly always, the magic shop in
        // about two cases of three, other civilians in about one of five. With level 16 at age 40,
        // half is 18 and share_level gives 13 to 22.
        const int threshold = job == JOB_ARMS_SMITH ? 0 : job == JOB_MAGIC_SHOP ? 80 : 200;
        if (R(256) > threshold) roll_combat_skills(c, share_level(half, 75));
        const int school_threshold = job == JOB_MAGIC_SHOP ? 9999 : 40;
        // 9999 lies above every possible draw, so the magic shop always knows its own school.
        // Others do in about one case of six.
        if (R(256) < school_threshold) {
            const int v = share_level(half, 75);
            // Magic schools are skills 15 to 20, the element plus 14. This assigns rather than
            // adds, so it replaces what roll_combat_skills may just have put there.
            if (is_skill_number(element + 14)) skill(c, element + 14) = v * 100;
        }
    }

    // 4. Fighters.
    const bool fighter = in(job, {1, 7, 8, 15}) || (job >= JOB_CASTLE_LORD && job <= JOB_SOLDIER);
    if (fighter) {
        // Fighters use 100 to 150 percent of half, and trainers 120 to 170, where civilians get 75
        // to 125.
        int v = clamp_level(half * (R(50) + 100 + (job == JOB_TRAINER ? 20 : 0)) / 100);
        if (job == JOB_TRAINER) v = std::max(v, 10);
        roll_combat_skills(c, v);
    }

    // 5. Magic.
    if (fighter || job == JOB_MAGIC_SHOP) {
        const int v = share_level(half, 75);
        // Casters by trade or growth type learn a school in about half the cases, other fighters
        // in about one of five.
        const int chance = (job == JOB_MAGIC_SHOP || g == 2 || g == 7) ? 128 : 48;
        if (R(256) < chance) {
            const int r = R(4199);
            // The first four schools take 1000 draws each, the last two only 100 each.
            int school = r < 1000 ? 15 : r < 2000 ? 16 : r < 3000 ? 17 : r < 4000 ? 18 : r < 4100 ? 19 : 20;
            // A school opposed to the own element gives way to the own element's school.
            if ((element == 1 && school == 16) || (element == 2 && school == 15) ||
                (element == 3 && school == 18) || (element == 4 && school == 17) ||
                (element == 5 && school == 20) || (element == 6 && school == 19)) {
                school = element + 14;
            }
            set_skill_below(c, school, v);
        }
    }

    // 6. Trades and a few extra skills.
    roll_trade_skills(c, half);
    roll_extra_skills(c, half);

    // 7. Talents.
    int talents[3] = {ch.talents / 1000000, ch.talents / 1000 % 1000, ch.talents % 1000};
    int given = 0;
    for (int attempt = 0; attempt < 12; ++attempt) {
        const int s = R(48) + 1;
        if (!skill_has_name(s)) continue;
        // The weight is out of 1001 and falls with each talent given: a skill already held counts
        // 750, then 125, then 62; one not held counts 150, then 25, then 12. A skill that is
        // already a talent gets 0, which keeps the three distinct.
        int w = skill(c, s) > 0 ? 250 : 50;
        if (given == 0)
            w *= 3;
        else if (given == 1)
            w /= 2;
        else
            w = w * 25 / 100;
        if (talents[0] == s || talents[1] == s || talents[2] == s) w = 0;
        if (R(1000) < w) {
            talents[given] = s;
            ++given;
            // Adds hundredths of a level, not whole levels, yet enough to make a skill that was 0
            // count as held.
            skill(c, s) += 3 + R(ch.level);
            if (given == 3) break;
        }
    }
    // 8. Nearly everyone has a first talent among the skills it has.
    if (talents[0] == 0 && R(1000) < 900) {
        // Only skills above 0 qualify, and the skill itself is not raised. If a hundred draws find
        // none, the first talent stays 0.
        for (int attempt = 0; attempt < 100; ++attempt) {
            const int s = R(48) + 1;
            if (skill_has_name(s) && skill(c, s) > 0) {
                talents[0] = s;
                break;
            }
        }
    }
    // Three digits for each talent: 12, 5 and none are stored as 12005000.
    ch.talents = talents[0] * 1000000 + talents[1] * 1000 + talents[2];

    // 9. Shopkeepers start at level 10 .. 14 of their trade.
    int trade = 0;
    switch (job) {
        case JOB_ARMS_SMITH: trade = SKILL_SMITHING; break;
        case JOB_APOTHECARY: trade = SKILL_MEDICINE; break;
        case JOB_MAGIC_SHOP: trade = SKILL_MAGIC; break;
        case JOB_GENERAL_STORE: trade = SKILL_THIEVERY; break;
        case JOB_INN:
        case JOB_TAVERN: trade = SKILL_COOKING; break;
        default: break;
    }
    // The trade is lifted only when it is below level 10, to a stored value between 1000 and 1500
    // in steps of 100.
    if (trade > 0 && skill(c, trade) < 1000) skill(c, trade) = (10 + R(5)) * 100;
}

// v is a level, which the callers keep within 1 to 50, and h its stored form. Weapon and trade
// skills are assigned, while the magic in step 3 is added to what the row holds.
void roll_combat_skills(int c, int v) {
    if (!is_character_row(c)) return;
    CharacterRecord& ch = g_characters[c];
    const int g = growth_of(ch);
    const int h = v * 100;

    // 1. A weapon for most growth types.
    if (in(g, {0, 3, 4, 5, 7, 8, 9, 10, 12})) {
        const int r = R(8199);
        // Weapons 1 to 7 share 7000 of 8200 draws evenly. Number 8 is rare with 200, and martial
        // arts take the last 1000.
        const int k = r < 7000 ? r / 1000 + 1 : r < 7200 ? 8 : SKILL_MARTIAL_ARTS;
        skill(c, k) = h;
    }

    // 2. By growth type.
    bool magic = false;
    // Growth types 1, 2, 6 and 11 were left out of the general weapon draw and choose from a
    // narrower list here. Types 8, 9, 10 and 12 already have a weapon and gain a trade up to five
    // levels above v.
    switch (g) {
        case 1: {
            const int r = R(3999);
            skill(c, r < 1000 ? 1 : r < 2000 ? 3 : r < 3000 ? 4 : 5) = h;
            break;
        }
        case 2:
        case 11: {
            const int r = R(6999);
            skill(c, r < 1000 ? 1 : r < 2000 ? 2 : 7) = h;
            magic = true;
            break;
        }
        case 6: {
            const int r = R(3199);
            skill(c, r < 1000 ? 1 : r < 2000 ? 2 : r < 3000 ? 6 : 8) = h;
            break;
        }
        case 8: skill(c, SKILL_NEGOTIATION) = h + R(500); break;
        case 9: {
            const int r = R(3999);
            const int k = r < 1000   ? SKILL_SMITHING
                          : r < 2000 ? SKILL_MAGIC
                          : r < 3000 ? SKILL_MEDICINE
                                     : SKILL_COOKING;
            skill(c, k) = h + R(500);
            break;
        }
        case 10: {
            const int k = R(1024) < 512 ? SKILL_GATHERING : SKILL_MINING;
            skill(c, k) = h + R(500);
            break;
        }
        case 12: skill(c, SKILL_THIEVERY) = h + R(500); break;
        case 4:
        case 7: magic = true; break;
        default: break;
    }

    // 3. Magic of the casters.
    if (magic) {
        // The two draws are independent and may hit the same school, which then receives h twice.
        if (R(512) < 256) skill(c, SKILL_FIRE + R(5999) / 1000) += h;
        if (R(1024) < 512 && ch.element >= ELEMENT_FIRE && ch.element <= ELEMENT_DARK)
            skill(c, 14 + ch.element) += h;
    }

    // 4. Evasion.
    int m = (g == 5 || g == 7) ? 75 : g == 6 ? 100 : 50;
    // v = 20 with m = 50 gives evasion 10 to 22. At v = 1 the share often rounds down to 0, and
    // the skill is then left untouched.
    int w = std::min((R(60) + m) * v / 100, 50);
    if (w > 0) skill(c, SKILL_EVASION) = w * 100;

    // 5. Nobody is left without a fighting skill.
    bool any = skill(c, SKILL_MARTIAL_ARTS) >= 100;
    // 100 is one full level. A growth type that neither weapon step covers arrives here without a
    // weapon and draws one of nine.
    for (int k = SKILL_SWORD; k <= SKILL_GUN; ++k) any = any || skill(c, k) >= 100;
    if (!any) {
        const int t = R(899) / 100;
        skill(c, t == 0 ? SKILL_MARTIAL_ARTS : t) = h;
    }

    // 6. Defence.
    m = g == 1 ? 100 : (g == 5 || g == 7) ? 75 : 50;
    w = std::min((R(60) + m) * v / 100, 50);
    if (w > 0) skill(c, SKILL_DEFENCE) = w * 100;

    // 7. Open to entering someone's service.
    const int job = job_of(ch);
    // Everyone from lord to soldier gets the mark, others about one time in ten. Only the hundreds
    // group of the job int changes.
    if ((job >= JOB_LORD && job <= JOB_SOLDIER) || R(512) < 50) ch.job = with_group(ch.job, 100, 2, 1);
}

void roll_trade_skills(int c, int half) {
    if (!is_character_row(c)) return;
    struct Pair {
        int skill;
        int pct;
    };
    static constexpr Pair SMITH[] = {{SKILL_SMITHING, 100}, {SKILL_NEGOTIATION, 90}};
    static constexpr Pair APOTHECARY[] = {
        {SKILL_MEDICINE, 100}, {SKILL_MINING, 100}, {SKILL_NEGOTIATION, 90}};
    static constexpr Pair MAGIC[] = {{SKILL_MAGIC, 100}, {SKILL_NEGOTIATION, 90}};
    static constexpr Pair STORE[] = {{SKILL_NEGOTIATION, 120}};
    static constexpr Pair HOST[] = {{SKILL_COOKING, 100}, {SKILL_NEGOTIATION, 100}};
    // A job without a trade keeps the null pointer and a count of 0, so the loop at the end does
    // nothing.
    const Pair* pairs = nullptr;
    int count = 0;
    switch (job_of(g_characters[c])) {
        case JOB_ARMS_SMITH: pairs = SMITH, count = 2; break;
        case JOB_APOTHECARY: pairs = APOTHECARY, count = 3; break;
        case JOB_MAGIC_SHOP: pairs = MAGIC, count = 2; break;
        case JOB_GENERAL_STORE: pairs = STORE, count = 1; break;
        case JOB_INN:
        case JOB_TAVERN: pairs = HOST, count = 2; break;
        default: break;
    }
    for (int k = 0; k < count; ++k) raise_skill_at_least(c, half, pairs[k].skill, pairs[k].pct);
}

void raise_skill_at_least(int c, int half, int skill_number, int pct) {
    if (!is_character_row(c)) return;
    // With half = 18 and pct = 100 the level lies between 18 and 27. The lower bound gives level 2
    // even when half is 0, as for a level 1 character under 20.
    const int r = std::clamp(half * (pct + R(50)) / 100, 2, 50);
    set_skill_below(c, skill_number, r);
}

void roll_extra_skills(int c, int half) {
    if (!is_character_row(c)) return;
    int list[SKILL_INTS];
    int count = 0;
    for (int k = 1; k < SKILL_INTS; ++k) {
        // Packing the named numbers together first means each draw below hits a skill in use.
        if (skill_has_name(k)) list[count++] = k;
    }
    if (count < 2) return;
    // Zero to four rounds. The same skill may come up more than once.
    const int n = R(499) / 100;
    for (int round = 0; round < n; ++round) {
        const int s = list[R(count - 1)];
        const int a = R(75);
        const int b = R(50);
        // The percentage runs from 25 to 150, and as a sum of two draws it favours the middle.
        // With half = 18 that is level 4 to 27.
        set_skill_below(c, s, std::clamp(half * (a + b + 25) / 100, 2, 50));
    }
}
