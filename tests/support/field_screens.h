// The common start of the screen tests that drive the field's menus by keys.
#pragma once

#include "shell/input.h"
#include "shell/run_state.h"
#include "shell/vocabulary.h"

namespace test_support {

// Readies the default keys, the fonts and the words, and the field scene with no menu open
// and no quit requested.
inline void start_field_screens() {
    set_default_key_bindings();
    create_fonts();
    reset_vocabulary_tables();
    g_scene = SCENE_FIELD;
    g_screen_mode = 0;
    g_close_menus = 0;
    g_quit_requested = 0;
}

}  // namespace test_support
