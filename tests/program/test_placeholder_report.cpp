// Lists the stand-ins still waiting for their real code: every line of the game's sources
// marked PLACEHOLDER:. It reports, it never fails: the list shrinks as subsystems land.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#ifndef VELLMORA_SOURCE_DIR
#define VELLMORA_SOURCE_DIR "."
#endif

TEST(PlaceholderReport, ListsRemainingMarks) {
    namespace fs = std::filesystem;
    const fs::path root = fs::path(VELLMORA_SOURCE_DIR) / "main";
    if (!fs::exists(root)) GTEST_SKIP() << "sources not found at " << root;
    int count = 0;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        const auto ext = entry.path().extension();
        if (ext != ".cpp" && ext != ".h") continue;
        std::ifstream in(entry.path());
        std::string line;
        int number = 0;
        while (std::getline(in, line)) {
            ++number;
            if (line.find("PLACEHOLDER:") == std::string::npos) continue;
            ++count;
            std::printf("%s:%d: %s\n", fs::relative(entry.path(), root).string().c_str(), number,
                        line.c_str());
        }
    }
    std::printf("%d placeholder marks remain\n", count);
    SUCCEED();
}
