#include "field/scene/cell_labels.h"

#include <climits>
#include <cstring>

#include "field/model/location.h"
#include "field/model/passability.h"
#include "field/scene/map_changes.h"
#include "field/scene/map_objects.h"
#include "kit.h"
#include "shell/draw.h"
#include "shell/run_state.h"
#include "shell/settings.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/items.h"
#include "talk/gathering.h"

namespace {

// The last cell index each map kind's table holds (the maps keep spare cells beyond it).
int last_label_cell(int kind) {
    switch (kind) {
        case MAP_KIND_WORLD: return WORLD_MAP_CELLS;
        case MAP_KIND_AREA: return AREA_MAP_CELLS;
        case MAP_KIND_INTERIOR: return INTERIOR_MAP_CELLS;
        default: return -1;
    }
}

void set_label(CellLabel& label, const char* text, int kind) {
    copy_text_bounded(label.text, CELL_LABEL_BYTES, text);
    label.kind = kind;
}

// "<name>(<owner>)" when the fixture has an owner, the plain name otherwise.
void set_owned_label(CellLabel& label, const char* name, int owner) {
    set_label(label, name, CELL_LABEL_OTHER);
    if (!is_character_id(owner)) return;
    char owner_name[NAME_BYTES + 1];
    copy_text_bounded(owner_name, sizeof owner_name, g_character_names[owner], NAME_BYTES);
    concat_string("(", label.text, label.text, CELL_LABEL_BYTES);
    concat_string(owner_name, label.text, label.text, CELL_LABEL_BYTES);
    concat_string(")", label.text, label.text, CELL_LABEL_BYTES);
}

// The label of a usable fixture; false for subtypes that have none.
bool set_fixture_label(CellLabel& label, const MapObjectRecord& o) {
    const int subtype = map_object_subtype(o);
    const char* plain = nullptr;
    switch (subtype) {
        case 15:
        case 16: plain = "領地の運営"; break;
        case 8: plain = "稽古人形"; break;
        case 9: plain = "鍛冶台"; break;
        case 10: plain = "魔法台"; break;
        case FIXTURE_STORAGE: set_owned_label(label, "収納品", o.link); return true;
        case FIXTURE_BED: set_owned_label(label, "ベッド", o.link); return true;
        case 19: plain = "調理器具"; break;
        case 20: plain = "調合壷"; break;
        case FIXTURE_SHOP_STORE: set_owned_label(label, "店倉庫", o.link); return true;
        default:
            if (subtype >= 50 && subtype <= 69) plain = "宝箱";
            break;
    }
    if (plain == nullptr) return false;
    set_label(label, plain, CELL_LABEL_OTHER);
    return true;
}

// Link label: the place or interior the link leads to followed by "へ", or "外へ" for a
// link to the world map.
void set_link_label(CellLabel& label, int link) {
    int map = 0, kind = 0, cell = 0;
    decode_location(link, map, kind, cell);
    const char* name = nullptr;
    if (kind == MAP_KIND_AREA && map >= 1 && map <= AREA_PLACE_LAST) name = g_place_names[map];
    if (kind == MAP_KIND_INTERIOR && map >= 1 && map <= INTERIOR_LAST) name = g_interior_names[map];
    if (kind == MAP_KIND_WORLD || name == nullptr) {
        set_label(label, "外へ", CELL_LABEL_LINK);
        return;
    }
    char place_name[PLACE_NAME_BYTES + 1];
    copy_text_bounded(place_name, sizeof place_name, name, PLACE_NAME_BYTES);
    concat_string("へ", label.text, place_name, CELL_LABEL_BYTES);
    label.kind = CELL_LABEL_LINK;
}

// The resource point's label when the party can work it: mining for recipes of material
// class 2 or 4, gathering otherwise.
bool set_resource_label(CellLabel& label, const MapCell& c, int map, int kind, int cell, int leader) {
    if (thousands_group(c.resource_point) <= 0) return false;
    if (check_party_skill(map, kind, cell, leader) != 1) return false;
    const int item_type = millions_part(c.resource_point);
    set_label(label, is_mining_resource(item_type) ? "採掘" : "採取", CELL_LABEL_OTHER);
    return true;
}

// Floor to a multiple of 32, also for points left of or above the screen.
int floor_to_cell(int v) {
    return v >= 0 ? v / CELL_PIXELS * CELL_PIXELS : -((-v + 31) / CELL_PIXELS) * CELL_PIXELS;
}

}  // namespace

int collect_cell_labels(CellLabel* out) {
    if (out == nullptr || !is_character_id(g_player)) return 0;
    const CharacterRecord& p = g_characters[g_player];
    int map = 0, kind = 0, own = 0;
    decode_location(p.location, map, kind, own);
    const int last = last_label_cell(kind);
    if (last < 0) return 0;
    const int width = map_width(kind);
    const bool narrow = g_settings[SETTING_WORLD_VIEW_STYLE] == SETTING_WORLD_VIEW_NARROW;
    const bool marching = kind == MAP_KIND_WORLD && character_march_kind(p) != 0;
    const bool stepping = p.step_phase > 0;
    const int leader = is_character_id(p.party) ? p.party : g_player;

    // The walker's screen point on the world map, cut to the 32-pixel grid.
    int walker_x = 0, walker_y = 0;
    if (kind == MAP_KIND_WORLD) {
        get_object_view_point(p.map_object, walker_x, walker_y);
        if (narrow) {
            walker_x -= g_world_camera_x;
            walker_y -= g_world_camera_y;
        }
        walker_x = floor_to_cell(walker_x);
        walker_y = floor_to_cell(walker_y);
    }

    static constexpr int STEP_X[CELL_LABEL_CELLS] = {0, 0, 0, -1, 1};
    static constexpr int STEP_Y[CELL_LABEL_CELLS] = {0, -1, 1, 0, 0};
    int count = 0;
    for (int n = 0; n < CELL_LABEL_CELLS; ++n) {
        // No wrap test at row ends: the cell left of a row's first cell is the last cell of
        // the row above, as the act key sees it.
        const int cell = own + STEP_Y[n] * width + STEP_X[n];
        if (cell < 0 || cell > last) continue;
        const MapCell* c = find_map_cell(map, kind, cell);
        if (c == nullptr) continue;
        CellLabel label{};
        label.kind = CELL_LABEL_NONE;
        int px = 0, py = 0;
        cell_to_pixel(kind, cell, py, px);

        if (n > 0) {
            if (kind != MAP_KIND_WORLD && is_edge_exit_cell(map, kind, px, py) == 1 &&
                is_cell_blocked(cell, PASS_MODE_WALK, map, g_player, kind) == 0) {
                set_label(label, "外へ", CELL_LABEL_OTHER);
            }
            if (c->link > 0 && !marching) set_link_label(label, c->link);
            if (c->object >= 1 && c->object <= MAP_OBJECT_LAST_ALLOCATED + 1 &&
                is_object_usable(g_player, c->object, 1) == 1) {
                CellLabel fixture{};
                if (set_fixture_label(fixture, g_map_objects[c->object])) label = fixture;
            }
        }
        {
            CellLabel resource{};
            if (set_resource_label(resource, *c, map, kind, cell, leader)) label = resource;
        }
        if (label.kind == CELL_LABEL_NONE) continue;
        // While the player steps, a link label would name a way that is about to change:
        // it and every label after it wait for the step to end.
        if (label.kind == CELL_LABEL_LINK && stepping) break;

        switch (kind) {
            case MAP_KIND_WORLD: {
                // The neighbours stand one cell from the walker's point. On the tilted view the
                // rows lie closer than a cell and the columns widen with the depth: there the
                // step is the distance between the two cells' view points, so that a label
                // stays on the gate it names and not on the cell beyond it.
                int step_x = STEP_X[n] * CELL_PIXELS, step_y = STEP_Y[n] * CELL_PIXELS;
                if (!narrow && n > 0) {
                    int ox = INT_MIN, oy = INT_MIN, nx = INT_MIN, ny = INT_MIN;
                    world_cell_to_tilted_point(own, ox, oy);
                    world_cell_to_tilted_point(cell, nx, ny);
                    if (ox != INT_MIN && nx != INT_MIN) {
                        step_x = nx - ox;
                        step_y = ny - oy;
                    }
                }
                label.x = walker_x + step_x;
                label.y = walker_y + step_y + 8;
                break;
            }
            case MAP_KIND_AREA:
                label.x = px - g_local_camera_x;
                label.y = py - g_local_camera_y + 80;
                break;
            default:
                label.x = px;
                label.y = py + 80;
                break;
        }
        out[count++] = label;
    }
    return count;
}

void draw_cell_labels() {
    CellLabel labels[CELL_LABEL_CELLS];
    const int count = collect_cell_labels(labels);
    for (int i = 0; i < count; ++i) {
        const CellLabel& l = labels[i];
        const int length = static_cast<int>(std::strlen(l.text));
        const int x = l.x + 16 - (7 * length) / 2;
        draw_text(x - 1, l.y - 1, l.text, 30, 30, 30, g_font_main);
        draw_text(x, l.y, l.text, 255, 255, 255, g_font_main);
    }
}
