// Every test starts with the gathered meal-tile cells forgotten: the tests lay the tiles of
// their own maps straight into the tables, and a list gathered by an earlier test on the same
// map must not carry over.
#include <gtest/gtest.h>

#include "world_ai/daily_routine.h"

namespace {

class FreshMapCaches : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { note_map_tiles_changed(); }
};

[[maybe_unused]] const bool registered = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshMapCaches);
    return true;
}();

}  // namespace
