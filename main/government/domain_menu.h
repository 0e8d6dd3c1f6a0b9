// The domain command menus of castles and towns.
#pragma once

// The command menu of the castle's territory desk.
void open_castle_command_menu();

// The command menu of the town's territory desk.
void open_town_command_menu();
