// The production screen.
#pragma once

// The production screen in party mode for a category (2 medicine, 3 cooking).
int open_production_for_character(int category);
