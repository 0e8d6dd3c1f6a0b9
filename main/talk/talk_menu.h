// The talk command menu.
#pragma once

// The talk command menu with the character of a g_map_objects walker row.
void show_talk_menu(int walker);
