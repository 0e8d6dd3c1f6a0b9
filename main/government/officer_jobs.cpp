/*
 * Runs orders left to an unnamed officer as rows of g_officer_jobs, where kind 0 marks a free row.
 * create_officer_job fills a row and takes one order from the place; run_officer_jobs ages the
 * rows each tick, hands a ripe one to the development, recruitment or diplomacy step, and gives
 * the order back. One character record, OFFICER_STAND_IN_ID, acts for all jobs in turn, so it is
 * pointed at the current giver before a job is worked on. Messages reach the log only when the
 * giver is the player.
 */
#include "government/officer_jobs.h"

#include <algorithm>
#include <iterator>

#include "campaigns/diplomacy.h"
#include "characters/character_tables.h"
#include "field/model/forces.h"
#include "field/model/place_hierarchy.h"
#include "field/model/places.h"
#include "government/development_work.h"
#include "government/recruitment.h"
#include "government/vassals.h"
#include "items/item_ops.h"
#include "kit/kit.h"
#include "shell/message_log.h"
#include "shell/sound_effects.h"
#include "state/characters.h"
#include "state/digits.h"
#include "state/field.h"
#include "state/government.h"
#include "state/items.h"
#include "world_ai/characters_by_map.h"

namespace {

// Accepts 1..8 for development, 15 and 20..29; the gaps 9..14 and 16..19 are rejected.
bool valid_kind(int kind) {
    return (kind >= 1 && kind <= 8) || kind == OFFICER_JOB_RECRUIT ||
           (kind >= OFFICER_JOB_DIPLOMACY_FIRST && kind <= OFFICER_JOB_DIPLOMACY_LAST);
}

// Counts the orders a place has left. The clamp keeps it within 0..5, so giving one back at 5
// changes nothing.
void change_order_count(int place, int delta) {
    const int count = get_place_order_count(place) + delta;
    set_place_order_count(place, std::clamp(count, 0, OFFICER_ORDER_COUNT_MAX));
}

// A negative se logs the text without a sound.
void say(bool player, int se, int colour, const char* text) {
    if (!player) return;
    if (se >= 0) play_se(se, SE_MODE_NORMAL);
    add_log_message(colour, text);
}

bool is_present(int c) {
    return is_character_id(c) && g_characters[c].state >= 1 && g_characters[c].state <= 98;
}

// Needs a valid place, because the place is used before the row is cleared.
void free_job(OfficerJobRecord& job) {
    change_order_count(job.place, 1);
    job.kind = 0;
    job.ticks = 0;
}

// Gold and resources are checked when the job ends, not when it was ordered, so a place that has
// run short meanwhile cancels the work. Kinds 6 to 8 need only the lower sum.
void complete_development(const OfficerJobRecord& job, bool player) {
    const int cost = job.kind >= 6 ? DEVELOPMENT_GOLD_COST_LOW : DEVELOPMENT_GOLD_COST;
    if (g_area_places[job.place].gold < cost) {
        say(player, 96, 1, "士官某は必要なＧｏｌｄが足りないため任務を中止しました。");
        return;
    }
    if (get_place_resource(job.place) < DEVELOPMENT_RESOURCE_COST) {
        say(player, 96, 1, "士官某は必要なＲｅｓが足りないため任務を中止しました。");
        return;
    }
    CharacterRecord& officer = g_characters[OFFICER_STAND_IN_ID];
    set_character_ordered_work(officer, job.kind);
    apply_development_work(OFFICER_STAND_IN_ID);
    // Cleared at once because the next job uses the same officer record.
    set_character_ordered_work(officer, 0);
    say(player, -1, 0, "士官某は内政の任務を終了しました。");
}

void complete_recruitment(const OfficerJobRecord& job, bool player) {
    const int target = job.target;
    // A target erased, gone or already serving the giver meanwhile fails the job.
    const bool still_there = is_present(target) && target != job.giver && target != OFFICER_STAND_IN_ID &&
                             character_master(g_characters[target]) != job.giver;
    if (still_there && GetRand(100) < calc_recruit_chance(OFFICER_STAND_IN_ID, target, 0)) {
        make_vassal(job.giver, target, VASSAL_MODE_RECRUIT);
        say(player, 95, 2, "士官某は登用の任務に成功しました。");
    } else {
        say(player, 96, 1, "士官某は登用の任務に失敗しました。");
    }
}

// Gives a refused gift back to the job's place.
void return_gift(const OfficerJobRecord& job) {
    if (job.gift <= 0) return;
    PlaceRecord& place = g_area_places[job.place];
    if (job.gift < 100000) {
        // The sum is formed in long long and capped: 9999000 + 5000 becomes 9999999.
        place.gold = static_cast<int>(
            std::clamp<long long>(static_cast<long long>(place.gold) + job.gift, 0, 9999999));
        return;
    }
    const int item = job.gift - 100000;
    const CharacterItemsRecord& items = g_character_items[OFFICER_STAND_IN_ID];
    // The officer's own items are searched first, then the shared bag, and where the item turns up
    // decides the move mode. An item in neither is not returned.
    MoveMode mode = MOVE_OWN_TO_PLACE_STORE;
    bool held = std::find(std::begin(items.own), std::end(items.own), item) != std::end(items.own);
    if (!held && std::find(std::begin(items.shared_bag), std::end(items.shared_bag), item) !=
                     std::end(items.shared_bag)) {
        held = true;
        mode = MOVE_BAG_TO_PLACE_STORE;
    }
    if (!held || item <= 0 || item >= ITEM_ROWS) return;
    move_item(job.place, OFFICER_STAND_IN_ID, item, mode);
    g_items[item].container = set_units_pair(g_items[item].container, 0);
}

}  // namespace

int create_officer_job(int giver, int place, int target, int kind, int gift) {
    if (!is_character_id(giver) || place < 1 || place > 599 || !valid_kind(kind)) return 0;
    for (int row = 1; row <= OFFICER_JOB_LAST; ++row) {
        OfficerJobRecord& job = g_officer_jobs[row];
        if (job.kind != 0) continue;
        // Rows are reused, so the leading ints are wiped before the new values go in; ticks must
        // start at 0.
        std::fill_n(reinterpret_cast<int*>(&job), OFFICER_JOB_CLEARED_INTS, 0);
        job.kind = kind;
        job.giver = giver;
        job.place = place;
        job.target = target;
        job.gift = gift;
        // Remembered so that run_officer_jobs can tell when the giver has come under another
        // ruler.
        job.giver_ruler = get_force_ruler(giver);
        change_order_count(place, -1);
        return row;
    }
    return 0;
}

void run_officer_jobs() {
    CharacterRecord& officer = g_characters[OFFICER_STAND_IN_ID];
    for (int row = 1; row <= OFFICER_JOB_LAST; ++row) {
        OfficerJobRecord& job = g_officer_jobs[row];
        if (job.kind <= 0) continue;
        // A row with a giver, place or kind out of range is freed without effect.
        if (!is_character_id(job.giver) || job.place < 1 || job.place > 599 || !valid_kind(job.kind)) {
            job.kind = 0;
            job.ticks = 0;
            // free_job would use the place unchecked, so the order is given back here only when
            // the place is in range.
            if (job.place >= 1 && job.place <= 599) change_order_count(job.place, 1);
            continue;
        }
        const int giver = job.giver;
        const int ruler = get_force_ruler(giver);
        const bool player = giver == g_player;
        // Two ids packed in one number: giver 12 and direct superior 7 give 120007.
        officer.superiors = giver * 10000 + character_direct_superior(officer);
        write_character_location(officer.location, g_characters[giver].home);
        officer.home = g_characters[giver].home;

        // Checked on every tick, not just the last, so a job ends as soon as the giver or the
        // place changes ruler.
        if (ruler != job.giver_ruler || g_area_places[job.place].ruler != ruler) {
            say(player, 96, 1, "命令時と状況が変わったため士官某は任務を中止しました。");
            free_job(job);
            continue;
        }
        // Counts first and compares afterwards, so the job completes on tick number
        // OFFICER_JOB_TICKS.
        if (++job.ticks < OFFICER_JOB_TICKS) continue;
        if (job.kind <= 8)
            complete_development(job, player);
        else if (job.kind == OFFICER_JOB_RECRUIT)
            complete_recruitment(job, player);
        else
            complete_officer_diplomacy(row);
        // Comes after completion, which still reads the row.
        free_job(job);
    }
}

void complete_officer_diplomacy(int row) {
    if (row < 1 || row > OFFICER_JOB_LAST) return;
    const OfficerJobRecord& job = g_officer_jobs[row];
    const int proposal = job.kind - OFFICER_JOB_DIPLOMACY_FIRST;
    if (proposal < 0 || proposal > 9) return;
    const int target = job.target;
    const int envoy_ruler = get_force_ruler(job.giver);
    const bool player = job.giver == g_player;
    // The state is the middle part of the relation cell: 2001500 / 1000 % 1000 is 1.
    const int state = is_character_id(envoy_ruler) && is_character_id(target)
                          ? g_relations[envoy_ruler][target] / 1000 % 1000
                          : 0;
    // Every proposal needs a target who is still a monarch. In addition, 1 fails under alliance or
    // war, 3 needs an alliance, 4 fails under war and 5 needs war.
    bool void_job = !is_character_id(target) || character_job(g_characters[target]) != JOB_MONARCH;
    switch (proposal) {
        case 1: void_job = void_job || state == FORCE_STATE_ALLIED || state == FORCE_STATE_WAR; break;
        case 3: void_job = void_job || state != FORCE_STATE_ALLIED; break;
        case 4: void_job = void_job || state == FORCE_STATE_WAR; break;
        case 5: void_job = void_job || state != FORCE_STATE_WAR; break;
    }
    if (void_job) {
        say(player, 96, 1, "命令時と状況が変わったため士官某は外交を中止しました。");
        // Only proposals 0, 1 and 5 return the gift, here and after a failed roll below. On
        // success it is passed on with the answer instead.
        if (proposal == 0 || proposal == 1 || proposal == 5) return_gift(job);
        return;
    }
    const int chance = calc_diplomacy_chance(OFFICER_STAND_IN_ID, target, job.gift, proposal);
    if (GetRand(100) < chance) {
        answer_diplomacy_proposal(OFFICER_STAND_IN_ID, envoy_ruler, target, proposal, job.gift, 1);
        say(player, 95, 2, "士官某は外交の任務に成功しました。");
        return;
    }
    answer_diplomacy_proposal(OFFICER_STAND_IN_ID, envoy_ruler, target, proposal, job.gift, 0);
    say(player, 96, 1, "士官某は外交の任務に失敗しました。");
    if (proposal == 0 || proposal == 1 || proposal == 5) return_gift(job);
}
