#include "battle/party_menu.h"

#include "shell/message_log.h"

// PLACEHOLDER: run_party_menu; records its call in the message log until built.
void run_party_menu() { add_log_message(0, "run_party_menu"); }

// PLACEHOLDER: run_gift_menu of the party menu; gives nothing yet.
void run_gift_menu(int receiver) { (void)receiver; }
