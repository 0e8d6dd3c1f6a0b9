// Program entry of the game: everything happens in WinMain (start-up and scene loop). The
// only command-line option is the developers' way into the test harness.
#include "program/developer_starts.h"
#include "program/program.h"

int main(int argc, char** argv) {
    if (!parse_developer_option(argc, argv)) return 2;
    return WinMain();
}
