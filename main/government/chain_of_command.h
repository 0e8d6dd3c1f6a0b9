// The chain of command: whether a vassal defies his superior, a vassal's rebellion into
// a force of his own, the succession of a retiring lord, the rebuild that follows every
// change of posts, and the question that puts an order to the player.
#pragma once

// Modes of check_vassal_defies.
constexpr int DEFY_RANDOM = 0;     // the life simulation's draw on days 10, 20 and 30
constexpr int DEFY_THRESHOLD = 1;  // a dismissal or confiscation given to the vassal himself
constexpr int DEFY_MASTER = 2;     // the master of a lord whose place is confiscated

// Trait that makes a superior commanding: more loyalty, more affinity from appointments.
constexpr int TRAIT_COMMANDING = 78;

// Answers of ask_order_question.
constexpr int ORDER_ACCEPTED = 1;
constexpr int ORDER_REFUSED_PLAIN = 0;  // "いいえ" while the Infl was below the price
constexpr int ORDER_REFUSED_PAID = -1;  // "いいえ" that cost the price in Infl

// The drive of a vassal against his nearest superior minus his loyalty, or a value of
// 0 or below when he never defies. Exposed for the tests and the world AI.
int calc_defiance_margin(int vassal, int mode);
// 1 when the vassal defies his nearest superior (lender, else master), else 0. Mode 0
// draws against the margin; modes 1 and 2 defy from a margin of 100.
int check_vassal_defies(int vassal, int mode);
// The rebel leaves his force and founds his own as monarch.
void declare_independence(int rebel);
// Hands the retiree's post, places, vassals and diplomatic states to the heir; the player
// as heir is asked first.
void offer_succession(int retiree, int heir);
// The rebuild after a change of posts, allegiance or place ownership: ownership, economy,
// organisation, tasks and object links, in that order.
void rebuild_command_chain();
// "この命令を受けますか？" with price P: a plain yes/no below P Infl, else the Infl question
// whose "いいえ" costs P. Returns ORDER_*.
int ask_order_question(int price);
// "君主に謀反を起こし独立する事になりますがよろしいですか？": 1 when the player rebels (and has
// declared independence), 0 when he lets the order go on.
int ask_player_rebellion();
// Sets the given digit (0 ten-thousands .. 4 units) of g_proposal_cooldowns.
void set_cooldown_digit(int index, int days);
// Cooldown digits set by refusals.
constexpr int COOLDOWN_POST_ORDER = 2;  // hundreds: a lord's post, a seat move, an aide order
constexpr int COOLDOWN_VASSAL = 3;      // tens: a recommendation or petition to become a direct vassal

// The 32-byte name of a character as a C string ("" outside the table).
const char* command_name(int c);
// Builds a message of at most 127 bytes, cut on a whole character.
void compose_message(char (&out)[128], const char* format, ...) __attribute__((format(printf, 2, 3)));
