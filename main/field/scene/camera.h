// The cameras of the world view and of the area maps (center_camera_on,
// clamp_camera) live with the map views.
#pragma once

#include "field/scene/map_views.h"
