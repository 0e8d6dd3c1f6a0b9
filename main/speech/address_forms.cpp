#include "speech/address_forms.h"

#include "shell/boxes.h"
#include "shell/draw.h"
#include "state/characters.h"

// PLACEHOLDER: make_address_form of the forms of address; the listener's plain name (the
// name stored for id 0 when the listener is no character).
void make_address_form(int speaker, int listener) {
    (void)speaker;
    int row = is_character_id(listener) ? listener : 0;
    copy_text_bounded(g_text_slot_k, TEXT_SLOT_BYTES, g_character_names[row], NAME_BYTES);
}
