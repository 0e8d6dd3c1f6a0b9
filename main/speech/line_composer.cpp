/*
 * Builds a spoken line in a caller's buffer and supplies the tests that pick its wording by voice
 * and register. compose_line refreshes the shared "@m" and "@k" texts, then hands the code to one
 * of three range composers, which open with the speaker's name, append the words and close with
 * "」". The shared texts are expanded when a line is drawn, so composing a second line first
 * changes what a pending one shows. is_polite_to decides between plain and polite wording.
 */
#include "speech/line_composer.h"

#include "field/model/forces.h"
#include "field/model/place_hierarchy.h"
#include "shell/boxes.h"
#include "shell/text_buffers.h"
#include "speech/address_forms.h"
#include "speech/conversation_lines.h"
#include "state/characters.h"

int line_voice_index(int speech_type) {
    if (speech_type >= 0 && speech_type <= SPEECH_TYPE_PUZZLED_FEMALE) return speech_type;
    // The silent voice is stored right after the twenty ordinary ones: 19 stays 19, 25 becomes 20,
    // and 20 to 24 fall through to -1.
    if (speech_type == SPEECH_TYPE_SILENT) return VOICE_SILENT;
    return -1;
}

const char* voice_column_line(const char* const column[VOICE_COUNT], int speech_type) {
    int voice = line_voice_index(speech_type);
    if (column == nullptr || voice < 0) return nullptr;
    return column[voice];
}

int speaker_speech_type(int speaker) {
    if (!is_character_id(speaker)) return -1;
    return g_characters[speaker].speech_type;
}

const char* character_name_of(int character) {
    return g_character_names[is_character_id(character) ? character : 0];
}

int append_line_text(char* buffer, const char* text) {
    // The scan stops at byte 255 at the latest, which leaves at least one byte for the copy's NUL.
    int length = 0;
    while (length < LINE_BUFFER_BYTES - 1 && buffer[length] != '\0') ++length;
    if (text == nullptr) return length;
    return length + copy_text_bounded(buffer + length, LINE_BUFFER_BYTES - length, text);
}

void begin_composed_line(char* buffer, int speaker) {
    copy_text_bounded(buffer, LINE_BUFFER_BYTES, character_name_of(speaker), NAME_BYTES);
    append_line_text(buffer, "@n「");
}

void end_composed_line(char* buffer) { append_line_text(buffer, "」"); }

void write_composed_line(char* buffer, int speaker, const char* line) {
    begin_composed_line(buffer, speaker);
    append_line_text(buffer, line);
    end_composed_line(buffer);
}

void refresh_line_placeholders(int speaker, int listener) {
    copy_text_bounded(g_text_slot_m, TEXT_SLOT_BYTES, character_name_of(speaker), NAME_BYTES);
    make_address_form(speaker, listener);
}

int compose_line(char* buffer, int speaker, int listener, int situation) {
    refresh_line_placeholders(speaker, listener);
    if (situation >= 100 && situation <= 199)
        return compose_line_100_199(buffer, speaker, listener, situation);
    if (situation >= 200 && situation <= 299)
        return compose_line_200_299(buffer, speaker, listener, situation);
    return compose_line_0_99(buffer, speaker, listener, situation);
}

// The ruler of the top area place that holds the character's home, or 0.
static int home_place_ruler(const CharacterRecord& c) {
    int place = get_location_place(c.home);
    if (place <= 0) return 0;
    return area_place_row(place).ruler;
}

// The first test that matches decides, so the order of the tests is part of the result.
int is_polite_to(int speaker, int listener) {
    if (!is_character_id(speaker) || !is_character_id(listener)) return 0;
    const CharacterRecord& s = g_characters[speaker];
    const CharacterRecord& l = g_characters[listener];
    if (l.kind == CHARACTER_KIND_TEMPLATE || l.kind == CHARACTER_KIND_GARRISON) return 0;
    if (character_master(s) == listener || character_direct_superior(s) == listener) return 1;
    if (character_first_parent(s) == listener || character_second_parent(s) == listener) return 1;
    int rs = character_rank(s), rl = character_rank(l);
    int fs = get_force_ruler(speaker), fl = get_force_ruler(listener);
    if (fs == fl && fs > 0 && rs < rl) return 1;
    if (rl >= 2 && rl <= 5 && rs < rl) {
        // The rulers of the places that hold the two homes, not the location codes.
        int ruler = home_place_ruler(s);
        // Two homes without a ruler both give 0 and must not count as a match.
        if (ruler > 0 && ruler == home_place_ruler(l)) return 1;
    }
    if (rl >= 6 && rs < rl) return 1;
    if (relation_affinity(g_relations[speaker][listener]) == 0) {
        if (rs == 0 && rl >= 4) return 1;
        // At affinity 0 this leaves before the age test, so a rank 4 speaker stays plain toward an
        // older listener of rank 0.
        if (rs >= 4 && rl == 0) return 0;
    }
    // The gap must exceed five years: at 20 the speaker is polite to a listener of 26, but not to
    // one of 25.
    if (fs == 0 && fl == 0 && character_age(s) < character_age(l) - 5) return 1;
    return 0;
}
