/*
 * Carries out arts on the field, outside battle. use_art_in_field sends area kinds 1 to 8 straight
 * to use_field_art; for other kinds the player picks a party member and use_art_on_target takes
 * over. Both play the sound, call apply_field_art_to_target for each character reached, pay MP, ST
 * and wear once, and then turn to the spoken lines. Each stage looks the art up again by user and
 * slot, and the speech functions stay silent if the slot is no longer filled after the payment. A
 * cool-down kept per character limits how often he speaks.
 */
#include "items/field_arts.h"

#include "battle/art_costs.h"
#include "battle/equipment_wear.h"
#include "battle/party_services.h"
#include "battle/support_arts.h"
#include "characters/character_tables.h"
#include "characters/organisation.h"
#include "field/model/location.h"
#include "field/scene/field_loop.h"
#include "field/scene/field_menus.h"
#include "field/scene/map_effects.h"
#include "items/arts.h"
#include "kit.h"
#include "shell/boxes.h"
#include "shell/text_buffers.h"
#include "shell/input.h"
#include "shell/menus.h"
#include "shell/message_log.h"
#include "shell/sound_effects.h"
#include "speech/address_forms.h"
#include "speech/line_composer.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/items.h"
#include "talk/character_events.h"

namespace {

// Sound effects of the field arts.
constexpr int SE_TORCH = 15;
constexpr int SE_WARD = 1;
constexpr int SE_HEAL = 38;
constexpr int SE_SUPPORT = 31;

// Status counter values of the holy waters.
constexpr int HOLY_WATER_TICKS = 60;
constexpr int SANCTUARY_TICKS = 99;
// Light time of a torch (millions group of CharacterRecord.buffs).
constexpr int TORCH_LIGHT = 399;

// The opening extra cancel inputs of the target menu: SPACE and pad Y.
constexpr int TARGET_MENU_CANCEL_KEY = KEYREC_SPACE;
constexpr int TARGET_MENU_CANCEL_BUTTON = PAD_Y;

// The ten member slots of the user's party (slot 0 the leader); 0 for an empty slot or an
// id outside 1..2999. A user whose leader is no character stands alone.
void party_members(int user, int members[PARTY_SLOTS]) {
    for (int k = 0; k < PARTY_SLOTS; ++k) members[k] = 0;
    const int leader = g_characters[user].party;
    if (!is_character_id(leader)) {
        members[0] = user;
        return;
    }
    for (int k = 0; k < PARTY_SLOTS; ++k) {
        const int m = g_parties[leader].members[k];
        // Gaps are kept, so index k stays party slot k and a menu choice can be mapped straight
        // back to its member.
        members[k] = is_character_id(m) ? m : 0;
    }
}

bool valid_use(int user, int slot) {
    // The order matters: the id and the slot are checked before they index g_arts.
    return is_character_id(user) && slot >= 0 && slot < ART_SLOTS && is_art_filled(g_arts[user][slot]);
}

// Support code 14 in any of the three places makes the art reviving, which lets use_art_in_field
// list members with no HP left.
bool is_reviving(const ArtRecord& art) {
    for (int k = 0; k < 3; ++k)
        if (art_support_code(art, k) == 14) return true;
    return false;
}

// MP and ST of the use, never below 0; then the wear of the item the art uses.
void pay_field_art_costs(int user, int slot) {
    CharacterStatsRecord& s = g_character_stats[user];
    const ArtRecord& art = g_arts[user][slot];
    // The full cost is taken even from a user who has less: 5 MP and a cost of 8 give -3, which
    // becomes 0.
    s.current_mp -= get_art_cost(ART_COST_MP, user, art);
    if (s.current_mp < 0) s.current_mp = 0;
    s.current_st -= get_art_cost(ART_COST_ST, user, art);
    if (s.current_st < 0) s.current_st = 0;
    wear_art_item(user, slot);
}

void set_art_line_cooldown(int character) {
    int& word = g_character_stats[character].countdowns;
    // Replaces only the hundreds pair and keeps the digits around it: 123456 loses 3400, gains
    // 9900 and becomes 129956.
    word = word - word / 100 % 100 * 100 + ART_LINE_COOLDOWN * 100;
}

// The speaker says his own line `line` to the listener on the party panel, when his
// cool-down lets him; the line starts the cool-down again.
void speak_art_line(int speaker, int listener, int line) {
    // Also catches the -1 of get_art_line, so callers can pass its result on unchecked.
    if (!is_character_id(speaker) || line < 0 || line >= CHARACTER_LINE_COUNT) return;
    if (get_art_line_cooldown(speaker) != 0) return;
    char text[CHARACTER_LINE_BYTES];
    copy_text_bounded(text, CHARACTER_LINE_BYTES, g_character_lines[speaker][line], CHARACTER_LINE_BYTES);
    // The face is the single digit at the millions place: 3000000 gives 3.
    int face = g_line_faces[speaker][line] / 1000000 % 10;
    add_speech_bubble(speaker, listener, text, face, -1, 1);
    set_art_line_cooldown(speaker);
}

void log_with_name(int character, const char* suffix) {
    char line[MESSAGE_LOG_BYTES];
    char name[NAME_BYTES];
    copy_text_bounded(name, NAME_BYTES, g_character_names[character], NAME_BYTES);
    concat_string(suffix, line, name, MESSAGE_LOG_BYTES);
    add_log_message(LOG_KIND_EVENT, line);
}

}  // namespace

int get_art_line(int form, int role, int polite) {
    // Healing lines 7..11; support lines 12..16, where the polite pair is 15 (to a
    // superior) and 16 (from a superior), as the line editor names them.
    const bool p = polite == 1;
    if (form == 1) {
        switch (role) {
            case ART_LINE_SELF: return LINE_HEAL_SELF;
            case ART_LINE_TO_TARGET: return p ? LINE_HEAL_SUPERIOR : LINE_HEAL_OTHER;
            case ART_LINE_REPLY: return p ? LINE_HEALED_BY_SUPERIOR : LINE_HEALED;
            default: return -1;
        }
    }
    if (form == 2) {
        switch (role) {
            case ART_LINE_SELF: return LINE_SUPPORT_SELF;
            case ART_LINE_TO_TARGET: return p ? LINE_SUPPORT_SUPERIOR : LINE_SUPPORT_OTHER;
            case ART_LINE_REPLY: return p ? LINE_SUPPORTED_BY_SUPERIOR : LINE_SUPPORTED;
            default: return -1;
        }
    }
    return -1;
}

int get_art_line_cooldown(int character) {
    if (!is_character_row(character)) return 0;
    return g_character_stats[character].countdowns / 100 % 100;
}

int use_art_in_field(int user, int slot) {
    if (!valid_use(user, slot)) return 0;
    const ArtRecord& art = g_arts[user][slot];
    const int area = art_area_kind(art);
    // These kinds settle their own targets, so no menu is needed.
    if (area >= 1 && area <= 8) {
        use_field_art(user, slot);
        return 1;
    }
    int members[PARTY_SLOTS];
    party_members(user, members);
    const bool reviving = is_reviving(art);
    char names[PARTY_SLOTS][MENU_NAME_BYTES];
    for (int k = 0; k < PARTY_SLOTS; ++k) {
        const int m = members[k];
        // A member without HP is shown as "0", like an empty slot, unless the art revives.
        if (m > 0 && (g_character_stats[m].current_hp > 0 || reviving))
            copy_text_bounded(names[k], MENU_NAME_BYTES, g_character_names[m], NAME_BYTES);
        else
            copy_text_bounded(names[k], MENU_NAME_BYTES, "0");
    }
    int x = 0, y = 0;
    get_popup_position(&x, &y);
    g_list_cancel_key = TARGET_MENU_CANCEL_KEY;
    g_list_cancel_button = TARGET_MENU_CANCEL_BUTTON;
    int cursor = 0;
    const int chosen = choose_from_menu("対象選択", names, nullptr, PARTY_SLOTS, x, y, &cursor);
    // Choices count from 1. A cancelled menu or an entry without a member ends here, before any
    // cost is paid.
    if (chosen < 1 || chosen > PARTY_SLOTS || members[chosen - 1] <= 0) return 0;
    use_art_on_target(user, members[chosen - 1], slot);
    return 1;
}

void use_field_art(int user, int slot) {
    if (!valid_use(user, slot)) return;
    const ArtRecord& art = g_arts[user][slot];
    // Only the sounds depend on the player's party; effects and costs below apply to any user.
    if (is_in_player_party(user) == 1) {
        switch (art.art_type) {
            case ART_TYPE_TORCH: play_se(SE_TORCH, SE_MODE_NORMAL); break;
            case ART_TYPE_HOLY_WATER:
            case ART_TYPE_SANCTUARY:
                play_se(SE_WARD, SE_MODE_NORMAL);
                run_field_frames(10, 0, 1);
                break;
            case ART_TYPE_HOLY_WATER_2:
                play_se(SE_HEAL, SE_MODE_NORMAL);
                run_field_frames(10, 0, 1);
                break;
            default:
                if (art_field_visual(art) == 1) play_se_near_player(g_characters[user].location, 1, SE_HEAL);
                if (art_field_visual(art) == 2)
                    play_se_near_player(g_characters[user].location, 1, SE_SUPPORT);
                break;
        }
    }
    const int area = art_area_kind(art);
    int members[PARTY_SLOTS];
    party_members(user, members);
    if (area == 1) {
        apply_field_art_to_target(user, user, slot);
    } else if (area >= 2 && area <= 5) {
        for (int m : members)
            if (m > 0) apply_field_art_to_target(user, m, slot);
    } else if (area >= 6 && area <= 8) {
        // The occupied slots are packed together so that a draw cannot land on a gap. Each hit
        // draws anew: with three members and five hits, one member may be hit several times and
        // another not at all.
        int occupied[PARTY_SLOTS];
        int n = 0;
        for (int m : members)
            if (m > 0) occupied[n++] = m;
        // At most nine hits, whatever a stored record says.
        int hits = art.hits > 9 ? 9 : art.hits;
        for (int h = 0; h < hits && n > 0; ++h) {
            // GetRand includes its upper bound, so n - 1 covers exactly the indices 0..n-1.
            const int pick = n > 1 ? GetRand(n - 1) : 0;
            apply_field_art_to_target(user, occupied[pick < 0 || pick >= n ? 0 : pick], slot);
        }
    }
    // Paid once per use, however many members or hits there were.
    pay_field_art_costs(user, slot);
    say_field_art_lines(user, slot);
}

void use_art_on_target(int user, int target, int slot) {
    if (!valid_use(user, slot) || !is_character_id(target)) return;
    const int visual = art_field_visual(g_arts[user][slot]);
    if (visual == 1 || visual == 2) {
        const int from = is_character_id(g_player) ? g_characters[g_player].location : 0;
        // Volume falls with the distance from the player in steps of 32: distance 96 gives d = 3
        // and volume 80, and from d = 11 on nothing is played.
        const int d = location_distance(from, g_characters[user].location) / 32;
        if (d >= 0 && d < 11)
            play_se_at_volume(SE_MODE_NORMAL, visual == 1 ? SE_HEAL : SE_SUPPORT, (11 - d) * 10);
    }
    apply_field_art_to_target(user, target, slot);
    pay_field_art_costs(user, slot);
    if (is_in_player_party(user) == 1) say_art_lines(slot, user, target);
}

void apply_field_art_to_target(int user, int target, int slot) {
    if (!valid_use(user, slot) || !is_character_id(target)) return;
    const ArtRecord& art = g_arts[user][slot];
    CharacterRecord& u = g_characters[user];
    const int leader = is_character_id(u.party) ? u.party : user;
    switch (art.art_type) {
        case ART_TYPE_TORCH:
            // Only the millions group changes, and on the user rather than the target: 5000123
            // becomes 399000123.
            u.buffs = TORCH_LIGHT * 1000000 + u.buffs % 1000000;
            if (is_in_player_party(user) == 1) log_with_name(user, "は松明を使った");
            return;
        case ART_TYPE_HOLY_WATER:
        case ART_TYPE_HOLY_WATER_2:
            // The status goes to the leader whichever target was passed. A party art therefore
            // sets the same value once per member, and the user == target test below keeps the log
            // to the user's own turn.
            set_character_status(leader, STATUS_ENC, HOLY_WATER_TICKS);
            if (is_in_player_party(user) == 1 && user == target) log_with_name(user, "は聖水を使った");
            return;
        case ART_TYPE_SANCTUARY:
            set_character_status(leader, STATUS_ENC, SANCTUARY_TICKS);
            // Raises the flag that also ends the loop of the item action menu.
            if (is_in_player_party(user) == 1 && user == g_player) g_close_menus = 1;
            return;
        default: break;
    }
    const int item = get_art_item(slot, user);
    int kept[3] = {0, 0, 0};
    int amount = 0;  // the last heal amount
    int level = 0;   // the last status level
    bool healed = false;
    // Sorts the three support codes: 1..4 and 15 need a heal amount, 21..39 a status level, 5..14
    // and 20 neither. Any other code leaves 0 in its place and so drops out of the packed value.
    for (int k = 0; k < 3; ++k) {
        const int c = art_support_code(art, k);
        if ((c >= 1 && c <= 4) || c == 15) {
            amount = get_support_heal_amount(user, target, slot, item);
            healed = true;
            kept[k] = c;
        } else if ((c >= 5 && c <= 14) || c == 20) {
            kept[k] = c;
        } else if (c >= 21 && c <= 39) {
            level = get_support_effect_level(user, target, slot, item, 0, 0);
            kept[k] = c;
        }
    }
    // The level has just two digits in the packed value; 100 would spill over into the third code.
    if (level < 0) level = 0;
    if (level > 99) level = 99;
    // Codes 2, 0 and 21 with level 35 pack to 2002135.
    const int packed = kept[0] * 1000000 + kept[1] * 10000 + kept[2] * 100 + level;
    // Restore codes take the heal amount; levels travel in the packed units pair.
    apply_support_effects(packed, target, user, healed ? amount : level, 1);
}

void say_art_lines(int slot, int user, int target) {
    if (!valid_use(user, slot) || !is_character_id(target)) return;
    const ArtRecord& art = g_arts[user][slot];
    if (art.art_type == ART_TYPE_TORCH) return;
    // Names and address form are set before any line is spoken, and again for each target, since
    // the form of address depends on who is spoken to.
    copy_text_bounded(g_text_slot_m, TEXT_SLOT_BYTES, g_character_names[user], NAME_BYTES);
    make_address_form(user, target);
    copy_text_bounded(g_text_slot_w, TEXT_SLOT_BYTES, g_art_names[user][slot], ART_NAME_BYTES);
    const int form = art_field_visual(art);
    if (form != 1 && form != 2) return;
    const int area = art_area_kind(art);
    const bool party_area = area >= 2 && area <= 5;
    if (user == target) {
        // For a party art the user stays silent here, as say_field_art_lines gives him his one
        // line.
        if (!party_area) speak_art_line(user, target, get_art_line(form, ART_LINE_SELF, 0));
        return;
    }
    if (!party_area)
        speak_art_line(user, target, get_art_line(form, ART_LINE_TO_TARGET, is_polite_to(user, target)));
    // The reply depends on the target's own cool-down, so he can answer even when the user said
    // nothing. Politeness is now judged from the target towards the user.
    speak_art_line(target, user, get_art_line(form, ART_LINE_REPLY, is_polite_to(target, user)));
}

void say_field_art_lines(int user, int slot) {
    if (!valid_use(user, slot)) return;
    const ArtRecord& art = g_arts[user][slot];
    switch (art.art_type) {
        case ART_TYPE_TORCH:
        case ART_TYPE_HOLY_WATER:
        case ART_TYPE_SANCTUARY:
        case ART_TYPE_HOLY_WATER_2: return;
        default: break;
    }
    const int form = art_field_visual(art);
    // The user speaks once, in the plain form and with listener 0. This starts his cool-down, so
    // the calls below add only the other members' replies.
    if (get_art_line_cooldown(user) == 0 && (form == 1 || form == 2))
        speak_art_line(user, 0, form == 1 ? LINE_HEAL_OTHER : LINE_SUPPORT_OTHER);
    int members[PARTY_SLOTS];
    party_members(user, members);
    for (int m : members)
        if (m > 0 && m != user) say_art_lines(slot, user, m);
}
