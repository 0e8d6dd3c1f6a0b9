/*
 * Shows five numbers in the window caption and loads a test block through the shared data file
 * loader, limited to the size of g_reserved_block.
 */
#include "shell/test_harness.h"

#include <cstdio>

#include "kit.h"
#include "shell/data_files.h"
#include "state/saves.h"

void show_numbers_in_caption(int a, int b, int c, int d, int e) {
    char caption[64];
    std::snprintf(caption, sizeof caption, "%d/%d/%d/%d/%d", a, b, c, d, e);
    SetMainWindowText(caption);
}

int load_test_block() {
    return load_data_file("savedata\\save1\\hdata00.dat", g_reserved_block, sizeof g_reserved_block,
                          "hdata00.datがありません");
}
