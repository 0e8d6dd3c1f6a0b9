#include "talk/mock_battles.h"

#include "shell/message_log.h"

// PLACEHOLDER: do_dummy_training; records its call in the message log until built.
void do_dummy_training() { add_log_message(0, "do_dummy_training"); }

// PLACEHOLDER: do_mock_battle of the mock battles; no battle yet.
void do_mock_battle(int trainer) { (void)trainer; }

// PLACEHOLDER: offer_enlistment of the enlisting; nobody is enlisted yet.
int offer_enlistment(int applicant, int partner) {
    (void)applicant;
    (void)partner;
    return 0;
}
