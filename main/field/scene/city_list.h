// The city and territory list screen.
#pragma once

// Modal list of the castles and towns; a chosen entry opens the place's information.
void open_city_list();
