// The windows of the character sheet: profile, physical values, elements, abilities,
// Gold, force and reputation, whereabouts, trait slots, arts, equipment and the common
// soldiers of a party leader, plus how much a character's job values an item type.
//
// The argument orders are fixed by their callers; several panels take y before x.
#pragma once

// Hover ids of the three slot panels: the base plus the slot.
constexpr int SHEET_HOVER_TRAIT = 15000;
constexpr int SHEET_HOVER_ART = 15100;
constexpr int SHEET_HOVER_EQUIPMENT = 15200;

// Cursor places of the sheet: 0..8 trait slots, 9..16 art slots, 17..25 equipment slots.
constexpr int SHEET_TRAIT_SLOTS = 9;
constexpr int SHEET_ART_SLOTS = 8;
constexpr int SHEET_EQUIPMENT_SLOTS = 9;
constexpr int SHEET_CURSOR_FIRST_ART = 9;
constexpr int SHEET_CURSOR_FIRST_EQUIPMENT = 17;
constexpr int SHEET_CURSOR_PLACES = 26;

// The g_traits int shown by trait slot 0..8 ("Battle" 0..2, "Politics" 3..5, "Extra" 6..8).
constexpr int SHEET_TRAIT_INTS[SHEET_TRAIT_SLOTS] = {0, 1, 2, 6, 7, 8, 11, 12, 13};

// Name and colour of an affinity (0..999; 500 never met).
struct RelationWord {
    const char* text;
    int r, g, b;
};
RelationWord relation_word(int affinity);

// Profile window at (5, 5): name, age, sex, the player's relation, portrait and greeting.
// Sets the text slots @m, @k and @w for the greeting.
void draw_profile_panel(int character);
// The word of an affinity in its colour at (x, y).
void draw_relation_word(int affinity, int y, int x);
// "Physical" window at (5, 135): level, next level, maxima and attributes.
void draw_physical_panel(int character);
// "Element" window at (x, y): power / resistance of the six elements.
void draw_element_panel(int character, int x, int y);
// "Ability" window at (x, y): the skill levels.
void draw_ability_panel(int y, int character, int x);
// Force window at (610, 45): force, superiors, rank, job and the reputation pairs. A party
// member's location is first set to its leader's (members share it).
void draw_force_panel(int character);
// Trait slots window at (x, y). Unless passive, the entry under the pointer becomes
// *cursor; returns SHEET_HOVER_TRAIT + entry while the pointer is over one, else 0.
int draw_trait_slots(int y, int character, int x, int* cursor, int passive);
// "Arts" window at (x, y) with art slots 0..7; hover sets *cursor to 9 + slot and returns
// SHEET_HOVER_ART + slot.
int draw_arts_panel(int y, int character, int x, int* cursor, int passive);
// "Equipment" window at (x, y) with the nine slots; hover sets *cursor to 17 + slot and
// returns SHEET_HOVER_EQUIPMENT + slot.
int draw_equipment_panel(int y, int x, int character, int* cursor, int passive);
// Gold window at (610, 5).
void draw_gold_panel(int character);
// Whereabouts window at (610, 165): location, home, bed and chest.
void draw_location_panel(int character);
// The "Common" window of a party leader's soldier units at (x, y), 320 wide.
void draw_followers_panel(int character, int x, int y);
// How much the character's job values an item type, in percent (0 when not at all).
int get_item_interest(int item_type, int character);

// The place text of a location code: map name + ":" + column + "/" + row (256 bytes).
void format_place_text(int code, char* out);
