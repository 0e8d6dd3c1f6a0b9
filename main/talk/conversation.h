// Conversation with a character: the small talk chosen for a pair and the affinity a chat gives.
#pragma once

// A small-talk line (a situation of compose_line) for the speaker and the listener.
int pick_small_talk_line(int speaker, int listener);
// After a chat the listener's affinity toward the speaker grows.
void gain_talk_affinity(int speaker, int listener);
