#include "talk/mock_battles.h"

#include "shell/message_log.h"

// PLACEHOLDER: do_dummy_training; records its call in the message log until built.
void do_dummy_training() { add_log_message(0, "do_dummy_training"); }
