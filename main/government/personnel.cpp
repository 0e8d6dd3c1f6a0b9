#include "government/personnel.h"

// PLACEHOLDER: check_promotion_due of the personnel code; reports nothing due.
int check_promotion_due(int promoter, int character) {
    (void)promoter;
    (void)character;
    return 0;
}

// PLACEHOLDER: apply_promotion of the personnel code.
void apply_promotion(int mode, int promoter, int character) {
    (void)mode;
    (void)promoter;
    (void)character;
}

// PLACEHOLDER: apply_development_work of the territory orders code.
void apply_development_work(int character) { (void)character; }
