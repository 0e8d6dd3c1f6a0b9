/*
 * Decides which advice an adviser (a) can bring to a superior (s), what base each piece is priced
 * from, and how a chosen policy is stored. The offer functions clear the caller's array, stop if
 * either character is invalid, and then set flags from jobs, the master and host relations and the
 * adviser's task. The base functions turn ranks, levels, places and relations into a number that
 * advice_price can take together with the two characters. Storing a policy is the step that writes
 * to the superior's record.
 */
#include "campaigns/advice.h"

// ---------------------------------------------------------------- advice rules
#include "characters/relations.h"
#include "field/model/forces.h"
#include "field/model/place_hierarchy.h"
#include "government/infl_price.h"
#include "government/lord_orders.h"
#include "shell/numbers.h"
#include "state/characters.h"
#include "state/field.h"
#include "talk/scripted_war.h"  // POLICY_DECLARE_WAR

namespace {

constexpr int POLICY_ALLIANCE = 3;
constexpr int POLICY_PEACE = 4;

constexpr int CASTLE_HALL_OFFICIAL = 10019;
constexpr int TOWN_HALL_OFFICIAL = 10021;
constexpr int PLACE_STAFF_SERIAL = 99999999;

bool valid(int c) { return c >= 1 && c <= CHARACTER_LAST; }
// This and the next helpers index the character table unchecked, so callers test valid first.
int job_of(int c) { return character_job(g_characters[c]); }
int master_of(int c) { return character_master(g_characters[c]); }
int host_of(int c) { return character_direct_superior(g_characters[c]); }
bool has_task(int c) { return g_characters[c].task != 0; }
bool is_lord_post(int job) { return job == JOB_LORD || job == JOB_CASTLE_LORD; }
bool commands_territory(int job) { return job >= JOB_LORD && job <= JOB_MONARCH; }
bool is_castle_or_town(int place) {
    // The range test has to come before the table access below.
    if (place < FIRST_TERRITORY_PLACE || place > LAST_TERRITORY_PLACE) return false;
    const int kind = g_area_places[place].kind;
    return kind == PLACE_KIND_CASTLE || kind == PLACE_KIND_TOWN;
}
bool same_place(int a, int s) {
    const int pa = home_place_of(a);
    // Without pa > 0, two characters who both have no home place would count as living together.
    return pa > 0 && pa == home_place_of(s);
}
// rank x step + castle / town, 0 for other places.
int by_place_kind(int place, int step, int castle, int town) {
    if (!is_castle_or_town(place)) return 0;
    const PlaceRecord& p = g_area_places[place];
    // Worked out in 64 bits: a damaged save can hold any rank.
    return clamp_to_int(int64_t{p.rank} * step + (p.kind == PLACE_KIND_CASTLE ? castle : town));
}

}  // namespace

int adviser_infl(int adviser) { return valid(adviser) ? character_infl(g_characters[adviser]) : 0; }

int advice_price(int adviser, int superior, int base) { return compute_infl_price(adviser, superior, base); }

int home_place_of(int character) {
    return valid(character) ? get_location_place(g_characters[character].home) : 0;
}

void advice_menu_offers(int a, int s, int offered[ADVICE_ENTRIES]) {
    for (int k = 0; k < ADVICE_ENTRIES; ++k) offered[k] = 0;
    if (!valid(a) || !valid(s)) return;
    const bool is_master = master_of(a) == s;
    const bool commands = commands_territory(job_of(s));
    // Domestic advice needs an adviser without a task; military advice does not, because
    // military_advice_offers checks the task for the entries that need it.
    offered[ADVICE_DOMESTIC] = same_place(a, s) && is_master && commands && !has_task(a);
    offered[ADVICE_PERSONNEL] = 1;
    offered[ADVICE_MILITARY] = same_place(a, s) && job_of(a) == JOB_OFFICER && is_master && commands;
    offered[ADVICE_POLICY] = is_master && commands;
    offered[ADVICE_DONATION] = 1;
}

void personnel_advice_offers(int a, int s, int offered[PERSONNEL_ENTRIES]) {
    for (int k = 0; k < PERSONNEL_ENTRIES; ++k) offered[k] = 0;
    if (!valid(a) || !valid(s)) return;
    const int ja = job_of(a);
    const int js = job_of(s);
    const bool is_master = master_of(a) == s;
    // A host of 0 means a is nobody's aide. Dispatch, self as aide and both resignations need
    // that, while a return needs the host to be s.
    const int host = host_of(a);
    const bool s_commands = js >= JOB_LORD && js <= JOB_MONARCH;
    const bool s_corps_or_ruler = js == JOB_CORPS_LEADER || js == JOB_MONARCH;
    offered[PERSONNEL_RECRUIT] = !has_task(a) && is_master && ja == JOB_OFFICER && s_commands;
    offered[PERSONNEL_CORPS_LEADER] = is_lord_post(ja) && is_master && js == JOB_MONARCH;
    offered[PERSONNEL_LORD] = ja == JOB_OFFICER && is_master && s_corps_or_ruler;
    offered[PERSONNEL_SEAT_MOVE] = is_lord_post(ja) && is_master && s_corps_or_ruler;
    offered[PERSONNEL_GRANT] = ja == JOB_CORPS_LEADER && is_master && js == JOB_MONARCH;
    offered[PERSONNEL_DISMISS_LORD] =
        (is_lord_post(ja) || ja == JOB_CORPS_LEADER || ja == JOB_OFFICER) && is_master && s_corps_or_ruler;
    const int master = master_of(a);
    // Here s stands two steps up: the master of a's master. The valid test guards the second
    // lookup.
    offered[PERSONNEL_DIRECT_VASSAL] = valid(master) && master_of(master) == s && host == 0;
    offered[PERSONNEL_RECOMMEND] = is_master;
    offered[PERSONNEL_AIDE_RETURN] = host != 0 && host == s;
    offered[PERSONNEL_AIDE_DISPATCH] = is_master && host == 0;
    offered[PERSONNEL_SELF_AS_AIDE] = is_master && host == 0 && ja != JOB_CORPS_LEADER;
    offered[PERSONNEL_RESIGN] = is_master && host == 0 && (ja == JOB_OFFICER || ja == JOB_SOLDIER);
    offered[PERSONNEL_RESIGN_POST] = is_master && host == 0 && (is_lord_post(ja) || ja == JOB_CORPS_LEADER);
}

void military_advice_offers(int a, int s, int offered[MILITARY_ENTRIES]) {
    for (int k = 0; k < MILITARY_ENTRIES; ++k) offered[k] = 0;
    if (!valid(a) || !valid(s)) return;
    offered[MILITARY_SORTIE] = 1;
    offered[MILITARY_CALL_UP] = 1;
    // Training and repair need an adviser without a task; sortie and call-up do not.
    offered[MILITARY_TRAINING] = !has_task(a);
    offered[MILITARY_REPAIR] = !has_task(a);
}

void policy_advice_offers(int a, int s, int offered[POLICY_CHOICES]) {
    for (int k = 0; k < POLICY_CHOICES; ++k) offered[k] = 0;
    if (!valid(a) || !valid(s)) return;
    // War, alliance and peace are matters for a monarch; any other valid superior is offered the
    // remaining three.
    const bool ruler = job_of(s) == JOB_MONARCH;
    offered[POLICY_CHOICE_DOMESTIC] = 1;
    offered[POLICY_CHOICE_ARMAMENT] = 1;
    offered[POLICY_CHOICE_WAR] = ruler;
    offered[POLICY_CHOICE_ALLIANCE] = ruler;
    offered[POLICY_CHOICE_PEACE] = ruler;
    offered[POLICY_CHOICE_OCCUPATION] = 1;
}

int has_territory_standing(int superior, int a, int b) {
    if (!valid(superior)) return 0;
    for (int p = FIRST_TERRITORY_PLACE; p <= LAST_TERRITORY_PLACE; ++p) {
        if (!is_castle_or_town(p)) continue;
        const int standing = get_place_standing(superior, p);
        // Either standing is enough, so passing the same value twice asks for just one.
        if (standing == a || standing == b) return 1;
    }
    return 0;
}

// A castle of rank 3 gives 3 x 10 + 75 = 105, a town of that rank 130.
int seat_move_advice_base(int place) { return by_place_kind(place, 10, 75, 100); }

int lord_appointment_advice_base(int place) { return by_place_kind(place, 50, 1000, 1500); }

int territory_grant_advice_base(int superior, int place) {
    int64_t base = by_place_kind(place, 20, 600, 700);
    // Leaves before the lord is looked up, since a place outside the territory range must not
    // index the table.
    if (base == 0) return 0;
    const int lord = g_area_places[place].lord;
    // A lord other than the superior makes the grant dearer: a town of rank 2 gives 740, and a
    // lord of rank 5 and level 20 adds 100 + 80, for 920.
    if (valid(lord) && lord != superior)
        base += int64_t{character_rank(g_characters[lord])} * 20 + int64_t{g_characters[lord].level} * 4;
    return clamp_to_int(base);
}

int lord_dismissal_advice_base(int superior, int lord) {
    if (!valid(superior) || !valid(lord)) return 500;
    // With 2000 achievement and affinity 100 this is 400 + 300 = 700; kin code 6 raises it to
    // 1200. The result never falls below 500.
    int base = character_achiev(g_characters[lord]) / 5 + 3 * get_affinity(superior, lord);
    switch (relation_kin(g_relations[superior][lord])) {
        case 1:
        case 2:
        case 3: base += 1500; break;
        case 4:
        case 5: base += 1000; break;
        case 6: base += 500; break;
        default: break;
    }
    return base < 500 ? 500 : base;
}

int aide_dispatch_advice_base(int vassal) {
    if (!valid(vassal)) return 0;
    const CharacterRecord& d = g_characters[vassal];
    int64_t base = (int64_t{character_rank(d)} + 5) * 20 + int64_t{d.level} * 4;
    // A lord also counts the seat he holds: rank 4 and level 10 give 180 + 40 = 220, and a rank 3
    // castle adds 560, for 780.
    if (is_lord_post(character_job(d))) base += by_place_kind(home_place_of(vassal), 20, 500, 600);
    return clamp_to_int(base);
}

int policy_advice_base(int superior, int choice, int force) {
    // The affinity used is that of the superior's ruler, not of the superior. A force is given by
    // a character number, as its use in the relation table shows.
    const int ruler = valid(superior) ? get_force_ruler(superior) : 0;
    const int affinity = get_affinity(ruler, force);
    switch (choice) {
        case POLICY_CHOICE_WAR: {
            // War gets dearer with affinity, with a floor of 250, and an ally costs double plus
            // 250: affinity 400 gives 400, or 1050 against an ally.
            const int base = affinity < 250 ? 250 : affinity;
            const bool allied = valid(ruler) && valid(force) &&
                                relation_state(g_relations[ruler][force]) == FORCE_STATE_ALLIED;
            return allied ? base * 2 + 250 : base;
        }
        case POLICY_CHOICE_ALLIANCE: {
            // Alliance runs the other way: affinity 400 gives 700, and from 600 upward the floor
            // of 300 holds.
            const int base = 1500 - 2 * affinity;
            return base < 300 ? 300 : base;
        }
        case POLICY_CHOICE_PEACE: return 960;
        default: return 400;
    }
}

int advised_policy_code(int choice) {
    switch (choice) {
        case POLICY_CHOICE_DOMESTIC: return POLICY_DOMESTIC;
        case POLICY_CHOICE_ARMAMENT: return POLICY_ARMAMENT;
        case POLICY_CHOICE_WAR: return POLICY_DECLARE_WAR;
        case POLICY_CHOICE_ALLIANCE: return POLICY_ALLIANCE;
        case POLICY_CHOICE_PEACE: return POLICY_PEACE;
        // Occupation maps to POLICY_WAR, whereas the war choice maps to POLICY_DECLARE_WAR; the
        // two are easy to swap.
        case POLICY_CHOICE_OCCUPATION: return POLICY_WAR;
        default: return POLICY_DOMESTIC;
    }
}

void apply_advised_policy(int superior, int choice, int force, int place) {
    if (!valid(superior) || choice < 0 || choice >= POLICY_CHOICES) return;
    CharacterRecord& s = g_characters[superior];
    set_character_policy(s, advised_policy_code(choice), 9);
    switch (choice) {
        case POLICY_CHOICE_DOMESTIC:
        // These policies aim at nobody, so a target left by an earlier policy is cleared.
        case POLICY_CHOICE_ARMAMENT: s.policy_target = 0; break;
        // Force and place share one number: force 12 and place 345 give 120345. Places must stay
        // below 10000 to keep the two apart; the diplomatic choices leave the place part at 0.
        case POLICY_CHOICE_OCCUPATION: s.policy_target = force * 10000 + place; break;
        default: s.policy_target = force * 10000; break;
    }
}

int find_advice_hall_official() {
    for (int c = 1; c <= CHARACTER_LAST; ++c) {
        const CharacterRecord& ch = g_characters[c];
        // Both tests are needed: the serial marks place staff and the identity picks the two hall
        // officials. The lowest-numbered match of either kind is returned, 0 if there is none.
        if (ch.serial != PLACE_STAFF_SERIAL) continue;
        if (ch.identity == CASTLE_HALL_OFFICIAL || ch.identity == TOWN_HALL_OFFICIAL) return c;
    }
    return 0;
}
