// The text slots: short texts that lines and boxes insert where "@m", "@k", "@e", "@w", "@p",
// "@a" or "@i" stands. Rules fill them before a line is shown; the text box reads them.
#pragma once

constexpr int TEXT_SLOT_BYTES = 32;
constexpr int PLACEHOLDER_MAX_UNITS = 12;    // at most 24 bytes of a buffer are shown
extern char g_text_slot_m[TEXT_SLOT_BYTES];  // a character's name
extern char g_text_slot_k[TEXT_SLOT_BYTES];  // how the speaker addresses the listener
extern char g_text_slot_e[TEXT_SLOT_BYTES];  // a sample character name (line editor)
extern char g_text_slot_w[TEXT_SLOT_BYTES];  // an art's name
extern char g_text_slot_p[TEXT_SLOT_BYTES];  // a direction or a padded price
extern char g_text_slot_a[TEXT_SLOT_BYTES];  // an item's name
extern char g_text_slot_i[TEXT_SLOT_BYTES];  // a place's name
