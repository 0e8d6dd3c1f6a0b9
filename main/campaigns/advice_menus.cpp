// The advice menus of the player: 進言選択 and its domestic, personnel, military and policy
// menus. Each is built again after every advice so that its title shows the Infl left.
#include <cstdio>

#include "campaigns/advice.h"
#include "campaigns/donations.h"
#include "shell/input.h"
#include "shell/menus.h"
#include "shell/run_state.h"
#include "state/characters.h"

namespace {

struct AdviceMenu {
    char names[MENU_COLUMN_ENTRIES][MENU_NAME_BYTES];
    char descriptions[MENU_COLUMN_ENTRIES][MENU_DESCRIPTION_BYTES];
    int slot_of[MENU_COLUMN_ENTRIES];  // the entry code of each menu row
    int count;
};

bool valid(int c) { return c >= 1 && c <= CHARACTER_LAST; }
bool has_master(int c) { return valid(c) && character_master(g_characters[c]) != 0; }
bool leaving() { return g_quit_requested != 0 || g_close_menus != 0; }

void clear_menu(AdviceMenu& m) {
    for (int i = 0; i < MENU_COLUMN_ENTRIES; ++i) {
        std::snprintf(m.names[i], MENU_NAME_BYTES, "0");
        std::snprintf(m.descriptions[i], MENU_DESCRIPTION_BYTES, "0");
        m.slot_of[i] = -1;
    }
    m.count = 0;
}

// Adds an entry; an entry not offered takes its row hidden so that the rows keep their order.
void add_entry(AdviceMenu& m, int code, int offered, const char* name, const char* description) {
    const int row = m.count++;
    m.slot_of[row] = code;
    if (offered == 0) return;
    std::snprintf(m.names[row], MENU_NAME_BYTES, "%s", name);
    std::snprintf(m.descriptions[row], MENU_DESCRIPTION_BYTES, "%s", description);
}

// One row of a menu's table. A base above 0 prices the row: its description is the head
// followed by "必要Infl：" and the adviser's price of the base; a base of 0 shows the head as it
// stands. A row marked shares_next stands in the place of the row after it while it is offered;
// otherwise that next row takes the place.
struct AdviceRow {
    int code;
    const char* name;
    const char* head;
    int base;
    int shares_next;
};

constexpr int MAX_OFFERS = 16;
static_assert(ADVICE_ENTRIES <= MAX_OFFERS && PERSONNEL_ENTRIES <= MAX_OFFERS &&
              MILITARY_ENTRIES <= MAX_OFFERS && POLICY_CHOICES <= MAX_OFFERS);

// A menu: its title (the Infl follows it), its rows in menu order, what it offers now (none:
// every row) and what choosing a row does (1 closes the menu).
struct AdviceTable {
    const char* title;
    const AdviceRow* rows;
    int row_count;
    void (*offers)(int a, int s, int* offered);
    int (*act)(int a, int s, int code);
};

void build_menu(const AdviceTable& t, int a, int s, const int* offered, AdviceMenu& m) {
    clear_menu(m);
    for (int i = 0; i < t.row_count; ++i) {
        const AdviceRow& r = t.rows[i];
        if (r.shares_next != 0 && offered[r.code] == 0) continue;
        char description[MENU_DESCRIPTION_BYTES];
        if (r.base > 0)
            std::snprintf(description, sizeof description, "%s必要Infl：%d", r.head,
                          advice_price(a, s, r.base));
        else
            std::snprintf(description, sizeof description, "%s", r.head);
        add_entry(m, r.code, offered[r.code], r.name, description);
        if (r.shares_next != 0) ++i;
    }
}

// Runs a menu again after every choice (so that its title shows the Infl left) until the player
// cancels, a choice closes it or the menus are left: 0 once the adviser has no master, else 1.
int run_advice_table(const AdviceTable& t, int a, int s) {
    if (!valid(a) || !valid(s)) return 1;
    int cursor = 0;
    while (true) {
        if (!has_master(a)) return 0;
        int offered[MAX_OFFERS];
        for (int& o : offered) o = 1;
        if (t.offers != nullptr) t.offers(a, s, offered);
        AdviceMenu m;
        build_menu(t, a, s, offered, m);
        char full[128];
        std::snprintf(full, sizeof full, "%s%d", t.title, adviser_infl(a));
        const int chosen =
            choose_from_menu(full, m.names, m.descriptions, m.count, MENU_CENTRED, MENU_CENTRED, &cursor);
        if (chosen < 1 || chosen > m.count || leaving()) return 1;
        if (t.act(a, s, m.slot_of[chosen - 1]) == 1) return 1;
        if (leaving()) return has_master(a) ? 1 : 0;
    }
}

void advice_offers(int a, int s, int* offered) { advice_menu_offers(a, s, offered); }
void personnel_offers(int a, int s, int* offered) { personnel_advice_offers(a, s, offered); }
void military_offers(int a, int s, int* offered) { military_advice_offers(a, s, offered); }
void policy_offers(int a, int s, int* offered) { policy_advice_offers(a, s, offered); }

int advice_act(int a, int s, int code) {
    switch (code) {
        case ADVICE_DOMESTIC: show_domestic_advice_menu(a, s); break;
        case ADVICE_PERSONNEL: show_personnel_advice_menu(a, s); break;
        case ADVICE_MILITARY: show_military_advice_menu(a, s); break;
        case ADVICE_POLICY: show_policy_advice_menu(a, s); break;
        case ADVICE_DONATION: donate_gold(0, a, s); break;
        default: break;
    }
    return 0;
}

int domestic_act(int a, int s, int kind) { return advise_development(a, s, kind); }

int personnel_act(int a, int s, int code) {
    switch (code) {
        case PERSONNEL_RECRUIT: advise_recruitment(a, s); break;
        case PERSONNEL_CORPS_LEADER:
        case PERSONNEL_LORD: advise_appointment(a, s); break;
        case PERSONNEL_SEAT_MOVE: advise_seat_move(a, s); break;
        case PERSONNEL_GRANT: advise_territory_grant(a, s); break;
        case PERSONNEL_DISMISS_LORD: advise_lord_dismissal(a, s); break;
        case PERSONNEL_DIRECT_VASSAL: advise_direct_vassalage(a, s); break;
        case PERSONNEL_RECOMMEND: advise_recommendation(a, s); break;
        case PERSONNEL_AIDE_RETURN: advise_aide_return(a, s); break;
        case PERSONNEL_AIDE_DISPATCH: advise_aide_dispatch(a, s); break;
        case PERSONNEL_SELF_AS_AIDE: advise_self_as_aide(a, s); break;
        case PERSONNEL_RESIGN:
        case PERSONNEL_RESIGN_POST: advise_resignation(a, s); break;
        default: break;
    }
    return 0;
}

int military_act(int a, int s, int code) {
    switch (code) {
        case MILITARY_SORTIE: return advise_sortie(a, s);
        case MILITARY_CALL_UP: advise_call_up(s, a); return 0;
        case MILITARY_TRAINING: return advise_development(a, s, DEVELOPMENT_KIND_TRAINING);
        case MILITARY_REPAIR: return advise_development(a, s, DEVELOPMENT_KIND_REPAIR);
        default: return 0;
    }
}

int policy_act(int a, int s, int choice) { return advise_policy(a, s, choice); }

constexpr AdviceRow ADVICE_ROWS[] = {
    {ADVICE_DOMESTIC, "内政", "内政に関する進言を行います", 0, 0},
    {ADVICE_PERSONNEL, "人事", "人事や領地に関する進言を行います", 0, 0},
    {ADVICE_MILITARY, "軍事", "軍事に関する進言を行います。", 0, 0},
    {ADVICE_POLICY, "方針", "上司の方針に対して進言を行います。", 0, 0},
    {ADVICE_DONATION, "寄付", "所持金を寄付します。", 0, 0},
};

constexpr AdviceRow DOMESTIC_ROWS[] = {
    {0, "商業", "商業の改善を行いたいと進言します。　", 50, 0},
    {1, "農業", "農業の改善を行いたいと進言します。　", 50, 0},
    {2, "鍛冶", "鍛冶の改善を行いたいと進言します。　", 50, 0},
    {3, "魔法", "魔法の改善を行いたいと進言します。　", 50, 0},
    {4, "医療", "医療の改善を行いたいと進言します。　", 50, 0},
    {5, "治安", "治安の改善を行いたいと進言します。　", 50, 0},
};

// 任命 takes the form that applies to the adviser's post; 解任願い and 辞職願い share one row.
constexpr AdviceRow PERSONNEL_ROWS[] = {
    {PERSONNEL_RECRUIT, "登用", "登用を行いたいと進言します。　", 50, 0},
    {PERSONNEL_CORPS_LEADER, "任命", "自分を軍団長に任命するよう進言します。　", 5000, 1},
    {PERSONNEL_LORD, "任命", "自分を領主に任命するよう進言します。　必要Infl：???", 0, 0},
    {PERSONNEL_SEAT_MOVE, "移転", "担当領地を変えてくれるよう進言します。　必要Infl：???", 0, 0},
    {PERSONNEL_GRANT, "付与", "領地を追加してくれるよう進言します。　必要Infl：???", 0, 0},
    {PERSONNEL_DISMISS_LORD, "解任", "他の領主の解任を進言します。　必要Infl：???", 0, 0},
    {PERSONNEL_DIRECT_VASSAL, "直臣", "自分を直臣にしてくれるように進言します。　", 100, 0},
    {PERSONNEL_RECOMMEND, "推挙", "部下を直臣として召抱えるよう推薦します。　", 50, 0},
    {PERSONNEL_AIDE_RETURN, "帰還", "自分を与力先から戻してくれるよう進言します。　", 50, 0},
    {PERSONNEL_AIDE_DISPATCH, "与力派遣", "与力を派遣してくれるよう進言します。　必要Infl：???", 0, 0},
    {PERSONNEL_SELF_AS_AIDE, "与力願い", "自分を与力として派遣するよう進言します。　", 100, 0},
    {PERSONNEL_RESIGN_POST, "解任願い", "自分を今の役職から解任してくれるよう進言します。", 0, 1},
    {PERSONNEL_RESIGN, "辞職願い", "職を辞します。", 0, 0},
};

constexpr AdviceRow MILITARY_ROWS[] = {
    {MILITARY_SORTIE, "出陣", "師団の出陣を進言します。　", 200, 0},
    {MILITARY_CALL_UP, "召集", "兵士の補充を進言します。　", 50, 0},
    {MILITARY_TRAINING, "訓練", "領地の兵の訓練を進言します。　", 50, 0},
    {MILITARY_REPAIR, "補修", "領地の防壁を補修するよう進言します。　", 50, 0},
};

constexpr AdviceRow POLICY_ROWS[] = {
    {POLICY_CHOICE_DOMESTIC, "内政", "方針を内政中心にするよう進言します。　", 400, 0},
    {POLICY_CHOICE_ARMAMENT, "軍備", "方針を軍備中心にするよう進言します。　", 400, 0},
    {POLICY_CHOICE_WAR, "戦争", "方針を他国との戦争にするよう進言します。　必要Infl：???", 0, 0},
    {POLICY_CHOICE_ALLIANCE, "同盟", "方針を他国との同盟にするよう進言します。　必要Infl：???", 0, 0},
    {POLICY_CHOICE_PEACE, "和睦", "方針を他国との和睦にするよう進言します。　必要Infl：???", 0, 0},
    {POLICY_CHOICE_OCCUPATION, "占領", "方針を敵領地の占領にするよう進言します。　", 400, 0},
};

template <int N>
constexpr AdviceTable table(const char* title, const AdviceRow (&rows)[N], void (*offers)(int, int, int*),
                            int (*act)(int, int, int)) {
    return {title, rows, N, offers, act};
}

const AdviceTable ADVICE_MENU = table("進言選択　現在Infl：", ADVICE_ROWS, advice_offers, advice_act);
const AdviceTable DOMESTIC_MENU = table("内政選択　現時Infl：", DOMESTIC_ROWS, nullptr, domestic_act);
const AdviceTable PERSONNEL_MENU =
    table("人事選択　現時Infl：", PERSONNEL_ROWS, personnel_offers, personnel_act);
const AdviceTable MILITARY_MENU = table("軍事選択　現時Infl：", MILITARY_ROWS, military_offers, military_act);
const AdviceTable POLICY_MENU = table("方針選択　現時Infl：", POLICY_ROWS, policy_offers, policy_act);

}  // namespace

int show_advice_menu(int a, int s) { return run_advice_table(ADVICE_MENU, a, s); }
int show_domestic_advice_menu(int a, int s) { return run_advice_table(DOMESTIC_MENU, a, s); }
void show_personnel_advice_menu(int a, int s) { run_advice_table(PERSONNEL_MENU, a, s); }
int show_military_advice_menu(int a, int s) { return run_advice_table(MILITARY_MENU, a, s); }
void show_policy_advice_menu(int a, int s) { run_advice_table(POLICY_MENU, a, s); }
