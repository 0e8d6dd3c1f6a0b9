// Arts tuition: trainers (job 15) teach arts for Gold during their working hours.
#pragma once

#include "state/items.h"

constexpr int ART_CONDITION_NAME_BYTES = 32;
constexpr int ART_CONDITION_TEXT_BYTES = 128;
constexpr int TUITION_ART_SLOTS = 8;   // tuition reads the first 8 art slots of both sides
constexpr int COMMON_ART_FIRST = 170;  // arts 170 .. 172 every trainer teaches
constexpr int COMMON_ART_LAST = 172;
constexpr int COMMON_ART_FEE = 1500;

// 1 when the character is a trainer and the clock reads 9:00 .. 18:59, else 0.
int is_teacher_on_duty(int character);

// The player chooses which member of his party learns ("習得キャラ", again until cancelled;
// only the first six slots can be chosen), and the trainer teaches him; a lone player learns
// himself at once.
void choose_arts_learner(int player, int teacher);

// The trainer's offer to the learner ("習得アーツ選択"), the question, the lesson (lines 226
// and 227 around an hour of darkened field time) and the fee taken afterwards. 1 when an art
// was learned, else 0.
int run_arts_tuition(int learner, int teacher);

// 1 when the learner meets the condition of the master art now and has the fee, else 0;
// always writes the required skill value and the fee.
int check_art_condition(int learner, const ArtRecord& art, int* required, int* fee);

// The menu name (32 bytes) and description (128 bytes, cut at a whole character) of one
// offered art: its description, "：習得条件　", the condition and the fee.
void build_art_condition_text(int art_id, char* description_out, int learner, char* name_out);
