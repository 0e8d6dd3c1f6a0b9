// Art scripts 168 to 190 and the dash combo 193 on a two-unit fixture: the schedules of the starts and timelines
// (table), the taunt's line, the sure strikes of 186, the slash swing of an axe and the
// projectiles of an area art that finds no target.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "battle_fixture.h"
#include "battle/battle_setup.h"
#include "battle/equipment_wear.h"
#include "battle_objects/art_script_frame.h"
#include "battle_objects/object_runtime.h"
#include "battle_objects/object_table.h"
#include "battle_objects/object_types_168_182.h"
#include "battle_objects/object_types_183_190.h"
#include "battle_objects/object_types_191_214.h"
#include "battle_objects/object_types_199_214.h"
#include "battle_objects/script_steps.h"
#include "items/item_tables.h"
#include "kit/core/kit_core.h"
#include "shell/text_buffers.h"
#include "speech/line_composer.h"
#include "state/battle.h"
#include "state/battle_objects.h"
#include "state/characters.h"
#include "state/items.h"

namespace {

using namespace art_test;

// A row of the item table lent to these tests: a test that needs a weapon fills it, and TearDown
// empties it again.
constexpr int AXE_ITEM = 700;

struct Call {
    int battle_frame, accuracy, bonus;
};
std::vector<Call> g_calls;
int g_battle_frame = 0;
// The result code that record reports. Tests set 2 for a miss or dodge and 4 for a parry after
// SetUp, which puts it back to 1.
int g_result = 1;

void record(int user, int, int slot, int, int) {
    const BattleUnitRecord* u = find_battle_unit(user);
    // Accuracy and bonus are read at the moment of the call, since scripts set them for single
    // resolutions: 186 raises the accuracy and 193 changes the bonus, and afterwards both are back
    // at their old values.
    g_calls.push_back({g_battle_frame, g_arts[u->character][slot].hit, u->power_adjust});
    std::memset(g_hit_results, 0, sizeof g_hit_results);
    g_hit_results[0].target = FOE;
    g_hit_results[0].result = g_result;
    g_hit_results[0].damage = 5;
}

// Two units on fixed cells and one art form a base that the tests adjust. SetUp serves as the
// reset between the cases of a loop too: it empties the calls, restores the art and installs
// record again where a test has put in its own resolver.
class ArtScripts168To190 : public BattleFixture {
  protected:
    void SetUp() override {
        BattleFixture::SetUp();
        battle().mode = BATTLE_MODE_SHOWN;
        put(SIDE0, 0, HERO, HERO_CELL).actor = HERO_ACTOR;
        put(SIDE1, 0, GOBLIN, TARGET_CELL).actor = GOBLIN_ACTOR;
        make_grounded_actor(HERO_ACTOR, USER, HERO_CELL);
        make_grounded_actor(GOBLIN_ACTOR, FOE, TARGET_CELL);
        ArtRecord& a = art();
        a.art_type = 1;
        a.action_frames = 20;
        a.hits = 3;
        a.hit = 80;
        a.area = 1002003;
        g_calls.clear();
        g_battle_frame = 0;
        g_result = 1;
        g_script_resolver = record;
        kit_clear_rand_queue();
    }
    void TearDown() override {
        // The resolver is a global pointer and g_items a global table, so both have to be put back
        // here or later tests would meet the made-up hits and the borrowed weapon.
        g_script_resolver = nullptr;
        kit_clear_rand_queue();
        g_items[AXE_ITEM] = ItemRecord{};
        note_item_row_freed(AXE_ITEM);
        BattleFixture::TearDown();
    }
    static ArtRecord& art() { return g_arts[HERO][SLOT]; }
    // With -1 the row runs one frame before its frame 0. A test that wants a certain frame at once
    // passes it, such as 5 for 198 or 40 for 206, and calls run_object.
    static int start(int type, int frame = -1) { return start_art_row(type, frame); }
    static void step() {
        run_object_layer(EFFECT_LAYER_LOGIC);
        for (int layer : {EFFECT_LAYER_UNDER, EFFECT_LAYER_ACTORS, EFFECT_LAYER_OVER, EFFECT_LAYER_NUMBERS,
                          EFFECT_LAYER_BANNERS, EFFECT_LAYER_TOP})
            run_object_layer(layer);
    }
    // Keeps play going after the start has ended, since projectiles, pillars and slashes are
    // script rows of their own. Vanish rows are not waited for.
    static bool scripts_alive() {
        for (int r = 1; r < BATTLE_OBJECT_ROWS; ++r)
            if (g_battle_objects[r].type >= 100 && g_battle_objects[r].type != OBJECT_TYPE_VANISH)
                return true;
        return false;
    }
    // Plays from battle frame -1 (the start's frame 0 is battle frame 0) until every script
    // has ended; the battle frame of the release (or -1) and, in *freed, of the row's end.
    static int play(int row, int type, int* freed, int limit = 12000) {
        int release = -1;
        for (g_battle_frame = -1; g_battle_frame < limit; ++g_battle_frame) {
            // Read before the step so that the end of the row is noticed in a single frame. *freed
            // is written then and at no other time, so callers preset it to -1 to recognise a
            // start that did not end.
            const bool alive = g_battle_objects[row].type == type;
            if (!alive && !scripts_alive()) break;
            step();
            if (release < 0 && unit(SIDE0, 0).action_done == 1) release = g_battle_frame;
            if (alive && g_battle_objects[row].type != type) *freed = g_battle_frame;
        }
        return release;
    }
    static std::vector<int> battle_frames() {
        std::vector<int> v;
        for (const Call& c : g_calls) v.push_back(c.battle_frame);
        return v;
    }
};

std::vector<int> frames_from(int first, int step, int count) {
    std::vector<int> v;
    for (int i = 0; i < count; ++i) v.push_back(first + step * i);
    return v;
}

TEST_F(ArtScripts168To190, StartsAndTimelinesResolveOnTheirSchedules) {
    // 181 follows the action's own interval, so its frames are computed and not written down. The
    // values hold for the whole table because SetUp gives the same 20 action frames in each case.
    const int c = interval_first_length(get_art_action_frames(USER, SLOT));
    const int d = interval_later_length(get_art_action_frames(USER, SLOT));
    // freed is the battle frame of the step that ends the start, so a script of n frames counted
    // from 0 ends at n - 1: 203 has 50 frames and is freed at 49.
    struct Case {
        const char* name;
        int type, hits;
        std::vector<int> resolves;
        int release, freed;  // battle frames; release -1: never
    };
    // 199, 201 and 213 are released with their last launch and end one frame after the last
    // contact: 201 launches at 20, 25 and 45, is released at 45, strikes last at 63 and is freed
    // at 64. Where a separate object resolves later, its delay is added to its launch: the pillars
    // of 204, made at 20, 36 and 51, resolve 27 frames on at 47, 63 and 78.
    const Case cases[] = {
        {"168: one resolution at frame 1, no release", 168, 3, {1}, -1, 19},
        {"198: one resolution at 5, no release", 198, 3, {5}, -1, 24},
        {"173: hit 0 at 14 (L 20), then 34, 44", 173, 3, {24, 34, 44}, 60, 68},
        {"175: the later columns resolve at their frame 0", 175, 3, {24, 34, 44}, 60, 68},
        {"177: 30, 40 ... after hit 0", 177, 3, {24, 30, 40}, 56, 64},
        {"179: at most 10 hits", 179, 12,
         [] {
             std::vector<int> v{24};
             // Counted from 0, hit i falls at 10 x i + 20, so 30 for the second and 110 for the
             // tenth; the last two of the twelve are dropped.
             for (int i = 1; i < 10; ++i) v.push_back(10 * i + 20);
             return v;
         }(),
         126, 134},
        {"181: on the action interval",
         181,
         3,
         {c - 1, c + d - 1, c + 2 * d - 1},
         c + d + d + 6,
         c + d + d + 14},
        {"183: once at 95", 183, 3, {95}, 120, 124},
        {"184: once at 105", 184, 3, {105}, 130, 134},
        {"185: h strikes, 61 ... 55 + 6h, ends at 5h + 75", 185, 3, {61, 67, 73}, 85, 89},
        {"185 with 10 hits", 185, 10, frames_from(61, 6, 10), 120, 124},
        {"186 with one hit: 64 only, ends at 120", 186, 1, {64}, 115, 119},
        {"186: 64, then 104, 110 ...", 186, 3, {64, 104, 110}, 127, 131},
        {"187: 50 (L 16), 66, 76", 187, 3, {65, 75, 85}, 92, 100},
        {"189: 50 (L 14), 64, 74", 189, 3, {63, 73, 83}, 90, 98},
        // A = 20 below (the fixture's action length).
        {"203: once at 30, 50 frames", 203, 3, {30}, -1, 49},
        {"206: once at 40, 60 frames", 206, 3, {40}, -1, 59},
        {"204: pillars at A, A + 16, A + 31 resolve at their 27; released at 9030, freed after 9040",
         204,
         3,
         {47, 63, 78},
         81,
         91},
        {"207: slashes at 25, 30, 41 resolve at their 7", 207, 3, {32, 37, 48}, 41, 49},
        {"207 with 10 hits: the last slash at 118",
         207,
         10,
         {32, 37, 48, 59, 70, 81, 92, 103, 114, 125},
         118,
         126},
        {"209: hops at 0 (L 12), 12, 22 (L 10)", 209, 3, {11, 21, 31}, 38, 46},
        {"211: dashes at 0 (L 20), 20, 38 (L 18)", 211, 3, {13, 31, 49}, 62, 70},
        {"199: throws at A, A + 10, A + 30 strike on contact", 199, 3, {46, 53, 72}, 50, 73},
        {"201: shots at A, A + 5, A + 25 strike on contact", 201, 3, {40, 43, 63}, 45, 64},
        {"213: shots at 5, 10, 21 strike on contact", 213, 3, {25, 28, 39}, 21, 40},
    };
    for (const Case& k : cases) {
        SetUp();
        art().hits = k.hits;
        const int row = start(k.type);
        int freed = -1;
        const int release = play(row, k.type, &freed);
        EXPECT_EQ(battle_frames(), k.resolves) << k.name;
        EXPECT_EQ(release, k.release) << k.name;
        EXPECT_EQ(freed, k.freed) << k.name;
    }
}

// Follows one 170 thrown by the 169 start. A frame of 13 after the step means that the
// projectile's frame 12 has just run, which is the frame of the throw.
TEST_F(ArtScripts168To190, OneThrownWeaponLaunchesAt12AndTheStartEndsAfterItsContact) {
    art().hits = 1;
    const int row = start(169);
    int launched = -1, contact = -1, freed = -1, release = -1;
    for (g_battle_frame = -1; g_battle_frame < 200 && g_battle_objects[row].type == 169; ++g_battle_frame) {
        step();
        for (int r = 1; r < BATTLE_OBJECT_ROWS; ++r)
            if (g_battle_objects[r].type == 170 && g_battle_objects[r].frame == 13 && launched < 0)
                launched = g_battle_frame;
        if (contact < 0 && !g_calls.empty()) contact = g_battle_frame;
        if (release < 0 && unit(SIDE0, 0).action_done == 1) release = g_battle_frame;
        if (g_battle_objects[row].type != 169) freed = g_battle_frame;
    }
    EXPECT_EQ(launched, 12) << "the hop comes first; the throw at frame 12";
    EXPECT_EQ(release, 12) << "frame 9000 + 12";
    // Asserted before the bounds on freed, which mean nothing while contact is still -1.
    ASSERT_GT(contact, 12);
    EXPECT_EQ(g_calls.size(), 1u);
    EXPECT_GE(freed, contact);
    EXPECT_LE(freed, contact + 2) << "ends once its projectile has struck";
    EXPECT_EQ(g_battle_objects[HERO_ACTOR].angle, 0) << "the spin ends upright";
}

// Tries throws, shots, pillars and slashes with an area of kind 6 and an empty cell. The start
// must neither resolve nor wait for a contact that will not come; the limit of 400 frames turns
// such a wait into a failed check on freed.
TEST_F(ArtScripts168To190, AnAreaThrowThatFindsNoTargetStrikesNothing) {
    for (int type : {169, 171, 199, 201, 204, 207, 213}) {
        SetUp();
        art().hits = 2;
        art().area = 6001001;
        g_battle_grid[TARGET_CELL].occupant = 0;  // nobody to pick
        const int row = start(type);
        int freed = -1;
        play(row, type, &freed, 400);
        EXPECT_TRUE(g_calls.empty()) << type;
        EXPECT_GE(freed, 0) << type << ": the start still ends";
    }
}

TEST_F(ArtScripts168To190, TheTauntWritesAWholeLineOfAtMost63Bytes) {
    char full[LINE_BUFFER_BYTES] = {};
    compose_line(full, HERO, GOBLIN, TAUNT_SITUATION);
    // Filled to the last byte without a terminator, so the comparison succeeds only if the script
    // writes its own ending. The y bytes of the next line show a write past the end.
    std::memset(g_character_lines[HERO][TAUNT_LINE], 'x', CHARACTER_LINE_BYTES);
    std::memset(g_character_lines[HERO][TAUNT_LINE + 1], 'y', CHARACTER_LINE_BYTES);
    // The line is written in frame 0, before the resolution at frame 1, so a single run of the row
    // is enough.
    const int row = start(168, 0);
    run_object(row);
    EXPECT_STREQ(g_character_lines[HERO][TAUNT_LINE], full);
    bool balloon = false;
    for (int r = 1; r < BATTLE_OBJECT_ROWS; ++r)
        balloon |= g_battle_objects[r].type == OBJECT_TYPE_BALLOON && g_battle_objects[r].value == TAUNT_LINE;
    EXPECT_TRUE(balloon) << "event 999 shows line 90";
    EXPECT_EQ(unit(SIDE0, 0).action_done, 0);
    // A composed line longer than the line: 62 one-byte characters and a two-byte one that
    // would end at byte 64 are cut before it.
    std::string longer(62, 'a');
    for (int i = 0; i < 40; ++i) longer += "\x82\xa0";
    keep_taunt_line(HERO, longer.c_str());
    const char* line = g_character_lines[HERO][TAUNT_LINE];
    // strnlen stops at the line's size, so a missing terminator shows as a wrong length instead of
    // a read into the next line. The result is 62 and not 63 because a two-byte character does not
    // fit into the one byte left.
    EXPECT_EQ(strnlen(line, CHARACTER_LINE_BYTES), 62u) << "ends on a whole character";
    EXPECT_EQ(g_character_lines[HERO][TAUNT_LINE + 1][0], 'y') << "nothing written past the line";
}

// The first strike decides. If it hits, the later ones are made with SURE_HIT_ACCURACY; if
// everybody avoids it, they are not made, but the timeline still plays out.
TEST_F(ArtScripts168To190, SureStrikesRestoreTheAccuracyAndStopWhenNobodyIsHit) {
    art().hits = 4;
    int row = start(186);
    int freed = -1;
    play(row, 186, &freed);
    ASSERT_EQ(g_calls.size(), 4u);
    EXPECT_EQ(g_calls[0].accuracy, 80) << "the first strike may miss";
    for (size_t i = 1; i < g_calls.size(); ++i) EXPECT_EQ(g_calls[i].accuracy, SURE_HIT_ACCURACY);
    EXPECT_EQ(art().hit, 80) << "put back after each call";
    SetUp();
    art().hits = 4;
    g_result = 2;  // everybody misses
    row = start(186);
    play(row, 186, &freed);
    EXPECT_EQ(battle_frames(), (std::vector<int>{64}));
    // With h hits the script has 6h + 114 frames, so with four its last frame is 24 + 114 - 1 =
    // 137, although three strikes were left out.
    EXPECT_EQ(freed, 6 * 4 + 114 - 1) << "runs on to its end";
}

TEST_F(ArtScripts168To190, AnAxeTurnsTheFourthSlashIntoTheFirst) {
    g_items[AXE_ITEM].type = 1;
    g_items[AXE_ITEM].kind = ITEM_KIND_AXE;
    unit(SIDE0, 0).action_item = AXE_ITEM;
    // The fixture is not reset between the two kinds, so the rows of a pass are freed at its end;
    // a type 15 row left over could otherwise give its style to the next pass.
    for (int kind : {ITEM_KIND_AXE, ITEM_KIND_SWORD}) {
        g_items[AXE_ITEM].kind = kind;
        const int hit = start(188, 0);
        g_battle_objects[hit].lifetime = 10;
        // Variants count from 0, so 3 is the fourth slash.
        object_variant(g_battle_objects[hit]) = 3;
        run_object(hit);
        // Stays -1 if no type 15 row was made, which fails the comparison for both kinds.
        int style = -1;
        for (int r = 1; r < BATTLE_OBJECT_ROWS; ++r)
            if (g_battle_objects[r].type == 15) style = g_battle_objects[r].motion;
        EXPECT_EQ(style, kind == ITEM_KIND_AXE ? 0 : 3) << kind;
        EXPECT_EQ(g_battle_objects[hit].value, style);
        for (int r = 1; r < BATTLE_OBJECT_ROWS; ++r)
            if (g_battle_objects[r].type == 15 || g_battle_objects[r].type == 188)
                g_battle_objects[r].type = 0;
    }
}

// The calls are expected at 120 + 15 x i for the first five blows, up to 180, and at 210 for the
// last, with the bonus set for the call and back at 0 afterwards.
TEST_F(ArtScripts168To190, TheDashComboStrikesFiveTimesAtHalfAndOnceAtTriple) {
    // Moved off its cell first, so that the check of x at the end shows a real return.
    g_battle_objects[HERO_ACTOR].x = 50;
    const int row = start(193);
    int freed = -1;
    std::vector<int> mid_dash_x;
    int release = -1;
    for (g_battle_frame = -1; g_battle_frame < 400 && g_battle_objects[row].type == 193; ++g_battle_frame) {
        step();
        // Two samples three frames apart, the second in the frame of the first blow: 60 px between
        // them is 20 px a frame. The difference is taken without its sign, so the direction of the
        // dash does not matter.
        if (g_battle_frame == 117 || g_battle_frame == 120)
            mid_dash_x.push_back(g_battle_objects[HERO_ACTOR].x);
        if (release < 0 && unit(SIDE0, 0).action_done == 1) release = g_battle_frame;
        if (g_battle_objects[row].type != 193) freed = g_battle_frame;
    }
    EXPECT_EQ(battle_frames(), (std::vector<int>{120, 135, 150, 165, 180, 210}));
    std::vector<int> bonuses;
    for (const Call& c : g_calls) bonuses.push_back(c.bonus);
    EXPECT_EQ(bonuses, (std::vector<int>{-50, -50, -50, -50, -50, 300}));
    EXPECT_EQ(unit(SIDE0, 0).power_adjust, 0) << "cleared after each resolution";
    EXPECT_EQ(freed, DASH_COMBO_END);
    EXPECT_EQ(release, -1) << "the combo never sets action_done";
    ASSERT_EQ(mid_dash_x.size(), 2u);
    EXPECT_EQ(std::abs(mid_dash_x[1] - mid_dash_x[0]), 60) << "20 px a frame through the target";
    const BattleObjectRecord& hero = g_battle_objects[HERO_ACTOR];
    EXPECT_EQ(hero.angle, 0);
    // The accessor takes a reference it could write through, hence the cast; the test only reads
    // the flag.
    EXPECT_EQ(actor_hide_weapon(const_cast<BattleObjectRecord&>(hero)), 0);
    EXPECT_EQ(hero.x, g_battle_grid[HERO_CELL].x + 313) << "back on its cell";
}

// Launches are read from 192 rows at frame 1 after a step. The first gap is longer than the rest:
// 55, then 59 + 6 x i, so 65, 71 and so on up to 113 for ten hits.
TEST_F(ArtScripts168To190, GlowShotsLaunchOnTheirFramesAndTheStartWaitsForThem) {
    for (int hits : {1, 10}) {
        SetUp();
        art().hits = hits;
        const int row = start(191);
        std::vector<int> launches;
        int release = -1, freed = -1;
        for (g_battle_frame = -1;
             g_battle_frame < 400 && (g_battle_objects[row].type == 191 || scripts_alive());
             ++g_battle_frame) {
            const bool alive = g_battle_objects[row].type == 191;
            step();
            for (int r = 1; r < BATTLE_OBJECT_ROWS; ++r)
                if (g_battle_objects[r].type == 192 && g_battle_objects[r].frame == 1)
                    launches.push_back(g_battle_frame);
            if (release < 0 && unit(SIDE0, 0).action_done == 1) release = g_battle_frame;
            if (alive && g_battle_objects[row].type != 191) freed = g_battle_frame;
        }
        std::vector<int> expected{55};
        for (int i = 1; i < hits; ++i) expected.push_back(59 + 6 * i);
        EXPECT_EQ(launches, expected) << hits;
        EXPECT_EQ(release, expected.back()) << hits << ": released in the call of the last launch";
        EXPECT_EQ(g_calls.size(), static_cast<size_t>(hits)) << hits;
        // Stops here on an empty list, because back() in the two checks below needs at least one
        // call.
        ASSERT_FALSE(g_calls.empty());
        EXPECT_GE(freed, g_calls.back().battle_frame) << hits << ": waits for the last contact";
        EXPECT_LE(freed, g_calls.back().battle_frame + 1) << hits;
    }
}

// With fewer than 13 action frames the time worked out for hit 0 lies before the start's first
// frame. The throw must then come on that first frame, -1, instead of being missed, while the
// others keep the frames that item_throw_frame gives.
TEST_F(ArtScripts168To190, AShortItemThrowStillThrowsOncePerHit) {
    for (int hits : {1, 3, 10}) {
        SetUp();
        art().action_frames = 10;
        art().hits = hits;
        const int a = get_art_action_frames(USER, SLOT);
        ASSERT_LT(a, 13) << "hit 0 would fall before the start's first frame";
        const int row = start(196);
        std::vector<int> throws;
        int freed = -1;
        for (g_battle_frame = -1;
             g_battle_frame < 400 && (g_battle_objects[row].type == 196 || scripts_alive());
             ++g_battle_frame) {
            const bool alive = g_battle_objects[row].type == 196;
            step();
            for (int r = 1; r < BATTLE_OBJECT_ROWS; ++r)
                if (g_battle_objects[r].type == 197 && g_battle_objects[r].frame == 1)
                    throws.push_back(g_battle_frame);
            if (alive && g_battle_objects[row].type != 196) freed = g_battle_frame;
        }
        std::vector<int> expected{-1};
        for (int i = 1; i < hits; ++i) expected.push_back(item_throw_frame(a, i));
        EXPECT_EQ(throws, expected) << hits << ": hit 0 on the first frame, the rest on their own frames";
        EXPECT_EQ(unit(SIDE0, 0).action_done, 1) << hits;
        EXPECT_GE(freed, 0) << hits << ": the start ends";
        EXPECT_EQ(g_calls.size(), static_cast<size_t>(hits)) << hits;
    }
}

TEST_F(ArtScripts168To190, AHealOfNothingShowsItsSparklesButNoNumber) {
    // Static because the resolver is a plain function pointer: a lambda that captured a local
    // variable could not be assigned to it.
    static int heal = 0;
    for (int amount : {0, 30}) {
        SetUp();
        heal = amount;
        // Installed after SetUp, which would put record back. The result is 1, a hit, for both
        // amounts, so whether a number appears depends on the amount alone.
        g_script_resolver = [](int, int, int, int, int) {
            std::memset(g_hit_results, 0, sizeof g_hit_results);
            g_hit_results[0].target = FOE;
            g_hit_results[0].result = 1;
            g_hit_results[0].damage = heal;
        };
        // 198 resolves at its frame 5, so one run of the row makes the sparkles and the number.
        const int row = start(198, 5);
        run_object(row);
        int numbers = 0, particles = 0;
        for (int r = 1; r < BATTLE_OBJECT_ROWS; ++r) {
            numbers += g_battle_objects[r].type == OBJECT_TYPE_FLOATING_NUMBER ? 1 : 0;
            particles += g_battle_objects[r].type == OBJECT_TYPE_PARTICLE ? 1 : 0;
        }
        EXPECT_GT(particles, 0) << amount << ": the sparkles";
        if (amount == 0)
            EXPECT_EQ(numbers, 0) << "no number for a heal of 0";
        else
            EXPECT_GT(numbers, 0) << "the heal is shown";
    }
}

TEST_F(ArtScripts168To190, ASlashRingTakesItsSizeAndSoundFromTheUsersWeapon) {
    struct Case {
        int kind, size, sound;
    };
    const Case cases[] = {{2, 25, 79}, {3, 30, 80}, {5, 30, 78}, {7, 25, 81}, {1, 30, 6}, {4, 30, 6}};
    for (const Case& k : cases) {
        SetUp();
        g_items[AXE_ITEM] = ItemRecord{};
        note_item_row_freed(AXE_ITEM);
        g_items[AXE_ITEM].type = 1;
        g_items[AXE_ITEM].kind = k.kind;
        unit(SIDE0, 0).action_item = AXE_ITEM;
        // The slash is made without its start, so its fields are filled in here. Eight runs take
        // it through frames 0 to 7: it resolves in the last one and is freed in that same run.
        const int row = alloc_battle_object();
        BattleObjectRecord& o = g_battle_objects[row];
        o.type = 208;
        o.lifetime = 8;
        o.layer = EFFECT_LAYER_LOGIC;
        o.owner = USER;
        o.target = TARGET_CELL;
        o.art_slot = SLOT;
        object_hit_zoom(o) = 70;
        for (int f = 0; f < 8; ++f) run_object(row);
        EXPECT_EQ(g_calls.size(), 1u) << k.kind << ": resolves at its frame 7";
        EXPECT_EQ(g_battle_objects[row].type, 0) << k.kind << ": freed at its length";
        int rings = 0;
        for (int r = 1; r < BATTLE_OBJECT_ROWS; ++r) {
            const BattleObjectRecord& q = g_battle_objects[r];
            // The ring is told from the slash's other particles by picture 19.
            if (q.type != OBJECT_TYPE_PARTICLE || q.picture != 19) continue;
            ++rings;
            EXPECT_EQ(q.scale_x, k.size) << k.kind;
            EXPECT_EQ(q.sound, k.sound) << k.kind;
        }
        // Without this count the checks inside the loop would also pass when no ring was made.
        EXPECT_EQ(rings, 1) << k.kind;
    }
}

TEST_F(ArtScripts168To190, ShadowsFallOnEachOfThreeTargetsWithoutNumbers) {
    constexpr int FOE_ACTORS[3] = {31, 32, 33};
    constexpr int FOE_CELLS[3] = {15, 25, 35};
    // Begins at 1 because SetUp has already placed the first foe; entry 0 of FOE_ACTORS stands for
    // that goblin in the comparison below.
    for (int k = 1; k < 3; ++k) {
        put(SIDE1, k, GOBLIN + k, FOE_CELLS[k]).actor = FOE_ACTORS[k];
        make_grounded_actor(FOE_ACTORS[k], make_unit_code(SIDE1, k), FOE_CELLS[k]);
    }
    // Replaces record with one answer that hits all three foes. It still notes the call, so the
    // size check works, but leaves accuracy and bonus at 0 because this test does not look at
    // them.
    g_script_resolver = [](int, int, int, int, int) {
        g_calls.push_back({g_battle_frame, 0, 0});
        std::memset(g_hit_results, 0, sizeof g_hit_results);
        for (int k = 0; k < 3; ++k) {
            g_hit_results[k].target = make_unit_code(SIDE1, k);
            g_hit_results[k].result = 1;
            g_hit_results[k].damage = 9;
        }
    };
    const int row = start(206, 40);
    run_object(row);
    ASSERT_EQ(g_calls.size(), 1u);
    int numbers = 0, recoils = 0, shadows[3] = {0, 0, 0};
    for (int r = 1; r < BATTLE_OBJECT_ROWS; ++r) {
        const BattleObjectRecord& q = g_battle_objects[r];
        numbers += q.type == OBJECT_TYPE_FLOATING_NUMBER ? 1 : 0;
        recoils += q.type == OBJECT_TYPE_HIT_RECOIL ? 1 : 0;
        // A shadow is a row linked to the hero's actor and drawn with blend 6. The hero's own row
        // is left out so that it cannot be counted as its own shadow.
        if (q.link != HERO_ACTOR || q.blend != 6 || r == HERO_ACTOR) continue;
        // Shadows are assigned by place: one counts for a target when it lies exactly on that
        // actor's x and y, so the three foes need different cells for their counts to stay apart.
        for (int k = 0; k < 3; ++k)
            if (q.x == g_battle_objects[FOE_ACTORS[k]].x && q.y == g_battle_objects[FOE_ACTORS[k]].y)
                ++shadows[k];
    }
    for (int k = 0; k < 3; ++k) EXPECT_EQ(shadows[k], 6) << "six shadows of the user on target " << k;
    EXPECT_EQ(recoils, 3) << "each target reacts";
    EXPECT_EQ(numbers, 0) << "no damage numbers";
}

// Sends a single shot at the foe and looks at it right after the contact. Result 4 is the parry,
// which stops it; 2 is the dodge, which leaves it moving. In both cases the shot lets go of its
// start, which then no longer has to wait for it.
TEST_F(ArtScripts168To190, AParriedShotStopsAndItsBodyEndsWithinFourFramesADodgedOneFliesOn) {
    for (int type : {202, 214}) {
        for (int result : {4, 2}) {
            SetUp();
            g_result = result;
            // This row is there to be held by the shot and is not run; its type is the start that
            // belongs to the shot, 201 for 202 and 213 for 214.
            const int parent = start(type == 202 ? 201 : 213);
            const int row = alloc_battle_object();
            BattleObjectRecord& o = g_battle_objects[row];
            o.type = type;
            o.lifetime = 60;
            o.layer = EFFECT_LAYER_LOGIC;
            o.owner = USER;
            o.target = TARGET_CELL;
            o.art_slot = SLOT;
            o.parent = parent;
            object_hits_left(o) = 1;
            // Ends in the frame of the contact, so the checks see the shot just as the resolution
            // left it; 60 runs are its whole lifetime.
            for (int f = 0; f < 60 && g_calls.empty(); ++f) run_object(row);
            ASSERT_EQ(g_calls.size(), 1u) << type << " " << result;
            // The shot keeps the row numbers of its two body particles in pose_end and flicker, so
            // they are read from there and not searched for.
            const int glow = o.pose_end, core = o.flicker;
            ASSERT_EQ(g_battle_objects[glow].type, OBJECT_TYPE_PARTICLE);
            EXPECT_EQ(o.parent, 0) << type << ": no longer holds its start";
            if (result == 4) {
                EXPECT_EQ(o.vx, 0) << type;
                EXPECT_EQ(o.vy, 0) << type;
                // A parry moves the particles on to four frames before their end instead of
                // freeing them at once. After a dodge the glow must still be short of that point.
                for (int b : {glow, core})
                    EXPECT_EQ(g_battle_objects[b].frame, g_battle_objects[b].lifetime - 4) << type;
            } else {
                EXPECT_NE(o.vx, 0) << type << ": flies on";
                EXPECT_LT(g_battle_objects[glow].frame, g_battle_objects[glow].lifetime - 4) << type;
            }
        }
    }
}

}  // namespace
