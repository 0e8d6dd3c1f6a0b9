/*
 * Scores how strongly a vassal is inclined to break with his superior, and carries out the changes
 * of power that follow from rebellion or retirement. The score from calc_defiance_margin becomes a
 * yes or no in check_vassal_defies. Independence and succession both read the old post and
 * superiors first, then rewrite relations, posts, ranks and place ownership. Edits of superiors
 * are reported through note_superiors_changed, and both end in rebuild_command_chain, which must
 * come after the last edit so that the derived data matches the records.
 */
#include "government/chain_of_command.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "characters/organisation.h"
#include "characters/relations.h"
#include "characters/superiors_index.h"
#include "characters/trait_queries.h"
#include "field/model/forces.h"
#include "field/scene/rest.h"
#include "government/player_questions.h"
#include "government/territory_economy.h"
#include "kit.h"
#include "shell/message_log.h"
#include "shell/sound_effects.h"
#include "shell/text_buffers.h"
#include "state/characters.h"
#include "state/field.h"
#include "talk/tasks.h"

namespace {

constexpr int SE_REBELLION_WON = 101;
constexpr int FAVOURITE_AFFINITY = 650;
constexpr int REBEL_AFFINITY_CAP = 250;
constexpr int DEFY_DRAW_RANGE = 10000;
constexpr int DEFY_THRESHOLD_MARGIN = 100;

// The character number is not checked, so the caller must have validated it.
int karma_of(int c) { return millions_part(g_characters[c].personality); }

bool is_territory(const PlaceRecord& p) { return p.kind == PLACE_KIND_CASTLE || p.kind == PLACE_KIND_TOWN; }

}  // namespace

const char* command_name(int c) {
    // Four buffers are used in turn, so one message can hold up to four names. A fifth call
    // overwrites the first result, so copy a name that must last longer.
    static char names[4][NAME_BYTES + 1];
    static int next = 0;
    char* out = names[next];
    next = (next + 1) % 4;
    if (!is_character_id(c)) {
        out[0] = '\0';
        return out;
    }
    copy_text_bounded(out, NAME_BYTES + 1, g_character_names[c], NAME_BYTES);
    return out;
}

void compose_message(char (&out)[128], const char* format, ...) {
    // Formatting goes to a larger buffer first, because vsnprintf cuts at a byte and could split a
    // multibyte character. The bounded copy makes the final cut.
    char wide[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(wide, sizeof wide, format, args);
    va_end(args);
    copy_text_bounded(out, sizeof out, wide);
}

void set_cooldown_digit(int index, int days) {
    // The value is a five-digit decimal number with one cooldown per digit, so days must fit 0 to
    // 9. Index 3 with 7 days turns 12345 into 12375.
    g_proposal_cooldowns = set_packed_digit(g_proposal_cooldowns, 10, index, days, 5);
}

void rebuild_command_chain() {
    refresh_territory_ownership();
    recompute_territory_economy();
    refresh_organisation();
    update_tasks(1);
    refresh_object_links();
}

int ask_order_question(int price) {
    const char* question = "この命令を受けますか？";
    // With a price of 50, a player with 49 Infl gets the plain question and can refuse for free;
    // with exactly 50 he gets the one where refusal costs Infl.
    if (character_infl(g_characters[g_player]) < price)
        return player_yes_no(question, 0) == 1 ? ORDER_ACCEPTED : ORDER_REFUSED_PLAIN;
    return player_infl_confirm(question, price, 0) == 1 ? ORDER_ACCEPTED : ORDER_REFUSED_PAID;
}

int ask_player_rebellion() {
    if (player_yes_no("君主に謀反を起こし独立する事になりますがよろしいですか？", 0) != 1) return 0;
    declare_independence(g_player);
    return 1;
}

// ---------------------------------------------------------------- defiance

int calc_defiance_margin(int vassal, int mode) {
    if (!is_character_id(vassal)) return 0;
    const int lord = get_nearest_superior(vassal);
    if (!is_character_id(lord)) return 0;
    const CharacterRecord& v = g_characters[vassal];
    const int karma = millions_part(v.personality);
    const int ego = ten_thousands_pair(v.personality);
    const int courage = hundreds_pair(v.personality);
    const int affinity = relation_affinity(g_relations[vassal][lord]);
    // High affinity rules out defiance whatever the other traits say: with karma 60, an affinity
    // of 601 ends here and 600 goes on.
    if (karma * 10 < affinity) return 0;

    int drive = karma + (mode == DEFY_THRESHOLD ? 100 : mode == DEFY_MASTER ? 50 : 0);
    drive += 10 * ego + 4 * courage;
    // These come on top of the 10 per point, so ego 7, 8, 9 and 10 add 70, 90, 115 and 150 in
    // total.
    if (ego == 8) drive += 10;
    if (ego == 9) drive += 25;
    if (ego >= 10) drive += 50;
    if (karma >= 95)
        drive += 30;
    else if (karma >= 90)
        drive += 20;
    else if (karma >= 80)
        drive += 10;

    // Affinity counts from a midpoint of 500, and the further apart the two karma values are, the
    // lower the loyalty.
    int loyalty = affinity - 500 + 3 * g_characters[lord].base_st - std::abs(karma - karma_of(lord));
    if (find_trait(lord, TRAIT_COMMANDING) != -1) loyalty += 20;
    const int margin = drive - loyalty;
    // The minimum falls as ego and karma rise: ego 3 with karma 40 needs 130, ego 10 with karma 90
    // only 10. It can go below zero, so the second test is needed to reject margins of 0 or less.
    if (margin < (20 - ego) * 10 - karma || margin <= 0) return 0;
    return margin;
}

int check_vassal_defies(int vassal, int mode) {
    const int margin = calc_defiance_margin(vassal, mode);
    if (margin <= 0) return 0;
    // Mode 2 is a threshold like mode 1: with its smaller bonus the master of a confiscated
    // place defies less often than the lord who loses it, and never by chance alone.
    if (mode == DEFY_RANDOM) return GetRand(DEFY_DRAW_RANGE) < margin ? 1 : 0;
    return margin >= DEFY_THRESHOLD_MARGIN ? 1 : 0;
}

// ---------------------------------------------------------------- independence

void declare_independence(int rebel) {
    if (!is_character_id(rebel)) return;
    CharacterRecord& r = g_characters[rebel];
    // Master and ruler are read now because the rebel's superiors are cleared further down, while
    // the relations, messages and place loop still need the old values.
    const int master = character_master(r);
    const int old_ruler = get_force_ruler(rebel);

    if (is_character_id(old_ruler) && old_ruler != rebel) {
        change_affinity(-100, old_ruler, rebel, 0, REBEL_AFFINITY_CAP);
        set_relation_subfield(old_ruler, rebel, RELATION_FIELD_STATE, FORCE_STATE_WAR);
    }
    // Skipped when the master is the ruler himself, who has already taken the loss above.
    if (is_character_id(master) && master != old_ruler)
        change_affinity(-100, master, rebel, 0, REBEL_AFFINITY_CAP);

    if (is_character_id(old_ruler) && old_ruler != rebel) {
        for (int i = 1; i <= CHARACTER_LAST; ++i) {
            const CharacterRecord& ch = g_characters[i];
            if (ch.state <= 0 || ch.kind != CHARACTER_KIND_PERSON || i == master || i == rebel) continue;
            // This is the old ruler's side of the relation: it picks out monarchs allied with him
            // and members of his force whom he favours. Those allies go to war with the rebel, and
            // both groups think less of him.
            const int cell = g_relations[old_ruler][i];
            if (character_job(ch) == JOB_MONARCH && relation_state(cell) == FORCE_STATE_ALLIED) {
                change_affinity(-100, i, rebel, 0, 999);
                set_relation_subfield(i, rebel, RELATION_FIELD_STATE, FORCE_STATE_WAR);
            }
            if (relation_affinity(cell) >= FAVOURITE_AFFINITY && get_force_ruler(i) == old_ruler)
                change_affinity(-100, i, rebel, 0, 999);
        }
    }

    char line[128];
    const char* force = is_character_id(old_ruler) ? g_force_names[old_ruler] : "";
    if (rebel == g_player) {
        compose_message(line, "%.32sから独立し君主になりました！", force);
        add_log_message(LOG_KIND_DUTY, line);
        play_se(SE_REBELLION_WON, SE_MODE_NORMAL);
    } else if (old_ruler == g_player) {
        compose_message(line, "%sが我が国に反旗を翻し独立しました！", command_name(rebel));
        add_log_message(LOG_KIND_FAILURE, line);
        play_se(SE_DEAL_DONE, SE_MODE_NORMAL);
    } else {
        compose_message(line, "%sが%.32sに反旗を翻し独立しました！", command_name(rebel), force);
        add_log_message(LOG_KIND_EVENT, line);
    }

    set_character_job(r, JOB_MONARCH);
    // Zero clears the master and the direct superior together.
    r.superiors = 0;
    note_superiors_changed();
    set_character_rank(r, RANK_KING);
    r.merit_influence = 9999;

    for (int p = FIRST_TERRITORY_PLACE; p <= LAST_TERRITORY_PLACE; ++p) {
        PlaceRecord& place = g_area_places[p];
        if (!is_territory(place) || !is_character_id(place.lord)) continue;
        if (place.lord == rebel) {
            place.ruler = rebel;
            continue;
        }
        CharacterRecord& lord = g_characters[place.lord];
        // Of the rebel's vassals who hold places, one with no direct superior brings his place
        // into the new force. One who also serves under a direct superior stays behind: he passes
        // to the rebel's former master and his place keeps its ruler.
        if (character_master(lord) != rebel) continue;
        if (character_direct_superior(lord) == 0)
            place.ruler = rebel;
        else
            set_character_superiors(lord, master, 0);
        note_superiors_changed();
    }
    rebuild_command_chain();
}

// ---------------------------------------------------------------- succession

void offer_succession(int retiree, int heir) {
    if (!is_character_id(retiree) || !is_character_id(heir) || retiree == heir) return;
    CharacterRecord& r = g_characters[retiree];
    CharacterRecord& h = g_characters[heir];
    // Post and master are saved before the retiree's record is overwritten, since the heir
    // receives both.
    const int post = character_job(r);
    const int former_master = character_master(r);
    char line[128];

    if (retiree == g_player) {
        compose_message(line, "%sが後継者となりました。", command_name(heir));
        add_log_message(LOG_KIND_EVENT, line);
    }
    if (heir == g_player) {
        play_se(SE_GOVERNMENT, SE_MODE_NORMAL);
        compose_message(line, "%s様が「自分は引退するので、後継者としてお前を指名したい。」…との事です。",
                        command_name(retiree));
        player_notice(line, 0);
        // The player is asked before any post or place changes, so a refusal costs only affinity
        // towards the retiree and needs no rebuild.
        if (player_yes_no("後継者となりますか？", 0) != 1) {
            change_affinity(-100, heir, retiree, 0, 999);
            return;
        }
        compose_message(line, "%sの後継者となりました。", command_name(retiree));
        add_log_message(LOG_KIND_EVENT, line);
    }

    // The retiree becomes an officer under his own heir, and a king steps down to duke so that the
    // title can pass on.
    set_character_superiors(r, heir, 0);
    note_superiors_changed();
    set_character_job(r, JOB_OFFICER);
    if (character_rank(r) == RANK_KING) {
        set_character_rank(r, RANK_DUKE);
        set_achiev_by_rank(retiree);
    }

    set_character_superiors(h, former_master, 0);
    note_superiors_changed();
    set_character_job(h, post);
    const int rank = character_rank(h);
    // -1 means the post asks for no minimum rank. The heir is raised to the minimum but not
    // lowered, so one already above it keeps his rank; a monarch's heir becomes king in any case.
    int floor = -1;
    if (post == JOB_LORD || post == JOB_CASTLE_LORD) floor = RANK_KNIGHT;
    if (post == JOB_CORPS_LEADER) floor = RANK_EARL;
    if (post == JOB_MONARCH) {
        set_character_rank(h, RANK_KING);
        set_achiev_by_rank(heir);
    } else if (floor > rank) {
        set_character_rank(h, floor);
        set_achiev_by_rank(heir);
    }

    for (int p = FIRST_TERRITORY_PLACE; p <= LAST_TERRITORY_PLACE; ++p) {
        PlaceRecord& place = g_area_places[p];
        // Ruler and lord are tested separately, because the retiree may hold a place under another
        // ruler or rule one held by someone else.
        if (place.ruler == retiree) place.ruler = heir;
        if (place.lord == retiree) place.lord = heir;
    }
    for (int i = 1; i <= CHARACTER_LAST; ++i) {
        CharacterRecord& ch = g_characters[i];
        if (ch.state <= 0 || ch.state == CHARACTER_STATE_GONE || ch.kind != CHARACTER_KIND_PERSON) continue;
        if (i == retiree) continue;
        const int m = character_master(ch);
        const int lender = character_direct_superior(ch);
        if (m == retiree) set_character_superiors(ch, heir, lender);
        // The master is read again so that the change just made is kept. A vassal with the retiree
        // in both roles goes first to (heir, retiree) and then to (heir, heir).
        if (lender == retiree) set_character_superiors(ch, character_master(ch), heir);
        note_superiors_changed();
        const int state = relation_state(g_relations[retiree][i]);
        // Diplomatic states move from the retiree to the heir, and the retiree's are cleared. The
        // heir is left out so that he gets no state towards himself.
        if (state > 0 && i != heir) {
            set_relation_subfield(i, heir, RELATION_FIELD_STATE, state);
            set_relation_subfield(i, retiree, RELATION_FIELD_STATE, 0);
        }
    }
    rebuild_command_chain();
}
