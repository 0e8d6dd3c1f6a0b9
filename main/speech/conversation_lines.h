// The conversation lines of situations 100 to 299, which compose_line hands on.
#pragma once

// Both write the whole 256-byte buffer: the speaker's name, "@n「", the line of the situation
// in the speaker's speech type (in the polite or the plain column toward the listener where the
// row has both) and "」". They return the line's face code (0 plain, 1 shout). listener 0 means
// no one in particular (plain). Called by compose_line after it has filled the "@m" and "@k"
// texts.
int compose_line_100_199(char* buffer, int speaker, int listener, int situation);
int compose_line_200_299(char* buffer, int speaker, int listener, int situation);
