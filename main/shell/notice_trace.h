// Test seam of the modal boxes (shell/boxes.h): when set (by the replay and soak programs),
// called with the text of every notice and yes/no question as it opens.
#pragma once

extern void (*g_notice_trace)(const char* text);
