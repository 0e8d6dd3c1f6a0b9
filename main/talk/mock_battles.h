// Mock battles, the training dummy and enlisting.
#pragma once

// The player's party fights a training dummy.
void do_dummy_training();

// The player pays for a mock battle against the trainer's party.
void do_mock_battle(int trainer);

// The applicant asks the partner to take him on as a soldier: 1 when enlisted.
int offer_enlistment(int applicant, int partner);
