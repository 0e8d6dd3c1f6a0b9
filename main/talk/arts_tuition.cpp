/*
 * Runs paid lessons in arts, from the choice of learner to the handing over of the art.
 * choose_arts_learner settles who learns and calls run_arts_tuition, which builds a menu from the
 * trainer's art slots plus the common arts and loops until an art is learned or the menu is left.
 * The help texts and the final test both take the required value and the fee from
 * check_art_condition, so the figures shown and tested agree. Gold and arts change at the end of a
 * lesson, after its field time has passed.
 */
#include "talk/arts_tuition.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "characters/growth.h"
#include "field/scene/field_loop.h"
#include "field/scene/field_menus.h"
#include "field/scene/passing_time.h"
#include "items/gold_transfer.h"
#include "kit.h"
#include "shell/boxes.h"
#include "shell/input.h"
#include "shell/menus.h"
#include "shell/message_log.h"
#include "shell/run_state.h"
#include "shell/sound_effects.h"
#include "state/characters.h"
#include "state/digits.h"
#include "state/field.h"
#include "state/talk.h"
#include "talk/character_events.h"
#include "talk/speech_bubbles.h"

namespace {

constexpr int SE_TUITION_REFUSED = 96;
constexpr int SITUATION_LESSON_START = 226;
constexpr int SITUATION_LESSON_END = 227;
// Entries 1 .. 8 mirror the trainer's art slots and the common arts sit at 25 .. 27; the rest stay
// as fillers.
constexpr int TUITION_MENU_ENTRIES = 30;
constexpr int COMMON_ART_ENTRY = 25;  // entries 25 .. 27 offer arts 170 .. 172
constexpr int LEARNER_SLOTS_SHOWN = 10;
constexpr int LEARNER_SLOTS_CHOSEN = 6;

// Growth counts in hundredths of a skill level and the division drops the remainder: 1250 gives
// 12, and 1199 still gives 11.
int skill(int c, int s) { return g_character_growth[c][s] / 100; }

int best_skill(int c, std::initializer_list<int> skills) {
    int best = 0;
    for (int s : skills) best = std::max(best, skill(c, s));
    return best;
}

// The learner's value that an art of the kind is compared with; -1 for a kind without one.
int kind_value(int c, int kind) {
    if (kind == 0) return g_characters[c].level;
    if (kind >= 1 && kind <= 8) return skill(c, kind);
    switch (kind) {
        case 14: return skill(c, SKILL_MARTIAL_ARTS);
        case 25: return skill(c, SKILL_DEFENCE);
        // Group kinds take the best single skill, not a sum: skills of 8, 11 and 5 count as 11.
        case 26: return best_skill(c, {1, 2, 3, 4, 5, 7});
        case 27: return best_skill(c, {6, 8});
        case 28: return best_skill(c, {1, 2, 3});
        case 29: return best_skill(c, {1, 2, 3, 4, 5, 6, 7, 8});
        case 36: return best_skill(c, {15, 16, 17, 18, 19, 20});
        default: break;
    }
    if (kind >= 30 && kind <= 35) return skill(c, SKILL_FIRE + kind - 30);
    // -1 lies below even a required value of 0, so an art of an unlisted kind cannot be met
    // through its kind.
    return -1;
}

// The label written before the required number. Its cases follow kind_value, so a kind added to
// one must be added to the other. Kind 0 gives an empty text because build_art_condition_text
// writes "Lv" for it.
const char* kind_text(int kind) {
    static const char* const weapons[] = {"剣Lv", "小剣Lv", "大剣Lv", "槍Lv", "斧Lv", "弓Lv", "杖Lv", "銃Lv"};
    static const char* const magic[] = {"炎術Lv", "水術Lv", "風術Lv", "地術Lv", "光術Lv", "闇術Lv"};
    if (kind >= 1 && kind <= 8) return weapons[kind - 1];
    if (kind >= 30 && kind <= 35) return magic[kind - 30];
    switch (kind) {
        case 14: return "体術Lv";
        case 25: return "防御Lv";
        case 26: return "剣or小剣or大剣or槍or斧or杖Lv";
        case 27: return "弓or銃Lv";
        case 28: return "剣or小剣or大剣Lv";
        case 29: return "いずれかの武器Lv";
        case 36: return "いずれかの術Lv";
        default: return "";
    }
}

// The first byte of a two-byte Shift-JIS character. The parameter is unsigned because a signed
// char would hold these bytes as negative numbers and neither range would match.
bool is_lead_byte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// Appends text to dst (size bytes) up to the last whole character that fits.
void append_whole(char* dst, int size, const char* text) {
    int n = static_cast<int>(std::strlen(dst));
    for (int k = 0; text[k] != '\0';) {
        // A lead byte right before the terminator counts as one byte, so the copy does not step
        // past the end of text.
        const int len = is_lead_byte(static_cast<unsigned char>(text[k])) && text[k + 1] != '\0' ? 2 : 1;
        // One byte is kept for the terminator: with size 128 and 126 bytes used, a two-byte
        // character would need all 128 and ends the copy.
        if (n + len > size - 1) break;
        for (int j = 0; j < len; ++j) dst[n++] = text[k + j];
        k += len;
    }
    dst[n] = '\0';
}

bool is_art_id(int art) { return art >= 1 && art < ART_TYPE_ROWS; }

bool holds_art(int c, int art) {
    for (int s = 0; s < TUITION_ART_SLOTS; ++s)
        if (g_arts[c][s].art_type == art) return true;
    return false;
}

bool is_teachable(const ArtRecord& a) {
    return a.art_type > 0 && a.grade < 10 && ten_thousands_pair(a.item_rule) == 1;
}

int say_and_wait(int speaker, int listener, int situation) {
    // A row outside the table means that no bubble was made; the wait then gets lifetime 0 and row
    // 0 instead of a read beyond g_speech_bubbles.
    const int row = add_speech_bubble(speaker, listener, "0", 0, situation, 0);
    const bool ok = row > 0 && row < SPEECH_BUBBLE_ROWS;
    return wait_for_confirm(ok ? g_speech_bubbles[row].lifetime : 0, ok ? row : 0);
}

}  // namespace

int is_teacher_on_duty(int character) {
    if (!is_character_id(character)) return 0;
    return character_job(g_characters[character]) == JOB_TRAINER && g_clock_hour >= 9 && g_clock_hour <= 18
               ? 1
               : 0;
}

int check_art_condition(int learner, const ArtRecord& art, int* required, int* fee) {
    const int level = art.grade;
    // Grade 2 asks for 10 where the formula would give 8; grade 1 asks for 4 and grade 3 for 12.
    // The fee rises by 1000 a grade, so grade 3 costs 3000.
    int r = level == 2 ? 10 : 4 * level;
    int f = 1000 * level;
    bool eligible = false;
    if (art.art_type >= COMMON_ART_FIRST && art.art_type <= COMMON_ART_LAST) {
        r = 0;
        f = COMMON_ART_FEE;
        eligible = true;
    } else if (is_character_id(learner)) {
        const int v = kind_value(learner, art.weapon_kind);
        eligible = v >= 0 && v >= r;
        // Grade 2 has a second way in: one of the skills 15 .. 20 at 10 or more passes, even when
        // the art's own kind falls short or has no value.
        if (level == 2 && best_skill(learner, {15, 16, 17, 18, 19, 20}) >= r) eligible = true;
    }
    // Written before the gold test, so that a refused caller gets both figures too;
    // run_arts_tuition needs the fee to choose its message. Either pointer may be null.
    if (required != nullptr) *required = r;
    if (fee != nullptr) *fee = f;
    if (!is_character_id(learner) || g_characters[learner].gold < f) return 0;
    return eligible ? 1 : 0;
}

void build_art_condition_text(int art_id, char* description_out, int learner, char* name_out) {
    if (!is_art_id(art_id)) {
        // An id outside the table yields "0" for both texts, the same filler that run_arts_tuition
        // puts into unused entries.
        std::snprintf(name_out, ART_CONDITION_NAME_BYTES, "%s", "0");
        std::snprintf(description_out, ART_CONDITION_TEXT_BYTES, "%s", "0");
        return;
    }
    const ArtRecord& art = g_art_types[art_id];
    std::snprintf(name_out, ART_CONDITION_NAME_BYTES, "%.*s", ART_NAME_BYTES - 1, g_art_type_names[art_id]);
    description_out[0] = '\0';
    char master[ART_DESCRIPTION_BYTES + 1];
    std::snprintf(master, sizeof master, "%.*s", ART_DESCRIPTION_BYTES - 1, g_art_type_descriptions[art_id]);
    // The parts share one bounded buffer in this order, so after a long description it is the
    // condition and fee at the end that get cut.
    append_whole(description_out, ART_CONDITION_TEXT_BYTES, master);
    append_whole(description_out, ART_CONDITION_TEXT_BYTES, "：習得条件　");
    int required = 0, fee = 0;
    check_art_condition(learner, art, &required, &fee);
    char tail[96];
    if (art_id >= COMMON_ART_FIRST && art_id <= COMMON_ART_LAST) {
        std::snprintf(tail, sizeof tail, "なし　授業料%dGold", fee);
    } else {
        // Arts below level 3 show the magic condition, whatever their kind.
        std::snprintf(tail, sizeof tail, "%s%s%d以上　授業料%dGold", art.weapon_kind == 0 ? "Lv" : "",
                      art.grade >= 3 ? kind_text(art.weapon_kind) : "いずれかの術Lv", required, fee);
    }
    append_whole(description_out, ART_CONDITION_TEXT_BYTES, tail);
}

int run_arts_tuition(int learner, int teacher) {
    if (!is_character_id(learner) || !is_character_id(teacher)) return 0;
    int used = 0;
    for (int s = 0; s < TUITION_ART_SLOTS; ++s) used += g_arts[learner][s].art_type > 0 ? 1 : 0;
    if (used >= TUITION_ART_SLOTS) {
        play_se(SE_TUITION_REFUSED, SE_MODE_NORMAL);
        add_log_message(LOG_KIND_FAILURE, "これ以上アーツを習得できません。");
        return 0;
    }

    // Static buffers keep their contents between calls, so each entry is reset to "0" below;
    // otherwise the offer made to an earlier learner would show through.
    static char names[TUITION_MENU_ENTRIES][MENU_NAME_BYTES];
    static char helps[TUITION_MENU_ENTRIES][MENU_DESCRIPTION_BYTES];
    int arts[TUITION_MENU_ENTRIES] = {};
    for (int e = 0; e < TUITION_MENU_ENTRIES; ++e) {
        std::strcpy(names[e], "0");
        std::strcpy(helps[e], "0");
    }
    bool offered = false;
    bool teacher_common[3] = {false, false, false};
    for (int s = 0; s < TUITION_ART_SLOTS; ++s) {
        const ArtRecord& a = g_arts[teacher][s];
        // Noted before the filters below, so a common art that the trainer holds is left to his
        // own slot and not listed again at 25 .. 27.
        if (a.art_type >= COMMON_ART_FIRST && a.art_type <= COMMON_ART_LAST)
            teacher_common[a.art_type - COMMON_ART_FIRST] = true;
        if (!is_art_id(a.art_type) || !is_teachable(a) || holds_art(learner, a.art_type)) continue;
        // The slot index serves names, helps and arts alike, which lets a chosen entry lead
        // straight back to its art.
        build_art_condition_text(a.art_type, helps[s], learner, names[s]);
        arts[s] = a.art_type;
        offered = true;
    }
    for (int k = 0; k < 3; ++k) {
        const int art = COMMON_ART_FIRST + k;
        if (teacher_common[k] || holds_art(learner, art)) continue;
        build_art_condition_text(art, helps[COMMON_ART_ENTRY - 1 + k], learner,
                                 names[COMMON_ART_ENTRY - 1 + k]);
        arts[COMMON_ART_ENTRY - 1 + k] = art;
    }
    // Only the trainer's own slots set offered; when they hold nothing for this learner, the
    // common arts alone do not open the menu.
    if (!offered) {
        play_se(SE_TUITION_REFUSED, SE_MODE_NORMAL);
        add_log_message(LOG_KIND_EVENT, "習得可能なアーツがありません。");
        return 0;
    }

    int cursor = 0;
    while (g_quit_requested == 0) {
        const int chosen =
            choose_from_menu("習得アーツ選択", names, helps, TUITION_MENU_ENTRIES, -1, -1, &cursor);
        if (chosen <= 0 || chosen > TUITION_MENU_ENTRIES) return 0;
        const int art = arts[chosen - 1];
        // A filler entry holds art 0, so picking it just brings the menu up again.
        if (!is_art_id(art)) continue;
        const ArtRecord& master = g_art_types[art];
        int required = 0, fee = 0;
        if (check_art_condition(learner, master, &required, &fee) != 1) {
            play_se(SE_TUITION_REFUSED, SE_MODE_NORMAL);
            // Gold decides the message: a learner short of both gold and skill is told about the
            // gold.
            add_log_message(LOG_KIND_FAILURE, g_characters[learner].gold >= fee
                                                  ? "習得条件を満たしていません。"
                                                  : "金が足りません。");
        } else if (ask_yes_no("このアーツを習得しますか？", BOX_BACKGROUND_SCENE) == 1) {
            std::snprintf(g_text_slot_w, TEXT_SLOT_BYTES, "%.*s", TEXT_SLOT_BYTES - 1, g_art_type_names[art]);
            say_and_wait(teacher, learner, SITUATION_LESSON_START);
            run_field_frames(10, 1, 1);
            pass_time(1);
            say_and_wait(teacher, learner, SITUATION_LESSON_END);
            CharacterRecord& c = g_characters[learner];
            // Field time has passed since the gold was tested, so the clamp keeps a changed purse
            // from ending below 0.
            c.gold = std::clamp(c.gold - fee, 0, CHARACTER_GOLD_MAX);
            learn_art(learner, g_art_type_names[art], g_art_type_descriptions[art], master);
            return 1;
        }
        Sleep(30);
    }
    return 0;
}

void choose_arts_learner(int player, int teacher) {
    if (!is_character_id(player)) return;
    // The party is stored under its leader's id; a character without a valid leader is looked up
    // under his own.
    const int leader = is_character_id(g_characters[player].party) ? g_characters[player].party : player;
    const PartyRecord& party = g_parties[leader];
    int members = 0;
    for (int m : party.members) members += m > 0 ? 1 : 0;
    if (members <= 1) {
        run_arts_tuition(player, teacher);
        return;
    }
    char names[LEARNER_SLOTS_SHOWN][MENU_NAME_BYTES];
    int cursor = 0;
    while (g_quit_requested == 0 && g_close_menus == 0) {
        for (int s = 0; s < LEARNER_SLOTS_SHOWN; ++s) {
            const int m = party.members[s];
            if (is_character_id(m))
                std::snprintf(names[s], MENU_NAME_BYTES, "%.*s", NAME_BYTES - 1, g_character_names[m]);
            else
                std::strcpy(names[s], "0");
        }
        int x = 0, y = 0;
        get_popup_position(&x, &y);
        const int chosen = choose_from_menu("習得キャラ", names, nullptr, LEARNER_SLOTS_SHOWN, x, y, &cursor);
        if (chosen <= 0) return;
        // chosen counts from 1, so entry 3 reads members[2]. Entries 7 .. 10 are listed, but
        // picking one only shows the menu again.
        if (chosen <= LEARNER_SLOTS_CHOSEN && is_character_id(party.members[chosen - 1]))
            run_arts_tuition(party.members[chosen - 1], teacher);
        Sleep(30);
    }
}
