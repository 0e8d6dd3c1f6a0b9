/*
 * Hands the losers' Gold and items to the winning side once the current battle has a result.
 * take_battle_spoils picks winner and loser, and collect_spoils calls take_gold_from_loser for
 * each defeated fighter, then splits the sum among the winners. Items travel separately: during
 * that same call roll_item_drop creates new ones and loot_item moves existing ones, both into the
 * shared bag of the winning leader. Messages and sounds appear only where the player is concerned.
 */
#include "battle/spoils.h"

#include <cstdio>

#include "battle/battle_display.h"
#include "characters/organisation.h"
#include "characters/trait_queries.h"
#include "field/model/forces.h"
#include "field/model/place_hierarchy.h"
#include "items/gold_transfer.h"
#include "items/item_ops.h"
#include "items/item_value.h"
#include "kit/kit.h"
#include "shell/message_log.h"
#include "shell/sound_effects.h"
#include "state/battle.h"
#include "state/characters.h"
#include "state/digits.h"
#include "state/field.h"
#include "state/items.h"
#include "state/talk.h"

namespace {

constexpr int BAG_FULL = 100;

// Takes a wide value so that callers can add in long long and narrow only after the limits are
// applied.
int clamp_int(long long v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : static_cast<int>(v)); }

bool in_player_party(int c) { return is_character_id(c) && is_in_player_party(c) == 1; }

// Counts the filled entries themselves and does not rely on bag_count.
int bag_items(int c) {
    int n = 0;
    for (int item : g_character_items[c].shared_bag)
        if (item > 0) ++n;
    return n;
}

void log_line(int kind, const char* text) { add_log_message(kind, text); }

// Gold above CHARACTER_GOLD_MAX is lost, not passed on to anyone else.
void add_gold(int c, long long amount) {
    g_characters[c].gold = clamp_int(static_cast<long long>(g_characters[c].gold) + amount, 0, CHARACTER_GOLD_MAX);
}

// The Gold a transport or caravan column carries, when the character leads one.
int column_gold(int c) {
    const CharacterRecord& ch = g_characters[c];
    // Only the leader of a party counts, so a column's Gold is not taken once for every member.
    if (ch.party != c || ch.task < 1 || ch.task > TASK_LAST) return 0;
    const TaskRecord& t = g_tasks[ch.task];
    const int kind = millions_part(t.code);
    if (kind != TASK_KIND_TRANSPORT && kind != TASK_KIND_CARAVAN) return 0;
    return t.aux_code > 0 ? t.aux_code : 0;
}

// The loot chance in ten-thousandths of an item of rarity r (0..9).
int loot_chance(int rarity) {
    // Rarity 0 gives 2500, rarity 4 gives 1500 and rarity 6 gives 1000; from 7 on the steps are
    // fixed at 500, 300 and 100.
    if (rarity <= 6) return 2500 - 250 * rarity;
    return rarity == 7 ? 500 : (rarity == 8 ? 300 : 100);
}

}  // namespace

void take_battle_spoils() {
    const BattleRecord* b = find_current_battle();
    if (b == nullptr) return;
    if (b->result == BATTLE_RESULT_SIDE0_WON) collect_spoils(b->side0, b->side1);
    if (b->result == BATTLE_RESULT_SIDE1_WON) collect_spoils(b->side1, b->side0);
}

void collect_spoils(int winner_side, int loser_side) {
    const BattleRecord* battle = find_current_battle();
    if (battle == nullptr || !is_battle_side_row(winner_side) || !is_battle_side_row(loser_side)) return;
    const int b = g_battle_sides[winner_side].slots[0].character;
    // A side led by anyone but a person takes nothing, neither Gold nor items.
    if (!is_character_id(b) || g_characters[b].kind != CHARACTER_KIND_PERSON) return;
    // Looked up once for the whole winning party and passed down, since they apply alike to every
    // loser.
    const int t72 = find_trait_in_party(b, 72) == 1 ? 1 : 0;
    const int t73 = find_trait_in_party(b, 73) == 1 ? 1 : 0;
    const int t137 = find_trait_in_party(b, 137) == 1 ? 1 : 0;

    long long g = 0;
    for (int slot = 0; slot < BATTLE_SIDE_USED_SLOTS; ++slot) {
        const BattleUnitRecord& u = g_battle_sides[loser_side].slots[slot];
        // Losers still on their feet keep everything; only fallen units are stripped.
        if (is_character_id(u.character) && u.down_state == UNIT_FALLEN)
            g += take_gold_from_loser(b, u.character, t72, t73, t137);
    }
    const bool attack = battle->kind == BATTLE_KIND_ATTACK;
    if (attack) {
        const int loser_flag = g_battle_sides[loser_side].slots[0].side_flag;
        for (int c = 1; c <= CHARACTER_LAST; ++c) {
            const CharacterRecord& ch = g_characters[c];
            // An attack battle also reaches joined losers at 0 HP who hold no slot, such as
            // fighters replaced by reserves. The battle_unit test keeps those in slots from being
            // stripped twice.
            if (ch.state < 1 || ch.state > 98 || ch.battle_unit != 0 || g_character_stats[c].current_hp > 0)
                continue;
            if (battle_join_row(ch.battle_join) != g_current_battle ||
                battle_join_side_flag(ch.battle_join) != loser_flag)
                continue;
            g += take_gold_from_loser(b, c, t72, t73, t137);
        }
    }
    if (attack && get_force_ruler(b) > 0) {
        // Whole division: of 101 Gold, 50 go to the place and 50 remain to be shared.
        const long long h = g / 2;
        const int place = get_location_place(g_characters[b].home);
        if (place >= 1 && is_area_place_row(place)) {
            int& gold = g_area_places[place].gold;
            gold = clamp_int(static_cast<long long>(gold) + h, 0, PLACE_GOLD_MAX);
            char line[128];
            if (in_player_party(b)) {
                std::snprintf(line, sizeof line, "戦利品%lldGoldを領地に送りました。", h);
                log_line(LOG_KIND_EVENT, line);
            } else if (g_area_places[place].lord == g_player) {
                play_se(94, 0);
                std::snprintf(line, sizeof line, "%sから戦利品%lldGoldが送られてきました",
                              g_character_names[b], h);
                log_line(LOG_KIND_GAIN, line);
            }
        }
        g = h;
    }
    if (g < 1) return;
    int n = 0;
    for (int slot = 0; slot < BATTLE_SIDE_USED_SLOTS; ++slot) {
        const int c = g_battle_sides[winner_side].slots[slot].character;
        // Fallen winners count too, but template fighters do not. The paying loop below must use
        // the same test, or the shares would not match n.
        if (is_character_id(c) && g_characters[c].kind != CHARACTER_KIND_TEMPLATE) ++n;
    }
    // The remainder is dropped: 1000 Gold among three members gives 333 each.
    if (n >= 2) g /= n;
    for (int slot = 0; slot < BATTLE_SIDE_USED_SLOTS; ++slot) {
        const int c = g_battle_sides[winner_side].slots[slot].character;
        if (is_character_id(c) && g_characters[c].kind != CHARACTER_KIND_TEMPLATE) add_gold(c, g);
    }
    if (in_player_party(b)) {
        play_se(94, 0);
        char line[128];
        if (n < 2)
            std::snprintf(line, sizeof line, "Gold%lldを入手した。", g);
        else
            std::snprintf(line, sizeof line, "GoldをＰＴメンバーで分配しそれぞれ%lldを入手した。", g);
        log_line(LOG_KIND_GAIN, line);
    }
}

// Settles one defeated fighter: Gold first, then at most one item drop, then looting in an attack
// battle. Only the Gold is returned, and the caller has to hand it out; items go straight to the
// leader's bag.
int take_gold_from_loser(int leader, int loser, int t72, int t73, int t137) {
    if (!is_character_id(leader) || !is_character_id(loser)) return 0;
    CharacterRecord& c = g_characters[loser];
    long long take = 0;
    if (c.kind == CHARACTER_KIND_TEMPLATE) {
        take = clamp_int(c.gold, 0, CHARACTER_GOLD_MAX);
    } else {
        // 1234 Gold gives 123, which is deducted from the loser here. The loss message names this
        // amount alone, without any column Gold.
        const int f = clamp_int(c.gold, 0, CHARACTER_GOLD_MAX) / 10;
        c.gold -= f;
        take = f + column_gold(loser);
        if (loser == g_player) {
            play_se(96, 0);
            char line[128];
            std::snprintf(line, sizeof line, "Gold%dを失いました。", f);
            log_line(LOG_KIND_GAIN, line);
            wait_frames(1, 0);
        }
    }
    // The two bonuses multiply: 1000 becomes 1100 and then 1144. They raise what the winners get,
    // not what the loser pays.
    if (t72 == 1) take = take * 110 / 100;
    if (t137 == 1) take = take * 104 / 100;

    const int first = c.spoils[0];
    // Each pair holds the item type in its high part and the chance in its low part. The second
    // pair is rolled only when the first is empty or did not drop.
    if (first <= 0 || roll_item_drop(loser, leader, high_of_pair(first), low_of_pair(first)) == 0) {
        const int second = c.spoils[1];
        if (second > 0) roll_item_drop(loser, leader, high_of_pair(second), low_of_pair(second));
    }

    const BattleRecord* b = find_current_battle();
    if (b != nullptr && b->kind == BATTLE_KIND_ATTACK) {
        // loot_item takes items out of these lists: walk copies so that no item is skipped.
        const CharacterItemsRecord lists = g_character_items[loser];
        if (lists.bag_count > 0)
            for (int item : lists.shared_bag)
                if (item > 0) loot_item(item, leader, t73);
        if (lists.own_count > 0)
            for (int item : lists.own)
                if (item > 0 && find_equipment_slot(loser, item) == 0) loot_item(item, leader, t73);
    }
    return clamp_int(take, 0, CHARACTER_GOLD_MAX);
}

int roll_item_drop(int loser, int leader, int item_type, int chance) {
    if (!is_character_id(loser) || !is_character_id(leader)) return 0;
    // A roll equal to chance still drops. A full bag ends the attempt before anything is created.
    if (bag_items(leader) >= BAG_FULL || chance < GetRand(9999)) return 0;
    if (item_type < 1 || item_type >= ITEM_TYPE_ROWS || g_item_types[item_type].kind < 1) return 0;
    const int item = create_item(item_type, leader, CREATE_ITEM_SHARED_BAG);
    if (item <= 0) return 0;
    if (g_items[item].kind >= 1 && g_items[item].kind <= 17)
        roll_item_properties(item, g_characters[loser].level, 0);
    if (in_player_party(leader)) {
        play_se(95, 0);
        char line[128];
        std::snprintf(line, sizeof line, "%sを入手、共有品にストックします。", g_item_names[item]);
        log_line(LOG_KIND_GAIN, line);
        wait_frames(2, 0);
    }
    return 1;
}

void loot_item(int item, int leader, int t73) {
    ItemRecord* it = item_at_mut(item);
    if (it == nullptr || it->type == 0 || !is_character_id(leader)) return;
    // A rarity outside 0 to 9 bars an item from looting altogether, and the leader's bag needs at
    // least one free place.
    if (it->rarity > 9 || it->rarity < 0 || bag_items(leader) > BAG_FULL - 1) return;
    int d = loot_chance(it->rarity);
    // Trait 73 adds a quarter: a chance of 2500 becomes 3125.
    if (t73 == 1) d = d * 125 / 100;
    if (!(GetRand(10000) < d)) return;
    // Kept from before the move, because move_item and the loss message both need the previous
    // holder.
    const int owner = it->owner;
    const ContainerKind kind = get_container_kind(*it);
    MoveMode mode;
    if (kind == CONTAINER_OWN)
        mode = MOVE_OWN_TO_BAG;
    else if (kind == CONTAINER_SHARED_BAG)
        mode = MOVE_BAG_TO_BAG;
    else
        return;
    if (move_item(leader, owner, item, mode) != 1) return;
    char line[128];
    if (in_player_party(leader)) {
        play_se(95, 0);
        std::snprintf(line, sizeof line, "%sを入手、共有品にストックします。", g_item_names[item]);
        log_line(LOG_KIND_GAIN, line);
        wait_frames(2, 0);
    } else if (owner == g_player) {
        play_se(96, 0);
        std::snprintf(line, sizeof line, "%sを失いました。", g_item_names[item]);
        log_line(LOG_KIND_GAIN, line);
        wait_frames(1, 0);
    }
}
