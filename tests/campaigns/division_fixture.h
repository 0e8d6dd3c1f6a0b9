// A small world for the division tests: a castle and a town with garrisons, a lord and his
// officers, the march provisions item types and a few unit types; plus the check that every
// soldier unit is in exactly one of a garrison, a character's follower list or a promise.
#pragma once

#include <gtest/gtest.h>

#include <cstring>

#include "government/economy_fixture.h"
#include "support/unit_owner_check.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/government.h"
#include "state/items.h"
#include "state/master.h"
#include "state/talk.h"

namespace division_test {

using economy_test::CASTLE;
using economy_test::OTHER_CASTLE;
using economy_test::TOWN;

constexpr int PLAYER = 1;
constexpr int LORD = 2;
constexpr int OFFICER = 3;
constexpr int OFFICER_B = 4;
constexpr int RIVAL = 5;
constexpr int SQUIRE = 6;  // travels in OFFICER's party

// Unit types: 1 class 0, 2 class 1, 3 class 2, 4 class 3.
constexpr int FOOT = 1;
constexpr int ARCHER = 2;
constexpr int MAGE = 3;
constexpr int BEAST = 4;

class DivisionWorld : public economy_test::EconomyWorld {
  protected:
    void SetUp() override {
        EconomyWorld::SetUp();
        std::memset(g_tasks, 0, sizeof g_tasks);
        std::memset(g_parties, 0, sizeof g_parties);
        std::memset(g_character_items, 0, sizeof g_character_items);
        std::memset(g_traits, 0, sizeof g_traits);
        std::memset(g_item_types, 0, sizeof g_item_types);
        std::memset(g_item_names, 0, sizeof g_item_names);
        g_new_day = 0;
        for (int type : {58, 59}) {
            g_item_types[type].type = type;
            g_item_types[type].kind = type == 58 ? 19 : 20;
            g_item_types[type].durability = 1000;
        }
        g_item_types[58].bonus_vit = 7;
        g_item_types[59].attack = 5 * 1000000 + 123;
        std::strcpy(g_item_type_names[58], "Food");
        std::strcpy(g_item_type_names[59], "Medical");
        const int classes[] = {0, 0, 1, 2, 3};
        for (int t = FOOT; t <= BEAST; ++t) {
            g_unit_types[t].formation_role = classes[t];
            g_unit_types[t].cost = 500;
            g_unit_types[t].level = 3;
            std::strcpy(g_unit_type_names[t], "Soldier");
        }
        for (int t : {36, 37, 38, 39, 85}) {
            g_unit_types[t].cost = 100;
            g_unit_types[t].level = 5;
            std::strcpy(g_unit_type_names[t], "Hired");
        }
        make_place(CASTLE, PLACE_KIND_CASTLE, LORD, LORD, 2);
        make_place(TOWN, PLACE_KIND_TOWN, LORD, LORD, 1);
        make_place(OTHER_CASTLE, PLACE_KIND_CASTLE, RIVAL, RIVAL, 2);
        g_area_places[CASTLE].gold = 100000;
        g_area_places[CASTLE].resource = 100 * 1000000;
        g_area_places[CASTLE].orders = 2 * 1000000;
        for (int c = PLAYER; c <= SQUIRE; ++c) {
            make_character(c, 0, LORD, CASTLE);
            g_characters[c].location = g_characters[c].home;
            g_characters[c].party = c;
            g_parties[c].members[0] = c;
            g_parties[c].count = 1;
            g_character_stats[c].current_hp = g_character_stats[c].max_hp = 100;
        }
        make_character(LORD, 17, 0, CASTLE);
        g_characters[LORD].location = g_characters[LORD].home;
        g_characters[LORD].party = LORD;
        make_character(RIVAL, 17, 0, OTHER_CASTLE);
        g_characters[SQUIRE].party = OFFICER;
        g_parties[SQUIRE] = {};
        g_parties[OFFICER].members[1] = SQUIRE;
        g_parties[OFFICER].count = 2;
        g_relations[LORD][RIVAL] = 500 * 1000000 + 2 * 1000;
        g_relations[RIVAL][LORD] = 500 * 1000000 + 2 * 1000;
    }

    // The names the screens show for the fixture's people.
    static void name_people() {
        const char* names[] = {"", "Player", "Lord", "Otto", "Berta", "Rival", "Squire"};
        for (int c = PLAYER; c <= SQUIRE; ++c) std::strcpy(g_character_names[c], names[c]);
    }
    // A garrison unit of the place, full strength unless hp says otherwise.
    static int add_unit(int place, int type, int hp = 50) {
        for (int u = 1; u <= SOLDIER_UNIT_LAST; ++u) {
            if (g_soldier_units[u].type_owner != 0) continue;
            set_soldier_unit_type_owner(u, type * 10000 + GARRISON_OWNER_BASE + place);
            g_soldier_units[u].condition = hp * 1000000 + 50 * 10000 + 50 * 100 + 3;
            ++g_place_economy[place].garrison_units;
            return u;
        }
        return 0;
    }

    static int garrison_count(int place) {
        int n = 0;
        for (int u = 1; u <= SOLDIER_UNIT_LAST; ++u)
            if (g_soldier_units[u].type_owner > 0 &&
                g_soldier_units[u].type_owner % 10000 == GARRISON_OWNER_BASE + place)
                ++n;
        return n;
    }

    // Every used unit is exactly one of: a garrison unit (promised or not), or a unit of a
    // character listed once in his follower list and in nobody else's, with no promise.
    static ::testing::AssertionResult units_are_consistent() {
        static int listed[SOLDIER_UNIT_ROWS];
        std::memset(listed, 0, sizeof listed);
        for (int c = 1; c <= CHARACTER_LAST; ++c)
            for (int k = 0; k < FOLLOWER_SLOTS; ++k) {
                const int u = g_followers[c].units[k];
                if (u < 1 || u > SOLDIER_UNIT_LAST) continue;
                if (g_soldier_units[u].type_owner % 10000 != c)
                    return ::testing::AssertionFailure() << "unit " << u << " listed for " << c;
                ++listed[u];
            }
        for (int u = 1; u <= SOLDIER_UNIT_LAST; ++u) {
            const SoldierUnitRecord& unit = g_soldier_units[u];
            if (unit.type_owner <= 0) {
                if (listed[u] != 0) return ::testing::AssertionFailure() << "free unit " << u << " listed";
                continue;
            }
            const int owner = unit.type_owner % 10000;
            const bool garrison = unit_owner_kind(owner) == UNIT_OWNER_GARRISON;
            if (garrison && listed[u] != 0)
                return ::testing::AssertionFailure() << "garrison unit " << u << " also listed";
            if (!garrison && (listed[u] != 1 || unit.division_leader / 10000 != 0))
                return ::testing::AssertionFailure()
                       << "unit " << u << " of " << owner << " listed " << listed[u] << " times, promise "
                       << unit.division_leader / 10000;
        }
        // Units handed between owners stay findable by their new owner.
        return test_support::owner_index_matches_units();
    }
};

}  // namespace division_test
