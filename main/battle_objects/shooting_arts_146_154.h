// The shooting art scripts 146 to 154 (four starts, each launching one shot per hit of the
// art) and the impact effects 8 to 12 their shots set off on contact.
#pragma once

void run_object_type_146(int row);
void run_object_type_147(int row);
void run_object_type_148(int row);
void run_object_type_149(int row);
void run_object_type_150(int row);
void run_object_type_151(int row);
void run_object_type_153(int row);
void run_object_type_154(int row);

void spawn_impact_effect_8(int size, int x, int y, int colour);
void spawn_impact_effect_9(int row, int size, int x, int y, int colour);
void spawn_impact_effect_10(int size, int x, int y, int colour);
void spawn_impact_effect_11(int row, int size, int x, int y, int colour);
void spawn_impact_effect_12(int x, int y, int size);
