// Inviting a character into the player's party, and joining a party.
#pragma once

// Answers of answer_party_invitation (and of invite_to_party).
constexpr int INVITE_ACCEPTED = 0;
constexpr int INVITE_PARTY_FULL = 1;
constexpr int INVITE_BOUND = 2;
constexpr int INVITE_TOO_WEAK = 3;
constexpr int INVITE_BUSY = 4;
constexpr int INVITE_REFUSED = 5;

// The player asks the partner to join his party: the answer code (0 joined), or 1 when the
// party is full (five members in slots 0..5). The partner answers in a bubble first.
int invite_to_party(int partner);

// The target's answer to the inviter (INVITE_*), decided by the fixed refusals and then the
// score; changes nothing.
int answer_party_invitation(int inviter, int target);

// The score of step 7 of the answer: 50 or more accepts.
int party_invitation_score(int inviter, int target);

// Puts the member into the first empty slot 1..5 of the leader's party row; 1 when he joined,
// 0 (nothing changed) when no such slot is free or an id is bad.
int add_party_member(int leader, int member);
