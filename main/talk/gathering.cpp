/*
 * Turns a resource point on the map into items and skill growth for a party. check_party_skill
 * tells whether the party is good enough and changes nothing; gather_items asks it first, then
 * refuses an exhausted point or a full bag, and after that lets the living members roll and
 * practise. Both take the skill and trait that count from the item type, through work_of. The
 * cell's resource word is the shared state: gather_items ends by setting its stock to 0, so a
 * second call returns 0 until the point has stock again.
 */
#include "talk/gathering.h"

#include <algorithm>

#include "characters/growth.h"
#include "characters/organisation.h"
#include "characters/trait_queries.h"
#include "field/model/location.h"
#include "items/item_ops.h"
#include "items/item_tables.h"
#include "kit.h"
#include "shell/text_buffers.h"
#include "shell/message_log.h"
#include "shell/sound_effects.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/items.h"

namespace {

constexpr int FREE_RARITY_LIMIT = 3;  // rarities below this need no skill

struct Work {
    int skill;
    int trait;
};

Work work_of(int item_type) {
    return is_mining_resource(item_type) ? Work{SKILL_MINING, TRAIT_MINER}
                                         : Work{SKILL_GATHERING, TRAIT_GATHERER};
}

bool is_alive_member(int m) { return is_character_id(m) && g_character_stats[m].current_hp > 0; }

// The item type of the cell's resource point; 0 for a cell off its map or no type row.
int resource_type_at(int map, int kind, int cell, MapCell*& c) {
    // The cell pointer is handed back even when the result is 0, and is null for a cell off its
    // map, so a caller has to test the type before touching the cell.
    c = find_map_cell(map, kind, cell);
    if (c == nullptr) return 0;
    const int type = millions_part(c->resource_point);
    return is_item_type_row(type) ? type : 0;
}

void practise_work(int member, const Work& w, int rarity) {
    const CharacterRecord& ch = g_characters[member];
    if (ch.kind == CHARACTER_KIND_TEMPLATE || ch.kind == CHARACTER_KIND_GARRISON) return;
    const int value = g_character_growth[member][w.skill];
    if (value >= SKILL_PRACTICE_LIMIT) return;
    // Practice yields less the further the level outgrows the work: rarity 4 at a value of 2000
    // gives (20 + 10 - 20) x 10 = 100, a gain of about 14 before the growth type. The floor of 10
    // keeps a small gain for a member far above the work.
    const int g = std::max(10, (5 * rarity + 10 - value / 100) * 10);
    int gain = (GetRand(10) + g) * (rarity + 10) / 100;
    switch (character_growth_type(ch)) {
        case GROWTH_NORMAL: gain = gain * 110 / 100; break;
        case GROWTH_ALL_ROUND: gain = gain * 120 / 100; break;
        case GROWTH_GATHERER: gain = gain * 125 / 100; break;
        default: break;
    }
    if (gain > 0) grow_skill(member, w.skill, gain);
}

}  // namespace

bool is_mining_resource(int item_type) {
    if (!is_item_type_row(item_type)) return false;
    const int material_class = g_recipes[item_type].material_class;
    return material_class == 2 || material_class == 4;
}

int check_party_skill(int map, int kind, int cell, int leader) {
    MapCell* c = nullptr;
    const int type = resource_type_at(map, kind, cell, c);
    if (type == 0) return 0;
    const int rarity = g_item_types[type].rarity;
    if (rarity < FREE_RARITY_LIMIT) return 1;
    if (!is_character_id(leader)) return 0;
    const Work w = work_of(type);
    // Skill values count in hundredths of a level. Rarity 4 needs level 20, so a value of 2000
    // passes by itself and 1000 passes with the trait.
    const int needed = 5 * rarity;
    for (int slot = 0; slot < PARTY_SLOTS; ++slot) {
        const int m = g_parties[leader].members[slot];
        if (!is_alive_member(m)) continue;
        const int level = g_character_growth[m][w.skill] / 100;
        if (level >= needed) return 1;
        // The trait search is the costly part: only where the trait's 10 levels can decide.
        if (level + 10 >= needed && find_trait(m, w.trait) != -1) return 1;
    }
    return 0;
}

int gather_items(int leader, int map, int cell, int kind) {
    if (!is_character_id(leader)) return 0;
    if (check_party_skill(map, kind, cell, leader) != 1) return 0;
    MapCell* c = nullptr;
    const int type = resource_type_at(map, kind, cell, c);
    if (type == 0 || thousands_group(c->resource_point) <= 0) return 0;
    const int rarity = g_item_types[type].rarity;
    const bool players_party = is_in_player_party(leader) == 1;
    const int bag_count = std::max(0, g_character_items[leader].bag_count);
    if (bag_count >= SHARED_BAG_SLOTS) {
        if (players_party) {
            play_se(SE_REFUSED, SE_MODE_NORMAL);
            add_log_message(LOG_KIND_FAILURE, "共有袋に空きがありません。");
        }
        return 0;
    }

    const Work w = work_of(type);
    int pieces = 0;
    bool trait_flag = false;
    for (int slot = 0; slot < PARTY_SLOTS; ++slot) {
        const int m = g_parties[leader].members[slot];
        if (!is_alive_member(m)) continue;
        // The score is taken before the member practises, so growth from this job first counts at
        // the next one. With Int 30, level 20 and the trait it is 15 + 20 + 10 = 45; at rarity 4
        // the first roll must then be at most 25, and 45 reaches the 40 asked for a second piece.
        int score = g_character_stats[m].intelligence / 2 + g_character_growth[m][w.skill] / 100;
        if (find_trait(m, w.trait) != -1) {
            score += 10;
            // The flag stays set for the rest of the loop, so members in later slots get the
            // second roll whatever their score; those in earlier slots do not.
            trait_flag = true;
        }
        add_trait_progress(m, w.trait, rarity / 5 + 1);
        practise_work(m, w, rarity);
        if (GetRand(100) <= score - 5 * rarity) ++pieces;
        if ((trait_flag || score >= 10 * rarity) && GetRand(100) < 50) ++pieces;
    }
    pieces = std::max(pieces, 1);
    if (trait_flag) pieces = std::max(pieces, 2);
    // The cap comes after the minimums, so one free slot cuts the trait's 2 pieces to 1. It cannot
    // reach 0, because a full bag has already returned.
    pieces = std::min(pieces, SHARED_BAG_SLOTS - bag_count);

    if (players_party) {
        play_se(w.skill == SKILL_MINING ? SE_MINED : SE_GATHERED, SE_MODE_NORMAL);
        char name[ITEM_NAME_BYTES + 1];
        char line[MESSAGE_LOG_BYTES];
        copy_text_bounded(name, sizeof name, g_item_type_names[type], ITEM_NAME_BYTES);
        concat_string("を", line, name, MESSAGE_LOG_BYTES);
        append_number(pieces, line, line, MESSAGE_LOG_BYTES);
        concat_string("個入手しました", line, line, MESSAGE_LOG_BYTES);
        add_log_message(LOG_KIND_GAIN, line);
    }
    for (int i = 0; i < pieces; ++i) create_item(type, leader, CREATE_ITEM_SHARED_BAG);
    // The whole stock goes however many pieces were made; the item type and the other digits of
    // the word stay.
    c->resource_point = set_thousands_group(c->resource_point, 0);
    return pieces;
}
