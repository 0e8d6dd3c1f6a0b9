#include "talk/character_events.h"

// PLACEHOLDER: check_vassal_defies of the events code; no vassal defies yet.
int check_vassal_defies(int vassal, int mode) {
    (void)vassal;
    (void)mode;
    return 0;
}

// PLACEHOLDER: declare_independence of the events code.
void declare_independence(int character) { (void)character; }

// PLACEHOLDER: add_speech_bubble of the speech bubble code; shows nothing yet.
int add_speech_bubble(int speaker, int listener, const char* text, int frames, int line_id, int on_panel) {
    (void)speaker;
    (void)listener;
    (void)text;
    (void)frames;
    (void)line_id;
    (void)on_panel;
    return 0;
}
