// Scripting and inspection of the headless kit back end, for tests only.
// The headless kit has no window and no audio device:
//  - GetTickCount is a virtual millisecond clock that only Sleep moves;
//  - GetLocalTime is a base date-time set by the test plus the virtual elapsed time;
//  - input (keys, mouse, pad, window close) is set by the test, usually from the pump
//    callback, which runs inside every ProcessMessage before the new snapshot is taken;
//  - every sound call is recorded;
//  - a limit on ScreenFlip calls ends a screen that never returns: once it is passed,
//    ProcessMessage reports -1 and frame_limit_hit() is true;
//  - the back screen can be read pixel by pixel and saved as a PNG.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "kit.h"

namespace headless {

// Resets every handle, the draw state, input, clock (to `start_tick`), the records and
// the callback. Call at the start of each test (fixtures do).
void reset(uint32_t start_tick = 100000);

// ---- clock
void set_tick(uint32_t ms);
void set_local_time(int year, int month, int day, int hour, int minute, int second);
uint64_t total_slept_ms();

// ---- input, taking effect at the next ProcessMessage
void set_key(int key_code, bool down);
void release_all_keys();
void set_mouse(int x, int y, int buttons = 0);
void set_pad(bool connected, const XINPUT_STATE* state = nullptr);
void request_quit();               // ProcessMessage returns -1 from the next call on
bool init_should_fail(bool fail);  // DxLib_Init returns -1 while set; returns previous value
// Called at the start of every ProcessMessage with the number of that pump (0, 1, ...)
// and the number of ScreenFlip calls so far.
void set_pump_callback(std::function<void(int pump, int flips)> callback);
int pump_count();
int flip_count();
void set_frame_limit(int flips);  // 0: no limit (default 5000)
bool frame_limit_hit();
// Queued answers for KeyInputString: text (UTF-8, converted to Shift-JIS and cut at
// max_bytes without splitting a character) or a cancel. With nothing queued it answers
// as a cancel (2), or 1 with the buffer unchanged when cancel is not allowed.
void queue_text_entry(const std::string& utf8_text, bool cancel = false);

// ---- random
// Pins the next results of GetRand (each clamped to 0..max of the call that takes it).
void queue_rand(int value);
// Appends the argument of every following GetRand call to *log (nullptr stops it).
void record_rand_ranges(std::vector<int>* log);

// ---- back screen and pictures
uint32_t back_pixel(int x, int y);              // 0x00RRGGBB
uint32_t graph_pixel(int graph, int x, int y);  // pixel of a picture or screen, 0x00RRGGBB
void fill_back(uint32_t rgb);
bool save_back_png(const char* path);
// A picture of the given size filled with one colour, or from 0x00RRGGBB pixels row by row.
int make_test_graph(int width, int height, uint32_t rgb);
int make_test_graph_pixels(int width, int height, const std::vector<uint32_t>& pixels);
int live_graph_count();  // pictures, derived pictures and screens not yet deleted

// ---- window
std::string window_caption_utf8();
bool windowed();
bool mouse_cursor_shown();
struct MouseWarp {
    int x, y;
};
const std::vector<MouseWarp>& mouse_warps();

// ---- sound records
struct SoundCall {
    enum Kind { LOAD, PLAY, STOP, VOLUME, POSITION, DELETE } kind;
    int handle;
    std::string path;  // the game path the handle was loaded from
    int a;             // LOAD: buffers; PLAY: play type; VOLUME: volume; POSITION: sample
    int b;             // PLAY: top flag
};
const std::vector<SoundCall>& sound_calls();
void clear_sound_calls();
// CheckSoundMem answers from a model: a one-shot sound plays until stop_sounding is called
// for it (or forever when loops), so tests decide when it ends.
void stop_sounding(int handle);
int sound_volume(int handle);
bool sound_playing(int handle);
// Per playback buffer of the handle: the number of the PlaySoundMem call (counted over
// everything since reset, from 1) that started what it sounds now, or 0 when it is silent.
std::vector<int> sound_voice_starts(int handle);
// Sample position last set by SetCurrentPositionSoundMem (-1 for an invalid handle).
int sound_position(int handle);

// ---- text entry records
struct TextEntryCall {
    int x, y, max_bytes;
};
const std::vector<TextEntryCall>& text_entry_calls();

}  // namespace headless
