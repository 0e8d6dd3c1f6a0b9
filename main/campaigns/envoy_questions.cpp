// The boxes through which the envoy rules ask the player: the proposal menu, the gift menu,
// the Gold entry, the yes/no questions and the store item list.
#include "campaigns/diplomacy.h"
#include "campaigns/diplomacy_screen.h"
#include "campaigns/envoys.h"
#include "shell/boxes.h"
#include "shell/menus.h"
#include "shell/widgets.h"

namespace {

static_assert(MENU_NAME_BYTES == 32 && MENU_DESCRIPTION_BYTES == 128);

int show_envoy_menu(const char* title, const char (*names)[32], const char (*descriptions)[128], int count) {
    int cursor = 0;
    return choose_from_menu(title, names, descriptions, count, -1, -1, &cursor);
}

int enter_envoy_number(int cancel_value, int min, int max) { return input_number(cancel_value, min, max); }

int pick_store_gift(int place) { return choose_store_gift_item(place); }

}  // namespace

EnvoyQuestionHooks g_envoy_question_hooks = {&show_envoy_menu, &enter_envoy_number, &ask_yes_no,
                                             &pick_store_gift};
