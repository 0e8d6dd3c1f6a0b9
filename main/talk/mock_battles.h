// Mock battles with trainers, practice against the training dummy, and enlisting as a soldier.
#pragma once

constexpr int MOCK_BATTLE_PRICE = 300;
constexpr int TRAINING_DUMMY_UNIT_TYPE = 60;

// The player pays 300 Gold for a mock battle against the trainer's party; afterwards the
// trainer is restored and no member of the player's party is left below 1 HP.
void do_mock_battle(int trainer);

// The player's party practises against a training dummy made for the occasion: 0 when the
// player declines (or cannot practise), 1 after the practice.
int do_dummy_training();

// The applicant asks the partner to take him on as a soldier of the territory he stands in:
// 1 when enlisted, 0 otherwise.
int offer_enlistment(int applicant, int partner);

// The score of an application: 5 x affinity toward the lord + Fame / 4 - Evil - 2500;
// 0 or more is accepted.
int enlistment_score(int applicant, int lord);

// Makes the applicant a soldier (rank 1) of the lord of the place.
void enlist_as_soldier(int applicant, int place);
