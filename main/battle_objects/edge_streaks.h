// The streaks that the big art timelines send across the field from one edge.
#pragma once

// Two streak particles (picture 108, layer 3) entering the field in the colour: edge 0
// rising from the lower edge, 1 falling from the upper edge, 2 coming from the right, 3
// from the left. Any other edge leaves the two at (0, 0) without velocity.
void spawn_edge_streaks(int colour, int edge);
