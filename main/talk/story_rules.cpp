/*
 * Answers whether each manor or tower scene may run and applies the results of the final fights.
 * The due functions only read: they combine the player's spot, the story flags and the parties,
 * and they do not record that a scene was played, so whoever plays it must set its flag or it
 * stays due. The settle functions and end_tower_story write rewards, fame, statuses and flags
 * without asking whether they ran before, so each belongs to a single call per outcome. For the
 * tower, settle_tower_victory comes first and end_tower_story closes the story after it.
 */
#include "talk/story_rules.h"

#include <initializer_list>

#include "characters/character_tables.h"
#include "characters/organisation.h"
#include "characters/relations.h"
#include "characters/sprites.h"
#include "battle/party_services.h"
#include "field/model/location.h"
#include "items/chests.h"
#include "items/item_ops.h"
#include "items/item_value.h"
#include "state/characters.h"
#include "state/field.h"
#include "talk/scripted_war.h"
#include "talk/story_flags.h"

namespace {

// A character made from a unit type carries this base plus the type as identity: 10066 for a manor
// creature, 10061 for the tower monster.
constexpr int UNIT_TYPE_IDENTITY_BASE = 10000;
constexpr int MANOR_WEAPON_LEVEL = 30;
constexpr int MANOR_WEAPON_CATEGORY = 31;
constexpr int MANOR_REWARD_QUALITY = 20;
constexpr int MANOR_REWARD_DROP_LEVEL = 20;
constexpr int TOWER_REWARD_QUALITY = 35;
constexpr int TOWER_REWARD_DROP_LEVEL = 30;
constexpr int MANOR_FAME_GRADE = 7;
constexpr int TOWER_FAME_GRADE = 9;
constexpr int REUNION_AFFINITY = 200;
constexpr int PARTY_SIXTH_SLOT = 5;
constexpr int LEAVE_LOG_ONLY = 2;

bool on_cell(const PlayerSpot& at, int map, const int (&cells)[2]) {
    return at.kind == MAP_KIND_AREA && at.map == map && (at.cell == cells[0] || at.cell == cells[1]);
}

bool on_cell(const PlayerSpot& at, int map, int cell) {
    return at.kind == MAP_KIND_AREA && at.map == map && at.cell == cell;
}

// The tower talks of floors 307 .. 309: the story open, the player leading, 27 with him.
bool tower_talk_open(StoryFlag told) {
    // Each talk passes its own flag, so the three talks do not depend on one another or on an
    // order.
    return !story_flag_set(STORY_TOWER_ENDED) && !story_flag_set(told) && player_leads() &&
           companion_with_player();
}

void drop_reward(int item_type, int quality, int location, int level) {
    const int item = create_item(item_type, 0, CREATE_ITEM_UNPLACED);
    // Without an item the reward is dropped silently, and the caller's remaining steps still run.
    if (item == 0) return;
    // The properties are rolled while the item is still unplaced, so it reaches the floor
    // finished.
    roll_item_properties(item, quality, 0);
    drop_item_on_map(item, location, 0, level);
}

void lift_stone(int character) {
    if (!is_story_character_present(character)) return;
    set_character_status(character, STATUS_STONE, 0);
    // Cleared before the sprites are rebuilt, so that the rebuild already finds the character
    // without grey.
    g_characters[character].grey_sprite = 0;
    build_character_sprites(character);
}

}  // namespace

PlayerSpot player_spot() {
    // In field order this is map 0, kind -1, cell -1. Map 0 is none of the story maps, so without
    // a valid player the cell tests fail.
    PlayerSpot at{0, -1, -1};
    if (!is_character_id(g_player)) return at;
    decode_location(g_characters[g_player].location, at.map, at.kind, at.cell);
    return at;
}

int player_is_held() {
    // No valid player counts as held, which makes run_spot_event stop before it reads a spot.
    if (!is_character_id(g_player)) return 1;
    const CharacterRecord& p = g_characters[g_player];
    return character_battle_hold(p) > 0 || character_activity(p) > 0 || p.event_link > 0 ? 1 : 0;
}

int is_live_creature(int character, int unit_type) {
    if (!is_story_character_present(character)) return 0;
    const CharacterRecord& c = g_characters[character];
    return c.age_sex > 0 && c.kind == CHARACTER_KIND_TEMPLATE &&
                   c.identity == UNIT_TYPE_IDENTITY_BASE + unit_type
               ? 1
               : 0;
}

int find_tower_monster() {
    for (int c = 1; c <= CHARACTER_LAST; ++c)
        if (is_live_creature(c, TOWER_MONSTER_UNIT_TYPE)) return c;
    return 0;
}

int count_manor_creatures() {
    int n = 0;
    for (int c = 1; c <= CHARACTER_LAST; ++c) {
        if (!is_live_creature(c, MANOR_CREATURE_UNIT_TYPE)) continue;
        int map = 0, kind = 0, cell = 0;
        decode_location(g_characters[c].location, map, kind, cell);
        // The cell is ignored: a creature counts wherever it stands on the map.
        if (kind == MAP_KIND_AREA && map == MANOR_INNER_MAP) ++n;
    }
    return n;
}

// A party is filed under its leader's row, so a leader is a character whose party number is his
// own. The companion's state is read in the same way below.
int player_leads() { return is_character_id(g_player) && g_characters[g_player].party == g_player ? 1 : 0; }

int companion_with_player() {
    return is_story_character_present(COMPANION) && is_in_player_party(COMPANION) == 1 ? 1 : 0;
}

int manor_warning_due() {
    return on_cell(player_spot(), HAUNTED_MANOR_MAP, MANOR_WARNING_CELLS) &&
           !story_flag_set(STORY_MANOR_WARNED);
}

int key_comment_due() {
    const PlayerSpot at = player_spot();
    // The map test also protects the item search, since an invalid player gives map 0 and returns
    // here.
    if (at.kind != MAP_KIND_AREA || at.map != MANOR_INNER_MAP || story_flag_set(STORY_KEY_COMMENTED))
        return 0;
    return find_items_of_type(g_player, KEY_ITEM_TYPE, FIND_IN_OWN_AND_BAG, FIND_FIRST) > 0 ? 1 : 0;
}

int manor_ghost_lord_due() {
    return on_cell(player_spot(), HAUNTED_MANOR_MAP, MANOR_GHOST_LORD_TRIGGER) &&
           !story_flag_set(STORY_MANOR_GHOST_BEATEN);
}

int companion_meeting_due() {
    if (!on_cell(player_spot(), TOWER_ENTRY_MAP, COMPANION_MEETING_CELLS)) return 0;
    if (story_flag_set(STORY_TOWER_ENDED) || !player_leads()) return 0;
    // player_leads has just shown that the party is filed under g_player. Its sixth place, index
    // 5, must be empty for the companion to be met.
    if (g_parties[g_player].members[PARTY_SIXTH_SLOT] != 0) return 0;
    return is_story_character_present(COMPANION) && g_characters[COMPANION].party == COMPANION ? 1 : 0;
}

int companion_return_due() {
    if (player_spot().kind != MAP_KIND_WORLD || story_flag_set(STORY_TOWER_ENDED)) return 0;
    return is_story_character_present(COMPANION) && g_characters[COMPANION].party != COMPANION ? 1 : 0;
}

int purpose_talk_due() {
    return on_cell(player_spot(), TOWER_FLOOR_1, PURPOSE_CELL) && tower_talk_open(STORY_PURPOSE_TOLD);
}

int history_talk_due() {
    return on_cell(player_spot(), TOWER_FLOOR_2, HISTORY_CELL) && tower_talk_open(STORY_HISTORY_TOLD);
}

int danger_talk_due() {
    return on_cell(player_spot(), TOWER_TOP, DANGER_CELLS) && tower_talk_open(STORY_DANGER_TOLD);
}

int tower_fight_due() {
    if (!on_cell(player_spot(), TOWER_TOP, TOWER_FIGHT_CELLS)) return 0;
    // Unlike the meeting and the talks, the fight is also barred by its own begun flag, so it is
    // offered once even if the monster is still alive.
    if (story_flag_set(STORY_TOWER_ENDED) || story_flag_set(STORY_TOWER_FIGHT_BEGUN)) return 0;
    if (!player_leads() || !companion_with_player()) return 0;
    return find_tower_monster() > 0 ? 1 : 0;
}

void mark_story_place_cleared(int place) {
    if (place != MANOR_PLACE && place != TOWER_PLACE_ROW) return;
    PlaceRecord& row = g_area_places[place];
    if (row.kind == 0) return;
    row.flags = set_hundreds_pair(row.flags, 1);
}

void settle_manor_ghost_victory(int map) {
    // When no weapon type is found only the drop is skipped; fame, flag and cleared mark follow
    // all the same.
    const int weapon = pick_random_item_type(MANOR_WEAPON_LEVEL, MANOR_WEAPON_CATEGORY, 1);
    if (weapon > 0)
        drop_reward(weapon, MANOR_REWARD_QUALITY, make_location(MAP_KIND_AREA, MANOR_REWARD_CELL, map),
                    MANOR_REWARD_DROP_LEVEL);
    change_reputation(g_player, MANOR_FAME_GRADE, 0, 0, REPUTATION_OWN);
    // From here on the ghost lord is no longer due and spawn_manor_creatures adds nothing.
    set_story_flag(STORY_MANOR_GHOST_BEATEN);
    mark_story_place_cleared(MANOR_PLACE);
}

void settle_tower_victory() {
    drop_reward(TOWER_REWARD_ITEM_TYPE, TOWER_REWARD_QUALITY,
                make_location(MAP_KIND_AREA, TOWER_MONSTER_CELL, TOWER_TOP), TOWER_REWARD_DROP_LEVEL);
    // Keeps spawn_tower_monster from making another monster. The story itself stays open until
    // end_tower_story.
    set_story_flag(STORY_TOWER_MONSTER_BEATEN);
    lift_stone(STONE_FRIEND);
    lift_stone(g_player);
    lift_stone(COMPANION);
}

void end_tower_story() {
    if (is_story_character_present(COMPANION)) change_affinity(REUNION_AFFINITY, COMPANION, g_player, 0, 999);
    if (is_story_character_present(STONE_FRIEND))
        change_affinity(REUNION_AFFINITY, STONE_FRIEND, g_player, 0, 999);
    change_reputation(g_player, TOWER_FAME_GRADE, 0, 0, REPUTATION_OWN);
    // A companion who already leads himself has no party to leave.
    if (is_story_character_present(COMPANION) && g_characters[COMPANION].party != COMPANION)
        leave_party(COMPANION, LEAVE_LOG_ONLY);
    for (int c : {COMPANION, STONE_FRIEND}) {
        if (!is_story_character_present(c)) continue;
        set_character_status(c, STATUS_ENC, STORY_ENC_AFTER_TOWER);
        g_characters[c].stay = 0;
    }
    // Closes the meeting, the return, the talks, the fight and the monster's spawning at once, as
    // each of them tests this flag.
    set_story_flag(STORY_TOWER_ENDED);
    mark_story_place_cleared(TOWER_PLACE_ROW);
}
