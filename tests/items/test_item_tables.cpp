// Item records, container code accessors, locks, durability and the items-changed flag.
#include "items_fixture.h"

using namespace items_test;

TEST(ItemTablesContainer, WritingAKindKeepsEnhancedAndTaskGroups) {
    ItemRecord it{};
    it.container = 3000101;  // shop stock, unsettled, enhanced, task item
    // The container number packs decimal groups: the kind in the millions, the settled flag in the
    // ten-thousands and the two other flags below. Kind 3 becomes 8 and settled 0 becomes 1, while
    // the trailing 0101 is carried over.
    set_item_container(it, CONTAINER_PLACE_STORE, 1);
    EXPECT_EQ(it.container, 8010101);
    EXPECT_EQ(get_container_kind(it), CONTAINER_PLACE_STORE);
    EXPECT_TRUE(is_item_settled(it));
    EXPECT_TRUE(is_item_enhanced(it));
    EXPECT_TRUE(is_task_item(it));

    set_item_container(it, CONTAINER_SHARED_BAG, 0);
    EXPECT_EQ(it.container, 2000101);
    // Clearing both low flags takes 2000101 to 2000000, so the kind must survive; settling then
    // adds 10000.
    set_item_enhanced(it, 0);
    set_task_item(it, 0);
    EXPECT_EQ(it.container, 2000000);
    set_item_settled(it, 1);
    EXPECT_EQ(it.container, 2010000);
}

TEST(ItemTablesLock, LockDigitKeepsLowerDigits) {
    ItemRecord it{};
    it.lock = 123456;
    EXPECT_FALSE(is_item_locked(it));
    // The lock is a 1 in the millions place, so locking adds 1000000 and unlocking must give back
    // exactly 123456.
    set_item_locked(it, 1);
    EXPECT_EQ(it.lock, 1123456);
    EXPECT_TRUE(is_item_locked(it));
    set_item_locked(it, 0);
    EXPECT_EQ(it.lock, 123456);
}

TEST(ItemTablesDurability, CurrentMaxAndSingleUse) {
    ItemRecord it{};
    // Packed as current 5 in the millions, maximum 020 in the thousands and single-use flag 001 at
    // the end.
    it.durability = 5020001;
    EXPECT_EQ(get_durability_current(it), 5);
    EXPECT_EQ(get_durability_max(it), 20);
    EXPECT_TRUE(is_single_use(it));
    // The current value is clamped to 0..999, not to the maximum of 20: 1200 is stored as 999 and
    // -3 as 0, with 020001 untouched.
    set_durability_current(it, 1200);
    EXPECT_EQ(it.durability, 999020001);
    set_durability_current(it, -3);
    EXPECT_EQ(it.durability, 20001);
}

TEST(ItemTablesKinds, RangesAndSlots) {
    EXPECT_TRUE(is_weapon_kind(ITEM_KIND_GUN));
    EXPECT_TRUE(is_weapon_kind(12));  // empty kinds count as weapons
    EXPECT_FALSE(is_weapon_kind(ITEM_KIND_SHIELD));
    // A shield goes in a hand without being a weapon, so the two range checks must differ here.
    EXPECT_TRUE(is_hand_item_kind(ITEM_KIND_SHIELD));
    EXPECT_TRUE(is_equipment_kind(ITEM_KIND_ACCESSORY));
    EXPECT_FALSE(is_equipment_kind(ITEM_KIND_OTHER));
    EXPECT_TRUE(is_defensive_kind(ITEM_KIND_ARMOUR));
    EXPECT_FALSE(is_defensive_kind(ITEM_KIND_STAFF));

    EXPECT_TRUE(equipment_slot_fits_kind(SLOT_LEFT_HAND, ITEM_KIND_SHIELD));
    EXPECT_FALSE(equipment_slot_fits_kind(SLOT_BODY, ITEM_KIND_SHIELD));
    EXPECT_TRUE(equipment_slot_fits_kind(SLOT_ACCESSORY_3, ITEM_KIND_ACCESSORY));
    EXPECT_TRUE(equipment_slot_fits_kind(SLOT_ITEM_2, ITEM_KIND_CONSUMABLE));
    // A slot number outside the table fits nothing, even a kind that item slots accept.
    EXPECT_FALSE(equipment_slot_fits_kind(44, ITEM_KIND_CONSUMABLE));
    EXPECT_STREQ(equipment_slot_label(SLOT_RIGHT_HAND), "R");
    EXPECT_STREQ(equipment_slot_label(SLOT_ITEM_1), "E");
}

TEST(ItemTablesFlag, ItemsChangedSetsTheTenThousandsDigitOnly) {
    // The old digit 3 is replaced by 1, not added to, and 4567 stays.
    g_character_stats[5].items_changed = 34567;
    flag_items_changed(5);
    EXPECT_EQ(g_character_stats[5].items_changed, 14567);
    g_character_stats[5].items_changed = 1234;
    flag_items_changed(5);
    EXPECT_EQ(g_character_stats[5].items_changed, 11234);
    flag_items_changed(-1);  // out of the table: nothing
    flag_items_changed(CHARACTER_ROWS);
}
