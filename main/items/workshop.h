// The workshop menu.
#pragma once

// The workshop menu (0 smithing, 1 magic); the chosen entry less one, -1 on quit.
int show_workshop_menu(int kind);
