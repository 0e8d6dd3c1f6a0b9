// The domain command menus of castles and towns: the lord's desk, with the hall official
// commenting on the highlighted command and the territory panel of the place beside it.
#pragma once

#include "government/domain_commands.h"

constexpr int CASTLE_OFFICIAL_WALK_CELL = 2015;  // where the castle official stands while the menu is open
constexpr int CASTLE_OFFICIAL_POST_CELL = 2013;  // where he goes back to afterwards
constexpr int CASTLE_SIGH_LIFETIME = 48;         // frames of the lord's "ふーっ。"
constexpr int CASTLE_SIGH_FRAMES = 20;           // field frames run while the official walks up

// The command menu of the castle's territory desk (map fixture subtype 15): when the player
// is the lord of the castle he stands in, the castle official (identity 10019) walks up,
// the lord sighs "ふーっ。" and the menu opens; afterwards the official walks back. The
// pointer arrows of the map (effects of kind 5) are hidden while it is open.
void open_castle_command_menu();
// The command menu of the town's territory desk (subtype 16): the same for the lord of the
// town, with the town official (identity 10021) facing him.
void open_town_command_menu();
// Fills the context and runs the modal menu of five columns until it is closed, the scene
// leaves the field, a quit or a close-all is requested, or the commander's post is no
// longer 16..19. A chosen command opens its screen; the menu is shown again afterwards.
void show_domain_command_menu(DomainMenuContext& context, int place, int official, int map_kind,
                              int commander);
// The first place staff member (serial 99999999) with the identity, 0 when there is none.
int find_hall_official(int identity);
