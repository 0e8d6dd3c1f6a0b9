/*
 * Turns the outcome of a hit or a knock-out into lasting changes: less town strength, improvement
 * points for an art, an injury, reputation, and experience for items. The entry points don't call
 * one another. They take unit codes or character ids, look up the records in the current battle,
 * and return without a change when a record or a condition is missing. Much of the state sits in
 * decimal-packed words, so one digit group is changed and the others are put back as they were.
 * Rulers, alliances and traits are read from the shared character tables, and messages and sounds
 * are kept for the player or his party.
 */
#include "battle/aftermath.h"

#include <cstdio>
#include <cstring>

#include "battle/battle_grid.h"
#include "battle/hit_tests.h"
#include "characters/character_tables.h"
#include "characters/derived_stats.h"
#include "characters/organisation.h"
#include "characters/relations.h"
#include "characters/trait_queries.h"
#include "field/model/forces.h"
#include "field/model/location.h"
#include "field/model/place_hierarchy.h"
#include "items/arts.h"
#include "kit/kit.h"
#include "shell/message_log.h"
#include "shell/sound_effects.h"
#include "state/battle.h"
#include "state/battle_objects.h"
#include "battle_objects/object_table.h"
#include "state/characters.h"
#include "state/digits.h"
#include "state/field.h"
#include "state/government.h"
#include "state/items.h"

namespace {

constexpr int TRAIT_SIEGE_BREAKER = 64;
constexpr int TRAIT_SIEGE_KEEPER = 65;
constexpr int TRAIT_IDEAS = 66;
constexpr int TRAIT_NO_INJURY = 156;
constexpr int TRAIT_TOUGH = 10;
constexpr int TRAIT_PARTY_MEDIC = 70;
constexpr int TRAIT_LUCK = 137;
constexpr int IMPROVEMENT_POINTS_MAX = 50;
constexpr int IMPROVED_USES_MAX = 500;
constexpr int INJURY_STEP = 10;
constexpr int INJURY_MAX = 30;
constexpr int EQUIP_LEVEL_MAX = 99;
constexpr int EQUIP_EXPERIENCE_MAX = 999;

int clamp_int(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

// Null when the code names no unit in battle; the callers test for it before they use the record.
BattleUnitRecord* unit_at(int code) { return find_battle_unit(code); }

void log_joined(int kind, const char* a, const char* b, const char* c = "", const char* d = "") {
    char line[256];
    std::snprintf(line, sizeof line, "%s%s%s%s", a, b, c, d);
    add_log_message(kind, line);
}

// One experience point for an item below the given level; a level-up at 100 points.
// Returns 1 when the item rose a level.
int add_equipment_experience(int item, int level_cap) {
    // The level word packs the level in the millions, the experience in the thousands group and
    // another value in the units. At level 3 with 99 points, one more makes 100, so the word goes
    // from 3,099,xxx to 4,000,xxx. An item already at the cap gains nothing, not even a point.
    ItemRecord* it = item_at_mut(item);
    if (it == nullptr || it->type == 0) return 0;
    int level = millions_part(it->level);
    if (level >= level_cap) return 0;
    int experience = thousands_group(it->level) + 1;
    if (experience > EQUIP_EXPERIENCE_MAX) experience = EQUIP_EXPERIENCE_MAX;
    int rose = 0;
    if (experience > 99) {
        level = level + 1 > EQUIP_LEVEL_MAX ? EQUIP_LEVEL_MAX : level + 1;
        experience = 0;
        rose = 1;
    }
    // The units group is passed through unchanged, since it holds data that is not experience.
    it->level = pack_digits(3, 1000, level, experience, units_group(it->level));
    return rose;
}

void announce_level_up(int item) {
    play_se(93, 1);
    log_joined(LOG_KIND_GAIN, g_item_names[item], "のＬＶがアップ！");
}

// A hand item qualifies for magic experience when it is a weapon (kinds 1..14) with magic
// attack.
bool is_magic_hand_item(int item) {
    const ItemRecord* it = item_at(item);
    return it != nullptr && it->type != 0 && it->kind >= 1 && it->kind <= 14 && units_group(it->attack) > 0;
}

// The ruler of the side the character joined in the current battle.
int joined_side_ruler(const BattleRecord& b, int c) {
    return battle_join_side_flag(g_characters[c].battle_join) == 0 ? battle_side0_ruler(b)
                                                                   : battle_side1_ruler(b);
}

// The world cell of a location: itself on the world map, else the entrance of its top place.
int world_cell_of(int code) {
    int map = 0, kind = 0, cell = 0;
    decode_location(code, map, kind, cell);
    if (kind == MAP_KIND_WORLD) return cell;
    const int place = get_location_place(code);
    if (place < 1 || !is_area_place_row(place)) return -1;
    return area_place_row(place).site;
}

}  // namespace

// Wears down the home place of the battle when its defenders in the front line are hit by the
// other side. The loss is a percentage of the damage recorded in the hit result row, so that row
// must be filled in before the call.
void damage_siege_town(int attacker_unit, int target_unit, int hit_row, int aimed_cell) {
    const BattleRecord* b = find_current_battle();
    const BattleUnitRecord* a = unit_at(attacker_unit);
    const BattleUnitRecord* t = unit_at(target_unit);
    if (b == nullptr || a == nullptr || t == nullptr || hit_row < 0 || hit_row >= HIT_RESULT_ROWS) return;
    const int place = battle_home_place_row(*b);
    if (place < 1 || place >= AREA_PLACE_ROWS) return;
    if (a->side_flag == battle_home_side_flag(*b)) return;
    if (is_front_line(unit_code_side(target_unit), unit_code_slot(target_unit)) != 1) return;
    const HitResultRecord& h = g_hit_results[hit_row];
    // The two effect slots count as further damage only when their code is 1.
    int d = h.damage;
    if (h.effect1[0] == 1) d += h.effect1[1];
    if (h.effect2[0] == 1) d += h.effect2[1];
    // The percentage starts at 30, or 45 for an attacker with the breaker trait. A target with the
    // keeper trait takes off 15; failing that, a keeper in the party of the character in slot 0
    // takes off 5, so the two reductions don't add up.
    int n = has_trait(a->character, TRAIT_SIEGE_BREAKER) ? 45 : 30;
    if (has_trait(t->character, TRAIT_SIEGE_KEEPER)) {
        n -= 15;
    } else {
        const int leader = g_battle_sides[unit_code_side(target_unit)].slots[0].character;
        if (is_character_id(leader) && find_trait_in_party(leader, TRAIT_SIEGE_KEEPER) == 1) n -= 5;
    }
    n = clamp_int(n, 10, 200);
    int loss = static_cast<int>(static_cast<long long>(n) * d / 100);
    // A target hit outside the aimed cell passes on a third. With 200 damage at 30 percent the
    // loss is 60 on the aimed cell and 20 elsewhere.
    if (t->cell != aimed_cell) loss /= 3;
    // The strength of the town is the low four digits of this word. It stops at 0 because a
    // negative result would borrow from the higher digits: 1,230,050 less 60 becomes 1,230,000.
    int& word = g_area_places[place].population;
    int thp = word % 10000 - loss;
    if (thp < 0) thp = 0;
    word = word - word % 10000 + thp;
}

// Rolls for one improvement point on the art just used. Only characters of kind 0 or below
// qualify, and the art needs at least 20 uses and fewer than 50 points.
void try_art_improvement_idea(int target_unit, int user_unit, int art_slot) {
    const BattleRecord* b = find_current_battle();
    const BattleUnitRecord* t = unit_at(target_unit);
    BattleUnitRecord* u = unit_at(user_unit);
    if (b == nullptr || t == nullptr || u == nullptr || art_slot < 0 || art_slot > 15) return;
    const int c = u->character;
    if (g_characters[c].kind > 0) return;
    ArtRecord& art = g_arts[c][art_slot];
    const int points = millions_part(art.level_uses);
    if (points >= IMPROVEMENT_POINTS_MAX || thousands_group(art.level_uses) < 20) return;

    int opponent = 0;
    if (t->side_flag != u->side_flag) {
        opponent = t->character;
    } else {
        // An art used on the own side has no opponent to learn from, so the highest level on the
        // other side stands in; on a tie the earlier slot stays.
        const int other = u->side_flag == 0 ? b->side1 : b->side0;
        if (!is_battle_side_row(other)) return;
        for (int slot = 0; slot < BATTLE_SIDE_USED_SLOTS; ++slot) {
            const int e = g_battle_sides[other].slots[slot].character;
            if (!is_character_id(e)) continue;
            if (opponent == 0 || g_characters[e].level > g_characters[opponent].level) opponent = e;
        }
        if (opponent == 0) return;
    }
    // Skill is stored in hundredths, so it is divided by 100 to compare with a level. Without a
    // valid skill index the character's level is used.
    const int skill = get_art_skill_index(u->action_item, art, c);
    const int l =
        skill >= 1 && skill <= SKILL_LAST ? g_character_growth[c][skill] / 100 : g_characters[c].level;
    if (l < 15) return;
    int o = g_characters[opponent].level - 10;
    if (has_trait(opponent, TRAIT_GROUP)) o = o * 125 / 100;
    // This also turns away a negative o, so an opponent below level 10 teaches nothing. Points
    // can't pass o or reach l, which makes further ideas depend on stronger opponents and a better
    // user.
    if (points > o || points >= l) return;
    // Worked example: opponent level 30 gives o = 20; with l = 20, 5 points, no cool time and a
    // grade below 10, w is 100 and v is 1000 + 400 - 350 + 100 = 1150. That is about 3.8 percent
    // of the 30001 possible rolls. A grade of 10 or more takes 50 off w.
    const int w = art_cool_time(art) / 10 + 100 - (art.grade >= 10 ? 50 : 0);
    long long v = static_cast<long long>(w) * (50LL * o + 20LL * l - 70LL * points + 100) / 100;
    if (has_trait(c, TRAIT_IDEAS)) v = v * 120 / 100;
    if (v < 10) v = 10;
    if (!(GetRand(30000) < v)) return;

    if (is_in_player_party(c) == 1) {
        // An unseen battle gets no light pillar, but the sound and the message still come.
        if (b->mode != BATTLE_MODE_UNSEEN) {
            const int row = alloc_battle_object();
            BattleObjectRecord& pillar = g_battle_objects[row];
            pillar.type = OBJECT_TYPE_LIGHT_PILLAR;
            pillar.layer = EFFECT_LAYER_LOGIC;
            pillar.owner = user_unit;
            pillar.lifetime = BATTLE_OBJECT_PERMANENT;
        }
        play_se(102, 1);
        log_joined(LOG_KIND_GAIN, g_character_names[c], "は", g_art_names[c][art_slot],
                   "の改良点を思いついた！");
    }
    const int new_points = points + 1 > IMPROVEMENT_POINTS_MAX ? IMPROVEMENT_POINTS_MAX : points + 1;
    // An idea also adds 10 uses, and the sum is held at 500.
    const int uses = clamp_int(thousands_group(art.level_uses) + 10, 0, IMPROVED_USES_MAX);
    art.level_uses = pack_digits(3, 1000, new_points, uses, units_group(art.level_uses));
}

// Returns 1 when the knock-out leaves an injury and 0 when the character is spared. Mock battles
// don't injure, while a call without a current battle still rolls.
int roll_knockout_injury(int character) {
    const BattleRecord* b = find_current_battle();
    if (!is_character_id(character)) return 0;
    if (b != nullptr && b->kind == BATTLE_KIND_MOCK) return 0;
    if (has_trait(character, TRAIT_NO_INJURY)) return 0;
    int v = g_character_stats[character].vit;
    if (has_trait(character, TRAIT_TOUGH)) v += 50;
    if (find_trait_in_party(character, TRAIT_PARTY_MEDIC) == 1) v += 30;
    if (has_trait(character, TRAIT_LUCK)) v += 15;
    // GetRand(100) gives 0 to 100, so the cap of 99 leaves one roll, 100, that injures even the
    // toughest. With vit 40 and the luck trait v is 55, and the rolls 56 to 100 injure.
    if (v > 99) v = 99;
    if (GetRand(100) <= v) return 0;
    if (is_in_player_party(character) == 1)
        log_joined(LOG_KIND_FAILURE, g_character_names[character],
                   g_characters[character].kind == CHARACTER_KIND_TEMPLATE ? "は死亡しました。"
                                                                           : "は負傷しました。");
    // Injuries add up in steps of 10 and stay at 30 from the third one on.
    const int injury = get_character_status(character, STATUS_INJURY) + INJURY_STEP;
    set_character_status(character, STATUS_INJURY, injury > INJURY_MAX ? INJURY_MAX : injury);
    // The injury lowers his attributes: computed again now, as a load would compute them.
    compute_derived_stats(character, 1);
    return 1;
}

// Types 0 and 1 share one rule, type 2 rates the character felled, and type 3 gives a single
// point. Outside attack battles only types 0 and 1 count.
void apply_battle_reputation(int character, int other, int type) {
    const BattleRecord* b = find_current_battle();
    if (b == nullptr || b->kind == BATTLE_KIND_MOCK || !is_character_id(character)) return;
    int c = character;
    const int own_ruler = get_force_ruler(c);
    const int side_ruler = joined_side_ruler(*b, c);
    // True when the character fights for his own ruler or an allied one. Both ids are checked
    // before they index the relation table. Without this tie the third amount passed to
    // change_reputation stays 0.
    bool f = own_ruler == side_ruler;
    if (!f && is_character_id(own_ruler) && is_character_id(side_ruler))
        f = relation_state(g_relations[own_ruler][side_ruler]) == FORCE_STATE_ALLIED;
    const bool attack = b->kind == BATTLE_KIND_ATTACK;
    switch (type) {
        case 0:
        case 1: {
            int g = 0;
            if (attack) {
                g = 3 + (type == 1 ? 1 : 0) + (g_characters[c].party == c ? 1 : 0);
            } else {
                // Outside an attack the deed counts only near home: the character's world cell
                // must lie within 100 cells of his home place, the distance being divided by 32
                // per cell.
                const int home_place = get_location_place(g_characters[c].home);
                if (home_place < 1 || !is_area_place_row(home_place)) return;
                const int home_cell = area_place_row(home_place).site;
                const int here = world_cell_of(g_characters[c].location);
                if (here < 0 || cell_distance(home_cell, MAP_KIND_WORLD, here) / 32 > 100) return;
                g = has_trait(other, TRAIT_GROUP) ? 2 : 1;
            }
            change_reputation(c, g - 1, 0, f ? g : 0, 0);
            break;
        }
        case 2: {
            if (!attack || !is_character_id(other)) return;
            const int rank = character_rank(g_characters[other]);
            int l = rank <= 5 ? 3 : (rank <= 7 ? 4 : 5);
            if (g_characters[other].party == other) ++l;
            // A template character earns nothing himself: the credit goes to the owner of his
            // soldier unit, less 2, and is dropped for garrison owners. Felling a party leader of
            // rank 8 gives 5 + 1 - 2 = 4, so the amounts are 2 and 4. The tie in f was worked out
            // for the template, before c changes.
            if (g_characters[c].kind == CHARACTER_KIND_TEMPLATE) {
                const int unit = g_characters[c].profile_id;
                if (unit < 1 || unit > SOLDIER_UNIT_LAST) return;
                const int owner = soldier_unit_owner(g_soldier_units[unit]);
                if (owner >= GARRISON_OWNER_BASE || !is_character_id(owner)) return;
                c = owner;
                l -= 2;
            }
            if (l < 1) l = 1;
            change_reputation(c, l > 1 ? l - 2 : 0, 0, f ? l : 0, 0);
            break;
        }
        case 3:
            if (!attack) return;
            change_reputation(c, 0, 0, f ? 1 : 0, 0);
            break;
        default: break;
    }
}

// Gives the attacker's item and the target's armour a point each. Each side's gear is capped by
// the level of the opponent, so weak opponents stop being useful for training.
void gain_equipment_experience(int target_unit, int item, int attacker_unit, int art_slot) {
    const BattleUnitRecord* t = unit_at(target_unit);
    const BattleUnitRecord* a = unit_at(attacker_unit);
    if (t == nullptr || a == nullptr || art_slot < 0 || art_slot >= ART_SLOTS) return;
    const int tc = t->character;
    const int ac = a->character;
    const ArtRecord& art = g_arts[ac][art_slot];
    // Arts of weapon kinds 30 to 35 may come without an item; a magic hand weapon then takes the
    // point. Slot 0 is tested last and wins when both hands qualify.
    if (item == 0 && art.weapon_kind >= 30 && art.weapon_kind <= 35) {
        const int left = g_characters[ac].equipment[1];
        const int right = g_characters[ac].equipment[0];
        if (is_magic_hand_item(left)) item = left;
        if (is_magic_hand_item(right)) item = right;
    }
    if (item > 0 && add_equipment_experience(item, g_characters[tc].level) == 1 && ac == g_player)
        announce_level_up(item);
    // Support arts stop here: they can train the item used but not the armour of the one they are
    // cast on.
    if (art_support_family(art) > 0) return;
    for (int slot = 0; slot < 3; ++slot) {
        const int armour = g_characters[tc].equipment[slot];
        const ItemRecord* it = item_at(armour);
        if (it == nullptr || it->type == 0 || (it->kind != 15 && it->kind != 16)) continue;
        if (add_equipment_experience(armour, g_characters[ac].level) == 1 && tc == g_player)
            announce_level_up(armour);
    }
}
