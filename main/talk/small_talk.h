// Small talk in the talk menu: the texts the chat fills before it composes its line.
#pragma once

constexpr int TALK_SKILL_NAME_BYTES = 32;

// The name of the skill the speaker boasts of in the small talk of situation 189; the chat
// fills it before composing that line.
extern char g_talk_skill_name[TALK_SKILL_NAME_BYTES];
