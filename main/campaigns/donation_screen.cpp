// The player's donation: the amount, the question and the recipient's thanks.
#include <cstdio>

#include "campaigns/donations.h"
#include "shell/boxes.h"
#include "shell/widgets.h"
#include "state/characters.h"
#include "state/field.h"
#include "talk/speech_bubbles.h"

// Nothing is asked unless the recipient has a home place, since the Gold would have nowhere to go.
void donate_gold(int mode, int giver, int recipient) {
    if (giver < 1 || giver > CHARACTER_LAST || donation_place(recipient) == 0) return;
    int n = input_number(0, DONATION_MIN, DONATION_MAX);
    // A giver with 700 Gold who enters 5000 is cut to 700, falls below DONATION_MIN and leaves
    // without a question.
    if (n > g_characters[giver].gold) n = g_characters[giver].gold;
    if (n < DONATION_MIN) return;
    char question[128];
    std::snprintf(question, sizeof question,
                  mode == DONATION_TO_SUPERIOR ? "%dGoldを寄付しますか？" : "%dGoldを領地に入金しますか？",
                  n);
    if (ask_yes_no(question, BOX_BACKGROUND_SCENE) != 1) return;
    // Thanks and favour depend on the Gold having moved; a payment into a territory ends here with
    // neither.
    if (move_donated_gold(mode, giver, recipient, n) == 0) return;
    if (mode != DONATION_TO_SUPERIOR) return;
    const int bubble = add_speech_bubble(recipient, giver, "0", 0, LINE_DONATION_THANKS, 0);
    if (giver == g_player) wait_for_confirm(speech_bubble_lifetime(bubble), bubble);
    apply_donation_favour(giver, recipient, n);
}
