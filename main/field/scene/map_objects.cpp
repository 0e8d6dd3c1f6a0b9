/*
 * Applies pending changes to map objects, decides which fixtures a character may use, and draws
 * fixtures and walkers. Two passes, one by layer and one sorted by height on the screen, read
 * g_visible_map_objects up to its first entry that is not positive and hand each chosen row to
 * draw_map_object, which picks the drawing by class. Drawing also changes state: a door with a
 * pending change may close while it is drawn, and a walker with a battle hold raises dust. Blend
 * mode and brightness are global to DxLib, so the code puts them back after use.
 */
#include "field/scene/map_objects.h"

#include <algorithm>
#include <utility>

#include "characters/organisation.h"
#include "field/model/forces.h"
#include "field/model/location.h"
#include "field/scene/map_effects.h"
#include "field/model/place_hierarchy.h"
#include "field/model/places.h"
#include "field/scene/view_marks.h"
#include "kit.h"
#include "shell/draw.h"
#include "shell/settings.h"
#include "shell/sound_effects.h"
#include "shell/run_state.h"
#include "shell/vocabulary.h"
#include "state/characters.h"
#include "state/field.h"

namespace {

// Row 0 passes this test, although the visible list uses 0 as its end mark.
bool is_object_row(int row) { return row >= 0 && row < MAP_OBJECT_ROWS; }

bool is_water_terrain(int kind) { return kind == 5 || kind == 6 || kind == 28 || kind == 29; }

// A location without a cell gives 0, which is_water_terrain takes for land.
int terrain_kind_at(int code) {
    const MapCell* cell = get_location_cell(code);
    return cell != nullptr ? get_cell_terrain_kind(*cell) : 0;
}

bool is_door_subtype(int subtype) {
    return subtype == FIXTURE_DOOR_A || subtype == FIXTURE_DOOR_B || subtype == FIXTURE_DOOR_C ||
           subtype == FIXTURE_DOOR_D;
}

// The highlight of usable fixtures: a glow that swells and fades with the map counter.
int highlight_alpha(int counter) {
    // Counter 10 gives 100, 20 gives the peak of 200, 21 gives 190 and 40 gives 0; outside 0 .. 40
    // the glow holds at 120.
    if (counter >= 0 && counter <= 20) return 10 * counter;
    if (counter >= 21 && counter <= 40) return 10 * (40 - counter);
    return 120;
}

// Unpacks a bare tint value by putting it into a blank record, because the accessors read records.
// Each part is stored at a third of its strength, so a stored 85 becomes 255.
void tint_channels(int tint, int& alpha, int& r, int& g, int& b) {
    MapObjectRecord t{};
    t.tint = tint;
    alpha = map_object_tint_alpha(t) * 3;
    r = map_object_tint_red(t) * 3;
    g = map_object_tint_green(t) * 3;
    b = map_object_tint_blue(t) * 3;
}

// Returns -1 for a row that is no character or a frame outside the table, so callers need not
// check either first.
int sprite_handle(int character, int frame) {
    if (!is_character_row(character) || frame < 0 || frame >= SPRITE_HANDLE_INTS) return -1;
    return g_character_sprites[character][frame];
}

// One sprite picture stretched to (x, y) .. (x + w, y + h) in alpha blend with the
// transparent colour, mirrored when asked; nothing when the box lies above or left of
// the screen.
void draw_sprite_box(int handle, int x, int y, bool mirrored, int alpha, int w, int h) {
    if (x + w < 0 || y + h < 0) return;
    // A stored tint alpha above 85 exceeds 255 once tripled, hence the cap.
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, std::min(alpha, 255));
    if (mirrored) {
        // Swapping the left and right edges makes DrawExtendGraph mirror the picture.
        DrawExtendGraph(x + w, y, x, y + h, handle, TRUE);
    } else {
        DrawExtendGraph(x, y, x + w, y + h, handle, TRUE);
    }
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
}

// Tries to close a door that has a pending change. A character of state 1 .. 98 within 32 of it
// ends the attempt with the change still pending, so the next drawing of the door tries again.
void close_door_when_clear(int object) {
    MapObjectRecord& o = g_map_objects[object];
    for (int c = 1; c <= 2999; ++c) {
        const CharacterRecord& ch = g_characters[c];
        if (ch.state < 1 || ch.state > 98) continue;
        if (location_distance(ch.location, o.location) <= 32) return;
    }
    // The sound plays only with the player within 128 of the door, no quit under way and sound
    // effects on; the door closes either way.
    if (is_character_row(g_player) && location_distance(g_characters[g_player].location, o.location) <= 128 &&
        g_quit_requested == 0 && g_settings[SETTING_SE_OFF] != SETTING_SE_OFF_YES) {
        play_se(DOOR_CLOSE_SOUND, SE_MODE_NORMAL);
    }
    // This clears pending_change, which stops draw_fixture_object from calling again, and gives
    // the row its new class and picture before it is passed to set_location_object.
    apply_map_object_change(object);
    set_location_object(o.location, object);
}

// The painter's pass works on this buffer: (y, list position) of every eligible object.
std::pair<int, int> g_painter_order[VISIBLE_MAP_OBJECT_INTS];

}  // namespace

void update_map_objects() {
    // The last two rows of the table are left out of this pass.
    for (int row = 0; row < MAP_OBJECT_ROWS - 2; ++row) {
        MapObjectRecord& o = g_map_objects[row];
        // The class is read before the change is applied, so the old class decides about clearing:
        // a temporary row is cleared even when its change names a fixture class.
        int cls = map_object_class(o);
        if (o.pending_change > 0) apply_map_object_change(row);
        if (cls == MAP_OBJECT_TEMPORARY || cls == MAP_OBJECT_BLOCKER || cls == MAP_OBJECT_FREE) {
            clear_map_object(row);
        }
    }
}

// The pending value holds the new class in its millions and the new picture in its thousands, and
// a zero in either keeps what the row has. With 3 in the millions and 0 in the thousands, the row
// becomes class 3 and keeps its picture. A row whose code is 0 keeps that code.
void apply_map_object_change(int row) {
    if (!is_object_row(row)) return;
    MapObjectRecord& o = g_map_objects[row];
    int p = o.pending_change;
    int cls = millions_part(p) > 0 ? millions_part(p) : map_object_class(o);
    int picture = thousands_group(p);
    if (picture > 0) o.picture = set_millions_part(o.picture, picture);
    o.pending_change = 0;
    // The digit setter wraps within the int where a class from a damaged save does not fit
    // beside the code's other digits.
    if (o.code > 0) o.code = set_millions_part(o.code, cls);
}

void clear_map_object(int row) {
    if (!is_object_row(row)) return;
    MapObjectRecord& o = g_map_objects[row];
    // Treats the record as a run of ints, so the fields to be cleared must stay ints at its front;
    // what lies after them survives.
    int* ints = reinterpret_cast<int*>(&o);
    for (int i = 0; i < MAP_OBJECT_CLEARED_INTS; ++i) ints[i] = 0;
}

int is_object_usable(int character, int object, int door_flag) {
    if (!is_object_row(object)) return 0;
    const MapObjectRecord& o = g_map_objects[object];
    int cls = map_object_class(o);
    // Only fixtures (plain, blocking, additive and subtractive) are used.
    if (cls != MAP_OBJECT_FIXTURE && cls != MAP_OBJECT_BLOCKING_FIXTURE && cls != 51 && cls != 61) return 0;
    int subtype = map_object_subtype(o);
    int map = 0, kind = 0, cell = 0;
    decode_location(o.location, map, kind, cell);
    switch (subtype) {
        case FIXTURE_DOOR_A:
        case FIXTURE_DOOR_B:
        case FIXTURE_DOOR_C:
        case FIXTURE_DOOR_D:
        // draw_fixture_object passes door_flag 1, so doors and entrances get no highlight although
        // they can be used.
        case FIXTURE_ENTRANCE: return door_flag == 0 ? 1 : 0;
        case 8:
        case 9:
        case 10:
        case 19:
        case 20: return 1;
        case 14:
        case 15:
        case 16: return is_player_place(o.location, 1) == 1 ? 1 : 0;
        // Storage linked to the character is open to that character; unlinked storage is open to
        // anyone, but only on the area map of a dungeon.
        case FIXTURE_STORAGE:
            if (o.link == character) return 1;
            return o.link == 0 && kind == MAP_KIND_AREA && area_place_row(map).kind == PLACE_KIND_DUNGEON ? 1
                                                                                                          : 0;
        case FIXTURE_BED:
            if (o.link == character) return 1;
            return o.link == 0 && may_use_free_bed(character, o.location) == 1 ? 1 : 0;
        // The store of a shop belongs to the lord of the area place or interior it stands in; on
        // the world map nobody may use it.
        case FIXTURE_SHOP_STORE:
            if (kind == MAP_KIND_AREA) return area_place_row(map).lord == character ? 1 : 0;
            if (kind == MAP_KIND_INTERIOR) return interior_row(map).lord == character ? 1 : 0;
            return 0;
        default: return subtype >= 50 && subtype <= 69 ? 1 : 0;
    }
}

// The point is the pixel of the object's cell plus the object's own offset. A bad row gives (0,
// 0), which is_map_object_offscreen counts as in view.
void get_map_object_screen_point(int object, int flag, int& x, int& y) {
    x = 0;
    y = 0;
    if (!is_object_row(object)) return;
    const MapObjectRecord& o = g_map_objects[object];
    location_to_pixel(o.location, x, y, 1);
    x += map_object_offset_x(o);
    y += map_object_offset_y(o);
    if (flag == 0) y += 96;
}

int is_map_object_offscreen(int object, int flag) {
    int x = 0, y = 0;
    get_map_object_screen_point(object, flag, x, y);
    // The 100 pixels of slack to the left and above keep pictures that start outside the view but
    // reach into it: x = -100 still counts as in view, -101 does not.
    int bottom = flag == 0 ? 640 : 768;
    return x < -100 || x >= 1024 || y < -100 || y >= bottom ? 1 : 0;
}

// Draws in list order without sorting, and the first entry of 0 or less ends the list even if more
// follow.
void draw_map_objects_of_layer(int flag, int layer) {
    for (int i = 0; i < VISIBLE_MAP_OBJECT_INTS; ++i) {
        int object = g_visible_map_objects[i];
        if (object <= 0) break;
        if (!is_object_row(object)) continue;
        if (map_object_layer(g_map_objects[object]) == layer) draw_map_object(flag, object);
    }
}

void draw_map_objects_sorted(int filter, int flag) {
    // The order is that of repeated passes that each draw the listed object with the
    // smallest y (earlier in the list first on ties); a stable sort gives it at once.
    int count = 0;
    for (int i = 0; i < VISIBLE_MAP_OBJECT_INTS; ++i) {
        int object = g_visible_map_objects[i];
        if (object <= 0) break;
        if (!is_object_row(object)) continue;
        const MapObjectRecord& o = g_map_objects[object];
        int cls = map_object_class(o);
        bool matches = filter == 0   ? (cls == MAP_OBJECT_FIXTURE || cls == MAP_OBJECT_CHARACTER)
                       : filter == 1 ? cls == MAP_OBJECT_RESIDENT
                                     : true;
        // Objects on layers above 0 are left to draw_map_objects_of_layer.
        if (!matches || map_object_layer(o) > 0) continue;
        if (is_map_object_offscreen(object, flag) == 1) continue;
        int x = 0, y = 0;
        // The sort key is the y of the cell without the object's offset, so shifting a picture
        // does not change what it covers.
        location_to_pixel(o.location, x, y, 0);
        g_painter_order[count++] = {y, i};
    }
    // With y values 64, 32 and 64 at list positions 0, 1 and 2, the drawing order is 1, 0, 2. A
    // sort that is not stable could swap equal objects from frame to frame and make them flicker.
    std::stable_sort(
        g_painter_order, g_painter_order + count,
        [](const std::pair<int, int>& a, const std::pair<int, int>& b) { return a.first < b.first; });
    for (int k = 0; k < count; ++k) draw_map_object(flag, g_visible_map_objects[g_painter_order[k].second]);
}

void draw_map_object(int flag, int object) {
    if (!is_object_row(object)) return;
    switch (map_object_class(g_map_objects[object])) {
        case 1:
        case 3: draw_fixture_object(object, flag, BLEND_KIND_ALPHA_TRANS); break;
        case 2: draw_walker_object(object, flag); break;
        case 51:
        case 53: draw_fixture_object(object, flag, BLEND_KIND_ADD); break;
        case 61:
        case 63: draw_fixture_object(object, flag, BLEND_KIND_SUB); break;
        default: break;
    }
    // The drawing calls leave the brightness at the object's tint; without this reset, whatever is
    // drawn next would be tinted too.
    SetDrawBright(255, 255, 255);
}

void draw_fixture_object(int object, int flag, int blend) {
    if (!is_object_row(object)) return;
    MapObjectRecord& o = g_map_objects[object];
    int x = 0, y = 0;
    get_map_object_screen_point(object, flag, x, y);
    int picture = map_object_picture(o);
    // A picture number outside the table gives handle -1 instead of a read past its end.
    int handle = picture >= 0 && picture < MAP_PICTURE_SLOTS ? g_map_pictures[picture] : -1;
    int flip = map_object_flip(o);
    int wp = map_object_width_percent(o);
    int hp = map_object_height_percent(o);
    int alpha = 0, r = 0, g = 0, b = 0;
    tint_channels(o.tint, alpha, r, g, b);
    int pw = 0, ph = 0;
    GetGraphSize(handle, &pw, &ph);
    SetDrawBright(r, g, b);
    // Picture 0 means nothing to show, but the door check at the end still runs for such an
    // object.
    if (picture > 0) {
        draw_graph_scaled(alpha, blend, x, y, handle, wp * pw / 100, hp * ph / 100, flip, 0);
        if (is_object_usable(g_player, object, 1) == 1) {
            SetDrawBright(255, 255, 255);
            // The highlight is the same picture at the same size, added on top at full brightness
            // so that the object's tint does not dim it.
            draw_graph_scaled(highlight_alpha(g_anim_counter), BLEND_KIND_ADD, x, y, handle, wp * pw / 100,
                              hp * ph / 100, flip, 0);
        }
    }
    // Doors close only from here, so one that is not being drawn keeps its change until
    // update_map_objects applies it at the next map entry.
    if (is_door_subtype(map_object_subtype(o)) && o.pending_change > 0) close_door_when_clear(object);
}

// Draws from back to front: shadow, escort behind the leader, ruler flag, leader, escort in front,
// then the light. Changing this order changes who covers whom.
void draw_walker_object(int object, int flag) {
    if (!is_object_row(object)) return;
    const MapObjectRecord& o = g_map_objects[object];
    int c = o.link;
    if (!is_character_row(c)) return;
    const CharacterRecord& ch = g_characters[c];
    int x = 0, y = 0;
    get_map_object_screen_point(object, flag, x, y);
    bool water = is_water_terrain(terrain_kind_at(o.location));
    // Locations 0 .. 999999 are cells of the world map.
    bool world = o.location >= 0 && o.location <= 999999;
    int frame = map_object_frame(o);
    int pose = map_object_pose(o);
    int facing = map_object_facing(o);
    int wp = map_object_width_percent(o);
    int hp = map_object_height_percent(o);
    int alpha = 0, r = 0, g = 0, b = 0;
    tint_channels(o.tint, alpha, r, g, b);
    if (world) {
        // On the world map figures on land shrink to 40 percent of their size, while boats are
        // drawn at 100 percent and 13 pixels lower.
        if (water) {
            wp = 100;
            hp = 100;
            y += 13;
        } else {
            wp = wp * 40 / 100;
            hp = hp * 40 / 100;
        }
    }
    if (millions_part(ch.race) == 3 && alpha > 180) alpha = 180;
    int fw = 0, fh = 0;
    GetGraphSize(sprite_handle(c, frame), &fw, &fh);
    int sw = fw * wp / 100;
    int sh = fh * hp / 100;
    // Keeps a scaled figure centred and standing on the bottom edge of its 48-pixel cell. At 40
    // percent, x moves by 60 * 48 / 200 = 14 and y by 60 * 48 / 100 = 28.
    x += (100 - wp) * 48 / 200;
    y += (100 - hp) * 48 / 100;

    if (!water) {
        // At 100 percent a frame 48 wide and 48 high gets a shadow 28 wide and 12 high, starting
        // 10 right of and 42 below the figure's corner.
        int left = x + wp * 10 / 100;
        int right = left + sw * 60 / 100;
        int top = y + hp * 42 / 100;
        int bottom = top + sh / 4;
        if (right >= 0 && bottom >= 0) {
            SetDrawBlendMode(DX_BLENDMODE_SUB, std::min(alpha / 3, 255));
            DrawExtendGraph(left, top, right, bottom, g_effect_pictures[1], TRUE);
            SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
        }
    }
    // Set only after the shadow, so that the tint colours the figures and not the shadow.
    SetDrawBright(r, g, b);

    // Only a leader with march kind 1 on the world map shows an escort; elsewhere the walker is
    // drawn alone.
    bool escort = character_march_kind(ch) == 1 && world;
    const PartyRecord& party = g_parties[c];
    const FollowerListRecord& followers = g_followers[c];
    auto draw_member = [&](int slot, int mx, int my) {
        int m = party.members[slot];
        if (m > 0 && is_character_row(m)) draw_walker_sprite(m, mx, my, pose, facing, alpha, sw, sh);
    };
    // Soldier figures are the sprite frames of character row 16 as they are: that row's
    // own location (a stand-in set anywhere) must not turn them into boats or hide them.
    auto draw_soldier = [&](int slot, int sx, int sy) {
        if (followers.units[slot] > 0)
            draw_sprite_box(sprite_handle(16, pose), sx, sy, facing == 3, alpha, sw, sh);
    };
    if (escort && !water) {
        draw_member(1, x - 8, y - 8);
        draw_member(2, x + 8, y - 8);
        draw_soldier(0, x, y - 12);
        draw_soldier(4, x - 14, y - 12);
        draw_soldier(5, x + 14, y - 12);
        draw_soldier(2, x - 16, y);
        draw_soldier(3, x + 16, y);
        draw_ruler_flag(g_anim_counter, x + 4, get_force_ruler(c), y - 24, 32);
    } else if (escort && water) {
        // On water only the flag joins the boat, as the members and soldiers are not drawn there.
        draw_ruler_flag(g_anim_counter, x + 12, get_force_ruler(c), y - 12, 32);
    }
    draw_walker_sprite(c, x, y, pose, facing, alpha, sw, sh);
    if (escort && !water) {
        draw_member(3, x - 8, y + 8);
        draw_member(4, x + 8, y + 8);
        draw_soldier(1, x, y + 12);
        draw_soldier(6, x - 14, y + 12);
        draw_soldier(7, x + 14, y + 12);
    }
    // Figures outside the player's party that carry a light get an additive glow of 64 by 64
    // pixels on world map land.
    if (world && !water && is_in_player_party(c) == 0 && character_light(ch) > 0) {
        int pw = 0, ph = 0;
        GetGraphSize(g_effect_pictures[1], &pw, &ph);
        int lx = x - 40 - (64 - pw) / 2;
        int ly = y - 40 - (64 - ph) / 2;
        SetDrawBlendMode(DX_BLENDMODE_ADD, 120);
        DrawExtendGraph(lx, ly, lx + 64, ly + 64, g_effect_pictures[1], TRUE);
        SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
    }
    if (character_battle_hold(ch) > 0) spawn_march_dust(c);
}

void draw_walker_sprite(int character, int x, int y, int pose, int facing, int alpha, int w, int h) {
    if (!is_character_row(character)) return;
    if (x + w < 0 || y + h < 0) return;
    const CharacterRecord& ch = g_characters[character];
    // Water is judged by the character's own location, not by the point passed in, so a member can
    // differ here from the leader being drawn.
    bool water = is_water_terrain(terrain_kind_at(ch.location));
    int handle = -1;
    bool mirrored = false;
    if (water) {
        // One boat stands for the whole party, so anyone but its leader draws nothing on water.
        if (ch.party != character) return;
        // Facings 0 and 1 share one boat picture; 2 and 3 share the other, mirrored for 3.
        if (facing == 0 || facing == 1) {
            handle = g_hud_pictures[HUD_BOAT_1];
        } else if (facing == 2) {
            handle = g_hud_pictures[HUD_BOAT_0];
        } else if (facing == 3) {
            handle = g_hud_pictures[HUD_BOAT_0];
            mirrored = true;
        } else {
            return;
        }
    } else {
        handle = sprite_handle(character, pose);
        mirrored = facing == 3;
    }
    draw_sprite_box(handle, x, y, mirrored, alpha, w, h);
}

// A bad row leaves x and y as the caller set them.
void get_object_view_point(int object, int& x, int& y) {
    if (!is_object_row(object)) return;
    const MapObjectRecord& o = g_map_objects[object];
    int map = 0, kind = 0, cell = 0;
    decode_location(o.location, map, kind, cell);
    // The 500 added here is taken off again below, so x gets the plain offset and y the offset
    // plus 130. In the flat style, cell 2050 (column 2, row 2) without offsets gives (64, 194).
    int dx = map_object_offset_x(o) + 500;
    int dy = map_object_offset_y(o) + 500;
    if (g_settings[SETTING_WORLD_VIEW_STYLE] == 1) {
        x = (cell % 1024) * 32 + dx - 500;
        y = (cell / 1024) * 32 + dy - 370;
        return;
    }
    world_cell_to_tilted_point(cell, x, y);
    x += dx - 500;
    y += dy - 370;
}
