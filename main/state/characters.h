// The character tables: one row per character id in every table below.
//
// Every per-character table has CHARACTER_ROWS (3002) rows: ids 1 .. 2999 are
// characters, row 0 is never one (id 0 means "none"), rows 3000 and 3001 are
// spare. The world files (kdataNN.dat, sedata00.dat) and the save files
// (cdataNN.dat) are raw little-endian dumps of these arrays from row 0, so
// every record below is exactly the row the files hold. The tables are large
// (g_relations alone is 36 MB): they live in static storage and are never
// copied whole.
//
// The art tables of every character (g_arts, g_art_names, g_art_descriptions)
// are declared with the other art tables in state/items.h.
#pragma once

#include <cstddef>
#include <type_traits>

#include "state/digits.h"

constexpr int CHARACTER_ROWS = 3002;
constexpr int CHARACTER_LAST = 2999;  // highest character id
constexpr int PLAYER_CHARACTER = 1;   // the player's character after a new game
constexpr int FIRST_GENERATED_CHARACTER = 500;
constexpr int SCRATCH_CHARACTER = 1499;  // work row of the character editors
constexpr int NAME_BYTES = 32;

// ---------------------------------------------------------------- CharacterRecord
// 102 ints, 408 bytes; kdata00.dat / cdata00.dat.
struct CharacterRecord {
    int state;       // 0 free; CHARACTER_STATE_*
    int identity;    // 10000 + unit type for characters made from a unit type
    int serial;      // 99999999 marks place staff
    int profile_id;  // kind 1: soldier unit row; protagonist: profile id
    int age_sex;     // age x 1000000 + life span x 1000 + sex
    int template_class;
    int template_group;
    int race;  // race x 1000000 + culture pair x 10000 + disliked race pair
    int level;
    int base_hp;
    int base_mp;
    int base_st;
    int base_str;
    int base_vit;
    int base_dex;
    int base_agi;
    int base_mag;
    int base_cha;
    int base_ap;
    int base_int;
    int base_com;
    // Ints 21, 85 and 97 .. 101 carry the live counters of the character's stats row across a
    // save (the stats rows are not saved): the save copies them here, the load puts them back.
    // A new world holds 0 there, which a load takes as counters that start afresh.
    int saved_ai_state;  // stats int 66
    int appearance;
    int map_object;  // walker row in g_map_objects; 0 none
    int act_lock;
    int step_cell;
    int step_phase;
    int gold;
    int step_counters;  // encounter steps x 1000000 + stamina steps x 1000
    int kind;           // CHARACTER_KIND_*
    int speech_type;
    int battle_orders;
    int location;  // location code
    int stay;
    int job;           // job x 1000000 + growth type pair x 10000 + service pair x 100
    int equipment[9];  // ints 35 .. 43: R, L, B, A, A, A, E, E, E
    int ai_type;
    int grey_sprite;
    int battle_unit;  // side x 10000 + unit slot
    int element;
    int resist_kinds;
    int resist_values;
    int status[8];  // ints 50 .. 57: 32 two-digit status counters
    int party;      // leader id
    int personality;
    int served_place;
    int policy_state;
    int policy_target;
    int battle_join;
    int spoils[2];  // ints 64, 65
    int talents;
    int portrait_scale;
    int formation_cell;
    int needs;      // hunger x 1000000 + sleepiness x 1000
    int superiors;  // master x 10000 + direct superior
    int march_state;
    int home;       // location code
    int fame_evil;  // Fame x 10000 + Evil
    int buffs;
    int removal_timer;
    int saved_current[4];  // ints 76 .. 79: HP, MP, ST, AP at the save
    int carried_item;
    int potential;
    int parents;              // first parent x 10000 + second parent
    int merit_influence;      // Achiev x 10000 + Infl
    int rank;                 // rank x 1000000
    int saved_blocked_steps;  // stats int 57 (cleared with it when a walker is placed or rebuilt)
    int activity;             // activity x 1000000 + ordered work x 1000 + hours
    int activity_target;
    int task;
    int spouses;  // spouse x 10000 + second partner
    int talk_flags;
    int link;
    int created_date;
    int created_time;
    int appearance2;
    int event_link;
    int busy_countdown;
    int saved_step_hold_cell;  // 97: stats int 58
    int saved_countdown;       // 98: stats int 60
    int saved_last_left_cell;  // 99: stats int 61
    int saved_return_steps;    // 100: stats int 62
    int saved_countdowns;      // 101: stats int 67

    // Int i of the row, as the data files number them.
    int& operator[](int i) { return reinterpret_cast<int*>(this)[i]; }
    const int& operator[](int i) const { return reinterpret_cast<const int*>(this)[i]; }
};
static_assert(sizeof(CharacterRecord) == 408);
static_assert(std::is_standard_layout_v<CharacterRecord>);
static_assert(offsetof(CharacterRecord, equipment) == 35 * 4);
static_assert(offsetof(CharacterRecord, status) == 50 * 4);
static_assert(offsetof(CharacterRecord, party) == 58 * 4);
static_assert(offsetof(CharacterRecord, saved_current) == 76 * 4);
static_assert(offsetof(CharacterRecord, busy_countdown) == 96 * 4);
static_assert(offsetof(CharacterRecord, saved_ai_state) == 21 * 4);
static_assert(offsetof(CharacterRecord, saved_blocked_steps) == 85 * 4);
static_assert(offsetof(CharacterRecord, saved_step_hold_cell) == 97 * 4);
static_assert(offsetof(CharacterRecord, saved_countdowns) == 101 * 4);

// ---------------------------------------------------------------- packed fields
// One accessor per packed field of CharacterRecord; code reads and writes the groups
// through these, never by dividing the ints by hand.

// age_sex: age x 1000000 + life span x 1000 + sex (0 male, 1 female).
inline int character_age(const CharacterRecord& c) { return millions_part(c.age_sex); }
inline int character_life_span(const CharacterRecord& c) { return thousands_group(c.age_sex); }
inline int character_sex(const CharacterRecord& c) { return units_group(c.age_sex); }
inline void set_character_age_sex(CharacterRecord& c, int age, int span, int sex) {
    c.age_sex = pack_digits(3, 1000, age, span, sex);
}

// job: job x 1000000 + growth type pair x 10000 + service pair x 100 + units pair.
inline int character_job(const CharacterRecord& c) { return millions_part(c.job); }
inline int character_growth_type(const CharacterRecord& c) { return ten_thousands_pair(c.job); }
inline int character_service(const CharacterRecord& c) { return hundreds_pair(c.job); }

// needs: hunger x 1000000 + sleepiness x 1000 + (kept units group).
inline int character_hunger(const CharacterRecord& c) { return millions_part(c.needs); }
inline int character_sleepiness(const CharacterRecord& c) { return thousands_group(c.needs); }
inline void set_character_needs(CharacterRecord& c, int hunger, int sleepiness) {
    c.needs = pack_digits(3, 1000, hunger, sleepiness, units_group(c.needs));
}
// The units group of needs: rest points gathered in sleep and spent on healing injuries.
inline int character_rest_points(const CharacterRecord& c) { return units_group(c.needs); }
inline void set_character_rest_points(CharacterRecord& c, int points) {
    c.needs = set_units_group(c.needs, points);
}

// march_state: held in a battle (millions) and the march kind (ten-thousands pair:
// 1 on a division's march).
inline int character_battle_hold(const CharacterRecord& c) { return millions_part(c.march_state); }
// Monsters made for a battle on the road (location 0, held by the battle) stand on no map
// cell until it ends: no cell counts them.
inline bool is_held_off_the_maps(const CharacterRecord& c) {
    return c.location == 0 && character_battle_hold(c) != 0;
}
inline int character_march_kind(const CharacterRecord& c) { return ten_thousands_pair(c.march_state); }

// activity: activity x 1000000 + ordered work x 1000 + hours.
inline int character_activity(const CharacterRecord& c) { return millions_part(c.activity); }
inline int character_ordered_work(const CharacterRecord& c) { return thousands_group(c.activity); }
inline int character_activity_hours(const CharacterRecord& c) { return units_group(c.activity); }
inline void set_character_activity(CharacterRecord& c, int activity) {
    c.activity = set_millions_part(c.activity, activity);
}
inline void set_character_activity_hours(CharacterRecord& c, int hours) {
    c.activity = set_units_group(c.activity, hours);
}
// Sets the ordered work code (thousands group); activity and hours stay.
inline void set_character_ordered_work(CharacterRecord& c, int work) {
    c.activity = set_thousands_group(c.activity, work);
}

// policy_state: the under-orders flag (10000 and above while a superior's order is carried out)
// over the four policy digits.
inline int character_under_orders(const CharacterRecord& c) { return c.policy_state / 10000 != 0 ? 1 : 0; }
inline void set_character_under_orders(CharacterRecord& c) {
    c.policy_state = 10000 + c.policy_state % 10000;
}

// Pairs of ids or numbers packed as first x 10000 + second.
inline int high_of_pair(int v) { return get_packed_digit(v, 10000, 0, 2); }
inline int low_of_pair(int v) { return get_packed_digit(v, 10000, 1, 2); }
inline int character_master(const CharacterRecord& c) { return high_of_pair(c.superiors); }
inline int character_direct_superior(const CharacterRecord& c) { return low_of_pair(c.superiors); }
inline int character_fame(const CharacterRecord& c) { return high_of_pair(c.fame_evil); }
inline int character_evil(const CharacterRecord& c) { return low_of_pair(c.fame_evil); }
inline int character_achiev(const CharacterRecord& c) { return high_of_pair(c.merit_influence); }
inline int character_infl(const CharacterRecord& c) { return low_of_pair(c.merit_influence); }
// Sets the Infl group, kept within 0..9999; the Achiev group stays.
inline void set_character_infl(CharacterRecord& c, int infl) {
    const int kept = infl < 0 ? 0 : (infl > 9999 ? 9999 : infl);
    c.merit_influence = set_packed_digit(c.merit_influence, 10000, 1, kept, 2);
}
// Posts of the chain of command: the job code, the rank, the superiors pair and the
// policy digits of a lord. The job and rank setters keep the low six digits.
inline void set_character_job(CharacterRecord& c, int job) { c.job = set_millions_part(c.job, job); }
inline void set_character_rank(CharacterRecord& c, int rank) { c.rank = set_millions_part(c.rank, rank); }
inline void set_character_superiors(CharacterRecord& c, int master, int lender) {
    c.superiors = master * 10000 + lender;
}
inline int character_policy(const CharacterRecord& c) { return c.policy_state / 100 % 10; }
inline int character_policy_hold(const CharacterRecord& c) { return c.policy_state / 10 % 10; }
// Sets the policy (hundreds digit) and its hold counter (tens digit); the other digits stay.
inline void set_character_policy(CharacterRecord& c, int policy, int hold) {
    const int rest = c.policy_state - (c.policy_state / 10 % 100) * 10;
    c.policy_state = rest + (policy % 10) * 100 + (hold % 10) * 10;
}
inline int character_first_parent(const CharacterRecord& c) { return high_of_pair(c.parents); }
inline int character_second_parent(const CharacterRecord& c) { return low_of_pair(c.parents); }
inline int character_spouse(const CharacterRecord& c) { return high_of_pair(c.spouses); }
inline int character_second_partner(const CharacterRecord& c) { return low_of_pair(c.spouses); }
inline int character_battle_side(const CharacterRecord& c) { return high_of_pair(c.battle_unit); }
inline int character_battle_slot(const CharacterRecord& c) { return low_of_pair(c.battle_unit); }

// battle_orders (also BattleUnitRecord.orders): Position (millions: 0 free, 1 front row,
// 2 back row), Action (ten-thousands pair: 0 free, 1 attack, 2 support, 3 saving, 4 pure
// defence, 5 retreat), priority art (hundreds pair: art slot + 1, 0 none) and Control (units
// pair: 0 manual, 1 auto).
inline int battle_orders_position(int orders) { return millions_part(orders); }
inline int battle_orders_action(int orders) { return ten_thousands_pair(orders); }
inline int battle_orders_priority(int orders) { return hundreds_pair(orders); }
inline int battle_orders_control(int orders) { return units_pair(orders); }
inline int make_battle_orders(int position, int action, int priority, int control) {
    return pack_digits(4, 100, position, action, priority, control);
}
inline int character_orders_position(const CharacterRecord& c) {
    return battle_orders_position(c.battle_orders);
}
inline int character_orders_action(const CharacterRecord& c) { return battle_orders_action(c.battle_orders); }
inline int character_orders_priority(const CharacterRecord& c) {
    return battle_orders_priority(c.battle_orders);
}
inline int character_orders_control(const CharacterRecord& c) {
    return battle_orders_control(c.battle_orders);
}

// ai_type: AI type (millions group), AI sub-type (ten-thousands pair), timing style
// (hundreds pair); the units pair is not used.
inline int character_ai_type(const CharacterRecord& c) { return millions_part(c.ai_type); }
inline int character_ai_sub_type(const CharacterRecord& c) { return ten_thousands_pair(c.ai_type); }
inline int character_timing_style(const CharacterRecord& c) { return hundreds_pair(c.ai_type); }
inline int make_ai_type(int type, int sub_type, int timing_style) {
    return pack_digits(4, 100, type, sub_type, timing_style, 0);
}

// step_counters: encounter steps x 1000000 + stamina steps x 1000.
inline int character_encounter_steps(const CharacterRecord& c) { return millions_part(c.step_counters); }
inline int character_stamina_steps(const CharacterRecord& c) { return thousands_group(c.step_counters); }

// rank: rank x 1000000.
inline int character_rank(const CharacterRecord& c) { return millions_part(c.rank); }

// event_link: the running NPC event row x 1000000 + lower groups kept for other uses.
inline int character_event_row(const CharacterRecord& c) { return millions_part(c.event_link); }
inline void set_character_event_row(CharacterRecord& c, int row) {
    c.event_link = row * 1000000 + c.event_link % 1000000;
}

// buffs: light x 1000000 + food buff time x 1000 + food buff kind.
inline int character_light(const CharacterRecord& c) { return millions_part(c.buffs); }
inline int character_food_buff_time(const CharacterRecord& c) { return thousands_group(c.buffs); }
inline int character_food_buff(const CharacterRecord& c) { return units_group(c.buffs); }
// Writes the food buff time and kind; the light group stays.
inline void set_character_food_buff(CharacterRecord& c, int time, int kind) {
    c.buffs = pack_digits(3, 1000, millions_part(c.buffs), time, kind);
}

// status: 32 two-digit counters, four to an int, slot 4k + j in status[k] at 100^(3-j).
// Slots outside 0..31 read as 0 and are never written.
// status_in_word reads slot 0..31 from its own int, word = status[slot / 4].
inline int status_in_word(int word, int slot) {
    constexpr int DIVISORS[4] = {1000000, 10000, 100, 1};
    return word / DIVISORS[slot % 4] % 100;
}
inline int character_status(const CharacterRecord& c, int slot) {
    if (slot < 0 || slot >= 32) return 0;
    return status_in_word(c.status[slot / 4], slot);
}
inline void set_character_status(CharacterRecord& c, int slot, int value) {
    if (slot < 0 || slot >= 32) return;
    constexpr int DIVISORS[4] = {1000000, 10000, 100, 1};
    int& word = c.status[slot / 4];
    const int d = DIVISORS[slot % 4];
    word += (value - word / d % 100) * d;
}

// Int indexes of CharacterRecord used by the row operations.
constexpr int CHARACTER_INT_MAP_OBJECT = 23;
constexpr int CHARACTER_INT_EQUIPMENT = 35;
constexpr int CHARACTER_INT_STATUS = 50;
constexpr int CHARACTER_INT_COUNT = 102;

// State codes.
constexpr int CHARACTER_STATE_EMPTY = 0;
constexpr int CHARACTER_STATE_NORMAL = 1;
constexpr int CHARACTER_STATE_AT_WORK = 2;
constexpr int CHARACTER_STATE_GONE = 99;

// Kind codes.
constexpr int CHARACTER_KIND_PERSON = 0;
constexpr int CHARACTER_KIND_TEMPLATE = 1;
constexpr int CHARACTER_KIND_TEMPORARY = 2;
constexpr int CHARACTER_KIND_GARRISON = 3;

// Job codes (millions of CharacterRecord.job).
constexpr int JOB_COMMONER = 0;
constexpr int JOB_ADVENTURER = 1;
constexpr int JOB_ARMS_SMITH = 2;
constexpr int JOB_APOTHECARY = 3;
constexpr int JOB_MAGIC_SHOP = 4;
constexpr int JOB_GENERAL_STORE = 5;
constexpr int JOB_INN = 6;
constexpr int JOB_GUILD_MEMBER = 7;
constexpr int JOB_GUILD_MASTER = 8;
constexpr int JOB_TAVERN = 9;
constexpr int JOB_RECEPTIONIST = 10;
constexpr int JOB_COOK = 11;
constexpr int JOB_TRAINER = 15;
constexpr int JOB_LORD = 16;
constexpr int JOB_CASTLE_LORD = 17;
constexpr int JOB_CORPS_LEADER = 18;
constexpr int JOB_MONARCH = 19;
constexpr int JOB_OFFICER = 20;
constexpr int JOB_SOLDIER = 21;

// Rank codes (millions of CharacterRecord.rank).
constexpr int RANK_COMMONER = 0;
constexpr int RANK_PRIVATE = 1;
constexpr int RANK_CORPORAL = 2;
constexpr int RANK_SERGEANT = 3;
constexpr int RANK_KNIGHT = 4;
constexpr int RANK_BARON = 5;
constexpr int RANK_VISCOUNT = 6;
constexpr int RANK_EARL = 7;
constexpr int RANK_DUKE = 8;
constexpr int RANK_KING = 9;
constexpr int RANK_EMPEROR = 10;

// Race codes (millions of CharacterRecord.race).
constexpr int RACE_HUMAN = 1;
constexpr int RACE_SLIME = 2;
constexpr int RACE_GHOST = 3;
constexpr int RACE_DEMON = 4;
constexpr int RACE_BEAST = 5;
constexpr int RACE_UNDEAD = 6;
constexpr int RACE_OTHER = 19;
constexpr int RACE_TRAINING_DUMMY = 25;

// Activity codes (millions of CharacterRecord.activity).
constexpr int ACTIVITY_IDLE = 0;
constexpr int ACTIVITY_ROUTE = 1;
constexpr int ACTIVITY_WAITING = 2;
constexpr int ACTIVITY_ASLEEP = 3;
constexpr int ACTIVITY_RESTING = 4;
constexpr int ACTIVITY_EATING = 5;
constexpr int ACTIVITY_AUTO_TRAVEL = 6;

// Elements (CharacterRecord.element).
constexpr int ELEMENT_NONE = 0;
constexpr int ELEMENT_FIRE = 1;
constexpr int ELEMENT_WATER = 2;
constexpr int ELEMENT_WIND = 3;
constexpr int ELEMENT_EARTH = 4;
constexpr int ELEMENT_LIGHT = 5;
constexpr int ELEMENT_DARK = 6;

// Resistance codes (CharacterRecord.resist_kinds; stats int 29 + code).
constexpr int RESIST_NONE = 0;
constexpr int RESIST_ALL = 1;
constexpr int RESIST_POISON = 2;
constexpr int RESIST_PARALYSIS = 3;
constexpr int RESIST_STUN = 4;
constexpr int RESIST_STONE = 5;
constexpr int RESIST_BLIND = 6;
constexpr int RESIST_STAT_DOWN = 7;
constexpr int RESIST_SILENCE = 8;
constexpr int RESIST_SEAL = 9;
constexpr int RESIST_PANIC = 10;
constexpr int RESIST_SLEEP = 11;
constexpr int RESIST_HEAVY = 12;
constexpr int RESIST_ELEMENT_DOWN = 13;
constexpr int RESIST_ITEM_DOWN = 14;

// Status slots (CharacterRecord.status, 32 two-digit counters).
constexpr int STATUS_POISON = 0;
constexpr int STATUS_PARALYSIS = 1;
constexpr int STATUS_STUN = 2;
constexpr int STATUS_STONE = 3;
constexpr int STATUS_BLIND = 4;
constexpr int STATUS_STR = 5;
constexpr int STATUS_VIT = 6;
constexpr int STATUS_DEX = 7;
constexpr int STATUS_AGI = 8;
constexpr int STATUS_MAG = 9;
constexpr int STATUS_SILENCE = 10;
constexpr int STATUS_SEAL = 11;
constexpr int STATUS_PANIC = 12;
constexpr int STATUS_SLEEP = 13;
constexpr int STATUS_SPEED = 14;
constexpr int STATUS_FIRE = 15;
constexpr int STATUS_AQUA = 16;
constexpr int STATUS_WIND = 17;
constexpr int STATUS_EARTH = 18;
constexpr int STATUS_LIGHT = 19;
constexpr int STATUS_DARK = 20;
constexpr int STATUS_WEAPON = 21;
constexpr int STATUS_PTV = 22;
constexpr int STATUS_REGEN = 23;
constexpr int STATUS_SSPD = 24;
constexpr int STATUS_DELAY = 25;
constexpr int STATUS_HAIGHT = 26;
constexpr int STATUS_INJURY = 27;
constexpr int STATUS_ENC = 28;
constexpr int STATUS_WAR_COUNT = 29;
constexpr int STATUS_SLOT_COUNT = 32;
constexpr int STATUS_NEUTRAL = 50;

// ---------------------------------------------------------------- growth
// 102 ints; kdata11.dat / cdata12.dat. Skill number k is int k (skills[k - 1]).
struct CharacterGrowthRecord {
    int experience;
    int skills[49];            // ints 1 .. 49: level x 100
    int attribute_points[12];  // ints 50 .. 61
    int reserved62[3];
    int trait_progress[35];  // ints 65 .. 99
    int reserved100[2];

    int& operator[](int i) { return reinterpret_cast<int*>(this)[i]; }
    const int& operator[](int i) const { return reinterpret_cast<const int*>(this)[i]; }
};
static_assert(sizeof(CharacterGrowthRecord) == 408);
static_assert(offsetof(CharacterGrowthRecord, attribute_points) == 50 * 4);
static_assert(offsetof(CharacterGrowthRecord, trait_progress) == 65 * 4);

// Skill numbers: int k of CharacterGrowthRecord (names in g_skill_names).
// 28, 29 and 35 have no name but a cap and growth weights.
constexpr int SKILL_FIRST = 1;
constexpr int SKILL_LAST = 49;
constexpr int SKILL_SWORD = 1;
constexpr int SKILL_SHORT_SWORD = 2;
constexpr int SKILL_GREAT_SWORD = 3;
constexpr int SKILL_SPEAR = 4;
constexpr int SKILL_AXE = 5;
constexpr int SKILL_BOW = 6;
constexpr int SKILL_STAFF = 7;
constexpr int SKILL_GUN = 8;
constexpr int SKILL_MARTIAL_ARTS = 14;
constexpr int SKILL_FIRE = 15;  // 15 .. 20: the six magic schools
constexpr int SKILL_WATER = 16;
constexpr int SKILL_WIND = 17;
constexpr int SKILL_EARTH = 18;
constexpr int SKILL_LIGHT = 19;
constexpr int SKILL_DARK = 20;
constexpr int SKILL_EVASION = 25;
constexpr int SKILL_DEFENCE = 26;
constexpr int SKILL_SMITHING = 27;
constexpr int SKILL_28 = 28;
constexpr int SKILL_29 = 29;
constexpr int SKILL_MAGIC = 30;
constexpr int SKILL_MEDICINE = 31;
constexpr int SKILL_COOKING = 32;
constexpr int SKILL_THIEVERY = 33;
constexpr int SKILL_NEGOTIATION = 34;
constexpr int SKILL_35 = 35;
constexpr int SKILL_GATHERING = 37;
constexpr int SKILL_MINING = 38;

// Growth types (ten-thousands pair of CharacterRecord.job).
constexpr int GROWTH_NORMAL = 0;
constexpr int GROWTH_HEAVY_WARRIOR = 1;
constexpr int GROWTH_SORCERER = 2;
constexpr int GROWTH_COMMANDER = 3;
constexpr int GROWTH_POLITICIAN = 4;
constexpr int GROWTH_ALL_ROUND = 5;
constexpr int GROWTH_LIGHT_WARRIOR = 6;
constexpr int GROWTH_MAGIC_WARRIOR = 7;
constexpr int GROWTH_MERCHANT = 8;
constexpr int GROWTH_CRAFTSMAN = 9;
constexpr int GROWTH_GATHERER = 10;
constexpr int GROWTH_PRIEST = 11;
constexpr int GROWTH_THIEF = 12;

// Attribute numbers of the growth points (attribute_points[stat]).
constexpr int STAT_STR = 0;
constexpr int STAT_VIT = 1;
constexpr int STAT_DEX = 2;
constexpr int STAT_AGI = 3;
constexpr int STAT_MAG = 4;
constexpr int STAT_CHA = 5;
constexpr int STAT_INT = 6;
constexpr int STAT_COM = 7;
constexpr int STAT_HP = 8;
constexpr int STAT_MP = 9;
constexpr int STAT_ST = 10;
constexpr int STAT_AP = 11;
constexpr int STAT_COUNT = 12;

// ---------------------------------------------------------------- derived stats
// 72 ints; never saved, rebuilt from the other tables.
struct CharacterStatsRecord {
    int current_hp;    // 0
    int max_hp;        // 1
    int current_mp;    // 2
    int max_mp;        // 3
    int current_st;    // 4
    int max_st;        // 5
    int str;           // 6
    int vit;           // 7
    int dex;           // 8
    int agi;           // 9
    int mag;           // 10
    int cha;           // 11
    int current_ap;    // 12
    int max_ap;        // 13
    int intelligence;  // 14 (Int)
    int com;           // 15
    int reserved16[2];
    int elements[6];  // 18 .. 23: power % x 1000000 + resistance % x 1000
    int reserved24[4];
    int post_counts;      // 28
    int magic_attack;     // 29
    int resistances[14];  // 30 .. 43: all statuses, then one kind each (int 29 + code)
    int battle_value;     // 44
    int reserved45[2];
    int route_values[2];    // 47, 48
    int best_weapon_skill;  // 49
    int combat_stance;      // 50
    int near_arts;          // 51
    int far_arts;           // 52
    int art_school;         // 53
    int reserved54;
    int art_kind_flags[2];  // 55, 56
    int blocked_steps;      // 57
    int step_hold_cell;     // 58
    int bed;                // 59: g_map_objects row
    int countdown;          // 60
    int last_left_cell;     // 61
    int return_steps;       // 62
    int reserved63[3];
    int ai_state;       // 66
    int countdowns;     // 67
    int items_changed;  // 68: the part from the ten-thousands up requests a compaction
    int reserved69[3];

    int& operator[](int i) { return reinterpret_cast<int*>(this)[i]; }
    const int& operator[](int i) const { return reinterpret_cast<const int*>(this)[i]; }
};
static_assert(sizeof(CharacterStatsRecord) == 288);
static_assert(offsetof(CharacterStatsRecord, post_counts) == 28 * 4);
static_assert(offsetof(CharacterStatsRecord, bed) == 59 * 4);
static_assert(offsetof(CharacterStatsRecord, blocked_steps) == 57 * 4);
static_assert(offsetof(CharacterStatsRecord, return_steps) == 62 * 4);
static_assert(offsetof(CharacterStatsRecord, ai_state) == 66 * 4);
static_assert(offsetof(CharacterStatsRecord, countdowns) == 67 * 4);
static_assert(offsetof(CharacterStatsRecord, items_changed) == 68 * 4);

// The number of running tasks a character has given: the ten-thousands pair (0 .. 99) of
// `countdowns`.
inline int running_tasks_given(const CharacterStatsRecord& s) { return ten_thousands_pair(s.countdowns); }
inline void set_running_tasks_given(CharacterStatsRecord& s, int count) {
    s.countdowns = set_ten_thousands_pair(s.countdowns, count < 0 ? 0 : (count > 99 ? 99 : count));
}

// ---------------------------------------------------------------- item lists
// 242 ints; never saved, rebuilt from g_items.
constexpr int OWN_ITEM_SLOTS = 30;
constexpr int SHARED_BAG_SLOTS = 100;
constexpr int SHOP_STOCK_SLOTS = 100;
struct CharacterItemsRecord {
    int own[OWN_ITEM_SLOTS];           // 0 .. 29
    int shared_bag[SHARED_BAG_SLOTS];  // 30 .. 129
    int shop_stock[SHOP_STOCK_SLOTS];  // 130 .. 229
    int own_count;                     // 230
    int bag_count;                     // 231
    int stock_count;                   // 232
    int food_stock;                    // 233
    int medical_stock;                 // 234
    int reserved235;
    int chest_object;  // 236: g_map_objects row
    int reserved237[5];

    int& operator[](int i) { return reinterpret_cast<int*>(this)[i]; }
    const int& operator[](int i) const { return reinterpret_cast<const int*>(this)[i]; }
};
static_assert(sizeof(CharacterItemsRecord) == 968);
static_assert(offsetof(CharacterItemsRecord, own_count) == 230 * 4);
static_assert(offsetof(CharacterItemsRecord, chest_object) == 236 * 4);

// ---------------------------------------------------------------- parties
// 27 ints; cdata13.dat. The row of a character describes the party it leads.
constexpr int PARTY_SLOTS = 10;
struct PartyRecord {
    int members[PARTY_SLOTS];  // 0 .. 9
    int count;                 // 10
    int reserved11[16];

    int& operator[](int i) { return reinterpret_cast<int*>(this)[i]; }
    const int& operator[](int i) const { return reinterpret_cast<const int*>(this)[i]; }
};
static_assert(sizeof(PartyRecord) == 108);

// ---------------------------------------------------------------- origins
// 72 ints; cdata14.dat. The character as it was made.
struct CharacterOriginRecord {
    int level_job;       // 0: level x 1000000 + editor-made flag x 10000 + job x 100
    int base_hp;         // 1
    int base_mp;         // 2
    int base_st;         // 3
    int base_ap;         // 4
    int str_vit_dex;     // 5
    int agi_mag_cha;     // 6
    int int_com;         // 7
    int potential;       // 8
    int home;            // 9
    int reserved10[11];  // 10 .. 20
    int growth[49];      // 21 .. 69: growth ints 1 .. 49 as made
    // Ints 70 and 71 carry the road a walker on the world's roads is following (stats ints 47
    // and 48) across a save, as the character record carries the other live counters.
    int saved_road_position;  // 70
    int saved_road_goal;      // 71

    int& operator[](int i) { return reinterpret_cast<int*>(this)[i]; }
    const int& operator[](int i) const { return reinterpret_cast<const int*>(this)[i]; }
};
static_assert(sizeof(CharacterOriginRecord) == 288);
static_assert(offsetof(CharacterOriginRecord, growth) == 21 * 4);
static_assert(offsetof(CharacterOriginRecord, saved_road_position) == 70 * 4);

// ---------------------------------------------------------------- followers
// 24 ints; never saved, rebuilt from g_soldier_units. The soldier units a
// party leader carries.
constexpr int FOLLOWER_SLOTS = 20;
struct FollowerListRecord {
    int units[FOLLOWER_SLOTS];  // 0 .. 19: g_soldier_units rows, 0 empty
    int count;                  // 20
    int reserved21[3];

    int& operator[](int i) { return reinterpret_cast<int*>(this)[i]; }
    const int& operator[](int i) const { return reinterpret_cast<const int*>(this)[i]; }
};
static_assert(sizeof(FollowerListRecord) == 96);
static_assert(offsetof(FollowerListRecord, count) == 20 * 4);

// ---------------------------------------------------------------- relations
// g_relations[a][b] is a's view of b: affinity x 1000000 + state x 1000 + kin.
constexpr int AFFINITY_NEUTRAL = 500;
constexpr int FORCE_STATE_NEUTRAL = 0;
constexpr int FORCE_STATE_ALLIED = 1;
constexpr int FORCE_STATE_WAR = 2;
constexpr int KIN_NONE = 0;
constexpr int KIN_PARENT = 1;
constexpr int KIN_CHILD = 2;
constexpr int KIN_ELDER_SIBLING = 3;
constexpr int KIN_YOUNGER_SIBLING = 4;
constexpr int KIN_PAIR = 5;
constexpr int KIN_RELATIVE = 6;
// The three groups of a relation cell.
constexpr int relation_affinity(int cell) { return cell / 1000000; }
constexpr int relation_state(int cell) { return cell / 1000 % 1000; }
constexpr int relation_kin(int cell) { return cell % 1000; }
constexpr int make_relation_cell(int affinity, int state, int kin) {
    return affinity * 1000000 + state * 1000 + kin;
}

// ---------------------------------------------------------------- row sizes
constexpr int SPRITE_COLOUR_INTS = 16;    // ints 0 .. 13 used
constexpr int TRAIT_SLOT_INTS = 22;       // trait ids in 0 .. 19
constexpr int CHARACTER_LINE_COUNT = 92;  // lines 0 .. 89 used
constexpr int CHARACTER_LINE_BYTES = 64;
constexpr int ART_CHAIN_INTS = 100;     // 10 records of 10 ints
constexpr int SPRITE_HANDLE_INTS = 25;  // 23 frame handles

// ---------------------------------------------------------------- the tables
extern CharacterRecord g_characters[CHARACTER_ROWS];
extern char g_character_names[CHARACTER_ROWS][NAME_BYTES];
extern char g_force_names[CHARACTER_ROWS][NAME_BYTES];
extern int g_sprite_colours[CHARACTER_ROWS][SPRITE_COLOUR_INTS];
extern int g_traits[CHARACTER_ROWS][TRAIT_SLOT_INTS];
extern CharacterGrowthRecord g_character_growth[CHARACTER_ROWS];
extern int g_line_faces[CHARACTER_ROWS][CHARACTER_LINE_COUNT];
extern char g_character_lines[CHARACTER_ROWS][CHARACTER_LINE_COUNT][CHARACTER_LINE_BYTES];
extern int g_art_chains[CHARACTER_ROWS][ART_CHAIN_INTS];
extern int g_relations[CHARACTER_ROWS][CHARACTER_ROWS];
extern PartyRecord g_parties[CHARACTER_ROWS];
extern CharacterOriginRecord g_character_origins[CHARACTER_ROWS];
extern CharacterStatsRecord g_character_stats[CHARACTER_ROWS];
extern CharacterItemsRecord g_character_items[CHARACTER_ROWS];
extern FollowerListRecord g_followers[CHARACTER_ROWS];
extern int g_character_sprites[CHARACTER_ROWS][SPRITE_HANDLE_INTS];
extern int g_sprites_loaded[CHARACTER_ROWS];

// True for a row index inside the per-character tables (0 .. 3001).
inline bool is_character_row(int c) { return c >= 0 && c < CHARACTER_ROWS; }
// True for an id that names a character (1 .. 2999).
inline bool is_character_id(int c) { return c >= 1 && c <= CHARACTER_LAST; }
