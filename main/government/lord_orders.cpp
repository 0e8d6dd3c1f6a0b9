/*
 * Carries out orders about who holds a castle or town, and answers which places an order may name.
 * Two entry points check the ids and the place row, then dispatch by kind to one helper per order.
 * When the player is the one affected, a helper puts the question to him first, and a refusal
 * returns before the lord field of the place is written. Where a helper calls
 * rebuild_command_chain, that is its last step, after the lord, job and home fields have their
 * final values.
 */
#include "government/lord_orders.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "characters/organisation.h"
#include "characters/relations.h"
#include "characters/superiors_index.h"
#include "field/model/forces.h"
#include "field/model/place_hierarchy.h"
#include "government/chain_of_command.h"
#include "government/corps_leaders.h"
#include "government/player_questions.h"
#include "shell/message_log.h"
#include "shell/sound_effects.h"
#include "state/characters.h"
#include "state/field.h"
#include "world_ai/idle_destinations.h"

namespace {

// List prices handed to the order question. A confiscation costs the lord himself 500 to refuse
// but his master only 100.
constexpr int PRICE_APPOINT = 100;
constexpr int PRICE_DISMISS = 500;
constexpr int PRICE_CONFISCATE_MASTER = 100;
constexpr int PRICE_CONFISCATE_LORD = 500;
constexpr int PRICE_MOVE = 50;
constexpr int LAST_COUNTED_PLACE = 249;

// The range test must come before the kind is read, because callers pass unchecked place numbers
// straight in.
bool is_territory_row(int p) {
    if (p < FIRST_TERRITORY_PLACE || p > LAST_TERRITORY_PLACE) return false;
    const int kind = g_area_places[p].kind;
    return kind == PLACE_KIND_CASTLE || kind == PLACE_KIND_TOWN;
}

// Returns one of two static buffers in turn, so two names can stand in the same message, while a
// third call overwrites the first. The precision in the format stops the read at PLACE_NAME_BYTES,
// so a full-length name needs no terminator. A row out of range gives an empty string.
const char* place_name(int p) {
    static char names[2][PLACE_NAME_BYTES + 1];
    static int next = 0;
    char* out = names[next];
    next ^= 1;
    out[0] = '\0';
    if (p >= 1 && p < AREA_PLACE_ROWS)
        std::snprintf(out, PLACE_NAME_BYTES + 1, "%.*s", PLACE_NAME_BYTES, g_place_names[p]);
    return out;
}

int place_of_home(int c) { return is_character_id(c) ? get_location_place(g_characters[c].home) : 0; }

// Only the last two decimal digits of post_counts are the size: 1207 gives 7.
int corps_size(int c) { return is_character_id(c) ? g_character_stats[c].post_counts % 100 : 0; }

// The player defies a dismissal or confiscation: the order question, whose plain "いいえ"
// leads to the rebellion question. 1 when the order goes on.
int player_takes_removal(int price) {
    const int answer = ask_order_question(price);
    if (answer == ORDER_REFUSED_PAID) return 0;
    // A paid refusal has already stopped the order. A plain one stops it only when the player goes
    // on to choose rebellion; if he backs down there, the removal proceeds as if he had accepted.
    if (answer == ORDER_REFUSED_PLAIN && ask_player_rebellion() == 1) return 0;
    return 1;
}

// On true the character has already declared independence, so the caller must return at once
// without reassigning the place.
bool rebels(int c, int mode) {
    if (check_vassal_defies(c, mode) != 1) return false;
    play_se(SE_DEAL_DONE, SE_MODE_NORMAL);
    char line[128];
    compose_message(line, "%sは命令に背きました！", command_name(c));
    add_log_message(LOG_KIND_FAILURE, line);
    declare_independence(c);
    return true;
}

void appoint_lord(int giver, int c, int p, int requested) {
    char line[128];
    if (c == g_player) {
        // An appointment the player asked for himself skips the question and is only confirmed;
        // one that comes from above can be refused.
        if (requested == 0) {
            play_se(SE_GOVERNMENT, SE_MODE_NORMAL);
            compose_message(
                line, "%s様より伝令です「%sの領主に任命する、今後も一層の活躍を期待している。」…との事です。",
                command_name(giver), place_name(p));
            player_notice(line, 0);
            const int answer = ask_order_question(PRICE_APPOINT);
            // Either refusal sets the post-order cooldown digit to 3, but only the unpaid one
            // costs affinity. Returning here leaves the old lord in place.
            if (answer != ORDER_ACCEPTED) {
                set_cooldown_digit(COOLDOWN_POST_ORDER, 3);
                if (answer == ORDER_REFUSED_PLAIN) add_affinity(giver, c, -20);
                return;
            }
            compose_message(line, "%sの領主になりました。", place_name(p));
            add_log_message(LOG_KIND_DUTY, line);
        } else {
            play_se(SE_LEARNED, SE_MODE_NORMAL);
            compose_message(line, "%sの領主になりました。", place_name(p));
            add_log_message(LOG_KIND_GAIN, line);
        }
    }
    g_area_places[p].lord = c;
    add_affinity(giver, c, calc_appointment_affinity(giver, c));
    if (giver == g_player) {
        compose_message(line, "%sを%sの領主に任命しました。", command_name(c), place_name(p));
        add_log_message(LOG_KIND_EVENT, line);
    }
    // The kind of the place decides the job: a castle gives JOB_LORD, a town JOB_CASTLE_LORD.
    // confiscate tests for these same two jobs, so a change here must be matched there.
    if (g_area_places[p].kind == PLACE_KIND_CASTLE) set_character_job(g_characters[c], JOB_LORD);
    if (g_area_places[p].kind == PLACE_KIND_TOWN) set_character_job(g_characters[c], JOB_CASTLE_LORD);
    rebuild_command_chain();
}

void dismiss_lord(int giver, int c, int p) {
    const int fall = calc_dismissal_fall(giver, c, 100);
    char line[128];
    if (c == g_player) {
        play_se(SE_GOVERNMENT, SE_MODE_NORMAL);
        compose_message(line, "%s様より伝令です「お前に領主の職は務まらぬようなので解任する。」…との事です。",
                        command_name(giver));
        player_notice(line, 0);
        if (character_infl(g_characters[c]) < PRICE_DISMISS) change_affinity(-fall, giver, c, 0, 650);
        if (player_takes_removal(PRICE_DISMISS) == 0) return;
        compose_message(line, "%sの領主の任を解かれました。", place_name(p));
        add_log_message(LOG_KIND_FAILURE, line);
    }
    // The affinity falls before the defiance test below, so a lord who rebels has lost it too.
    change_affinity(-fall, giver, c, 0, 650);
    if (c != g_player) {
        // A rebel keeps the place: this return comes before the lord and job are rewritten.
        if (rebels(c, DEFY_THRESHOLD)) return;
        if (giver == g_player) {
            compose_message(line, "%sの領主の職から解任しました。", command_name(c));
            // The player hears of a dismissal he did not order only as a rumour, and only when the
            // dismissed lord belongs to his own force.
            add_log_message(LOG_KIND_EVENT, line);
        } else if (get_force_ruler(g_player) == get_force_ruler(c)) {
            compose_message(line, "%sが領主の職から解任されたようです。", command_name(c));
            add_log_message(LOG_KIND_EVENT, line);
        }
    }
    // The place is not left empty but falls to the giver, who may then appoint someone else.
    g_area_places[p].lord = giver;
    set_character_job(g_characters[c], JOB_OFFICER);
    rebuild_command_chain();
}

// Takes a place under the giver's direct rule. Either the lord's master or the lord himself can
// resist, and who is asked depends on where the player stands: as master he answers at price 100,
// as lord at price 500, and otherwise both characters get a defiance test. Unlike dismiss_lord,
// this writes no new job.
void confiscate(int giver, int c, int p, int job_on_entry) {
    const int ruler = get_force_ruler(giver);
    const int master = get_character_master(c);
    const int fall = calc_dismissal_fall(giver, c, 50);
    char notice[128], line[128];
    compose_message(notice, "%s様からの命令です「%sを直轄領にする。」…との事。", command_name(ruler),
                    place_name(p));
    // The master is tested before the lord, so a player who is his own master takes this branch
    // and its lower price.
    if (master == g_player) {
        play_se(SE_GOVERNMENT, SE_MODE_NORMAL);
        player_notice(notice, 0);
        if (player_takes_removal(PRICE_CONFISCATE_MASTER) == 0) return;
        compose_message(line, "%sは直轄領になりました。", place_name(p));
        add_log_message(LOG_KIND_DUTY, line);
        change_affinity(-fall, master, giver, 0, 999);
    } else if (c == g_player) {
        play_se(SE_GOVERNMENT, SE_MODE_NORMAL);
        player_notice(notice, 0);
        if (player_takes_removal(PRICE_CONFISCATE_LORD) == 0) return;
        compose_message(line, "%sの領主の任を解かれました。", place_name(p));
        add_log_message(LOG_KIND_FAILURE, line);
    } else {
        // A separate master is tested first, with his own mode. If he rebels, the lord is not
        // tested at all and the place stays as it was. When master and lord are the same
        // character, only the second test runs.
        if (master != c && rebels(master, DEFY_MASTER)) return;
        if (rebels(c, DEFY_THRESHOLD)) return;
        if (giver == g_player) {
            compose_message(line, "%sを直轄領にしました。", place_name(p));
            add_log_message(LOG_KIND_EVENT, line);
        }
        change_affinity(-fall, master, giver, 0, 999);
    }
    CharacterRecord& lord = g_characters[c];
    // job_on_entry was read by apply_lord_appointment before any notice or question ran. Only a
    // lord directly under the giver has his superiors rewritten, leaving the giver as the first
    // and 0 as the second; a lord with another direct superior keeps him.
    if ((job_on_entry == JOB_LORD || job_on_entry == JOB_CASTLE_LORD) &&
        character_direct_superior(lord) == giver) {
        set_character_superiors(lord, giver, 0);
        note_superiors_changed();
    }
    g_area_places[p].lord = giver;
    rebuild_command_chain();
}

void accept_resignation(int giver, int c, int p) {
    char line[128];
    // Only a player giver decides. For any other giver the resignation is accepted without a test.
    if (giver == g_player) {
        play_se(SE_GOVERNMENT, SE_MODE_NORMAL);
        compose_message(line, "%sが領主の職を辞任したいと申し出てきました。　要求を聞き入れますか？",
                        command_name(c));
        if (player_yes_no(line, 0) != 1) {
            // Refusing costs 100 affinity between the two and leaves the lord in office; accepting
            // costs 25.
            change_affinity(-100, c, giver, 0, 999);
            return;
        }
    }
    if (c == g_player) add_log_message(LOG_KIND_EVENT, "領主の職を辞任しました。");
    change_affinity(-25, c, giver, 0, 999);
    g_area_places[p].lord = giver;
    set_character_job(g_characters[c], JOB_OFFICER);
    rebuild_command_chain();
}

// Hands a place to c in one of two ways, depending on who holds it. With giver 5 and c 12, a place
// held by 5 gets 12 as its lord. A place held by 30 keeps 30 as its lord, but his superiors become
// 12 and then 5.
void grant(int giver, int c, int p, int requested) {
    const int lord = g_area_places[p].lord;
    char line[128];
    if (requested == 0) {
        // These three notices are separate tests, not a chain, because the player may be the
        // giver, the receiver or the sitting lord who gets a new superior.
        if (giver == g_player) {
            compose_message(line, "%sを%sに与えました。", place_name(p), command_name(c));
            add_log_message(LOG_KIND_EVENT, line);
        }
        if (c == g_player) {
            play_se(SE_GOVERNMENT, SE_MODE_NORMAL);
            compose_message(line,
                            "%s様より伝令です「%sを与える、かの地の運営をお前に一任する。」…との事です。",
                            command_name(giver), place_name(p));
            add_log_message(LOG_KIND_DUTY, line);
        }
        if (lord != giver && lord == g_player) {
            play_se(SE_GOVERNMENT, SE_MODE_NORMAL);
            compose_message(
                line, "%s様より伝令です「お前を%sに下に付ける、かの者の指示に従うように。」…との事です。",
                command_name(giver), command_name(c));
            add_log_message(LOG_KIND_DUTY, line);
        }
    } else if (c == g_player) {
        compose_message(line, "%sが我が軍団管轄になりました。", place_name(p));
        add_log_message(LOG_KIND_EVENT, line);
    }
    if (lord == giver)
        g_area_places[p].lord = c;
    else if (is_character_id(lord)) {
        set_character_superiors(g_characters[lord], c, giver);
        // Superiors were written directly, so the change has to be announced here; this helper
        // does not rebuild the command chain.
        note_superiors_changed();
    }
    change_affinity(25, c, giver, 0, 999);
}

void give_back(int giver, int p) {
    const int ruler = get_force_ruler(giver);
    if (giver == g_player) {
        char line[128];
        compose_message(line, "%sを君主に返還しました。", place_name(p));
        add_log_message(LOG_KIND_EVENT, line);
    }
    // The place goes to the ruler of the giver's force, so no character argument is needed.
    g_area_places[p].lord = ruler;
    change_reputation(giver, 3, 0, 7, REPUTATION_OWN);
    change_affinity(25, ruler, giver, 0, 999);
}

// The player told to move: the notice, the question at price 50. 1 when he goes.
int player_moves(int giver, int mover, int destination) {
    char line[128];
    play_se(SE_GOVERNMENT, SE_MODE_NORMAL);
    compose_message(line, "%s様から伝令です「%sへ移転せよ。」…との事です。", command_name(giver),
                    place_name(destination));
    player_notice(line, 0);
    const int answer = ask_order_question(PRICE_MOVE);
    // Paying spares the player the loss of affinity and reputation, but the cooldown digit is set
    // after either refusal.
    if (answer != ORDER_ACCEPTED) {
        set_cooldown_digit(COOLDOWN_POST_ORDER, 3);
        if (answer == ORDER_REFUSED_PLAIN) {
            change_affinity(-20, mover, giver, 0, 999);
            change_reputation(mover, 0, 0, -1, REPUTATION_OWN);
        }
        return 0;
    }
    compose_message(line, "%sに移転しました。", place_name(destination));
    add_log_message(LOG_KIND_DUTY, line);
    return 1;
}

// Moves the seat of c to p and, where needed, swaps. With c at home in 60 and p = 75, a lord whose
// home is 75 becomes lord of 60 and moves there. A lord of 75 whose home is 80 becomes lord of 60
// but stays at home in 80. In both cases c ends as lord of 75 with his home there.
void move_seat(int giver, int c, int p, int requested) {
    // Read before assign_home runs below, since c's old home is what the displaced lord receives.
    const int old_seat = place_of_home(c);
    const int lord = g_area_places[p].lord;
    // The lord counts as seated only when his home is this very place; otherwise 0 means that
    // nobody has to move house.
    const int seated = is_character_id(lord) && place_of_home(lord) == p ? lord : 0;
    if (requested == 0) {
        if (c == g_player && c != giver) {
            if (player_moves(giver, c, p) == 0) return;
        } else if (seated != 0 && seated == g_player && seated != giver) {
            // A displaced player is asked about old_seat, the place he would be sent to, not about
            // p. If he refuses, the whole move is off, because nothing has been written yet.
            if (player_moves(giver, seated, old_seat) == 0) return;
        } else if (c != g_player && seated != g_player) {
            // Someone else's seat moved beside the player. When the player himself is the
            // mover or the seated lord (giving the order), no superior of his moved.
            const int own = place_of_home(g_player);
            if ((own == old_seat || own == p) && get_force_ruler(g_player) == g_area_places[p].ruler)
                add_log_message(LOG_KIND_EVENT, "上司が本拠を移転しました。");
        }
    } else if (c == g_player) {
        char line[128];
        compose_message(line, "%sに移転しました。", place_name(p));
        add_log_message(LOG_KIND_EVENT, line);
    }
    // A character without a usable home has nothing to swap, so the previous lord gets no place in
    // return.
    const bool valid_old = old_seat >= 1 && old_seat < AREA_PLACE_ROWS;
    if (c != seated && valid_old) {
        if (seated == 0) {
            g_area_places[old_seat].lord = lord;
        } else {
            g_area_places[old_seat].lord = seated;
            assign_home(seated, old_seat);
        }
    }
    g_area_places[p].lord = c;
    assign_home(c, p);
    // Idle destinations are chosen after both homes are assigned, so the choice is made with the
    // new seats in force.
    if (seated != 0) g_characters[seated].link = choose_idle_destination(seated);
    g_characters[c].link = choose_idle_destination(c);
    rebuild_command_chain();
}

}  // namespace

int is_territory_pickable(int c, int excluded, int kind, int place) {
    if (!is_territory_row(place) || !is_character_id(c)) return 0;
    // Standing -1 is never pickable. Elsewhere in this code standings 1 to 3 count as the
    // character's jurisdiction, with 3 the unassigned part of it, which is why appointing and
    // returning demand exactly 3.
    const int s = get_place_standing(c, place);
    if (s == -1) return 0;
    const int lord = g_area_places[place].lord;
    switch (kind) {
        case TERRITORY_PICK_APPOINT: return s == 3;
        case TERRITORY_PICK_DISMISS: return s == 1 && place != excluded;
        case TERRITORY_PICK_GRANT: return s == 1 || s == 3;
        case TERRITORY_PICK_RETURN: return s == 3;
        case TERRITORY_PICK_CONFISCATE:
            if (s == 5 || s == 6) return 1;
            // Standing 4 needs more: the corps of the lord's master must have a size above 1.
            return s == 4 && is_character_id(lord) && corps_size(get_character_master(lord)) > 1;
        // The excluded place also selects the rule. For a place of standing 3, excluded = 0 gives
        // 0, another place excluded gives 1, and the place itself excluded gives 0.
        case TERRITORY_PICK_MOVE:
            if (place == excluded) return 0;
            if (excluded == 0) return s == 1 || s == 2;
            return s == 1 || s == 2 || s == 3;
        case TERRITORY_PICK_ADVICE: return (s == 1 || s == 3) && place != excluded;
        case TERRITORY_PICK_POLICY: return s == 1 && lord > 0;
        default: return 0;
    }
}

// An order with a bad id or place is dropped silently. The job is read here so that the helper
// sees the value from before its own changes.
void apply_lord_appointment(int kind, int giver, int character, int place, int requested) {
    if (!is_character_id(giver) || !is_character_id(character) || !is_territory_row(place)) return;
    const int job = character_job(g_characters[character]);
    switch (kind) {
        case LORD_ORDER_APPOINT: appoint_lord(giver, character, place, requested); break;
        case LORD_ORDER_DISMISS: dismiss_lord(giver, character, place); break;
        case LORD_ORDER_DIRECT_RULE: confiscate(giver, character, place, job); break;
        case LORD_ORDER_RESIGN: accept_resignation(giver, character, place); break;
        default: break;
    }
}

void apply_territory_transfer(int giver, int character, int place, int kind, int requested) {
    if (!is_character_id(giver) || !is_territory_row(place)) return;
    switch (kind) {
        case TRANSFER_GRANT:
            // The character is checked per case because a return names none, and a shared check
            // would block it.
            if (is_character_id(character)) grant(giver, character, place, requested);
            break;
        case TRANSFER_RETURN: give_back(giver, place); break;
        case TRANSFER_MOVE_SEAT:
            if (is_character_id(character)) move_seat(giver, character, place, requested);
            break;
        default: break;
    }
}

// Slots overlap rather than divide the total. Three places of the force with standings 1, 3 and 5
// give force 3, jurisdiction 2 and unassigned 1. All slots are cleared first, so those without a
// meaning here stay 0.
void count_faction_territories(int counts[TERRITORY_COUNT_SLOTS], int c) {
    for (int k = 0; k < TERRITORY_COUNT_SLOTS; ++k) counts[k] = 0;
    const int ruler = get_force_ruler(c);
    for (int p = FIRST_TERRITORY_PLACE; p <= LAST_COUNTED_PLACE; ++p) {
        if (!is_territory_row(p) || g_area_places[p].ruler != ruler) continue;
        counts[TERRITORY_COUNT_FORCE] += 1;
        const int s = get_place_standing(c, p);
        if (s >= 1 && s <= 3) counts[TERRITORY_COUNT_JURISDICTION] += 1;
        if (s == 3) counts[TERRITORY_COUNT_UNASSIGNED] += 1;
    }
}

// The policy is stored on the lord, not on the place, so a lord who holds two places has one
// policy and the later call wins.
void set_lord_policy(int place, int policy) {
    if (!is_territory_row(place)) return;
    const int lord = g_area_places[place].lord;
    if (!is_character_id(lord)) return;
    set_character_policy(g_characters[lord], policy, POLICY_HOLD_DAYS);
    g_characters[lord].policy_target = 0;
}
