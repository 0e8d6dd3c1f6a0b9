// Forms of address: how one character calls another.
#pragma once

// Writes into the "@k" text how the speaker addresses the listener.
void make_address_form(int speaker, int listener);
