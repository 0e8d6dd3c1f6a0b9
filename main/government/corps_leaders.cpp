/*
 * Carries the office of corps leader from grant to loss, with its effects on affinity, jobs,
 * places and the message log. Callers enter through apply_corps_leader_change, which looks at the
 * character's present job and passes him to appoint, dismiss or resign. A dismissal that is
 * carried out and an accepted resignation both finish in end_dismissal, which runs dissolve_corps;
 * a rebellion or a refused request never gets that far. The helpers index the shared character
 * tables directly, so ids have to be checked before they run.
 */
#include "government/corps_leaders.h"

#include <algorithm>

#include "characters/relations.h"
#include "characters/trait_queries.h"
#include "field/model/place_hierarchy.h"
#include "government/chain_of_command.h"
#include "government/player_questions.h"
#include "shell/message_log.h"
#include "shell/sound_effects.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/government.h"

namespace {

int cha_of(int c) { return is_character_id(c) ? g_character_stats[c].cha : 0; }
bool commanding(int c) { return find_trait(c, TRAIT_COMMANDING) != -1; }

// Shared end of a dismissal and a resignation. In a dismissal the 30 comes on top of the fall
// dismiss has already taken.
void end_dismissal(int giver, int leader) {
    change_affinity(-30, giver, leader, 0, 999);
    dissolve_corps(giver, leader);
}

void appoint(int giver, int character, int kind) {
    add_affinity(giver, character, calc_appointment_affinity(giver, character));
    set_character_job(g_characters[character], JOB_CORPS_LEADER);
    char line[128];
    if (giver == g_player) {
        compose_message(line, "%sを軍団長に任命しました。", command_name(character));
        add_log_message(LOG_KIND_EVENT, line);
    }
    if (character == g_player) {
        if (kind == CORPS_CHANGE_ORDER) {
            play_se(SE_GOVERNMENT, SE_MODE_NORMAL);
            compose_message(
                line, "%s様より伝令です「軍団長に任命する、今後も一層の活躍を期待している。」…との事です。",
                command_name(giver));
            add_log_message(LOG_KIND_DUTY, line);
        } else {
            play_se(SE_LEARNED, SE_MODE_NORMAL);
            add_log_message(LOG_KIND_GAIN, "軍団長に任命されました");
        }
    }
}

void dismiss(int giver, int leader) {
    // Taken before the leader answers, so the fall stands even when he then rebels.
    change_affinity(-calc_dismissal_fall(giver, leader, 100), giver, leader, 0, 650);
    char line[128];
    if (leader == g_player) {
        play_se(SE_GOVERNMENT, SE_MODE_NORMAL);
        compose_message(line,
                        "%s様より伝令です「お前に軍団長の職は務まらぬようなので解任する。」…との事です。"
                        "解任命令を受けますか？",
                        command_name(giver));
        // Refusing alone does not save the post: the dismissal is dropped only when the player
        // also chooses rebellion, otherwise it goes on below.
        if (player_yes_no(line, 1) != 1 && ask_player_rebellion() == 1) return;
        play_se(SE_DEAL_DONE, SE_MODE_NORMAL);
        add_log_message(LOG_KIND_FAILURE, "軍団長を解任されました。");
        end_dismissal(giver, leader);
        return;
    }
    if (check_vassal_defies(leader, DEFY_THRESHOLD) == 1) {
        play_se(SE_DEAL_DONE, SE_MODE_NORMAL);
        compose_message(line, "%sは命令に背きました！", command_name(leader));
        add_log_message(LOG_KIND_FAILURE, line);
        declare_independence(leader);
        return;
    }
    if (giver == g_player) {
        compose_message(line, "%sを軍団長の職から解任しました。", command_name(leader));
        add_log_message(LOG_KIND_EVENT, line);
    }
    end_dismissal(giver, leader);
}

void resign(int giver, int leader) {
    if (giver == g_player) {
        play_se(SE_GOVERNMENT, SE_MODE_NORMAL);
        char line[128];
        compose_message(line, "%sが軍団長の職を辞任したいと申し出てきました。　要求を聞き入れますか？",
                        command_name(leader));
        // Only a player as giver is asked. A no keeps the leader in his post and costs 100
        // affinity; other givers accept at once.
        if (player_yes_no(line, 0) != 1) {
            change_affinity(-100, leader, giver, 0, 999);
            return;
        }
    }
    if (leader == g_player) add_log_message(LOG_KIND_EVENT, "軍団長の職を辞任しました。");
    end_dismissal(giver, leader);
}

}  // namespace

int calc_appointment_affinity(int giver, int character) {
    const int bonus = cha_of(giver) + (commanding(giver) ? 25 : 15);
    // Integer arithmetic: Cha 80 without the trait gives 95, and a karma part of 20 makes that 95
    // * 70 / 100 = 66.
    return std::max(10, bonus * (millions_part(g_characters[character].personality) + 50) / 100);
}

int calc_dismissal_fall(int giver, int character, int base) {
    int d = base - cha_of(giver);
    if (commanding(giver)) d -= 10;
    // d may fall below zero, as with base 50 and Cha 80; the floor of 10 still makes it a loss.
    return std::max(10, d * (millions_part(g_characters[character].personality) + 100) / 100);
}

int is_corps_leader_candidate(int giver, int i) {
    if (!is_character_id(i) || i == OFFICER_STAND_IN_ID) return 0;
    const CharacterRecord& ch = g_characters[i];
    if (ch.state <= 0 || g_character_stats[i].current_hp <= 0) return 0;
    if (ch.kind == CHARACTER_KIND_TEMPLATE || ch.kind == CHARACTER_KIND_TEMPORARY) return 0;
    if (character_master(ch) != giver) return 0;
    const int job = character_job(ch);
    return job == JOB_LORD || job == JOB_CASTLE_LORD || job == JOB_CORPS_LEADER ? 1 : 0;
}

void apply_corps_leader_change(int giver, int character, int kind) {
    if (!is_character_id(giver) || !is_character_id(character)) return;
    if (character_job(g_characters[character]) != JOB_CORPS_LEADER)
        appoint(giver, character, kind);
    else if (kind == CORPS_CHANGE_ORDER)
        dismiss(giver, character);
    else
        resign(giver, character);
}

void dissolve_corps(int giver, int former_leader) {
    if (!is_character_id(giver) || !is_character_id(former_leader)) return;
    // The seat is the place of the former leader's home. The loop passes over it, so he remains
    // its lord if he was.
    const int seat = get_location_place(g_characters[former_leader].home);
    for (int p = FIRST_TERRITORY_PLACE; p <= LAST_TERRITORY_PLACE; ++p) {
        PlaceRecord& place = g_area_places[p];
        if (place.ruler != giver || p == seat) continue;
        const int lord = place.lord;
        if (!is_character_id(lord)) continue;
        CharacterRecord& x = g_characters[lord];
        if (lord != former_leader && character_master(x) != former_leader) continue;
        place.lord = giver;
        // Vassals of the former leader lose their lordship here; his own job is settled after the
        // loop, from the kind of his seat.
        if (lord != former_leader)
            set_character_job(x, character_rank(x) >= RANK_KNIGHT ? JOB_OFFICER : JOB_SOLDIER);
    }
    if (seat >= 1 && seat < AREA_PLACE_ROWS) {
        const int kind = g_area_places[seat].kind;
        if (kind == PLACE_KIND_CASTLE) set_character_job(g_characters[former_leader], JOB_LORD);
        if (kind == PLACE_KIND_TOWN) set_character_job(g_characters[former_leader], JOB_CASTLE_LORD);
    }
    // Comes last, when lords and jobs are final and the loop no longer needs the masters that
    // point to the former leader.
    rebuild_command_chain();
}
