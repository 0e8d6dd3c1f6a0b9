// Advice to one's master or ruler: what the advice menus offer, what each advice costs in
// Infl, the policy an advice sets, and the menus and flows by which the player gives advice.
#pragma once

// 1 when the other is the character's master or ruler, else 0.
int is_master_or_ruler(int character, int other);

// Speech situations of the superior who hears an advice.
constexpr int LINE_ADVICE_AGREED = 183;
constexpr int LINE_HEARS_RESIGNATION = 184;
constexpr int LINE_ACCEPTS_RESIGNATION = 185;

// Entries of the advice menu (show_advice_menu).
constexpr int ADVICE_DOMESTIC = 0;   // 内政
constexpr int ADVICE_PERSONNEL = 1;  // 人事
constexpr int ADVICE_MILITARY = 2;   // 軍事
constexpr int ADVICE_POLICY = 3;     // 方針
constexpr int ADVICE_DONATION = 4;   // 寄付
constexpr int ADVICE_ENTRIES = 5;

// Entries of the personnel menu (show_personnel_advice_menu), in menu order.
constexpr int PERSONNEL_RECRUIT = 0;        // 登用
constexpr int PERSONNEL_CORPS_LEADER = 1;   // 任命, as corps commander
constexpr int PERSONNEL_LORD = 2;           // 任命, as lord
constexpr int PERSONNEL_SEAT_MOVE = 3;      // 移転
constexpr int PERSONNEL_GRANT = 4;          // 付与
constexpr int PERSONNEL_DISMISS_LORD = 5;   // 解任
constexpr int PERSONNEL_DIRECT_VASSAL = 6;  // 直臣
constexpr int PERSONNEL_RECOMMEND = 7;      // 推挙
constexpr int PERSONNEL_AIDE_RETURN = 8;    // 帰還
constexpr int PERSONNEL_AIDE_DISPATCH = 9;  // 与力派遣
constexpr int PERSONNEL_SELF_AS_AIDE = 10;  // 与力願い
constexpr int PERSONNEL_RESIGN = 11;        // 辞職願い (officers)
constexpr int PERSONNEL_RESIGN_POST = 12;   // 解任願い (lords and corps commanders)
constexpr int PERSONNEL_ENTRIES = 13;

// Entries of the military menu.
constexpr int MILITARY_SORTIE = 0;    // 出陣
constexpr int MILITARY_CALL_UP = 1;   // 召集
constexpr int MILITARY_TRAINING = 2;  // 訓練
constexpr int MILITARY_REPAIR = 3;    // 補修
constexpr int MILITARY_ENTRIES = 4;

// Choices of the policy menu and advise_policy.
constexpr int POLICY_CHOICE_DOMESTIC = 0;
constexpr int POLICY_CHOICE_ARMAMENT = 1;
constexpr int POLICY_CHOICE_WAR = 2;
constexpr int POLICY_CHOICE_ALLIANCE = 3;
constexpr int POLICY_CHOICE_PEACE = 4;
constexpr int POLICY_CHOICE_OCCUPATION = 5;
constexpr int POLICY_CHOICES = 6;

// Development kinds advised from the military menu.
constexpr int DEVELOPMENT_KIND_TRAINING = 6;
constexpr int DEVELOPMENT_KIND_REPAIR = 7;

// ---------------------------------------------------------------- rules
// The adviser's Infl (0..9999) and the price of an advice of the base toward the superior
// (compute_infl_price, 10..9999).
int adviser_infl(int adviser);
int advice_price(int adviser, int superior, int base);
// The top castle or town of the character's home, 0 none.
int home_place_of(int character);

// Which entries each menu offers now (1 offered, 0 hidden). Ids outside 1..2999 offer none.
void advice_menu_offers(int adviser, int superior, int offered[ADVICE_ENTRIES]);
void personnel_advice_offers(int adviser, int superior, int offered[PERSONNEL_ENTRIES]);
void military_advice_offers(int adviser, int superior, int offered[MILITARY_ENTRIES]);
void policy_advice_offers(int adviser, int superior, int offered[POLICY_CHOICES]);

// 1 when some castle or town of rows 50..299 stands to the superior (get_place_standing) at
// standing a or b (a == b for one standing).
int has_territory_standing(int superior, int a, int b);

// Bases of the advices whose price depends on what was chosen.
// 移転 and the lord form of 任命 by the territory: rank x 10 + 75 / + 100 (castle / town) and
// rank x 50 + 1000 / + 1500; 0 for other kinds of place.
int seat_move_advice_base(int place);
int lord_appointment_advice_base(int place);
// 付与: rank x 20 + 600 / + 700, plus Rank x 20 + Level x 4 of a lord other than the superior.
int territory_grant_advice_base(int superior, int place);
// 解任 of lord L: Achiev(L) / 5 + 3 x aff(S -> L), plus 1500 / 1000 / 500 for the superior's
// kin code toward L of 1..3 / 4..5 / 6; at least 500.
int lord_dismissal_advice_base(int superior, int lord);
// 与力派遣 of vassal D: (Rank + 5) x 20 + Level x 4, plus his seat's rank x 20 + 500 (castle) or
// + 600 (town) when D is a lord.
int aide_dispatch_advice_base(int vassal);
// The policy advice of the choice toward force F (its ruler; 0 where none): 400 for domestic,
// armament and occupation, max(aff(Rr -> F), 250) for war (twice that + 250 toward an ally),
// max(1500 - 2 x aff(Rr -> F), 300) for alliance, 960 for peace. Rr is the superior's ruler.
int policy_advice_base(int superior, int choice, int force);
// Sets the superior's advised policy: the policy code of the choice in the hundreds digit, 9 in
// the tens digit, and the target (0 for domestic and armament, F x 10000, or F x 10000 + the
// place for occupation).
void apply_advised_policy(int superior, int choice, int force, int place);
// The policy code (hundreds digit of policy_state) an advice of the choice sets.
int advised_policy_code(int choice);

// The hall official who speaks on the advised sortie screen: the first character in id order
// of identity 10019 or 10021 with serial 99999999; 0 none.
int find_advice_hall_official();

// ---------------------------------------------------------------- the player's menus
// The advice menu of the adviser to his superior (進言選択); 0 once the adviser has no master,
// else 1 (cancel or quit).
int show_advice_menu(int adviser, int superior);
// The domestic (内政選択) and military (軍事選択) menus: 0 once the adviser has no master, else 1.
int show_domestic_advice_menu(int adviser, int superior);
int show_military_advice_menu(int adviser, int superior);
// The personnel (人事選択) and policy (方針選択) menus.
void show_personnel_advice_menu(int adviser, int superior);
void show_policy_advice_menu(int adviser, int superior);

// Development of kind 0..7 at the adviser's home place, carried out by the adviser; 1 when the
// advice was given.
int advise_development(int adviser, int superior, int kind);
// The personnel advices (for the aide return, the superior is the host).
void advise_recruitment(int adviser, int superior);
void advise_appointment(int adviser, int superior);
void advise_seat_move(int adviser, int superior);
void advise_territory_grant(int adviser, int superior);
void advise_lord_dismissal(int adviser, int superior);
void advise_direct_vassalage(int adviser, int superior);
void advise_recommendation(int adviser, int superior);
void advise_aide_return(int adviser, int host);
void advise_aide_dispatch(int adviser, int superior);
void advise_self_as_aide(int adviser, int superior);
void advise_resignation(int adviser, int superior);
// The military advices: the sortie set-up in advice mode (1 when the advice was given) and the
// call-up screen in advice mode (note the superior first).
int advise_sortie(int adviser, int superior);
void advise_call_up(int superior, int adviser);
// The policy advice of choice 0..5; 1 when it was given.
int advise_policy(int adviser, int superior, int choice);
