// Experience and growth: levels from experience, skills from practice,
// attributes from growth points, traits from progress and arts learned into
// free slots. Characters of kinds 1 (templates) and 3 (garrison) never grow:
// every operation here leaves them as they are.
#pragma once

struct ArtRecord;

// Trait that speeds every kind of growth.
constexpr int TRAIT_FAST_LEARNER = 43;

// Experience at which a level is gained outside battle (the battle threshold
// is Lv x 200 + 2500, in battle_experience).
constexpr int EXPERIENCE_PER_LEVEL = 10000;
// Characters at this level or above gain no more experience.
constexpr int EXPERIENCE_LEVEL_LIMIT = 50;
// Lv never passes this.
constexpr int LEVEL_MAX = 99;
// Growth points at which an attribute rises.
constexpr int ATTRIBUTE_POINTS_PER_RISE = 30000;
// Trait progress runs 0 .. 999.
constexpr int TRAIT_PROGRESS_MAX = 999;
// Art slots searched by learn_art, and the ints of an art it copies.
constexpr int LEARNABLE_ART_SLOTS = 8;
constexpr int LEARNED_ART_INTS = 40;
// Skill caps in whole levels: a / 3 + 20 kept within LOW .. HIGH, + 10 for a
// talent, never above MAX.
constexpr int SKILL_CAP_LOW = 25;
constexpr int SKILL_CAP_HIGH = 45;
constexpr int SKILL_TALENT_BONUS = 10;
constexpr int SKILL_CAP_MAX = 50;

// Sound effect of a level gained.
constexpr int SE_LEVEL_UP = 92;

// Modes of level_up.
constexpr int LEVEL_UP_RAISE = 0;    // Lv + 1, stats recomputed keeping current values
constexpr int LEVEL_UP_RESTORE = 1;  // stats recomputed with a full restore

// Mode 0 raises Lv by one (not past 99) and recomputes the stats keeping the
// current values; mode 1 only recomputes them with a full restore.
void level_up(int character, int mode);
// Non-battle experience for a deed of difficulty task_level.
void gain_experience(int task_level, int character, int amount);
// Raises one skill toward its cap; every skill growth ends here.
void grow_skill(int character, int skill, int amount);
// Practice of a skill at a work of difficulty `level`, weighted by the
// character's growth type.
void grow_skill_by_growth_type(int level, int character, int skill, int amount);
// Adds growth points to attribute `stat` (STAT_*); the attribute rises at
// 30000 points while the growth allowance lasts.
void grow_attribute(int character, int stat, int amount);
// Adds progress toward a trait; may let the character learn it.
void add_trait_progress(int character, int trait, int amount);
// Copies an art (32-byte name, 64-byte description, the first 40 ints of
// `data`) into the first free of the character's art slots 0 .. 7.
void learn_art(int character, const char* name, const char* description, const ArtRecord& data);
// The cap of a skill, x 100 (2500 .. 5000).
int get_skill_cap(int character, int skill);

// Weight in percent that a growth type gives to practice of a skill, and to
// growth points of an attribute (100 where the type names nothing).
int skill_growth_weight(int growth_type, int skill);
int attribute_growth_weight(int growth_type, int stat);
