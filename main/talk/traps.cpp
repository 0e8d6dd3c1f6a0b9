/*
 * Runs a chest trap from the attempt to disarm it to its effect on the party. disarm_trap reads
 * the kind from the chest's map object, tests the living members one by one and either clears the
 * kind, leaves it in place or clears it and calls spring_trap. That shows the visual if the
 * player's map is concerned, applies the effect to the members and then holds the field still or
 * hands over to the random teleport. Visuals are rows of the shared map effect table, so they may
 * be incomplete when it is full.
 */
#include "talk/traps.h"

#include <algorithm>

#include "characters/growth.h"
#include "characters/organisation.h"
#include "field/model/allocators.h"
#include "field/model/location.h"
#include "field/scene/field_loop.h"
#include "field/scene/map_changes.h"
#include "field/scene/map_effects.h"
#include "field/scene/map_views.h"
#include "items/item_ops.h"
#include "items/item_tables.h"
#include "kit.h"
#include "shell/boxes.h"
#include "shell/draw.h"
#include "shell/message_log.h"
#include "shell/sound_effects.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/items.h"
#include "state/map_objects.h"
#include "talk/doors.h"

namespace {

constexpr int EFFECT_LAYER_OVER_WALKERS = 2;
constexpr int EFFECT_ANCHOR_CENTRE = 1;
constexpr int HEARING_CELLS = 10;
constexpr int PUFF_PICTURE = 14;
constexpr int SPARK_PICTURE = 47;
constexpr int FLASH_PICTURE = 10;
constexpr int PIECES_PER_TRAP = 6;
// Colours are written in decimal, three digits to a channel: 255055055 is red 255, green 55, blue
// 55.
constexpr int WHITE = 255255255;
constexpr int BURST_RED = 255055055;

// One row per trap kind, indexed by the kind itself; row 0 is a filler for "no trap", so callers
// test is_trap_kind first.
struct TrapKind {
    const char* text;
    int base;    // difficulty base before the draw of GetRand(60)
    int visual;  // VISUAL_*
    int tint;    // RRRGGGBBB of the puffs or sparks
    int sound;
};

enum TrapVisual { VISUAL_SOUND_ONLY, VISUAL_BURST, VISUAL_PUFFS, VISUAL_SPARKS, VISUAL_TELEPORT };

// Rows 1 .. 10 by kind. Sleep gas shares the base of the other gas that works on a need
// (hunger gas): its effect is a nuisance of the same weight.
constexpr TrapKind TRAP_KINDS[TRAP_KIND_LAST + 1] = {
    {"", 0, VISUAL_SOUND_ONLY, 0, 0},
    {"(針の罠)", 60, VISUAL_SOUND_ONLY, 0, SE_TRAP_NEEDLE},
    {"(爆弾)", 80, VISUAL_BURST, BURST_RED, SE_TRAP_BOMB},
    {"(毒ガス)", 60, VISUAL_PUFFS, 128000255, SE_TRAP_GAS},
    {"(石化ガス)", 90, VISUAL_PUFFS, 205205205, SE_TRAP_GAS},
    {"(痺れガス)", 80, VISUAL_PUFFS, 255255128, SE_TRAP_GAS},
    {"(転送装置)", 80, VISUAL_TELEPORT, 0, 0},
    {"(空腹ガス)", 60, VISUAL_PUFFS, 203179116, SE_TRAP_GAS},
    {"(ＭＰドレイン)", 80, VISUAL_SPARKS, 128000128, SE_TRAP_DRAIN},
    {"(ＳＴドレイン)", 80, VISUAL_SPARKS, 255255000, SE_TRAP_DRAIN},
    {"(睡眠ガス)", 60, VISUAL_PUFFS, 255000255, SE_TRAP_GAS},
};

bool is_trap_kind(int kind) { return kind >= TRAP_KIND_FIRST && kind <= TRAP_KIND_LAST; }

bool is_object(int object) { return object >= 1 && object < MAP_OBJECT_ROWS; }

// Plays an effect at 110 % down to 10 % over ten cells from the player; silent beyond.
void play_se_by_distance(int location, int mode, int index) {
    // The division turns pixels into whole cells and drops the rest, so the volume falls in steps:
    // 3 cells away gives 110 - 30 = 80.
    const int d = location_distance(player_location(), location) / CELL_PIXELS;
    if (d >= 0 && d <= HEARING_CELLS) play_se_at_volume(mode, index, 110 - 10 * d);
}

// A new additive sprite over the walkers; nullptr when every slot is taken.
MapEffectRecord* new_sprite(int picture, int tint, int alpha) {
    const int slot = alloc_map_effect();
    // Slot 0 counts as a failure too. Position, lifetime and scale are left to the caller, who
    // must test for nullptr.
    if (slot <= 0 || slot >= MAP_EFFECT_ROWS) return nullptr;
    MapEffectRecord& e = g_map_effects[slot];
    e.kind = MAP_EFFECT_KIND_SPRITE;
    e.layer = EFFECT_LAYER_OVER_WALKERS;
    e.anchor = EFFECT_ANCHOR_CENTRE;
    e.blend = BLEND_KIND_ADD;
    e.picture = picture;
    e.colour = tint;
    e.alpha = alpha;
    return &e;
}

void set_scale(MapEffectRecord& e, int percent, int step) {
    e.width_percent = percent;
    e.height_percent = percent;
    e.width_growth = step;
    e.height_growth = step;
}

// The first piece of a group carries the group's sound, played by distance when it starts.
void give_sound(MapEffectRecord& e, int sound, int location) {
    e.sound = sound;
    e.sound_location = location;
}

void spawn_puffs(int x0, int y0, int location, const TrapKind& k) {
    for (int i = 0; i < PIECES_PER_TRAP; ++i) {
        MapEffectRecord* e = new_sprite(PUFF_PICTURE, k.tint, GetRand(40) + 180);
        // A full table ends the group early and the pieces already made stay. If even the first
        // finds no slot, the sound is lost with it.
        if (e == nullptr) return;
        e->lifetime = GetRand(6) + 6;
        e->x = x0 + 2 + GetRand(28);
        e->y = y0 + 2 + GetRand(28);
        e->angle = GetRand(360);
        set_scale(*e, GetRand(30) + 30, 10);
        if (i == 0) give_sound(*e, k.sound, location);
    }
}

void spawn_sparks(int x0, int y0, int location, const TrapKind& k) {
    for (int i = 0; i < PIECES_PER_TRAP; ++i) {
        MapEffectRecord* e = new_sprite(SPARK_PICTURE, k.tint, GetRand(40) + 200);
        if (e == nullptr) return;
        // The pieces start at frames 0, -2, -4 down to -10, which staggers them; the one with the
        // sound is the first to begin.
        e->frame = -2 * i;
        e->lifetime = 12;
        e->x = x0 + CELL_PIXELS / 2;
        e->y = y0 + CELL_PIXELS / 2;
        set_scale(*e, GetRand(40) + 150, -10);
        if (i == 0) give_sound(*e, k.sound, location);
    }
}

// Three overlapping flashes: red, white and red again.
void spawn_burst(int x0, int y0, int location, const TrapKind& k) {
    constexpr int PICTURES[3] = {13, 10, 15};
    constexpr int TINTS[3] = {BURST_RED, WHITE, BURST_RED};
    constexpr int SIZES[3] = {90, 60, 120};
    for (int i = 0; i < 3; ++i) {
        MapEffectRecord* e = new_sprite(PICTURES[i], TINTS[i], 255);
        if (e == nullptr) return;
        e->lifetime = 14;
        e->x = x0 + CELL_PIXELS / 2;
        e->y = y0 + CELL_PIXELS / 2;
        e->angle = GetRand(360);
        e->fade_out = 1;
        set_scale(*e, SIZES[i], 15);
        if (i == 0) give_sound(*e, k.sound, location);
    }
}

void show_trap_visual(int location, const TrapKind& k) {
    int x0 = 0, y0 = 0;
    location_to_pixel(location, x0, y0, 0);
    switch (k.visual) {
        // With no sprite to carry the sound, it is played directly here.
        case VISUAL_SOUND_ONLY: play_se_by_distance(location, SE_MODE_NORMAL, k.sound); break;
        case VISUAL_BURST: spawn_burst(x0, y0, location, k); break;
        case VISUAL_PUFFS: spawn_puffs(x0, y0, location, k); break;
        case VISUAL_SPARKS: spawn_sparks(x0, y0, location, k); break;
        default: break;  // the teleporter flashes where the party stands
    }
}

int lowered(int current, int loss, int maximum) {
    // The inner max keeps the upper bound from falling below 0, since std::clamp is undefined when
    // its bounds are reversed. The result also never exceeds the maximum: 5 HP less 10 gives 0,
    // and 130 less 10 with a maximum of 100 gives 100.
    return std::clamp(current - loss, 0, std::max(0, maximum));
}

void apply_trap_effect(int member, int kind) {
    CharacterRecord& ch = g_characters[member];
    CharacterStatsRecord& st = g_character_stats[member];
    switch (kind) {
        // Integer division: a maximum of 100 HP loses 8, and one below 12 loses nothing.
        case TRAP_NEEDLE: st.current_hp = lowered(st.current_hp, st.max_hp / 12, st.max_hp); break;
        case TRAP_BOMB: st.current_hp = lowered(st.current_hp, st.max_hp / 6, st.max_hp); break;
        case TRAP_POISON_GAS: set_character_status(ch, STATUS_POISON, TRAP_STATUS_TURNS); break;
        case TRAP_STONE_GAS: set_character_status(ch, STATUS_STONE, TRAP_STATUS_TURNS); break;
        case TRAP_PARALYSIS_GAS: set_character_status(ch, STATUS_PARALYSIS, TRAP_STATUS_TURNS); break;
        case TRAP_HUNGER_GAS:
            // Hunger and sleepiness are written by one call, so the untouched need is read and
            // passed back. Hunger 800 + 300 ends at 999.
            set_character_needs(ch, std::clamp(character_hunger(ch) + 300, 0, TRAP_NEED_MAX),
                                std::clamp(character_sleepiness(ch), 0, TRAP_NEED_MAX));
            break;
        case TRAP_MP_DRAIN: st.current_mp = lowered(st.current_mp, st.max_mp / 6, st.max_mp); break;
        case TRAP_ST_DRAIN: st.current_st = lowered(st.current_st, st.max_st / 6, st.max_st); break;
        case TRAP_SLEEP_GAS:
            set_character_needs(ch, std::clamp(character_hunger(ch), 0, TRAP_NEED_MAX),
                                std::clamp(character_sleepiness(ch) + 180, 0, TRAP_NEED_MAX));
            break;
        // The teleporter lands here: it does nothing to a single member, as spring_trap moves the
        // whole party afterwards.
        default: break;
    }
}

// The cell ranges a teleport may land in: the map without its outer ring (interiors: 32 x
// 17 less the ring).
bool teleport_bounds(int kind, int& width, int& last_column, int& last_row) {
    if (kind == MAP_KIND_AREA) {
        width = AREA_MAP_WIDTH;
        last_column = AREA_MAP_WIDTH - 2;
        last_row = 62;
        return true;
    }
    if (kind == MAP_KIND_INTERIOR) {
        width = INTERIOR_MAP_WIDTH;
        last_column = INTERIOR_MAP_WIDTH - 2;
        last_row = 15;
        return true;
    }
    return false;
}

bool is_teleport_target(const MapCell* c) {
    // Terrain is deliberately not tested, so a cell inside a wall can be drawn;
    // teleport_party_at_random deals with that after landing.
    return c != nullptr && c->link == 0 && (c->object == 0 || c->object == WALL_OBJECT);
}

}  // namespace

int get_trap_kind(int object) { return is_object(object) ? millions_part(g_map_objects[object].extra) : 0; }

void set_trap_kind(int object, int kind) {
    if (!is_object(object)) return;
    MapObjectRecord& o = g_map_objects[object];
    // The clamp keeps the kind within three digits.
    o.extra = set_millions_part(o.extra, std::clamp(kind, 0, 999));
}

int roll_trap_base(int kind) { return is_trap_kind(kind) ? TRAP_KINDS[kind].base + GetRand(60) : 0; }

const char* trap_kind_text(int kind) { return is_trap_kind(kind) ? TRAP_KINDS[kind].text : ""; }

int disarm_trap(int leader, int object) {
    if (!is_character_id(leader) || !is_object(object)) return 0;
    const int kind = get_trap_kind(object);
    if (!is_trap_kind(kind)) return 1;
    MapObjectRecord& o = g_map_objects[object];
    const int item = o.link;
    // An empty or invalid item row counts as rarity 0, so the chest still gets a difficulty.
    const int rarity = is_item_row(item) && g_items[item].type > 0 ? std::max(0, g_items[item].rarity) : 0;
    const int x = 7 * rarity;
    // The product comes before the division to keep precision. A needle trap with a draw of 30 has
    // base 90; at rarity 5, x is 35 and the difficulty 90 * 50 / 100 = 45, at rarity 0 it is 90 *
    // 15 / 100 = 13.
    const int difficulty = roll_trap_base(kind) * (x + 15) / 100;
    const bool players_party = is_in_player_party(leader) == 1;

    int first_score = 0;
    for (int slot = 0; slot < PARTY_SLOTS; ++slot) {
        const int m = g_parties[leader].members[slot];
        if (!is_character_id(m) || g_character_stats[m].current_hp <= 0) continue;
        const int score = get_thievery_score(m);
        // Keeps the first nonzero score in slot order, not the highest one; the roll after the
        // loop uses it.
        if (first_score == 0) first_score = score;
        // Trying is practised even without success, but the score was taken before, so it cannot
        // help this same attempt. With x = 35 the last argument is 35 / 6 + 3 = 8.
        practise_thievery(m, x, x / 6 + 3);
        // The first member to reach the difficulty ends the loop, so those in later slots neither
        // try nor practise.
        if (score >= difficulty) {
            add_trait_progress(m, TRAIT_THIEF, x / 8 + 3);
            practise_thievery(m, x, x / 5 + 10);
            if (players_party) {
                char line[MESSAGE_LOG_BYTES];
                char name[NAME_BYTES + 1];
                copy_text_bounded(name, sizeof name, g_character_names[m], NAME_BYTES);
                concat_string("は仕掛けられていた罠の解除に成功しました。", line, name, MESSAGE_LOG_BYTES);
                add_log_message(LOG_KIND_GAIN, line);
            }
            set_trap_kind(object, TRAP_NONE);
            return 1;
        }
    }

    // Decides whether the failed attempt goes unnoticed, against 70 to 130 % of the difficulty.
    // With difficulty 45 the threshold runs from 31 to 58, so a first score of 40 stays quiet for
    // draws up to 21. With no living member the score is 0 and the trap always fires, as the
    // threshold is at least 9 * 70 / 100 = 6.
    if (first_score >= difficulty * (GetRand(60) + 70) / 100) {
        // This notice needs the player as the leader, while the lines for a success or a fired
        // trap appear for any party he belongs to.
        if (leader == g_player) {
            play_se(SE_DEAL_DONE, SE_MODE_NORMAL);
            add_log_message(LOG_KIND_FAILURE, "罠の解除ができませんでした。");
        }
        // The kind stays on the chest, so a further attempt meets the same trap with a newly drawn
        // difficulty.
        return 0;
    }

    if (players_party) {
        char line[MESSAGE_LOG_BYTES];
        // The first argument ends up behind the third, so the trap's name follows the sentence.
        concat_string(trap_kind_text(kind), line, "仕掛けられていた罠が作動した！", MESSAGE_LOG_BYTES);
        add_log_message(LOG_KIND_FAILURE, line);
    }
    // Cleared before the trap springs, because spring_trap runs field frames and the chest must
    // not still be armed during them.
    set_trap_kind(object, TRAP_NONE);
    const int location = o.location;
    spring_trap(leader, location, kind);
    if (kind == TRAP_BOMB) {
        // The item goes first, since its number is read from the chest's own row.
        delete_item(g_map_objects[object].link);
        remove_chest_object(object);
        return 2;
    }
    return kind == TRAP_TELEPORTER ? 2 : 1;
}

void spring_trap(int leader, int location, int kind) {
    if (!is_character_id(leader) || !is_trap_kind(kind)) return;
    // Comes before the effects, and for a teleporter before the party leaves; elsewhere the
    // effects apply without any show.
    if (is_on_player_map(location) == 1) show_trap_visual(location, TRAP_KINDS[kind]);
    for (int slot = 0; slot < PARTY_SLOTS; ++slot) {
        const int m = g_parties[leader].members[slot];
        if (is_character_id(m)) apply_trap_effect(m, kind);
    }
    if (kind == TRAP_TELEPORTER)
        teleport_party_at_random(leader);
    else
        run_field_frames(TRAP_STILL_FRAMES, 0, 1);
}

void teleport_party_at_random(int leader) {
    if (!is_character_id(leader)) return;
    // Taken before the move: the old cell and the place of the flash both come from it.
    const int from = g_characters[leader].location;
    int map = 0, kind = 0, old_cell = 0;
    decode_location(from, map, kind, old_cell);
    int width = 0, last_column = 0, last_row = 0;
    if (!teleport_bounds(kind, width, last_column, last_row)) return;
    // Cell 0 serves as a probe: when the map has no cells to offer, the party stays where it is.
    if (find_map_cell(map, kind, 0) == nullptr) return;

    // Two passes give each qualifying cell the same chance without storing a list: the first
    // counts them, the second walks to the one drawn. Both must use the same test and order.
    int count = 0;
    for (int row = 1; row <= last_row; ++row)
        for (int column = 1; column <= last_column; ++column)
            count += is_teleport_target(find_map_cell(map, kind, row * width + column)) ? 1 : 0;
    if (count == 0) return;
    // GetRand includes its upper bound, hence count - 1. With 3 qualifying cells and a draw of 1,
    // the second one in row order is taken.
    int pick = GetRand(count - 1);
    int target = -1;
    for (int row = 1; row <= last_row && target < 0; ++row) {
        for (int column = 1; column <= last_column; ++column) {
            const int cell = row * width + column;
            if (!is_teleport_target(find_map_cell(map, kind, cell))) continue;
            if (pick-- == 0) {
                target = cell;
                break;
            }
        }
    }
    if (target < 0) return;

    if (is_on_player_map(from) == 1) {
        int at = from;
        // The flash prefers the walker's location over the leader's record, so that it appears
        // where he is drawn.
        const int walker = g_characters[leader].map_object;
        if (walker > 0 && walker < MAP_OBJECT_ROWS && g_map_objects[walker].location > 0)
            at = g_map_objects[walker].location;
        int x = 0, y = 0;
        location_to_pixel(at, x, y, 0);
        if (MapEffectRecord* e = new_sprite(FLASH_PICTURE, WHITE, 200)) {
            e->lifetime = 12;
            e->x = x + CELL_PIXELS / 2;
            e->y = y + CELL_PIXELS / 2;
            set_scale(*e, 40, 10);
        }
        play_se_by_distance(at, 0, SE_TELEPORT);
    }

    place_character_at(leader, map, old_cell, target, kind, 1);

    const bool players_party = is_in_player_party(leader) == 1;
    // The first wait lets the flash play in the old view before the camera jumps to the player's
    // new cell.
    if (players_party) {
        run_field_frames(TELEPORT_STILL_FRAMES, 0, 1);
        center_camera_on(g_player, kind == MAP_KIND_AREA ? 1 : 2);
        clamp_camera();
        run_field_frames(TELEPORT_STILL_FRAMES, 0, 1);
    }

    const MapCell* landed = find_map_cell(map, kind, target);
    // The terrain kind is the millions group of the cell's terrain. This applies to any party, but
    // only the player's gets the notice, shown before the HP of all members drops to 0.
    if (landed != nullptr && is_walled_in_terrain(millions_part(landed->terrain))) {
        if (players_party) show_notice("壁の中にいる！", 0);
        for (int slot = 0; slot < PARTY_SLOTS; ++slot) {
            const int m = g_parties[leader].members[slot];
            if (is_character_id(m)) g_character_stats[m].current_hp = 0;
        }
    }
}
