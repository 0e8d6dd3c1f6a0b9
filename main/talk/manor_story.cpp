/*
 * Plays three ghost scenes on the manor's maps. Each function asks a story rule whether its scene
 * is due, shows a ghost, speaks a set of lines, fades the ghost out and records the outcome. When
 * no ghost can be shown the function leaves without recording anything, so the scene stays open.
 * The last scene puts a battle between the lines and the record, and only a win gets that far.
 */
#include "talk/manor_story.h"

#include "battle/battle_setup.h"
#include "characters/character_tables.h"
#include "characters/map_actors.h"
#include "shell/bgm.h"
#include "shell/sound_effects.h"
#include "state/characters.h"
#include "state/field.h"
#include "talk/speech_bubbles.h"
#include "talk/story_flags.h"
#include "talk/story_rules.h"
#include "talk/story_scenes.h"

namespace {

constexpr int MANOR_BATTLE_TRACK = 2;
constexpr int BATTLE_WON = 1;

}  // namespace

void warn_manor_intruder() {
    if (!manor_warning_due()) return;
    const int ghost = show_story_ghost(MANOR_WARNING_GHOST_CELL, FACING_DOWN);
    if (ghost == 0) return;
    say_story_lines(STORY_LINES_MANOR_WARNING, ghost);
    fade_out_and_erase(ghost);
    set_story_flag(STORY_MANOR_WARNED);
}

void greet_key_bearer() {
    if (!key_comment_due()) return;
    // Two rows below the player; on the last two rows of the map, two rows above him instead,
    // so the ghost never stands outside the map.
    const int cell = player_spot().cell;
    const bool room_below = cell + KEY_GHOST_ROWS_BELOW < AREA_MAP_CELLS;
    const int ghost = show_story_ghost(room_below ? cell + KEY_GHOST_ROWS_BELOW : cell - KEY_GHOST_ROWS_BELOW,
                                       room_below ? FACING_UP : FACING_DOWN);
    if (ghost == 0) return;
    say_story_lines(STORY_LINES_KEY_COMMENT, ghost);
    fade_out_and_erase(ghost);
    set_story_flag(STORY_KEY_COMMENTED);
}

void challenge_manor_ghost() {
    if (!manor_ghost_lord_due()) return;
    // Kept from before the battle: the settlement at the end works on the map where the challenge
    // was made.
    const int map = player_spot().map;
    const int ghost = show_story_ghost(MANOR_GHOST_LORD_CELL, FACING_DOWN);
    if (ghost == 0) return;
    say_story_lines(STORY_LINES_GHOST_LORD, ghost);
    start_story_battle_music(MANOR_BATTLE_TRACK);
    int count = 0;
    const StoryLine* last = story_lines(STORY_LINES_GHOST_LORD_CHALLENGE, count);
    // An empty set is never read. The bubble comes down at once, before the battle begins.
    if (count > 0) remove_speech_bubble(say_story_line(*last, ghost, 1));
    play_se(SE_BATTLE_ALERT, SE_MODE_NORMAL);

    // Any result but a win removes the ghost without a fade and skips the settlement, so the
    // challenge is not recorded as done.
    if (g_story_battle(g_player, ghost, ENCOUNTER_TYPE_TALK, 0) != BATTLE_WON) {
        erase_character(ghost);
        return;
    }
    g_bgm_battle_restart = 1;
    say_story_lines(STORY_LINES_GHOST_LORD_THANKS, ghost);
    fade_out_and_erase(ghost);
    settle_manor_ghost_victory(map);
}
