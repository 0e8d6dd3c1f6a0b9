// The story flags: digit groups of g_story_flags (state/talk.h) that record, one way from
// 0 to 1, how far the manor story, the tower story and the scripted war have come.
#pragma once

// Digit groups of a story int.
constexpr int STORY_GROUP_HIGH = 0;                // value / 10000: everything above the thousands
constexpr int STORY_GROUP_THOUSANDS = 1;           // thousands digit
constexpr int STORY_GROUP_HUNDREDS = 2;            // hundreds digit
constexpr int STORY_GROUP_TENS = 3;                // tens digit
constexpr int STORY_GROUP_UNITS = 4;               // units digit
constexpr int STORY_GROUP_MILLIONS = 5;            // value / 1000000: everything from the millions up
constexpr int STORY_GROUP_TEN_THOUSANDS_PAIR = 6;  // (value / 10000) % 100

// One fact of the stories: the int and the digit group that hold it.
struct StoryFlag {
    int index;
    int group;
};

constexpr StoryFlag STORY_MANOR_WARNED = {0, STORY_GROUP_HIGH};
constexpr StoryFlag STORY_KEY_COMMENTED = {0, STORY_GROUP_THOUSANDS};
constexpr StoryFlag STORY_MANOR_GHOST_BEATEN = {0, STORY_GROUP_HUNDREDS};
constexpr StoryFlag STORY_COMPANION_MET = {1, STORY_GROUP_HIGH};
constexpr StoryFlag STORY_PURPOSE_TOLD = {1, STORY_GROUP_THOUSANDS};
constexpr StoryFlag STORY_HISTORY_TOLD = {1, STORY_GROUP_HUNDREDS};
constexpr StoryFlag STORY_DANGER_TOLD = {1, STORY_GROUP_TENS};
constexpr StoryFlag STORY_TOWER_ENDED = {1, STORY_GROUP_UNITS};
constexpr StoryFlag STORY_TOWER_FIGHT_BEGUN = {2, STORY_GROUP_HIGH};
constexpr StoryFlag STORY_TOWER_MONSTER_BEATEN = {2, STORY_GROUP_THOUSANDS};
constexpr StoryFlag STORY_WAR_BEGUN = {3, STORY_GROUP_MILLIONS};
constexpr StoryFlag STORY_WAR_REINFORCED = {3, STORY_GROUP_TEN_THOUSANDS_PAIR};

// The value of a group of story int `index`; 0 for an index outside the table or an
// unknown group.
int story_flag_group(int index, int group);
int story_flag(StoryFlag flag);
// True when the fact is recorded (its group is exactly 1).
bool story_flag_set(StoryFlag flag);

// Sets a group of story int `index` to 1, keeping the other groups, except that the group
// above the thousands replaces everything above the thousands by 1, and the millions group
// replaces everything from the millions up by 1. Nothing for an index outside the table or
// an unknown group. The only writer of the story ints.
void set_story_flag_group(int index, int group);
void set_story_flag(StoryFlag flag);
