// Mock battles, the training dummy and enlisting.
#pragma once

// The player's party fights a training dummy.
void do_dummy_training();
