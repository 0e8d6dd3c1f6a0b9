/*
 * Lets the player edit one art of a character under a point balance that must not be negative when
 * the result is stored. begin_art_improvement copies the stored art into an ArtImprovementEdit,
 * the screen loop changes only that copy, and the store control writes it back, so leaving early
 * changes nothing. A frame computes the balance against the art's master row, draws, and then
 * passes input to a control. Controls are integer codes shared by layout, help text, cursor
 * movement and stepping, where a "－" button is its "＋" code plus IMPROVE_LOWER. The element names
 * drawn here also serve the ability transfer screen.
 */
#include "items/art_improvement.h"

#include <cstdio>
#include <cstring>

#include "items/arts.h"
#include "kit.h"
#include "shell/boxes.h"
#include "shell/draw.h"
#include "shell/frame.h"
#include "shell/input.h"
#include "shell/menus.h"
#include "shell/run_state.h"
#include "shell/scene_background.h"
#include "shell/settings.h"
#include "shell/sound_effects.h"
#include "shell/vocabulary.h"
#include "shell/widgets.h"
#include "shell/window_frames.h"
#include "state/characters.h"

// ---------------------------------------------------------------- element names

namespace {

// A name and its text colour, so that single, doubled and mixed elements can be drawn by the same
// code.
struct ElementLook {
    const char* text;
    int r, g, b;
};

// Codes 0..8 and the doubled elements 11, 22, ..., 66 and 90.
const ElementLook* element_look(int code) {
    static constexpr ElementLook SINGLE[9] = {
        {"無", 205, 205, 205}, {"炎", 255, 5, 5},     {"水", 5, 128, 255},
        {"風", 55, 255, 205},  {"地", 255, 125, 5},   {"光", 195, 205, 235},
        {"闇", 115, 85, 245},  {"人", 255, 255, 255}, {"武", 255, 255, 255},
    };
    static constexpr const char* DOUBLED[6] = {"灼熱", "凍結", "颶風", "大地", "閃光", "混沌"};
    // Filled in on demand and static, so that the returned pointer outlives the call. An entry
    // gets the same content each time it is written.
    static ElementLook doubled[6];
    static const ElementLook FOUR = {"四属", 100, 200, 200};
    if (code >= 0 && code <= 8) return &SINGLE[code];
    if (code == 90) return &FOUR;
    // Doubled codes borrow the colour of their single element: 33 / 11 = 3 takes the wind colour
    // with the name 颶風.
    if (code >= 11 && code <= 66 && code % 11 == 0) {
        const int e = code / 11;
        doubled[e - 1] = {DOUBLED[e - 1], SINGLE[e].r, SINGLE[e].g, SINGLE[e].b};
        return &doubled[e - 1];
    }
    // Null tells draw_element_name that the code is not a single name; it may still be a pair of
    // two elements.
    return nullptr;
}

}  // namespace

void draw_element_name(int element, int x, int y) {
    if (const ElementLook* look = element_look(element)) {
        draw_text(x, y, look->text, look->r, look->g, look->b, g_font_main);
        return;
    }
    // What remains can be a mix of two different elements, one per digit: 25 draws 水 and then 光 14
    // pixels to the right. Digits outside 1 to 6 or other codes draw nothing.
    const int a = element / 10, b = element % 10;
    if (element < 12 || element > 65 || a < 1 || a > 6 || b < 1 || b > 6 || a == b) return;
    const ElementLook* first = element_look(a);
    const ElementLook* second = element_look(b);
    draw_text(x, y, first->text, first->r, first->g, first->b, g_font_main);
    draw_text(x + 14, y, second->text, second->r, second->g, second->b, g_font_main);
}

// ---------------------------------------------------------------- improvement points

namespace {

// Points one unit of extra power costs per hit, by extra-effect kind.
int extra_effect_weight(int kind) {
    switch (kind) {
        case 1:
        case 8: return 1;
        case 25: return 2;
        case 26: return 4;
        case 2:
        case 4:
        case 6:
        case 7:
        case 9:
        case 10:
        case 11:
        case 14:
        case 15:
        case 17:
        case 18:
        case 19:
        case 20:
        case 21:
        case 22: return 8;
        case 12:
        case 13:
        case 16:
        case 23:
        case 24: return 10;
        case 3:
        case 5: return 12;
        default: return 0;
    }
}

// The value of a cost unit: raising a cost gives `up` points a unit, lowering it takes
// `down` points a unit.
long long cost_points(long long d, int up, int down) { return d > 0 ? up * d : down * d; }

// Points lost per added hit, by area kind.
int area_factor(int area) {
    switch (area) {
        case 0:
        case 1:
        case 6:
        case 7:
        case 8: return 80;
        case 2: return 140;
        case 3: return 190;
        case 4: return 130;
        case 5: return 120;
        default: return 0;
    }
}

int clamp_int(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

}  // namespace

// Returns the points left, negative when the changes cost more than the art's level allows. It
// compares the art with its master row, so lowering a value below the master's earns points. It
// also rewrites the extra effect of the record passed in, so callers that need the record
// untouched must pass a copy. An empty art gives 0 and is not changed.
int compute_improvement_points(ArtRecord& a) {
    if (!is_art_filled(a)) return 0;
    const ArtRecord& m = g_art_types[a.art_type];

    // The budget is four points per level of the art; 64-bit arithmetic keeps the products below
    // from overflowing before the final clamp.
    long long p_points = 4LL * art_level(a);

    // The extra effect's digits put in order and written back.
    const int kind = art_extra_kind(a);
    int hit = art_extra_hit(a), power = art_extra_power(a);
    // Without an effect, hit and power are forced to 0, so steps on those two controls do not
    // last.
    if (kind == 0) {
        hit = power = 0;
    } else {
        if (hit < 10) hit = 10;
        if (power < 1) power = 1;
        // Kind 1 has a fixed hit of 999 and a power of at least 10, and kind 4 a power of exactly
        // 1. A freshly chosen kind 1, stored as 1000000, becomes 1999010 here, and kind 5 becomes
        // 5010001.
        if (kind == 1) {
            hit = 999;
            if (power < 10) power = 10;
        }
        if (kind == 4 && power > 1) power = 1;
    }
    a.extra_effect = kind * 1000000 + hit * 1000 + power;

    const long long w = extra_effect_weight(kind);
    // One point per point of effect hit. The three excepted kinds pay nothing for it; for kind 1
    // the forced 999 would otherwise swallow the balance.
    if (kind != 1 && kind != 25 && kind != 26) p_points += art_extra_hit(m) - hit;
    // The extra power is paid for once per hit: two more power at weight 8 on an art with three
    // hits costs 2 * 3 * 8 = 48.
    p_points -= (static_cast<long long>(power) - art_extra_power(m)) * a.hits * w;
    // Power and hit trade at one point each, so 10 more power with 4 less hit costs 6.
    p_points -= (static_cast<long long>(a.power) - m.power) + (static_cast<long long>(a.hit) - m.hit);
    // Giving an element to an art that has none costs a flat 25, whichever element it is.
    if (m.element == 0 && a.element != 0) p_points -= 25;
    p_points += cost_points(art_mp_cost(a) - art_mp_cost(m), 2, 4);
    p_points += cost_points(art_st_cost(a) - art_st_cost(m), 2, 4);
    p_points += cost_points(art_ap_cost(a) - art_ap_cost(m), 2, 4);
    // EN counts half as much as the other three costs, in both directions.
    p_points += cost_points(art_en_cost(a) - art_en_cost(m), 1, 2);
    p_points -= (static_cast<long long>(art_destruction(a)) - art_destruction(m)) +
                (static_cast<long long>(art_pressure(a)) - art_pressure(m));
    const long long f = area_factor(art_area_kind(a));
    const long long added_hits = static_cast<long long>(a.hits) - m.hits;
    // The floors of 30 and 10 keep added hits from being nearly free on weak arts. With area 0 and
    // power 120 an added hit costs 80 * 120 / 100 = 96, plus 80 * 10 / 100 = 8 when there is no
    // extra effect, so two added hits cost 208.
    const long long power_share = f * (a.power > 30 ? a.power : 30) / 100;
    const long long extra_share = f * (power * w > 10 ? power * w : 10) / 100;
    p_points -= power_share * added_hits;
    p_points -= extra_share * added_hits;
    p_points += art_cool_time(a) - art_cool_time(m);

    // Clamped while still 64 bits wide, so that the cast to int cannot lose digits.
    if (p_points > 999999999) p_points = 999999999;
    if (p_points < -999999999) p_points = -999999999;
    return static_cast<int>(p_points);
}

// ---------------------------------------------------------------- editing

namespace {

// Magic skills 15..20 (fire .. dark) at a level of 25 or more.
bool has_skill_level_25(int character, int skill) { return g_character_growth[character][skill] / 100 >= 25; }

// The effect number is also its position in the effect menu. Effect 1 depends on the base Mag, 4
// is open to all, and the rest need one skill at level 25; numbers without a case are not offered.
bool is_effect_offered(int character, int effect) {
    switch (effect) {
        case 1: return g_characters[character].base_mag >= 25;
        case 4: return true;
        case 2:
        case 15: return has_skill_level_25(character, SKILL_THIEVERY);
        case 3:
        case 6:
        case 11:
        case 22: return has_skill_level_25(character, SKILL_DARK);
        case 5:
        case 8:
        case 20:
        case 24: return has_skill_level_25(character, SKILL_EARTH);
        case 7:
        case 12:
        case 13:
        case 14:
        case 21: return has_skill_level_25(character, SKILL_LIGHT);
        case 9:
        case 19: return has_skill_level_25(character, SKILL_WIND);
        case 10:
        case 16:
        case 18: return has_skill_level_25(character, SKILL_WATER);
        case 17:
        case 23: return has_skill_level_25(character, SKILL_FIRE);
        default: return false;
    }
}

const ArtRecord& master_of(const ArtImprovementEdit& e) { return g_art_types[e.art.art_type]; }

// Rewrites the two upper groups of both cost fields and keeps the units group, which holds other
// data. EN may reach 2000, and 2000 * 1000000 plus the lower groups still fits a 32-bit int.
void set_cost_groups(ArtRecord& a, int mp, int st, int en, int ap) {
    a.mp_st_cost = mp * 1000000 + st * 1000 + a.mp_st_cost % 1000;
    a.en_ap_cost = en * 1000000 + ap * 1000 + a.en_ap_cost % 1000;
}

int max_of(int a, int b) { return a > b ? a : b; }

}  // namespace

// Clears the edit first, so a false return leaves it zeroed. It fails for an invalid character, a
// slot out of range or an empty slot, and the edit must not be used then, since master_of relies
// on a filled art.
bool begin_art_improvement(ArtImprovementEdit& e, int character, int slot) {
    std::memset(&e, 0, sizeof e);
    if (!is_character_id(character) || slot < 0 || slot >= ART_SLOTS) return false;
    if (!is_art_filled(g_arts[character][slot])) return false;
    e.character = character;
    e.slot = slot;
    // In this call the first and the last two arguments are read and the second to fourth are
    // written. Storing uses the same order with the two sides swapped.
    copy_art_record(g_art_names[character][slot], &e.art, e.name, e.description, &g_arts[character][slot],
                    g_art_descriptions[character][slot]);
    static constexpr const char* ELEMENTS[IMPROVE_ELEMENT_OPTIONS] = {"無", "炎", "水", "風",
                                                                      "地", "光", "闇"};
    // An element the character cannot use gets the text "0" and is not left out, so option k
    // remains element code k. The skill lookup relies on the magic skills following SKILL_FIRE in
    // the order of this list.
    for (int k = 0; k < IMPROVE_ELEMENT_OPTIONS; ++k) {
        const bool offered = k == 0 || has_skill_level_25(character, SKILL_FIRE + k - 1);
        copy_text_bounded(e.element_options[k], MENU_NAME_BYTES, offered ? ELEMENTS[k] : "0");
    }
    copy_text_bounded(e.effect_options[0], MENU_NAME_BYTES, "無し");
    for (int k = 1; k < IMPROVE_EFFECT_OPTIONS; ++k) {
        // The second test keeps an effect number beyond the name table from being read as a name.
        const bool offered = is_effect_offered(character, k) && k < EXTRA_EFFECT_NAME_ROWS;
        copy_text_bounded(e.effect_options[k], MENU_NAME_BYTES, offered ? g_extra_effect_names[k] : "0",
                          VOCABULARY_NAME_BYTES);
    }
    return true;
}

// The answer depends on the master row and not on the edited art, so an element or effect the
// player has just added can still be changed. Both buttons of a pair share one answer, because the
// "－" code is folded onto its "＋" code first.
int is_improvement_control_locked(const ArtImprovementEdit& e, int control) {
    const ArtRecord& m = master_of(e);
    const int c = control >= IMPROVE_POWER + IMPROVE_LOWER && control <= IMPROVE_EXTRA_POWER + IMPROVE_LOWER
                      ? control - IMPROVE_LOWER
                      : control;
    switch (c) {
        case IMPROVE_POWER: return m.power == 0 ? 1 : 0;
        case IMPROVE_HIT: return m.hit == 999 ? 1 : 0;
        case IMPROVE_HITS: return m.grade == 10 || art_field_visual(m) != 0 ? 1 : 0;
        case IMPROVE_ELEMENT: return m.element != 0 ? 1 : 0;
        case IMPROVE_EXTRA: return m.extra_effect != 0 ? 1 : 0;
        // Only arts of these weapon kinds have an EN cost that can be edited.
        case IMPROVE_EN:
            return (m.weapon_kind >= 1 && m.weapon_kind <= 13) || (m.weapon_kind >= 26 && m.weapon_kind <= 29)
                       ? 0
                       : 1;
        case IMPROVE_CT: return art_cool_time(m) == 0 ? 1 : 0;
        default: return 0;
    }
}

// Returns 0 for a control that is not a step button or is locked, and 1 otherwise, even when the
// limit leaves the value as it was. Points are not checked here: the balance may go negative
// during editing and is tested only on storing.
int step_improvement_control(ArtImprovementEdit& e, int control) {
    int delta = 1, c = control;
    if (control >= IMPROVE_POWER + IMPROVE_LOWER && control <= IMPROVE_EXTRA_POWER + IMPROVE_LOWER) {
        delta = -1;
        c = control - IMPROVE_LOWER;
    }
    if (c < IMPROVE_POWER || c > IMPROVE_EXTRA_POWER || c == IMPROVE_ELEMENT || c == IMPROVE_EXTRA) return 0;
    if (is_improvement_control_locked(e, control)) return 0;
    ArtRecord& a = e.art;
    const ArtRecord& m = master_of(e);
    const CharacterRecord& ch = g_characters[e.character];
    int mp = art_mp_cost(a), st = art_st_cost(a), en = art_en_cost(a), ap = art_ap_cost(a);
    switch (c) {
        case IMPROVE_POWER: a.power = clamp_int(a.power + delta, 10, 999); break;
        case IMPROVE_HIT: a.hit = clamp_int(a.hit + delta, 10, 200); break;
        case IMPROVE_DESTRUCTION:
            // The packed field is rebuilt from its three parts, so a step at a limit cannot carry
            // into the neighbouring digits.
            a.break_push = art_recoil(a) * 1000000 + clamp_int(art_destruction(a) + delta, 50, 200) * 1000 +
                           art_pressure(a);
            break;
        case IMPROVE_PRESSURE:
            a.break_push = art_recoil(a) * 1000000 + art_destruction(a) * 1000 +
                           clamp_int(art_pressure(a) + delta, 0, 100);
            break;
        case IMPROVE_HITS: {
            int hits = a.hits + delta;
            // The master's count is applied last and so wins if it is above 9. Hits can therefore
            // be added and taken back, but never drop below the master's.
            if (hits > 9) hits = 9;
            if (hits < m.hits) hits = m.hits;
            a.hits = hits;
            break;
        }
        // Each cost stays within its digit group.
        case IMPROVE_MP:
            // The ceiling is the character's base MP or the master's cost, whichever is larger.
            // With a base of 120 and a master cost of 150 the cost can rise to 150; ST and AP
            // follow the same scheme, with ST never below 1.
            mp = clamp_int(mp + delta, 0, clamp_int(max_of(ch.base_mp, art_mp_cost(m)), 0, 999));
            break;
        case IMPROVE_ST:
            st = clamp_int(st + delta, 1, clamp_int(max_of(ch.base_st, art_st_cost(m)), 1, 999));
            break;
        case IMPROVE_AP:
            ap = clamp_int(ap + delta, 0, clamp_int(max_of(ch.base_ap, art_ap_cost(m)), 0, 999));
            break;
        case IMPROVE_EN:
            en = clamp_int(en + delta, 25, clamp_int(max_of(200, art_en_cost(m)), 25, 2000));
            break;
        case IMPROVE_CT: {
            // The cool time may drop to half of the master's but not under 100: a master of 300
            // allows 150, one of 150 allows 100.
            const int ct = clamp_int(art_cool_time(a) + delta, max_of(art_cool_time(m) / 2, 100), 9999);
            // Swaps only the cool time part of the field and keeps whatever else is packed with
            // it.
            a.cool_time = a.cool_time - art_cool_time(a) + ct;
            break;
        }
        case IMPROVE_EXTRA_HIT:
            a.extra_effect = art_extra_kind(a) * 1000000 +
                             clamp_int(art_extra_hit(a) + delta, 0, 999) * 1000 + art_extra_power(a);
            break;
        case IMPROVE_EXTRA_POWER:
            a.extra_effect = art_extra_kind(a) * 1000000 + art_extra_hit(a) * 1000 +
                             clamp_int(art_extra_power(a) + delta, 0, 200);
            break;
        default: break;
    }
    // Depends on the codes for MP, ST, AP and EN being contiguous.
    if (c >= IMPROVE_MP && c <= IMPROVE_EN) set_cost_groups(a, mp, st, en, ap);
    return 1;
}

// Moves over the screen layout, where the "＋" column stands below red and the "－" column below
// green. The result is wrapped into 0 to IMPROVE_CURSOR_LAST, and an unknown direction leaves the
// cursor in place.
int move_improvement_cursor(int c, int direction) {
    switch (direction) {
        case 0:  // up
            // Blue has no button column beneath it, so up and down leave the cursor there.
            if (c == IMPROVE_BLUE) return c;
            if (c == IMPROVE_NAME)
                c = IMPROVE_STORE;
            else if (c == IMPROVE_EXTRA_HIT + IMPROVE_LOWER)
                c = IMPROVE_CT + IMPROVE_LOWER;
            else if (c == IMPROVE_GREEN)
                c = IMPROVE_EXTRA_POWER + IMPROVE_LOWER;
            else
                c -= 1;
            break;
        case 1:  // down
            if (c == IMPROVE_BLUE) return c;
            if (c == IMPROVE_STORE)
                c = IMPROVE_NAME;
            else if (c == IMPROVE_CT + IMPROVE_LOWER)
                c = IMPROVE_EXTRA_HIT + IMPROVE_LOWER;
            else if (c == IMPROVE_EXTRA_POWER + IMPROVE_LOWER)
                c = IMPROVE_GREEN;
            else
                c += 1;
            break;
        case 2:  // left
        case 3:  // right
            if (c == IMPROVE_NAME || c == IMPROVE_DESCRIPTION || c == IMPROVE_ELEMENT || c == IMPROVE_EXTRA ||
                c == IMPROVE_STORE)
                return c;
            // The three colours form a ring, so moving right from blue returns to red.
            if (c == IMPROVE_RED)
                c = direction == 3 ? IMPROVE_GREEN : IMPROVE_BLUE;
            else if (c == IMPROVE_GREEN)
                c = direction == 3 ? IMPROVE_BLUE : IMPROVE_RED;
            else if (c == IMPROVE_BLUE)
                c = direction == 3 ? IMPROVE_RED : IMPROVE_GREEN;
            else if (c >= IMPROVE_POWER && c <= IMPROVE_EXTRA_POWER)
                c += IMPROVE_LOWER;
            else if (c >= IMPROVE_POWER + IMPROVE_LOWER && c <= IMPROVE_EXTRA_POWER + IMPROVE_LOWER)
                c -= IMPROVE_LOWER;
            else
                c += direction == 3 ? IMPROVE_LOWER : -IMPROVE_LOWER;
            break;
        default: return c;
    }
    if (c < 0) c = IMPROVE_CURSOR_LAST;
    if (c > IMPROVE_CURSOR_LAST) c = 0;
    return c;
}

// ---------------------------------------------------------------- the editor screen

namespace {

// Row of each "＋" button 3..16.
constexpr int BUTTON_ROWS[14] = {240, 260, 280, 300, 320, 350, 370, 390, 410, 440, 470, 500, 520, 540};
constexpr const char* BUTTON_LABELS[14] = {"威力",   "命中",     "破壊力", "圧力",   "攻撃回数",
                                           "消費MP", "消費ST",   "消費AP", "消費EN", "CT",
                                           "属性",   "追加効果", "EX命中", "EX威力"};
constexpr int COLOUR_X[3] = {130, 165, 200};
constexpr int COLOUR_CONTROLS[3] = {IMPROVE_RED, IMPROVE_GREEN, IMPROVE_BLUE};

struct Rect {
    int x, y, w, h;
};

// True for both buttons of the numeric rows. Element and extra effect lie inside the "＋" range but
// open a menu, so they are excluded.
bool is_step_button(int control) {
    int c = control;
    if (c >= IMPROVE_POWER + IMPROVE_LOWER && c <= IMPROVE_EXTRA_POWER + IMPROVE_LOWER)
        c -= IMPROVE_LOWER;
    else if (c < IMPROVE_POWER || c > IMPROVE_EXTRA_POWER)
        return false;
    return c != IMPROVE_ELEMENT && c != IMPROVE_EXTRA;
}

// The hot area of a control; w 0 for a code that is no control.
Rect control_rect(int control) {
    switch (control) {
        case IMPROVE_NAME: return {30, 160, 350, 16};
        case IMPROVE_DESCRIPTION: return {30, 180, 350, 16};
        case IMPROVE_RED: return {COLOUR_X[0], 210, 30, 16};
        case IMPROVE_GREEN: return {COLOUR_X[1], 210, 30, 16};
        case IMPROVE_BLUE: return {COLOUR_X[2], 210, 30, 16};
        case IMPROVE_ELEMENT: return {30, 470, 350, 16};
        case IMPROVE_EXTRA: return {30, 500, 350, 16};
        case IMPROVE_STORE: return {30, 570, 40, 16};
        default: break;
    }
    if (!is_step_button(control)) return {0, 0, 0, 0};
    // The "＋" button starts at x 140 and the "－" button at 165. Both share the row's y, which the
    // subtraction looks up.
    if (control < IMPROVE_LOWER) return {140, BUTTON_ROWS[control - IMPROVE_POWER], 18, 16};
    return {165, BUTTON_ROWS[control - IMPROVE_LOWER - IMPROVE_POWER], 18, 16};
}

// Only the store control looks at the points: it warns while the balance is negative. A code
// without a text gives null, and then no caption box is drawn.
const char* help_text(int control, int points) {
    switch (control) {
        case IMPROVE_NAME: return "アーツの名前を入力します。（必ず全角で入力して下さい）";
        case IMPROVE_DESCRIPTION: return "アーツの説明文を入力します。（必ず全角で入力して下さい）";
        case IMPROVE_RED:
        case IMPROVE_GREEN:
        case IMPROVE_BLUE: return "一部のエフェクトの色を変更します。(全て０なら通常の色になります)";
        case IMPROVE_POWER: return "アーツの威力を上昇させます。";
        case IMPROVE_POWER + IMPROVE_LOWER: return "アーツの威力を低下させます。";
        case IMPROVE_HIT: return "アーツの命中率を上昇させます。";
        case IMPROVE_HIT + IMPROVE_LOWER: return "アーツの命中率を低下させます。";
        case IMPROVE_DESTRUCTION:
            return "アーツの破壊力を上昇させます。破壊力はＧＰへのダメージに影響します。";
        case IMPROVE_DESTRUCTION + IMPROVE_LOWER:
            return "アーツの破壊力を低下させます。破壊力はＧＰへのダメージに影響します。";
        case IMPROVE_PRESSURE: return "アーツの圧力を上昇させます。圧力はノックバック率に影響します。";
        case IMPROVE_PRESSURE + IMPROVE_LOWER:
            return "アーツの圧力を低下させます。圧力はノックバック率に影響します。";
        case IMPROVE_HITS: return "アーツの攻撃回数を増やします。（一部アーツは変更できません）";
        case IMPROVE_HITS + IMPROVE_LOWER:
            return "アーツの攻撃回数を減らします。（一部アーツは変更できません）";
        case IMPROVE_MP: return "アーツの消費MPを増やします。";
        case IMPROVE_MP + IMPROVE_LOWER: return "アーツの消費MPを減らします。";
        case IMPROVE_ST: return "アーツの消費STを増やします。";
        case IMPROVE_ST + IMPROVE_LOWER: return "アーツの消費STを減らします。";
        case IMPROVE_AP: return "アーツの消費APを増やします。";
        case IMPROVE_AP + IMPROVE_LOWER: return "アーツの消費APを減らします。";
        case IMPROVE_EN: return "アーツの消費ENを増やします。（武器を使用しないアーツは変更できません）";
        case IMPROVE_EN + IMPROVE_LOWER:
            return "アーツの消費ENを減らします。（武器を使用しないアーツは変更できません）";
        case IMPROVE_CT: return "アーツのCTを増やします。(元が０の場合は変更不可)";
        case IMPROVE_CT + IMPROVE_LOWER: return "アーツのCTを減らします。(元が０の場合は変更不可)";
        case IMPROVE_ELEMENT:
            return "アーツの属性を変更します。（設定可能な属性は能力による。一部アーツは変更不可）";
        case IMPROVE_EXTRA:
            return "アーツの追加効果を変更します。（設定可能な効果は能力により変わります、一部アーツは変更不"
                   "可）";
        case IMPROVE_EXTRA_HIT:
            return "アーツの追加効果の命中率を上昇させます。（種類によって命中は変更できません）";
        case IMPROVE_EXTRA_HIT + IMPROVE_LOWER:
            return "アーツの追加効果の命中率を低下させます。（種類によって命中は変更できません）";
        case IMPROVE_EXTRA_POWER: return "アーツの追加効果の威力を上昇させます。";
        case IMPROVE_EXTRA_POWER + IMPROVE_LOWER: return "アーツの追加効果の威力を低下させます。";
        case IMPROVE_STORE: return points < 0 ? "改良Ｐがマイナスです。" : "アーツ現在の設定で改良します。";
        default: return nullptr;
    }
}

// The colour packs three groups of three digits: 255128005 gives 255, 128 and 5 for k = 0, 1 and
// 2. A group can hold up to 999, so users clamp it to 255.
int colour_part(int colour, int k) {
    static constexpr int DIVISORS[3] = {1000000, 1000, 1};
    return colour / DIVISORS[k] % 1000;
}

// The value shown beside the label of "＋" button c.
int button_value(const ArtRecord& a, int c) {
    switch (c) {
        case IMPROVE_POWER: return a.power;
        case IMPROVE_HIT: return a.hit;
        case IMPROVE_DESTRUCTION: return art_destruction(a);
        case IMPROVE_PRESSURE: return art_pressure(a);
        case IMPROVE_HITS: return a.hits;
        case IMPROVE_MP: return art_mp_cost(a);
        case IMPROVE_ST: return art_st_cost(a);
        case IMPROVE_AP: return art_ap_cost(a);
        case IMPROVE_EN: return art_en_cost(a);
        case IMPROVE_CT: return art_cool_time(a);
        case IMPROVE_EXTRA_HIT: return art_extra_hit(a);
        case IMPROVE_EXTRA_POWER: return art_extra_power(a);
        default: return 0;
    }
}

// A control's text, white on its own or grey on a white box under the cursor.
void draw_control_text(int control, int cursor, int x, int y, const char* text, int font) {
    if (control == cursor) {
        const Rect r = control_rect(control);
        // The highlight takes its x and width from the hot area; the given x and a width of 40 are
        // used only for a code without one.
        const int w = r.w > 0 ? r.w : 40;
        draw_filled_box(255, 0, r.w > 0 ? r.x : x, y, w, 15, GetColor(255, 255, 255));
        draw_text(x, y, text, 55, 55, 55, font);
    } else {
        draw_text(x, y, text, 255, 255, 255, font);
    }
}

// Reads the edit without changing it, so the caller computes the points beforehand, and that call
// also puts the extra effect shown here in order.
void draw_improvement_screen(const ArtImprovementEdit& e, int cursor, int points) {
    const ArtRecord& a = e.art;
    draw_window(-1, 10, 100, 150, 35);
    draw_text(20, 110, "アーツ改良", 255, 255, 255, g_font_main);
    draw_text(110, 110, "LV", 255, 255, 255, g_font_main);
    draw_number_at(art_level(a), 130, 110, 255, 255, 255, g_font_main);

    draw_window(-1, 10, 140, 380, 460);
    draw_control_text(IMPROVE_NAME, cursor, 30, 160, "名前", g_font_main);
    draw_text(100, 160, e.name, 255, 255, 255, g_font_main);
    draw_control_text(IMPROVE_DESCRIPTION, cursor, 30, 180, "説明", g_font_main);
    draw_text(100, 182, e.description, 255, 255, 255, g_font_small);

    draw_text(30, 210, "エフェクト色", 255, 255, 255, g_font_main);
    for (int k = 0; k < 3; ++k) {
        char number[16];
        std::snprintf(number, sizeof number, "%d", colour_part(a.effect_colour, k));
        draw_control_text(COLOUR_CONTROLS[k], cursor, COLOUR_X[k], 210, number, g_font_main);
    }
    // A sample of the chosen colour, with the parts limited to what GetColor can take.
    draw_filled_box(255, 0, 235, 210, 15, 15,
                    GetColor(clamp_int(colour_part(a.effect_colour, 0), 0, 255),
                             clamp_int(colour_part(a.effect_colour, 1), 0, 255),
                             clamp_int(colour_part(a.effect_colour, 2), 0, 255)));

    for (int c = IMPROVE_POWER; c <= IMPROVE_EXTRA_POWER; ++c) {
        const int y = BUTTON_ROWS[c - IMPROVE_POWER];
        const char* label = BUTTON_LABELS[c - IMPROVE_POWER];
        if (c == IMPROVE_ELEMENT || c == IMPROVE_EXTRA) {
            draw_control_text(c, cursor, 30, y, label, g_font_main);
            if (c == IMPROVE_ELEMENT) {
                draw_element_name(a.element, 100, y);
            } else {
                const int kind = art_extra_kind(a);
                // A kind beyond the name table shows no name, while its numbers are still drawn in
                // the rows below.
                if (kind == 0)
                    draw_text(100, y, "無し", 255, 255, 255, g_font_main);
                else if (kind > 0 && kind < EXTRA_EFFECT_NAME_ROWS)
                    draw_text(100, y, g_extra_effect_names[kind], 255, 255, 255, g_font_main);
            }
            continue;
        }
        draw_text(30, y, label, 255, 255, 255, g_font_main);
        draw_number_at(button_value(a, c), 100, y, 255, 255, 255, g_font_main);
        draw_control_text(c, cursor, 140, y, "＋", g_font_main);
        draw_control_text(c + IMPROVE_LOWER, cursor, 165, y, "－", g_font_main);
    }

    draw_control_text(IMPROVE_STORE, cursor, 30, 570, "決定", g_font_main);
    draw_text(100, 570, "改良Ｐ", 255, 255, 255, g_font_main);
    if (points < 0)
        draw_number_at(points, 150, 570, 255, 155, 155, g_font_main);
    else
        draw_number_at(points, 150, 570, 255, 255, 255, g_font_main);

    if (const char* help = help_text(cursor, points)) draw_caption_box(605, 10, help, 0, 0);
    draw_window(-1, 10, 645, 135, 35);
    draw_text(20, 655,
              g_settings[SETTING_PAD_HELP] == SETTING_PAD_HELP_PAD ? "(X)キー速度" : "(Shift)キー速度", 255,
              255, 255, g_font_main);
}

// Gives -1 while the mouse is idle, which lets the keyboard cursor stay where it is.
int pointed_control() {
    if (g_mouse_idle != 0) return -1;
    for (int c = 0; c <= IMPROVE_CURSOR_LAST; ++c) {
        const Rect r = control_rect(c);
        if (r.w > 0 && g_mouse_x >= r.x && g_mouse_x < r.x + r.w && g_mouse_y >= r.y && g_mouse_y < r.y + r.h)
            return c;
    }
    return -1;
}

int input_colour_part(int colour, int k) {
    int parts[3] = {colour_part(colour, 0), colour_part(colour, 1), colour_part(colour, 2)};
    // The start value is clamped before the entry and the result after it. The other two parts are
    // put back as they were.
    parts[k] = clamp_int(input_number(clamp_int(parts[k], 0, 255), 0, 255), 0, 255);
    return parts[0] * 1000000 + parts[1] * 1000 + parts[2];
}

// ACT_STORED ends the screen with a result of 1; ACT_STAY continues the loop.
enum ActResult { ACT_STAY, ACT_STORED };

// Activates a control: one step of a button, a text or number entry, a menu or storing.
ActResult activate_control(ArtImprovementEdit& e, int control) {
    // Step buttons are handled first. The return of step_improvement_control only decides the
    // sound, and the new balance appears in the next frame.
    if (is_step_button(control)) {
        if (step_improvement_control(e, control) == 1)
            play_se(SE_CONFIRM, SE_MODE_QUIET_REPEAT);
        else
            play_se(SE_REFUSED, SE_MODE_NORMAL);
        return ACT_STAY;
    }
    switch (control) {
        case IMPROVE_NAME:
            play_se(SE_CONFIRM, SE_MODE_NORMAL);
            input_text_at_pointer(e.name, 20, 0);
            break;
        case IMPROVE_DESCRIPTION:
            play_se(SE_CONFIRM, SE_MODE_NORMAL);
            input_text_at_pointer(e.description, 60, 0);
            break;
        case IMPROVE_RED:
        case IMPROVE_GREEN:
        case IMPROVE_BLUE:
            play_se(SE_CONFIRM, SE_MODE_NORMAL);
            // Dividing the control code by IMPROVE_LOWER must give 0, 1 and 2 for red, green and
            // blue, because the result selects the colour group.
            e.art.effect_colour = input_colour_part(e.art.effect_colour, control / IMPROVE_LOWER);
            break;
        case IMPROVE_ELEMENT:
        case IMPROVE_EXTRA: {
            if (is_improvement_control_locked(e, control)) {
                play_se(SE_REFUSED, SE_MODE_NORMAL);
                break;
            }
            play_se(SE_CONFIRM, SE_MODE_NORMAL);
            int menu_cursor = 0;
            const int y = control == IMPROVE_ELEMENT ? 470 : 500;
            if (control == IMPROVE_ELEMENT) {
                const int chosen = choose_from_menu("属性", e.element_options, nullptr,
                                                    IMPROVE_ELEMENT_OPTIONS, 200, y - 40, &menu_cursor);
                // The menu counts from 1 and the first entry stands for no element, so the choice
                // minus one is the element code. A cancel leaves the element alone.
                if (chosen >= 1) e.art.element = chosen - 1;
            } else {
                const int chosen = choose_from_menu("追加効果", e.effect_options, nullptr,
                                                    IMPROVE_EFFECT_OPTIONS, 200, y - 200, &menu_cursor);
                // Choosing an effect drops the old hit and power. The next call of
                // compute_improvement_points fills in the lowest values allowed for the new kind.
                if (chosen >= 1) e.art.extra_effect = (chosen - 1) * 1000000;
            }
            break;
        }
        case IMPROVE_STORE: {
            // The balance is tested on a copy because the computation writes to its argument.
            ArtRecord check = e.art;
            if (compute_improvement_points(check) < 0) {
                play_se(SE_REFUSED, SE_MODE_NORMAL);
                break;
            }
            play_se(SE_CONFIRM, SE_MODE_NORMAL);
            if (ask_yes_no("この設定でアーツを改良しますか？", BOX_BACKGROUND_FROZEN) == 1) {
                // Called for its effect on the record: the extra effect digits are put in order
                // before the art is written. The returned points were already tested above.
                compute_improvement_points(e.art);
                // The only place where the character's art is changed; name, record and
                // description are written in one go.
                copy_art_record(e.name, &g_arts[e.character][e.slot], g_art_names[e.character][e.slot],
                                g_art_descriptions[e.character][e.slot], &e.art, e.description);
                return ACT_STORED;
            }
            break;
        }
        default: break;
    }
    return ACT_STAY;
}

bool any_key(const int* records, int n, int mode) {
    for (int k = 0; k < n; ++k)
        if (key_pressed(records[k], mode)) return true;
    return false;
}

bool any_pad(const int* buttons, int n, int mode) {
    for (int k = 0; k < n; ++k)
        if (pad_pressed(mode, buttons[k])) return true;
    return false;
}

}  // namespace

// Returns 1 after storing. It returns 0 when the slot cannot be edited, the player confirms the
// cancel question, or the menus are closed from outside; the edit is then discarded.
int run_art_improvement_screen(int character, int slot) {
    ArtImprovementEdit edit;
    if (!begin_art_improvement(edit, character, slot)) return 0;
    int cursor = IMPROVE_NAME;
    FrameLoop frame;
    while (begin_frame(frame)) {
        // Has to come before drawing, since it supplies the points and also corrects the extra
        // effect after a step or a menu choice.
        const int points = compute_improvement_points(edit.art);
        const int pointed = pointed_control();
        if (pointed >= 0) cursor = pointed;
        draw_scene_background();
        draw_improvement_screen(edit, cursor, points);
        end_frame();

        // Holding Shift or the pad's X makes the repeating inputs act in each frame instead of at
        // the normal repeat rate.
        const bool fast = key_pressed(KEYREC_LSHIFT, PRESS_EVERY_FRAME) ||
                          key_pressed(KEYREC_RSHIFT, PRESS_EVERY_FRAME) ||
                          pad_pressed(PRESS_EVERY_FRAME, PAD_X);
        const int repeat = fast ? PRESS_EVERY_FRAME : PRESS_REPEAT;

        // A click away from the controls falls through to the other inputs.
        if (mouse_clicked(MOUSE_LEFT) && pointed >= 0) {
            if (activate_control(edit, pointed) == ACT_STORED) return 1;
        } else if (mouse_clicked(MOUSE_RIGHT) || key_pressed(KEYREC_ESCAPE, PRESS_ONCE) ||
                   key_pressed(KEYREC_E, PRESS_ONCE) || pad_pressed(PRESS_ONCE, PAD_A)) {
            if (ask_yes_no("中止しますか？", BOX_BACKGROUND_FROZEN) == 1) return 0;
        } else if (pad_pressed(PRESS_ONCE, PAD_START)) {
            // The pad's start button stores directly, wherever the cursor is, but passes the same
            // balance test and question.
            if (activate_control(edit, IMPROVE_STORE) == ACT_STORED) return 1;
        } else {
            // Only step buttons repeat while confirm is held. The other controls open an entry, a
            // menu or a question, which would otherwise open again at once.
            const int confirm_mode = is_step_button(cursor) ? repeat : PRESS_ONCE;
            static constexpr int CONFIRM_KEYS[2] = {KEYREC_RETURN, KEYREC_F};
            if (any_key(CONFIRM_KEYS, 2, confirm_mode) || pad_pressed(confirm_mode, PAD_B)) {
                if (activate_control(edit, cursor) == ACT_STORED) return 1;
            } else {
                static constexpr int KEYS[4][2] = {{KEYREC_UP, KEYREC_W},
                                                   {KEYREC_DOWN, KEYREC_S},
                                                   {KEYREC_LEFT, KEYREC_A},
                                                   {KEYREC_RIGHT, KEYREC_D}};
                static constexpr int PADS[4][2] = {{PAD_UP, PAD_LSTICK_UP},
                                                   {PAD_DOWN, PAD_LSTICK_DOWN},
                                                   {PAD_LEFT, PAD_LSTICK_LEFT},
                                                   {PAD_RIGHT, PAD_LSTICK_RIGHT}};
                for (int dir = 0; dir < 4; ++dir) {
                    if (any_key(KEYS[dir], 2, repeat) || any_pad(PADS[dir], 2, repeat)) {
                        cursor = move_improvement_cursor(cursor, dir);
                        // Marks the mouse as idle, or the pointer would take the cursor back in
                        // the next frame.
                        g_mouse_idle = 1;
                        play_se(SE_CURSOR, SE_MODE_NORMAL);
                        // One direction per frame is enough; with two keys held, up and down come
                        // before left and right.
                        break;
                    }
                }
            }
        }
        if (g_close_menus == 1) break;
    }
    return 0;
}
