// Passing time and rest: the rest command and the renewal of gathering points.
#pragma once

// the rest command (asks for the hours and rests the party); nothing yet.
void take_rest();
// makes every gathering point available again; nothing yet.
void refresh_resource_points();
