/*
 * Sends characters on daytime errands to shops and the training hall, and runs the training and
 * art lessons held there. The state carried between turns is the errand digit in policy_state.
 * run_town_errands first does business in the building the character stands in, then may choose a
 * destination, which go_on_errand walks to over several turns. On arrival finish_errand sets the
 * digit to 9, and a later turn in the hall needs that 9 before train_at_hall starts a lesson or a
 * bout.
 */
#include "world_ai/town_errands.h"

#include <algorithm>
#include <cstdio>

#include "characters/growth.h"
#include "characters/map_actors.h"
#include "characters/trait_queries.h"
#include "field/model/allocators.h"
#include "field/model/location.h"
#include "field/model/place_hierarchy.h"
#include "items/gold_transfer.h"
#include "items/item_tables.h"
#include "kit/kit.h"
#include "shell/text_slots.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/items.h"
#include "state/map_objects.h"
#include "talk/arts_tuition.h"
#include "talk/speech_bubbles.h"
#include "world_ai/cell_picks.h"
#include "world_ai/daily_routine.h"
#include "world_ai/movement.h"
#include "world_ai/npc_ai.h"
#include "world_ai/shopping_trips.h"

namespace {

// Both ends of each hour range are inclusive, so business runs from hour 9 through hour 18 and
// outings from 13 through 17.
constexpr int ERRAND_HOUR_FIRST = 9;
constexpr int ERRAND_HOUR_LAST = 18;
constexpr int OUTING_HOUR_FIRST = 13;
constexpr int OUTING_HOUR_LAST = 17;
constexpr int OUTING_ITEMS = 24;  // more than this many items send a character out
// Compared with <=, so 1000 Gold is the first amount that sends a character out.
constexpr int OUTING_GOLD = 999;
constexpr int STOCK_FULL = 100;
constexpr int MEMBER_SPOT_RANGE = 128;
constexpr int LINE_RANGE = 1024;
constexpr int REPLY_DELAY_FRAMES = 10;
constexpr int TRAINING_SKILL_LAST = 26;
constexpr int TRAINING_GROWTH = 20;
constexpr int MAP_EFFECT_TRAINING = 12;
constexpr int BUILDING_ARMS_SHOP = 1;
constexpr int BUILDING_MAGIC_SHOP = 3;
constexpr int BUILDING_GENERAL_STORE = 4;
constexpr int BUILDING_TRAINING_HALL = 10;

// The interior the character stands in, or 0.
int building_of(int c) {
    int map = 0, kind = 0, cell = 0;
    decode_location(g_characters[c].location, map, kind, cell);
    return kind == MAP_KIND_INTERIOR && map > 0 && is_interior_row(map) ? map : 0;
}

// An interior without a valid keeper reports a full stock, which makes go_on_errand treat it as
// closed.
int stock_count(int keeper) {
    return is_character_id(keeper) ? g_character_items[keeper].stock_count : STOCK_FULL;
}

// The part of members[0] above its last four digits is the door cell; the target lies two map rows
// further on. With 1230000 the door is cell 123.
int counter_cell(int building) {
    const int door = g_interiors[building].members[0] / 10000;
    return make_location(MAP_KIND_INTERIOR, door + 2 * INTERIOR_MAP_WIDTH, building);
}

int errand_building_type(int errand) {
    switch (errand) {
        case ERRAND_ARMS_SHOP: return BUILDING_ARMS_SHOP;
        case ERRAND_MAGIC_SHOP: return BUILDING_MAGIC_SHOP;
        case ERRAND_TRAINING_HALL: return BUILDING_TRAINING_HALL;
        case ERRAND_GENERAL_STORE: return BUILDING_GENERAL_STORE;
        default: return 0;
    }
}

// Replaces the units digit alone and keeps the rest of policy_state: 1204 with errand 9 becomes
// 1209.
void set_errand(CharacterRecord& ch, int errand) { ch.policy_state = with_errand(ch.policy_state, errand); }

bool near_player(int c) {
    return is_character_id(g_player) &&
           location_distance(g_characters[c].location, g_characters[g_player].location) <= LINE_RANGE;
}

bool on_player_map(int c) {
    return is_character_id(g_player) &&
           is_same_map(g_characters[c].location, g_characters[g_player].location) == 1;
}

// Trait 43 in the trait slots or as one of the two traits of an equipped item.
bool has_training_trait(int c) {
    if (find_trait(c, TRAINING_TRAIT) != -1) return true;
    for (int s = 0; s < EQUIPMENT_SLOT_COUNT; ++s) {
        const int item = g_characters[c].equipment[s];
        if (!is_item_row(item) || g_items[item].type == 0) continue;
        // Two traits are packed above the last three digits: 43007005 holds trait 43 in the
        // millions and trait 7 in the thousands, and either one may match.
        const int traits = g_items[item].traits_art;
        if (traits / 1000000 == TRAINING_TRAIT || traits / 1000 % 1000 == TRAINING_TRAIT) return true;
    }
    return false;
}

// Gives 0 for an empty hand, an empty item row or an item that is no weapon, so the caller can
// fall through to the other hand.
int hand_weapon_kind(int c, int slot) {
    const int item = g_characters[c][slot];
    if (!is_item_row(item) || g_items[item].type == 0) return 0;
    const int kind = g_items[item].kind;
    return is_weapon_kind(kind) ? kind : 0;
}

// The skill a bout trains: one of the known skills 1..26, else the weapon in hand.
int training_skill(int c) {
    const CharacterGrowthRecord& g = g_character_growth[c];
    int known[TRAINING_SKILL_LAST];
    int n = 0;
    for (int s = 1; s <= TRAINING_SKILL_LAST; ++s)
        if (g[s] > 0) known[n++] = s;
    if (n == 1) return known[0];
    // GetRand includes its upper bound, so n - 1 reaches the last known skill without running past
    // the filled part of the array.
    if (n > 1) return known[GetRand(n - 1)];
    int kind = hand_weapon_kind(c, SLOT_RIGHT_HAND);
    if (kind == 0) kind = hand_weapon_kind(c, SLOT_LEFT_HAND);
    if (kind == 0) return SKILL_MARTIAL_ARTS;
    // Weapon kinds up to ITEM_KIND_GUN double as skill numbers. A later kind gives 0, and the
    // session then grows no skill.
    return kind <= ITEM_KIND_GUN ? kind : 0;
}

void show_training_effect(int c) {
    if (!on_player_map(c)) return;
    // One effect per character: a bout that starts while the earlier effect still exists adds no
    // second row.
    for (int s = 1; s <= MAP_EFFECT_LAST_ALLOCATED; ++s)
        if (g_map_effects[s].kind == MAP_EFFECT_TRAINING && g_map_effects[s].character == c) return;
    const int row = alloc_map_effect();
    if (row == 0) return;
    g_map_effects[row].kind = MAP_EFFECT_TRAINING;
    g_map_effects[row].character = c;
    g_map_effects[row].layer = 1;
}

bool knows_art(int c, int art_type) {
    for (int s = 0; s < TUITION_ART_SLOTS; ++s)
        if (g_arts[c][s].art_type == art_type) return true;
    return false;
}

}  // namespace

// Integer arithmetic, with the division last so that the factor's percent is not lost early.
// Trainer 30, level 20 and factor 110 give 25 * 10 * 110 / 100 = 275; trainer 10 and level 30 at
// factor 100 give -50.
int training_experience(int trainer_level, int level, int factor) {
    return (trainer_level - level + 15) * 10 * factor / 100;
}

int run_town_errands(int character) {
    if (!is_character_id(character)) return 0;
    CharacterRecord& ch = g_characters[character];
    if (character_march_kind(ch) > 0 || ch.activity != 0 || ch.kind != CHARACTER_KIND_PERSON) return 0;
    int map = 0, map_kind = 0, cell = 0;
    decode_location(ch.location, map, map_kind, cell);
    if (map_kind == MAP_KIND_WORLD) return 0;
    if (g_clock_hour < ERRAND_HOUR_FIRST || g_clock_hour > ERRAND_HOUR_LAST) return 0;
    const int job = character_job(ch);
    int errand = character_errand(ch.policy_state);
    const int building = building_of(character);
    // The player's companions trade and train through the player, not on their own.
    const bool with_player = is_character_id(g_player) && ch.party == g_player;
    // Keepers do no business in their own building, and jobs from JOB_LORD to JOB_MONARCH are left
    // out. An errand still under way (1 to 4) also skips this step, so the character reaches its
    // spot before dealing.
    if (building != 0 && !with_player && g_interiors[building].lord != character &&
        (job < JOB_LORD || job > JOB_MONARCH) && (errand == ERRAND_NONE || errand == ERRAND_DONE)) {
        const int type = g_interiors[building].building_kind;
        if (type >= BUILDING_ARMS_SHOP && type <= BUILDING_GENERAL_STORE)
            visit_shop(character);
        else if (type == BUILDING_TRAINING_HALL)
            train_at_hall(character);
        if (ch.activity != 0) return 1;  // training took the turn
    }
    if (g_clock_hour < OUTING_HOUR_FIRST || g_clock_hour > OUTING_HOUR_LAST) return 0;
    // Only a character leading its own party sets out; followers stop here.
    if (ch.party != character) return 0;
    const CharacterItemsRecord& items = g_character_items[character];
    if (items.own_count <= OUTING_ITEMS && ch.gold <= OUTING_GOLD) return 0;
    if (job != JOB_ADVENTURER && job != JOB_OFFICER && job != JOB_SOLDIER) return 0;
    // A new choice is made only when the pacing routine gives 0. On other turns an errand already
    // chosen goes on, while digits 0 and 9 end the turn.
    if (ai_pacing_routine(g_character_stats[character]) == 0) {
        if (errand == ERRAND_NONE) {
            // Too many items always lead to the general store. Otherwise about half the rolls
            // choose an errand from 1 to 4 evenly: a roll of 250 gives 250 / 100 + 1 = 3, the
            // training hall.
            if (items.bag_count > OUTING_ITEMS || items.own_count > OUTING_ITEMS)
                errand = ERRAND_GENERAL_STORE;
            else if (GetRand(1000) > 499)
                errand = GetRand(399) / 100 + 1;
        } else if (errand == ERRAND_DONE && GetRand(1000) > 499) {
            // Clearing the digit takes a turn of its own: go_on_errand returns 0 for errand 0, and
            // a new destination waits for a later pass through the branch above.
            errand = ERRAND_NONE;
        }
        set_errand(ch, errand);
    } else if (errand == ERRAND_NONE || errand == ERRAND_DONE) {
        return 0;
    }
    return go_on_errand(character, errand);
}

int go_on_errand(int character, int errand) {
    if (!is_character_id(character)) return 0;
    // Digits 0 and 9 have no building type, so a turn without a destination ends here.
    const int type = errand_building_type(errand);
    if (type == 0) return 0;
    CharacterRecord& ch = g_characters[character];
    const int building = building_of(character);
    if (building == 0 || g_interiors[building].building_kind != type) {
        // The search covers the place the character is in now. A missing building or a full stock
        // returns 0 and leaves the errand digit as it was.
        const int goal = find_building_of_kind(get_location_place(ch.location), type);
        if (goal <= 0 || !is_interior_row(goal) || stock_count(g_interiors[goal].lord) >= STOCK_FULL)
            return 0;
        move_toward_location(character, counter_cell(goal), MOVE_MODE_EXACT);
        return 1;
    }
    if (stock_count(g_interiors[building].lord) >= STOCK_FULL) return 0;
    int map = 0, kind = 0, cell = 0;
    // The link holds the chosen spot inside the building. It is picked again only when it points
    // elsewhere, so the target stays put from turn to turn.
    decode_location(ch.link, map, kind, cell);
    if (kind != MAP_KIND_INTERIOR || map != building)
        ch.link = pick_random_interior_cell(character, building, MAP_KIND_INTERIOR);
    // A leader walks to the exact spot. A follower is not moved here and finishes once within 128
    // of its own spot.
    if (ch.party == character) {
        if (ch.location == ch.link || move_toward_location(character, ch.link, MOVE_MODE_EXACT) == 1)
            finish_errand(character);
    } else if (location_distance(ch.location, ch.link) <= MEMBER_SPOT_RANGE) {
        finish_errand(character);
    }
    return 1;
}

void finish_errand(int character) {
    if (!is_character_id(character)) return;
    CharacterRecord& ch = g_characters[character];
    // Followers finish silently; the wait and the digit 9 below apply to them as well.
    if (ch.party == character && near_player(character)) {
        const int building = building_of(character);
        const bool hall = building != 0 && g_interiors[building].building_kind == BUILDING_TRAINING_HALL;
        const int row =
            add_speech_bubble(character, character, "0", 0, hall ? LINE_TRAINING_DONE : LINE_ERRAND_DONE, 0);
        if (row > 0) set_speech_bubble_age(row, -REPLY_DELAY_FRAMES);
    }
    ai_wait(character) = GetRand(50) + 100;
    set_errand(ch, ERRAND_DONE);
}

void train_at_hall(int character) {
    if (!is_character_id(character)) return;
    CharacterRecord& ch = g_characters[character];
    if (character_errand(ch.policy_state) != ERRAND_DONE || ch.party != character) return;
    if (building_of(character) == 0) return;
    // About half the visits try a lesson first. A learned art ends the visit without ordered work;
    // if none can be learned, the visit becomes a normal bout.
    if (GetRand(199) / 100 == 1 && try_learn_art_from_trainer(character) == 1) return;
    set_character_ordered_work(ch, TRAINING_WORK);
    do_training_session(character);
}

void do_training_session(int character) {
    if (!is_character_id(character)) return;
    const int building = building_of(character);
    if (building == 0) return;
    const int trainer = g_interiors[building].lord;
    if (!is_character_id(trainer) || g_characters[trainer].state == CHARACTER_STATE_EMPTY) return;
    CharacterRecord& ch = g_characters[character];
    const int trainer_level = g_characters[trainer].level;
    // From level 40 on, the experience step is skipped, but the skill growth and the effect below
    // still happen.
    if (ch.level < TRAINING_LEVEL_LIMIT) {
        const int r = GetRand(20);
        // The factor runs from 100 to 120, or from 130 to 150 with the training trait.
        const int factor = (has_training_trait(character) ? 130 : 100) + r;
        int& experience = g_character_growth[character].experience;
        experience += training_experience(trainer_level, ch.level, factor);
        // The threshold grows with level: level 20 needs 20 * 200 + 2500 = 6500. Reaching it
        // resets experience to 0, so any surplus is dropped, and one bout raises at most one
        // level.
        if (experience >= ch.level * 200 + 2500) {
            experience = 0;
            level_up(character, LEVEL_UP_RAISE);
        }
    }
    const int skill = training_skill(character);
    if (skill > 0) grow_skill_by_growth_type(trainer_level, character, skill, TRAINING_GROWTH);
    show_training_effect(character);
}

int try_learn_art_from_trainer(int character) {
    if (!is_character_id(character)) return 0;
    const int building = building_of(character);
    if (building == 0) return 0;
    const int trainer = g_interiors[building].lord;
    if (!is_character_id(trainer) || trainer == character) return 0;
    bool free_slot = false;
    // Without an empty art slot nothing can be learned, so this is settled before the trainer's
    // arts are looked at.
    for (int s = 0; s < TUITION_ART_SLOTS; ++s) free_slot |= g_arts[character][s].art_type == 0;
    if (!free_slot) return 0;
    for (int s = 0; s < TUITION_ART_SLOTS; ++s) {
        const ArtRecord& art = g_arts[trainer][s];
        if (art.art_type <= 0 || art.art_type >= ART_TYPE_ROWS || art.grade >= 10) continue;
        // Passes over arts whose rule does not have 1 in the ten-thousands pair, and arts of a
        // type the learner already has.
        if (ten_thousands_pair(art.item_rule) != 1 || knows_art(character, art.art_type)) continue;
        int required = 0, tuition = 0;
        if (check_art_condition(character, art, &required, &tuition) != 1) continue;
        // The reserve must remain after paying: with a tuition of 500, 1500 Gold is enough and
        // 1499 is not.
        if (g_characters[character].gold - TUITION_RESERVE < tuition) continue;
        learn_art_from_trainer(trainer, s, character);
        return 1;
    }
    return 0;
}

// Checks indexes and the art type but not whether the learner qualifies, can pay or has a free
// slot; try_learn_art_from_trainer settles those before calling.
void learn_art_from_trainer(int trainer, int slot, int character) {
    if (!is_character_id(trainer) || !is_character_id(character) || slot < 0 || slot >= TUITION_ART_SLOTS)
        return;
    const int art = g_arts[trainer][slot].art_type;
    if (art <= 0 || art >= ART_TYPE_ROWS) return;
    if (on_player_map(character)) {
        // The precision limits the copy to TEXT_SLOT_BYTES - 1 bytes, leaving room for the
        // terminator when a name is long.
        std::snprintf(g_text_slot_w, TEXT_SLOT_BYTES, "%.*s", TEXT_SLOT_BYTES - 1, g_art_type_names[art]);
        set_character_facing(face_toward(character, trainer), character);
        add_speech_bubble(character, trainer, "0", 0, LINE_ASK_TUITION, 0);
        set_character_facing(face_toward(trainer, character), trainer);
        const int row = add_speech_bubble(trainer, character, "0", 0, LINE_TEACH_ART, 0);
        if (row > 0) set_speech_bubble_age(row, -REPLY_DELAY_FRAMES);
    }
    int required = 0, tuition = 0;
    // Called again for the tuition alone, since the price is not passed in; its result is ignored
    // here.
    check_art_condition(character, g_arts[trainer][slot], &required, &tuition);
    CharacterRecord& ch = g_characters[character];
    // The clamp keeps the purse from 0 to CHARACTER_GOLD_MAX, so a tuition above the Gold held
    // would leave 0 rather than a debt.
    ch.gold = std::clamp(ch.gold - tuition, 0, CHARACTER_GOLD_MAX);
    learn_art(character, g_art_type_names[art], g_art_type_descriptions[art], g_art_types[art]);
    ai_wait(character) = GetRand(10) + 100;
}
