// A small world of two realms for the rule tests of government orders, and the common start
// of the screen tests that drive the field menus by keys.
#pragma once

#include <cstring>

#include "characters/relations.h"
#include "economy_fixture.h"
#include "support/field_screens.h"
#include "state/talk.h"

namespace economy_test {

class OrdersWorld : public EconomyWorld {
  protected:
    // The characters: 2 to 7 serve KING at CASTLE, 1 serves OTHER_KING.
    static constexpr int KING = 2;
    static constexpr int LORD = 3;
    static constexpr int KNIGHT = 4;
    static constexpr int AIDE = 5;
    static constexpr int OTHER_KING = 6;
    static constexpr int SQUIRE = 7;

    // Officers of knight rank with 10 HP, two kings, names and the realm's name; no tasks
    // and no proposal cooldowns. The places are left to each test file.
    void SetUp() override {
        EconomyWorld::SetUp();
        std::memset(g_tasks, 0, sizeof g_tasks);
        g_proposal_cooldowns = 0;
        for (int c = 2; c <= 7; ++c) {
            make_character(c, JOB_OFFICER, KING, CASTLE);
            g_character_stats[c].current_hp = 10;
            g_characters[c].rank = RANK_KNIGHT * 1000000;
        }
        make_character(1, JOB_OFFICER, OTHER_KING, OTHER_CASTLE);
        g_character_stats[1].current_hp = 10;
        for (int c : {KING, OTHER_KING}) {
            g_characters[c].superiors = 0;
            g_characters[c].job = JOB_MONARCH * 1000000;
            g_characters[c].rank = RANK_KING * 1000000;
        }
        g_characters[OTHER_KING].home = 1000000 + OTHER_CASTLE * 10000 + 100;
        const char* names[] = {"", "Stranger", "King", "Lord", "Knight", "Aide", "Rival", "Squire"};
        for (int c = 1; c <= 7; ++c) std::strcpy(g_character_names[c], names[c]);
        std::strcpy(g_force_names[KING], "Realm");
    }
    // Sets every relation among the characters 1 to 7 to affinity 500.
    static void make_all_relations_neutral() {
        for (int a = 1; a <= 7; ++a)
            for (int b = 1; b <= 7; ++b) g_relations[a][b] = 500 * 1000000;
    }
    static int affinity(int a, int b) { return relation_affinity(g_relations[a][b]); }
};

// Clears the tasks and starts the field's screens with `player` as the player.
inline void start_field_screens(int player) {
    std::memset(g_tasks, 0, sizeof g_tasks);
    test_support::start_field_screens();
    g_player = player;
}

}  // namespace economy_test
