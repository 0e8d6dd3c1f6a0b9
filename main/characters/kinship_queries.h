// Kinship between two characters, read from their parent and spouse fields.
#pragma once

// What a is to b: 1 b's first parent, 2 b's second parent, 3 b's spouse (or b
// is a's), 4 b's second partner (or b is a's), 5 a's child (b is a parent of
// a); 0 when unrelated or either id is not a character. Callers test for a
// result above 0.
int get_kinship(int a, int b);
