// Object types 100 to 109 and the power-up burst they share.
#pragma once

// One frame of the power-up burst of the object row at its owner's actor.
void play_power_burst(int row);
