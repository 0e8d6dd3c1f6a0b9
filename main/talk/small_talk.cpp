/*
 * Defines one global text buffer, which starts out zeroed.
 */
#include "talk/small_talk.h"

char g_talk_skill_name[TALK_SKILL_NAME_BYTES];
