// Checks the index of units by owner against the unit table itself.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "state/government.h"

namespace test_support {

// Success when, for every owner code 1..9999, walking first_unit_of_owner / next_unit_of_owner
// gives exactly the rows of the table that hold a unit of that owner, each once.
inline ::testing::AssertionResult owner_index_matches_units() {
    constexpr int OWNER_CODES = 10000;
    std::vector<std::vector<int>> expected(OWNER_CODES);
    for (int u = 1; u <= SOLDIER_UNIT_LAST; ++u) {
        const int type_owner = g_soldier_units[u].type_owner;
        if (type_owner > 0) expected[type_owner % OWNER_CODES].push_back(u);
    }
    for (int owner = 1; owner < OWNER_CODES; ++owner) {
        std::vector<int> walked;
        for (int u = first_unit_of_owner(owner); u != 0 && walked.size() <= SOLDIER_UNIT_LAST;
             u = next_unit_of_owner(u))
            walked.push_back(u);
        std::sort(walked.begin(), walked.end());
        if (walked != expected[owner])
            return ::testing::AssertionFailure() << "owner " << owner << ": the index lists " << walked.size()
                                                 << " units, the table holds " << expected[owner].size();
    }
    return ::testing::AssertionSuccess();
}

}  // namespace test_support
