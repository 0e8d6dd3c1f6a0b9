/*
 * Paints the windows of the character sheet from the global state tables and reports which slot
 * entry the pointer is on. Each panel first checks its character and paints nothing for one out of
 * range, then lays a window, a heading and values at fixed offsets from its corner. The three slot
 * panels share one cursor variable, in which each has its own range of numbers, and return a hover
 * id or 0. Painting is not free of side effects: the profile fills global text slots, and the
 * force panel may rewrite a location, so a location panel painted after it shows the new place.
 */
#include "characters/sheet_panels.h"

#include <cstring>
#include <initializer_list>

#include "characters/organisation.h"
#include "characters/sprites.h"
#include "field/model/forces.h"
#include "field/model/location.h"
#include "frontend/registry.h"
#include "items/art_improvement.h"
#include "items/arts.h"
#include "items/item_panels.h"
#include "items/item_tables.h"
#include "kit.h"
#include "shell/boxes.h"
#include "shell/draw.h"
#include "shell/input.h"
#include "shell/run_state.h"
#include "shell/vocabulary.h"
#include "shell/window_frames.h"
#include "speech/address_forms.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/government.h"
#include "state/items.h"
#include "state/location_code.h"
#include "state/map_objects.h"
#include "state/master.h"

namespace {

// Index into g_developer_switches. While that switch is nonzero the profile window also prints the
// character id, and the home is formatted with 0 instead of 1 as the third argument.
constexpr int DEBUG_KEYS_SWITCH = 1;
constexpr int HEADING_HEIGHT = 18;

// A terminated copy of a fixed-size name (names need not hold a terminator).
struct ShownText {
    char text[260];
};
// A null source gives empty text. The result is returned by value, so bounded(...).text may be
// passed straight to a draw call, where the temporary lives until the call ends; a pointer to it
// must not be kept any longer than that.
ShownText bounded(const char* src, int src_bytes) {
    ShownText t{};
    if (src != nullptr) copy_text_bounded(t.text, sizeof t.text, src, src_bytes);
    return t;
}

void white(int x, int y, const char* text) { draw_text(x, y, text, 255, 255, 255, g_font_main); }
void white_number(int x, int y, int n) { draw_number(n, g_font_main, x, y, 255, 255, 255); }

void heading(int x, int y, int w, const char* text) {
    draw_tinted_bar(-1, -1, BLEND_KIND_ADD, x + 5, y + 8, w - 10, HEADING_HEIGHT);
    white(x + 10, y + 10, text);
}

// Name of a character id, empty outside 1..2999.
ShownText character_name(int c) {
    if (!is_character_id(c)) return ShownText{};
    return bounded(g_character_names[c], NAME_BYTES);
}

// All four edges count as inside. Trait and art rows are 15 apart and test ey to ey + 13, which
// leaves one dead pixel row between them; equipment rows are 24 apart and test ey to ey + 23, so
// they touch without overlapping. At most one entry can therefore be hit in a panel.
bool pointer_in(int x0, int x1, int y0, int y1) {
    return g_mouse_x >= x0 && g_mouse_x <= x1 && g_mouse_y >= y0 && g_mouse_y <= y1;
}

// One selectable entry: hovered entries move the cursor; `boxed` entries get the white box
// and the dark name.
void draw_entry(int x, int y, int box_w, const char* name, bool boxed) {
    // The box is filled, so it has to be drawn before the name or it would cover it. DrawBox
    // leaves out its right and bottom edge: with box_w 145 the box fills x to x + 145 and 16 pixel
    // rows from y.
    if (boxed) {
        DrawBox(x, y, x + box_w + 1, y + 16, GetColor(255, 255, 255), 1);
        draw_text(x, y, name, 55, 55, 55, g_font_main);
    } else {
        white(x, y, name);
    }
}

// Ids outside the item table fall back to row 0, so callers can index g_items and g_item_names
// without another check: -1 and ITEM_ROWS both give 0.
int item_row_of(int item) { return (item >= 0 && item < ITEM_ROWS) ? item : 0; }

}  // namespace

// The tests run upwards and each relies on the ones before it. Exactly 500 has to be caught before
// the test for 600: 499 gives 敬遠, 500 gives 未知 and 501 gives 見知り. Values below 0 get the first
// word and everything from 850 up gets the last. The texts are literals, so the returned pointer
// stays valid.
RelationWord relation_word(int affinity) {
    if (affinity < 100) return {"仇敵", 255, 55, 55};
    if (affinity < 300) return {"険悪", 155, 55, 155};
    if (affinity < 500) return {"敬遠", 205, 205, 205};
    if (affinity == 500) return {"未知", 255, 255, 255};
    if (affinity < 600) return {"見知り", 255, 255, 255};
    if (affinity < 700) return {"友好", 155, 255, 205};
    if (affinity < 850) return {"好意", 205, 225, 125};
    return {"信頼", 105, 125, 245};
}

void draw_relation_word(int affinity, int y, int x) {
    const RelationWord w = relation_word(affinity);
    draw_text(x, y, w.text, w.r, w.g, w.b, g_font_main);
}

void draw_profile_panel(int character) {
    if (!is_character_id(character)) return;
    const CharacterRecord& c = g_characters[character];
    // The slots have to be filled before the greeting is drawn at the end of the panel. They are
    // global and keep this character's values after the panel returns.
    copy_text_bounded(g_text_slot_m, TEXT_SLOT_BYTES, g_character_names[character], NAME_BYTES);
    make_address_form(character, g_player);
    copy_text_bounded(g_text_slot_w, TEXT_SLOT_BYTES, g_art_names[character][0], ART_NAME_BYTES);

    draw_window(-1, 5, 5, 220, 125);
    white(15, 15, "Name");
    const ShownText name = character_name(character);
    // Green marks anyone who is not of the person kind. Blue marks persons with ids from 2 up to
    // the first generated one, and imported persons. The remaining persons are white, among them
    // id 1 unless it is imported.
    if (c.kind != CHARACTER_KIND_PERSON)
        draw_text(60, 15, name.text, 107, 214, 174, g_font_main);
    else if ((character >= 2 && character < FIRST_GENERATED_CHARACTER) ||
             is_imported_character(character) == 1)
        draw_text(60, 15, name.text, 111, 139, 245, g_font_main);
    else
        white(60, 15, name.text);
    if (g_developer_switches[DEBUG_KEYS_SWITCH] != 0) white_number(175, 15, character);

    white(15, 30, "Age");
    if (character_age(c) == 999)
        white(60, 30, "???");
    else
        white_number(60, 30, character_age(c));
    white(105, 30, "Gender");
    const int sex = character_sex(c);
    if (sex == 0) white(160, 30, "男");
    if (sex == 1) white(160, 30, "女");
    if (sex == 2) white(160, 30, "？？");

    white(15, 50, "Relations");
    // Nobody has a relation to show with themselves, and neither has a character of another kind.
    // The check of g_player also guards the lookup below, where the player is the row and the
    // shown character the column.
    if (character == g_player || c.kind != CHARACTER_KIND_PERSON || !is_character_id(g_player))
        white(160, 50, "－－");
    else
        draw_relation_word(relation_affinity(g_relations[g_player][character]), 50, 160);

    // Portrait: a subtractive shadow one pixel right of and below the figure, then the figure.
    const int frame =
        g_character_stats[character].current_hp < 1 ? SPRITE_FRAME_RESTING : SPRITE_FRAME_STANDING_DOWN;
    const int graph = g_character_sprites[character][frame];
    // A frame without a picture holds 0, as build_character_sprites leaves it when loading fails.
    // The panel does not build sprites itself, so such a character simply has no portrait.
    if (graph > 0) {
        // The scale packs two percentages into one int, the width in the millions and the height
        // in the thousands: 100120000 draws at 1.0 by 1.2.
        const double sx = millions_part(c.portrait_scale) / 100.0;
        const double sy = thousands_group(c.portrait_scale) / 100.0;
        const int half = SPRITE_FRAME_SIZE / 2;
        // The blend mode is global in DxLib and stays until it is changed. Without the reset
        // between the two draws the figure itself, and whatever is drawn afterwards, would be
        // subtracted too.
        SetDrawBlendMode(DX_BLENDMODE_SUB, 105);
        DrawRotaGraph3(35, 90, half, half, sx, sy, 0.0, graph, 1, 0);
        SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
        DrawRotaGraph3(34, 89, half, half, sx, sy, 0.0, graph, 1, 0);
    }

    // Greeting: line 0 in the small font, lower when it fills two lines.
    const ShownText line = bounded(g_character_lines[character][0], CHARACTER_LINE_BYTES);
    // strlen counts bytes, so a multi-byte character counts more than once. From 30 bytes on the
    // text moves down by 7 pixels.
    const int y = std::strlen(line.text) >= 30 ? 130 : 123;
    draw_text_box(15, y, 45, line.text, 30, 30, 30, g_font_small,
                  11 + millions_part(g_line_faces[character][0]), 6);
}

void draw_physical_panel(int character) {
    if (!is_character_id(character)) return;
    const CharacterRecord& c = g_characters[character];
    const CharacterStatsRecord& s = g_character_stats[character];
    draw_window(-1, 5, 135, 220, 140);
    heading(5, 135, 220, "Physical");
    white(15, 165, "Lv");
    white_number(35, 165, c.level);
    white(140, 165, "Next");
    // Experience still missing for the next level, whose threshold grows by 200 with each level:
    // level 10 needs 4500, so 1200 experience shows 3300.
    white_number(180, 165, c.level * 200 + 2500 - g_character_growth[character].experience);
    struct Cell {
        const char* label;
        int lx, ly, value, vx;
    };
    // The table is rebuilt on each call because it holds this character's values, unlike the
    // constant table of the ability panel. Hp, Mp, St and Ap show the maxima, not what is left.
    // Label and value share the height ly and differ only in x.
    const Cell cells[] = {
        {"Hp", 15, 185, s.max_hp, 50},  {"Mp", 95, 185, s.max_mp, 130},       {"St", 15, 200, s.max_st, 50},
        {"Ap", 95, 200, s.max_ap, 130}, {"Str", 15, 220, s.str, 50},          {"Vit", 85, 220, s.vit, 120},
        {"Dex", 155, 220, s.dex, 190},  {"Agi", 15, 235, s.agi, 50},          {"Mag", 85, 235, s.mag, 120},
        {"Cha", 155, 235, s.cha, 190},  {"Int", 15, 250, s.intelligence, 50}, {"Com", 85, 250, s.com, 120},
    };
    for (const Cell& cell : cells) {
        white(cell.lx, cell.ly, cell.label);
        white_number(cell.vx, cell.ly, cell.value);
    }
    white(155, 250, "Elm");
    draw_element_name(c.element, 190, 250);
}

void draw_element_panel(int character, int x, int y) {
    if (!is_character_row(character)) return;
    draw_window(-1, x, y, 220, 85);
    heading(x, y, 220, "Element");
    for (int k = ELEMENT_FIRE; k <= ELEMENT_DARK; ++k) {
        // The element values are read by position, int 17 + k of the stats record, so moving
        // fields in that record would change what is shown here. One int holds both numbers:
        // 12008000 prints as 12 / 8.
        const int value = g_character_stats[character][17 + k];
        // Two elements share a row, odd k on the left and even k on the right: 3 and 4 both land
        // at y + 45, the second one 105 further right.
        const int row_y = y + 30 + (k - 1) / 2 * 15;
        const int col = (k % 2 == 1) ? 0 : 105;
        draw_element_name(k, x + 10 + col, row_y);
        white_number(x + 50 + col, row_y, millions_part(value));
        white(x + 73 + col, row_y, "/");
        white_number(x + 80 + col, row_y, thousands_group(value));
    }
}

void draw_ability_panel(int y, int character, int x) {
    if (!is_character_row(character)) return;
    draw_window(-1, x, y, 220, 205);
    heading(x, y, 220, "Ability");
    struct Row {
        int dy;
        int skills[3];  // 0: no entry
    };
    // Heights below the window's top. Steps of 15 keep a group of skills together and steps of 20
    // open a gap between groups. A skill constant indexes both the name table and the growth
    // record, so the two have to keep the same numbering.
    static constexpr Row ROWS[] = {
        {30, {SKILL_SWORD, SKILL_SHORT_SWORD, SKILL_GREAT_SWORD}},
        {45, {SKILL_SPEAR, SKILL_AXE, SKILL_STAFF}},
        {60, {SKILL_BOW, SKILL_GUN, SKILL_MARTIAL_ARTS}},
        {80, {SKILL_FIRE, SKILL_WATER, SKILL_WIND}},
        {95, {SKILL_EARTH, SKILL_LIGHT, SKILL_DARK}},
        {115, {SKILL_EVASION, SKILL_DEFENCE, 0}},
        {135, {SKILL_SMITHING, SKILL_MAGIC, 0}},
        {150, {SKILL_MEDICINE, SKILL_COOKING, 0}},
        {165, {SKILL_THIEVERY, SKILL_NEGOTIATION, 0}},
        {180, {SKILL_GATHERING, SKILL_MINING, 0}},
    };
    for (const Row& row : ROWS) {
        for (int col = 0; col < 3; ++col) {
            const int skill = row.skills[col];
            if (skill == 0) continue;
            white(x + 10 + 70 * col, y + row.dy, bounded(g_skill_names[skill], VOCABULARY_NAME_BYTES).text);
            // Skills are stored in hundredths of a level and the division drops the rest: 1250
            // shows 12.
            white_number(x + 45 + 70 * col, y + row.dy, g_character_growth[character][skill] / 100);
        }
    }
}

void draw_force_panel(int character) {
    if (!is_character_id(character)) return;
    CharacterRecord& c = g_characters[character];
    // Members share their leader's whereabouts: keep the member's record in step.
    const int leader = c.party;
    // c.party is the leader's id and also the row of g_parties, whose member slot 0 supplies the
    // location. A character who is their own leader or stands in slot 0 keeps their location, and
    // so does one whose leader or slot 0 is not a valid id. This write is why the record is taken
    // by non-const reference.
    if (is_character_id(leader) && leader != character) {
        const int head = g_parties[leader].members[0];
        if (is_character_id(head) && head != character) c.location = g_characters[head].location;
    }
    draw_window(-1, 610, 45, 220, 115);
    white(620, 55, "Force");
    const int ruler = get_force_ruler(character);
    if (is_character_id(ruler)) white(685, 55, bounded(g_force_names[ruler], NAME_BYTES).text);
    white(620, 70, "Superior");
    white(685, 70, character_name(character_master(c)).text);
    // The second line appears only for a direct superior above 0. The master's line above is
    // always printed, but character_name makes it blank for an id out of range.
    if (character_direct_superior(c) > 0) white(685, 85, character_name(character_direct_superior(c)).text);
    white(620, 100, "Rank");
    const int rank = character_rank(c);
    // A rank outside the name table, like a job further down, leaves its field blank instead of
    // reading past the table.
    if (rank >= 0 && rank < RANK_NAME_ROWS)
        white(675, 100, bounded(g_rank_names[rank], VOCABULARY_NAME_BYTES).text);
    white(725, 100, "Job");
    const int job = character_job(c);
    if (job >= 0 && job < JOB_NAME_ROWS)
        white(770, 100, bounded(g_job_names[job], VOCABULARY_NAME_BYTES).text);
    white(620, 120, "Achiev");
    white_number(675, 120, character_achiev(c));
    white(725, 120, "Infl");
    white_number(770, 120, character_infl(c));
    white(620, 135, "Fame");
    white_number(675, 135, character_fame(c));
    white(725, 135, "Evil");
    white_number(770, 135, character_evil(c));
}

int draw_trait_slots(int y, int character, int x, int* cursor, int passive) {
    if (!is_character_row(character)) return 0;
    draw_window(-1, x, y, 170, 225);
    const char* headings[3] = {"Battle", "Politics", "Extra"};
    for (int h = 0; h < 3; ++h) {
        draw_tinted_bar(-1, -1, BLEND_KIND_ADD, x + 5, y + 8 + 70 * h, 160, HEADING_HEIGHT);
        white(x + 10, y + 10 + 70 * h, headings[h]);
    }
    int result = 0;
    for (int i = 0; i < SHEET_TRAIT_SLOTS; ++i) {
        // Each group of three starts 25 lower than plain rows would, which makes room for its
        // heading. Slot 3 lands at y + 100 under the heading at y + 80, and slot 6 at y + 170
        // under the one at y + 150.
        const int ey = y + 30 + 15 * i + (i >= 3 ? 25 : 0) + (i >= 6 ? 25 : 0);
        // Slots are not record positions: slot 3 shows int 6 of the trait record, by
        // SHEET_TRAIT_INTS. A trait number outside the table gives an empty name, yet the entry
        // can still be hovered and returned.
        const int trait = g_traits[character][SHEET_TRAIT_INTS[i]];
        const ShownText name = (trait >= 0 && trait < TRAIT_TYPE_ROWS)
                                   ? bounded(g_trait_names[trait], MASTER_NAME_BYTES)
                                   : ShownText{};
        bool boxed = false;
        // A passive panel leaves the cursor alone, boxes nothing and returns 0. Otherwise a moving
        // pointer boxes only the entry it is on, and the cursor's own box shows only while
        // g_mouse_idle is 1. A null cursor is allowed: hovering still boxes the entry and returns
        // its id.
        if (passive == 0) {
            if (g_mouse_idle == 0 && pointer_in(x + 15, x + 159, ey, ey + 13)) {
                if (cursor != nullptr) *cursor = i;
                result = SHEET_HOVER_TRAIT + i;
                boxed = true;
            } else if (cursor != nullptr && *cursor == i && g_mouse_idle == 1) {
                boxed = true;
            }
        }
        draw_entry(x + 15, ey, 145, name.text, boxed);
    }
    return result;
}

int draw_arts_panel(int y, int character, int x, int* cursor, int passive) {
    if (!is_character_row(character)) return 0;
    draw_window(-1, x, y, 170, 165);
    heading(x, y, 170, "Arts");
    int result = 0;
    for (int k = 0; k < SHEET_ART_SLOTS; ++k) {
        const int ey = y + 30 + 15 * k;
        bool boxed = false;
        if (passive == 0) {
            if (g_mouse_idle == 0 && pointer_in(x + 15, x + 159, ey, ey + 13)) {
                if (cursor != nullptr) *cursor = SHEET_CURSOR_FIRST_ART + k;
                result = SHEET_HOVER_ART + k;
            }
            // Tested after the hover has moved the cursor, so the entry under the pointer gets its
            // box in the same frame. Unlike in the trait slots, the box stays on the cursor when
            // the pointer leaves, and with a null cursor no entry is boxed although the hover id
            // is still returned.
            boxed = cursor != nullptr && *cursor == SHEET_CURSOR_FIRST_ART + k;
        }
        draw_entry(x + 15, ey, 145, bounded(g_art_names[character][k], ART_NAME_BYTES).text, boxed);
    }
    return result;
}

// Here x comes before character, while the trait and arts panels take character before x. All
// three are ints, so the compiler accepts a swapped call without complaint.
int draw_equipment_panel(int y, int x, int character, int* cursor, int passive) {
    if (!is_character_row(character)) return 0;
    static const char* const LETTERS[SHEET_EQUIPMENT_SLOTS] = {"R", "L", "B", "A", "A", "A", "E", "E", "E"};
    draw_window(-1, x, y, 205, 260);
    heading(x, y, 205, "Equipment");
    int result = 0;
    for (int k = 0; k < SHEET_EQUIPMENT_SLOTS; ++k) {
        const int ey = y + 32 + 24 * k;
        // An equipment value outside the item table is shown as item row 0, with that row's icon
        // and name, and the entry stays hoverable.
        const int item = item_row_of(g_characters[character].equipment[k]);
        white(x + 15, ey, LETTERS[k]);
        draw_item_icon(item, x + 29, ey - 2, 65);
        bool boxed = false;
        if (passive == 0) {
            if (g_mouse_idle == 0 && pointer_in(x + 50, x + 194, ey, ey + 23)) {
                if (cursor != nullptr) *cursor = SHEET_CURSOR_FIRST_EQUIPMENT + k;
                result = SHEET_HOVER_EQUIPMENT + k;
            }
            boxed = cursor != nullptr && *cursor == SHEET_CURSOR_FIRST_EQUIPMENT + k;
        }
        draw_entry(x + 50, ey, 145, bounded(g_item_names[item], ITEM_NAME_BYTES).text, boxed);
    }
    return result;
}

void draw_gold_panel(int character) {
    if (!is_character_id(character)) return;
    draw_window(-1, 610, 5, 110, 35);
    white(620, 15, "Gold");
    white_number(660, 15, g_characters[character].gold);
}

// The buffer must hold 256 bytes, the limit passed to each append. concat_string takes the piece
// to add, then the destination, then the text it follows. An area uses its own name, an interior
// its parent's name, a colon and its own, and a map number out of range leaves the name empty, so
// the text then starts with the colon.
void format_place_text(int code, char* out) {
    out[0] = '\0';
    int map = 0, kind = 0, cell = 0;
    decode_location(code, map, kind, cell);
    char name[256] = "";
    if (kind == MAP_KIND_WORLD) {
        concat_string("フィールド", name, "", 256);
    } else if (kind == MAP_KIND_AREA) {
        if (map >= 1 && map < AREA_PLACE_ROWS)
            copy_text_bounded(name, 256, g_place_names[map], PLACE_NAME_BYTES);
    } else if (map >= 1 && map < INTERIOR_ROWS) {
        // An interior without a valid parent place is shown by its own name alone.
        const int parent = g_interiors[map].parent;
        if (parent > 0 && parent < AREA_PLACE_ROWS) {
            copy_text_bounded(name, 256, g_place_names[parent], PLACE_NAME_BYTES);
            concat_string(":", name, name, 256);
        }
        concat_string(bounded(g_interior_names[map], PLACE_NAME_BYTES).text, name, name, 256);
    }
    // The cell number counts along the rows of the map: with a width of 100, cell 205 is column 5,
    // row 2 and prints as 5/2. A width of 0 gives 0/0 instead of a division by zero.
    const int width = map_width(kind);
    const int column = width > 0 ? cell % width : 0;
    const int row = width > 0 ? cell / width : 0;
    concat_string(":", out, name, 256);
    append_number(column, out, out, 256);
    concat_string("/", out, out, 256);
    append_number(row, out, out, 256);
}

void draw_location_panel(int character) {
    if (!is_character_id(character)) return;
    const CharacterRecord& c = g_characters[character];
    draw_window(-1, 610, 165, 240, 95);
    char text[256];
    white(620, 175, "Location");
    format_place_text(c.location, text);
    white(690, 177, text);
    white(620, 195, "Home");
    format_location_name(c.home, text, g_developer_switches[DEBUG_KEYS_SWITCH] != 0 ? 0 : 1, 256);
    white(690, 197, text);

    const int bed = g_character_stats[character].bed;
    white(620, 215, "Bed");
    // Bed and chest are rows of g_map_objects and their place is that object's location. Row 0 and
    // numbers outside the table count as having none.
    if (bed >= 1 && bed < MAP_OBJECT_ROWS) {
        format_place_text(g_map_objects[bed].location, text);
        white(690, 217, text);
    } else {
        white(690, 217, "無し");
    }
    const int chest = g_character_items[character].chest_object;
    white(620, 235, "Chest");
    if (chest >= 1 && chest < MAP_OBJECT_ROWS) {
        format_place_text(g_map_objects[chest].location, text);
        white(690, 237, text);
    } else {
        white(690, 237, "無し");
    }
}

void draw_followers_panel(int character, int x, int y) {
    if (!is_character_id(character)) return;
    const FollowerListRecord& f = g_followers[character];
    // The stored count is clamped to the slots of the list, because it sets both the window height
    // and how many entries of f.units are read.
    int n = f.count;
    if (n < 0) n = 0;
    if (n > FOLLOWER_SLOTS) n = FOLLOWER_SLOTS;
    const bool marching = character_march_kind(g_characters[character]) == 1;
    // 15 per soldier, 40 for heading and margins, and 20 for the supply line while marching: four
    // soldiers on the march make 120.
    draw_window(-1, x, y, 320, 15 * n + 40 + (marching ? 20 : 0));
    draw_tinted_bar(-1, -1, BLEND_KIND_ADD, x + 5, y + 8, 310, HEADING_HEIGHT);
    white(x + 15, y + 10, "Common");
    white_number(x + 90, y + 10, n);
    white(x + 105, y + 10, "/");
    white_number(x + 115, y + 10, n);
    white(x + 145, y + 10, "LV");
    white(x + 185, y + 10, "HP");
    white(x + 230, y + 10, "MP");
    white(x + 275, y + 10, "ST");
    if (marching) {
        const int food = item_row_of(g_character_items[character].food_stock);
        const int medicine = item_row_of(g_character_items[character].medical_stock);
        white(x + 15, y + 15 * n + 35, "Food");
        white_number(x + 65, y + 15 * n + 35, millions_part(g_items[food].durability));
        white(x + 115, y + 15 * n + 35, "Medi");
        white_number(x + 165, y + 15 * n + 35, millions_part(g_items[medicine].durability));
    }
    for (int i = 0; i < n; ++i) {
        const int ry = y + 30 + 15 * i;
        const int unit = f.units[i];
        const SoldierUnitRecord* u =
            (unit >= 1 && unit < SOLDIER_UNIT_ROWS) ? &g_soldier_units[unit] : nullptr;
        // The unit type is what stands above the last four digits of type_owner: 30125 is type 3.
        // A missing unit, or a type outside the name table, takes the name of type 0.
        int type = u != nullptr ? u->type_owner / 10000 : 0;
        if (type < 0 || type >= UNIT_TYPE_ROWS) type = 0;
        white(x + 20, ry, bounded(g_unit_type_names[type], UNIT_TYPE_NAME_BYTES).text);
        // A unit number out of range keeps its row, with dashes under the four value columns, so
        // the rows still match the count in the heading.
        if (u == nullptr) {
            for (int dx : {145, 180, 225, 270}) white(x + dx, ry, "---");
            continue;
        }
        // One int holds four values: the level in the last two digits, then St, Mp and Hp, each
        // stored as half its percentage. 50403012 shows level 12, Hp 100%, Mp 80% and St 60%.
        white_number(x + 145, ry, u->condition % 100);
        white_number(x + 180, ry, millions_part(u->condition) * 2);
        white(x + 205, ry, "%");
        white_number(x + 225, ry, ten_thousands_pair(u->condition) * 2);
        white(x + 250, ry, "%");
        white_number(x + 270, ry, hundreds_pair(u->condition) * 2);
        white(x + 295, ry, "%");
    }
}

// Picks a base percentage from the job group and the item kind, then doubles it if the type would
// improve on something already worn. Invalid ids, jobs outside the three groups and kinds not
// listed give 0.
int get_item_interest(int item_type, int character) {
    if (!is_character_id(character) || item_type < 1 || item_type >= ITEM_TYPE_ROWS) return 0;
    const CharacterRecord& c = g_characters[character];
    const ItemTypeRecord& type = g_item_types[item_type];
    const int kind = type.kind;
    const int job = character_job(c);
    int group;  // 0 commoners, 1 adventurers, 2 shops, lords, officers, soldiers
    if (job == JOB_COMMONER || job == JOB_INN || job == JOB_GUILD_MEMBER)
        group = 0;
    else if (job == JOB_ADVENTURER || job == JOB_TRAINER)
        group = 1;
    else if ((job >= JOB_ARMS_SMITH && job <= JOB_GENERAL_STORE) || (job >= JOB_LORD && job <= JOB_SOLDIER))
        group = 2;
    else
        return 0;
    int result = 0;
    if (kind >= 1 && kind <= ITEM_KIND_SHIELD) {
        static constexpr int WEAPONS[3] = {25, 150, 100};
        result = WEAPONS[group];
    } else if (kind == ITEM_KIND_ARMOUR) {
        // For commoners armour depends on the recipe: 25 when it has a material class, 75 when it
        // has none.
        result = group == 0 ? (g_recipes[item_type].material_class != 0 ? 25 : 75) : (group == 1 ? 150 : 100);
    } else if (kind == ITEM_KIND_ACCESSORY) {
        result = group == 1 ? 150 : 100;
    } else if (kind == ITEM_KIND_OTHER) {
        result = group == 2 ? 200 : 50;
    } else if (kind == ITEM_KIND_FOOD) {
        result = group == 1 ? 200 : 150;
    } else if (kind == ITEM_KIND_CONSUMABLE) {
        result = 150;
    }
    // Only the first six equipment slots are compared, by kind and value. Empty slots do not count
    // as worse, and the first match returns, so the doubling happens once: a weapon for an
    // adventurer goes from 150 to 300, however many worse ones are worn.
    if (kind >= 1 && kind <= ITEM_KIND_ACCESSORY) {
        // A worse item of the same kind already worn doubles the interest.
        for (int k = 0; k < 6; ++k) {
            const int item = c.equipment[k];
            if (item < 1 || item >= ITEM_ROWS) continue;
            if (g_items[item].kind == kind && g_items[item].value < type.value) return result * 2;
        }
    }
    return result;
}
