/*
 * Runs a talk between the player and the character behind a map walker, from the first greeting to
 * the goodbye. show_talk_menu turns the two to face each other, lets pending requests and refusals
 * go first, then loops: build_talk_menu fills the slots that apply, the player picks one and
 * dispatch runs it. A slot number is the contract between those two functions, so an entry and its
 * case must change together. The menu is built anew on each pass because an action may change what
 * is on offer. The small query functions decide opening hours, meals, mercenaries and refusals
 * from the character, place and clock records.
 */
#include "talk/talk_menu.h"

#include <cstdio>
#include <cstring>

#include "battle/party_menu.h"
#include "campaigns/advice.h"
#include "campaigns/diplomacy.h"
#include "campaigns/divisions.h"
#include "campaigns/donations.h"
#include "campaigns/escorts.h"
#include "characters/character_sheet.h"
#include "characters/map_actors.h"
#include "characters/relations.h"
#include "field/model/forces.h"
#include "field/model/passability.h"
#include "field/model/place_hierarchy.h"
#include "field/scene/field_loop.h"
#include "field/scene/field_menus.h"
#include "government/development_orders.h"
#include "government/recruitment.h"
#include "government/rewards.h"
#include "items/ability_transfer.h"
#include "items/enhancement.h"
#include "items/own_items.h"
#include "items/production.h"
#include "items/repair.h"
#include "items/storage_screens.h"
#include "kit.h"
#include "shell/boxes.h"
#include "shell/input.h"
#include "shell/menus.h"
#include "shell/run_state.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/map_objects.h"
#include "state/talk.h"
#include "talk/arts_tuition.h"
#include "talk/conversation.h"
#include "talk/inns.h"
#include "talk/meals.h"
#include "talk/mock_battles.h"
#include "talk/party_invitation.h"
#include "talk/quest_boards.h"
#include "talk/shop_screen.h"
#include "talk/speech_bubbles.h"
#include "talk/talk_requests.h"

namespace {

constexpr int STEP_ASIDE_FRAMES = 30;
constexpr int NOTORIETY_AFFINITY = 750;  // partners this fond of the player talk anyway
constexpr int FRIEND_AFFINITY = 700;
constexpr int DISMISS_BITTER_AFFINITY = 500;

bool is_walker_row(int row) { return row >= 1 && row <= MAP_OBJECT_LAST_ALLOCATED; }

int job_of(int c) { return character_job(g_characters[c]); }
// Subtracts the base of 10000, so an identity of 10021 is staff type 21. The -1 given for persons
// keeps them out of the staff tests below.
bool is_template(int c) { return g_characters[c].kind == CHARACTER_KIND_TEMPLATE; }
// The staff unit type of a template; persons match no staff value.
int unit_type_of(int c) { return is_template(c) ? g_characters[c].identity - 10000 : -1; }
int karma_of(int c) { return millions_part(g_characters[c].personality); }
// Reads one direction of the relation table, the row of the first character; swapping the
// arguments reads a different cell.
int affinity_word(int from, int to) { return relation_affinity(g_relations[from][to]); }

// The building kind of the interior a location lies in, or 0.
int building_kind_at(int code) {
    int map = 0, kind = 0, cell = 0;
    decode_location(code, map, kind, cell);
    return kind == MAP_KIND_INTERIOR ? interior_row(map).building_kind : 0;
}

// The ruler of the top place holding a location, or 0.
int place_ruler_at(int code) { return area_place_row(get_location_place(code)).ruler; }

// The ruler must be above 0, otherwise two characters without a force would count as being in the
// same one.
bool same_force(int a, int b) {
    const int ra = get_force_ruler(a);
    return ra > 0 && ra == get_force_ruler(b);
}

// A task number out of range gives kind 0, so callers can compare kinds without checking the
// number themselves.
int task_kind_of(int c) {
    const int task = g_characters[c].task;
    return task >= 1 && task <= TASK_LAST ? task_kind(g_tasks[task]) : 0;
}

// 1 when the player leads his own party.
bool leads_own_party(int player) {
    const int leader = g_characters[player].party;
    return is_character_id(leader) && g_parties[leader].members[0] == player;
}

// A slot named "0" is empty. Text longer than the slot is cut off by snprintf instead of running
// into the next one.
void set_entry(TalkMenuEntries& menu, int slot, const char* name, const char* help) {
    std::snprintf(menu.names[slot], sizeof menu.names[slot], "%s", name);
    std::snprintf(menu.help[slot], sizeof menu.help[slot], "%s", help);
}

// The category of the production screen by the maker's job.
int production_category(int job) {
    switch (job) {
        case JOB_ARMS_SMITH: return 1;
        case JOB_APOTHECARY: return 2;
        case JOB_MAGIC_SHOP: return 4;
        default: return 3;
    }
}

// The text "0" goes with a line number here, which selects what is said.
void say(int speaker, int listener, int line) { add_speech_bubble(speaker, listener, "0", 0, line, 0); }

// The partner's goodbye when the player cancels the menu.
void say_goodbye(int player, int partner) {
    int line = LINE_GOODBYE_PLAIN;
    // Coldness is tested before duty, so a shopkeeper who dislikes the player still answers
    // coldly.
    if (get_affinity(player, partner) <= COLD_AFFINITY)
        line = LINE_COLD_REPLY;
    else if (is_keeper_on_duty(player, partner, 0) == 1)
        line = LINE_GOODBYE_KEEPER;
    say(partner, player, line);
}

// Runs the chosen entry; true when the talk ends.
bool dispatch(int slot, int player, int partner, int& items_cursor) {
    const int job = job_of(partner);
    const int unit_type = unit_type_of(partner);
    switch (slot) {
        // Affinity is read after the chat, so a chat that leaves the partner cold closes the menu.
        case 0: chat_with(player, partner, 0); return get_affinity(player, partner) <= COLD_AFFINITY;
        case 1: run_gift_menu(partner); return false;
        case 2: return invite_to_party(partner) == 0;
        case 4: choose_arts_learner(player, partner); return false;
        case 5: do_mock_battle(partner); return false;
        case 6: open_keeper_shop(partner); return false;
        case 7: return stay_at_inn(partner) == 1;
        case 8: show_quest_board(partner); return false;
        case 9: choose_development_work(player, partner, 0); return false;
        case 10: choose_development_work(player, partner, 1); return false;
        case 11: queue_recruitment_visit(0, player, partner); return false;
        case 12: queue_recruitment_visit(1, player, partner); return false;
        case 13: return order_meal(player, partner) == 1;
        case 14: take_lunch_box(player, partner); return false;
        case 15: {
            if (are_division_members_ready(player, 0) == 1) {
                // Slot 15 is filled only for a division leader or member. A leader departs with
                // his own division; for a member, the aux_code of his task names the leader whose
                // division departs.
                const int kind = task_kind_of(player);
                if (kind == TASK_KIND_DIVISION_LEADER) {
                    depart_division(player, -1);
                } else {
                    const int leader = g_tasks[g_characters[player].task].aux_code;
                    if (is_character_id(leader)) depart_division(leader, -1);
                }
                return true;
            }
            const int bubble = add_speech_bubble(partner, player, "0", 0, LINE_DIVISION_NOT_READY, 0);
            wait_for_confirm(speech_bubble_lifetime(bubble), bubble);
            return false;
        }
        case 16: handle_envoy_arrival(player, partner); return false;
        case 17: show_advice_menu(player, partner); return false;
        case 18: show_escort_menu(player, partner); return false;
        case 19:
            if (ask_yes_no("相手を解雇してもよろしいですか？", 0) != 1) return false;
            // The parting words are said before the dismissal is applied. Affinity 499 gives the
            // bitter line and 500 the ordinary one.
            say(partner, player,
                get_affinity(player, partner) < DISMISS_BITTER_AFFINITY ? LINE_DISMISSED_BITTER
                                                                        : LINE_DISMISSED);
            apply_reward_or_dismissal(player, partner, 0, 1);
            return true;
        case 20: donate_gold(1, player, partner); return false;
        case 21: return offer_enlistment(player, partner) == 1;
        case 23: show_production_screen(player, partner, 2, production_category(job)); return false;
        case 24: choose_item_to_enhance(player, partner, 2); return false;
        case 25: show_ability_transfer_screen(player, partner, 1); return false;
        case 26:
            // Staff of type 33 open the repair screen with 1 as the last argument, an arms smith
            // with 0.
            if (unit_type == 33) show_repair_screen(player, partner, 1);
            if (job == JOB_ARMS_SMITH) show_repair_screen(player, partner, 0);
            return false;
        case 27:
            run_warehouse_screen(player, get_location_place(g_characters[partner].location));
            return false;
        // The cursor belongs to show_talk_menu, so the list keeps its position when the player
        // opens it again during the same talk.
        case 28: run_own_items_screen(partner, 0, 0, 0, &items_cursor); return false;
        case 29: show_character_sheet(partner); return false;
        default: return false;  // slots 3 and 22 are never filled
    }
}

void end_talk(int player) {
    g_characters[player].activity = 0;
    g_characters[player].activity_target = 0;
}

}  // namespace

// A shop clerk has no trade of his own: the job, and so the hours, come from the lord of the
// interior he stands in. The place test still uses the clerk's own home. Passing 1 for anywhere
// skips that test and leaves only the hours.
int is_keeper_on_duty(int customer, int keeper, int anywhere) {
    if (!is_character_id(keeper)) return 0;
    const CharacterRecord& k = g_characters[keeper];
    int map = 0, kind = 0, cell = 0, home_map = 0, home_kind = 0, home_cell = 0;
    decode_location(k.location, map, kind, cell);
    decode_location(k.home, home_map, home_kind, home_cell);
    int shop_keeper = keeper;
    if (unit_type_of(keeper) == STAFF_SHOP_CLERK) {
        shop_keeper = kind == MAP_KIND_INTERIOR ? interior_row(map).lord : 0;
        // No trade when the building has no valid lord, or when the customer is that lord and
        // would be buying from himself.
        if (!is_character_id(shop_keeper) || shop_keeper == customer) return 0;
    }
    const int hour = g_clock_hour;
    bool open = false;
    switch (job_of(shop_keeper)) {
        case JOB_ARMS_SMITH:
        case JOB_APOTHECARY:
        case JOB_MAGIC_SHOP:
        // Both limits are included, so with the clock at 19 the shop is still open and at 20 it is
        // closed. Inns and taverns have no closing hour and stop only when the hour falls below 7
        // again.
        case JOB_GENERAL_STORE: open = hour >= 9 && hour <= 19; break;
        case JOB_INN:
        case JOB_TAVERN: open = hour >= 7; break;
        case JOB_TRAINER: open = hour >= 8 && hour <= 19; break;
        default: open = false; break;
    }
    if (!open) return 0;
    // Map and kind must match but the cell may differ, so a keeper can walk about inside his
    // building and still trade.
    if (anywhere != 1 && (kind != home_kind || map != home_map)) return 0;
    return 1;
}

int offers_meals(int character) {
    if (!is_character_id(character)) return 0;
    const CharacterRecord& c = g_characters[character];
    // The full location code must equal the home code, cell included, which is stricter than the
    // test for trading.
    if (c.location != c.home) return 0;
    const int job = job_of(character);
    if (job == JOB_COOK) return 1;
    // Inns and taverns serve from hour 6, one hour before they trade; a cook serves at any hour.
    return (job == JOB_INN || job == JOB_TAVERN) && g_clock_hour >= 6 ? 1 : 0;
}

int can_hire_mercenaries_from(int character) {
    if (!is_character_id(character)) return 0;
    const int job = job_of(character);
    if (job != JOB_INN && job != JOB_TAVERN) return 0;
    // Looks at the building of the character's home, not at where he stands now.
    const int kind = building_kind_at(g_characters[character].home);
    return kind == 6 || kind == 14 ? 1 : 0;
}

// Weighs the player's evil against fame, affinity, rank and office, then lets the partner's karma
// overrule the result. Example: evil 1000, fame 400, affinity 300, both persons, partner's evil 0,
// player an officer of rank 2. That is 1000 - 200 + 200 - 200 - 100 = 700, above the limit of 100.
// A partner with karma 65 then refuses, while one with karma 70 talks.
int shuns_notorious_player(int player, int partner) {
    if (!is_character_id(player) || !is_character_id(partner)) return 0;
    const CharacterRecord& p = g_characters[player];
    const CharacterRecord& q = g_characters[partner];
    const int a = affinity_word(player, partner);
    const int evil = character_evil(p);
    const int fame = character_fame(p);
    const int job = character_job(p);
    if (evil < 100 || a >= NOTORIETY_AFFINITY) return 0;
    const int ruler = get_force_ruler(player);
    if (ruler > 0) {
        // Members of the player's own force do not refuse him, nor do people whose home lies under
        // his ruler when he holds an office from lord to monarch.
        if (ruler == get_force_ruler(partner)) return 0;
        if (job >= JOB_LORD && job <= JOB_MONARCH && place_ruler_at(q.home) == ruler) return 0;
    }
    int s = evil - fame / 2;
    // Affinity counts only between two persons: below 500 it adds to the score and above 500 it
    // lowers it.
    if (p.kind == CHARACTER_KIND_PERSON && q.kind == CHARACTER_KIND_PERSON) s += 500 - a;
    s -= character_evil(q) + character_rank(p) * 100;
    switch (job) {
        case JOB_OFFICER: s -= 100; break;
        case JOB_LORD: s -= 400; break;
        case JOB_CASTLE_LORD: s -= 500; break;
        case JOB_CORPS_LEADER: s -= 750; break;
        case JOB_MONARCH: s -= 1000; break;
        default: break;
    }
    if (s < 100) return 0;
    const int k = karma_of(partner);
    if (k >= 95) return 0;
    // The worse the player, the more karma a partner needs to keep talking: 60 is enough below
    // evil 500, and 90 is needed from 5000 up to 7499. From 7500 on only the 95 tested above
    // helps.
    if ((evil < 500 && k >= 60) || (evil < 1500 && k >= 70) || (evil < 3000 && k >= 80) ||
        (evil < 5000 && k >= 85) || (evil < 7500 && k >= 90))
        return 0;
    return 1;
}

int shuns_enemy_force(int partner, int player) {
    if (!is_character_id(player) || !is_character_id(partner)) return 0;
    if (job_of(partner) == JOB_ADVENTURER) return 0;
    int force = get_force_ruler(partner);
    // A partner without a force is counted with the ruler of his home place, so townspeople also
    // refuse an enemy.
    if (force <= 0) force = place_ruler_at(g_characters[partner].home);
    const int ruler = get_force_ruler(player);
    // Checks the partner's ruler before he is used as an index into the relation table. A player
    // without a force, or on the same side, is not refused.
    if (ruler <= 0 || !is_character_id(force) || force == ruler) return 0;
    if (affinity_word(player, partner) >= NOTORIETY_AFFINITY) return 0;
    return relation_state(g_relations[ruler][force]) == FORCE_STATE_WAR ? 1 : 0;
}

// Does nothing unless both walkers share a cell on an area or interior map. It gives the player a
// route to a free neighbouring cell and runs the field until he has left.
void step_off_partner_cell(int player_walker, int partner_walker) {
    if (!is_walker_row(player_walker) || !is_walker_row(partner_walker)) return;
    const int here = g_map_objects[player_walker].location;
    if (here != g_map_objects[partner_walker].location) return;
    int map = 0, kind = 0, cell = 0;
    decode_location(here, map, kind, cell);
    if (kind != MAP_KIND_AREA && kind != MAP_KIND_INTERIOR) return;
    const int player = g_player;
    if (!is_character_id(player)) return;
    const int width = kind == MAP_KIND_AREA ? AREA_MAP_WIDTH : INTERIOR_MAP_WIDTH;
    const int last = kind == MAP_KIND_AREA ? AREA_MAP_CELLS - 1 : 543;
    // Order of preference: the cell he last left, then above, below, left and right. The first one
    // that is inside the map and not blocked wins.
    const int candidates[5] = {g_character_stats[player].last_left_cell, cell - width, cell + width, cell - 1,
                               cell + 1};
    int target = -1;
    for (int c : candidates) {
        if (c < 0 || c > last || c == cell) continue;
        if (is_cell_blocked(c, 0, map, player, kind) != 0) continue;
        target = c;
        break;
    }
    // Covers both no free cell, where the target is still -1, and cell 0, which is not used as a
    // target.
    if (target <= 0) return;
    set_character_activity(g_characters[player], ACTIVITY_ROUTE);
    g_characters[player].activity_target = target;
    g_lord_menu_open = 1;
    // The field has to run for the walker to move. The limit of 30 frames stops a route that
    // cannot be completed from holding up the talk, and the flag is lowered again on every way out
    // of the loop.
    for (int f = 0; f < STEP_ASIDE_FRAMES && g_quit_requested == 0; ++f) {
        if (g_map_objects[player_walker].location != g_map_objects[partner_walker].location) break;
        run_field_frames(1, 0, 0);
    }
    g_lord_menu_open = 0;
}

void open_keeper_shop(int keeper) {
    // The cash box is the building of the trade: the one the player stands in, else the
    // keeper's own; an area map's number names a place, never a building.
    int map = 0, kind = 0, cell = 0;
    decode_location(g_characters[g_player].location, map, kind, cell);
    if (kind != MAP_KIND_INTERIOR && is_character_id(keeper))
        decode_location(g_characters[keeper].home, map, kind, cell);
    // Tested again after the fallback, because the keeper's home may not be an interior either.
    if (kind != MAP_KIND_INTERIOR || map < 1 || map > INTERIOR_LAST) return;
    show_shop_screen(g_player, keeper, map, 0);
}

void build_talk_menu(int player, int partner, TalkMenuEntries& menu) {
    // Clears the slots first, as the same object is reused on each pass and old entries would
    // otherwise stay. A filled slot must have a case in dispatch.
    for (int s = 0; s < TALK_MENU_SLOTS; ++s) set_entry(menu, s, "0", "0");
    const CharacterRecord& q = g_characters[partner];
    const CharacterRecord& p = g_characters[player];
    const int job = job_of(partner);
    const int unit_type = unit_type_of(partner);
    const bool person = !is_template(partner);
    const bool at_post = is_home_location(partner, q.location) == 1;
    const int place = get_location_place(q.location);
    const PlaceRecord& place_row = area_place_row(place);
    const bool forces_same = same_force(player, partner);
    const int task = task_kind_of(player);

    set_entry(menu, 0, "会話", "会話します");
    if (person) {
        set_entry(menu, 1, "贈り物", "Goldやアイテムを贈ります");
        // Only the leader of a party can invite, and holders of an office from lord to monarch are
        // not asked.
        if (leads_own_party(player) && (job < JOB_LORD || job > JOB_MONARCH))
            set_entry(menu, 2, "ＰＴに誘う", "ＰＴに誘います");
        set_entry(menu, 28, "所持品", "相手の所持品を確認します");
        set_entry(menu, 29, "ステータス", "相手の能力等を確認します");
    }
    if (is_keeper_on_duty(player, partner, 0) == 1) set_entry(menu, 6, "売買", "アイテムの売買を行います。");
    // Being at his post is already checked, so the duty test is called with 1 and adds only the
    // trainer's hours, 8 to 19.
    if (job == JOB_TRAINER && at_post && is_keeper_on_duty(player, partner, 1) == 1) {
        set_entry(menu, 4, "アーツ習得", "アーツを教えてもらいます。");
        set_entry(menu, 5, "模擬戦", "模擬戦を行います");
    }
    const int building = building_kind_at(q.location);
    if ((job == JOB_INN || job == JOB_TAVERN) && (building == 5 || building == 14) && at_post)
        set_entry(menu, 7, "宿泊", "睡眠をとります");
    if (unit_type == STAFF_BOARD_KEEPER) {
        set_entry(menu, 8, "仕事", "受けることの出来る仕事を確認します");
        // Enlisting is offered to a player without a force, and only where the place has both a
        // ruler and a lord.
        if (get_force_ruler(player) == 0 && place_row.ruler > 0 && place_row.lord > 0)
            set_entry(menu, 21, "兵志願", "相手の国に兵士として仕えます");
    }
    if (unit_type == 20 || unit_type == 21) {
        // The two development entries do not exclude each other: slot 9 depends on the place
        // alone, slot 10 also needs an order task of the player.
        if (is_player_place(p.location, 1) == 1) set_entry(menu, 9, "内政", "領地の内政を行います");
        if (task >= TASK_KIND_ORDER_COMMERCE && task <= TASK_KIND_ORDER_REPAIR &&
            is_player_place(p.location, 2) == 1)
            set_entry(menu, 10, "内政", "命令された内政を行います");
    }
    const int invitation = get_invitation_kind(player, partner);
    if (invitation == 1) set_entry(menu, 11, "配下に誘う", "自分の配下になるように説得します");
    if (invitation == 2) set_entry(menu, 12, "自勢力に勧誘する", "所属する勢力に士官するよう説得します");
    if (can_talk_diplomacy(player, partner) == 1) set_entry(menu, 16, "外交", "相手の国と外交を行います");
    if (is_master_or_ruler(player, partner) == 1)
        set_entry(menu, 17, "進言", "上司や君主に方針に対しての進言をします");
    if (offers_meals(partner) == 1) {
        set_entry(menu, 13, "食事がしたい", "食事をします");
        // The lunch box needs the flag to be clear, a partner of the same force, and the player to
        // be in his home place.
        if (g_lunch_box_taken == 0 && forces_same &&
            get_location_place(p.home) == get_location_place(p.location))
            set_entry(menu, 14, "弁当を受け取る", "今日の分の弁当を受け取ります");
    }
    if ((unit_type == 21 || unit_type == 24) &&
        (task == TASK_KIND_DIVISION_LEADER || task == TASK_KIND_DIVISION_MEMBER))
        set_entry(menu, 15, "出陣", "師団長または師団員として出陣します");
    // Escorts and mercenaries share slot 18 and one handler. The mercenary test comes later, so
    // its text wins if both apply.
    if ((unit_type == 21 || unit_type == 24) && forces_same && character_rank(p) >= RANK_KNIGHT &&
        g_followers[player].count < 2)
        set_entry(menu, 18, "護衛兵", "護衛兵を連れて行きます");
    if (can_hire_mercenaries_from(partner) == 1) set_entry(menu, 18, "傭兵", "傭兵を雇います");
    // Exact equality means that the player's number stands in the upper digits and the lower four
    // are 0: for player 12 the value must be 120000.
    if (q.kind == CHARACTER_KIND_PERSON && q.superiors == player * 10000 &&
        (job == JOB_OFFICER || job == JOB_SOLDIER))
        set_entry(menu, 19, "解雇", "相手を解雇します");
    // The place must be above 0, so that a location without a place gives nobody a lord's rights.
    const bool player_is_lord_here = place > 0 && place_row.lord == player;
    if ((unit_type == 19 || unit_type == 21) && player_is_lord_here)
        set_entry(menu, 20, "入金", "所持金を領地に加えます");
    if (at_post) {
        if (job == JOB_ARMS_SMITH || job == JOB_APOTHECARY || job == JOB_MAGIC_SHOP || job == JOB_INN ||
            job == JOB_TAVERN)
            set_entry(menu, 23, "作成", "手持ちの素材とGoldを払いアイテムを製作を依頼します。");
        if (job == JOB_ARMS_SMITH || job == JOB_MAGIC_SHOP)
            set_entry(menu, 24, "装備の強化", "手持ちの素材とGoldを払い装備を強化してもらいます");
        if (job == JOB_MAGIC_SHOP)
            set_entry(menu, 25, "エンチャント", "Goldを払い特殊能力の移植を行ってもらいます。");
        if (job == JOB_ARMS_SMITH)
            set_entry(menu, 26, "装備の修理", "Goldを払い装備の耐久を回復してもらいます");
    }
    // Shares slot 26 with the arms smith; dispatch looks at staff type and job again to choose the
    // right repair screen.
    if (unit_type == 33 && forces_same) set_entry(menu, 26, "装備の修理", "装備の耐久を回復してもらいます");
    if (((unit_type >= 19 && unit_type <= 24) || unit_type == 33) && player_is_lord_here)
        set_entry(menu, 27, "倉庫", "領地の倉庫にあるアイテムを確認します");
}

// The order matters: the player steps aside, the partner is woken and both turn before anything is
// said. Requests come next, then the two refusals, and only then the greeting and the menu.
void show_talk_menu(int walker) {
    if (!is_walker_row(walker)) return;
    const int partner = g_map_objects[walker].link;
    const int player = g_player;
    if (!is_character_id(partner) || !is_character_id(player) || partner == player) return;

    step_off_partner_cell(g_characters[player].map_object, walker);
    CharacterRecord& q = g_characters[partner];
    const int activity = character_activity(q);
    // A partner who is asleep, resting or eating is set to idle first; other activities are left
    // alone.
    if (activity == ACTIVITY_ASLEEP || activity == ACTIVITY_RESTING || activity == ACTIVITY_EATING)
        set_character_activity(q, ACTIVITY_IDLE);
    set_character_facing(FACE_CHARACTER + partner, player);
    set_character_facing(FACE_CHARACTER + player, partner);

    const int requests = run_talk_requests(player, partner);
    // A result of 2 ends the talk here. With 0 a greeting follows; with other results the greeting
    // is skipped but the menu still opens.
    if (requests == 2) return;
    if (shuns_notorious_player(player, partner) == 1) {
        say(partner, player, LINE_SHUNS_NOTORIOUS);
        return;
    }
    if (shuns_enemy_force(partner, player) == 1) {
        say(partner, player, LINE_SHUNS_ENEMY);
        return;
    }
    if (requests == 0) {
        const int affinity = get_affinity(player, partner);
        int line = LINE_GREET_PLAIN;
        // The first match wins: affinity decides before the partner's trade, so a fond shopkeeper
        // greets as a friend.
        if (affinity >= FRIEND_AFFINITY)
            line = LINE_GREET_FRIEND;
        else if (affinity <= COLD_AFFINITY)
            line = LINE_GREET_COLD;
        else if (is_keeper_on_duty(player, partner, 0) == 1)
            line = LINE_GREET_KEEPER;
        else if (is_teacher_on_duty(partner) == 1)
            line = LINE_GREET_TEACHER;
        say(partner, player, line);
    }
    int x = 0, y = 0;
    // The position is taken once, before the loop, so the menu comes back in the same spot after
    // each action.
    get_popup_position(&x, &y);
    if (ProcessMessage() == -1) {
        g_quit_requested = 1;
        end_talk(player);
        return;
    }

    TalkMenuEntries menu;
    // Both cursors live outside the loop, so the selection survives when the menu is built again.
    int cursor = 0;
    int items_cursor = 0;
    for (;;) {
        build_talk_menu(player, partner, menu);
        bool only_chat = true;
        for (int s = 1; s < TALK_MENU_SLOTS; ++s)
            if (std::strcmp(menu.names[s], "0") != 0) only_chat = false;
        // With nothing but slot 0 filled there is no choice to offer, so a chat starts directly
        // and the talk ends after it.
        if (only_chat) {
            chat_with(player, partner, 1);
            break;
        }
        const int chosen = choose_from_menu(g_character_names[partner], menu.names, menu.help,
                                            TALK_MENU_SLOTS, x, y, &cursor);
        // 0 means that nothing was chosen. The goodbye is left out when the game is quitting.
        if (chosen == 0) {
            if (g_quit_requested == 0) say_goodbye(player, partner);
            break;
        }
        // The menu counts from 1 and dispatch from 0, hence the subtraction; a choice of 7 runs
        // slot 6, the shop.
        if (chosen <= TALK_MENU_SLOTS && dispatch(chosen - 1, player, partner, items_cursor)) break;
        // An action may have asked to quit or to close the menus, and this has to be seen before
        // the menu is drawn again.
        if (g_quit_requested != 0 || g_close_menus != 0) break;
        Sleep(30);
        if (ProcessMessage() == -1) {
            g_quit_requested = 1;
            break;
        }
    }
    // Each way out of the loop comes through here, so the player's activity and its target are
    // cleared when the menu ends.
    end_talk(player);
}
