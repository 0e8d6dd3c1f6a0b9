/*
 * Gives the name tables and the map picture handles their starting contents, all of them globals.
 * reset_vocabulary_tables puts filler text into slots and tables, blanks the master tables, writes
 * the built-in names over the filler and ends with the registry index. Each name table is indexed
 * directly by code, so no search is needed and a code without an entry keeps its filler.
 * load_map_pictures is a separate step: it sets the map slots to -1 and then loads range by range
 * into slots numbered like the files.
 */
#include "shell/vocabulary.h"

#include <cstdio>

#include "frontend/registry.h"
#include "kit.h"
#include "shell/bgm.h"
#include "shell/boxes.h"
#include "shell/data_files.h"
#include "state/battle_objects.h"
#include "state/government.h"
#include "state/items.h"
#include "state/master.h"

char g_extra_effect_names[EXTRA_EFFECT_NAME_ROWS][VOCABULARY_NAME_BYTES];
char g_item_kind_names[ITEM_KIND_NAME_ROWS][VOCABULARY_NAME_BYTES];
char g_art_kind_names[ART_KIND_NAME_ROWS][VOCABULARY_NAME_BYTES];
char g_skill_names[SKILL_NAME_ROWS][VOCABULARY_NAME_BYTES];
char g_rank_names[RANK_NAME_ROWS][VOCABULARY_NAME_BYTES];
char g_job_names[JOB_NAME_ROWS][VOCABULARY_NAME_BYTES];
char g_race_names[RACE_NAME_ROWS][VOCABULARY_NAME_BYTES];
char g_element_names[ELEMENT_NAME_ROWS][VOCABULARY_NAME_BYTES];

// The five entries match GRADE_PICTURE_COUNT. Raising the count needs a further -1 here, because
// an element without an initialiser becomes 0 instead.
int g_grade_pictures[GRADE_PICTURE_COUNT] = {-1, -1, -1, -1, -1};
int g_minimap_palette = -1;
int g_map_pictures[MAP_PICTURE_SLOTS];

// Numbers between the ranges are not loaded: 54 to 59, for example, keep -1. The last range ends
// at 776, the last index of g_map_pictures. The number of rows has to equal
// MAP_PICTURE_RANGE_COUNT; a missing row would become {0, 0} and load map 0 a second time.
const MapPictureRange MAP_PICTURE_RANGES[MAP_PICTURE_RANGE_COUNT] = {
    {0, 53},    {60, 77},   {85, 114},  {121, 136}, {140, 177}, {180, 199}, {200, 228},
    {230, 234}, {242, 256}, {281, 296}, {300, 346}, {350, 386}, {390, 426}, {430, 447},
    {450, 478}, {480, 535}, {540, 577}, {580, 617}, {620, 657}, {660, 776},
};

namespace {

// No slot holds a picture until load_map_pictures has run.
struct MapPictureSlotsInit {
    // Runs during static initialisation. The array has no initialiser of its own, so every slot
    // would otherwise start as 0 and not as the -1 that means no picture.
    MapPictureSlotsInit() {
        for (int& slot : g_map_pictures) slot = -1;
    }
} g_map_picture_slots_init;

constexpr const char* DASHES_2 = "－－";
constexpr const char* DASHES_3 = "－－－";
constexpr const char* DASHES_6 = "－－－－－－";
constexpr const char* DASHES_8 = "－－－－－－－－";
constexpr const char* DASHES_10 = "－－－－－－－－－－";
constexpr const char* DASHES_30 = "－－－－－－－－－－－－－－－－－－－－－－－－－－－－－－";

struct NameEntry {
    int code;
    const char* name;
};

// Writes the same filler to every row, so that a lookup finds text for any code in the table. It
// overwrites names too, so it has to come before put_names.
template <int R>
void fill_names(char (&table)[R][VOCABULARY_NAME_BYTES], const char* text) {
    for (int r = 0; r < R; ++r) set_fixed_text(table[r], text);
}

// A code outside the table is skipped silently instead of being written past its end. If a code is
// listed twice, the later entry stays.
template <int R, int N>
void put_names(char (&table)[R][VOCABULARY_NAME_BYTES], const NameEntry (&entries)[N]) {
    for (const NameEntry& e : entries) {
        if (e.code >= 0 && e.code < R) set_fixed_text(table[e.code], e.name);
    }
}

// Both ends are included and last is cut at the end of the table. first is not checked, so it must
// not be negative.
template <int R>
void put_name_range(char (&table)[R][VOCABULARY_NAME_BYTES], int first, int last, const char* text) {
    for (int r = first; r <= last && r < R; ++r) set_fixed_text(table[r], text);
}

constexpr NameEntry EXTRA_EFFECT_NAMES[] = {
    {1, "ElDmg"},   {2, "毒"},      {3, "麻痺"},   {4, "スタン"},  {5, "石化"},    {6, "暗闇"},
    {7, "StrDwn"},  {8, "VitDwn"},  {9, "DexDwn"}, {10, "AgiDwn"}, {11, "MagDwn"}, {12, "沈黙"},
    {13, "封印"},   {14, "混乱"},   {15, "眠り"},  {16, "ヘヴィ"}, {17, "炎Dwn"},  {18, "水Dwn"},
    {19, "風Dwn"},  {20, "地Dwn"},  {21, "光Dwn"}, {22, "闇Dwn"},  {23, "WpnDwn"}, {24, "PtvDwn"},
    {25, "HP回復"}, {26, "MP回復"},
};

// Codes 9 to 14 have no entry and keep the three dashes that put_builtin_names writes beforehand.
constexpr NameEntry ITEM_KIND_NAMES[] = {
    {1, "剣"},  {2, "小剣"},  {3, "大剣"},  {4, "槍"},  {5, "斧"},    {6, "弓"},    {7, "杖"},    {8, "銃"},
    {15, "盾"}, {16, "防具"}, {17, "装飾"}, {18, "他"}, {19, "食料"}, {20, "消品"}, {21, "素材"},
};

constexpr NameEntry ART_KIND_NAMES[] = {
    {0, "他"},      {1, "剣"},    {2, "小剣"},    {3, "大剣"},  {4, "槍"},    {5, "斧"},
    {6, "弓"},      {7, "杖"},    {8, "銃"},      {14, "体術"}, {25, "盾"},   {26, "全近接"},
    {27, "全間接"}, {28, "全剣"}, {29, "全武器"}, {30, "炎術"}, {31, "水術"}, {32, "風術"},
    {33, "地術"},   {34, "光術"}, {35, "闇術"},   {36, "全術"},
};

// Code 0 gets dashes, which sets it apart from codes without a name: gaps such as 21 to 24 stay
// "0".
constexpr NameEntry SKILL_NAMES[] = {
    {0, "－－"},  {1, "剣"},    {2, "小剣"},  {3, "大剣"},  {4, "槍"},    {5, "斧"},    {6, "弓"},
    {7, "杖"},    {8, "銃"},    {14, "体術"}, {15, "炎術"}, {16, "水術"}, {17, "風術"}, {18, "地術"},
    {19, "光術"}, {20, "闇術"}, {25, "回避"}, {26, "防御"}, {27, "鍛冶"}, {30, "魔法"}, {31, "医術"},
    {32, "調理"}, {33, "盗賊"}, {34, "交渉"}, {37, "採取"}, {38, "採掘"},
};

constexpr NameEntry RANK_NAMES[] = {
    {0, "一般"}, {1, "兵卒"}, {2, "上等兵"}, {3, "兵士長"}, {4, "騎士"},  {5, "男爵"},
    {6, "子爵"}, {7, "伯爵"}, {8, "公爵"},   {9, "王"},     {10, "皇帝"},
};

constexpr NameEntry JOB_NAMES[] = {
    {0, "他"},    {1, "冒険者"},  {2, "武具屋"}, {3, "薬屋"},  {4, "魔法屋"},  {5, "雑貨屋"},  {6, "宿屋"},
    {7, "他"},    {8, "他"},      {9, "酒屋"},   {10, "受付"}, {11, "料理人"}, {15, "修練師"}, {16, "領主"},
    {17, "城主"}, {18, "軍団長"}, {19, "君主"},  {20, "士官"}, {21, "兵士"},
};

constexpr NameEntry RACE_NAMES[] = {
    {0, "－－"}, {1, "人間"},   {2, "スライム"}, {3, "幽霊"},      {4, "悪魔"},
    {5, "獣"},   {6, "不死者"}, {19, "他"},      {25, "稽古人形"},
};

constexpr NameEntry ELEMENT_NAMES[] = {
    {0, "無"}, {1, "炎"}, {2, "水"}, {3, "風"}, {4, "地"},
    {5, "光"}, {6, "闇"}, {7, "人"}, {8, "武"}, {90, "四属"},
};

// Pairs of the six elements 1..6 at code 10 x first + second.
constexpr const char* ELEMENT_PAIR_NAMES[6][6] = {
    {"灼熱", "炎水", "炎風", "炎地", "炎光", "炎闇"}, {"水炎", "氷結", "水風", "水地", "水光", "水闇"},
    {"風炎", "風水", "颶風", "風地", "風光", "風闇"}, {"地炎", "地水", "地風", "大地", "地光", "地闇"},
    {"光炎", "光水", "光風", "光地", "閃光", "光闇"}, {"闇炎", "闇水", "闇風", "闇地", "闇光", "混沌"},
};

// The master tables as they stand before the master files are read: dash names, zero
// fields, and the own row number in int 0 of item and art types. The last rows of each
// table (the spare rows) are left for the files.
void blank_master_tables() {
    for (int row = 0; row <= 499; ++row) {
        set_fixed_text(g_item_type_names[row], DASHES_10);
        set_fixed_text(g_item_type_descriptions[row], DASHES_30);
        zero_leading_ints(g_item_types[row], 40);
        // Has to follow the zeroing, which would clear int 0 again.
        set_row_int(g_item_types[row], 0, row);
        zero_leading_ints(g_recipes[row], 20);
    }
    for (int row = 0; row <= 399; ++row) {
        set_fixed_text(g_art_type_names[row], DASHES_10);
        set_fixed_text(g_art_type_descriptions[row], DASHES_30);
        zero_leading_ints(g_art_types[row], 40);
        set_row_int(g_art_types[row], 0, row);
    }
    for (int row = 0; row <= 399; ++row) {
        set_fixed_text(g_trait_names[row], DASHES_10);
        set_fixed_text(g_trait_descriptions[row], DASHES_30);
        zero_leading_ints(g_trait_types[row], 20);
    }
    for (int row = 0; row <= 349; ++row) {
        set_fixed_text(g_unit_type_names[row], DASHES_8);
        zero_leading_ints(g_unit_type_skills[row], 20);
        zero_leading_ints(g_unit_type_colours[row], 14);
        zero_leading_ints(g_unit_types[row], 50);
        zero_leading_ints(g_unit_type_abilities[row], 100);
    }
    for (int row = 0; row <= 299; ++row) zero_leading_ints(g_spawn_tables[row], 20);
}

void put_builtin_names() {
    // Step 8 blanks the extra effects; step 9 writes every table's names.
    put_names(g_extra_effect_names, EXTRA_EFFECT_NAMES);
    put_name_range(g_extra_effect_names, 27, 29, DASHES_2);

    fill_names(g_item_kind_names, DASHES_3);
    put_names(g_item_kind_names, ITEM_KIND_NAMES);

    fill_names(g_art_kind_names, DASHES_3);
    put_names(g_art_kind_names, ART_KIND_NAMES);

    fill_names(g_skill_names, "0");
    put_names(g_skill_names, SKILL_NAMES);

    fill_names(g_rank_names, "0");
    put_names(g_rank_names, RANK_NAMES);
    // Afterwards ranks 0 to 10 have names, 11 to 14 show dashes and 15 to 19 keep "0".
    put_name_range(g_rank_names, 11, 14, DASHES_6);

    fill_names(g_job_names, "0");
    put_names(g_job_names, JOB_NAMES);
    put_name_range(g_job_names, 12, 14, "他");

    fill_names(g_race_names, "0");
    put_names(g_race_names, RACE_NAMES);
    // Closes the gap between codes 6 and 19; 20 to 24 and 26 to 29 keep "0".
    put_name_range(g_race_names, 7, 18, "？？");

    fill_names(g_element_names, "0");
    put_names(g_element_names, ELEMENT_NAMES);
    // The order within a pair matters: first 1 and second 2 give code 12, "炎水", while 2 and 1 give
    // code 21, "水炎". The pair codes lie between 11 and 66, so they overwrite neither the single
    // elements 0 to 8 nor code 90.
    for (int first = 1; first <= 6; ++first) {
        for (int second = 1; second <= 6; ++second) {
            set_fixed_text(g_element_names[first * 10 + second], ELEMENT_PAIR_NAMES[first - 1][second - 1]);
        }
    }
}

}  // namespace

void reset_vocabulary_tables() {
    set_fixed_text(g_text_slot_m, DASHES_8);
    set_fixed_text(g_text_slot_k, DASHES_8);
    set_fixed_text(g_text_slot_e, DASHES_8);
    set_fixed_text(g_text_slot_i, DASHES_8);
    set_fixed_text(g_text_slot_w, DASHES_10);

    for (BgmChannelRecord& channel : g_bgm_channels) zero_leading_ints(channel, 10);

    blank_master_tables();

    // Has to run before put_builtin_names, which fills the other name tables itself but writes
    // this table's names over whatever is there.
    fill_names(g_extra_effect_names, DASHES_3);
    for (char* text : g_battle_banner_texts) set_fixed_text(text, BANNER_TEXT_BYTES, "0");
    for (int& entry : g_chest_list) entry = 0;  // the scratch list of the item screens
    put_builtin_names();

    load_registry_index();
}

void load_map_pictures() {
    // Slots outside the ranges are not assigned by the loads below, so this line alone gives them
    // -1 on each call.
    for (int& slot : g_map_pictures) slot = -1;
    char path[64];
    for (int i = 0; i < GRADE_PICTURE_COUNT; ++i) {
        std::snprintf(path, sizeof path, "gdata\\grade%02d.bmp", i);
        // LoadGraph returns -1 when it fails, so a missing file leaves the same mark as a picture
        // that was not loaded.
        g_grade_pictures[i] = LoadGraph(path, 0);
    }
    g_minimap_palette = LoadGraph("gdata\\mapg\\dot00.bmp", 0);
    for (const MapPictureRange& range : MAP_PICTURE_RANGES) load_map_picture_range(range.first, range.last);
}

void load_map_picture_range(int first, int last) {
    // With the clamping, 770 to 800 loads 770 to 776. A range wholly outside the table ends up
    // with first above last, so the loop does not run.
    if (first < 0) first = 0;
    if (last > MAP_PICTURE_SLOTS - 1) last = MAP_PICTURE_SLOTS - 1;
    char path[64];
    for (int n = first; n <= last; ++n) {
        // The slot number is also the file number, padded to three digits: slot 7 reads
        // map007.bmp.
        std::snprintf(path, sizeof path, "gdata\\mapg\\map%03d.bmp", n);
        g_map_pictures[n] = LoadGraph(path, 0);
    }
}
