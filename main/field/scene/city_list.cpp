/*
 * Fills the shared table screen of list_common with places and puts them in order. CityTable
 * supplies the layout, headers and row drawing, and hands a chosen column to sort_city_list, which
 * rewrites the entry array in place. Entries carry just a place row; the values are looked up in
 * g_area_places and g_place_economy both when a row is drawn and when it is sorted. A column code
 * links the three steps: headers assigns it, development_value and the sort switch interpret it,
 * so a new column has to be added in all of them.
 */
#include "field/scene/city_list.h"

#include "field/scene/list_common.h"
#include "government/territory_economy.h"
#include "government/territory_panel.h"
#include "shell/draw.h"
#include "shell/frame.h"
#include "shell/input.h"
#include "shell/run_state.h"
#include "state/characters.h"
#include "state/digits.h"
#include "state/field.h"
#include "state/government.h"

namespace {

using list_common::TableHeader;

// Row 0 is excluded because id 0 ends a list. Code that indexes the place tables with an entry id
// tests it here first.
bool is_place_id(int id) { return id >= 1 && id <= AREA_PLACE_LAST; }

using list_common::force_name;
// An id outside the character table gives an empty name, so a place without a lord leaves its cell
// blank instead of indexing out of range.
list_common::Name character_name(int id) {
    return list_common::bounded_name(is_character_id(id) ? g_character_names[id] : "");
}
using list_common::place_name;

// The values of the development columns "Popul" .. "THP" (codes 8..17) as shown.
int development_value(const PlaceRecord& p, int code) {
    // Most fields hold two values as high * 10000 + low: commerce_food 1230456 shows commerce 123
    // and food 456. The codes follow the order of the headers, not of the fields, so one field can
    // serve columns far apart: medical_security gives code 15 from its high part and code 9 from
    // its low part. Drawing and sorting both read through here, which keeps the order in step with
    // the numbers shown.
    switch (code) {
        case 8: return p.population / 10000;
        case 9: return p.medical_security % 10000;
        case 10: return p.commerce_food / 10000;
        case 11: return p.commerce_food % 10000;
        case 12: return p.industry_magic / 10000;
        case 13: return p.industry_magic % 10000;
        case 14: return p.soldier_level / 10000;
        case 15: return p.medical_security / 10000;
        case 16: return millions_part(p.resource);
        case 17: return p.population % 10000;
        default: return 0;
    }
}

int net_income(int place) { return place_net_income(g_place_economy[place]); }

// The lord's policy: kind word at 635, then the target at 670.
void draw_policy(int lord, int y, const int c[3]) {
    if (!is_character_id(lord)) return;
    const list_common::PolicyText p = list_common::policy_text(lord);
    if (p.word == nullptr) return;
    // Kinds up to 2 use the small font and higher ones the main font. Kinds below 2 have no
    // target, so kind 2 is the one that shows a small word followed by a target.
    draw_text(635, y + 2, p.word, c[0], c[1], c[2], p.kind <= 2 ? g_font_small : g_font_main);
    if (p.kind < 2) return;
    draw_text(670, y + 2, p.target, c[0], c[1], c[2], g_font_small);
}

class CityTable : public list_common::TableScreen {
  public:
    CityTable() {
        capacity = CITY_LIST_CAPACITY;
        last_column_set = CITY_LIST_LAST_COLUMN_SET;
        key_help_y = 10, key_help_x = 845;
        window_w = 840;
        band_x = 10, band_w = 830;
        row_right = 830;
        pointer_right = 809;
    }

    // An id above AREA_PLACE_LAST ends the rows just as 0 does, so entries placed after a bad id
    // are not reached.
    bool ends_rows(const ListEntry& e) const override { return e.id < 1 || e.id > AREA_PLACE_LAST; }

    std::vector<TableHeader> headers(int set) const override {
        // The third value of a header is the column code that sort_city_list receives. Name stands
        // first in both sets, which makes Ruler to Policy headers 1 to 6 in set 0, and the eleven
        // development headers 1 to 11 in set 1.
        std::vector<TableHeader> h{{"Name", 25, 1, false}};
        if (set == 0) {
            h.insert(h.end(), {{"Ruler", 175, 2, false},
                               {"Lord", 325, 3, false},
                               {"Rank", 465, 4, false},
                               {"Gold", 515, 5, false},
                               {"Sold", 585, 6, false},
                               {"Policy", 635, 7, true}});
        } else if (set == 1) {
            static const char* const NAMES[11] = {"Popul", "Secur", "Comme", "Food", "Ind",   "Magic",
                                                  "SLv",   "Medic", "Res",   "THP",  "Income"};
            // The last step, i = 10, gives x 680 and code 18, the net income, which has its own
            // case in the sort because development_value stops at 17.
            for (int i = 0; i < 11; ++i) h.push_back({NAMES[i], 180 + 50 * i, 8 + i, false});
        }
        return h;
    }

    // "Policy" is reached only with the pointer.
    int header_wrap(int set) const override { return set == 0 ? 5 : 11; }

    void row_colours(const ListEntry&, bool highlighted, int box[3], int text[3]) const override {
        box[0] = box[1] = box[2] = 255;
        // The box is white in both cases; the highlight shows in the text, which turns dark.
        text[0] = text[1] = text[2] = highlighted ? 55 : 255;
    }

    void draw_row(const ListEntry& e, int y, const int c[3], const ListState& state) const override {
        if (!is_place_id(e.id)) return;
        const PlaceRecord& p = g_area_places[e.id];
        auto number = [&](int x, int n) { draw_number_at(n, x, y, c[0], c[1], c[2], g_font_main); };
        draw_text(30, y, place_name(e.id).text, c[0], c[1], c[2], g_font_main);
        if (state.column_set == 0) {
            draw_text(175, y, force_name(p.ruler).text, c[0], c[1], c[2], g_font_main);
            draw_text(325, y, character_name(p.lord).text, c[0], c[1], c[2], g_font_main);
            number(470, p.rank);
            number(515, p.gold);
            number(585, g_place_economy[e.id].garrison_units);
            draw_policy(p.lord, y, c);
        } else if (state.column_set == 1) {
            // Numbers start 5 to the right of their headers: code 17 is drawn at 185 + 50 * 9 =
            // 635 under the header at 630. Net income follows at 685, where code 18 would fall.
            for (int code = 8; code <= 17; ++code) number(185 + 50 * (code - 8), development_value(p, code));
            number(685, net_income(e.id));
        }
    }

    void sort(ListEntry* entries, ListState& state, int code) const override {
        sort_city_list(entries, state, code);
    }

    int choose(const ListEntry&) const override { return 1; }
};

}  // namespace

void sort_city_list(ListEntry* entries, ListState& state, int column) {
    if (column < 1) return;
    // The direction must be updated before state.reversed is read below, since this call decides
    // whether a repeated column turns the order round.
    list_common::update_sort_direction(state, column);
    std::vector<list_common::SortItem> items = list_common::gather_sort_items(entries, CITY_LIST_CAPACITY);
    // Names, ids and kinds start ascending, amounts start with the largest. Ruler and Lord are
    // compared by id, not by the name on screen.
    const bool ascending_first = column == 1 || column == 2 || column == 3 || column == CITY_SORT_BY_KIND;
    // Code 7, the policy, has no key and is left out here; the comparison is told so through this
    // flag.
    const bool known =
        (column >= 1 && column <= 6) || (column >= 8 && column <= 18) || column == CITY_SORT_BY_KIND;
    // Gold on its first sort has ascending_first false and reversed 0, so false == false gives
    // descending. Name gives true == false, so it ascends; reversed 1 swaps both.
    const bool descending = ascending_first == (state.reversed == 1);
    for (list_common::SortItem& item : items) {
        const int id = item.entry.id;
        item.name = "";
        // Ids that are not places, the closing 0 entries among them, get no key and keep the
        // eligibility they were gathered with.
        if (!is_place_id(id)) continue;
        const PlaceRecord& p = g_area_places[id];
        item.eligible = p.rank > 0;
        switch (column) {
            case 1: item.name = g_place_names[id]; break;
            case 2: item.key = p.ruler; break;
            case 3: item.key = p.lord; break;
            case 4: item.key = p.rank; break;
            case 5: item.key = p.gold; break;
            case 6: item.key = g_place_economy[id].garrison_units; break;
            case 18: item.key = net_income(id); break;
            case CITY_SORT_BY_KIND: item.key = p.kind; break;
            default: item.key = development_value(p, column); break;
        }
    }
    list_common::apply_selection_order(entries, CITY_LIST_CAPACITY, items,
                                       list_common::sort_compare(column == 1, known, descending));
}

int show_city_list(ListState& state, int& cursor, ListEntry* entries) {
    const CityTable table;
    return list_common::run_table_screen(table, state, cursor, entries);
}

void show_city_info_list() {
    static ListEntry entries[CITY_LIST_CAPACITY];
    // The array is static and keeps the rows of the previous opening, so it is cleared first;
    // otherwise old entries could follow a shorter new list.
    for (ListEntry& e : entries) e = ListEntry{0, 0};
    int n = 0;
    for (int place = 1; place <= AREA_PLACE_LAST && n < CITY_LIST_CAPACITY; ++place) {
        const PlaceRecord& p = g_area_places[place];
        if (p.rank > 0 && (p.kind == PLACE_KIND_CASTLE || p.kind == PLACE_KIND_TOWN))
            entries[n++] = ListEntry{place, 0};
    }
    // The state is local, so each opening starts again at page 0 and column set 0, ordered by
    // kind.
    ListState state{};
    state.subject = g_player;
    sort_city_list(entries, state, CITY_SORT_BY_KIND);
    const CityTable table;
    list_common::browse_table_screen(table, state, entries, is_place_id, browse_territory_panel);
}

void open_city_list() { show_city_info_list(); }
