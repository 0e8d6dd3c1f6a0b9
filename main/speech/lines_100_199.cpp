/*
 * Gives every situation handed to it the same wordless line, a name and empty quotes, with the
 * plain face.
 */
#include "speech/conversation_lines.h"

#include "speech/line_composer.h"

int compose_line_100_199(char* buffer, int speaker, int listener, int situation) {
    (void)listener;
    (void)situation;
    write_composed_line(buffer, speaker, nullptr);
    return LINE_FACE_PLAIN;
}
