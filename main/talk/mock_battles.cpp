/*
 * Runs the player's practice fights and his entry into a lord's service. Both fights refuse a
 * party with a fallen member, ask the player, and call the encounter battle, which has ended when
 * the call returns; the clean-up after it relies on that. The trainer's fight costs Gold and
 * alters his status before and after, while the dummy exists only for its one fight. Enlisting
 * goes from the question through a score to enlist_as_soldier, which rewrites job, rank and
 * superior and then has the dependent data rebuilt.
 */
#include "talk/mock_battles.h"

#include <cstdio>
#include <initializer_list>

#include "battle/battle_setup.h"
#include "characters/character_tables.h"
#include "characters/creatures.h"
#include "characters/relations.h"
#include "characters/superiors_index.h"
#include "field/model/forces.h"
#include "field/model/place_hierarchy.h"
#include "government/player_questions.h"
#include "government/vassals.h"
// Only for the text slot "@p" of the trainer's price line; the question goes through
// player_questions.h.
#include "shell/text_slots.h"
#include "shell/message_log.h"
#include "shell/sound_effects.h"
#include "shell/text_buffers.h"
#include "state/characters.h"
#include "state/field.h"
#include "talk/speech_bubbles.h"
#include "talk/tasks.h"

namespace {

constexpr int SE_NOT_ALLOWED = 99;
constexpr int SE_NOT_ENOUGH = 96;
constexpr int SE_ENLISTED = 93;
constexpr int SITUATION_MOCK_PRICE = 3;
constexpr int SITUATION_TRAINER_WON = 20;
constexpr int SITUATION_TRAINER_LOST = 19;
constexpr int SITUATION_ENLIST_YES = 236;
constexpr int SITUATION_ENLIST_NO = 237;
constexpr int HANDICAP_LEVEL_GAP = 10;
constexpr int HANDICAP_WEAK = 5;
constexpr int HANDICAP_GUARD = 60;
constexpr int TRAINER_CLEARED_WORDS = 7;  // counters 0..27
constexpr int MEMBER_CLEARED_WORDS = 6;   // counters 0..23
constexpr int ENLIST_BASE = 2500;

// 1 when some member (slots 0..9) of the player's party cannot fight; logs why.
bool party_has_fallen_member(int player) {
    // Looks at the whole party whoever leads it; a player without a valid leader is checked alone.
    // One fallen member or several give a single message.
    const int leader = g_characters[player].party;
    bool fallen = false;
    if (is_character_id(leader)) {
        for (int s = 0; s < PARTY_SLOTS; ++s) {
            const int m = g_parties[leader].members[s];
            if (is_character_id(m) && g_character_stats[m].current_hp <= 0) fallen = true;
        }
    } else {
        fallen = g_character_stats[player].current_hp <= 0;
    }
    if (fallen) {
        play_se(SE_NOT_ALLOWED, SE_MODE_NORMAL);
        add_log_message(1, "戦闘不能のパーティメンバーがいるので模擬戦はできません。");
    }
    return fallen;
}

void restore(int c) {
    CharacterStatsRecord& st = g_character_stats[c];
    st.current_hp = st.max_hp;
    st.current_mp = st.max_mp;
    st.current_st = st.max_st;
}

}  // namespace

void do_mock_battle(int trainer) {
    const int player = g_player;
    if (!is_character_id(player) || !is_character_id(trainer) || trainer == player) return;
    // Comes before the price and the question, so a refused party pays nothing.
    if (party_has_fallen_member(player)) return;
    // The price line takes its number from this text slot, so the slot is filled before the bubble
    // is made.
    format_number_padded(MOCK_BATTLE_PRICE, g_text_slot_p);
    const int bubble = add_speech_bubble(trainer, player, "0", 0, SITUATION_MOCK_PRICE, 0);
    CharacterRecord& p = g_characters[player];
    if (p.gold < MOCK_BATTLE_PRICE) {
        play_se(SE_NOT_ENOUGH, SE_MODE_NORMAL);
        add_log_message(1, "Goldが足りません");
        return;
    }
    wait_for_confirm(speech_bubble_lifetime(bubble), bubble);
    char question[128];
    std::snprintf(question, sizeof question, "Gold%dを支払いますか?(所持Gold%d)", MOCK_BATTLE_PRICE, p.gold);
    if (player_yes_no(question, 0) != 1) return;

    p.gold -= MOCK_BATTLE_PRICE;
    CharacterRecord& t = g_characters[trainer];
    restore(trainer);
    // More than 10 levels apart: a trainer of level 31 is weakened against a player of level 20,
    // one of level 30 is not. Only the player's own level counts, not his party's.
    if (t.level - p.level > HANDICAP_LEVEL_GAP) {
        for (int slot : {STATUS_STR, STATUS_DEX, STATUS_MAG, STATUS_SILENCE, STATUS_SEAL, STATUS_SPEED})
            set_character_status(t, slot, HANDICAP_WEAK);
    }
    // Set whatever the levels are, so a weakened trainer has these as well.
    for (int slot : {STATUS_VIT, STATUS_PTV, STATUS_REGEN}) set_character_status(t, slot, HANDICAP_GUARD);

    start_encounter_battle(player, trainer, ENCOUNTER_TYPE_MOCK, 1);

    // Takes away the weakening and the guards given above along with what the battle left, so none
    // of it stays on the trainer.
    for (int w = 0; w < TRAINER_CLEARED_WORDS; ++w) t.status[w] = 0;
    // The trainer's HP is the only result read here. It has to be looked at before he is restored,
    // or he would seem to have won every time.
    add_speech_bubble(
        trainer, player, "0", 0,
        g_character_stats[trainer].current_hp > 0 ? SITUATION_TRAINER_WON : SITUATION_TRAINER_LOST, 0);
    restore(trainer);
    const int leader = p.party;
    if (!is_character_id(leader)) return;
    for (int s = 0; s < PARTY_SLOTS; ++s) {
        const int m = g_parties[leader].members[s];
        if (!is_character_id(m)) continue;
        // Only the fallen are lifted, to 1 HP; the others keep the HP the battle left them, and MP
        // and ST are not given back.
        if (g_character_stats[m].current_hp <= 0) g_character_stats[m].current_hp = 1;
        for (int w = 0; w < MEMBER_CLEARED_WORDS; ++w) g_characters[m].status[w] = 0;
    }
}

int do_dummy_training() {
    const int player = g_player;
    if (!is_character_id(player)) return 0;
    if (party_has_fallen_member(player)) return 0;
    if (player_yes_no("人形相手に練習しますか？", 0) != 1) return 0;
    const int dummy = create_character_from_unit_type(TRAINING_DUMMY_UNIT_TYPE, 0);
    // No free row for a dummy: there is nobody to practise against.
    if (!is_character_id(dummy)) return 0;
    // The new character is made the leader of a party of one, in slot 0 with a count of at least
    // 1, so the battle finds an opposing party.
    g_characters[dummy].party = dummy;
    g_parties[dummy].members[0] = dummy;
    if (g_parties[dummy].count < 1) g_parties[dummy].count = 1;
    start_encounter_battle(player, dummy, ENCOUNTER_TYPE_MOCK, 1);
    // Erased whatever the outcome, so repeated practice does not fill the character table.
    erase_character(dummy);
    return 1;
}

// Affinity weighs most: with Fame 400 and Evil 50, an affinity of 500 gives 2500 + 100 - 50 - 2500
// = 50 and is accepted, while 480 gives -50 and is declined. Both ids must be valid, since the
// applicant's row is read unchecked.
int enlistment_score(int applicant, int lord) {
    const CharacterRecord& a = g_characters[applicant];
    return 5 * get_affinity(applicant, lord) + character_fame(a) / 4 - character_evil(a) - ENLIST_BASE;
}

int offer_enlistment(int applicant, int partner) {
    if (!is_character_id(applicant) || !is_character_id(partner)) return 0;
    const int place = get_location_place(g_characters[applicant].location);
    if (place <= 0) return 0;
    const PlaceRecord& q = area_place_row(place);
    // The lord of the place judges the applicant and becomes his superior, while the question
    // names the force of the place's ruler. The two can be different characters.
    const int lord = q.lord;
    if (!is_character_id(lord)) return 0;
    const int force = get_force_ruler(q.ruler);
    char question[128];
    std::snprintf(question, sizeof question, "%sに兵士として仕えますか？",
                  is_character_id(force) ? g_force_names[force] : "");
    if (player_yes_no(question, 0) != 1) return 0;
    const bool accepted = enlistment_score(applicant, lord) >= 0;
    const int bubble = add_speech_bubble(partner, applicant, "0", 0,
                                         accepted ? SITUATION_ENLIST_YES : SITUATION_ENLIST_NO, 0);
    // The answer is shown to its end before anything changes, for a yes as for a no.
    wait_for_confirm(speech_bubble_lifetime(bubble), bubble);
    if (!accepted) return 0;
    enlist_as_soldier(applicant, place);
    return 1;
}

// Makes the change without asking or scoring, and checks its arguments again for callers other
// than offer_enlistment. A place without a valid lord changes nothing.
void enlist_as_soldier(int applicant, int place) {
    if (!is_character_id(applicant) || place <= 0 || !is_area_place_row(place)) return;
    const int lord = area_place_row(place).lord;
    if (!is_character_id(lord)) return;
    CharacterRecord& a = g_characters[applicant];
    // Job and rank keep their kind in the millions, so only that part is replaced: a rank of
    // 3000250 becomes 1000250.
    a.job = JOB_SOLDIER * 1000000 + a.job % 1000000;
    a.rank = 1000000 + a.rank % 1000000;
    // The lord goes in above the lowest four digits, which become 0: lord 123 gives 1230000.
    // Earlier superiors are overwritten, and the superiors index has to be told after the write.
    a.superiors = lord * 10000;
    note_superiors_changed();
    if (applicant == g_player) {
        play_se(SE_ENLISTED, SE_MODE_NORMAL);
        char line[128];
        std::snprintf(line, sizeof line, "%sに仕えました。", g_character_names[lord]);
        add_log_message(2, line);
    }
    run_rebuild_chain(1);
    // Runs after the rebuild, and only when the applicant leads his own party; as a member of
    // another's he leaves that party as it is.
    if (a.party == applicant) expel_foreign_party_members(applicant);
}
