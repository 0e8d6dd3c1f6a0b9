// Advice to one's master or ruler.
#pragma once

// 1 when the other is the character's master or ruler, else 0.
int is_master_or_ruler(int character, int other);

// The advice menu of the adviser to his superior.
void show_advice_menu(int adviser, int superior);
