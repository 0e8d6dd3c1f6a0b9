// A small world of castles, towns and characters for the territory economy tests: every
// table the economy reads is emptied and the message log and sound calls cleared.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "field/model/places.h"
#include "kit_headless.h"
#include "shell/input.h"
#include "shell/message_log.h"
#include "shell/run_state.h"
#include "state/battle.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/government.h"
#include "state/items.h"
#include "state/talk.h"

namespace economy_test {

constexpr int CASTLE = 60;
constexpr int TOWN = 70;
constexpr int OTHER_CASTLE = 80;

class EconomyWorld : public ::testing::Test {
  protected:
    void SetUp() override {
        headless::reset();
        std::memset(g_area_places, 0, sizeof g_area_places);
        std::memset(g_interiors, 0, sizeof g_interiors);
        std::memset(g_characters, 0, sizeof g_characters);
        std::memset(g_character_stats, 0, sizeof g_character_stats);
        std::memset(g_followers, 0, sizeof g_followers);
        std::memset(g_relations, 0, sizeof g_relations);
        std::memset(g_soldier_units, 0, sizeof g_soldier_units);
        forget_unit_row_hint();
        std::memset(g_unit_types, 0, sizeof g_unit_types);
        std::memset(g_unit_type_names, 0, sizeof g_unit_type_names);
        std::memset(g_place_economy, 0, sizeof g_place_economy);
        std::memset(g_faction_stats, 0, sizeof g_faction_stats);
        std::memset(g_place_stores, 0, sizeof g_place_stores);
        std::memset(g_battles, 0, sizeof g_battles);
        std::memset(g_items, 0, sizeof g_items);
        // No item list left from another test either (a full one makes a gift sell instead).
        std::memset(g_character_items, 0, sizeof g_character_items);
        forget_item_row_hint();
        std::memset(g_recipes, 0, sizeof g_recipes);
        clear_message_log();
        headless::clear_sound_calls();
        // No quit or close-all request of an earlier test: a quit silences the sounds, and
        // the questions and screens would return at once.
        g_quit_requested = 0;
        g_close_menus = 0;
        g_player = 1;
        std::strcpy(g_place_names[CASTLE], "Castle");
        std::strcpy(g_place_names[TOWN], "Town");
    }

    static void make_place(int row, int kind, int ruler, int lord, int rank) {
        PlaceRecord& p = g_area_places[row];
        p.kind = kind;
        p.ruler = ruler;
        p.lord = lord;
        p.rank = rank;
    }
    // Clears the tasks, the characters' events and the officer jobs, which advices and orders
    // post.
    static void clear_tasks_and_jobs() {
        std::memset(g_tasks, 0, sizeof g_tasks);
        std::memset(g_npc_events, 0, sizeof g_npc_events);
        std::memset(g_officer_jobs, 0, sizeof g_officer_jobs);
    }
    // A present character whose home is the area map of `place`.
    static void make_character(int c, int job, int master, int home_place) {
        CharacterRecord& ch = g_characters[c];
        ch.state = 1;
        ch.job = job * 1000000;
        ch.superiors = master * 10000;
        ch.home = home_place > 0 ? 1000000 + home_place * 10000 + 100 : 0;
    }
    static void set_values(int place, int comme, int food, int ind, int magic, int medic, int secur,
                           int popul, int thp, int slv) {
        const int v[] = {comme, food, ind, magic, medic, secur, popul, thp, slv};
        for (int k = 0; k < 9; ++k) set_place_value(place, k, v[k]);
    }
    static int logged(const char* text) {
        int found = 0;
        for (int row = 0; row < MESSAGE_LOG_LINES; ++row)
            if (std::strstr(g_message_log[row], text) != nullptr) ++found;
        return found;
    }
};

}  // namespace economy_test
