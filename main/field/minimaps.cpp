#include "field/minimaps.h"

// PLACEHOLDER: the world minimap; draws nothing yet.
int draw_world_minimap() { return 0; }
// PLACEHOLDER: the minimap of the current area map; draws nothing yet.
int draw_local_minimap() { return 0; }
