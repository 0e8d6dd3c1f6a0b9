/*
 * Holds the dialogue as one constant table and looks up a scene's part of it. story_lines returns
 * a pointer to the first matching entry and the number of matches, and the callers in story_scenes
 * step from that pointer through the table itself. Two things therefore depend on the table's
 * layout: the entries of a scene must stand next to each other, and their order is the order in
 * which they are spoken.
 */
#include "talk/story_lines.h"

namespace {

// Add a new line beside the others of its scene. STORY_LINES_HISTORY has three entries, so a
// caller reads lines[0] to lines[2]; with a foreign entry after the first, the count would still
// be 3, but the foreign line would be spoken and the last history line lost. In bubble scenes the
// first "%s" of a text is replaced by the friend's name. The talk window scenes get their text
// unchanged and are shown for the companion whatever speaker, listener and balloon say.
constexpr StoryLine LINES[] = {
    // The haunted manor: the ghost speaks in bubbles.
    {STORY_LINES_MANOR_WARNING, STORY_ROLE_GHOST, STORY_ROLE_PLAYER, 0,
     "立ち去れ…@n命が惜しくば、今すぐこの館から立ち去るがよい…"},
    {STORY_LINES_KEY_COMMENT, STORY_ROLE_GHOST, STORY_ROLE_PLAYER, 0,
     "ほう…@nそなた、なかなか面白い物を持っておるな…"},
    {STORY_LINES_GHOST_LORD, STORY_ROLE_GHOST, STORY_ROLE_PLAYER, 0, "よくぞ参った…@n久方ぶりの客人よ…"},
    {STORY_LINES_GHOST_LORD, STORY_ROLE_GHOST, STORY_ROLE_PLAYER, 0,
     "わしはかつて、この館の主であった…@n恨みを抱いたまま死に、今もここに縛られておる…"},
    {STORY_LINES_GHOST_LORD, STORY_ROLE_GHOST, STORY_ROLE_PLAYER, 0,
     "だが、もはや己が何者であったかさえ@n思い出せぬのだ…"},
    {STORY_LINES_GHOST_LORD, STORY_ROLE_GHOST, STORY_ROLE_PLAYER, 0,
     "わしはずっと待っておった…@nわしを打ち倒し、解き放ってくれる者を…"},
    {STORY_LINES_GHOST_LORD_CHALLENGE, STORY_ROLE_GHOST, STORY_ROLE_PLAYER, 0,
     "そなたが、その者か…？@nならば、その力を見せてみよ！"},
    {STORY_LINES_GHOST_LORD_THANKS, STORY_ROLE_GHOST, STORY_ROLE_PLAYER, 0,
     "感謝するぞ…@nこれでようやく…眠りにつける…"},

    // The tower: the companion speaks to the player in the talk window.
    {STORY_LINES_COMPANION_FIRST, STORY_ROLE_COMPANION, STORY_ROLE_PLAYER, 0,
     "@m@n「おっと、あんたもこの塔の探索かい？@n俺もちょうど中を調べていたところだ。」"},
    {STORY_LINES_COMPANION_FIRST, STORY_ROLE_COMPANION, STORY_ROLE_PLAYER, 0,
     "@m@n「一人じゃ心細いと思っていたんだ。@nよかったら一緒に行かせてくれないか？」"},
    {STORY_LINES_COMPANION_FIRST, STORY_ROLE_COMPANION, STORY_ROLE_PLAYER, 0,
     "@m@n「おっと、名乗るのが遅れたな。@n俺は@m。腕には少々覚えがある。」"},
    {STORY_LINES_COMPANION_FIRST, STORY_ROLE_COMPANION, STORY_ROLE_PLAYER, 0, "@m@n「よろしく頼むぜ。」"},
    {STORY_LINES_COMPANION_AGAIN, STORY_ROLE_COMPANION, STORY_ROLE_PLAYER, 0,
     "@m@n「よう、また会ったな。@n今度も一緒に行かせてもらうぜ。」"},
    {STORY_LINES_COMPANION_BACK, STORY_ROLE_COMPANION, STORY_ROLE_PLAYER, 0,
     "@m@n「悪いが、俺はまだ帰るわけにはいかないんだ。@n塔の入口で待っているぜ。」"},
    {STORY_LINES_PURPOSE, STORY_ROLE_COMPANION, STORY_ROLE_PLAYER, 0,
     "@m@n「実はな、行方知れずの旧友を探しているんだ。@nとうに剣を置いて隠居した奴なんだが…」"},
    {STORY_LINES_PURPOSE, STORY_ROLE_COMPANION, STORY_ROLE_PLAYER, 0,
     "@m@n「もうすぐ父親になるってのに、@nふらりと姿を消しちまってな。」"},
    {STORY_LINES_HISTORY, STORY_ROLE_COMPANION, STORY_ROLE_PLAYER, 0,
     "@m@n「この塔は大昔、魔族の軍勢が@n築いたものらしい。」"},
    {STORY_LINES_HISTORY, STORY_ROLE_COMPANION, STORY_ROLE_PLAYER, 0,
     "@m@n「その後は蛮族や魔物どもの@n巣になっちまってな。」"},
    {STORY_LINES_HISTORY, STORY_ROLE_COMPANION, STORY_ROLE_PLAYER, 0,
     "@m@n「どこの領主が兵を出しても、@n落とすことはできなかったそうだ。」"},
    {STORY_LINES_DANGER, STORY_ROLE_COMPANION, STORY_ROLE_PLAYER, 0,
     "@m@n「このあたりの魔物は、みんな@nここから出てくるって話だ。」"},
    {STORY_LINES_DANGER, STORY_ROLE_COMPANION, STORY_ROLE_PLAYER, 0,
     "@m@n「ある領主が賞金稼ぎを送り込んだが、@n誰一人戻らなかったそうだ。」"},
    {STORY_LINES_DANGER, STORY_ROLE_COMPANION, STORY_ROLE_PLAYER, 0,
     "@m@n「気をつけろ。この上には@n何か危ない奴が棲んでいる。」"},

    // The top of the tower: bubbles.
    {STORY_LINES_FRIEND_CALL, STORY_ROLE_COMPANION, STORY_ROLE_FRIEND, 1, "%s！！"},
    {STORY_LINES_MONSTER_TALK, STORY_ROLE_COMPANION, STORY_ROLE_MONSTER, 0,
     "貴様か…！@nあいつを石に変えたのは！"},
    {STORY_LINES_MONSTER_TALK, STORY_ROLE_MONSTER, STORY_ROLE_COMPANION, 0,
     "フフフ…その人間はなかなか好みの姿でな。@n石に変えて飾ってやったのよ。"},
    {STORY_LINES_MONSTER_THREAT, STORY_ROLE_MONSTER, STORY_ROLE_PLAYER, 1,
     "貴様らもまとめて@n石像にしてくれるわ！"},

    // The reunion.
    {STORY_LINES_REUNION, STORY_ROLE_FRIEND, STORY_ROLE_COMPANION, 0, "う…ここは…？@n俺はいったい何を…"},
    {STORY_LINES_REUNION, STORY_ROLE_COMPANION, STORY_ROLE_FRIEND, 1,
     "この大馬鹿野郎！@nどれだけ心配したと思ってるんだ！"},
    {STORY_LINES_REUNION, STORY_ROLE_FRIEND, STORY_ROLE_COMPANION, 0,
     "すまん…@n真面目に働いても稼ぎが少なくてな…"},
    {STORY_LINES_REUNION, STORY_ROLE_FRIEND, STORY_ROLE_COMPANION, 0,
     "女房と生まれてくる子供のために、@nひと稼ぎしようと思ったんだ…"},
    {STORY_LINES_REUNION, STORY_ROLE_COMPANION, STORY_ROLE_FRIEND, 0,
     "だからって一人でこんな所に来る奴があるか！@n家族を残して死ぬ気だったのか！"},
    {STORY_LINES_REUNION, STORY_ROLE_FRIEND, STORY_ROLE_COMPANION, 0, "…返す言葉もない。"},
    {STORY_LINES_REUNION, STORY_ROLE_FRIEND, STORY_ROLE_PLAYER, 0,
     "あなたにも迷惑をかけてしまった…@n本当に申し訳ない。"},
    {STORY_LINES_REUNION, STORY_ROLE_COMPANION, STORY_ROLE_FRIEND, 0,
     "お前はもう引退した身だろう。@nおとなしく家族のそばにいてやれ。"},
    {STORY_LINES_REUNION, STORY_ROLE_FRIEND, STORY_ROLE_COMPANION, 0,
     "ああ…そうだな。@n今の俺には、もう戦いは無理だ。"},
    {STORY_LINES_REUNION, STORY_ROLE_FRIEND, STORY_ROLE_COMPANION, 0, "石にされて、ようやく目が覚めたよ。"},
    {STORY_LINES_REUNION, STORY_ROLE_COMPANION, STORY_ROLE_PLAYER, 0,
     "@k、本当にありがとう。@nあんたがいなけりゃ、こいつは石のままだった。"},
    {STORY_LINES_REUNION, STORY_ROLE_COMPANION, STORY_ROLE_PLAYER, 0,
     "俺はたいてい、ミルナ村のあたりを@nうろついている。"},
    {STORY_LINES_REUNION, STORY_ROLE_COMPANION, STORY_ROLE_PLAYER, 0,
     "もし手が必要になったら、いつでも声をかけてくれ。@n必ず力になるぜ。"},
    {STORY_LINES_REUNION, STORY_ROLE_COMPANION, STORY_ROLE_FRIEND, 0,
     "さあ、帰るぞ。@n女房が待ってるんだろう？"},
};

}  // namespace

// Both results belong together: the pointer alone does not tell where the scene ends, because the
// next scene's entries follow directly.
const StoryLine* story_lines(StoryScene scene, int& count) {
    const StoryLine* first = nullptr;
    // Cleared before the search, so a scene without entries yields null and 0, and a loop up to
    // count never touches the pointer.
    count = 0;
    // The loop must bind by reference, since the address of an entry is kept; a copy would be gone
    // after its turn.
    for (const StoryLine& line : LINES) {
        // The scan runs through the whole table and does not stop at the end of a group, so count
        // is the total of matches, adjacent or not.
        if (line.scene != scene) continue;
        if (!first) first = &line;
        ++count;
    }
    // Points into the constant table, which lasts as long as the program; the caller neither frees
    // nor changes it.
    return first;
}
