#include "talk/talk_requests.h"

// PLACEHOLDER: run_talk_requests of the talk requests; settles nothing yet.
int run_talk_requests(int visitor, int partner) {
    (void)visitor;
    (void)partner;
    return 0;
}
