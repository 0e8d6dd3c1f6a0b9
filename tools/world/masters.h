// The master data of the sample world (the data folder): item types and their recipes,
// art masters, traits, unit types with their side tables, spawn tables and the pose table.
// Every row the sample does not use is blank the way the game's own reset leaves it:
// int 0 = the row number for item and art types, dash names everywhere.
#pragma once

#include <cstring>
#include <span>
#include <string>

#include "battle_looks.h"
#include "files.h"
#include "state/characters.h"
#include "state/government.h"
#include "state/items.h"
#include "state/master.h"

namespace world_writer {

// ---------------------------------------------------------------- item types
struct ItemTypeDef {
    int row;
    int kind;
    int rarity;
    int icon;
    int value;
    int attack;      // WAt x 1000000 + Crt x 1000 + MAt
    int defence;     // PDf x 1000000 + MDf x 1000
    int weight;      // whole weight
    int two_handed;  // 1: both hands
    int durability;  // max durability; 1 with single_use for consumables
    int single_use;
    int bonus_hp;  // food: hunger relief; consumables: power
    int speed;
    int facility;   // recipe facility kind: 1 smithy, 4 general workshop, 5 kitchen; 0 none
    int craftable;  // recipe craftable digit
    const char* name;
    const char* description;
};

// clang-format off
inline constexpr ItemTypeDef ITEM_TYPES[] = {
    // weapons
    {1,   1, 1, 1,   120,  12000000, 0,        3, 0, 100, 0, 0,  10, 1, 1, "ショートソード", "扱いやすい片手剣。"},
    {7,   2, 1, 7,   80,    8005000, 0,        1, 0, 80,  0, 0,  14, 1, 1, "ダガー", "軽い短剣。"},
    {11,  3, 2, 11,  300,  20000000, 0,        8, 1, 120, 0, 0,  6,  1, 1, "グレートソード", "両手で振るう大剣。"},
    {8,   4, 1, 8,   150,  14000000, 0,        4, 1, 100, 0, 0,  9,  1, 1, "スピア", "両手で扱う槍。"},
    {10,  5, 1, 10,  140,  15000000, 0,        5, 0, 100, 0, 0,  8,  1, 1, "アクス", "重い片手斧。"},
    {13,  6, 1, 13,  160,  11000000, 0,        2, 1, 80,  0, 0,  10, 1, 1, "ショートボウ", "両手で引く弓。"},
    {12,  7, 1, 12,  130,   4000010, 0,        2, 1, 80,  0, 0,  10, 1, 1, "スタッフ", "術を助ける杖。"},
    {81,  8, 2, 81,  400,  16000000, 0,        3, 0, 60,  0, 0,  12, 1, 1, "ピストル", "小さな銃。"},
    {15,  1, 2, 15,  260,  16000000, 0,        4, 0, 120, 0, 0,  9,  1, 1, "ロングソード", "長い片手剣。"},
    {16,  5, 1, 16,  110,  10000000, 0,        3, 0, 90,  0, 0,  10, 1, 1, "ハンドアクス", "小ぶりの斧。"},
    // the general store's knife, a staple beside the hand axe
    {17,  2, 1, 17,  70,    7004000, 0,        1, 0, 70,  0, 0,  13, 1, 1, "ナイフ", "旅に欠かせない小刀。"},
    {14,  8, 2, 14,  450,  20000000, 0,        6, 1, 70,  0, 0,  7,  1, 1, "マスケット", "両手で構える長銃。"},
    // shields, armour, accessories
    {3,   15, 1, 3,  90,   0, 3000000,         2, 0, 100, 0, 0,  0,  1, 1, "バックラー", "小さな丸盾。"},
    {6,   15, 1, 6,  180,  0, 5002000,         4, 0, 120, 0, 0,  0,  1, 1, "ラウンドシールド", "木と鉄の丸盾。"},
    {2,   16, 1, 2,  100,  0, 4001000,         3, 0, 100, 0, 0,  0,  1, 1, "レザーアーマー", "なめし革の鎧。"},
    {5,   16, 2, 5,  280,  0, 8002000,         8, 0, 150, 0, 0,  0,  1, 1, "チェインメイル", "鎖を編んだ鎧。"},
    {27,  16, 1, 27, 40,   0, 1001000,         1, 0, 60,  0, 0,  0,  4, 1, "旅人の服", "丈夫な布の服。"},
    {22,  16, 1, 22, 120,  0, 2001000,         2, 0, 100, 0, 0,  0,  1, 1, "鉄兜", "鉄の兜。"},
    {33,  16, 1, 33, 90,   0, 2004000,         1, 0, 80,  0, 0,  0,  4, 1, "ローブ", "術者の長衣。"},
    {34,  17, 2, 34, 200,  0, 1001000,         0, 0, 100, 0, 0,  0,  4, 1, "お守り", "旅の安全を祈る護符。"},
    // the rings sit on rows 60 and 61: rows 58 and 59 are the march stock below
    {60,  17, 2, 60, 350,  0, 0,               0, 0, 100, 0, 0,  0,  4, 1, "銀の指輪", "銀の指輪。"},
    {61,  17, 3, 61, 500,  0, 0,               0, 0, 100, 0, 0,  0,  4, 1, "首飾り", "小さな宝石の首飾り。"},
    // general goods
    {4,   20, 1, 4,  20,   0, 0,               0, 0, 1,   1, 50, 0,  4, 1, "薬草", "HPを少し回復する。"},
    // type 29 is the plainest food: what a meal without a cook serves and what people start
    // with among their own items; a food (kind 19), so that people eat it when packed and
    // count it as their lunch
    {29,  19, 1, 29, 10,   0, 0,               0, 0, 1,   1, 30, 0,  4, 1, "保存食", "日持ちのする素朴な食べ物。"},
    {37,  20, 1, 37, 30,   0, 0,               0, 0, 1,   1, 30, 0,  4, 1, "毒消し", "毒を治す薬。"},
    // type 32 is the light people keep for dark places (it grants the torch art 96)
    {32,  20, 1, 32, 10,   0, 0,               0, 0, 1,   1, 0,  0,  4, 1, "ランタン", "暗い場所を照らす灯り。"},
    {107, 19, 1, 107, 15,  0, 0,               0, 0, 1,   1, 40, 0,  4, 1, "干し肉", "塩漬けの干し肉。"},
    // the general store's staples for travellers: bandages that close small wounds (they
    // grant the herb's healing art), rope and a tent
    {30,  20, 1, 30,  15,  0, 0,               0, 0, 1,   1, 30, 0,  4, 1, "包帯", "傷をふさぐ清潔な布。"},
    {101, 18, 1, 101, 30,  0, 0,               2, 0, 1,   0, 0,  0,  4, 1, "ロープ", "丈夫な麻のロープ。"},
    {57,  18, 2, 57,  150, 0, 0,               5, 0, 1,   0, 0,  0,  4, 1, "テント", "野営に使う布張りの天幕。"},
    {231, 20, 1, 231, 25,  0, 0,               1, 0, 5,   1, 0,  0,  4, 1, "修理キット", "装備の耐久を回復する。"},
    {236, 20, 1, 236, 10,  0, 0,               0, 0, 1,   1, 0,  0,  4, 1, "たいまつ", "暗い場所を照らす。"},
    {232, 20, 1, 232, 40,  0, 0,               0, 0, 1,   1, 0,  0,  4, 1, "聖水", "魔物を遠ざける。"},
    // the document of courier quests and letters: made only by the tasks, never at random
    {31,  18, 1, 31, 10,   0, 0,               0, 0, 1,   0, 0,  0,  0, 0, "届け物", "依頼で預かった品。"},
    // inn food
    {106, 19, 1, 106, 20,  0, 0,               0, 0, 1,   1, 40, 0,  5, 1, "パン", "焼きたてのパン。"},
    {109, 19, 1, 109, 30,  0, 0,               0, 0, 1,   1, 50, 0,  5, 1, "スープ", "温かいスープ。"},
    {113, 19, 2, 113, 60,  0, 0,               0, 0, 1,   1, 70, 0,  5, 1, "焼き肉", "香ばしい焼き肉。"},
    {114, 19, 2, 114, 50,  0, 0,               0, 0, 1,   1, 60, 0,  5, 1, "魚料理", "川魚の料理。"},
    {115, 19, 2, 115, 70,  0, 0,               0, 0, 1,   1, 80, 0,  5, 1, "シチュー", "煮込み料理。"},
    {118, 19, 1, 118, 15,  0, 0,               0, 0, 1,   1, 20, 0,  5, 1, "果物", "もぎたての果物。"},
    // materials of the gathering points
    {300, 21, 1, 300, 15,  0, 0,               2, 0, 1,   0, 0,  0,  0, 0, "鉄鉱石", "鍛冶の材料。"},
    {301, 21, 1, 301, 10,  0, 0,               1, 0, 1,   0, 0,  0,  0, 0, "木材", "細工の材料。"},
    {302, 21, 1, 302, 12,  0, 0,               1, 0, 1,   0, 0,  0,  0, 0, "薬草の根", "調合の材料。"},
    {303, 21, 1, 303, 8,   0, 0,               1, 0, 1,   0, 0,  0,  0, 0, "獣の肉", "料理の材料。"},
    // materials of the gathering points of caves, rarities 1 .. 9
    {159, 21, 1, 159, 10,  0, 0,               2, 0, 1,   0, 0,  0,  0, 0, "岩塩", "洞窟の壁から採れる塩。"},
    {204, 21, 2, 204, 20,  0, 0,               1, 0, 1,   0, 0,  0,  0, 0, "硫黄", "洞窟の床に積もる黄色い石。"},
    {21,  21, 3, 21,  60,  0, 0,               1, 0, 1,   0, 0,  0,  0, 0, "水晶", "洞窟に育つ透明な結晶。"},
    {94,  21, 1, 94,  15,  0, 0,               2, 0, 1,   0, 0,  0,  0, 0, "銅鉱石", "銅を含む鉱石。"},
    {95,  21, 2, 95,  25,  0, 0,               2, 0, 1,   0, 0,  0,  0, 0, "錫鉱石", "錫を含む鉱石。"},
    {96,  21, 3, 96,  50,  0, 0,               2, 0, 1,   0, 0,  0,  0, 0, "銀鉱石", "銀を含む鉱石。"},
    {97,  21, 4, 97,  100, 0, 0,               2, 0, 1,   0, 0,  0,  0, 0, "金鉱石", "金を含む鉱石。"},
    {230, 21, 5, 230, 180, 0, 0,               1, 0, 1,   0, 0,  0,  0, 0, "魔鉱石", "魔力を帯びた鉱石。"},
    {98,  21, 6, 98,  300, 0, 0,               2, 0, 1,   0, 0,  0,  0, 0, "ミスリル鉱", "軽く硬い銀色の鉱石。"},
    {99,  21, 7, 99,  500, 0, 0,               2, 0, 1,   0, 0,  0,  0, 0, "アダマン鉱", "砕けぬほど硬い鉱石。"},
    {126, 21, 8, 126, 800, 0, 0,               1, 0, 1,   0, 0,  0,  0, 0, "黒曜石", "深い洞窟の黒い石。"},
    {100, 21, 9, 100, 1200, 0, 0,              2, 0, 1,   0, 0,  0,  0, 0, "オリハルコン", "伝説の鉱石。"},
    // enhancement materials (smithed gear 28, 191, 192; magic gear 19, 177, 178)
    {191, 21, 3, 191, 150, 0, 0,               1, 0, 1,   0, 0,  0,  1, 0, "強化鋼片", "装備の強化に使う鋼の欠片。"},
    {192, 21, 5, 192, 400, 0, 0,               1, 0, 1,   0, 0,  0,  1, 0, "玉鋼", "装備の強化に使う上質の鋼。"},
    {19,  21, 1, 19,  40,  0, 0,               1, 0, 1,   0, 0,  0,  3, 0, "魔力の粉", "魔法の装備を強化する粉。"},
    {177, 21, 3, 177, 160, 0, 0,               1, 0, 1,   0, 0,  0,  3, 0, "精霊の欠片", "魔法の装備を強化する欠片。"},
    {178, 21, 5, 178, 420, 0, 0,               1, 0, 1,   0, 0,  0,  3, 0, "精霊石", "魔法の装備を強化する石。"},
    // goods of the apothecaries, magic shops and blacksmiths
    {28,  20, 1, 28,  50,  0, 0,               0, 0, 1,   1, 80, 0,  2, 1, "傷薬", "HPを回復する薬。"},
    {36,  20, 1, 36,  40,  0, 0,               0, 0, 1,   1, 40, 0,  2, 1, "気付け薬", "疲れた体を元気づける薬。"},
    {35,  20, 2, 35,  120, 0, 0,               0, 0, 1,   1, 40, 0,  3, 1, "魔力の水", "MPを回復する水。"},
    {18,  18, 2, 18,  150, 0, 0,               1, 0, 1,   0, 0,  0,  3, 1, "魔石", "魔力を帯びた石。"},
    {122, 21, 2, 122, 80,  0, 0,               2, 0, 1,   0, 0,  0,  1, 1, "鋼", "鍛えた鉄。"},
    {233, 21, 2, 233, 120, 0, 0,               1, 0, 1,   0, 0,  0,  1, 1, "銀塊", "細工に使う銀。"},
    {234, 21, 3, 234, 200, 0, 0,               1, 0, 1,   0, 0,  0,  3, 1, "魔晶石", "魔力の結晶。"},
    {235, 21, 4, 235, 400, 0, 0,               2, 0, 1,   0, 0,  0,  1, 1, "竜の鱗", "硬い竜の鱗。"},
    // the lock-picking tool: five counted uses (durability 5 with the single-use flag)
    {248, 18, 2, 248, 200, 0, 0,               1, 0, 5,   1, 0,  0,  0, 0, "鍵開けの道具", "鍵を開ける盗賊の七つ道具。"},
    // books: their content is written when one is made
    {244, 18, 5, 244, 1000, 0, 0,              1, 0, 1,   0, 0,  0,  0, 0, "スキルの書", "技能の秘訣が書かれた書物。"},
    {246, 18, 5, 246, 1000, 0, 0,              1, 0, 1,   0, 0,  0,  0, 0, "アビリティの書", "能力の秘訣が書かれた書物。"},
    // stories: the old key the manor's ghost takes notice of
    {238, 18, 4, 238, 300, 0, 0,               1, 0, 1,   0, 0,  0,  0, 0, "古びた館の鍵", "古い館の紋章が刻まれた鍵。"},
    // self-care: the ward travellers burn in dangerous country (grants the art 127), sold at
    // the magic shop
    {245, 20, 2, 245, 60,  0, 0,               0, 0, 1,   1, 0,  0,  3, 1, "魔除けの香", "焚くと魔物を遠ざける香。"},
    // self-care: a travel ration filling enough (hunger 220, above 199) for people to buy it
    // as their food at the general store
    {116, 19, 1, 116, 35,  0, 0,               1, 0, 1,   1, 220, 0, 4, 1, "携帯食料", "日持ちのする旅の食料。"},
    // the march stock a division carries in its leader's container 9: Food (one item counts
    // its rations, 30 a day) and Medical (its doses; not spent by a single use). Neither is
    // made, sold or bought: only a departure or the provisions screen creates them, so they are
    // not craftable and their rarity 6 lies above what the quest boards ask for (1 .. 5).
    {58,  19, 6, 58,  10,  0, 0,               0, 0, 1,   1, 0,  0,  0, 0, "兵糧", "行軍する兵の糧食。"},
    {59,  20, 6, 59,  50,  0, 0,               0, 0, 1,   0, 0,  0,  0, 0, "医薬品", "行軍する兵の傷を手当てする薬。"},
};

// Recipe digits beyond the facility: never chosen at random, the material class
// (which shops trade a material, which random categories pick it) and the four
// required making levels (smithing, magic science, medicine, cooking; base 100).
struct RecipeExtraDef {
    int row;
    int not_random;
    int material_class;
    int skill_levels;
};

inline constexpr RecipeExtraDef RECIPE_EXTRAS[] = {
    {61, 1, 0, 50000},   {232, 1, 0, 0},  {14, 0, 0, 10000000}, {5, 0, 0, 5000000}, {35, 0, 0, 30000},
    {28, 0, 0, 200},     {300, 0, 1, 0},  {301, 0, 2, 0},       {302, 0, 5, 0},     {303, 0, 6, 0},
    {122, 0, 0, 0},      {233, 0, 3, 0},  {234, 0, 4, 0},       {235, 0, 1, 0},     {36, 0, 0, 200},
    {31, 1, 0, 0},  // the task document
    {58, 1, 0, 0},  {59, 1, 0, 0},  // the march stock: never chosen at random
};
// clang-format on

// ---------------------------------------------------------------- art masters
struct ArtDef {
    int row;
    int weapon_kind;
    int grade;
    int power;
    int hit;
    int mp;
    int st;
    int side_rule;    // 0 enemies, 1 allies
    int effect_type;  // battle object type: 159 generic, 155 withdrawal
    int range_max;    // columns 0 .. range_max
    int area;         // area kind: 0 one unit, 1 the user itself
    int given;        // 1: the generators may hand it out
    int element;
    const char* name;
    const char* description;
};

// clang-format off
inline constexpr ArtDef ART_TYPES[] = {
    {1,   14, 1, 10, 90,  0, 5,  0, 159, 1, 0, 0, 0, "パンチ", "素手で殴る。"},
    {2,   29, 1, 12, 90,  0, 8,  0, 159, 1, 0, 0, 0, "攻撃", "武器で攻撃する。"},
    {6,   4,  1, 14, 90,  0, 8,  0, 159, 2, 0, 0, 0, "槍攻撃", "槍で突く。"},
    {7,   0,  1, 0,  999, 0, 5,  1, 159, 0, 1, 0, 0, "防御", "身を守る。"},
    {9,   25, 1, 8,  90,  0, 6,  0, 159, 1, 0, 0, 0, "盾打ち", "盾で打ちつける。"},
    {82,  29, 1, 12, 95,  0, 6,  0, 159, 9, 0, 0, 0, "射撃", "離れた敵を撃つ。"},
    {92,  0,  1, 0,  999, 0, 10, 1, 155, 0, 1, 0, 0, "逃走", "戦場から離れる。"},
    {112, 29, 1, 18, 85,  0, 12, 0, 159, 1, 0, 0, 0, "両手打ち", "両手の武器で打つ。"},
    {155, 29, 1, 8,  95,  0, 4,  0, 159, 1, 0, 0, 0, "追い打ち", "もう一方の手で攻撃する。"},
    {177, 14, 1, 9,  90,  0, 5,  0, 159, 1, 0, 0, 0, "素手攻撃", "素手で攻撃する。"},
    {170, 29, 1, 16, 90,  0, 10, 0, 159, 1, 0, 1, 0, "斬り払い", "武器で薙ぎ払う。"},
    {171, 29, 1, 14, 95,  0, 8,  0, 159, 1, 0, 1, 0, "突き", "鋭く突く。"},
    {172, 29, 2, 22, 80,  0, 15, 0, 159, 1, 0, 1, 0, "強打", "力を込めて打つ。"},
    {8,   1,  1, 18, 90,  0, 10, 0, 159, 1, 0, 1, 0, "剣技", "剣の技。"},
    {58,  1,  2, 24, 85,  0, 14, 0, 159, 1, 0, 1, 0, "二段斬り", "二度斬りつける。"},
    {3,   30, 1, 20, 90, 8,  0,  0, 159, 9, 0, 1, 1, "ファイア", "炎を放つ術。"},
    {20,  30, 2, 30, 85, 14, 0,  0, 159, 9, 0, 1, 1, "フレイム", "強い炎の術。"},
    {31,  31, 1, 18, 90, 8,  0,  0, 159, 9, 0, 1, 2, "アクア", "水をぶつける術。"},
    {35,  32, 1, 18, 90, 8,  0,  0, 159, 9, 0, 1, 3, "ウインド", "風の刃の術。"},
    {40,  34, 1, 30, 999, 10, 0, 1, 159, 9, 0, 1, 5, "ヒール", "味方の傷を癒す。"},
    // the first arts of every skill's list (tiers 1 .. 3) handed out at creation
    {59,  1,  3, 32, 85,  0, 18, 0, 159, 1, 0, 1, 0, "剣舞", "舞うように斬る。"},
    {70,  2,  1, 14, 95,  0, 6,  0, 159, 1, 0, 1, 0, "急所突き", "短剣で急所を突く。"},
    {74,  3,  1, 24, 80,  0, 14, 0, 159, 1, 0, 1, 0, "兜割り", "大剣を振り下ろす。"},
    {62,  4,  1, 18, 90,  0, 10, 0, 159, 1, 0, 1, 0, "連突き", "槍で素早く突く。"},
    {66,  5,  1, 22, 85,  0, 12, 0, 159, 1, 0, 1, 0, "叩き割り", "斧で叩き割る。"},
    {83,  6,  1, 16, 90,  0, 8,  0, 159, 9, 0, 1, 0, "狙い撃ち", "よく狙って射る。"},
    {78,  7,  1, 12, 95,  0, 6,  0, 159, 1, 0, 1, 0, "杖打ち", "杖で打ちすえる。"},
    {87,  8,  1, 20, 85,  0, 8,  0, 159, 9, 0, 1, 0, "早撃ち", "素早く撃つ。"},
    {98,  14, 1, 12, 95,  0, 6,  0, 159, 1, 0, 1, 0, "掌底", "掌で打ち込む。"},
    {99,  14, 2, 18, 90,  0, 10, 0, 159, 1, 0, 1, 0, "回し蹴り", "体を回して蹴る。"},
    {28,  34, 1, 18, 90, 8,  0,  0, 159, 9, 0, 1, 5, "ライト", "光の矢を放つ術。"},
    {49,  35, 1, 18, 90, 8,  0,  0, 159, 9, 0, 1, 6, "ダーク", "闇の塊を放つ術。"},
    {21,  30, 3, 42, 80, 20, 0,  0, 159, 9, 0, 1, 1, "ブレイズ", "激しい炎の術。"},
    {200, 14, 1, 10, 90,  0, 5,  0, 159, 1, 0, 0, 0, "噛みつき", "鋭い牙で噛む。"},
    {201, 14, 1, 14, 90,  0, 6,  0, 159, 1, 0, 0, 0, "爪", "爪で引き裂く。"},
    {202, 14, 2, 20, 85,  0, 8,  0, 159, 1, 0, 0, 0, "棍棒", "棍棒で殴る。"},
    {203, 35, 2, 22, 90, 6,  0,  0, 159, 9, 0, 0, 6, "呪い", "闇の力で蝕む。"},
    {204, 35, 3, 34, 90, 10, 0,  0, 159, 9, 0, 0, 6, "闇の炎", "黒い炎を放つ。"},
    // multi-hit arts, counter arts and status arts (their scripts and effects: ART_REACTIONS)
    {205, 1,  2, 12, 90,  0, 12, 0, 20,  1, 0, 0, 0, "三段斬り", "三度続けて斬りつける。"},
    {206, 4,  2, 10, 90,  0, 14, 0, 38,  1, 0, 0, 0, "乱れ突き", "槍で四度突く。"},
    {207, 14, 1, 10, 90,  0, 8,  0, 41,  1, 0, 0, 0, "連打", "二度続けて打つ。"},
    {208, 1,  3, 10, 85,  0, 20, 0, 43,  1, 0, 0, 0, "五月雨斬り", "雨のように五度斬る。"},
    {209, 29, 1, 12, 90,  0, 6,  0, 159, 1, 0, 0, 0, "盾返し", "受け止めた攻撃に返す。"},
    {210, 29, 1, 14, 90,  0, 6,  0, 159, 1, 0, 0, 0, "見切り返し", "かわした攻撃に返す。"},
    {211, 29, 1, 14, 90,  0, 6,  0, 159, 1, 0, 0, 0, "受け返し", "受け流した攻撃に返す。"},
    {212, 29, 2, 16, 90,  0, 8,  0, 159, 1, 0, 0, 0, "カウンター", "外れた攻撃に返す。"},
    {213, 29, 3, 18, 90,  0, 10, 0, 159, 1, 0, 0, 0, "必殺返し", "当てられても必ず返す。"},
    {214, 29, 2, 16, 90,  0, 8,  0, 159, 1, 0, 0, 0, "逆襲", "かわすか受けて返す。"},
    {215, 14, 1, 12, 90,  0, 5,  0, 159, 1, 0, 0, 0, "噛み返し", "かわした隙に噛みつく。"},
    {216, 14, 1, 10, 90,  0, 5,  0, 159, 1, 0, 0, 0, "毒牙", "毒のある牙で噛む。"},
    {217, 35, 2, 5,  90,  8, 0,  0, 159, 9, 0, 0, 0, "眠りの霧", "眠りを誘う霧。"},
    {218, 35, 2, 8,  90,  8, 0,  0, 159, 9, 0, 0, 0, "弱体の呪い", "力を弱める呪い。"},
    // the slimes' natural attack: bare, as a weapon art needs a weapon they never carry
    {219, 14, 1, 8,  95,  0, 4,  0, 159, 1, 0, 0, 0, "体当たり", "体ごとぶつかる。"},
    // summoning art: a darker copy of the enemy leader fights for the summoner (script 231)
    {196, 0,  3, 0,  999, 20, 0, 1, 231, 9, 0, 0, 0, "影の召喚", "敵将の影を呼び出して戦わせる。"},
};

// The scripts, hit counts, counter conditions and extra effects of the arts above:
// row, effect type, hits, counter condition (units group of form), extra effect
// (code x 1000000 + hit x 1000 + power: 2 poison, 15 sleep, 7 Str down).
inline constexpr int ART_REACTIONS[][5] = {
    {205, 20, 3, 0, 0},         {206, 38, 4, 0, 0},         {207, 41, 2, 0, 0},  {208, 43, 5, 0, 0},
    {209, 159, 1, 1, 0},        {210, 159, 1, 2, 0},        {211, 159, 1, 3, 0}, {212, 159, 1, 4, 0},
    {213, 159, 1, 5, 0},        {214, 159, 1, 6, 0},        {215, 159, 1, 2, 0}, {216, 159, 1, 0, 2080020},
    {217, 159, 1, 0, 15080010}, {218, 159, 1, 0, 7080010},
};
// clang-format on

// Arts that new equipment may grant, by item rule: 2 weapons, 3 armour, 4 shields,
// 5 accessories.
inline constexpr int ART_ITEM_RULES[][2] = {{8, 2}, {170, 2}, {171, 2}, {172, 2}, {58, 2},
                                            {3, 5}, {31, 5},  {35, 2},  {40, 5}};

// Arts that may be used outside battle (and the arts whose improvement locks differ).
struct FieldArtDef {
    int row;
    int weapon_kind;
    int grade;
    int power;
    int hit;
    int mp;
    int st;
    int area;         // area kind: 0 one chosen member, 1 the user, 2 the whole party
    int support;      // support codes, base 100: c0 c1 c2 strength
    int form;         // field visual x 1000000 + magic kind x 1000
    int usability;    // millions pair: 1 battle only, 2 outside battle only, 3 both
    int element;
    int extra;        // extra effect kind x 1000000 + hit x 1000 + power
    int cool_time;
    int en;           // EN cost of weapon arts
    const char* name;
    const char* description;
};

// clang-format off
inline constexpr FieldArtDef FIELD_ART_TYPES[] = {
    {41,  34, 1, 30, 999, 6,  0,  0, 1000000,          1001000, 3, 0, 0,          200, 0,  "ヒーリング", "味方一人の傷を癒す。"},
    {42,  34, 2, 20, 999, 15, 0,  2, 1000000,          1001000, 3, 0, 0,          300, 0,  "ヒールオール", "味方全員の傷を癒す。"},
    {43,  34, 3, 40, 999, 20, 0,  0, 14010000,         2001000, 3, 0, 0,          400, 0,  "リザレクション", "倒れた味方を蘇らせる。"},
    {44,  14, 2, 24, 90,  0,  12, 0, 0,                0,       1, 1, 17030005,   200, 0,  "炎の拳", "炎をまとった拳。"},
    {45,  14, 1, 16, 90,  0,  8,  0, 0,                0,       1, 0, 0,          150, 0,  "正拳突き", "まっすぐに突く。"},
    {46,  1,  2, 20, 90,  0,  10, 0, 0,                0,       1, 0, 0,          0,   50, "疾風剣", "素早く斬りつける。"},
    {96,  0,  1, 0,  999, 0,  0,  1, 0,                0,       2, 0, 0,          0,   0,  "たいまつ", "辺りを照らす。"},
    {127, 0,  1, 0,  999, 0,  0,  1, 0,                0,       2, 0, 0,          0,   0,  "聖水", "しばらく魔物を遠ざける。"},
    {128, 34, 3, 0,  999, 10, 0,  1, 0,                1000,    2, 0, 0,          0,   0,  "結界", "長く魔物を遠ざける。"},
    {175, 34, 2, 0,  999, 5,  0,  1, 0,                1000,    2, 0, 0,          0,   0,  "清めの光", "聖なる光で魔物を遠ざける。"},
    // the arts of the medicines: a chosen member, a fixed amount (support rate 999)
    {131, 0,  1, 50, 999, 0,  0,  0, 1000000,          1000000, 3, 0, 0,          0,   0,  "薬草", "HPを少し回復する。"},
    {132, 0,  1, 0,  999, 0,  0,  0, 5000000,          1000000, 3, 0, 0,          0,   0,  "毒消し", "毒を治す。"},
    {133, 0,  1, 80, 999, 0,  0,  0, 1000000,          1000000, 3, 0, 0,          0,   0,  "傷薬", "HPを回復する。"},
    {134, 0,  1, 40, 999, 0,  0,  0, 3000000,          1000000, 3, 0, 0,          0,   0,  "気付け薬", "STを回復する。"},
    {135, 0,  1, 40, 999, 0,  0,  0, 2000000,          1000000, 3, 0, 0,          0,   0,  "魔力の水", "MPを回復する。"},
    // support arts beyond healing and revival: a cure (poison, blind), a raise (Str, Vit) and a
    // hostile art (poison, lowered Str) aimed at enemies
    {47,  34, 1, 0,  999, 8,  0,  0, 5080000,          1001000, 3, 0, 0,          200, 0,  "キュア", "毒と暗闇を治す。"},
    {48,  34, 2, 0,  999, 10, 0,  0, 21220020,         1001000, 3, 0, 0,          300, 0,  "ブレイブ", "味方一人の力と体力を高める。"},
    {50,  34, 2, 0,  90,  10, 0,  0, 40450030,         1001000, 1, 0, 0,          300, 0,  "ポイズンミスト", "敵を毒で蝕み力を奪う。"},
};
// clang-format on

// The arts a consumable grants when used (units group of ItemRecord.traits_art).
// The great sword (11) carries a weapon art of its own.
inline constexpr int ITEM_GRANTED_ARTS[][2] = {{11, 74}, {236, 96}, {232, 127}, {4, 131},  {37, 132},
                                               {28, 133}, {36, 134},  {35, 135}, {30, 131},
                                               // self-care: the light and the ward
                                               {32, 96},  {245, 127}};
// The support art whose codes harm its target (its side rule is the enemies').
inline constexpr int HOSTILE_SUPPORT_ART = 50;
// Arts whose support amount is their power alone.
inline constexpr int FIXED_AMOUNT_ARTS[] = {131, 132, 133, 134, 135};

// Foods eaten a portion at a time, and foods that restore MP and ST and give a buff
// (duration in seconds, buff kind 1..50).
struct FoodExtraDef {
    int row;
    int portions;
    int mp, st;
    int buff_duration, buff_kind;
};
inline constexpr FoodExtraDef FOOD_EXTRAS[] = {
    {32, 3, 0, 5, 0, 0},
    {107, 2, 0, 10, 0, 0},
    {113, 1, 0, 20, 120, 1},
    {115, 2, 10, 10, 180, 3},
};

// ---------------------------------------------------------------- traits
struct TraitDef {
    int row;
    int grade;
    int category;
    const char* name;
    const char* description;
    int book_excluded;  // 2: never given at creation
};

inline constexpr TraitDef TRAITS[] = {
    {1, 2, TRAIT_CATEGORY_BATTLE, "剛力", "力が強い。", 0},
    {2, 3, TRAIT_CATEGORY_BATTLE, "俊足", "足が速い。", 0},
    {3, 2, TRAIT_CATEGORY_POLITICS, "話術", "話が上手い。", 0},
    {4, 4, TRAIT_CATEGORY_POLITICS, "統率", "人をまとめる。", 0},
    {5, 1, TRAIT_CATEGORY_EXTRA, "早起き", "朝に強い。", 0},
    {6, 3, TRAIT_CATEGORY_EXTRA, "目利き", "品物の価値がわかる。", 0},
    {7, 5, TRAIT_CATEGORY_POLITICS, "人望", "人に慕われる。", 0},
    {8, 7, TRAIT_CATEGORY_POLITICS, "策略", "策を巡らせる。", 0},
    {9, 9, TRAIT_CATEGORY_POLITICS, "王佐", "主君をよく補佐する。", 0},
    {11, 2, TRAIT_CATEGORY_EXTRA, "方向感覚", "道に迷わない。", 0},
    {12, 6, TRAIT_CATEGORY_EXTRA, "夜目", "暗がりでも目が利く。", 0},
    {13, 9, TRAIT_CATEGORY_EXTRA, "強運", "運に恵まれている。", 0},
    {140, 5, TRAIT_CATEGORY_EXTRA, "秘伝", "書でしか得られない。", 2},
    // traits that need a skill of level 10: the weapons, the schools, martial arts
    {45, 4, TRAIT_CATEGORY_BATTLE, "剣の達人", "剣の扱いに長ける。", 0},
    {46, 4, TRAIT_CATEGORY_BATTLE, "短剣の達人", "短剣の扱いに長ける。", 0},
    {47, 5, TRAIT_CATEGORY_BATTLE, "大剣の達人", "大剣の扱いに長ける。", 0},
    {48, 4, TRAIT_CATEGORY_BATTLE, "槍の達人", "槍の扱いに長ける。", 0},
    {49, 4, TRAIT_CATEGORY_BATTLE, "斧の達人", "斧の扱いに長ける。", 0},
    {50, 4, TRAIT_CATEGORY_BATTLE, "弓の達人", "弓の扱いに長ける。", 0},
    {51, 3, TRAIT_CATEGORY_BATTLE, "杖の達人", "杖の扱いに長ける。", 0},
    {52, 5, TRAIT_CATEGORY_BATTLE, "銃の達人", "銃の扱いに長ける。", 0},
    {53, 6, TRAIT_CATEGORY_BATTLE, "炎の申し子", "炎術に長ける。", 0},
    {54, 6, TRAIT_CATEGORY_BATTLE, "水の申し子", "水術に長ける。", 0},
    {55, 6, TRAIT_CATEGORY_BATTLE, "風の申し子", "風術に長ける。", 0},
    {56, 6, TRAIT_CATEGORY_BATTLE, "地の申し子", "地術に長ける。", 0},
    {57, 7, TRAIT_CATEGORY_BATTLE, "光の申し子", "光術に長ける。", 0},
    {58, 7, TRAIT_CATEGORY_BATTLE, "闇の申し子", "闇術に長ける。", 0},
    {59, 5, TRAIT_CATEGORY_BATTLE, "拳聖", "素手の戦いに長ける。", 0},
    // body traits, harder to come by without martial arts
    {118, 1, TRAIT_CATEGORY_BATTLE, "頑健", "病気に強い。", 0},
    {119, 2, TRAIT_CATEGORY_BATTLE, "怪力", "重い物も軽々と持つ。", 0},
    {120, 3, TRAIT_CATEGORY_BATTLE, "鉄壁", "守りが固い。", 0},
    {121, 2, TRAIT_CATEGORY_BATTLE, "瞬発力", "動き出しが速い。", 0},
    {122, 1, TRAIT_CATEGORY_BATTLE, "持久力", "疲れにくい。", 0},
    {123, 4, TRAIT_CATEGORY_BATTLE, "見切り", "攻撃を見切る。", 0},
    {124, 3, TRAIT_CATEGORY_BATTLE, "集中", "狙いが正確。", 0},
    {125, 5, TRAIT_CATEGORY_BATTLE, "豪腕", "腕力が強い。", 0},
    {126, 5, TRAIT_CATEGORY_BATTLE, "俊敏", "身のこなしが軽い。", 0},
    {127, 6, TRAIT_CATEGORY_BATTLE, "強靭", "打たれ強い。", 0},
    {128, 6, TRAIT_CATEGORY_BATTLE, "気合", "気合で踏みとどまる。", 0},
    {129, 7, TRAIT_CATEGORY_BATTLE, "闘志", "戦うほど奮い立つ。", 0},
    {130, 8, TRAIT_CATEGORY_BATTLE, "不屈", "決して倒れない。", 0},
    {131, 9, TRAIT_CATEGORY_BATTLE, "剛体", "鋼のような体。", 0},
    // rarely found in women
    {174, 3, TRAIT_CATEGORY_EXTRA, "巨躯", "大きな体。", 0},
    {175, 2, TRAIT_CATEGORY_EXTRA, "強面", "いかつい顔つき。", 0},
    // growth, charm, marching and scouting
    {43, 6, TRAIT_CATEGORY_BATTLE, "早熟", "何事も覚えが早い。", 0},
    {71, 4, TRAIT_CATEGORY_EXTRA, "行軍上手", "軍の足を止めない。", 0},
    {78, 5, TRAIT_CATEGORY_POLITICS, "魅力", "人を惹きつける。", 0},
    {176, 4, TRAIT_CATEGORY_EXTRA, "霊感", "霊の気配を感じる。", 0},
    {179, 1, TRAIT_CATEGORY_EXTRA, "陰気", "人に好かれにくい。", 0},
    {189, 3, TRAIT_CATEGORY_EXTRA, "探索上手", "遠くの場所に気づく。", 0},
    // guts: the goblins' trait, never given at creation
    {111, 6, TRAIT_CATEGORY_BATTLE, "根性", "一度だけ倒れずに踏みとどまる。", 2},
    // traits that hold a status in battle (never given at creation)
    {69, 5, TRAIT_CATEGORY_BATTLE, "高所取り", "常に高所から戦う。", 2},
    {139, 6, TRAIT_CATEGORY_BATTLE, "剛勇", "常に力がみなぎる。", 2},
    // diplomacy: the envoy's trait, grown by missions
    {44, 5, TRAIT_CATEGORY_POLITICS, "外交家", "使者として交渉に長ける。", 0},
};

// Traits that new equipment may carry, by equip rule: 1 any item, 2 weapons,
// 3 armour, 4 shields, 5 accessories.
inline constexpr int ITEM_TRAIT_RULES[][2] = {{1, 2}, {2, 1}, {5, 5}, {11, 5}, {118, 3},
                                              {119, 2}, {120, 4}, {122, 3}, {123, 1}};

// ---------------------------------------------------------------- unit types
struct UnitTypeDef {
    int row;
    int unit_class;  // 1 soldier, 3 a generated dungeon's special monster, 0 other
    int race;
    int natural;  // 1: art slot 0 is its natural attack
    int level;
    int hp, mp, st, attribute, ap;
    int weapon, shield, armour;
    int appearance;  // head x 1000000 + body x 1000 + eye
    int gold;
    int cost;
    int formation_role;
    int art;     // first art master of its skills
    int spoils;  // item type x 10000 + chance in 1/10000
    const char* name;
};

// The training dummy's unit type (race 25, RACE_TRAINING_DUMMY).
inline constexpr int TRAINING_DUMMY_UNIT_TYPE = 120;

// clang-format off
inline constexpr UnitTypeDef UNIT_TYPES[] = {
    // soldiers of the garrisons (tiers below 3, then 3 and 4, then the higher tiers)
    {8,  1, 1, 0, 2,  120, 20, 100, 10, 120, 1,  3, 2,  1001001, 30, 40,  0, 9,   0, "剣兵"},
    {9,  1, 1, 0, 2,  110, 20, 100, 10, 120, 8,  0, 2,  2002002, 30, 40,  1, 9,   0, "槍兵"},
    {10, 1, 1, 0, 4,  150, 20, 120, 12, 130, 1,  6, 5,  3004003, 40, 60,  0, 9,   0, "重装兵"},
    {11, 1, 1, 0, 4,  130, 30, 110, 12, 130, 13, 0, 2,  4005004, 40, 60,  2, 82,  0, "弓兵"},
    {12, 1, 1, 0, 5,  120, 80, 100, 12, 130, 12, 0, 27, 5006005, 50, 80,  2, 3,   0, "術兵"},
    {16, 1, 1, 0, 4,  140, 20, 120, 12, 130, 10, 3, 2,  6007006, 40, 60,  0, 9,   0, "斧兵"},
    {17, 1, 1, 0, 4,  140, 20, 120, 12, 130, 8,  0, 5,  7009007, 40, 60,  1, 9,   0, "長槍兵"},
    {56, 1, 1, 0, 5,  150, 20, 120, 13, 130, 15, 6, 5,  8010008, 50, 80,  0, 8,   0, "騎士見習い"},
    {40, 1, 1, 0, 8,  200, 30, 150, 15, 150, 15, 6, 5,  1011009, 60, 120, 0, 8,   0, "上級剣兵"},
    {41, 1, 1, 0, 12, 260, 40, 180, 18, 160, 15, 6, 5,  2012010, 80, 160, 0, 58,  0, "精鋭剣兵"},
    {42, 1, 1, 0, 8,  180, 40, 150, 15, 150, 13, 0, 2,  3014011, 60, 120, 2, 82,  0, "上級弓兵"},
    {43, 1, 1, 0, 12, 230, 50, 170, 18, 160, 13, 0, 5,  4015012, 80, 160, 2, 82,  0, "精鋭弓兵"},
    {44, 1, 1, 0, 8,  190, 30, 150, 15, 150, 8,  0, 5,  5016013, 60, 120, 1, 171, 0, "上級槍兵"},
    {45, 1, 1, 0, 12, 250, 40, 180, 18, 160, 8,  0, 5,  6017014, 80, 160, 1, 171, 0, "精鋭槍兵"},
    {46, 1, 1, 0, 8,  160, 120, 130, 15, 150, 12, 0, 27, 7018015, 60, 120, 2, 20, 0, "上級術兵"},
    {47, 1, 1, 0, 12, 200, 160, 150, 18, 160, 12, 0, 27, 8019016, 80, 160, 2, 20, 0, "精鋭術兵"},
    {48, 1, 1, 0, 8,  200, 30, 160, 15, 150, 10, 6, 5,  11020017, 60, 120, 0, 172, 0, "上級斧兵"},
    {49, 1, 1, 0, 12, 260, 40, 190, 18, 160, 10, 6, 5,  12021019, 80, 160, 0, 172, 0, "精鋭斧兵"},
    {57, 1, 1, 0, 10, 240, 40, 170, 17, 160, 15, 6, 5,  13022020, 70, 140, 0, 58,  0, "騎士"},
    {58, 1, 1, 0, 14, 300, 50, 200, 20, 170, 15, 6, 5,  14023021, 90, 180, 0, 58,  0, "近衛騎士"},
    // the developer test battle's recruit and adept (unit types 1 and 99)
    {1,  0, 1, 0, 1,  100, 20, 90,  8,  110, 1,  0, 2,  1001001, 10, 0,  0, 9,   0, "新兵"},
    {99, 0, 1, 0, 6,  140, 90, 110, 12, 130, 12, 0, 27, 5006005, 40, 0,  2, 3,   0, "試験術士"},
    // staff of halls, settlements and shops
    {18, 0, 1, 0, 5,  150, 40, 120, 12, 130, 1,  0, 27, 15024022, 50, 0, 0, 9, 0, "執事"},
    {19, 0, 1, 0, 5,  150, 40, 120, 12, 130, 1,  0, 27, 16001025, 50, 0, 0, 9, 0, "侍従"},
    {20, 0, 1, 0, 5,  150, 40, 120, 12, 130, 1,  0, 27, 17002001, 50, 0, 0, 9, 0, "侍女"},
    {21, 0, 1, 0, 5,  150, 40, 120, 12, 130, 1,  0, 27, 18004002, 50, 0, 0, 9, 0, "書記"},
    {22, 0, 1, 0, 5,  150, 40, 120, 12, 130, 1,  0, 27, 19005003, 50, 0, 0, 9, 0, "料理番"},
    {23, 0, 1, 0, 5,  150, 40, 120, 12, 130, 1,  0, 27, 20006004, 50, 0, 0, 9, 0, "受付係"},
    {24, 0, 1, 0, 5,  150, 40, 120, 12, 130, 1,  0, 27, 1007005,  50, 0, 0, 9, 0, "門番長"},
    // 33: the smith on duty at halls and settlements, who repairs his own force's gear for free
    {33, 0, 1, 0, 5,  150, 40, 120, 12, 130, 1,  0, 27, 2009006,  50, 0, 0, 9, 0, "鍛冶番"},
    {59, 0, 1, 0, 3,  120, 30, 100, 10, 120, 0,  0, 27, 3010007,  30, 0, 0, 177, 0, "店番"},
    // 34: the travelling merchant called by the domain menu's "売買"
    {34, 0, 1, 0, 5,  150, 40, 120, 12, 130, 0,  0, 27, 4012009,  100, 0, 0, 177, 0, "行商人"},
    {84, 1, 1, 0, 5,  160, 20, 130, 13, 130, 8,  3, 2,  4011008,  40, 0, 0, 9, 0, "門番"},
    // monsters: natural attack in art slot 0
    {100, 0, 2, 1, 3,  60,  0,  60,  6,  110, 0, 0, 0, 0,        5,  0, 0, 219, 41000, "スライム"},
    {101, 0, 5, 1, 5,  90,  0,  90,  9,  120, 0, 0, 0, 0,        0,  0, 0, 200, 321000, "オオカミ"},
    {102, 0, 5, 1, 10, 160, 10, 120, 12, 130, 0, 0, 0, 0,        30, 0, 0, 202, 3001000, "ゴブリン"},
    {103, 0, 3, 1, 12, 140, 80, 100, 13, 140, 0, 0, 0, 0,        20, 0, 2, 203, 0, "ゴースト"},
    {104, 0, 5, 1, 20, 320, 20, 200, 18, 150, 0, 0, 0, 0,        60, 0, 0, 201, 141000, "オーク"},
    {105, 0, 4, 1, 30, 480, 150, 260, 24, 170, 0, 0, 0, 0,       150, 0, 2, 204, 591000, "デーモン"},
    {106, 0, 6, 1, 40, 620, 200, 300, 30, 180, 0, 0, 0, 0,       200, 0, 2, 204, 0, "リッチ"},
    // one special monster of each family, found only in generated dungeons (class 3)
    {110, 3, 2, 1, 14, 260, 40, 160, 14, 140, 0, 0, 0, 0,       60,  0, 0, 219, 0, "キングスライム"},
    {111, 3, 3, 1, 22, 300, 160, 160, 18, 150, 0, 0, 0, 0,      80,  0, 2, 203, 0, "ファントム"},
    {112, 3, 4, 1, 38, 700, 220, 320, 30, 180, 0, 0, 0, 0,      300, 0, 2, 204, 0, "アークデーモン"},
    {113, 3, 5, 1, 26, 480, 40, 260, 24, 160, 0, 0, 0, 0,       120, 0, 0, 202, 0, "オーガ"},
    {114, 3, 6, 1, 46, 800, 300, 340, 34, 190, 0, 0, 0, 0,      400, 0, 2, 204, 0, "不死王"},
    // the training dummy of practice battles (race 25): sturdy, unarmed, no art
    {TRAINING_DUMMY_UNIT_TYPE, 0, 25, 0, 1, 999, 0, 999, 5, 100, 0, 0, 0, 0, 0, 0, 0, 0, 0, "訓練人形"},
    // garrison captains (types 25 .. 29) who lead the defence of a besieged castle or town.
    // Guard types: levels within the sample places' SLv (1 .. 2), and gear that needs rising
    // smithing levels at the place (26: 2, 27: 5, 28: 5, 29: 10), so a poorer place gets a
    // lesser captain; 25 is the fallback. Class 0: never in a call-up list, as they cost nothing.
    {25, 0, 1, 0, 1,  220, 30, 160, 15, 150, 1,  3, 2,  1011009, 100, 0, 0, 9,   0, "守備隊長"},
    {26, 0, 1, 0, 1,  250, 30, 170, 16, 150, 8,  0, 2,  2012010, 120, 0, 1, 171, 0, "守備槍隊長"},
    {27, 0, 1, 0, 2,  200, 40, 160, 16, 150, 13, 0, 5,  3014011, 120, 0, 2, 82,  0, "守備弓隊長"},
    {28, 0, 1, 0, 2,  210, 150, 150, 17, 160, 12, 0, 5,  7018015, 140, 0, 2, 20, 0, "守備術隊長"},
    {29, 0, 1, 0, 2,  300, 50, 200, 20, 170, 14, 0, 5,  14023021, 160, 0, 0, 58,  0, "守備総隊長"},
    // lair bosses (class 2) that town boards send adventurers after, one for each dungeon's
    // family and depth: goblins of 北の洞窟, orcs of 西の廃坑, demons of 東の遺跡
    {130, 2, 5, 1, 15, 380, 20, 180, 16, 150, 0, 0, 0, 0,       120, 0, 0, 202, 0, "ゴブリンの首領"},
    {131, 2, 5, 1, 22, 520, 30, 230, 21, 160, 0, 0, 0, 0,       200, 0, 0, 201, 0, "オークの族長"},
    {132, 2, 4, 1, 28, 640, 180, 280, 25, 170, 0, 0, 0, 0,      280, 0, 2, 204, 0, "デーモンの番人"},
    // summoned creatures: the familiar of art 205 and the dark kin of art 204
    {32,  0, 5, 1, 8,  180, 20, 130, 13, 130, 0, 0, 0, 0,       0,   0, 0, 202, 0, "使い魔"},
    {109, 0, 4, 1, 12, 220, 80, 140, 15, 140, 0, 0, 0, 0,       0,   0, 2, 203, 0, "闇の眷属"},
    // 60: the dummy the 修練場 practice fixtures make (the same build as type 120)
    {60, 0, 25, 0, 1, 999, 0, 999, 5, 100, 0, 0, 0, 0, 0, 0, 0, 0, 0, "訓練人形"},
    // stories: the tower's monster (61), the manor's ghost lord (65) and wandering spirits
    // (66), and the soldiers of the scripted war's reinforcement (91)
    {61, 0, 4, 1, 24, 560, 160, 260, 22, 160, 0, 0, 0, 0,       250, 0, 2, 204, 0, "ゴルゴン"},
    {65, 0, 3, 1, 16, 320, 120, 160, 16, 150, 0, 0, 0, 0,       0,   0, 2, 203, 0, "亡霊の主"},
    {66, 0, 3, 1, 8,  130, 60,  100, 11, 130, 0, 0, 0, 0,       10,  0, 2, 203, 0, "さまよう霊"},
    {91, 1, 1, 0, 6,  160, 20,  130, 13, 130, 1, 3, 2, 1011009, 40,  60, 0, 9,  0, "援軍兵"},
};

// Promotion paths of the soldier classes: each pair is a type and the type it is promoted into.
inline constexpr int NEXT_UNIT_TYPES[][2] = {
    {8, 40},  {40, 41}, {9, 44},  {44, 45}, {11, 42}, {42, 43},
    {12, 46}, {46, 47}, {16, 48}, {48, 49}, {56, 57}, {57, 58},
};
// clang-format on

// The monster with guts (trait 111), and the trait.
inline constexpr int GUTS_UNIT_TYPE = 102;
inline constexpr int TRAIT_GUTS = 111;
// The unit type whose characters each get an element of their own.
inline constexpr int ROLLED_ELEMENT_UNIT_TYPE = 100;

// Spawn rows: unit type, weight pairs (entries 6 .. 8 are the night entries).
struct SpawnDef {
    int row;
    int types[SPAWN_ENTRIES];
    int weights[SPAWN_ENTRIES];
};

inline constexpr SpawnDef SPAWNS[] = {
    {1, {100, 101, 0, 0, 0, 0, 103, 0, 0, 0}, {800, 500, 0, 0, 0, 0, 300, 0, 0, 0}},
    {2, {102, 103, 100, 0, 0, 0, 0, 0, 0, 0}, {800, 400, 200, 0, 0, 0, 0, 0, 0, 0}},
    {3, {104, 102, 0, 0, 0, 0, 0, 0, 0, 0}, {800, 300, 0, 0, 0, 0, 0, 0, 0, 0}},
    {4, {105, 104, 0, 0, 0, 0, 0, 0, 0, 0}, {800, 300, 0, 0, 0, 0, 0, 0, 0, 0}},
    {5, {106, 105, 0, 0, 0, 0, 0, 0, 0, 0}, {800, 300, 0, 0, 0, 0, 0, 0, 0, 0}},
};

// ---------------------------------------------------------------- filling the tables
inline void blank_masters() {
    clear_table(g_item_types);
    clear_table(g_recipes);
    clear_table(g_art_types);
    clear_table(g_trait_types);
    clear_table(g_unit_types);
    clear_table(g_unit_type_colours);
    clear_table(g_unit_type_skills);
    clear_table(g_spawn_tables);
    clear_table(g_unit_type_abilities);
    clear_table(g_unit_type_animations);
    clear_table(g_item_type_names);
    clear_table(g_item_type_descriptions);
    clear_table(g_art_type_names);
    clear_table(g_art_type_descriptions);
    clear_table(g_trait_names);
    clear_table(g_trait_descriptions);
    clear_table(g_unit_type_names);
    for (int row = 0; row <= 499; ++row) {
        g_item_types[row].type = row;
        put_text(g_item_type_names[row], DASHES_10);
        put_text(g_item_type_descriptions[row], DASHES_30);
    }
    for (int row = 0; row <= 399; ++row) {
        g_art_types[row].art_type = row;
        put_text(g_art_type_names[row], DASHES_10);
        put_text(g_art_type_descriptions[row], DASHES_30);
        put_text(g_trait_names[row], DASHES_10);
        put_text(g_trait_descriptions[row], DASHES_30);
    }
    for (int row = 0; row <= UNIT_TYPE_LAST; ++row) put_text(g_unit_type_names[row], DASHES_8);
}

// The workshop side of the master: the recipe class in the craftable digit (1 smithing,
// 2 magic, 3 medicine, 4 cooking; by the facility, and for the general workshop's goods by
// what they are), the LV of equipment (its enhancement points), the enhancement material
// class of magic gear, and a few required levels and second materials.
struct WorkshopRecipeDef {
    int row;
    int recipe_class;
    int material_class;  // -1 keeps it
    int skill_levels;    // -1 keeps them
    int second_material;
};
// clang-format off
inline constexpr WorkshopRecipeDef WORKSHOP_RECIPES[] = {
    {27, 1, -1, -1, 0},        {33, 2, -1, 20000, 0},     {34, 2, 1, 10000, 0},    {60, 2, 1, 20000, 0},
    {61, 2, 1, -1, 0},         {4, 3, -1, 100, 0},        {37, 3, -1, 100, 0},     {32, 4, -1, 1, 0},
    {107, 4, -1, 1, 0},        {29, 4, -1, 1, 0},         {231, 1, -1, -1, 0},     {236, 1, -1, -1, 0},
    {232, 2, -1, -1, 0},
    // a long sword is forged from a short sword and iron ore
    {15, 1, -1, 3000000, 1 * 1000000 + 1 * 1000},
    {1, 1, -1, 1000000, 0},    {2, 1, -1, 2000000, 0},    {6, 1, -1, 2000000, 0},
};
// clang-format on

inline void author_workshop_recipes() {
    for (const ItemTypeDef& d : ITEM_TYPES) {
        RecipeRecord& r = g_recipes[d.row];
        if (d.craftable == 0) continue;
        const int by_facility[6] = {0, 1, 3, 2, 1, 4};  // smithy, apothecary, magic, general, kitchen
        const int cls = d.facility >= 1 && d.facility <= 5 ? by_facility[d.facility] : 1;
        r.facility = r.facility - (r.facility / 10 % 10) * 10 + cls * 10;
        if (d.kind >= 1 && d.kind <= 17) g_item_types[d.row].level = (5 + d.rarity * 5) * 1000000;
    }
    for (const WorkshopRecipeDef& w : WORKSHOP_RECIPES) {
        RecipeRecord& r = g_recipes[w.row];
        r.facility = r.facility - (r.facility / 10 % 10) * 10 + w.recipe_class * 10;
        if (w.material_class >= 0) r.material_class = w.material_class;
        if (w.skill_levels >= 0) r.skill_levels = w.skill_levels;
        if (w.second_material != 0) r.materials[1] = w.second_material;
    }
}

inline void author_item_types() {
    for (const ItemTypeDef& d : ITEM_TYPES) {
        ItemTypeRecord& t = g_item_types[d.row];
        t.type = d.row;
        t.kind = d.kind;
        t.rarity = d.rarity;
        t.icon = d.icon;
        t.value = d.value;
        t.attack = d.attack;
        t.defence = d.defence;
        t.weight_hands = d.weight * 1000000 + d.two_handed * 1000;
        t.bonus_hp = d.bonus_hp;
        t.durability = d.durability * 1000000 + d.durability * 1000 + d.single_use;
        // Weapons: a recoil percent of 100 (neutral) in the millions and their speed value below.
        if (d.kind >= 1 && d.kind <= 8) t.speed = 100 * 1000000 + d.speed * 1000;
        put_text(g_item_type_names[d.row], d.name);
        put_text(g_item_type_descriptions[d.row], d.description);
        RecipeRecord& r = g_recipes[d.row];
        r.facility = d.facility * 10000 + d.craftable * 10;
        // Equipment, food and consumables are rolled when made; the shop that buys
        // a type is the one of its facility (a general workshop's goods sell anywhere).
        if (d.kind <= 17 || d.kind == 19 || d.kind == 20) r.facility += 100;
        if (d.facility != 4) r.facility += d.facility;
        if (d.kind <= 8) r.materials[0] = 300 * 1000000 + 2 * 1000;  // iron ore for smithed goods
        if (d.kind == 15 || d.kind == 16) r.materials[0] = 300 * 1000000 + 3 * 1000;
    }
    // A long sword is forged from a short sword and more ore.
    g_recipes[15].materials[1] = 1 * 1000000 + 1 * 1000;
    for (const RecipeExtraDef& e : RECIPE_EXTRAS) {
        RecipeRecord& r = g_recipes[e.row];
        r.facility += e.not_random * 1000;
        r.material_class = e.material_class;
        r.skill_levels = e.skill_levels;
    }
    author_workshop_recipes();
}

// Multi-hit scripts, counter conditions and extra effects of the reaction arts.
inline void author_art_reactions() {
    for (const auto& r : ART_REACTIONS) {
        ArtTypeRecord& a = g_art_types[r[0]];
        a.effect_object_type = r[1];
        a.hits = r[2];
        a.form = a.form / 1000 * 1000 + r[3];
        a.extra_effect = r[4];
        a.action_frames = 20;
    }
}

// The one charge art of the sample world.
inline constexpr int SAMPLE_CHARGE_ART = 172;

// The animations of the hits: the weapon attacks play the weapon art timeline (object
// type 18), the fire art sends bolts (11) and guard takes the guard stance (22).
inline constexpr int ART_EFFECT_LOOKS[][2] = {{2, 18}, {9, 18}, {112, 18}, {155, 18}, {3, 11}, {7, 22}};

inline void author_art_types() {
    for (const ArtDef& d : ART_TYPES) {
        ArtTypeRecord& a = g_art_types[d.row];
        a.art_type = d.row;
        a.weapon_kind = d.weapon_kind;
        a.grade = d.grade;
        a.element = d.element;
        a.power = d.power;
        a.hit = d.hit;
        a.mp_st_cost = d.mp * 1000000 + d.st * 1000;
        a.side_rule = d.side_rule;
        a.effect_object_type = d.effect_type;
        a.action_frames = 30;
        a.range = 0 * 1000000 + d.range_max * 1000;
        a.area = d.area * 1000000;  // area kind in the millions: 0 one unit, 1 the user itself
        a.hits = 1;
        // Quick arts (charge time 0) but one charge art, which also costs AP.
        a.cool_time = d.row == SAMPLE_CHARGE_ART ? 3 : 0;
        if (d.row == SAMPLE_CHARGE_ART) a.en_ap_cost = 40 * 1000;
        a.usability = 1 * 1000000;  // battle only
        a.item_rule = d.given * 10000;
        if (d.side_rule == 1 && d.weapon_kind >= 30) a.form = 1 * 1000000;  // the heal family
        put_text(g_art_type_names[d.row], d.name);
        put_text(g_art_type_descriptions[d.row], d.description);
    }
    for (const auto& rule : ART_ITEM_RULES) g_art_types[rule[0]].item_rule += rule[1] * 1000000;
    author_art_reactions();
    for (const auto& look : ART_EFFECT_LOOKS) g_art_types[look[0]].effect_object_type = look[1];
}

inline void author_field_art_types() {
    for (const FieldArtDef& d : FIELD_ART_TYPES) {
        ArtTypeRecord& a = g_art_types[d.row];
        a.art_type = d.row;
        a.weapon_kind = d.weapon_kind;
        a.grade = d.grade;
        a.element = d.element;
        a.power = d.power;
        a.hit = d.hit;
        a.mp_st_cost = d.mp * 1000000 + d.st * 1000;
        a.en_ap_cost = d.en * 1000000 + 10 * 1000;
        a.extra_effect = d.extra;
        a.break_push = 100 * 1000 + 10;
        a.support_codes = d.support;
        a.side_rule = d.support > 0 || d.weapon_kind == 0 || d.weapon_kind == 34 ? 1 : 0;
        a.effect_object_type = 159;
        a.action_frames = 30;
        a.range = 1 * 1000;
        a.area = d.area * 1000000;
        a.hits = 1;
        a.cool_time = d.cool_time;
        a.form = d.form;
        a.usability = d.usability * 1000000;
        put_text(g_art_type_names[d.row], d.name);
        put_text(g_art_type_descriptions[d.row], d.description);
    }
    for (const auto& granted : ITEM_GRANTED_ARTS) g_item_types[granted[0]].traits_art = granted[1];
    for (int art : FIXED_AMOUNT_ARTS) g_art_types[art].support_rate = 999;
    // The hostile support art aims at enemies.
    g_art_types[HOSTILE_SUPPORT_ART].side_rule = 0;
    for (const FoodExtraDef& f : FOOD_EXTRAS) {
        ItemTypeRecord& t = g_item_types[f.row];
        t.durability = f.portions * 1000000 + f.portions * 1000 + 1;
        t.bonus_mp = f.mp;
        t.bonus_st = f.st;
        t.bonus_str = f.buff_duration;
        t.bonus_vit = f.buff_kind;
    }
}

inline void author_traits() {
    for (const TraitDef& d : TRAITS) {
        TraitTypeRecord& t = g_trait_types[d.row];
        t.grade = d.grade;
        t.category = d.category;
        t.book_excluded = d.book_excluded;
        put_text(g_trait_names[d.row], d.name);
        put_text(g_trait_descriptions[d.row], d.description);
    }
    for (const auto& rule : ITEM_TRAIT_RULES) g_trait_types[rule[0]].equip_rule = rule[1];
}

// ---------------------------------------------------------------- battle AI of the monsters
// AI types 0..3 (how often they use support arts, when they heal, how eagerly they revive)
// and sub-types 0 (the best-scored action) and 20 (a weighted random pick) across the
// monster types; the goblins keep the default 0/0.
struct MonsterAiDef {
    int row;
    int ai_type;
    int sub_type;
};
inline constexpr MonsterAiDef MONSTER_AI_TYPES[] = {
    {100, 1, 0}, {101, 2, 20}, {103, 3, 0}, {104, 1, 20}, {105, 2, 0},
    {106, 3, 20}, {110, 0, 20}, {111, 2, 0}, {112, 3, 0}, {113, 1, 0},
};
// The undead king (114), a generated dungeon's special monster, is the scripted boss (AI
// type 21): arts in slots 0..7 for its rotation, slot 0 its natural attack, slot 3 its own
// healing, slot 4 the fall-back attack and slot 7 the art it answers its outburst with.
inline constexpr int BOSS_UNIT_TYPE = 114;
inline constexpr int BOSS_AI_TYPE = 21;
inline constexpr int BOSS_ARTS[8] = {204, 203, 49, 41, 201, 3, 218, 204};

inline void author_monster_ai_types() {
    for (const MonsterAiDef& d : MONSTER_AI_TYPES)
        g_unit_types[d.row].ai_type = make_ai_type(d.ai_type, d.sub_type, 0);
    g_unit_types[BOSS_UNIT_TYPE].ai_type = make_ai_type(BOSS_AI_TYPE, 0, 0);
    for (int k = 0; k < 8; ++k) g_unit_type_skills[BOSS_UNIT_TYPE][UNIT_TYPE_ART_FIRST + k] = BOSS_ARTS[k];
}

// Frail goblins: Vit and Mag 6 instead of the row's 12, for a defence of about 31 against
// weapons, fists and spells alike. With 12 the test party's martial arts and spells (attack
// 42 to 46 at level 8) dealt nothing to a goblin (defence 51) and a goblin group outlasted
// 3000 battle frames; now its fists and spells hurt, and its weapon arts (attack 65 and
// more) hurt more. The goblin's own club and HP stay as they were.
inline constexpr int FRAIL_GOBLIN_UNIT_TYPE = 102;
inline constexpr int FRAIL_GOBLIN_VIT_MAG = 6;

inline void author_frail_goblins() {
    UnitTypeRecord& u = g_unit_types[FRAIL_GOBLIN_UNIT_TYPE];
    u.base_vit = u.base_mag = FRAIL_GOBLIN_VIT_MAG;
}

inline void author_unit_types() {
    for (const UnitTypeDef& d : UNIT_TYPES) {
        UnitTypeRecord& u = g_unit_types[d.row];
        u.species = d.race * 10000 + d.natural;
        u.level = d.level;
        u.base_hp = d.hp;
        u.base_mp = d.mp;
        u.base_st = d.st;
        u.base_str = u.base_vit = u.base_dex = u.base_agi = u.base_mag = u.base_cha = d.attribute;
        u.base_ap = d.ap;
        u.base_int = u.base_com = d.attribute;
        u.equipment[0] = d.weapon;
        u.equipment[1] = d.shield;
        u.equipment[2] = d.armour;
        u.appearance = d.appearance;
        u.element = d.race == 4 || d.race == 6 ? 6 : d.row == ROLLED_ELEMENT_UNIT_TYPE ? 99 : 0;
        u.gold = d.gold;
        u.extra_word_1 = d.spoils;
        u.portrait_scale = 100100000;
        u.cost = d.cost;
        u.unit_class = d.unit_class;
        u.formation_role = d.formation_role;
        put_text(g_unit_type_names[d.row], d.name);
        g_unit_type_skills[d.row][UNIT_TYPE_ART_FIRST] = d.art;
        if (d.unit_class == UNIT_CLASS_SOLDIER) g_unit_type_skills[d.row][UNIT_TYPE_ART_FIRST + 1] = 6;
        // Whole skill levels: the weapon skill of its weapon kind, evasion and defence.
        int weapon_kind = d.weapon > 0 ? g_item_types[d.weapon].kind : 14;
        g_unit_type_abilities[d.row][weapon_kind] = d.level * 2 + 5;
        g_unit_type_abilities[d.row][25] = d.level + 3;
        g_unit_type_abilities[d.row][26] = d.level + 3;
    }
    // Monsters with a counter art or a poison bite in their second art slot.
    g_unit_type_skills[101][UNIT_TYPE_ART_FIRST + 1] = 216;  // the wolf's poison bite
    g_unit_type_skills[102][UNIT_TYPE_ART_FIRST + 1] = 215;  // the goblin counters a miss
    g_unit_type_skills[104][UNIT_TYPE_ART_FIRST + 1] = 214;  // the orc counters a miss or a block
    for (const auto& path : NEXT_UNIT_TYPES) g_unit_types[path[0]].next_type = path[1];
    // Goblins have guts (trait 111): each stands once more at 0 HP.
    g_unit_type_skills[GUTS_UNIT_TYPE][UNIT_TYPE_TRAIT_FIRST] = TRAIT_GUTS;
    author_monster_ai_types();
    author_frail_goblins();
    for (const SpawnDef& s : SPAWNS) {
        for (int k = 0; k < SPAWN_ENTRIES; ++k) {
            g_spawn_tables[s.row][k] = s.types[k];
            g_spawn_tables[s.row][SPAWN_WEIGHT_FIRST + k] = s.weights[k];
        }
    }
}

// ---------------------------------------------------------------- hits: formulas, areas, effects
// The battle formulas of the sample arts and items: attack arts scale with an attribute mix
// and the user's skill, weapons and armour carry damage types, a few weapons an extra
// effect, shields a block and a parry value; and arts of every area kind and side rule,
// element pairs, element 90, poison, element damage and drains.
struct HitArtDef {
    int row;
    int weapon_kind;
    int grade;
    int power;
    int hit;
    int mp;
    int st;
    int side_rule;  // 0 enemies, 1 allies, 2 any unit
    int range;      // min x 1000000 + max x 1000
    int area;       // area kind x 1000000 + size x 1000
    int element;
    int extra;    // extra effect code x 1000000 + hit x 1000 + power
    int support;  // support codes, base 100
    const char* name;
    const char* description;
};

// clang-format off
inline constexpr HitArtDef HIT_ART_TYPES[] = {
    {300, 29, 1, 14, 90,  0,  10, 0, 1000,    2001000, 0,  0,        0,       "薙ぎ払い", "前の列をまとめて払う。"},
    {301, 36, 3, 24, 90,  24, 0,  0, 9000,    3000000, 90, 0,        0,       "四元の嵐", "四つの元素で敵味方を問わず打つ。"},
    {302, 4,  2, 20, 90,  0,  12, 0, 1003000, 4000000, 0,  0,        0,       "貫通突き", "一直線に貫く。"},
    {303, 30, 2, 22, 90,  14, 0,  0, 9000,    5001000, 12, 0,        0,       "蒸気爆発", "炎と水の爆発。"},
    {304, 6,  2, 16, 85,  0,  10, 0, 9000,    6000000, 0,  0,        0,       "乱れ撃ち", "列の敵を狙わず撃つ。"},
    {305, 2,  1, 12, 95,  0,  6,  0, 1000,    0,       0,  2060020,  0,       "毒の刃", "毒を塗った刃で斬る。"},
    {306, 1,  2, 18, 90,  4,  8,  0, 1000,    0,       1,  1999040,  0,       "魔法剣", "炎をまとわせて斬る。"},
    {307, 14, 2, 14, 90,  0,  8,  0, 1000,    0,       0,  25000030, 0,       "吸血", "傷から生命を吸う。"},
    {308, 35, 2, 16, 90,  4,  0,  0, 9000,    0,       6,  26000030, 0,       "吸魔", "魔力を吸い取る。"},
    {309, 34, 2, 20, 999, 12, 0,  1, 9000,    5001000, 5,  0,        1000000, "癒しの輪", "周りの味方を癒す。"},
    {310, 35, 3, 20, 90,  16, 0,  2, 9000,    7000000, 66, 0,        0,       "混沌", "誰かれなく闇が襲う。"},
    {311, 31, 2, 18, 90,  10, 0,  0, 9000,    8001000, 23, 0,        0,       "水竜巻", "水と風の渦が敵を呑む。"},
};
// clang-format on

// The attribute mix of the attack arts by art kind: weapons by their item (19), martial
// arts Str + Dex x 2 (4), magic Mag x 3 (5); 0 keeps an art's power fixed.
inline int sample_attribute_mix(int weapon_kind) {
    if (weapon_kind >= 1 && weapon_kind <= 29 && weapon_kind != 14 && weapon_kind != 25) return 19;
    if (weapon_kind == 14 || weapon_kind == 25) return 4;
    if (weapon_kind >= 30 && weapon_kind <= 36) return 5;
    return 0;
}

inline void author_hit_formulas() {
    for (const HitArtDef& d : HIT_ART_TYPES) {
        ArtTypeRecord& a = g_art_types[d.row];
        a.art_type = d.row;
        a.weapon_kind = d.weapon_kind;
        a.grade = d.grade;
        a.element = d.element;
        a.power = d.power;
        a.hit = d.hit;
        a.mp_st_cost = d.mp * 1000000 + d.st * 1000;
        a.extra_effect = d.extra;
        a.support_codes = d.support;
        a.side_rule = d.side_rule;
        a.effect_object_type = 159;
        a.range = d.range;
        a.area = d.area;
        a.hits = 1;
        a.usability = 1 * 1000000;
        if (d.support != 0) a.form = 1 * 1000000;  // the heal family
        put_text(g_art_type_names[d.row], d.name);
        put_text(g_art_type_descriptions[d.row], d.description);
    }
    for (int row = 1; row < ART_TYPE_ROWS; ++row) {
        ArtTypeRecord& a = g_art_types[row];
        if (a.grade == 0 || a.side_rule == 1 || a.support_codes != 0 || a.form / 1000000 != 0) continue;
        const int mix = sample_attribute_mix(a.weapon_kind);
        if (mix == 0) continue;
        const bool magic = a.weapon_kind >= 30;
        a.skill_scaling = mix * 1000000;
        a.support_rate = 100;
        // Weapons: defence kind 0 (by the item's damage types), counterable and parryable;
        // magic: magic defence (kind 4), counterable only.
        a.battle_data_b = magic ? 4 * 1000000 + 1000 : 1000 + 1;
        a.action_frames = a.action_frames % 1000 + 10 * 1000;  // a 10 % damage spread
        if (a.break_push == 0) a.break_push = 20 * 1000000 + 100 * 1000 + 10;
    }
    // Damage types of weapons (blunt, slash, pierce) and armour (even), weapon effects,
    // and the block and parry of shields.
    const int weapon_types[][2] = {{1, 107020},  {7, 4060},    {11, 307000}, {8, 2080},
                                   {10, 406000}, {13, 1090},   {12, 901000}, {81, 1090},
                                   {15, 207010}, {16, 406000}, {14, 1090}};
    for (const auto& w : weapon_types) g_item_types[w[0]].attack_types = w[1];
    for (int row = 1; row < ITEM_TYPE_ROWS; ++row)
        if (g_item_types[row].kind == 16 || g_item_types[row].kind == 17)
            g_item_types[row].attack_types = 505050;
    g_item_types[7].extra_effect = 2 * 1000000 + 40 * 1000 + 15;    // the dagger poisons
    g_item_types[12].attack_types += 1 * 1000000;                   // the staff burns:
    g_item_types[12].extra_effect = 1 * 1000000 + 999 * 1000 + 20;  // fire damage
    g_item_types[15].extra_effect = 25 * 1000000 + 0 * 1000 + 20;   // the long sword drains HP
    g_item_types[3].guard = 10 * 1000000 + 15 * 1000 + 20;          // buckler: parry 10, block 15
    g_item_types[6].guard = 5 * 1000000 + 25 * 1000 + 35;           // round shield: parry 5, block 25
    g_item_types[3].block_kinds = g_item_types[6].block_kinds = 1 * 1000000;
}

// ---------------------------------------------------------------- arts of the art scripts 45 .. 60
// Arts that play the projectile, support, item, spell and grand art scripts (one art per
// script; the grand art three times, with 1, 4 and 9 hits). Action frames 20.
struct ScriptArtDef {
    int row;
    int weapon_kind;
    int power;
    int hit;
    int mp;
    int st;
    int side_rule;    // 0 enemies, 1 allies
    int effect_type;  // the art's script
    int hits;
    int element;
    int support;  // support codes, base 100 (support arts: the heal family)
    int colour;   // effect colour; 0 the script's default
    const char* name;
    const char* description;
};

// clang-format off
inline constexpr ScriptArtDef SCRIPT_ARTS[] = {
    {320, 30, 20, 90,  6,  0,  0, 60, 1, 1, 0,        255105005, "ファイアボルト", "炎の矢を放つ。"},
    {321, 34, 30, 999, 8,  0,  1, 45, 1, 5, 1000000,  0,         "癒しの光", "光で味方を癒す。"},
    {322, 29, 10, 90,  0,  8,  0, 47, 3, 0, 0,        0,         "道具連打", "手にした道具で三度打つ。"},
    {323, 34, 0,  999, 8,  0,  1, 51, 1, 5, 21000020, 0,         "光の柱", "光の柱が味方の力を高める。"},
    {324, 34, 0,  999, 8,  0,  1, 52, 1, 5, 22000020, 0,         "星のきらめき", "星の光が味方の体力を高める。"},
    {325, 30, 18, 90,  12, 0,  0, 53, 3, 1, 0,        0,         "火柱", "炎の柱を三度立てる。"},
    {326, 36, 22, 90,  16, 0,  0, 55, 2, 5, 0,        0,         "ノヴァ", "光の渦で敵を包む。"},
    {327, 29, 30, 90,  0,  30, 0, 57, 4, 0, 0,        255205055, "奥義・流星", "流星を降らせ止めを刺す。"},
    {328, 29, 30, 90,  0,  20, 0, 57, 1, 0, 0,        255205055, "奥義・一閃", "溜めた力で一撃を放つ。"},
    {329, 29, 30, 90,  0,  40, 0, 57, 9, 0, 0,        255205055, "奥義・流星群", "流星の雨で止めを刺す。"},
};
// clang-format on
// The consumable of kind 20 whose art plays the item use script (49): 傷薬.
inline constexpr int ITEM_USE_ART = 133;

// One art row that plays one art script (battle only, action frames 20), of the grade and the
// range (thousands: cells) given.
inline void author_script_art(const ScriptArtDef& d, int grade, int range) {
    ArtTypeRecord& a = g_art_types[d.row];
    a.art_type = d.row;
    a.weapon_kind = d.weapon_kind;
    a.grade = grade;
    a.element = d.element;
    a.power = d.power;
    a.hit = d.hit;
    a.mp_st_cost = d.mp * 1000000 + d.st * 1000;
    a.side_rule = d.side_rule;
    a.support_codes = d.support;
    a.effect_object_type = d.effect_type;
    a.effect_colour = d.colour;
    a.action_frames = 20;
    a.range = range * 1000;
    a.hits = d.hits;
    a.usability = 1 * 1000000;                 // battle only
    if (d.support != 0) a.form = 1 * 1000000;  // the heal family
    put_text(g_art_type_names[d.row], d.name);
    put_text(g_art_type_descriptions[d.row], d.description);
}

inline void author_script_arts() {
    for (const ScriptArtDef& d : SCRIPT_ARTS) author_script_art(d, 2, 9);
    g_art_types[ITEM_USE_ART].effect_object_type = 49;
}

// ---------------------------------------------------------------- arts of the art scripts 62 .. 99
// One art per start type of the single strikes, launchers, strike launchers and timelines,
// with hit counts from 1 to 10 and the area kinds their scripts act on (kinds 6 to 8 give
// each projectile or strike of a launcher its own target). Action frames 20.
struct ScriptArt62Def {
    int row;
    int weapon_kind;
    int power;
    int mp;
    int st;
    int effect_type;  // the art's script
    int hits;
    int area;  // area kind x 1000000 + size x 1000
    int element;
    const char* name;
    const char* description;
};

// clang-format off
inline constexpr ScriptArt62Def SCRIPT_ARTS_62[] = {
    {370, 29, 16, 0,  6,  62, 1,  0,       0, "双閃", "二筋の光で斬る。"},
    {371, 30, 16, 6,  0,  63, 1,  0,       5, "星屑", "光の粒が敵を包む。"},
    {372, 30, 22, 16, 0,  64, 3,  0,       5, "光柱召喚", "三本の光の柱を立てる。"},
    {373, 29, 12, 0,  8,  66, 4,  0,       0, "連弾", "一度に何発も放つ。"},
    {374, 30, 16, 6,  0,  68, 1,  0,       2, "昇り帯", "帯が敵の上へ立ち昇る。"},
    {375, 29, 12, 0,  8,  69, 3,  7000000, 0, "剣の雨", "狙いを定めず剣を降らせる。"},
    {376, 29, 14, 0,  8,  71, 2,  1001000, 0, "旋風斬", "横に薙ぐ風の刃。"},
    {377, 36, 26, 20, 0,  73, 1,  3000000, 4, "雷雲", "雷雲を呼び大雷を落とす。"},
    {378, 31, 12, 8,  0,  74, 5,  0,       2, "豪雨", "雨雲が幾度も降り注ぐ。"},
    {379, 30, 14, 8,  0,  77, 2,  0,       1, "火球落とし", "空から火の玉を落とす。"},
    {380, 36, 24, 20, 0,  79, 1,  3000000, 3, "岩柱", "岩と光の柱を立てる。"},
    {381, 30, 12, 8,  0,  80, 6,  0,       5, "星爆", "星が次々に弾ける。"},
    {382, 29, 12, 0,  8,  82, 3,  8001000, 0, "速射", "続けざまに撃つ。"},
    {383, 30, 18, 10, 0,  84, 1,  0,       5, "光の塔", "光の塔が敵を焼く。"},
    {384, 29, 14, 0,  20, 86, 4,  0,       0, "剣舞", "刃の雨の後に止めを刺す。"},
    {385, 29, 12, 0,  8,  88, 2,  0,       0, "衝撃波", "地を走る波を放つ。"},
    {386, 30, 12, 6,  0,  90, 1,  0,       6, "回転閃", "回る光で打つ。"},
    {387, 35, 12, 8,  0,  91, 3,  6000000, 6, "吸精", "敵から命を吸う。"},
    {388, 30, 10, 4,  0,  94, 2,  0,       6, "瞬光", "一瞬の閃光。"},
    {389, 30, 10, 10, 0,  95, 8,  0,       1, "炎の群れ", "炎の群れを放つ。"},
    {390, 36, 20, 24, 0,  97, 10, 0,       5, "収束光", "力を溜めて光線を放つ。"},
    {391, 29, 10, 0,  6,  98, 7,  0,       0, "投げ刃", "刃を次々に投げる。"},
};
// clang-format on

// Authors rows of arts that play one art script each (hit 90, grade 2, action frames 20).
inline void author_script_art_rows(std::span<const ScriptArt62Def> rows) {
    for (const ScriptArt62Def& d : rows) {
        ArtTypeRecord& a = g_art_types[d.row];
        a.art_type = d.row;
        a.weapon_kind = d.weapon_kind;
        a.grade = 2;
        a.element = d.element;
        a.power = d.power;
        a.hit = 90;
        a.mp_st_cost = d.mp * 1000000 + d.st * 1000;
        a.effect_object_type = d.effect_type;
        a.action_frames = 20;
        a.range = 9 * 1000;
        a.area = d.area;
        a.hits = d.hits;
        a.usability = 1 * 1000000;  // battle only
        put_text(g_art_type_names[d.row], d.name);
        put_text(g_art_type_descriptions[d.row], d.description);
    }
}

inline void author_script_arts_62() { author_script_art_rows(SCRIPT_ARTS_62); }

// ---------------------------------------------------------------- arts of the melee art scripts 100 .. 135
// One art for each art start of the first melee scripts (slash 100, big timeline 102,
// thrusts 104, lunge 106, big timeline 109, melee 130, 132, 134) with 1, 3 and 10 hits, and
// a prayer of the second support sound class (form 2). Not handed out: battles and tests
// give them to a character's slot. Action frames 20 (scaled by the weapon's speed).
// clang-format off
inline constexpr ScriptArtDef MELEE_SCRIPT_ARTS[] = {
    {340, 29, 16, 95,  0, 10, 0, 100, 3,  0, 0, 0, "疾風三連", "疾風のように三度斬る。"},
    {341, 29, 40, 95,  0, 40, 0, 102, 1,  0, 0, 0, "奥義・断空閃", "六度斬り抜け、光で断つ。"},
    {342, 29, 8,  95,  0, 20, 0, 104, 10, 0, 0, 0, "千本突き", "目にも留まらぬ十連の突き。"},
    {343, 29, 20, 90,  0, 14, 0, 106, 3,  1, 0, 0, "炎槍突", "炎をまとった突きを三度。"},
    {344, 29, 44, 95,  0, 40, 0, 109, 1,  0, 0, 0, "奥義・旋風陣", "旋風となって敵を貫く。"},
    {345, 29, 14, 95,  0, 10, 0, 130, 3,  0, 0, 0, "回転斬り", "身を翻して三度斬る。"},
    {346, 29, 24, 95,  0, 10, 0, 132, 1,  0, 0, 0, "疾風撃", "風を切る一撃。"},
    {347, 29, 12, 95,  0, 12, 0, 134, 3,  0, 0, 0, "影走り", "敵の脇に回り三度斬る。"},
    {348, 29, 20, 95,  0, 8,  0, 100, 1,  0, 0, 0, "一閃", "ただ一度、鋭く斬る。"},
    {349, 34, 0, 999, 8, 0,  1, 159, 1,  5, 0, 0, "祈り", "祈りで味方を癒す。"},
};
// clang-format on
inline constexpr int PRAYER_ART = 349;
// The unit types drawn additively at alpha 100 (look digits 1): the ghosts.
inline constexpr int GHOST_LOOK_UNIT_TYPES[] = {103, 111};

inline void author_melee_script_arts() {
    // The big timelines 102 and 109 are of grade 10; a melee art reaches the next cell only.
    for (const ScriptArtDef& d : MELEE_SCRIPT_ARTS) {
        const int grade = d.effect_type == 102 || d.effect_type == 109 ? 10 : 3;
        author_script_art(d, grade, d.side_rule == 1 ? 9 : 1);
    }
    g_art_types[PRAYER_ART].form = 2 * 1000000;  // the second healing sound class
    for (int type : GHOST_LOOK_UNIT_TYPES) g_unit_types[type].portrait_scale = 100100001;
}

// ---------------------------------------------------------------- arts of the art scripts 110 .. 166
// One art per start and timeline of the art scripts 110 to 166 (122 four times, with 1, 3, 9
// and 10 hits; 165 with 16), acting on the chosen target (area kind 1); 117 throws its
// weapons at a target of their own each (area kind 7). Not handed out: battles and tests
// give them to a character's slot. Rows 350 .. 367.
// clang-format off
inline constexpr ScriptArt62Def SCRIPT_ARTS_110[] = {
    {350, 29, 10, 0, 12, 110, 10, 1000000, 0, "疾風十連", "駆け抜けながら十度斬る。"},
    {351, 29, 14, 0, 10, 112, 3,  1000000, 0, "三段斬り", "踏み込んで三度斬る。"},
    {352, 29, 10, 0, 20, 114, 9,  1000000, 0, "溜め連撃", "力を溜めて九度打つ。"},
    {353, 29, 30, 0, 20, 116, 1,  1000000, 0, "急降下", "高く跳び、舞い降りて斬る。"},
    {354, 29, 12, 0, 10, 117, 3,  7000000, 0, "武器投げ", "武器を次々に投げつける。"},
    {355, 29, 12, 0, 10, 120, 3,  1000000, 0, "連環斬", "続けざまに三度斬る。"},
    {356, 29, 30, 0, 24, 122, 1,  1000000, 0, "嵐撃", "嵐となって一撃を加える。"},
    {357, 29, 20, 0, 30, 122, 3,  1000000, 0, "嵐舞", "嵐となって三度打つ。"},
    {358, 29, 12, 0, 40, 122, 9,  1000000, 0, "大嵐", "嵐となって九度打つ。"},
    {359, 29, 12, 0, 44, 122, 10, 1000000, 0, "奥義・天嵐", "嵐となって十度打つ。"},
    {360, 29, 10, 0, 20, 123, 9,  1000000, 0, "九連突き", "九度続けて突く。"},
    {361, 29, 8,  0, 20, 125, 10, 1000000, 0, "乱れ斬り", "目にも留まらぬ十連の斬撃。"},
    {362, 29, 14, 0, 12, 127, 3,  1000000, 0, "地走り", "地を走る波を三度放つ。"},
    {363, 29, 30, 0, 24, 129, 1,  1000000, 0, "空中斬り", "宙に舞い上がって斬る。"},
    {364, 29, 24, 0, 12, 136, 1,  1000000, 0, "光刃", "光の刃で斬る。"},
    {365, 29, 24, 0, 10, 161, 1,  1000000, 0, "一撃", "鋭く一度打つ。"},
    {366, 29, 10, 0, 20, 163, 9,  1000000, 0, "九連撃", "間を置いて九度打つ。"},
    {367, 29, 6,  0, 30, 165, 16, 1000000, 0, "円月輪", "光の輪が十六度切り裂く。"},
};
// clang-format on
inline void author_script_arts_110() { author_script_art_rows(SCRIPT_ARTS_110); }

// ---------------------------------------------------------------- arts of the art scripts 215 .. 237
// One art per start and timeline of types 215 .. 237 with hit counts 1, 3 and 10, and the
// area volleys of kinds 2, 4 and 5. The summon is art 196 (type 231). Rows 392 .. 398 and
// 250 .. 262 (row 399 stays unused). Action frames 20.
// clang-format off
inline constexpr ScriptArt62Def SCRIPT_ARTS_215[] = {
    {392, 30, 12, 10, 0,  215, 3,  2001000, 1, "炎の雨", "列ごとに炎の礫を降らせる。"},
    {393, 30, 14, 8,  0,  215, 1,  5001000, 3, "岩礫", "周りの敵に岩の礫を放つ。"},
    {394, 29, 12, 0,  10, 216, 3,  4000000, 0, "貫く連弾", "一列に三度の弾を撃ち込む。"},
    {395, 30, 8,  16, 0,  216, 10, 5001000, 4, "雷雨", "十度の雷を周りに落とす。"},
    {396, 29, 12, 0,  10, 217, 3,  0,       0, "三連撃", "手にした武器で三度打つ。"},
    {397, 29, 16, 0,  8,  218, 1,  0,       0, "強打", "力を込めて一度打つ。"},
    {398, 30, 12, 10, 0,  219, 3,  0,       2, "氷の矢", "氷の矢を三本放つ。"},
    {262, 30, 20, 14, 0,  221, 1,  0,       1, "爆炎", "力を溜めて炎を放つ。"},
    {250, 30, 10, 10, 0,  222, 3,  0,       6, "闇の渦", "闇が三度弾ける。"},
    {251, 29, 12, 0,  12, 224, 3,  0,       0, "飛燕", "三度跳んで斬り下ろす。"},
    {252, 29, 10, 0,  8,  226, 3,  0,       0, "道具乱打", "道具で三度打つ。"},
    {253, 29, 6,  0,  14, 228, 10, 0,       0, "乱れ矢", "十本の矢を続けて放つ。"},
    {254, 30, 8,  24, 0,  230, 10, 0,       5, "流星雨", "光の雨を十度降らせる。"},
    {255, 29, 24, 0,  30, 232, 1,  0,       0, "奥義・五月雨", "四度斬って止めを刺す。"},
    {256, 29, 12, 0,  10, 233, 3,  0,       0, "三段払い", "三度払い斬る。"},
    {257, 30, 60, 0,  0,  235, 1,  0,       5, "捨て身", "身を捨てて光となる。"},
    {258, 30, 18, 8,  0,  236, 1,  0,       6, "闇の閃き", "闇が一瞬閃く。"},
    {259, 30, 18, 8,  0,  237, 1,  0,       5, "光の閃き", "光が一瞬閃く。"},
    {260, 30, 6,  20, 0,  221, 10, 0,       1, "連爆", "十度の爆炎を放つ。"},
    {261, 30, 12, 12, 0,  230, 1,  0,       5, "流星", "光の雨を降らせる。"},
};
// clang-format on

inline void author_script_arts_215() { author_script_art_rows(SCRIPT_ARTS_215); }

// ---------------------------------------------------------------- arts of the shooting arts 137 .. 167
// One art per shooting start and timeline (137, 140, 142, 144, 146, 148, 150, 152, 153, 167)
// with 1, 3 and 10 hits; 142, 148 and 153 send each shot at a target of its own (area kinds
// 6, 7 and 8); 153 has an element and no effect colour (it glows in the element's colour).
// Bow arts are of art kind 6, gun arts of kind 8. Not handed out: battles and tests give them
// to a character's slot. Rows 312 .. 319 and 140 .. 143.
// clang-format off
inline constexpr ScriptArt62Def SHOOTING_ARTS[] = {
    {312, 6, 12, 0, 10, 137, 3,  1000000, 0, "三連射", "矢を三本続けて射る。"},
    {313, 6, 10, 0, 12, 140, 3,  1000000, 0, "一斉射", "十本の矢を一度に放つ。"},
    {314, 8, 20, 0, 16, 142, 3,  6002000, 0, "溜め撃ち", "力を溜めた弾を撃ち込む。"},
    {315, 6, 8,  0, 30, 144, 10, 1000000, 0, "光弓", "光を溜めて十度射抜く。"},
    {316, 6, 18, 0, 8,  146, 1,  1000000, 0, "強射", "狙い澄ました一矢。"},
    {317, 8, 12, 0, 12, 148, 3,  7002000, 0, "散弾", "弾を三発ばらまく。"},
    {318, 8, 6,  0, 30, 150, 10, 1000000, 0, "弾幕", "十発の弾を撃ちまくる。"},
    {319, 8, 40, 0, 30, 152, 1,  1000000, 0, "破壊光線", "溜めた光を撃ち放つ。"},
    {140, 6, 12, 10, 0, 153, 3,  8002000, 1, "魔弾", "炎の魔弾を三発放つ。"},
    {141, 6, 24, 0, 30, 167, 3,  1000000, 0, "円月跳斬", "跳んで光の輪で斬り抜ける。"},
    {142, 6, 14, 0, 20, 144, 3,  1000000, 0, "光弓・三", "光を溜めて三度射抜く。"},
    {143, 6, 16, 0, 6,  137, 1,  6002000, 0, "狙撃", "一矢を狙いの敵へ射る。"},
};
// clang-format on
inline void author_shooting_arts() { author_script_art_rows(SHOOTING_ARTS); }

// ---------------------------------------------------------------- arts of the art scripts 168 .. 193
// One art per start and timeline of the art scripts 168 to 193 (rows 330 .. 339 and 240 .. 249),
// with 1, 3 and 10 hits; the thrown 169 and 171 pick a target of their own for each projectile
// (area kinds 7 and 6). Not handed out: battles and tests give them to a character's slot.
// clang-format off
inline constexpr ScriptArt62Def SCRIPT_ARTS_168[] = {
    {330, 29, 10, 0, 10, 168, 1,  1000000, 0, "挑発", "敵を挑発して打ちかかる。"},
    {331, 29, 12, 0, 10, 169, 3,  7000000, 0, "回転投げ", "跳び退って武器を三度投げる。"},
    {332, 29, 12, 0, 10, 171, 3,  6000000, 0, "石礫", "石礫を三度投げつける。"},
    {333, 29, 10, 0, 20, 173, 10, 1000000, 0, "千刃", "闇の中、刃の嵐が十度襲う。"},
    {334, 29, 14, 0, 16, 175, 3,  1000000, 0, "天柱", "光の柱を三度落とす。"},
    {335, 29, 14, 0, 16, 177, 3,  1000000, 0, "煙噴", "煙の奔流で三度薙ぐ。"},
    {336, 29, 14, 0, 16, 179, 3,  1000000, 0, "閃光", "閃光と破片が三度弾ける。"},
    {337, 29, 12, 0, 12, 181, 3,  1000000, 0, "踏み込み", "退いては踏み込み三度打つ。"},
    {338, 29, 40, 0, 30, 183, 1,  1000000, 0, "落星", "天高く舞い、敵へ落ちる。"},
    {339, 29, 30, 0, 30, 184, 1,  1000000, 0, "白光", "光を溜めて白く炸裂させる。"},
    {240, 29, 10, 0, 24, 185, 3,  1000000, 0, "三連閃", "力を溜めて三度閃く。"},
    {241, 29, 8,  0, 30, 186, 10, 1000000, 0, "必中乱舞", "一撃の後、必中の乱舞。"},
    {242, 29, 12, 0, 16, 187, 3,  1000000, 0, "還魂斬", "斬った光が使い手へ還る。"},
    {243, 29, 8,  0, 24, 189, 10, 1000000, 0, "光線十字", "光線を伴い十度斬る。"},
    {244, 29, 30, 0, 30, 193, 1,  1000000, 0, "疾駆五連", "五度駆け抜け、宙から斬り下ろす。"},
    {245, 29, 6,  0, 30, 191, 10, 1000000, 0, "光弾十連", "力を溜めて光弾を十度放つ。"},
    {246, 29, 12, 0, 10, 196, 3,  1000000, 0, "投擲", "手にした品を三度投げつける。"},
    // the pillars of light 204, the shadows 206 and the slashes 207
    {247, 29, 12, 0, 20, 204, 3,  1000000, 0, "光柱", "標的に光の柱を三度降らせる。"},
    {248, 29, 30, 0, 30, 206, 1,  1000000, 0, "影落とし", "白き気を纏い、影を標的に落とす。"},
    {249, 29, 8,  0, 16, 207, 3,  1000000, 0, "花弁斬", "花弁を散らし三度斬り裂く。"},
};
// clang-format on
inline void author_script_arts_168() { author_script_art_rows(SCRIPT_ARTS_168); }

// ---------------------------------------------------------------- divisions on the march
// The unit types and traits divisions, escorts and mercenaries use: the unnamed officer (30),
// mercenaries (36, 37), escorts (38, 39), the caravan's pack unit (85); traits 18 (a medic:
// march medicine +10) and 22 (a commander: two more units, a better leader), never given at
// creation.
// clang-format off
inline constexpr UnitTypeDef MARCH_UNIT_TYPES[] = {
    {30, 0, 1, 0, 10, 180, 40, 140, 14, 140, 15, 3, 5,  1003004, 50,  0,   0, 9, 0, "士官"},
    {36, 0, 1, 0, 8,  200, 20, 150, 14, 140, 1,  3, 2,  1012003, 0,   300, 0, 9, 0, "傭兵剣士"},
    {37, 0, 1, 0, 8,  160, 30, 130, 13, 140, 13, 0, 2,  1013004, 0,   450, 2, 9, 0, "傭兵弓手"},
    {38, 0, 1, 0, 6,  170, 20, 130, 12, 130, 8,  0, 2,  1014005, 0,   200, 1, 9, 0, "護衛兵"},
    {39, 0, 1, 0, 6,  150, 40, 120, 12, 130, 12, 0, 33, 18014006, 0,  200, 2, 9, 0, "護衛兵"},
    {85, 0, 1, 0, 3,  120, 0,  200, 8,  100, 0,  0, 0,  1015007, 0,   0,   0, 177, 0, "荷駄隊"},
    // caravan officers of places of soldier level 20 to 29, 30 to 39 and 40 or more
    {151, 0, 1, 0, 20, 240, 50, 170, 17, 150, 15, 3, 5, 1003004, 80,  0,   0, 9, 0, "上級士官"},
    {152, 0, 1, 0, 30, 300, 60, 200, 20, 160, 15, 3, 5, 1003004, 110, 0,   0, 9, 0, "熟練士官"},
    {153, 0, 1, 0, 40, 360, 70, 230, 24, 170, 15, 3, 5, 1003004, 140, 0,   0, 9, 0, "歴戦士官"},
    // fugitives a lord orders arrested (92 a deserter, 93 a bandit chief)
    {92,  0, 1, 0, 8,  180, 20, 140, 13, 140, 1,  0, 2, 2003004, 60,  0,   0, 9, 0, "脱走兵"},
    {93,  0, 1, 0, 12, 240, 30, 160, 15, 150, 10, 0, 2, 3005006, 120, 0,   0, 9, 0, "盗賊頭"},
};
inline constexpr TraitDef MARCH_TRAITS[] = {
    {18, 4, TRAIT_CATEGORY_EXTRA, "衛生兵", "行軍中の治療に長ける。", 2},
    {22, 6, TRAIT_CATEGORY_EXTRA, "統率", "多くの兵を率いる。", 2},
};
// clang-format on

inline void author_march_masters() {
    for (const UnitTypeDef& d : MARCH_UNIT_TYPES) {
        UnitTypeRecord& u = g_unit_types[d.row];
        u.species = d.race * 10000 + d.natural;
        u.level = d.level;
        u.base_hp = d.hp;
        u.base_mp = d.mp;
        u.base_st = d.st;
        u.base_str = u.base_vit = u.base_dex = u.base_agi = u.base_mag = u.base_cha = d.attribute;
        u.base_ap = d.ap;
        u.base_int = u.base_com = d.attribute;
        u.equipment[0] = d.weapon;
        u.equipment[1] = d.shield;
        u.equipment[2] = d.armour;
        u.appearance = d.appearance;
        u.gold = d.gold;
        u.portrait_scale = 100100000;
        u.cost = d.cost;
        u.unit_class = d.unit_class;
        u.formation_role = d.formation_role;
        put_text(g_unit_type_names[d.row], d.name);
        g_unit_type_skills[d.row][UNIT_TYPE_ART_FIRST] = d.art;
        const int weapon_kind = d.weapon > 0 ? g_item_types[d.weapon].kind : 14;
        g_unit_type_abilities[d.row][weapon_kind] = d.level * 2 + 5;
        g_unit_type_abilities[d.row][25] = d.level + 3;
        g_unit_type_abilities[d.row][26] = d.level + 3;
    }
    for (const TraitDef& d : MARCH_TRAITS) {
        TraitTypeRecord& t = g_trait_types[d.row];
        t.grade = d.grade;
        t.category = d.category;
        t.book_excluded = d.book_excluded;
        put_text(g_trait_names[d.row], d.name);
        put_text(g_trait_descriptions[d.row], d.description);
    }
}

inline void author_masters() {
    blank_masters();
    author_item_types();
    author_art_types();
    author_field_art_types();
    author_traits();
    author_unit_types();
    author_march_masters();  // divisions on the march: unit types and traits
    author_battle_looks();
    author_script_arts();   // arts that play the art scripts 45 .. 60 (before their formulas)
    author_script_arts_62();  // arts that play the art scripts 62 .. 99 (before their formulas)
    author_melee_script_arts();  // arts of the melee art scripts 100 .. 135, the ghosts' look
    author_script_arts_110();    // arts of the art scripts 110 .. 166 (before their formulas)
    author_script_arts_215();    // arts of the art scripts 215 .. 237 (before their formulas)
    author_shooting_arts();      // arts of the shooting arts 137 .. 167 (before their formulas)
    author_script_arts_168();    // arts of the art scripts 168 .. 193
    author_hit_formulas();  // battle formulas, area kinds and effects of the hits
}

inline void write_master_files(const std::string& root) {
    const std::string folder = join_path(root, "data");
    make_folder(folder);
    write_table(folder, "adata00.dat", g_item_types);
    write_table(folder, "adata01.dat", g_item_type_names);
    write_table(folder, "adata02.dat", g_item_type_descriptions);
    write_table(folder, "adata03.dat", g_recipes);
    write_table(folder, "sdata00.dat", g_trait_types);
    write_table(folder, "sdata01.dat", g_trait_names);
    write_table(folder, "sdata02.dat", g_trait_descriptions);
    write_table(folder, "wdata00.dat", g_art_types);
    write_table(folder, "wdata01.dat", g_art_type_names);
    write_table(folder, "wdata02.dat", g_art_type_descriptions);
    write_table(folder, "endata00.dat", g_unit_types);
    write_table(folder, "endata01.dat", g_unit_type_names);
    write_table(folder, "endata02.dat", g_unit_type_colours);
    write_table(folder, "endata03.dat", g_unit_type_skills);
    write_table(folder, "endata04.dat", g_spawn_tables);
    write_table(folder, "endata05.dat", g_unit_type_abilities);
    write_table(folder, "anip00.dat", g_unit_type_animations);
}

}  // namespace world_writer
