// The world data files of the world folder.
#pragma once

void start_new_world();
