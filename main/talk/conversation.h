// Small talk: the line a partner says when chatted with, and the affinity it earns.
#pragma once

// Speech situations of small talk.
constexpr int LINE_COLD_REPLY = 132;
constexpr int LINE_DUNGEON_RUMOUR = 234;
constexpr int LINE_NO_DUNGEON_NEAR = 235;
constexpr int LINE_TALENT = 189;
constexpr int LINE_NO_TALENT = 190;

// Affinity at or below which a partner only answers coldly.
constexpr int COLD_AFFINITY = 300;

// The chat of visitor with partner: the partner says a small-talk line (or only the cold
// reply when his affinity toward the visitor is 300 or less). mode 0: from the talk menu,
// the player reads the line in a confirmation wait; mode 1: no wait. Afterwards the
// affinity rises (gain_talk_affinity).
void chat_with(int visitor, int partner, int mode);

// The speech situation the partner says in small talk with visitor: chatter, one of his
// talents (written into g_talk_skill_name), a rumour of a dungeon near the visitor's place
// (its name into the "@i" text, the direction into "@p"), a story rumour, or the line of his
// staff post. Both ids must be characters; anything else gives the plain chatter 191.
int pick_small_talk_line(int visitor, int partner);

// Raises the affinity between partner and visitor by the visitor's charm (at least 1), once
// a day for the player (his daily favour flag, which this sets).
void gain_talk_affinity(int visitor, int partner);

// The player's daily favour flag: 1 once he did a favour today (chat, gift, reward).
int player_favour_done(int player);
void set_player_favour_done(int player, int done);
