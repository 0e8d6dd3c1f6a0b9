/*
 * Chooses how a speaker addresses a listener and writes the result into the shared text slot
 * g_text_slot_k. make_address_form tests its rules from the most specific to the most general and
 * returns at the first match, so moving a rule changes who gets which form. The helpers overwrite
 * the slot with a title or with the name and a suffix, and a caller must use the text before the
 * next call replaces it.
 */
#include "speech/address_forms.h"

#include <cstring>

#include "characters/character_tables.h"
#include "field/model/forces.h"
#include "shell/boxes.h"
#include "shell/text_buffers.h"
#include "speech/line_composer.h"
#include "state/characters.h"

namespace {

constexpr int SEX_MALE = 0;
constexpr int SEX_FEMALE = 1;

// Titles by the speaker's speech type (0 .. 17), [male listener, female listener].
const char* const PARENT_TITLES[18][2] = {
    {"父さん", "母さん"},
    {"父さん", "母さん"},
    {"親父", "おふくろ"},
    {"親父", "おふくろ"},
    {"父上", "母上"},
    {"父上", "母上"},
    {"父上", "母上"},
    {"父上", "母上"},
    {"父上", "母上"},
    {"父上", "母上"},
    {"父上様", "母上様"},
    {"父上様", "母上様"},
    {"おとうさん", "おかあさん"},
    {"おとうさん", "おかあさん"},
    {"父者", "母者"},
    {"父者", "母者"},
    {"父君", "母君"},
    {"父君", "母君"},
};

const char* const ELDER_SIBLING_TITLES[18][2] = {
    {"兄さん", "姉さん"},
    {"兄さん", "姉さん"},
    {"兄貴", "姉貴"},
    {"兄貴", "姉貴"},
    {"兄上", "姉上"},
    {"兄上", "姉上"},
    {"兄さん", "姉さん"},
    {"兄さん", "姉さん"},
    {"兄上", "姉上"},
    {"兄上", "姉上"},
    {"兄上", "姉上"},
    {"お兄様", "お姉様"},
    {"おにいちゃん", "おねえちゃん"},
    {"おにいちゃん", "おねえちゃん"},
    {"兄者", "姉者"},
    {"兄者", "姉者"},
    {"兄君", "姉君"},
    {"兄君", "姉君"},
};

// What a vassal calls his lord of rank 1 .. 8 (nullptr: the name with "様"); a king or
// emperor is "王" to every voice but the children's "おうさま".
const char* const LORD_TITLES[18] = {
    nullptr,  nullptr,  "殿",     "殿",    "我が君", "我が君", "主",     "主",   "我が君",
    "我が君", "我が君", "我が君", nullptr, nullptr,  "我が主", "我が主", "主君", "主君",
};

void write_form(const char* text) { copy_text_bounded(g_text_slot_k, TEXT_SLOT_BYTES, text); }

// The name with a suffix; a name that leaves no room for the whole suffix stays bare.
void write_name_with(const char* name, const char* suffix) {
    int n = copy_text_bounded(g_text_slot_k, TEXT_SLOT_BYTES, name, NAME_BYTES);
    // A suffix that does not fit is dropped whole, because cutting it could split a multi-byte
    // character. With 31 usable bytes, a 28-byte name and a 4-byte suffix make 32, so the name
    // stays bare.
    if (n + static_cast<int>(std::strlen(suffix)) > TEXT_SLOT_BYTES - 1) return;
    copy_text_bounded(g_text_slot_k + n, TEXT_SLOT_BYTES - n, suffix);
}

// A kin title by speech type and the listener's sex; the name for the special voices and
// for a listener of neither sex.
void write_kin_title(const char* const titles[18][2], int voice, int sex, const char* name) {
    // Both values index the title table directly, the sex as its column, so this test has to come
    // first. Speech type 23, for example, has no row and falls back to the name.
    if (voice < 0 || voice > 17 || (sex != SEX_MALE && sex != SEX_FEMALE)) {
        write_form(name);
        return;
    }
    write_form(titles[voice][sex]);
}

}  // namespace

void make_address_form(int speaker, int listener) {
    const char* name = character_name_of(listener);
    if (!is_character_id(speaker) || !is_character_id(listener)) {
        write_name_with(name, "");
        return;
    }
    const CharacterRecord& s = g_characters[speaker];
    const CharacterRecord& l = g_characters[listener];
    // Race is tested before kinship, so even a parent of another race is called by bare name.
    if (get_character_race(speaker) != get_character_race(listener)) {
        write_name_with(name, "");
        return;
    }
    const int voice = s.speech_type;
    // The relation is read from the speaker's row: KIN_PARENT means the listener is the speaker's
    // parent, not the reverse.
    const int kin = relation_kin(g_relations[speaker][listener]);
    if (kin == KIN_PARENT) {
        write_kin_title(PARENT_TITLES, voice, character_sex(l), name);
        return;
    }
    if (kin == KIN_ELDER_SIBLING) {
        write_kin_title(ELDER_SIBLING_TITLES, voice, character_sex(l), name);
        return;
    }
    // Remaining kin end here, before rank and service count, so a relative who is also the
    // speaker's king is still called by name.
    if (kin != KIN_NONE) {
        write_name_with(name, "");
        return;
    }
    const int rs = character_rank(s), rl = character_rank(l);
    const int fs = get_force_ruler(speaker), fl = get_force_ruler(listener);
    if (fs != fl && rs >= RANK_DUKE && rl >= RANK_DUKE) {
        write_name_with(name, "殿");
        return;
    }
    // Any one of three links makes the listener the speaker's lord: master, direct superior or
    // ruler of the force.
    const bool served =
        character_master(s) == listener || character_direct_superior(s) == listener || fs == listener;
    if (served && rl >= 1) {
        const bool crowned = rl >= RANK_KING;
        // Voices outside the table must be caught before LORD_TITLES is indexed below.
        if (voice < 0 || voice > 17) {
            write_name_with(name, "様");
        } else if (voice == 12 || voice == 13) {
            if (crowned)
                write_form("おうさま");
            else
                write_name_with(name, "様");
        } else if (crowned) {
            write_form("王");
        } else if (LORD_TITLES[voice] == nullptr) {
            write_name_with(name, "様");
        } else {
            write_form(LORD_TITLES[voice]);
        }
        return;
    }
    if (served) {
        write_name_with(name, "様");
        return;
    }
    if (rs == RANK_KING) {
        write_name_with(name, "");
        return;
    }
    // Requiring fs > 0 keeps two characters whose ruler is 0 from counting as members of one
    // force.
    if (fs == fl && fs > 0 && rs < rl) {
        write_name_with(name, "様");
        return;
    }
    // The gap must be more than three years: a speaker of 20 adds the suffix for a listener of 24,
    // but not for one of 23.
    if (character_age(s) < character_age(l) - 3)
        write_name_with(name, "さん");
    else
        write_name_with(name, "");
}
