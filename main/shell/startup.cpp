#include "shell/startup.h"

// PLACEHOLDER: start-up and scene loop, replaced by the shell's own start-up.
int WinMain() { return 0; }
