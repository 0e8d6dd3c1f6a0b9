// Street talk: confrontations with the characters whose street role makes talking a fight or
// an arrest (lair bosses, challengers, robbers), the end of a beaten hunt target, and the
// castle command desks reached on foot.
#pragma once

// Street roles (CharacterRecord.stay of the partner); 0 or less for everybody else.
constexpr int STREET_ROLE_LAIR_BOSS = 1;
constexpr int STREET_ROLE_CHALLENGER = 2;
constexpr int STREET_ROLE_ROBBER = 3;

// Entries of the answer menu offered to a robber.
constexpr int ROBBER_ANSWER_ARREST = 1;
constexpr int ROBBER_ANSWER_FIGHT = 2;
constexpr int ROBBER_ANSWER_SMALL_TALK = 3;

// Talking to the boss of a lair quest: 2 (talk handled), or 0 when the visitor's party is
// not the player's (the fight then starts at once).
int confront_lair_boss(int visitor, int boss);

// Talking starts a fight: 2 for a battle of the player's party, else 0.
int start_talk_battle(int character, int partner);

// Talking to the robber sought by a robber hunt: 2, or 0 (not the player's party, or the
// window was closed).
int confront_robber(int visitor, int robber);

// The robber refuses (mode 0 challenged, 1 after a failed arrest) and fights the visitor.
void robber_fights_back(int mode, int visitor, int robber);

// An attempt to arrest the robber by talking him round.
void persuade_robber(int visitor, int robber, int task);

// The member of the character's party who talks the robber round, or 0 when the roll fails.
int pick_party_persuader(int character);

// The robber gives himself up (success 1): he is erased, the task's merit grade rises and
// the robber hunt reaches its objective; any other success value makes him fight back.
void settle_persuaded_robber(int task, int robber, int visitor, int success);

// The target of a lair (kind 5) or robber hunt (kind 133) task was beaten.
void defeat_hunt_target(int task);

// Opens the castle command menu when the object is a territory desk and the character
// is the player.
void try_open_castle_command_menu(int object, int character);
