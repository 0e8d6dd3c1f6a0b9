/*
 * Zero-filled static storage, so object rows and effect slots start out free.
 */
#include "state/map_objects.h"

MapObjectRecord g_map_objects[MAP_OBJECT_ROWS];
MapEffectRecord g_map_effects[MAP_EFFECT_ROWS];
