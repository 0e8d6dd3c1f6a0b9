// Item panels: the item icon, the summary panel and the full data page of one item.
#pragma once

// The item's icon with its top left at (x, y), scaled by percent, in a frame tinted by
// rarity; the task and lock signs at their natural size. Nothing for rarity 0 or below.
void draw_item_icon(int item, int x, int y, int percent);
// A 360 x 80 panel of one item at (x, y), with its stat, trait and art windows below;
// nothing for an empty row.
void draw_item_summary(const char* name, const char* description, int item, int x, int y);
// The full data page of one item at (x, y); nothing for an empty row.
void draw_item_data_page(const char* description, int item, const char* name, int x, int y);
// The modal data page at (332, 259) until dismissed; ESC also raises the close-all request.
void show_item_data_screen(int item, const char* name, const char* description);
