// Forms of address: kin titles, titles of service, "殿", "様" and "さん", the bare name for
// other races and strangers, the order of the rules, and names too long for a suffix.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "shell/boxes.h"
#include "speech/address_forms.h"
#include "state/characters.h"

namespace {

// Checks how one character addresses another: make_address_form takes a speaker and a listener and
// leaves the text in g_text_slot_k. The fixture resets a few rows of the global character and
// relation tables to plain humans of 30 without master or kin, and its helpers then write the
// packed fields that a case needs. A case table is walked in a loop that resets the rows, applies
// the case, makes the form and compares the slot. Other tests cover ids outside the table and
// names that leave too little room for a suffix.
constexpr int SPEAKER = 1;
constexpr int LISTENER = 2;
// Rows 4 and 5 stand for the heads of two separate forces; characters join one by having it as
// their master.
constexpr int RULER_X = 4;
constexpr int RULER_Y = 5;
// SetUp clears rows 0 to LAST_ROW only, so a case must not write to a higher row, or its values
// would last into later cases.
constexpr int LAST_ROW = 6;

class AddressForms : public ::testing::Test {
  protected:
    // Also called by hand between table cases, so it has to restore whatever a case may have
    // changed, including the two rulers and the names.
    void SetUp() override {
        for (int c = 0; c <= LAST_ROW; ++c) {
            std::memset(&g_characters[c], 0, sizeof g_characters[c]);
            std::memset(g_relations[c], 0, sizeof g_relations[c]);
            g_characters[c].race = RACE_HUMAN * 1000000;
            set(c, 30, 0);
        }
        std::strcpy(g_character_names[0], "－－－");
        std::strcpy(g_character_names[SPEAKER], "アルド");
        std::strcpy(g_character_names[LISTENER], "ベルナ");
        for (int r : {RULER_X, RULER_Y}) {
            g_characters[r].job = JOB_MONARCH * 1000000;
            g_characters[r].rank = RANK_KING * 1000000;
        }
    }

    // The helpers are static so that the lambdas in the case table can call them without a
    // capture. Age sits in the millions and sex in the last digits: age 30, sex 0 gives 30070000.
    // Both are written together, so setting an age also sets the sex.
    static void set(int c, int age, int sex) { g_characters[c].age_sex = age * 1000000 + 70 * 1000 + sex; }
    static void rank(int c, int r) { g_characters[c].rank = r * 1000000; }
    // Two four-digit halves both name the same master: master 4 gives 40004.
    static void serve(int c, int master) { g_characters[c].superiors = master * 10000 + master; }
    // The code is stored from the speaker's side only and says what the listener is to the
    // speaker: KIN_PARENT makes the listener the speaker's parent.
    static void kin(int code) { g_relations[SPEAKER][LISTENER] = AFFINITY_NEUTRAL * 1000000 + code; }
    static void voice(int type) { g_characters[SPEAKER].speech_type = type; }
};

TEST_F(AddressForms, TheFirstRuleThatAppliesDecides) {
    struct Case {
        const char* what;
        std::function<void()> set_up;
        const char* form;
    };
    // The cases stand in groups by rule. Several of them satisfy more than one rule at once, so
    // they also fix which rule wins, such as the parent whose child is a king and still gets the
    // bare name.
    const Case cases[] = {
        // Kin.
        {"son of type 10 to his mother", [] { voice(10), kin(KIN_PARENT), set(LISTENER, 50, 1); }, "母上様"},
        {"son of type 5 to his mother", [] { voice(5), kin(KIN_PARENT), set(LISTENER, 50, 1); }, "母上"},
        {"son of type 20 to his mother", [] { voice(20), kin(KIN_PARENT), set(LISTENER, 50, 1); }, "ベルナ"},
        {"rough son to his father", [] { voice(2), kin(KIN_PARENT); }, "親父"},
        {"child to a parent of neither sex", [] { voice(12), kin(KIN_PARENT), set(LISTENER, 40, 2); },
         "ベルナ"},
        {"girl to her elder brother", [] { voice(13), kin(KIN_ELDER_SIBLING); }, "おにいちゃん"},
        {"lady to her elder sister", [] { voice(11), kin(KIN_ELDER_SIBLING), set(LISTENER, 30, 1); },
         "お姉様"},
        {"type 10 to his elder brother", [] { voice(10), kin(KIN_ELDER_SIBLING); }, "兄上"},
        {"elder brother to his younger sister", [] { voice(0), kin(KIN_YOUNGER_SIBLING); }, "ベルナ"},
        {"parent to his child, a king", [] { voice(0), kin(KIN_CHILD), rank(LISTENER, 9); }, "ベルナ"},
        // Service.
        {"vassal of type 8 to his rank-5 lord", [] { voice(8), rank(LISTENER, 5), serve(SPEAKER, LISTENER); },
         "我が君"},
        {"vassal of type 8 to his king", [] { voice(8), rank(LISTENER, 9), serve(SPEAKER, LISTENER); }, "王"},
        {"vassal of type 0 to his rank-5 lord", [] { voice(0), rank(LISTENER, 5), serve(SPEAKER, LISTENER); },
         "ベルナ様"},
        {"child to his king", [] { voice(12), rank(LISTENER, 9), serve(SPEAKER, LISTENER); }, "おうさま"},
        {"child to his rank-5 lord", [] { voice(12), rank(LISTENER, 5), serve(SPEAKER, LISTENER); },
         "ベルナ様"},
        {"rough vassal to his lord", [] { voice(3), rank(LISTENER, 2), serve(SPEAKER, LISTENER); }, "殿"},
        {"warrior to the ruler of his force, not his master",
         [] {
             // The chain is speaker to RULER_X to listener: the listener is not the direct master
             // but heads the force, and that is enough for the title of king.
             voice(16);
             rank(LISTENER, 10);
             g_characters[LISTENER].job = JOB_MONARCH * 1000000;
             serve(SPEAKER, RULER_X);
             serve(RULER_X, LISTENER);
         },
         "王"},
        {"type 25 to his lord", [] { voice(25), rank(LISTENER, 5), serve(SPEAKER, LISTENER); }, "ベルナ様"},
        {"to a master of rank 0", [] { voice(8), serve(SPEAKER, LISTENER); }, "ベルナ様"},
        // Rank, force and age.
        {"duke to a younger king of another force",
         [] {
             // Ranks 8 and 9 under different rulers. This case has a listener of 20 and the next
             // one of 70 against a speaker of 30, and both expect the same form, so age plays no
             // part here.
             rank(SPEAKER, 8), serve(SPEAKER, RULER_X);
             rank(LISTENER, 9), serve(LISTENER, RULER_Y);
             set(LISTENER, 20, 0);
         },
         "ベルナ殿"},
        {"duke to an older king of another force",
         [] {
             rank(SPEAKER, 8), serve(SPEAKER, RULER_X);
             rank(LISTENER, 9), serve(LISTENER, RULER_Y);
             set(LISTENER, 70, 0);
         },
         "ベルナ殿"},
        {"king to an older duke of his own force",
         [] {
             // Within one force the higher rank gives a lower one the bare name, even if the
             // listener is 40 years older.
             rank(SPEAKER, 9), serve(SPEAKER, RULER_X);
             rank(LISTENER, 8), serve(LISTENER, RULER_X);
             set(LISTENER, 70, 0);
         },
         "ベルナ"},
        {"knight to an earl of his force",
         [] { rank(SPEAKER, 4), serve(SPEAKER, RULER_X), rank(LISTENER, 7), serve(LISTENER, RULER_X); },
         "ベルナ様"},
        {"earl to a knight of his force",
         [] { rank(SPEAKER, 7), serve(SPEAKER, RULER_X), rank(LISTENER, 4), serve(LISTENER, RULER_X); },
         "ベルナ"},
        {"commoner of 30 to one of 34", [] { set(SPEAKER, 30, 0), set(LISTENER, 34, 0); }, "ベルナさん"},
        {"commoner of 30 to one of 33", [] { set(SPEAKER, 30, 0), set(LISTENER, 33, 0); }, "ベルナ"},
        // Other races.
        {"human to a monster he serves",
         [] {
             g_characters[LISTENER].race = RACE_BEAST * 1000000;
             // Rank 9, master, 60 years older and parent at once: each of these could earn a human
             // a title or suffix, so the bare name shows that race is decided first.
             rank(LISTENER, 9), serve(SPEAKER, LISTENER), set(LISTENER, 90, 0), kin(KIN_PARENT);
         },
         "ベルナ"},
    };
    for (const Case& c : cases) {
        // The framework runs SetUp once per test, not per case; without this call the ranks and
        // masters of one case would leak into the next.
        SetUp();
        c.set_up();
        // Puts a stale text into the slot. Neighbouring cases often expect the same form, so a
        // call that wrote nothing could otherwise pass on the previous result.
        std::strcpy(g_text_slot_k, "古い呼び名");
        make_address_form(SPEAKER, LISTENER);
        EXPECT_STREQ(g_text_slot_k, c.form) << c.what;
    }
}

TEST_F(AddressForms, IdsOutsideTheTableGiveTheBareName) {
    set(LISTENER, 60, 0);
    // The listener is 60 and would get a suffix from a speaker of 30, but speaker 0 is no
    // character, so the bare name is left.
    make_address_form(0, LISTENER);
    EXPECT_STREQ(g_text_slot_k, "ベルナ");
    make_address_form(SPEAKER, 0);
    EXPECT_STREQ(g_text_slot_k, "－－－");
    // An id beyond either end of the table gives the placeholder name of row 0, the same text as
    // for listener 0.
    make_address_form(SPEAKER, 3000);
    EXPECT_STREQ(g_text_slot_k, "－－－");
    make_address_form(SPEAKER, -4);
    EXPECT_STREQ(g_text_slot_k, "－－－");
}

// The form may be 31 bytes long plus its NUL. さん takes 4 bytes and 様 takes 2, so 27 + 4 and 29 + 2
// just fit, while 28 + 4 and 30 + 2 do not and leave the name alone instead of half a suffix.
TEST_F(AddressForms, ANameLeavesOutASuffixThatWouldNotFitWhole) {
    struct Case {
        int name_bytes;
        bool elder;  // さん by age, else 様 as master
        bool suffixed;
    };
    const Case cases[] = {{27, true, true},  {28, true, false},  {28, false, true},
                          {29, false, true}, {30, false, false}, {31, false, false}};
    for (const Case& c : cases) {
        SetUp();
        std::string name(c.name_bytes, 'n');
        std::strcpy(g_character_names[LISTENER], name.c_str());
        // Thirty years of age difference bring さん; otherwise the listener becomes the speaker's
        // master, which brings 様 even at rank 0.
        if (c.elder)
            set(LISTENER, 60, 0);
        else
            serve(SPEAKER, LISTENER);
        make_address_form(SPEAKER, LISTENER);
        const std::string expected = c.suffixed ? name + (c.elder ? "さん" : "様") : name;
        EXPECT_EQ(std::string(g_text_slot_k), expected) << c.name_bytes;
        EXPECT_LE(std::strlen(g_text_slot_k), 31u);
    }
}

}  // namespace
