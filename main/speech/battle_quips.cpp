#include "speech/battle_quips.h"

#include "battle_objects/object_table.h"
#include "characters/relations.h"
#include "kit/kit.h"
#include "shell/numbers.h"
#include "shell/settings.h"
#include "shell/settings_words.h"
#include "speech/line_composer.h"
#include "state/battle.h"
#include "state/battle_objects.h"
#include "state/characters.h"
#include "state/items.h"
#include "world_ai/division_ai.h"

namespace {

constexpr int BALLOON_LAYER = 5;
constexpr int BALLOON_OFFSET = 25;  // pixels from the actor, toward its facing
constexpr int SPECIAL_LINE = 90;

// Line slot and chance of an art start: support arts always the plain cry,
// damage arts by grade (99 counts as plain), physical or magical pair.
QuipChoice pick_art_line(int speaker, int slot) {
    if (slot < 0 || slot >= ART_SLOTS) return {0, 0};
    const ArtRecord& art = g_arts[speaker][slot];
    const int magical = (art.form / 1000 % 1000 != 0) ? 3 : 0;
    if (art.form / 1000000 != 0) return {1 + magical, 30};
    // Grade 99 is tested here because it would otherwise pass both limits and give the strongest
    // cry at chance 100.
    if (art.grade == 99 || art.grade < 3) return {1 + magical, 30};
    if (art.grade <= 9) return {2 + magical, 50};
    return {3 + magical, 100};
}

int hit_line(int speaker) {
    const CharacterStatsRecord& stats = g_character_stats[speaker];
    if (stats.current_hp <= 0) return 0;
    const int percent = ceil_percent(stats.current_hp, stats.max_hp);
    if (percent >= 85) return 17;
    if (percent >= 31) return 18;
    return 19;
}

// The neutral marker is tested before politeness and before the ranges, so it is not compared as
// an ordinary affinity. The numeric bands are below 100, 100 to 500, 501 to 699, and 700 upwards.
int challenge_line(int affinity, bool polite) {
    if (affinity == AFFINITY_NEUTRAL) return 31;
    if (polite) return 46;
    if (affinity < 100) return 33;
    if (affinity <= 500) return 31;
    if (affinity <= 699) return 32;
    return 34;
}

int answer_line(int speaker, int affinity, bool polite) {
    if (affinity == AFFINITY_NEUTRAL) return 41;
    if (count_weakened_members(speaker) == 99) return 45;
    if (polite) return 47;
    if (affinity < 100) return 43;
    if (affinity <= 500) return 41;
    if (affinity <= 699) return 42;
    return 44;
}

int reinforce_line(int affinity, bool polite) {
    if (polite) return 51;  // also decides at exactly 500
    if (affinity == AFFINITY_NEUTRAL || affinity < 550) return 48;
    if (affinity <= 699) return 49;
    return 50;
}

int praise_line(int affinity, bool polite) {
    if (polite) return 26;
    if (affinity == AFFINITY_NEUTRAL) return 25;
    return affinity >= 700 ? 29 : 25;
}

int victory_line() {
    const BattleRecord* battle = find_current_battle();
    const int elapsed = battle != nullptr ? battle->frame_count : 0;
    if (elapsed < 150) return 38;
    if (elapsed >= 1000) return 37;
    return 36;
}

// Events not listed count as needing another unit, so a new event that can happen without one has
// to be added here or it stays silent.
bool needs_other(int event) {
    switch (event) {
        case QUIP_KNOCKED_BACK:
        case QUIP_HIT:
        case QUIP_DODGE:
        case QUIP_BLOCK:
        case QUIP_GUARD_BROKEN:
        case QUIP_DOWN:
        case QUIP_COUNTER:
        case QUIP_BOOST_RECEIVED:
        case QUIP_WITHDRAW:
        case QUIP_SPECIAL: return false;
        default: return true;
    }
}

}  // namespace

QuipChoice pick_quip_line(int unit, int event, int other_unit, int detail) {
    const BattleUnitRecord* speaker_unit = find_battle_unit(unit);
    if (speaker_unit == nullptr) return {0, 0};
    const int speaker = speaker_unit->character;
    if (speaker <= 0 || !is_character_row(speaker)) return {0, 0};
    // Art scripts pass their aimed cell as the other unit of events 0, 13 and
    // 16; it names no unit, so these events read no other character.
    const BattleUnitRecord* other_record = other_unit > 0 ? find_battle_unit(other_unit) : nullptr;
    // An other unit that is absent or has no valid character becomes 0, which the code below
    // treats as nobody in particular.
    const int other =
        other_record != nullptr && other_record->character > 0 && is_character_row(other_record->character)
            ? other_record->character
            : 0;
    const CharacterRecord& c = g_characters[speaker];
    int affinity = get_affinity(speaker, other);
    // Affinity counts only between persons. If either side is of another kind, the looked-up value
    // is replaced by the neutral marker.
    if (c.kind != CHARACTER_KIND_PERSON || (other != 0 && g_characters[other].kind != CHARACTER_KIND_PERSON))
        affinity = AFFINITY_NEUTRAL;
    if (character_status(c, STATUS_STONE) > 0 || character_status(c, STATUS_SILENCE) > 0 ||
        character_status(c, STATUS_PANIC) > 0 || character_status(c, STATUS_SLEEP) > 0 ||
        c.race / 1000000 == RACE_TRAINING_DUMMY)
        return {0, 0};
    // This tests the id as passed, not the character found from it: a positive id that names no
    // unit gets through, with other left at 0.
    if (needs_other(event) && other_unit < 1) return {0, 0};
    const bool polite = is_polite_to(speaker, other) == 1;
    // The speaker is above 0 by now, so an unresolved other unit cannot be mistaken for the
    // speaker.
    const bool self = speaker == other;

    switch (event) {
        case QUIP_ART_START:
            if (speaker_unit->counter_mode == 1) return {0, 0};
            return pick_art_line(speaker, detail);
        case QUIP_KNOCKED_BACK: return {24, 70};
        case QUIP_HIT: return {hit_line(speaker), 30};
        case QUIP_DODGE: return {20, 30};
        case QUIP_BLOCK: return {21, 30};
        case QUIP_GUARD_BROKEN: return {30, 70};
        case QUIP_DOWN: return {23, 100};
        case QUIP_COUNTER: return {22, 70};
        case QUIP_HEAL_GIVEN:
            if (self) return {0, 0};
            return {polite ? 10 : 8, 50};
        case QUIP_HEAL_RECEIVED:
            if (self) return {7, 50};
            return {polite ? 11 : 9, 50};
        case QUIP_BOOST_GIVEN:
            if (self) return {0, 0};
            return {polite ? 15 : 13, 50};
        case QUIP_BOOST_RECEIVED:
            if (self) return {12, 50};
            return {polite ? 16 : 14, 50};
        case QUIP_ITEM_ATTACK: return {39, 50};
        case QUIP_HINDERED: return {40, 50};
        case QUIP_WITHDRAW: {
            const BattleRecord* battle = find_current_battle();
            if (battle != nullptr && battle->kind == BATTLE_KIND_MOCK) return {0, 0};
            return {27, 100};
        }
        case QUIP_FINISHER: return {28, 100};
        case QUIP_CHALLENGE: return {challenge_line(affinity, polite), 100};
        case QUIP_ANSWER: return {answer_line(speaker, affinity, polite), 100};
        case QUIP_TROUBLESOME_FOE: return {35, 70};
        case QUIP_REINFORCE: return {reinforce_line(affinity, polite), 100};
        case QUIP_ALLY_SCORED: return {praise_line(affinity, polite), 100};
        case QUIP_ALLY_FELL:
            if (affinity < 300) return {54, 100};
            return {affinity >= 700 ? 53 : 52, 100};
        case QUIP_VICTORY: return {victory_line(), 100};
        case QUIP_SPECIAL: return {SPECIAL_LINE, 100};
        default: return {0, 0};
    }
}

int trigger_battle_quip(int unit, int event, int other_unit, int detail) {
    if (g_settings[SETTING_BATTLE_LINES_OFF] == 1) return 0;
    const QuipChoice choice = pick_quip_line(unit, event, other_unit, detail);
    if (choice.line == 0) return 0;
    // GetRand includes its upper bound, giving 0 to 100. Chance 100 therefore passes on every
    // roll, and chance 30 passes on 31 of 101 values.
    if (GetRand(100) > choice.chance) return 0;
    // A row is taken only after every reason for silence has been ruled out, so a quip that is not
    // spoken uses no table space.
    const int row = alloc_battle_object();
    if (row <= 0) return 0;  // a full table hands out row 0, which is no balloon
    // This lookup is used below without a null test: a nonzero line means pick_quip_line has
    // already found the same unit.
    const BattleUnitRecord* speaker_unit = find_battle_unit(unit);
    BattleObjectRecord& balloon = g_battle_objects[row];
    balloon.type = SPEECH_BALLOON_OBJECT;
    balloon.frame = 0;
    balloon.lifetime = SPEECH_BALLOON_FRAMES;
    balloon.layer = BALLOON_LAYER;
    // The balloon stores the line number, not its text. The other unit is stored as passed, even
    // for events where it is an aimed cell.
    balloon.value = choice.line;
    balloon.pose = detail;
    balloon.owner = unit;
    balloon.target = other_unit;
    const int actor = speaker_unit->actor;
    // Without a valid actor row the balloon is still created, but its position is not set here.
    if (actor > 0 && actor < BATTLE_OBJECT_ROWS) {
        const BattleObjectRecord& a = g_battle_objects[actor];
        // An actor at x = 400 puts the balloon at 425 when unmirrored and at 375 when mirrored.
        balloon.x = a.mirror == 0 ? a.x + BALLOON_OFFSET : a.x - BALLOON_OFFSET;
        balloon.y = a.y + BALLOON_OFFSET;
    }
    return row;
}
