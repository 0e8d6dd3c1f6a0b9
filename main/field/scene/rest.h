// Passing time and rest: the links of fixtures.
#pragma once

// Re-derives MapObjectRecord.link of fixtures.
void refresh_object_links();
