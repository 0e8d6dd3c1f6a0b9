// The first melee art scripts on the sample world: the test game's party against a slime, a
// ghost and a goblin, laid out by the battle set-up and drawn through the battle view. The
// units walk, grow and fade in; the opening exchange speaks events 17 and 18; the sample
// arts of the melee scripts resolve on their schedules through the real art execution
// (short timeline with animations off, 100, 104, 102, 130 and a hit stop), and the frames
// are saved as <build>/screens/art_frame_*.png.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "../battle/battle_world_support.h"
#include "battle/art_commands.h"
#include "battle/art_execution.h"
#include "battle/battle_loop.h"
#include "battle/battle_setup.h"
#include "battle/timing_inputs.h"
#include "battle_objects/art_script_frame.h"
#include "battle_objects/object_runtime.h"
#include "battle_objects/object_table.h"
#include "battle_objects/script_steps.h"
#include "battle_objects/unit_entry.h"
#include "kit.h"
#include "kit_headless.h"
#include "program/developer_starts.h"
#include "shell/settings.h"
#include "shell/settings_words.h"
#include "speech/battle_quips.h"
#include "state/battle.h"
#include "state/battle_objects.h"
#include "state/characters.h"
#include "state/items.h"
#include "support/sample_world.h"

namespace {

constexpr int SLIME = 100, GHOST = 103, GOBLIN = 102;
constexpr int ART_SLASH = 340, ART_BIG = 341, ART_THRUSTS = 342, ART_LUNGE_SIDE = 347, ART_SPIN = 345;
constexpr int ART_ORB = 344;
constexpr int SLOT = 5;

int g_k = 0;
std::vector<int> g_resolves;
void record_and_execute(int user, int cell, int slot, int single, int timing) {
    g_resolves.push_back(g_k);
    execute_art(user, cell, slot, single, timing);
}

std::vector<int> g_balloon_speakers;
void trace_balloons(int row) {
    const BattleObjectRecord& o = g_battle_objects[row];
    if (o.type == SPEECH_BALLOON_OBJECT && o.frame == 0) g_balloon_speakers.push_back(o.owner);
}

void frame() {
    SetDrawScreen(DX_SCREEN_BACK);
    DrawBox(0, 0, 1024, 768, 0, 1);
    draw_battle_scene();
}

int unit_of_type(int side, int unit_type) {
    for (int slot = 0; slot < BATTLE_SIDE_USED_SLOTS; ++slot) {
        const int c = g_battle_sides[side].slots[slot].character;
        if (c > 0 && g_characters[c].identity == 10000 + unit_type) return make_unit_code(side, slot);
    }
    return 0;
}

BattleObjectRecord& actor(int unit) { return g_battle_objects[find_battle_unit(unit)->actor]; }

struct ArtRun {
    std::vector<int> resolves;
    int release = -1, freed = -1, type = 0;
};

class ArtFrameWorld {
  public:
    int hero = 0, foe = 0;
    std::string dir;
    // The sample art in the hero's slot (the copy's weapon kind cleared so that its action
    // length is its own 20 frames), with the changes given.
    void learn(int art, int hits = -1, int frames = -1) {
        BattleUnitRecord& u = *find_battle_unit(hero);
        ArtRecord& a = g_arts[u.character][SLOT];
        a = g_art_types[art];
        a.weapon_kind = 0;
        a.mp_st_cost = 0;
        if (hits >= 0) a.hits = hits;
        if (frames >= 0) a.action_frames = frames;
    }
    // Plays the hero's art on the foe from the action start to the end of its row; `each` is
    // called after every frame k (k = 0: the row's frame 0).
    ArtRun play(const std::function<void(int)>& each = nullptr) {
        BattleUnitRecord& u = *find_battle_unit(hero);
        for (int unit : {hero, foe}) {
            BattleUnitRecord& x = *find_battle_unit(unit);
            g_character_stats[x.character].current_hp = g_character_stats[x.character].max_hp;
            x.wait_counter = 0;
            x.down_state = 0;
            place_unit_sprite(unit);
        }
        g_resolves.clear();
        start_unit_action(find_battle_unit(foe)->cell, hero, SLOT);
        ArtRun r;
        const int row = u.action_object;
        r.type = g_battle_objects[row].type;
        for (g_k = -1; g_k < 700 && r.freed < 0; ++g_k) {
            frame();
            if (each) each(g_k);
            if (r.release < 0 && u.action_done == 1) r.release = g_k;
            if (g_battle_objects[row].type != r.type) r.freed = g_k;
        }
        r.resolves = g_resolves;
        return r;
    }
    void shot(const char* name) { headless::save_back_png((dir + "/" + name).c_str()); }
};

TEST(ArtScriptFrameOnSampleWorld, ABattleOpensAndTheMeleeArtsResolveOnSchedule) {
    headless::reset();  // no quit request or frame limit left by an earlier test
    test_support::SampleWorld world;
    if (!world.open(false)) GTEST_SKIP() << "no sample world in this build";
    start_test_game();
    const int monsters = battle_world::make_monster_party({GOBLIN, SLIME, GHOST});
    ASSERT_GT(monsters, 0);
    const int row = battle_world::start_shown_battle(monsters);
    ASSERT_GT(row, 0);
    BattleRecord& b = g_battles[row];
    ArtFrameWorld w;
    w.dir = world.screens().string();

    // The entries: each unit's entry waits its slot and 0 .. 5 frames more.
    int entries = 0;
    for (int r = 1; r < BATTLE_OBJECT_ROWS; ++r) {
        const BattleObjectRecord& o = g_battle_objects[r];
        if (o.type != 194) continue;
        ++entries;
        const int delay = -o.frame - unit_code_slot(o.owner);
        EXPECT_TRUE(delay >= 0 && delay <= 5) << "unit " << o.owner << " waits " << -o.frame;
    }
    EXPECT_GE(entries, 4);
    const int slime = unit_of_type(b.side1, SLIME), ghost = unit_of_type(b.side1, GHOST);
    ASSERT_GT(slime, 0);
    ASSERT_GT(ghost, 0);
    const int slime_scale = actor(slime).scale_x;
    int slime_smallest = slime_scale, ghost_alphas_between = 0;
    for (int f = 0; f < 120; ++f) {
        frame();
        if (actor(slime).scale_x < slime_smallest) slime_smallest = actor(slime).scale_x;
        if (actor(ghost).alpha > 0 && actor(ghost).alpha < 100) ++ghost_alphas_between;
        if (f == 12) w.shot("art_frame_walk_in.png");
    }
    EXPECT_LE(slime_smallest, 20) << "the slime grows out of its cell";
    EXPECT_EQ(actor(slime).scale_x, slime_scale);
    EXPECT_GT(ghost_alphas_between, 3) << "the ghost fades in";
    EXPECT_EQ(actor(ghost).alpha, 100) << "look digits 1";
    EXPECT_EQ(actor(unit_of_type(b.side1, GOBLIN)).alpha, 255);
    int entries_left = 0;
    for (const BattleObjectRecord& o : g_battle_objects) entries_left += o.type == 194 ? 1 : 0;
    EXPECT_EQ(entries_left, 0);

    // The swordsman of the party on the field (the player waits as a reserve) and the goblin.
    for (int slot = 0; slot < BATTLE_SIDE_USED_SLOTS && w.hero == 0; ++slot) {
        const BattleUnitRecord& u = g_battle_sides[b.side0].slots[slot];
        if (u.character > 0 && g_characters[u.character].equipment[0] > 0 &&
            g_battle_objects[u.actor].alpha > 0)
            w.hero = make_unit_code(b.side0, slot);
    }
    ASSERT_GT(w.hero, 0);
    w.foe = unit_of_type(b.side1, GOBLIN);

    // The opening exchange between the two: events 17 and 18 (said at 100 percent).
    const int leader0 = w.hero, leader1 = w.foe;
    b.kind = BATTLE_KIND_ATTACK;
    g_balloon_speakers.clear();
    g_object_run_trace = trace_balloons;
    int pumps = 0;
    const std::string first = w.dir + "/art_frame_opening_line.png";
    const std::string second = w.dir + "/art_frame_answer_line.png";
    headless::set_pump_callback([&](int, int) {
        ++pumps;
        if (pumps == 45) headless::save_back_png(first.c_str());
        if (pumps == 85) headless::save_back_png(second.c_str());
    });
    show_battle_speech(BATTLE_SPEECH_OPENING, leader0, leader1);
    headless::set_pump_callback(nullptr);
    g_object_run_trace = nullptr;
    EXPECT_EQ(g_balloon_speakers, (std::vector<int>{leader0, leader1}));
    b.kind = BATTLE_KIND_ENCOUNTER;

    // The swordsman plays the sample arts on the goblin.
    g_script_resolver = record_and_execute;

    // Animations off: the three-hit slash plays as the short timeline.
    g_settings[SETTING_BATTLE_ANIM] = 1;
    w.learn(ART_SLASH);
    ArtRun r = w.play([&](int k) {
        if (k == 1) w.shot("art_frame_159_flicker.png");
    });
    EXPECT_EQ(r.type, 159);
    EXPECT_EQ(r.resolves, (std::vector<int>{5, 11, 17}));
    EXPECT_EQ(r.freed, 17);
    g_settings[SETTING_BATTLE_ANIM] = 0;

    // Animations on: 100 at c 20, 104 at c 20, 130 at c 10.
    w.learn(ART_SLASH);
    r = w.play([&](int k) {
        if (k == 12) w.shot("art_frame_101_streaks.png");
    });
    EXPECT_EQ(r.type, 100);
    EXPECT_EQ(r.resolves, (std::vector<int>{19, 35, 51}));
    EXPECT_EQ(r.release, 51 + 7) << "6 frames after the last hit ended";
    w.learn(ART_THRUSTS, 3);
    r = w.play();
    EXPECT_EQ(r.resolves, (std::vector<int>{19, 27, 37}));
    w.learn(ART_SPIN, 3, 10);
    r = w.play();
    EXPECT_EQ(r.resolves, (std::vector<int>{15, 29, 43}));

    // A hit stop that starts on the first hit's frame L - 1 delays it; it resolves once.
    w.learn(ART_SLASH, 1);
    r = w.play([&](int k) {
        if (k == 17) spawn_hit_stop(0, 12);
    });
    ASSERT_EQ(r.resolves.size(), 1u);
    EXPECT_GT(r.resolves[0], 19);

    // The big timeline: seven blows; the aura, the beams and the dark finish.
    w.learn(ART_BIG);
    r = w.play([&](int k) {
        if (k == 25) w.shot("art_frame_aura.png");
        if (k == 166) w.shot("art_frame_102_at_166.png");
        if (k == 216) w.shot("art_frame_102_at_215.png");
    });
    EXPECT_EQ(r.resolves, (std::vector<int>{110, 115, 120, 125, 130, 135, 215}));
    EXPECT_EQ(r.freed, 250);
    EXPECT_EQ(actor(w.hero).alpha, 255);

    w.learn(ART_ORB);
    r = w.play([&](int k) {
        if (k == 230) w.shot("art_frame_109_orb.png");
    });
    EXPECT_EQ(r.resolves, (std::vector<int>{275}));

    // A counter with the side-step art: the counter look after the first hit.
    w.learn(ART_LUNGE_SIDE, 1);
    find_battle_unit(w.hero)->counter_mode = 1;
    r = w.play([&](int k) {
        if (k == 26) w.shot("art_frame_135_counter.png");
    });
    find_battle_unit(w.hero)->counter_mode = 0;
    EXPECT_EQ(r.resolves.size(), 1u);
    g_script_resolver = nullptr;
}

}  // namespace
