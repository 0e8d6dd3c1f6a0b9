/*
 * Runs two modal loops over the player's vassals, one promoting them and one cancelling their
 * orders. Each pass rebuilds the shared g_rows from the personnel predicates, sorts it, shows the
 * chooser and acts on the chosen id after a question; a choice of 0 ends the loop. The rebuild is
 * needed because an action can change who is listed or selectable.
 */
#include "government/promotion_screen.h"

#include "field/scene/character_list.h"
#include "government/personnel.h"
#include "kit.h"
#include "shell/boxes.h"
#include "shell/message_log.h"
#include "shell/run_state.h"
#include "shell/sound_effects.h"
#include "state/characters.h"
#include "state/field.h"
#include "talk/tasks.h"

namespace {

constexpr int COLUMN_ACHIEV = 26;
constexpr int COLUMN_RANK_JOB = 21;
constexpr int COLUMN_SET_RANK = 1;  // "Rank" .. "Kin"
constexpr int PAUSE_MS = 30;

// One slot more than the capacity, for the zero row that ends the list.
ListEntry g_rows[CHARACTER_LIST_CAPACITY + 1];

}  // namespace

void show_promotion_screen() {
    ListState state{};
    int cursor = 0;
    while (g_quit_requested == 0) {
        int n = 0;
        for (int i = 1; i <= CHARACTER_LAST && n < CHARACTER_LIST_CAPACITY; ++i)
            if (is_promotion_listed(i) == 1)
                g_rows[n++] = ListEntry{i, check_promotion_due(g_player, i) == PROMOTION_DUE ? 0 : 1};
        g_rows[n] = ListEntry{0, 0};
        state.column_set = COLUMN_SET_RANK;
        state.subject = g_player;
        state.sort_column = 0;
        sort_character_list(g_rows, state, COLUMN_ACHIEV);
        const int chosen = show_character_list(state, cursor, g_rows);
        if (chosen == 0) return;
        if (ask_yes_no("このキャラを昇進させますか？", 1) == 1) apply_promotion(PROMOTE, g_player, chosen);
        Sleep(PAUSE_MS);
    }
}

void show_cancel_order_screen() {
    ListState state{};
    int cursor = 0;
    while (g_quit_requested == 0) {
        int n = 0;
        for (int i = 1; i <= CHARACTER_LAST && n < CHARACTER_LIST_CAPACITY; ++i)
            if (is_cancel_order_listed(i) == 1) g_rows[n++] = ListEntry{i, 0};
        g_rows[n] = ListEntry{0, 0};
        // Tested before the chooser opens, so an empty list gives a message instead.
        if (n == 0) {
            play_se(SE_REFUSED, SE_MODE_NORMAL);
            add_log_message(LOG_KIND_EVENT, "任務中の配下がいません。");
            return;
        }
        state.subject = g_player;
        state.sort_column = 0;
        sort_character_list(g_rows, state, COLUMN_RANK_JOB);
        const int chosen = show_character_list(state, cursor, g_rows);
        if (chosen == 0) return;
        if (ask_yes_no("このキャラに出した命令を取り消しますか？", 1) == 1) {
            abort_task(g_characters[chosen].task, ABORT_CANCELLED);
            // With the single row dealt with, leaving here avoids the refusal sound and message of
            // an empty list.
            if (n == 1) return;
        }
        Sleep(PAUSE_MS);
    }
}
