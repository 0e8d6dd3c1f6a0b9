// The conversation line composer: the politeness of one character toward another.
#pragma once

// 1 when the speaker must speak politely to the listener, else 0 (also for ids outside
// 1..2999).
int is_polite_to(int speaker, int listener);
