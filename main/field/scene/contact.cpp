/*
 * Decides what the action key does for the player: talk, attack, join a battle, use an object or
 * gather. act_ahead is the entry point; on the march it offers nearby parties and places for
 * attack or reinforcement, otherwise it tries the people ahead, then the object there, then the
 * cell beyond a counter or resident, and last a resource point. list_contacts finds the party
 * leaders for both cases, and confirm_attack_or_join asks the question and starts the fight. A
 * return of 1 from the talk and confirm functions means the press has been dealt with, and
 * g_characters[g_player].act_lock keeps a second press out meanwhile.
 */
#include "field/scene/contact.h"

#include <cstring>

#include "battle/battle_setup.h"
#include "battle/unseen_battles.h"
#include "campaigns/attacks.h"
#include "campaigns/diplomacy.h"
#include "field/model/forces.h"
#include "field/model/location.h"
#include "field/model/place_hierarchy.h"
#include "field/scene/entering.h"
#include "field/scene/field_menus.h"
#include "field/scene/map_objects.h"
#include "government/domain_menu.h"
#include "items/production.h"
#include "items/storage_screens.h"
#include "items/workshop.h"
#include "kit.h"
#include "shell/boxes.h"
#include "shell/text_buffers.h"
#include "shell/frame.h"
#include "shell/input.h"
#include "shell/menus.h"
#include "shell/run_state.h"
#include "shell/sound_effects.h"
#include "state/battle.h"
#include "state/characters.h"
#include "state/digits.h"
#include "state/field.h"
#include "state/government.h"
#include "state/map_objects.h"
#include "talk/doors.h"
#include "talk/gathering.h"
#include "talk/inns.h"
#include "talk/mock_battles.h"
#include "talk/talk_menu.h"

namespace {

// A player with this job may also attack neutral parties and places; others are offered hostile
// ones, or places without a ruler.
constexpr int MONARCH_JOB = 19;
constexpr int COUNTER_TERRAIN = 16;
constexpr int GATE_SUBTYPE = 7;
constexpr int ENCOUNTER_TYPE_WAR = 3;
constexpr int WAR_BATTLE_EVENT = 14;

bool is_held_in_battle(const CharacterRecord& ch) { return character_battle_hold(ch) > 0; }
// battle_join packs the battle row and the side code into separate digit groups. Neither is
// checked here, so the row must pass valid_battle_row before it indexes g_battles.
int battle_row_of(const CharacterRecord& ch) { return millions_part(ch.battle_join); }
int side_code_of(const CharacterRecord& ch) { return thousands_group(ch.battle_join); }

bool valid_battle_row(int row) { return row >= 1 && row < BATTLE_ROWS; }
bool valid_side_row(int row) { return row >= 1 && row < BATTLE_SIDE_ROWS; }

// The side rows of a fighter's battle: its own and the opposing one (0 when unknown).
void fighter_sides(const CharacterRecord& ch, int& own, int& opposing) {
    // Side code 0 means side0 and any other value side1. With side0 = 5, side1 = 9 and code 1, own
    // becomes 9 and opposing 5. Each is checked separately, so one side may be known while the
    // other is 0.
    own = opposing = 0;
    const int battle = battle_row_of(ch);
    if (!valid_battle_row(battle)) return;
    const BattleRecord& b = g_battles[battle];
    own = side_code_of(ch) == 0 ? b.side0 : b.side1;
    opposing = side_code_of(ch) == 0 ? b.side1 : b.side0;
    if (!valid_side_row(own)) own = 0;
    if (!valid_side_row(opposing)) opposing = 0;
}

bool is_listable(const CharacterRecord& ch) {
    return ch.state >= 1 && ch.state <= 98 && ch.state != CHARACTER_STATE_AT_WORK;
}

bool is_friend_stance(int stance) { return stance == STANCE_FRIENDLY || stance == STANCE_ALLIED; }

void play_confirm() { play_se(SE_CONFIRM, SE_MODE_NORMAL); }

// The cell next to cell in a facing (0 up, 1 down, 2 left, 3 right); -1 when off the map.
int cell_toward(int cell, int kind, int facing) {
    const int width = map_width(kind);
    if (width == 0) return -1;
    int next = cell;
    // Cells are numbered row by row, so a vertical step is one map width: on a map 20 wide, cell
    // 45 leads to 25 going up and 65 going down. A facing outside 0 to 2 counts as right.
    switch (facing) {
        case 0: next -= width; break;
        case 1: next += width; break;
        case 2: next -= 1; break;
        default: next += 1; break;
    }
    return check_cell_index(next, kind);
}

bool has_resource_point(int map, int kind, int cell) {
    const MapCell* c = find_map_cell(map, kind, cell);
    return c != nullptr && thousands_group(c->resource_point) > 0;
}

// Shows a contact chosen in a menu or found alone: the talk menu for a leader at rest,
// the fight or reinforcement question otherwise. 1 when something was done.
int contact_leader(int leader, int player) {
    // The talk branch reports 1 whatever is said there. The other branch passes on the answer to
    // the question, so a refusal gives 0.
    const CharacterRecord& ch = g_characters[leader];
    if (ch.march_state == 0) {
        show_talk_menu(ch.map_object);
        return 1;
    }
    return confirm_attack_or_join(leader, player);
}

// Names of the listed contacts (characters, or places as row + 5000) as menu entries.
int fill_contact_names(const int* list, char (*names)[MENU_NAME_BYTES]) {
    int count = 0;
    // A full list has no closing 0, so the size is tested as well as the id.
    for (int k = 0; k < CONTACT_LIST_SIZE && list[k] != 0; ++k) {
        const int id = list[k];
        // An id that fits neither range keeps an empty name but still takes a row. Menu row k must
        // stay in line with list[k], because callers turn the choice back into a contact with
        // list[chosen - 1].
        const char* name = "";
        if (id > CONTACT_PLACE_BASE && id - CONTACT_PLACE_BASE <= AREA_PLACE_LAST)
            name = g_place_names[id - CONTACT_PLACE_BASE];
        else if (is_character_id(id))
            name = g_character_names[id];
        copy_text_bounded(names[k], MENU_NAME_BYTES, name, MENU_NAME_BYTES);
        ++count;
    }
    return count;
}

// The castle or town the player's world cell links to, offered for attack; 0 when none.
int attackable_place_at(int player) {
    const CharacterRecord& p = g_characters[player];
    // A location within WORLD_MAP_CELLS is itself the index of the world cell; other values lie on
    // other maps and have no attackable place.
    if (p.location < 0 || p.location >= WORLD_MAP_CELLS) return 0;
    const int link = g_world_cells[p.location].link;
    if (link < 1000000) return 0;
    const int place = get_location_place(link);
    if (place < 1 || place > AREA_PLACE_LAST) return 0;
    const PlaceRecord& row = g_area_places[place];
    if (row.kind != PLACE_KIND_CASTLE && row.kind != PLACE_KIND_TOWN) return 0;
    if (g_place_economy[place].under_siege == 1) return 0;
    // Without a ruler there is no stance to respect, so the place is offered to anyone.
    if (!is_character_id(row.ruler)) return place;
    const int stance = get_character_stance(row.ruler, player);
    if (stance == STANCE_HOSTILE) return place;
    // Friendly rulers are never offered. For the monarch job this lets through neutral and also
    // allied ones; confirm_attack_or_join then warns that the alliance will be broken.
    if (stance != STANCE_FRIENDLY && character_job(p) == MONARCH_JOB) return place;
    return 0;
}

void run_march_menu(int player) {
    const CharacterRecord& p = g_characters[player];
    if (millions_part(p.busy_countdown) > 0) return;
    int list[CONTACT_LIST_SIZE];
    // The cell argument is 0 because mode 1 goes by distance and does not look at it.
    list_contacts(player, 0, list, 1);
    int map = 0, kind = 0, cell = 0;
    decode_location(p.location, map, kind, cell);
    if (kind != MAP_KIND_WORLD) return;
    int count = 0;
    while (count < CONTACT_LIST_SIZE && list[count] != 0) ++count;
    // The place is added only while two slots are free, so the last slot stays 0 and the list
    // keeps its end mark.
    if (count < CONTACT_LIST_SIZE - 1) {
        const int place = attackable_place_at(player);
        if (place > 0) list[count++] = place + CONTACT_PLACE_BASE;
    }
    if (count == 0) return;
    static char names[CONTACT_LIST_SIZE][MENU_NAME_BYTES];
    fill_contact_names(list, names);
    play_confirm();
    int cursor = 0;
    // Refusing a question brings the menu back with the cursor where it was, so another target can
    // be picked. Cancelling the menu or accepting a fight leaves the loop.
    while (g_quit_requested == 0 && g_close_menus == 0) {
        int x = 0, y = 0;
        get_popup_position(&x, &y);
        const int chosen = choose_from_menu("攻撃or加勢", names, nullptr, count, x, y, &cursor);
        if (chosen <= 0) return;
        if (confirm_attack_or_join(list[chosen - 1], player) == 1 || g_quit_requested != 0) return;
        wrapper_pause();
    }
}

}  // namespace

// Tells list_contacts whether to withhold a fighter from the player: 1 means joining him is ruled
// out, either because he leads neither side or because a friend or ally of the character stands
// against him. A fighter who is not in battle gives 0.
int is_friend_on_opposing_side(int fighter, int character) {
    if (!is_character_id(fighter)) return 0;
    const CharacterRecord& f = g_characters[fighter];
    if (!is_held_in_battle(f)) return 0;
    int own = 0, opposing = 0;
    fighter_sides(f, own, opposing);
    // Slot 0 of a side holds its leader. Since anyone else returns 1 just below, a battle is
    // offered through its leaders and not once for each party in it.
    const bool leads_own = own > 0 && g_battle_sides[own].slots[0].character == fighter;
    const bool leads_opposing = opposing > 0 && g_battle_sides[opposing].slots[0].character == fighter;
    if (!leads_own && !leads_opposing) return 1;
    if (opposing > 0) {
        for (int slot = 0; slot <= 24; ++slot) {
            const int unit = g_battle_sides[opposing].slots[slot].character;
            if (is_character_id(unit) && is_friend_stance(get_character_stance(unit, character))) return 1;
        }
    }
    // The slots may not name everyone involved, so a second pass goes through the characters whose
    // own battle_join gives this battle and the opposing side.
    const int battle = battle_row_of(f);
    // A fighter with side code 1 faces code 0, so this is true and the loop keeps the characters
    // whose code is 0. With fighter code 0 it keeps the non-zero ones.
    const bool opposing_is_first = side_code_of(f) != 0;
    for (int c = 1; c <= CHARACTER_LAST; ++c) {
        const CharacterRecord& other = g_characters[c];
        if (other.state < 1 || other.state > 98 || !is_held_in_battle(other)) continue;
        if (battle_row_of(other) != battle) continue;
        if ((side_code_of(other) == 0) != opposing_is_first) continue;
        if (is_friend_stance(get_character_stance(c, character))) return 1;
    }
    return 0;
}

void list_contacts(int character, int cell, int* list, int mode) {
    // Clearing first gives an empty list for an invalid character and an end mark after the
    // contacts found, unless they fill all CONTACT_LIST_SIZE slots.
    for (int k = 0; k < CONTACT_LIST_SIZE; ++k) list[k] = 0;
    if (!is_character_id(character)) return;
    const CharacterRecord& c = g_characters[character];
    int map = 0, kind = 0, own_cell = 0;
    decode_location(c.location, map, kind, own_cell);
    const int given = make_location(kind, cell, map);
    const bool monarch = character_job(c) == MONARCH_JOB;
    int count = 0;
    for (int i = 1; i <= CHARACTER_LAST && count < CONTACT_LIST_SIZE; ++i) {
        const CharacterRecord& ch = g_characters[i];
        // A party is listed once, through the member whose party field is his own id. The
        // character himself, character 16 and anyone tied to an event are passed over.
        if (!is_listable(ch) || ch.party != i || i == character || i == 16 || ch.event_link != 0) continue;
        const bool fighting = is_held_in_battle(ch);
        if (fighting) {
            const int battle = battle_row_of(ch);
            if (valid_battle_row(battle) && g_battles[battle].kind == BATTLE_KIND_MOCK) continue;
        }
        bool listed = false;
        if (mode == 0) {
            if (is_same_map(ch.location, c.location) == 0) continue;
            // Mode 0 takes people on the given cell and also those sharing the character's own
            // cell. The given cell is combined with the character's map and kind, so it cannot
            // refer to another map.
            if (ch.location != given && ch.location != c.location) continue;
            listed = !fighting || is_friend_on_opposing_side(i, character) == 0;
        } else if (mode == 1) {
            if (character_march_kind(ch) != 1 || ch.location < 0 || ch.location > 999999) continue;
            if (location_distance(ch.location, c.location) > CONTACT_MARCH_REACH) continue;
            const int stance = get_character_stance(i, character);
            // Mode 1 mixes two kinds of contact. Parties not in battle are listed as targets,
            // hostile ones for anyone and neutral ones for a monarch; parties in battle are listed
            // to be joined, so there the hostile ones are left out.
            if (!fighting)
                listed = stance == STANCE_HOSTILE || (stance == STANCE_NEUTRAL && monarch);
            else
                listed = stance != STANCE_HOSTILE && is_friend_on_opposing_side(i, character) == 0;
        }
        if (listed) list[count++] = i;
    }
}

// The target is a character id, or a place row plus CONTACT_PLACE_BASE; for a place the ruler's
// stance decides the question. Returns 1 once a fight or reinforcement has been started, and 0 on
// a refusal, a friendly target or an invalid id.
int confirm_attack_or_join(int target, int player) {
    if (!is_character_id(player)) return 0;
    int place = 0;
    int who = target;
    if (target > CONTACT_PLACE_BASE) {
        place = target - CONTACT_PLACE_BASE;
        if (place > AREA_PLACE_LAST) return 0;
        who = g_area_places[place].ruler;
    } else if (!is_character_id(target)) {
        return 0;
    }
    // A place is always attacked, never joined, even when its ruler is in a battle somewhere.
    const bool joining = place == 0 && is_held_in_battle(g_characters[target]);
    char question[256];
    if (joining) {
        int own = 0, opposing = 0;
        fighter_sides(g_characters[target], own, opposing);
        // The question names the leader of the other side; if that side or its leader is unknown,
        // the name is left blank and the question is still asked.
        const int enemy = opposing > 0 ? g_battle_sides[opposing].slots[0].character : 0;
        concat_string("は", question, g_character_names[target], 256);
        concat_string(is_character_id(enemy) ? g_character_names[enemy] : "", question, question, 256);
        concat_string("と交戦中です、加勢しますか？", question, question, 256);
    } else {
        // An unruled place counts as neutral and so reaches the default case.
        const int stance = is_character_id(who) ? get_character_stance(who, player) : STANCE_NEUTRAL;
        switch (stance) {
            // Friends cannot be attacked: no question is shown and the caller sees the same 0 as
            // for a refusal.
            case STANCE_FRIENDLY: return 0;
            case STANCE_ALLIED:
                copy_text_bounded(question, 256, "相手国との同盟を破棄する事になりますがよろしいですか？");
                break;
            case STANCE_HOSTILE: copy_text_bounded(question, 256, "戦闘を仕掛けますか？"); break;
            default:
                copy_text_bounded(question, 256,
                                  character_row(who).served_place == 0
                                      ? "戦闘を仕掛けますか？"
                                      : "相手の所属勢力と交戦状態になりますがよろしいですか？");
                break;
        }
    }
    if (ask_yes_no(question, 0) != 1) return 0;
    if (place > 0) {
        attack_territory(player, place);
    } else if (joining) {
        join_as_reinforcement(player, target);
    } else {
        // The war is declared on the ruler of the target's force, while the battle is fought with
        // the target himself.
        start_war(player, get_force_ruler(target));
        start_encounter_battle(player, target, ENCOUNTER_TYPE_WAR, WAR_BATTLE_EVENT);
    }
    return 1;
}

int talk_to_people_at(int cell) {
    const int player = g_player;
    int list[CONTACT_LIST_SIZE];
    list_contacts(player, cell, list, 0);
    if (list[0] == 0) return 0;
    // A lone contact is approached without a menu. If its question is refused, the 0 comes back to
    // act_ahead, which goes on to the object and resource checks.
    if (list[1] == 0) return contact_leader(list[0], player);
    static char names[CONTACT_LIST_SIZE][MENU_NAME_BYTES];
    const int count = fill_contact_names(list, names);
    play_confirm();
    int x = 0, y = 0;
    get_popup_position(&x, &y);
    int cursor = 0;
    const int chosen = choose_from_menu("話す", names, nullptr, count, x, y, &cursor);
    // Closing the menu still counts as handled, so the same press does not go on to use an object
    // on that cell. The answer of the chosen contact is ignored for the same result.
    if (chosen <= 0) return 1;
    contact_leader(list[chosen - 1], player);
    return 1;
}

// The order of the checks sets the priority: march menu, people ahead, object ahead, people
// beyond, then gathering. Each talk that reports 1 ends the press, so what comes later is not
// tried.
void act_ahead() {
    if (!is_character_id(g_player)) return;
    CharacterRecord& p = g_characters[g_player];
    if (p.act_lock != 0) return;
    if (!key_pressed(KEYREC_F, PRESS_ONCE) && !pad_pressed(PRESS_ONCE, PAD_B)) return;
    g_mouse_idle = 1;
    if (p.act_lock >= 100 || p.event_link > 0 || millions_part(p.busy_countdown) > 0) return;
    // During a step nothing is done yet. The 101 left in act_lock marks the press, and being
    // non-zero it makes later calls return at the first test until it is cleared.
    if (p.step_cell > 0) {
        p.act_lock = 101;
        return;
    }
    // The lock is taken before menus or talks open. It is put back to 0 below when there is no
    // cell ahead or nothing to gather.
    p.act_lock = 1;
    if (character_march_kind(p) == 1) {
        run_march_menu(g_player);
        return;
    }
    int map = 0, kind = 0, own = 0;
    decode_location(p.location, map, kind, own);
    int facing = 1;
    // The facing is the last digit of the stored value: 12 gives 2, left. Without a map object the
    // player is taken to face down.
    if (p.map_object > 0 && p.map_object < MAP_OBJECT_ROWS)
        facing = map_object_facing(g_map_objects[p.map_object]) % 10;
    const int ahead = cell_toward(own, kind, facing);
    if (ahead < 0) {
        p.act_lock = 0;
        return;
    }
    if (talk_to_people_at(ahead) == 1) return;
    const int object = get_cell_object(map, kind, ahead);
    bool resident = false;
    if (object > 0 && object < MAP_OBJECT_ROWS) {
        // The class is read before the object is used. A resident is handled like a counter
        // afterwards, so someone standing behind one can still be spoken to.
        resident = map_object_class(g_map_objects[object]) == MAP_OBJECT_RESIDENT;
        use_map_object(g_player, object, 0);
    }
    int last = ahead;
    const MapCell* ahead_cell = find_map_cell(map, kind, ahead);
    if ((ahead_cell != nullptr && millions_part(ahead_cell->terrain) == COUNTER_TERRAIN) || resident) {
        const int beyond = cell_toward(ahead, kind, facing);
        if (beyond < 0) return;
        if (talk_to_people_at(beyond) == 1) return;
        // The cell beyond replaces the one ahead as the place to gather from when nobody there
        // answered.
        last = beyond;
    }
    const int leader = is_character_id(p.party) ? p.party : g_player;
    // The player's own cell comes before the one faced. While gathering goes ahead the lock is
    // left set; only when neither cell has a resource point is it released here.
    if (has_resource_point(map, kind, own))
        gather_items(leader, map, own, kind);
    else if (has_resource_point(map, kind, last))
        gather_items(leader, map, last, kind);
    else
        p.act_lock = 0;
}

// The result is more than a yes or no: 0 when nothing was done, 1 or the opened screen's own
// result for fixtures and gates, and the class code for objects that have no action here.
int use_map_object(int character, int object, int preview) {
    if (object < 1 || object >= MAP_OBJECT_ROWS) return 0;
    const MapObjectRecord& o = g_map_objects[object];
    const int object_class = map_object_class(o);
    const int subtype = map_object_subtype(o);
    int map = 0, kind = 0, cell = 0;
    decode_location(o.location, map, kind, cell);
    if (preview == 1) return 0;
    if (is_object_usable(character, object, 0) == 0) return 0;
    if (object_class == MAP_OBJECT_FIXTURE) {
        switch (subtype) {
            case 1:
            case 2:
            case 11:
            case 12: open_locked_door(object, character); return 1;
            case 8:
                play_confirm();
                do_dummy_training();
                return 1;
            case 9: play_confirm(); return show_workshop_menu(0);
            case 10: play_confirm(); return show_workshop_menu(1);
            case 15: open_castle_command_menu(); return 1;
            case 16: open_town_command_menu(); return 1;
            case 17: return run_storage_object_screen(character, object);
            case 18: play_confirm(); return sleep_in_bed(character, object);
            case 19: play_confirm(); return open_production_for_character(3);
            case 20: play_confirm(); return open_production_for_character(2);
            // The object's link tells the menu which shop is meant.
            case 21: return run_shop_management_menu(o.link);
            default:
                if (subtype >= 50 && subtype <= 69) {
                    open_chest(g_player, object);
                    return 1;
                }
                return 0;
        }
    }
    if (object_class == MAP_OBJECT_BLOCKING_FIXTURE && subtype == GATE_SUBTYPE) {
        // A gate leads where the map cell under it links to, not where the object's own record
        // points. Without a positive link there is no destination and the character stays put.
        const MapCell* own = find_map_cell(map, kind, cell);
        if (own == nullptr || own->link <= 0) return 0;
        move_character_to(character, own->link);
        return 1;
    }
    return object_class;
}
