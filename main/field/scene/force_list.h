// The force list screen.
#pragma once

// Modal list of the forces; a chosen entry opens the force's details.
void open_force_list();
