#include "talk/arts_tuition.h"

#include "state/characters.h"
#include "state/field.h"

// PLACEHOLDER: is_teacher_on_duty of the arts tuition, with its duty hours.
int is_teacher_on_duty(int character) {
    if (character < 1 || character > CHARACTER_LAST) return 0;
    return character_job(g_characters[character]) == JOB_TRAINER && g_clock_hour >= 9 && g_clock_hour <= 18
               ? 1
               : 0;
}

// PLACEHOLDER: choose_arts_learner of the arts tuition; teaches nothing yet.
void choose_arts_learner(int player, int teacher) {
    (void)player;
    (void)teacher;
}
