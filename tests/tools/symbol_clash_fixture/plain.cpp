// The other half of the clash of inline_copy.cpp: a plain function of the same name.
int halve(int value) { return value >> 1; }
