// The workshop fixtures' menu (making, enhancing and transferring with the player's own
// party), the visiting merchant of the domain menu, and the payment rule the workshop
// services share.
#pragma once

// Workshop kinds of the fixtures.
constexpr int WORKSHOP_SMITHING = 0;
constexpr int WORKSHOP_MAGIC = 1;

// Unit type of the visiting merchant and his Gold.
constexpr int VISITING_MERCHANT_UNIT_TYPE = 34;
constexpr int VISITING_MERCHANT_GOLD = 100000;
constexpr int VISITING_MERCHANT_CASH_BOX = 1;  // the g_interiors row whose Gold the merchant trades with
// Cells where the merchant stands: on every area map and in every interior.
constexpr int VISITING_MERCHANT_AREA_CELL = 3871;
constexpr int VISITING_MERCHANT_INTERIOR_CELL = 368;

// The workshop menu (0 smithing, 1 magic); the chosen entry less one (-1 on cancel), or
// -1 when the game quits.
int show_workshop_menu(int kind);

// Calls a travelling merchant to the player's position to trade with the place's store,
// then sends him away (he and his stock are erased).
void open_visiting_merchant(int place);

// Charges payer the price of a workshop service of which the craftsman `payee` receives
// price / share_divisor (payee 0: nobody receives a share). The share moves by the Gold
// rule of gold_transfer.h (only what the payee can still hold); the payer keeps the part
// of the share the payee could not take. The payer's Gold stays within 0..999999. Returns
// the Gold taken from the payer.
int charge_workshop_price(int payer, int payee, int price, int share_divisor);

// The field behind the workshop screens: the scene, and on the area map, world map and
// interior views the party status boxes, the player panel and the minimap of the view.
// Returns 99999 while the "ALL" link of the player panel is under the pointer, else 0.
int draw_workshop_background();
