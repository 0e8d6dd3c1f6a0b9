#include "field/scene/character_list.h"

#include "shell/boxes.h"

// PLACEHOLDER: open_character_list, the character list screen; shows a notice until built.
void open_character_list(int mode) {
    (void)mode;
    show_notice("人物一覧", 0);
}
