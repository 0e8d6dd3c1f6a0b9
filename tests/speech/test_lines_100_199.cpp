// The lines of situations 100 .. 199: the printed lines and faces, the meals by the
// speaker's sex, the prefixed item and skill names, the bare battle taunt, and the shape of
// every cell for every speech type and register.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "characters/sprites.h"
#include "field/model/forces.h"
#include "kit.h"
#include "kit_headless.h"
#include "shell/boxes.h"
#include "speech/conversation_lines.h"
#include "speech/line_composer.h"
#include "speech/talk_windows.h"
#include "state/characters.h"
#include "state/digits.h"
#include "talk/small_talk.h"
#include "support/sample_world.h"

namespace {

// Checks the composer of situations 100 to 199 against fixed expected texts and a face value of 0
// or 1. The plain fixture prepares two characters in the global tables, then compose() sets the
// voice and register and calls the composer directly, and line() strips the name and brackets so
// that a test compares only what is said. The row lists state which situations depend on speech
// type, on register or on neither, and the sweeps over all situations judge emptiness and
// differences by them. The world fixture repeats the sweep through compose_line on loaded data and
// ends by drawing talk windows into a picture. All state is global, so texts and records must be
// set before a line is composed.
constexpr int SPEAKER = 1;
// The number is written into the speaker's superiors to get the polite register, so it must differ
// from 0, which stands for no listener, and from SPEAKER.
constexpr int LISTENER = 2;

// The speech types that have lines in rows by type: 0 .. 19 and 25.
constexpr int VOICED_TYPES[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 25};

// Rows with one text for every speaker.
constexpr int HELP_ROWS[] = {100, 101, 118, 119, 120, 121, 122, 123, 124, 125, 133, 135, 167, 168, 169, 170,
                             172, 173, 175, 176, 177, 178, 179, 180, 181, 182, 194, 195, 196, 197, 198};
// Rows with a plain and a polite column by speech type.
constexpr int TYPE_POLITE_ROWS[] = {102, 103, 104, 105, 112, 113, 114, 115, 116, 117, 126, 129, 130, 131,
                                    132, 174, 183, 184, 185, 186, 187, 188, 189, 190, 191, 192, 199};
// Rows by speech type alone: personal talk, then the envoys and rulers.
constexpr int TYPE_ROWS[] = {107, 108, 109, 128, 134, 193, 136, 137, 138, 139, 140, 141, 142,
                             143, 144, 145, 146, 147, 148, 149, 150, 151, 152, 153, 154, 155,
                             156, 157, 158, 159, 160, 161, 162, 163, 164, 165, 166};

// Linear search over the half-open range from first to last; an empty range gives false. The row
// lists are not sorted, so a binary search would not work here.
bool in(const int* first, const int* last, int v) {
    for (const int* p = first; p != last; ++p)
        if (*p == v) return true;
    return false;
}
// Takes the array by reference so that its length N is deduced; a list can grow without a separate
// count to keep in step.
template <std::size_t N>
bool in(const int (&rows)[N], int v) {
    return in(rows, rows + N, v);
}

// Counts byte matches and moves on by one byte after a hit, so overlapping matches count too. In
// "a@nb@k" it finds "@" twice, and "@n" and "@k" once each, which is the balance the cell test
// relies on. The text to find must not be empty.
int count_of(const std::string& s, const char* what) {
    int n = 0;
    for (std::size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + 1)) ++n;
    return n;
}

// Fixture for characters 1 and 2 in otherwise zeroed records. Tests call line() for framed lines
// and compose() where the whole buffer or the bare taunt matters, because line() reports a failure
// when the name and brackets are absent.
class Lines100To199 : public ::testing::Test {
  protected:
    // Zeroing comes first, since the names and the relation are then written into the cleared
    // rows. Record 0 is cleared as well, because 0 is passed as the listener in the plain
    // register.
    void SetUp() override {
        for (int c = 0; c <= 3; ++c) {
            std::memset(&g_characters[c], 0, sizeof g_characters[c]);
            std::memset(g_character_names[c], 0, NAME_BYTES);
            std::memset(g_relations[c], 0, sizeof g_relations[c]);
        }
        std::strcpy(g_character_names[SPEAKER], "アルド");
        std::strcpy(g_character_names[LISTENER], "ベルナ");
        // The product is 500,000,000, which still fits a 32-bit int.
        g_relations[SPEAKER][LISTENER] = 500 * 1000000;
        std::strcpy(g_text_slot_a, "鋼の剣");
        std::strcpy(g_talk_skill_name, "剣術");
    }

    // Composes with the listener as the speaker's master (the polite register) or with no
    // listener (plain); the buffer starts filled with garbage.
    int compose(char* buffer, int speech_type, int situation, bool polite) {
        // Voice and superiors are both rewritten on each call, so the register of an earlier call
        // cannot leak into the next one. Sex and age are left alone, which lets the meal test set
        // them beforehand.
        g_characters[SPEAKER].speech_type = speech_type;
        g_characters[SPEAKER].superiors = polite ? set_packed_digit(0, 10000, 0, LISTENER, 2) : 0;
        // The filling holds no zero byte, so the composer has to write its own terminator; text
        // left over from an earlier call cannot pass for a result either.
        std::memset(buffer, 'x', LINE_BUFFER_BYTES);
        return compose_line_100_199(buffer, SPEAKER, polite ? LISTENER : 0, situation);
    }

    // The speaker's line between "@n「" and "」".
    std::string line(int speech_type, int situation, bool polite, int* face = nullptr) {
        // Strips the frame and returns the inner text, with the face handed out through the
        // optional pointer. For アルド the head is 6 + 2 + 2 = 10 bytes, so a framed line with
        // nothing said is 12 bytes long and gives an empty string.
        char buffer[LINE_BUFFER_BYTES];
        int f = compose(buffer, speech_type, situation, polite);
        if (face) *face = f;
        std::string all(buffer);
        std::string head = std::string(g_character_names[SPEAKER]) + "@n「";
        EXPECT_EQ(all.compare(0, head.size(), head), 0) << situation << " type " << speech_type;
        // The guard must precede the substr calls: on a shorter buffer the unsigned subtractions
        // would wrap round and substr could throw. The failure is recorded and an empty text
        // returned, so the remaining cases still run.
        if (all.size() < head.size() + 2) {
            ADD_FAILURE() << situation << " type " << speech_type << ": " << all;
            return {};
        }
        // The closing bracket takes two bytes in the encoding these literals are compiled to,
        // hence the 2 here and in the length below.
        EXPECT_EQ(all.substr(all.size() - 2), "」") << situation << " type " << speech_type;
        return all.substr(head.size(), all.size() - head.size() - 2);
    }
};

// One expected cell. The face is 1 for a shouted line and 0 otherwise, and it belongs to the cell,
// not to the voice: type 2 in situation 104 gives 1 in the plain register and 0 in the polite one.
struct PrintedLine {
    int situation;
    int speech_type;
    bool polite;
    const char* text;
    int face;
};

TEST_F(Lines100To199, PrintedLinesAndFaces) {
    // Situation 104 is spelled out for every voiced type in both registers, as the sample of a row
    // with two columns; 136 is spelled out for the same types as the sample of a row by type
    // alone. The other entries pick out defaults, prefixes and empty cells.
    const PrintedLine cases[] = {
        {104, 0, false, "主を裏切れと？@nバカをいうな！", 0},
        {104, 0, true, "主を裏切るつもりはありません。", 0},
        {104, 1, false, "主を裏切るつもりはない！", 0},
        {104, 1, true, "わたしは裏切り者の汚名を@n着るつもりはありません。", 0},
        {104, 2, false, "バカいってんじゃねえ！@n相手を見て物を言え！", 1},
        {104, 2, true, "俺は裏切り者になんかなりたくありません。", 0},
        {104, 3, false, "寝ぼけたこといってんじゃないよ！", 1},
        {104, 3, true, "あたいは今の主を裏切る気はありません。", 0},
        {104, 4, false, "忠臣二君に仕えずと古人いわく、@nお引取り下さい。", 0},
        {104, 4, true, "忠臣二君に仕えずと古人いわく、@nどうぞお引取り下さい。", 0},
        {104, 5, false, "わたしを不忠不義をせよと？@nお引取り下さい。", 0},
        {104, 5, true, "わたしを不忠不義をせよと？@nどうぞお引取りを…。", 0},
        {104, 6, false, "ふっ…面白い冗談だな。", 0},
        {104, 6, true, "二君に仕える気はありません。", 0},
        {104, 7, false, "わたしは節義というのを知っているの。@nあなたと違ってね。", 0},
        {104, 7, true, "節義を違える気はありません。", 0},
        {104, 8, false, "笑止…。", 0},
        {104, 8, true, "主を裏切れと？@nご冗談を。", 0},
        {104, 9, false, "面白い冗談ね。", 0},
        {104, 9, true, "二君に仕えるつもりはありません。", 0},
        {104, 10, false, "何を言うかと思えば、はっはっは。@nへそが茶を沸かすわ。", 0},
        {104, 10, true, "ご冗談を。@n主を違えるつもりは毛頭ありませぬ。", 0},
        {104, 11, false, "見くびらないでくださる？@nそんな恥知らずな真似できませんわ。", 0},
        {104, 11, true, "主を裏切るつもりはありませんわ。", 0},
        {104, 12, false, "ばーか！", 0},
        {104, 12, true, "やだよ！", 0},
        {104, 13, false, "そんなことしないよ！", 0},
        {104, 13, true, "そんなことしないよ！", 0},
        {104, 14, false, "人を見て物を言うがいい。@nわしが不忠不義の士に見えるのか？", 0},
        {104, 14, true, "なにを仰る、@nわしは不義の徒ではありませぬ。", 0},
        {104, 15, false, "おやおや何を言うかと思えば。@n見くびるでないよ。", 0},
        {104, 15, true, "何を申されるのやら、@nお引取り下さい。", 0},
        {104, 16, false, "たわけたことを！@n主君を裏切るつもりはない！", 0},
        {104, 16, true, "それがしは主君を裏切るつもりはありませぬ。。", 0},
        {104, 17, false, "余人はいざしらず、@nこのわたしを見誤るな！", 0},
        {104, 17, true, "裏切り者の汚名を着るぐらいなら@nわたしは死を選びます。", 0},
        {104, 18, false, "？", 0},
        {104, 18, true, "？", 0},
        {104, 19, false, "？", 0},
        {104, 19, true, "？", 0},
        {104, 25, false, "…。", 0},
        {104, 25, true, "…。", 0},
        {136, 0, false, "今日は主君の命により@n使者として参りました。", 0},
        {136, 1, false, "今日は主君の命により@n使者として参りました。", 0},
        {136, 2, false, "えー今日は殿の命令で@n使者として参りました。", 0},
        {136, 3, false, "えー殿から命令されて@n使者として参りました。", 0},
        {136, 4, false, "今日は我が君の命により@n使者として参上した次第。", 0},
        {136, 5, false, "今日は我が君の命により@n使者として参上しました。", 0},
        {136, 6, false, "今日は我が主の命により@n使者として参った。", 0},
        {136, 7, false, "今日は我が君の命により@n使者として参りました。", 0},
        {136, 15, false, "今日は我が君の命により@n使者として参りました。", 0},
        {136, 8, false, "今日は主の命により@n使者として参った次第。", 0},
        {136, 9, false, "今日は主の命により@n使者として参りました。", 0},
        {136, 10, false, "今日は我が主の命により@n使者として参りました次第で。", 0},
        {136, 11, false, "今日は我が君の命により@n使者として参りましたわ。", 0},
        {136, 12, false, "ししゃとしてきました！", 0},
        {136, 13, false, "ししゃとしてきました。", 0},
        {136, 14, false, "今日は主君の命により@n使者として参った。", 0},
        {136, 16, false, "今日は主君の命により@n使者として参った。", 0},
        {136, 17, false, "今日は主の命により@n使者として参上した。", 0},
        {136, 18, false, "？", 0},
        {136, 19, false, "？", 0},
        {136, 25, false, "…。", 0},
        // Envoys and rulers: no politeness, the ruler in person in his own voice.
        {136, 4, true, "今日は我が君の命により@n使者として参上した次第。", 0},
        {147, 0, false, "今日は貴国に話があってきた。", 0},
        {147, 18, false, "？", 0},
        {147, 25, true, "…。", 0},
        {158, 0, false, "寝ぼけたことを申すなっ！", 1},
        {158, 0, true, "寝ぼけたことを申すなっ！", 1},
        // Rows by type with their own defaults for 18, 19 and 25.
        {107, 19, false, "…。", 0},
        {108, 18, false, "…。", 0},
        {109, 25, false, "…。", 0},
        {134, 0, false, "はやく避難するんだ！", 0},
        {134, 12, false, "こわいよー！", 1},
        {134, 18, false, "！！", 0},
        {134, 19, false, "！！", 0},
        {134, 25, false, "！！", 0},
        // Greetings by "@k", kept for drawing time.
        {130, 0, false, "やあ、@k。@n会えて嬉しいよ。", 0},
        {130, 0, true, "これは@k。", 0},
        // The item's and the skill's names in front of the line, for every speech type.
        {113, 0, false, "鋼の剣をくれ。", 0},
        {113, 0, true, "鋼の剣を下さい。", 0},
        {113, 18, false, "鋼の剣？", 0},
        {113, 19, true, "鋼の剣？", 0},
        {113, 25, false, "鋼の剣…。", 0},
        {113, 22, true, "鋼の剣", 0},
        {113, -4, false, "鋼の剣", 0},
        {189, 0, false, "剣術は俺の得意とするところだ。", 0},
        {189, 0, true, "剣術は俺の得意とするところです。", 0},
        {189, 26, false, "剣術", 0},
        // Situations without a row.
        {106, 0, false, "", 0},
        {127, 2, true, "", 0},
        {171, 25, false, "", 0},
        // A speech type without lines in a row by type.
        {104, 22, false, "", 0},
        {136, 23, false, "", 0},
    };
    for (const PrintedLine& c : cases) {
        // Starts at a value that is no face, so a result that was not handed back cannot pass as
        // 0. The call to line() fills it, so the face check has to come second.
        int face = -1;
        EXPECT_EQ(line(c.speech_type, c.situation, c.polite, &face), c.text)
            << c.situation << " type " << c.speech_type << (c.polite ? " polite" : " plain");
        EXPECT_EQ(face, c.face) << c.situation << " type " << c.speech_type
                                << (c.polite ? " polite" : " plain");
    }
}

TEST_F(Lines100To199, HelpTextsAreSaidByEverySpeaker) {
    struct Help {
        int situation;
        const char* text;
    };
    // Holds the same 31 situations as HELP_ROWS in another order; a new help text belongs in both,
    // since the cell test decides by that list which rows must speak for unvoiced types. Where "@"
    // and "n" stand in two adjacent literals, the compiler joins them into one "@n".
    const Help helps[] = {
        {100, "成功するか否かは難しい所ですな。"},
        {101, "無駄に終わるでしょう。"},
        {118, "師団長を選択します。@n階級が兵士長以下の者や@nパーティーメンバーになっている者は選べません。"},
        {119, "師団員を選択します。@n領主やパーティーリーダーは選べません。"},
        {120, "領地にいる兵の中から師団兵を選択します。"},
        {121, "持っていく食料の数を設定します。@n食料１で３０食分になります。"},
        {122, "持っていく医療品の数を設定します。"},
        {123, "目標領地を設定します。@n自勢力の領地を選択すると領地付近の敵軍を攻撃します。"},
        {124, "師団を目標に向かって進軍させます。@n出陣にはＧｏｌｄとＲｅｓが必要です。"},
        {194,
         "輸送隊長を選択します。@n階級が兵士長以下の者や@nパーティーメンバーになっている者は選べません。"},
        {195, "輸送する兵を選択します。"},
        {197, "輸送するＧｏｌｄを設定します。"},
        {196, "輸送対象の領地を設定します。"},
        {125, "出陣準備が出来ていない方がいます。@n今しばらくお待ち下さい。"},
        {133, "敵と交戦中なため出陣以外行えません。"},
        {135, "対象国と使者を選んで下さい。@n使者を設定しない場合は士官某が行います。"},
        {169, "対象国と使者を選んで下さい。@n現在士官某は全て任務中です。"},
        {167, "内政内容と行う者を選んで下さい。@n現在士官某は全て任務中です。"},
        {168,
         "領内付近の人の中から召抱えたい者と、@n説得担当者を選んで下さい。@n現在士官某は全て任務中です。"},
        {170,
         "軍団長に任命したい領主、@nまたは解任したい軍団長を選択して下さい。@"
         "n任務中、出陣中、戦闘中の軍団長は解任できません。"},
        {172,
         "領主に任命する者を選びます。@n階級が騎士以上の者のみ任命でき、@"
         "n任務中、出陣中、戦闘中の者は任命できません。"},
        {175, "領主の職を解任します、@n任務中、出陣中、戦闘中の者は解任できません。"},
        {177, "領地を軍団長に与えます、@n領主は軍団長の与力となります。"},
        {178, "領地を君主に返還します、@n領主がいる場合は先に解任する必要があります。"},
        {176,
         "軍団長管轄の領地を没収し直轄地にします。@n領主が任務中、出陣中、戦闘中の場合は没収できません。"},
        {173, "領主の移転を行います。@n任務中、出陣中、戦闘中の者は移転ができません"},
        {198, "各領地の方針を設定します。"},
        {179, "直臣に与力を派遣します。"},
        {180, "与力として派遣した部下を直臣に戻します。"},
        {181, "派遣されている与力を帰還させます。"},
        {182, "後継者を選び、@n現在の地位から退いて一士官に戻ります。"},
    };
    for (const Help& h : helps)
        for (int type : {0, 12, 18, 22, 25, -1}) {
            // The types mix ordinary voices, 18 and 25 with their short defaults elsewhere, and 22
            // and -1, which have no lines in rows by type.
            int face = -1;
            // The parity of the type picks the register: 0, 12, 18 and 22 ask politely, 25 and -1
            // plainly (-1 % 2 is -1 in C++). Both registers are thus tried on each text without
            // another loop.
            EXPECT_EQ(line(type, h.situation, type % 2 == 0, &face), h.text)
                << h.situation << " type " << type;
            EXPECT_EQ(face, 0);
        }
}

TEST_F(Lines100To199, MealsGoByPolitenessAndSexNotSpeechType) {
    struct Meal {
        int situation;
        int sex;
        bool polite;
        const char* text;
    };
    // Sex matters in the plain register only, where 1 and 2 share one wording and 0 has another.
    // For 110 the polite text is the same for sex 0 and sex 2.
    const Meal meals[] = {
        {110, 0, true, "お食事ですか？@nすぐにご用意できますよ。"},
        {110, 0, false, "食事か？@nすぐに用意できるぞ。"},
        {110, 1, false, "食事にするの？@nすぐに用意できるわよ。"},
        {110, 2, false, "食事にするの？@nすぐに用意できるわよ。"},
        {110, 2, true, "お食事ですか？@nすぐにご用意できますよ。"},
        {111, 1, true, "申し訳ありません。@n関係者以外にはお出しできません。"},
        {111, 0, false, "関係者以外には出せないんだ。"},
        {111, 2, false, "関係者以外には出せないわ。"},
    };
    for (const Meal& m : meals) {
        // A female voice (type 1) for a male speaker and the voiceless types change nothing.
        for (int type : {1, 12, 18, 25, 22, -1}) {
            // Must be set before line() is called, because the composer reads the sex from the
            // record and compose() does not touch it.
            set_character_age_sex(g_characters[SPEAKER], 30, 70, m.sex);
            int face = -1;
            EXPECT_EQ(line(type, m.situation, m.polite, &face), m.text)
                << m.situation << " sex " << m.sex << " type " << type;
            EXPECT_EQ(face, 0);
        }
    }
}

TEST_F(Lines100To199, TheBattleTauntIsBare) {
    struct Taunt {
        int speech_type;
        const char* text;
    };
    // The last three types share one default here, unlike situation 104, where 18 and 19 answer
    // "？" and 25 answers "…。".
    const Taunt taunts[] = {{0, "さあ、かかってこい！"},
                            {1, "かかってきなさい！"},
                            {12, "やーいこっちこっち！"},
                            {18, "…。"},
                            {19, "…。"},
                            {25, "…。"}};
    // The raw buffer is examined, since a taunt has neither the name in front nor the brackets
    // that line() expects.
    char buffer[LINE_BUFFER_BYTES];
    for (const Taunt& t : taunts) {
        EXPECT_EQ(compose(buffer, t.speech_type, 128, false), 0);
        EXPECT_STREQ(buffer, t.text) << t.speech_type;
    }
    // Every taunt fits a 64-byte battle line, whatever the register.
    for (int type : VOICED_TYPES)
        for (bool polite : {false, true}) {
            // Both registers are tried although the row goes by type alone, so a polite column
            // added later would also have to keep to these limits.
            compose(buffer, type, 128, polite);
            EXPECT_GT(std::strlen(buffer), 0u);
            // The bound of 48 is tighter than the 64 bytes of a battle line and leaves at least 15
            // bytes over after the terminator.
            EXPECT_LE(std::strlen(buffer), 48u) << type;
            // Rules out line breaks and placeholders alike, as both begin with "@".
            EXPECT_EQ(std::string(buffer).find('@'), std::string::npos) << type;
        }
    // Without a line the buffer keeps the name and "@n「".
    EXPECT_EQ(compose(buffer, 22, 128, false), 0);
    // The opening stays without a closing bracket in this case, so code that reads a taunt for an
    // unvoiced type gets the name and not an empty string.
    EXPECT_STREQ(buffer, "アルド@n「");
}

// The table lists only the situations with a shout; all others from 100 to 199 are expected to
// give face 0 in both registers, so a new shouted line needs an entry here. Rows by type alone
// carry the same set in both columns.
TEST_F(Lines100To199, ShoutsFallOnTheListedVoicesOnly) {
    struct Shouts {
        int situation;
        int plain;  // bit t: speech type t shouts in the plain column
        int polite;
    };
    // Packs a list of types into a mask with one bit per type: bits({2, 3}) is 4 + 8 = 12. Types
    // must stay below 31 for the shift to fit an int.
    auto bits = [](std::initializer_list<int> types) {
        int m = 0;
        for (int t : types) m |= 1 << t;
        return m;
    };
    const Shouts rows[] = {
        {104, bits({2, 3}), 0},
        {131, bits({13}), bits({12, 13})},
        {132, bits({2, 3, 12, 13}), bits({12, 13})},
        {134, bits({12}), bits({12})},
        {184, bits({13}), bits({13})},
        {185, bits({12, 13}), 0},
        {186, bits({12, 13}), 0},
        {192, bits({12, 13}), bits({12, 13})},
        {193, bits({12, 13}), bits({12, 13})},
        {146, bits({12}), bits({12})},
        {150, bits({12, 13}), bits({12, 13})},
        {158, bits({0, 1, 2, 3, 10, 12, 13, 16, 17}), bits({0, 1, 2, 3, 10, 12, 13, 16, 17})},
        {165, bits({16, 17}), bits({16, 17})},
    };
    for (int situation = 100; situation <= 199; ++situation) {
        // Both masks start at zero for each situation, so one without an entry in the table
        // expects no shout.
        int plain = 0, polite = 0;
        for (const Shouts& r : rows)
            if (r.situation == situation) plain = r.plain, polite = r.polite;
        for (int type : VOICED_TYPES) {
            char buffer[LINE_BUFFER_BYTES];
            // With the mask 12 of situation 104, type 3 gives 12 >> 3 = 1 and so a shout, while
            // type 4 gives 0. Types 18, 19 and 25 are held to 0 without looking at the mask.
            const int want_plain = type < 18 ? (plain >> type) & 1 : 0;
            const int want_polite = type < 18 ? (polite >> type) & 1 : 0;
            // Uses compose() and not line(), so the bare situation 128 can stay in the loop with
            // the rest.
            EXPECT_EQ(compose(buffer, type, situation, false), want_plain) << situation << " type " << type;
            EXPECT_EQ(compose(buffer, type, situation, true), want_polite) << situation << " type " << type;
        }
    }
}

// Every cell of the table, for every speech type and both registers, with the longest name
// and the longest item and skill names: the line fits whole, has its voice where the row
// has one and none where it has not, at most two breaks, "@k" in every greeting of 130 and
// no other placeholder.
TEST_F(Lines100To199, EveryCellIsWellFormed) {
    std::vector<int> types;
    // Goes past both ends of the voiced range and through the gap between 19 and 25, so that types
    // without lines are tried on either side of those that have them.
    for (int type = -2; type <= 28; ++type) types.push_back(type);
    types.push_back(1000);
    // Fifteen two-byte letters and one digit make 31 bytes, the most that fits 32 with a
    // terminator. The digit at the end shows whether the tail was cut off, and it differs between
    // the three texts so that they cannot be mistaken for one another.
    std::strcpy(g_character_names[SPEAKER], "ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯ1");  // 31 bytes
    std::strcpy(g_text_slot_a, "ａｂｃｄｅｆｇｈｉｊｋｌｍｎｏ2");
    std::strcpy(g_talk_skill_name, "ａｂｃｄｅｆｇｈｉｊｋｌｍｎｏ3");
    // Guards the assumption of two bytes per wide letter. In UTF-8 the same name would take 46
    // bytes, and the length checks below would mean something else.
    ASSERT_EQ(std::strlen(g_character_names[SPEAKER]), 31u);
    for (int situation = 100; situation <= 199; ++situation) {
        if (situation == 128) continue;  // bare, checked on its own
        // The flags sort the situations into help, by type, by type and register, and meals. Only
        // 106, 127 and 171 fall into none of them, and these must stay empty for all types.
        const bool help = in(HELP_ROWS, situation);
        const bool by_type = in(TYPE_ROWS, situation);
        const bool by_type_polite = in(TYPE_POLITE_ROWS, situation);
        const bool meal = situation == 110 || situation == 111;
        // Read after the long names are in place. Only 113 and 189 put a name before the line;
        // elsewhere the empty prefix makes the comparison below succeed trivially.
        std::string prefix = situation == 113 ? g_text_slot_a : situation == 189 ? g_talk_skill_name : "";
        for (bool polite : {false, true}) {
            std::string plain_of_type0;
            // Every type, those without lines among them, and one far past the last.
            for (int type : types) {
                std::string text = line(type, situation, polite);
                const bool voiced = in(VOICED_TYPES, type);
                const char* what = polite ? " polite" : " plain";
                // An assertion that stops the test, because substr would throw on a text shorter
                // than the prefix. The prefix is required for unvoiced types too, which say the
                // bare name.
                ASSERT_EQ(text.compare(0, prefix.size(), prefix), 0) << situation << " type " << type;
                std::string own = text.substr(prefix.size());
                // Help and meals must speak for any type, even -2 or 1000; rows by type must speak
                // for the voiced ones and stay silent for the rest.
                if (help || meal || ((by_type || by_type_polite) && voiced))
                    EXPECT_FALSE(own.empty()) << situation << " type " << type << what;
                else
                    EXPECT_EQ(own, "") << situation << " type " << type << what;
                // Two breaks mean at most three lines of speech in a window.
                EXPECT_LE(count_of(own, "@n"), 2) << situation << " type " << type;
                // Each "@" has to belong to a break or to "@k"; any other placeholder leaves the
                // two sides unequal. The prefix has been taken off, so only the row's own text is
                // counted.
                EXPECT_EQ(count_of(own, "@"), count_of(own, "@n") + count_of(own, "@k")) << own;
                // The upper bound leaves out 18, 19 and 25: they are voiced and do have a line in
                // 130, but without the placeholder.
                if (situation == 130 && type >= 0 && type < 18)
                    EXPECT_EQ(count_of(own, "@k"), 1) << type << what;
                else
                    EXPECT_EQ(count_of(own, "@k"), 0) << situation << " type " << type;
                // Limits the row's own text only. With the longest name, the opening, a full
                // prefix and the closing bracket, a line comes to at most 31 + 4 + 31 + 116 + 2 =
                // 184 bytes before the terminator.
                EXPECT_LE(own.size(), 116u) << situation << " type " << type;
            }
        }
        // A polite column differs from the plain one wherever the voice is an adult's.
        if (by_type_polite) {
            // Only these seven types are held to a difference. Others may say the same in both
            // registers, as type 13 does in situation 104.
            for (int type : {0, 2, 4, 6, 10, 14, 16}) {
                EXPECT_NE(line(type, situation, false), line(type, situation, true))
                    << situation << " type " << type;
            }
        }
    }
}

TEST_F(Lines100To199, PrefixTextsAreReadWithinTheirBytes) {
    // An "@a" text that fills its 32 bytes without a terminator: 31 bytes are taken, cut
    // before a two-byte character that would not fit.
    std::memset(g_text_slot_a, 'A', TEXT_SLOT_BYTES);
    // One of the 32 bytes is given up for the terminator, which leaves 31. Type 25 has a line of
    // its own here, so the test also shows that it follows directly after the cut name.
    EXPECT_EQ(line(25, 113, false), std::string(31, 'A') + "…。");
    std::memcpy(g_text_slot_a, "ab", 2);
    // Two letters and fifteen two-byte characters fill the 32 bytes exactly. The fifteenth would
    // end at byte 32, past the 31 allowed, so fourteen remain and the result is 2 + 28 = 30 bytes,
    // with no half character at its end.
    std::memcpy(g_text_slot_a + 2, "漢漢漢漢漢漢漢漢漢漢漢漢漢漢漢", 30);  // no terminator
    EXPECT_EQ(line(22, 113, false), "ab漢漢漢漢漢漢漢漢漢漢漢漢漢漢");
    std::memset(g_talk_skill_name, 'S', TALK_SKILL_NAME_BYTES);
    // Type 22 has no line in this row, so the cut name is all that comes back.
    EXPECT_EQ(line(22, 189, true), std::string(31, 'S'));
}

TEST_F(Lines100To199, AListenerThatIsNoCharacterGetsThePlainColumn) {
    // Type 2 suits this test because its two columns in 104 differ in face as well as in text: the
    // plain one shouts and the polite one does not, so the return value alone tells which was
    // taken.
    const std::string plain = line(2, 104, false);
    for (int listener : {0, -5, 3000, 99999}) {
        char buffer[LINE_BUFFER_BYTES];
        g_characters[SPEAKER].speech_type = 2;
        // Calls the composer directly, since compose() can pass only 0 or LISTENER. Numbers below
        // and far above the character range must neither fail nor select the polite column.
        EXPECT_EQ(compose_line_100_199(buffer, SPEAKER, listener, 104), 1) << listener;
        EXPECT_EQ(std::string(buffer), "アルド@n「" + plain + "」") << listener;
    }
}

// On the sample world, through compose_line: a ruler of the world and an officer of another
// force speak every situation in every speech type, plainly to no one and politely to their
// master; the talk windows of 104, 118 and 136 are saved as a picture.
class Lines100To199World : public ::testing::Test {
  protected:
    // Skipping in SetUp also keeps the test body from running, so a machine without the sample
    // data reports a skip and not a failure.
    void SetUp() override {
        if (!world_.open(false)) GTEST_SKIP() << "no sample world";
    }
    test_support::SampleWorld world_;
};

TEST_F(Lines100To199World, EverySituationInEveryVoiceAndTheTalkWindows) {
    int ruler = 0, envoy = 0;
    // Takes the first named monarch who is also the ruler of his own force. The condition on ruler
    // ends the loop at the first hit, so the choice depends only on the loaded world.
    for (int c = 1; c <= CHARACTER_LAST && !ruler; ++c)
        if (g_character_names[c][0] && character_job(g_characters[c]) == JOB_MONARCH &&
            get_force_ruler(c) == c)
            ruler = c;
    // Stops here if the search found no one, since 0 would otherwise be used as a speaker further
    // on.
    ASSERT_GT(ruler, 0) << "the sample world has a monarch";
    // A ruler number above 0 excludes characters without a force, and the comparison with the
    // first choice ensures that the two belong to different forces.
    for (int c = 1; c <= CHARACTER_LAST && !envoy; ++c)
        if (g_character_names[c][0] && get_force_ruler(c) > 0 && get_force_ruler(c) != ruler &&
            g_characters[c].kind == 0)
            envoy = c;
    ASSERT_GT(envoy, 0) << "the sample world has a character of another force";

    char buffer[LINE_BUFFER_BYTES];
    // Writes the voice and the register into the loaded record before composing, as compose() does
    // in the other fixture. The two chosen characters serve as each other's master, so both can be
    // made to speak politely.
    auto say = [&](int speaker, int type, int situation, bool polite) {
        g_characters[speaker].speech_type = type;
        const int master = speaker == ruler ? envoy : ruler;
        g_characters[speaker].superiors = polite ? set_packed_digit(0, 10000, 0, master, 2) : 0;
        std::memset(buffer, 'x', sizeof buffer);
        return compose_line(buffer, speaker, polite ? master : 0, situation);
    };
    // Copied before the first call of say(), which overwrites speech type and superiors in these
    // records.
    const CharacterRecord saved_ruler = g_characters[ruler], saved_envoy = g_characters[envoy];
    std::strcpy(g_text_slot_a, "ポーション");
    std::strcpy(g_talk_skill_name, "剣術");
    for (int speaker : {ruler, envoy}) {
        const std::string head = std::string(g_character_names[speaker]) + "@n「";
        // Two speakers, 100 situations, 29 types and two registers give 11,600 lines, so only the
        // frame and the limits are checked here; the exact wording is sampled afterwards.
        for (int situation = 100; situation <= 199; ++situation)
            for (int type = -1; type <= 27; ++type)
                for (bool polite : {false, true}) {
                    const int face = say(speaker, type, situation, polite);
                    const std::string all(buffer);
                    EXPECT_TRUE(face == 0 || face == 1);
                    // The name slot must hold the current speaker after each call, which shows
                    // that going through compose_line refreshes it and does not leave the previous
                    // speaker's name there.
                    EXPECT_STREQ(g_text_slot_m, g_character_names[speaker]);
                    // The taunt has no frame to compare, so only its length is checked before the
                    // frame checks are skipped.
                    if (situation == 128) {
                        EXPECT_LE(all.size(), 48u) << type;
                        continue;
                    }
                    // Strictly less, because the terminator needs a byte of the buffer too. It
                    // stops the test before the text of an overlong line is examined.
                    ASSERT_LT(all.size(), static_cast<std::size_t>(LINE_BUFFER_BYTES));
                    EXPECT_EQ(all.compare(0, head.size(), head), 0) << situation << " type " << type;
                    EXPECT_EQ(all.substr(all.size() - 2), "」") << situation << " type " << type;
                }
    }

    // The speaker's line between the brackets.
    auto said = [&](int type, int situation, bool polite, int* face) {
        *face = say(envoy, type, situation, polite);
        // The frame is cut off without checking it, since the sweep above has already done so for
        // this speaker. It does not suit situation 128, which goes through say() instead.
        const std::string all(buffer), head = std::string(g_character_names[envoy]) + "@n「";
        return all.substr(head.size(), all.size() - head.size() - 2);
    };
    int face = -1;
    EXPECT_EQ(said(2, 104, false, &face), "バカいってんじゃねえ！@n相手を見て物を言え！");
    EXPECT_EQ(face, 1);
    EXPECT_EQ(said(2, 104, true, &face), "俺は裏切り者になんかなりたくありません。");
    EXPECT_EQ(face, 0);
    // The voice below is type 0, yet the meal is worded for sex 2, so the record's sex decides
    // here as well. The setting stays until the saved record is put back.
    set_character_age_sex(g_characters[envoy], 30, 70, 2);
    EXPECT_EQ(said(0, 110, false, &face), "食事にするの？@nすぐに用意できるわよ。");
    EXPECT_EQ(said(25, 113, false, &face), "ポーション…。");
    EXPECT_EQ(said(25, 134, false, &face), "！！");
    EXPECT_EQ(said(25, 121, false, &face), "持っていく食料の数を設定します。@n食料１で３０食分になります。");
    EXPECT_EQ(said(4, 158, false, &face), "お話になりませんね。@nお引取り下さい。");
    EXPECT_EQ(face, 0);
    // The text is dropped and only the face matters: type 10 shouts in 158, where type 4 just
    // above did not.
    said(10, 158, false, &face);
    EXPECT_EQ(face, 1);
    EXPECT_EQ(say(envoy, 0, 128, false), 0);
    EXPECT_STREQ(buffer, "さあ、かかってこい！");
    // The ruler is the speaker here, and the whole buffer is compared so that his name from the
    // loaded world is checked along with the line.
    EXPECT_EQ(say(ruler, 0, 147, false), 0);
    EXPECT_EQ(std::string(buffer),
              std::string(g_character_names[ruler]) + "@n「今日は貴国に話があってきた。」");

    // The talk windows as a player sees them: the refusal shouted, the three-line help, the
    // envoy's arrival.
    g_characters[envoy].speech_type = 2;
    // The sweep left a master in this record; clearing it makes the refusal plain, and with type 2
    // that is the shouted one.
    g_characters[envoy].superiors = 0;
    g_characters[ruler].speech_type = 16;
    // The sprites are built for both characters before a window is shown, as each of them speaks
    // in at least one of the three.
    build_character_sprites(envoy);
    build_character_sprites(ruler);
    // Drawing goes to the back buffer, the surface that is saved at the end. The filled box covers
    // what was there before, so it has to come ahead of the windows.
    SetDrawScreen(DX_SCREEN_BACK);
    DrawBox(0, 0, 1024, 768, GetColor(60, 90, 60), TRUE);
    show_talk_window(ruler, envoy, 118, 6);
    show_talk_window_at(envoy, 0, "0", 0, 104, 20, 200, 6);
    show_talk_window_at(envoy, ruler, "0", 0, 136, 520, 200, 6);
    // Saved only after all three windows are drawn, so that they appear together in one picture.
    EXPECT_TRUE(headless::save_back_png((world_.screens() / "talk_windows_100_199.png").string().c_str()));
    // The records are put back last, because the windows above depend on the voices set for them.
    g_characters[ruler] = saved_ruler;
    g_characters[envoy] = saved_envoy;
}

}  // namespace
