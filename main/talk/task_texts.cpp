/*
 * Composes the title and the description of a task from its kind and stores them in g_task_titles
 * and g_task_texts, where the task list and the detail panel read them. build_task_texts gives
 * compose two empty buffers, and each case appends fixed phrases and names from the global tables,
 * in sentence order. What target, value and aux_id refer to depends on the kind, so each case must
 * pick the matching name table. Composition takes place in larger local buffers, and the result is
 * cut to the stored sizes only at the end.
 */
#include "talk/task_texts.h"

#include <cstring>

#include "field/model/place_hierarchy.h"
#include "shell/draw.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/government.h"
#include "state/items.h"
#include "state/talk.h"

// text is both input and output, so it must already be terminated and its buffer must hold
// TASK_COMPOSE_BYTES, the limit given here whatever the caller's real size.
void append_task_text(char* text, const char* part) { concat_string(part, text, text, TASK_COMPOSE_BYTES); }

// A row outside the table adds nothing, and the sentence goes on without the name.
void append_table_name(char* text, const char (*names)[32], int rows, int row) {
    if (row < 0 || row >= rows) return;
    // A table name may fill all 32 bytes without a terminator, so it is copied into 33 before it
    // is appended.
    char name[33];
    copy_text_bounded(name, sizeof name, names[row], 32);
    append_task_text(text, name);
}

namespace {

void add_character(char* text, int c) { append_table_name(text, g_character_names, CHARACTER_ROWS, c); }
// Forces are bounded by CHARACTER_ROWS, so a force number runs over the same range as a character
// number.
void add_force(char* text, int c) { append_table_name(text, g_force_names, CHARACTER_ROWS, c); }
void add_place(char* text, int place) { append_table_name(text, g_place_names, AREA_PLACE_ROWS, place); }
void add_interior(char* text, int row) { append_table_name(text, g_interior_names, INTERIOR_ROWS, row); }
void add_unit_type(char* text, int type) { append_table_name(text, g_unit_type_names, UNIT_TYPE_ROWS, type); }
void add_item_type(char* text, int type) { append_table_name(text, g_item_type_names, ITEM_TYPE_ROWS, type); }
void add_item(char* text, int item) { append_table_name(text, g_item_names, ITEM_ROWS, item); }

void add_padded(char* text, int n) {
    char digits[32];
    format_number_padded(n, digits);
    append_task_text(text, digits);
}

// "金" and the amount for a Gold gift, the item's name for 100000 + item.
void add_gift(char* text, int gift) {
    // An amount of 500 is written as money, while 100012 gives the name of item 12.
    if (gift < 100000) {
        append_task_text(text, "金");
        add_padded(text, gift);
    } else {
        add_item(text, gift - 100000);
    }
}

// Where the receiver of a parcel lives: "place の interior にいる@n", "place にいる@n",
// "interior にいる@n", or nothing for a home on the world map.
void add_home(char* text, int c) {
    if (!is_character_id(c)) return;
    int place = 0;
    int interior = 0;
    int cell = 0;
    // Splits the home code into its parts; the cell is required by the call but has no place in
    // the sentence.
    decode_location_place(g_characters[c].home, place, interior, cell);
    // The place comes first because an interior can lie inside one: with both set the two names
    // are joined, with the interior alone only that is named, and with neither the text stays as
    // it is.
    if (place > 0) {
        add_place(text, place);
        if (interior > 0) {
            append_task_text(text, "の");
            add_interior(text, interior);
        }
        append_task_text(text, "にいる@n");
    } else if (interior > 0) {
        add_interior(text, interior);
        append_task_text(text, "にいる@n");
    }
}

int place_kind(int place) { return area_place_row(place).kind; }

// Indexed by the distance from TASK_KIND_ORDER_COMMERCE, so the order must follow the kind
// constants, and those must be consecutive. Commerce takes entry 0 and repair entry 7; a kind
// added to that group needs its entry here too.
const char* const DEVELOPMENT_TITLES[8] = {"の商業発展", "の農業発展", "の鍛冶発展", "の魔法発展",
                                           "の医療発展", "の治安回復", "の兵士訓練", "の補修"};

// Composes title and text of the row; false for a kind without a template. keep_text is set
// where the place of an order is neither a castle nor a town.
bool compose(const TaskRecord& t, char* title, char* text, bool& keep_text) {
    // Everything below appends, so title and text have to arrive empty.
    const int kind = task_kind(t);
    const int target = t.target;
    const int value = t.value;
    keep_text = false;
    switch (kind) {
        case TASK_KIND_DELIVERY:
            add_item_type(title, target);
            append_task_text(title, "の納品");
            add_character(text, t.client);
            append_task_text(text, "が");
            add_item_type(text, target);
            append_task_text(text, "を@n");
            // The quantity is only the thousands group of objective, not the whole field; the
            // detail panel reads its remaining count from the same group.
            add_padded(text, thousands_group(t.objective));
            append_task_text(text, "個欲しいとのこと。");
            return true;
        case TASK_KIND_COURIER:
            add_character(title, target);
            append_task_text(title, "へ配達");
            // Adds its own connecting phrase and line mark, or nothing at all, so the receiver's
            // name can follow directly in either case.
            add_home(text, target);
            add_character(text, target);
            append_task_text(text, "に");
            // Here aux_id is an item; for a lair to be cleared it is a unit type.
            add_item(text, t.aux_id);
            append_task_text(text, "を届けて欲しい。");
            return true;
        case TASK_KIND_EXTERMINATION:
            add_unit_type(title, target);
            append_task_text(title, "退治");
            add_unit_type(text, target);
            append_task_text(text, "が付近に出没し@n皆が不安がっている、@n奴らを退治してもらいたい。");
            return true;
        case TASK_KIND_PATROL:
            add_place(title, target);
            append_task_text(title, "付近哨戒");
            add_place(text, target);
            append_task_text(text, "付近の@n不逞の輩や化け物を退治し、@n治安を回復してほしい。");
            return true;
        case TASK_KIND_CLEAR_LAIR:
            add_place(title, target);
            append_task_text(title, "の掃討");
            add_place(text, target);
            append_task_text(text, "に巣くっている@n");
            // The unit type named here sets the upper bound of the sentence: it and everything
            // below it are to be defeated.
            add_unit_type(text, t.aux_id);
            append_task_text(text, "以下全てを退治してくれ。");
            return true;
        case TASK_KIND_ORDER_COMMERCE:
        case TASK_KIND_ORDER_FOOD:
        case TASK_KIND_ORDER_SMITHING:
        case TASK_KIND_ORDER_MAGIC:
        case TASK_KIND_ORDER_MEDICAL:
        case TASK_KIND_ORDER_SECURITY:
        case TASK_KIND_ORDER_TRAINING:
        case TASK_KIND_ORDER_REPAIR:
            add_place(title, target);
            // The table is safe to index because only the eight order kinds listed above reach
            // this line.
            append_task_text(title, DEVELOPMENT_TITLES[kind - TASK_KIND_ORDER_COMMERCE]);
            add_place(text, target);
            // The place decides whom the player is sent to: an official in a castle, a secretary
            // in the lord's house of a town.
            if (place_kind(target) == PLACE_KIND_CASTLE)
                append_task_text(text, "の@n城内にいる文官に話しかけ、@n内政を実行せよ。");
            else if (place_kind(target) == PLACE_KIND_TOWN)
                append_task_text(text, "の@n領主宅にいる秘書に話しかけ、@n内政を実行せよ。");
            else
                keep_text = true;
            return true;
        // The target is a person here, while the envoy kinds below take it as a force.
        case TASK_KIND_PERSUADE:
            add_character(title, target);
            append_task_text(title, "の登用");
            add_character(text, target);
            append_task_text(text, "を説得し@n味方に引き入れよ。");
            return true;
        case TASK_KIND_ENVOY_GIFT:
            add_force(title, target);
            append_task_text(title, "への贈物");
            add_force(text, target);
            append_task_text(text, "へ@n");
            // The gift is the point of this mission, so value is written without a test; for an
            // alliance or a truce it is an extra.
            add_gift(text, value);
            append_task_text(text, "を届けよ。");
            return true;
        case TASK_KIND_ENVOY_ALLIANCE:
            add_force(title, target);
            append_task_text(title, "との同盟");
            add_force(text, target);
            append_task_text(text, "を@n我が国と同盟を結ぶよう説得せよ。@n");
            // A value below 1 means that no gift goes along, and the line about it is left out.
            if (value >= 1) {
                append_task_text(text, "贈物：");
                add_gift(text, value);
            }
            return true;
        case TASK_KIND_ENVOY_SUBMISSION:
            add_force(title, target);
            append_task_text(title, "に勧告");
            add_force(text, target);
            append_task_text(text, "を@n我が国の傘下となるよう説得せよ。");
            return true;
        case TASK_KIND_ENVOY_AID:
            add_force(title, target);
            append_task_text(title, "から援助");
            add_force(text, target);
            append_task_text(text, "を説得し、@n金");
            // value is an amount of money to be obtained, not a gift, so it is written as a number
            // even from 100000 up.
            add_padded(text, value);
            append_task_text(text, "の援助を引き出せ。");
            return true;
        case TASK_KIND_ENVOY_WAR:
            add_force(title, target);
            append_task_text(title, "に宣戦");
            add_force(text, target);
            append_task_text(text, "に@n宣戦布告せよ。");
            return true;
        case TASK_KIND_ENVOY_TRUCE:
            add_force(title, target);
            append_task_text(title, "と休戦");
            add_force(text, target);
            append_task_text(text, "を説得し、@nかの国との戦争を終わらせよ。@n");
            if (value >= 1) {
                append_task_text(text, "贈物：");
                add_gift(text, value);
            }
            return true;
        case TASK_KIND_ERRAND_PATROL:
            add_place(title, target);
            append_task_text(title, "付近哨戒");
            add_place(text, target);
            append_task_text(text, "付近の@n不逞の輩や化け物を退治し、@n治安を回復せよ。");
            return true;
        case TASK_KIND_ERRAND_SUMMONS:
            append_task_text(title, "上司の呼び出し");
            // The text is the superior's message and names the client; target, the person to
            // visit, is not used.
            add_character(text, t.client);
            append_task_text(text, "様が伝えたい事があるので、@n我が元へ来るようにとのこと。");
            return true;
        case TASK_KIND_ERRAND_LETTER:
            add_character(title, target);
            append_task_text(title, "への使い");
            add_character(text, target);
            append_task_text(text, "へ手紙を届けよ。");
            return true;
        case TASK_KIND_ERRAND_ROBBER_HUNT:
            append_task_text(title, "強盗追討");
            append_task_text(text, "領内で窃盗を働き逃亡した賊を@n逮捕あるいは討て。@n賊は");
            // target is the place where the robber was seen, not the robber himself.
            add_place(text, target);
            append_task_text(text, "で@n見かけたとの情報だ。");
            return true;
        // Leader and member get the same words, and the contact is again chosen by the kind of
        // place.
        case TASK_KIND_DIVISION_LEADER:
        case TASK_KIND_DIVISION_MEMBER:
            append_task_text(title, "出陣準備");
            add_place(text, target);
            if (place_kind(target) == PLACE_KIND_CASTLE)
                append_task_text(text, "の@n城内にいる武官に話しかけ、@n出陣準備をせよ。");
            else if (place_kind(target) == PLACE_KIND_TOWN)
                append_task_text(text, "の@n領主宅にいる秘書に話しかけ、@n出陣準備をせよ。");
            else
                keep_text = true;
            // As with the orders, true is returned even when keep_text is set, so that the title
            // is still stored.
            return true;
        case TASK_KIND_ATTACK_MARCH:
            append_task_text(title, "敵領地の陥落");
            add_place(text, target);
            append_task_text(text, "を攻め落とせ。");
            return true;
        case TASK_KIND_DEFENCE_MARCH:
            append_task_text(title, "領地の防衛");
            add_place(text, target);
            append_task_text(text, "付近に駐留し、@n敵師団を発見次第攻撃せよ。");
            return true;
        case TASK_KIND_TRANSPORT:
            append_task_text(title, "輸送任務");
            add_place(text, target);
            append_task_text(text, "へ行き物資を輸送せよ。");
            return true;
        case TASK_KIND_CARAVAN:
            append_task_text(title, "隊商指揮");
            append_task_text(text, "隊商を率いて");
            add_place(text, target);
            append_task_text(text, "で交易を行え。");
            return true;
        // Tells the caller to leave both stored strings as they are.
        default: return false;
    }
}

}  // namespace

// Rebuilds the texts of one row from its present contents; it has to be called again after the
// fields it reads have changed. A row number out of range is ignored.
void build_task_texts(int task) {
    if (task < 1 || task > TASK_LAST) return;
    char title[TASK_COMPOSE_BYTES] = "";
    char text[TASK_COMPOSE_BYTES] = "";
    bool keep_text = false;
    if (!compose(g_tasks[task], title, text, keep_text)) return;
    // Longer results are cut to the field size here. The title is stored in any case, the
    // description only if the template was completed.
    copy_text_bounded(g_task_titles[task], TASK_TITLE_BYTES, title);
    if (!keep_text) copy_text_bounded(g_task_texts[task], TASK_TEXT_BYTES, text);
}
