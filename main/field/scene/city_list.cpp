#include "field/scene/city_list.h"

#include "shell/boxes.h"

// PLACEHOLDER: open_city_list, the city and territory list screen; shows a notice until built.
void open_city_list() { show_notice("都市村一覧", 0); }
