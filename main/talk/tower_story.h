// The tower (area maps 306 to 309): the wandering fighter of row 27 joins the player to
// look for his friend (row 28), tells the tower's story floor by floor, and at the top they
// fight the monster that turned the friend to stone. Each scene runs modally when due.
#pragma once

// Map 306, cell 2883 or 2884: row 27 greets the player (four lines the first time, one
// later) and joins his party.
void meet_tower_companion();
// On the world map while the story is open: row 27 leaves the party and waits on map 306.
void send_companion_back();
// Floor 307, cell 1932: why row 27 is here.
void tell_companion_purpose();
// Floor 308, cell 1630: the tower's past.
void tell_tower_history();
// Floor 309, cell 2327 or 2328: the danger above.
void tell_tower_danger();
// Floor 309, cell 484 or 485, once: the monster's scene and battle; on a win the reward,
// the stone lifted, the reunion and the end of the story.
void fight_tower_monster();
