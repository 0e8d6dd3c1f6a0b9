/*
 * Fills the target and gift lists and chooses the talk number and refusal flag for an order being
 * composed. Both list builders walk a global table by row number, drop the rows that fail a
 * filter, and put a zero entry behind the last one while there is room. The target list asks the
 * greying rule about each ruler it keeps. The situation function runs its checks first and the
 * chance last, so the chance decides the words while the refusal found earlier stays.
 */
#include "campaigns/diplomacy_lists.h"

#include "campaigns/diplomacy.h"
#include "field/model/forces.h"
#include "field/model/places.h"
#include "government/recruitment.h"
#include "items/item_tables.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/government.h"
#include "state/items.h"

namespace {

constexpr int MATERIAL_GIFT_RARITY = 5;

}  // namespace

int is_diplomacy_target_greyed(int proposal, int state) {
    switch (proposal) {
        case PROPOSAL_ALLIANCE: return state == FORCE_STATE_ALLIED || state == FORCE_STATE_WAR ? 1 : 0;
        case PROPOSAL_AID: return state != FORCE_STATE_ALLIED ? 1 : 0;
        case PROPOSAL_WAR: return state == FORCE_STATE_WAR ? 1 : 0;
        case PROPOSAL_TRUCE: return state != FORCE_STATE_WAR ? 1 : 0;
        default: return 0;
    }
}

int list_diplomacy_targets(ListEntry* list, int giver, int proposal) {
    int n = 0;
    const int own = get_force_ruler(giver);
    for (int i = 1; i <= CHARACTER_LAST && n < DIPLOMACY_TARGET_CAPACITY; ++i) {
        if (i == OFFICER_STAND_IN_ID || i == giver) continue;
        const CharacterRecord& ch = g_characters[i];
        if (ch.state < 1 || g_character_stats[i].current_hp < 1) continue;
        if (ch.kind == CHARACTER_KIND_TEMPLATE || ch.kind == CHARACTER_KIND_TEMPORARY) continue;
        if (character_job(ch) != JOB_MONARCH) continue;
        // Without a ruler there is no relations row to read, so the target counts as neutral:
        // alliance and war stay open, while aid and truce are greyed.
        const int state = own > 0 ? relation_state(g_relations[own][i]) : FORCE_STATE_NEUTRAL;
        list[n++] = ListEntry{i, is_diplomacy_target_greyed(proposal, state)};
    }
    // A completely full list gets no end entry, so a reader must also stop at the capacity or use
    // the returned count.
    if (n < DIPLOMACY_TARGET_CAPACITY) list[n] = ListEntry{0, 0};
    return n;
}

int list_store_gift_items(ListEntry* list, int place) {
    int n = 0;
    for (int i = 1; i <= ITEM_LAST_ROW && n < GIFT_ITEM_CAPACITY; ++i) {
        const ItemRecord& item = g_items[i];
        if (item.type == 0 || get_container_kind(item) != CONTAINER_PLACE_STORE || item.owner != place)
            continue;
        if (units_pair(item.container) != 0) continue;  // held by an envoy
        if (item.kind == ITEM_KIND_FOOD || item.kind == ITEM_KIND_CONSUMABLE) continue;
        if (item.kind == ITEM_KIND_MATERIAL && item.rarity < MATERIAL_GIFT_RARITY) continue;
        list[n++] = ListEntry{i, 0};
    }
    if (n < GIFT_ITEM_CAPACITY) list[n] = ListEntry{0, 0};
    return n;
}

int diplomacy_chance_situation(int chance) { return chance <= 0 ? 101 : (chance < 100 ? 100 : 99); }

int decide_diplomacy_situation(int place, int giver, int target, int envoy, int gift, int proposal,
                               int* disabled) {
    int situation = 135;
    int refused = 0;
    const bool valid_place = place >= 1 && place <= AREA_PLACE_LAST;
    if (!valid_place || get_place_resource(place) < DIPLOMACY_MIN_RESOURCE) {
        situation = 91;
        refused = 1;
    }
    if (envoy == 0 && (!valid_place || get_place_order_count(place) < 1)) {
        situation = 169;
        refused = 1;
    }
    if (target == 0) refused = 1;
    if (proposal == PROPOSAL_GIFT && gift == 0) refused = 1;
    const bool needs_gift = proposal == PROPOSAL_GIFT || proposal == PROPOSAL_AID;
    // This replaces 91 or 169 as the words spoken but leaves refused alone: a place with 20
    // Resource and a chance of 60 ends with situation 100 and *disabled 1.
    if (target != 0 && (!needs_gift || gift != 0)) {
        int judged = envoy;
        if (envoy == 0) {
            prepare_officer_stand_in(giver);
            judged = OFFICER_STAND_IN_ID;
        }
        situation = diplomacy_chance_situation(calc_diplomacy_chance(judged, target, gift, proposal));
    }
    if (disabled != nullptr) *disabled = refused;
    return situation;
}
