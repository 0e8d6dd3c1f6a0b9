// Organisation of posts, parties and homes.
#pragma once

// Re-derives posts, superiors, parties and homes of all characters in rank order.
void refresh_organisation();
