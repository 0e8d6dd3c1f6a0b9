// Ability transfer ("エンチャント", "付与"): one special property of a source piece of
// equipment is copied onto a base piece; the source is destroyed. A magician does it
// for Gold and needs enough magic skill for the property.
#pragma once

// Modes of the screen and of the terms.
constexpr int TRANSFER_MODE_PARTY = 0;  // the player's party does the work
constexpr int TRANSFER_MODE_SHOP = 1;   // a magic-shop keeper works for Gold

// Transferable rows, in the order of the "能力" popup.
constexpr int TRANSFER_ROW_FIRST_BONUS = 1;  // 1..12: HP, MP, ST, AP, Str, Vit, Dex, Agi, Mag, Cha, Int, Com
constexpr int TRANSFER_ROW_LAST_BONUS = 12;
constexpr int TRANSFER_ROW_EXTRA_EFFECT = 13;
constexpr int TRANSFER_ROW_ELEMENT = 14;
constexpr int TRANSFER_ROW_TRAIT_1 = 15;
constexpr int TRANSFER_ROW_TRAIT_2 = 16;
constexpr int TRANSFER_ROW_ART = 17;
constexpr int TRANSFER_ROW_FIRST_RESIST = 18;  // 18..20: the three resistance groups
constexpr int TRANSFER_ROW_LAST = 20;

// Trait that lowers the magic level a transfer needs by 10.
constexpr int TRAIT_ENCHANTER = 83;

// 1 when the source has at least one property the base can take, else 0 (also for
// rows that hold no item, an unsettled, task or locked source, or a source whose type
// is not a row of the master).
int can_transfer_from(int base, int source);
// 1 when the "能力" popup lists the row for this source and base, else 0.
int is_transfer_row_listed(int base, int source, int row);
// The Gold and magic level a row of the source needs with this smith in this mode.
void get_transfer_terms(int row, int source, int customer, int smith, int mode, int& gold, int& level);
// Copies the row's property from source to base, charges the customer (the shop smith
// receives a fifth) and deletes the source. Returns 1 when done; 0, changing nothing,
// when the row is not listed for the pair, the rows hold no items or the customer cannot
// pay.
int apply_transfer(int customer, int smith, int mode, int base, int source, int row);
// The popup text of a row for the source ("ＨＰ+50", a trait's name, ...); out holds 64
// bytes.
void format_transfer_row(int row, int source, char* out);

// Picks an item of the customer for the screen: which 0 the base, 1 the source (fitting
// the base). The item row, or 0 on cancel, quit or close-all.
int choose_transfer_item(int customer, int base, int which);
// The modal transfer screen of a smith working for the customer (mode 0 party, 1 shop).
void show_ability_transfer_screen(int customer, int smith, int mode);
// The same screen opened with a base and a source already chosen (0: none yet).
void run_ability_transfer_screen(int customer, int smith, int mode, int base, int source);
// The workshop entry: the player's party chooses who does the work.
void choose_transfer_maker();
