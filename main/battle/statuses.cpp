/*
 * Applies the timed statuses of battle units: counts them down, deals their damage, restores HP,
 * MP and ST, and shows their effects. tick_unit_statuses is the main path; it refreshes statuses
 * held by traits, then lets status_kind and tick_status_value decide how each value moves.
 * roll_falling_asleep is a separate check that starts sleep from high sleepiness. Values live in
 * the character record, where 0 means no status and two-sided statuses are lowered below
 * STATUS_NEUTRAL and raised above it. Unseen battles change the same records without any visuals.
 */
#include "battle/statuses.h"

#include "battle_objects/result_visuals.h"
#include "battle_objects/status_particles.h"
#include "characters/derived_stats.h"
#include "characters/sprites.h"
#include "characters/trait_queries.h"
#include "field/model/places.h"
#include "kit/kit.h"
#include "shell/sound_effects.h"
#include "state/battle.h"
#include "state/characters.h"

namespace {

constexpr int AILMENT_CAP = 49;
constexpr int SLEEP_FALLEN = 30;
constexpr int SLEEPY = 200;
constexpr int SOUND_FALL_ASLEEP = 30;

constexpr int COLOUR_POISON = 200150255;
constexpr int COLOUR_SICK = 255205205;
constexpr int COLOUR_HP_GAIN = 205255205;
constexpr int COLOUR_ST_GAIN = 255255155;
constexpr int COLOUR_MP_GAIN = 155105255;

// Statuses held by traits, applied in this order (trait 75 after 69, so it wins).
constexpr int TRAIT_HIGH_GROUND = 69;
constexpr int TRAIT_LOW_GROUND = 75;
constexpr int TRAIT_RAISED_FIRST = 139;  // 139 .. 143 hold Str, Vit, Dex, Agi, Mag raised
constexpr int HAIGHT_HIGH = 55;
constexpr int HAIGHT_LOW = 5;

bool has_trait(int c, int trait) { return find_trait(c, trait) >= 0; }

// Stats and elements feed the derived stats, which go stale when such a status ends. The ranges
// rely on the status numbers being consecutive.
bool recomputes_on_end(int k) {
    return (k >= STATUS_STR && k <= STATUS_MAG) || (k >= STATUS_FIRE && k <= STATUS_DARK);
}

void apply_trait_statuses(int c) {
    CharacterRecord& ch = g_characters[c];
    if (has_trait(c, TRAIT_HIGH_GROUND)) set_character_status(ch, STATUS_HAIGHT, HAIGHT_HIGH);
    if (has_trait(c, TRAIT_LOW_GROUND)) set_character_status(ch, STATUS_HAIGHT, HAIGHT_LOW);
    for (int k = 0; k < 5; ++k) {
        if (!has_trait(c, TRAIT_RAISED_FIRST + k)) continue;
        const int v = character_status(ch, STATUS_STR + k);
        // A raised value climbs by one per call up to 99, so 60 becomes 61. Anything below
        // neutral, including 0 and a lowered stat, is replaced by 51.
        set_character_status(ch, STATUS_STR + k, v >= STATUS_NEUTRAL ? (v + 1 > 99 ? 99 : v + 1) : 51);
    }
}

// HP damage that never takes the unit below 1 HP; returns the damage dealt.
int hurt_to_one(CharacterStatsRecord& s, int d) {
    if (s.current_hp <= d) d = s.current_hp - 1;
    // At 0 HP the line above gives -1, which would add a point of HP if it were subtracted.
    if (d < 0) d = 0;
    s.current_hp -= d;
    return d;
}

// Uses the value from before the tick to choose the raised or lowered look. Statuses without a
// case, such as stone, show nothing.
void spawn_status_particle(int k, int before, int sprite) {
    const int lowered = before < STATUS_NEUTRAL ? 10 : 0;  // the lowered variant adds 10 to the code
    switch (k) {
        case STATUS_POISON: spawn_status_motes(sprite); break;
        case STATUS_PARALYSIS: spawn_status_glints(sprite); break;
        case STATUS_STUN: spawn_status_ring(sprite); break;
        case STATUS_BLIND: spawn_status_sparks(8, sprite); break;
        case STATUS_STR:
        case STATUS_VIT:
        case STATUS_DEX:
        case STATUS_AGI:
        case STATUS_MAG: spawn_stat_change_arrow(k - STATUS_STR + lowered, sprite, 0); break;
        case STATUS_SILENCE: spawn_status_flash(sprite, 0); break;
        case STATUS_SEAL: spawn_status_flash(sprite, 1); break;
        case STATUS_PANIC:
            for (int start = 0; start >= -20; start -= 5) spawn_random_colour_sparks(sprite, start);
            break;
        case STATUS_SLEEP:
            for (int start = 0; start >= -10; start -= 5) spawn_status_drops(sprite, start);
            break;
        // Speed takes code 5, right after the five stats at 0 to 4; lowered speed is therefore 15.
        case STATUS_SPEED: spawn_stat_change_arrow(5 + lowered, sprite, 0); break;
        case STATUS_FIRE:
        case STATUS_AQUA:
        case STATUS_WIND:
        case STATUS_EARTH:
        case STATUS_LIGHT:
        case STATUS_DARK: spawn_stat_change_glyph(k - STATUS_FIRE + lowered, sprite); break;
        case STATUS_WEAPON: spawn_status_pillar(sprite, lowered); break;
        case STATUS_PTV: spawn_status_pillar(sprite, 1 + lowered); break;
        case STATUS_REGEN: spawn_actor_afterimages(sprite, lowered); break;
        default: break;
    }
}

// A gain added to value and capped at maximum (a value above it is lowered to it); returns
// what was actually added.
int add_capped(int& value, int maximum, int gain) {
    const int old = value;
    value += gain;
    if (value > maximum) value = maximum;
    // Negative when value started above maximum: 120 with a maximum of 100 and a gain of 5 returns
    // -20. Callers show a number only for results above 0.
    return value - old;
}

}  // namespace

// Sorts statuses by how they run out. Ailments count straight down, while everything not listed in
// the switch is two-sided and moves around STATUS_NEUTRAL.
int status_kind(int status) {
    if (status < 0 || status == STATUS_SSPD || status == STATUS_DELAY || status > STATUS_HAIGHT)
        return STATUS_KIND_NOT_TICKED;
    switch (status) {
        case STATUS_POISON:
        case STATUS_PARALYSIS:
        case STATUS_STUN:
        case STATUS_STONE:
        case STATUS_BLIND:
        case STATUS_SILENCE:
        case STATUS_SEAL:
        case STATUS_PANIC:
        case STATUS_SLEEP: return STATUS_KIND_AILMENT;
        default: return STATUS_KIND_TWO_SIDED;
    }
}

int tick_status_value(int kind, int value) {
    if (value <= 0) return 0;
    // A stronger ailment is cut to the cap on its first tick: 80 becomes 49, while 30 becomes 29.
    if (kind == STATUS_KIND_AILMENT) return value - 1 > AILMENT_CAP ? AILMENT_CAP : value - 1;
    if (kind != STATUS_KIND_TWO_SIDED || value == STATUS_NEUTRAL) return value;
    if (value < STATUS_NEUTRAL) return value - 1;
    // A raised status ends by jumping to 0 when it would reach neutral, because a value resting at
    // neutral would not count down any further. A lowered one simply runs down to 0.
    return value - 1 == STATUS_NEUTRAL ? 0 : value - 1;
}

void tick_unit_statuses(int side, int slot, int acting, int busy) {
    if (!is_battle_side_row(side) || !is_battle_slot(slot)) return;
    const BattleRecord* b = find_current_battle();
    if (b == nullptr) return;
    BattleUnitRecord& u = g_battle_sides[side].slots[slot];
    const int c = u.character;
    if (!is_character_id(c)) return;
    CharacterRecord& ch = g_characters[c];
    CharacterStatsRecord& s = g_character_stats[c];
    const bool shown = b->mode != BATTLE_MODE_UNSEEN;
    // Values, damage and regeneration move only at cycle 0 with acting 0. Particles follow their
    // own counter, so they can appear on calls that tick nothing.
    const bool tick = acting == 0 && b->cycle == 0;
    const bool particles = u.cycle_61 == 0 && busy == 0 && shown;

    // Comes before the loop so that statuses held by traits are seen in it, and runs on every call
    // with acting 0, not only on ticks.
    if (acting == 0) apply_trait_statuses(c);

    int heal = 0;
    for (int k = 0; k <= STATUS_HAIGHT; ++k) {
        const int kind = status_kind(k);
        if (kind == STATUS_KIND_NOT_TICKED) continue;
        const int before = character_status(ch, k);
        if (before == 0) continue;
        if (tick) {
            if (k == STATUS_POISON) {
                int d = s.max_hp / 15;
                // A fifteenth of maximum HP, held between 5 and 999: 300 gives 20, and 60 gives 4,
                // raised to 5. The number shown is what hurt_to_one really took.
                d = d < 5 ? 5 : d > 999 ? 999 : d;
                d = hurt_to_one(s, d);
                if (shown) spawn_floating_number(u.actor, d, COLOUR_POISON, 0);
            }
            if (k == STATUS_REGEN && before < STATUS_NEUTRAL) {
                // A lowered Regene drains a sixtieth of maximum HP, at least 4: 600 gives 10 and
                // 120 gives 4.
                const int d = hurt_to_one(s, s.max_hp / 60 < 4 ? 4 : s.max_hp / 60);
                if (shown) spawn_floating_number(u.actor, d, COLOUR_SICK, 0);
            }
            // Held back until the loop ends, so that it joins the other HP gains in one sum and
            // one number.
            if (k == STATUS_REGEN && before > STATUS_NEUTRAL) heal = s.max_hp / 12;
            const int after = tick_status_value(kind, before);
            set_character_status(ch, k, after);
            if (after == 0 && k == STATUS_STONE && shown) {
                // The sprites are rebuilt after the grey mark is cleared, otherwise they would be
                // built grey again.
                ch.grey_sprite = 0;
                build_character_sprites(c);
            }
            // The ended value must already be stored here, so that the new stats no longer include
            // it.
            if (after == 0 && recomputes_on_end(k)) compute_derived_stats(c, 1);
        }
        // Uses the old value, so a status that ended on this very tick still shows once more.
        if (particles) spawn_status_particle(k, before, u.actor);
    }
    if (!tick) return;

    // Regeneration: Regene, the regeneration traits and home ground.
    int hp = heal, mp = 0, st = 0;
    if (has_trait(c, 3)) hp += s.max_hp / 18;
    if (has_trait(c, 166)) hp += s.max_hp / 18;
    if (has_trait(c, 167)) mp += s.max_mp / 18;
    if (has_trait(c, 170)) hp += s.max_hp / 18, mp += s.max_mp / 18;
    const int place = battle_home_place_row(*b);
    // Home ground helps only the defending side, and only while the place has THP. Medical 500
    // gives 5 + 25 = 30 HP, security 600 gives 4 MP and food 800 gives 5 ST.
    if (b->home_place != 0 && u.side_flag == battle_home_side_flag(*b) && get_place_thp(place) > 0) {
        hp += get_place_medical(place) / 100 + 25;
        mp += get_place_security(place) / 300 + 2;
        st += get_place_food(place) / 400 + 3;
    }
    // Unseen battles restore a third, rounded down, so a gain of 2 becomes nothing.
    if (!shown) hp = hp > 0 ? hp / 3 : hp, mp = mp > 0 ? mp / 3 : mp, st = st > 0 ? st / 3 : st;
    const int hp_added = hp > 0 ? add_capped(s.current_hp, s.max_hp, hp) : 0;
    const int st_added = st > 0 ? add_capped(s.current_st, s.max_st, st) : 0;
    const int mp_added = mp > 0 ? add_capped(s.current_mp, s.max_mp, mp) : 0;
    if (!shown) return;
    if (hp_added > 0) spawn_floating_number(u.actor, hp_added, COLOUR_HP_GAIN, 0);
    if (st_added > 0) spawn_floating_number(u.actor, st_added, COLOUR_ST_GAIN, -6);
    if (mp_added > 0) spawn_floating_number(u.actor, mp_added, COLOUR_MP_GAIN, -12);
}

void roll_falling_asleep(int side, int slot) {
    if (!is_battle_side_row(side) || !is_battle_slot(slot)) return;
    const BattleRecord* b = find_current_battle();
    if (b == nullptr) return;
    BattleUnitRecord& u = g_battle_sides[side].slots[slot];
    if (!is_character_id(u.character)) return;
    CharacterRecord& ch = g_characters[u.character];
    const int sleepiness = character_sleepiness(ch);
    if (sleepiness < SLEEPY || b->sub_tick != 0 || character_status(ch, STATUS_SLEEP) != 0) return;
    // The threshold grows by one for every 10 points of sleepiness: 200 gives 10 and 700 gives 60,
    // against a roll on 30000.
    if (GetRand(30000) >= (sleepiness - SLEEPY) / 10 + 10) return;
    set_character_status(ch, STATUS_SLEEP, SLEEP_FALLEN);
    // The sleep status is already set at this point; an unseen battle skips only the drops and the
    // sound.
    if (b->mode == BATTLE_MODE_UNSEEN) return;
    for (int start = 0; start >= -10; start -= 5) spawn_status_drops(u.actor, start);
    play_se(SOUND_FALL_ASLEEP, 1);
}
