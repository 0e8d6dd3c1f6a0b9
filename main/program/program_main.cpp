// Program entry of the game: everything happens in WinMain (start-up and scene loop).
#include "program/program.h"

int main() { return WinMain(); }
