/*
 * Defines the storage of the item, recipe and art tables and the storage indexes, without any
 * logic. Everything but the free-row hint starts zeroed, so before loading, item rows read as free
 * and art slots as empty.
 */
#include "state/items.h"

ItemTypeRecord g_item_types[ITEM_TYPE_ROWS];
char g_item_type_names[ITEM_TYPE_ROWS][ITEM_NAME_BYTES];
char g_item_type_descriptions[ITEM_TYPE_ROWS][ITEM_DESCRIPTION_BYTES];

ItemRecord g_items[ITEM_ROWS];
// Starts at 1 because row 0 is not handed out.
int g_item_free_hint = 1;
char g_item_names[ITEM_ROWS][ITEM_NAME_BYTES];
char g_item_descriptions[ITEM_ROWS][ITEM_DESCRIPTION_BYTES];

RecipeRecord g_recipes[RECIPE_ROWS];

ArtRecord g_arts[ART_CHARACTER_ROWS][ART_SLOTS];
char g_art_names[ART_CHARACTER_ROWS][ART_SLOTS][ART_NAME_BYTES];
char g_art_descriptions[ART_CHARACTER_ROWS][ART_SLOTS][ART_DESCRIPTION_BYTES];

ArtTypeRecord g_art_types[ART_TYPE_ROWS];
char g_art_type_names[ART_TYPE_ROWS][ART_NAME_BYTES];
char g_art_type_descriptions[ART_TYPE_ROWS][ART_DESCRIPTION_BYTES];

int g_used_item_index[USED_ITEM_INDEX_ENTRIES];

int g_chest_list[CHEST_LIST_ENTRIES];
int g_chest_list_count;
int g_chest_list_character;
int g_chest_list_frozen;
