#include "battle/timing_inputs.h"

// PLACEHOLDER: show_charge_pose of the timing inputs; the charging unit shows no pose yet.
void show_charge_pose(int side, int slot) {
    (void)side;
    (void)slot;
}

// PLACEHOLDER: judge_chain_input of the timing inputs; no chain input is judged yet.
void judge_chain_input(int unit_code, int slot) {
    (void)unit_code;
    (void)slot;
}

// PLACEHOLDER: check_counter_input of the timing inputs; no press counter-attacks yet.
int check_counter_input(int input_code, int unit_code) {
    (void)input_code;
    (void)unit_code;
    return 0;
}
