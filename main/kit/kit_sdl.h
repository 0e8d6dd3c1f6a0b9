// Scripting of the SDL back end, for the benchmarks that drive the whole game through it
// (run them with SDL_VIDEODRIVER=dummy where there is no display).
#pragma once

namespace kit_sdl {

// Called at the start of every ProcessMessage, before the events are read and the input
// is sampled: a key the callback puts down is seen by the same pump. nullptr removes it.
void set_pump_callback(void (*callback)());

}  // namespace kit_sdl
