// Where the world's idle characters go.
#pragma once

// The location code an idle character heads for.
int choose_idle_destination(int character);
