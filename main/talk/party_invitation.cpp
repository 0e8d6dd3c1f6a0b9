#include "talk/party_invitation.h"

// PLACEHOLDER: invite_to_party of the party invitation; nobody joins yet.
int invite_to_party(int partner) {
    (void)partner;
    return 1;
}
