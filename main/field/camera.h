// The cameras of the world view and of the area maps.
#pragma once

// centres the world (view 0) or local (view 1) camera on the walker of the character's party leader; nothing yet.
void center_camera_on(int character, int view);
// clamps both cameras to their maps; nothing yet.
void clamp_camera();
