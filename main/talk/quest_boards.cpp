#include "talk/quest_boards.h"

#include "kit.h"
#include "state/field.h"
#include "state/location_code.h"

// PLACEHOLDER: deletes the unassigned town quests and refills the quest boards; nothing yet.
void regenerate_town_quests() {}

namespace {

constexpr int SPAWN_FIRST_CELL = 194;
constexpr int SPAWN_LAST_CELL = 3901;
constexpr int SPAWN_MIN_DISTANCE = 20;
constexpr int SPAWN_DRAWS = 50;

// A stored cell beyond the map counts as none.
int spawn_cell_of(const PlaceRecord& p) {
    const int cell = p.members[0] / 10000;
    return cell > 0 && cell < AREA_MAP_CELLS ? cell : 0;
}

bool is_spawn_terrain(const MapCell& c) {
    const int kind = c.terrain / 1000000;
    return (kind >= 1 && kind <= 4) || kind == 14;
}

int cell_steps(int a, int b) {
    const int dx = a % AREA_MAP_WIDTH - b % AREA_MAP_WIDTH;
    const int dy = a / AREA_MAP_WIDTH - b / AREA_MAP_WIDTH;
    return (dx < 0 ? -dx : dx) + (dy < 0 ? -dy : dy);
}

}  // namespace

void make_area_spawn_cell(int place) {
    if (place < 1 || place > AREA_PLACE_LAST) return;
    PlaceRecord& area = g_area_places[place];
    if (area.site < 0 || area.site >= WORLD_MAP_CELLS) return;
    int map = 0, kind = 0, arrival = 0;
    decode_location(g_world_cells[area.site].link, map, kind, arrival);
    if (kind != MAP_KIND_AREA || arrival < 0 || arrival >= AREA_MAP_CELLS) return;

    static int candidates[AREA_MAP_CELLS];
    int count = 0;
    const MapCell* cells = g_area_cells[place];
    for (int cell = SPAWN_FIRST_CELL; cell <= SPAWN_LAST_CELL; ++cell) {
        if (!is_spawn_terrain(cells[cell]) || cells[cell].link != 0) continue;
        if (cell_steps(cell, arrival) < SPAWN_MIN_DISTANCE) continue;
        candidates[count++] = cell;
    }
    if (count < 2) return;
    int best = -1;
    int best_distance = -1;
    for (int draw = 0; draw < SPAWN_DRAWS; ++draw) {
        const int cell = candidates[GetRand(count - 1)];
        const int d = cell_steps(cell, arrival);
        if (d > best_distance) {
            best = cell;
            best_distance = d;
        }
    }
    area.members[0] = best * 10000 + area.members[0] % 10000;
}

int find_town_area_location(int place) {
    if (place < 1 || place > AREA_PLACE_LAST) return 0;
    int area = place;
    if (g_area_places[place].reserved15 > 0) {
        int choice = 0;
        for (int i = FIRST_DUNGEON_PLACE; i <= AREA_PLACE_LAST; ++i) {
            const PlaceRecord& p = g_area_places[i];
            if (p.kind <= 0 || p.parent != place) continue;
            if (choice == 0) {
                choice = i;
                continue;
            }
            const bool has = spawn_cell_of(p) > 0;
            const bool choice_has = spawn_cell_of(g_area_places[choice]) > 0;
            const int gap = i > place ? i - place : place - i;
            const int choice_gap = choice > place ? choice - place : place - choice;
            if ((has && !choice_has) || (has == choice_has && gap > choice_gap)) choice = i;
        }
        if (choice > 0) area = choice;
    }
    if (spawn_cell_of(g_area_places[area]) == 0) make_area_spawn_cell(area);
    return 1000000 + area * 10000 + spawn_cell_of(g_area_places[area]);
}

// PLACEHOLDER: show_quest_board of the quest boards; shows nothing yet.
void show_quest_board(int partner) { (void)partner; }
