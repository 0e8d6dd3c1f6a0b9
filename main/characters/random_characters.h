// Random character generation: a person of the world made from a template of
// eight numbers, and the generators of its numbers (speech and personality,
// growth type and base stats, level, skills and talents).
#pragma once

// The eight numbers a caller passes to create_random_character. The sex and
// race entries are overwritten with the values used.
struct RandomCharacterTemplate {
    int sex;          // 0 male, 1 female, 99 random
    int race;         // race code; 0 means human
    int culture;      // name culture pair (0 Western, other Eastern)
    int job;          // job code
    int growth_type;  // GROWTH_NORMAL .. GROWTH_THIEF, 99 random
    int age;          // years; 0 random; 99 random but at least 20
    int location;     // location code where the character starts
    int home;         // location code of its home

    int& operator[](int i) { return reinterpret_cast<int*>(this)[i]; }
    const int& operator[](int i) const { return reinterpret_cast<const int*>(this)[i]; }
};
static_assert(sizeof(RandomCharacterTemplate) == 32);

constexpr int TEMPLATE_RANDOM = 99;  // random sex or growth type; random adult age

// Makes a person in the first free row 500 .. 2999 and returns its id, or 0
// when every row is taken (nothing is written then).
int create_random_character(RandomCharacterTemplate* t);

// The generators of the chain, each on an existing character row.
void roll_speech_and_personality(int character);
void roll_growth_type_and_stats(int character);
// Str + Vit + Dex + Agi + Mag + Cha + Int + Com plus MP, ST, AP and HP weighted 0.4, 0.2, 0.1, 0.08.
int compute_stat_total(int character);
void roll_level_and_skills(int character);
// Fighting skills of level v (1 .. 50) by growth type, evasion, defence and the service flag.
void roll_combat_skills(int character, int v);
void roll_trade_skills(int character, int half);
// The skill becomes r x 100 for r = half x (pct + R(50)) / 100 in 2 .. 50,
// unless it already holds r or more (hundredths compared with whole levels).
void raise_skill_at_least(int character, int half, int skill, int pct);
void roll_extra_skills(int character, int half);
