// The settings program's entry on this system: no command line is used.
#include "screenset.h"

int main() {
    const int code = screenset::WinMain(screenset::GetModuleHandleA(nullptr), nullptr, nullptr, 0);
    screenset::shutdown_window_layer();
    return code;
}
