#include "field/scene/nearby_info.h"

#include "shell/message_log.h"

// PLACEHOLDER: run_nearby_info; records its call in the message log until built.
void run_nearby_info() { add_log_message(0, "run_nearby_info"); }
