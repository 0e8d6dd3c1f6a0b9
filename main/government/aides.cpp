/*
 * Decides who may be lent, recalled, returned or recommended, and carries out those orders.
 * Everything rests on two links in a character's record: his master, whom he serves now, and his
 * direct superior, who is the lender while he is on loan and 0 otherwise. The candidate test and
 * the counts read these links, and apply_aide_order rewrites them. Where the player is affected,
 * messages and questions come first, so a refusal leaves the links as they were.
 */
#include "government/aides.h"

#include "characters/relations.h"
#include "characters/superiors_index.h"
#include "government/chain_of_command.h"
#include "government/player_questions.h"
#include "shell/message_log.h"
#include "shell/sound_effects.h"
#include "field/model/forces.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/government.h"

namespace {

constexpr int AIDE_ORDER_PRICE = 50;

void log_line(int kind, const char* format, const char* a, const char* b = "") {
    char line[128];
    compose_message(line, format, a, b);
    add_log_message(kind, line);
}

void notice(const char* format, const char* a, const char* b = "") {
    char line[128];
    play_se(SE_GOVERNMENT, SE_MODE_NORMAL);
    compose_message(line, format, a, b);
    player_notice(line, 0);
}

// The order question at price 50 for the player; a refusal sets the countdown and, when
// plain, costs the player affinity with the giver and merit. 1 when accepted.
int player_accepts(int giver) {
    const int answer = ask_order_question(AIDE_ORDER_PRICE);
    if (answer == ORDER_ACCEPTED) return 1;
    set_cooldown_digit(COOLDOWN_POST_ORDER, 3);
    if (answer == ORDER_REFUSED_PLAIN) {
        change_affinity(-20, g_player, giver, 0, 999);
        change_reputation(g_player, 0, 0, -1, REPUTATION_OWN);
    }
    return 0;
}

// Marching or having a task does not remove a character from a list; it only greys him, whatever
// the list kind.
bool busy(const CharacterRecord& ch) { return ch.march_state > 0 || ch.task > 0; }

}  // namespace

// Filters out unusable rows first, then matches the two superior links against the list kind.
// Example: lord 5 lends 12 to 30, so 12 has master 30 and lender 5. He then shows in the recall
// list of 5 and the return list of 30, but in the lend list of neither, since that needs a lender
// of 0.
int is_aide_candidate(int c, int kind, int a, int i, int* greyed) {
    // Cleared before the early returns, so the caller never reads a stale flag. The pointer may be
    // null when only membership matters.
    if (greyed != nullptr) *greyed = 0;
    if (!is_character_id(i) || i == OFFICER_STAND_IN_ID) return 0;
    const CharacterRecord& ch = g_characters[i];
    if (ch.state <= 0 || g_character_stats[i].current_hp <= 0) return 0;
    if (ch.kind == CHARACTER_KIND_TEMPLATE || ch.kind == CHARACTER_KIND_TEMPORARY) return 0;
    const int master = character_master(ch);
    const int lender = character_direct_superior(ch);
    const int job = character_job(ch);
    // Looked up for every kind, even when a is 0; only the two host kinds use the result.
    const CharacterRecord& other = character_row(a);
    const int other_job = character_job(other);
    const bool other_is_lord = other_job == JOB_LORD || other_job == JOB_CASTLE_LORD;
    bool listed = false, grey = false;
    switch (kind) {
        case AIDE_PICK_LEND: listed = master == c && lender == 0 && job != JOB_CORPS_LEADER && i != c; break;
        case AIDE_PICK_HOST:
            // Here a is the vassal to be lent and i the possible host. A lord or castle lord can
            // go only to a corps leader. A host of rank 3 is greyed for a vassal of rank 4, while
            // equal ranks pass.
            listed = master == c && lender == 0 && i != a && (!other_is_lord || job == JOB_CORPS_LEADER);
            grey = character_rank(ch) < character_rank(other);
            break;
        case AIDE_PICK_RECALL: listed = lender == c; break;
        case AIDE_PICK_RETURN: listed = master == c && lender != 0; break;
        case AIDE_PICK_FOR_HOST:
            // The same rule seen from the other side: a is the host and i the vassal, so the job
            // test and the rank comparison are mirrored.
            listed = master == c && lender == 0 && job != JOB_CORPS_LEADER && i != a && i != c &&
                     (other_job == JOB_CORPS_LEADER || (job != JOB_LORD && job != JOB_CASTLE_LORD));
            grey = character_rank(ch) > character_rank(other);
            break;
        case AIDE_PICK_SUCCESSOR: listed = master == c && lender == 0 && i != c; break;
        default: break;
    }
    if (!listed) return 0;
    if (greyed != nullptr) *greyed = (grey || busy(ch)) ? 1 : 0;
    return 1;
}

void count_subordinates(int counts[3], int c) {
    counts[0] = counts[1] = counts[2] = 0;
    if (!is_character_id(c)) return;
    for (int i = 1; i <= CHARACTER_LAST; ++i) {
        const CharacterRecord& ch = g_characters[i];
        if (ch.state <= 0 || ch.state == CHARACTER_STATE_GONE || ch.kind != CHARACTER_KIND_PERSON) continue;
        if (character_master(ch) == c) {
            counts[SUBORDINATES_ALL] += 1;
            if (character_direct_superior(ch) == 0) counts[SUBORDINATES_DIRECT] += 1;
        }
        // Kept outside the master test because a lent vassal has the host as master. With 12 lent
        // by 5 to 30, he adds to the total of 30 but not to its direct count, and to the lent
        // count of 5.
        if (character_direct_superior(ch) == c) counts[SUBORDINATES_LENT] += 1;
    }
}

// The role of giver depends on the kind: the lender for dispatch and recall, the present host for
// return, the recommending lord for recommend, and the petitioner himself for petition. Each
// refusal returns before set_character_superiors, so the links and the command chain stay
// untouched.
void apply_aide_order(int host, int giver, int s, int kind, int requested) {
    if (!is_character_id(giver) || !is_character_id(s)) return;
    CharacterRecord& sub = g_characters[s];
    const char* gn = command_name(giver);
    const char* sn = command_name(s);
    switch (kind) {
        case AIDE_ORDER_DISPATCH: {
            if (!is_character_id(host)) return;
            const char* hn = command_name(host);
            // Only an unrequested dispatch asks the player when he is the one being sent. A player
            // who receives the aide is just told, and a requested dispatch only writes log lines.
            if (requested == 0) {
                if (giver == g_player)
                    log_line(LOG_KIND_EVENT, "%sを%sの元へ与力として派遣しました。", sn, hn);
                if (s == g_player) {
                    notice("%s様から伝令です「与力として%sの元で働くように。」…との事です。", gn, hn);
                    if (player_accepts(giver) == 0) return;
                    log_line(LOG_KIND_DUTY, "%sの与力になりました。", hn);
                }
                if (host == g_player) {
                    play_se(SE_GOVERNMENT, SE_MODE_NORMAL);
                    log_line(LOG_KIND_DUTY, "%s様から伝令です「与力として%sを派遣する。」…との事です。", gn,
                             sn);
                }
            } else {
                if (host == g_player) log_line(LOG_KIND_DUTY, "%sが与力になりました。", sn);
                if (s == g_player) log_line(LOG_KIND_DUTY, "%sの与力になりました。", hn);
            }
            // The host becomes master and the giver is kept as lender; recall and return later
            // depend on that second link.
            set_character_superiors(sub, host, giver);
            note_superiors_changed();
            break;
        }
        case AIDE_ORDER_RECALL: {
            // Read before the links change, since afterwards the former host could no longer be
            // found.
            const int old_host = character_master(sub);
            if (giver == g_player) log_line(LOG_KIND_EVENT, "%sを直臣に戻しました。", sn);
            if (s == g_player) {
                if (requested == 0) {
                    notice("%s様から伝令です「与力先から帰還し我が元で働くように。」…とのことです。", gn);
                    if (player_accepts(giver) == 0) return;
                }
                log_line(LOG_KIND_DUTY, "%sの直臣に戻りました。", gn);
            }
            // A player who hosts the aide can also refuse and keep him. The second test stops a
            // recalled player from being asked twice.
            if (old_host == g_player && s != g_player) {
                notice("%s様から伝令です「与力の%sを我が元へ帰還させよ。」…との事です。", gn, sn);
                if (player_accepts(giver) == 0) return;
                log_line(LOG_KIND_DUTY, "%sは与力元へ帰還しました。", sn);
            }
            set_character_superiors(sub, giver, 0);
            note_superiors_changed();
            break;
        }
        case AIDE_ORDER_RETURN: {
            const int lender = character_direct_superior(sub);
            // Without a lender the subordinate is not on loan, so there is nobody to return him
            // to.
            if (!is_character_id(lender)) return;
            if (giver == g_player) log_line(LOG_KIND_EVENT, "%sを与力元へ返還しました。", sn);
            if (s == g_player) {
                notice(
                    "%s様から伝令です「今までご苦労だった、これからは与力元で力を尽くすがいい。」…とのことで"
                    "す。",
                    gn);
                if (player_accepts(giver) == 0) return;
                log_line(LOG_KIND_DUTY, "%sの直臣に戻りました。", command_name(lender));
            }
            if (lender == g_player) {
                play_se(SE_GOVERNMENT, SE_MODE_NORMAL);
                log_line(LOG_KIND_DUTY, "%sが与力先より返還されました。", sn);
            }
            set_character_superiors(sub, lender, 0);
            note_superiors_changed();
            break;
        }
        case AIDE_ORDER_RECOMMEND: {
            const CharacterRecord& g = g_characters[giver];
            // A lent giver recommends to his lender and not to his host: if 30 is lent by 5 to 40,
            // the target is 5.
            const int target =
                character_direct_superior(g) != 0 ? character_direct_superior(g) : character_master(g);
            // With neither lender nor master there is nobody to recommend to.
            if (!is_character_id(target)) return;
            const char* tn = command_name(target);
            if (giver == g_player) log_line(LOG_KIND_EVENT, "%sを%sの直臣として推挙しました。", sn, tn);
            if (s == g_player) {
                notice("%s様から伝令です「お前を我が君の直臣として推挙したい。」…とのことです。", gn);
                // This is a plain yes or no, so declining sets a countdown but costs no affinity
                // or merit, unlike refusing an order through player_accepts.
                if (player_yes_no("この推薦を受けますか？", 0) != 1) {
                    set_cooldown_digit(COOLDOWN_POST_ORDER, 3);
                    return;
                }
                log_line(LOG_KIND_DUTY, "%sの直臣になりました。", tn);
            }
            if (target == g_player) {
                notice("%s殿が%sを直臣として推挙したいとの事です。", gn, sn);
                if (player_yes_no("この推薦を受けますか？", 0) != 1) {
                    set_cooldown_digit(COOLDOWN_VASSAL, 3);
                    return;
                }
                log_line(LOG_KIND_DUTY, "%sが直臣になりました。", sn);
            }
            set_character_superiors(sub, target, 0);
            note_superiors_changed();
            break;
        }
        // The direction is reversed: s is the lord being asked and giver becomes his vassal, so
        // the record changed below is the giver's and not sub.
        case AIDE_ORDER_PETITION: {
            if (giver == g_player) log_line(LOG_KIND_DUTY, "%sの直臣になりました。", sn);
            if (s == g_player) {
                notice("%sより「ぜひとも貴方様の直臣にして頂きたい！」…と手紙が届きました。", gn);
                if (player_yes_no("願いを聞き入れますか？", 0) != 1) {
                    set_cooldown_digit(COOLDOWN_VASSAL, 3);
                    change_affinity(-30, s, giver, 0, 999);
                    return;
                }
                log_line(LOG_KIND_DUTY, "%sが直臣になりました。", gn);
            }
            set_character_superiors(g_characters[giver], s, 0);
            note_superiors_changed();
            break;
        }
        default: return;
    }
    // Reached only after a branch has rewritten the links; refusals, invalid ids and unknown kinds
    // have returned by now.
    rebuild_command_chain();
}
