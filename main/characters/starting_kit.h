// What a generated person starts with: weapon, shield and armour, arts,
// traits, rank, reputation and Gold, looks (sprite parts and colours),
// relations toward every other character and an identity stamp.
#pragma once

// A new own item of an item type for the owner (settled), in the first free
// row of g_items; 0 when the table is full or the type is not a master row.
int create_own_item(int item_type, int owner);

void roll_starting_weapon(int character);
void roll_starting_armour(int character);
void roll_starting_arts(int character);
// Offers the arts of a skill's list in order (mode 1 halves the chances).
void offer_skill_arts(int skill, int mode, int character);
// 1 when the character learns the art master into a free slot 0 .. 7, else 0.
int offer_art(int character, int art_master, int mode);
void roll_starting_traits(int character);
// 1 when the trait is given, else 0.
int offer_trait(int character, int trait);
void roll_rank_and_wealth(int character);
void roll_appearance_parts(int character);
// Colour slot 0 .. 13 of the character's sprite (0 hair, 1 skin, 2 ...).
void roll_sprite_colour(int character, int slot);
void roll_initial_relations(int character);
void stamp_character_identity(int character);

// A creation run (the world population filling its rows): while it is open
// nothing else frees item rows, so the searches for a free item row go on from
// the row last taken instead of starting again from row 1 and find the same
// rows. Outside a run every search starts from row 1.
void begin_creation_run();
void end_creation_run();

// Art masters offered first to a character whose best skill reached level 5.
constexpr int ART_WEAPON_MASTERY = 170;
constexpr int ART_UNARMED_MASTERY = 171;
constexpr int ART_SCHOOL_MASTERY = 172;

// Portrait scale words of children and of everyone else.
constexpr int PORTRAIT_SCALE_CHILD = 96080000;
constexpr int PORTRAIT_SCALE_ADULT = 100100000;
