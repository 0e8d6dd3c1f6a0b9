#include "field/scene/rest.h"

// PLACEHOLDER: the refresh of the links of fixtures.
void refresh_object_links() {}
