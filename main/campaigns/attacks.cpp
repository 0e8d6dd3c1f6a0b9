/*
 * Carries an attack on a castle or town from the first blow to the change of owner.
 * attack_territory charges the ruler who owns the place with the attack, then either passes
 * straight to capture_territory or raises a garrison captain and starts the siege battle.
 * capture_territory reads the old ownership, logs the loss or gain, grades the people involved,
 * writes the new owner and only then runs the rebuilds that depend on him. Both work directly on
 * the shared place, character and relation tables, and both ignore an invalid attacker or a place
 * that is no castle or town.
 */
#include "campaigns/attacks.h"

#include <cstdio>

#include "battle/battle_setup.h"
#include "campaigns/diplomacy.h"
#include "characters/creatures.h"
#include "characters/derived_stats.h"
#include "characters/home_index.h"
#include "characters/organisation.h"
#include "characters/relations.h"
#include "characters/superiors_index.h"
#include "field/model/forces.h"
#include "field/model/places.h"
#include "field/scene/rest.h"
#include "government/territory_economy.h"
#include "items/recipes.h"
#include "shell/message_log.h"
#include "shell/sound_effects.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/government.h"
#include "state/location_code.h"
#include "talk/tasks.h"
#include "world_ai/characters_by_map.h"
#include "world_ai/division_ai.h"

namespace {

constexpr int MESSAGE_BYTES = 128;
constexpr int CAPTAIN_JOB = 20;
constexpr int CAPTAIN_RANK = 4;
constexpr int CAPTURED_THP = 1000;
constexpr int WAR_COUNT_MAX = 99;
constexpr int WAR_COUNT_PER_ATTACK = 1;
// A place that falls without a siege goes through both charges: 1 for the attack and 4 for the
// capture, so 5 in all for a ruler who heads his own force.
constexpr int WAR_COUNT_PER_CAPTURE = 4;
// The share of the attacker's party in a capture: the whole grade, no master's share.
constexpr int REPUTATION_PARTY_SHARE = 3;

// The range test comes first because the place number indexes g_area_places on the next line.
bool is_territory(int place) {
    if (place < FIRST_TERRITORY_PLACE || place > LAST_TERRITORY_PLACE) return false;
    const int kind = g_area_places[place].kind;
    return kind == PLACE_KIND_CASTLE || kind == PLACE_KIND_TOWN;
}

// Gives an empty name for an id outside the character range, so that a place or attacker without a
// force can still be put into a message.
const char* force_name(int c) { return is_character_id(c) ? g_force_names[c] : ""; }

void announce(int colour, int sound, const char* text) {
    if (sound >= 0) play_se(sound, SE_MODE_NORMAL);
    add_log_message(colour, text);
}

// Raises a ruler's count of attacks suffered, kept within 0 .. 99.
void add_war_count(int ruler, int amount) {
    if (!is_character_id(ruler)) return;
    CharacterRecord& r = g_characters[ruler];
    int count = character_status(r, STATUS_WAR_COUNT) + amount;
    // A count of 97 raised by a capture's 4 would be 101 and is stored as 99.
    if (count > WAR_COUNT_MAX) count = WAR_COUNT_MAX;
    if (count < 0) count = 0;
    set_character_status(r, STATUS_WAR_COUNT, count);
}

// 1 when every equipment item type of the unit type can be made with the place's facilities.
bool place_can_equip(int unit_type, int place) {
    const int lord = g_area_places[place].lord;
    for (int slot = 0; slot < UNIT_TYPE_EQUIPMENT_SLOTS; ++slot) {
        // Slots holding 0 or less need nothing, so a unit type without equipment passes at any
        // place.
        const int item_type = g_unit_types[unit_type].equipment[slot];
        if (item_type > 0 && can_make_item(item_type, lord, place, MAKE_CHECK_PLACE_SKILLS) == 0)
            return false;
    }
    return true;
}

// The garrison captain made from the guard type at the place's soldier level, set up to
// guard the place; 0 when no character row is free.
int make_garrison_captain(int place, int guard_type, int level) {
    const int captain = create_character_from_unit_type(guard_type, level);
    if (!is_character_id(captain)) return 0;
    const PlaceRecord& p = g_area_places[place];
    CharacterRecord& c = g_characters[captain];
    c.kind = CHARACTER_KIND_GARRISON;
    set_character_job(c, CAPTAIN_JOB);
    set_character_rank(c, CAPTAIN_RANK);
    // Made as a unit type's soldier, whose maximum HP is cut: as a captain he has the whole.
    compute_derived_stats(captain, 0);
    // The party field holds a character id that also indexes g_parties, so the captain heads a
    // party under his own number.
    c.party = captain;
    // The captain serves the lord, or the ruler where the place has no valid lord, or nobody where
    // it has neither.
    const int master = is_character_id(p.lord) ? p.lord : p.ruler;
    set_character_superiors(c, is_character_id(master) ? master : 0, 0);
    note_superiors_changed();
    // Place 57 gives 1570000: the place number stands above the last four digits, which stay 0.
    // Home and location get the same code, and the change of home is announced after the write.
    write_character_location(c.location, 1000000 + place * 10000);
    c.home = c.location;
    note_home_changed();
    c.served_place = place;
    return captain;
}

}  // namespace

int choose_guard_type(int place) {
    if (!is_territory(place)) return GUARD_TYPE_FALLBACK;
    const int level = get_place_soldier_level(place);
    // Tries 29, 28, 27, 26 in turn. If 29 needs a higher soldier level and 28 an item that cannot
    // be made here, 27 is tested next; 25 is returned without any test.
    for (int type = GUARD_TYPE_BEST; type >= GUARD_TYPE_LEAST; --type)
        if (g_unit_types[type].level <= level && place_can_equip(type, place)) return type;
    return GUARD_TYPE_FALLBACK;
}

void attack_territory(int attacker, int place) {
    if (!is_character_id(attacker) || !is_territory(place)) return;
    const int a = get_force_ruler(attacker);
    const int level = get_place_soldier_level(place);
    const int r = g_area_places[place].ruler;
    // A force cannot attack its own place. Two rulers of 0 do not count as the same force, so an
    // attacker without a force may still attack a place without a ruler.
    if (a != 0 && a == r) return;
    const int guard_type = choose_guard_type(place);

    // Both ids must be valid before they index g_relations.
    if (is_character_id(a) && is_character_id(r) && relation_state(g_relations[a][r]) != FORCE_STATE_WAR)
        start_war(a, r);
    change_affinity(-20, r, a, 0, 400);
    add_war_count(r, WAR_COUNT_PER_ATTACK);

    // The affinity and war count above are charged even when the place falls here. The return
    // keeps the siege steps off a place that has already changed hands.
    if (g_place_economy[place].garrison_units < 1 || get_place_thp(place) < 1) {
        capture_territory(place, attacker);
        return;
    }

    g_place_economy[place].under_siege = 1;
    const int m = get_force_ruler(g_player);
    char text[MESSAGE_BYTES];
    // The player gets no message about his own attack. As attacks within one force were turned
    // away above, at most one of the two messages appears.
    if (attacker != g_player && m != 0 && a == m) {
        std::snprintf(text, sizeof text, "%sが%sに攻め込みました。", g_character_names[attacker],
                      g_place_names[place]);
        announce(LOG_KIND_GAIN, SE_LEARNED, text);
    }
    if (m != 0 && r == m) {
        std::snprintf(text, sizeof text, "%sが%sに攻め込まれました！", g_place_names[place], force_name(a));
        announce(LOG_KIND_FAILURE, SE_DEAL_DONE, text);
    }

    const int captain = make_garrison_captain(place, guard_type, level);
    if (captain == 0) return;
    launch_defence_sortie(captain, place);
    start_encounter_battle(attacker, captain, SIEGE_ENCOUNTER_TYPE, SIEGE_BATTLE_MUSIC);
    // A place whose lord is the player does not sortie by itself.
    if (g_area_places[place].lord != g_player) try_territory_sortie(place);
}

void capture_territory(int place, int attacker) {
    if (!is_character_id(attacker) || !is_territory(place)) return;
    PlaceRecord& p = g_area_places[place];
    const int a = get_force_ruler(attacker);
    // The old ruler and the ruler of his force are taken now because p.ruler is overwritten below,
    // while the charges and the final check still need them.
    const int r = p.ruler;
    const int r2 = get_force_ruler(r);
    const int master = character_master(g_characters[attacker]);
    const int master_job = is_character_id(master) ? character_job(g_characters[master]) : 0;
    const bool castle = p.kind == PLACE_KIND_CASTLE;
    const int m = get_force_ruler(g_player);

    char text[MESSAGE_BYTES];
    if (m != 0 && r == m) {
        std::snprintf(text, sizeof text, "%sが%sに占領されました！", g_place_names[place], force_name(a));
        announce(LOG_KIND_FAILURE, SE_DEAL_DONE, text);
    } else if (m != 0 && a == m) {
        std::snprintf(text, sizeof text, "%sが%sの支配下となりました", g_place_names[place], force_name(a));
        announce(LOG_KIND_GAIN, SE_TASK_DONE, text);
    } else {
        // Captures between other forces are logged without a sound, as are all captures while the
        // player belongs to no force.
        std::snprintf(text, sizeof text, "%sが%sの支配下となりました", g_place_names[place], force_name(a));
        add_log_message(LOG_KIND_EVENT, text);
    }

    // Must come before p.lord is replaced, or the new lord would take the loss meant for the old
    // one.
    if (is_character_id(p.lord)) change_reputation(p.lord, 0, 0, castle ? -3 : -2, REPUTATION_OWN);
    if (castle)
        change_reputation(attacker, 6, 0, 7, REPUTATION_OWN);
    else
        change_reputation(attacker, 5, 0, 6, REPUTATION_OWN);
    const int leader = g_characters[attacker].party;
    if (is_character_id(leader)) {
        for (int slot = 1; slot < PARTY_SLOTS; ++slot) {
            const int member = g_parties[leader].members[slot];
            // The attacker is passed over because he has already received the higher grade above.
            if (!is_character_id(member) || member == attacker) continue;
            if (castle)
                change_reputation(member, 4, 0, 5, REPUTATION_PARTY_SHARE);
            else
                change_reputation(member, 3, 0, 4, REPUTATION_PARTY_SHARE);
        }
    }

    change_affinity(-50, r2, a, 0, 400);
    add_war_count(r2, WAR_COUNT_PER_CAPTURE);

    // A place may fall with its territory HP below 1. Left there, it would be captured again at
    // the next attack without a siege.
    set_place_value(place, PLACE_VALUE_THP, CAPTURED_THP);
    p.ruler = a;
    // An attacker whose direct master is a corps leader becomes lord of the place himself; in
    // other cases the force's ruler is both ruler and lord.
    p.lord = master_job == JOB_CORPS_LEADER ? attacker : a;

    // The rebuilds follow the two ownership writes so that they work from the new owner.
    refresh_territory_ownership();
    recompute_territory_economy();
    refresh_organisation();
    update_tasks(1);
    refresh_object_links();

    // Checked after the rebuilds, so that the rank read is the one left to the old ruler without
    // this place.
    if (is_character_id(r2) && character_rank(g_characters[r2]) == 0) {
        std::snprintf(text, sizeof text, "%sは滅亡しました。", force_name(r2));
        add_log_message(LOG_KIND_EVENT, text);
    }
}
