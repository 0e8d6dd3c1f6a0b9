// Marches of divisions, transport columns and caravans: their end, the units they carry
// going home and the arrival of a transport column.
#pragma once

// Ways a march ends (the how of end_march and dissolve_march_party).
constexpr int MARCH_END_DISBANDED = 0;  // by order, failed departure, fallen faction
constexpr int MARCH_END_ROUTED = 1;     // every officer unable to fight
constexpr int MARCH_END_RETURNED = 2;   // arrived or returned

// The character's units go back to the garrison of his home place (pack units and, without a
// home place, every unit are deleted); his follower row is cleared.
void return_division_units(int character);
// The character's units go home: regulars and escorts become regular garrison units of his
// home place (deleted when he has no faction or home), mercenaries are dismissed.
void send_followers_home(int character);
// Ends the leader's march: settles his march row by its kind and how, dissolves the march
// party, puts the leader on the nearest free cell and updates the tasks.
void end_march(int leader, int how);
// Releases the march party: the units go home, the march stock is deleted, unnamed officers
// leave (type 30 back to the pool), the others lose their march state (how 0 revives those
// at 0 HP to 1, how 1 sends them home defeated). A second call finds nothing left to do.
void dissolve_march_party(int leader, int how);
// A transport column at the castle or town of the world cell it stands on: its units join
// that garrison, its cargo Gold that place, and the march ends. Nothing off such a cell.
void arrive_transport(int leader);
