// Every test starts with the gathered meal-tile cells and the list of marching characters
// forgotten: the tests lay the tiles of their own maps and write their own character rows
// straight into the tables, and what an earlier test gathered must not carry over.
#include <gtest/gtest.h>

#include "field/model/march_index.h"
#include "world_ai/daily_routine.h"

namespace {

class FreshMapCaches : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        note_map_tiles_changed();
        note_march_rows_replaced();
    }
};

[[maybe_unused]] const bool registered = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshMapCaches);
    return true;
}();

}  // namespace
