/*
 * Keeps a table of timed map effects and runs them while drawing. rebuild_map_effects refills the
 * table for the current map, the spawn functions add short-lived sprites, and draw_map_effects
 * walks the slots one layer at a time, passing each to run_map_effect, which picks the routine by
 * kind. Drawing and advancing happen in the same call, so an effect's speed depends on how often
 * it is drawn. The layer 1 call opens a new pass by clearing the handled marks, and a slot is free
 * again once its kind is 0. In most routines flag 0 means the view that starts 96 pixels down,
 * below the band.
 */
#include "field/scene/map_effects.h"

#include <cstring>

#include "field/model/allocators.h"
#include "field/model/location.h"
#include "field/scene/map_objects.h"
#include "field/model/place_hierarchy.h"
#include "field/model/places.h"
#include "field/scene/view_marks.h"
#include "kit.h"
#include "shell/draw.h"
#include "shell/sound_effects.h"
#include "shell/run_state.h"
#include "state/characters.h"
#include "state/field.h"
#include "talk/gathering.h"

namespace {

bool is_slot(int slot) { return slot >= 0 && slot < MAP_EFFECT_ROWS; }

// Treats the record as a row of ints from its first byte, so the fields to be cleared must be ints
// and lie within the first MAP_EFFECT_CLEARED_INTS. clone_map_effect relies on the same layout.
void clear_slot_ints(MapEffectRecord& e) {
    int* ints = reinterpret_cast<int*>(&e);
    for (int i = 0; i < MAP_EFFECT_CLEARED_INTS; ++i) ints[i] = 0;
}

// The other fields keep their old values; kind alone decides whether draw_map_effects runs the
// slot.
void free_slot(MapEffectRecord& e) { e.kind = 0; }

// A colour packs three decimal digits per channel: 205245255 is red 205, green 245, blue 255.
// Since 0 selects the default passed in, a packed colour cannot ask for pure black.
void set_bright_from(int colour, int r0, int g0, int b0) {
    if (colour == 0) {
        SetDrawBright(r0, g0, b0);
    } else {
        SetDrawBright(colour / 1000000, (colour / 1000) % 1000, colour % 1000);
    }
}

// Both sizes stay 0 for a picture number outside the table, so the callers' size sums also come to
// 0.
void graph_size(int picture, int& w, int& h) {
    w = 0;
    h = 0;
    if (picture < 0 || picture >= EFFECT_PICTURE_COUNT) return;
    GetGraphSize(g_effect_pictures[picture], &w, &h);
}

int effect_handle(int picture) {
    return picture >= 0 && picture < EFFECT_PICTURE_COUNT ? g_effect_pictures[picture] : -1;
}

// The camera of the player's current map: world, local, or none in an interior.
void current_camera(int& cx, int& cy) {
    cx = 0;
    cy = 0;
    if (g_player_map_kind == MAP_KIND_WORLD) {
        cx = g_world_camera_x;
        cy = g_world_camera_y;
    } else if (g_player_map_kind == MAP_KIND_AREA) {
        cx = g_local_camera_x;
        cy = g_local_camera_y;
    }
}

// Map placement: map pixels less the camera, below the band with flag 0.
void map_placement(const MapEffectRecord& e, int flag, int& x, int& y) {
    x = e.x;
    y = e.y;
    if (flag != 0) return;
    int cx = 0, cy = 0;
    current_camera(cx, cy);
    x -= cx;
    y -= cy;
    y += 96;
}

// The box mode of a flash by the slot's blend kind.
int box_mode_of(int blend) {
    switch (blend) {
        case BLEND_KIND_ALPHA_TRANS: return DX_BLENDMODE_ALPHA;
        case BLEND_KIND_ADD: return DX_BLENDMODE_ADD;
        case BLEND_KIND_SUB: return DX_BLENDMODE_SUB;
        default: return DX_BLENDMODE_NOBLEND;
    }
}

// param_a is the object's row and param_b the direction: 0 fades it out, 1 fades it in. The effect
// draws nothing itself; it rewrites the object's tint, and the last value stays after the slot is
// freed.
void run_object_fade_effect(MapEffectRecord& e) {
    int row = e.param_a;
    if (row < 0 || row >= MAP_OBJECT_ROWS) {
        free_slot(e);
        return;
    }
    MapObjectRecord& o = g_map_objects[row];
    // The tint's millions hold a third of the alpha, so a stored 85 stands for 255. One fade-out
    // step gives 225, stored as 75.
    int c = map_object_tint_alpha(o) * 3;
    // A fade-in starts from nothing whatever the tint was, and stays there through frame 1 before
    // it climbs by 9 a frame.
    if (e.frame == 0 && e.hold == 0 && e.param_b == 1) c = 0;
    if (e.hold == 0 && e.frame >= 0) {
        if (e.param_b == 0) {
            c -= 30;
            if (c < 0) c = 0;
        } else if (e.param_b == 1 && e.frame > 1) {
            c += 9;
        }
    }
    o.tint = (c / 3) * 1000000 + o.tint % 1000000;
    if (e.hold == 0) {
        // The frame before the increment is compared, so a fade counted from 0 runs lifetime + 1
        // times.
        int before = e.frame;
        e.frame += 1;
        if (before >= e.lifetime) free_slot(e);
    }
}

// Has no end of its own: the glow advances no frame and stays until its slot is cleared.
void run_glow_effect(MapEffectRecord& e, int flag) {
    int x = 0, y = 0;
    map_placement(e, flag, x, y);
    if (x < -100 || y < -100 || x > 1023 || y > 767 || (flag == 0 && y > 639) || e.frame < 0) return;
    set_bright_from(e.colour, 255, 167, 151);
    // The shared counter drives the pulse. From 0 to 20 the size factor grows from 100 to 105
    // while the strength falls from 200 to 140; from 21 to 40 both run back. A glow of width 150
    // and alpha 40 thus swings between size 150 with alpha 80 and size 157 with alpha 56. Outside
    // 0 to 40 the size is 0.
    int n = g_anim_counter;
    int g = 0, h = 120;
    if (n >= 0 && n <= 20) {
        g = n / 4 + 100;
        h = 200 - 3 * n;
    } else if (n >= 21 && n <= 40) {
        g = 105 - (n - 20) / 4;
        h = 3 * n + 83;
    }
    int size = e.width_percent * g / 100;
    draw_graph_rotated(0, BLEND_KIND_ADD, h * e.alpha / 100, x, y, g_effect_pictures[1], 0, size, size, 1);
}

// Clouds and raindrops share the out-of-view test on their drawn size.
bool is_screen_effect_out_of_view(const MapEffectRecord& e, int flag, int y, int& w, int& h) {
    // y arrives with the band already added. A full drawn size is allowed beyond each edge, and
    // with flag 0 the lower edge is 640, which is 96 + 544. w and h go back to the caller for its
    // own use.
    int pw = 0, ph = 0;
    graph_size(e.picture, pw, ph);
    w = e.width_percent * pw / 100;
    h = e.height_percent * ph / 100;
    return e.x < -w || y < -h || e.x > w + 1024 || y > h + 768 || (flag == 0 && y >= h + 640);
}

void run_cloud_effect(MapEffectRecord& e, int flag) {
    // For a cloud, frame is a state: 0 is shown, 1 to 9 fade out, 10 is hidden, 11 to 19 fade in,
    // and 20 wraps to 0. Night, dull weather and rain push 0 to 1; a clear day releases 10 to 11.
    bool day = g_clock_hour >= 6 && g_clock_hour <= 18;
    if (!day) {
        if (e.frame == 0) e.frame = 1;
    } else {
        if ((g_weather == WEATHER_DULL || g_weather == WEATHER_RAIN) && e.frame == 0) e.frame = 1;
        if (g_weather == WEATHER_CLEAR && e.frame == 10) e.frame = 11;
    }
    // A shadow takes its place from its cloud on each run, so its own drift does not add up.
    // Source 0 means no cloud, as slot 0 is not handed out to effects here.
    if (e.source > 0 && is_slot(e.source)) {
        e.x = g_map_effects[e.source].x;
        e.y = g_map_effects[e.source].y + e.param_b;
    }
    int alpha = e.alpha;
    // Frame 1 leaves 90 percent of the alpha and frame 9 leaves 10; the fade-in below mirrors this
    // from 10 at frame 11 to 90 at frame 19.
    if (e.frame >= 1 && e.frame <= 9) alpha = (10 - e.frame) * e.alpha * 10 / 100;
    if (e.frame >= 11 && e.frame <= 19) alpha = (e.frame - 10) * e.alpha * 10 / 100;
    // Returning before the drift and the frame step keeps a hidden cloud in place until the
    // weather test above lets it go.
    if (e.frame == 10) return;
    int y = e.y + (flag == 0 ? 96 : 0);
    int w = 0, h = 0;
    bool out = is_screen_effect_out_of_view(e, flag, y, w, h);
    if (!out) {
        set_bright_from(e.colour, 255, 255, 255);
        draw_graph_rotated(0, e.blend, alpha, e.x, y, effect_handle(e.picture), 0, e.width_percent,
                           e.height_percent, 1);
    }
    e.x -= e.step_x;
    if (out) {
        // This is the furthest x the view test still accepts, so the cloud drifts in from the
        // right edge instead of wrapping again at once.
        e.x = w + 1024;
        e.y = GetRand(544);
    }
    if (e.frame >= 1) {
        e.frame += 1;
        if (e.frame >= 20) e.frame = 0;
    }
}

void run_rain_effect(MapEffectRecord& e, int flag) {
    // The drops keep their slots in dry weather and simply stand still, so rain can start without
    // a rebuild.
    if (g_weather != WEATHER_RAIN) return;
    int a = e.frame, b = e.lifetime;
    int alpha = e.alpha;
    // The first three and last three frames of a drop are dimmed to 10, 30 and 70 percent.
    // Lifetimes of 30 and more keep the two ends from overlapping.
    if (a == 0 || b == a + 1) alpha = alpha * 10 / 100;
    if (a == 1 || b == a + 2) alpha = alpha * 30 / 100;
    if (a == 2 || b == a + 3) alpha = alpha * 70 / 100;
    int y = e.y + (flag == 0 ? 96 : 0);
    int w = 0, h = 0;
    bool out = is_screen_effect_out_of_view(e, flag, y, w, h);
    if (!out && a >= 0) {
        set_bright_from(e.colour, 255, 255, 255);
        draw_graph_rotated(0, e.blend, alpha, e.x, y, effect_handle(e.picture), 0, e.width_percent,
                           e.height_percent, 1);
    }
    // The fall comes before the hold test: a held drop still moves, but it neither ages nor starts
    // over.
    e.y += e.step_y;
    if (e.hold != 0) return;
    e.frame += 1;
    if (e.frame >= e.lifetime || out) {
        // A spent drop is reused, not freed. GetRand includes its upper bound, so the new lifetime
        // is 30 to 40 frames and the speed 10 to 20 pixels.
        e.frame = 0;
        e.lifetime = GetRand(10) + 30;
        e.x = GetRand(1024);
        e.y = GetRand(544) - 30;
        e.step_y = GetRand(10) + 10;
    }
}

void run_arrow_effect(MapEffectRecord& e, int flag) {
    // An alpha below 1 switches the arrow off without giving up its slot; this routine neither
    // ages nor frees it.
    if (e.alpha < 1) return;
    int x = 0, y = 0;
    map_placement(e, flag, x, y);
    if (x >= -100 && y >= -100 && x < 1024 && y < 768 && (flag != 0 || y < 640) && e.frame >= 0) {
        set_bright_from(e.colour, 255, 255, 255);
        draw_pointer_arrow(y, x, flag);
    }
}

// For a mote, frame is a state too: 0 scatters it over the view, 2 to 5 bring it back at the top,
// bottom, left or right, and 10 leaves it where it is.
void run_mote_effect(MapEffectRecord& e, int flag) {
    int state = e.frame;
    if (state == 0 || (state >= 2 && state <= 5)) {
        e.width_percent = GetRand(50) + 100;
        e.height_percent = e.width_percent;
        e.angle = GetRand(360);
        e.blend = BLEND_KIND_SUB;
        e.alpha = GetRand(5) + 10 + (g_player_map_kind != MAP_KIND_WORLD ? 10 : 0);
        int r = 155 + GetRand(100);
        int g = 155 + GetRand(100);
        int b = 155 + GetRand(100);
        e.colour = r * 1000000 + g * 1000 + b;
        e.picture = 136;
        switch (state) {
            case 0:
                if (g_player_map_kind == MAP_KIND_INTERIOR) {
                    e.x = GetRand(1152) - 128;
                    e.y = GetRand(612) - 68;
                } else {
                    e.x = GetRand(1280) - 256;
                    e.y = GetRand(680) - 136;
                }
                break;
            case 2:
                e.x = GetRand(1536) - 256;
                e.y = GetRand(512) - 512;
                break;
            case 3:
                e.x = GetRand(1536) - 256;
                e.y = GetRand(512) + 744;
                break;
            case 4:
                e.x = GetRand(512) - 512;
                e.y = GetRand(1056) - 256;
                break;
            default:
                e.x = GetRand(512) + 1024;
                e.y = GetRand(1056) - 256;
                break;
        }
        e.frame = 10;
        // The camera at the moment of placing is kept, so the mote can later be shifted by how far
        // the view has scrolled since.
        current_camera(e.param_a, e.param_b);
    }
    int sx = e.x, sy = e.y;
    if (g_player_map_kind != MAP_KIND_INTERIOR) {
        int cx = 0, cy = 0;
        current_camera(cx, cy);
        // Placed at x 300 under camera 100, a mote shows at 220 once the camera reaches 180, so it
        // appears fixed to the ground. Interiors have no camera and use x and y as they are.
        sx = e.param_a + e.x - cx;
        sy = e.param_b + e.y - cy;
    }
    // A mote leaving on one side is sent to the opposite one on its next run. The vertical tests
    // come later and win at a corner. The ranges used for placing stay within these limits, so a
    // fresh mote is not sent away at once.
    if (sx < -512) e.frame = 5;
    if (sx > 1536) e.frame = 4;
    if (sy < -512) e.frame = 3;
    if (sy > 1256) e.frame = 2;
    set_bright_from(e.colour, 255, 255, 255);
    draw_graph_rotated(e.angle, e.blend, e.alpha, sx, sy + (flag == 0 ? 96 : 0), effect_handle(e.picture), 0,
                       e.width_percent, e.height_percent, 1);
}

void run_sprite_effect(MapEffectRecord& e, int flag) {
    // Frame 0 comes once in a sprite's life, after any negative frames, so the sound starts with
    // the first drawn picture.
    if (e.frame == 0 && e.hold == 0 && e.sound > 0) play_se_near_player(e.sound_location, 1, e.sound);
    int x = e.x, y = e.y;
    if (flag == 0) {
        int cx = 0, cy = 0;
        current_camera(cx, cy);
        x -= cx;
        y -= cy;
    }
    if (x >= -100 && x <= 1023 && y >= -164 && y <= 767 && e.frame >= 0) {
        set_bright_from(e.colour, 255, 255, 255);
        int alpha = e.alpha;
        // The last three frames drop to 70, 50 and 20 percent, which softens the moment the slot
        // is freed.
        if (e.fade_out == 1) {
            int left = e.lifetime - e.frame;
            if (left == 3) alpha = alpha * 70 / 100;
            if (left == 2) alpha = alpha * 50 / 100;
            if (left == 1) alpha = alpha * 20 / 100;
        }
        // Size grows in a straight line with the frame: 50 percent with a growth of 5 reaches 100
        // at frame 10.
        draw_graph_rotated(e.angle, e.blend, alpha, x, y, effect_handle(e.picture), 0,
                           e.frame * e.width_growth + e.width_percent,
                           e.frame * e.height_growth + e.height_percent, e.anchor);
    }
    // The move follows the drawing and waits until frame 0 is past, so a delayed sprite does not
    // drift before it appears.
    if (e.frame > 0) {
        e.x += e.step_x;
        e.y += e.step_y;
    }
    e.frame += 1;
    if (e.frame >= e.lifetime) free_slot(e);
}

void run_flash_effect(MapEffectRecord& e, int flag) {
    if (e.frame == 0 && e.hold == 0) play_se(e.sound, SE_MODE_NORMAL);
    int r = 255, g = 255, b = 255;
    if (e.colour != 0) {
        r = e.colour / 1000000;
        g = (e.colour / 1000) % 1000;
        b = e.colour % 1000;
    }
    if (e.frame >= 0) {
        int factor = 0;
        if (e.param_a == 0) {
            // The strength rises and falls evenly around the middle. With lifetime 20 it is 50
            // percent at frame 10, 45 at frame 11 and 5 at frame 19. A param_a other than 0 leaves
            // it at 0.
            int half = e.lifetime / 2;
            factor = e.frame <= half ? 5 * e.frame : 10 * half - 5 * e.frame;
        }
        draw_filled_box(e.alpha * factor / 100, box_mode_of(e.blend), 0, flag == 0 ? 96 : 0, 1024, 544,
                        GetColor(r, g, b));
    }
    e.frame += 1;
    if (e.frame >= e.lifetime) {
        // A param_b other than 0 makes the flash repeat from that frame. With -30, thirty undrawn
        // frames pass before frame 0 plays the sound and starts the next flash.
        if (e.param_b != 0) {
            e.frame = e.param_b;
        } else {
            free_slot(e);
        }
    }
}

void run_place_banner_effect(MapEffectRecord& e) {
    // The name is painted to the canvas once, on frame 0; later frames only stretch that canvas to
    // the screen.
    if (e.frame == 0) {
        int map = 0, kind = 0, cell = 0;
        decode_location(e.param_a, map, kind, cell);
        if (kind == MAP_KIND_WORLD) {
            free_slot(e);
            return;
        }
        // The extra zero byte ends a name that fills all its bytes, which strlen below depends on.
        char name[PLACE_NAME_BYTES + 1] = {};
        if (kind == MAP_KIND_AREA && map >= 0 && map < AREA_PLACE_ROWS) {
            std::memcpy(name, g_place_names[map], PLACE_NAME_BYTES);
        } else if (kind == MAP_KIND_INTERIOR && map >= 0 && map < INTERIOR_ROWS) {
            std::memcpy(name, g_interior_names[map], PLACE_NAME_BYTES);
        }
        // Drawing is turned to the canvas here and must be turned back to the back screen, or
        // everything drawn later would land on the canvas. The black ground adds nothing under the
        // additive blend used below.
        SetDrawScreen(g_place_banner_canvas);
        SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
        DrawBox(0, 0, 400, 40, GetColor(0, 0, 0), TRUE);
        // The measured width centres the text on x 175: a name 100 pixels wide starts at 125.
        int width = GetDrawStringWidthToHandle(name, static_cast<int>(std::strlen(name)), g_font_title);
        DrawStringToHandle(175 - width / 2, 7, name, GetColor(200, 200, 130), g_font_title);
        SetDrawScreen(DX_SCREEN_BACK);
    }
    if (e.frame >= 0) {
        int s = 210;
        // The strength climbs from 30 to 180 over frames 0 to 5, stays at 210, then falls from 180
        // to 30 over the last six. In a lifetime under 12 the fall takes over where the two meet.
        if (e.frame <= 5) s = 30 * (e.frame + 1);
        int left = e.lifetime - e.frame;
        if (left >= 1 && left <= 6) s = 30 * left;
        SetDrawBlendMode(DX_BLENDMODE_ADD, s);
        DrawExtendGraph(112, 344, 912, 424, g_place_banner_canvas, FALSE);
        SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
    }
    e.frame += 1;
    if (e.frame >= e.lifetime) free_slot(e);
}

void run_screen_fade_effect(MapEffectRecord& e, int flag) {
    int mode = DX_BLENDMODE_NOBLEND;
    int alpha = 255;
    // Without fade_in the view stays solid black for the whole lifetime. With it, the last six
    // frames thin out from 210 to 10.
    if (e.fade_in == 1) {
        mode = DX_BLENDMODE_ALPHA;
        switch (e.lifetime - e.frame) {
            case 1: alpha = 10; break;
            case 2: alpha = 50; break;
            case 3: alpha = 90; break;
            case 4: alpha = 130; break;
            case 5:
                alpha = 170;
                // The region fade is dropped while this box still covers most of the view. A fade
                // that never has exactly five frames left would not reach this line.
                g_region_fade = 0;
                break;
            case 6: alpha = 210; break;
            default: alpha = 255; break;
        }
    }
    draw_filled_box(alpha, mode, 0, flag == 0 ? 96 : 0, 1024, 544, GetColor(0, 0, 0));
    e.frame += 1;
    if (e.frame >= e.lifetime) free_slot(e);
}

void run_delayed_sound_effect(MapEffectRecord& e) {
    // Counting comes before the test, so from frame 0 the sound plays on run number lifetime. A
    // param_a other than 0 or 1 ends the effect in silence.
    e.frame += 1;
    if (e.frame < e.lifetime) return;
    if (e.param_a == 0) {
        play_se(e.sound, SE_MODE_NORMAL);
    } else if (e.param_a == 1) {
        play_se_near_player(e.param_b, 1, e.sound);
    }
    free_slot(e);
}

// Types 0 to 2 change pose at frames 5 and 10 and hold the third for the remaining 40 of the
// 50-frame loop. Type 3 swaps every five frames: frame 12 gives 12 / 5 = 2, which is even, so pose
// 9.
int dance_pose(int type, int f) {
    switch (type) {
        case 0: return f <= 4 ? 9 : f <= 9 ? 10 : 13;
        case 1: return f <= 4 ? 13 : f <= 9 ? 10 : 9;
        case 2: return f <= 4 ? 9 : f <= 9 ? 10 : 15;
        case 3: return (f / 5) % 2 == 0 ? 9 : 10;
        default: return 0;
    }
}

void run_dance_effect(MapEffectRecord& e) {
    int c = e.character;
    if (!is_character_row(c)) {
        free_slot(e);
        return;
    }
    if (e.frame >= 0 && e.hold == 0) {
        // Each loop draws a new dance: dividing by 100 turns 0 to 399 into types 0 to 3 and 0 to
        // 199 into 0 or 1, which gives param_b 2 or 3.
        if (e.frame == 0) {
            e.param_a = GetRand(399) / 100;
            e.param_b = GetRand(199) / 100 + 2;
        }
        int walker = g_characters[c].map_object;
        if (walker > 0 && walker < MAP_OBJECT_ROWS) {
            MapObjectRecord& o = g_map_objects[walker];
            // Pose, layer and param_b share one number: pose 13 on layer 2 with param_b 3 is
            // 13002003. The layer is read back from the object so that it survives the change.
            o.picture =
                dance_pose(e.param_a, e.frame) * 1000000 + map_object_layer(o) * 1000 + e.param_b;
        }
        // The top part is set to 10 again on each run that is not held, while the six lower digits
        // keep their own value.
        int& hold = g_character_stats[c].countdowns;
        hold = 10 * 1000000 + hold % 1000000;
    }
    if (e.hold == 0) {
        e.frame += 1;
        if (e.frame >= 50) e.frame = 0;
    }
    // Tested even when the dance is held, so it ends as soon as the character's ordered work
    // changes.
    if (character_ordered_work(g_characters[c]) != 30) free_slot(e);
}

}  // namespace

void rebuild_map_effects() {
    // Slots marked keep live through the rebuild. The fills below share what is left, glows first
    // and rain last, so a full table costs the later ones their slots.
    for (int s = 0; s < MAP_EFFECT_ROWS; ++s) {
        if (g_map_effects[s].keep == 0) clear_slot_ints(g_map_effects[s]);
    }
    // Glows over glowing fixtures; the list ends at its first entry of 0 or less.
    for (int i = 0; i < VISIBLE_MAP_OBJECT_INTS; ++i) {
        int object = g_visible_map_objects[i];
        if (object <= 0) break;
        if (object >= MAP_OBJECT_ROWS) continue;
        const MapObjectRecord& o = g_map_objects[object];
        if (map_object_subtype(o) != 6) continue;
        int slot = alloc_map_effect();
        // Slot 0 counts as no slot, here and in the loops below; the table walk in
        // draw_map_effects starts at 1 to match.
        if (!is_slot(slot) || slot == 0) continue;
        MapEffectRecord& e = g_map_effects[slot];
        int x = 0, y = 0;
        location_to_pixel(o.location, x, y, 0);
        e.kind = MAP_EFFECT_KIND_GLOW;
        e.x = x + map_object_offset_x(o) + 16;
        e.y = y + map_object_offset_y(o) + 16;
        e.layer = 4;
        e.width_percent = 150;
        e.colour = 0;
        e.alpha = 40;
    }
    if (g_player_map_kind == MAP_KIND_WORLD) {
        for (int k = 0; k < 10; ++k) {
            int slot = alloc_map_effect();
            if (!is_slot(slot) || slot == 0) break;
            MapEffectRecord& e = g_map_effects[slot];
            e.x = GetRand(1024);
            e.y = GetRand(544);
            e.kind = MAP_EFFECT_KIND_CLOUD;
            e.layer = 5;
            e.width_percent = GetRand(120) + 80;
            e.height_percent = e.width_percent + GetRand(40) - 20;
            e.blend = BLEND_KIND_ADD;
            e.alpha = GetRand(40) + 120;
            e.colour = 255255255;
            e.picture = GetRand(299) / 100 + 130;
            e.step_x = GetRand(3) + 1;
            bool day = g_clock_hour >= 6 && g_clock_hour <= 18;
            // In the dark or in poor weather a cloud starts fully hidden instead of fading out
            // before the player's eyes.
            e.frame = (!day || g_weather == WEATHER_DULL || g_weather == WEATHER_RAIN) ? 10 : 0;
            // The copy is taken after the cloud is complete, so the shadow begins with the same
            // picture and the same fade state. If no slot is left, the cloud stays without a
            // shadow.
            int shadow = clone_map_effect(slot);
            if (shadow <= 0) continue;
            MapEffectRecord& s = g_map_effects[shadow];
            s.alpha = s.alpha / 3;
            s.width_percent = s.width_percent * 70 / 100;
            s.height_percent = s.height_percent * 70 / 100;
            s.layer = 4;
            s.blend = BLEND_KIND_SUB;
            s.source = slot;
            s.param_b = GetRand(30) + 60;
        }
    }
    for (int k = 0; k < 100; ++k) {
        int slot = alloc_map_effect();
        if (!is_slot(slot) || slot == 0) break;
        MapEffectRecord& e = g_map_effects[slot];
        e.kind = MAP_EFFECT_KIND_BLOT;
        e.layer = 1;
        // Frame 0 makes run_mote_effect choose place, size and colour on the first run, so nothing
        // else needs setting here.
        e.frame = 0;
    }
    // Rain slots are made whatever the weather, on the world map and in places whose light has 1
    // in the millions.
    bool rain = g_player_map_kind == MAP_KIND_WORLD;
    if (g_player_map_kind == MAP_KIND_AREA) rain = area_place_row(g_current_area_map).light / 1000000 == 1;
    if (g_player_map_kind == MAP_KIND_INTERIOR) rain = interior_row(g_current_interior).light / 1000000 == 1;
    if (!rain) return;
    for (int k = 0; k < 50; ++k) {
        int slot = alloc_map_effect();
        if (!is_slot(slot) || slot == 0) break;
        MapEffectRecord& e = g_map_effects[slot];
        e.kind = MAP_EFFECT_KIND_RAIN;
        e.lifetime = GetRand(10) + 30;
        e.layer = 5;
        e.x = GetRand(1024);
        // Drops begin above the view. One that is higher than its own drawn height counts as out
        // of view and is placed afresh on its first rainy run.
        e.y = -GetRand(544) - 30;
        e.width_percent = GetRand(50) + 50;
        e.height_percent = GetRand(100) + 50;
        e.blend = BLEND_KIND_ADD;
        e.alpha = GetRand(40) + 200;
        e.colour = 205245255;
        e.picture = 133;
        e.step_y = GetRand(10) + 10;
    }
}

int clone_map_effect(int slot) {
    if (!is_slot(slot)) return 0;
    int copy = alloc_map_effect();
    if (copy <= 0 || !is_slot(copy)) return 0;
    const int* from = reinterpret_cast<const int*>(&g_map_effects[slot]);
    int* to = reinterpret_cast<int*>(&g_map_effects[copy]);
    // The copy includes the kind, so the new slot is live at once. Fields beyond the copied ints
    // keep what the slot already held.
    for (int i = 0; i < MAP_EFFECT_CLEARED_INTS; ++i) to[i] = from[i];
    return copy;
}

void draw_map_effects(int layer, int flag) {
    if (layer == 1) {
        // Without this reset, slots run in the previous pass would be skipped, so each pass over
        // the layers needs its layer 1 call.
        for (int s = 0; s < MAP_EFFECT_ROWS; ++s) g_map_effects[s].handled = 0;
        spawn_resource_sparkles();
    }
    for (int s = 1; s < MAP_EFFECT_ROWS; ++s) {
        const MapEffectRecord& e = g_map_effects[s];
        if (e.kind > 0 && e.layer == layer && e.handled == 0) run_map_effect(s, flag);
    }
    SetDrawBright(255, 255, 255);
}

void run_map_effect(int slot, int flag) {
    if (!is_slot(slot)) return;
    MapEffectRecord& e = g_map_effects[slot];
    switch (e.kind) {
        case MAP_EFFECT_KIND_OBJECT_FADE: run_object_fade_effect(e); break;
        case MAP_EFFECT_KIND_GLOW: run_glow_effect(e, flag); break;
        case MAP_EFFECT_KIND_CLOUD: run_cloud_effect(e, flag); break;
        case MAP_EFFECT_KIND_RAIN: run_rain_effect(e, flag); break;
        case MAP_EFFECT_KIND_ARROW: run_arrow_effect(e, flag); break;
        case MAP_EFFECT_KIND_BLOT: run_mote_effect(e, flag); break;
        case MAP_EFFECT_KIND_SPRITE: run_sprite_effect(e, flag); break;
        case MAP_EFFECT_KIND_FLASH: run_flash_effect(e, flag); break;
        case MAP_EFFECT_KIND_BANNER: run_place_banner_effect(e); break;
        case MAP_EFFECT_KIND_FADE: run_screen_fade_effect(e, flag); break;
        case MAP_EFFECT_KIND_DELAYED_SOUND: run_delayed_sound_effect(e); break;
        case MAP_EFFECT_KIND_DANCE: run_dance_effect(e); break;
        default: break;
    }
    // Set for unknown kinds as well. It keeps draw_map_effects from running the slot, and so
    // ageing it, twice in one pass.
    e.handled = 1;
    // The draw brightness is global to the library; without the reset the next thing drawn would
    // take on this effect's tint.
    SetDrawBright(255, 255, 255);
}

void play_se_near_player(int code, int mode, int index) {
    int from = is_character_row(g_player) ? g_characters[g_player].location : 0;
    // The distance is in whole cells of 32 pixels. The volume falls by 10 a cell, from 110 on the
    // spot to 10 at ten cells; beyond that nothing plays.
    int d = location_distance(from, code) / 32;
    if (d < 0 || d > 10) return;
    play_se_at_volume(mode, index, 110 - 10 * d);
}

void spawn_march_dust(int character) {
    if (!is_character_row(character)) return;
    const CharacterRecord& c = g_characters[character];
    // Dust comes from the party's leader alone, so a party makes one trail however many walk in
    // it.
    if (c.party != character || c.battle_unit % 10000 != 0) return;
    int walker_location = c.location;
    if (c.map_object > 0 && c.map_object < MAP_OBJECT_ROWS)
        walker_location = g_map_objects[c.map_object].location;
    int player_location = is_character_row(g_player) ? g_characters[g_player].location : 0;
    if (location_distance(walker_location, player_location) > 512) return;
    int n = g_anim_counter;
    int march = character_march_kind(c);
    if (n == 0 || n == 20) play_se_near_player(walker_location, 1, 7);
    if (march > 0 && n == 10) play_se_near_player(walker_location, 2, 112);
    // One puff every five counts from 0 to 35, eight in a full cycle. The sounds above have their
    // own counts and play even when no slot is free.
    if (n < 0 || n > 35 || n % 5 != 0) return;
    int slot = alloc_map_effect();
    if (slot <= 0 || !is_slot(slot)) return;
    MapEffectRecord& e = g_map_effects[slot];
    int map = 0, kind = 0, cell = 0;
    decode_location(c.location, map, kind, cell);
    int bx = 0, by = 0;
    cell_to_pixel(kind, cell, by, bx);
    if (kind == MAP_KIND_WORLD) {
        bx -= g_world_camera_x;
        by -= g_world_camera_y;
        e.x = bx + GetRand(32);
        e.y = by + GetRand(32) - 8;
    } else {
        e.x = bx + GetRand(32) - 16;
        e.y = by + GetRand(32) - 16;
    }
    e.kind = MAP_EFFECT_KIND_SPRITE;
    e.frame = 0;
    e.lifetime = GetRand(4) + 8;
    e.layer = 2;
    e.anchor = 1;
    // A march raises bigger dust: it starts at 25 to 35 percent and grows by 5 a frame, against 15
    // to 25 and 4 for ordinary walking.
    int size = march == 0 ? GetRand(10) + 15 : GetRand(10) + 25;
    int growth = march == 0 ? 4 : 5;
    e.width_percent = size;
    e.height_percent = size;
    e.width_growth = growth;
    e.height_growth = growth;
    e.angle = GetRand(360);
    e.blend = BLEND_KIND_ADD;
    e.alpha = GetRand(50) + 200;
    e.colour = 255125105;
    e.fade_out = 1;
    e.picture = 14;
}

void spawn_resource_sparkles() {
    // Two values of the clock cycle start new sparkles; on the others the scan of the view is
    // skipped.
    if (g_clock_cycle31 != 0 && g_clock_cycle31 != 15) return;
    int kind = g_player_map_kind;
    if (kind != MAP_KIND_WORLD && kind != MAP_KIND_AREA) return;
    int map = kind == MAP_KIND_AREA ? g_current_area_map : 0;
    if (kind == MAP_KIND_AREA && (map < 0 || map >= AREA_PLACE_ROWS)) return;
    int width = kind == MAP_KIND_WORLD ? WORLD_MAP_WIDTH : AREA_MAP_WIDTH;
    int last = kind == MAP_KIND_WORLD ? WORLD_MAP_CELLS : AREA_MAP_CELLS;
    int cx = (kind == MAP_KIND_WORLD ? g_world_camera_x : g_local_camera_x) / 32;
    int cy = (kind == MAP_KIND_WORLD ? g_world_camera_y : g_local_camera_y) / 32;
    // 24 rows of 32 pixels fill the 768 of the screen height; the 33rd column covers the one that
    // is partly scrolled in at the right.
    for (int row = 0; row < 24; ++row) {
        for (int col = 0; col < 33; ++col) {
            int cell = (cy + row) * width + cx + col;
            if (cell < 0 || cell > last) continue;
            const MapCell& c = kind == MAP_KIND_WORLD ? g_world_cells[cell] : g_area_cells[map][cell];
            // The middle three digits decide: 5012003 gives 12, so the cell sparkles, while
            // 5000003 gives 0.
            if ((c.resource_point / 1000) % 1000 > 0) spawn_resource_sparkle_burst(map, cell, kind);
        }
    }
}

void spawn_resource_sparkle_burst(int map, int cell, int kind) {
    int leader = is_character_row(g_player) ? g_characters[g_player].party : 0;
    // The party's skill is asked for each cell, so a resource point can lie in view and still show
    // nothing.
    if (check_party_skill(map, kind, cell, leader) != 1) return;
    for (int k = 0; k < 4; ++k) {
        int slot = alloc_map_effect();
        if (slot <= 0 || !is_slot(slot)) return;
        MapEffectRecord& e = g_map_effects[slot];
        e.kind = MAP_EFFECT_KIND_SPRITE;
        // A start between -3 and 0 staggers the four sparkles, since run_sprite_effect draws
        // nothing before frame 0.
        e.frame = -GetRand(3);
        e.lifetime = GetRand(6) + 12;
        e.anchor = 1;
        e.layer = 0;
        e.sound_location = make_location(kind, cell, map);
        int px = 0, py = 0;
        cell_to_pixel(kind, cell, py, px);
        // The 16 reaches the middle of the cell and the random part spreads the sparkle up to 8
        // pixels either way.
        e.x = px + 16 + GetRand(16) - 8;
        e.y = py + 16 + GetRand(16) - 8;
        e.width_percent = GetRand(50) + 50;
        e.height_percent = e.width_percent;
        e.width_growth = 5;
        e.height_growth = 5;
        e.blend = BLEND_KIND_ADD;
        e.angle = 0;
        e.picture = 11;
        e.alpha = 200;
        e.colour = 255090040;
        e.fade_out = 1;
    }
}
