// Commands of battle units and the start of their actions.
#pragma once

// Orders unit u (unit code) to use the art in slot on the grid cell.
void issue_art_command(int unit_code, int cell, int slot);
