/*
 * Brings the character, party and place tables back into agreement: superiors, posts, homes,
 * parties and the counts derived from them. refresh_organisation drives the run, taking characters
 * from monarchs down so that a superior is settled before those who depend on it. A character's
 * home is checked first, then its party, and in a later sweep its superiors and post, where a lost
 * seat or master costs the job. The steps write the shared global tables directly, so each works
 * on what the one before left. Two queries at the end read the party lists for the player's
 * company and its light.
 */
#include "characters/organisation.h"

#include <algorithm>
#include <iterator>

#include "characters/home_index.h"
#include "campaigns/followers.h"
#include "characters/derived_stats.h"
#include "characters/superiors_index.h"
#include "characters/trait_queries.h"
#include "field/scene/map_views.h"
#include "field/model/forces.h"
#include "field/model/location.h"
#include "field/model/place_hierarchy.h"
#include "items/gold_transfer.h"
#include "shell/numbers.h"
#include "shell/run_state.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/government.h"
#include "state/map_objects.h"
#include "world_ai/cell_picks.h"
#include "world_ai/characters_by_map.h"

namespace {

constexpr int DEBUG_KEYS_SWITCH = 1;
constexpr int COUNT_MAX = 99;
constexpr int BUILDING_KIND_HALL = 8;
constexpr int BUILDING_KIND_BARRACKS = 11;
constexpr int BUILDING_KIND_PUBLIC_A = 6;
constexpr int BUILDING_KIND_PUBLIC_B = 14;

int job_of(int c) { return millions_part(character_row(c).job); }
int rank_of(int c) { return millions_part(character_row(c).rank); }
int master_of(int c) { return character_master(character_row(c)); }
// The low four digits are the direct superior; the master sits above them and is written as id *
// 10000. In 120345 the direct superior is 345 and the master 12.
int direct_of(int c) { return character_row(c).superiors % 10000; }
bool is_lord_job(int job) { return job >= JOB_LORD && job <= JOB_MONARCH; }
bool is_castle_or_town(int place) {
    int kind = area_place_row(place).kind;
    return kind == PLACE_KIND_CASTLE || kind == PLACE_KIND_TOWN;
}
PlaceRecord* place_mut(int place) {
    return (place >= 1 && place <= AREA_PLACE_LAST) ? &g_area_places[place] : nullptr;
}

// Sets the order of the sweeps: an officer's home is taken from its master's home, so the lower
// the class number, the earlier it must be settled.
int class_of(int job) {
    if (job == JOB_MONARCH) return 0;
    if (job == JOB_CORPS_LEADER) return 1;
    if (job == JOB_LORD || job == JOB_CASTLE_LORD) return 2;
    return 3;
}

bool is_organised(int c) {
    const CharacterRecord& ch = g_characters[c];
    return ch.state >= 1 && ch.state <= 98 && ch.kind != CHARACTER_KIND_TEMPLATE;
}

// Adds 1 to a two-digit group of stats int 28 (scale 1000000, 10000, 100 or 1), at most 99.
void bump_post_count(int c, int scale) {
    if (!is_character_id(c)) return;
    int& v = g_character_stats[c].post_counts;
    int digits = scale == 1000000 ? v / scale : v / scale % 100;
    // Stopping at 99 keeps a group from carrying into its neighbour. With 3120507 and scale 100
    // the group is 31205 % 100 = 5, and adding 100 gives 3120607.
    if (digits < COUNT_MAX) v += scale;
}

bool are_kin(int a, int b) {
    return is_character_id(a) && is_character_id(b) && g_relations[a][b] % 1000 > 0;
}

// 1 when the character's current home breaks one of the home rules.
bool is_home_invalid(int c) {
    // The rule groups run in turn and the first breach ends the test. A character without a force
    // skips the first group but may still fail the later ones.
    const CharacterRecord& ch = g_characters[c];
    const int ruler = get_force_ruler(c);
    const int place = get_location_place(ch.home);
    const PlaceRecord& p = area_place_row(place);
    const int master = master_of(c);
    const int job = job_of(c);

    // 1. Places of the force.
    if (ruler > 0) {
        if (p.ruler != ruler) return true;
        if (is_lord_job(job)) {
            if (p.lord != c) return true;
        } else if (master > 0 && get_location_place(character_row(master).home) != place) {
            return true;
        }
    }

    int map = 0, kind = 0, cell = 0;
    decode_location(ch.home, map, kind, cell);
    // 2. Homes in the area of a settlement.
    if (kind == MAP_KIND_AREA && area_place_row(map).kind == PLACE_KIND_SETTLEMENT) {
        if (ruler == 0) return true;
        if (p.ruler != ruler) return true;
        if (is_lord_job(job) && p.lord != c) return true;
        if (job == JOB_OFFICER) {
            // An officer may serve a lord directly or through somebody else, so if the master
            // holds no lord job, the master's own master is taken.
            int lord = is_lord_job(job_of(master)) ? master : master_of(master);
            if (p.lord != lord) return true;
        }
        if (job == JOB_SOLDIER) return true;
    }
    // 3. Homes in a building.
    if (kind == MAP_KIND_INTERIOR) {
        const PlaceRecord& b = interior_row(map);
        const int owner = b.lord;
        const int top = get_top_place(MAP_KIND_INTERIOR, map);
        // Four ways to qualify: c owns the building; it is a hall or barracks in a place of c's
        // force; it is one of the public kinds and c's job lies outside lord to soldier; or the
        // owner is kin. One is enough, and the || chain stops at the first.
        const int bk = b.building_kind;
        // The kin test reads a scattered entry of a large table: the building tests go first.
        const bool acceptable = owner == c ||
                                ((bk == BUILDING_KIND_HALL || bk == BUILDING_KIND_BARRACKS) && ruler > 0 &&
                                 area_place_row(top).ruler == ruler) ||
                                (!(job >= JOB_LORD && job <= JOB_SOLDIER) &&
                                 (bk == BUILDING_KIND_PUBLIC_A || bk == BUILDING_KIND_PUBLIC_B)) ||
                                are_kin(c, owner);
        if (!acceptable) return true;
        if (bk == BUILDING_KIND_HALL || bk == BUILDING_KIND_BARRACKS) {
            // Halls and barracks must pass a further test even when c owns them: the owner's home
            // has to be in the same top place, and c needs a force.
            if (get_location_place(character_row(owner).home) != top || ruler == 0) return true;
        }
        if (bk == BUILDING_KIND_BARRACKS && job == JOB_OFFICER) return true;
    }
    return false;
}

// Distance used to rank candidate homes.
int home_distance(int c, int place) {
    const CharacterRecord& ch = g_characters[c];
    int here = get_location_place(ch.location);
    // The branch depends on c alone, so both candidates of a comparison are measured the same way.
    if (here > 0) return place_world_distance(here, place);
    return cell_distance(ch.location, MAP_KIND_WORLD, area_place_row(place).site);
}

// 1 when candidate h should replace the choice b.
bool prefer_candidate(int c, int h, int b, int master, int ruler, int job) {
    // Criteria are tried from strongest to weakest, and a later one counts only when the earlier
    // ones left the matter open. Monarchs and corps leaders look for their own seat, then one held
    // by a vassal of theirs; for everybody the order is the own seat, the master's, a place of the
    // force, and the shorter way.
    const int hl = area_place_row(h).lord;
    const int bl = area_place_row(b).lord;
    if (job == JOB_MONARCH || job == JOB_CORPS_LEADER) {
        if (hl == c && bl != c) return true;
        if (bl == c && hl != c) return false;
        const bool hm = get_character_master(hl) == c;
        const bool bm = get_character_master(bl) == c;
        if (hm && !bm) return true;
        if (bm && !hm) return false;
    }
    if (hl == c) return true;
    if (bl == c) return false;
    if (hl == master && bl != master) return true;
    if (bl == master && hl != master) return false;
    if (ruler > 0) {
        const bool br = area_place_row(b).ruler == ruler;
        const bool hr = area_place_row(h).ruler == ruler;
        if (br && !hr) return false;
        if (hr && !br) return true;
    }
    // A tie returns false, so with equal distances check_home stays with the lower place id.
    return home_distance(c, h) < home_distance(c, b);
}

// Inside refresh_organisation: whether each character has trait 174 or 175 (own or on an equipped
// item), found once and kept for the rest of the refresh (0 not known yet, 1 no, 2 yes). Nothing
// the refresh calls writes a trait or an item row, and the one change of equipment it makes
// (check_party_membership dropping a second copy of an item) keeps the set of items equipped.
signed char g_party_trait_seen[CHARACTER_ROWS];
bool g_party_trait_cache_on = false;

// refresh_party_stat_bonuses, with the trait answers of the refresh's cache when one is open.
void refresh_party_bonuses(int leader) {
    // The answers are handed over only while a refresh is open; the party functions can also be
    // called on their own, when the array holds leftovers of an earlier refresh.
    refresh_party_stat_bonuses(leader, g_party_trait_cache_on ? g_party_trait_seen : nullptr);
}

// Asks for the trait row and the equipped item rows has_party_bonus_trait reads. Inlined by
// force: GCC sees that a call to it changes no memory and drops it otherwise.
[[gnu::always_inline]] inline void prefetch_party_trait_rows(int c) {
    __builtin_prefetch(&g_traits[c][0]);
    for (const int item : g_characters[c].equipment)
        if (const ItemRecord* it = item_at(item)) __builtin_prefetch(&it->traits_art);
}

// Opens the trait cache of one refresh_organisation and closes it again.
struct PartyTraitCache {
    PartyTraitCache() {
        // Zero means not known yet, so nothing found in an earlier refresh, before traits or
        // equipment changed, is reused.
        std::fill(std::begin(g_party_trait_seen), std::end(g_party_trait_seen), 0);
        g_party_trait_cache_on = true;
    }
    ~PartyTraitCache() { g_party_trait_cache_on = false; }
    PartyTraitCache(const PartyTraitCache&) = delete;
    PartyTraitCache& operator=(const PartyTraitCache&) = delete;
};

}  // namespace

// Runs two passes because the sweep over superiors and posts can undo what homes and parties were
// based on: a lord turned officer in the first pass has its home checked under the new job in the
// second. keep_homes skips the home check, while the other steps still run. Post counts are zeroed
// for the whole table before the first character adds to its master's.
void refresh_organisation(bool keep_homes) {
    {
        const PartyTraitCache party_traits;
        // 1. Combat styles and post counts; the party traits of the characters in use are found
        // here too, where their equipment rows are read anyway.
        constexpr int STYLE_ROWS_AHEAD = 2;
        constexpr int TRAIT_ROWS_AHEAD = 1;
        for (int c = 1; c <= CHARACTER_LAST; ++c) {
            if (c + STYLE_ROWS_AHEAD <= CHARACTER_LAST) prefetch_combat_style_rows(c + STYLE_ROWS_AHEAD);
            if (c + TRAIT_ROWS_AHEAD <= CHARACTER_LAST) prefetch_party_trait_rows(c + TRAIT_ROWS_AHEAD);
            update_combat_style(c);
            g_character_stats[c].post_counts = 0;
            if (g_characters[c].state > 0) g_party_trait_seen[c] = has_party_bonus_trait(c) ? 2 : 1;
        }
        // Each class in id order; a character's class is taken when it is reached,
        // so a lord made an officer in step b is checked again with the others.
        for (int pass = 0; pass < 2; ++pass) {
            // a. Gold, superiors, counts, homes and parties.
            for (int k = 0; k < 4; ++k)
                for (int c = 1; c <= CHARACTER_LAST; ++c) {
                    if (!is_organised(c) || class_of(job_of(c)) != k) continue;
                    CharacterRecord& ch = g_characters[c];
                    if (g_developer_switches[DEBUG_KEYS_SWITCH] == 0)
                        ch.gold = std::clamp(ch.gold, 0, CHARACTER_GOLD_MAX);
                    // One person in both fields is kept as master only: 120012 becomes 120000.
                    // With neither set, 0 equals 0 and the write leaves 0.
                    if (master_of(c) == direct_of(c)) {
                        ch.superiors = master_of(c) * 10000;
                        note_superiors_changed();
                    }
                    const int m = master_of(c);
                    // Counting in the first pass only keeps a subordinate from being counted
                    // twice.
                    if (pass == 0 && m > 0) {
                        bump_post_count(m, 1000000);
                        int job = job_of(c);
                        if (!(job >= JOB_LORD && job <= JOB_CORPS_LEADER)) bump_post_count(m, 10000);
                    }
                    if (!keep_homes) check_home(c);
                    check_party_membership(c);
                    if (ch.party == c) rebuild_party(c);
                    if (ch.map_object > 0 && ch.map_object < MAP_OBJECT_ROWS) {
                        MapObjectRecord& w = g_map_objects[ch.map_object];
                        w.location = ch.location;
                        w.scale = ch.portrait_scale / 1000 * 1000;
                    }
                }
            // b. Superiors and posts, again in class order.
            for (int k = 0; k < 4; ++k)
                for (int c = 1; c <= CHARACTER_LAST; ++c)
                    if (is_organised(c) && class_of(job_of(c)) == k) check_superiors_and_post(c);
        }
    }
    // 3. Town and castle lord jobs.
    for (int c = 1; c <= CHARACTER_LAST; ++c) {
        const CharacterRecord& ch = g_characters[c];
        if (ch.state >= 1 && ch.state <= 98 && ch.kind == CHARACTER_KIND_PERSON) update_lord_post(c);
    }
    // 4. Places ruled and lords answering.
    for (int place = FIRST_TERRITORY_PLACE; place <= LAST_TERRITORY_PLACE; ++place) {
        if (!is_castle_or_town(place)) continue;
        const PlaceRecord& p = g_area_places[place];
        // Counted after the passes, when dismissals have emptied their places: a ruler of three
        // adds 300, a count of 3 in the hundreds group.
        if (p.ruler > 0) bump_post_count(p.ruler, 100);
        if (p.lord > 0) bump_post_count(get_character_master(p.lord), 1);
    }
    // 5. Followers.
    rebuild_follower_lists();
}

void lead_own_party(int c) {
    if (!is_character_id(c)) return;
    g_characters[c].party = c;
    g_parties[c].members[0] = c;
    g_parties[c].count = 1;
}

// Makes c's party field and its leader's member list agree, entering c in the first free slot if
// it is missing. Then it drops members that no longer exist when c heads the list, or clears c's
// own list when somebody else does.
void check_party_membership(int c) {
    if (!is_character_id(c)) return;
    CharacterRecord& ch = g_characters[c];
    // A stored leader outside the table counts as none.
    if (ch.party == 0 || !is_character_id(ch.party)) {
        ch.party = c;
        g_parties[c].members[0] = c;
    }
    const int leader = ch.party;
    PartyRecord& list = g_parties[leader];
    bool listed = false;
    bool changed = false;
    for (int k = 0; k < PARTY_SLOTS; ++k)
        if (list.members[k] == c) listed = true;
    if (!listed)
        for (int k = 0; k < PARTY_SLOTS; ++k)
            if (list.members[k] == 0) {
                list.members[k] = c;
                changed = true;
                break;
            }
    const int first = list.members[0];
    if (first == c) {
        for (int k = 0; k < PARTY_SLOTS; ++k) {
            int m = list.members[k];
            if (m != 0 && (!is_character_id(m) || g_characters[m].state == CHARACTER_STATE_EMPTY)) {
                // Leaves a hole in the list; rebuild_party closes it when the leader's turn comes.
                list.members[k] = 0;
                changed = true;
            }
        }
    } else {
        for (int k = 0; k < 20; ++k) g_parties[c][k] = 0;
    }
    if (changed) refresh_party_bonuses(leader);
    if (is_character_id(first) && g_characters[first].location < 1000000)
        write_character_location(ch.location, g_characters[first].location);
    for (int k = 0; k < 9; ++k) {
        int item = ch.equipment[k];
        if (item <= 0) continue;
        // The lowest slot wins, as it is reached first: with item 40 in slots 2 and 5, slot 5
        // becomes 0.
        for (int j = 0; j < 9; ++j)
            if (j != k && ch.equipment[j] == item) ch.equipment[j] = 0;
    }
}

void rebuild_party(int leader) {
    if (!is_character_id(leader)) return;
    const CharacterRecord& lc = g_characters[leader];
    if (lc.party != leader) return;
    PartyRecord& list = g_parties[leader];
    int kept[PARTY_SLOTS];
    int count = 0;
    for (int k = 0; k < PARTY_SLOTS; ++k) {
        int m = list.members[k];
        if (!is_character_id(m)) continue;
        CharacterRecord& mc = g_characters[m];
        // Just these two states spread from the leader; with the leader in another state, members
        // keep their own.
        if (lc.state == CHARACTER_STATE_NORMAL || lc.state == CHARACTER_STATE_AT_WORK) mc.state = lc.state;
        write_character_location(mc.location, lc.location);
        kept[count++] = m;
    }
    // Closes the gaps but keeps the order: 7, 0, 9, 0 becomes 7, 9, 0, 0 with a count of 2.
    // get_party_light_radius depends on this, as it stops at the first empty slot.
    for (int k = 0; k < PARTY_SLOTS; ++k) list.members[k] = k < count ? kept[k] : 0;
    list.count = count;
    refresh_party_bonuses(leader);
}

int check_home(int c) {
    if (!is_character_id(c)) return 0;
    if (!is_home_invalid(c)) return 0;
    CharacterRecord& ch = g_characters[c];
    const int master = master_of(c);
    const int ruler = get_force_ruler(c);
    const int job = job_of(c);
    int chosen = 0;
    // 4. Officers and soldiers live where their master lives.
    if (master > 0 && (job == JOB_OFFICER || job == JOB_SOLDIER))
        chosen = get_location_place(character_row(master).home);
    // 5. Otherwise the best castle or town.
    if (chosen <= 0) {
        chosen = 0;
        for (int h = FIRST_TERRITORY_PLACE; h <= LAST_TERRITORY_PLACE; ++h) {
            if (!is_castle_or_town(h)) continue;
            if (chosen == 0 || prefer_candidate(c, h, chosen, master, ruler, job)) chosen = h;
        }
    }
    // 6.
    if (chosen <= 0) return 0;
    assign_home(c, chosen);
    // Has to follow assign_home, because it looks up the seat from the home just written.
    take_seat_at_home(c);
    ch.link = 0;
    return chosen;
}

void assign_home(int c, int place) {
    if (!is_character_id(c)) return;
    CharacterRecord& ch = g_characters[c];
    note_home_changed();
    if (area_place_row(place).kind == PLACE_KIND_CASTLE && rank_of(c) > 3) {
        ch.home = pick_random_area_cell(c, find_child_place_kind2(place), 1);
        return;
    }
    int building = choose_lodging_building(c, place);
    if (building > 0)
        ch.home = pick_random_interior_cell(c, building, 2);
    else
        ch.home = pick_random_area_cell(c, place, 1);
}

void take_seat_at_home(int c) {
    if (!is_character_id(c)) return;
    const int job = job_of(c);
    if (job == 0) return;
    const CharacterRecord& ch = g_characters[c];
    const int place = get_location_place(ch.home);
    PlaceRecord* p = place_mut(place);
    if (!p) return;
    const int lord = p->lord;
    if (lord == c || get_force_ruler(c) != p->ruler) return;
    // A monarch displaces whoever holds the seat; a corps leader displaces only a lord or castle
    // lord whose master it is.
    bool take = false;
    if (job == JOB_MONARCH)
        take = true;
    else if (job == JOB_CORPS_LEADER)
        take = master_of(lord) == c && (job_of(lord) == JOB_LORD || job_of(lord) == JOB_CASTLE_LORD) &&
               is_character_id(lord);
    if (!take) return;
    const bool monarch = job == JOB_MONARCH;
    // The displaced lord's job is not changed here; check_superiors_and_post makes it an officer
    // if it is then not the lord of its home place.
    p->lord = c;
    if (monarch) p->ruler = c;
    if (p->kind == PLACE_KIND_CASTLE)
        for (int k = FIRST_TERRITORY_PLACE; k <= LAST_TERRITORY_PLACE; ++k)
            if (g_area_places[k].parent == place) {
                g_area_places[k].ruler = c;
                g_area_places[k].lord = c;
            }
    if (ch.home >= 10000000)
        for (int k = 50; k <= INTERIOR_LAST; ++k)
            if (g_interiors[k].parent == place && g_interiors[k].building_kind == BUILDING_KIND_HALL) {
                g_interiors[k].lord = c;
                if (monarch) g_interiors[k].ruler = c;
            }
}

void check_superiors_and_post(int c) {
    if (!is_character_id(c)) return;
    CharacterRecord& ch = g_characters[c];
    const int ruler = get_force_ruler(c);
    // 1. Masters of another force or without rank are dropped.
    for (int step = 0; step < 2; ++step) {
        const int m = master_of(c);
        if (m <= 0) break;
        if (get_force_ruler(m) == ruler && rank_of(m) > 0) break;
        // The direct superior moves up as master and the second step tests it in turn: 120345
        // becomes 3450000, and 0 if 345 fails as well.
        ch.superiors = direct_of(c) * 10000;
        note_superiors_changed();
    }
    // 2. Lord posts.
    const int place = get_location_place(ch.home);
    PlaceRecord* p = place_mut(place);
    const int job = job_of(c);
    if (job >= JOB_LORD && job <= JOB_CORPS_LEADER) {
        if (!p || p->lord != c) {
            // Only the millions are replaced, so the lower six digits of the job survive. The
            // return skips the master check below.
            ch.job = JOB_OFFICER * 1000000 + ch.job % 1000000;
            return;
        }
    } else if (job == JOB_MONARCH) {
        // A monarch living in a place it rules takes the lord's seat there; otherwise it loses the
        // post and, with it, the territory places it ruled.
        if (p && p->ruler == c)
            p->lord = c;
        else
            dismiss_from_post(c);
    }
    // 3. Rank without a master.
    if (master_of(c) == 0 && job_of(c) != JOB_MONARCH && rank_of(c) > 0) dismiss_from_post(c);
}

void dismiss_from_post(int c) {
    if (!is_character_id(c)) return;
    CharacterRecord& ch = g_characters[c];
    const int old_job = job_of(c);
    const int origin = hundreds_pair(g_character_origins[c].level_job);
    // An origin in the range from lord to soldier would hand back a post in a force, so it becomes
    // adventurer, as does an origin below 2.
    const int job = (origin < 2 || (origin >= JOB_LORD && origin <= JOB_SOLDIER)) ? JOB_ADVENTURER : origin;
    ch.job = job * 1000000 + ch.job % 1000000;
    ch.rank = ch.rank % 1000000;
    ch.merit_influence = 0;
    if (is_lord_job(old_job))
        for (int k = FIRST_TERRITORY_PLACE; k <= LAST_TERRITORY_PLACE; ++k) {
            if (g_area_places[k].ruler == c) g_area_places[k].ruler = 0;
            if (g_area_places[k].lord == c) g_area_places[k].lord = 0;
        }
}

void update_lord_post(int c) {
    if (!is_character_id(c)) return;
    CharacterRecord& ch = g_characters[c];
    if (ch.kind != CHARACTER_KIND_PERSON) return;
    const int job = job_of(c);
    if (!is_lord_job(job)) {
        // Zeroes the hundreds digit alone: 4321 / 100 % 10 is 3, and 4321 - 300 leaves 4021.
        ch.policy_state -= (ch.policy_state / 100 % 10) * 100;
        ch.policy_target = 0;
    }
    // Judged by where the character stands now, not by its home; on other kinds of place the job
    // stays as it was.
    const int kind = area_place_row(get_location_place(ch.location)).kind;
    if (job == JOB_LORD && kind == PLACE_KIND_CASTLE)
        ch.job = JOB_CASTLE_LORD * 1000000 + ch.job % 1000000;
    else if (job == JOB_CASTLE_LORD && kind == PLACE_KIND_TOWN)
        ch.job = JOB_LORD * 1000000 + ch.job % 1000000;
}

int is_in_player_party(int c) {
    if (!is_character_id(c)) return 0;
    if (c == g_player) return 1;
    const int leader = g_characters[c].party;
    if (leader == g_player) return 1;
    if (!is_character_id(leader)) return 0;
    const int player_leader = character_row(g_player).party;
    for (int k = 0; k < PARTY_SLOTS; ++k) {
        int m = g_parties[leader].members[k];
        // Skips holes and goes on, so it also works on a list that rebuild_party has not packed
        // yet.
        if (m == 0) continue;
        if (m == g_player) return 1;
        if (!is_character_id(m)) continue;
        const CharacterRecord& mc = g_characters[m];
        if (mc.kind == CHARACTER_KIND_TEMPLATE && mc.profile_id >= 1 && mc.profile_id <= SOLDIER_UNIT_LAST) {
            // The low four digits name the owner: 70012 gives 12. Without the lower bound on the
            // next line, a unit with owner 0 would match a player_leader of 0.
            int owner = g_soldier_units[mc.profile_id].type_owner % 10000;
            if (owner >= 1 && owner <= CHARACTER_LAST && (owner == g_player || owner == player_leader))
                return 1;
        }
    }
    return 0;
}

int get_party_light_radius(int c, int raw) {
    if (!is_character_id(c)) return 0;
    const int leader = g_characters[c].party;
    if (!is_character_id(leader) || !is_in_player_party(leader)) return 0;
    const int d = get_location_light(g_characters[c].location);
    int best = 0;
    for (int k = 0; k < PARTY_SLOTS; ++k) {
        const int m = g_parties[leader].members[k];
        if (m == 0) break;
        if (!is_character_id(m)) continue;
        int v = millions_part(g_characters[m].buffs);
        if (raw != 1) {
            // With raw 1 the largest stored value comes back unchanged; otherwise it only matters
            // that the value is above 0, not how large it is.
            if (v > 0) v = 256;
            if (m == g_player) {
                if (v > 0) {
                    int map = 0, kind = 0, cell = 0;
                    decode_location(g_characters[m].location, map, kind, cell);
                    v = kind == MAP_KIND_WORLD ? 256 : 288;
                }
                // A value above 0 has become 256 or 288 by now, so below 96 means the player has
                // no such buff; at light 0 or 3 it still gets a radius of 64.
                if (v < 96 && (d == 0 || d == 3)) v = 64;
            }
        }
        best = std::max(best, v);
    }
    return best;
}
