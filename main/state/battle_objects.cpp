/*
 * Gives the battle tables static storage, zeroed at startup, so every object row starts free.
 */
#include "state/battle_objects.h"

BattleObjectRecord g_battle_objects[BATTLE_OBJECT_ROWS];
char g_battle_banner_texts[BANNER_TEXT_LINES][BANNER_TEXT_BYTES];
