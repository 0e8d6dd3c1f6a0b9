// The act key on what stands ahead of the player.
#pragma once

// talk, use a fixture or gather on the cell ahead (F or pad B); nothing yet.
void act_ahead();
