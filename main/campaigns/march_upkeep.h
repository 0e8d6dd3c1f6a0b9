// Provisions of a march: food and medicine of the division.
#pragma once

// Applies one dose of the march's Medical stock.
void use_march_medicine(int leader);

// The provisions screen of a leader on a march.
void show_provisions_screen(int leader);
