#include "characters/relations.h"

#include "state/characters.h"

// PLACEHOLDER: add_affinity of the relations and reputation code; moves the
// affinity digits of g_relations[a][b] until that code is built.
void add_affinity(int a, int b, int delta) {
    if (!is_character_id(a) || !is_character_id(b)) return;
    int cell = g_relations[a][b];
    int affinity = cell / 1000000 + delta;
    if (affinity < 0) affinity = 0;
    if (affinity > 999) affinity = 999;
    g_relations[a][b] = affinity * 1000000 + cell % 1000000;
}

// PLACEHOLDER: raise_affinity_by_charm of the relations and reputation code.
void raise_affinity_by_charm(int character, int other, int amount) {
    (void)character;
    (void)other;
    (void)amount;
}

// PLACEHOLDER: change_reputation of the relations and reputation code.
void change_reputation(int character, int fame, int evil, int merit, int infl) {
    (void)character;
    (void)fame;
    (void)evil;
    (void)merit;
    (void)infl;
}
