// The policy text the city and force lists share: the word of each kind, the target force
// alone or with the place of a war, and kinds that show nothing.
#include <gtest/gtest.h>

#include <cstring>

#include "field/scene/list_common.h"
#include "state/characters.h"
#include "state/field.h"

TEST(ListPolicyText, WordsTargetsAndUnknownKinds) {
    constexpr int RULER = 5, TARGET = 7, PLACE = 3;
    std::strcpy(g_force_names[TARGET], "Kald");
    std::strcpy(g_place_names[PLACE], "Toto");
    CharacterRecord& ch = g_characters[RULER];
    struct Case {
        int policy_state, policy_target;
        int kind;
        const char* word;
        const char* target;
    };
    const Case cases[] = {
        {30001, TARGET * 10000 + PLACE, 0, "内政", ""},            // only the hundreds digit counts
        {100, TARGET * 10000 + PLACE, 1, "軍備", ""},              // no target for the peaceful kinds
        {200, TARGET * 10000 + PLACE, 2, "戦争：", "Kald：Toto"},  // a war on a place
        {200, TARGET * 10000, 2, "戦争：", "Kald"},                // a war on the force
        {500, TARGET * 10000 + PLACE, 5, "宣戦：", "Kald"},        // the place shows for a war only
        {300, 9999 * 10000, 3, "同盟：", ""},                      // a target out of range has no name
        {700, TARGET * 10000, 7, nullptr, ""},                     // no word, nothing drawn
    };
    for (const Case& c : cases) {
        ch.policy_state = c.policy_state;
        ch.policy_target = c.policy_target;
        const list_common::PolicyText p = list_common::policy_text(RULER);
        EXPECT_EQ(p.kind, c.kind) << c.policy_state;
        if (c.word == nullptr)
            EXPECT_EQ(p.word, nullptr);
        else
            EXPECT_STREQ(p.word, c.word) << c.policy_state;
        EXPECT_STREQ(p.target, c.target) << c.policy_state << " " << c.policy_target;
    }
    EXPECT_STREQ(list_common::force_name(0).text, "");
    EXPECT_STREQ(list_common::place_name(AREA_PLACE_LAST + 1).text, "");
    EXPECT_STREQ(list_common::place_name(PLACE).text, "Toto");
}
