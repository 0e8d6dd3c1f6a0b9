// The player's domestic and personnel advices: development, recruitment, appointments, seat
// moves, grants, dismissals, aides and resignation, each by the common flow of an advice.
#include <cstdio>

#include "campaigns/advice.h"
#include "campaigns/advice_flow.h"
#include "field/model/places.h"
#include "field/scene/character_list.h"
#include "government/aide_screen.h"
#include "government/aides.h"
#include "government/corps_leaders.h"
#include "government/development_order_rules.h"
#include "government/infl_confirm.h"
#include "government/infl_price.h"
#include "government/lord_orders.h"
#include "government/recruitment.h"
#include "government/recruitment_screen.h"
#include "government/rewards.h"
#include "government/territory_management.h"
#include "characters/relations.h"
#include "shell/boxes.h"
#include "shell/message_log.h"
#include "shell/sound_effects.h"
#include "state/characters.h"
#include "state/field.h"
#include "talk/speech_bubbles.h"

namespace {

constexpr int RECRUIT_ADVICE_RESOURCE = 30;
constexpr int DEVELOPMENT_ADVICE_RESOURCE = 50;

bool valid(int c) { return c >= 1 && c <= CHARACTER_LAST; }
int job_of(int c) { return character_job(g_characters[c]); }

const char* name_of(int c) { return g_character_names[c]; }

}  // namespace

// Changes no game state: it plays the warning and logs the message, so callers must return by
// themselves.
void refuse_advice(const char* message) {
    play_se(SE_ADVICE_WARNING, SE_MODE_NORMAL);
    add_log_message(LOG_KIND_FAILURE, message);
}

// Returns 0 both when the adviser's Infl is too low and when the question is declined, so callers
// need one test. Only the first case logs a message. An Infl equal to the price is enough.
int pay_for_advice(int adviser, int price, const char* question) {
    if (adviser_infl(adviser) < price) {
        refuse_advice("必要なInflが足りません。");
        return 0;
    }
    return ask_infl_confirm(question, price, INFL_MODE_ADVICE) == 1 ? 1 : 0;
}

// The wait runs only when the listener is the player; between other characters the bubble appears
// and the code goes on at once.
void say_and_wait(int speaker, int listener, int line) {
    const int bubble = add_speech_bubble(speaker, listener, "0", 0, line, 0);
    if (listener == g_player) wait_for_confirm(speech_bubble_lifetime(bubble), bubble);
}

int advise_development(int a, int s, int kind) {
    if (!valid(a) || !valid(s) || kind < 0 || kind >= DEVELOPMENT_KINDS) return 0;
    const int place = home_place_of(a);
    if (place < 1) return 0;
    const int price = advice_price(a, s, 50);
    // Gold, Res and Infl are tested only for the player; for any other adviser the order is issued
    // straight after the range checks. The place's means come first, so the confirmation is not
    // shown for an order the place cannot bear.
    if (a == g_player) {
        if (g_area_places[place].gold < development_order_gold(kind)) {
            refuse_advice("領地のGoldが足りません。");
            return 0;
        }
        if (get_place_resource(place) < DEVELOPMENT_ADVICE_RESOURCE) {
            refuse_advice("領地のResが足りません。");
            return 0;
        }
        if (pay_for_advice(a, price, "この進言を行いますか？") == 0) return 0;
    }
    say_and_wait(s, a, LINE_ADVICE_AGREED);
    issue_development_order(s, kind, place, a);
    return 1;
}

void advise_recruitment(int a, int s) {
    if (!valid(a) || !valid(s)) return;
    const int price = advice_price(a, s, 50);
    if (adviser_infl(a) < price) {
        refuse_advice("必要なInflが足りません。");
        return;
    }
    // Res is taken from the superior's home place, not the adviser's, because the superior is the
    // one who issues the order.
    if (get_place_resource(home_place_of(s)) < RECRUIT_ADVICE_RESOURCE) {
        refuse_advice("領地のResが足りません。");
        return;
    }
    static ListState list{};
    int candidate = 0;
    // Declining the question leads back to the list, and only leaving the list without a valid
    // candidate ends the advice. The price was tested above and does not depend on the candidate,
    // so it is not tested again in the loop.
    while (true) {
        candidate = choose_recruit_candidate(s, list);
        if (!valid(candidate)) return;
        char question[128];
        std::snprintf(question, sizeof question, "%sの登用を進言しますか？", name_of(candidate));
        if (ask_infl_confirm(question, price, INFL_MODE_ADVICE) == 1) break;
    }
    // The superior turns to the one to be won over; the scene always waits for the player.
    const int bubble = add_speech_bubble(s, candidate, "0", 0, LINE_ADVICE_AGREED, 0);
    wait_for_confirm(speech_bubble_lifetime(bubble), bubble);
    issue_recruit_order(s, a, candidate);
}

// The adviser's job decides what is asked for: a lord or castle lord asks to become corps leader,
// anyone else asks for a territory.
void advise_appointment(int a, int s) {
    if (!valid(a) || !valid(s)) return;
    const int job = job_of(a);
    if (job == JOB_LORD || job == JOB_CASTLE_LORD) {
        if (pay_for_advice(a, advice_price(a, s, 5000), "軍団長に任命してもらうよう進言しますか？") == 0)
            return;
        say_and_wait(s, a, LINE_ADVICE_AGREED);
        apply_corps_leader_change(s, a, CORPS_CHANGE_REQUEST);
        return;
    }
    if (has_territory_standing(s, 3, 3) == 0) {
        refuse_advice("領主になれる領地がありません。");
        return;
    }
    const int place = choose_territory_for_order(s, 0, TERRITORY_PICK_APPOINT);
    // A base of 0 means there is nothing to ask for at this place, and it ends the advice before
    // any price is shown.
    if (lord_appointment_advice_base(place) == 0) return;
    if (pay_for_advice(a, advice_price(a, s, lord_appointment_advice_base(place)),
                       "領主に任命してもらうよう進言しますか？") == 0)
        return;
    say_and_wait(s, a, LINE_ADVICE_AGREED);
    apply_lord_appointment(LORD_ORDER_APPOINT, s, a, place, 1);
}

void advise_seat_move(int a, int s) {
    if (!valid(a) || !valid(s)) return;
    if (has_territory_standing(s, 1, 3) == 0) {
        refuse_advice("移転できる領地がありません。");
        return;
    }
    // The adviser's own home place is handed to the choice, and the price base then follows from
    // the place picked, so the question about Infl has to come last.
    const int place = choose_territory_for_order(s, home_place_of(a), TERRITORY_PICK_ADVICE);
    if (place < 1) return;
    const int base = seat_move_advice_base(place);
    if (pay_for_advice(a, advice_price(a, s, base), "移転してもらうよう進言しますか？") == 0) return;
    say_and_wait(s, a, LINE_ADVICE_AGREED);
    apply_territory_transfer(s, a, place, TRANSFER_MOVE_SEAT, 1);
}

void advise_territory_grant(int a, int s) {
    if (!valid(a) || !valid(s)) return;
    if (has_territory_standing(s, 1, 3) == 0) {
        refuse_advice("付与可能な領地がありません。");
        return;
    }
    const int place = choose_territory_for_order(s, home_place_of(a), TERRITORY_PICK_ADVICE);
    const int base = territory_grant_advice_base(s, place);
    // The only test of the chosen place in this function: a base of 0 ends the advice without a
    // message.
    if (base == 0) return;
    if (pay_for_advice(a, advice_price(a, s, base), "対象領地を自軍団の管轄にしてもらうよう進言しますか？") ==
        0)
        return;
    say_and_wait(s, a, LINE_ADVICE_AGREED);
    apply_territory_transfer(s, a, place, TRANSFER_GRANT, 1);
}

void advise_lord_dismissal(int a, int s) {
    if (!valid(a) || !valid(s)) return;
    if (has_territory_standing(s, 1, 1) == 0) {
        refuse_advice("解任可能な領主がいません。");
        return;
    }
    const int place = choose_territory_for_order(s, home_place_of(a), TERRITORY_PICK_DISMISS);
    if (place < FIRST_TERRITORY_PLACE || place > LAST_TERRITORY_PLACE) return;
    // The lord is read before the dismissal, since he is needed afterwards for the affinity change
    // and as the target of the order.
    const int lord = g_area_places[place].lord;
    if (!valid(lord)) return;
    const int base = lord_dismissal_advice_base(s, lord);
    if (pay_for_advice(a, advice_price(a, s, base), "対象領主を解任してもらうよう進言しますか？") == 0)
        return;
    say_and_wait(s, a, LINE_ADVICE_AGREED);
    // Advising a dismissal costs the adviser more than Infl: affinity between him and the lord is
    // changed by -100 and his reputation is adjusted. Both happen only once the question has been
    // accepted.
    change_affinity(-100, lord, a, 0, 300);
    change_reputation(a, 0, 5, 0, 3);
    apply_lord_appointment(LORD_ORDER_DISMISS, s, lord, place, 1);
}

void advise_direct_vassalage(int a, int s) {
    if (!valid(a) || !valid(s)) return;
    if (pay_for_advice(a, advice_price(a, s, 100), "自分を直臣にしてくれるよう進言しますか？") == 0) return;
    say_and_wait(s, a, LINE_ADVICE_AGREED);
    apply_aide_order(0, a, s, AIDE_ORDER_PETITION, 1);
}

void advise_recommendation(int a, int s) {
    if (!valid(a) || !valid(s)) return;
    const int price = advice_price(a, s, 50);
    // Tested ahead of the list so that the player does not pick someone in vain; pay_for_advice
    // repeats the test and then asks.
    if (adviser_infl(a) < price) {
        refuse_advice("必要なInflが足りません。");
        return;
    }
    static ListState list{};
    const int subordinate = choose_aide_candidate(a, AIDE_PICK_LEND, 0, list);
    if (!valid(subordinate)) return;
    if (pay_for_advice(a, price, "この者を推挙しますか？") == 0) return;
    say_and_wait(s, a, LINE_ADVICE_AGREED);
    apply_aide_order(0, a, subordinate, AIDE_ORDER_RECOMMEND, 1);
}

// The host takes the superior's part here: the price is reckoned against him, he gives the answer,
// and the recall is ordered in his name.
void advise_aide_return(int a, int host) {
    if (!valid(a) || !valid(host)) return;
    if (pay_for_advice(a, advice_price(a, host, 50), "自分を与力先から戻してくれるよう進言しますか？") == 0)
        return;
    say_and_wait(host, a, LINE_ADVICE_AGREED);
    apply_aide_order(0, host, a, AIDE_ORDER_RECALL, 1);
}

void advise_aide_dispatch(int a, int s) {
    if (!valid(a) || !valid(s)) return;
    static ListState list{};
    const int vassal = choose_aide_candidate(s, AIDE_PICK_FOR_HOST, a, list);
    if (!valid(vassal)) return;
    // The base depends on the vassal picked, so unlike in advise_self_as_aide the price cannot be
    // tested before the list is shown.
    const int price = advice_price(a, s, aide_dispatch_advice_base(vassal));
    if (pay_for_advice(a, price, "この者を与力にしてくれるよう進言しますか？") == 0) return;
    say_and_wait(s, a, LINE_ADVICE_AGREED);
    // The first argument is the one who receives the aide: here the adviser himself, in
    // advise_self_as_aide the chosen host.
    apply_aide_order(a, s, vassal, AIDE_ORDER_DISPATCH, 1);
}

void advise_self_as_aide(int a, int s) {
    if (!valid(a) || !valid(s)) return;
    const int price = advice_price(a, s, 100);
    if (adviser_infl(a) < price) {
        refuse_advice("必要なInflが足りません。");
        return;
    }
    static ListState list{};
    // The adviser is the one being sent, so the list offers hosts instead of aides.
    const int host = choose_aide_candidate(s, AIDE_PICK_HOST, a, list);
    if (!valid(host)) return;
    if (pay_for_advice(a, price, "この者の元に自分を与力として派遣するよう進言しますか？") == 0) return;
    say_and_wait(s, a, LINE_ADVICE_AGREED);
    apply_aide_order(host, s, a, AIDE_ORDER_DISPATCH, 1);
}

// Gives up one post at a time: a corps leader or lord asks only to be released from that post, and
// only an adviser with none of these jobs leaves service. No Infl is asked for in any of the
// cases.
void advise_resignation(int a, int s) {
    if (!valid(a) || !valid(s)) return;
    say_and_wait(s, a, LINE_HEARS_RESIGNATION);
    const int job = job_of(a);
    if (job == JOB_CORPS_LEADER) {
        // The same request code as in advise_appointment, where it asks for the post; the call
        // itself does not say which of the two is meant.
        if (ask_yes_no("軍団長の職から解任してくれるよう願いますか？", BOX_BACKGROUND_SCENE) == 1)
            apply_corps_leader_change(s, a, CORPS_CHANGE_REQUEST);
        return;
    }
    if (job == JOB_LORD || job == JOB_CASTLE_LORD) {
        if (ask_yes_no("領主の職から解任してくれるよう願いますか？", BOX_BACKGROUND_SCENE) == 1)
            apply_lord_appointment(LORD_ORDER_RESIGN, s, a, home_place_of(a), 1);
        return;
    }
    // The superior has already heard the resignation, but nothing changes unless the player
    // confirms; his acceptance is spoken before the dismissal is applied.
    if (ask_yes_no("本当に辞職しますか？", BOX_BACKGROUND_SCENE) != 1) return;
    say_and_wait(s, a, LINE_ACCEPTS_RESIGNATION);
    apply_reward_or_dismissal(s, a, 0, REWARD_MODE_LEAVE);
}
