#include "talk/speech_bubbles.h"

#include <cstdlib>
#include <cstring>
#include <random>

#include "battle/field_hud.h"
#include "characters/organisation.h"
#include "field/model/location.h"
#include "field/scene/minimaps.h"
#include "kit.h"
#include "shell/boxes.h"
#include "shell/frame.h"
#include "shell/input.h"
#include "shell/run_state.h"
#include "shell/scene_background.h"
#include "shell/settings.h"
#include "speech/line_composer.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/map_objects.h"
#include "state/talk.h"

namespace {

// The spread's own random source. Moving a bubble out of another's way changes only the
// screen, and which bubbles are live depends on the screen too: they age only in frames that
// draw the map, and starting or loading a game frees them all. Were the offsets drawn from the
// game's source (GetRand), the bubbles on the screen would shift every later draw of the
// world's rules, and a game loaded from a save would go on differently from the one that saved
// it.
std::minstd_rand g_spread_source;

int spread_rand(int max_value) {
    if (max_value <= 0) return 0;
    return std::uniform_int_distribution<int>(0, max_value)(g_spread_source);
}

}  // namespace

int (*g_bubble_spread_rand)(int max_value) = spread_rand;

namespace {

constexpr int BUBBLE_REACH = 1024;     // farther speakers get no bubble
constexpr int BUBBLE_TEXT_CHARS = 24;  // characters a line in the balloon
constexpr int PANEL_BUBBLE_SLOTS = 6;  // member slots shown in the party status boxes
constexpr int PANEL_BUBBLE_X = 60;
constexpr int PANEL_BUBBLE_STEP = 170;
constexpr int PANEL_BUBBLE_Y = 95;
constexpr int PANEL_KIND = 10;          // added to the balloon kind over the panel
constexpr int STANDING_OFFSET_X = 500;  // a walker's offset groups centre on 500 / 370 (390)
constexpr int WORLD_OFFSET_Y = 370;
constexpr int LOCAL_OFFSET_Y = 390;
constexpr int WORLD_FACING_UP_Y = 86;
constexpr int LOCAL_FACING_UP_Y = 114;
constexpr int SPREAD_NEAR_Y = 40;
constexpr int SPREAD_NEAR_X = 100;
constexpr int CLOSING_FRAMES = 5;       // a bubble closes over its last five frames
constexpr int CONFIRM_LEFT_FRAMES = 3;  // a confirm leaves the bubble three frames to close

bool is_bubble_row(int row) { return row >= 1 && row < SPEECH_BUBBLE_ROWS; }
bool is_walker_row(int row) { return row >= 1 && row <= MAP_OBJECT_LAST_ALLOCATED; }

// The map anchor of a walker's bubble (map pixels; world-view screen pixels in the tilted
// world view).
void walker_anchor(const MapObjectRecord& walker, int& x, int& y) {
    int map = 0, kind = 0, cell = 0;
    decode_location(walker.location, map, kind, cell);
    // The raw offset groups: a standing walker holds 492 / 468.
    const int ox = map_object_offset_x(walker) + 500;
    const int oy = map_object_offset_y(walker) + 500;
    const bool facing_up = map_object_facing(walker) == 0;
    if (kind == MAP_KIND_WORLD) {
        int px = 0, py = 0;
        if (g_settings[SETTING_WORLD_VIEW_STYLE] == SETTING_WORLD_VIEW_NARROW) {
            px = cell % WORLD_MAP_WIDTH * 32;
            py = cell / WORLD_MAP_WIDTH * 32;
        } else {
            world_cell_to_tilted_point(cell, px, py);  // stays (0, 0) out of view
        }
        x = px + ox - STANDING_OFFSET_X;
        y = py + oy - WORLD_OFFSET_Y + (facing_up ? WORLD_FACING_UP_Y : 0);
        return;
    }
    const int width = kind == MAP_KIND_INTERIOR ? INTERIOR_MAP_WIDTH : AREA_MAP_WIDTH;
    x = cell % width * 32 + ox - STANDING_OFFSET_X;
    y = cell / width * 32 + oy - LOCAL_OFFSET_Y + (facing_up ? LOCAL_FACING_UP_Y : 0);
}

// Member slot 0..5 of the speaker in his leader's party when he is in the player's party,
// else -1.
int panel_slot(int speaker) {
    if (is_in_player_party(speaker) != 1) return -1;
    const int leader = g_characters[speaker].party;
    if (!is_character_id(leader)) return -1;
    for (int j = 0; j < PANEL_BUBBLE_SLOTS; ++j)
        if (g_parties[leader].members[j] == speaker) return j;
    return -1;
}

// Moves the other live bubbles near the new one up or down so they do not cover it.
void spread_bubbles(int made) {
    const SpeechBubbleRecord& b = g_speech_bubbles[made];
    for (int row = 1; row < SPEECH_BUBBLE_ROWS; ++row) {
        SpeechBubbleRecord& o = g_speech_bubbles[row];
        if (row == made || o.speaker <= 0) continue;
        if (std::abs(o.y - b.y) >= SPREAD_NEAR_Y || std::abs(o.x - b.x) >= SPREAD_NEAR_X) continue;
        o.y += g_bubble_spread_rand(40) - 20;
        o.y += g_bubble_spread_rand(100) < 50 ? -30 : 30;
    }
}

// The balloon's opening or closing step for an age above 0.
int balloon_step(const SpeechBubbleRecord& b) {
    if (b.age < b.lifetime - CLOSING_FRAMES) return b.age < BALLOON_OPEN_STEP ? b.age : BALLOON_OPEN_STEP;
    return b.age - b.lifetime + 15;
}

// 1 when one of the confirm inputs fires: the mouse buttons, Enter, F, Esc, E, pad B and A.
// A key or button is seen once per press: one still held from an earlier press is ignored.
int confirm_fired() {
    if (mouse_clicked(MOUSE_LEFT)) return 1;
    if (mouse_clicked(MOUSE_RIGHT)) return 1;
    for (int record : {KEYREC_RETURN, KEYREC_F, KEYREC_ESCAPE, KEYREC_E}) {
        KeyRecord& k = g_key_records[record];
        if (k.guard > 0) continue;
        if (CheckHitKey(k.key_code)) {
            k.pending_guard = 1;
            return 1;
        }
        k.repeat_countdown = 0;
    }
    XINPUT_STATE pad{};
    if (GetJoypadXInputState(DX_INPUT_PAD1, &pad) != 0) return 0;
    for (int button : {PAD_B, PAD_A}) {
        KeyRecord& r = g_pad_records[button];
        if (r.guard > 0) continue;
        if (g_pad_state.Buttons[button]) {
            r.pending_guard = 1;
            r.repeat_countdown = 0;
            return 1;
        }
        r.repeat_countdown = 0;
    }
    return 0;
}

}  // namespace

int add_speech_bubble(int speaker, int listener, const char* text, int balloon_kind, int line_id,
                      int on_panel) {
    if (!is_character_id(speaker)) return 0;
    const CharacterRecord& who = g_characters[speaker];
    const int player = is_character_id(g_player) ? g_player : 0;
    if (location_distance(g_characters[player].location, who.location) > BUBBLE_REACH) return 0;
    refresh_line_placeholders(speaker, is_character_id(listener) ? listener : 0);

    int row = 0;
    for (int r = 1; r < SPEECH_BUBBLE_ROWS; ++r) {
        if (g_speech_bubbles[r].speaker != speaker) continue;
        if (line_id != -1 && g_speech_bubbles[r].line_id == line_id) return 0;
        row = r;
        break;
    }
    for (int r = 1; row == 0 && r < SPEECH_BUBBLE_ROWS; ++r)
        if (g_speech_bubbles[r].speaker == 0) row = r;
    if (row == 0) return 0;

    SpeechBubbleRecord& b = g_speech_bubbles[row];
    char* buffer = g_speech_bubble_texts[row];
    b = SpeechBubbleRecord{};
    buffer[0] = '\0';

    const bool has_walker = is_walker_row(who.map_object);
    if (has_walker && on_panel == 0) {
        walker_anchor(g_map_objects[who.map_object], b.x, b.y);
        b.camera_x = g_world_camera_x;
        b.camera_y = g_world_camera_y;
    } else {
        const int slot = panel_slot(speaker);
        if (slot < 0) return 0;  // the cleared row stays free
        b.x = PANEL_BUBBLE_X + PANEL_BUBBLE_STEP * slot;
        b.y = PANEL_BUBBLE_Y;
        b.on_panel = 1;
    }

    if (line_id == -1) {
        write_composed_line(buffer, speaker, text);
        b.balloon_kind = balloon_kind;
    } else {
        b.balloon_kind = compose_line(buffer, speaker, is_character_id(listener) ? listener : 0, line_id);
    }
    if (!has_walker || on_panel == 1) b.balloon_kind += PANEL_KIND;
    b.lifetime = 2 * static_cast<int>(std::strlen(buffer)) + 10;
    b.age = 0;
    b.line_id = line_id;
    b.speaker = speaker;
    spread_bubbles(row);
    return row;
}

void tick_speech_bubble(int view, int row) {
    if (!is_bubble_row(row)) return;
    SpeechBubbleRecord& b = g_speech_bubbles[row];
    if (b.age > 0) {
        int x = b.x, y = b.y;
        switch (view) {
            case BUBBLE_VIEW_WORLD:
                if (g_settings[SETTING_WORLD_VIEW_STYLE] == SETTING_WORLD_VIEW_NARROW) {
                    // Map pixels: the camera alone places the bubble.
                    x -= g_world_camera_x;
                    y -= g_world_camera_y;
                } else {
                    // Screen pixels of the tilted view when made: follow the camera since.
                    x += b.camera_x - g_world_camera_x;
                    y -= (g_world_camera_y - b.camera_y) / 2;
                }
                break;
            case BUBBLE_VIEW_AREA:
                x -= g_local_camera_x;
                y -= g_local_camera_y;
                break;
            default: break;
        }
        if (x >= -200 && x <= 1024 && y >= -100 && y <= 640)
            draw_text_box(BUBBLE_TEXT_CHARS, y, x, g_speech_bubble_texts[row], 30, 30, 30, g_font_main,
                          b.balloon_kind + 1, balloon_step(b));
    }
    b.age += 1;
    if (b.age >= b.lifetime) b.speaker = 0;
}

void tick_speech_bubbles(int on_panel, int view) {
    for (int row = 1; row < SPEECH_BUBBLE_ROWS; ++row)
        if (g_speech_bubbles[row].speaker > 0 && g_speech_bubbles[row].on_panel == on_panel)
            tick_speech_bubble(view, row);
}

int wait_for_confirm(int max_frames, int bubble) {
    FrameLoop frame{FRAME_SLEEP_MENU};
    int drawn = 0;
    while (begin_frame(frame)) {
        draw_scene_background();
        if (g_screen_mode == SCREEN_AREA_MAP || g_screen_mode == SCREEN_WORLD_MAP ||
            g_screen_mode == SCREEN_INTERIOR) {
            draw_party_status_boxes(1, 0);
            int hover = 0;
            draw_player_status_panel(&hover);
            if (g_screen_mode == SCREEN_WORLD_MAP) draw_world_minimap();
            if (g_screen_mode == SCREEN_AREA_MAP) draw_local_minimap();
        }
        end_frame();
        if (confirm_fired()) {
            if (is_bubble_row(bubble)) {
                SpeechBubbleRecord& b = g_speech_bubbles[bubble];
                if (b.age < b.lifetime - CONFIRM_LEFT_FRAMES) b.age = b.lifetime - CONFIRM_LEFT_FRAMES;
            }
            return 1;
        }
        drawn += 1;
        if (drawn >= max_frames) return 2;
    }
    return -1;
}

int speech_bubble_lifetime(int row) { return is_bubble_row(row) ? g_speech_bubbles[row].lifetime : 0; }

void set_speech_bubble_age(int row, int age) {
    if (is_bubble_row(row)) g_speech_bubbles[row].age = age;
}

void set_speech_bubble_lifetime(int row, int lifetime) {
    if (is_bubble_row(row)) g_speech_bubbles[row].lifetime = lifetime;
}

void remove_speech_bubble(int row) {
    if (is_bubble_row(row)) g_speech_bubbles[row].speaker = 0;
}
