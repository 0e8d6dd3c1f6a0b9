// The fuzz programs' limits: a count alone, a time alone, both, and neither.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fuzz_support.h"

namespace {

fuzz::Options parse(std::vector<std::string> args) {
    args.insert(args.begin(), "fuzz_test");
    args.push_back("--game");
    args.push_back("game");  // the build's sample game folder (the tests run in the build folder)
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    return fuzz::parse_options(static_cast<int>(argv.size()), argv.data(), "fuzz_test", "test");
}

TEST(FuzzOptions, ATimeLimitAloneRunsUntilTheTimeIsUp) {
    struct Case {
        std::vector<std::string> args;
        long long iterations;
        double seconds;
    };
    const Case cases[] = {
        {{}, 100, 0},
        {{"--seconds", "900"}, 0, 900},
        {{"--iterations", "40"}, 40, 0},
        {{"--iterations", "40", "--seconds", "900"}, 40, 900},
        {{"--seconds", "900", "--iterations", "0"}, 0, 900},
        {{"--iterations", "0"}, 100, 0},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const std::string& a : c.args) line += a + " ";
        const fuzz::Options o = parse(c.args);
        EXPECT_EQ(o.iterations, c.iterations) << line;
        EXPECT_EQ(o.seconds, c.seconds) << line;
    }
}

}  // namespace
