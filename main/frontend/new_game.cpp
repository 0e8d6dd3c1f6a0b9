#include "frontend/new_game.h"

#include <cstring>

#include "characters/character_tables.h"
#include "characters/derived_stats.h"
#include "characters/map_actors.h"
#include "characters/organisation.h"
#include "characters/place_staff.h"
#include "characters/load_fixups.h"
#include "characters/sprites.h"
#include "field/scene/entering.h"
#include "field/scene/map_effects.h"
#include "field/scene/map_objects.h"
#include "field/scene/map_views.h"
#include "field/scene/rest.h"
#include "frontend/dungeon_sites.h"
#include "frontend/protagonist_editor.h"
#include "frontend/protagonist_settings.h"
#include "frontend/registry.h"
#include "frontend/save_load.h"
#include "frontend/world_population.h"
#include "government/territory_economy.h"
#include "kit.h"
#include "shell/bgm.h"
#include "shell/frame.h"
#include "shell/input.h"
#include "shell/menus.h"
#include "shell/run_state.h"
#include "shell/settings.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/government.h"
#include "state/talk.h"
#include "talk/quest_boards.h"
#include "talk/tasks.h"
#include "world_ai/dungeon_chests.h"
#include "world_ai/formation.h"

void (*g_new_game_step_trace)(int step) = nullptr;

namespace {

// The occupancy counts (units group of each cell's terrain) set to 0 on every map, then
// every party counted once on its cell: the counts a load of this world would find.
void count_parties_afresh() {
    auto clear = [](MapCell& c) { c.terrain = c.terrain / 1000 * 1000; };
    for (MapCell& c : g_world_cells) clear(c);
    for (auto& map : g_area_cells)
        for (MapCell& c : map) clear(c);
    for (auto& map : g_interior_cells)
        for (MapCell& c : map) clear(c);
    count_parties_on_their_cells();
}

constexpr int CHOICE_ENTRIES = 30;
constexpr int CHOICE_NEW = 1;
constexpr int CHOICE_REGISTERED = 2;
constexpr int INTERIOR_CODE_BASE = 10000000;
constexpr int AREA_CODE_BASE = 1000000;

void step(int n) {
    if (g_new_game_step_trace != nullptr) g_new_game_step_trace(n);
}

// Frees the scratch row's item copies (made by copy_character or an import, held in no
// list) together with everything else it owns, so no stray rows outlive the editor.
void discard_scratch_character_items() { delete_items_owned_by(SCRATCH_CHARACTER); }

// One pass of the message pump between two showings of the menu; false on a quit.
bool pause_between_menus() {
    Sleep(30);
    if (ProcessMessage() == -1) g_quit_requested = 1;
    return g_quit_requested == 0;
}

}  // namespace

int start_new_game() {
    int cursor = 0;
    while (true) {
        if (ProcessMessage() == -1) {
            g_quit_requested = 1;
            return 0;
        }
        char labels[CHOICE_ENTRIES][MENU_NAME_BYTES];
        char helps[CHOICE_ENTRIES][MENU_DESCRIPTION_BYTES];
        for (int k = 0; k < CHOICE_ENTRIES; ++k) {
            std::strcpy(labels[k], "0");
            std::strcpy(helps[k], "0");
        }
        std::strcpy(labels[0], "新規スタート");
        std::strcpy(helps[0], "新規にキャラを作成しゲームを始めます。");
        std::strcpy(labels[1], "登録スタート");
        std::strcpy(helps[1], "登録しているキャラの中から選択してゲームを始めます。");

        const int choice =
            choose_from_menu("選択", labels, helps, CHOICE_ENTRIES, MENU_CENTRED, MENU_CENTRED, &cursor);
        if (choice == 0) return 0;
        if (choice == CHOICE_NEW) {
            copy_character(SCRATCH_CHARACTER, PLAYER_CHARACTER);
            if (edit_protagonist() == 1) {
                set_up_new_game(0);
                return 1;
            }
            discard_scratch_character_items();
        } else if (choice == CHOICE_REGISTERED) {
            if (show_registered_characters(REGISTRY_LIST_START) == 1) {
                set_up_new_game(1);
                return 1;
            }
            discard_scratch_character_items();
        }
        if (g_quit_requested != 0) return 0;
        if (!pause_between_menus()) return 0;
    }
}

void set_up_new_game(int registered) {
    step(1);
    play_screen_fade(0);
    g_screen_mode = SCREEN_BLACK;

    // Buildings given to the scratch row pass to the protagonist.
    step(2);
    for (int i = 50; i <= INTERIOR_LAST; ++i) {
        if (g_interiors[i].lord == SCRATCH_CHARACTER) {
            g_interiors[i].ruler = PLAYER_CHARACTER;
            g_interiors[i].lord = PLAYER_CHARACTER;
        }
    }

    // Row 1 gets copies of the scratch row's equipment, so the scratch row's own item
    // rows go before it is erased; its force name is the one set in the editor.
    step(3);
    copy_character(PLAYER_CHARACTER, SCRATCH_CHARACTER);
    std::memcpy(g_force_names[PLAYER_CHARACTER], g_force_names[SCRATCH_CHARACTER], NAME_BYTES);
    discard_scratch_character_items();
    erase_character(SCRATCH_CHARACTER);

    step(4);
    if (registered == 0) {
        int& v = g_character_origins[PLAYER_CHARACTER].level_job;
        v = v / 1000000 * 1000000 + 1 * 10000 + v % 10000;
    }

    step(5);
    g_world_number = g_game_state.world_number;
    g_clock_year = 1399;
    g_clock_month = 4;
    g_clock_day = 1;
    g_clock_hour = 9;
    g_clock_minute = 0;

    step(6);
    g_player = PLAYER_CHARACTER;
    g_characters[PLAYER_CHARACTER].party = PLAYER_CHARACTER;
    g_parties[PLAYER_CHARACTER].members[0] = PLAYER_CHARACTER;

    step(7);
    populate_world();

    step(8);
    if (registered == 0 && character_job(g_characters[PLAYER_CHARACTER]) == JOB_ADVENTURER) {
        const int stranger = make_relation_cell(AFFINITY_NEUTRAL, 0, KIN_NONE);
        for (int c = 2; c <= CHARACTER_LAST; ++c) {
            if (g_characters[c].age_sex <= 0) continue;
            g_relations[PLAYER_CHARACTER][c] = stranger;
            g_relations[c][PLAYER_CHARACTER] = stranger;
        }
    }

    step(9);
    for (int place = FIRST_GENERATED_DUNGEON; place <= LAST_GENERATED_DUNGEON; ++place)
        if (g_area_places[place].kind == 0) generate_dungeon(place);

    step(10);
    restock_dungeon_chests();

    step(11);
    g_play_time[PLAY_HOURS] = 0;
    g_play_time[PLAY_MINUTES] = 0;
    g_play_time[PLAY_SECONDS] = 0;

    step(12);
    CharacterRecord& hero = g_characters[PLAYER_CHARACTER];
    hero.location = hero.home;
    const int start = hero.location;
    int map_kind = MAP_KIND_WORLD;
    int map_number = 0;
    if (start < AREA_CODE_BASE) {
        g_screen_mode = SCREEN_WORLD_MAP;
        g_current_area_map = 0;
        g_current_interior = 0;
        g_arrival_scroll = 24;
    } else if (start < INTERIOR_CODE_BASE) {
        g_current_area_map = (start - AREA_CODE_BASE) / 10000;
        g_current_interior = 0;
        g_screen_mode = SCREEN_AREA_MAP;
        map_kind = MAP_KIND_AREA;
        map_number = g_current_area_map;
    } else {
        g_current_interior = (start - INTERIOR_CODE_BASE) / 10000;
        g_screen_mode = SCREEN_INTERIOR;
        map_kind = MAP_KIND_INTERIOR;
        map_number = g_current_interior;
    }
    g_scene = SCENE_FIELD;
    g_player_location = start;

    step(13);
    g_proposal_cooldowns = g_proposal_cooldowns / 10 * 10 + 9;

    step(14);
    g_player_map_kind = map_kind;
    g_current_region = 0;

    step(15);
    set_character_facing(FACING_DOWN, PLAYER_CHARACTER);

    step(16);
    for (int c = 1; c <= CHARACTER_LAST; ++c)
        if (g_characters[c].party == c) auto_assign_formation(c);

    step(17);
    regenerate_town_quests();

    step(18);
    post_place_staff(g_player_location);

    // Every party counted once on its cell, as a load counts them: the set-up placed most
    // leaders by their location alone, the player among them.
    count_parties_afresh();
    // The officer and adventurer counters were the population's working values: nothing
    // after it reads them, and the economy rows start without them, as after a load.
    for (int p = FIRST_TERRITORY_PLACE; p <= LAST_TERRITORY_PLACE; ++p) {
        g_place_economy[p].officer_count = 0;
        g_place_economy[p].adventurer_count = 0;
    }

    step(19);
    for (int k = 0; k < SPEECH_BUBBLE_ROWS; ++k) g_speech_bubbles[k].speaker = 0;

    step(20);
    update_map_objects();

    step(21);
    g_characters[19].kind = CHARACTER_KIND_TEMPORARY;

    step(22);
    for (int c = 1; c <= CHARACTER_LAST; ++c)
        if (g_characters[c].state > 0) compute_derived_stats(c, 0);

    step(23);
    for (int c = 1; c <= CHARACTER_LAST; ++c)
        if (g_characters[c].state > 0) update_combat_style(c);

    step(24);
    rebuild_character_items();
    step(25);
    refresh_territory_ownership();
    step(26);
    recompute_territory_economy();
    step(27);
    refresh_organisation();
    step(28);
    compute_faction_stats();
    step(29);
    refresh_object_links();
    step(30);
    resync_arts_with_masters();
    step(31);
    refresh_visible_sprites();

    step(32);
    center_camera_on(PLAYER_CHARACTER, map_kind);
    rebuild_map_object_list(g_player_location);
    rebuild_cell_walls();
    rebuild_map_effects();

    step(33);
    mark_route_cells(map_kind, map_number);

    step(34);
    rebuild_player_task_list();

    step(35);
    play_location_bgm(g_characters[PLAYER_CHARACTER].location, 0, 1);

    step(36);
    center_camera_on(PLAYER_CHARACTER, map_kind);

    step(37);
    play_screen_fade(1);

    step(38);
    g_close_menus = 0;
}
