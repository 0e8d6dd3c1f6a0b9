/*
 * Compares each id with the two packed into the other's parents and spouses fields; the first test
 * that holds decides.
 */
#include "characters/kinship_queries.h"

#include "state/characters.h"

int get_kinship(int a, int b) {
    if (!is_character_id(a) || !is_character_id(b)) return 0;
    const CharacterRecord& ra = g_characters[a];
    const CharacterRecord& rb = g_characters[b];
    // Parents 120034 hold ids 12 and 34.
    if (rb.parents / 10000 == a) return 1;
    if (rb.parents % 10000 == a) return 2;
    if (rb.spouses / 10000 == a) return 3;
    if (rb.spouses % 10000 == a) return 4;
    if (ra.parents / 10000 == b || ra.parents % 10000 == b) return 5;
    if (ra.spouses / 10000 == b) return 3;
    if (ra.spouses % 10000 == b) return 4;
    return 0;
}
