// The daily refresh of the owner links of fixtures and of the items stored in them.
#pragma once

constexpr int OBJECT_SUBTYPE_STORAGE = 17;
constexpr int OBJECT_SUBTYPE_BED = 18;
constexpr int OBJECT_SUBTYPE_SHOP_STORE = 21;

// Re-derives MapObjectRecord.link of storage objects (the owner of the interior they stand
// in, nobody inside buildings of kind 8 or 11), beds (nobody, then every living person gets a
// bed again) and shop stores (the interior's owner), then sends each stored item whose
// owner no longer owns its storage object to that owner's own storage object, or makes it
// ownerless when he has none. Items whose owner or holder lies outside its table are skipped.
void refresh_object_links();
