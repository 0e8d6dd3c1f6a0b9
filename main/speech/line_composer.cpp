#include "speech/line_composer.h"

#include "state/characters.h"

// PLACEHOLDER: is_polite_to of the line composer; knows masters, superiors, parents and
// listeners of rank 6 or more, not forces, places, affinity or age.
int is_polite_to(int speaker, int listener) {
    if (!is_character_id(speaker) || !is_character_id(listener)) return 0;
    const CharacterRecord& s = g_characters[speaker];
    const CharacterRecord& l = g_characters[listener];
    if (l.kind == CHARACTER_KIND_TEMPLATE || l.kind == CHARACTER_KIND_GARRISON) return 0;
    if (s.superiors / 10000 == listener || s.superiors % 10000 == listener) return 1;
    if (s.parents / 10000 == listener || s.parents % 10000 == listener) return 1;
    int rs = s.rank / 1000000, rl = l.rank / 1000000;
    if (rl >= 6 && rs < rl) return 1;
    return 0;
}
