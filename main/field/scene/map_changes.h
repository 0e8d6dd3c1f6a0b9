// Doorways and map changes of moving characters.
#pragma once

// settles characters whose step led through a doorway or off their map; nothing yet.
void settle_moving_characters();
