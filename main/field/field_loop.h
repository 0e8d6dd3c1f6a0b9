// The field loop: the scene handler of SCENE_FIELD.
#pragma once

// Runs the field until g_scene is no longer SCENE_FIELD or g_quit_requested is set.
void run_field_scene();
