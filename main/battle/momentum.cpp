#include "battle/momentum.h"

#include <algorithm>
#include <cstdint>

#include "state/battle.h"

namespace {

constexpr int MOMENTUM_CAP = 1800;
constexpr int RETREAT_POINTS = -75;
constexpr int ADVANCE_POINTS = 50;

// The depth of a side: columns between the opposing back edge and its most advanced
// fighting unit; -1 when the side has no fighting unit.
int side_depth(int side, int side_flag) {
    if (!is_battle_side_row(side)) return -1;
    int depth = -1;
    for (int slot = 0; slot < BATTLE_SIDE_USED_SLOTS; ++slot) {
        const BattleUnitRecord& u = g_battle_sides[side].slots[slot];
        if (u.character <= 0 || u.down_state != UNIT_FIGHTING || !is_battle_cell(u.cell)) continue;
        const int x = g_battle_grid[u.cell].x;
        const int d = side_flag == 0 ? x / 40 : (360 - x) / 40;
        if (depth < 0 || d < depth) depth = d;
    }
    return depth;
}

}  // namespace

void shift_momentum(int side, int slot, int points) {
    BattleRecord* battle = find_current_battle();
    if (battle == nullptr || !is_battle_side_row(side) || !is_battle_slot(slot)) return;
    const int flag = g_battle_sides[side].slots[slot].side_flag == 1 ? 1 : 0;
    // Depths lie in 0 .. 9; a saved row holding others still gives a lead within -9 .. 9.
    const int lead = static_cast<int>(
        std::clamp<int64_t>(static_cast<int64_t>(battle->depth[1]) - battle->depth[0], -9, 9));
    const int scale = std::clamp((lead + 10) * 10, 50, 150);
    const int64_t delta = static_cast<int64_t>(points) * scale / 100;
    int64_t mine = static_cast<int64_t>(battle->momentum[flag]) + delta;
    int64_t theirs = static_cast<int64_t>(battle->momentum[1 - flag]) - delta;
    int64_t m0 = flag == 0 ? mine : theirs;
    // Caps: side flag 0 at most (lead + 13) x 100, side flag 1 at most (13 - lead) x 100,
    // neither above 1800; each cap sets the other side to the rest of the total.
    const int64_t cap0 = std::min<int64_t>((lead + 13) * 100, MOMENTUM_CAP);
    if (m0 > cap0) m0 = cap0;
    int64_t m1 = MOMENTUM_TOTAL - m0;
    const int64_t cap1 = std::min<int64_t>((13 - lead) * 100, MOMENTUM_CAP);
    if (m1 > cap1) m1 = cap1;
    m0 = MOMENTUM_TOTAL - m1;
    battle->momentum[0] = static_cast<int>(m0);
    battle->momentum[1] = static_cast<int>(m1);
}

void recount_momentum(int mode) {
    BattleRecord* battle = find_current_battle();
    if (battle == nullptr) return;
    const int sides[2] = {battle->side0, battle->side1};
    const int before[2] = {battle->depth[0], battle->depth[1]};
    for (int flag = 0; flag < 2; ++flag) {
        const int depth = side_depth(sides[flag], flag);
        if (depth >= 0) battle->depth[flag] = depth;
    }
    if (mode == 1) {
        for (int flag = 0; flag < 2; ++flag) {
            if (battle->depth[flag] > before[flag]) shift_momentum(sides[flag], 0, RETREAT_POINTS);
            if (battle->depth[flag] < before[flag]) shift_momentum(sides[flag], 0, ADVANCE_POINTS);
        }
    }
    shift_momentum(sides[0], 0, 0);
}
