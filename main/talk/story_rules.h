// The decisions of the manor and tower stories: the fixed rows they rely on, when each
// scene is due, and the state changes of their outcomes. The scenes themselves (ghosts
// fading in, lines, battles) are in manor_story and tower_story.
#pragma once

// Fixed rows of the world data.
constexpr int HAUNTED_MANOR_MAP = 304;
constexpr int MANOR_INNER_MAP = 305;
constexpr int TOWER_ENTRY_MAP = 306;
constexpr int TOWER_FLOOR_1 = 307;
constexpr int TOWER_FLOOR_2 = 308;
constexpr int TOWER_TOP = 309;
constexpr int MANOR_PLACE = 303;
constexpr int TOWER_PLACE_ROW = 306;
constexpr int COMPANION = 27;
constexpr int STONE_FRIEND = 28;
constexpr int GHOST_UNIT_TYPE = 65;
constexpr int MANOR_CREATURE_UNIT_TYPE = 66;
constexpr int TOWER_MONSTER_UNIT_TYPE = 61;
constexpr int KEY_ITEM_TYPE = 238;
constexpr int TOWER_REWARD_ITEM_TYPE = 244;

// Cells of the scenes (area maps are 64 cells wide).
constexpr int MANOR_WARNING_CELLS[2] = {3473, 3474};
constexpr int MANOR_WARNING_GHOST_CELL = 3281;
constexpr int MANOR_GHOST_LORD_TRIGGER = 741;
constexpr int MANOR_GHOST_LORD_CELL = 485;
constexpr int MANOR_REWARD_CELL = 422;
constexpr int KEY_GHOST_ROWS_BELOW = 128;
constexpr int COMPANION_MEETING_CELLS[2] = {2883, 2884};
constexpr int COMPANION_WAITING_CELL = 2820;
constexpr int PURPOSE_CELL = 1932;
constexpr int HISTORY_CELL = 1630;
constexpr int DANGER_CELLS[2] = {2327, 2328};
constexpr int TOWER_FIGHT_CELLS[2] = {484, 485};
constexpr int TOWER_MONSTER_CELL = 292;
constexpr int MANOR_CREATURE_CELLS[4] = {2698, 2828, 2197, 1682};
constexpr int MANOR_CREATURES_WANTED = 4;

constexpr int STAY_CHALLENGER = 2;
constexpr int STAY_TOWER_MONSTER = 999;
constexpr int STORY_ENC_AFTER_TOWER = 98;

// The player's map, map kind and cell.
struct PlayerSpot {
    int map;
    int kind;
    int cell;
};
PlayerSpot player_spot();

// 1 while the player may not be drawn into a scene: held in a battle, busy with an activity
// or in an NPC event.
int player_is_held();

// 1 when the character is a live creature of the unit type (made from it, kind 1, alive).
int is_live_creature(int character, int unit_type);
// The first live tower monster from row 1, 0 when there is none.
int find_tower_monster();
// The live manor creatures (type 66) on area map 305.
int count_manor_creatures();

// 1 when the player leads his own party.
int player_leads();
// 1 when the companion (row 27) travels with the player.
int companion_with_player();

// When each scene may run, read from the player's spot and the story flags.
int manor_warning_due();
int key_comment_due();
int manor_ghost_lord_due();
int companion_meeting_due();
int companion_return_due();
int purpose_talk_due();
int history_talk_due();
int danger_talk_due();
int tower_fight_due();

// The cleared mark (hundreds pair of the flags) of place 303 or 306; nothing unless the
// row is a place.
void mark_story_place_cleared(int place);

// Outcomes of the two final fights, after their scenes: the reward on the floor, the
// reputation and the flags.
void settle_manor_ghost_victory(int map);
// The reward at cell 292, the monster's defeat recorded and the stone lifted from row 28,
// the player and row 27.
void settle_tower_victory();
// After the reunion: affinity and fame, row 27 leaves the party, both friends go their way
// and the story ends.
void end_tower_story();
