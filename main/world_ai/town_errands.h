// Town errands, training and learning arts: adventurers, officers and soldiers walk to the
// shops and the training hall in the afternoon, do their business there, train under the
// hall's keeper and learn his arts for the tuition.
#pragma once

// The errand in the units digit of CharacterRecord.policy_state.
constexpr int ERRAND_NONE = 0;
constexpr int ERRAND_ARMS_SHOP = 1;
constexpr int ERRAND_MAGIC_SHOP = 2;
constexpr int ERRAND_TRAINING_HALL = 3;
constexpr int ERRAND_GENERAL_STORE = 4;
constexpr int ERRAND_DONE = 9;

constexpr int LINE_ERRAND_DONE = 204;
constexpr int LINE_TRAINING_DONE = 205;
constexpr int LINE_ASK_TUITION = 228;
constexpr int LINE_TEACH_ART = 226;
constexpr int TRAINING_WORK = 30;         // ordered-work group of activity while training
constexpr int TRAINING_LEVEL_LIMIT = 40;  // no experience from training at this level
constexpr int TRAINING_TRAIT = 43;        // raises the training factor by 30
constexpr int TUITION_RESERVE = 1000;     // Gold a learner keeps beyond the tuition

inline int character_errand(int policy_state) { return policy_state % 10; }
inline int with_errand(int policy_state, int errand) { return policy_state - policy_state % 10 + errand; }

// The character's errand of the turn: business in the building it stands in, then the
// afternoon errands of adventurers, officers and soldiers. 1 while an errand is under way.
int run_town_errands(int character);
// Walks toward the errand's building (1 arms shop, 2 magic shop, 3 training hall, 4 general
// store) and its spot inside; 1 while under way, 0 for another errand or no open building.
int go_on_errand(int character, int errand);
// The errand is done: a line near the player, a short wait, errand digit 9.
void finish_errand(int character);
// Trains or learns an art in the training hall the character stands in, once its errand is
// done.
void train_at_hall(int character);
// The experience one bout brings: (trainer - level + 15) x 10 x factor / 100, negative when
// the trainer is more than 15 levels below.
int training_experience(int trainer_level, int level, int factor);
// One bout of training under the keeper of the building the character stands in: experience
// below level 40, one skill's growth and the training effect on the player's map.
void do_training_session(int character);
// Learns the first of the trainer's arts the character may learn keeping 1000 Gold; 1 when
// one was learned.
int try_learn_art_from_trainer(int character);
// The trainer teaches the art of his slot (0..7) in its master form for the tuition.
void learn_art_from_trainer(int trainer, int slot, int character);
