/*
 * Puts together random katakana names by appending table entries to a fixed buffer, then tidies
 * them and stores them for a character and its force. generate_character_name picks the route by
 * race and sex, the append functions fill a raw buffer, and clean_generated_name copies that into
 * a second one, which is topped up if it came out too short. Buffers must hold a terminated string
 * before the first append, since the end is found with strlen. Lengths and comparisons work on
 * byte pairs, so table text must consist of two-byte characters.
 */
#include "characters/name_generator.h"

#include <cstring>
#include <iterator>

#include "kit.h"
#include "state/characters.h"

namespace {

// ---------------------------------------------------------------- name tables
// An entry that occurs twice is drawn twice as often.
constexpr const char* WESTERN_MALE_ENDINGS[] = {
    "ク",     "ウィン",   "セン",     "ダン",   "ッシュ", "ルク",   "ガン",   "ゴン",   "ン",     "ルガ",
    "グナ",   "コリオ",   "ルーガ",   "ムロ",   "ブック", "ムラン", "ッツ",   "ド",     "ウス",   "ヴィン",
    "ラティ", "ウィン",   "ラド",     "ウド",   "ラン",   "ルス",   "ナン",   "シス",   "ラク",   "チス",
    "バール", "グバ",     "チャ",     "ッキオ", "ルノ",   "セフ",   "ーザ",   "ナサン", "カス",   "フォード",
    "シーナ", "ムウ",     "ディシ",   "ーズ",   "ドゥル", "ナレフ", "スイ",   "ルマ",   "ア",     "ウェイ",
    "ツォ",   "ボゥ",     "ッサン",   "ックス", "ッタ",   "リ",     "ルト",   "レイ",   "ーク",   "イト",
    "イバー", "ット",     "ソン",     "ーソン", "ング",   "ニィ",   "イロ",   "マン",   "ッシャ", "ブレイ",
    "ブレー", "ングス",   "ング",     "ータ",   "ロット", "ウラ",   "ルド",   "ス",     "スカ",   "ーム",
    "ック",   "スロット", "ッド",     "ディン", "ダス",   "ニム",   "ープス", "ボス",   "ナール", "ロス",
    "タロス", "フォン",   "ルフォン", "リム",   "ズ",     "ッズ",   "ンテス", "テガ",   "タフ",   "ルト",
    "ベル",   "ドン",     "ツ",       "シム",   "ルフ",   "カード", "デル",   "ンデル", "マス",   "ムス",
    "トリア", "ルジュ",   "ジュ",     "ソン",   "ンス",   "アン",   "テール", "テル",   "リグ",   "ヌーン",
    "ニス",   "ラム",     "ドル",     "ディ",   "ルトン", "オット", "ント",   "セント", "イブ",   "イヴ",
    "レ",     "バル",     "ニバル",   "ッジ",
};
// The draw takes its range from the table's size, so adding an entry shifts the odds of the rest.
// Here a single entry has 1 chance in 134, while "ウィン", which stands twice, has 2.
static_assert(std::size(WESTERN_MALE_ENDINGS) == 134);

constexpr const char* WESTERN_FEMALE_ENDINGS[] = {
    "リ",       "ン",       "ニャン", "ット",     "リア",   "シア",   "ツア",     "ツィア",   "フル",
    "レン",     "ロン",     "デッド", "ピス",     "シア",   "ムル",   "ザ",       "ンテ",     "ア",
    "ィ",       "ゥ",       "ミィ",   "リィ",     "ゼ",     "オン",   "イラ",     "ラ",       "ナン",
    "リス",     "リエ",     "ーナ",   "ティーナ", "チェル", "エル",   "ムダ",     "ルン",     "リサ",
    "ッシュ",   "リーン",   "メス",   "チュア",   "ビア",   "リン",   "セル",     "エルン",   "リアス",
    "ドール",   "ルマ",     "ラァ",   "リイ",     "ーン",   "ディア", "ロット",   "ロッテ",   "オラ",
    "ラ",       "ス",       "ルバ",   "ルヴァ",   "テシア", "ティア", "ティシア", "ミィシア", "ミサ",
    "ミア",     "ーダ",     "ンノ",   "ノ",       "ナ",     "ニカ",   "ッサ",     "レカ",     "トリ",
    "オーネ",   "リオーネ", "ヌ",     "サハ",     "ーカ",   "ッセ",   "ンナ",     "ナス",     "ディン",
    "シス",     "ヴィア",   "ビア",   "テュ",     "ルテュ", "テナ",   "テマ",     "イジー",   "ンヌ",
    "チェ",     "ティ",     "フィ",   "ンダ",     "アン",   "ミナ",   "レーン",   "オーヌ",   "シダ",
    "ネブ",     "ニス",     "ニア",   "クア",     "アス",   "リアス", "ネス",     "リカ",     "ジェリカ",
    "ジェリア", "ロル",     "リーヌ", "ーヌ",     "ネリア", "イト",   "リル",     "ファ",     "ララ",
    "ルル",     "レット",   "レッタ", "ノア",     "ルシュ", "アナ",   "エット",   "ネット",   "ディ",
    "ニラ",     "イザ",     "シェル", "シェリ",   "テラ",   "ル",     "ガー",     "サー",     "ザー",
};
static_assert(std::size(WESTERN_FEMALE_ENDINGS) == 135);

// The order is part of the logic: append_kana_syllable picks out the rarer rows by index, and
// index 0 is the syllable it puts in their place. A new entry in the middle would move those
// ranges.
constexpr const char* KANA_SYLLABLES[] = {
    // 0 .. 43
    "ア",
    "イ",
    "ウ",
    "エ",
    "オ",
    "カ",
    "キ",
    "ク",
    "ケ",
    "コ",
    "サ",
    "シ",
    "ス",
    "セ",
    "ソ",
    "タ",
    "チ",
    "ツ",
    "テ",
    "ト",
    "ナ",
    "ニ",
    "ヌ",
    "ネ",
    "ノ",
    "ハ",
    "ヒ",
    "フ",
    "ヘ",
    "ホ",
    "マ",
    "ミ",
    "ム",
    "メ",
    "モ",
    "ヤ",
    "ユ",
    "ヨ",
    "ラ",
    "リ",
    "ル",
    "レ",
    "ロ",
    "ワ",
    // 44 .. 73
    "ガ",
    "ギ",
    "グ",
    "ゲ",
    "ゴ",
    "ザ",
    "ジ",
    "ズ",
    "ゼ",
    "ゾ",
    "ダ",
    "ヂ",
    "ヅ",
    "デ",
    "ド",
    "バ",
    "ビ",
    "ブ",
    "ベ",
    "ボ",
    "パ",
    "ピ",
    "プ",
    "ペ",
    "ポ",
    "ヴァ",
    "ヴィ",
    "ヴ",
    "ヴェ",
    "ヴォ",
    // 74 .. 77
    "ウァ",
    "ウィ",
    "ウェ",
    "ウォ",
    // 78 .. 81
    "ジャ",
    "ジュ",
    "ジェ",
    "ジョ",
    // 82 .. 85
    "ファ",
    "フィ",
    "フェ",
    "フォ",
    // 86 .. 88
    "リャ",
    "リュ",
    "リョ",
    // 89 .. 91
    "シャ",
    "シュ",
    "ショ",
    // 92 .. 94
    "チャ",
    "チュ",
    "チョ",
    // 95, 96
    "ディ",
    "デュ",
};
static_assert(std::size(KANA_SYLLABLES) == 97);

constexpr const char* KANA_TAIL_SYLLABLES[] = {"ー", "ン", "レイ", "レィ", "レ", "リア", "ド"};
static_assert(std::size(KANA_TAIL_SYLLABLES) == 7);

constexpr const char* EASTERN_MALE_FIRST_PARTS[] = {
    "ノブ", "イエ", "ヒデ",   "シン",   "ケン", "コ",   "モト", "ゲン", "マサ", "テル", "ハル",
    "カゲ", "コウ", "ヨシ",   "ヒサ",   "ナガ", "タダ", "カツ", "カズ", "トシ", "ソウ", "ウジ",
    "ユキ", "マサ", "ミキ",   "カシ",   "ケイ", "サノ", "ヤス", "ヘイ", "クニ", "エイ", "タカ",
    "シカ", "サイ", "リュウ", "リョウ", "トラ", "イチ", "アリ", "キク", "ハン", "カン", "クラ",
    "タケ", "ミツ", "イノ",   "オリ",   "カツ", "アキ", "ナリ", "シゲ", "オキ", "サダ",
};
static_assert(std::size(EASTERN_MALE_FIRST_PARTS) == 54);

constexpr const char* EASTERN_MALE_SECOND_PARTS[] = {
    "ナガ",     "ヨシ",   "ヤス",     "スケ", "ノスケ",   "ロウ",   "タロウ",     "ジロウ", "ゴロウ",
    "サブロウ", "シロウ", "ロクロウ", "ベエ", "ハチロウ", "クロウ", "ジュウロウ", "テル",   "マサ",
    "モト",     "モリ",   "ヒサ",     "ジ",   "ゾウ",     "カツ",   "ヒデ",       "イエ",   "ノブ",
    "ヨシ",     "チカ",   "アキ",     "マス", "ウジ",     "ナリ",   "タ",         "タケ",   "ミチ",
    "マ",       "ユキ",   "ゲン",     "シン", "トラ",     "タダ",   "ハル",       "カゲ",   "ザネ",
    "フユ",     "タネ",   "オキ",     "トヨ", "サダ",
};
static_assert(std::size(EASTERN_MALE_SECOND_PARTS) == 50);

constexpr const char* EASTERN_FEMALE_NAMES[] = {
    "サヤ", "ヤス", "スズ", "マイ", "フユ", "ハル", "マミ", "マド", "キョウ", "マツ", "ネ",   "イネ",
    "イナ", "ヒサ", "タダ", "アキ", "エリ", "タエ", "ユキ", "リエ", "ナツ",   "リツ", "アイ", "メグ",
    "ヒト", "サエ", "チ",   "エミ", "ヒメ", "マユ", "レイ", "アス", "アサ",   "マリ", "アヤ", "エイ",
    "ユイ", "ミ",   "アズ", "トモ", "ミサ", "セツ", "カナ", "ミツ", "オリ",   "ナナ", "セリ", "リ",
    "コト", "イチ", "ノリ", "チカ", "ユリ", "ヨウ", "サク", "ミズ", "ユズ",   "チヅ",
};
static_assert(std::size(EASTERN_FEMALE_NAMES) == 58);

constexpr const char* EASTERN_FEMALE_SUFFIXES[] = {
    "コ", "ミ", "ナ", "エ", "サ", "カ", "メ", "ヤ", "リ", "ヒメ", "キ", "ノ", "ハ", "ヒ", "ホ", "イ",
};
static_assert(std::size(EASTERN_FEMALE_SUFFIXES) == 16);

// Tries of the mode-1 syllable draw: 7 tail syllables, 6 chances of a free syllable.
constexpr int TAIL_CHOICES = 13;
constexpr int REDRAW_LIMIT = 100;
constexpr int FIX_UP_LIMIT = 10;
constexpr int WESTERN_EXTRA_SYLLABLE_LIMIT = 10;

// Index into a table of n entries: each entry takes 100 of the n x 100 outcomes.
int draw_entry(int n) { return GetRand(n * 100 - 1) / 100; }

// Appends whole two-byte characters of text, as many as fit in 32 bytes with the terminator.
void append_text(char* name, const char* text) {
    std::size_t used = std::strlen(name);
    std::size_t add = std::strlen(text);
    // An entry goes in whole or not at all. With 28 bytes used, two more make 30 and fit, but four
    // would make 32, over the 31 that leave room for the terminator.
    if (used + add > static_cast<std::size_t>(NAME_BYTES - 1)) return;
    std::memcpy(name + used, text, add + 1);
}

template <std::size_t N>
void append_drawn(char* name, const char* const (&table)[N]) {
    append_text(name, table[draw_entry(static_cast<int>(N))]);
}

// Draws until the entry differs from the whole name so far, at most 100 draws;
// the last draw is appended in any case.
template <std::size_t N>
void append_drawn_unlike_name(char* name, const char* const (&table)[N]) {
    const char* entry = nullptr;
    for (int draw = 0; draw < REDRAW_LIMIT; ++draw) {
        entry = table[draw_entry(static_cast<int>(N))];
        // The callers have put one part into the name by now, so this stops doublings: "マサ" is in
        // both tables for Eastern men and would otherwise give "マサマサ".
        if (std::strcmp(entry, name) != 0) break;
    }
    append_text(name, entry);
}

// Both bytes count: katakana syllables share their Shift-JIS lead byte, so the first byte alone
// would make different syllables look equal. Each pointer needs two readable bytes.
bool same_character(const char* a, const char* b) { return a[0] == b[0] && a[1] == b[1]; }

}  // namespace

int name_length_in_characters(const char* name) { return static_cast<int>(std::strlen(name) / 2); }

void append_kana_syllable(char* name, int mode) {
    if (mode == 1) {
        // Thirteen equal outcomes: 0 to 6 name a tail syllable, 7 to 12 fall through to the full
        // table, so a tail comes up 7 times in 13.
        int k = draw_entry(TAIL_CHOICES);
        if (k <= 6) {
            append_text(name, KANA_TAIL_SYLLABLES[k]);
            return;
        }
    }
    int k = draw_entry(static_cast<int>(std::size(KANA_SYLLABLES)));
    if (mode == 0) {
        // The voiced, "ヴ", "ジャ" and "リャ" rows are kept half the time, "チャ" a quarter.
        bool half = (k >= 44 && k <= 73) || (k >= 78 && k <= 81) || (k >= 86 && k <= 88);
        // Indexes 74 to 77, 82 to 85, 89 to 91 and 95 to 96 meet neither test and keep their full
        // odds.
        bool quarter = k >= 92 && k <= 94;
        // GetRand includes its upper bound, so there are 257 outcomes: 129 of them turn the
        // syllable into index 0, "ア", and 128 keep it. The next test keeps 64 of 257.
        if (half && GetRand(256) >= 128) k = 0;
        if (quarter && GetRand(256) >= 64) k = 0;
    }
    append_text(name, KANA_SYLLABLES[k]);
}

void append_western_male_ending(char* name) { append_drawn(name, WESTERN_MALE_ENDINGS); }
void append_western_female_ending(char* name) { append_drawn(name, WESTERN_FEMALE_ENDINGS); }
void append_eastern_male_first_part(char* name) { append_drawn(name, EASTERN_MALE_FIRST_PARTS); }
void append_eastern_male_second_part(char* name) {
    append_drawn_unlike_name(name, EASTERN_MALE_SECOND_PARTS);
}
void append_eastern_female_name(char* name) { append_drawn(name, EASTERN_FEMALE_NAMES); }
void append_eastern_female_suffix(char* name) { append_drawn_unlike_name(name, EASTERN_FEMALE_SUFFIXES); }

void clean_generated_name(const char* raw, char* clean) {
    static const char* const LONG_SOUND = "ー";
    static const char* const SMALL_TSU = "ッ";
    static const char* const NASAL = "ン";
    static const char* const RA = "ラ";
    static const char* const RU = "ル";

    clean[0] = '\0';
    const int length = name_length_in_characters(raw);
    const int raw_bytes = static_cast<int>(std::strlen(raw));
    // Points at the last character kept, not the last one read, so a run shrinks to one: in "ンンン"
    // the second and third are both compared with the first.
    const char* prev = nullptr;
    int out = 0;
    // The limit counts characters read, dropped ones included, so the output never exceeds 18
    // bytes and the terminator.
    for (int j = 0; j < NAME_MAX_CHARACTERS; ++j) {
        const int i = 2 * j;
        if (i + 1 >= raw_bytes) break;
        const char* ch = raw + i;
        if (prev != nullptr) {
            if (same_character(ch, prev)) {
                // A doubled "ラ" or "ル" survives near the end of the name. The byte
                // offset is compared with the length in characters, as the names of
                // the world were made this way.
                bool kept_double = (same_character(ch, RA) || same_character(ch, RU)) && i > length - 2;
                // With a length of 6 characters the limit is 4: a doubled "ル" whose second half
                // starts at byte 4 is dropped, one at byte 6 is kept.
                if (!kept_double) continue;
            }
            // A long mark is dropped after "ッ" or "ン": "ン" joined to the ending "ーク" becomes "ンク".
            if (same_character(ch, LONG_SOUND) &&
                (same_character(prev, SMALL_TSU) || same_character(prev, NASAL)))
                continue;
            // The reverse clash: "アー" with the ending "ッツ" gives "アーツ", because "ツ" is then
            // compared with the kept "ー".
            if (same_character(ch, SMALL_TSU) && same_character(prev, LONG_SOUND)) continue;
        }
        clean[out] = ch[0];
        clean[out + 1] = ch[1];
        out += 2;
        clean[out] = '\0';
        prev = ch;
    }
}

void generate_character_name(int character) {
    if (!is_character_row(character)) return;
    const CharacterRecord& ch = g_characters[character];
    // Takes the fifth and sixth digits from the right: 1020304 / 10000 is 102, and 102 % 100 gives
    // 2, an Eastern name.
    const int culture = ch.race / 10000 % 100;
    const bool male = character_sex(ch) == 0;

    char raw[NAME_BYTES] = {};
    if (culture == NAME_CULTURE_WESTERN) {
        append_kana_syllable(raw, 0);
        // Needed only when the first syllable was a single character. A draw adds at least one, so
        // one pass is enough; a two-character syllable such as "シャ" skips the loop.
        for (int n = 0; n < WESTERN_EXTRA_SYLLABLE_LIMIT && name_length_in_characters(raw) < 2; ++n) {
            append_kana_syllable(raw, 1);
        }
        if (male) {
            append_western_male_ending(raw);
        } else {
            append_western_female_ending(raw);
        }
    } else if (male) {
        append_eastern_male_first_part(raw);
        append_eastern_male_second_part(raw);
    } else {
        append_eastern_female_name(raw);
        // A one-character name gets its suffix without the dice. Longer ones get it in 750 of the
        // 1001 outcomes and stay as they are otherwise.
        if (name_length_in_characters(raw) < 2 || GetRand(1000) < 750) append_eastern_female_suffix(raw);
    }

    char clean[NAME_BYTES] = {};
    clean_generated_name(raw, clean);
    // Dropping repeats can leave too little: raw "アアア" comes out as "ア". Syllables are then added
    // straight to the cleaned name, which is not cleaned a second time.
    for (int n = 0; n < FIX_UP_LIMIT && name_length_in_characters(clean) < 2; ++n)
        append_kana_syllable(clean, 1);

    // The buffer started zeroed, so copying it in full also wipes the tail of a longer name stored
    // before.
    std::memcpy(g_character_names[character], clean, NAME_BYTES);
    std::memcpy(g_force_names[character], clean, NAME_BYTES);
}
