/*
 * Keeps the matrix of pairwise relations, the reputation values of characters and the kin codes of
 * a new world, and brings defeated characters home. Affinity, state and kin share one packed cell,
 * so the writers here rebuild a cell with one group replaced, and an affinity change leaves [a][b]
 * and [b][a] with the same value. Reputation runs from grade through percentage and table to a
 * clamped change, with a share going up to the master. The family set-up depends on its order: kin
 * digits are cleared, parents and spouses are linked, and siblings are written last, because later
 * codes overwrite earlier ones.
 */
#include "characters/relations.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "characters/character_tables.h"
#include "characters/derived_stats.h"
#include "characters/map_actors.h"
#include "characters/trait_queries.h"
#include "field/scene/entering.h"
#include "shell/message_log.h"
#include "shell/run_state.h"
#include "state/characters.h"
#include "state/digits.h"
#include "state/field.h"
#include "state/location_code.h"
#include "state/map_objects.h"

namespace {

constexpr int RELATION_GROUP_MAX = 999;
constexpr int AFFINITY_MAX = 999;
constexpr int TRAIT_CHARMING = 78;
constexpr int TRAIT_OFF_PUTTING = 179;
constexpr int CHARM_WEIGHT_MIN = 10;
constexpr int CHARM_WEIGHT_MAX = 500;
constexpr int LOG_LINE_BYTES = 128;
constexpr int INJURY_AFTER_DEFEAT = 99;
constexpr int BED_SUBTYPE = 18;  // fixture subtype of a bed

// Takes 64 bits so that a sum or an out-of-range value is bounded before it is narrowed to int.
int clamp_group(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, 0, RELATION_GROUP_MAX)); }

// A cell with one group replaced; the groups are kept within 0 .. 999.
int cell_with(int cell, int field, int value) {
    // All three groups are clamped, not only the replaced one, so no group can spill into its
    // neighbour's digits. The array order matches the RELATION_FIELD_* numbers, which is why
    // `field` can index it; it must be 0 .. 2.
    int groups[3] = {clamp_group(relation_affinity(cell)), clamp_group(relation_state(cell)),
                     clamp_group(relation_kin(cell))};
    groups[field] = clamp_group(value);
    return make_relation_cell(groups[0], groups[1], groups[2]);
}

// Each cell is rebuilt from its own old value, so the two directions may still differ in state and
// kin afterwards.
void write_affinity_both(int a, int b, int affinity) {
    g_relations[b][a] = cell_with(g_relations[b][a], RELATION_FIELD_AFFINITY, affinity);
    g_relations[a][b] = cell_with(g_relations[a][b], RELATION_FIELD_AFFINITY, affinity);
}

// Share in percent of an affinity change at the current affinity.
int affinity_band_share(int current) {
    // The share is largest in the middle and falls towards both ends: a delta of 20 counts as 20
    // at affinity 500, 15 at 350 and 5 at 50 or 850.
    if (current < 100) return 25;
    if (current < 300) return 50;
    if (current < 400) return 75;
    if (current < 600) return 100;
    if (current < 700) return 75;
    if (current < 800) return 50;
    return 25;
}

int rank_of(int c) { return millions_part(g_characters[c].rank); }

// ---------------------------------------------------------------- reputation tables

void merit_changes(int grade, int achiev, int& achiev_change, int& infl_change) {
    // Grades index GAINS directly and LOSSES from -1 downwards. A grade outside -5 .. 10 leaves
    // both changes at 0.
    struct Row {
        int achiev, infl;
    };
    static constexpr Row GAINS[11] = {{0, 0},   {1, 0},    {8, 0},     {20, 5},    {35, 10},   {50, 25},
                                      {70, 35}, {100, 50}, {200, 100}, {500, 200}, {1000, 500}};
    static constexpr Row LOSSES[5] = {{-25, -50}, {-50, -100}, {-150, -200}, {-500, -800}, {0, -9999}};
    achiev_change = 0;
    infl_change = 0;
    if (grade >= 1 && grade <= 10) {
        achiev_change = GAINS[grade].achiev;
        infl_change = GAINS[grade].infl;
    } else if (grade <= -1 && grade >= -5) {
        achiev_change = LOSSES[-grade - 1].achiev;
        infl_change = LOSSES[-grade - 1].infl;
        // The worst grade takes half of the current Achiev, so the 0 in its table row is only a
        // placeholder: 1001 gives -500. Its Infl loss of 9999 empties any value once the caller
        // clamps.
        if (grade == -5) achiev_change = -(achiev / 2);
    }
}

int fame_change(int grade) {
    static constexpr int GAINS[11] = {0, 1, 3, 5, 10, 15, 25, 40, 60, 100, 250};
    // Entry 0 is padding, so that -grade can be the index.
    static constexpr int LOSSES[7] = {0, -5, -20, -50, -100, -250, -500};
    if (grade >= 1 && grade <= 10) return GAINS[grade];
    if (grade <= -1 && grade >= -6) return LOSSES[-grade];
    return 0;
}

int evil_change(int grade) {
    // Evil has no loss table: a negative grade gives 0, so a deed can only raise it or leave it.
    static constexpr int GAINS[11] = {0, 5, 10, 20, 30, 50, 70, 100, 250, 500, 1000};
    return (grade >= 1 && grade <= 10) ? GAINS[grade] : 0;
}

int scale_grade(int grade, int percent) {
    // Division truncates towards zero, so small grades can vanish: 3 at 70 % becomes 2, and 1 at
    // 70 % becomes 0.
    return static_cast<int>(static_cast<int64_t>(grade) * percent / 100);
}

// Appends label + |change| + verb to a log line.
void append_segment(char* line, const char* label, int change, const char* verb) {
    // Writes after the text already in the line, which must be terminated; a segment that does not
    // fit is cut at the end of the buffer.
    size_t used = std::strlen(line);
    std::snprintf(line + used, LOG_LINE_BYTES - used, "%s%d%s", label, std::abs(change), verb);
}

// ---------------------------------------------------------------- family groups
//
// link_relatives visits, for every pair it joins, every other character in id
// order and joins him to the other side when he is related to one side only.
// It is run as an explicit work list of frames, which gives the same codes
// as the nested calls without their depth. While the family set-up runs, a
// bit matrix of the pairs that have a kin code lets a frame jump straight to
// the next character related to either side; elsewhere every character is
// looked at.

constexpr int KIN_BIT_WORDS = (CHARACTER_LAST + 1 + 63) / 64;

// One bit per ordered pair. Bits are only ever added, so an instance has to start from a matrix
// without kin codes and be passed to every kin write made while it is in use.
struct KinBits {
    std::vector<uint64_t> words;  // row r at r x KIN_BIT_WORDS
    KinBits() : words(static_cast<size_t>(CHARACTER_LAST + 1) * KIN_BIT_WORDS, 0) {}
    void set(int r, int c) {
        words[static_cast<size_t>(r) * KIN_BIT_WORDS + c / 64] |= uint64_t{1} << (c % 64);
    }
    // The first id >= from related to a or b; CHARACTER_LAST + 1 when none.
    int next(int a, int b, int from) const {
        // A frame that has handled the last character asks from one past the end, which could
        // index beyond the row.
        if (from > CHARACTER_LAST) return CHARACTER_LAST + 1;
        const uint64_t* ra = &words[static_cast<size_t>(a) * KIN_BIT_WORDS];
        const uint64_t* rb = &words[static_cast<size_t>(b) * KIN_BIT_WORDS];
        int w = from / 64;
        // The first word is masked so that ids below `from` are not found again: from = 70 starts
        // in word 1 and drops its lowest 6 bits, ids 64 .. 69.
        uint64_t bits = (ra[w] | rb[w]) & (~uint64_t{0} << (from % 64));
        while (true) {
            // The zero test must come first, since __builtin_ctzll has no defined result for 0.
            if (bits != 0) return std::min(w * 64 + __builtin_ctzll(bits), CHARACTER_LAST + 1);
            if (++w >= KIN_BIT_WORDS) return CHARACTER_LAST + 1;
            bits = ra[w] | rb[w];
        }
    }
};

int kin_of(int r, int c) { return relation_kin(g_relations[r][c]); }

// Writes kin codes into [a][b] and [b][a], keeping affinity and state.
void set_kin_pair(int a, int b, int kin_ab, int kin_ba, KinBits* bits) {
    // The codes may differ by direction: kin_ab is what b is to a, kin_ba what a is to b.
    g_relations[a][b] = cell_with(g_relations[a][b], RELATION_FIELD_KIN, kin_ab);
    g_relations[b][a] = cell_with(g_relations[b][a], RELATION_FIELD_KIN, kin_ba);
    if (bits != nullptr) {
        bits->set(a, b);
        bits->set(b, a);
    }
}

// Stands for one suspended nested call. Each i gets two tests, and `second` records which one
// comes next when the frame resumes after a child frame has finished.
struct LinkFrame {
    int a, b;
    int i;        // the character looked at next
    bool second;  // the first test of i is done
};

// Joins a and b, then works depth first: each newly joined pair gets its own frame, which runs to
// its end before the frame below goes on. It ends because a frame is pushed only when a cell
// without a kin code has just been given one.
void link_relatives_with(int a, int b, KinBits* bits) {
    if (!is_character_id(a) || !is_character_id(b)) return;
    // Shared by all calls to keep its memory between them, so this function must not be entered
    // again while it is running.
    static std::vector<LinkFrame> stack;
    stack.clear();
    // Overwrites any closer code the pair already had, so callers that want parent or spouse codes
    // must write them after this call.
    set_kin_pair(a, b, KIN_RELATIVE, KIN_RELATIVE, bits);
    stack.push_back({a, b, 1, false});
    while (!stack.empty()) {
        LinkFrame& f = stack.back();
        // Jumping happens only before the first test. A frame resuming for its second test must
        // stay on the same i. Skipped characters are related to neither side and would fail both
        // tests anyway.
        if (!f.second && bits != nullptr) f.i = bits->next(f.a, f.b, f.i);
        const int i = f.i;
        if (i > CHARACTER_LAST) {
            stack.pop_back();
            continue;
        }
        // Besides the pair itself, rows with age_sex of 0 or less are passed over, so they never
        // carry a relation further.
        if (i == f.a || i == f.b || g_characters[i].age_sex <= 0) {
            f.i = i + 1;
            continue;
        }
        // The pair is copied because push_back may move the stack's storage and leave f dangling.
        const int fa = f.a, fb = f.b;
        if (!f.second) {
            // Set before the push, so that the frame continues with the second test of this i once
            // the child frame is done.
            f.second = true;
            if (kin_of(i, fb) == 0 && kin_of(i, fa) > 0) {
                set_kin_pair(i, fb, KIN_RELATIVE, KIN_RELATIVE, bits);
                stack.push_back({i, fb, 1, false});  // f is not used after this
                continue;
            }
        }
        // The frame is moved on to the next i before the second test, since f can't be touched
        // after a push.
        f.second = false;
        f.i = i + 1;
        // The cells are read afresh here, because the child frame of the first test may have
        // joined i to more characters in the meantime.
        if (kin_of(i, fa) == 0 && kin_of(i, fb) > 0) {
            set_kin_pair(i, fa, KIN_RELATIVE, KIN_RELATIVE, bits);
            stack.push_back({i, fa, 1, false});
        }
    }
}

// A parent or spouse id read from a character field: 0 unless it names a character.
int named_id(int id) { return is_character_id(id) ? id : 0; }

// Where a character wakes up in his bed: the bed's cell, or the cell below a
// bed fixture when the map has a row there.
int bed_wake_location(const MapObjectRecord& bed) {
    // Only a fixture of the bed subtype shifts the wake-up cell; any other object gives its own
    // location. Adding one map width moves the cell one row down, and a bed in the bottom row
    // keeps its own cell.
    int location = bed.location;
    if (map_object_class(bed) != MAP_OBJECT_FIXTURE || map_object_subtype(bed) != BED_SUBTYPE)
        return location;
    int map = 0, kind = 0, cell = 0;
    decode_location(location, map, kind, cell);
    if (kind == MAP_KIND_AREA && cell >= 0 && cell + AREA_MAP_WIDTH < AREA_MAP_CELLS)
        return location + AREA_MAP_WIDTH;
    if (kind == MAP_KIND_INTERIOR && cell >= 0 && cell + INTERIOR_MAP_WIDTH < INTERIOR_MAP_CELLS)
        return location + INTERIOR_MAP_WIDTH;
    return location;
}

}  // namespace

// ---------------------------------------------------------------- affinity

int get_affinity(int from, int to) {
    // The neutral value is returned without reading the matrix, so callers can't tell it from a
    // stored 500.
    if (!is_character_id(from) || !is_character_id(to)) return AFFINITY_NEUTRAL;
    if (g_characters[from].kind != CHARACTER_KIND_PERSON || g_characters[to].kind != CHARACTER_KIND_PERSON)
        return AFFINITY_NEUTRAL;
    return relation_affinity(g_relations[from][to]);
}

void add_affinity(int a, int b, int delta) {
    if (!is_character_id(a) || !is_character_id(b)) return;
    // The sum starts from [b][a] alone; whatever [a][b] held before is replaced by the result.
    int64_t v = static_cast<int64_t>(relation_affinity(g_relations[b][a])) + delta;
    write_affinity_both(a, b, clamp_group(v));
}

// Example: delta 20 at affinity 350 is scaled by 75 % to 15 and gives 365, which is then bounded
// to lo .. hi.
void change_affinity(int delta, int a, int b, int lo, int hi) {
    if (!is_character_id(a) || !is_character_id(b)) return;
    const int current = get_affinity(b, a);
    int64_t scaled = static_cast<int64_t>(delta) * affinity_band_share(current) / 100;
    // A change scaled to nothing stops here, before the bounds and the step off neutral: delta 3
    // at affinity 50 is 75 / 100 = 0 and writes nothing.
    if (scaled == 0) return;
    // Near both ends progress is one point at a time: at 900 or more a rise counts as at most 1,
    // and below 100 a fall as at most 1.
    if (current >= 900 && scaled > 1) scaled = 1;
    if (current < 100 && scaled < -1) scaled = -1;
    add_affinity(a, b, static_cast<int>(std::clamp<int64_t>(scaled, -AFFINITY_MAX, AFFINITY_MAX)));
    int after = get_affinity(b, a);
    if (after < lo) after = lo;
    if (after > hi) after = hi;
    // A relation that has changed never reads as never met.
    if (after == AFFINITY_NEUTRAL) after = delta > 0 ? AFFINITY_NEUTRAL + 1 : AFFINITY_NEUTRAL - 1;
    write_affinity_both(a, b, after);
}

void raise_affinity_by_charm(int character, int other, int amount) {
    if (!is_character_id(character) || !is_character_id(other)) return;
    // Example: cha 50 gives 200, and a personality difference of 30 lowers it to 170. An amount of
    // 5 then yields 170 x 5 / 100 = 8 before the band scaling of change_affinity.
    int64_t weight = static_cast<int64_t>(g_character_stats[character].cha) * 3 + 50;
    if (find_trait(character, TRAIT_CHARMING) != -1) weight += 12;
    if (find_trait(character, TRAIT_OFF_PUTTING) != -1) weight -= 10;
    int karma = millions_part(g_characters[character].personality);
    int other_karma = millions_part(g_characters[other].personality);
    weight -= std::abs(static_cast<int64_t>(karma) - other_karma);
    weight = std::clamp<int64_t>(weight, CHARM_WEIGHT_MIN, CHARM_WEIGHT_MAX);
    // A gain below 1 is dropped, so a zero or negative amount has no effect.
    int64_t gain = weight * amount / 100;
    if (gain >= 1)
        change_affinity(static_cast<int>(std::min<int64_t>(gain, 100000)), other, character, 0, AFFINITY_MAX);
}

void set_relation_subfield(int a, int b, int field, int value) {
    if (!is_character_id(a) || !is_character_id(b)) return;
    if (field < RELATION_FIELD_AFFINITY || field > RELATION_FIELD_KIN) return;
    // Both directions get the same value, so one-sided codes such as parent and child can't be
    // written this way.
    g_relations[b][a] = cell_with(g_relations[b][a], field, value);
    g_relations[a][b] = cell_with(g_relations[a][b], field, value);
}

// ---------------------------------------------------------------- reputation

void change_reputation(int c, int fame_grade, int evil_grade, int merit_grade, int type) {
    // Scales the grades by type, looks up the changes, passes a share to the master, applies and
    // clamps the values, and tells the player. Example: fame grade 10 under a master below king
    // becomes 7, worth 40 Fame; the master receives grade 7 x 30 / 100 = 2, worth 3.
    if (!is_character_id(c)) return;
    CharacterRecord& r = g_characters[c];
    const int master = named_id(r.superiors / 10000);

    int percent = 100;
    if (type == REPUTATION_OWN) {
        // A character without a master, or whose master ranks king or higher, keeps the full
        // grade.
        if (master > 0 && rank_of(master) < RANK_KING) percent = 70;
    } else if (type == REPUTATION_HALF) {
        percent = 50;
    } else if (type == REPUTATION_MASTER) {
        percent = 30;
    }
    int fame = scale_grade(fame_grade, percent);
    int evil = scale_grade(evil_grade, percent);
    int merit = scale_grade(merit_grade, percent);
    // Small grades are kept alive.
    if (merit_grade > 0 && merit < 1) merit = 1;
    // Truncation would turn a merit grade of -1 at 70 % into 0, so the smallest loss is restored.
    if (merit_grade < 0 && merit >= 0) merit = -1;
    if (fame_grade > 0 && fame < 1) fame = 1;
    if (evil_grade > 0 && evil < 1) evil = 1;

    // Current values, 0 .. 9999 each (Achiev, Infl, Fame, Evil).
    int value[4] = {r.merit_influence / 10000, r.merit_influence % 10000, r.fame_evil / 10000,
                    r.fame_evil % 10000};
    // Clamped before use so that a value outside the range can't carry into the other half when
    // the pair is packed again.
    for (int& v : value) v = std::clamp(v, 0, REPUTATION_MAX);

    int change[4] = {0, 0, 0, 0};
    const int rank = rank_of(c);
    // Other ranks gain and lose no Achiev or Infl; Fame and Evil below change for every rank.
    if (rank >= RANK_PRIVATE && rank <= RANK_DUKE) merit_changes(merit, value[0], change[0], change[1]);
    change[2] = fame_change(fame);
    change[3] = evil_change(evil);

    // The master earns 30 % of the already scaled grades, silently.
    if (type == REPUTATION_OWN && master > 0) change_reputation(master, fame, evil, merit, REPUTATION_MASTER);

    // Also holds when the player is the master receiving a share, since only the id is compared.
    const bool doubled = g_developer_switches[DEV_SWITCH_DOUBLE_REPUTATION] == 1 && c == g_player;
    int applied[4];
    for (int k = 0; k < 4; ++k) {
        int64_t v = static_cast<int64_t>(value[k]) + (doubled ? 2 * change[k] : change[k]);
        int after = static_cast<int>(std::clamp<int64_t>(v, 0, REPUTATION_MAX));
        // Records the change after clamping, so the log shows what was really gained: Fame 9990
        // plus 60 ends at 9999 and is told as 9.
        applied[k] = after - value[k];
        value[k] = after;
    }
    r.merit_influence = value[0] * 10000 + value[1];
    r.fame_evil = value[2] * 10000 + value[3];

    // The player is told what each value really did.
    const bool any = applied[0] != 0 || applied[1] != 0 || applied[2] != 0 || applied[3] != 0;
    if (c == g_player && type != REPUTATION_MASTER && any) {
        char good[LOG_LINE_BYTES] = "";
        // An Achiev gain of exactly 1, as merit grade 1 gives, is not told, unlike a gain of 1 in
        // the other values.
        if (applied[0] > 1) append_segment(good, "Achievが", applied[0], "上昇した。");
        if (applied[1] > 0) append_segment(good, "Inflが", applied[1], "上昇した。");
        if (applied[2] > 0) append_segment(good, "Fameが", applied[2], "上昇した。");
        if (good[0] != '\0') add_log_message(LOG_KIND_GAIN, good);
        char bad[LOG_LINE_BYTES] = "";
        if (applied[0] < 0) append_segment(bad, "Achievが", applied[0], "低下した。");
        if (applied[1] < 0) append_segment(bad, "Inflが", applied[1], "低下した。");
        if (applied[2] < 0) append_segment(bad, "Fameが", applied[2], "低下した。");
        if (applied[3] > 0) append_segment(bad, "Evilが", applied[3], "上昇した。");
        if (bad[0] != '\0') add_log_message(LOG_KIND_FAILURE, bad);
    }
    clamp_current_stats(c);
}

void set_achiev_by_rank(int c) {
    if (!is_character_id(c)) return;
    const int rank = rank_of(c);
    // Ranks below 0 are left alone, and ranks from RANK_DUKE up take the maximum, so the table is
    // read only for the ranks between.
    if (rank < 0) return;
    static constexpr int ACHIEV_BY_RANK[9] = {0, 0, 250, 500, 1000, 2000, 3250, 6000, 9999};
    int achiev = rank >= RANK_DUKE ? REPUTATION_MAX : ACHIEV_BY_RANK[rank];
    CharacterRecord& r = g_characters[c];
    int infl = std::clamp(r.merit_influence % 10000, 0, REPUTATION_MAX);
    r.merit_influence = achiev * 10000 + infl;
}

// ---------------------------------------------------------------- kinship

void link_relatives(int a, int b) { link_relatives_with(a, b, nullptr); }

void build_family_relations() {
    // Every kin digit goes; affinity and state stay.
    for (int r = 0; r <= CHARACTER_LAST; ++r)
        for (int c = 0; c <= CHARACTER_LAST; ++c) g_relations[r][c] -= relation_kin(g_relations[r][c]);

    // Created empty after the clearing above, so it matches the matrix; the writes of the parent
    // and spouse pass keep it in step.
    KinBits bits;
    for (int j = 1; j <= CHARACTER_LAST; ++j) {
        const CharacterRecord& r = g_characters[j];
        if (r.parents > 0) {
            for (int p : {named_id(r.parents / 10000), named_id(r.parents % 10000)}) {
                if (p == 0) continue;
                link_relatives_with(j, p, &bits);
                // Must follow the linking, which has just marked the pair as plain relatives. Cell
                // [j][p] says that p is the parent, and [p][j] that j is the child.
                set_kin_pair(j, p, KIN_PARENT, KIN_CHILD, &bits);
            }
        }
        if (r.spouses > 0) {
            int spouse = named_id(r.spouses / 10000);
            int partner = named_id(r.spouses % 10000);
            if (spouse != 0) {
                link_relatives_with(j, spouse, &bits);
                // The first id of the field gets the pair code; the second, linked below, stays a
                // relative.
                set_kin_pair(j, spouse, KIN_PAIR, KIN_PAIR, &bits);
            }
            if (partner != 0) link_relatives_with(j, partner, &bits);
        }
    }

    // Siblings: two characters who share a parent.
    static int first_parent[CHARACTER_LAST + 1];
    static int second_parent[CHARACTER_LAST + 1];
    static int age[CHARACTER_LAST + 1];
    for (int k = 1; k <= CHARACTER_LAST; ++k) {
        const CharacterRecord& r = g_characters[k];
        // Rows with age_sex of 0 or less get age -1 and no parents, which keeps them out of the
        // sibling pass.
        bool alive = r.age_sex > 0;
        first_parent[k] = alive && r.parents > 0 ? named_id(r.parents / 10000) : 0;
        second_parent[k] = alive && r.parents > 0 ? named_id(r.parents % 10000) : 0;
        age[k] = alive ? millions_part(r.age_sex) : -1;
    }
    for (int k = 1; k < CHARACTER_LAST; ++k) {
        const int p1 = first_parent[k], p2 = second_parent[k];
        if (age[k] < 0 || (p1 == 0 && p2 == 0)) continue;
        for (int l = k + 1; l <= CHARACTER_LAST; ++l) {
            if (age[l] < 0) continue;
            const int q1 = first_parent[l], q2 = second_parent[l];
            // One common parent is enough, in either position. The tests for > 0 stop two missing
            // parents from counting as a match.
            bool shared = (p1 > 0 && (p1 == q1 || p1 == q2)) || (p2 > 0 && (p2 == q1 || p2 == q2));
            if (!shared) continue;
            // Cell [k][l] tells what l is to k: ages 30 and 25 make l the younger sibling. At
            // equal ages the lower id counts as the elder.
            if (age[k] >= age[l])
                set_kin_pair(k, l, KIN_YOUNGER_SIBLING, KIN_ELDER_SIBLING, nullptr);
            else
                set_kin_pair(k, l, KIN_ELDER_SIBLING, KIN_YOUNGER_SIBLING, nullptr);
        }
    }
}

// ---------------------------------------------------------------- defeat

void send_home_after_defeat(int c, int keep_stats) {
    if (!is_character_id(c)) return;
    CharacterRecord& r = g_characters[c];
    if (keep_stats != 1) {
        CharacterStatsRecord& s = g_character_stats[c];
        // Integer division: a maximum below 10 leaves 0.
        s.current_hp = s.max_hp / 10;
        s.current_mp = s.max_mp / 10;
        s.current_st = s.max_st / 10;
        set_character_status(c, STATUS_INJURY, INJURY_AFTER_DEFEAT);
    }
    // Only a character who leads his own party is moved; a member stays where his party is.
    if (r.party == c) {
        int destination = r.home;
        const int bed = g_character_stats[c].bed;
        // The bed replaces the home only while its row is in range and still in use, so a removed
        // bed falls back to the home.
        if (bed >= 1 && bed < MAP_OBJECT_ROWS && g_map_objects[bed].code != 0) {
            destination = bed_wake_location(g_map_objects[bed]);
            if (r.map_object > 0) set_character_facing(FACING_DOWN, c);
        }
        int map = 0, kind = 0, cell = 0;
        decode_location(destination, map, kind, cell);
        // A destination that decodes to no map leaves him where he is, though the counters below
        // are still cleared.
        if (map > 0) move_character_to(c, destination);
    }
    // Status counters 0 .. 26 are cleared; the injury and counters 28 .. 31 stay.
    for (int k = 0; k < 6; ++k) r.status[k] = 0;
    // Word 6 keeps its lowest two digits, the injury counter: 12345699 becomes 99. This is why
    // clearing after the injury was set does not undo it.
    r.status[6] %= 100;
    r.busy_countdown %= 1000000;
    // The injury and the cleared stat statuses change his attributes: computed again now, as a
    // load would compute them, not only once his condition next changes.
    compute_derived_stats(c, 1);
}
