// The scripted scenes of the story dungeons and the scripted war, checked every world tick.
#pragma once

// While the player is free (not held in a battle, an activity or an NPC event): the scene of
// his map whose conditions hold (the companion's return on the world map; the manor on 304
// and 305; the tower on 306 .. 309). Then, in every case, the scripted war and its one
// reinforcement.
void check_scripted_events();
