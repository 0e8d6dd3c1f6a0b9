/*
 * Runs the modal screen on which the player sets up the hero, in the scratch character row ROW.
 * Each frame of edit_protagonist derives the job and the bonus points, draws everything, then
 * turns one input into a cursor move, a confirmed option or an abort. confirm_option writes most
 * answers straight into the tables of ROW, while start status and growth type wait in
 * EditorState::settings until apply_protagonist_settings runs at the final yes. The start position
 * comes from the world map, whose pins are filtered by status, and is stored as one packed
 * location code in home. Starting needs a home other than 0 and bonus points that are not
 * negative.
 */
#include "frontend/protagonist_editor.h"

#include <cstdio>
#include <cstring>

#include "characters/home_index.h"
#include "characters/sprites.h"
#include "field/model/place_hierarchy.h"
#include "field/scene/field_menus.h"
#include "frontend/appearance_editor.h"
#include "frontend/dialogue_editor.h"
#include "frontend/protagonist_settings.h"
#include "kit.h"
#include "shell/boxes.h"
#include "shell/draw.h"
#include "shell/frame.h"
#include "shell/input.h"
#include "shell/menus.h"
#include "shell/run_state.h"
#include "shell/scene_background.h"
#include "shell/sound_effects.h"
#include "shell/vocabulary.h"
#include "shell/widgets.h"
#include "shell/window_frames.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/master.h"

namespace {

constexpr int ROW = SCRATCH_CHARACTER;
// Location codes share one int: below AREA_CODE_BASE a plain world cell, then 1000000 + row *
// 10000 + cell for an area place, then 10000000 + row * 10000 + cell for an interior. The ranges
// stay apart only while area rows are below 900 and cells below 10000.
constexpr int INTERIOR_CODE_BASE = 10000000;
constexpr int AREA_CODE_BASE = 1000000;
constexpr int FLOOR_TERRAIN_KIND = 14;

// The values index STATUS_NAMES, STATUS_HELP and SHOP_KINDS, and the trades must stay one unbroken
// run, since the range test SMITH to MAGIC_SHOP decides who needs a shop.
enum StartStatus {
    ADVENTURER,
    SOLDIER,
    OFFICER,
    LORD,
    MONARCH,
    SMITH,
    APOTHECARY,
    GENERAL_STORE,
    MAGIC_SHOP
};

constexpr const char* STATUS_NAMES[START_STATUS_COUNT] = {"冒険者", "兵士", "士官",   "領主",  "国王",
                                                          "鍛冶屋", "薬屋", "雑貨屋", "魔法屋"};
constexpr const char* STATUS_HELP[START_STATUS_COUNT] = {
    "冒険者の身分で始めます。",         "国に仕える兵士の身分で始めます。",
    "国に仕える士官の身分で始めます。", "国に仕える領主の身分で始めます。",
    "小国の王の身分で始めます。",       "鍛冶屋の身分で始めます。",
    "薬屋の身分で始めます。",           "雑貨屋の身分で始めます。",
    "魔法屋の身分で始めます。",
};
// Building kind of the shop of each trade status.
constexpr int SHOP_KINDS[START_STATUS_COUNT] = {0, 0, 0, 0, 0, 1, 2, 4, 3};

constexpr const char* GROWTH_NAMES[GROWTH_MENU_COUNT] = {
    "普通",   "重量戦士", "軽量戦士", "魔法戦士", "魔術士", "指揮官",
    "政治家", "商人",     "職人",     "採取人",   "神官",   "盗賊",
};
constexpr const char* GROWTH_HELP[GROWTH_MENU_COUNT] = {
    "全ての能力が平均的な成長速度です。",        "Strや大剣等の能力が成長しやすくなります。",
    "Agiや小剣等の能力が成長しやすくなります。", "Magや術等の能力が成長しやすくなります。",
    "Magや魔法等の能力が成長しやすくなります。", "Comや剣等の能力が成長しやすくなります。",
    "Intや交渉等の能力が成長しやすくなります。", "Intや交渉等の能力が成長しやすくなります。",
    "Dexや鍛冶等の能力が成長しやすくなります。", "Dexや採取等の能力が成長しやすくなります。。",
    "magや術等の能力が成長しやすくなります。",   "Dexや盗賊等の能力が成長しやすくなります。。",
};
constexpr int SPEECH_TYPE_COUNT = 18;
constexpr const char* SPEECH_NAMES[SPEECH_TYPE_COUNT] = {
    "普通（男）",   "普通（女）",   "粗野（男）", "粗野（女）", "丁寧（男）", "丁寧（女）",
    "クール（男）", "クール（女）", "寡黙（男）", "寡黙（女）", "高貴（男）", "高貴（女）",
    "子供（男）",   "子供（女）",   "老人（男）", "老人（女）", "武人（男）", "武人（女）",
};

// Indexed by option number, so the order must follow the rows on screen. The last option,
// OPTION_DONE, has no entry because done_help chooses its text from the current state.
constexpr const char* OPTION_HELP[PROTAGONIST_OPTION_COUNT - 1] = {
    "名前を設定します。（必ず全角で入力して下さい）",
    "国王になった際の国名を設定します。（必ず全角で入力して下さい）",
    "性別を設定します。",
    "開始時点の身分を設定します。",
    "開始位置を設定します。（設定可能な位置は開始身分で変わります）",
    "キャラの基本口調を設定します。",
    "カルマを設定します。主にＮＰＣとの相性等に影響します。",
    "エゴの強さを設定します。主にＡＩ操作時の行動等に影響します。",
    "勇猛さを設定します。主にＡＩ操作時の行動等に影響します。",
    "基本ＨＰを設定します。",
    "基本ＭＰを設定します。",
    "基本ＳＴを設定します。",
    "基本ＡＰを設定します。",
    "基本Ｓｔｒを設定します。Ｓｔｒは主に一部アーツの攻撃力等に影響します。",
    "基本Ｖｉｔを設定します。Ｖｉｔは主に防御力に影響します。",
    "基本Ｄｅｘを設定します。Ｄｅｘは主に命中率に影響します。",
    "基本Ａｇｉを設定します。Ａｇｉは主に回避率に影響します。",
    "基本Ｍａｇを設定します。Ｍａｇは主に一部アーツの攻撃力に影響します。",
    "基本Ｃｈａを設定します。Ｃｈａは主にＮＰＣ相手の交渉事に影響します。",
    "基本Ｉｎｔを設定します。Ｉｎｔは主に政治や製作関係に影響します。",
    "基本Ｃｏｍを設定します。Ｃｏｍは主にパーティーリーダー時に味方に影響を与えます。",
    "属性を設定します。属性は主に属性付きアーツや武器の攻撃力防御力に影響します。",
    "才能１を設定します。才能はアビリティの成長のしやすさと限界値に影響します。",
    "才能２を設定します。才能はアビリティの成長のしやすさと限界値に影響します。",
    "苦手な種族を設定します。苦手な種族相手には攻撃と防御が下がります。",
    "能力タイプを設定します。能力やアビリティの成長速度等に影響します。",
    "年齢を設定します。",
    "BattleSkilを設定します。BattleSkilは主に戦闘に影響するスキルです。",
    "BattleSkilを設定します。BattleSkilは主に戦闘に影響するスキルです。",
    "BattleSkilを設定します。BattleSkilは主に戦闘に影響するスキルです。",
    "PoliticsSkilを設定します。PoliticsSkilは主に政治に影響するスキルです。",
    "PoliticsSkilを設定します。PoliticsSkilは主に政治に影響するスキルです。",
    "PoliticsSkilを設定します。PoliticsSkilは主に政治に影響するスキルです。",
    "ExtraSkilを設定します。ExtraSkilは様々な場面に影響するスキルです。",
    "ExtraSkilを設定します。ExtraSkilは様々な場面に影響するスキルです。",
    "ExtraSkilを設定します。ExtraSkilは様々な場面に影響するスキルです。",
    "キャラの絵を設定します。",
    "キャラの台詞を設定します。",
};

// Left column: labels and their y.
constexpr const char* LEFT_LABELS[27] = {
    "名前",   "勢力名", "性別",   "開始身分", "開始位置", "口調",   "カルマ", "エゴ",   "勇気",
    "ＨＰ",   "ＭＰ",   "ＳＴ",   "ＡＰ",     "Ｓｔｒ",   "Ｖｉｔ", "Ｄｅｘ", "Ａｇｉ", "Ｍａｇ",
    "Ｃｈａ", "Ｉｎｔ", "Ｃｏｍ", "属性",     "才能１",   "才能２", "苦手",   "タイプ", "年齢",
};
// Rows are at least 20 pixels apart and option_rect is 19 high, so no two rows claim the same
// mouse position.
constexpr int LEFT_Y[27] = {70,  90,  110, 130, 150, 180, 200, 220, 240, 280, 300, 320, 340, 360,
                            380, 400, 420, 440, 460, 480, 500, 520, 560, 580, 600, 620, 640};
// Right column options 27 .. 38.
constexpr int RIGHT_Y[12] = {90, 110, 130, 180, 200, 220, 270, 290, 310, 350, 516, 616};
// Trait slot of each trait option (27 .. 35) and its list.
constexpr int TRAIT_SLOTS[9] = {0, 1, 2, 6, 7, 8, 11, 12, 13};
constexpr const char* TRAIT_MENU_TITLES[3] = {"BattleSkil", "PoliticsSkil", "ExtraSkil"};

// Also the size of every MenuTable, so SKILL_MENU_ENTRIES and SHORT_MENU_ENTRIES may not exceed
// it.
constexpr int TRAIT_MENU_ENTRIES = 100;
constexpr int SKILL_MENU_ENTRIES = 100;
// Passed as the count for the status, growth and speech menus, which fill 9, 12 and 18 entries;
// the rest keep the "0" that clear() gave them. A list growing past 30 would be cut off.
constexpr int SHORT_MENU_ENTRIES = 30;

// Base values of options 9 .. 20: the int of CharacterRecord and the allowed range.
struct BaseValue {
    // A pointer to member lets display and input share one table: ch.*field reads or writes
    // whichever value belongs to the row.
    int CharacterRecord::*field;
    int min;
    int max;
};
// Indexed by option - 9, so the order must match the labels from ＨＰ to Ｃｏｍ. Option 13, for
// example, takes entry 4, base_str with 5 to 30.
constexpr BaseValue BASE_VALUES[12] = {
    {&CharacterRecord::base_hp, 100, 500}, {&CharacterRecord::base_mp, 10, 200},
    {&CharacterRecord::base_st, 50, 300},  {&CharacterRecord::base_ap, 100, 400},
    {&CharacterRecord::base_str, 5, 30},   {&CharacterRecord::base_vit, 5, 30},
    {&CharacterRecord::base_dex, 5, 30},   {&CharacterRecord::base_agi, 5, 30},
    {&CharacterRecord::base_mag, 5, 30},   {&CharacterRecord::base_cha, 5, 30},
    {&CharacterRecord::base_int, 5, 30},   {&CharacterRecord::base_com, 5, 30},
};

struct Rect {
    int x, y, w, h;
};

// Serves both as the mouse target and as the cursor bar, so what lights up is what a click hits.
// Valid for options 0 to 38 only; from 27 on the right column's table applies, starting again at
// 0.
Rect option_rect(int option) {
    if (option < 27) return {25, LEFT_Y[option] - 2, 220, 19};
    return {255, RIGHT_Y[option - 27] - 2, 170, 19};
}

// Trait 0 stands for an empty slot and is not counted as a trait here; code that wants to show its
// name has to test for 0 separately.
bool is_trait_id(int t) { return t >= 1 && t < TRAIT_TYPE_ROWS; }

// Menu tables: names of 32 bytes and descriptions of 128; spare entries "0".
struct MenuTable {
    char names[TRAIT_MENU_ENTRIES][MENU_NAME_BYTES];
    char helps[TRAIT_MENU_ENTRIES][MENU_DESCRIPTION_BYTES];
    int ids[TRAIT_MENU_ENTRIES];

    // Has to run before set(), which leaves entries it skips, and descriptions passed as null,
    // exactly as they are.
    void clear() {
        for (int k = 0; k < TRAIT_MENU_ENTRIES; ++k) {
            std::strcpy(names[k], "0");
            std::strcpy(helps[k], "0");
            ids[k] = 0;
        }
    }
    // k is not checked, so callers keep it below TRAIT_MENU_ENTRIES.
    void set(int k, const char* name, const char* help, int id) {
        // A row without a name stays hidden, except the first entry, which clears the slot.
        if (name[0] == '\0' && k > 0) return;
        copy_text_bounded(names[k], MENU_NAME_BYTES, name, MENU_NAME_BYTES);
        // Only entry 0 can get here with an empty name; the dashes give the choice that empties a
        // slot something to show.
        if (names[k][0] == '\0') std::strcpy(names[k], "－－－");
        if (help != nullptr)
            copy_text_bounded(helps[k], MENU_DESCRIPTION_BYTES, help, MASTER_DESCRIPTION_BYTES);
        ids[k] = id;
    }
};

// The three trait lists: trait 0 first, then the offered traits of the category.
void build_trait_lists(MenuTable lists[3]) {
    for (int c = 0; c < 3; ++c) {
        lists[c].clear();
        lists[c].set(0, g_trait_names[0], nullptr, 0);
    }
    // Counting starts at 1 because entry 0 of each list already holds trait 0.
    int counts[3] = {1, 1, 1};
    for (int t = 1; t <= 399; ++t) {
        const TraitTypeRecord& m = g_trait_types[t];
        // A trait is offered when its grade is 1 to 9, or higher with book_excluded at 1; a value
        // of 2 always bars it. Grade 12 is thus skipped with book_excluded 0 and listed with 1.
        if (m.grade <= 0 || m.book_excluded == 2) continue;
        if (!(m.grade < 10 || m.book_excluded == 1)) continue;
        if (m.category < 0 || m.category > 2 || counts[m.category] >= TRAIT_MENU_ENTRIES) continue;
        // The count advances even when set() turns down a nameless trait, which leaves a "0" entry
        // in the list. Position and ids[] still agree, and set_trait relies on that.
        lists[m.category].set(counts[m.category]++, g_trait_names[t], g_trait_descriptions[t], t);
    }
}

// The entrance of an area place as a world cell.
int entrance_cell(int place) {
    if (place < 1 || place > AREA_PLACE_LAST) return 0;
    int map = 0, kind = 0, cell = 0;
    decode_location(g_area_places[place].site, map, kind, cell);
    (void)map, (void)kind;
    return cell;
}

// The world cell the start map centres on for the current home.
int home_view_cell(int home) {
    if (home <= 0) return 0;
    if (home < AREA_CODE_BASE) return home;
    // Strips the base and the cell to get the row: 1520345 gives 520345 / 10000 = 52, whose
    // entrance is then looked up.
    if (home < INTERIOR_CODE_BASE) return entrance_cell((home - AREA_CODE_BASE) / 10000);
    // An interior's own row is no area place, so get_location_place supplies the place to look up.
    return entrance_cell(get_location_place(home));
}

bool place_is_castle(int place) { return g_area_places[place].kind == PLACE_KIND_CASTLE; }

// A shop counts as free when its lord is 0. Used to decide whether a trade status may start in the
// place.
bool has_free_shop(int place, int kind) {
    for (int i = 50; i <= INTERIOR_LAST; ++i) {
        const InteriorRecord& r = g_interiors[i];
        if (r.parent == place && r.lord == 0 && r.building_kind == kind) return true;
    }
    return false;
}

// A settlement is a row of its own that points to its castle or town through parent. The first
// match wins, and 0 means there is none.
int settlement_row(int place) {
    for (int row = 50; row <= LAST_TERRITORY_PLACE; ++row)
        if (g_area_places[row].kind == PLACE_KIND_SETTLEMENT && g_area_places[row].parent == place)
            return row;
    return 0;
}

// The position for a status in the picked place g.
int position_in_place(int status, int g) {
    // Castles and other places house the same status differently: soldiers get building kind 11 in
    // a castle and 8 elsewhere, while officers, lords and monarchs start in a castle's settlement
    // map. A result of 0 means that the place has no fitting map.
    const bool castle = place_is_castle(g);
    switch (status) {
        case ADVENTURER: {
            // Building kind 6 is preferred and 14 is the fallback. This 14 is a building kind,
            // unrelated to FLOOR_TERRAIN_KIND.
            const int cell = find_interior_cell(0, 6, g);
            return cell != 0 ? cell : find_interior_cell(0, 14, g);
        }
        case SOLDIER: return find_interior_cell(0, castle ? 11 : 8, g);
        case OFFICER: return castle ? find_settlement_cell(0, g) : find_interior_cell(0, 8, g);
        // Mode 1 puts these two on the map's default cell, where the other statuses get a random
        // floor cell.
        case LORD:
        case MONARCH: return castle ? find_settlement_cell(1, g) : find_interior_cell(1, 8, g);
        default:
            if (status >= SMITH && status <= MAGIC_SHOP) return find_interior_cell(0, SHOP_KINDS[status], g);
            return 0;
    }
}

// A random cell among the floor cells of a map (terrain kind 14, middle group 0), else
// the default cell.
int pick_floor_cell(const MapCell* cells, int count, int default_cell) {
    // Sized for an area map but also used for interiors, so INTERIOR_MAP_CELLS may not be larger
    // than AREA_MAP_CELLS.
    static int floor_cells[AREA_MAP_CELLS];
    int n = 0;
    for (int c = 0; c < count; ++c) {
        const int t = cells[c].terrain;
        if (millions_part(t) == FLOOR_TERRAIN_KIND && thousands_group(t) == 0) floor_cells[n++] = c;
    }
    if (n == 0) return default_cell;
    // GetRand includes its upper bound, hence n - 1; the test for n == 0 above keeps the bound
    // from going negative.
    return floor_cells[GetRand(n - 1)];
}

// members[0] carries the cell above its last four digits: 1230001 gives 123. Callers check the
// range, since the record may hold anything.
int default_cell_of(const PlaceRecord& r) { return r.members[0] / 10000; }

}  // namespace

// Up and down wrap within a column, 0 to 26 on the left and 27 to 38 on the right. Left and right
// change column: the switch handles rows with a fixed partner, and the arithmetic below it pairs
// the rest.
int move_protagonist_cursor(int cursor, CursorMove move) {
    if (move == MOVE_UP || move == MOVE_DOWN) {
        const bool up = move == MOVE_UP;
        if (up && cursor == 0) return 26;
        if (up && cursor == 27) return 38;
        if (!up && cursor == 26) return 0;
        if (!up && cursor == 38) return 27;
        return cursor + (up ? -1 : 1);
    }
    switch (cursor) {
        case 13: return 36;
        case 21: return 37;
        case 26: return 38;
        case 36: return 14;
        case 37: return 22;
        case 38: return 26;
        default: break;
    }
    // 36 to 38 have already returned, so this is 27 to 35 and lands on 0 to 8, the inverse of
    // cursor + 27 below.
    if (cursor >= 27) return cursor - 27;
    if (move == MOVE_RIGHT) return cursor <= 11 ? cursor + 27 : 37;
    return cursor <= 10 ? cursor + 27 : 38;
}

// Computes the points left from the character's present values instead of keeping a running total,
// so changes may come in any order and undoing one refunds it exactly.
int compute_bonus_points() {
    const CharacterRecord& ch = g_characters[ROW];
    const int attributes = ch.base_str + ch.base_vit + ch.base_dex + ch.base_agi + ch.base_mag + ch.base_cha +
                           ch.base_int + ch.base_com;
    // Multiplied out, an attribute point costs 10, MP 5, ST 3, AP 2 and HP 1. With every value at
    // its minimum that is 5 * (641 - 80 - 10) - 200 - 150 - 100 = 2305 before traits, talents and
    // weakness.
    int b = 5 * (641 - 2 * attributes - ch.base_mp) - 2 * ch.base_ap - 3 * ch.base_st - ch.base_hp;
    // All 14 slots are charged, including 3, 4, 5, 9 and 10, which no option of this screen sets.
    // A trait of grade 1 costs 5 * 9 = 45.
    for (int k = 0; k <= 13; ++k) {
        const int t = g_traits[ROW][k];
        if (is_trait_id(t)) b -= 5 * (g_trait_types[t].grade + 8);
    }
    // A talent naming no skill counts as none and costs nothing.
    const int talent1 = millions_part(ch.talents);
    const int talent2 = thousands_group(ch.talents);
    if (talent1 >= SKILL_FIRST && talent1 <= SKILL_LAST) b -= 50;
    if (talent2 >= SKILL_FIRST && talent2 <= SKILL_LAST) b -= 50;
    // The last two digits of race hold the weakness, which pays points back: 100 for value 1, 50
    // for 2 to 6, nothing for 0.
    const int weak = ch.race % 100;
    if (weak == 1) b += 100;
    if (weak >= 2 && weak <= 6) b += 50;
    return b;
}

// Soldiers and officers need both a ruler and a lord to serve, a monarch needs a place without a
// ruler, and a trade needs a free shop of its kind.
bool is_start_place_refused(int status, int place) {
    const PlaceRecord& p = g_area_places[place];
    switch (status) {
        case SOLDIER:
        case OFFICER: return p.ruler == 0 || p.lord == 0;
        case LORD: {
            if (p.ruler == 0) return true;
            const int lord = p.lord;
            // A lord is turned away only if the present lord's home lies in this very place; a
            // lord who lives elsewhere does not block it.
            return is_character_id(lord) && get_location_place(g_characters[lord].home) == place;
        }
        case MONARCH: return p.ruler != 0;
        case ADVENTURER: return false;
        default:
            if (status >= SMITH && status <= MAGIC_SHOP) return !has_free_shop(place, SHOP_KINDS[status]);
            return false;
    }
}

// Builds a pin for each world cell that links to a castle or town, lets the player pick one and
// converts the picked cell into a location code for the status. Returns 0 when nothing usable was
// picked or the place has no fitting map, and callers store that 0 as home.
int choose_start_position(int status) {
    static int pins[MAP_PIN_LIMIT + 1][MAP_PIN_INTS];
    int count = 0;
    for (int cell = 0; cell < WORLD_MAP_CELLS && count < MAP_PIN_LIMIT; ++cell) {
        const int link = g_world_cells[cell].link;
        if (link <= 0) continue;
        const int place = get_location_place(link);
        if (place < 1 || place > AREA_PLACE_LAST) continue;
        const int kind = g_area_places[place].kind;
        if (kind != PLACE_KIND_CASTLE && kind != PLACE_KIND_TOWN) continue;
        // The array is static, so values from the previous call have to be wiped.
        for (int k = 0; k < MAP_PIN_INTS; ++k) pins[count][k] = 0;
        pins[count][0] = cell;
        // A refused place still gets its pin, marked by 1 in the second int.
        pins[count][1] = is_start_place_refused(status, place) ? 1 : 0;
        ++count;
    }
    // Cell 0 closes the list. The array has one row more than MAP_PIN_LIMIT so that this fits even
    // when the loop stopped at the limit.
    pins[count][0] = 0;

    g_world_map_view[0] = -1;
    g_world_map_view[1] = -1;
    const int picked = show_world_map_screen(pins, home_view_cell(g_characters[ROW].home), 0);
    if (picked <= 0 || picked >= WORLD_MAP_CELLS) return 0;
    const int g = get_location_place(g_world_cells[picked].link);
    if (g < 1 || g > AREA_PLACE_LAST) return 0;
    return position_in_place(status, g);
}

// Takes the first interior of that kind in the place, so only the cell varies between calls:
// random floor in mode 0, the default cell otherwise. Returns 0 if the place has no such building.
int find_interior_cell(int mode, int building_kind, int place) {
    for (int i = 50; i <= INTERIOR_LAST; ++i) {
        const InteriorRecord& r = g_interiors[i];
        if (r.parent != place || r.building_kind != building_kind) continue;
        int cell = default_cell_of(r);
        if (mode == 0) cell = pick_floor_cell(g_interior_cells[i], INTERIOR_MAP_CELLS, cell);
        if (cell < 0 || cell >= INTERIOR_MAP_CELLS) cell = 0;
        // Interior 57 with cell 123 becomes 10000000 + 570000 + 123 = 10570123.
        return INTERIOR_CODE_BASE + i * 10000 + cell;
    }
    return 0;
}

// The counterpart of find_interior_cell for the settlement map of a place, with the same modes but
// a code built on AREA_CODE_BASE: row 52 with cell 345 gives 1520345.
int find_settlement_cell(int mode, int place) {
    const int row = settlement_row(place);
    if (row == 0) return 0;
    int cell = default_cell_of(g_area_places[row]);
    if (mode == 0) cell = pick_floor_cell(g_area_cells[row], AREA_MAP_CELLS, cell);
    if (cell < 0 || cell >= AREA_MAP_CELLS) cell = 0;
    return AREA_CODE_BASE + row * 10000 + cell;
}

namespace {

// The whole state of one settings screen.
struct EditorState {
    ProtagonistSettings settings;
    MenuTable traits[3];
    MenuTable skills;
    MenuTable statuses;
    MenuTable growths;
    MenuTable speeches;
    int cursor = 0;
};

const char* done_help(int points) {
    if (points < 0) return "ボーナスＰがマイナスなためゲームを開始できません。";
    if (g_characters[ROW].home == 0) return "開始地点が設定されていないためゲームを開始できません。";
    return "主人公設定を終えゲームを開始します。";
}

// Tests the same two conditions as done_help, so the greyed text, the explanation and the refusal
// agree; change both together.
bool done_available(int points) { return points >= 0 && g_characters[ROW].home != 0; }

void build_tables(EditorState& s) {
    build_trait_lists(s.traits);
    s.skills.clear();
    for (int k = 0; k < SKILL_MENU_ENTRIES && k < SKILL_NAME_ROWS; ++k)
        s.skills.set(k, g_skill_names[k], nullptr, k);
    s.statuses.clear();
    for (int k = 0; k < START_STATUS_COUNT; ++k) s.statuses.set(k, STATUS_NAMES[k], STATUS_HELP[k], k);
    s.growths.clear();
    for (int k = 0; k < GROWTH_MENU_COUNT; ++k) s.growths.set(k, GROWTH_NAMES[k], GROWTH_HELP[k], k);
    s.speeches.clear();
    for (int k = 0; k < SPEECH_TYPE_COUNT; ++k) s.speeches.set(k, SPEECH_NAMES[k], nullptr, k);
}

// The name of a table row, or "" for an index outside it.
template <int ROWS, int BYTES>
const char* row_name(const char (&table)[ROWS][BYTES], int index) {
    return index >= 0 && index < ROWS ? table[index] : "";
}

// The text shown as an option's value.
void option_value(int option, char* out, int size) {
    const CharacterRecord& ch = g_characters[ROW];
    // Options without a case, and values outside their table, show as empty text. That includes 3
    // and 25, whose values are not in the character record and are filled in by draw_editor.
    out[0] = '\0';
    auto number = [&](int v) { std::snprintf(out, size, "%d", v); };
    switch (option) {
        case 0: copy_text_bounded(out, size, g_character_names[ROW], NAME_BYTES); break;
        case 1: copy_text_bounded(out, size, g_force_names[ROW], NAME_BYTES); break;
        case 2: copy_text_bounded(out, size, character_sex(ch) == 0 ? "男" : "女"); break;
        case 4: {
            const int place = get_location_place(ch.home);
            if (ch.home != 0 && place > 0)
                copy_text_bounded(out, size, g_place_names[place], PLACE_NAME_BYTES);
            break;
        }
        case 5:
            if (ch.speech_type >= 0 && ch.speech_type < SPEECH_TYPE_COUNT)
                copy_text_bounded(out, size, SPEECH_NAMES[ch.speech_type]);
            break;
        case 6: number(millions_part(ch.personality)); break;
        case 7: number(ch.personality / 10000 % 100); break;
        case 8: number(ch.personality / 100 % 100); break;
        case 21:
            copy_text_bounded(out, size, row_name(g_element_names, ch.element), VOCABULARY_NAME_BYTES);
            break;
        case 22:
            copy_text_bounded(out, size, row_name(g_skill_names, millions_part(ch.talents)),
                              VOCABULARY_NAME_BYTES);
            break;
        case 23:
            copy_text_bounded(out, size, row_name(g_skill_names, thousands_group(ch.talents)),
                              VOCABULARY_NAME_BYTES);
            break;
        case 24:
            copy_text_bounded(out, size, row_name(g_race_names, ch.race % 100), VOCABULARY_NAME_BYTES);
            break;
        case 26: number(character_age(ch)); break;
        default:
            if (option >= 9 && option <= 20) number(ch.*BASE_VALUES[option - 9].field);
            if (option >= 27 && option <= 35) {
                const int t = g_traits[ROW][TRAIT_SLOTS[option - 27]];
                // Trait 0 is let through so that an empty slot shows the name of row 0; any other
                // id outside the table shows nothing.
                copy_text_bounded(out, size, is_trait_id(t) || t == 0 ? g_trait_names[t] : "",
                                  MASTER_NAME_BYTES);
            }
            break;
    }
}

// An option's text: white, or dark on a white bar under the cursor; greyed when refused.
void draw_option_text(int option, int cursor, int x, int y, const char* text, bool greyed) {
    if (option == cursor) {
        const Rect r = option_rect(option);
        draw_filled_box(255, 0, r.x, r.y, r.w, r.h,
                        GetColor(greyed ? 150 : 255, greyed ? 150 : 255, greyed ? 150 : 255));
        draw_text(x, y, text, 55, 55, 55, g_font_main);
    } else if (greyed) {
        draw_text(x, y, text, 130, 130, 130, g_font_main);
    } else {
        draw_text(x, y, text, 255, 255, 255, g_font_main);
    }
}

void draw_editor(const EditorState& s, int points) {
    const int cursor = s.cursor;
    draw_caption_box(10, 10, "主人公設定", 0, 0);
    draw_window(-1, 10, 50, 420, 620);
    char value[64];
    for (int option = 0; option < 27; ++option) {
        draw_option_text(option, cursor, 30, LEFT_Y[option], LEFT_LABELS[option], false);
        if (option == 3) {
            copy_text_bounded(value, sizeof value, STATUS_NAMES[s.settings.status]);
        } else if (option == 25) {
            copy_text_bounded(value, sizeof value, GROWTH_NAMES[s.settings.growth_menu]);
        } else {
            option_value(option, value, sizeof value);
        }
        const int grey = option == cursor ? 55 : 255;
        draw_text(100, LEFT_Y[option], value, grey, grey, grey, g_font_main);
    }
    draw_text(250, 70, TRAIT_MENU_TITLES[0], 255, 220, 120, g_font_main);
    draw_text(250, 160, TRAIT_MENU_TITLES[1], 255, 220, 120, g_font_main);
    draw_text(250, 250, TRAIT_MENU_TITLES[2], 255, 220, 120, g_font_main);
    for (int option = 27; option <= 35; ++option) {
        option_value(option, value, sizeof value);
        draw_option_text(option, cursor, 260, RIGHT_Y[option - 27], value, false);
    }
    draw_option_text(36, cursor, 260, 350, "絵設定", false);
    draw_portrait_window(-1, 260, 380, ROW);
    draw_option_text(37, cursor, 260, 516, "台詞設定", false);
    draw_option_text(OPTION_DONE, cursor, 260, 616, "完了", !done_available(points));
    // The cursor bar of "完了" reaches under the bonus points, so they turn dark with its text.
    const int bonus = cursor == OPTION_DONE ? 55 : 255;
    draw_text(310, 616, "ボーナスＰ", bonus, bonus, bonus, g_font_main);
    if (points < 0) {
        const int shade = cursor == OPTION_DONE ? 0 : 120;  // a debt shows red, dark red under the bar
        draw_number_at(points, 390, 616, bonus, shade, shade, g_font_main);
    } else
        draw_number_at(points, 390, 616, bonus, bonus, bonus, g_font_main);

    const char* help = cursor == OPTION_DONE ? done_help(points) : OPTION_HELP[cursor];
    draw_caption_box(675, 10, help, 0, 0);
}

// Returns -1 while g_mouse_idle is set, which keeps a resting pointer from pulling the cursor back
// after a key press.
int pointed_option() {
    if (g_mouse_idle != 0) return -1;
    for (int option = 0; option < PROTAGONIST_OPTION_COUNT; ++option) {
        const Rect r = option_rect(option);
        if (g_mouse_x >= r.x && g_mouse_x < r.x + r.w && g_mouse_y >= r.y && g_mouse_y < r.y + r.h)
            return option;
    }
    return -1;
}

// A menu over a table; returns the chosen entry index or -1 when cancelled.
int choose_entry(const char* title, const MenuTable& table, int count, bool with_help) {
    int cursor = 0;
    // The menu counts entries from 1, so its answer 1 means table entry 0; zero and negative
    // answers become -1.
    const int r = choose_from_menu(title, table.names, with_help ? table.helps : nullptr, count, MENU_CENTRED,
                                   MENU_CENTRED, &cursor);
    return r > 0 ? r - 1 : -1;
}

// Replaces two decimal digits of the packed personality by adding the difference. With 45030700
// and divisor 10000 the old pair is 3, and setting 9 adds 60000 to give 45090700. The value must
// stay within 0 to 99, or it would spill into the next pair.
void set_personality_pair(int divisor, int value) {
    int& p = g_characters[ROW].personality;
    const int old = p / divisor % 100;
    p += (value - old) * divisor;
}

void set_trait(EditorState& s, int option) {
    // Trait options come in threes, one group per list: option 31 gives list 1 and slot
    // TRAIT_SLOTS[4] = 7.
    const int list = (option - 27) / 3;
    const int k = choose_entry(TRAIT_MENU_TITLES[list], s.traits[list], TRAIT_MENU_ENTRIES, true);
    if (k >= 0) g_traits[ROW][TRAIT_SLOTS[option - 27]] = s.traits[list].ids[k];
}

enum Outcome { STAY, STARTED };

// Carries out one option and returns STARTED only after the final question is answered with yes.
// points is the value computed at the start of the frame, which still holds because nothing has
// been edited since.
Outcome confirm_option(EditorState& s, int option, int points) {
    CharacterRecord& ch = g_characters[ROW];
    if (option == OPTION_DONE) {
        // Checked here as well as in the drawing, since a click or the START button can reach this
        // row while it is greyed.
        if (!done_available(points)) {
            play_se(SE_REFUSED, SE_MODE_NORMAL);
            return STAY;
        }
        play_se(SE_CONFIRM, SE_MODE_NORMAL);
        if (ask_yes_no("この設定ではじめますか？", BOX_BACKGROUND_SCENE) == 1) {
            apply_protagonist_settings(s.settings);
            return STARTED;
        }
        return STAY;
    }
    play_se(SE_CONFIRM, SE_MODE_NORMAL);
    switch (option) {
        case 0:
        case 1: {
            char* name = option == 0 ? g_character_names[ROW] : g_force_names[ROW];
            char buffer[NAME_BYTES + 1];
            // Editing happens in a copy. The whole field is then zeroed before the result goes
            // back, so no tail of a longer old name remains behind the new one.
            copy_text_bounded(buffer, sizeof buffer, name, NAME_BYTES);
            input_text_at_pointer(buffer, 16, 0);
            std::memset(name, 0, NAME_BYTES);
            copy_text_bounded(name, NAME_BYTES, buffer, 16);
            break;
        }
        case 2:
            // Age, life span and sex are set through one call, so the first two are passed back
            // unchanged.
            set_character_age_sex(ch, character_age(ch), character_life_span(ch),
                                  character_sex(ch) == 0 ? 1 : 0);
            break;
        case 3: {
            const int k = choose_entry("開始身分", s.statuses, SHORT_MENU_ENTRIES, true);
            if (k >= 0) {
                s.settings.status = k;
                // The allowed places depend on the status, so a new status replaces the old
                // position at once. If no place is picked, home becomes 0 and the game can't be
                // started until one is set.
                ch.home = choose_start_position(k);
                note_home_changed();
            }
            break;
        }
        case 4:
            note_home_changed();
            ch.home = choose_start_position(s.settings.status);
            break;
        case 5: {
            const int k = choose_entry("口調", s.speeches, SHORT_MENU_ENTRIES, false);
            if (k >= 0) ch.speech_type = k;
            break;
        }
        // Karma, ego and courage are entered afresh from 0, and a cancelled entry stores 0.
        case 6: {
            const int v = input_number(0, 0, 99);
            ch.personality = v * 1000000 + ch.personality % 1000000;
            break;
        }
        case 7: set_personality_pair(10000, input_number(0, 0, 10)); break;
        case 8: set_personality_pair(100, input_number(0, 0, 10)); break;
        // Steps through 0 to 6; 6 and anything out of range go to 0.
        case 21: ch.element = ch.element >= 0 && ch.element < 6 ? ch.element + 1 : 0; break;
        case 22:
        case 23: {
            const int k =
                choose_entry(option == 22 ? "才能１" : "才能２", s.skills, SKILL_MENU_ENTRIES, false);
            if (k >= 0) {
                // Both talents share one int with a third group, so it is unpacked, changed in one
                // part and packed again: 12034005 with 才能２ set to 50 becomes 12050005.
                int t1 = millions_part(ch.talents), t2 = thousands_group(ch.talents),
                    t3 = units_group(ch.talents);
                (option == 22 ? t1 : t2) = k;
                ch.talents = t1 * 1000000 + t2 * 1000 + t3;
            }
            break;
        }
        case 24: {
            const int weak = ch.race % 100;
            // Only the last two digits change: 304 becomes 305, and 306 goes back to 300.
            ch.race = ch.race / 100 * 100 + (weak >= 0 && weak < 6 ? weak + 1 : 0);
            break;
        }
        case 25: {
            const int k = choose_entry("能力タイプ", s.growths, SHORT_MENU_ENTRIES, true);
            if (k >= 0) s.settings.growth_menu = k;
            break;
        }
        case 26: {
            const int age = input_number(character_age(ch), 5, 75);
            // An answer outside the range leaves the age as it was.
            if (age >= 5 && age <= 75)
                set_character_age_sex(ch, age, character_life_span(ch), character_sex(ch));
            break;
        }
        case 36:
            edit_appearance(ROW);
            // The sprites built when the screen opened show the old look, so they are built again
            // after the editor returns.
            build_character_sprites(ROW);
            break;
        case 37: edit_dialogue_lines(ROW); break;
        default:
            if (option >= 9 && option <= 20) {
                const BaseValue& b = BASE_VALUES[option - 9];
                const int v = input_number(ch.*b.field, b.min, b.max);
                if (v >= b.min && v <= b.max) ch.*b.field = v;
            } else if (option >= 27 && option <= 35) {
                set_trait(s, option);
            }
            break;
    }
    return STAY;
}

}  // namespace

// Returns 1 when the game is to start and 0 on an abort or when g_close_menus is set. g_player
// points at the scratch row while the screen runs; both ways of returning 0 reset it to 0, while a
// start leaves it alone.
int edit_protagonist() {
    static EditorState s;
    // The state is static and survives the call, so the last visit's status, growth type and
    // cursor are wiped first. The menu tables are wiped too and have to be built afterwards.
    s = EditorState{};
    build_tables(s);
    build_character_sprites(ROW);
    g_player = ROW;

    FrameLoop frame{FRAME_SLEEP_SHORT};
    while (begin_frame(frame)) {
        // Runs every frame, so a status or growth type chosen in one frame reaches the job in the
        // next.
        update_job_from_settings(s.settings);
        const int points = compute_bonus_points();
        const int pointed = pointed_option();
        if (pointed >= 0) s.cursor = pointed;
        draw_scene_background();
        draw_editor(s, points);
        end_frame();

        const int repeat = cursor_move_pace();

        int chosen = -1;
        if (read_close_input(false)) {
            play_se(SE_CANCEL, SE_MODE_NORMAL);
            if (ask_yes_no("中止しますか？", BOX_BACKGROUND_SCENE) == 1) {
                g_player = 0;
                return 0;
            }
        } else if (mouse_clicked(MOUSE_LEFT)) {
            // A click beside all options does nothing, rather than confirming the row under the
            // cursor.
            if (pointed >= 0) chosen = pointed;
        } else if (pad_pressed(PRESS_ONCE, PAD_START)) {
            s.cursor = OPTION_DONE;
            chosen = OPTION_DONE;
        } else if (key_pressed(KEYREC_RETURN, PRESS_ONCE) || key_pressed(KEYREC_F, PRESS_ONCE) ||
                   pad_pressed(PRESS_ONCE, PAD_B)) {
            chosen = s.cursor;
        } else {
            // The direction index is cast to CursorMove, so the rows of KEYS and PADS must stand
            // in the order of that enum's values.
            static constexpr int KEYS[4][2] = {{KEYREC_UP, KEYREC_W},
                                               {KEYREC_DOWN, KEYREC_S},
                                               {KEYREC_LEFT, KEYREC_A},
                                               {KEYREC_RIGHT, KEYREC_D}};
            static constexpr int PADS[4][2] = {{PAD_UP, PAD_LSTICK_UP},
                                               {PAD_DOWN, PAD_LSTICK_DOWN},
                                               {PAD_LEFT, PAD_LSTICK_LEFT},
                                               {PAD_RIGHT, PAD_LSTICK_RIGHT}};
            for (int dir = 0; dir < 4; ++dir) {
                if (key_pressed(KEYS[dir][0], repeat) || key_pressed(KEYS[dir][1], repeat) ||
                    pad_pressed(repeat, PADS[dir][0]) || pad_pressed(repeat, PADS[dir][1])) {
                    s.cursor = move_protagonist_cursor(s.cursor, static_cast<CursorMove>(dir));
                    // Without this, pointed_option would put the cursor back under the unmoved
                    // mouse in the next frame.
                    g_mouse_idle = 1;
                    play_se(SE_CURSOR, SE_MODE_NORMAL);
                    break;
                }
            }
        }
        // Tested before g_close_menus, so a confirmed start counts even if that flag is set in the
        // same frame.
        if (chosen >= 0 && confirm_option(s, chosen, points) == STARTED) return 1;
        if (g_close_menus != 0) break;
    }
    g_player = 0;
    return 0;
}
