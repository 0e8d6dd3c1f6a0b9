// Program entry of the game: everything happens in WinMain (start-up and scene loop).
#include "shell/startup.h"

int main() { return WinMain(); }
