// Headless back end: no window and no audio device. Time is a virtual clock moved by
// Sleep, input comes from the test, sound calls are recorded and answered from a small
// model, and drawing goes to the shared rasteriser whose back screen the test reads.
#include "kit_headless.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <ctime>
#include <deque>

#include "core/kit_core.h"

namespace {

// Lets a test drive the game without real devices. The test writes input, quit requests and
// scripted answers through the headless functions; ProcessMessage copies the pending input into a
// snapshot, and the input calls read that snapshot, so a frame sees steady values. Sound calls are
// logged and also applied to per-sound voice records that the test can query. Sleep and set_tick
// move the clock that both GetTickCount and GetLocalTime are worked out from. Everything lives in
// g_hs and g_sounds, which headless::reset clears.
struct PlayRecord {
    bool on = false;
    bool loop = false;
    uint64_t order = 0;
};

struct SoundRecord {
    std::string path;
    int volume = 255;
    int position = 0;
    // One entry per voice. LoadSoundMem makes at least 1 and at most 16, so PlaySoundMem can rely
    // on the first being there.
    std::vector<PlayRecord> plays;
};

struct InputState {
    bool keys[256] = {};
    int mouse_x = 0, mouse_y = 0, mouse_buttons = 0;
    bool pad_connected = false;
    XINPUT_STATE pad{};
};

struct TextAnswer {
    std::string utf8;
    bool cancel;
};

struct HeadlessState {
    // Virtual milliseconds. It wraps at 32 bits, while slept is 64 bits wide and keeps the full
    // total.
    uint32_t tick = 100000;
    uint64_t slept = 0;
    // Local time: base seconds since the epoch (UTC fields) at base_tick.
    int64_t base_time = 0;
    uint32_t base_tick = 100000;

    // Tests write to pending and the game reads snapshot. ProcessMessage copies one to the other.
    InputState pending, snapshot;
    bool quit_requested = false;
    // Once set it stays set until reset, so each later ProcessMessage also reports closing.
    bool closing = false;
    bool init_fail = false;
    std::function<void(int, int)> callback;
    int pumps = 0;
    int flips = 0;
    // Ends a game loop that would otherwise run for ever. Zero or less turns the limit off.
    int frame_limit = 5000;
    bool limit_hit = false;
    std::deque<TextAnswer> text_answers;
    std::vector<headless::TextEntryCall> text_calls;

    std::string caption_sjis;
    bool windowed = false;
    bool cursor_shown = true;
    std::vector<headless::MouseWarp> warps;

    std::vector<headless::SoundCall> sound_calls;
    // Counts successful plays across all sounds. It is raised before use, so the first play gets 1
    // and 0 means never started.
    uint64_t play_order = 0;
};

HeadlessState g_hs;
KitHandleTable<SoundRecord> g_sounds;

// timegm reads the fields as UTC, so the host's time zone has no effect. GetLocalTime reverses it
// with gmtime_r, and the two must stay paired.
int64_t make_epoch(int year, int month, int day, int hour, int minute, int second) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return static_cast<int64_t>(timegm(&t));
}

// Logs the arguments as they were passed, before any clamping. An unknown handle is logged with an
// empty path.
void record_sound(headless::SoundCall::Kind kind, int handle, int a, int b) {
    SoundRecord* s = g_sounds.get(handle);
    g_hs.sound_calls.push_back({kind, handle, s ? s->path : std::string(), a, b});
}

}  // namespace

// ---------------------------------------------------------------- scripting interface
namespace headless {

// Returns the kit and this back end to a known start. Handles, scripted answers, logs and the pump
// callback from an earlier test are all dropped, so set them up after this call.
void reset(uint32_t start_tick) {
    kit_core_reset();
    g_sounds.clear();
    g_hs = HeadlessState{};
    g_hs.tick = start_tick;
    // Equal ticks make the elapsed time zero, so the local clock starts exactly at the base time.
    g_hs.base_tick = start_tick;
    g_hs.base_time = make_epoch(2026, 1, 1, 12, 0, 0);
}

// Jumps the clock without adding to the slept total. Local time moves with it, as it is derived
// from the tick.
void set_tick(uint32_t ms) { g_hs.tick = ms; }

void set_local_time(int year, int month, int day, int hour, int minute, int second) {
    g_hs.base_time = make_epoch(year, month, day, hour, minute, second);
    // Ties the given time to the current tick, so later ticks count on from it.
    g_hs.base_tick = g_hs.tick;
}

uint64_t total_slept_ms() { return g_hs.slept; }

// The game sees the change after its next ProcessMessage. Codes outside 0 to 255 are ignored.
void set_key(int key_code, bool down) {
    if (key_code >= 0 && key_code < 256) g_hs.pending.keys[key_code] = down;
}

void release_all_keys() { std::memset(g_hs.pending.keys, 0, sizeof g_hs.pending.keys); }

void set_mouse(int x, int y, int buttons) {
    g_hs.pending.mouse_x = x;
    g_hs.pending.mouse_y = y;
    g_hs.pending.mouse_buttons = buttons;
}

// A null state gives a pad with nothing pressed, whether connected or not.
void set_pad(bool connected, const XINPUT_STATE* state) {
    g_hs.pending.pad_connected = connected;
    g_hs.pending.pad = state ? *state : XINPUT_STATE{};
}

// Takes effect at the next ProcessMessage or KeyInputString, whichever comes first.
void request_quit() { g_hs.quit_requested = true; }

// Returns the previous setting so that a test can put it back.
bool init_should_fail(bool fail) {
    bool prev = g_hs.init_fail;
    g_hs.init_fail = fail;
    return prev;
}

void set_pump_callback(std::function<void(int pump, int flips)> callback) {
    g_hs.callback = std::move(callback);
}
int pump_count() { return g_hs.pumps; }
int flip_count() { return g_hs.flips; }
void set_frame_limit(int flips) { g_hs.frame_limit = flips; }
bool frame_limit_hit() { return g_hs.limit_hit; }

// Each KeyInputString call that gets as far as the queue uses up one answer, oldest first.
void queue_text_entry(const std::string& utf8_text, bool cancel) {
    g_hs.text_answers.push_back({utf8_text, cancel});
}

void queue_rand(int value) { kit_queue_rand(value); }
void record_rand_ranges(std::vector<int>* log) { kit_log_rand_ranges(log); }

// Points outside the screen read as 0, the same value as a black pixel.
uint32_t back_pixel(int x, int y) {
    if (x < 0 || y < 0 || x >= KIT_SCREEN_W || y >= KIT_SCREEN_H) return 0;
    return kit_back_pixels()[static_cast<size_t>(y) * KIT_SCREEN_W + x];
}

uint32_t graph_pixel(int graph, int x, int y) {
    KitSurfaceView v = kit_view_of(graph);
    if (!v.px || x < 0 || y < 0 || x >= v.w || y >= v.h) return 0;
    // Rows are stepped by the view's stride, which may be larger than its width.
    return v.px[static_cast<size_t>(y) * v.stride + x];
}

void fill_back(uint32_t rgb) {
    uint32_t* p = kit_back_pixels();
    std::fill(p, p + static_cast<size_t>(KIT_SCREEN_W) * KIT_SCREEN_H, rgb & 0xFFFFFF);
}

bool save_back_png(const char* path) {
    // The surface wraps the back screen's memory without copying it, so freeing the surface leaves
    // the pixels alone.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(kit_back_pixels(), KIT_SCREEN_W, KIT_SCREEN_H, 32,
                                                        KIT_SCREEN_W * 4, SDL_PIXELFORMAT_XRGB8888);
    if (!s) return false;
    bool ok = IMG_SavePNG(s, path) == 0;
    SDL_FreeSurface(s);
    return ok;
}

int make_test_graph(int width, int height, uint32_t rgb) {
    if (width <= 0 || height <= 0) return -1;
    std::vector<uint32_t> px(static_cast<size_t>(width) * height, rgb);
    return kit_add_picture_pixels(width, height, px.data());
}

// Takes pixels row by row from the top left. Extra entries are allowed, but too few give -1.
int make_test_graph_pixels(int width, int height, const std::vector<uint32_t>& pixels) {
    if (width <= 0 || height <= 0 || pixels.size() < static_cast<size_t>(width) * height) return -1;
    return kit_add_picture_pixels(width, height, pixels.data());
}

int live_graph_count() { return kit_live_picture_count(); }

std::string window_caption_utf8() { return kit_sjis_to_utf8(g_hs.caption_sjis.c_str()); }
bool windowed() { return g_hs.windowed; }
bool mouse_cursor_shown() { return g_hs.cursor_shown; }
const std::vector<MouseWarp>& mouse_warps() { return g_hs.warps; }

const std::vector<SoundCall>& sound_calls() { return g_hs.sound_calls; }
void clear_sound_calls() { g_hs.sound_calls.clear(); }

// Acts as if the sound had played to its end: one-shot voices stop and looping ones go on. Nothing
// else here ends a sound by time.
void stop_sounding(int handle) {
    SoundRecord* s = g_sounds.get(handle);
    if (!s) return;
    for (auto& p : s->plays)
        if (!p.loop) p.on = false;
}

int sound_volume(int handle) {
    SoundRecord* s = g_sounds.get(handle);
    return s ? s->volume : -1;
}

// Compares with 1 because CheckSoundMem answers -1 for an unknown handle, which would otherwise
// count as true.
bool sound_playing(int handle) { return CheckSoundMem(handle) == 1; }

// Gives one number per voice: its place in the overall play order, or 0 while idle. After the very
// first play on a sound with two voices the result is 1, 0.
std::vector<int> sound_voice_starts(int handle) {
    std::vector<int> out;
    if (SoundRecord* s = g_sounds.get(handle))
        for (auto& p : s->plays) out.push_back(p.on ? static_cast<int>(p.order) : 0);
    return out;
}

int sound_position(int handle) {
    SoundRecord* s = g_sounds.get(handle);
    return s ? s->position : -1;
}

const std::vector<TextEntryCall>& text_entry_calls() { return g_hs.text_calls; }

}  // namespace headless

// ---------------------------------------------------------------- window
int DxLib_Init() {
    if (g_hs.init_fail) return -1;
    return 0;
}

int DxLib_End() { return 0; }

int ChangeWindowMode(int windowed) {
    g_hs.windowed = windowed != 0;
    return 0;
}

int SetGraphMode(int width, int height, int colour_bits, int refresh_rate) { return 0; }

int SetMainWindowText(const char* text) {
    g_hs.caption_sjis = text ? text : "";
    return 0;
}

int SetWindowStartPosition(int x, int y) { return 0; }
int SetKitLogOutput(int on) { return 0; }
int SetRunWhileInactive(int on) { return 0; }

int ProcessMessage() {
    // Runs before the copy below, so input or a quit request set in the callback counts for this
    // same pump. The first call is given pump 0.
    if (g_hs.callback) g_hs.callback(g_hs.pumps, g_hs.flips);
    ++g_hs.pumps;
    g_hs.snapshot = g_hs.pending;
    // Trips when the count goes past the limit: with 5000, at the first pump after flip 5001.
    if (g_hs.frame_limit > 0 && g_hs.flips > g_hs.frame_limit) {
        g_hs.limit_hit = true;
        g_hs.closing = true;
    }
    if (g_hs.quit_requested) g_hs.closing = true;
    return g_hs.closing ? -1 : 0;
}

int ScreenFlip() {
    ++g_hs.flips;
    return 0;
}

// ---------------------------------------------------------------- input
int CheckHitKey(int key_code) {
    if (key_code < 0 || key_code >= 256) return 0;
    return g_hs.snapshot.keys[key_code] ? 1 : 0;
}

int GetMousePoint(int* x, int* y) {
    if (x) *x = g_hs.snapshot.mouse_x;
    if (y) *y = g_hs.snapshot.mouse_y;
    return 0;
}

int GetMouseInput() { return g_hs.snapshot.mouse_buttons & (MOUSE_INPUT_LEFT | MOUSE_INPUT_RIGHT); }

int SetMousePoint(int x, int y) {
    g_hs.warps.push_back({x, y});
    // Changes both copies: the snapshot so that GetMousePoint answers with the new place at once,
    // and pending so that the next pump does not bring the old one back.
    g_hs.pending.mouse_x = g_hs.snapshot.mouse_x = x;
    g_hs.pending.mouse_y = g_hs.snapshot.mouse_y = y;
    return 0;
}

int SetMouseDispFlag(int show) {
    g_hs.cursor_shown = show != 0;
    return 0;
}

int GetJoypadXInputState(int input_type, XINPUT_STATE* state) {
    if (input_type != DX_INPUT_PAD1 || !g_hs.snapshot.pad_connected) {
        // Clears the caller's state on failure, so ignoring the return value still shows no
        // buttons pressed.
        if (state) *state = XINPUT_STATE{};
        return -1;
    }
    if (state) *state = g_hs.snapshot.pad;
    return 0;
}

// Returns 1 for accepted, 2 for cancelled and -1 when closing. An accepted answer is converted to
// Shift-JIS and can fill max_bytes plus a terminator, so the buffer needs max_bytes + 1 bytes.
int KeyInputString(int x, int y, int max_bytes, char* buffer, int cancel_valid) {
    g_hs.text_calls.push_back({x, y, max_bytes});
    if (g_hs.closing || g_hs.quit_requested) {
        g_hs.closing = true;
        return -1;
    }
    if (!buffer || max_bytes <= 0) return cancel_valid ? 2 : 1;
    // With no scripted answer the entry ends at once, cancelled if that is allowed, and the buffer
    // is left as it was.
    if (g_hs.text_answers.empty()) return cancel_valid ? 2 : 1;
    TextAnswer a = g_hs.text_answers.front();
    g_hs.text_answers.pop_front();
    if (a.cancel && cancel_valid) return 2;
    // A cancel that the caller does not allow ends as accepted, with the buffer untouched.
    if (a.cancel) return 1;
    std::string sj = kit_utf8_to_sjis(a.utf8);
    // Cut at max_bytes without splitting a two-byte character.
    size_t i = 0;
    const unsigned char* s = reinterpret_cast<const unsigned char*>(sj.c_str());
    while (i < sj.size()) {
        int len = kit_sjis_char_len(s + i);
        // Two 2-byte characters with max_bytes 3 stop after the first, so 2 bytes are copied.
        if (i + static_cast<size_t>(len) > static_cast<size_t>(max_bytes)) break;
        i += static_cast<size_t>(len);
    }
    std::memcpy(buffer, sj.data(), i);
    buffer[i] = 0;
    return 1;
}

// ---------------------------------------------------------------- time
uint32_t GetTickCount() { return g_hs.tick; }

// Returns at once; only the virtual clock moves.
void Sleep(uint32_t ms) {
    g_hs.tick += ms;
    g_hs.slept += ms;
}

void GetLocalTime(SYSTEMTIME* out) {
    if (!out) return;
    // Unsigned subtraction stays right when the tick wraps past its top. From a base of 100000,
    // tick 101500 is 1500 ms elapsed: one second and 500 ms.
    uint32_t elapsed = g_hs.tick - g_hs.base_tick;
    time_t secs = static_cast<time_t>(g_hs.base_time + elapsed / 1000);
    std::tm t{};
    gmtime_r(&secs, &t);
    kit_fill_system_time(t, static_cast<int>(elapsed % 1000), out);
}

// ---------------------------------------------------------------- sound
int LoadSoundMem(const char* path, int buffer_num, int unused) {
    int handle = -1;
    if (path) {
        // The file is opened just to learn whether it exists, through the same path lookup the
        // game uses. Its contents are not read.
        if (FILE* f = kit_fopen(path, "rb")) {
            std::fclose(f);
            SoundRecord s;
            s.path = path;
            s.plays.resize(static_cast<size_t>(buffer_num < 1 ? 1 : (buffer_num > 16 ? 16 : buffer_num)));
            handle = g_sounds.add(std::move(s));
        }
    }
    // Failed loads are logged too, with handle -1 and the buffer count as asked for, not as
    // clamped.
    g_hs.sound_calls.push_back({headless::SoundCall::LOAD, handle, path ? path : "", buffer_num, 0});
    return handle;
}

int PlaySoundMem(int sound, int play_type, int top_position_flag) {
    record_sound(headless::SoundCall::PLAY, sound, play_type, top_position_flag);
    SoundRecord* s = g_sounds.get(sound);
    if (!s) return -1;
    // A free buffer if there is one, else the one started longest ago restarts.
    PlayRecord* pick = nullptr;
    for (auto& p : s->plays)
        if (!p.on) {
            pick = &p;
            break;
        }
    if (!pick) {
        pick = &s->plays[0];
        // With every voice busy, the lowest order is the oldest start. If the voices hold 4 and 2,
        // the second restarts and takes the next number.
        for (auto& p : s->plays)
            if (p.order < pick->order) pick = &p;
    }
    pick->on = true;
    pick->loop = play_type == DX_PLAYTYPE_LOOP;
    pick->order = ++g_hs.play_order;
    return 0;
}

int CheckSoundMem(int sound) {
    SoundRecord* s = g_sounds.get(sound);
    if (!s) return -1;
    for (auto& p : s->plays)
        if (p.on) return 1;
    return 0;
}

int StopSoundMem(int sound) {
    record_sound(headless::SoundCall::STOP, sound, 0, 0);
    SoundRecord* s = g_sounds.get(sound);
    if (!s) return -1;
    // Stops looping voices too, unlike stop_sounding.
    for (auto& p : s->plays) p.on = false;
    return 0;
}

int ChangeVolumeSoundMem(int volume, int sound) {
    record_sound(headless::SoundCall::VOLUME, sound, volume, 0);
    SoundRecord* s = g_sounds.get(sound);
    if (!s) return -1;
    // The log keeps the value asked for while the record keeps it limited to 0 to 255, so the two
    // can differ.
    s->volume = volume < 0 ? 0 : (volume > 255 ? 255 : volume);
    return 0;
}

int SetCurrentPositionSoundMem(int sample_position, int sound) {
    record_sound(headless::SoundCall::POSITION, sound, sample_position, 0);
    SoundRecord* s = g_sounds.get(sound);
    if (!s) return -1;
    // The position is just stored for sound_position to report. Playing does not advance it.
    s->position = sample_position < 0 ? 0 : sample_position;
    return 0;
}

int DeleteSoundMem(int sound) {
    // Logged before the removal, because record_sound takes the path from the record.
    record_sound(headless::SoundCall::DELETE, sound, 0, 0);
    return g_sounds.remove(sound) ? 0 : -1;
}
