// Requests settled by talking: deliveries, reports and the street roles of partners.
#pragma once

// Settles the visitor's tasks with the partner and runs the partner's street role: 2 ends the talk, 1 skips the greeting, 0 lets it go on.
int run_talk_requests(int visitor, int partner);
