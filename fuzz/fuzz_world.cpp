// Fuzzes the world and master data readers: one or two files of the sample world folder
// (mdata\world1) or of the master data folder (data) mutated (words set to -1, INT_MIN,
// INT_MAX and ids just past every table, random bytes, rows copied over others, cut short,
// grown, missing), then a new world built from them as the program does (on about a third
// of the inputs the whole new game: the protagonist at home in the first town, the world
// populated, the shops stocked, the dungeons dug), a few hundred world ticks run, and the
// world map, an area map and an interior drawn, so that the stored ids are used.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "characters/character_tables.h"
#include "field/model/location.h"
#include "field/model/place_hierarchy.h"
#include "field/scene/field_loop.h"
#include "field/scene/map_views.h"
#include "field/scene/minimaps.h"
#include "frontend/new_game.h"
#include "frontend/protagonist_editor.h"
#include "frontend/protagonist_settings.h"
#include "fuzz_support.h"
#include "kit_headless.h"
#include "program/world_setup.h"
#include "shell/input.h"
#include "shell/master_data.h"
#include "shell/run_state.h"
#include "shell/scene_background.h"
#include "shell/settings.h"
#include "shell/vocabulary.h"
#include "state/characters.h"
#include "state/field.h"

namespace {

// World ticks run on each input; FUZZ_WORLD_TICKS overrides.
int world_ticks() {
    const char* v = std::getenv("FUZZ_WORLD_TICKS");
    return v ? std::max(0, std::atoi(v)) : 300;
}

void answer_every_screen() {
    // Notices confirm from their 32nd frame: press and release the confirm key in turn.
    headless::set_pump_callback([](int pump, int) { headless::set_key(KEY_INPUT_RETURN, pump % 2 == 1); });
    headless::set_frame_limit(headless::flip_count() + 3000);
}

// A row of 1..last picked at random, preferring rows the world uses.
template <class Used>
int pick_row(fuzz::Rng& rng, int last, Used used) {
    for (int tries = 0; tries < 64; ++tries) {
        const int r = 1 + static_cast<int>(rng.below(static_cast<uint64_t>(last)));
        if (used(r)) return r;
    }
    return 1 + static_cast<int>(rng.below(static_cast<uint64_t>(last)));
}

void draw_views(fuzz::Rng& rng) {
    g_settings[SETTING_WORLD_VIEW_STYLE] = static_cast<int>(rng.below(2));
    g_clock_hour = static_cast<int>(rng.below(24));

    // The world map around a place, at the place's stored site.
    const int place = pick_row(rng, AREA_PLACE_LAST, [](int p) { return g_area_places[p].kind > 0; });
    g_screen_mode = SCREEN_WORLD_MAP;
    g_player_location = g_area_places[place].site;
    g_world_camera_x = g_player_location % WORLD_MAP_WIDTH * 32 - 512;
    g_world_camera_y = g_player_location / WORLD_MAP_WIDTH * 32 - 480;
    clamp_camera();
    headless::fill_back(0);
    draw_scene_background();
    draw_world_minimap();

    // The place's own area map.
    g_screen_mode = SCREEN_AREA_MAP;
    g_current_area_map = place;
    const int cell = static_cast<int>(rng.below(AREA_MAP_CELLS));
    g_player_location = make_location(MAP_KIND_AREA, cell, place);
    g_local_camera_x = cell % AREA_MAP_WIDTH * 32 - 512;
    g_local_camera_y = cell / AREA_MAP_WIDTH * 32 - 272;
    clamp_camera();
    rebuild_map_object_list(g_player_location);
    draw_scene_background();
    draw_local_minimap();

    // An interior with a parent place.
    const int interior = pick_row(rng, INTERIOR_LAST, [](int i) { return g_interiors[i].parent > 0; });
    g_screen_mode = SCREEN_INTERIOR;
    g_current_interior = interior;
    g_player_location =
        make_location(MAP_KIND_INTERIOR, static_cast<int>(rng.below(INTERIOR_MAP_CELLS)), interior);
    rebuild_map_object_list(g_player_location);
    draw_scene_background();
}

// The new game as "新規スタート" makes it: the template protagonist at home in the first
// town the world map links to (a house, else any building), then the whole set-up.
void start_new_game_in_first_town() {
    int town = 0;
    for (int cell = 0; cell < WORLD_MAP_CELLS && town == 0; ++cell) {
        const int link = g_world_cells[cell].link;
        const int place = link > 0 ? get_location_place(link) : 0;
        if (place > 0 && place <= AREA_PLACE_LAST && g_area_places[place].kind == PLACE_KIND_TOWN)
            town = place;
    }
    copy_character(SCRATCH_CHARACTER, PLAYER_CHARACTER);
    g_characters[SCRATCH_CHARACTER].home = 0;
    for (int kind = 0; kind <= 14 && town > 0 && g_characters[SCRATCH_CHARACTER].home <= 0; ++kind)
        g_characters[SCRATCH_CHARACTER].home = find_interior_cell(0, kind, town);
    apply_protagonist_settings({0, 0});
    set_up_new_game(0);
}

}  // namespace

int main(int argc, char** argv) {
    const fuzz::Options options = fuzz::parse_options(
        argc, argv, "fuzz_world", "mutates world and master data files, builds the world and runs it");
    fuzz::ScratchGame game(options, {"mdata/world1", "data"}, {"favorite", "savedata"});
    std::vector<std::string> files = game.files_in("mdata/world1");
    for (const std::string& f : game.files_in("data")) files.push_back(f);
    const int ticks = world_ticks();

    headless::reset();
    create_fonts();
    load_shared_pictures();
    load_map_pictures();
    set_default_key_bindings();
    g_settings[SETTING_BGM_OFF] = 1;
    g_settings[SETTING_SE_OFF] = 1;

    fuzz::FileShape shape;
    // Rows of the tables stored ids point into: characters, items, area places, interiors,
    // tasks, soldier units, unit types, map objects, forces, art types, item types, world cells.
    shape.table_rows = {3002,  100002, 602,  1202, 10002,  40000, 352,
                        30002, 3000,   1000, 1000, 745472, 4096,  100};

    return fuzz::run(options, "fuzz_world", [&](fuzz::Rng& rng, long long) {
        game.restore();
        std::string what;
        const int count = rng.chance(20) ? 2 : 1;
        for (int k = 0; k < count; ++k) {
            const std::string& rel = files[rng.below(files.size())];
            fuzz::Bytes bytes = game.original(rel);
            if (rng.chance(4))
                bytes.clear();  // an empty file; a missing one is below
            else
                fuzz::mutate(bytes, rng, shape);
            game.swap_in(rel, bytes);
            if (rng.chance(3)) std::remove(rel.c_str());
            what += (what.empty() ? "" : " + ") + rel;
        }
        const bool new_game = rng.chance(33);
        fuzz::note_input(new_game ? what + ", then a new game" : what);

        g_quit_requested = 0;
        answer_every_screen();
        load_master_data();
        start_new_world();
        if (new_game) {
            start_new_game_in_first_town();
        } else {
            // The first character present stands in for the player.
            g_player = 0;
            for (int c = 1; c <= CHARACTER_LAST && g_player == 0; ++c)
                if (g_characters[c].state > 0) g_player = c;
        }
        g_scene = SCENE_FIELD;
        for (int t = 0; t < ticks && g_quit_requested == 0; ++t) run_world_step();
        draw_views(rng);
        headless::set_pump_callback(nullptr);
    });
}
