// Marches of divisions, transport columns and caravans.
#pragma once

// Ends a march (how 0 disbanded in the field, 1 retreat, 2 returned home).
void end_march(int leader, int how);

// The character's escorts and mercenaries go home.
void send_followers_home(int character);

// A transport column arrives at its destination.
void arrive_transport(int leader);

// Ends the leader's march party (how 0 when its task is aborted): clears the division links
// of its units, deletes the carried Food and Medical stock, erases temporary members and
// releases the others.
void dissolve_march_party(int leader, int how);
