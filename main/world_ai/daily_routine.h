// The daily routine of the world's characters: sleep, meals and facing.
#pragma once

// Turns an idle character whose facing is not held.
void face_idle_direction(int character);
