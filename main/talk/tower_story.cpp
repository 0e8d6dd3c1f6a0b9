/*
 * Plays the tower's scenes one at a time. Each public function first asks its own due check and
 * does nothing when that says no; the talk scenes then hold the world still, speak their lines and
 * set a story flag. Sending row 27 back has to move three things together: his record, the cell
 * counts and his walker. The fight sets its flag before the battle, whatever the outcome, and only
 * a win goes on to the reward, the reunion and the end of the story.
 */
#include "talk/tower_story.h"

#include "battle/battle_setup.h"
#include "battle/party_services.h"
#include "characters/character_tables.h"
#include "characters/map_actors.h"
#include "characters/relations.h"
#include "field/model/location.h"
#include "field/scene/map_changes.h"
#include "field/scene/movement.h"
#include "shell/bgm.h"
#include "shell/sound_effects.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/map_objects.h"
#include "talk/party_invitation.h"
#include "talk/speech_bubbles.h"
#include "talk/story_flags.h"
#include "talk/story_rules.h"
#include "talk/story_scenes.h"
#include "world_ai/characters_by_map.h"

namespace {

constexpr int TOWER_BATTLE_TRACK = 17;
constexpr int TOWER_BATTLE_EVENT = 17;
constexpr int BATTLE_WON = 1;
constexpr int STORY_FRAMES = 10;
constexpr int LEAVE_LOG_ONLY = 2;
constexpr int FIRST_MEETING_AFFINITY = 1;

// Row 27 turns down and the world holds still a moment before he speaks.
void companion_turns_down() {
    set_character_facing(FACING_DOWN, COMPANION);
    story_frozen_frames(STORY_FRAMES);
}

// Row 27 and his walker stand on the cell above the player.
void companion_above_player() {
    const PlayerSpot at = player_spot();
    // One row up is one map width less: with 64 cells to a row, cell 484 gives 420. The player
    // must not stand on row 0, where the result would be negative.
    const int code = make_location(MAP_KIND_AREA, at.cell - AREA_MAP_WIDTH, TOWER_TOP);
    CharacterRecord& c = g_characters[COMPANION];
    write_character_location(c.location, code);
    show_map_actor(COMPANION);
    // The row is read through the reference after show_map_actor, so it is whatever that call
    // leaves in the record. Without a valid row only the record moves.
    if (c.map_object >= 1 && c.map_object < MAP_OBJECT_ROWS) g_map_objects[c.map_object].location = code;
}

}  // namespace

void meet_tower_companion() {
    if (!companion_meeting_due()) return;
    companion_turns_down();
    if (story_flag(STORY_COMPANION_MET) == 0) {
        talk_story_lines(STORY_LINES_COMPANION_FIRST);
        change_affinity(FIRST_MEETING_AFFINITY, COMPANION, g_player, 0, 999);
    } else {
        talk_story_lines(STORY_LINES_COMPANION_AGAIN);
    }
    add_party_member(g_player, COMPANION);
    // Set only after the branch above has read it; set any earlier, the first greeting and its
    // affinity gain would be skipped.
    set_story_flag(STORY_COMPANION_MET);
}

void send_companion_back() {
    if (!companion_return_due()) return;
    companion_turns_down();
    talk_story_lines(STORY_LINES_COMPANION_BACK);
    leave_party(COMPANION, LEAVE_LOG_ONLY);
    // A party number equal to his own row means he is on his own again. If he still belongs to
    // another party he must stay with it, so the move is skipped.
    if (g_characters[COMPANION].party != COMPANION) return;
    // He walks back to the tower's entrance and waits there, off the player's map. His party's
    // count goes with him from the cell beside the player to the waiting cell.
    hide_map_actor_keeping_cell(COMPANION);
    const int waiting = make_location(MAP_KIND_AREA, COMPANION_WAITING_CELL, TOWER_ENTRY_MAP);
    // Must come before the record is rewritten, because the cell he leaves is taken from it.
    move_cell_occupancy(g_characters[COMPANION].location, waiting);
    write_character_location(g_characters[COMPANION].location, waiting);
    // The old and the new cell are both the waiting cell, since the record and the counts have
    // already moved.
    place_character_at(COMPANION, TOWER_ENTRY_MAP, COMPANION_WAITING_CELL, COMPANION_WAITING_CELL,
                       MAP_KIND_AREA, 0);
    show_map_actor(COMPANION);
}

void tell_companion_purpose() {
    if (!purpose_talk_due()) return;
    story_frozen_frames(STORY_FRAMES);
    talk_story_lines(STORY_LINES_PURPOSE);
    set_story_flag(STORY_PURPOSE_TOLD);
}

void tell_tower_history() {
    if (!history_talk_due()) return;
    story_frozen_frames(STORY_FRAMES);
    talk_story_lines(STORY_LINES_HISTORY);
    set_story_flag(STORY_HISTORY_TOLD);
}

void tell_tower_danger() {
    if (!danger_talk_due()) return;
    story_frozen_frames(STORY_FRAMES);
    talk_story_lines(STORY_LINES_DANGER);
    set_story_flag(STORY_DANGER_TOLD);
}

void fight_tower_monster() {
    if (!tower_fight_due()) return;
    const int monster = find_tower_monster();
    companion_above_player();
    set_character_facing(FACING_UP, COMPANION);
    story_frozen_frames(STORY_FRAMES);

    say_story_lines(STORY_LINES_FRIEND_CALL, monster);
    say_story_lines(STORY_LINES_MONSTER_TALK, monster);
    start_story_battle_music(TOWER_BATTLE_TRACK);
    int count = 0;
    const StoryLine* threat = story_lines(STORY_LINES_MONSTER_THREAT, count);
    // Only the group's first line is spoken here, and its bubble number is kept for the removal
    // below; an empty group gives 0.
    const int bubble = count > 0 ? say_story_line(*threat, monster, 1) : 0;
    set_story_flag(STORY_TOWER_FIGHT_BEGUN);
    remove_speech_bubble(bubble);
    play_se(SE_BATTLE_ALERT, SE_MODE_NORMAL);

    if (g_story_battle(g_player, monster, ENCOUNTER_TYPE_TALK, TOWER_BATTLE_EVENT) != BATTLE_WON) {
        // Anything but a win ends the scene here: the monster goes, but there is no reward and no
        // reunion.
        erase_character(monster);
        return;
    }
    g_bgm_battle_restart = 1;
    companion_above_player();
    fade_out_and_erase(monster);
    settle_tower_victory();
    say_story_lines(STORY_LINES_REUNION, 0);
    end_tower_story();
}
