// Projectile art scripts and the projectile hit test.
#pragma once

// One contact test of the projectile row with the actor on its aimed cell; on contact
// the art is resolved there and the results shown with impact effect kind (0 .. 16) of
// the given size; each shown hit lowers the row's link.
void test_projectile_hit(int row, int kind, int size);
