// The full art timelines of the shooting arts: 144 (a charged bow shot with its fan of
// flying orbs, type 145), 152 (a charged beam) and 167 (a leaping dash and slash). Each
// plays the whole art on one row at fixed frames of its own counter and resolves the art's
// hits itself.
#pragma once

void run_object_type_144(int row);
void run_object_type_145(int row);
void run_object_type_152(int row);
void run_object_type_167(int row);
