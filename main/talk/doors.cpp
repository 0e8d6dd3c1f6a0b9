/*
 * Opens doors and chests, by key or by picking, and trains thievery on the way. A map object's
 * code packs class, subtype and lock number, and that number selects the method: low ones name the
 * item type of the key, while those from LOCK_PICKLOCK_BASE up are picked when on a chest.
 * open_chest works in a fixed order of lock, trap, bag space and item, and each stage can end the
 * attempt with the chest still standing. open_locked_door turns the door into its open form
 * instead of deleting it.
 */
#include "talk/doors.h"

#include <algorithm>

#include "characters/character_tables.h"
#include "characters/growth.h"
#include "characters/organisation.h"
#include "characters/trait_queries.h"
#include "field/model/location.h"
#include "field/scene/map_objects.h"
#include "items/item_ops.h"
#include "items/item_tables.h"
#include "kit.h"
#include "shell/text_buffers.h"
#include "shell/message_log.h"
#include "shell/sound_effects.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/items.h"
#include "state/map_objects.h"
#include "talk/traps.h"

namespace {

constexpr int THIEVERY_PRACTICE_LIMIT = 50000;  // no practice from this thievery value
constexpr int DOOR_HEARING_CELLS = 10;

bool is_object(int object) {
    return object >= 1 && object < MAP_OBJECT_ROWS && g_map_objects[object].code > 0;
}

bool is_live_item(int item) { return is_item_row(item) && g_items[item].type > 0; }

bool is_door_subtype(int subtype) {
    return subtype == FIXTURE_DOOR_A || subtype == FIXTURE_DOOR_B || subtype == FIXTURE_DOOR_C ||
           subtype == FIXTURE_DOOR_D;
}

bool is_chest(const MapObjectRecord& o) {
    const int subtype = map_object_subtype(o);
    return map_object_class(o) == MAP_OBJECT_FIXTURE && subtype >= CHEST_SUBTYPE_FIRST &&
           subtype <= CHEST_SUBTYPE_LAST;
}

int party_leader(int character) {
    const int leader = g_characters[character].party;
    return is_character_id(leader) ? leader : character;
}

// Logs a 32-byte name (a character's or an item's) followed by text.
void log_named(int kind, const char* name, const char* text) {
    char line[MESSAGE_LOG_BYTES];
    // The name is copied with a bound first, as a full 32-byte field may have no terminator; the
    // extra byte makes room for one.
    char own[NAME_BYTES + 1];
    copy_text_bounded(own, sizeof own, name, NAME_BYTES);
    concat_string(text, line, own, MESSAGE_LOG_BYTES);
    add_log_message(kind, line);
}

// The first key (or tool) of the type on behalf of the character: his own items, then the
// settled shared bag of his party leader, never a locked one; 0 when there is none.
int find_key(int character, int item_type) {
    // Doors and chests pass their lock number as the item type, so the range check also turns away
    // a lock that no item type matches.
    if (!is_item_type_row(item_type)) return 0;
    return find_items_of_type(character, item_type, FIND_IN_OWN_AND_BAG, FIND_FIRST);
}

// The key refusal: the player hears it and reads it; anyone waits.
void refuse_missing_key(int character) {
    if (character == g_player) {
        play_se(SE_KEY_MISSING, SE_MODE_NORMAL);
        add_log_message(LOG_KIND_FAILURE, "鍵が必要です。");
    }
    // The pause also applies to the player, outside the branch above, and spaces out repeated
    // tries at the same lock.
    set_character_pause(character, KEY_MISSING_WAIT);
}

bool shared_bag_full(int leader) {
    return g_character_items[leader].bag_count >= SHARED_BAG_SLOTS ||
           is_container_full(leader, ROOM_SHARED_BAG) == 1;
}

}  // namespace

int get_lock_code(int object) {
    if (object < 1 || object >= MAP_OBJECT_ROWS) return 0;
    return units_group(g_map_objects[object].code);
}

void set_lock_code(int object, int lock) {
    if (object < 1 || object >= MAP_OBJECT_ROWS) return;
    MapObjectRecord& o = g_map_objects[object];
    // The clamp keeps the lock inside its three digits; 1000 or more would spill over into the
    // subtype.
    o.code = set_units_group(o.code, std::clamp(lock, 0, 999));
}

void remove_chest_object(int object) {
    if (object < 1 || object >= MAP_OBJECT_ROWS) return;
    int map = 0, kind = 0, cell = 0;
    // The location must be decoded before clear_map_object wipes the record. The cell is emptied
    // only while it still names this object, so another one placed there survives.
    decode_location(g_map_objects[object].location, map, kind, cell);
    if (get_cell_object(map, kind, cell) == object) set_cell_object(map, cell, 0, kind);
    clear_map_object(object);
}

int get_thievery_score(int character) {
    if (!is_character_id(character)) return 0;
    const CharacterStatsRecord& st = g_character_stats[character];
    // Growth 4000, dex 30, intelligence 30 and level 20 give 40 + 20 + 4 = 64; the thief trait
    // makes it 74.
    int score = g_character_growth[character][SKILL_THIEVERY] / 100 + (st.dex + st.intelligence) / 3 +
                g_characters[character].level / 5;
    if (find_trait(character, TRAIT_THIEF) != -1) score += 10;
    return score;
}

void practise_thievery(int character, int difficulty, int factor) {
    if (!is_character_id(character)) return;
    const CharacterRecord& ch = g_characters[character];
    if (ch.kind == CHARACTER_KIND_TEMPLATE || ch.kind == CHARACTER_KIND_GARRISON) return;
    const int value = g_character_growth[character][SKILL_THIEVERY];
    if (value >= THIEVERY_PRACTICE_LIMIT) return;
    // Practice pays less as skill overtakes the difficulty, down to a floor of 10. Difficulty 40
    // at value 3000 gives (40 - 30 + 10) * 10 = 200; with factor 8 the gain is 16, or 20 for
    // GROWTH_THIEF.
    const int g = std::max(10, (difficulty - value / 100 + 10) * 10);
    int gain = (GetRand(10) + g) * factor / 100;
    switch (character_growth_type(ch)) {
        case GROWTH_NORMAL: gain = gain * 110 / 100; break;
        case GROWTH_ALL_ROUND: gain = gain * 120 / 100; break;
        case GROWTH_THIEF: gain = gain * 130 / 100; break;
        default: break;
    }
    // Integer division can leave 0: at the floor with factor 2, even the best roll gives 20 * 2 /
    // 100 = 0.
    if (gain > 0) grow_skill(character, SKILL_THIEVERY, gain);
}

int pick_lock(int leader, int object) {
    if (!is_character_id(leader) || !is_object(object)) return 0;
    const int level = std::max(0, get_lock_code(object) - LOCK_PICKLOCK_BASE);
    const bool players_party = is_in_player_party(leader) == 1;

    // Members try in slot order and the first success ends the loop, so those after him neither
    // roll nor practise. Members without hit points are passed over.
    for (int slot = 0; slot < PARTY_SLOTS; ++slot) {
        const int m = g_parties[leader].members[slot];
        if (!is_character_id(m) || g_character_stats[m].current_hp <= 0) continue;
        const int score = get_thievery_score(m);
        // The roll scales level + 15 by 80 .. 140 percent: at level 45 the score needed lies
        // between 48 and 84.
        const int needed = (GetRand(60) + 80) * (level + 15) / 100;
        // Practice comes whether or not the try succeeds, but the score was taken before it, so it
        // helps from the next try on. Success adds a second, larger practice.
        practise_thievery(m, level, level / 6 + 2);
        if (score >= needed) {
            add_trait_progress(m, TRAIT_THIEF, level / 12 + 1);
            practise_thievery(m, level, level / 5 + 5);
            if (players_party) log_named(LOG_KIND_GAIN, g_character_names[m], "は鍵の解除に成功しました。");
            return 1;
        }
    }

    // A tool is the fallback once everyone has failed, and it opens the lock without a roll.
    const int tool = find_key(leader, LOCK_PICKING_TOOL);
    if (tool > 0) {
        if (players_party) log_named(LOG_KIND_EVENT, g_item_names[tool], "を使って鍵を開けました。");
        ItemRecord& it = g_items[tool];
        // A single-use tool loses one point of durability and is deleted at 0; others do not wear
        // here. The name is logged above, before the item can vanish.
        if (is_single_use(it)) {
            set_durability_current(it, get_durability_current(it) - 1);
            if (get_durability_current(it) <= 0) delete_item(tool);
        }
        return 1;
    }

    if (leader == g_player) {
        play_se(SE_LOCK_FAILED, SE_MODE_NORMAL);
        add_log_message(LOG_KIND_FAILURE, "鍵の解除に失敗しました。");
    }
    return 0;
}

void open_locked_door(int object, int character) {
    if (!is_object(object) || !is_character_id(character)) return;
    MapObjectRecord& o = g_map_objects[object];
    const int subtype = map_object_subtype(o);
    if (!is_door_subtype(subtype)) return;
    int lock = units_group(o.code);

    // Lock 0 skips this block and needs no key. A key is used up by the door, and its name is
    // logged before the deletion.
    if (lock >= 1 && lock <= LOCK_KEY_LAST_DOOR) {
        const int key = find_key(character, lock);
        if (key <= 0) {
            refuse_missing_key(character);
            return;
        }
        if (character == g_player) log_named(LOG_KIND_EVENT, g_item_names[key], "を使って扉を開けました。");
        delete_item(key);
        lock = 0;
    }

    if (is_character_id(g_player)) {
        const int d = location_distance(g_characters[g_player].location, o.location) / CELL_PIXELS;
        if (d >= 0 && d <= DOOR_HEARING_CELLS)
            play_se_at_volume(SE_MODE_NORMAL, SE_DOOR_OPENS, (11 - d) * 10);
    }

    // Class 3 until the next map-object update, which restores class 1 and the picture
    // number; the open frame stays.
    o.pending_change = (map_object_class(o) * 1000 + map_object_picture(o)) * 1000;
    // Must follow the line above, which reads the old class and picture out of the fields
    // overwritten here. With class 3, subtype 12 and lock 0 the code becomes 3012000.
    o.code = MAP_OBJECT_RESIDENT * 1000000 + subtype * 1000 + lock;
    o.picture =
        subtype == FIXTURE_DOOR_A || subtype == FIXTURE_DOOR_B ? DOOR_OPEN_PICTURE_A : DOOR_OPEN_PICTURE_B;

    int map = 0, kind = 0, cell = 0;
    decode_location(o.location, map, kind, cell);
    // Only the cell lets go of the door; the object record lives on, unlike a chest's in
    // remove_chest_object.
    if (get_cell_object(map, kind, cell) == object) set_cell_object(map, cell, 0, kind);
}

void open_chest(int character, int object) {
    if (!is_object(object) || !is_character_id(character)) return;
    MapObjectRecord& o = g_map_objects[object];
    if (!is_chest(o)) return;
    const int leader = party_leader(character);
    // Kept in a local because removing the chest clears the record that holds the link.
    const int item = o.link;

    if (item == 0) {
        play_se(SE_STORAGE, SE_MODE_NORMAL);
        add_log_message(LOG_KIND_EVENT, "カラだった…。");
        remove_chest_object(object);
        return;
    }
    // A link to something that is not a live item ends the call with the chest untouched.
    if (!is_live_item(item)) return;

    const int lock = get_lock_code(object);
    if (lock >= LOCK_PICKLOCK_BASE) {
        if (pick_lock(leader, object) != 1) {
            set_character_pause(character, PICKING_FAILED_WAIT);
            return;
        }
        // The lock is cleared at once, so if the trap or a full bag stops this attempt, the next
        // one needs no second picking or key.
        set_lock_code(object, 0);
    } else if (lock >= 1) {
        const int key = find_key(character, lock);
        if (key <= 0) {
            refuse_missing_key(character);
            return;
        }
        if (character == g_player) log_named(LOG_KIND_EVENT, g_item_names[key], "を使って開けました。");
        set_lock_code(object, 0);
        delete_item(key);
    }

    const int trap = get_trap_kind(object);
    if (trap >= TRAP_KIND_FIRST && trap <= TRAP_KIND_LAST) {
        // Anything but a result of 1 from disarm_trap ends the attempt; the item stays linked to
        // the chest.
        if (disarm_trap(leader, object) != 1) return;
    }

    const bool players_party = is_in_player_party(character) == 1;
    if (players_party) play_se(SE_STORAGE, SE_MODE_NORMAL);
    // Tested before anything is handed over: with no room the chest keeps its item and can be
    // opened again later.
    if (shared_bag_full(leader)) {
        if (players_party) {
            play_se(SE_REFUSED, SE_MODE_NORMAL);
            add_log_message(LOG_KIND_FAILURE, "共有袋に空きがありません");
        }
        return;
    }
    if (players_party) {
        play_se(SE_DISCOVERY, SE_MODE_NORMAL);
        log_named(LOG_KIND_GAIN, g_item_names[item], "を入手、共有袋にストックします。");
    }
    give_item_to_character(item, character, GIVE_BAG_UNSETTLED);
    remove_chest_object(object);
}
