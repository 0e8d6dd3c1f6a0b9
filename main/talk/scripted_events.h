// The scripted scenes of the story dungeons, checked every world tick.
#pragma once

// Runs the scripted scene whose conditions hold this tick, if any.
void check_scripted_events();
