#include "characters/organisation.h"

// PLACEHOLDER: the refresh of posts, parties and homes (organisation).
void refresh_organisation() {}
