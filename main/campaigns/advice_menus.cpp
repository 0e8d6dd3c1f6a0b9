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

// A description ending in "必要Infl：" and the adviser's price of the base toward the superior.
void priced(char* out, const char* head, int a, int s, int base) {
    std::snprintf(out, MENU_DESCRIPTION_BYTES, "%s必要Infl：%d", head, advice_price(a, s, base));
}

// Shows the menu; the entry code chosen, -1 on cancel.
int run_menu(const char* title, int a, AdviceMenu& m, int& cursor) {
    char full[128];
    std::snprintf(full, sizeof full, "%s%d", title, adviser_infl(a));
    const int chosen =
        choose_from_menu(full, m.names, m.descriptions, m.count, MENU_CENTRED, MENU_CENTRED, &cursor);
    if (chosen < 1 || chosen > m.count) return -1;
    return m.slot_of[chosen - 1];
}

}  // namespace

int show_advice_menu(int a, int s) {
    if (!valid(a) || !valid(s)) return 1;
    int cursor = 0;
    while (true) {
        if (!has_master(a)) return 0;
        int offered[ADVICE_ENTRIES];
        advice_menu_offers(a, s, offered);
        AdviceMenu m;
        clear_menu(m);
        add_entry(m, ADVICE_DOMESTIC, offered[ADVICE_DOMESTIC], "内政", "内政に関する進言を行います");
        add_entry(m, ADVICE_PERSONNEL, offered[ADVICE_PERSONNEL], "人事", "人事や領地に関する進言を行います");
        add_entry(m, ADVICE_MILITARY, offered[ADVICE_MILITARY], "軍事", "軍事に関する進言を行います。");
        add_entry(m, ADVICE_POLICY, offered[ADVICE_POLICY], "方針", "上司の方針に対して進言を行います。");
        add_entry(m, ADVICE_DONATION, offered[ADVICE_DONATION], "寄付", "所持金を寄付します。");
        const int code = run_menu("進言選択　現在Infl：", a, m, cursor);
        if (code < 0 || leaving()) return 1;
        switch (code) {
            case ADVICE_DOMESTIC: show_domestic_advice_menu(a, s); break;
            case ADVICE_PERSONNEL: show_personnel_advice_menu(a, s); break;
            case ADVICE_MILITARY: show_military_advice_menu(a, s); break;
            case ADVICE_POLICY: show_policy_advice_menu(a, s); break;
            case ADVICE_DONATION: donate_gold(0, a, s); break;
            default: break;
        }
        if (leaving()) return has_master(a) ? 1 : 0;
    }
}

int show_domestic_advice_menu(int a, int s) {
    static const char* const names[6] = {"商業", "農業", "鍛冶", "魔法", "医療", "治安"};
    static const char* const heads[6] = {
        "商業の改善を行いたいと進言します。　", "農業の改善を行いたいと進言します。　",
        "鍛冶の改善を行いたいと進言します。　", "魔法の改善を行いたいと進言します。　",
        "医療の改善を行いたいと進言します。　", "治安の改善を行いたいと進言します。　"};
    if (!valid(a) || !valid(s)) return 1;
    int cursor = 0;
    while (true) {
        if (!has_master(a)) return 0;
        AdviceMenu m;
        clear_menu(m);
        for (int kind = 0; kind < 6; ++kind) {
            char description[MENU_DESCRIPTION_BYTES];
            priced(description, heads[kind], a, s, 50);
            add_entry(m, kind, 1, names[kind], description);
        }
        const int kind = run_menu("内政選択　現時Infl：", a, m, cursor);
        if (kind < 0 || leaving()) return 1;
        if (advise_development(a, s, kind) == 1) return 1;
    }
}

void show_personnel_advice_menu(int a, int s) {
    if (!valid(a) || !valid(s)) return;
    int cursor = 0;
    while (true) {
        if (!has_master(a)) return;
        int offered[PERSONNEL_ENTRIES];
        personnel_advice_offers(a, s, offered);
        AdviceMenu m;
        clear_menu(m);
        char d[MENU_DESCRIPTION_BYTES];
        priced(d, "登用を行いたいと進言します。　", a, s, 50);
        add_entry(m, PERSONNEL_RECRUIT, offered[PERSONNEL_RECRUIT], "登用", d);
        // 任命 in the form that applies to the adviser's post.
        if (offered[PERSONNEL_CORPS_LEADER] != 0) {
            priced(d, "自分を軍団長に任命するよう進言します。　", a, s, 5000);
            add_entry(m, PERSONNEL_CORPS_LEADER, 1, "任命", d);
        } else {
            add_entry(m, PERSONNEL_LORD, offered[PERSONNEL_LORD], "任命",
                      "自分を領主に任命するよう進言します。　必要Infl：???");
        }
        add_entry(m, PERSONNEL_SEAT_MOVE, offered[PERSONNEL_SEAT_MOVE], "移転",
                  "担当領地を変えてくれるよう進言します。　必要Infl：???");
        add_entry(m, PERSONNEL_GRANT, offered[PERSONNEL_GRANT], "付与",
                  "領地を追加してくれるよう進言します。　必要Infl：???");
        add_entry(m, PERSONNEL_DISMISS_LORD, offered[PERSONNEL_DISMISS_LORD], "解任",
                  "他の領主の解任を進言します。　必要Infl：???");
        priced(d, "自分を直臣にしてくれるように進言します。　", a, s, 100);
        add_entry(m, PERSONNEL_DIRECT_VASSAL, offered[PERSONNEL_DIRECT_VASSAL], "直臣", d);
        priced(d, "部下を直臣として召抱えるよう推薦します。　", a, s, 50);
        add_entry(m, PERSONNEL_RECOMMEND, offered[PERSONNEL_RECOMMEND], "推挙", d);
        priced(d, "自分を与力先から戻してくれるよう進言します。　", a, s, 50);
        add_entry(m, PERSONNEL_AIDE_RETURN, offered[PERSONNEL_AIDE_RETURN], "帰還", d);
        add_entry(m, PERSONNEL_AIDE_DISPATCH, offered[PERSONNEL_AIDE_DISPATCH], "与力派遣",
                  "与力を派遣してくれるよう進言します。　必要Infl：???");
        priced(d, "自分を与力として派遣するよう進言します。　", a, s, 100);
        add_entry(m, PERSONNEL_SELF_AS_AIDE, offered[PERSONNEL_SELF_AS_AIDE], "与力願い", d);
        // 辞職願い and 解任願い share one row.
        if (offered[PERSONNEL_RESIGN_POST] != 0)
            add_entry(m, PERSONNEL_RESIGN_POST, 1, "解任願い",
                      "自分を今の役職から解任してくれるよう進言します。");
        else
            add_entry(m, PERSONNEL_RESIGN, offered[PERSONNEL_RESIGN], "辞職願い", "職を辞します。");
        const int code = run_menu("人事選択　現時Infl：", a, m, cursor);
        if (code < 0 || leaving()) return;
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
        if (leaving()) return;
    }
}

int show_military_advice_menu(int a, int s) {
    if (!valid(a) || !valid(s)) return 1;
    int cursor = 0;
    while (true) {
        if (!has_master(a)) return 0;
        int offered[MILITARY_ENTRIES];
        military_advice_offers(a, s, offered);
        AdviceMenu m;
        clear_menu(m);
        char d[MENU_DESCRIPTION_BYTES];
        priced(d, "師団の出陣を進言します。　", a, s, 200);
        add_entry(m, MILITARY_SORTIE, offered[MILITARY_SORTIE], "出陣", d);
        priced(d, "兵士の補充を進言します。　", a, s, 50);
        add_entry(m, MILITARY_CALL_UP, offered[MILITARY_CALL_UP], "召集", d);
        priced(d, "領地の兵の訓練を進言します。　", a, s, 50);
        add_entry(m, MILITARY_TRAINING, offered[MILITARY_TRAINING], "訓練", d);
        priced(d, "領地の防壁を補修するよう進言します。　", a, s, 50);
        add_entry(m, MILITARY_REPAIR, offered[MILITARY_REPAIR], "補修", d);
        const int code = run_menu("軍事選択　現時Infl：", a, m, cursor);
        if (code < 0 || leaving()) return 1;
        int given = 0;
        switch (code) {
            case MILITARY_SORTIE: given = advise_sortie(a, s); break;
            case MILITARY_CALL_UP: advise_call_up(s, a); break;
            case MILITARY_TRAINING: given = advise_development(a, s, DEVELOPMENT_KIND_TRAINING); break;
            case MILITARY_REPAIR: given = advise_development(a, s, DEVELOPMENT_KIND_REPAIR); break;
            default: break;
        }
        if (given == 1 || leaving()) return 1;
    }
}

void show_policy_advice_menu(int a, int s) {
    if (!valid(a) || !valid(s)) return;
    int cursor = 0;
    while (true) {
        if (!has_master(a)) return;
        int offered[POLICY_CHOICES];
        policy_advice_offers(a, s, offered);
        AdviceMenu m;
        clear_menu(m);
        char d[MENU_DESCRIPTION_BYTES];
        priced(d, "方針を内政中心にするよう進言します。　", a, s, 400);
        add_entry(m, POLICY_CHOICE_DOMESTIC, offered[POLICY_CHOICE_DOMESTIC], "内政", d);
        priced(d, "方針を軍備中心にするよう進言します。　", a, s, 400);
        add_entry(m, POLICY_CHOICE_ARMAMENT, offered[POLICY_CHOICE_ARMAMENT], "軍備", d);
        add_entry(m, POLICY_CHOICE_WAR, offered[POLICY_CHOICE_WAR], "戦争",
                  "方針を他国との戦争にするよう進言します。　必要Infl：???");
        add_entry(m, POLICY_CHOICE_ALLIANCE, offered[POLICY_CHOICE_ALLIANCE], "同盟",
                  "方針を他国との同盟にするよう進言します。　必要Infl：???");
        add_entry(m, POLICY_CHOICE_PEACE, offered[POLICY_CHOICE_PEACE], "和睦",
                  "方針を他国との和睦にするよう進言します。　必要Infl：???");
        priced(d, "方針を敵領地の占領にするよう進言します。　", a, s, 400);
        add_entry(m, POLICY_CHOICE_OCCUPATION, offered[POLICY_CHOICE_OCCUPATION], "占領", d);
        const int choice = run_menu("方針選択　現時Infl：", a, m, cursor);
        if (choice < 0 || leaving()) return;
        if (advise_policy(a, s, choice) == 1 || leaving()) return;
    }
}
