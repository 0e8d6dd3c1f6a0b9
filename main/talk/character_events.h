// Vassal events, recovery while asleep and speech bubbles over characters.
#pragma once

#include "government/chain_of_command.h"  // check_vassal_defies, declare_independence
#include "talk/speech_bubbles.h"          // add_speech_bubble, used with these events
