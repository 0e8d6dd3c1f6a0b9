// The decision frame of lords, rulers and keepers.
#pragma once

// The role turn of a lord, ruler or keeper; 1 when it took the turn.
int run_role_ai(int character);
