// The player's military and policy advices: a sortie through the set-up screen, a call-up
// through the call-up screen, and the policy of the superior.
#include "campaigns/advice.h"
#include "campaigns/advice_flow.h"
#include "campaigns/diplomacy.h"
#include "campaigns/diplomacy_screen.h"
#include "campaigns/sortie_setup.h"
#include "field/scene/character_list.h"
#include "government/call_up_screen.h"
#include "government/infl_price.h"
#include "state/characters.h"
#include "state/field.h"

namespace {

constexpr int SORTIE_MODE = 0;
constexpr int SORTIE_ADVICE = 1;
constexpr int TARGET_MODE_ENEMY_PLACES = 2;

// Character numbers start at 1; 0 stands for nobody, so a cancelled choice fails this test as
// well.
bool valid(int c) { return c >= 1 && c <= CHARACTER_LAST; }

}  // namespace

int advise_sortie(int a, int s) {
    if (!valid(a) || !valid(s)) return 0;
    const int place = home_place_of(a);
    if (place < 1) return 0;
    // The sortie itself is left to the set-up screen; a result other than 1 counts as no advice
    // given, and the superior says nothing.
    if (show_sortie_setup(place, find_advice_hall_official(), SORTIE_MODE, SORTIE_ADVICE) != 1) return 0;
    say_and_wait(s, a, LINE_ADVICE_AGREED);
    return 1;
}

// The superior comes first here, unlike in advise_sortie and advise_policy; both are plain ints,
// so swapped arguments would still compile.
void advise_call_up(int s, int a) {
    if (!valid(a) || !valid(s)) return;
    // The price is tested before the screen opens, so an adviser who cannot afford it never gets
    // to choose.
    if (adviser_infl(a) < advice_price(a, s, 50)) {
        refuse_advice("必要なInflが足りません。");
        return;
    }
    const int place = home_place_of(a);
    if (place < 1) return;
    if (show_call_up_screen(place, CALL_UP_MODE_ADVICE) == 1) say_and_wait(s, a, LINE_ADVICE_AGREED);
}

int advise_policy(int a, int s, int choice) {
    if (!valid(a) || !valid(s) || choice < 0 || choice >= POLICY_CHOICES) return 0;
    static ListState list{};
    int force = 0;
    int place = 0;
    switch (choice) {
        case POLICY_CHOICE_WAR: force = choose_diplomacy_target(s, list, PROPOSAL_WAR); break;
        case POLICY_CHOICE_ALLIANCE: force = choose_diplomacy_target(s, list, PROPOSAL_ALLIANCE); break;
        case POLICY_CHOICE_PEACE: force = choose_diplomacy_target(s, list, PROPOSAL_TRUCE); break;
        case POLICY_CHOICE_OCCUPATION:
            place = choose_sortie_target(home_place_of(s), TARGET_MODE_ENEMY_PLACES);
            // The range is checked before the place is used as an index, which also catches a
            // cancelled choice.
            if (place < FIRST_TERRITORY_PLACE || place > LAST_TERRITORY_PLACE) return 0;
            force = g_area_places[place].ruler;
            break;
        default: break;
    }
    // Relies on the order of the POLICY_CHOICE constants: from POLICY_CHOICE_WAR upward a target
    // force is required, while lower choices go on with force 0.
    if (choice >= POLICY_CHOICE_WAR && !valid(force)) return 0;
    // The base price depends on the chosen force, so it can only be worked out after the choice.
    // Only the player is asked to confirm it.
    const int price = advice_price(a, s, policy_advice_base(s, choice, force));
    if (a == g_player && pay_for_advice(a, price, "この進言を行いますか？") == 0) return 0;
    say_and_wait(s, a, LINE_ADVICE_AGREED);
    apply_advised_policy(s, choice, force, place);
    return 1;
}
