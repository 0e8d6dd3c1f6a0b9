// The spoken lines of the manor and tower stories, kept in one table to read and revise.
#pragma once

// Who speaks a line, or to whom.
constexpr int STORY_ROLE_NONE = 0;
constexpr int STORY_ROLE_GHOST = 1;
constexpr int STORY_ROLE_PLAYER = 2;
constexpr int STORY_ROLE_COMPANION = 3;
constexpr int STORY_ROLE_FRIEND = 4;
constexpr int STORY_ROLE_MONSTER = 5;

// The scenes the lines belong to.
enum StoryScene : int {
    STORY_LINES_MANOR_WARNING,
    STORY_LINES_KEY_COMMENT,
    STORY_LINES_GHOST_LORD,            // four lines before the battle
    STORY_LINES_GHOST_LORD_CHALLENGE,  // the last line before it
    STORY_LINES_GHOST_LORD_THANKS,
    STORY_LINES_COMPANION_FIRST,
    STORY_LINES_COMPANION_AGAIN,
    STORY_LINES_COMPANION_BACK,
    STORY_LINES_PURPOSE,
    STORY_LINES_HISTORY,
    STORY_LINES_DANGER,
    STORY_LINES_FRIEND_CALL,  // 27 calls his friend's name: "%s" stands for it
    STORY_LINES_MONSTER_TALK,
    STORY_LINES_MONSTER_THREAT,
    STORY_LINES_REUNION,
    STORY_SCENE_COUNT
};

struct StoryLine {
    StoryScene scene;
    int speaker;       // STORY_ROLE_*
    int listener;      // STORY_ROLE_*
    int balloon;       // 0 plain, 1 shout
    const char* text;  // bubbles: the words alone; talk windows: "@m@n" and the quoted words
};

// The lines of a scene in order; count receives their number.
const StoryLine* story_lines(StoryScene scene, int& count);
