// Three small forces for the diplomacy, envoy and attack tests: rulers 2, 3 and 4 with a
// castle each (60, 70, 80), an envoy serving 2, a subject of 3 and the player (character 1,
// a subject of 2 unless a test makes him something else).
#pragma once

#include <gtest/gtest.h>

#include <cstring>

#include "kit_headless.h"
#include "shell/input.h"
#include "shell/message_log.h"
#include "shell/run_state.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/government.h"
#include "state/items.h"
#include "state/talk.h"

namespace diplomacy_test {

constexpr int PLAYER = 1;
constexpr int RULER = 2;         // the proposing force
constexpr int TARGET = 3;        // the force addressed
constexpr int THIRD = 4;         // a third force
constexpr int ENVOY = 5;         // serves RULER
constexpr int SUBJECT = 6;       // serves TARGET
constexpr int FIRST_UNUSED = 7;  // characters below are the fixture's
constexpr int CASTLE_R = 60;
constexpr int CASTLE_T = 70;
constexpr int CASTLE_C = 80;

// SetUp empties the tables and builds the same three forces before each test, and the helpers then
// change single facts about them. The fields pack several values into one int, so tests should go
// through the helpers instead of writing the numbers by hand.
class DiplomacyWorld : public ::testing::Test {
  protected:
    void SetUp() override {
        headless::reset();
        std::memset(g_characters, 0, sizeof g_characters);
        std::memset(g_character_stats, 0, sizeof g_character_stats);
        std::memset(g_character_growth, 0, sizeof g_character_growth);
        std::memset(g_character_items, 0, sizeof g_character_items);
        std::memset(g_traits, 0, sizeof g_traits);
        std::memset(g_parties, 0, sizeof g_parties);
        std::memset(g_faction_stats, 0, sizeof g_faction_stats);
        std::memset(g_rulers, 0, sizeof g_rulers);
        std::memset(g_area_places, 0, sizeof g_area_places);
        std::memset(g_place_economy, 0, sizeof g_place_economy);
        std::memset(g_place_stores, 0, sizeof g_place_stores);
        std::memset(g_tasks, 0, sizeof g_tasks);
        std::memset(g_npc_events, 0, sizeof g_npc_events);
        std::memset(g_officer_jobs, 0, sizeof g_officer_jobs);
        std::memset(g_items, 0, sizeof g_items);
        // The item table was cleared directly, so the row hint is dropped with it.
        forget_item_row_hint();
        std::memset(g_item_types, 0, sizeof g_item_types);
        std::memset(g_item_names, 0, sizeof g_item_names);
        // This loop clears relation rows 0 to 19 only, which takes in the fixture's characters. It
        // does not reach cells whose first index is 20 or more.
        for (int r = 0; r < 20; ++r) std::memset(g_relations[r], 0, sizeof g_relations[r]);
        clear_message_log();
        headless::clear_sound_calls();
        g_quit_requested = 0;  // the questions and screens return at once after a quit
        g_close_menus = 0;
        g_double_gains = 0;
        g_player = PLAYER;

        place(CASTLE_R, RULER);
        place(CASTLE_T, TARGET);
        place(CASTLE_C, THIRD);
        person(PLAYER, RULER, CASTLE_R);
        // A master of 0 means the character serves nobody, as the three rulers do.
        person(RULER, 0, CASTLE_R);
        person(TARGET, 0, CASTLE_T);
        person(THIRD, 0, CASTLE_C);
        person(ENVOY, RULER, CASTLE_R);
        person(SUBJECT, TARGET, CASTLE_T);
        for (int r : {RULER, TARGET, THIRD}) {
            g_characters[r].job = JOB_MONARCH * 1000000;
            g_characters[r].rank = RANK_KING * 1000000;
        }
        g_rulers[0] = RULER;
        g_rulers[1] = TARGET;
        g_rulers[2] = THIRD;
        // Each pair of the six starts at affinity 500 and state 0, including a character with
        // himself. Tests that need another state or affinity set it afterwards.
        for (int a = 1; a < FIRST_UNUSED; ++a)
            for (int b = 1; b < FIRST_UNUSED; ++b) g_relations[a][b] = make_relation_cell(500, 0, 0);
        // Force names are stored under the ruler's character number, not under his index in
        // g_rulers.
        std::strcpy(g_force_names[RULER], "Alven");
        std::strcpy(g_force_names[TARGET], "Berna");
        std::strcpy(g_force_names[THIRD], "Kald");
        std::strcpy(g_character_names[RULER], "King");
        std::strcpy(g_character_names[ENVOY], "Envoy");
    }

    // Ruler and lord are the same character here; a test that needs a separate lord changes the
    // field afterwards.
    static void place(int row, int ruler) {
        PlaceRecord& p = g_area_places[row];
        p.kind = PLACE_KIND_CASTLE;
        p.ruler = p.lord = ruler;
        p.gold = 100000;
        p.resource = 100 * 1000000;
    }
    static void person(int c, int master, int home_place) {
        CharacterRecord& ch = g_characters[c];
        ch.state = CHARACTER_STATE_NORMAL;
        ch.superiors = master * 10000;
        // The home packs the place into the ten-thousands: castle 60 gives 1000000 + 600000 + 100
        // = 1600100. The location is a copy of it, so everybody starts at home.
        ch.home = 1000000 + home_place * 10000 + 100;
        ch.location = ch.home;
        // Each character is the only member of a party with his own number. Moving him into
        // another party means changing both this field and the member lists.
        ch.party = c;
        g_parties[c].members[0] = c;
        g_parties[c].count = 1;
        g_character_stats[c].current_hp = 10;
    }
    // The state between two rulers, both ways.
    static void set_state(int a, int b, int state) {
        // A cell is rebuilt whole, so each direction's affinity is read back first to keep it, and
        // the third part returns to 0.
        g_relations[a][b] = make_relation_cell(relation_affinity(g_relations[a][b]), state, 0);
        g_relations[b][a] = make_relation_cell(relation_affinity(g_relations[b][a]), state, 0);
    }
    // Changes one direction only and keeps the state; the other ruler's feeling needs a call of
    // its own.
    static void set_affinity(int from, int to, int affinity) {
        g_relations[from][to] = make_relation_cell(affinity, relation_state(g_relations[from][to]), 0);
    }
    static int state(int a, int b) { return relation_state(g_relations[a][b]); }
    static int affinity(int a, int b) { return relation_affinity(g_relations[a][b]); }
    // Counts the log rows that contain the text anywhere, so a short text can also match longer
    // messages, and a row holding it twice counts once.
    static int logged(const char* text) {
        int found = 0;
        for (int row = 0; row < MESSAGE_LOG_LINES; ++row)
            if (std::strstr(g_message_log[row], text) != nullptr) ++found;
        return found;
    }
    static int log_lines() {
        int n = 0;
        // A row counts as unused when it is empty or holds just "0".
        for (int row = 0; row < MESSAGE_LOG_LINES; ++row)
            if (std::strcmp(g_message_log[row], "0") != 0 && g_message_log[row][0] != 0) ++n;
        return n;
    }
    // An item of the type in the character's own items.
    static int give_own_item(int c, int item, int type) {
        g_items[item].type = type;
        // The item's container and owner and the character's own list must agree, so all are set
        // together. A second call with the same item would list it twice.
        g_items[item].container = CONTAINER_OWN_CODE;
        g_items[item].owner = c;
        CharacterItemsRecord& items = g_character_items[c];
        items.own[items.own_count++] = item;
        return item;
    }
    static constexpr int CONTAINER_OWN_CODE = 1 * 1000000;
};

}  // namespace diplomacy_test
