// Escort soldiers and mercenaries the player takes along on his travels (at most two units).
#pragma once

constexpr int ESCORT_UNIT_MALE = 38;
constexpr int ESCORT_UNIT_FEMALE = 39;
constexpr int MERCENARY_UNIT_FIRST = 36;
constexpr int MERCENARY_UNIT_SECOND = 37;
constexpr int ESCORT_LIMIT = 2;  // units a character may have along before hiring stops

// From the talk menu: refused with two units along, else the mercenary menu when the partner
// hires them out, otherwise the escort menu.
void show_escort_menu(int character, int partner);
// The escort menu ("護衛兵選択": unit types 38 and 39), reopened until cancelled or two units
// are along.
void hire_escorts(int character);
// The mercenary menu ("傭兵選択": unit types 36 and 37 with their fee and daily wage).
void hire_mercenaries(int character);
// Hires one unit of the type for the character: its cost in Gold is paid (kept within 0 ..
// 999999) and a mercenary-kind unit joins his followers. 0 when the Gold is short or no unit
// row is free, else the unit row.
int hire_soldier_unit(int character, int unit_type);
