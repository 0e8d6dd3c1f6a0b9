// The game keeps its texts as Shift-JIS: narrow literals must compile to CP932 bytes.
#include <gtest/gtest.h>

#include <cstring>

TEST(TextLiterals, JapaneseLiteralsAreShiftJis) {
    const char* s = "表ソあ";
    const unsigned char expect[] = {0x95, 0x5C, 0x83, 0x5C, 0x82, 0xA0};
    ASSERT_EQ(std::strlen(s), sizeof expect);
    for (size_t i = 0; i < sizeof expect; ++i) EXPECT_EQ(static_cast<unsigned char>(s[i]), expect[i]) << i;
}
