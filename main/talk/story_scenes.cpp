/*
 * Stages the story scenes on the field: ghosts, spoken lines and battle music. A ghost scene
 * starts with show_story_ghost, whose id is then passed as `other` to the line functions and at
 * the end to fade_out_and_erase, which removes the character again. Lines come from story_lines
 * and go either into bubbles, with the speakers turned to each other, or into the companion's talk
 * window. Fades run as map effects while frozen frames are played, so these calls return only when
 * the frames are over.
 */
#include "talk/story_scenes.h"

#include <cstdio>
#include <string_view>

#include "characters/organisation.h"
#include "characters/home_index.h"
#include "battle/battle_setup.h"
#include "characters/character_tables.h"
#include "characters/creatures.h"
#include "characters/derived_stats.h"
#include "characters/map_actors.h"
#include "field/model/allocators.h"
#include "field/model/location.h"
#include "field/scene/field_loop.h"
#include "field/scene/map_effects.h"
#include "field/scene/movement.h"
#include "shell/bgm.h"
#include "speech/talk_windows.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/map_objects.h"
#include "state/talk.h"
#include "talk/speech_bubbles.h"
#include "talk/story_rules.h"
#include "world_ai/characters_by_map.h"

int (*g_story_battle)(int a, int b, int type, int music) = start_encounter_battle;

namespace {

// Serves both as the effect's lifetime and as the number of frames waited, so a character is
// erased only after its fade has had its full time.
constexpr int FADE_FRAMES = 10;
constexpr int FADE_LAYER = 1;
constexpr int STORY_MUSIC_CHANNEL = 5;
constexpr int TALK_FACE = 0;

}  // namespace

void story_frozen_frames(int frames) { run_field_frames(frames, 0, 1); }

void start_walker_fade(int character, int fade_in) {
    if (!is_character_id(character)) return;
    const int walker = g_characters[character].map_object;
    if (walker < 1 || walker >= MAP_OBJECT_ROWS) return;
    const int slot = alloc_map_effect();
    // With no free effect the fade is left out, but the callers still play their frames and carry
    // on.
    if (slot == 0) return;
    MapEffectRecord& e = g_map_effects[slot];
    e.kind = MAP_EFFECT_KIND_OBJECT_FADE;
    e.param_a = walker;
    e.param_b = fade_in;
    e.lifetime = FADE_FRAMES;
    e.layer = FADE_LAYER;
}

int show_story_ghost(int cell, int facing) {
    // Checked before anything is created, so a refused cell leaves no character behind.
    if (cell < 0 || cell >= AREA_MAP_CELLS) return 0;
    const int ghost = create_character_from_unit_type(GHOST_UNIT_TYPE, 0);
    if (ghost == 0) return 0;
    CharacterRecord& g = g_characters[ghost];
    g.kind = CHARACTER_KIND_TEMPORARY;
    compute_derived_stats(ghost, 0);  // no longer a unit type's soldier, whose maximum HP is cut
    lead_own_party(ghost);
    const PlayerSpot at = player_spot();
    write_character_location(g.location, make_location(at.kind, cell, at.map));
    // He leads a party of his own: his cell counts it until he is erased, which takes it off.
    adjust_cell_occupancy(at.map, at.kind, cell, 1);
    // Copied only now, because the location has just been written.
    g.home = g.location;
    note_home_changed();
    // The actor has to come before the fade, which finds its walker through the character's
    // map_object.
    create_map_actor(ghost);
    show_map_actor(ghost);
    set_character_facing(facing, ghost);
    start_walker_fade(ghost, 1);
    story_frozen_frames(FADE_FRAMES);
    return ghost;
}

void fade_out_and_erase(int character) {
    if (!is_character_id(character)) return;
    start_walker_fade(character, 0);
    story_frozen_frames(FADE_FRAMES);
    erase_character(character);
}

int story_role_character(int role, int other) {
    switch (role) {
        case STORY_ROLE_PLAYER: return g_player;
        case STORY_ROLE_COMPANION: return COMPANION;
        case STORY_ROLE_FRIEND: return STONE_FRIEND;
        case STORY_ROLE_GHOST:
        // Only these two roles use `other`; lines among player, companion and friend ignore it.
        case STORY_ROLE_MONSTER: return other;
        default: return 0;
    }
}

int say_story_line(const StoryLine& line, int other, int keep_bubble) {
    const int speaker = story_role_character(line.speaker, other);
    const int listener = story_role_character(line.listener, other);
    if (!is_character_id(speaker)) return 0;
    if (is_character_id(listener) && listener != speaker) {
        set_character_facing(FACE_CHARACTER + listener, speaker);
        // The listener turns back to the speaker, except the player, whose facing is left as it
        // is.
        if (listener != g_player) set_character_facing(FACE_CHARACTER + speaker, listener);
    }
    // "%s" in a line stands for the friend's name.
    char text[SPEECH_BUBBLE_TEXT_BYTES];
    const std::string_view words = line.text;
    // The name is put in by hand and the line is never used as a format, so other percent signs
    // stay plain text. For "%s！！" the position is 0: nothing before the name, then the text from
    // byte 2. Longer results are cut to the buffer.
    const std::size_t at = words.find("%s");
    if (at == std::string_view::npos)
        std::snprintf(text, sizeof text, "%s", line.text);
    else
        std::snprintf(text, sizeof text, "%.*s%s%s", static_cast<int>(at), line.text,
                      g_character_names[STONE_FRIEND], line.text + at + 2);
    const int bubble = add_speech_bubble(speaker, listener, text, line.balloon, -1, 0);
    wait_for_confirm(speech_bubble_lifetime(bubble), bubble);
    if (keep_bubble) return bubble;
    return 0;
}

void say_story_lines(StoryScene scene, int other) {
    int count = 0;
    const StoryLine* lines = story_lines(scene, count);
    for (int i = 0; i < count; ++i) say_story_line(lines[i], other, 0);
}

void talk_story_lines(StoryScene scene) {
    int count = 0;
    const StoryLine* lines = story_lines(scene, count);
    // The text goes out as it stands, so a "%s" would not be replaced here.
    for (int i = 0; i < count; ++i) show_talk_line(COMPANION, lines[i].text, TALK_FACE);
}

void start_story_battle_music(int track) {
    if (g_bgm_battle_restart == 1) g_bgm_battle_restart = 0;
    // Reset before play_bgm, so that the track does not resume where the channel last stood.
    g_bgm_channels[STORY_MUSIC_CHANNEL].position = 0;
    play_bgm(STORY_MUSIC_CHANNEL, track, 1, 0);
}
