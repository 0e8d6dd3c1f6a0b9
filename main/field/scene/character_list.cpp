/*
 * Shows characters in a scrolling table with switchable column sets and sorts it by column.
 * show_character_info_list gathers the rows itself, while show_character_list works on rows from
 * its caller; both hand a CharacterTable to the shared list code, which calls back for headers,
 * colours, cells and sorting. The column codes given out by headers come back through sort into
 * sort_character_list, where character_key turns each code into a number, so a new column needs
 * its code in both places. ListState carries the column set, the sort direction and the subject
 * whose relations the second column set shows.
 */
#include "field/scene/character_list.h"

#include <cstdio>

#include "characters/character_sheet.h"
#include "characters/relations.h"
#include "characters/sheet_panels.h"
#include "field/model/forces.h"
#include "field/model/place_hierarchy.h"
#include "field/scene/list_common.h"
#include "shell/draw.h"
#include "shell/frame.h"
#include "shell/input.h"
#include "shell/run_state.h"
#include "shell/vocabulary.h"
#include "shell/window_frames.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/location_code.h"
#include "state/master.h"
#include "state/talk.h"

namespace {

using list_common::TableHeader;

// ---------------------------------------------------------------- table lookups
// Stored numbers used as indexes are checked against their tables: outside them the
// column shows nothing and sorts as 0.

const CharacterRecord* character_row(int id) { return is_character_id(id) ? &g_characters[id] : nullptr; }

list_common::Name character_name(int id) {
    return list_common::bounded_name(is_character_id(id) ? g_character_names[id] : "");
}
list_common::Name force_name(int ruler) {
    return list_common::bounded_name(is_character_id(ruler) ? g_force_names[ruler] : "");
}
const char* table_name(const char (*table)[VOCABULARY_NAME_BYTES], int rows, int index) {
    return index >= 0 && index < rows ? table[index] : "";
}

// If either id lies outside the table, the result is a neutral cell with zero in its other two
// parts, so callers can unpack it without a test of their own.
int relation_cell(int subject, int id) {
    if (!is_character_row(subject) || !is_character_row(id))
        return make_relation_cell(AFFINITY_NEUTRAL, 0, 0);
    return g_relations[subject][id];
}

// The Mission column draws the task's title but sorts by this kind, so tasks of the same kind tie
// even when their titles differ. No task, or a row outside the table, gives 0.
int task_kind(const CharacterRecord& c) {
    return c.task >= 1 && c.task < TASK_ROWS ? millions_part(g_tasks[c.task].code) : 0;
}

// Puts the interiors of a place directly after the place itself: area map 5 gives (5 + 10) *
// 100000 = 1500000, and interior 42 standing in place 5 gives 1500042. Interior rows stay far
// below 100000, so they do not run into the next place's block. The cell is dropped for both
// kinds, so characters on the same map tie; world locations sort by their raw code.
int location_key(int location) {
    int map = 0, kind = 0, cell = 0;
    decode_location(location, map, kind, cell);
    if (kind == MAP_KIND_WORLD) return location;
    if (kind == MAP_KIND_AREA) return (map + 10) * 100000;
    return (get_location_place(location) + 10) * 100000 + map;
}

// The trait slots each skill column set shows: ints 0..3, 6..8 and 11..13 of g_traits.
struct TraitSlots {
    int first, count;
};
// Indexed by column set minus 3 when drawing and by column code minus 61 when sorting, so the
// order must match sets 3..5 and codes 61..63 alike.
constexpr TraitSlots TRAIT_COLUMNS[3] = {{0, 4}, {6, 3}, {11, 3}};

// Slots holding 0 or less do not count. Neither id nor set is tested here; the sort checks the id
// before it asks for a key.
int shown_trait_count(int id, int set) {
    int n = 0;
    const TraitSlots slots = TRAIT_COLUMNS[set];
    for (int i = 0; i < slots.count; ++i)
        if (g_traits[id][slots.first + i] > 0) ++n;
    return n;
}

// Location text: "フィールド:x/y", "<place>:x/y", or "<parent place>:<interior>:x/y".
void location_text(int location, char* out, int size) {
    // In each form x is the remainder and y the quotient of the cell by the width of that map
    // kind: a cell of 3 * width + 7 reads "7/3". The width has to be the one of the decoded kind,
    // or both numbers come out wrong.
    int map = 0, kind = 0, cell = 0;
    decode_location(location, map, kind, cell);
    if (kind == MAP_KIND_WORLD) {
        std::snprintf(out, size, "フィールド:%d/%d", cell % WORLD_MAP_WIDTH, cell / WORLD_MAP_WIDTH);
        return;
    }
    // A map row outside the table leaves the name empty but still prints the coordinates.
    if (kind == MAP_KIND_AREA) {
        const list_common::Name place =
            list_common::bounded_name(is_area_place_row(map) ? g_place_names[map] : "");
        std::snprintf(out, size, "%s:%d/%d", place.text, cell % AREA_MAP_WIDTH, cell / AREA_MAP_WIDTH);
        return;
    }
    // An interior outside the table gets parent 0, which leads to the shorter form below without a
    // place name.
    const int parent = is_interior_row(map) ? g_interiors[map].parent : 0;
    const list_common::Name interior =
        list_common::bounded_name(is_interior_row(map) ? g_interior_names[map] : "");
    if (parent > 0 && is_area_place_row(parent)) {
        const list_common::Name place = list_common::bounded_name(g_place_names[parent]);
        std::snprintf(out, size, "%s:%s:%d/%d", place.text, interior.text, cell % INTERIOR_MAP_WIDTH,
                      cell / INTERIOR_MAP_WIDTH);
    } else {
        std::snprintf(out, size, "%s:%d/%d", interior.text, cell % INTERIOR_MAP_WIDTH,
                      cell / INTERIOR_MAP_WIDTH);
    }
}

// ---------------------------------------------------------------- the screen

constexpr int STAT_SHOWN[12] = {0, 2, 4, 13, 6, 7, 8, 9, 10, 11, 14, 15};   // "Hp" .. "Com" show
// Runs parallel to STAT_SHOWN and to the headers "Hp" .. "Com", entry i belonging to column code
// 42 + i. Only the first three differ: the Hp column draws int 0 but sorts by int 1, so its
// visible numbers need not appear in order.
constexpr int STAT_SORTED[12] = {1, 3, 5, 13, 6, 7, 8, 9, 10, 11, 14, 15};  // and sort by

// Keeps no data of its own beyond the last column set; what changes while the table is open lives
// in ListState, which is why the hooks can be const.
class CharacterTable : public list_common::TableScreen {
  public:
    CharacterTable() { last_column_set = CHARACTER_LIST_LAST_COLUMN_SET; }

    // Each header gives its text, x position and sort code. draw_row places its cells with its own
    // x values, so moving a header means moving the matching cell there too.
    std::vector<TableHeader> headers(int set) const override {
        std::vector<TableHeader> h{{"Name", 25, 1, false}};
        switch (set) {
            case 0:
                h.insert(h.end(), {{"Force", 155, 2, false},
                                   {"Party", 285, 3, false},
                                   {"Mission", 415, 4, false},
                                   {"Location", 555, 5, false}});
                break;
            case 1:
                h.insert(h.end(), {{"Rank", 155, 21, false},
                                   {"Master1", 255, 22, false},
                                   {"Master2", 385, 23, false},
                                   {"Uniq", 510, 24, false},
                                   {"Comon", 550, 25, false},
                                   {"Achiev", 595, 26, false},
                                   {"FS", 670, 27, false},
                                   {"RT", 710, 28, false},
                                   {"Kin", 750, 29, false}});
                break;
            case 2: {
                static const char* const NAMES[13] = {"Lv",  "Hp",  "Mp",  "St",  "Ap",  "Str", "Vit",
                                                      "Dex", "Agi", "Mag", "cha", "Int", "Com"};
                // Lv takes code 41 at x 155, Hp code 42 at 205, and so on to Com with code 53 at
                // 755.
                for (int i = 0; i < 13; ++i) h.push_back({NAMES[i], 155 + 50 * i, 41 + i, false});
                break;
            }
            case 3: h.push_back({"BattleSkil", 155, 61, false}); break;
            case 4: h.push_back({"PoliticsSkil", 155, 62, false}); break;
            case 5: h.push_back({"ExtraSkil", 155, 63, false}); break;
            default: break;
        }
        return h;
    }

    // A nonzero disabled value tints the box red, but only the value 1 also greys the text, and it
    // does so even on the highlighted row.
    void row_colours(const ListEntry& e, bool highlighted, int box[3], int text[3]) const override {
        const int b = e.disabled != 0 ? 105 : 255;
        box[0] = e.disabled != 0 ? 205 : 255, box[1] = b, box[2] = b;
        int t = highlighted ? 55 : 255;
        if (e.disabled == 1) t = 155;
        text[0] = text[1] = text[2] = t;
    }

    void draw_row(const ListEntry& e, int y, const int c[3], const ListState& state) const override {
        const CharacterRecord* row = character_row(e.id);
        if (row == nullptr) return;
        const int id = e.id;
        const CharacterRecord& ch = *row;
        // A party is indexed by its leader's id, so a character whose party is their own id leads
        // it. A leader with nobody else in the party gets no mark.
        if (ch.party == id && g_parties[id].count >= 2)
            draw_text(20, y, "PL", 155, 155, 255, g_font_small);
        else if (ch.party > 0 && ch.party != id)
            draw_text(20, y, "PM", 155, 155, 255, g_font_small);
        draw_text(30, y, character_name(id).text, c[0], c[1], c[2], g_font_main);
        // A negative font stands for g_font_main; the cells in the small font pass dy 2 to sit
        // slightly lower in the row.
        auto text = [&](int x, const char* s, int font = -1, int dy = 0) {
            draw_text(x, y + dy, s, c[0], c[1], c[2], font < 0 ? g_font_main : font);
        };
        auto number = [&](int x, int n) { draw_number_at(n, x, y, c[0], c[1], c[2], g_font_main); };

        switch (state.column_set) {
            case 0: {
                text(160, force_name(get_force_ruler(id)).text);
                text(290, character_name(ch.party).text);
                if (ch.task >= 1 && ch.task < TASK_ROWS)
                    text(420, list_common::bounded_name(g_task_titles[ch.task]).text, g_font_small, 2);
                char where[160];
                location_text(ch.location, where, sizeof where);
                text(560, where, g_font_small, 2);
                break;
            }
            case 1: {
                char rank[80];
                std::snprintf(
                    rank, sizeof rank, "%s:%s",
                    list_common::bounded_name(table_name(g_rank_names, RANK_NAME_ROWS, character_rank(ch)))
                        .text,
                    list_common::bounded_name(table_name(g_job_names, JOB_NAME_ROWS, character_job(ch)))
                        .text);
                text(160, rank);
                text(260, character_name(character_master(ch)).text);
                text(390, character_name(character_direct_superior(ch)).text);
                number(515, millions_part(g_character_stats[id].post_counts));
                number(555, g_followers[id].count);
                number(600, character_achiev(ch));
                // The relation is read from the subject's row towards the listed character. On the
                // subject's own row dashes replace the affinity word, while the state and kin
                // columns are still drawn.
                const int cell = relation_cell(state.subject, id);
                if (id == state.subject)
                    text(670, "－－");
                else
                    draw_relation_word(relation_affinity(cell), y, 670);
                // States other than 0, 1 and 2 leave the column blank.
                const int faction = relation_state(cell);
                if (faction == 0) text(715, "無");
                if (faction == 1) text(715, "同盟");
                if (faction == 2) text(715, "交戦");
                text(755, relation_kin(cell) > 0 ? "有" : "無");
                break;
            }
            case 2: {
                number(160, ch.level);
                // Starts at 205 because the level, which is not part of g_character_stats here,
                // fills the first column at 160.
                for (int i = 0; i < 12; ++i) number(205 + 50 * i, g_character_stats[id][STAT_SHOWN[i]]);
                break;
            }
            case 3:
            case 4:
            case 5: {
                const TraitSlots slots = TRAIT_COLUMNS[state.column_set - 3];
                for (int i = 0; i < slots.count; ++i) {
                    // The number is tested before it indexes the name table; one outside it leaves
                    // its 110-pixel column blank and the later traits keep their positions.
                    const int trait = g_traits[id][slots.first + i];
                    if (trait >= 0 && trait < TRAIT_TYPE_ROWS)
                        text(160 + 110 * i, list_common::bounded_name(g_trait_names[trait]).text,
                             g_font_small, 2);
                }
                break;
            }
            default: break;
        }
    }

    void sort(ListEntry* entries, ListState& state, int code) const override {
        sort_character_list(entries, state, code);
    }

    int choose(const ListEntry& e) const override {
        if (e.disabled != 0) return 0;
        if (e.id > CHARACTER_LAST) return 0;
        return 1;
    }
};

// The sort key of one character for a column code; false when the code has no key.
bool character_key(int code, int id, int subject, bool descending, long long& key) {
    // The tables are indexed with id unchecked, so the caller must have passed it through
    // is_character_id first.
    const CharacterRecord& c = g_characters[id];
    switch (code) {
        case 2: key = get_force_ruler(id); return true;
        case 3: key = c.party; return true;
        case 4: key = task_kind(c); return true;
        case 5: key = location_key(c.location); return true;
        // Rank decides and job breaks ties, as long as job stays below 10000: rank 3 with job 12
        // gives 30012.
        case 21: key = static_cast<long long>(character_rank(c)) * 10000 + character_job(c); return true;
        case 22: key = character_master(c); return true;
        case 23: key = character_direct_superior(c); return true;
        // Keeps two digits below the millions that the column shows: 3050000 is drawn as 3 but
        // sorts as 305, ahead of 3010000 (301) when descending.
        case 24: key = g_character_stats[id].post_counts / 10000; return true;
        case 25: key = g_followers[id].count; return true;
        case 26: key = character_achiev(c); return true;
        case 27: {
            int affinity = AFFINITY_NEUTRAL;
            // Affinity counts only between two persons; with an invalid subject or another kind of
            // character the row is treated as never met. The key for that case depends on the
            // direction, so the direction must be settled before keys are gathered.
            if (subject != 0 && is_character_id(subject) &&
                g_characters[subject].kind == CHARACTER_KIND_PERSON && c.kind == CHARACTER_KIND_PERSON)
                affinity = relation_affinity(g_relations[subject][id]);
            // Never met stays last in both directions.
            key = affinity == AFFINITY_NEUTRAL ? (descending ? -1 : 999) : affinity;
            return true;
        }
        case 28: key = relation_state(relation_cell(subject, id)); return true;
        case 29: key = relation_kin(relation_cell(subject, id)); return true;
        case 41: key = c.level; return true;
        case 61:
        case 62:
        case 63: key = shown_trait_count(id, code - 61); return true;
        default:
            // Code 44, for example, reads STAT_SORTED[2], which is int 5.
            if (code >= 42 && code <= 53) {
                key = g_character_stats[id][STAT_SORTED[code - 42]];
                return true;
            }
            return false;
    }
}

}  // namespace

// Note that y comes before x. The five boxes are 35 high and 40 apart, and both text arrays must
// keep the same order because one index picks from either.
void draw_list_key_help(int y, int x) {
    static const char* const KEYS[5] = {"(Z C)Page", "(Shift)KeyQuick", "(Tab)Type", "(V)Sort",
                                        "(A D)SortMove"};
    static const char* const PAD[5] = {"(LB RB)Page", "(X)KeyQuick", "(LT RT)Type", "(Back)Sort",
                                       "(← →)SortMove"};
    const bool pad = list_common::pad_help();
    for (int k = 0; k < 5; ++k) {
        draw_window(-1, x, y + 40 * k, 135, 35);
        draw_text(x + 10, y + 10 + 40 * k, pad ? PAD[k] : KEYS[k], 255, 255, 255, g_font_main);
    }
}

// Reads and reorders the full CHARACTER_LIST_CAPACITY rows, so entries must be that long and its
// unused rows must be filled in. A column below 1 returns before the direction is touched.
void sort_character_list(ListEntry* entries, ListState& state, int column) {
    if (column < 1) return;
    // Has to come first, since the descending flag below is worked out from state.reversed.
    list_common::update_sort_direction(state, column);
    std::vector<list_common::SortItem> items =
        list_common::gather_sort_items(entries, CHARACTER_LIST_CAPACITY);

    // Ascending columns: the names, force and party; every other column descends first.
    const bool ascending_first = column == 1 || column == 2 || column == 3;
    // Equality flips the column's natural direction when reversed is 1: Force (ascending first)
    // descends only when reversed, while Rank descends when not reversed and ascends when it is.
    const bool descending = ascending_first == (state.reversed == 1);
    bool has_key = true;
    for (list_common::SortItem& item : items) {
        const int id = item.entry.id;
        if (!is_character_id(id)) continue;  // never replaces a candidate, sorts as it stands
        item.eligible = g_characters[id].state > 0;
        if (column == 1) {
            item.name = g_character_names[id];
        } else {
            // Whether a key exists depends on the column code alone, so the first failure holds
            // for all rows and the loop can stop.
            has_key = character_key(column, id, state.subject, descending, item.key);
            if (!has_key) break;
        }
    }
    // Rows skipped above for their id got no name; an empty string gives the name comparison
    // something to read.
    if (column == 1)
        for (list_common::SortItem& item : items)
            if (item.name == nullptr) item.name = "";
    list_common::apply_selection_order(entries, CHARACTER_LIST_CAPACITY, items,
                                       list_common::sort_compare(column == 1, has_key, descending));
}

// The caller owns entries, which must span CHARACTER_LIST_CAPACITY rows because sorting from
// within the table works on that whole length.
int show_character_list(ListState& state, int& cursor, ListEntry* entries) {
    const CharacterTable table;
    return list_common::run_table_screen(table, state, cursor, entries);
}

// Lists the player first, then the persons in state 1..98 towards whom the player's affinity is
// not neutral. Mode 1 keeps those of the player's force, mode 2 those who have the player as
// master or direct superior; other values add no filter.
void show_character_info_list(int mode) {
    // One static buffer serves all calls, so opening this list again from within itself would
    // overwrite the rows in use. It is cleared on entry because rows of a longer earlier list
    // would otherwise remain after the new ones.
    static ListEntry entries[CHARACTER_LIST_CAPACITY];
    for (ListEntry& e : entries) e = ListEntry{0, 0};
    const int player = g_player;
    int n = 0;
    // The player is added without the filters below, and the loop skips that id so it does not
    // appear twice.
    if (is_character_id(player)) entries[n++] = ListEntry{player, 0};
    const int player_ruler = is_character_id(player) ? get_force_ruler(player) : 0;
    // Stops when the buffer is full; characters with higher ids are then left out.
    for (int id = 1; id <= CHARACTER_LAST && n < CHARACTER_LIST_CAPACITY; ++id) {
        if (id == player) continue;
        const CharacterRecord& c = g_characters[id];
        if (c.state < 1 || c.state > 98 || c.kind != CHARACTER_KIND_PERSON) continue;
        if (get_affinity(player, id) == AFFINITY_NEUTRAL) continue;
        if (mode == 1 && get_force_ruler(id) != player_ruler) continue;
        if (mode == 2 && character_master(c) != player && character_direct_superior(c) != player) continue;
        entries[n++] = ListEntry{id, 0};
    }
    ListState state{};
    // The relation columns and sort codes 27..29 are worked out from this subject.
    state.subject = player;
    // Mode 1 opens sorted by rank and job, so the player may no longer be on the first row; the
    // other modes open in id order after the player.
    if (mode == 1) sort_character_list(entries, state, 21);
    const CharacterTable table;
    list_common::browse_table_screen(table, state, entries, is_character_id, show_character_sheet);
}

void open_character_list(int mode) { show_character_info_list(mode); }
