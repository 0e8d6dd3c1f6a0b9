#include "government/soldier_units.h"

#include "state/characters.h"
#include "state/government.h"

void delete_soldier_unit(int unit) {
    if (unit < 1 || unit > SOLDIER_UNIT_LAST) return;
    SoldierUnitRecord& row = g_soldier_units[unit];
    const int owner = row.type_owner % 10000;
    row.type_owner = 0;
    row.condition = 0;
    row.needs = 0;
    row.status = 0;
    row.division_leader = 0;
    row.spare_5 = 0;
    // A character's unit also leaves his follower list; a garrison unit needs nothing more
    // (the place's unit count is recounted by the next economy rebuild).
    if (owner < 1 || owner >= GARRISON_OWNER_BASE || owner > CHARACTER_LAST) return;
    FollowerListRecord& followers = g_followers[owner];
    for (int s = 0; s < FOLLOWER_SLOTS; ++s) {
        if (followers.units[s] != unit) continue;
        followers.units[s] = 0;
        if (followers.count > 0) followers.count -= 1;
    }
}
