// The sample world's speakers: people to talk with in every voice, and the families, lords,
// vassals and strangers whose forms of address and politeness differ. They live in rows
// below the ones a new world allocates (500 and up): the people of the first two forces in
// their castles' settlements, everyone else in the frontier village.
#pragma once

#include "world.h"

namespace world_writer {

inline constexpr int SPEAKER_FIRST_ROW = 400;    // speech type t (0 .. 19) at 400 + t
inline constexpr int SPEAKER_MONSTER_ROW = 420;  // speech types 23 .. 27 at 420 .. 424
inline constexpr int FAMILY_MOTHER = 430;        // her children: 431 the eldest, 432, 433
inline constexpr int FAMILY_ELDER_BROTHER = 431;
inline constexpr int FAMILY_DAUGHTER = 432;     // speech type 13, the youngest
inline constexpr int FAMILY_SON = 433;          // speech type 10
inline constexpr int BARON = 440;               // rank 5, serving the first ruler
inline constexpr int BARON_VASSAL = 441;        // speech type 8, serving the baron
inline constexpr int KINGS_SUBJECT = 442;       // a child (speech type 12) serving the first ruler
inline constexpr int FOREIGN_DUKE = 443;        // rank 8, serving the second ruler
inline constexpr int COMMONER_FIRST_ROW = 450;  // commoners aged 30, 33, 34, 35, 40, 41
inline constexpr int COMMONER_COUNT = 6;

inline constexpr int SPEAKER_STREET = 32 + 32 * 64;
inline constexpr int SETTLEMENT_STREET = 32 + 12 * 64;  // below the ruler's seat

struct SpeakerDef {
    int row;
    const char* name;
    int speech_type;
    int age, sex;
    int race;
};

inline void put_speaker(const SpeakerDef& s, int place, int job, int rank, int cell = SPEAKER_STREET) {
    put_character(
        {s.row, s.name, s.age, s.sex, 5, job, rank, 1001001 + s.row % 7, area_code(place, cell), 10});
    CharacterRecord& c = g_characters[s.row];
    c.speech_type = s.speech_type;
    c.race = s.race * 1000000;
}

// a's view of b as kin code `kin`, at neutral affinity.
inline void put_kin(int a, int b, int kin) {
    g_relations[a][b] = make_relation_cell(AFFINITY_NEUTRAL, 0, kin);
}

inline void author_speakers() {
    // One person of each voice, without a force, in the frontier village.
    // clang-format off
    const SpeakerDef voices[] = {
        {400, "ダリオ", 0, 25, 0, RACE_HUMAN},      {401, "エマ", 1, 25, 1, RACE_HUMAN},
        {402, "ガストン", 2, 30, 0, RACE_HUMAN},    {403, "ローザ", 3, 28, 1, RACE_HUMAN},
        {404, "セドリック", 4, 26, 0, RACE_HUMAN},  {405, "クララ", 5, 24, 1, RACE_HUMAN},
        {406, "レオン", 6, 27, 0, RACE_HUMAN},      {407, "シルヴィ", 7, 26, 1, RACE_HUMAN},
        {408, "ボリス", 8, 35, 0, RACE_HUMAN},      {409, "イリス", 9, 23, 1, RACE_HUMAN},
        {410, "エドワルド", 10, 40, 0, RACE_HUMAN}, {411, "フローラ", 11, 22, 1, RACE_HUMAN},
        {412, "ポチ", 12, 9, 0, RACE_HUMAN},        {413, "ミミ", 13, 8, 1, RACE_HUMAN},
        {414, "ゴードン", 14, 72, 0, RACE_HUMAN},   {415, "ハンナ", 15, 70, 1, RACE_HUMAN},
        {416, "ジークムント", 16, 38, 0, RACE_HUMAN}, {417, "ヒルダ", 17, 33, 1, RACE_HUMAN},
        {418, "スライム", 18, 5, 0, RACE_SLIME},    {419, "プチスライム", 19, 5, 1, RACE_SLIME},
        {420, "闇の導師", 23, 200, 0, RACE_DEMON},  {421, "魔女メリサ", 24, 150, 1, RACE_DEMON},
        {422, "サイラス", 25, 31, 0, RACE_HUMAN},   {423, "大猿", 26, 12, 0, RACE_BEAST},
        {424, "オーガ", 27, 40, 0, RACE_BEAST},
    };
    // clang-format on
    for (const SpeakerDef& s : voices) put_speaker(s, FRONTIER_VILLAGE, 0, RANK_COMMONER);

    // A mother and her three children: the eldest son, a daughter and a younger son.
    put_speaker({FAMILY_MOTHER, "マルタ", 1, 45, 1, RACE_HUMAN}, FRONTIER_VILLAGE, 0, RANK_COMMONER);
    put_speaker({FAMILY_ELDER_BROTHER, "トマス", 0, 20, 0, RACE_HUMAN}, FRONTIER_VILLAGE, 0, RANK_COMMONER);
    put_speaker({FAMILY_DAUGHTER, "ニナ", 13, 10, 1, RACE_HUMAN}, FRONTIER_VILLAGE, 0, RANK_COMMONER);
    put_speaker({FAMILY_SON, "ルカ", 10, 16, 0, RACE_HUMAN}, FRONTIER_VILLAGE, 0, RANK_COMMONER);
    for (int child : {FAMILY_ELDER_BROTHER, FAMILY_DAUGHTER, FAMILY_SON}) {
        g_characters[child].parents = FAMILY_MOTHER * 10000;
        put_kin(child, FAMILY_MOTHER, KIN_PARENT);
        put_kin(FAMILY_MOTHER, child, KIN_CHILD);
    }
    // Siblings by age: the brother 20, the son 16, the daughter 10.
    put_kin(FAMILY_DAUGHTER, FAMILY_ELDER_BROTHER, KIN_ELDER_SIBLING);
    put_kin(FAMILY_ELDER_BROTHER, FAMILY_DAUGHTER, KIN_YOUNGER_SIBLING);
    put_kin(FAMILY_SON, FAMILY_ELDER_BROTHER, KIN_ELDER_SIBLING);
    put_kin(FAMILY_ELDER_BROTHER, FAMILY_SON, KIN_YOUNGER_SIBLING);
    put_kin(FAMILY_DAUGHTER, FAMILY_SON, KIN_ELDER_SIBLING);
    put_kin(FAMILY_SON, FAMILY_DAUGHTER, KIN_YOUNGER_SIBLING);

    // A baron of the first ruler with his vassal, a child subject of the king, and a duke of
    // the second ruler, each in the settlement of his force's castle.
    const int first_settlement = find_place(FORCES[0].capital)->settlement;
    const int second_settlement = find_place(FORCES[1].capital)->settlement;
    put_speaker({BARON, "ゲオルグ", 10, 45, 0, RACE_HUMAN}, first_settlement, JOB_OFFICER, RANK_BARON,
                SETTLEMENT_STREET);
    g_characters[BARON].superiors = RULER_A * 10000;
    put_speaker({BARON_VASSAL, "ハイン", 8, 28, 0, RACE_HUMAN}, first_settlement, 0, RANK_CORPORAL,
                SETTLEMENT_STREET);
    g_characters[BARON_VASSAL].superiors = BARON * 10000;
    put_speaker({KINGS_SUBJECT, "ピピン", 12, 10, 0, RACE_HUMAN}, first_settlement, 0, RANK_COMMONER,
                SETTLEMENT_STREET);
    g_characters[KINGS_SUBJECT].superiors = RULER_A * 10000;
    put_speaker({FOREIGN_DUKE, "ヴァルター", 16, 55, 0, RACE_HUMAN}, second_settlement, JOB_OFFICER,
                RANK_DUKE, SETTLEMENT_STREET);
    g_characters[FOREIGN_DUKE].superiors = RULER_B * 10000;

    // Commoners without a force, aged 30, 33, 34, 35, 40 and 41, in the frontier village.
    const char* const names[COMMONER_COUNT] = {"アベル", "ブルーノ", "カール",
                                               "デニス", "エリク",   "フランツ"};
    const int ages[COMMONER_COUNT] = {30, 33, 34, 35, 40, 41};
    for (int k = 0; k < COMMONER_COUNT; ++k)
        put_speaker({COMMONER_FIRST_ROW + k, names[k], 0, ages[k], 0, RACE_HUMAN}, FRONTIER_VILLAGE, 0,
                    RANK_COMMONER);
}

}  // namespace world_writer
