/*
 * Moves a character, with his territories and followers, under a new lord. make_vassal writes the
 * new superior first, since force rulers are worked out from the shared character table, then
 * settles the rank and calls propagate_allegiance for vassals and for direct subordinates. The
 * ownership, economy, organisation and task refreshes come after these changes. Parties are sorted
 * out around them, so that people of different forces do not stay together.
 */
#include "government/vassals.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "battle/party_services.h"
#include "characters/growth.h"
#include "characters/organisation.h"
#include "characters/relations.h"
#include "characters/superiors_index.h"
#include "field/model/forces.h"
#include "field/scene/rest.h"
#include "government/territory_economy.h"
#include "shell/message_log.h"
#include "shell/sound_effects.h"
#include "state/characters.h"
#include "state/digits.h"
#include "state/field.h"
#include "talk/tasks.h"

namespace {

constexpr int TRAIT_RECRUITER = 44;

bool is_present(int c) {
    return is_character_id(c) && g_characters[c].state >= 1 && g_characters[c].state <= 98;
}

void set_rank(int c, int rank) {
    g_characters[c].rank = set_millions_part(g_characters[c].rank, rank);
    set_achiev_by_rank(c);
}

void serve_under(int c, int master) {
    // Master 123 is stored as 1230000; the four low digits become 0.
    g_characters[c].superiors = master * 10000;
    note_superiors_changed();
    update_lord_post(c);
}

void propagate(int lord, int character, int mode, std::vector<char>& visited) {
    if (!is_character_id(character) || visited[character]) return;
    visited[character] = 1;
    // The ruler is found through lord, which may be the character one step above or the original
    // lord, depending on the branch that led here.
    const int ruler = get_force_ruler(lord);
    CharacterRecord& ch = g_characters[character];
    if (character_rank(ch) == 0) set_rank(character, RANK_PRIVATE);

    for (int p = FIRST_TERRITORY_PLACE; p <= LAST_TERRITORY_PLACE; ++p)
        if (g_area_places[p].lord == character) g_area_places[p].ruler = ruler;

    for (int i = 1; i <= CHARACTER_LAST; ++i) {
        if (i == character || !is_present(i)) continue;
        const int master = character_master(g_characters[i]);
        const int lender = character_direct_superior(g_characters[i]);
        // A vassal without a lender follows his master. One lent within the same force is carried
        // over too, but one whose lender belongs to another force becomes that lender's own
        // vassal.
        if (mode == 0 && master == character) {
            if (lender == 0)
                propagate(character, i, 0, visited);
            else if (get_force_ruler(lender) == ruler)
                propagate(lord, i, 0, visited);
            else
                serve_under(i, lender);
        } else if (mode == 1 && lender == character) {
            // The subordinate's master is in another force, so the character he works under
            // becomes his master.
            if (get_force_ruler(lender) != get_force_ruler(master)) serve_under(i, lender);
            propagate(lord, i, 1, visited);
        }
    }
}

void log_named(int colour, int character, const char* text) {
    char line[128];
    std::snprintf(line, sizeof line, "%.32s%s", g_character_names[character], text);
    play_se(95, SE_MODE_NORMAL);
    add_log_message(colour, line);
}

}  // namespace

void propagate_allegiance(int lord, int character, int mode) {
    if (!is_character_id(lord) || !is_character_id(character) || (mode != 0 && mode != 1)) return;
    // Each call starts with fresh marks, so the mode 1 pass can revisit those reached in mode 0.
    std::vector<char> visited(CHARACTER_ROWS, 0);
    propagate(lord, character, mode, visited);
}

void make_vassal(int lord, int character, int mode) {
    if (!is_character_id(lord) || !is_character_id(character) || lord == character) return;
    CharacterRecord& ch = g_characters[character];
    // The old ties and rank are read before the record is overwritten; the affinity and growth
    // steps below need them.
    const int old_master = character_master(ch);
    const int old_lender = character_direct_superior(ch);
    const int r0 = character_rank(ch);

    ch.superiors = lord * 10000;
    note_superiors_changed();
    // Ranks 1 to 8 are kept. Otherwise Fame decides: with 5600 and rank 0, f is 5, giving an
    // officer of rank 5. A monarch with the same Fame gets 5 + 4 = 9, cut to 8.
    if (r0 == 0 || r0 >= 9) {
        int f = character_fame(ch) / 1000;
        if (r0 == 0) ch.job = set_millions_part(ch.job, f < 4 ? JOB_SOLDIER : JOB_OFFICER);
        if (character_job(ch) == JOB_MONARCH) {
            ch.job = set_millions_part(ch.job, JOB_CORPS_LEADER);
            f += 4;
        }
        set_rank(character, std::min(f, 8));
    }
    if (mode != VASSAL_MODE_SUBMIT) {
        if (old_master > 0) change_affinity(-50, old_master, character, 0, 999);
        if (old_lender > 0) change_affinity(-50, old_lender, character, 0, 999);
    }
    if (get_affinity(lord, character) == 500) change_affinity(1, character, lord, 5, 999);

    propagate_allegiance(lord, character, 0);
    propagate_allegiance(lord, character, 1);

    if (mode != VASSAL_MODE_SUBMIT) {
        const int level = ch.level;
        // Winning a higher rank teaches more: old rank 3 gives 160 experience, 55 skill growth and
        // 11 trait progress.
        gain_experience(level, lord, 100 + 20 * r0);
        grow_skill_by_growth_type(level, lord, SKILL_NEGOTIATION, 25 + 10 * r0);
        add_trait_progress(lord, TRAIT_RECRUITER, 5 + 2 * r0);
        grow_attribute(character, STAT_CHA, 1800);
        grow_attribute(character, STAT_INT, 1800);
    }
    if (lord == g_player) log_named(2, character, "が配下になりました。");
    if (character == g_player) log_named(3, lord, "の配下になりました。");

    // A member of someone else's party leaves it. A leader keeps his own, which is checked for
    // foreign members at the end.
    if (ch.party > 0 && ch.party != character) leave_party(character, 0);

    refresh_territory_ownership();
    recompute_territory_economy();
    refresh_organisation();
    update_tasks(1);
    refresh_object_links();

    if (ch.party == character) expel_foreign_party_members(character);
}

void expel_foreign_party_members(int leader) {
    if (!is_character_id(leader)) return;
    const int ruler = get_force_ruler(leader);
    int leaving[PARTY_SLOTS] = {};
    int n = 0;
    // Slot 0 is not examined. Members whose force ruler is 0 may stay.
    for (int k = 1; k < PARTY_SLOTS; ++k) {
        const int m = g_parties[leader].members[k];
        if (!is_character_id(m)) continue;
        const int r = get_force_ruler(m);
        if (r > 0 && r != ruler) leaving[n++] = m;
    }
    // Done in a second pass, so the member slots are not changed while they are being read.
    for (int k = 0; k < n; ++k) leave_party(leaving[k], 0);
}
