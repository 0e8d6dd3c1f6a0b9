// One half of a clash for symbol_clashes.sh to find: an inline function, of which this file
// (compiled without optimisation) keeps an out-of-line copy, shares its name and arguments
// with the plain function of plain.cpp.
inline int halve(int value) { return value / 2; }

int quarter(int value) { return halve(halve(value)); }
