#include "frontend/title.h"

#include "shell/frame.h"
#include "shell/run_state.h"
#include "shell/scene_background.h"

int g_title_pictures[2] = {-1, -1};

// PLACEHOLDER: the title scene (new game, load, registered characters, options, end).
// Until it is built it shows the title background until the window is closed.
void run_title_scene() {
    g_screen_mode = SCREEN_TITLE;
    FrameLoop frame;
    while (begin_frame(frame)) {
        draw_scene_background();
        end_frame();
    }
}
