#include "talk/conversation.h"

#include "characters/relations.h"
#include "state/characters.h"

// PLACEHOLDER: pick_small_talk_line of the conversation code; the plain greeting (situation
// 174) for every pair until the small-talk choice is built.
int pick_small_talk_line(int speaker, int listener) {
    (void)speaker;
    (void)listener;
    return 174;
}

// PLACEHOLDER: gain_talk_affinity of the conversation code; one point of affinity scaled by
// the speaker's charm until the chat's own gain is built.
void gain_talk_affinity(int speaker, int listener) {
    if (!is_character_id(speaker) || !is_character_id(listener)) return;
    raise_affinity_by_charm(speaker, listener, 1);
}
