// Inviting a character into the player's party.
#pragma once

// The player asks the partner to join his party: the answer code (0 joined), or 1 when the party is full.
int invite_to_party(int partner);
