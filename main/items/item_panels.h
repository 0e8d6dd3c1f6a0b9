// Item panels: the item icon, the summary panel and the full data page of one item.
#pragma once

// The item's icon scaled by `percent`, in a frame tinted by rarity, at (x, y).
void draw_item_icon(int item, int x, int y, int percent);
// A 360 x 80 panel of one item at (x, y); nothing for an empty row.
void draw_item_summary(const char* name, const char* description, int item, int x, int y);
// The modal full data page of one item, closed by a confirm or cancel key or a click.
void show_item_data_screen(int item, const char* name, const char* description);
