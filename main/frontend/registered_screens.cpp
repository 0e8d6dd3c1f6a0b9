/*
 * Lists the registered characters and opens one for viewing, editing or starting a game. The list
 * reads names and flags from each slot's files; in start mode a confirmed entry is imported into
 * row 1499 and left there for the caller, while in browse mode it opens the sheet. The sheet
 * imports the slot into the same row, edits that working copy, writes it back through
 * register_character only on request and empties the row when it closes. Both loops draw a frame
 * first and then read input, and both stop when g_close_menus or g_quit_requested is set, which
 * lets one key close the nested screens.
 */
#include "frontend/registered_screens.h"

#include <cstdio>
#include <cstring>

#include "characters/character_tables.h"
#include "characters/sheet_panels.h"
#include "characters/sprites.h"
#include "field/model/place_hierarchy.h"
#include "frontend/appearance_editor.h"
#include "frontend/dialogue_editor.h"
#include "frontend/protagonist_settings.h"
#include "frontend/registry.h"
#include "items/item_ops.h"
#include "kit.h"
#include "shell/boxes.h"
#include "shell/draw.h"
#include "shell/frame.h"
#include "shell/input.h"
#include "shell/run_state.h"
#include "shell/scene_background.h"
#include "shell/sound_effects.h"
#include "shell/vocabulary.h"
#include "shell/widgets.h"
#include "shell/window_frames.h"
#include "state/field.h"
#include "state/items.h"
#include "state/master.h"

namespace {

constexpr int ROW = SCRATCH_CHARACTER;
// Shown in place of a name when a number lies outside its table.
constexpr const char* NO_NAME = "－－－";

// The position is the job number, so the "0" entries are needed as fillers: dropping one would
// shift the names after it. 領主 stands at both 16 and 17, and 兵士 at 21.
constexpr const char* JOB_NAMES[] = {
    "一般人",   "冒険者", "鍛冶屋", "薬屋", "魔法屋", "雑貨屋", "宿屋", "ギルド員", "ギルド長", "酒屋",
    "クエスト", "コック", "0",      "0",    "0",      "修練所", "領主", "領主",     "軍団長",   "国主",
    "士官",     "兵士",   "0",      "0",    "0",      "0",      "0",    "0",        "0",        "0"};
// Male and female forms alternate, so an even number is male and the next odd one is the female
// form of the same manner: 6 and 7 are both クール.
constexpr const char* SPEECH_NAMES[] = {
    "普通（男）",   "普通（女）",   "粗野（男）", "粗野（女）", "丁寧（男）", "丁寧（女）",
    "クール（男）", "クール（女）", "寡黙（男）", "寡黙（女）", "高貴（男）", "高貴（女）",
    "子供（男）",   "子供（女）",   "老人（男）", "老人（女）", "武人（男）", "武人（女）",
};
// Indexed by growth code, not by the position in the settings menu, which has another order and
// one entry fewer.
constexpr const char* GROWTH_NAMES[] = {"普通", "重量戦士", "魔術士",   "指揮官", "政治家",
                                        "万能", "軽量戦士", "魔法戦士", "商人",   "職人",
                                        "採取", "神官",     "盗賊"};
constexpr const char* CONDITION_NAMES[] = {"無し", "全",   "毒",   "麻痺", "スタン", "石化",  "暗闇", "StDwn",
                                           "沈黙", "封印", "混乱", "眠り", "ヘヴィ", "ElDwn", "ItDwn"};

// N is deduced from the array, so the range check follows when a table grows or shrinks.
template <int N>
const char* table_name(const char* const (&table)[N], int k) {
    return k >= 0 && k < N ? table[k] : NO_NAME;
}

// A 32-byte text of a table, cut to its width and ending on a whole character.
struct Text32 {
    // One byte more than a name field, so a name filling all its bytes still gets a terminator.
    char text[NAME_BYTES + 1];
};
// Returns the buffer by value, so the .text of a temporary is valid only until the end of the
// statement that uses it. Passing it straight to a draw call works; keeping the pointer would not.
Text32 bounded(const char* src, int width = NAME_BYTES) {
    Text32 t{};
    copy_text_bounded(t.text, sizeof t.text, src, width);
    return t;
}

void white(int x, int y, const char* text) { draw_text(x, y, text, 255, 255, 255, g_font_main); }
void white_number(int x, int y, int n) { draw_number_at(n, x, y, 255, 255, 255, g_font_main); }

// ---------------------------------------------------------------- list

struct ListState {
    // Both arrays are indexed by slot number from 1, while list entries and the cursor count from
    // 0. Hence the i + 1 when drawing.
    char names[REGISTRY_SLOTS + 1][NAME_BYTES];
    int flags[REGISTRY_SLOTS + 1];
};

void draw_list(const ListState& s, int mode, int* cursor, int* chosen) {
    draw_window(255, 244, 124, 535, 520);
    *chosen = 0;
    for (int i = 0; i < REGISTRY_SLOTS; ++i) {
        // Fills column by column. With 25 rows to a column, entry 30 is column 1, row 5, and is
        // drawn at x 389, y 239.
        const int x = 259 + 130 * (i / REGISTRY_LIST_COLUMN);
        const int y = 139 + 20 * (i % REGISTRY_LIST_COLUMN);
        // In start mode the entries that cannot be started with are drawn in style 1. Browse mode
        // draws them normally, since their sheet can still be opened.
        const int style = mode == REGISTRY_LIST_START && s.flags[i + 1] == 0 ? 1 : 0;
        draw_hover_text(0, x, bounded(s.names[i + 1]).text, y, cursor, chosen, style, i);
    }
}

// ---------------------------------------------------------------- sheet

void release_scratch_row() {
    for (int f = 0; f < SPRITE_FRAMES; ++f) {
        // The graph handles belong to this row and are zeroed once deleted, so a later release
        // does not delete them again.
        if (g_character_sprites[ROW][f] > 0) DeleteGraph(g_character_sprites[ROW][f]);
        g_character_sprites[ROW][f] = 0;
    }
    g_sprites_loaded[ROW] = 0;
    // The equipped copies of the import are in no item list: free every row it owns.
    for (int slot = 0; slot < 9; ++slot) {
        const int item = g_characters[ROW].equipment[slot];
        // The owner check keeps a stale equipment number from deleting an item that belongs to
        // someone else.
        if (item > 0 && item < ITEM_ROWS && g_items[item].owner == ROW) delete_item(item);
    }
    delete_items_owned_by(ROW);
    // Has to come last, because the loop above still reads the equipment numbers from this record.
    erase_character(ROW);
}

const char* sheet_help(int command) {
    switch (command) {
        case SHEET_COMMAND_LEVEL: return "ゲーム開始時のＬＶを変更します。（作成キャラのみ）";
        case SHEET_COMMAND_PICTURE: return "キャラの絵を変更します。（作成キャラのみ）";
        case SHEET_COMMAND_LINES: return "キャラの台詞を変更します。（作成キャラのみ）";
        case SHEET_COMMAND_SAVE: return "変更内容を保存します。（変更内容は新規ゲーム開始時に反映されます）";
        default: return "このキャラを削除します。";
    }
}

// Draws the whole sheet from row 1499 and reports a pick through chosen as the command number plus
// 1, leaving 0 for no pick. The cursor goes in by pointer, so hovering can move it.
void draw_sheet(bool editable, int* cursor, int* chosen) {
    const CharacterRecord& ch = g_characters[ROW];
    *chosen = 0;
    draw_window(255, 129, 201, 116, 145);
    // Characters that may not be edited have four commands greyed; only 削除 stays available.
    const int grey = editable ? 0 : 1;
    draw_hover_text(0, 144, "初期LV", 216, cursor, chosen, grey, SHEET_COMMAND_LEVEL);
    draw_hover_text(0, 144, "絵変更", 236, cursor, chosen, grey, SHEET_COMMAND_PICTURE);
    draw_hover_text(0, 144, "台詞変更", 256, cursor, chosen, grey, SHEET_COMMAND_LINES);
    draw_hover_text(0, 144, "決定", 296, cursor, chosen, grey, SHEET_COMMAND_SAVE);
    draw_hover_text(0, 144, "削除", 316, cursor, chosen, 0, SHEET_COMMAND_DELETE);
    draw_portrait_window(255, 129, 346, ROW);

    draw_window(255, 245, 201, 300, 425);
    white(260, 216, "Name");
    white(310, 216, bounded(g_character_names[ROW]).text);
    white(310, 236, bounded(g_force_names[ROW]).text);
    white(260, 256, "Gender");
    white(310, 256, character_sex(ch) == 1 ? "女" : "男");
    white(380, 256, "Job");
    white(430, 256, registered_job_name(character_job(ch)));
    white(260, 276, "Home");
    const int place = get_location_place(ch.home);
    // A home of 0, or one outside the area places, leaves the line empty.
    if (ch.home != 0 && place > 0 && place < AREA_PLACE_ROWS)
        white(310, 276, bounded(g_place_names[place]).text);

    struct Stat {
        const char* label;
        int value;
    };
    // These are the base values stored in the row, so bonuses from equipment do not show in this
    // column. The loop below has the count 13 written out and must change along with this list.
    const Stat stats[] = {{"Lv", ch.level},     {"HP", ch.base_hp},   {"MP", ch.base_mp},
                          {"St", ch.base_st},   {"AP", ch.base_ap},   {"Str", ch.base_str},
                          {"Vit", ch.base_vit}, {"Dex", ch.base_dex}, {"Agi", ch.base_agi},
                          {"Mag", ch.base_mag}, {"Cha", ch.base_cha}, {"Int", ch.base_int},
                          {"Com", ch.base_com}};
    for (int k = 0; k < 13; ++k) {
        white(260, 301 + 20 * k, stats[k].label);
        white_number(310, 301 + 20 * k, stats[k].value);
    }
    // Three kinds share one packed number and their three values share another. The same position
    // in both belongs together.
    const int kinds[3] = {millions_part(ch.resist_kinds), thousands_group(ch.resist_kinds),
                          units_group(ch.resist_kinds)};
    const int values[3] = {millions_part(ch.resist_values), thousands_group(ch.resist_values),
                           units_group(ch.resist_values)};
    if (kinds[0] > 0 || kinds[1] > 0 || kinds[2] > 0) {
        white(260, 571, "耐性");
        int y = 573;
        for (int k = 0; k < 3; ++k) {
            // Empty kinds are skipped without moving y, so the lines stay together: kinds 2, 0 and
            // 5 appear at y 573 and 588.
            if (kinds[k] <= 0) continue;
            draw_text(310, y, registered_condition_name(kinds[k]), 255, 255, 255, g_font_small);
            draw_number_at(values[k], 370, y, 255, 255, 255, g_font_small);
            y += 15;
        }
    }
    // Both branches return a Text32 by value, and a number outside the table gives the dashes
    // instead of reading past its end.
    auto vocabulary = [](const char(*table)[VOCABULARY_NAME_BYTES], int rows, int k) {
        return k >= 0 && k < rows ? bounded(table[k], VOCABULARY_NAME_BYTES) : bounded(NO_NAME);
    };
    white(380, 301, "El");
    white(430, 301, vocabulary(g_element_names, ELEMENT_NAME_ROWS, ch.element).text);
    const int talents[3] = {millions_part(ch.talents), thousands_group(ch.talents), units_group(ch.talents)};
    const char* talent_labels[3] = {"才能1", "才能2", "才能3"};
    for (int k = 0; k < 3; ++k) {
        white(380, 321 + 20 * k, talent_labels[k]);
        white(430, 321 + 20 * k, vocabulary(g_skill_names, SKILL_NAME_ROWS, talents[k]).text);
    }
    white(380, 381, "苦手");
    // Only the last two digits of race select the name: 1203 would read entry 3.
    white(430, 381, vocabulary(g_race_names, RACE_NAME_ROWS, ch.race % 100).text);
    white(380, 401, "タイプ");
    white(430, 401, registered_growth_name(character_growth_type(ch)));
    white(380, 421, "潜在");
    white_number(430, 421, ch.potential);
    white(380, 446, "口調");
    white(430, 446, registered_speech_name(ch.speech_type));
    // Packed differently from the talents: the second and third values are the ten-thousands and
    // hundreds pairs, not three-digit groups.
    const int personality[3] = {millions_part(ch.personality), ten_thousands_pair(ch.personality),
                                hundreds_pair(ch.personality)};
    const char* personality_labels[3] = {"カルマ", "エゴ", "勇気"};
    for (int k = 0; k < 3; ++k) {
        white(380, 466 + 20 * k, personality_labels[k]);
        white_number(430, 466 + 20 * k, personality[k]);
    }

    draw_window(255, 545, 201, 180, 285);
    const char* trait_titles[3] = {"BattleSkil", "PoliticsSkil", "ExtraSkil"};
    // First trait index of each group. Three traits are shown per group, that is indexes 0 to 2, 6
    // to 8 and 11 to 13.
    const int trait_first[3] = {0, 6, 11};
    for (int group = 0; group < 3; ++group) {
        const int y = 216 + 90 * group;
        draw_text(560, y, trait_titles[group], 255, 220, 120, g_font_main);
        for (int k = 0; k < 3; ++k) {
            const int t = g_traits[ROW][trait_first[group] + k];
            if (t >= 0 && t < TRAIT_TYPE_ROWS) white(570, y + 20 * (k + 1), bounded(g_trait_names[t]).text);
        }
    }

    draw_window(255, 545, 486, 180, 200);
    draw_text(560, 501, "Arts", 255, 220, 120, g_font_main);
    for (int k = 0; k < 8; ++k) white(570, 521 + 20 * k, bounded(g_art_names[ROW][k]).text);

    draw_window(255, 725, 201, 170, 160);
    draw_text(740, 216, "Equipment", 255, 220, 120, g_font_main);
    // Only the first six equipment slots are listed here, though release_scratch_row goes through
    // nine.
    for (int k = 0; k < 6; ++k) {
        const int item = ch.equipment[k];
        if (item > 0 && item < ITEM_ROWS) white(750, 236 + 20 * k, bounded(g_item_names[item]).text);
    }
    draw_ability_panel(361, ROW, 725);

    // Drawn after the commands, so the help text matches a cursor that hovering moved in this same
    // frame.
    draw_caption_box(166, 129, sheet_help(*cursor), 0, 0);
}

// True means that the player agreed, not that the write succeeded: a failed write shows a notice
// and the sheet closes all the same. False keeps the sheet open with the edits intact.
bool confirm_save() {
    if (ask_yes_no("変更しますか？", BOX_BACKGROUND_SCENE) != 1) return false;
    int& level_job = g_character_origins[ROW].level_job;
    // The origin record carries a level of its own inside level_job. It is brought in line with
    // the edited level before registering.
    level_job = set_packed_digit(level_job, 100, 0, g_characters[ROW].level, 4);
    if (register_character(ROW, REGISTER_UPDATE) == 0)
        show_notice("保存できませんでした。", BOX_BACKGROUND_SCENE);
    return true;
}

}  // namespace

// ---------------------------------------------------------------- name tables

const char* registered_job_name(int job) { return table_name(JOB_NAMES, job); }
const char* registered_speech_name(int speech_type) { return table_name(SPEECH_NAMES, speech_type); }
const char* registered_growth_name(int growth_type) { return table_name(GROWTH_NAMES, growth_type); }
const char* registered_condition_name(int resist_kind) { return table_name(CONDITION_NAMES, resist_kind); }

// ---------------------------------------------------------------- list

void load_registered_list(char (*names)[NAME_BYTES], int* flags) {
    // Runs from 0 to REGISTRY_SLOTS inclusive, so both arrays need REGISTRY_SLOTS + 1 elements.
    // Each slot starts out blank, and a file that is missing or empty simply leaves it so.
    for (int slot = 0; slot <= REGISTRY_SLOTS; ++slot) {
        std::memset(names[slot], 0, NAME_BYTES);
        copy_text_bounded(names[slot], NAME_BYTES, REGISTRY_BLANK_NAME);
        flags[slot] = 0;
    }
    // Counts over both files of each slot but keeps only the first path, so that many missing
    // files lead to one notice instead of one each.
    int missing = 0;
    char first[96] = {};
    for (int slot = 1; slot <= REGISTRY_SLOTS; ++slot) {
        char path[96];
        registry_file_path(slot, "", 1, path, sizeof path);
        if (FILE* f = kit_fopen(path, "rb")) {
            char name[NAME_BYTES] = {};
            const std::size_t got = std::fread(name, 1, NAME_BYTES, f);
            std::fclose(f);
            if (got > 0) {
                std::memset(names[slot], 0, NAME_BYTES);
                // The bytes read need not end in a terminator, so their number is passed as the
                // width.
                copy_text_bounded(names[slot], NAME_BYTES, name, static_cast<int>(got));
            }
        } else if (missing++ == 0) {
            copy_text_bounded(first, sizeof first, path);
        }
        registry_file_path(slot, "", 2, path, sizeof path);
        if (FILE* f = kit_fopen(path, "rb")) {
            int level_job = 0;
            // A file too short for the number counts as 0, which leaves the flag off.
            if (std::fread(&level_job, 1, sizeof level_job, f) != sizeof level_job) level_job = 0;
            std::fclose(f);
            // The flag decides whether a character may start a game. The sheet applies the same
            // pair test to decide whether it may be edited. With 10005 the pair is 1 and passes,
            // with 20005 it is 2 and does not.
            if (level_job > 0 && ten_thousands_pair(level_job) == 1) flags[slot] = 1;
        } else if (missing++ == 0) {
            copy_text_bounded(first, sizeof first, path);
        }
    }
    if (missing == 0) return;
    // For five missing files the text names the first and mentions 4 others.
    char text[160];
    if (missing == 1)
        std::snprintf(text, sizeof text, "%sがありません", first);
    else
        std::snprintf(text, sizeof text, "%sがありません（他%d個のファイルも）", first, missing - 1);
    show_notice(text, BOX_BACKGROUND_SCENE);
}

int move_registered_list_cursor(int entry, int dx, int dy) {
    const int column = entry / REGISTRY_LIST_COLUMN;
    int row = entry % REGISTRY_LIST_COLUMN;
    if (dy != 0) {
        // Wraps within the column. The added column length keeps the value from going negative: up
        // from row 0 gives (0 - 1 + 25) % 25 = 24, so entry 25 moves to 49.
        row = (row + (dy > 0 ? 1 : -1) + REGISTRY_LIST_COLUMN) % REGISTRY_LIST_COLUMN;
        return column * REGISTRY_LIST_COLUMN + row;
    }
    // Sideways moves keep the row and wrap between the outer columns: entry 80 goes right to 5,
    // and entry 5 goes left to 80. The 75 is three columns of 25, so it and the last column number
    // 3 depend on the layout.
    if (dx > 0) return column == 3 ? entry - 75 : entry + REGISTRY_LIST_COLUMN;
    if (dx < 0) return column == 0 ? entry + 75 : entry - REGISTRY_LIST_COLUMN;
    return entry;
}

// Returns 1 only when a character was imported in start mode; row 1499 then holds it and is not
// released here. Closing, quitting and browse mode return 0.
int show_registered_characters(int mode) {
    // Static, so the buffers outlive the call, but they are refilled on each opening and show no
    // old data.
    static ListState s;
    load_registered_list(s.names, s.flags);
    int cursor = 0;
    // Marks the mouse as idle on opening. While this flag is set, the sheet's click branch ignores
    // whatever lies under the pointer.
    g_mouse_idle = 1;

    FrameLoop frame;
    while (begin_frame(frame)) {
        int chosen = 0;
        draw_modal_scene_background();
        draw_list(s, mode, &cursor, &chosen);
        end_frame();

        // ESC and pad START also set g_close_menus, so the screens around this one close too. The
        // keys in the next test leave only the list.
        if (key_pressed(KEYREC_ESCAPE, PRESS_ONCE) || pad_pressed(PRESS_ONCE, PAD_START)) {
            play_se(SE_CANCEL, SE_MODE_NORMAL);
            g_close_menus = 1;
            return 0;
        }
        if (key_pressed(KEYREC_E, PRESS_ONCE) || pad_pressed(PRESS_ONCE, PAD_A) ||
            mouse_clicked(MOUSE_RIGHT)) {
            play_se(SE_CANCEL, SE_MODE_NORMAL);
            return 0;
        }
        const int entry = read_confirmed_entry(cursor, chosen);
        if (entry >= 0) {
            cursor = entry;
            const int slot = entry + 1;
            // A slot without a positive serial holds no character and is refused in both modes.
            if (g_registry_index[slot].serial <= 0) {
                play_se(SE_REFUSED, SE_MODE_NORMAL);
            } else if (mode == REGISTRY_LIST_BROWSE) {
                play_se(SE_CONFIRM, SE_MODE_NORMAL);
                show_registered_character_sheet(slot);
                // Tested before the reload so that quitting does not read the slot files again. A
                // close request falls through to the test at the end of the loop.
                if (g_quit_requested != 0) return 0;
                // The sheet may have saved or deleted this character, so names and flags are read
                // again.
                load_registered_list(s.names, s.flags);
            } else if (s.flags[slot] != 1) {
                play_se(SE_REFUSED, SE_MODE_NORMAL);
            } else {
                play_se(SE_CONFIRM, SE_MODE_NORMAL);
                // The import runs only after a yes. If it does not return this row, the list stays
                // open and nothing is started.
                if (ask_yes_no("このキャラで始めますか？", BOX_BACKGROUND_SCENE) == 1 &&
                    import_registered_character(slot, ROW) == ROW)
                    return 1;
            }
        } else {
            const int repeat = cursor_move_pace();
            const int dy = read_vertical_step(repeat);
            // A vertical step wins: the horizontal input is read only when there is none, so the
            // cursor never moves diagonally.
            const int dx = dy != 0 ? 0 : read_horizontal_step(repeat);
            if (dy != 0 || dx != 0) cursor = move_registered_list_cursor(cursor, dx, dy);
        }
        // Catches a request raised inside the question box or the sheet, not just in this loop.
        if (g_close_menus != 0 || g_quit_requested != 0) break;
    }
    return 0;
}

// ---------------------------------------------------------------- sheet

int move_registered_sheet_cursor(int command, int dy) {
    // The top-to-bottom order on screen, so the command numbers themselves need not be in
    // sequence.
    static constexpr int ORDER[5] = {SHEET_COMMAND_LEVEL, SHEET_COMMAND_PICTURE, SHEET_COMMAND_LINES,
                                     SHEET_COMMAND_SAVE, SHEET_COMMAND_DELETE};
    int k = 0;
    while (k < 5 && ORDER[k] != command) ++k;
    // An unknown command returns to the first entry.
    if (k == 5) return SHEET_COMMAND_LEVEL;
    if (dy > 0) return ORDER[(k + 1) % 5];
    // Adding 4 modulo 5 is one step back without a negative value: up from the first command gives
    // (0 + 4) % 5 = 4, the delete command.
    if (dy < 0) return ORDER[(k + 4) % 5];
    return command;
}

void show_registered_character_sheet(int slot) {
    // A failed import returns before anything is built, so it also skips the release at the end.
    if (import_registered_character(slot, ROW) != ROW) return;
    // Builds the graphs that release_scratch_row deletes, so once past this point the function
    // must leave through its end.
    build_character_sprites(ROW);
    const bool editable = ten_thousands_pair(g_character_origins[ROW].level_job) == 1;
    int cursor = SHEET_COMMAND_LEVEL;

    FrameLoop frame;
    while (begin_frame(frame)) {
        int chosen = 0;
        draw_modal_scene_background();
        draw_sheet(editable, &cursor, &chosen);
        end_frame();

        // -1 means no command this frame. Click and key both only set it, so the refusal check and
        // the actions below exist once for both.
        int command = -1;
        if (read_close_input(false)) {
            play_se(SE_CANCEL, SE_MODE_NORMAL);
            // A character that cannot be edited has no changes to lose, so the sheet closes
            // without asking.
            if (!editable || ask_yes_no("中止しますか？", BOX_BACKGROUND_SCENE) == 1) break;
        } else if (pad_pressed(PRESS_ONCE, PAD_START)) {
            // Pad START saves directly, wherever the cursor stands. The cursor does not move, and
            // declining the question leaves the sheet open.
            if (!editable) {
                play_se(SE_REFUSED, SE_MODE_NORMAL);
            } else {
                play_se(SE_CONFIRM, SE_MODE_NORMAL);
                if (confirm_save()) break;
            }
        } else if (mouse_clicked(MOUSE_LEFT)) {
            // Taking off the 1 turns the pick back into a command number. A click next to the
            // commands, or with the mouse idle, does nothing.
            if (chosen > 0 && g_mouse_idle == 0) command = chosen - 1;
        } else if (key_pressed(KEYREC_RETURN, PRESS_ONCE) || key_pressed(KEYREC_F, PRESS_ONCE) ||
                   pad_pressed(PRESS_ONCE, PAD_B)) {
            command = cursor;
        } else {
            const int dy = read_vertical_step(cursor_move_pace());
            if (dy != 0) cursor = move_registered_sheet_cursor(cursor, dy);
        }
        if (command >= 0) {
            cursor = command;
            if (!editable && command != SHEET_COMMAND_DELETE) {
                play_se(SE_REFUSED, SE_MODE_NORMAL);
            } else {
                play_se(SE_CONFIRM, SE_MODE_NORMAL);
                // A break inside the switch leaves only the switch, so this flag carries the wish
                // to close out to the loop.
                bool leave = false;
                switch (command) {
                    case SHEET_COMMAND_LEVEL: {
                        const int level = g_characters[ROW].level;
                        // The new level goes into the working copy only; the slot's files change
                        // when the player saves. A result below 1 restores the previous level.
                        g_characters[ROW].level = input_number(level, 1, 30);
                        if (g_characters[ROW].level < 1) g_characters[ROW].level = level;
                        break;
                    }
                    case SHEET_COMMAND_PICTURE: edit_appearance(ROW); break;
                    case SHEET_COMMAND_LINES: edit_dialogue_lines(ROW); break;
                    case SHEET_COMMAND_SAVE: leave = confirm_save(); break;
                    case SHEET_COMMAND_DELETE:
                        if (ask_yes_no("このキャラを削除しますか？", BOX_BACKGROUND_SCENE) == 1) {
                            // Clears the slot's registration, while the working copy in the row
                            // goes at the release below. The sheet closes even when clearing
                            // failed, after a notice.
                            if (register_character(ROW, REGISTER_CLEAR) == 0)
                                show_notice("削除できませんでした。", BOX_BACKGROUND_SCENE);
                            leave = true;
                        }
                        break;
                    default: break;
                }
                if (leave) break;
            }
        }
        // ESC or pad START here or in a screen opened from here (the question "中止しますか？"
        // answered with ESC too) closes the whole stack down to the title, which clears the
        // request; staying open with the request set would answer every later question
        // "いいえ" at once.
        if (g_quit_requested != 0 || g_close_menus != 0) break;
    }
    // The breaks out of the loop all arrive here, so the list gets row 1499 back empty, with
    // graphs and items freed, before another import.
    release_scratch_row();
}
