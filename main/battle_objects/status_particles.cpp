#include "battle_objects/status_particles.h"

#include "battle_objects/object_motion.h"
#include "battle_objects/object_table.h"
#include "battle_objects/result_visuals.h"
#include "kit/kit.h"
#include "shell/run_state.h"
#include "state/battle_objects.h"

namespace {

constexpr int WHITE = 255255255;
constexpr int BLEND_ALPHA_KEYED = 4;
constexpr int BLEND_ADD = 5;
constexpr int BLEND_SUBTRACT = 6;

bool visible_sprite(int sprite) {
    return sprite >= 1 && sprite < BATTLE_OBJECT_ROWS && g_battle_objects[sprite].type > 0 &&
           g_battle_objects[sprite].alpha >= 1;
}

int picture_handle(int picture) {
    return picture >= 0 && picture < EFFECT_PICTURE_COUNT ? g_effect_pictures[picture] : -1;
}

// A particle on layer 2, centred, placed at the sprite with the offsets.
int make_particle(int sprite, int picture, int lifetime, int width, int height, int blend, int alpha,
                  int colour, int dx, int dy) {
    const int row = alloc_battle_object();
    BattleObjectRecord& o = g_battle_objects[row];
    o.type = OBJECT_TYPE_PARTICLE;
    o.layer = EFFECT_LAYER_OVER;
    o.anchor = 1;
    o.picture = picture;
    o.lifetime = lifetime;
    o.scale_x = width;
    o.scale_y = height;
    o.blend = blend;
    o.alpha = alpha;
    o.colour = colour;
    place_object_at_sprite(sprite, picture_handle(picture), row, dx, dy);
    return row;
}

bool sinking_code(int code) { return code >= 10; }

int arrow_colour(int code) {
    switch (code) {
        case 0: return 255005005;
        case 1: return 5005255;
        case 2: return 5255005;
        case 3: return 255255005;
        case 4: return 255005255;
        case 5: return 5255255;
        case 10: return 5255255;
        case 11: return 255255005;
        case 12: return 255005255;
        case 13: return 5005255;
        case 14: return 5255005;
        case 15: return 255005005;
        default: return WHITE;
    }
}

int glyph_colour(int code) {
    switch (code) {
        case 0: return 255005005;
        case 1: return 5005255;
        case 2: return 5255005;
        case 3: return 255105005;
        case 4: return 255255255;
        case 5: return 155005255;
        case 10: return 5255255;
        case 11: return 255255005;
        case 12: return 255005255;
        case 13: return 5155255;
        case 14: return 155155155;
        case 15: return 105255005;
        default: return WHITE;
    }
}

// The pillar's colour; code 11's streaks are a little greener than its column.
int pillar_colour(int code, bool streak) {
    switch (code) {
        case 0: return 255055055;
        case 1: return 55055255;
        case 10: return 5155155;
        case 11: return streak ? 155155005 : 155105005;
        default: return WHITE;
    }
}

bool known_arrow_code(int code) { return (code >= 0 && code <= 5) || (code >= 10 && code <= 15); }

}  // namespace

int spawn_status_glints(int sprite) {
    if (!visible_sprite(sprite)) return 0;
    int row = 0;
    for (int k = 0; k < 2; ++k) {
        row = make_particle(sprite, 52, 15, 60, 60, BLEND_ADD, 240, 255150050, -2, 3);
        BattleObjectRecord& o = g_battle_objects[row];
        o.x += k == 0 ? -15 : 15;
        o.mirror = k;
        o.flicker = 14 + k;
    }
    return row;
}

int spawn_status_ring(int sprite) {
    if (!visible_sprite(sprite)) return 0;
    const int row = make_particle(sprite, 11, 20, 80, 80, BLEND_ADD, 240, 255200100, 0, -10);
    BattleObjectRecord& o = g_battle_objects[row];
    o.type = 30;
    o.layer = EFFECT_LAYER_LOGIC;
    o.vx = 6;
    o.vy = 2;
    o.pose = 12;
    o.owner = g_battle_objects[sprite].owner;
    return row;
}

int spawn_status_sparks(int count, int sprite) {
    if (!visible_sprite(sprite)) return 0;
    int row = 0;
    for (int k = 0; k < count; ++k) {
        const int lifetime = 5 + GetRand(2);
        const int size = 15 + GetRand(5);
        row = make_particle(sprite, 14, lifetime, size, size, BLEND_SUBTRACT, 100, WHITE, -2, -2);
        BattleObjectRecord& o = g_battle_objects[row];
        o.scale_x_step = o.scale_y_step = 1;
        o.x += GetRand(20) - 10;
        o.y += GetRand(6) - 3;
        o.angle = GetRand(360);
        o.frame = -GetRand(3);
        o.pose_end = 2;
    }
    return row;
}

int spawn_stat_change_arrow(int code, int sprite, int start_frame) {
    if (!visible_sprite(sprite)) return 0;
    const bool sinking = sinking_code(code);
    const int blend = sinking && known_arrow_code(code) ? BLEND_SUBTRACT : BLEND_ADD;
    const int row =
        make_particle(sprite, 56, 16, 50, 50, blend, 200, arrow_colour(code), 0, sinking ? -12 : 16);
    BattleObjectRecord& o = g_battle_objects[row];
    if (known_arrow_code(code)) o.vy = sinking ? 2 : -2;
    o.frame = start_frame;
    o.picture_start = 58057000;
    o.picture_end = 57058000;
    const int glow = clone_battle_object(row);
    BattleObjectRecord& g = g_battle_objects[glow];
    g.picture = 53;
    g.picture_start = 55054000;
    g.picture_end = 54055000;
    g.alpha = 100;
    g.colour = WHITE;
    return glow;
}

int spawn_stat_change_glyph(int code, int sprite) {
    if (!visible_sprite(sprite)) return 0;
    const int blend = code >= 10 && code <= 15 ? BLEND_SUBTRACT : BLEND_ADD;
    const int row = make_particle(sprite, 62, 16, 50, 40, blend, 250, glyph_colour(code), 0, 10);
    BattleObjectRecord& o = g_battle_objects[row];
    o.pose = 2;
    o.pose_end = 2;
    o.flicker = 1063;
    o.picture_start = 64063000;
    o.picture_end = 63064000;
    const int glow = clone_battle_object(row);
    BattleObjectRecord& g = g_battle_objects[glow];
    g.picture = 59;
    g.picture_start = 61060000;
    g.picture_end = 60061000;
    g.alpha = 120;
    g.colour = WHITE;
    g.flicker = 1060;
    return glow;
}

int spawn_status_pillar(int sprite, int code) {
    if (!visible_sprite(sprite)) return 0;
    const int blend = code == 10 || code == 11 ? BLEND_SUBTRACT : BLEND_ADD;
    int row = make_particle(sprite, 10, 15, 40, 40, blend, 200, pillar_colour(code, false), 0, 5);
    g_battle_objects[row].scale_x_step = g_battle_objects[row].scale_y_step = 1;
    g_battle_objects[row].pose_end = 2;
    for (int k = 0; k < 3; ++k) {
        const int lifetime = 8 + GetRand(3);
        const int width = 8 + GetRand(4);
        const int height = 35 + GetRand(15);
        row =
            make_particle(sprite, 47, lifetime, width, height, blend, 200, pillar_colour(code, true), 0, 10);
        BattleObjectRecord& o = g_battle_objects[row];
        o.scale_x_step = 1 + GetRand(1);
        o.scale_y_step = 5 + GetRand(4);
        o.angle = 65 + 15 * k + GetRand(20);
        o.frame = -GetRand(3);
        o.pose_end = 2;
        row = clone_battle_object(row);
        g_battle_objects[row].picture = 46;
        g_battle_objects[row].alpha = 120;
        g_battle_objects[row].colour = WHITE;
    }
    return row;
}

int spawn_status_flash(int sprite, int kind) {
    if (!visible_sprite(sprite)) return 0;
    const int picture = kind == 0 ? 66 : kind == 1 ? 67 : 10;
    const int row = make_particle(sprite, picture, 15, 80, 80, BLEND_SUBTRACT, 120, WHITE, 0, 0);
    g_battle_objects[row].scale_x_step = g_battle_objects[row].scale_y_step = 15;
    g_battle_objects[row].pose_end = 2;
    const int copy = clone_battle_object(row);
    g_battle_objects[copy].blend = BLEND_ADD;
    g_battle_objects[copy].alpha = 220;
    return copy;
}

int spawn_random_colour_sparks(int sprite, int start_frame) {
    if (!visible_sprite(sprite)) return 0;
    const int lifetime = 5 + GetRand(2);
    const int size = 40 + GetRand(40);
    const int blue = GetRand(200);
    const int green = GetRand(200);
    const int red = GetRand(200);
    const int colour = WHITE - blue - 1000 * green - 1000000 * red;
    const int row = make_particle(sprite, 65, lifetime, size, size, BLEND_ADD, 250, colour, 0, -20);
    BattleObjectRecord& o = g_battle_objects[row];
    o.x += GetRand(20) - 10;
    o.y += GetRand(10) - 5;
    o.frame = start_frame;
    o.pose = 1;
    o.pose_end = 2;
    return row;
}

int spawn_status_drops(int sprite, int start_frame) {
    if (!visible_sprite(sprite)) return 0;
    const int lifetime = 20 + GetRand(3);
    const int row = make_particle(sprite, 68, lifetime, 30, 30, BLEND_ADD, 240, 255205255, 0, -15);
    BattleObjectRecord& o = g_battle_objects[row];
    o.scale_x_step = o.scale_y_step = 3;
    o.vy = -2;
    o.vx = g_battle_objects[sprite].mirror == 1 ? 2 : -2;
    o.frame = start_frame;
    o.pose = 2;
    o.pose_end = 2;
    o.flicker = 16;
    return row;
}

int spawn_status_motes(int sprite) {
    if (!visible_sprite(sprite)) return 0;
    int row = 0;
    for (int k = 0; k < 8; ++k) {
        const int lifetime = 10 + GetRand(6);
        const int size = 1 + GetRand(3);
        row = make_particle(sprite, 51, lifetime, size, size, BLEND_ALPHA_KEYED, 150, 255100240, 0, 10);
        BattleObjectRecord& o = g_battle_objects[row];
        o.scale_x_step = o.scale_y_step = 1;
        o.x += GetRand(24) - 12;
        o.y += GetRand(24) - 12;
        o.vy = -1 - GetRand(3);
        o.frame = -GetRand(3);
        o.pose_end = 2;
    }
    return row;
}

int spawn_actor_afterimages(int sprite, int mode) {
    if (!visible_sprite(sprite)) return 0;
    int row = 0;
    for (int k = 0; k < 3; ++k) {
        row = clone_battle_object(sprite);
        BattleObjectRecord& o = g_battle_objects[row];
        o.lifetime = 6;
        o.scale_x += 5 * k;
        o.scale_y += 5 * k;
        o.scale_x_step = o.scale_y_step = 0;
        o.blend = mode == 10 ? BLEND_SUBTRACT : BLEND_ADD;
        o.alpha = 100;
        if (mode == 0 || mode == 10) o.colour = 105255105;
        o.anchor = 0;
        o.y += (o.scale_y * 48 / 100 - 48) / 2;
        o.layer = EFFECT_LAYER_OVER;
        o.link = sprite;
        o.frame = -3 * k;
        o.ran = 0;
        o.frozen = 0;
    }
    return row;
}

int spawn_status_burst(int object, int sprite, int colour_kind) {
    if (!visible_sprite(sprite)) return 0;
    const int colour = colour_kind == 0 ? 155255155 : colour_kind == 1 ? 205105255 : 0;
    for (int k = 0; k < 10; ++k) {
        const int size = 50 + GetRand(50);
        const int row = make_particle(sprite, 11, 10, size, size, BLEND_ADD, 240, colour, 0, 0);
        BattleObjectRecord& o = g_battle_objects[row];
        o.x += GetRand(40) - 20;
        o.y += GetRand(40) - 20;
        o.frame = -GetRand(9);
        o.pose = 1;
        o.pose_end = 2;
        if (k == 0) o.sound = 38;
    }
    const int number = object >= 0 && object < BATTLE_OBJECT_ROWS ? g_battle_objects[object].pose_end : 0;
    const int row = spawn_floating_number(sprite, number, colour, 0);
    g_battle_objects[row].scale_x = g_battle_objects[row].scale_y = 100;
    return row;
}
