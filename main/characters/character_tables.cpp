#include "characters/character_tables.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>

#include "characters/derived_stats.h"
#include "characters/home_index.h"
#include "field/model/allocators.h"
#include "field/model/location.h"
#include "field/model/march_index.h"
#include "field/model/place_hierarchy.h"
#include "field/scene/movement.h"
#include "frontend/save_files.h"
#include "government/soldier_units.h"
#include "items/item_ops.h"
#include "kit.h"
#include "shell/numbers.h"
#include "state/field.h"
#include "state/items.h"
#include "state/map_objects.h"

namespace {

// Bounded copy of a NUL-terminated text into a fixed field, always terminated.
// The rest of the field is zero-filled, so a saved row holds no stale bytes.
void copy_text(char* to, const char* from, int size) {
    size_t n = strnlen(from, size - 1);
    std::memmove(to, from, n);
    std::memset(to + n, 0, size - n);
}

int field_of(int c, int CharacterRecord::*field) { return is_character_row(c) ? g_characters[c].*field : 0; }

bool is_item_instance_row(int item) { return item >= ITEM_FIRST_ROW && item <= ITEM_LAST_ROW; }

bool is_map_object_row(int row) { return row >= 1 && row < MAP_OBJECT_ROWS; }

void delete_item_if_any(int item) {
    if (is_item_instance_row(item)) delete_item(item);
}

}  // namespace

// ---------------------------------------------------------------- digit groups
int get_character_age(int c) { return is_character_row(c) ? character_age(g_characters[c]) : 0; }
int get_character_life_span(int c) { return is_character_row(c) ? character_life_span(g_characters[c]) : 0; }
int get_character_sex(int c) { return is_character_row(c) ? character_sex(g_characters[c]) : 0; }
int get_character_race(int c) { return millions_part(field_of(c, &CharacterRecord::race)); }
int get_character_name_culture(int c) { return ten_thousands_pair(field_of(c, &CharacterRecord::race)); }
int get_character_disliked_race(int c) { return units_pair(field_of(c, &CharacterRecord::race)); }
int get_character_job(int c) { return is_character_row(c) ? character_job(g_characters[c]) : 0; }
int get_character_growth_type(int c) { return is_character_row(c) ? character_growth_type(g_characters[c]) : 0; }
int get_character_service_flag(int c) { return is_character_row(c) ? character_service(g_characters[c]) : 0; }
int get_character_rank(int c) { return is_character_row(c) ? character_rank(g_characters[c]) : 0; }
int get_superiors_master(int c) { return is_character_row(c) ? character_master(g_characters[c]) : 0; }
int get_superiors_direct(int c) { return is_character_row(c) ? character_direct_superior(g_characters[c]) : 0; }
int get_character_hunger(int c) { return is_character_row(c) ? character_hunger(g_characters[c]) : 0; }
int get_character_sleepiness(int c) { return is_character_row(c) ? character_sleepiness(g_characters[c]) : 0; }
int get_character_fame(int c) { return is_character_row(c) ? character_fame(g_characters[c]) : 0; }
int get_character_evil(int c) { return is_character_row(c) ? character_evil(g_characters[c]) : 0; }
int get_character_achiev(int c) { return is_character_row(c) ? character_achiev(g_characters[c]) : 0; }
int get_character_infl(int c) { return is_character_row(c) ? character_infl(g_characters[c]) : 0; }
int get_character_first_parent(int c) { return is_character_row(c) ? character_first_parent(g_characters[c]) : 0; }
int get_character_second_parent(int c) { return is_character_row(c) ? character_second_parent(g_characters[c]) : 0; }
int get_character_spouse(int c) { return is_character_row(c) ? character_spouse(g_characters[c]) : 0; }
int get_character_second_partner(int c) { return is_character_row(c) ? character_second_partner(g_characters[c]) : 0; }
int get_character_encounter_steps(int c) { return is_character_row(c) ? character_encounter_steps(g_characters[c]) : 0; }
int get_character_stamina_steps(int c) { return is_character_row(c) ? character_stamina_steps(g_characters[c]) : 0; }
int get_character_activity(int c) { return is_character_row(c) ? character_activity(g_characters[c]) : 0; }
int get_character_ordered_work(int c) { return is_character_row(c) ? character_ordered_work(g_characters[c]) : 0; }
int get_character_work_hours(int c) { return is_character_row(c) ? character_activity_hours(g_characters[c]) : 0; }
int get_character_light_time(int c) { return is_character_row(c) ? character_light(g_characters[c]) : 0; }
int get_character_food_time(int c) { return is_character_row(c) ? character_food_buff_time(g_characters[c]) : 0; }
int get_character_food_effect(int c) { return is_character_row(c) ? character_food_buff(g_characters[c]) : 0; }
int get_character_battle_side(int c) { return is_character_row(c) ? character_battle_side(g_characters[c]) : 0; }
int get_character_battle_slot(int c) { return is_character_row(c) ? character_battle_slot(g_characters[c]) : 0; }
int get_character_pause(int c) { return millions_part(field_of(c, &CharacterRecord::busy_countdown)); }

void set_character_pause(int c, int ticks) {
    if (!is_character_row(c)) return;
    int& word = g_characters[c].busy_countdown;
    word = set_millions_part(word, std::clamp(ticks, 0, 999));
}

int get_character_status(int c, int slot) {
    if (!is_character_row(c)) return 0;
    return character_status(g_characters[c], slot);
}

void set_character_status(int c, int slot, int value) {
    if (!is_character_row(c) || slot < 0 || slot >= STATUS_SLOT_COUNT) return;
    if (value < 0) value = 0;
    if (value > 99) value = 99;
    int& word = g_characters[c].status[slot / 4];
    word = set_packed_digit(word, 100, slot % 4, value, 4);
}

// ---------------------------------------------------------------- copy_character
namespace {

// Ints of CharacterRecord that copy_character copies: 1 .. 99, less those the copy keeps
// as its own: its walker (23), step counters (28), kind (29), battle orders (31),
// location (32), stay (33), battle unit (46) and status slots 0 .. 23 (ints 50 .. 55).
constexpr int COPIED_CHARACTER_FIRST = 1;
constexpr int COPIED_CHARACTER_LAST = 99;
constexpr int COPY_KEPT_CHARACTER_INTS[] = {23, 28, 29, 31, 32, 33, 46, 50, 51, 52, 53, 54, 55};
// Ints of an item copy that stay the new row's own: where it is kept (34) and its owner (35).
constexpr int ITEM_COPY_KEEPS_OWN[] = {34, 35};

template <std::size_t N>
constexpr bool is_listed(const int (&list)[N], int i) {
    for (int v : list) {
        if (v == i) return true;
    }
    return false;
}

constexpr std::array<bool, CHARACTER_INT_COUNT> make_copy_keeps_own() {
    std::array<bool, CHARACTER_INT_COUNT> keeps{};
    for (int i : COPY_KEPT_CHARACTER_INTS) keeps[i] = true;
    return keeps;
}
constexpr std::array<bool, CHARACTER_INT_COUNT> COPY_KEEPS_OWN = make_copy_keeps_own();

// What erase_character clears: ints 0 .. 99 of the record (100 and 101 are kept), and the
// whole item lists (own items, shared bag, shop stock and the two supplies: 240 ints).
constexpr int ERASED_CHARACTER_INTS = 100;
constexpr int ERASED_ITEM_LIST_INTS = 240;

}  // namespace

int copy_character(int to, int from) {
    // A source outside the table, or the row itself, gives nothing to copy.
    if (from < 1 || !is_character_row(from)) return 0;
    if (to < 1) to = alloc_character_row();
    if (to < 1 || !is_character_row(to)) return 0;
    if (to == from) return to;

    copy_text(g_character_names[to], g_character_names[from], NAME_BYTES);
    copy_text(g_force_names[to], g_character_names[from], NAME_BYTES);

    CharacterRecord& dst = g_characters[to];
    const CharacterRecord& src = g_characters[from];
    for (int i = COPIED_CHARACTER_FIRST; i <= COPIED_CHARACTER_LAST; ++i) {
        if (!COPY_KEEPS_OWN[i]) dst[i] = src[i];
    }
    note_home_changed();
    note_march_started(to);

    for (int k = 0; k < COPIED_SPRITE_COLOURS; ++k) g_sprite_colours[to][k] = g_sprite_colours[from][k];
    for (int s = 0; s < USED_ART_SLOTS; ++s) {
        std::memcpy(g_art_names[to][s], g_art_names[from][s], ART_NAME_BYTES);
        std::memcpy(g_art_descriptions[to][s], g_art_descriptions[from][s], ART_DESCRIPTION_BYTES);
        std::memcpy(&g_arts[to][s], &g_arts[from][s], COPIED_ART_INTS * 4);
    }
    for (int k = 0; k < USED_TRAIT_SLOTS; ++k) g_traits[to][k] = g_traits[from][k];
    for (int k = 0; k < COPIED_GROWTH_INTS; ++k) g_character_growth[to][k] = g_character_growth[from][k];
    for (int k = 0; k < 60; ++k) g_character_stats[to][k] = g_character_stats[from][k];
    for (int line = 0; line < USED_LINE_COUNT; ++line) {
        std::memcpy(g_character_lines[to][line], g_character_lines[from][line], CHARACTER_LINE_BYTES);
        g_line_faces[to][line] = g_line_faces[from][line];
    }

    // Equipment: each item is duplicated into a free item row owned by the copy.
    for (int slot = 0; slot < 9; ++slot) {
        dst.equipment[slot] = 0;
        int item = src.equipment[slot];
        if (!is_item_instance_row(item)) continue;
        int row = find_free_item_row();
        if (!is_item_instance_row(row)) continue;
        std::memcpy(g_item_names[row], g_item_names[item], ITEM_NAME_BYTES);
        std::memcpy(g_item_descriptions[row], g_item_descriptions[item], ITEM_DESCRIPTION_BYTES);
        int* out = reinterpret_cast<int*>(&g_items[row]);
        const int* in = reinterpret_cast<const int*>(&g_items[item]);
        for (int k = 0; k < ITEM_COPIED_INTS; ++k) {
            if (!is_listed(ITEM_COPY_KEEPS_OWN, k)) out[k] = in[k];
        }
        g_items[row].container = 1000000 + g_items[row].container % 1000000;
        g_items[row].owner = to;
        dst.equipment[slot] = row;
    }

    for (int k = 0; k < 70; ++k) g_character_origins[to][k] = g_character_origins[from][k];
    return to;
}

// ---------------------------------------------------------------- erase_character
void erase_character(int c) {
    if (!is_character_row(c)) return;
    CharacterRecord& ch = g_characters[c];

    // 1. What the row says before it is cleared.
    int leader = ch.party;
    int job = millions_part(ch.job);
    int home = ch.home;
    int home_place = get_location_place(home);

    // 2. Chest and bed lose their owner.
    int chest = g_character_items[c].chest_object;
    if (chest > 0 && is_map_object_row(chest)) g_map_objects[chest].link = 0;
    int bed = g_character_stats[c].bed;
    if (bed > 0 && is_map_object_row(bed)) g_map_objects[bed].link = 0;

    // 3. Posts held at the home place; a monarch loses every place he rules.
    if (home_place >= 1 && home_place <= AREA_PLACE_LAST) {
        if (job >= JOB_LORD && job <= JOB_MONARCH && g_area_places[home_place].lord == c) {
            g_area_places[home_place].lord = 0;
        }
        if (job == JOB_MONARCH) {
            for (int p = FIRST_TERRITORY_PLACE; p <= LAST_TERRITORY_PLACE; ++p) {
                if (g_area_places[p].ruler == c) g_area_places[p].ruler = 0;
            }
        }
    }

    // 4. A home in a building: its ruler and lord fields.
    int map = 0, kind = 0, cell = 0;
    decode_location(home, map, kind, cell);
    if (kind == MAP_KIND_INTERIOR && map >= 1 && map <= INTERIOR_LAST) {
        if (g_interiors[map].ruler == c) g_interiors[map].ruler = 0;
        if (g_interiors[map].lord == c) g_interiors[map].lord = 0;
    }

    // 5. The walker row becomes free for reuse.
    int walker = ch.map_object;
    if (walker > 0 && is_map_object_row(walker)) {
        int* w = reinterpret_cast<int*>(&g_map_objects[walker]);
        for (int k = 0; k < MAP_OBJECT_CLEARED_INTS; ++k) w[k] = 0;
        g_map_objects[walker].code = MAP_OBJECT_FREE * 1000000;
    }

    // 6. Items: every list entry, the two supplies, then the carried item.
    // Deleting an item may rewrite the lists, so they are read from a copy. The equipment slots
    // are emptied first: the worn items go with the list, and the stats of a row about to be
    // cleared are not computed again for each of them.
    for (int& slot : ch.equipment) slot = 0;
    CharacterItemsRecord lists = g_character_items[c];
    for (int k = 0; k < OWN_ITEM_SLOTS; ++k) delete_item_if_any(lists.own[k]);
    for (int k = 0; k < SHARED_BAG_SLOTS; ++k) delete_item_if_any(lists.shared_bag[k]);
    for (int k = 0; k < SHOP_STOCK_SLOTS; ++k) delete_item_if_any(lists.shop_stock[k]);
    delete_item_if_any(lists.food_stock);
    delete_item_if_any(lists.medical_stock);
    for (int k = 0; k < ERASED_ITEM_LIST_INTS; ++k) g_character_items[c][k] = 0;
    if (ch.carried_item > 0) delete_item_if_any(ch.carried_item);

    // 7. A party he led is counted on the cell he stands on: the cell no longer counts it
    // (the unnamed officer is never counted, as a load counts the parties).
    if (leader == c && c != OFFICER_STAND_IN_ID && location_in_tables(ch.location)) {
        int lm = 0, lk = 0, lc = 0;
        decode_location(ch.location, lm, lk, lc);
        adjust_cell_occupancy(lm, lk, lc, 0);
    }

    // 7b. Out of the leader's member list (the list is not compacted here).
    if (leader >= 1 && is_character_row(leader)) {
        for (int s = 0; s < PARTY_SLOTS; ++s) {
            if (g_parties[leader].members[s] == c) {
                g_parties[leader].members[s] = 0;
                refresh_party_stat_bonuses(leader);
                break;
            }
        }
    }

    // 8 - 13. Names, record, colours, arts, traits, growth, stats, lines.
    copy_text(g_character_names[c], ERASED_CHARACTER_NAME, NAME_BYTES);
    copy_text(g_force_names[c], ERASED_CHARACTER_NAME, NAME_BYTES);
    for (int k = 0; k < ERASED_CHARACTER_INTS; ++k) ch[k] = 0;
    for (int k = 0; k < COPIED_SPRITE_COLOURS; ++k) g_sprite_colours[c][k] = 0;
    for (int s = 0; s < USED_ART_SLOTS; ++s) {
        copy_text(g_art_names[c][s], ERASED_ART_NAME, ART_NAME_BYTES);
        copy_text(g_art_descriptions[c][s], ERASED_LONG_TEXT, ART_DESCRIPTION_BYTES);
        std::memset(&g_arts[c][s], 0, COPIED_ART_INTS * 4);
    }
    for (int k = 0; k < USED_TRAIT_SLOTS; ++k) g_traits[c][k] = 0;
    for (int k = 0; k < COPIED_GROWTH_INTS; ++k) g_character_growth[c][k] = 0;
    for (int k = 0; k < 70; ++k) g_character_stats[c][k] = 0;
    for (int line = 0; line < USED_LINE_COUNT; ++line) {
        copy_text(g_character_lines[c][line], ERASED_LONG_TEXT, CHARACTER_LINE_BYTES);
        g_line_faces[c][line] = 0;
    }

    // 14. The eight battle art chains: their first eight ints.
    for (int r = 0; r < 8; ++r) {
        for (int k = 0; k < 8; ++k) g_art_chains[c][r * 10 + k] = 0;
    }

    // 15. Its own view of everyone; the others' views of it stay.
    for (int k = 0; k <= CHARACTER_LAST; ++k) g_relations[c][k] = 0;

    // 16. The party it led.
    for (int k = 0; k < 25; ++k) g_parties[c][k] = 0;

    // 17. Soldier units it carried.
    FollowerListRecord followers = g_followers[c];
    for (int s = 0; s < FOLLOWER_SLOTS; ++s) {
        if (followers.units[s] > 0) delete_soldier_unit(followers.units[s]);
    }
    for (int k = 0; k < 22; ++k) g_followers[c][k] = 0;

    // 18. Sprite frames.
    if (g_sprites_loaded[c] == 1) {
        for (int f = 0; f < 23; ++f) {
            DeleteGraph(g_character_sprites[c][f]);
            g_character_sprites[c][f] = 0;
        }
    }
    g_sprites_loaded[c] = 0;
}
