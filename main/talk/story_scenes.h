// What the story scenes show: ghosts fading in and out over frozen frames, lines in bubbles
// and in the companion's talk window, the battle music. Called by the manor and tower
// scenes; the decisions are in story_rules.
#pragma once

#include "talk/story_lines.h"

// The battle of a story scene: start_encounter_battle unless a test pins the result.
extern int (*g_story_battle)(int a, int b, int type, int music);

// Plays frozen field frames (the world still, not dimmed).
void story_frozen_frames(int frames);

// A ghost (unit type 65, temporary, leading itself) fades in on the cell of the player's
// area map, facing `facing`. Returns its id, 0 when no character row was free or the cell
// is not on the map.
int show_story_ghost(int cell, int facing);
// The character's walker fades out over ten frozen frames and the character is erased.
void fade_out_and_erase(int character);
// Starts the fade of the character's walker: in (1) or out (0), ten frames.
void start_walker_fade(int character, int fade_in);

// The character of a role in the scene (the ghost or monster given).
int story_role_character(int role, int other);

// A bubble line from the speaker to the listener, waited on until confirmed; keep_bubble 1
// returns the bubble row still shown (the caller removes it), otherwise 0.
int say_story_line(const StoryLine& line, int other, int keep_bubble);
// Every line of a scene in bubbles.
void say_story_lines(StoryScene scene, int other);
// Every line of a scene in row 27's talk window.
void talk_story_lines(StoryScene scene);

// Battle music of a scripted fight: the channel-5 restart flag cleared, channel 5 from the
// top of `track`.
void start_story_battle_music(int track);
