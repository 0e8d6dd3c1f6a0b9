#include "world_ai/road_network.h"

#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <unordered_map>

#include "field/model/location.h"
#include "field/model/place_hierarchy.h"
#include "field/model/places.h"
#include "state/characters.h"
#include "state/field.h"
#include "world_ai/movement.h"

namespace {

// Slots of the search buffer.
constexpr int BUF_CHAIN = 0;
constexpr int BUF_BEST = 602;
constexpr int BUF_FLAGS = 1204;
constexpr int BUF_VISITS = 1804;  // places still to visit before the search settles
constexpr int BUF_BEST_DEPTH = 1806;
constexpr int BUF_LAST_DEPTH = 1807;
constexpr int BUF_BUDGET = 1808;
constexpr int BUF_LENGTH = 1809;
constexpr int BUF_BEST_LENGTH = 1810;
constexpr int BUF_DISTANCE = 1811;
constexpr int BUF_START = 1812;
constexpr int CHAIN_INTS = 600;
constexpr int NO_BEST_DEPTH = 9999;

bool is_road_row(int road) { return road >= 0 && road <= ROAD_LAST; }
bool is_world_cell(int cell) { return cell >= 0 && cell < WORLD_MAP_CELLS; }

// Int `pos` (0..199) of a road: its cells, then the last cell at 199; 0 for anything else
// and for cells outside the world.
int road_int(int road, int pos) {
    if (!is_road_row(road) || pos < 0 || pos > ROAD_CELLS) return 0;
    const int cell = pos == ROAD_CELLS ? g_roads[road].last_cell : g_roads[road].cells[pos];
    return is_world_cell(cell) ? cell : 0;
}
int last_position(int road) {
    if (!is_road_row(road)) return 0;
    const int p = g_roads[road].last_position;
    return p < 0 ? 0 : (p >= ROAD_CELLS ? ROAD_CELLS - 1 : p);
}
// Roads are packed from row 0: a scan ends at the first row whose first cell is 0 or less.
bool road_present(int road) { return is_road_row(road) && g_roads[road].cells[0] > 0; }
// The cell at a scanned position, or -1 where the road's list ends (0, negative or outside
// the world).
int scanned_cell(int road, int pos) {
    const int c = g_roads[road].cells[pos];
    return c > 0 && c < WORLD_MAP_CELLS ? c : -1;
}

int world_link(int cell) {
    const MapCell* c = find_map_cell(0, MAP_KIND_WORLD, cell);
    return c != nullptr ? c->link : 0;
}
// The area map a world cell's link leads into; 0 when it leads elsewhere.
int linked_area_map(int cell) {
    const int link = world_link(cell);
    if (link <= 0) return 0;
    int map = 0, kind = 0, c = 0;
    decode_location(link, map, kind, c);
    return kind == MAP_KIND_AREA && map >= 1 && map <= AREA_PLACE_LAST ? map : 0;
}
int pack_road(int road, int pos, int low) { return (road + 1) * 1000000 + (pos + 1) * 1000 + low; }
// The entrance world cell of a place; 0 when it lies off the world map.
int place_entrance(int place) {
    const int site = area_place_row(place).site;
    return site > 0 && site < WORLD_MAP_CELLS ? site : 0;
}
bool on_same_road(int a, int b, int& road, int& pos_a, int& pos_b) {
    int ra = -1, pa = -1, rb = -1, pb = -1;
    find_shared_road(a, b, ra, pa, rb, pb);
    if (ra < 0 || ra != rb) return false;
    road = ra;
    pos_a = pa;
    pos_b = pb;
    return true;
}

}  // namespace

int road_cell_at(int packed) {
    if (packed < 0) return 0;
    const int road = packed / 1000000;
    const int pos = packed / 1000 % 1000;
    if (pos >= ROAD_CELLS) return 0;
    return road_int(road, pos);
}

int find_road_of_cell(int cell) {
    if (cell <= 0) return -1;
    for (int road = 0; road <= ROAD_LAST && road_present(road); ++road)
        for (int pos = 0; pos < ROAD_SCAN_POSITIONS; ++pos) {
            const int c = scanned_cell(road, pos);
            if (c < 0) break;
            if (c == cell) return road * 1000000 + pos * 1000;
        }
    return -1;
}

void find_shared_road(int from, int to, int& road_a, int& pos_a, int& road_b, int& pos_b) {
    road_a = pos_a = road_b = pos_b = -1;
    for (int road = 0; road <= ROAD_LAST && road_present(road); ++road) {
        road_a = pos_a = road_b = pos_b = -1;
        for (int pos = 0; pos < ROAD_SCAN_POSITIONS; ++pos) {
            const int c = scanned_cell(road, pos);
            if (c < 0) break;
            if (c == from) road_a = road, pos_a = pos;
            if (c == to) road_b = road, pos_b = pos;
        }
        if (road_a >= 0 && road_b >= 0) return;
    }
}

int next_road_cell(int goal_road, int goal_pos, int road, int pos) {
    if (!is_road_row(road)) return 0;
    if (goal_pos == -1 && is_road_row(goal_road)) {
        const int first = road_int(road, 0), last = road_int(road, ROAD_CELLS);
        const int goal_first = road_int(goal_road, 0), goal_last = road_int(goal_road, ROAD_CELLS);
        if (first == goal_last)
            goal_pos = 0;
        else if (goal_first == last)
            goal_pos = last_position(road);
        else if (first == goal_first)
            goal_pos = 0;
        else if (last == goal_last)
            goal_pos = last_position(road);
    }
    if (goal_pos < pos)
        --pos;
    else if (goal_pos > pos)
        ++pos;
    if (pos < 0 || pos > ROAD_CELLS) pos = 0;
    return road_int(road, pos);
}

int search_place_graph(int* buffer, int place, int goal, int depth) {
    if (depth + 1 >= ROAD_PLACE_SEARCH_DEPTH) return -1;
    if (place < 1 || place > AREA_PLACE_LAST) return -1;
    const int distance = buffer[BUF_DISTANCE];
    if (place_world_distance(buffer[BUF_START], place) >= 2 * distance) return -1;
    // Every place entered costs one visit; when they run out the best chain so far stands.
    if (--buffer[BUF_VISITS] < 1) return 1;

    buffer[BUF_FLAGS + place] = 1;
    const PlaceRecord& p = g_area_places[place];
    for (int i = 0; i < 3; ++i) {
        const int word = p.neighbours[i];
        const int groups[3] = {word / 1000000, word / 1000 % 1000, word % 1000};
        for (int g = 0; g < 3; ++g) {
            const int n = groups[g];
            if (n == 0) break;
            if (n < 1 || n > AREA_PLACE_LAST) continue;  // no flag for such a number
            if (buffer[BUF_FLAGS + n] != 0) continue;
            const int length = buffer[BUF_LENGTH];
            if (length >= CHAIN_INTS) continue;
            buffer[BUF_CHAIN + length] = n;
            buffer[BUF_LENGTH] = length + 1;
            if (n == goal) {
                buffer[BUF_BUDGET] -= 1;
                buffer[BUF_LAST_DEPTH] = depth + 1;
                if (depth + 1 < buffer[BUF_BEST_DEPTH]) {
                    for (int k = 0; k < CHAIN_INTS; ++k) buffer[BUF_BEST + k] = 0;
                    for (int k = 0; k <= length; ++k) buffer[BUF_BEST + k] = buffer[BUF_CHAIN + k];
                    buffer[BUF_BEST_DEPTH] = depth + 1;
                    buffer[BUF_BEST_LENGTH] = length + 1;
                }
                if (buffer[BUF_BUDGET] < 1) return 1;
            } else if (depth + 2 < buffer[BUF_BEST_DEPTH]) {
                // Branches whose hits could not be shorter than the best chain are not
                // entered: no later hit there could replace it.
                if (search_place_graph(buffer, n, goal, depth + 1) == 1) return 1;
            }
            buffer[BUF_CHAIN + length] = 0;
            buffer[BUF_LENGTH] = length;
        }
    }
    buffer[BUF_FLAGS + place] = 0;
    return -1;
}

void choose_road_from_path(int* buffer, int from, int to, int& road_a, int& pos_a, int& road_b, int& pos_b) {
    const int p0 = buffer[BUF_BEST], p1 = buffer[BUF_BEST + 1];
    if (p0 > 0 && p1 > 0) {
        for (int place : {p1, p0}) {
            int road = 0, pa = 0, pb = 0;
            const int entrance = place_entrance(place);
            if (entrance > 0 && on_same_road(from, entrance, road, pa, pb)) {
                road_a = road_b = road;
                pos_a = pa;
                pos_b = pb;
                return;
            }
        }
    }
    const int length = buffer[BUF_BEST_LENGTH] < CHAIN_INTS ? buffer[BUF_BEST_LENGTH] : CHAIN_INTS;
    for (int k = 0; k + 1 < length; ++k) {
        const int a = place_entrance(buffer[BUF_BEST + k]), b = place_entrance(buffer[BUF_BEST + k + 1]);
        int road = 0, pa = 0, pb = 0;
        if (a <= 0 || b <= 0 || !on_same_road(a, b, road, pa, pb)) continue;
        for (int pos = 0; pos < ROAD_SCAN_POSITIONS; ++pos) {
            const int c = scanned_cell(road, pos);
            if (c < 0) break;
            if (c == from) road_a = road, pos_a = pos;
            if (c == to) road_b = road, pos_b = pos;
        }
    }
}

namespace {

// What a finished place search leaves for its callers: the best chain and the counters.
struct RememberedSearch {
    int best[ROAD_PLACE_SEARCH_DEPTH + 1];
    int counters[8];  // the slots of KEPT_SLOTS, in order
};
constexpr int KEPT_SLOTS[std::size(RememberedSearch{}.counters)] = {
    BUF_VISITS, BUF_BEST_DEPTH,  BUF_LAST_DEPTH, BUF_BUDGET,
    BUF_LENGTH, BUF_BEST_LENGTH, BUF_DISTANCE,   BUF_START};

// A search from one place to another gives the same chain every time while the places'
// neighbour lists, parents and sites stay as they are, and those change only with the world
// data (a new world, a load, a dungeon placed), not from tick to tick; but a column marching
// between far places can spend its whole visit budget on each step. So each pair's outcome is
// kept and used again for as long as a fingerprint of those fields is unchanged.
struct SearchMemo {
    uint64_t fingerprint = 0;
    std::unordered_map<int, RememberedSearch> searches;
};
SearchMemo g_search_memo;
constexpr size_t SEARCH_MEMO_LIMIT = 1 << 16;

uint64_t place_graph_fingerprint() {
    uint64_t h = 1469598103934665603ull;
    const auto mix = [&h](int v) { h = (h ^ uint32_t(v)) * 1099511628211ull; };
    // Every row, not only places 1..599: a parent chain may lead through the table's last rows.
    for (const PlaceRecord& p : g_area_places) {
        mix(p.neighbours[0]);
        mix(p.neighbours[1]);
        mix(p.neighbours[2]);
        mix(p.parent);
        mix(p.site);
    }
    return h;
}

// search_place_graph from s to e on a prepared buffer, or its kept outcome: the best chain
// and the counter slots come out as the search leaves them (the chain and flag scratch not).
void search_place_graph_remembered(int* buffer, int s, int e) {
    const uint64_t fingerprint = place_graph_fingerprint();
    if (fingerprint != g_search_memo.fingerprint || g_search_memo.searches.size() >= SEARCH_MEMO_LIMIT) {
        g_search_memo.searches.clear();
        g_search_memo.fingerprint = fingerprint;
    }
    const int key = s * (AREA_PLACE_LAST + 1) + e;
    const auto found = g_search_memo.searches.find(key);
    if (found != g_search_memo.searches.end()) {
        const RememberedSearch& r = found->second;
        for (int k = 0; k <= ROAD_PLACE_SEARCH_DEPTH; ++k) buffer[BUF_BEST + k] = r.best[k];
        for (size_t k = 0; k < std::size(KEPT_SLOTS); ++k) buffer[KEPT_SLOTS[k]] = r.counters[k];
        return;
    }
    search_place_graph(buffer, s, e, 0);
    RememberedSearch r;
    for (int k = 0; k <= ROAD_PLACE_SEARCH_DEPTH; ++k) r.best[k] = buffer[BUF_BEST + k];
    for (size_t k = 0; k < std::size(KEPT_SLOTS); ++k) r.counters[k] = buffer[KEPT_SLOTS[k]];
    g_search_memo.searches.emplace(key, r);
}

}  // namespace

int search_road_network(int* buffer, int from, int to, int& road_a, int& pos_a, int& road_b, int& pos_b) {
    for (int k = 0; k < CHAIN_INTS; ++k) buffer[BUF_BEST + k] = 0;
    buffer[BUF_BEST_DEPTH] = NO_BEST_DEPTH;
    buffer[BUF_BUDGET] = ROAD_SEARCH_HIT_BUDGET;
    buffer[BUF_LAST_DEPTH] = 0;
    buffer[BUF_BEST_LENGTH] = 0;
    buffer[BUF_VISITS] = ROAD_SEARCH_VISIT_BUDGET;
    if (!is_road_row(road_a) || !is_road_row(road_b)) return 0;

    const int f = pos_a < last_position(road_a) / 2 ? road_int(road_a, 0) : road_int(road_a, ROAD_CELLS);
    const int g = pos_b < last_position(road_b) / 2 ? road_int(road_b, 0) : road_int(road_b, ROAD_CELLS);
    const int s = linked_area_map(f), e = linked_area_map(g);
    if (s > 0 && e > 0) {
        for (int k = 0; k < CHAIN_INTS; ++k) buffer[BUF_CHAIN + k] = 0;
        for (int k = 0; k < CHAIN_INTS; ++k) buffer[BUF_FLAGS + k] = 0;
        buffer[BUF_CHAIN] = s;
        buffer[BUF_LENGTH] = 1;
        buffer[BUF_START] = s;
        buffer[BUF_DISTANCE] = place_world_distance(s, e);
        search_place_graph_remembered(buffer, s, e);
    }
    if (buffer[BUF_BUDGET] == ROAD_SEARCH_HIT_BUDGET) return 0;
    choose_road_from_path(buffer, from, to, road_a, pos_a, road_b, pos_b);
    return 1;
}

int step_on_roads(int character, int from, int to) {
    if (!is_character_id(character)) return 0;
    CharacterStatsRecord& st = g_character_stats[character];
    int& cached_position = st.route_values[0];
    int& cached_goal = st.route_values[1];
    if (world_link(from) > 0) cached_position = cached_goal = 0;

    int road_a = -1, pos_a = -1, road_b = -1, pos_b = -1;
    if (cached_position > 0 && cached_goal > 0) {
        road_a = cached_position / 1000000 - 1;
        pos_a = cached_position / 1000 % 1000 - 1;
        road_b = cached_goal / 1000000 - 1;
        pos_b = cached_goal / 1000 % 1000 - 1;
        if (road_a < 0 || pos_a < 0 || road_b < 0 || pos_b < 0 || !is_road_row(road_a) ||
            !is_road_row(road_b)) {
            find_shared_road(from, to, road_a, pos_a, road_b, pos_b);
        } else if (road_int(road_a, pos_a) == from) {
        } else if (pos_a + 1 < ROAD_SCAN_POSITIONS && road_int(road_a, pos_a + 1) == from) {
            ++pos_a;
        } else if (pos_a - 1 >= 0 && road_int(road_a, pos_a - 1) == from) {
            --pos_a;
        } else {
            find_shared_road(from, to, road_a, pos_a, road_b, pos_b);
        }
    } else {
        find_shared_road(from, to, road_a, pos_a, road_b, pos_b);
    }

    // A target off the roads without a link: head for the nearer end of its road.
    if (world_link(to) <= 0 && road_b == -1) {
        const int t = find_road_of_cell(to);
        if (t < 0) return 0;
        const int road = t / 1000000;
        const int first = road_int(road, 0), last = road_int(road, ROAD_CELLS);
        const bool first_nearer =
            cell_distance(first, MAP_KIND_WORLD, from) < cell_distance(last, MAP_KIND_WORLD, from);
        to = first_nearer ? first : last;
        pos_b = first_nearer ? 0 : last_position(road);
        find_shared_road(from, to, road_a, pos_a, road_b, pos_b);
    }
    if (road_a == -1) {
        const int a = find_road_of_cell(from);
        if (a < 0) {
            const int nearest = find_nearest_route_node(0, MAP_KIND_WORLD, from);
            return nearest < 0 ? 0 : road_cell_at(nearest);
        }
        road_a = a / 1000000;
        pos_a = a / 1000 % 1000;
    }
    const int low_position = cached_position % 1000, low_goal = cached_goal % 1000;
    if (road_a >= 0 && road_b >= 0 && road_a == road_b) {
        const int next = next_road_cell(road_b, pos_b, road_a, pos_a);
        cached_position = pack_road(road_a, pos_a, low_position);
        cached_goal = pack_road(road_b, pos_b, low_goal);
        return next > 0 ? next : 0;
    }
    if (road_a == -1) return 0;
    if (road_b == -1) {
        const int b = find_road_of_cell(to);
        if (b < 0) return 0;
        road_b = b / 1000000;
        pos_b = b / 1000 % 1000;
    }
    int buffer[ROAD_SEARCH_BUFFER_INTS];
    if (search_road_network(buffer, from, to, road_a, pos_a, road_b, pos_b) == 0) return 0;
    cached_position = pack_road(road_a, pos_a, low_position);
    cached_goal = pack_road(road_b, pos_b, low_goal);
    const int next = next_road_cell(road_b, pos_b, road_a, pos_a);
    return next > 0 ? next : 0;
}
