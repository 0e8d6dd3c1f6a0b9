// Requests settled by talking: reports of finished tasks, hand-overs of courier items and
// letters, summons answered with a follow-up mission, then the partner's street role.
#pragma once

// Settles the visitor's tasks with the partner and runs the partner's street role: 2 ends the
// talk, 1 (something settled, no street role) skips the greeting, 0 lets it go on.
int run_talk_requests(int visitor, int partner);

// The deliverer hands the courier item or letter of the task to its receiver.
void deliver_courier_item(int deliverer, int receiver, int task);

// The taker answers the summoner's summons: the follow-up mission (for a letter, the letter
// itself and two escorts). With no room for a letter, or no free task row, nothing changes.
void start_document_delivery(int taker, int summoner, int summons_task);
