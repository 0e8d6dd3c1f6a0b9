// Battle quips: a unit calls out one of its character's battle lines in a
// speech balloon when something happens to it in a shown battle.
#pragma once

// Quip events (the event argument of trigger_battle_quip).
constexpr int QUIP_ART_START = 0;
constexpr int QUIP_KNOCKED_BACK = 2;
constexpr int QUIP_HIT = 3;
constexpr int QUIP_DODGE = 4;
constexpr int QUIP_BLOCK = 5;
constexpr int QUIP_GUARD_BROKEN = 6;
constexpr int QUIP_DOWN = 7;
constexpr int QUIP_COUNTER = 8;
constexpr int QUIP_HEAL_GIVEN = 9;
constexpr int QUIP_HEAL_RECEIVED = 10;
constexpr int QUIP_BOOST_GIVEN = 11;
constexpr int QUIP_BOOST_RECEIVED = 12;
constexpr int QUIP_ITEM_ATTACK = 13;
constexpr int QUIP_HINDERED = 14;
constexpr int QUIP_WITHDRAW = 15;
constexpr int QUIP_FINISHER = 16;
constexpr int QUIP_CHALLENGE = 17;
constexpr int QUIP_ANSWER = 18;
constexpr int QUIP_TROUBLESOME_FOE = 19;
constexpr int QUIP_REINFORCE = 20;
constexpr int QUIP_ALLY_SCORED = 21;
constexpr int QUIP_ALLY_FELL = 22;
constexpr int QUIP_VICTORY = 23;
constexpr int QUIP_SPECIAL = 999;

constexpr int SPEECH_BALLOON_OBJECT = 34;  // battle object type of the balloon
constexpr int SPEECH_BALLOON_FRAMES = 45;

// Line slot and chance in percent that the event gives the speaker; slot 0
// when the event says nothing. Reads the same tables as trigger_battle_quip
// but rolls nothing.
struct QuipChoice {
    int line;
    int chance;
};
QuipChoice pick_quip_line(int unit, int event, int other_unit, int detail);

// May make the character of unit say a battle line: returns the new type-34
// balloon row of g_battle_objects, or 0 when nothing is said. unit and
// other_unit are unit codes (other_unit 0 = none); detail is the speaker's art
// slot that "@w" names.
int trigger_battle_quip(int unit, int event, int other_unit, int detail);
