// What the map views draw between their cell passes: the map objects, the map
// effects and the ruler flags of castles and towns.
#pragma once

#include "field/scene/map_effects.h"
#include "field/scene/map_objects.h"

#include "field/scene/view_marks.h"

namespace view_hooks {
inline void effects(int layer, int flag) { draw_map_effects(layer, flag); }
inline void objects_of_layer(int flag, int layer) { draw_map_objects_of_layer(flag, layer); }
inline void objects_sorted(int filter, int flag) { draw_map_objects_sorted(filter, flag); }
inline void ruler_flag(int counter, int x, int ruler, int y, int size) {
    draw_ruler_flag(counter, x, ruler, y, size);
}
}  // namespace view_hooks
