/*
 * Shows forces as a sortable table with one row per ruler, reading the columns from the faction
 * statistics, names and relations while drawing. ForceTable supplies the layout, colours, sorting
 * and choice rules, and the shared table screen in list_common runs the loop and calls them.
 * list_rulers fills the entries, whose disabled mark decides how a row looks and whether it can be
 * chosen. The subject in ListState is the ruler from whose side relations and affinity are read,
 * so it must be set before the table opens.
 */
#include "field/scene/force_list.h"

#include "characters/relations.h"
#include "characters/sheet_panels.h"
#include "field/model/forces.h"
#include "field/scene/list_common.h"
#include "shell/draw.h"
#include "shell/frame.h"
#include "shell/input.h"
#include "shell/run_state.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/government.h"

namespace {

using list_common::TableHeader;

using list_common::force_name;
list_common::Name character_name(int id) {
    return list_common::bounded_name(is_character_id(id) ? g_character_names[id] : "");
}

using list_common::policy_kind;

// The lookup goes from the subject to the listed ruler. An id that is no character row gives 0,
// which the table draws as dashes.
int faction_state(int subject, int ruler) {
    if (!is_character_row(subject) || !is_character_row(ruler)) return 0;
    return relation_state(g_relations[subject][ruler]);
}

void draw_policy(int ruler, int y, const int c[3]) {
    const list_common::PolicyText p = list_common::policy_text(ruler);
    if (p.word == nullptr) return;
    draw_text(510, y, p.word, c[0], c[1], c[2], g_font_main);
    // Kinds below 2 have no target to name. For the others the target follows the word in the
    // small font, set 2 pixels lower.
    if (p.kind < 2) return;
    draw_text(p.kind == 2 ? 555 : 560, y + 2, p.target, c[0], c[1], c[2], g_font_small);
}

// The methods are const: what changes during a showing lives in the ListState and the entries
// passed in, so a table object can be made for one call.
class ForceTable : public list_common::TableScreen {
  public:
    ForceTable() {
        capacity = FORCE_LIST_CAPACITY;
        last_column_set = 0;
    }

    // The third value is the sort code handed to sort_force_list and must match its cases. The x
    // positions are repeated as fixed numbers in draw_row, so a moved column has to be changed in
    // both places.
    std::vector<TableHeader> headers(int) const override {
        return {{"Name", 25, 1, false},    {"Leader", 155, 2, false}, {"City", 310, 3, false},
                {"VL", 360, 4, false},     {"MF", 410, 5, false},     {"OF", 460, 6, false},
                {"Policy", 510, 7, false}, {"RT", 705, 8, false},     {"FS", 755, 9, false}};
    }

    void row_colours(const ListEntry& e, bool highlighted, int box[3], int text[3]) const override {
        // Both marks dim the box to 205, but only mark 1 greys the text to 125. A row marked 2
        // keeps text 255, or 55 when highlighted.
        const int b = e.disabled != 0 ? 205 : 255;
        box[0] = box[1] = box[2] = b;
        int t = highlighted ? 55 : 255;
        if (e.disabled == 1) t = 125;
        text[0] = text[1] = text[2] = t;
    }

    void draw_row(const ListEntry& e, int y, const int c[3], const ListState& state) const override {
        // The id indexes several tables below, so a row without a valid character draws nothing.
        if (!is_character_id(e.id)) return;
        const int ruler = e.id;
        const FactionStatsRecord& f = g_faction_stats[ruler];
        auto number = [&](int x, int n) { draw_number_at(n, x, y, c[0], c[1], c[2], g_font_main); };
        draw_text(30, y, force_name(ruler).text, c[0], c[1], c[2], g_font_main);
        draw_text(160, y, character_name(ruler).text, c[0], c[1], c[2], g_font_main);
        number(310, f.castles);
        number(360, f.towns);
        number(410, f.units);
        number(460, f.members);
        draw_policy(ruler, y, c);
        const int faction = faction_state(state.subject, ruler);
        if (faction == 0) draw_text(705, y, "－－", c[0], c[1], c[2], g_font_main);
        if (faction == 1) draw_text(705, y, "同盟", c[0], c[1], c[2], g_font_main);
        if (faction == 2) draw_text(705, y, "交戦", c[0], c[1], c[2], g_font_main);
        // A ruler has no affinity to himself, so the subject's own row shows dashes.
        if (ruler == state.subject)
            draw_text(755, y, "－－", c[0], c[1], c[2], g_font_main);
        else
            draw_relation_word(get_affinity(state.subject, ruler), y, 755);
    }

    void sort(ListEntry* entries, ListState& state, int code) const override {
        sort_force_list(state, entries, code);
    }

    // Answers 1 to accept, 0 to refuse with a sound and -1 to refuse silently.
    int choose(const ListEntry& e) const override {
        if (e.disabled == 0) return e.id <= CHARACTER_LAST ? 1 : 0;
        return e.disabled == 1 ? 0 : -1;
    }
};

// Every present monarch in id order; the given ruler is marked with `mark` (-1: left out).
int list_rulers(ListEntry* entries, int ruler, int mark) {
    // Clearing the whole array leaves id 0 after the last ruler, which is where
    // show_force_relations_list stops.
    for (int i = 0; i < FORCE_LIST_CAPACITY; ++i) entries[i] = ListEntry{0, 0};
    int n = 0;
    for (int id = 1; id <= CHARACTER_LAST && n < FORCE_LIST_CAPACITY; ++id) {
        const CharacterRecord& c = g_characters[id];
        if (c.state < 1 || c.state > 98 || character_job(c) != JOB_MONARCH) continue;
        // A negative mark drops the given ruler; with mark 2 he stays visible but cannot be
        // chosen.
        if (id == ruler && mark < 0) continue;
        entries[n++] = ListEntry{id, id == ruler ? mark : 0};
    }
    return n;
}

}  // namespace

void sort_force_list(ListState& state, ListEntry* entries, int column) {
    if (column < 1) return;
    // Must come before the direction is worked out, because it updates the reversed flag read
    // below.
    list_common::update_sort_direction(state, column);
    std::vector<list_common::SortItem> items = list_common::gather_sort_items(entries, FORCE_LIST_CAPACITY);
    const bool ascending_first = column == 1 || column == 2;
    // Names start ascending and numbers descending. Column 1 with reversed 0 compares true with
    // false and ascends; column 3 with reversed 0 compares false with false and descends. Reversed
    // 1 turns both round.
    const bool descending = ascending_first == (state.reversed == 1);
    for (list_common::SortItem& item : items) {
        const int id = item.entry.id;
        // Cleared before the id test so that rows without a valid ruler, and rows sorted by
        // number, carry an empty name.
        item.name = "";
        if (!is_character_id(id)) continue;
        item.eligible = g_characters[id].state > 0;
        const FactionStatsRecord& f = g_faction_stats[id];
        switch (column) {
            case 1: item.name = g_force_names[id]; break;
            case 2: item.name = g_character_names[id]; break;
            case 3: item.key = f.castles; break;
            case 4: item.key = f.towns; break;
            case 5: item.key = f.units; break;
            case 6: item.key = f.members; break;
            case 7: item.key = policy_kind(id); break;
            case 8: item.key = faction_state(state.subject, id); break;
            case 9: item.key = get_affinity(state.subject, id); break;
            default: break;
        }
    }
    list_common::apply_selection_order(entries, FORCE_LIST_CAPACITY, items,
                                       list_common::sort_compare(column <= 2, column <= 9, descending));
}

int show_force_list(int& cursor, ListEntry* entries, ListState& state) {
    const ForceTable table;
    return list_common::run_table_screen(table, state, cursor, entries);
}

int show_force_relations_list(int ruler) {
    // Separate from the array in show_force_info_list, which is still in use while this list is
    // open on top of it.
    static ListEntry entries[FORCE_LIST_CAPACITY];
    list_rulers(entries, ruler, -1);
    // Mark 2 on all rows makes the list view-only: choose then answers -1.
    for (int i = 0; i < FORCE_LIST_CAPACITY && entries[i].id != 0; ++i) entries[i].disabled = 2;
    ListState state{};
    state.subject = ruler;
    int cursor = 0;
    return show_force_list(cursor, entries, state);
}

void show_force_info_list() {
    static ListEntry entries[FORCE_LIST_CAPACITY];
    // Without a valid player this is 0. No row matches it, as ids start at 1, so no force is
    // marked as his own.
    const int own_ruler = is_character_id(g_player) ? get_force_ruler(g_player) : 0;
    list_rulers(entries, own_ruler, 2);
    ListState state{};
    state.subject = own_ruler;
    const ForceTable table;
    list_common::browse_table_screen(table, state, entries, is_character_id, show_force_relations_list);
}

void open_force_list() { show_force_info_list(); }
