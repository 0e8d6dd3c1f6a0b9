// Kinship between two characters, read from their parent and spouse fields.
#pragma once

// Kin code of a toward b: 1 first parent, 2 second parent, 3 spouse,
// 4 second partner, 5 child; 0 when unrelated or either id is below 1.
int get_kinship(int a, int b);
