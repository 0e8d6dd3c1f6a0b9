/*
 * Turns the stored files of one world into a playable new world, in a fixed sequence run by
 * start_new_world. The shared state tables are emptied, then filled from the world, item and
 * character files, and after that the links, totals and values that depend on several tables are
 * worked out. Many record fields pack several numbers into one int as groups of decimal digits,
 * which helpers such as millions_part and set_thousands_group read or replace. Each step works on
 * what the earlier ones left in the global tables, so the order of calls matters.
 */
#include "program/world_setup.h"

#include <cstddef>
#include <cstring>
#include <iterator>

#include "world_ai/daily_routine.h"
#include "kit.h"
#include "shell/data_files.h"
#include "shell/message_log.h"
#include "shell/numbers.h"
#include "shell/world_data.h"
#include "state/battle.h"
#include "state/battle_objects.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/government.h"
#include "state/items.h"
#include "state/map_objects.h"
#include "state/master.h"
#include "state/saves.h"
#include "state/talk.h"
#include "state/world_ai.h"

#include "campaigns/followers.h"
#include "characters/character_tables.h"
#include "characters/derived_stats.h"
#include "characters/load_fixups.h"
#include "characters/map_actors.h"
#include "characters/organisation.h"
#include "characters/sprites.h"
#include "field/model/march_index.h"
#include "field/model/place_hierarchy.h"
#include "field/scene/rest.h"
#include "frontend/dungeon_sites.h"
#include "frontend/registry.h"
#include "frontend/world_population.h"
#include "government/residents.h"
#include "government/territory_economy.h"
#include "items/chests.h"
#include "items/item_value.h"
#include "items/shop_stock.h"
#include "talk/tasks.h"

namespace {

constexpr const char* DASHES_10 = "－－－－－－－－－－";
constexpr const char* DASHES_13 = "－－－－－－－－－－－－－";
constexpr const char* DASHES_30 = "－－－－－－－－－－－－－－－－－－－－－－－－－－－－－－";

constexpr int CLEARED_CELL_INTS = 7;  // ints 0 .. 6 of a MapCell
constexpr int CLEARED_PLACE_INTS = 40;

// ---------------------------------------------------------------- table helpers
// Rows first..last of a table (cut to the table) get their first `ints` ints zeroed.
template <class Row, std::size_t N>
void clear_rows(Row (&table)[N], int first, int last, int ints) {
    // The last row is included, and rows beyond the table are dropped without notice. The first
    // row is not checked, so it must be 0 or more.
    for (int r = first; r <= last && r < static_cast<int>(N); ++r) zero_leading_ints(table[r], ints);
}

template <std::size_t N, std::size_t W>
void fill_text_rows(char (&table)[N][W], int first, int last, const char* text) {
    for (int r = first; r <= last && r < static_cast<int>(N); ++r) set_fixed_text(table[r], text);
}

// ---------------------------------------------------------------- world fix-ups
void randomise_danger_grid() {
    // Two passes: entries with a millions part above 0 get a thousands group of 20 .. 30
    // (GetRand(10) gives 0 .. 10), then every entry has its units group reset, including those the
    // first pass left alone.
    for (int region = 0; region < DANGER_REGION_COUNT; ++region) {
        int& value = g_danger_grid[region];
        if (millions_part(value) > 0) value = set_thousands_group(value, 20 + GetRand(10));
    }
    for (int region = 0; region < DANGER_REGION_COUNT; ++region) {
        g_danger_grid[region] = set_units_group(g_danger_grid[region], 0);
    }
}

// New units are full (HP, MP and ST 50 each) at the level of their type; garrison units of
// a place with a higher SLv take that level. Rows naming a unit type outside the table are
// left as they are.
void set_soldier_unit_levels() {
    constexpr int UNIT_TYPE_COUNT = static_cast<int>(std::size(g_unit_types));
    constexpr int GARRISON_OWNER_FIRST = 5000;
    constexpr int MAX_UNIT_LEVEL = 99;  // the level is the units pair of the condition
    for (int row = 1; row <= 39999 && row < static_cast<int>(std::size(g_soldier_units)); ++row) {
        SoldierUnitRecord& unit = g_soldier_units[row];
        int type_owner = unit.type_owner;
        if (type_owner <= 0) continue;
        // type_owner holds type * 10000 + owner, and an owner of 5000 or more means the place
        // numbered owner - 5000. For example 35020 is type 3, garrisoned at place 20.
        int type = type_owner / 10000;
        int owner = type_owner % 10000;
        if (type >= UNIT_TYPE_COUNT) continue;
        int level = g_unit_types[type].level;
        if (level < 0) level = 0;
        // The level has two digits in the condition: level 12 gives 50505012, but 100 would give
        // 50505100 and so change the pair above it.
        if (level > MAX_UNIT_LEVEL) level = MAX_UNIT_LEVEL;
        unit.condition = 50505000 + level;
        if (owner < GARRISON_OWNER_FIRST) continue;
        int place = owner - GARRISON_OWNER_FIRST;
        if (place >= AREA_PLACE_ROWS) continue;
        int soldier_level = millions_part(g_area_places[place].soldier_level);
        // The place can only raise a level: with a unit level of 10, a place value of 15 gives
        // 50505015, while a value of 8 leaves 50505010.
        if (soldier_level > level) {
            if (soldier_level > MAX_UNIT_LEVEL) soldier_level = MAX_UNIT_LEVEL;
            unit.condition = set_units_pair(unit.condition, soldier_level);
        }
    }
}

void mark_gathering_points_available() {
    for (int cell = 1025; cell <= 744446; ++cell) {
        // Only cells that hold a point are marked; setting the group on a cell with 0 would make
        // it pass for a point in later tests for > 0.
        int& point = g_world_cells[cell].resource_point;
        if (point > 0) point = set_thousands_group(point, 1);
    }
    for (int map = 300; map <= 599; ++map) {
        for (int cell = 65; cell <= 4030; ++cell) {
            int& point = g_area_cells[map][cell].resource_point;
            if (point > 0) point = set_thousands_group(point, 1);
        }
    }
}

// The dungeon-type places whose content is in place from the start.
constexpr int PREPARED_DUNGEONS[] = {300, 302, 310, 311, 312, 313, 316, 317,
                                     319, 321, 322, 326, 329, 331, 332, 334};

}  // namespace

// ---------------------------------------------------------------- clearing
void clear_world_tables() {
    // The row bounds in this function are written out as numbers. clear_rows cuts them to the
    // table, but several plain loops below index their tables directly, so a table that shrinks
    // needs its loop bound changed too.
    clear_rows(g_world_cells, 0, 745471, CLEARED_CELL_INTS);
    clear_rows(g_map_objects, 0, 79999, 10);
    clear_rows(g_roads, 0, 399, 200);

    for (int place = 0; place <= 599; ++place) {
        set_fixed_text(g_place_names[place], DASHES_10);
        zero_leading_ints(g_area_explored[place], AREA_MAP_CELL_ROWS);
        clear_rows(g_area_cells[place], 0, 4097, CLEARED_CELL_INTS);
        zero_leading_ints(g_area_places[place], CLEARED_PLACE_INTS);
        clear_rows(g_place_economy, place, place, 30);
        clear_rows(g_area_route_nodes, place, place, 600);
        if (place < 300) clear_rows(g_place_stores, place, place, 1000);
    }

    for (int interior = 0; interior <= 1199; ++interior) {
        set_fixed_text(g_interior_names[interior], DASHES_10);
        clear_rows(g_interior_cells[interior], 0, 543, CLEARED_CELL_INTS);
        zero_leading_ints(g_interiors[interior], CLEARED_PLACE_INTS);
        clear_rows(g_interior_route_nodes, interior, interior, 160);
    }

    clear_rows(g_map_effects, 0, 299, 50);
    clear_rows(g_parties, 0, 2999, 25);
    // The old world's sprite frames are pictures of this process: they are freed before
    // the loaded flags go, or each new world would keep every picture of the last one.
    free_all_sprites();
    for (int character = 0; character <= 2999; ++character) {
        g_sprites_loaded[character] = 0;
        erase_character(character);
        zero_leading_ints(g_character_origins[character], 70);
    }
    fill_text_rows(g_force_names, 0, 2999, DASHES_10);

    for (int item = 0; item <= 99999; ++item) {
        set_fixed_text(g_item_names[item], DASHES_10);
        set_fixed_text(g_item_descriptions[item], DASHES_30);
        zero_leading_ints(g_items[item], 40);
    }
    for (int region = 0; region <= 735; ++region) g_danger_grid[region] = 0;

    clear_rows(g_battles, 0, 299, 50);
    clear_rows(g_battle_objects, 0, 2999, 50);
    for (int side = 0; side <= 299 && side < static_cast<int>(std::size(g_battle_sides)); ++side) {
        clear_rows(g_battle_sides[side].slots, 0, 24, 50);
    }
    clear_rows(g_hit_results, 0, 99, 20);
    // The hit-chain records of the two sides: the arts of each chain and its bonus words.
    for (int block = 0; block < 2; ++block) {
        clear_rows(g_chain_arts[block], 0, 49, 50);
        clear_rows(g_chain_bonus[block], 0, 49, 40);
    }
    for (int bubble = 0; bubble <= 99 && bubble < static_cast<int>(std::size(g_speech_bubbles)); ++bubble) {
        set_fixed_text(g_speech_bubble_texts[bubble], "");
        zero_leading_ints(g_speech_bubbles[bubble], 20);
    }
    fill_text_rows(g_message_log, 0, 69, "0");
    clear_rows(g_message_log_stamps, 0, 69, 10);

    for (int task = 0; task <= 9999; ++task) {
        set_fixed_text(g_task_titles[task], DASHES_13);
        set_fixed_text(g_task_texts[task], "？");
        zero_leading_ints(g_tasks[task], 30);
    }
    zero_leading_ints(g_player_task_list, 10);
    clear_rows(g_soldier_units, 0, 39999, 6);
    // The soldier table was just emptied, so a row remembered from before no longer fits it;
    // load_world_files does the same after reading the file.
    forget_unit_row_hint();
    clear_rows(g_npc_events, 0, 499, 20);
    clear_rows(g_officer_jobs, 0, 999, 10);
    zero_leading_ints(g_story_flags, 300);
    zero_leading_ints(g_reserved_block, RESERVED_BLOCK_INTS);
    for (int block = 0; block < DUNGEON_SAVE_BLOCKS; ++block) {
        zero_leading_ints(g_dungeon_map_names[block], PLACE_NAME_BYTES / 4);
        clear_rows(g_dungeon_map_cells[block], 0, AREA_MAP_CELL_ROWS - 1, 8);
    }
}

void load_world_files() {
    load_map_files(NEW_WORLD_NUMBER);
    note_map_tiles_changed();
    load_world_file(NEW_WORLD_NUMBER, "mobj.dat", g_map_objects, "mobj.datがありません");
    load_world_file(NEW_WORLD_NUMBER, "idsty.dat", g_area_places, "idsty.datがありません");
    load_world_file(NEW_WORLD_NUMBER, "hdsty.dat", g_interiors, "hdsty.datがありません");
    note_interiors_replaced();
    load_world_file(NEW_WORLD_NUMBER, "cmdata00.dat", g_soldier_units, "cmdata00.datがありません");
    forget_unit_row_hint();
    load_world_file(NEW_WORLD_NUMBER, "wen00.dat", g_danger_grid, "wen00.datがありません");

    // The fix-ups start only after every file of this step is in, since a later load would
    // overwrite their changes.
    randomise_danger_grid();
    for (int place = 1; place <= 599; ++place) set_up_area_place(place);
    // Runs after the place loop, where rebuild_place_garrison is called, so the levels go onto the
    // soldier table as the garrisons left it.
    set_soldier_unit_levels();
    for (int place = 50; place <= 299; ++place) {
        int kind = g_area_places[place].kind;
        if (kind == PLACE_KIND_CASTLE || kind == PLACE_KIND_TOWN) spawn_place_residents(place);
    }
    for (int place : PREPARED_DUNGEONS) {
        g_area_places[place].flags = set_hundreds_pair(g_area_places[place].flags, 1);
    }
    mark_gathering_points_available();
}

void set_up_area_place(int place) {
    if (place < 1 || place >= AREA_PLACE_ROWS) return;
    PlaceRecord& row = g_area_places[place];
    // The pick comes before the monsters test below, so a dungeon whose pick sets the millions
    // part also gets a thousands group of 6 .. 10.
    if (row.kind == PLACE_KIND_DUNGEON && millions_part(row.monsters) == 0) pick_dungeon_population(place);
    if (millions_part(row.monsters) > 0) row.monsters = set_thousands_group(row.monsters, 6 + GetRand(4));
    row.ecology = set_hundreds_pair(row.ecology, 0);
    switch (row.kind) {
        case PLACE_KIND_CASTLE:
        case PLACE_KIND_TOWN: {
            int population = row.population / 10000;
            // Starts at 20, gains 1 for each 200 of population and stops at 50: a population of
            // 3000 gives 15 + 20 = 35, and 6000 or more gives 50. The cap also keeps the value
            // within its two-digit pair.
            int orders_group = population / 200 + 20;
            if (orders_group > 50) orders_group = 50;
            row.orders = set_ten_thousands_pair(set_millions_part(row.orders, 5), orders_group);
            row.resource = set_millions_part(row.resource, 200);
            row.flags = set_ten_thousands_pair(row.flags, 1);
            rebuild_place_garrison(place);
            break;
        }
        case PLACE_KIND_SETTLEMENT:
        case 4: row.flags = set_ten_thousands_pair(row.flags, 1); break;
        case PLACE_KIND_DUNGEON:
            row.flags = set_ten_thousands_pair(row.flags, 0);
            row.ecology = set_ten_thousands_pair(row.ecology, 1);
            break;
        default: break;
    }
    // Tested on the whole word after the dungeon pick, so a dungeon given monsters above is not
    // revealed here, while a place with none starts with each of its map cells marked explored.
    if (row.monsters == 0) {
        for (int cell = 0; cell < AREA_MAP_CELLS; ++cell) g_area_explored[place][cell] = 1;
    }
}

void load_character_files(int skip_relations) {
    const int w = NEW_WORLD_NUMBER;
    load_world_file(w, "kdata00.dat", g_characters, "kdata00.datがありません");
    note_march_rows_replaced();
    load_world_file(w, "kdata01.dat", g_character_names, "kdata01.datがありません", NAME_BYTES);
    load_world_file(w, "kdata02.dat", g_sprite_colours, "kdata02.datがありません");
    load_world_file(w, "kdata06.dat", g_arts, "kdata06.datがありません");
    load_world_file(w, "kdata07.dat", g_art_names, "kdata07.datがありません", ART_NAME_BYTES);
    load_world_file(w, "kdata08.dat", g_art_descriptions, "kdata08.datがありません", ART_DESCRIPTION_BYTES);
    load_world_file(w, "kdata09.dat", g_traits, "kdata09.datがありません");
    load_world_file(w, "kdata11.dat", g_character_growth, "kdata11.datがありません");
    load_world_file(w, "kdata12.dat", g_line_faces, "kdata12.datがありません");
    load_world_file(w, "kdata13.dat", g_character_lines, "kdata13.datがありません", CHARACTER_LINE_BYTES);
    load_world_file(w, "kdata14.dat", g_art_chains, "kdata14.datがありません");
    if (skip_relations == 0) load_world_file(w, "kdata15.dat", g_relations, "kdata15.datがありません");
    load_world_file(w, "sedata00.dat", g_force_names, "sedata00.datがありません", NAME_BYTES);

    // No file read here fills these two tables, so their old contents are wiped before the rebuild
    // steps run.
    for (int row = 0; row <= 2999; ++row) {
        zero_leading_ints(g_parties[row], 25);
        zero_leading_ints(g_character_stats[row], 70);
    }
    resync_names_from_masters();
    // Starts at row 2: row 1 gets no starting rank or items here, though the stat passes below
    // include it.
    for (int row = 2; row <= 2999; ++row) {
        const CharacterRecord& c = g_characters[row];
        if (c.state == CHARACTER_STATE_NORMAL && c.kind == CHARACTER_KIND_PERSON)
            set_starting_rank_and_items(row);
    }
    rebuild_character_items();
    rebuild_follower_lists();
    // Set after the load, because reading g_characters would overwrite it. It also comes after the
    // rank loop, which tests the kind.
    g_characters[19].kind = CHARACTER_KIND_TEMPORARY;
    for (int row = 1; row <= 2999; ++row) {
        if (g_characters[row].state > 0) compute_derived_stats(row, 0);
    }
    // A pass of its own, so the derived stats are done for all live rows before the first combat
    // style is updated.
    for (int row = 1; row <= 2999; ++row) {
        if (g_characters[row].state > 0) update_combat_style(row);
    }
    refresh_organisation();
}

// ---------------------------------------------------------------- the whole sequence
void start_new_world() {
    clear_world_tables();
    load_world_files();
    // Items come before the characters, because load_character_files hands out starting items and
    // rebuilds what the characters carry.
    load_item_files();
    load_character_files(0);

    rebuild_place_interiors();
    refresh_territory_ownership();
    recompute_territory_economy();
    compute_faction_stats();
    // Already run at the end of load_character_files; this second run comes after territory
    // ownership, the economy and the faction stats have been worked out.
    refresh_organisation();
    update_tasks(1);
    // Goes before the chest loop, which picks out chests by their link being 0.
    refresh_object_links();

    constexpr int TREASURE_CHEST_SUBTYPE = 50;
    for (int row = 1; row <= 79999; ++row) {
        const MapObjectRecord& object = g_map_objects[row];
        // A chest is a used map object with 50 in the thousands group of its code; one whose link
        // is already set is passed over.
        if (object.code > 0 && thousands_group(object.code) == TREASURE_CHEST_SUBTYPE && object.link == 0) {
            fill_treasure_chest(row);
        }
    }
    for (int row = 1; row <= 2999; ++row) {
        const CharacterRecord& c = g_characters[row];
        if (c.state <= 0) continue;
        // The snapshot is taken before the stats are recomputed. Template and garrison characters
        // get the snapshot only, so this pass leaves their stats as they are.
        snapshot_character(row);
        if (c.kind != CHARACTER_KIND_TEMPLATE && c.kind != CHARACTER_KIND_GARRISON)
            compute_derived_stats(row, 0);
    }
    // Comes after the chests are filled and before the shops are restocked, so item rows in use by
    // then have their value first. A first int above 0 marks a row in use.
    for (int row = 1; row <= 99999; ++row) {
        if (get_row_int(g_items[row], 0) > 0) compute_item_value(row);
    }
    restock_named_shops();
    rebuild_all_map_actors();

    g_save_version = WORLD_DATA_VERSION;
    g_world_number = NEW_WORLD_NUMBER;
    g_game_state.world_number = NEW_WORLD_NUMBER;
}
