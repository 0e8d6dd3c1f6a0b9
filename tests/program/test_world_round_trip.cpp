// A world left for the title and another begun or loaded in its place, on the sample world:
// the old world's pictures are freed, and a load gives back the tables the game reads as
// they stood before the save.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "characters/character_tables.h"
#include "characters/derived_stats.h"
#include "characters/sprites.h"
#include "field/model/place_hierarchy.h"
#include "field/scene/map_objects.h"
#include "field/scene/passing_time.h"
#include "field/scene/world_clock.h"
#include "frontend/new_game.h"
#include "frontend/protagonist_editor.h"
#include "frontend/protagonist_settings.h"
#include "frontend/save_fixture.h"
#include "frontend/save_load.h"
#include "government/territory_economy.h"
#include "kit_headless.h"
#include "program/world_setup.h"
#include "state/battle.h"
#include "state/battle_objects.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/government.h"
#include "state/items.h"
#include "state/map_objects.h"
#include "state/saves.h"
#include "state/talk.h"
#include "state/world_ai.h"

namespace {

using namespace save_test;

using WorldRoundTrip = SaveGameFolder;

// Builds the sprite frames of the first living characters, as walking among them does.
void build_sprites_of_the_living(int count) {
    for (int c = 1; c <= CHARACTER_LAST && count > 0; ++c) {
        if (g_characters[c].state <= 0) continue;
        build_character_sprites(c);
        --count;
    }
}

TEST_F(WorldRoundTrip, NewWorldsAndLoadsFreeTheOldWorldsPictures) {
    place_player();
    ASSERT_EQ(save_game(1), 1);
    // Two rounds of what the title offers: a new world, then the slot loaded; each with the
    // sprites of 40 people built. The picture count comes back to the same figure.
    std::vector<int> after_new, after_load;
    for (int round = 0; round < 2; ++round) {
        start_new_world();
        build_sprites_of_the_living(40);
        after_new.push_back(headless::live_graph_count());
        ASSERT_EQ(load_game(1), 1);
        build_sprites_of_the_living(40);
        after_load.push_back(headless::live_graph_count());
    }
    EXPECT_EQ(after_new[1], after_new[0]);
    EXPECT_EQ(after_load[1], after_load[0]);
}

// ---------------------------------------------------------------- the round trip

// A table the game reads, by rows.
struct Table {
    const char* name;
    void* data;
    std::size_t bytes;
    std::size_t row_bytes;
};

#define TABLE(t) \
    Table { #t, &(t), sizeof(t), sizeof((t)[0]) }

// The world's tables: what a save holds and what the game derives from it. Left out: the
// masters (read from the data folder at start-up), the pictures of this process, and the
// map effects, which a load rolls afresh (weather and ambient motes).
std::vector<Table> world_tables() {
    return {
        TABLE(g_characters),
        TABLE(g_character_names),
        TABLE(g_force_names),
        TABLE(g_sprite_colours),
        TABLE(g_traits),
        TABLE(g_character_growth),
        TABLE(g_line_faces),
        TABLE(g_character_lines),
        TABLE(g_art_chains),
        TABLE(g_relations),
        TABLE(g_parties),
        TABLE(g_character_origins),
        TABLE(g_character_stats),
        TABLE(g_character_items),
        TABLE(g_followers),
        TABLE(g_world_cells),
        TABLE(g_area_cells),
        TABLE(g_interior_cells),
        TABLE(g_place_names),
        TABLE(g_interior_names),
        TABLE(g_area_places),
        TABLE(g_interiors),
        TABLE(g_danger_grid),
        TABLE(g_area_explored),
        TABLE(g_place_economy),
        TABLE(g_faction_stats),
        TABLE(g_rulers),
        TABLE(g_place_interiors),
        // g_place_residents is not saved: the next location entry brings it in line with the
        // loaded resident figures (residents of places), so it is left out here.
        TABLE(g_place_stores),
        TABLE(g_officer_jobs),
        TABLE(g_soldier_units),
        TABLE(g_items),
        TABLE(g_item_names),
        TABLE(g_item_descriptions),
        TABLE(g_arts),
        TABLE(g_art_names),
        TABLE(g_art_descriptions),
        TABLE(g_map_objects),
        TABLE(g_reserved_block),
        TABLE(g_dungeon_map_names),
        TABLE(g_dungeon_map_cells),
        TABLE(g_story_flags),
        TABLE(g_npc_events),
        TABLE(g_tasks),
        TABLE(g_task_titles),
        TABLE(g_task_texts),
        TABLE(g_player_task_list),
        TABLE(g_roads),
        TABLE(g_area_route_nodes),
        TABLE(g_interior_route_nodes),
        TABLE(g_battles),
        TABLE(g_battle_sides),
        TABLE(g_battle_objects),
        Table{"g_game_state", &g_game_state, sizeof g_game_state, sizeof g_game_state},
    };
}

#undef TABLE

uint64_t row_hash(const unsigned char* p, std::size_t n) {
    uint64_t h = 1469598103934665603ull;
    for (std::size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

// One hash per row of every world table, and a copy of the rows of the tables up to 8 MB
// for the report of what differs.
struct WorldSnapshot {
    std::vector<std::vector<uint64_t>> hashes;
    std::vector<std::vector<unsigned char>> copies;
    void take() {
        hashes.clear();
        copies.clear();
        for (const Table& t : world_tables()) {
            const auto* p = static_cast<const unsigned char*>(t.data);
            std::vector<uint64_t> h;
            for (std::size_t at = 0; at + t.row_bytes <= t.bytes; at += t.row_bytes)
                h.push_back(row_hash(p + at, t.row_bytes));
            hashes.push_back(std::move(h));
            copies.emplace_back(t.bytes <= 8u << 20 ? std::vector<unsigned char>(p, p + t.bytes)
                                                    : std::vector<unsigned char>());
        }
    }
};

// The rows that differ from the snapshot, table by table ("name row R: int K a -> b").
std::vector<std::string> differences(const WorldSnapshot& before) {
    std::vector<std::string> out;
    const std::vector<Table> tables = world_tables();
    for (std::size_t k = 0; k < tables.size(); ++k) {
        const Table& t = tables[k];
        const auto* p = static_cast<const unsigned char*>(t.data);
        int rows = 0;
        for (std::size_t r = 0; r < before.hashes[k].size(); ++r) {
            if (row_hash(p + r * t.row_bytes, t.row_bytes) == before.hashes[k][r]) continue;
            if (++rows > 3) continue;
            std::string line = std::string(t.name) + " row " + std::to_string(r) + ":";
            const std::vector<unsigned char>& copy = before.copies[k];
            for (std::size_t i = 0; !copy.empty() && i + 4 <= t.row_bytes; i += 4) {
                int a = 0, b = 0;
                std::memcpy(&a, copy.data() + r * t.row_bytes + i, 4);
                std::memcpy(&b, p + r * t.row_bytes + i, 4);
                if (a != b)
                    line += " int " + std::to_string(i / 4) + " " + std::to_string(a) + " -> " +
                            std::to_string(b);
            }
            out.push_back(line);
        }
        if (rows > 3) out.push_back(std::string(t.name) + ": " + std::to_string(rows) + " rows in all");
    }
    return out;
}

// What a load starts afresh: the first 70 ints of every character's stats, which the save does
// not hold (the AI's pacing, needs of the moment and the like; the current HP, MP, ST and AP
// come back from the saved copies), and the order of the item lists (rebuilt in item-row
// order). Both sides forget them before comparing.
//
// The derived economy (the places' counts, income and expenses, the forces' figures) is worked
// out afresh by a load, as on entering the field and on pay days, while the lords' hiring and
// dismissing during the day leave the stored figures of the morning; and a load clears the
// map-object rows given up during play (walkers of erased hunt targets and the like). Both
// sides work these out again before comparing.
void forget_what_a_load_restarts() {
    rebuild_character_items();
    recompute_territory_economy();
    compute_faction_stats();
    update_map_objects();
    for (int c = 1; c <= CHARACTER_LAST; ++c) {
        CharacterStatsRecord& s = g_character_stats[c];
        const CharacterStatsRecord kept = s;
        std::memset(&s, 0, 70 * sizeof(int));
        s.current_hp = kept.current_hp;
        s.current_mp = kept.current_mp;
        s.current_st = kept.current_st;
        s.current_ap = kept.current_ap;
    }
}

TEST_F(WorldRoundTrip, ANewGameSavedAfterADayLoadsBackIntoAFreshWorldAsItWas) {
    // The new game: the template protagonist at home in the first town.
    int town = 0;
    for (int cell = 0; cell < WORLD_MAP_CELLS && town == 0; ++cell) {
        const int place = g_world_cells[cell].link > 0 ? get_location_place(g_world_cells[cell].link) : 0;
        if (place > 0 && g_area_places[place].kind == PLACE_KIND_TOWN) town = place;
    }
    ASSERT_GT(town, 0);
    copy_character(SCRATCH_CHARACTER, PLAYER_CHARACTER);
    for (int kind = 0; kind <= 14 && g_characters[SCRATCH_CHARACTER].home <= 0; ++kind)
        g_characters[SCRATCH_CHARACTER].home = find_interior_cell(0, kind, town);
    apply_protagonist_settings({0, 0});
    set_up_new_game(0);
    ASSERT_EQ(g_scene, SCENE_FIELD);
    // A day passes.
    const int day = g_clock_day;
    pass_time(24);
    ASSERT_NE(g_clock_day, day);
    ASSERT_EQ(save_game(1), 1);
    forget_what_a_load_restarts();
    WorldSnapshot saved;
    saved.take();

    // A fresh process: every world table empty, then the world the title sets up, then the load.
    for (const Table& t : world_tables()) std::memset(t.data, 0, t.bytes);
    start_new_world();
    set_clock_to_start_date();
    ASSERT_EQ(load_game(1), 1);
    forget_what_a_load_restarts();
    const std::vector<std::string> changed = differences(saved);
    std::string list;
    for (const std::string& s : changed) list += "\n  " + s;
    EXPECT_TRUE(changed.empty()) << list;
}

}  // namespace
