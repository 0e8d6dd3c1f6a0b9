#include "field/model/forces.h"

#include "field/model/location.h"
#include "field/model/march_index.h"
#include "field/model/place_hierarchy.h"
#include "shell/numbers.h"

namespace {

int master_of(const CharacterRecord& r) { return character_master(r); }

// Faction state between two rulers: (relation / 1000) % 1000.
int force_state(int from, int to) {
    if (!is_character_row(from) || !is_character_row(to)) return FORCE_STATE_NEUTRAL;
    return thousands_group(g_relations[from][to]);
}

// 1 when the ruler is at war with anyone: his one row of relations is read instead of the
// whole character table.
bool at_war_with_anyone(int ruler) {
    if (!is_character_row(ruler)) return false;
    for (int other : g_relations[ruler])
        if (other != 0 && thousands_group(other) == FORCE_STATE_WAR) return true;  // most cells are empty
    return false;
}

}  // namespace

int get_force_ruler(int character) {
    if (character < 0 || character > CHARACTER_LAST) return 0;
    const CharacterRecord& self = g_characters[character];
    int current = master_of(self);
    // A master link that names no row of the table counts as no master.
    if (current <= 0 || !is_character_row(current))
        return millions_part(self.job) == JOB_MONARCH ? character : 0;
    for (int moves = 0; moves < FORCE_WALK_STEPS; ++moves) {
        int next = master_of(g_characters[current]);
        if (next <= 0 || !is_character_row(next)) break;
        current = next;
    }
    return current;
}

int get_nearest_superior(int character) {
    const CharacterRecord& r = character_row(character);
    int direct = r.superiors % 10000;
    if (direct > 0) return direct;
    int master = master_of(r);
    return master > 0 ? master : 0;
}

int get_character_master(int character) {
    const CharacterRecord& r = character_row(character);
    int master = master_of(r);
    int job = millions_part(r.job);
    if (master == 0 || job == JOB_CORPS_LEADER || job == JOB_MONARCH) return character;
    return master;
}

int get_character_stance(int a, int b) {
    if (a == b) return STANCE_FRIENDLY;
    const CharacterRecord& ra = character_row(a);
    const CharacterRecord& rb = character_row(b);

    // Figures of scripted spot events (stay 2) face persons by race.
    if (rb.stay == 2) {
        if (ra.kind == CHARACTER_KIND_PERSON)
            return millions_part(ra.race) == millions_part(rb.race) ? STANCE_FRIENDLY : STANCE_HOSTILE;
        if (ra.stay != 2) return STANCE_HOSTILE;
    }
    // Monster-class templates are hostile to everything not of their class.
    if (ra.kind > 0 && ((millions_part(ra.template_class) == 1) != (millions_part(rb.template_class) == 1)))
        return STANCE_HOSTILE;

    int ruler_a = get_force_ruler(a);
    int ruler_b = get_force_ruler(b);
    if (ruler_a == 0 || ruler_b == 0) return STANCE_NEUTRAL;
    if (ruler_a == ruler_b) return STANCE_FRIENDLY;

    // A rankless ruler (a garrison captain) speaks for the ruler of the place he guards.
    int column = ruler_a;
    if (millions_part(g_characters[ruler_a].rank) <= 0) column = area_place_row(ra.served_place).ruler;

    switch (force_state(ruler_b, column)) {
        case FORCE_STATE_ALLIED: return STANCE_ALLIED;
        case FORCE_STATE_WAR: return STANCE_HOSTILE;
        default: return STANCE_NEUTRAL;
    }
}

namespace {

// Calls near(location) for each marching character at war with the force until it returns
// true; returns whether one did.
template <typename Near>
bool any_hostile_column(int force, Near near) {
    // A force at peace with everyone meets no hostile column.
    if (!at_war_with_anyone(force)) return false;
    // Few characters march: inside the world tick only the listed marchers are read.
    for (int m = next_marching(0); m != 0; m = next_marching(m)) {
        const CharacterRecord& r = g_characters[m];
        if (r.state < 1 || r.state > 98) continue;
        int ruler = get_force_ruler(m);
        if (ruler == force) continue;
        if (force_state(force, ruler) != FORCE_STATE_WAR) continue;
        if (near(r.location)) return true;
    }
    return false;
}

}  // namespace

int is_hostile_near(int character, int code) {
    return any_hostile_column(get_force_ruler(character),
                              [&](int at) { return location_distance(code, at) <= HOSTILE_NEAR_PIXELS; })
               ? 1
               : 0;
}

int is_hostile_near(HostileColumns& columns, int code) {
    if (columns.count < 0) {
        columns.count = 0;
        any_hostile_column(get_force_ruler(columns.character), [&](int at) {
            columns.locations[columns.count++] = at;
            return false;
        });
    }
    for (int k = 0; k < columns.count; ++k)
        if (location_distance(code, columns.locations[k]) <= HOSTILE_NEAR_PIXELS) return 1;
    return 0;
}
