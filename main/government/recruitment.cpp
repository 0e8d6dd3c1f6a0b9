#include "government/recruitment.h"

// PLACEHOLDER: get_invitation_kind of the recruitment; offers no invitation yet.
int get_invitation_kind(int player, int partner) {
    (void)player;
    (void)partner;
    return 0;
}

// PLACEHOLDER: queue_recruitment_visit of the recruitment; queues nothing yet.
void queue_recruitment_visit(int mode, int player, int partner) {
    (void)mode;
    (void)player;
    (void)partner;
}

#include "shell/message_log.h"

// PLACEHOLDER: show_recruitment_screen, the recruitment screen of the domain command menu; records its call in the message log until built.
void show_recruitment_screen(const DomainMenuContext& context) {
    (void)context;
    add_log_message(0, "show_recruitment_screen");
}

// PLACEHOLDER: calc_recruit_chance of the recruitment code; nobody is persuaded yet.
int calc_recruit_chance(int recruiter, int target, int subtype) {
    (void)recruiter;
    (void)target;
    (void)subtype;
    return 0;
}
