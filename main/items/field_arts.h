// Arts used outside battle: healing, curing, light, holy water and the like, used from
// the arts screen, an item or by the characters themselves. Chooses the targets, applies
// the art, pays its costs and wear, plays its sounds and lets the characters speak.
// Callers ask can_use_art_slot first and use a slot only when it answers ART_USABLE.
#pragma once

// Lines of g_character_lines spoken by the field arts.
constexpr int LINE_HEAL_SELF = 7;
constexpr int LINE_HEAL_OTHER = 8;
constexpr int LINE_HEALED = 9;
constexpr int LINE_HEAL_SUPERIOR = 10;
constexpr int LINE_HEALED_BY_SUPERIOR = 11;
constexpr int LINE_SUPPORT_SELF = 12;
constexpr int LINE_SUPPORT_OTHER = 13;
constexpr int LINE_SUPPORTED = 14;
constexpr int LINE_SUPPORT_SUPERIOR = 15;
constexpr int LINE_SUPPORTED_BY_SUPERIOR = 16;

// Who speaks a line of an art used on a target.
constexpr int ART_LINE_SELF = 0;       // the user on himself
constexpr int ART_LINE_TO_TARGET = 1;  // the user to the target
constexpr int ART_LINE_REPLY = 2;      // the target to the user

// Cool-down of the art lines: the hundreds pair of CharacterStatsRecord int 67.
constexpr int ART_LINE_COOLDOWN = 99;

// Uses the art in the user's slot: party arts at once, single-target arts through the
// "対象選択" menu. 1 when used, 0 when cancelled (or the slot is empty).
int use_art_in_field(int user, int slot);
// Arts on the user himself or on the party (area kinds 1 to 8).
void use_field_art(int user, int slot);
// An art on one chosen member.
void use_art_on_target(int user, int target, int slot);
// The effect of the art on one character.
void apply_field_art_to_target(int user, int target, int slot);
// The lines of the user and the target around one use.
void say_art_lines(int slot, int user, int target);
// The lines of a party art: the user's own, then each other member's.
void say_field_art_lines(int user, int slot);

// The line of form 1 (healing) or 2 (support) for the role, polite or plain; -1 for
// another form.
int get_art_line(int form, int role, int polite);

// The art-line cool-down pair of a character (0 = may speak); 0 for a row outside the table.
int get_art_line_cooldown(int character);
