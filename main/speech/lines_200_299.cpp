// The conversation lines of situations 200 to 299: meals, shops and training halls, lessons,
// repairs, the party's shopping requests, the small talk of castle and town staff, rumours,
// recruits, missions, letters, arrests, two help texts of the trade screen and refusals to
// talk. Only 200 .. 250 have rows; 251 .. 299 compose the empty line.
//
// A voice column holds one line for each speech type 0 .. 17, "？" for 18 and 19 and "…。"
// for 25 (the layout of line_composer.h). Every line stays within 80 bytes, so a composed
// line with a 31-byte name, "@n「", "」" and a 31-byte inserted name fits the 256-byte buffer.
#include "shell/boxes.h"
#include "shell/text_buffers.h"
#include "speech/conversation_lines.h"
#include "speech/line_composer.h"

namespace {

// Tells compose_line_200_299 which pointers of a row to read. The four helpers above kRows set the
// kind together with just the pointers that belong to it. ROW_NONE is 0, the value that zero
// initialization gives a row left out at the end of kRows; it reaches the default case, which
// appends nothing.
enum LineRowKind {
    ROW_NONE = 0,
    ROW_FIXED = 1,                   // one text for every speaker and listener
    ROW_BY_POLITENESS = 2,           // a plain and a polite text for every speech type
    // A speech type that line_voice_index rejects, such as 23, finds no text in a column, while
    // the two kinds above still give it their words.
    ROW_BY_TYPE = 3,                 // one column of speech-type lines
    // The copied names of 206 and 226 are handled inside this kind's case, so those two rows must
    // keep this kind or they lose the item or art name.
    ROW_BY_TYPE_AND_POLITENESS = 4,  // a plain and a polite column
};

using VoiceColumn = const char* const[VOICE_COUNT];

// One entry of kRows. It points at string literals and at columns that live as long as the
// program, so nothing here is owned or freed. Pointers that do not belong to the kind are null;
// the kind, not a null test, decides which field is read.
struct LineRow {
    int kind;
    // For ROW_BY_POLITENESS this is the wording used when is_polite_to returns 0, as it does for
    // listener 0.
    const char* plain_text;     // ROW_FIXED and ROW_BY_POLITENESS
    const char* polite_text;    // ROW_BY_POLITENESS
    // Points at the first of VOICE_COUNT entries without keeping the length. Speech type 25 reads
    // index 20, so a shorter array would be read past its end; declaring the columns as
    // VoiceColumn fixes their size.
    const char* const* plain;   // ROW_BY_TYPE and ROW_BY_TYPE_AND_POLITENESS
    // Must follow the same index order as plain, since one speech type is looked up in whichever
    // of the two was chosen.
    const char* const* polite;  // ROW_BY_TYPE_AND_POLITENESS
};

// Subtracted from the situation to index kRows, so 200 is row 0 and 206 is row 6.
constexpr int FIRST_SITUATION = 200;
// Sets both the size of kRows and the bound checked before indexing: 250 - 200 + 1 gives 51 rows.
// If it is raised without new rows, the added ones are zeroed and compose the empty line; one row
// too many does not compile.
constexpr int LAST_ROW_SITUATION = 250;

// 201: a customer orders a meal.
VoiceColumn kOrderMealPlain = {
    "飯を頼む。",
    "何か食べるものをちょうだい。",
    "おい、飯だ飯！@n腹が減って死にそうだぜ。",
    "あたいに何か食わせておくれよ。",
    "食事をお願いできますか。",
    "お食事をいただけますか。",
    "何か食わせてくれ。",
    "食事を。",
    "…飯だ。",
    "…何か食べるものを。",
    "うむ、何か食事を用意してくれ。",
    "お食事を用意してくださる？",
    "おなかすいたー！@nごはんちょうだい！",
    "あたし、おなかぺこぺこ！@nごはんください！",
    "わしにも何か食わせてくれんかの。",
    "何か食べさせておくれ。",
    "飯を所望する。",
    "食事を頼む。",
    "？",
    "？",
    "…。",
};
// Entry n must belong to the same voice as entry n of the plain column. A column given fewer than
// 21 texts still compiles, with null at its end, so a text dropped from the middle would make each
// later voice speak its neighbour's line.
VoiceColumn kOrderMealPolite = {
    "食事をお願いします。",
    "お食事をお願いします。",
    "へへっ、飯を一つ頼んます。",
    "すいません、ご飯を一つ下さい。",
    "食事をお願いできますか。",
    "お食事をいただけますか。",
    "食事を頼みます。",
    "食事をお願いします。",
    "…食事を頼みます。",
    "…食事をお願いします。",
    "食事を頼めますかな。",
    "お食事をお願いできますかしら。",
    "おなかすいたー！@nごはんちょうだい！",
    "あたし、おなかぺこぺこ！@nごはんください！",
    "お食事をお願いできますかのう。",
    "お食事をお願いしますよ。",
    "食事をお願いいたす。",
    "食事をお願いします。",
    "？",
    "？",
    "…。",
};

// 203: the cook's reply in his own voice.
VoiceColumn kCookReplyPlain = {
    "おう、すぐ作るからな。",
    "はーい、ちょっと待っててね。",
    "あいよ、すぐ作ってやらぁ！",
    "あいよ！@nあたいの料理は美味いよ！",
    "かしこまりました。@n少々お待ち下さい。",
    "かしこまりました。@nすぐにお持ちしますね。",
    "待ってろ。",
    "待ってて。",
    "…待て。",
    "…少し待って。",
    "うむ、しばし待たれよ。",
    "少々お待ちになって。",
    "はーい！@nちょっとまっててね！",
    "はーい！@nおいしいのつくるね！",
    "ほいほい、すぐ作るでな。",
    "あいよ、ちょっと待っとくれ。",
    "承知。しばし待たれい。",
    "わかった、少し待っていろ。",
    "？",
    "？",
    "…。",
};
// Types 4, 5, 12 and 13 repeat the plain text, as they do for 201, so for those voices the result
// of is_polite_to makes no difference. Rewording one of them in both registers means changing both
// columns.
VoiceColumn kCookReplyPolite = {
    "はい、すぐにお作りします。",
    "はい、少々お待ち下さい。",
    "へい、ただいま！",
    "はいよ、すぐにお作りします！",
    "かしこまりました。@n少々お待ち下さい。",
    "かしこまりました。@nすぐにお持ちしますね。",
    "少々お待ちを。",
    "少々お待ち下さい。",
    "…ただいま。",
    "…少々お待ちを。",
    "ただちにお作りしますぞ。",
    "ただいまお作りいたしますわ。",
    "はーい！@nちょっとまっててね！",
    "はーい！@nおいしいのつくるね！",
    "はい、ただいまお作りしますぞ。",
    "はいはい、すぐにお作りしますよ。",
    "ははっ、ただいま。",
    "はっ、すぐにお作りします。",
    "？",
    "？",
    "…。",
};

// 204: musing over a shop's goods (to oneself).
VoiceColumn kShopMusing = {
    "さて、何かいい物はあるかな。",
    "何かいい物はないかしら。",
    "へっ、掘り出し物でもねえかな。",
    "あたい好みの品はあるかねえ。",
    "どんな品があるのでしょうか。",
    "どんな品物があるのでしょう。",
    "…品揃えはまあまあか。",
    "ふうん、品揃えはこんなものね。",
    "…ふむ。",
    "…いろいろある。",
    "ほう、なかなかの品揃えですな。",
    "わたくしにふさわしい品はあるかしら。",
    "わあ、いろんなものがあるね！",
    "わあ、かわいいものあるかなあ。",
    "ふむ、どれどれ…。",
    "おやおや、いろいろあるねえ。",
    "うむ、良い品はあるか。",
    "ふむ、使える物はあるか。",
    "？",
    "？",
    "…。",
};

// 205: musing about training (to oneself, at a training hall).
VoiceColumn kTrainingMusing = {
    "よし、ひと汗かいていくか。",
    "少し鍛えていこうかな。",
    "へっ、腕が鳴るぜ！",
    "あたいも鍛えなきゃね！",
    "しっかり修行させていただきましょう。",
    "わたしも修行に励まなくては。",
    "腕を磨いておくか。",
    "鍛錬も必要ね。",
    "…鍛えるか。",
    "…修行。",
    "ふむ、ここで修練を積むとしよう。",
    "たまには汗を流すのもよろしいですわね。",
    "ぼくもつよくなるぞー！",
    "あたしもがんばってつよくなるんだ！",
    "わしもまだまだ若い者には負けんぞ。",
    "年寄りには少しきついかねえ。",
    "うむ、鍛錬あるのみ。",
    "今日も鍛錬だ。",
    "？",
    "？",
    "…。",
};

// 206: asking a shop to buy an item; the line follows the copied item name.
VoiceColumn kSellItemPlain = {
    "を@n売りたいのだが。",
    "を@n売りたいんだけど。",
    "を@n買い取ってくれや。",
    "を@n買い取っておくれよ。",
    "を@n買い取っていただけますか。",
    "を@n引き取っていただけますか。",
    "を@n売りたい。",
    "を@n売りたいの。",
    "を@n…売りたい。",
    "を@n…買って。",
    "を@n買い取ってもらいたい。",
    "を@n買い取ってくださる？",
    "を@nかってくれる？",
    "を@nかってほしいの。",
    "を@n買い取ってくれんかの。",
    "を@n買い取っておくれ。",
    "を@n買い取ってもらいたい。",
    "を@n売りたい。",
    "？",
    "？",
    "…。",
};
// Entries 0 to 17 open with the particle that follows the item's name, so they are no sentence
// without the name that compose_line_200_299 puts in front. The "@n" after the particle breaks the
// line there, and a long name shares its line with just the opening quote and the particle.
VoiceColumn kSellItemPolite = {
    "を@n売りたいのですが。",
    "を@n売りたいのですが。",
    "を@n買ってもらえませんかね。",
    "を@n買い取ってもらえますか。",
    "を@n買い取っていただけますか。",
    "を@n引き取っていただけますか。",
    "を@n売りたいのですが。",
    "を@n買い取っていただけますか。",
    "を@n…お願いします。",
    "を@n…買い取って下さい。",
    "を@n買い取っていただけますかな。",
    "を@n買い取っていただけますかしら。",
    "を@nかってくれる？",
    "を@nかってほしいの。",
    "を@n買い取ってもらえますかのう。",
    "を@n買い取ってもらえますかね。",
    "を@n買い取っていただきたい。",
    "を@n買い取っていただけますか。",
    "？",
    "？",
    "…。",
};

// 226: a teacher begins a lesson. The copied art name stands between the first part
// (these columns) and the rest (the *Rest columns); 18, 19 and 25 say only their first part.
VoiceColumn kLessonStartPlain = {
    "よし、では始めよう。@n",
    "じゃあ、始めるわね。@n",
    "よっしゃ、始めるぜ。@n",
    "じゃあ始めるよ。@n",
    "それでは始めましょう。@n",
    "それでは始めましょうか。@n",
    "始めるぞ。@n",
    "始めるわ。@n",
    "…始める。@n",
    "…始めるわ。@n",
    "では始めるとしよう。@n",
    "では始めますわよ。@n",
    "じゃあ、はじめるよ！@n",
    "じゃあ、おしえてあげるね！@n",
    "では始めるとするかの。@n",
    "それじゃ始めようかね。@n",
    "うむ、では始める。@n",
    "では始めるぞ。@n",
    "？",
    "？",
    "…。",
};
// The nulls at indices 18 to 20 belong to the same voices that the 0 to 17 test in
// compose_line_200_299 skips. Giving one of them a text here would not be enough to make it heard;
// the test would have to let that speech type through as well.
VoiceColumn kLessonStartPlainRest = {
    "というのはな…。",
    "っていうのはね…。",
    "ってのはよ…。",
    "ってのはね…。",
    "というのはですね…。",
    "というのはですね…。",
    "とは…。",
    "というのは…。",
    "は…。",
    "は…。",
    "とはな…。",
    "というのはですわね…。",
    "ってね…。",
    "っていうのはね…。",
    "というのはじゃな…。",
    "ってのはねえ…。",
    "とはな…。",
    "とは…。",
    nullptr,
    nullptr,
    nullptr,
};
// Entries 0 to 17 end in "@n", which puts the copied art name at the start of a fresh line, joined
// directly to the text of the Rest column. With an art called X, type 0 says "では、始めさせていただきます。" and
// on the next line "Xというのはですね…。".
VoiceColumn kLessonStartPolite = {
    "では、始めさせていただきます。@n",
    "では、始めますね。@n",
    "へい、そんじゃ始めやす。@n",
    "それじゃ始めますよ。@n",
    "それでは始めましょう。@n",
    "それでは始めましょうか。@n",
    "始めます。@n",
    "始めます。@n",
    "…始めます。@n",
    "…始めます。@n",
    "では始めますぞ。@n",
    "では始めさせていただきますわ。@n",
    "じゃあ、はじめるよ！@n",
    "じゃあ、おしえてあげるね！@n",
    "では始めますかのう。@n",
    "それでは始めますよ。@n",
    "ははっ、では始めまする。@n",
    "では始めます。@n",
    "？",
    "？",
    "…。",
};
// Not reached through kRows: the row for 226 names just the first parts, and the composer picks
// this column or kLessonStartPlainRest with the same politeness flag. The two halves are matched
// by voice and register, so a changed first part should be read together with its rest.
VoiceColumn kLessonStartPoliteRest = {
    "というのはですね…。",
    "というのはですね…。",
    "ってのはですね…。",
    "っていうのはですね…。",
    "というのはですね…。",
    "というのはですね…。",
    "とは…。",
    "というのは…。",
    "は…。",
    "は…。",
    "とはですな…。",
    "というのはですわね…。",
    "ってね…。",
    "っていうのはね…。",
    "というのはですな…。",
    "というのはですねえ…。",
    "とはですな…。",
    "とはですね…。",
    nullptr,
    nullptr,
    nullptr,
};

// 227: the teacher ends the lesson; the art is learned.
VoiceColumn kLessonEndPlain = {
    "よし、これで覚えたはずだ。",
    "これでもう大丈夫ね。",
    "へっ、これで一人前だぜ！",
    "これでもう使えるはずだよ！",
    "これで習得できたはずです。",
    "お見事です。@nこれで習得できましたね。",
    "これで使えるはずだ。",
    "これでいいわ。",
    "…覚えたな。",
    "…これで終わり。",
    "うむ、見事会得したようですな。",
    "よく覚えられましたわね。",
    "やったね！@nもうつかえるよ！",
    "すごいすごい！@nもうおぼえちゃったね！",
    "うむ、よう覚えたのう。",
    "よく頑張ったねえ。@nもう使えるはずだよ。",
    "うむ、見事だ。@nこれで会得したはず。",
    "よし、これで会得したはずだ。",
    "？",
    "？",
    "…。",
};
// Holds no placeholder, so the words do not depend on which art the "@w" text names at that
// moment. Types 4, 5, 12 and 13 match the plain column.
VoiceColumn kLessonEndPolite = {
    "これで習得されたはずです。",
    "これで習得できたはずです。",
    "へい、これでばっちりでさぁ。",
    "これでもう大丈夫ですよ！",
    "これで習得できたはずです。",
    "お見事です。@nこれで習得できましたね。",
    "これで習得されたはずです。",
    "これで習得されたかと。",
    "…以上です。",
    "…以上です。",
    "お見事。@nこれで会得されましたぞ。",
    "お見事ですわ。@nこれで身につきましたわね。",
    "やったね！@nもうつかえるよ！",
    "すごいすごい！@nもうおぼえちゃったね！",
    "見事に会得されましたな。",
    "これでもう大丈夫ですよ。",
    "見事、会得されましたな。",
    "これで会得されたはずです。",
    "？",
    "？",
    "…。",
};

// 228: asking to be taught an art ("@w").
VoiceColumn kAskLessonPlain = {
    "@wを教えて欲しい。",
    "@wを教えてほしいの。",
    "@wを教えてくれや。",
    "@wを教えておくれよ。",
    "@wを教えて@nいただけますか。",
    "@wを教えて@nいただけないでしょうか。",
    "@wを教えてくれ。",
    "@wを教えて。",
    "…@wを。",
    "…@wを教えて。",
    "@wを@n教えてもらいたい。",
    "@wを教えて@nくださらない？",
    "@wを@nおしえて！",
    "@wを@nおしえてほしいな。",
    "@wを@n教えてくれんかの。",
    "@wを@n教えておくれ。",
    "@wの教えを乞いたい。",
    "@wを教えてくれ。",
    "？",
    "？",
    "…。",
};
// Unlike in 226, "@w" stays in the text and is expanded when the line is drawn, so the slot must
// still hold the art's name at that time. As the placeholder can stand in the middle of a
// sentence, no split into two columns is needed.
VoiceColumn kAskLessonPolite = {
    "@wを教えて@nいただけませんか。",
    "@wを教えて@nいただけますか。",
    "@wを教えて@nもらえやせんか。",
    "@wを教えて@nもらえますか？",
    "@wを教えて@nいただけますか。",
    "@wを教えて@nいただけないでしょうか。",
    "@wを教えて下さい。",
    "@wを教えて下さい。",
    "…@wを教えて下さい。",
    "…@wを、お願いします。",
    "@wを教えて@nいただけますかな。",
    "@wを教えて@nいただけますかしら。",
    "@wを@nおしえて！",
    "@wを@nおしえてほしいな。",
    "@wを教えて@nもらえますかのう。",
    "@wを教えて@nもらえますかね。",
    "@wの教えを@n乞いたく存じます。",
    "@wを教えていただきたい。",
    "？",
    "？",
    "…。",
};

// 229: asking for an item ("@a") to be repaired.
VoiceColumn kAskRepairPlain = {
    "@aの@n修理を頼む。",
    "@aの@n修理をお願いね。",
    "@aの@n修理を頼むぜ。",
    "@aを@n直しておくれよ。",
    "@aの@n修理をお願いします。",
    "@aの@n修理をお願いできますか。",
    "@aを直してくれ。",
    "@aを直して。",
    "…@aを。",
    "…@aを直して。",
    "@aの@n修理を頼みたい。",
    "@aを@n直してくださる？",
    "@aを@nなおして！",
    "@aを@nなおしてほしいな。",
    "@aを@n直してくれんかの。",
    "@aを@n直しておくれ。",
    "@aの@n修理を頼む。",
    "@aの@n修理を頼みたい。",
    "？",
    "？",
    "…。",
};
// "@a" stays a placeholder here, whereas 206 copies the item's name while composing. The name
// therefore has to remain in its slot until this line has been drawn.
VoiceColumn kAskRepairPolite = {
    "@aの@n修理をお願いします。",
    "@aの@n修理をお願いします。",
    "@aの@n修理を頼んます。",
    "@aを@n直してもらえますか。",
    "@aの@n修理をお願いします。",
    "@aの@n修理をお願いできますか。",
    "@aの修理を頼みます。",
    "@aの修理をお願いします。",
    "…@aの修理を。",
    "…@aの修理をお願いします。",
    "@aの@n修理をお願いできますかな。",
    "@aの修理を@nお願いできますかしら。",
    "@aを@nなおして！",
    "@aを@nなおしてほしいな。",
    "@aの修理を@nお願いできますかのう。",
    "@aの@n修理をお願いしますよ。",
    "@aの@n修理をお願いいたす。",
    "@aの@n修理をお願いします。",
    "？",
    "？",
    "…。",
};

// 230: accepting an order or request.
VoiceColumn kAcceptOrderPlain = {
    "おう、まいど。",
    "ええ、わかったわ。",
    "おうよ！",
    "あいよ！",
    "かしこまりました。",
    "かしこまりました。",
    "ああ。",
    "ええ。",
    "む…。",
    "ええ。",
    "うむ、まかせておけ。",
    "わかりましたわ。",
    "はーい！",
    "はーい！",
    "うむ。",
    "あいよ。",
    "承知した。",
    "わかった。",
    "？",
    "？",
    "…。",
};
// Types 4 and 5 have a polite text of their own here, unlike in the meal and cook columns. Among
// types 0 to 17, just 12 and 13 repeat the plain one.
VoiceColumn kAcceptOrderPolite = {
    "承知しました。",
    "わかりました。",
    "へい、ただいま。",
    "はい、任せて下さい。",
    "承知しました。",
    "承知しました。",
    "ははっ。",
    "わかりました。",
    "はっ。",
    "はい。",
    "承知しましたぞ。",
    "はい、わかりましたわ。",
    "はーい！",
    "はーい！",
    "ははっ。",
    "はい、おまかせ下さい。",
    "承知しましたぞ。",
    "ははっ、おまかせ下さい。",
    "？",
    "？",
    "…。",
};

// 231: a party member asks the leader ("@k") to visit the weapon shop.
VoiceColumn kAskWeaponShopPlain = {
    "@k、@n武器屋に行きたいのだが。",
    "@k、@n武器屋に寄りたいんだけど。",
    "@k、@n武器屋に寄ってくれや。",
    "@k、@n武器屋に寄っておくれよ。",
    "@k、@n武器屋に寄っていただけますか。",
    "@k、@n武器屋に寄ってもよろしいですか。",
    "@k、@n武器屋に寄りたい。",
    "@k、武器屋に寄って。",
    "…@k、武器屋へ。",
    "…@k、武器屋に。",
    "@k、@n武器屋に寄りたいのだがな。",
    "@k、@n武器屋に寄ってくださる？",
    "@k、@nぶきやさんにいこうよ！",
    "@k、@nぶきやさんにいきたいな。",
    "@k、@n武器屋に寄ってくれんかの。",
    "@k、@n武器屋に寄っておくれ。",
    "@k、@n武器屋に寄りたい。",
    "@k、@n武器屋に寄ってくれ。",
    "？",
    "？",
    "…。",
};
// "@k" is filled by refresh_line_placeholders from the same speaker and listener that decide the
// register, so the form of address and the wording belong to one pair. Composing a line for
// another pair before this one is drawn replaces the address.
VoiceColumn kAskWeaponShopPolite = {
    "@k、@n武器屋に寄っていただけませんか。",
    "@k、@n武器屋に寄りたいのですが。",
    "@k、@n武器屋に寄ってもらえやせんか。",
    "@k、@n武器屋に寄ってもらえますか。",
    "@k、@n武器屋に寄っていただけますか。",
    "@k、@n武器屋に寄ってもよろしいですか。",
    "@k、@n武器屋に寄らせて下さい。",
    "@k、@n武器屋に寄らせて下さい。",
    "…@k、@n武器屋へお願いします。",
    "…@k、@n武器屋に寄って下さい。",
    "@k、@n武器屋に寄りたいのですがな。",
    "@k、@n武器屋に寄っていただけますかしら。",
    "@k、@nぶきやさんにいこうよ！",
    "@k、@nぶきやさんにいきたいな。",
    "@k、@n武器屋に寄ってもらえますかのう。",
    "@k、@n武器屋に寄ってもらえますかね。",
    "@k、@n武器屋に寄っていただきたい。",
    "@k、@n武器屋に寄っていただけますか。",
    "？",
    "？",
    "…。",
};

// 232: a party member asks the leader ("@k") to buy food.
VoiceColumn kAskFoodPlain = {
    "@k、@n食料を買っておかないか。",
    "@k、@n食料を買っておきましょうよ。",
    "@k、@n食い物を買っとこうぜ。",
    "@k、@n食べ物を買っとこうよ。",
    "@k、@n食料を買っておきましょう。",
    "@k、@n食料を買っておきませんか。",
    "@k、食料が足りない。",
    "@k、食料がないわ。",
    "…@k、食料を。",
    "…@k、食料が。",
    "@k、@n食料を買い足しておこう。",
    "@k、@n食料が心許ないですわ。",
    "@k、@nおなかすいたよー！",
    "@k、@nたべものかおうよ！",
    "@k、@n食料を買っておかんとな。",
    "@k、@n食べ物を買っておこうかね。",
    "@k、@n兵糧が乏しいぞ。",
    "@k、@n食料を買っておこう。",
    "？",
    "？",
    "…。",
};
// Types 6 to 9 gain a break after "@k、" that their plain entries do not have: "@k、食料が足りない。"
// becomes "@k、@n食料が足りません。". The length of the address is not known from the text, so the break
// keeps it from sharing a line with the longer polite wording.
VoiceColumn kAskFoodPolite = {
    "@k、@n食料を買っておきませんか。",
    "@k、@n食料を買っておきませんか。",
    "@k、@n食い物を買っときやせんか。",
    "@k、@n食べ物を買っておきませんか。",
    "@k、@n食料を買っておきましょう。",
    "@k、@n食料を買っておきませんか。",
    "@k、@n食料が足りません。",
    "@k、@n食料が残り少ないです。",
    "…@k、@n食料が尽きそうです。",
    "…@k、@n食料を買いましょう。",
    "@k、@n食料を買い足しておきましょうぞ。",
    "@k、@n食料を買っておきましょう。",
    "@k、@nおなかすいたよー！",
    "@k、@nたべものかおうよ！",
    "@k、@n食料を買っておきませんかの。",
    "@k、@n食べ物を買っておきましょうよ。",
    "@k、@n兵糧を補っておくべきかと。",
    "@k、@n食料を補っておきましょう。",
    "？",
    "？",
    "…。",
};

// 233: a party member asks the leader ("@k") to buy medicine.
VoiceColumn kAskMedicinePlain = {
    "@k、@n薬を買っておかないか。",
    "@k、@n薬を買っておきましょうよ。",
    "@k、@n薬がねえと困るぜ。",
    "@k、@n薬を買っとこうよ。",
    "@k、@n薬を買っておきましょう。",
    "@k、@n薬を買い足しておきませんか。",
    "@k、薬が切れそうだ。",
    "@k、薬がないわ。",
    "…@k、薬を。",
    "…@k、薬が。",
    "@k、@n薬を買い足しておこう。",
    "@k、@n薬が心許ないですわ。",
    "@k、@nおくすりかってよー！",
    "@k、@nおくすりかおうよ！",
    "@k、@n薬を買っておかんとな。",
    "@k、@n薬を買っておこうかね。",
    "@k、@n薬が乏しいぞ。",
    "@k、@n薬を買っておこう。",
    "？",
    "？",
    "…。",
};
// Has the shape of the polite food request: "@k、@n" opens the texts of types 0 to 17, with "…"
// before it for 8 and 9. The break after the address leaves the whole second line to the request.
VoiceColumn kAskMedicinePolite = {
    "@k、@n薬を買っておきませんか。",
    "@k、@n薬を買い足しませんか。",
    "@k、@n薬を買っときやせんか。",
    "@k、@n薬を買っておきませんか。",
    "@k、@n薬を買っておきましょう。",
    "@k、@n薬を買い足しておきませんか。",
    "@k、@n薬が切れそうです。",
    "@k、@n薬が残り少ないです。",
    "…@k、@n薬が尽きそうです。",
    "…@k、@n薬を買いましょう。",
    "@k、@n薬を買い足しておきましょうぞ。",
    "@k、@n薬を買っておきましょう。",
    "@k、@nおくすりかってよー！",
    "@k、@nおくすりかおうよ！",
    "@k、@n薬を買っておきませんかの。",
    "@k、@n薬を買っておきましょうよ。",
    "@k、@n薬を補っておくべきかと。",
    "@k、@n薬を補っておきましょう。",
    "？",
    "？",
    "…。",
};

// 234: rumour of a dungeon: "@p" the direction, "@i" the place.
VoiceColumn kDungeonRumourPlain = {
    "@pに@iと@n呼ばれる所がある。",
    "@pに@iって@n呼ばれる所があるのよ。",
    "@pに@iって@n所があるらしいぜ。",
    "@pに@iって@n所があるんだってさ。",
    "@pに@iと@n呼ばれる場所があるそうです。",
    "@pに@iという@n場所があるそうですよ。",
    "@pに@iという@n場所がある。",
    "@pに@iという@n場所があるわ。",
    "…@pに@iがある。",
    "…@pに@iが。",
    "@pに@iと@n呼ばれる所があるそうですな。",
    "@pに@iという@n場所があるそうですわ。",
    "@pに@iって@nところがあるんだって！",
    "@pに@iって@nところがあるんだよ。",
    "@pに@iと@n呼ばれる所があるそうじゃ。",
    "@pに@iって@n所があるそうだよ。",
    "@pに@iと@n呼ばれる地があると聞く。",
    "@pに@iという@n場所があるそうだ。",
    "？",
    "？",
    "…。",
};
// Each text of types 0 to 17 needs both "@p" and "@i". refresh_line_placeholders fills neither of
// them, so whoever asks for 234 must have set both texts, and they must last until the line is
// drawn.
VoiceColumn kDungeonRumourPolite = {
    "@pに@iと@n呼ばれる所があります。",
    "@pに@iと@n呼ばれる所があります。",
    "@pに@iって@n所があるそうですぜ。",
    "@pに@iって@n所があるそうですよ。",
    "@pに@iと@n呼ばれる場所があるそうです。",
    "@pに@iという@n場所があるそうですよ。",
    "@pに@iという@n場所があります。",
    "@pに@iという@n場所があります。",
    "…@pに@iがあります。",
    "…@pに@iがあります。",
    "@pに@iと申す@n場所がございますぞ。",
    "@pに@iと@n呼ばれる場所がございますわ。",
    "@pに@iって@nところがあるんだって！",
    "@pに@iって@nところがあるんだよ。",
    "@pに@iと@n呼ばれる所がございますぞ。",
    "@pに@iという@n所があるそうですよ。",
    "@pに@iと@n呼ばれる地があるそうです。",
    "@pに@iという@n場所があるそうです。",
    "？",
    "？",
    "…。",
};

// 235: the world still holds many unexplored places.
VoiceColumn kUnexploredPlain = {
    "世界にはまだ@n知られていない場所が@nたくさんあるらしいな。",
    "世界にはまだ見たことのない@n場所がいっぱいあるのよね。",
    "世の中にゃまだ@n誰も知らねえ場所が@nごろごろあるって話だぜ。",
    "世界は広いからねえ。@nまだ誰も行ってない所が@nたくさんあるってさ。",
    "この世界には、まだ@n未踏の地が数多く@nあるそうですよ。",
    "この世界には、まだ@n知られていない場所が@nたくさんあるそうですね。",
    "世界は広い。@n未踏の地はいくらでもある。",
    "世界は広いわ。@n未踏の地はまだまだある。",
    "…世界は広い。",
    "…世界は広い。",
    "この世界には@nまだ未踏の地が@n数多くあるそうですな。",
    "世界には、わたくしの@n知らない場所が@nたくさんあるそうですわ。",
    "せかいには、まだだれも@nいったことのないところが@nいっぱいあるんだって！",
    "せかいって、すっごく@nひろいんだって！",
    "世界は広いぞ。@nまだ誰も知らぬ土地が@nいくらでもあるそうじゃ。",
    "世界は広いからねえ。@n知らない場所が@nいくらでもあるそうだよ。",
    "世界は広い。@n未踏の地はまだ数多くあると聞く。",
    "世界は広い。@nまだ見ぬ地がいくらでもある。",
    "？",
    "？",
    "…。",
};
// When a text is changed, its length counts in Shift-JIS bytes: two for each full-width character
// and two for each "@n". Entry 0 has 27 characters and two breaks, which makes 54 + 4 = 58 bytes,
// within the limit of 80.
VoiceColumn kUnexploredPolite = {
    "世界にはまだ@n知られていない場所が@nたくさんあるそうです。",
    "世界にはまだ@n未踏の地が多いそうですよ。",
    "世の中にゃまだ@n知られてねえ場所が@nあるそうですぜ。",
    "まだ誰も行ってない所が@nたくさんあるそうですよ。",
    "この世界には、まだ@n未踏の地が数多く@nあるそうですよ。",
    "この世界には、まだ@n知られていない場所が@nたくさんあるそうですね。",
    "世界は広いです。@n未踏の地はいくらでもあります。",
    "世界には未踏の地が@nまだ多くあるそうです。",
    "…世界は広いです。",
    "…世界は広いです。",
    "この世界には@nまだ未踏の地が@n数多くあるそうですぞ。",
    "世界には、まだ@n未踏の地が数多く@nあるそうですわ。",
    "せかいには、まだだれも@nいったことのないところが@nいっぱいあるんだって！",
    "せかいって、すっごく@nひろいんだって！",
    "世界には、まだ@n未踏の地が多いそうですぞ。",
    "世界には、まだ@n知らない場所が@nたくさんあるそうですよ。",
    "世界には@n未踏の地が数多くあるそうです。",
    "世界には、まだ@n未踏の地が多いそうです。",
    "？",
    "？",
    "…。",
};

// 241: rumour of the haunted mansion in the northern forest.
VoiceColumn kMansionRumourPlain = {
    "北の森の古い屋敷には、@n昔の主人の亡霊が@n出るらしいぞ。",
    "北の森の古いお屋敷には、@n昔の主人の幽霊が@n出るんですって。",
    "北の森の古い屋敷にゃ、@n昔の主の幽霊が@n出るって話だぜ。",
    "北の森の古い屋敷にはさ、@n昔の主の幽霊が@n出るんだってよ。",
    "北の森の古い屋敷には、@n前の主人の霊が@n出るそうですよ。",
    "北の森の古いお屋敷には、@n前の主人の霊が@n出るそうです。",
    "北の森の古い屋敷には、@n元の主の亡霊が出るそうだ。",
    "北の森の古い屋敷に、@n元の主の亡霊が出るそうよ。",
    "…北の森の屋敷。@n…亡霊が出る。",
    "…北の森の屋敷は、@n出るそうよ。",
    "北の森の古い屋敷には、@n昔の主の亡霊が@n出るそうですな。",
    "北の森の古いお屋敷には、@n亡くなった主の霊が@n出るそうですわ。",
    "きたのもりのおやしきには、@nおばけがでるんだって！",
    "きたのもりのおやしき、@nおばけがでるんだって。@nこわいよー。",
    "北の森の古い屋敷にはの、@n昔の主の亡霊が@n出るそうじゃ。",
    "北の森の古い屋敷にはね、@n昔の主の幽霊が@n出るんだとさ。",
    "北の森の古い屋敷には、@n元の主の亡霊が@n出ると聞く。",
    "北の森の古い屋敷には、@n元の主の亡霊が出るそうだ。",
    "？",
    "？",
    "…。",
};
// The number of lines differs by voice: type 0 takes three and type 6 two, below the line with the
// speaker's name. Types 4, 5, 12 and 13 share the plain wording, so a change to the rumour itself
// belongs in both columns.
VoiceColumn kMansionRumourPolite = {
    "北の森の古い屋敷には、@n昔の主人の亡霊が@n出るそうです。",
    "北の森の古いお屋敷には、@n昔の主人の幽霊が@n出るそうですよ。",
    "北の森の古い屋敷にゃ、@n昔の主の幽霊が@n出るそうですぜ。",
    "北の森の古い屋敷には、@n昔の主の幽霊が@n出るそうですよ。",
    "北の森の古い屋敷には、@n前の主人の霊が@n出るそうですよ。",
    "北の森の古いお屋敷には、@n前の主人の霊が@n出るそうです。",
    "北の森の古い屋敷には、@n元の主の亡霊が出るそうです。",
    "北の森の古い屋敷に、@n元の主の亡霊が出るそうです。",
    "…北の森の屋敷には、@n…亡霊が出ます。",
    "…北の森の屋敷には、@n亡霊が出るそうです。",
    "北の森の古い屋敷には、@n昔の主の亡霊が@n出るそうですぞ。",
    "北の森のお屋敷には、@n昔の主の霊が出ると@n聞きましたわ。",
    "きたのもりのおやしきには、@nおばけがでるんだって！",
    "きたのもりのおやしき、@nおばけがでるんだって。@nこわいよー。",
    "北の森の古い屋敷には、@n昔の主の亡霊が@n出ると聞きますぞ。",
    "北の森の古い屋敷には、@n昔の主の幽霊が@n出るそうですよ。",
    "北の森の古い屋敷には、@n元の主の亡霊が@n出るそうです。",
    "北の森の古い屋敷には、@n元の主の亡霊が出るそうです。",
    "？",
    "？",
    "…。",
};

// 242: rumour of the old tower in the south from which no one came back.
VoiceColumn kTowerRumourPlain = {
    "南の古い塔に入った者は、@n誰一人戻ってこないらしい。",
    "南の古い塔に入った人は、@n誰も帰ってこないんですって。",
    "南の古い塔に入った奴は、@n誰一人帰ってこねえってよ。",
    "南の古い塔に行った奴はさ、@n誰も帰ってこないんだってよ。",
    "南の古い塔に入った者は、@n誰一人戻らないそうです。",
    "南の古い塔に入った方は、@n誰も戻られないそうです。",
    "南の古い塔に入った者は、@n誰も戻らないそうだ。",
    "南の古い塔からは、@n誰も戻ってこないそうよ。",
    "…南の塔。@n…誰も戻らない。",
    "…南の塔からは、@n誰も戻らない。",
    "南の古い塔に入った者は、@n誰一人戻らぬそうですな。",
    "南の古い塔に入った方は、@n誰も戻られないそうですわ。",
    "みなみのふるいとうに@nはいったひとは、@nかえってこないんだって！",
    "みなみのとうにいくと、@nかえってこられないんだって。",
    "南の古い塔に入った者は、@n誰一人戻っておらんそうじゃ。",
    "南の古い塔に入った人はね、@n誰も帰ってこないんだとさ。",
    "南の古い塔に挑んだ者は、@n誰一人戻らぬと聞く。",
    "南の古い塔に入った者は、@n誰一人戻らないそうだ。",
    "？",
    "？",
    "…。",
};
// Nothing here looks at the state of the tower. The composer considers voice and politeness alone,
// so whether the rumour still applies has to be settled before 242 is asked for.
VoiceColumn kTowerRumourPolite = {
    "南の古い塔に入った者は、@n誰一人戻ってこないそうです。",
    "南の古い塔に入った人は、@n誰も帰ってこないそうです。",
    "南の古い塔に入った奴は、@n誰一人帰ってこねえそうですぜ。",
    "南の古い塔に行った人は、@n誰も帰ってこないそうですよ。",
    "南の古い塔に入った者は、@n誰一人戻らないそうです。",
    "南の古い塔に入った方は、@n誰も戻られないそうです。",
    "南の古い塔に入った者は、@n誰も戻らないそうです。",
    "南の古い塔からは、@n誰も戻ってこないそうです。",
    "…南の塔からは、@n…誰も戻りません。",
    "…南の塔からは、@n誰も戻らないそうです。",
    "南の古い塔に入った者は、@n誰一人戻らぬそうですぞ。",
    "南の古い塔からは、@n誰一人戻られないと@n聞きましたわ。",
    "みなみのふるいとうに@nはいったひとは、@nかえってこないんだって！",
    "みなみのとうにいくと、@nかえってこられないんだって。",
    "南の古い塔に入った者は、@n誰一人戻らぬと聞きますぞ。",
    "南の古い塔に入った人は、@n誰も帰ってこないそうですよ。",
    "南の古い塔に挑んだ者は、@n誰一人戻らぬそうです。",
    "南の古い塔に入った者は、@n誰一人戻らないそうです。",
    "？",
    "？",
    "…。",
};

// 243: a client hands out a mission.
VoiceColumn kHandOutMission = {
    "この仕事を頼みたい。@nよろしく頼むぞ。",
    "この仕事をお願いしたいの。@nよろしくね。",
    "この仕事、頼んだぜ。@nしくじるんじゃねえぞ。",
    "この仕事を頼むよ。@nしっかりやっとくれ！",
    "この仕事をお願いします。@nよろしくお願いいたします。",
    "このお仕事をお願いします。@nどうかよろしくお願いします。",
    "この仕事を頼む。",
    "この仕事、お願いするわ。",
    "…頼む。",
    "…お願い。",
    "この仕事をお主に任せたい。@n頼みましたぞ。",
    "このお仕事、あなたに@nお任せしますわ。",
    "このおしごと、@nおねがいね！",
    "このおしごと、@nおねがいしてもいい？",
    "この仕事を頼みたいんじゃ。@nよろしく頼むぞい。",
    "この仕事をお願いしたいんだよ。@n頼んだよ。",
    "この任務、貴殿に任せる。@n頼んだぞ。",
    "この任務を頼む。@n抜かるなよ。",
    "？",
    "？",
    "…。",
};

// 244: a courier delivers a letter.
VoiceColumn kDeliverLetterPlain = {
    "手紙を届けに来た。@n受け取ってくれ。",
    "手紙を届けに来たわ。@nはい、どうぞ。",
    "おう、手紙だぜ。@n受け取りな。",
    "手紙を持ってきたよ。@nほら、受け取りな。",
    "お手紙をお届けに参りました。",
    "お手紙をお届けにあがりました。",
    "手紙だ。受け取れ。",
    "手紙よ。受け取って。",
    "…手紙だ。",
    "…手紙。",
    "手紙を預かってまいった。@n受け取られよ。",
    "お手紙をお持ちしましたわ。",
    "おてがみだよ！@nはい、どうぞ！",
    "おてがみ、もってきたよ！",
    "手紙を届けに来たぞい。",
    "手紙を持ってきたよ。@nほれ、受け取っとくれ。",
    "書状を持参した。@n受け取られよ。",
    "手紙を預かってきた。@n受け取ってくれ。",
    "？",
    "？",
    "…。",
};
// The courier's register follows is_polite_to as for other speakers, so listener 0 gives the plain
// column. Neither sender nor addressee is named, and the line needs no text slot.
VoiceColumn kDeliverLetterPolite = {
    "お手紙をお届けに参りました。",
    "お手紙をお届けに参りました。",
    "へい、お手紙を届けに来やした。",
    "お手紙を届けに来ました。",
    "お手紙をお届けに参りました。",
    "お手紙をお届けにあがりました。",
    "手紙を届けに来ました。",
    "お手紙をお持ちしました。",
    "…手紙です。",
    "…お手紙です。",
    "お手紙をお届けに参りましたぞ。",
    "お手紙をお届けに参りましたわ。",
    "おてがみだよ！@nはい、どうぞ！",
    "おてがみ、もってきたよ！",
    "お手紙をお届けに参りましたぞ。",
    "お手紙をお持ちしましたよ。",
    "書状をお届けに参った。",
    "お手紙をお届けに参りました。",
    "？",
    "？",
    "…。",
};

// 245: arresting an outlaw; shouted by speech types 0, 1, 3, 10, 12 and 13.
VoiceColumn kArrestOutlaw = {
    "これまでだ！@n神妙にするがいい！",
    "そこまでよ！@nおとなしく捕まりなさい！",
    "へっ、観念しな。@nお縄につけや。",
    "見つけたよ！@nおとなしくお縄につきな！",
    "あなたを逮捕します。@nおとなしくして下さい。",
    "あなたを捕らえます。@n抵抗はなさらないで下さい。",
    "観念しろ。逃げ場はない。",
    "逃げられないわよ。@n観念なさい。",
    "…捕らえる。",
    "…観念して。",
    "そこまでですぞ！@n大人しく縛につかれよ！",
    "あなたを捕らえますわ。@n観念なさいませ。",
    "おまえをたいほする！",
    "みつけた！@nもうにがさないんだから！",
    "観念せい。@nおとなしく縄につくのじゃ。",
    "さあ、観念おし。@n悪さもここまでだよ。",
    "神妙にいたせ。@n貴様を捕縛する。",
    "観念しろ。@nお前を捕縛する。",
    "？",
    "？",
    "…。",
};

// 249: refusing to talk with a villain; speech type 12 shouts and names him ("@k").
VoiceColumn kRefuseVillain = {
    "お前のような奴と@n話すことなどない。",
    "あなたみたいな人と@n話すことなんてないわ。",
    "けっ、てめえと話すことなんざ@nねえよ。",
    "あんたなんかと@n話すことはないね。",
    "あなたとお話しすることは@n何もありません。",
    "申し訳ありませんが、@nあなたとお話しすることはありません。",
    "お前と話すことはない。",
    "あなたと話すことはないわ。",
    "…失せろ。",
    "…話すことはない。",
    "お主のような者と@n交わす言葉などありませんな。",
    "あなたのような方と@nお話しすることはございませんわ。",
    "うわっ！@kだ！@nえんがちょー！",
    "わるいひとと@nおはなししちゃだめって@nいわれてるの。",
    "お主のような者と@n話すことなどないわい。",
    "あんたみたいな者と@n話すことはないよ。",
    "貴様と語る言葉などない。",
    "お前と話すことなどない。",
    "？",
    "？",
    "…。",
};

// 250: refusing to talk with a subject of an enemy nation.
VoiceColumn kRefuseEnemyPlain = {
    "敵国の者と@n話すことはない。",
    "敵の国の人とは@n話せないわ。",
    "敵国の奴と@nしゃべることなんざねえ。",
    "敵の国の奴とは@n口をきかないよ。",
    "敵国の方とは@nお話しできません。",
    "ごめんなさい、@n敵国の方とはお話しできないのです。",
    "敵と話すことはない。",
    "敵と話すつもりはないわ。",
    "…敵とは話さん。",
    "…敵とは話さない。",
    "敵国の者と@n交わす言葉はありませんな。",
    "敵国の方とお話しすることは@nございませんわ。",
    "てきのくにのひととは@nおはなししちゃだめなんだ。",
    "てきのくにのひととは@nおはなししないもん。",
    "敵国の者と@n話すことはないわい。",
    "敵の国の者とは@n話せないよ。",
    "敵国の者と@n語ることなどない。",
    "敵国の者と@n話すことはない。",
    "？",
    "？",
    "…。",
};
// Reachable even though the listener belongs to an enemy: is_polite_to returns 1 for a listener of
// rank 6 or more when the speaker ranks lower, whatever their forces, unless the listener is a
// template or garrison character.
VoiceColumn kRefuseEnemyPolite = {
    "申し訳ありませんが、@n敵国の方とはお話しできません。",
    "申し訳ありませんが、@n敵国の方とはお話しできません。",
    "悪いが、敵国の人とは@n話せねえんでさぁ。",
    "悪いけど、敵国の人とは@n話せないんです。",
    "敵国の方とは@nお話しできません。",
    "ごめんなさい、@n敵国の方とはお話しできないのです。",
    "敵国の方とは話せません。",
    "敵国の方とはお話しできません。",
    "…敵国の方とは、話せません。",
    "…お話しできません。",
    "敵国の方とは@nお話しできませんぞ。",
    "申し訳ありませんが、@n敵国の方とはお話しできませんの。",
    "てきのくにのひととは@nおはなししちゃだめなんだ。",
    "てきのくにのひととは@nおはなししないもん。",
    "敵国の方とは@nお話しできませんのう。",
    "敵国の方とは@nお話しできないんですよ。",
    "敵国の方とは@n話せぬ決まりです。",
    "敵国の方とは@nお話しできません。",
    "？",
    "？",
    "…。",
};

// Rows made here skip both choices: the speech type is not looked up in a column and is_polite_to
// is not called. The helpers are constexpr, so kRows can be filled before any code runs and does
// not depend on the order in which files are initialized.
constexpr LineRow fixed(const char* text) { return {ROW_FIXED, text, nullptr, nullptr, nullptr}; }
// Both arguments have the same type, so a swapped pair compiles unnoticed. The plain wording goes
// first, as in row 202, where "はい。" is plain and "かしこまりました。" polite.
constexpr LineRow by_politeness(const char* plain, const char* polite) {
    return {ROW_BY_POLITENESS, plain, polite, nullptr, nullptr};
}
// The column decays to a pointer to its first entry, so its length of 21 is no longer checked from
// here on. Rows 204, 205, 243, 245 and 249 use this form; their speakers sound the same toward
// every listener.
constexpr LineRow by_type(const char* const* column) {
    return {ROW_BY_TYPE, nullptr, nullptr, column, nullptr};
}
// The order is plain, then polite, and the compiler cannot tell the two apart. For 226 these are
// just the first parts; the composer fetches the rest itself.
constexpr LineRow by_type_and_politeness(const char* const* plain, const char* const* polite) {
    return {ROW_BY_TYPE_AND_POLITENESS, nullptr, nullptr, plain, polite};
}

// Rows 200 .. 250, indexed by situation - 200.
const LineRow kRows[LAST_ROW_SITUATION - FIRST_SITUATION + 1] = {
    // 200: an official grants escorts and bids the character take care.
    by_politeness("わかった。@n気をつけるんだぞ。", "ははっ。@nどうぞお気をつけて。"),
    by_type_and_politeness(kOrderMealPlain, kOrderMealPolite),  // 201
    // 202: the cook's short acknowledgement.
    by_politeness("はい。", "かしこまりました。"),
    by_type_and_politeness(kCookReplyPlain, kCookReplyPolite),  // 203
    by_type(kShopMusing),                                       // 204
    by_type(kTrainingMusing),                                   // 205
    by_type_and_politeness(kSellItemPlain, kSellItemPolite),    // 206, after the item name
    // 207 .. 225: small talk of town and castle staff.
    fixed("店長、今日もお客さんが@nたくさん来るといいですね。"),              // 207
    fixed("いらっしゃいませ。@nどうぞごゆっくりご覧下さい。"),                // 208
    fixed("近頃は依頼が多くて@n仕事が追いつきません。"),                      // 209
    fixed("仕事をお探しですか？@n依頼はあちらに貼ってありますよ。"),          // 210
    fixed("城内の書類仕事は@nなかなか片付きませんな。"),                      // 211
    fixed("他国の方が@n何のご用ですかな？"),                                  // 212
    fixed("ははっ、政務は@n滞りなく進んでおります。"),                        // 213
    fixed("内政の仕事は地味ですが、@n国の土台を支えているのです。"),          // 214
    fixed("申し訳ありませんが、@n他国の方にお話しできることはありません。"),  // 215
    fixed("領内の収支は@n順調に推移しております。"),                          // 216
    fixed("腹が減ったら@nいつでも来な！"),                                    // 217
    fixed("よその国の人かい？@n飯なら町で食ってくれ。"),                      // 218
    fixed("今晩のお食事は@n腕によりをかけてお作りします！"),                  // 219
    fixed("武具の手入れは@n欠かさずやっているぞ。"),                          // 220
    fixed("ここは武器庫だ。@n部外者は立ち入り禁止だぞ。"),                    // 221
    fixed("武具の備えは@n万全でございます。"),                                // 222
    fixed("剣でも鎧でも@n何でも打ってやるぜ。"),                              // 223
    fixed("よそ者に@n打ってやる剣はねえよ。"),                                // 224
    fixed("ご命令とあらば、@nいつでも武具を打ちます。"),                      // 225
    by_type_and_politeness(kLessonStartPlain, kLessonStartPolite),            // 226, before the art name
    by_type_and_politeness(kLessonEndPlain, kLessonEndPolite),                // 227
    by_type_and_politeness(kAskLessonPlain, kAskLessonPolite),                // 228
    by_type_and_politeness(kAskRepairPlain, kAskRepairPolite),                // 229
    by_type_and_politeness(kAcceptOrderPlain, kAcceptOrderPolite),            // 230
    by_type_and_politeness(kAskWeaponShopPlain, kAskWeaponShopPolite),        // 231
    by_type_and_politeness(kAskFoodPlain, kAskFoodPolite),                    // 232
    by_type_and_politeness(kAskMedicinePlain, kAskMedicinePolite),            // 233
    by_type_and_politeness(kDungeonRumourPlain, kDungeonRumourPolite),        // 234
    by_type_and_politeness(kUnexploredPlain, kUnexploredPolite),              // 235
    // 236, 237: the recruiting officer accepts or refuses an applicant.
    fixed("ようこそ我が国へ。@nあなたの入隊を歓迎します。"),                          // 236
    fixed("残念ですがあなたは@n我が国に入隊できません。@n理由はお教えできません。"),  // 237
    // 238 .. 240: a guard's small talk.
    fixed("ははっ！@n城内に異常はございません！"),                      // 238
    fixed("見張りは退屈だが、@nこれも大事な務めだ。"),                  // 239
    fixed("よそ者が@n妙な真似をするなよ。"),                            // 240
    by_type_and_politeness(kMansionRumourPlain, kMansionRumourPolite),  // 241
    by_type_and_politeness(kTowerRumourPlain, kTowerRumourPolite),      // 242
    by_type(kHandOutMission),                                           // 243
    by_type_and_politeness(kDeliverLetterPlain, kDeliverLetterPolite),  // 244
    by_type(kArrestOutlaw),                                             // 245
    fixed("へい、まいど。"),                                            // 246
    // 247, 248: help texts of the trade screen.
    fixed("得られる利益は領地によって異なります。@n交戦状態の勢力の領地には派遣できません。"),  // 247
    fixed("対象領地と隊長を選んで下さい。@n現在士官某は全て任務中です。"),                      // 248
    by_type(kRefuseVillain),                                                                    // 249
    by_type_and_politeness(kRefuseEnemyPlain, kRefuseEnemyPolite),                              // 250
};

// The row gives just what follows the item's name; the composer copies the name from g_text_slot_a
// in front of it.
constexpr int SITUATION_SELL_ITEM = 206;
// Composed from three pieces: the column in kRows, the art name from g_text_slot_w and one of the
// Rest columns.
constexpr int SITUATION_LESSON_START = 226;
// Used to choose the face alone; the words come from kRows as for other rows.
constexpr int SITUATION_ARREST = 245;
// Also for the face alone. It is not tied to the place of the row in kRows, so moving that row
// means changing this number too.
constexpr int SITUATION_REFUSE_VILLAIN = 249;

// The face of a row's line: the arrest is shouted by the hot-blooded and the young voices,
// and the boy shouts at a villain; every other line is said plainly.
int face_200_299(int situation, int speech_type) {
    // The face depends on the situation and the raw speech type, not on the voice index, so the
    // silent voice arrives as 25 and gets the plain face. Politeness plays no part, as the two
    // situations tested here have a single column.
    if (situation == SITUATION_ARREST) {
        // The shouting types are those whose text in kArrestOutlaw contains "！". The face is not
        // derived from the text, so a line reworded into or out of a shout needs its type added or
        // removed here.
        switch (speech_type) {
            case 0:
            case 1:
            case 3:
            case 10:
            case 12:
            case 13: return LINE_FACE_SHOUT;
            default: return LINE_FACE_PLAIN;
        }
    }
    // Entry 12 is the one text in kRefuseVillain with "！". Type 13, which shouts in 245, refuses
    // with the plain face.
    if (situation == SITUATION_REFUSE_VILLAIN && speech_type == 12) return LINE_FACE_SHOUT;
    // Also reached by rows whose text has an exclamation mark, such as 238, so the mark alone does
    // not make a shout.
    return LINE_FACE_PLAIN;
}

// Appends a placeholder text (32 bytes) frozen as it is now: at most 31 bytes of it, cut
// before a character that would not fit whole.
void append_copied_slot(char* buffer, const char* slot) {
    // append_line_text bounds its copy by the room left in the line, not by the size of a slot, so
    // this local copy is what holds an inserted name to one slot. Once appended, the name no
    // longer changes when the slot is refilled, unlike a placeholder left in the text.
    char copy[TEXT_SLOT_BYTES];
    copy_text_bounded(copy, TEXT_SLOT_BYTES, slot, TEXT_SLOT_BYTES);
    append_line_text(buffer, copy);
}

}  // namespace

// Finds the row of the situation and writes the buffer from left to right. For 206 and 226 the
// item or art name must be in its slot before the call, because it is copied here. Example: 230
// from a type 0 speaker to listener 0 takes row 30, polite 0 and entry 0 of kAcceptOrderPlain,
// giving "おう、まいど。" with the plain face.
int compose_line_200_299(char* buffer, int speaker, int listener, int situation) {
    // Comes before the range check because it replaces the old contents of the buffer; a return
    // ahead of it would leave the caller with the previous line.
    begin_composed_line(buffer, speaker);
    // 251 .. 299 have no row; compose_line never passes anything outside 200 .. 299, but a
    // stray code gets the same empty line.
    if (situation < FIRST_SITUATION || situation > LAST_ROW_SITUATION) {
        // The quote is closed on this path too, so 260 gives the name, "@n「" and "」" rather than a
        // line that breaks off.
        end_composed_line(buffer);
        return LINE_FACE_PLAIN;
    }
    // The check above keeps the index within 0 to 50.
    const LineRow& row = kRows[situation - FIRST_SITUATION];
    // This is -1 for an id that is no character. Voice columns then yield null and add nothing,
    // while fixed rows and rows chosen by politeness alone still speak, under the name of row 0.
    int speech_type = speaker_speech_type(speaker);
    int polite = 0;
    // The other kinds have nothing to choose between, so the lookups of rank, force and relation
    // are left out and polite stays 0.
    if (row.kind == ROW_BY_POLITENESS || row.kind == ROW_BY_TYPE_AND_POLITENESS)
        polite = is_polite_to(speaker, listener);

    switch (row.kind) {
        case ROW_FIXED: append_line_text(buffer, row.plain_text); break;
        case ROW_BY_POLITENESS: append_line_text(buffer, polite ? row.polite_text : row.plain_text); break;
        // A speech type without a line, such as 20, gives null here, which append_line_text takes
        // as nothing to add; the quotes stay empty.
        case ROW_BY_TYPE: append_line_text(buffer, voice_column_line(row.plain, speech_type)); break;
        case ROW_BY_TYPE_AND_POLITENESS: {
            // Settles the register of the main text. The rest of a lesson line tests the same flag
            // again below, so its two halves agree.
            const char* const* column = polite ? row.polite : row.plain;
            // Must run before the column text is added, since text can be placed only at the end
            // of the line. With "剣" in the slot, a plain type 0 speaker says "剣を", then after the
            // break "売りたいのだが。".
            if (situation == SITUATION_SELL_ITEM) append_copied_slot(buffer, g_text_slot_a);
            append_line_text(buffer, voice_column_line(column, speech_type));
            // Leaves out 18, 19 and 25, whose first part is already the whole line, and the types
            // without a line, so that no art name stands alone between the quotes. The test uses
            // the raw speech type, not the voice index.
            if (situation == SITUATION_LESSON_START && speech_type >= 0 && speech_type <= 17) {
                // Goes between the two column texts, because the order of the appends is the order
                // of the words.
                append_copied_slot(buffer, g_text_slot_w);
                append_line_text(
                    buffer,
                    voice_column_line(polite ? kLessonStartPoliteRest : kLessonStartPlainRest, speech_type));
            }
            break;
        }
        // Taken by a row of kind ROW_NONE, which leaves the quotes empty.
        default: break;
    }
    // Comes last, after any inserted name. There is room for it even with two texts of 80 bytes:
    // 31 for the speaker's name, 4 for "@n「", 80 + 31 + 80 for the words and 2 for "」" make 228 of
    // the 256 bytes.
    end_composed_line(buffer);
    // Worked out from the situation and speech type, whether or not words were added; types
    // without a line get the plain face.
    return face_200_299(situation, speech_type);
}
