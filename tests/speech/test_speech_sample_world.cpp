// The speakers of the sample world: every situation 0 .. 99 in every voice and both
// registers, the forms of address of its families, vassals and strangers, and the talk
// windows over the frontier village, saved as PNG files under the build folder.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "characters/sprites.h"
#include "kit.h"
#include "kit_headless.h"
#include "shell/boxes.h"
#include "shell/run_state.h"
#include "shell/scene_background.h"
#include "speech/address_forms.h"
#include "speech/conversation_lines.h"
#include "speech/line_composer.h"
#include "speech/lines_0_99.h"
#include "speech/talk_windows.h"
#include "state/characters.h"
#include "support/sample_world.h"

namespace {

// Rows of the sample world's speakers (tools/world/speakers.h).
constexpr int VOICE_ROW = 400;    // speech type t at 400 + t, 0 .. 19
constexpr int MONSTER_ROW = 420;  // speech types 23 .. 27
constexpr int KING = 30;          // アルベルト, king of the first force
constexpr int MOTHER = 430, BROTHER = 431, DAUGHTER = 432, SON = 433;
constexpr int BARON = 440, VASSAL = 441, SUBJECT = 442, DUKE = 443;
constexpr int COMMONER = 450;  // aged 30, 33, 34, 35, 40, 41
constexpr int VILLAGE = 61;

// Speech types 20 .. 22 have no row, so callers must skip them: type 11 gives 411 and type 26
// gives 420 + 26 - 23 = 423, but 20 would give 417, the row of type 17.
int speaker_of_type(int type) { return type <= 19 ? VOICE_ROW + type : MONSTER_ROW + type - 23; }

// make_address_form leaves its result in slot "k". Returning a string copies it, so the next call
// cannot change a form already obtained.
std::string form(int speaker, int listener) {
    make_address_form(speaker, listener);
    return g_text_slot_k;
}

class SpeechSampleWorld : public ::testing::Test {
  protected:
    test_support::SampleWorld world_;
    void SetUp() override {
        headless::reset();
        if (!world_.open(false)) GTEST_SKIP() << "no sample world under the build folder";
        // Bounds the talk line, which waits for input; the end of the test checks that this limit
        // was not what stopped it.
        headless::set_frame_limit(300);
    }
    void TearDown() override {
        // The callback set in the test holds a pointer to this fixture, so it has to go before the
        // fixture does.
        headless::set_pump_callback(nullptr);
        free_all_sprites();
    }
    void save(const char* name) {
        const std::string path = (world_.screens() / name).string();
        EXPECT_TRUE(headless::save_back_png(path.c_str())) << path;
    }
};

// Works from data to pictures: first the speakers' rows and forms of address, then the composed
// lines, and last the windows. The later parts rely on the rows confirmed at the start.
TEST_F(SpeechSampleWorld, EveryVoiceEverySituationAndTheTalkWindows) {
    // The people, as a new world has them.
    for (int type = 0; type <= 27; ++type) {
        if (type >= 20 && type <= 22) continue;
        ASSERT_EQ(g_characters[speaker_of_type(type)].speech_type, type);
    }
    // By the ages noted at COMMONER, a listener four years older, 34 to 30, is given "さん", and one
    // three years older, 33 to 30, is called by the bare name.
    const struct {
        int speaker, listener;
        const char* form;
    } forms[] = {
        {SON, MOTHER, "母上様"},
        {DAUGHTER, BROTHER, "おにいちゃん"},
        {BROTHER, DAUGHTER, "ニナ"},
        {BROTHER, MOTHER, "母さん"},
        {VASSAL, BARON, "我が君"},
        {SUBJECT, KING, "おうさま"},
        {DUKE, KING, "アルベルト殿"},
        {COMMONER, COMMONER + 2, "カールさん"},
        {COMMONER, COMMONER + 1, "ブルーノ"},
        {COMMONER + 1, COMMONER + 5, "フランツさん"},
        {VOICE_ROW, MONSTER_ROW + 3, "大猿"},
    };
    for (const auto& f : forms)
        EXPECT_EQ(form(f.speaker, f.listener), f.form) << f.speaker << " " << f.listener;

    // Every situation 0 .. 99 for every speech type, toward the king (polite) and toward the
    // daughter of the village (plain).
    for (int type = 0; type <= 27; ++type) {
        if (type >= 20 && type <= 22) continue;
        const int speaker = speaker_of_type(type);
        // These two checks let the loop below derive the register from the listener alone.
        ASSERT_EQ(is_polite_to(speaker, KING), 1) << type;
        ASSERT_EQ(is_polite_to(speaker, DAUGHTER), 0) << type;
        for (int listener : {KING, DAUGHTER}) {
            const int polite = listener == KING ? 1 : 0;
            for (int situation = 0; situation <= 99; ++situation) {
                char buffer[LINE_BUFFER_BYTES];
                const int face = compose_line(buffer, speaker, listener, situation);
                // The row's bare text, or null where there is none; null must come out as empty
                // brackets. The comparison thus covers the name, the wrapping and the choice of
                // register, while the wording itself is checked on a few lines further down.
                const char* line = conversation_line_0_99(situation, type, polite);
                const std::string expected =
                    std::string(g_character_names[speaker]) + "@n「" + (line ? line : "") + "」";
                ASSERT_EQ(std::string(buffer), expected) << type << " " << situation << " " << polite;
                const bool shout = situation == 28 && (type == 24 || type == 26 || type == 27);
                ASSERT_EQ(face, shout ? LINE_FACE_SHOUT : LINE_FACE_PLAIN);
            }
        }
    }
    char buffer[LINE_BUFFER_BYTES];
    // The same speaker and situation twice: only the listener differs, and with it the register.
    compose_line(buffer, VOICE_ROW + 11, KING, 1);
    EXPECT_EQ(std::string(buffer), "フローラ@n「はい。」");
    compose_line(buffer, VOICE_ROW + 11, DAUGHTER, 1);
    EXPECT_EQ(std::string(buffer), "フローラ@n「ごきげんよう。」");
    EXPECT_EQ(compose_line(buffer, MONSTER_ROW + 3, 1, 28), LINE_FACE_SHOUT);
    EXPECT_EQ(std::string(buffer), "大猿@n「ウッキャー！！」");
    // 37 lies inside 0 .. 99 and 300 above the ranges, and both must end in empty brackets.
    for (int situation : {37, 300}) {
        compose_line(buffer, VOICE_ROW, KING, situation);
        EXPECT_EQ(std::string(buffer), "ダリオ@n「」");
    }
    // With "x" in both slots, the name and the form of address found in them afterwards must have
    // been written by composing.
    std::strcpy(g_text_slot_m, "x");
    std::strcpy(g_text_slot_k, "x");
    compose_line(buffer, VASSAL, BARON, 150);
    char handed[LINE_BUFFER_BYTES];
    // Composing the same situation directly shows that compose_line hands 100 .. 199 on and
    // returns that text unchanged.
    compose_line_100_199(handed, VASSAL, BARON, 150);
    EXPECT_STREQ(buffer, handed);
    EXPECT_STREQ(g_text_slot_m, "ハイン");
    EXPECT_STREQ(g_text_slot_k, "我が君");

    // The windows over the frontier village, among its speakers.
    test_support::place_player_in_area(VILLAGE, 32, 32);
    for (int c : {VOICE_ROW + 11, MONSTER_ROW + 3, BARON, VOICE_ROW + 16}) build_character_sprites(c);
    SetDrawScreen(DX_SCREEN_BACK);
    // The background is drawn again before each picture, so that windows of the previous one do
    // not remain.
    draw_modal_scene_background();
    show_talk_window_at(VOICE_ROW + 11, 1, "0", 0, 12, 100, 200, 6);
    show_talk_window_at(MONSTER_ROW + 3, 1, "0", 0, 28, 100, 330, 6);
    save("talk_window_at_faces_0_and_1.png");

    draw_modal_scene_background();
    show_talk_window(BARON, 1, 30, 6);
    save("talk_window_help_row_30.png");

    // The scale packs width and height in percent: 150150000 is 150 by 150, and 80100000 is 80 by
    // 100.
    g_characters[VOICE_ROW + 16].portrait_scale = 150150000;
    draw_modal_scene_background();
    show_talk_window_at(VOICE_ROW + 16, 1, "0", 0, 17, 100, 200, 6);
    g_characters[VOICE_ROW + 16].portrait_scale = 80100000;
    show_talk_window_at(VOICE_ROW + 16, 1, "0", 0, 17, 100, 330, 6);
    save("talk_window_portraits_150_150_and_80_100.png");

    draw_modal_scene_background();
    draw_speech_bubble_text(300, "ここは通さぬぞ！覚悟しろよ！", 300, g_font_main, 0, 6);    // 28 bytes
    draw_speech_bubble_text(300, "ここは通さぬぞ！覚悟するがいい", 600, g_font_main, 1, 6);  // 30 bytes
    save("talk_battle_balloons_over_the_village.png");

    char line[LINE_BUFFER_BYTES];
    const int face = compose_line(line, VOICE_ROW + 14, 1, 12);
    // Pumps are counted from here, as the counter does not start at zero for the talk line.
    const int base = headless::pump_count();
    // show_talk_line does not return until it is closed, so picture and key press have to come
    // from inside its loop. The picture is saved at pump 9, before Enter goes down at 10 and up at
    // 11.
    headless::set_pump_callback([this, base](int pump, int) {
        if (pump - base == 9) save("talk_line_over_the_field.png");
        if (pump - base == 10) headless::set_key(KEY_INPUT_RETURN, true);
        if (pump - base == 11) headless::set_key(KEY_INPUT_RETURN, false);
    });
    show_talk_line(VOICE_ROW + 14, line, face);
    // Two pumps are allowed after the release for the line to close.
    EXPECT_LE(headless::pump_count() - base, 13);
    EXPECT_FALSE(headless::frame_limit_hit());
}

}  // namespace
