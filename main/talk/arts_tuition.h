// Arts tuition by trainers.
#pragma once

// 1 when the character is a trainer (job 15) at the hours he teaches (9 .. 18), else 0.
int is_teacher_on_duty(int character);

// Chooses the learner among the player's party and runs the tuition.
void choose_arts_learner(int player, int teacher);
