/*
 * Chooses what a partner says in small talk, shows it as a speech bubble and raises affinity
 * afterwards. chat_with drives it: pick_small_talk_line rolls a line and fills the shared text
 * slots that go with it, the bubble is added, and gain_talk_affinity follows unless the partner
 * was cold. The slots are global, so the line has to be picked before its bubble is made. For the
 * player, a flag in his relation row stops a second gain.
 */
#include "talk/conversation.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "characters/relations.h"
#include "characters/trait_queries.h"
#include "field/model/forces.h"
#include "field/model/location.h"
#include "field/model/place_hierarchy.h"
#include "kit.h"
#include "shell/boxes.h"
#include "shell/vocabulary.h"
#include "state/characters.h"
#include "state/digits.h"
#include "state/field.h"
#include "state/talk.h"
#include "talk/small_talk.h"
#include "talk/speech_bubbles.h"

namespace {

constexpr int FAVOUR_COLUMN = 16;  // column of the player's relation row holding the flag
constexpr int TRAIT_CHARMING = 44;
constexpr int TRAIT_SMOOTH_TALKER = 78;
constexpr int RUMOUR_RANGE_CELLS = 60;
constexpr int HAUNTED_MANOR_PLACE = 59;
constexpr int TOWER_PLACE = 53;
constexpr int UNIT_TYPE_CLERK = 59;
constexpr int UNIT_TYPE_GATE_GUARD = 84;


int karma_of(int character) { return millions_part(g_characters[character].personality); }

// Writes text into a 32-byte text slot, cut before a two-byte character that would not fit.
void copy_slot_text(char* slot, const char* text) {
    int n = 0;
    while (text[n] != '\0') {
        // The byte goes through unsigned char because the lead-byte ranges lie above 0x7F. With 30
        // bytes taken in a 32-byte slot, a two-byte character would leave no room for the
        // terminator, so the copy ends there.
        const unsigned char c = static_cast<unsigned char>(text[n]);
        const int width = ((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) && text[n + 1] ? 2 : 1;
        if (n + width > TEXT_SLOT_BYTES - 1) break;
        n += width;
    }
    std::memcpy(slot, text, n);
    slot[n] = '\0';
}

// The talent line: a name from one of the partner's three talent groups, or none.
int talent_line(int partner) {
    const int talents = g_characters[partner].talents;
    // GetRand(299) gives 0 .. 299, so the three groups are equally likely. Just one group is
    // looked at: if it is empty, the partner names no talent even when another group holds one.
    const int group = GetRand(299) / 100;
    const int skill = group == 0   ? millions_part(talents)
                      : group == 1 ? thousands_group(talents)
                                   : units_group(talents);
    if (skill <= 0 || skill >= SKILL_NAME_ROWS) return LINE_NO_TALENT;
    copy_slot_text(g_talk_skill_name, g_skill_names[skill]);
    return LINE_TALENT;
}

// The rumour of a top-level dungeon within 60 world cells of the visitor's place.
int dungeon_rumour_line(int visitor) {
    const int place = get_location_place(g_characters[visitor].location);
    if (place <= 0 || place >= AREA_PLACE_ROWS) return LINE_NO_DUNGEON_NEAR;
    const int site = area_place_row(place).site;
    // site is a cell index into the world map: the remainder is the column and the quotient the
    // row, each scaled by 32.
    const int ref_x = site % WORLD_MAP_WIDTH * 32;
    const int ref_y = site / WORLD_MAP_WIDTH * 32;
    bool found = false;
    for (int d = FIRST_DUNGEON_PLACE; d < 600 && d < AREA_PLACE_ROWS; ++d) {
        const PlaceRecord& p = g_area_places[d];
        if (p.kind != PLACE_KIND_DUNGEON || p.parent != 0) continue;
        // The division drops the remainder, so a distance of 1919 counts as 59 cells and passes,
        // while 1920 is 60 and fails.
        if (place_world_distance(d, place) / 32 >= RUMOUR_RANGE_CELLS) continue;
        copy_slot_text(g_text_slot_i, g_place_names[d]);
        const int x = p.site % WORLD_MAP_WIDTH * 32;
        const int y = p.site / WORLD_MAP_WIDTH * 32;
        // Rows grow southward and columns eastward, so a dungeon above and to the right reads
        // "北東". One on the same cell leaves the direction empty.
        g_text_slot_p[0] = '\0';
        if (y < ref_y) std::strcat(g_text_slot_p, "北");
        if (y > ref_y) std::strcat(g_text_slot_p, "南");
        if (x < ref_x) std::strcat(g_text_slot_p, "西");
        if (x > ref_x) std::strcat(g_text_slot_p, "東");
        found = true;
        // Stops at this dungeon in 32 of 65 rolls; otherwise the next one in range overwrites both
        // slots. If no roll stops the loop, the last match is the one told.
        if (GetRand(64) < 32) break;
    }
    return found ? LINE_DUNGEON_RUMOUR : LINE_NO_DUNGEON_NEAR;
}

// The fixed line of a staff post by unit type, or -1 for a template without one.
int staff_line(int visitor, int partner, int line) {
    const int unit_type = g_characters[partner].identity - 10000;
    const bool same_force = get_force_ruler(g_player) == get_force_ruler(partner);
    const int job = character_job(g_characters[visitor]);
    const bool high_post = job >= JOB_LORD && job <= JOB_MONARCH;
    // Force is weighed before rank: for unit type 19, a partner of another force says 212,
    // whatever the visitor's post. Within the force a high post hears 213 and others 211.
    auto pick = [&](int high, int other_post, int other_force) {
        return !same_force ? other_force : high_post ? high : other_post;
    };
    switch (unit_type) {
        case 18: return pick(209, 209, 210);
        case 19:
        case 21: return pick(213, 211, 212);
        case 20: return pick(216, 214, 215);
        case 22:
        case 23: return pick(219, 217, 218);
        case 24: return pick(222, 220, 221);
        case 33: return pick(225, 223, 224);
        case UNIT_TYPE_GATE_GUARD:
            if (!same_force) return 240;
            return high_post || job == JOB_OFFICER ? 238 : 239;
        case UNIT_TYPE_CLERK: {
            int place = 0, interior = 0, cell = 0;
            decode_location_place(g_characters[visitor].home, place, interior, cell);
            // Looks at the visitor's home, not his present place: 207 if he is lord of that
            // interior, else 208. Force and rank play no part.
            return interior > 0 && interior_row(interior).lord == visitor ? 207 : 208;
        }
        // Other unit types keep the line that was rolled before.
        default: return line;
    }
}

}  // namespace

int player_favour_done(int player) {
    if (!is_character_id(player)) return 0;
    return thousands_group(g_relations[player][FAVOUR_COLUMN]) == 1 ? 1 : 0;
}

void set_player_favour_done(int player, int done) {
    if (!is_character_id(player)) return;
    // The flag is one digit group inside a packed relation word, so it is changed through
    // set_thousands_group and not by plain assignment.
    int& word = g_relations[player][FAVOUR_COLUMN];
    word = set_thousands_group(word, done);
}

int pick_small_talk_line(int visitor, int partner) {
    if (!is_character_id(visitor) || !is_character_id(partner)) return 191;
    int line = 191;
    // Five equal chances, 0 .. 4. Later steps may replace the line, but a text slot filled by
    // cases 2 or 4 stays written.
    switch (GetRand(499) / 100) {
        case 0: line = 187; break;
        case 1: line = 188; break;
        case 2: line = talent_line(partner); break;
        case 3: line = 191; break;
        default: line = dungeon_rumour_line(visitor); break;
    }
    // About one time in four (256 of 1025) a story line takes over, provided the partner lives at
    // the place and its flag digit is still 0. The first test reads the hundreds digit, the second
    // the units digit.
    if (GetRand(1024) < 256) {
        const int home_place = get_location_place(g_characters[partner].home);
        if (home_place == HAUNTED_MANOR_PLACE && g_story_flags[0] / 100 % 10 == 0)
            line = 241;
        else if (home_place == TOWER_PLACE && g_story_flags[1] % 10 == 0)
            line = 242;
    }
    if (g_characters[partner].kind == CHARACTER_KIND_TEMPLATE) line = staff_line(visitor, partner, line);
    return line;
}

void gain_talk_affinity(int visitor, int partner) {
    if (!is_character_id(visitor) || !is_character_id(partner)) return;
    const bool is_player = visitor == g_player;
    if (is_player && player_favour_done(visitor)) return;
    int p = 100;
    if (find_trait(visitor, TRAIT_CHARMING) >= 0) p = 130;
    if (find_trait(visitor, TRAIT_SMOOTH_TALKER) >= 0) p += 20;
    const int gap = std::abs(karma_of(visitor) - karma_of(partner));
    // Charm 80 with both traits (p = 150) and a karma gap of 40 gives 80 * (150 - 20) / 100 = 104.
    // A wide gap can push the result to 0 or below, hence the floor of 1.
    int amount = g_character_stats[visitor].cha * (p - gap / 2) / 100;
    if (amount < 1) amount = 1;
    change_affinity(amount, partner, visitor, 0, 999);
    if (is_player) set_player_favour_done(visitor, 1);
}

void chat_with(int visitor, int partner, int mode) {
    if (!is_character_id(visitor) || !is_character_id(partner)) return;
    const int line = pick_small_talk_line(visitor, partner);
    // A cold partner ends the chat here: no wait, no gain, and the player's favour flag stays as
    // it was.
    if (get_affinity(visitor, partner) <= COLD_AFFINITY) {
        add_speech_bubble(partner, visitor, "0", 0, LINE_COLD_REPLY, 0);
        return;
    }
    const int bubble = add_speech_bubble(partner, visitor, "0", 0, line, 0);
    if (mode == 0 && visitor == g_player) wait_for_confirm(speech_bubble_lifetime(bubble), bubble);
    gain_talk_affinity(visitor, partner);
}
