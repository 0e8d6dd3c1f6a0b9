/*
 * Runs the modal table screens and holds the helpers they share. run_table_screen owns the frame
 * loop, paging, pointer and keys, while the TableScreen object passed in supplies headers, row
 * drawing, sorting and the verdict on a choice. Entry lists are packed and end at the first id 0,
 * which counting relies on and sorting restores. A sort collects items with gather_sort_items, has
 * its caller fill in the keys, and writes them back through apply_selection_order.
 * browse_table_screen wraps the loop so that a chosen entry can open its own screen and return to
 * the same list.
 */
#include "field/scene/list_common.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "kit.h"
#include "shell/draw.h"
#include "shell/frame.h"
#include "shell/input.h"
#include "shell/scene_background.h"
#include "shell/sound_effects.h"
#include "shell/window_frames.h"
#include "shell/run_state.h"
#include "shell/settings.h"
#include "state/characters.h"
#include "state/field.h"

namespace list_common {

bool pad_help() { return g_settings[SETTING_PAD_HELP] == SETTING_PAD_HELP_PAD; }

int draw_page_links(int back_x, int next_x, int y, bool greyed) {
    const bool pad = pad_help();
    const int style = greyed ? 1 : 0;
    int hover = 0;
    // The link codes lie above the row codes and the header codes 101..299, so one hover value in
    // run_table_screen can tell rows, headers and links apart.
    if (draw_text_link(back_x, y, pad ? "Back(LB)" : "Back(Z)", 255, 255, 255, g_font_main, style) == 1)
        hover = 300;
    if (draw_text_link(next_x, y, pad ? "Next(RB)" : "Next(C)", 255, 255, 255, g_font_main, style) == 1)
        hover = 301;
    return hover;
}

void draw_page_text(int page, int last_page, int x, int y) {
    char text[64];
    std::snprintf(text, sizeof text, "<%d/%d>", page + 1, last_page + 1);
    draw_text(x, y, text, 255, 255, 255, g_font_main);
}

void put_pointer_back(int x, int y) {
    if (g_settings[SETTING_NO_POINTER_MOVE] == 1) return;
    SetMousePoint(x, y);
}

int count_entries(const ListEntry* entries, int capacity) {
    // The bound is tested before the entry is read, so a full list without an id 0 stops at
    // capacity. A negative id still counts here, although gather_sort_items drops it.
    int n = 0;
    while (n < capacity && entries[n].id != 0) ++n;
    return n;
}

int compare_names(const char* a, const char* b) {
    for (int i = 0; i < 32; ++i) {
        // Unsigned bytes place the values from 0x80 up after ASCII; with a signed char, multibyte
        // text would sort before it.
        const auto ca = static_cast<unsigned char>(a[i]);
        const auto cb = static_cast<unsigned char>(b[i]);
        if (ca != cb) return ca < cb ? -1 : 1;
        if (ca == 0) return 0;
    }
    return 0;
}

Name bounded_name(const char* name) {
    Name n{};
    // The buffer starts zeroed, so a null name comes out as an empty string rather than as an
    // error.
    if (name != nullptr) copy_text_bounded(n.text, sizeof n.text, name, 32);
    return n;
}

int step_page(int page, int last_page, int step) {
    page += step;
    // With last_page 3, a step back from 0 gives 3 and a step forward from 3 gives 0; a single
    // page stays at 0.
    if (page < 0) page = last_page;
    if (page > last_page) page = 0;
    return page;
}

// ---------------------------------------------------------------- stable selection order

std::vector<SortItem> gather_sort_items(const ListEntry* entries, int capacity) {
    // Items start ineligible with no name. Left that way under NONE they keep their order, but a
    // NAME_* sort needs a name on ineligible items too, because they are compared as candidates.
    std::vector<SortItem> items;
    items.reserve(static_cast<size_t>(capacity));
    for (int i = 0; i < capacity; ++i)
        if (entries[i].id > 0) items.push_back(SortItem{entries[i], 0, nullptr, false});
    return items;
}

namespace {

// Strictly better: equal keys give false both ways, which std::stable_sort requires and which
// keeps ties in list order. NONE makes everything a tie.
bool better(const SortItem& a, const SortItem& b, SortCompare compare) {
    switch (compare) {
        case SortCompare::NUMBER_DESCENDING: return a.key > b.key;
        case SortCompare::NUMBER_ASCENDING: return a.key < b.key;
        case SortCompare::NAME_DESCENDING: return compare_names(a.name, b.name) > 0;
        case SortCompare::NAME_ASCENDING: return compare_names(a.name, b.name) < 0;
        case SortCompare::NONE: break;
    }
    return false;
}

}  // namespace

// Example with NUMBER_DESCENDING and keys 5, 9, 7 where only the 9 is ineligible: the 5 is the
// first candidate and 7 beats it, then 5 comes out, and 9 follows last because it can only leave
// as the earliest item left. The result is 7, 5, 9.
void apply_selection_order(ListEntry* entries, int capacity, std::vector<SortItem>& items,
                           SortCompare compare) {
    const int n = static_cast<int>(items.size());
    // Eligible items in stable key order: the selection takes them in this order.
    std::vector<int> ranked;
    std::vector<int> ineligible;
    ranked.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) (items[i].eligible ? ranked : ineligible).push_back(i);
    std::stable_sort(ranked.begin(), ranked.end(),
                     [&](int a, int b) { return better(items[a], items[b], compare); });

    std::vector<char> taken(static_cast<size_t>(n), 0);
    std::vector<ListEntry> out;
    out.reserve(static_cast<size_t>(n));
    size_t next_ranked = 0, next_ineligible = 0;
    int first_eligible_left = 0;  // lowest index of an eligible item not yet taken
    while (out.size() < static_cast<size_t>(n)) {
        // The index never moves back, so skipping taken and ineligible items costs one pass over
        // the list in total.
        while (first_eligible_left < n &&
               (!items[first_eligible_left].eligible || taken[first_eligible_left]))
            ++first_eligible_left;
        // The candidate is the earliest item left of either sort, so the head of the ineligible
        // queue is compared by index with the first eligible item left.
        const bool candidate_ineligible =
            next_ineligible < ineligible.size() &&
            (first_eligible_left >= n || ineligible[next_ineligible] < first_eligible_left);
        int take;
        if (candidate_ineligible) {
            const int candidate = ineligible[next_ineligible];
            if (next_ranked < ranked.size() &&
                better(items[ranked[next_ranked]], items[candidate], compare)) {
                take = ranked[next_ranked++];
            } else {
                take = candidate;
                ++next_ineligible;
            }
        } else {
            // The candidate is eligible here, so ranked cannot be used up; its head is either the
            // candidate itself or an item that beats or ties with it.
            take = ranked[next_ranked++];
        }
        taken[take] = 1;
        out.push_back(items[take].entry);
    }
    // Entries past the items are zeroed, since a stale id left there would be counted and drawn as
    // part of the list.
    for (int i = 0; i < capacity; ++i) entries[i] = i < n ? out[i] : ListEntry{0, 0};
}

void update_sort_direction(ListState& state, int column) {
    // Sorting column 3 twice turns reversed from 0 to 1. A different column leaves the direction
    // as it was, and keep_direction spares just one sort from the flip because it is cleared
    // below.
    if (column == state.sort_column && state.keep_direction == 0)
        state.reversed = state.reversed == 0 ? 1 : 0;
    state.sort_column = column;
    state.keep_direction = 0;
}

// ---------------------------------------------------------------- the table screen frame

namespace {

constexpr int TABLE_ROWS = CHARACTER_LIST_ROWS;

// A header text: underlined and clickable, or plain; a plain header is still highlighted
// under the pointer and by the header cursor. Returns 1 when highlighted.
int draw_header(const TableHeader& h, int index, int header_cursor) {
    if (!h.plain) return draw_text_button(h.x, 25, h.text, 0, index, header_cursor);
    // The minimum width of 10 leaves an empty or very short header something to point at.
    const int w = std::max(10, GetDrawStringWidthToHandle(h.text, -1, g_font_main));
    const int th = full_width_char_width(g_font_main);
    const bool highlighted =
        g_mouse_idle == 1 ? index == header_cursor
                          : g_mouse_x >= h.x && g_mouse_x < h.x + w && g_mouse_y >= 25 && g_mouse_y < 25 + th;
    if (highlighted) {
        draw_filled_box(200, 2, h.x, 25, w, th, GetColor(255, 255, 255));
        draw_text(h.x, 25, h.text, 55, 55, 55, g_font_main);
        return 1;
    }
    draw_text(h.x, 25, h.text, 255, 255, 255, g_font_main);
    return 0;
}

}  // namespace

int run_table_screen(const TableScreen& screen, ListState& state, int& cursor, ListEntry* entries) {
    const int count = count_entries(entries, screen.capacity);
    // A full page of TABLE_ROWS entries gives last page 0 and one entry more gives 1; the max
    // keeps an empty list at 0.
    state.last_page = std::max(0, (count - 1) / TABLE_ROWS);
    state.last_column_set = screen.last_column_set;
    if (state.page < 0 || state.page > state.last_page)
        state.page = std::clamp(state.page, 0, state.last_page);
    if (state.column_set < 0 || state.column_set > state.last_column_set) state.column_set = 0;
    int row = cursor;
    if (row < 0 || row >= TABLE_ROWS) row = 0;
    int header_cursor = 0;
    // The rows the cursor may rest on, as menu_cursor_input reads them (int 0 of 12).
    std::vector<int> shown(static_cast<size_t>((state.last_page + 1) * TABLE_ROWS * MENU_ENTRY_INTS), 0);

    FrameLoop frame;
    while (begin_frame(frame)) {
        draw_scene_background();
        draw_list_key_help(screen.key_help_y, screen.key_help_x);
        draw_window(-1, 5, 5, screen.window_w, 758);
        draw_bar(-1, -1, -1, screen.band_x, 23, screen.band_w, 18);
        int hover = 0;

        // Counted anew each frame because screen.sort can reorder the entries, and ends_rows may
        // end the rows earlier than the first id 0 does.
        int rows_end = 0;
        while (rows_end < screen.capacity && !screen.ends_rows(entries[rows_end])) ++rows_end;
        for (int i = 0; i < static_cast<int>(shown.size()) / MENU_ENTRY_INTS; ++i)
            shown[static_cast<size_t>(i * MENU_ENTRY_INTS)] = i < rows_end ? 1 : 0;

        for (int i = 0; i < TABLE_ROWS; ++i) {
            const int index = state.page * TABLE_ROWS + i;
            if (index >= rows_end) break;
            const ListEntry& e = entries[index];
            const int y = 45 + 20 * i;
            bool pointed = false;
            // Rows are 20 pixels apart and the test covers y to y + 19, so the areas meet without
            // overlap: 45..64, then 65..84. Pointing also moves the key cursor, which continues
            // from that row.
            if (g_mouse_idle == 0 && g_mouse_x >= 30 && g_mouse_x <= screen.pointer_right && g_mouse_y >= y &&
                g_mouse_y <= y + 19) {
                row = i;
                pointed = true;
            }
            const bool highlighted = row == i && (pointed || g_mouse_idle == 1);
            int box[3], colour[3];
            screen.row_colours(e, highlighted, box, colour);
            if (highlighted) {
                hover = i + 1;
                draw_filled_box(220, 1, 30, y, screen.row_right - 30, 14, GetColor(box[0], box[1], box[2]));
            }
            screen.draw_row(e, y, colour, state);
            if (e.disabled == 0)
                DrawLine(30, y + 14, screen.row_right, y + 14, GetColor(colour[0], colour[1], colour[2]));
        }

        const std::vector<TableHeader> headers = screen.headers(state.column_set);
        // Header codes are raised by 100 to keep them clear of the rows, and the click below takes
        // the 100 off again. Codes must therefore stay within 1..199, and below 200 once raised by
        // 100 to avoid the links.
        for (int k = 0; k < static_cast<int>(headers.size()); ++k)
            if (draw_header(headers[static_cast<size_t>(k)], k, header_cursor) == 1)
                hover = headers[static_cast<size_t>(k)].code + 100;

        if (const int link = draw_page_links(30, 100, 730, state.last_page == 0); link != 0) hover = link;
        draw_page_text(state.page, state.last_page, 715, 730);
        end_frame();
        // The key cursor's highlights set hover as well. Clearing it while the mouse is idle
        // leaves row and header_cursor to decide.
        if (g_mouse_idle == 1) hover = 0;

        // The input routine works on a copy; the page and column set are taken back, while both
        // limits keep the values computed above.
        int tabs[4] = {state.page, state.last_page, state.column_set, state.last_column_set};
        const int input = menu_cursor_input(&row, 1, TABLE_ROWS, shown.data(), tabs);
        state.page = tabs[0];
        state.column_set = tabs[2];

        bool choose = input == MENU_INPUT_CONFIRM;
        if (input == MENU_INPUT_CLICK && hover >= 1) {
            const int click_x = g_mouse_x, click_y = g_mouse_y;
            if (hover >= 101 && hover <= 299) {
                screen.sort(entries, state, hover - 100);
            } else if (hover == 300 || hover == 301) {
                state.page = step_page(state.page, state.last_page, hover == 300 ? -1 : 1);
            }
            put_pointer_back(click_x, click_y);
            if (hover <= TABLE_ROWS) choose = true;
        }
        if (choose) {
            // Row hover codes start at 1, so hover 1 is pick 0. Without a pointed row the key
            // cursor decides.
            const int pick = g_mouse_idle == 0 && hover >= 1 && hover <= TABLE_ROWS ? hover - 1 : row;
            const int index = state.page * TABLE_ROWS + pick;
            // A short last page can put the cursor past the entries, so screen.choose must cope
            // with an entry whose id is 0. Accepting such an entry returns 0, just like a cancel.
            const ListEntry e = index < screen.capacity ? entries[index] : ListEntry{0, 0};
            const int verdict = screen.choose(e);
            if (verdict == 1) {
                play_se(SE_CONFIRM, SE_MODE_NORMAL);
                cursor = pick;
                return e.id > 0 ? e.id : 0;
            }
            if (verdict == 0) play_se(SE_REFUSED, SE_MODE_NORMAL);
        }
        if (input == MENU_INPUT_CANCEL) {
            play_se(SE_CANCEL, SE_MODE_NORMAL);
            cursor = row;
            return 0;
        }
        if (input == MENU_INPUT_PREV_PAGE || input == MENU_INPUT_NEXT_PAGE) {
            // The page inputs move the header cursor here, not the page. With wrap 4, going back
            // from 0 lands on 4 and going on from 4 lands on 0.
            const int wrap = screen.header_wrap(state.column_set);
            header_cursor += input == MENU_INPUT_PREV_PAGE ? -1 : 1;
            if (header_cursor < 0) header_cursor = wrap;
            if (header_cursor > wrap) header_cursor = 0;
        }
        if (key_pressed(KEYREC_V, PRESS_ONCE) == 1 || pad_pressed(PRESS_ONCE, PAD_BACK) == 1) {
            // The headers are fetched again because the input above may have changed the column
            // set since they were drawn; the range check covers a cursor left over from a longer
            // set.
            const std::vector<TableHeader> now = screen.headers(state.column_set);
            if (header_cursor >= 0 && header_cursor < static_cast<int>(now.size()))
                screen.sort(entries, state, now[static_cast<size_t>(header_cursor)].code);
        }
        if (g_quit_requested == 1) return 0;
    }
    return 0;
}

SortCompare sort_compare(bool by_name, bool by_number, bool descending) {
    if (by_name) return descending ? SortCompare::NAME_DESCENDING : SortCompare::NAME_ASCENDING;
    if (by_number) return descending ? SortCompare::NUMBER_DESCENDING : SortCompare::NUMBER_ASCENDING;
    return SortCompare::NONE;
}

Name force_name(int ruler) { return bounded_name(is_character_id(ruler) ? g_force_names[ruler] : ""); }

Name place_name(int place) {
    return bounded_name(place >= 1 && place <= AREA_PLACE_LAST ? g_place_names[place] : "");
}

// A policy_state of 1234 gives 2. Division truncates toward zero, so a negative state can give a
// negative digit, which policy_text turns into a null word.
int policy_kind(int ruler) { return g_characters[ruler].policy_state / 100 % 10; }

PolicyText policy_text(int ruler) {
    static const char* const WORDS[6] = {"内政", "軍備", "戦争：", "同盟：", "和睦：", "宣戦："};
    const CharacterRecord& ch = g_characters[ruler];
    PolicyText p{};
    p.kind = policy_kind(ruler);
    if (p.kind < 0 || p.kind > 5) return p;
    p.word = WORDS[p.kind];
    if (p.kind < 2) return p;
    // The target packs force * 10000 + place: 30012 is force 3 and place 12, while 30000 names
    // force 3 alone.
    const int target_force = ch.policy_target / 10000, target_place = ch.policy_target % 10000;
    if (p.kind == 2 && target_place > 0)
        std::snprintf(p.target, sizeof p.target, "%s：%s", force_name(target_force).text,
                      place_name(target_place).text);
    else
        std::snprintf(p.target, sizeof p.target, "%s", force_name(target_force).text);
    return p;
}

void browse_table_screen(const TableScreen& screen, ListState& state, ListEntry* entries,
                         const std::function<bool(int)>& opens, const std::function<void(int)>& open) {
    int cursor = 0;
    while (g_quit_requested != 1) {
        const int chosen = run_table_screen(screen, state, cursor, entries);
        // A cancel comes back as 0, so `opens` has to refuse 0 for the loop to end; otherwise id 0
        // would be opened.
        if (!opens(chosen)) break;
        open(chosen);
        wrapper_pause();
        if (g_close_menus == 1) break;
    }
}

}  // namespace list_common
