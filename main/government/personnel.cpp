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

#include "shell/message_log.h"

// PLACEHOLDER: show_promotion_screen, the promotion screen of the domain command menu; records its call in the message log until built.
void show_promotion_screen() {
    add_log_message(0, "show_promotion_screen");
}

// PLACEHOLDER: show_cancel_order_screen, the order cancelling screen of the domain command menu; records its call in the message log until built.
void show_cancel_order_screen() {
    add_log_message(0, "show_cancel_order_screen");
}
