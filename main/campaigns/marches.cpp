#include "campaigns/marches.h"

#include "shell/message_log.h"
#include "state/characters.h"

// PLACEHOLDER: end_march of the divisions code.
void end_march(int leader, int how) {
    (void)leader;
    (void)how;
}

// PLACEHOLDER: send_followers_home; records its call in the message log until built.
void send_followers_home(int character) {
    (void)character;
    add_log_message(0, "send_followers_home");
}

// PLACEHOLDER: arrive_transport; records its call in the message log until built.
void arrive_transport(int leader) {
    (void)leader;
    add_log_message(0, "arrive_transport");
}

// PLACEHOLDER: dissolve_march_party of the divisions code; ends the leader's march state only
// and records its call in the message log until built.
void dissolve_march_party(int leader, int how) {
    (void)how;
    if (is_character_id(leader)) g_characters[leader].march_state = 0;
    add_log_message(0, "dissolve_march_party");
}
