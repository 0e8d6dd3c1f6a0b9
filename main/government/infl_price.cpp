/*
 * Prices an action between two characters and charges the player when his answer is the costly
 * one. A relation cell becomes a percentage, the percentage scales a list price, and the result is
 * clamped to the price limits. settle_infl_answer computes no price itself, so it charges whatever
 * the caller passes in.
 */
#include "government/infl_price.h"

#include <cstdio>

#include "shell/message_log.h"
#include "state/characters.h"
#include "state/field.h"

namespace {

int kin_cut(int kin) {
    switch (kin) {
        case KIN_PARENT:
        case KIN_CHILD: return 15;
        case KIN_PAIR: return 10;
        case KIN_ELDER_SIBLING:
        case KIN_YOUNGER_SIBLING:
        case KIN_RELATIVE: return 5;
        default: return 0;
    }
}

}  // namespace

// Affinity 800 with a parent gives 100 - 300 / 12 - 15 = 60; affinity 490 without kin gives 100,
// since -10 / 12 is 0.
int infl_price_factor(int relation_cell) {
    const int affinity = relation_affinity(relation_cell);
    // C++ division truncates toward zero, as the factor wants for affinities below 500.
    return 100 - (affinity - AFFINITY_NEUTRAL) / 12 - kin_cut(relation_kin(relation_cell));
}

int compute_infl_price(int payer, int other, int base) {
    const int cell = is_character_id(payer) && is_character_id(other)
                         ? g_relations[payer][other]
                         : make_relation_cell(AFFINITY_NEUTRAL, 0, KIN_NONE);
    // Widened before multiplying, so a large base cannot overflow ahead of the clamp. Base 500 at
    // factor 60 gives 300.
    const long long price = static_cast<long long>(base) * infl_price_factor(cell) / 100;
    if (price < INFL_PRICE_MIN) return INFL_PRICE_MIN;
    if (price > INFL_PRICE_MAX) return INFL_PRICE_MAX;
    return static_cast<int>(price);
}

void format_infl_question_line(int mode, int price, int current_infl, char* out) {
    const char* head = mode == INFL_MODE_ORDER ? "拒否に必要なInfl：" : "必要なInfl：";
    std::snprintf(out, 128, "%s%d　現在のInfl：%d", head, price, current_infl);
}

int settle_infl_answer(int mode, int answer, int price) {
    const bool costly = (mode == INFL_MODE_ORDER && answer == 0) || (mode == INFL_MODE_ADVICE && answer == 1);
    if (!costly || !is_character_id(g_player)) return 0;
    // A negative price would otherwise add Infl.
    if (price < 0) price = 0;
    CharacterRecord& player = g_characters[g_player];
    set_character_infl(player, character_infl(player) - price);
    char line[128];
    if (mode == INFL_MODE_ORDER)
        std::snprintf(line, sizeof line, "Inflを%d消費し命令を拒否しました。", price);
    else
        std::snprintf(line, sizeof line, "Inflを%d消費しました。", price);
    add_log_message(LOG_KIND_EVENT, line);
    return 1;
}
