// Battle set-up on the sample world: ruler 31's party and soldier units against monsters
// (unseen), the player's random encounter and a practice against the training dummy
// (shown, ended by the battle loop's stand-in). The first battle's grid is written to
// <build>/battle_grid_ruler31.txt.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <set>
#include <string>

#include "battle/battle_end.h"
#include "battle/battle_grid.h"
#include "battle/battle_loop.h"
#include "battle/battle_view.h"
#include "battle/field_hud.h"
#include "battle/battle_setup.h"
#include "characters/creatures.h"
#include "characters/monster_zones.h"
#include "field/scene/world_clock.h"
#include "kit_headless.h"
#include "shell/input.h"
#include "shell/run_state.h"
#include "shell/settings.h"
#include "shell/settings_words.h"
#include "shell/sound_effects.h"
#include "state/battle.h"
#include "state/battle_objects.h"
#include "state/characters.h"
#include "state/government.h"
#include "support/sample_world.h"
#include "talk/character_events.h"

namespace {

constexpr int RULER = 31;
constexpr int DUMMY_TYPE = 120;

// The speech bubble stand-in keeps nothing, so the alert's text is recorded here.
std::string g_alert_text;
int g_alert_speaker = 0;
int record_alert(int speaker, int listener, const char* text, int frames, int line_id, int on_panel) {
    g_alert_text = text;
    g_alert_speaker = speaker;
    return add_speech_bubble(speaker, listener, text, frames, line_id, on_panel);
}

int plays_of(int effect) {
    int n = 0;
    for (const auto& c : headless::sound_calls())
        if (c.kind == headless::SoundCall::PLAY && c.handle == g_sound_effects[effect]) ++n;
    return n;
}

// A monster party of the unit types led by the first; every monster on formation cell 10.
int make_monster_party(std::initializer_list<int> types) {
    int leader = 0, k = 0;
    for (int type : types) {
        const int m = create_character_from_unit_type(type, 0);
        if (leader == 0) leader = m;
        g_characters[m].party = leader;
        g_characters[m].formation_cell = 10;
        g_parties[leader].members[k++] = m;
    }
    g_parties[leader].count = k;
    return leader;
}

// Downs every unit of the side the player's unit is not on, empties its reserves and lets
// every unit go (the frame update that counts the waits down is not built yet): the victory
// test decides the battle at the next frame.
void down_the_other_side(BattleRecord& b, int player_unit) {
    const int other = unit_code_side(player_unit) == b.side0 ? b.side1 : b.side0;
    for (int side : {b.side0, b.side1})
        for (BattleUnitRecord& u : g_battle_sides[side].slots) u.wait_counter = u.action_object = 0;
    for (BattleUnitRecord& u : g_battle_sides[other].slots)
        if (u.character != 0) u.down_state = UNIT_FALLEN;
    b.reserves[unit_code_side(player_unit) == b.side0 ? 1 : 0] = 0;
}

// The player's actor row in the current battle, 0 when none.
int player_actor(const BattleRecord& b) {
    const BattleUnitRecord* u = find_battle_unit(b.player_unit);
    return u == nullptr ? 0 : u->actor;
}

bool every_battle_row_free() {
    for (const BattleRecord& b : g_battles)
        if (b.kind != 0) return false;
    for (const BattleSideRecord& s : g_battle_sides)
        if (s.slots[0].character != 0) return false;
    for (int row = 1; row < BATTLE_OBJECT_ROWS; ++row)
        if (g_battle_objects[row].type != 0) return false;
    return g_current_battle == 0;
}

void dump_grid(const std::string& path) {
    std::ofstream out(path);
    out << "battle grid: side row/slot of each occupant, columns 0 .. 9, rows 0 .. 4\n";
    for (int row = 0; row < BATTLE_GRID_ROWS; ++row) {
        for (int column = 0; column < BATTLE_GRID_COLUMNS; ++column) {
            const int code = g_battle_grid[row * BATTLE_GRID_COLUMNS + column].occupant;
            char cell[16];
            if (code == 0)
                std::snprintf(cell, sizeof cell, "%8s", ".");
            else
                std::snprintf(cell, sizeof cell, "%5d/%02d", unit_code_side(code), unit_code_slot(code));
            out << cell;
        }
        out << "\n";
    }
    const BattleRecord& b = g_battles[g_current_battle];
    out << "momentum " << b.momentum[0] << " / " << b.momentum[1] << ", depth " << b.depth[0] << " / "
        << b.depth[1] << "\n";
}

TEST(BattleSetupWorld, RulerPartyUnseenThenThePlayersEncounterAndPractice) {
    test_support::SampleWorld world;
    if (!world.open()) GTEST_SKIP() << "no sample world in this build";

    // ---- ruler 31's party and soldier units against monsters, neither the player's.
    const int monsters = make_monster_party({102, 101, 101});
    ASSERT_GT(monsters, 0);
    EXPECT_EQ(start_encounter_battle(RULER, monsters, ENCOUNTER_TYPE_ATTACK, 14), 0);
    ASSERT_GT(g_current_battle, 0);
    const BattleRecord& b = g_battles[g_current_battle];
    EXPECT_EQ(b.mode, BATTLE_MODE_UNSEEN);
    EXPECT_EQ(b.kind, BATTLE_KIND_ATTACK);
    EXPECT_EQ(b.music, 14);
    EXPECT_EQ(battle_side0_ruler(b), RULER);
    const BattleSideRecord& first = g_battle_sides[b.side0];
    const BattleSideRecord& second = g_battle_sides[b.side1];
    // Members in party order on their formation cells, then the fifteen soldier units by
    // position class.
    const int members[] = {RULER, 60, 61, 62};
    const int member_cells[] = {17, 25, 26, 15};  // formation 7, 10, 11, 5 on side flag 0
    for (int slot = 0; slot < 4; ++slot) {
        EXPECT_EQ(first.slots[slot].character, members[slot]);
        EXPECT_EQ(first.slots[slot].cell, member_cells[slot]) << slot;
        EXPECT_EQ(first.slots[slot].orders, g_characters[members[slot]].battle_orders);
    }
    for (int slot = 4; slot < 19; ++slot) {
        const int c = first.slots[slot].character;
        ASSERT_TRUE(is_character_id(c)) << slot;
        const int unit = g_characters[c].profile_id;
        ASSERT_TRUE(unit >= 1 && unit <= 15) << slot;
        EXPECT_EQ(g_unit_types[soldier_unit_type(g_soldier_units[unit])].formation_role, (slot - 4) / 5)
            << slot;
        EXPECT_EQ(millions_part(g_soldier_units[unit].status), 1);
    }
    EXPECT_EQ(first.slots[19].character, 0);
    // The monsters' shared cell 10 was resolved before the sides were built, the last
    // member first: 10, then 5 for the second and 15 for the third.
    EXPECT_EQ(second.slots[0].cell, 24);
    EXPECT_EQ(second.slots[1].cell, 14);
    EXPECT_EQ(second.slots[2].cell, 34);
    // Every unit on a cell of its own half, one unit a cell, the grid naming each.
    std::set<int> cells;
    for (const BattleSideRecord* side : {&first, &second}) {
        for (int slot = 0; slot < BATTLE_SIDE_USED_SLOTS; ++slot) {
            const BattleUnitRecord& u = side->slots[slot];
            if (u.character == 0) continue;
            EXPECT_TRUE(cells.insert(u.cell).second) << "cell " << u.cell;
            EXPECT_EQ(u.side_flag, side == &first ? 0 : 1);
            EXPECT_EQ(u.cell % 10 >= 5, side == &first) << u.cell;
            EXPECT_EQ(g_battle_grid[u.cell].occupant,
                      make_unit_code(side == &first ? b.side0 : b.side1, slot));
        }
    }
    // Momentum recounted: side 0 fronts in column 5 (depth 5), the monsters in column 4
    // (depth 5); the pair is within the caps of that lead.
    EXPECT_EQ(b.depth[0], 5);
    EXPECT_EQ(b.depth[1], 5);
    EXPECT_EQ(b.momentum[0], 1000);
    EXPECT_EQ(b.momentum[0] + b.momentum[1], MOMENTUM_TOTAL);
    dump_grid((world.build_dir() / "battle_grid_ruler31.txt").string());
    // The world tick would end it; here the end frees its rows at once.
    end_battle();
    EXPECT_TRUE(every_battle_row_free());
    for (int unit = 1; unit <= 15; ++unit) EXPECT_EQ(millions_part(g_soldier_units[unit].status), 0);

    // ---- the player walks into a monster region: the alert, a shown set-up, every row freed.
    set_clock_to_start_date();  // a new game's calendar, as the panels show it
    g_encounter_alert_bubble = record_alert;
    const int player = 1;  // the protagonist of a new game
    g_player = player;
    g_characters[player].location = 445 + 300 * 1024;
    std::array<int, 4> during{};  // scene, mode, kind, player's unit code
    headless::clear_sound_calls();
    // The battle screen with scripted keys: the opening frame, a page key (sound 3), the
    // pause, a banner per side, a 50 % zoom on the player's actor and the siege panel; then
    // every enemy is downed and the victory test ends the battle.
    int battle_pump = -1;
    int page_sounds = -1;
    bool pause_shown = false;
    int pause_text_pixels = 0;
    int zoom_seen = 0;
    g_settings[SETTING_SKIP_TRANSITIONS] = 1;  // no shutter: the frame counts below stay put
    const int town = 50;
    headless::release_all_keys();
    headless::set_pump_callback([&](int pump, int) {
        BattleRecord* live = find_current_battle();
        // Frames are counted once the battle scene is up: the fade into it comes first.
        if (live == nullptr || live->mode != BATTLE_MODE_SHOWN || g_scene != SCENE_BATTLE) return;
        if (during[0] == 0) during = {g_scene, live->mode, live->kind, live->player_unit};
        if (battle_pump < 0) battle_pump = pump + 40;  // past the opening speech
        const int k = pump - battle_pump;
        if (k == 2) headless::save_back_png((world.screens() / "battle_screen_opening.png").string().c_str());
        if (k == 3) page_sounds = plays_of(3), headless::set_key(KEY_INPUT_Q, true);
        if (k == 4) headless::set_key(KEY_INPUT_Q, false), page_sounds = plays_of(3) - page_sounds;
        if (k == 5) {
            // The entry waits are let go together with the pause, so that no unit starts an
            // action in between: nobody holds the action lock and the pause sign shows.
            for (int side : {live->side0, live->side1})
                for (BattleUnitRecord& u : g_battle_sides[side].slots) u.wait_counter = 0;
            live->paused = 1;
        }
        if (k == 8) {
            headless::save_back_png((world.screens() / "battle_screen_pause.png").string().c_str());
            pause_shown = live->paused == 1 && find_acting_unit() == 0;
            for (int y = 214; y < 228; ++y)
                for (int x = 492; x < 530; ++x)
                    if ((headless::back_pixel(x, y) & 0xF0F0F0) == 0xF0F0F0) ++pause_text_pixels;
        }
        if (k == 9) headless::set_key(KEY_INPUT_ESCAPE, true);
        if (k == 10) {
            headless::set_key(KEY_INPUT_ESCAPE, false);
            show_battle_banner(live->side0, "疾風斬り", 5);
            show_battle_banner(live->side1, "Bite", 1);
        }
        if (k == 18)
            headless::save_back_png((world.screens() / "battle_screen_banners.png").string().c_str());
        // The frame update sets the camera back to 100 % whenever nobody acts (an art script
        // asks for its zoom anew each frame), so the view is put at 50 % on the player's actor
        // as the step of the next frame leaves it: zoom 38 and offsets 5/4 of the target close
        // a fifth of the way back to 100 % at (0, 0).
        if (k == 48) {
            const BattleObjectRecord& actor = g_battle_objects[player_actor(*live)];
            live->view_zoom = 38;
            g_battle_camera_offset[0] = (119 + actor.x - 24 - 460) * 5 / 4;
            g_battle_camera_offset[1] = (97 + actor.y - 24 - 340) * 5 / 4;
        }
        if (k == 49) {
            headless::save_back_png((world.screens() / "battle_screen_zoom50.png").string().c_str());
            zoom_seen = live->view_zoom;
        }
        if (k == 50) live->home_place = make_battle_home_place(town, 1);
        if (k == 52)
            headless::save_back_png((world.screens() / "battle_screen_siege_panel.png").string().c_str());
        if (k == 53) down_the_other_side(*live, live->player_unit);
    });
    const int scene = g_scene;
    for (int tries = 0; tries < 50 && during[0] == 0; ++tries) roll_random_encounter(player, 1);
    headless::set_pump_callback(nullptr);
    g_encounter_alert_bubble = add_speech_bubble;
    ASSERT_NE(during[0], 0) << "no encounter was rolled";
    EXPECT_EQ(during[0], SCENE_BATTLE);
    EXPECT_EQ(during[1], BATTLE_MODE_SHOWN);
    EXPECT_EQ(during[2], BATTLE_KIND_ENCOUNTER);
    EXPECT_EQ(during[3], g_characters[player].battle_unit);
    EXPECT_EQ(page_sounds, 1);
    EXPECT_TRUE(pause_shown) << "paused with nobody acting";
    EXPECT_GT(pause_text_pixels, 0) << "\"PAUSE\" over the view";
    EXPECT_EQ(zoom_seen, 50);
    EXPECT_EQ(g_quit_requested, 0);
    EXPECT_EQ(g_alert_text, ENCOUNTER_ALERT_TEXT);
    EXPECT_EQ(g_alert_speaker, player);
    EXPECT_EQ(plays_of(SE_BATTLE_ALERT), 1);
    EXPECT_EQ(g_scene, scene) << "the end of battle restores the scene";
    EXPECT_TRUE(every_battle_row_free());

    // ---- the field panels at 15:30.
    g_game_state.clock_hour = 15;
    g_game_state.clock_minute = 30;
    headless::fill_back(0x203040);
    draw_party_status_boxes(1, 0);
    // The labels "HP", "MP" and "ST" of the first box stay readable over their gauges: white
    // text pixels inside each gauge's rows.
    for (int row = 0; row < 3; ++row) {
        int white_pixels = 0;
        for (int y = 31 + 15 * row + 4; y < 31 + 15 * row + 12; ++y)
            for (int x = 70; x < 90; ++x)
                if ((headless::back_pixel(x, y) & 0xE0E0E0) == 0xE0E0E0) ++white_pixels;
        EXPECT_GT(white_pixels, 0) << "label of gauge row " << row;
    }
    int hover = 0;
    draw_player_status_panel(&hover);
    headless::save_back_png((world.screens() / "field_panels_1530.png").string().c_str());

    // ---- practice against the training dummy: the practice tempo, and the dummy stands still.
    const int dummy = create_character_from_unit_type(DUMMY_TYPE, 0);
    ASSERT_GT(dummy, 0);
    int tempo = 0, dummy_alpha = -1, dummy_at_home = 0, dummy_entries = -1;
    // The battle ends once the dummy's side is downed.
    int practice_pump = -1;
    headless::set_pump_callback([&](int pump, int) {
        BattleRecord* live = find_current_battle();
        if (live == nullptr || g_scene != SCENE_BATTLE) return;
        if (practice_pump < 0) practice_pump = pump;
        if (pump - practice_pump == 10) down_the_other_side(*live, g_characters[player].battle_unit);
        if (dummy_alpha >= 0) return;
        tempo = live->tempo;
        const int code = g_characters[dummy].battle_unit;
        const BattleUnitRecord* unit = find_battle_unit(code);
        if (unit == nullptr) return;
        const BattleObjectRecord& actor = g_battle_objects[unit->actor];
        dummy_alpha = actor.alpha;
        dummy_at_home = actor.x == actor.pose_end && actor.y == actor.flicker;
        dummy_entries = 0;
        for (const BattleObjectRecord& o : g_battle_objects)
            if (o.type == 194 && o.owner == code) ++dummy_entries;
    });
    start_encounter_battle(player, dummy, ENCOUNTER_TYPE_MOCK, 1);
    headless::set_pump_callback(nullptr);
    EXPECT_EQ(g_quit_requested, 0);
    EXPECT_EQ(tempo, BATTLE_TEMPO_PRACTICE);
    EXPECT_EQ(dummy_alpha, 255);
    EXPECT_EQ(dummy_at_home, 1);
    EXPECT_EQ(dummy_entries, 0);
    EXPECT_TRUE(every_battle_row_free());
}

}  // namespace
