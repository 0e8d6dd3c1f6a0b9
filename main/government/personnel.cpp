/*
 * Decides from a character's merit whether his superior may raise or lower him, and carries the
 * change out. check_promotion_due compares merit with two tables indexed by rank; apply_promotion
 * does not repeat that test, so its caller must have decided. Rank and job are packed into larger
 * fields and are rewritten through set_millions_part. The two list predicates pick the player's
 * vassals for the screens.
 */
#include "government/personnel.h"

#include <cstdio>

#include "characters/organisation.h"
#include "characters/relations.h"
#include "characters/trait_queries.h"
#include "field/model/place_hierarchy.h"
#include "field/scene/rest.h"
#include "shell/message_log.h"
#include "shell/sound_effects.h"
#include "shell/vocabulary.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/government.h"
#include "world_ai/idle_destinations.h"

namespace {

constexpr int TRAIT_RENOWNED = 78;
constexpr int OFFICER_RANK = RANK_KNIGHT;

// Promotion thresholds and demotion floors by rank 0 .. 8.
constexpr int PROMOTE_AT[9] = {0, 250, 500, 1000, 2000, 3250, 6000, 9999, 0};
// Each floor lies below the threshold that led to the rank, so a fresh promotion is not at once
// due for demotion: rank 3 is left upward at 1000, and rank 4 is lost only below 700.
constexpr int DEMOTE_BELOW[9] = {0, 0, 200, 350, 700, 1500, 2500, 4500, 7000};

const char* rank_name(int rank) { return rank >= 0 && rank < RANK_NAME_ROWS ? g_rank_names[rank] : ""; }
const char* name_of(int c) { return is_character_id(c) ? g_character_names[c] : ""; }

bool is_present(const CharacterRecord& ch) { return ch.state >= 1 && ch.state <= 98; }

}  // namespace

int promotion_threshold(int rank) { return rank >= 0 && rank <= RANK_DUKE ? PROMOTE_AT[rank] : 0; }
int demotion_floor(int rank) { return rank >= 0 && rank <= RANK_DUKE ? DEMOTE_BELOW[rank] : 0; }

int check_promotion_due(int superior, int character) {
    if (!is_character_id(superior) || !is_character_id(character)) return PROMOTION_NONE;
    const int c = character_rank(g_characters[character]);
    const int a = character_rank(g_characters[superior]);
    const int merit = character_achiev(g_characters[character]);
    // A superior below king needs a gap of at least two ranks: a superior of rank 6 can act on
    // rank 4 but not on rank 5. Kings and above skip this test.
    if (a < RANK_KING && c >= a - 1) return PROMOTION_NONE;
    if (c == RANK_COMMONER || c >= RANK_KING) return PROMOTION_NONE;
    const int at = promotion_threshold(c);
    if (at > 0 && merit >= at) return PROMOTION_DUE;
    if (c >= RANK_CORPORAL && merit < demotion_floor(c)) return DEMOTION_DUE;
    return PROMOTION_NONE;
}

void apply_promotion(int mode, int superior, int character) {
    if (!is_character_id(superior) || !is_character_id(character)) return;
    CharacterRecord& ch = g_characters[character];
    const int old_rank = character_rank(ch);
    const bool renowned = find_trait(superior, TRAIT_RENOWNED) != -1;
    char line[256];
    if (mode == PROMOTE) {
        const int rank = old_rank + 1 > RANK_DUKE ? RANK_DUKE : old_rank + 1;
        ch.rank = set_millions_part(ch.rank, rank);
        // With charisma 60 and a millions part of 50, h is 75 and the gain 75 * 100 / 100 = 75; a
        // renowned superior gains 85. Small results are raised to 10.
        const int h = g_character_stats[superior].cha + (renowned ? 25 : 15);
        int amount = h * (millions_part(ch.personality) + 50) / 100;
        if (amount < 10) amount = 10;
        add_affinity(superior, character, amount);
        // Only a soldier becomes an officer here; a character with another job keeps it at this
        // rank.
        if (rank >= OFFICER_RANK && character_job(ch) == JOB_SOLDIER)
            ch.job = set_millions_part(ch.job, JOB_OFFICER);
        if (superior == g_player) {
            std::snprintf(line, sizeof line, "%.32sは%.32sに昇格しました。", name_of(character),
                          rank_name(rank));
            add_log_message(LOG_KIND_EVENT, line);
        }
        if (character == g_player) {
            play_se(SE_GOVERNMENT, SE_MODE_NORMAL);
            std::snprintf(
                line, sizeof line,
                "%.32s様より伝令です「%.32sに昇格させる、今後も一層の活躍を期待している。」…との事です。",
                name_of(superior), rank_name(rank));
            add_log_message(LOG_KIND_DUTY, line);
            refresh_organisation();
            refresh_object_links();
        }
        return;
    }
    add_affinity(superior, character, renowned ? -20 : -30);
    const int rank = old_rank - 1 < RANK_PRIVATE ? RANK_PRIVATE : old_rank - 1;
    ch.rank = set_millions_part(ch.rank, rank);
    // Mirrors the promotion: an officer who falls below knight is a soldier again.
    if (rank < OFFICER_RANK && character_job(ch) == JOB_OFFICER)
        ch.job = set_millions_part(ch.job, JOB_SOLDIER);
    assign_home(character, get_location_place(ch.home));
    ch.link = choose_idle_destination(character);
    if (character == g_player) {
        play_se(SE_DEAL_DONE, SE_MODE_NORMAL);
        // Names the rank being lost, while the promotion message names the one gained.
        std::snprintf(line, sizeof line,
                      "%.32s様より伝令です「お前に%.32sの任は務まらぬようなので降格する。」…との事です。",
                      name_of(superior), rank_name(old_rank));
        add_log_message(LOG_KIND_FAILURE, line);
    }
}

int is_promotion_listed(int i) {
    if (!is_character_id(i) || i == OFFICER_STAND_IN_ID) return 0;
    const CharacterRecord& ch = g_characters[i];
    if (!is_present(ch) || g_character_stats[i].current_hp < 1 || ch.kind != CHARACTER_KIND_PERSON) return 0;
    // The check on g_player keeps two invalid ids from matching as master and vassal.
    return character_job(ch) != JOB_MONARCH && character_master(ch) == g_player && is_character_id(g_player)
               ? 1
               : 0;
}

int is_cancel_order_listed(int i) {
    if (!is_character_id(i)) return 0;
    const CharacterRecord& ch = g_characters[i];
    if (!is_present(ch) || g_character_stats[i].current_hp < 1) return 0;
    // Wider than the promotion list: monarchs and kinds other than templates and temporaries pass,
    // as long as they hold a task.
    if (ch.kind == CHARACTER_KIND_TEMPLATE || ch.kind == CHARACTER_KIND_TEMPORARY) return 0;
    return character_master(ch) == g_player && is_character_id(g_player) && ch.task > 0 ? 1 : 0;
}
