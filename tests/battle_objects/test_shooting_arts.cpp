// The shooting arts 137 to 154 and the timelines 144, 152 and 167 on a two-unit fixture:
// the launch schedules of the starts (table), what a hit, a parry and a miss leave a shot
// doing, the weapon-pose drivers, the impact sounds by weapon, the timelines' hit frames
// and counters, and the guards (no re-picked cell, cut-short 167, weapons neither bow nor gun).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "battle_fixture.h"
#include "battle_objects/art_script_frame.h"
#include "battle_objects/object_runtime.h"
#include "battle_objects/object_table.h"
#include "battle_objects/script_steps.h"
#include "battle_objects/shooting_arts_137_143.h"
#include "battle_objects/shooting_arts_146_154.h"
#include "kit/core/kit_core.h"
#include "state/battle.h"
#include "state/battle_objects.h"
#include "items/item_tables.h"
#include "state/items.h"

namespace {

using namespace art_test;

// Item rows that the fixture fills for a test and blanks again afterwards. BOW is what the user
// holds unless a test sets another action item.
constexpr int BOW = 40;
constexpr int GUN = 41;
constexpr int SWORD = 42;

// One resolution as the resolver saw it: the test loop's own frame count, the frame of the watched
// start row, and the user's power_adjust at that very moment.
struct Call {
    int battle_frame, row_frame, bonus;
};
// The resolver is handed no fixture object, so what it shares with the tests lives here. SetUp
// resets the calls, the frame count and the result, and start() sets the watched row.
std::vector<Call> g_calls;
int g_battle_frame = 0;
int g_watched_row = 0;
int g_result = 1;

// Stands in for the real hit resolution through g_script_resolver. It logs the call, then leaves
// exactly one scripted result for the script to read back: FOE, with g_result and 5 damage.
// power_adjust has to be read here, because the timelines have it back at 0 by the time they end.
void record(int user, int, int, int, int) {
    const BattleUnitRecord* u = find_battle_unit(user);
    g_calls.push_back({g_battle_frame, g_battle_objects[g_watched_row].frame, u->power_adjust});
    // Wipes every entry first, so that no target from an earlier resolution is still listed behind
    // entry 0.
    std::memset(g_hit_results, 0, sizeof g_hit_results);
    g_hit_results[0].target = FOE;
    g_hit_results[0].result = g_result;
    g_hit_results[0].damage = 5;
}

// Blanks the row and reports it as freed before filling it, so nothing of an earlier item in that
// row carries over into the test.
void make_item(int row, int kind) {
    g_items[row] = ItemRecord{};
    note_item_row_freed(row);
    g_items[row].type = 1;
    g_items[row].kind = kind;
}

class ShootingArts : public BattleFixture {
  protected:
    // Tests with several cases call this again for each case without a TearDown between them, so
    // it has to rebuild everything a case may have changed: actors, items, art, logged calls and
    // the scripted result.
    void SetUp() override {
        BattleFixture::SetUp();
        battle().mode = BATTLE_MODE_SHOWN;
        put(SIDE0, 0, HERO, HERO_CELL).actor = HERO_ACTOR;
        put(SIDE1, 0, GOBLIN, TARGET_CELL).actor = GOBLIN_ACTOR;
        make_grounded_actor(HERO_ACTOR, USER, HERO_CELL);
        make_grounded_actor(GOBLIN_ACTOR, FOE, TARGET_CELL);
        make_item(BOW, ITEM_KIND_BOW);
        make_item(GUN, ITEM_KIND_GUN);
        make_item(SWORD, ITEM_KIND_SWORD);
        unit(SIDE0, 0).action_item = BOW;
        unit(SIDE0, 0).action_slot = SLOT;
        // The defaults behind the schedules below: a first wait of 20 frames and three hits. Tests
        // change these fields after SetUp and before start().
        ArtRecord& a = art();
        a.art_type = 1;
        a.action_frames = 20;
        a.hits = 3;
        a.area = 1002003;
        g_calls.clear();
        g_battle_frame = 0;
        g_result = 1;
        g_script_resolver = record;
        kit_clear_rand_queue();
    }
    void TearDown() override {
        // The resolver and the item table are globals that outlive the fixture. Left as they are,
        // later tests in the same program would resolve through record() and find these weapons.
        g_script_resolver = nullptr;
        for (int row : {BOW, GUN, SWORD}) g_items[row] = ItemRecord{};
        forget_item_row_hint();
        BattleFixture::TearDown();
    }
    static ArtRecord& art() { return g_arts[HERO][SLOT]; }
    // Frame -1 makes the first step bring the row to its frame 0. The new row also becomes the one
    // whose frame record() logs, so a test that starts a second row loses sight of the first.
    static int start(int type, int frame = -1) {
        const int row = start_art_row(type, frame);
        g_watched_row = row;
        return row;
    }
    // Plays one battle frame: the logic layer first, then the remaining layers in a fixed order,
    // actors included.
    static void step() {
        run_object_layer(EFFECT_LAYER_LOGIC);
        for (int layer : {EFFECT_LAYER_UNDER, EFFECT_LAYER_ACTORS, EFFECT_LAYER_OVER, EFFECT_LAYER_NUMBERS,
                          EFFECT_LAYER_BANNERS, EFFECT_LAYER_TOP})
            run_object_layer(layer);
    }
    static BattleObjectRecord& hero() { return g_battle_objects[HERO_ACTOR]; }
    static BattleObjectRecord& goblin() { return g_battle_objects[GOBLIN_ACTOR]; }

    // The row types that count as a shot in flight. Starts, weapon-pose drivers and timelines are
    // left out, so play() does not mistake them for shots.
    static bool is_shot(int type) {
        return type == 138 || type == 141 || type == 143 || type == 147 || type == 149 || type == 151 ||
               type == 154;
    }
    // What a start did over its run, by battle frame (its frame 0 is battle frame 0): the
    // frames its shots were made and launched, the resolutions, the user's release and the
    // frame the start row was freed.
    struct Run {
        std::vector<int> made, launched, resolved;
        int release = -1, ended = -1;
    };
    // Steps the battle for the whole limit, even after the start row is gone, because shots still
    // in the air may resolve later. The count begins at -1, in line with the start row's frame.
    static Run play(int row, int type, int limit = 300) {
        Run r;
        for (g_battle_frame = -1; g_battle_frame < limit; ++g_battle_frame) {
            step();
            // Row 0 is skipped here and in the other searches, since 0 serves as "no row" in links
            // and in the tests' own variables.
            for (int k = 1; k < BATTLE_OBJECT_ROWS; ++k) {
                const BattleObjectRecord& o = g_battle_objects[k];
                if (!is_shot(o.type)) continue;
                if (o.frame == 1) r.made.push_back(g_battle_frame);
                // picture_start holds how long a shot waits before it flies. With a wait of 20, a
                // shot seen at frame 1 on battle frame 0 reaches frame 21 on battle frame 20, and
                // that is its launch. A second shot made at 22 with a wait of 10 launches at 32.
                if (o.frame == o.picture_start + 1) r.launched.push_back(g_battle_frame);
            }
            if (r.release < 0 && unit(SIDE0, 0).action_done == 1) r.release = g_battle_frame;
            // Only the first change of type counts, as a freed row may be taken by another object
            // later in the run.
            if (r.ended < 0 && g_battle_objects[row].type != type) r.ended = g_battle_frame;
        }
        for (const Call& c : g_calls) r.resolved.push_back(c.battle_frame);
        return r;
    }
};

TEST_F(ShootingArts, StartsMakeAndLaunchTheirShotsOnSchedule) {
    struct Case {
        const char* name;
        int type, c, hits;
        std::vector<int> made, launched;
        int release;
    };
    // With an action length of 20, the first shot is made at 0 and launched at 20, the second is
    // made 2 frames later at 22, and further ones follow every 10. Later shots wait 10 frames, or
    // 6 for type 150, so its second goes at 22 + 6 = 28. The user is released on the frame of the
    // last launch. Twelve hits are cut to ten: the tenth is made at 22 + 8 * 10 = 102 and launched
    // at 112.
    const Case cases[] = {
        {"137, three hits", 137, 20, 3, {0, 22, 32}, {20, 32, 42}, 42},
        {"137, one hit", 137, 20, 1, {0}, {20}, 20},
        {"140, three volleys", 140, 20, 3, {0, 22, 32}, {20, 32, 42}, 42},
        {"142, three charged shots", 142, 20, 3, {0, 22, 32}, {20, 32, 42}, 42},
        {"146", 146, 30, 2, {0, 32}, {30, 42}, 42},
        {"150: later shots wait 6", 150, 20, 3, {0, 22, 32}, {20, 28, 38}, 38},
        {"153", 153, 20, 3, {0, 22, 32}, {20, 32, 42}, 42},
        {"137, twelve hits play ten",
         137,
         20,
         12,
         {0, 22, 32, 42, 52, 62, 72, 82, 92, 102},
         {20, 32, 42, 52, 62, 72, 82, 92, 102, 112},
         112},
    };
    for (const Case& c : cases) {
        SetUp();
        art().action_frames = c.c;
        art().hits = c.hits;
        const int row = start(c.type);
        const Run r = play(row, c.type);
        EXPECT_EQ(r.made, c.made) << c.name;
        EXPECT_EQ(r.launched, c.launched) << c.name;
        EXPECT_EQ(r.release, c.release) << c.name;
        EXPECT_GT(r.ended, 0) << c.name << ": the start ends";
        // The factor 1u only makes the count unsigned, to match size().
        EXPECT_EQ(r.resolved.size(), std::min(c.hits, 10) * 1u) << c.name;
        if (c.type == 140) {
            EXPECT_EQ(r.resolved, (std::vector<int>{28, 40, 50})) << "8 frames after each launch";
        }
        for (size_t i = 0; i < r.resolved.size() && i < r.launched.size(); ++i)
            EXPECT_GT(r.resolved[i], r.launched[i]) << c.name;
    }
}

TEST_F(ShootingArts, AHitOrParryStopsTheShotAndAMissFliesOn) {
    struct Case {
        int result;
        bool flies_on;
    };
    // Results 1 and 4 stop the shot, while 2 is the miss that lets it fly on.
    for (const Case& c : {Case{1, false}, Case{4, false}, Case{2, true}}) {
        SetUp();
        g_result = c.result;
        art().hits = 1;
        const int row = start(137);
        int shot = 0;
        // Stops right after the step in which the shot resolves, so the checks below see the state
        // the resolution left. The inner search keeps the first shot row it finds.
        for (g_battle_frame = -1; g_calls.empty() && g_battle_frame < 100; ++g_battle_frame) {
            step();
            for (int k = 1; k < BATTLE_OBJECT_ROWS && shot == 0; ++k)
                if (g_battle_objects[k].type == 138) shot = k;
        }
        ASSERT_EQ(g_calls.size(), 1u) << c.result;
        BattleObjectRecord& o = g_battle_objects[shot];
        EXPECT_EQ(object_hits_left(o), -2) << c.result;
        EXPECT_EQ(o.parent, 0) << c.result << ": the start may end";
        EXPECT_EQ(o.vx != 0, c.flies_on) << c.result;
        // The arrow's row is noted before the next step, which may free it. The parent is compared
        // as well as the type, because another particle could have taken over a freed row.
        const int arrow = o.pose_end;
        step();
        EXPECT_EQ(
            g_battle_objects[arrow].type == OBJECT_TYPE_PARTICLE && g_battle_objects[arrow].parent == shot,
            c.flies_on)
            << c.result << ": the arrow stays drawn only on a miss";
        int last = 0;
        while (g_battle_objects[shot].type == 138) {
            last = g_battle_objects[shot].frame;
            step();
        }
        // The loop notes the frame after each step the shot survives, so 89 is the last one seen
        // and the step to 90 frees the row. Stopped and missed shots live equally long.
        EXPECT_EQ(last, 89) << "every shot ends at its frame 90";
        EXPECT_NE(g_battle_objects[row].type, 137);
    }
}

TEST_F(ShootingArts, TheBarrageShotPassesThroughItsTarget) {
    art().hits = 1;
    unit(SIDE0, 0).action_item = GUN;
    const int row = start(150);
    int shot = 0;
    // Runs up to the first resolution and no further, so the speed and the bullet link are read
    // just after the hit.
    for (g_battle_frame = -1; g_calls.empty() && g_battle_frame < 100; ++g_battle_frame) {
        step();
        for (int k = 1; k < BATTLE_OBJECT_ROWS && shot == 0; ++k)
            if (g_battle_objects[k].type == 151) shot = k;
    }
    ASSERT_EQ(g_calls.size(), 1u);
    EXPECT_NE(g_battle_objects[shot].vx, 0) << "not stopped by its hit";
    EXPECT_EQ(g_battle_objects[g_battle_objects[shot].pose_end].parent, shot) << "its bullet stays drawn";
    (void)row;
}

TEST_F(ShootingArts, ABarrageWithNoTargetLeftSendsItsShotsNowhereAndEnds) {
    // Every foe has fallen: each shot's re-pick finds none, the shot frees itself at once
    // without reading the grid or moving the camera, and the start still counts and ends.
    unit(SIDE1, 0).down_state = UNIT_FALLEN;
    // The grid has to agree with the fallen state, or the cell would still name the foe as
    // standing there.
    g_battle_grid[TARGET_CELL].occupant = 0;
    art().hits = 3;
    const int row = start(150);
    const Run r = play(row, 150);
    EXPECT_TRUE(r.resolved.empty());
    EXPECT_TRUE(r.launched.empty());
    // The third shot is made at 32, and the start waits its usual 6 frames for it although the
    // shot itself is already gone.
    EXPECT_EQ(r.release, 32 + 6) << "released 6 frames after the last shot was made";
    EXPECT_GT(r.ended, 0);
    EXPECT_EQ(count_rows(151), 0);
}

TEST_F(ShootingArts, EachNewDriverFreesTheOlderOneAndEndsOnPoseTen) {
    art().hits = 2;
    const int row = start(137);
    std::vector<int> drivers_alive;
    // Runs through battle frame 23. The second shot is made at 22, so the handover from the first
    // driver to the second falls inside the sampled span.
    for (g_battle_frame = -1; g_battle_frame < 24; ++g_battle_frame) {
        step();
        drivers_alive.push_back(count_rows(139));
    }
    for (int n : drivers_alive) EXPECT_LE(n, 1) << "never two drivers of one user";
    int pose_before_end = -1;
    while (count_rows(139) > 0) {
        step();
        // Sampled after every step, the freeing one included, so what remains is the pose the last
        // driver leaves on the user. If no driver were alive here, the value would stay -1 and the
        // check would fail.
        pose_before_end = hero().pose;
    }
    EXPECT_EQ(pose_before_end, 10);
    // A driver whose art slot is no longer the user's action slot frees itself at once.
    SetUp();
    art().hits = 1;
    start(137);
    // Two steps are needed: the first brings the start to its frame 0, and the driver is there
    // after the second.
    step();
    step();
    ASSERT_EQ(count_rows(139), 1);
    unit(SIDE0, 0).action_slot = SLOT + 1;
    step();
    EXPECT_EQ(count_rows(139), 0);
    (void)row;
}

TEST_F(ShootingArts, ImpactsNineAndElevenSoundByTheWeaponHeldAtImpact) {
    struct Case {
        int item, impact, sound;
    };
    // Only the bow gives sound 74. The gun, the sword and empty hands (item 0) all give 88, for
    // both impacts.
    const Case cases[] = {{BOW, 9, 74}, {GUN, 9, 88}, {0, 9, 88}, {SWORD, 11, 88}, {BOW, 11, 74}};
    for (const Case& c : cases) {
        SetUp();
        unit(SIDE0, 0).action_item = c.item;
        // This row only serves as the shot the impact is spawned from. Nothing is stepped
        // afterwards, so the particles counted below come from the spawn call alone.
        const int shot = start(147, 10);
        if (c.impact == 9)
            spawn_impact_effect_9(shot, 100, 200, 200, 240095060);
        else
            spawn_impact_effect_11(shot, 40, 200, 200, 240095060);
        int sounds = 0, sound = 0;
        for (int k = 1; k < BATTLE_OBJECT_ROWS; ++k)
            if (g_battle_objects[k].type == OBJECT_TYPE_PARTICLE && g_battle_objects[k].sound != 0) {
                ++sounds;
                sound = g_battle_objects[k].sound;
            }
        // Exactly one of the impact's particles may carry the sound, or a single impact would be
        // heard several times.
        EXPECT_EQ(sounds, 1) << c.item << " " << c.impact;
        EXPECT_EQ(sound, c.sound) << c.item << " " << c.impact;
    }
    // Impact 12 ignores the colour: its motes are white.
    SetUp();
    spawn_impact_effect_12(100, 100, 35);
    EXPECT_EQ(count_rows(OBJECT_TYPE_PARTICLE), 10);
    for (int k = 1; k < BATTLE_OBJECT_ROWS; ++k) {
        if (g_battle_objects[k].type == OBJECT_TYPE_PARTICLE) {
            EXPECT_EQ(g_battle_objects[k].colour, 255255255);
        }
    }
}

TEST_F(ShootingArts, WeaponsNeitherBowNorGunAreNotPlacedAimedOrDrawn) {
    unit(SIDE0, 0).action_item = SWORD;
    art().hits = 1;
    start(137);
    int shot = 0;
    // Runs past battle frame 20, the launch in the table above, so a speed of 0 means the shot was
    // never aimed and not that it is still waiting.
    for (g_battle_frame = -1; g_battle_frame < 30; ++g_battle_frame) {
        step();
        for (int k = 1; k < BATTLE_OBJECT_ROWS && shot == 0; ++k)
            if (g_battle_objects[k].type == 138) shot = k;
    }
    ASSERT_NE(shot, 0);
    const BattleObjectRecord& o = g_battle_objects[shot];
    EXPECT_EQ(o.x, 0);
    EXPECT_EQ(o.y, 0);
    EXPECT_EQ(o.vx, 0);
    EXPECT_EQ(o.pose_end, 0) << "no arrow or bullet";
    EXPECT_TRUE(g_calls.empty()) << "the target is far from (0, 0)";
    // An item number outside the item table counts as no weapon: no missile, and the
    // driver plays no pose until it ends.
    SetUp();
    unit(SIDE0, 0).action_item = 999999;
    // Cleared beforehand so that any pose other than 0 in the loop must have been set during these
    // frames.
    hero().pose = 0;
    art().hits = 1;
    start(137);
    int poses = 0;
    for (g_battle_frame = -1; g_battle_frame < 20; ++g_battle_frame) {
        step();
        poses += hero().pose != 0 ? 1 : 0;
        for (int k = 1; k < BATTLE_OBJECT_ROWS; ++k) {
            if (g_battle_objects[k].type == 138) {
                EXPECT_EQ(g_battle_objects[k].pose_end, 0);
            }
        }
    }
    EXPECT_EQ(poses, 0);
}

TEST_F(ShootingArts, TimelinesHitOnTheirFrames) {
    struct Case {
        int type, hits, length;
        std::vector<int> frames, bonuses;
    };
    // Frames are the timeline row's own. Type 144 hits from 180 on, every 9 frames, so the tenth
    // hit falls on 180 + 9 * 9 = 261. Type 152 resolves once even with three hits set, and 167
    // twice whatever the hit count, with its own power bonus each time.
    const Case cases[] = {
        {144, 1, 280, {180}, {0}},
        {144, 3, 280, {180, 189, 198}, {0, 0, 0}},
        {144, 10, 280, {180, 189, 198, 207, 216, 225, 234, 243, 252, 261}, std::vector<int>(10, 0)},
        {152, 3, 290, {250}, {0}},
        {167, 1, 280, {180, 250}, {-75, -15}},
        {167, 10, 280, {180, 250}, {-75, -15}},
    };
    for (const Case& c : cases) {
        SetUp();
        art().hits = c.hits;
        const int row = start(c.type);
        int calls = 0;
        bool weapon_hidden_at_200 = false;
        std::vector<int> cycle_before;
        for (; calls < 400 && g_battle_objects[row].type == c.type; ++calls) {
            step();
            BattleObjectRecord& o = g_battle_objects[row];
            const bool alive = o.type == c.type;  // a freed row may be reused at once
            // In type 144, phase_b must stay 0 until frame 180 and pose_end until frame 175. Both
            // go into one list, since the same value is expected of each.
            if (alive && c.type == 144 && o.frame < 180) cycle_before.push_back(o.phase_b);
            if (alive && c.type == 144 && o.frame < 175) cycle_before.push_back(o.pose_end);
            if (o.frame == 200) weapon_hidden_at_200 = actor_hide_weapon(goblin()) == 1;
        }
        // One step more than the length, because the row starts at frame -1: for 280, the 281st
        // step is the one that frees it.
        EXPECT_EQ(calls, c.length + 1) << c.type;
        std::vector<int> frames, bonuses;
        for (const Call& k : g_calls) {
            frames.push_back(k.row_frame);
            bonuses.push_back(k.bonus);
        }
        EXPECT_EQ(frames, c.frames) << c.type << " " << c.hits;
        EXPECT_EQ(bonuses, c.bonuses) << c.type << " " << c.hits;
        // The bonus applies only while a hit resolves. Left on the unit, it would carry over into
        // later actions.
        EXPECT_EQ(unit(SIDE0, 0).power_adjust, 0);
        for (int v : cycle_before) EXPECT_EQ(v, 0) << "counters read 0 before their thresholds";
        EXPECT_EQ(hero().x, g_battle_grid[HERO_CELL].x + 313) << c.type << ": the user is back on its cell";
        if (c.type == 167) {
            EXPECT_TRUE(weapon_hidden_at_200);
            EXPECT_EQ(actor_hide_weapon(goblin()), 0);
        }
    }
    // 167 cut short (its user gone) while the target's weapon is hidden shows it again.
    SetUp();
    const int row = start(167);
    // From frame -1, 201 steps bring the row to frame 200, where the loop above also found the
    // weapon hidden.
    for (int k = 0; k < 201; ++k) step();
    ASSERT_EQ(actor_hide_weapon(goblin()), 1);
    unit(SIDE0, 0).character = 0;
    step();
    EXPECT_NE(g_battle_objects[row].type, 167);
    EXPECT_EQ(actor_hide_weapon(goblin()), 0);
}

TEST_F(ShootingArts, OrbsOfSizeModeTwoShrinkAndDropTheirBody) {
    const int orb = alloc_battle_object();
    BattleObjectRecord& o = g_battle_objects[orb];
    o.type = 145;
    o.layer = EFFECT_LAYER_LOGIC;
    o.lifetime = 25;
    o.scale_x = 20;
    o.scale_y = 40;
    o.value = 2;
    // Colours are packed in decimal, three digits a channel. The leading zero of 095 is dropped
    // because C++ would take the number for octal.
    o.colour = 95115240;
    // Runs the orb's row alone instead of a whole battle frame, so the changes checked below are
    // the orb's own work. The first run makes the body and leaves its row in pose.
    run_object(orb);
    const int body = o.pose;
    ASSERT_EQ(g_battle_objects[body].type, OBJECT_TYPE_PARTICLE);
    EXPECT_EQ(g_battle_objects[body].layer, EFFECT_LAYER_UNDER) << "mode 2 is drawn on layer 3";
    // With the run above this makes five, and five times 4 uses up the width of 20.
    for (int k = 0; k < 4; ++k) run_object(orb);
    EXPECT_EQ(o.scale_x, 0) << "20 % shrinks 4 a frame";
    EXPECT_EQ(g_battle_objects[body].type, 0) << "the body goes with the orb's size";
}

}  // namespace
