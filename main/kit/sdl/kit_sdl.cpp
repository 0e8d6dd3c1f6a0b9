// SDL back end: the window, presenting the back screen, the message pump, keyboard,
// mouse and game controller, time, and blocking text entry. Drawing itself is the
// shared rasteriser; this file only shows its back screen.
#include <SDL.h>
#include <SDL_image.h>
#include <sys/time.h>

#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "core/kit_core.h"
#include "kit_sdl.h"

void kit_sdl_sound_open();
void kit_sdl_sound_close();
void kit_sdl_sound_pump();

namespace {

SDL_Window* g_window = nullptr;
SDL_Renderer* g_renderer = nullptr;
SDL_Texture* g_texture = nullptr;
// The frame the window shows: ScreenFlip compares the back screen with it, uploads only
// the band of rows that changed and presents nothing when no row changed, unless the
// window must be painted again (exposed, resized, restored, or the renderer lost its
// targets). A still screen then costs one comparison a frame.
std::vector<uint32_t> g_shown;
bool g_repaint = true;
SDL_GameController* g_pad = nullptr;
bool g_sdl_up = false;
bool g_closing = false;
bool g_windowed = false;
bool g_start_pos_set = false;
int g_start_x = 0, g_start_y = 0;
std::string g_caption_sjis;
void (*g_pump_callback)() = nullptr;

struct Snapshot {
    unsigned char keys[256] = {};
    int mouse_x = 0, mouse_y = 0, buttons = 0;
    bool pad = false;
    XINPUT_STATE pad_state{};
};
Snapshot g_snap;

// Presses seen in the events since the last snapshot. The snapshot reads the devices' state
// at one moment per frame, so a key, button or pad button pressed and released between two
// reads (a quick tap, or any press during a long frame) would never be seen; a latched press
// reads as down in the next snapshot, once.
struct Latched {
    unsigned char keys[256] = {};
    int buttons = 0;
    unsigned char pad_buttons[16] = {};
};
Latched g_latched;

// The pad buttons in the kit's XInput order.
constexpr struct {
    SDL_GameControllerButton b;
    int index;
} PAD_BUTTONS[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_UP, 0},      {SDL_CONTROLLER_BUTTON_DPAD_DOWN, 1},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, 2},    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 3},
    {SDL_CONTROLLER_BUTTON_START, 4},        {SDL_CONTROLLER_BUTTON_BACK, 5},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, 6},    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, 7},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 8}, {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 9},
    {SDL_CONTROLLER_BUTTON_A, 12},           {SDL_CONTROLLER_BUTTON_B, 13},
    {SDL_CONTROLLER_BUTTON_X, 14},           {SDL_CONTROLLER_BUTTON_Y, 15},
};

void open_first_pad() {
    if (g_pad) return;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (SDL_IsGameController(i)) {
            g_pad = SDL_GameControllerOpen(i);
            if (g_pad) return;
        }
    }
}

void set_caption() {
    if (g_window) SDL_SetWindowTitle(g_window, kit_sjis_to_utf8(g_caption_sjis.c_str()).c_str());
}

// (Re)creates the streaming texture the back screen is uploaded into; the next flip
// uploads the whole frame.
void recreate_texture() {
    if (g_texture) SDL_DestroyTexture(g_texture);
    g_texture = nullptr;
    g_shown.clear();
    g_repaint = true;
    if (!g_renderer) return;
    g_texture = SDL_CreateTexture(g_renderer, SDL_PIXELFORMAT_XRGB8888, SDL_TEXTUREACCESS_STREAMING,
                                  KIT_SCREEN_W, KIT_SCREEN_H);
}

// True when the renderer draws through an OpenGL driver that rasterises on the CPU
// (Mesa's llvmpipe, softpipe or swrast: a virtual display, or a machine without a GPU
// driver). Such a driver spends several milliseconds of CPU on every shown frame, where
// SDL's own software renderer copies the frame straight into the window.
bool renders_gl_on_cpu(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::strncmp(info.name, "opengl", 6) != 0)
        return false;
    using GetString = const unsigned char* (*)(unsigned int);
    auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!get_string) return false;
    const char* name = reinterpret_cast<const char*>(get_string(0x1F01));  // GL_RENDERER
    if (!name) return false;
    return std::strstr(name, "llvmpipe") || std::strstr(name, "softpipe") ||
           std::strstr(name, "Software Rasterizer") || std::strstr(name, "swrast");
}

// A renderer for the window: the first SDL offers (with vsync where it can), unless
// that one rasterises on the CPU, in which case SDL's software renderer over the
// window's own pixel buffer. SDL_RENDER_DRIVER, when set, is left to decide alone.
SDL_Renderer* create_renderer(SDL_Window* window) {
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!r) r = SDL_CreateRenderer(window, -1, 0);
    bool driver_chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;
    if (r && !driver_chosen && renders_gl_on_cpu(r)) {
        SDL_DestroyRenderer(r);
        // Without this SDL would back the window's pixel buffer with the same GL driver.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!r) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    return r;
}

// Turns window pixels into back-screen coordinates (scaling and letterbox of full screen).
void window_to_screen(int wx, int wy, int* x, int* y) {
    if (g_renderer) {
        float lx, ly;
        SDL_RenderWindowToLogical(g_renderer, wx, wy, &lx, &ly);
        *x = static_cast<int>(lx >= 0 ? lx : lx - 1);
        *y = static_cast<int>(ly >= 0 ? ly : ly - 1);
    } else {
        *x = wx;
        *y = wy;
    }
}

void take_snapshot() {
    int n = 0;
    const Uint8* ks = SDL_GetKeyboardState(&n);
    std::memset(g_snap.keys, 0, sizeof g_snap.keys);
    for (int sc = 0; sc < n; ++sc) {
        if (!ks[sc]) continue;
        int code = kit_key_code_of_scancode(sc);
        if (code > 0) g_snap.keys[code] = 1;
    }
    for (int code = 0; code < 256; ++code)
        if (g_latched.keys[code]) g_snap.keys[code] = 1;

    int wx = 0, wy = 0;
    Uint32 mb;
    if (g_window && SDL_GetMouseFocus() == g_window) {
        mb = SDL_GetMouseState(&wx, &wy);
    } else {
        // The pointer is outside the window: report where it is, relative to the window.
        int gx, gy, px = 0, py = 0;
        mb = SDL_GetGlobalMouseState(&gx, &gy);
        if (g_window) SDL_GetWindowPosition(g_window, &px, &py);
        wx = gx - px;
        wy = gy - py;
    }
    window_to_screen(wx, wy, &g_snap.mouse_x, &g_snap.mouse_y);
    g_snap.buttons = ((mb & SDL_BUTTON_LMASK) ? MOUSE_INPUT_LEFT : 0) |
                     ((mb & SDL_BUTTON_RMASK) ? MOUSE_INPUT_RIGHT : 0) | g_latched.buttons;

    g_snap.pad = g_pad && SDL_GameControllerGetAttached(g_pad);
    g_snap.pad_state = XINPUT_STATE{};
    if (g_snap.pad) {
        for (auto& b : PAD_BUTTONS)
            g_snap.pad_state.Buttons[b.index] =
                (SDL_GameControllerGetButton(g_pad, b.b) || g_latched.pad_buttons[b.index]) ? 1 : 0;
        auto trigger = [](Sint16 v) { return static_cast<unsigned char>(v <= 0 ? 0 : v * 255 / 32767); };
        auto up = [](Sint16 v) {
            return static_cast<short>(v == -32768 ? 32767 : -v);
        };  // SDL's y grows downwards
        g_snap.pad_state.LeftTrigger =
            trigger(SDL_GameControllerGetAxis(g_pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT));
        g_snap.pad_state.RightTrigger =
            trigger(SDL_GameControllerGetAxis(g_pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT));
        g_snap.pad_state.ThumbLX = SDL_GameControllerGetAxis(g_pad, SDL_CONTROLLER_AXIS_LEFTX);
        g_snap.pad_state.ThumbLY = up(SDL_GameControllerGetAxis(g_pad, SDL_CONTROLLER_AXIS_LEFTY));
        g_snap.pad_state.ThumbRX = SDL_GameControllerGetAxis(g_pad, SDL_CONTROLLER_AXIS_RIGHTX);
        g_snap.pad_state.ThumbRY = up(SDL_GameControllerGetAxis(g_pad, SDL_CONTROLLER_AXIS_RIGHTY));
    }
    g_latched = Latched{};
}

// Remembers a press of a key, a mouse button or a button of the open pad for the next
// snapshot. Key repeats are no new presses: the key is held and reads down anyway.
void latch_press(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN: {
            if (e.key.repeat) break;
            const int code = kit_key_code_of_scancode(e.key.keysym.scancode);
            if (code > 0 && code < 256) g_latched.keys[code] = 1;
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT) g_latched.buttons |= MOUSE_INPUT_LEFT;
            if (e.button.button == SDL_BUTTON_RIGHT) g_latched.buttons |= MOUSE_INPUT_RIGHT;
            break;
        case SDL_CONTROLLERBUTTONDOWN:
            if (!g_pad || e.cbutton.which != SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(g_pad)))
                break;
            for (auto& b : PAD_BUTTONS)
                if (e.cbutton.button == b.b) g_latched.pad_buttons[b.index] = 1;
            break;
        default: break;
    }
}

// Handles one event common to every loop; true when it was consumed.
void handle_event(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT: g_closing = true; break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE: g_closing = true; break;
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_RESIZED:
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_DISPLAY_CHANGED: g_repaint = true; break;
                default: break;
            }
            break;
        case SDL_RENDER_TARGETS_RESET: g_repaint = true; break;
        case SDL_RENDER_DEVICE_RESET: recreate_texture(); break;
        case SDL_CONTROLLERDEVICEADDED: open_first_pad(); break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (g_pad && !SDL_GameControllerGetAttached(g_pad)) {
                SDL_GameControllerClose(g_pad);
                g_pad = nullptr;
                open_first_pad();
            }
            break;
        default: break;
    }
}

// Shows the back screen: uploads the rows that differ from the frame shown before and
// presents; a frame equal to the one shown is not presented again unless the window
// needs painting.
void present() {
    if (!g_renderer || !g_texture) return;
    const uint32_t* back = kit_back_pixels();
    const size_t row_bytes = KIT_SCREEN_W * sizeof(uint32_t);
    int first = 0, last = KIT_SCREEN_H - 1;
    if (g_shown.size() == static_cast<size_t>(KIT_SCREEN_W) * KIT_SCREEN_H) {
        while (first < KIT_SCREEN_H && std::memcmp(back + first * KIT_SCREEN_W,
                                                   g_shown.data() + first * KIT_SCREEN_W, row_bytes) == 0)
            ++first;
        if (first == KIT_SCREEN_H) {
            if (!g_repaint) return;
        } else {
            while (last > first && std::memcmp(back + last * KIT_SCREEN_W,
                                               g_shown.data() + last * KIT_SCREEN_W, row_bytes) == 0)
                --last;
        }
    } else {
        g_shown.resize(static_cast<size_t>(KIT_SCREEN_W) * KIT_SCREEN_H);
    }
    if (first <= last) {
        SDL_Rect band{0, first, KIT_SCREEN_W, last - first + 1};
        const size_t offset = static_cast<size_t>(first) * KIT_SCREEN_W;
        if (SDL_UpdateTexture(g_texture, &band, back + offset, static_cast<int>(row_bytes)) == 0) {
            std::memcpy(g_shown.data() + offset, back + offset, static_cast<size_t>(band.h) * row_bytes);
        } else {
            g_shown.clear();  // upload everything next time
        }
    }
    SDL_SetRenderDrawColor(g_renderer, 0, 0, 0, 255);
    SDL_RenderClear(g_renderer);
    SDL_RenderCopy(g_renderer, g_texture, nullptr, nullptr);
    SDL_RenderPresent(g_renderer);
    g_repaint = false;
}

}  // namespace

// ---------------------------------------------------------------- window
int ChangeWindowMode(int windowed) {
    g_windowed = windowed != 0;
    return 0;
}

int SetGraphMode(int width, int height, int colour_bits, int refresh_rate) {
    // The back screen is always 1024 x 768 x 32; other sizes are refused.
    return (width == KIT_SCREEN_W && height == KIT_SCREEN_H) ? 0 : -1;
}

int SetMainWindowText(const char* text) {
    g_caption_sjis = text ? text : "";
    set_caption();
    return 0;
}

int SetWindowStartPosition(int x, int y) {
    g_start_pos_set = true;
    g_start_x = x;
    g_start_y = y;
    return 0;
}

int SetKitLogOutput(int on) { return 0; }

int SetRunWhileInactive(int on) {
    // SDL never pauses the pump for an inactive window; only keep full screen from
    // minimising itself when the focus goes elsewhere.
    if (on) SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    return 0;
}

int DxLib_Init() {
    if (g_sdl_up) return 0;
    SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
    SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER) != 0) return -1;
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);  // no pad support is not a failure
    Uint32 flags = SDL_WINDOW_SHOWN | (g_windowed ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    int x = g_start_pos_set ? g_start_x : SDL_WINDOWPOS_CENTERED;
    int y = g_start_pos_set ? g_start_y : SDL_WINDOWPOS_CENTERED;
    g_window = SDL_CreateWindow(kit_sjis_to_utf8(g_caption_sjis.c_str()).c_str(), x, y, KIT_SCREEN_W,
                                KIT_SCREEN_H, flags);
    if (!g_window) {
        SDL_Quit();
        return -1;
    }
    g_renderer = create_renderer(g_window);
    if (g_renderer) SDL_RenderSetLogicalSize(g_renderer, KIT_SCREEN_W, KIT_SCREEN_H);
    recreate_texture();
    // Text input stays off except inside KeyInputString, so an input method cannot
    // swallow the game's keys.
    SDL_StopTextInput();
    g_sdl_up = true;
    g_closing = false;
    SeedRand(static_cast<uint32_t>(std::time(nullptr)) ^ SDL_GetTicks());
    open_first_pad();
    kit_sdl_sound_open();
    take_snapshot();
    present();
    return 0;
}

int DxLib_End() {
    if (!g_sdl_up) return 0;
    kit_sdl_sound_close();
    kit_core_shutdown();
    if (g_pad) SDL_GameControllerClose(g_pad);
    g_pad = nullptr;
    if (g_texture) SDL_DestroyTexture(g_texture);
    if (g_renderer) SDL_DestroyRenderer(g_renderer);
    if (g_window) SDL_DestroyWindow(g_window);
    g_texture = nullptr;
    g_renderer = nullptr;
    g_window = nullptr;
    g_shown.clear();
    g_repaint = true;
    IMG_Quit();
    SDL_Quit();
    g_sdl_up = false;
    return 0;
}

void kit_sdl::set_pump_callback(void (*callback)()) { g_pump_callback = callback; }

int ProcessMessage() {
    if (!g_sdl_up) return -1;
    if (g_pump_callback) g_pump_callback();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        handle_event(e);
        latch_press(e);
    }
    kit_sdl_sound_pump();
    take_snapshot();
    return g_closing ? -1 : 0;
}

int ScreenFlip() {
    present();
    return 0;
}

// ---------------------------------------------------------------- input
int CheckHitKey(int key_code) {
    if (key_code < 0 || key_code >= 256) return 0;
    return g_snap.keys[key_code];
}

int GetMousePoint(int* x, int* y) {
    if (x) *x = g_snap.mouse_x;
    if (y) *y = g_snap.mouse_y;
    return 0;
}

int GetMouseInput() { return g_snap.buttons; }

int SetMousePoint(int x, int y) {
    if (!g_window) return -1;
    int wx = x, wy = y;
    if (g_renderer)
        SDL_RenderLogicalToWindow(g_renderer, static_cast<float>(x), static_cast<float>(y), &wx, &wy);
    SDL_WarpMouseInWindow(g_window, wx, wy);
    g_snap.mouse_x = x;
    g_snap.mouse_y = y;
    return 0;
}

int SetMouseDispFlag(int show) {
    SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
    return 0;
}

int GetJoypadXInputState(int input_type, XINPUT_STATE* state) {
    if (input_type != DX_INPUT_PAD1 || !g_snap.pad) {
        if (state) *state = XINPUT_STATE{};
        return -1;
    }
    if (state) *state = g_snap.pad_state;
    return 0;
}

// ---------------------------------------------------------------- time
uint32_t GetTickCount() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<uint32_t>(static_cast<uint64_t>(ts.tv_sec) * 1000u +
                                 static_cast<uint64_t>(ts.tv_nsec) / 1000000u);
}

void Sleep(uint32_t ms) {
    timespec ts{static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000L};
    while (nanosleep(&ts, &ts) != 0) {}
}

void GetLocalTime(SYSTEMTIME* out) {
    if (!out) return;
    timeval tv;
    gettimeofday(&tv, nullptr);
    time_t secs = tv.tv_sec;
    std::tm t{};
    localtime_r(&secs, &t);
    kit_fill_system_time(t, static_cast<int>(tv.tv_usec / 1000), out);
}

// ---------------------------------------------------------------- text entry
namespace {

// Byte length of the text when cut at whole characters.
size_t sjis_prefix_fitting(const std::string& s, size_t max_bytes) {
    size_t i = 0;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(s.c_str());
    while (i < s.size()) {
        size_t len = static_cast<size_t>(kit_sjis_char_len(p + i));
        if (i + len > max_bytes) break;
        i += len;
    }
    return i;
}

void remove_last_char(std::string& s) {
    size_t i = 0, last = 0;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(s.c_str());
    while (i < s.size()) {
        last = i;
        i += static_cast<size_t>(kit_sjis_char_len(p + i));
    }
    s.resize(last);
}

}  // namespace

int KeyInputString(int x, int y, int max_bytes, char* buffer, int cancel_valid) {
    if (!g_sdl_up || !buffer || max_bytes <= 0) return -1;
    if (g_closing) return -1;
    std::string text(buffer);
    text.resize(sjis_prefix_fitting(text, static_cast<size_t>(max_bytes)));
    std::string composing;  // UTF-8, shown but not yet part of the text
    // The caller drew its frame and flipped; every entry frame starts from that picture.
    std::vector<uint32_t> saved(kit_back_pixels(), kit_back_pixels() + KIT_SCREEN_W * KIT_SCREEN_H);
    SDL_Rect box{x, y, max_bytes * 9 + 8, 20};
    if (g_renderer) {
        int wx, wy, wx2, wy2;
        SDL_RenderLogicalToWindow(g_renderer, static_cast<float>(x), static_cast<float>(y), &wx, &wy);
        SDL_RenderLogicalToWindow(g_renderer, static_cast<float>(box.x + box.w),
                                  static_cast<float>(box.y + box.h), &wx2, &wy2);
        box = {wx, wy, wx2 - wx, wy2 - wy};
    }
    SDL_SetTextInputRect(&box);
    SDL_StartTextInput();
    int result = 0;
    uint32_t blink_start = SDL_GetTicks();
    while (result == 0) {
        SDL_Event e;
        while (result == 0 && SDL_PollEvent(&e)) {
            handle_event(e);
            if (g_closing) {
                result = -1;
                break;
            }
            if (e.type == SDL_TEXTINPUT) {
                std::string add = kit_utf8_to_sjis(e.text.text);
                size_t room = static_cast<size_t>(max_bytes) - text.size();
                text += add.substr(0, sjis_prefix_fitting(add, room));
                composing.clear();
            } else if (e.type == SDL_TEXTEDITING) {
                composing = e.edit.text;
            } else if (e.type == SDL_TEXTEDITING_EXT) {
                composing = e.editExt.text ? e.editExt.text : "";
                SDL_free(e.editExt.text);
            } else if (e.type == SDL_KEYDOWN && composing.empty()) {
                SDL_Keycode k = e.key.keysym.sym;
                if (k == SDLK_RETURN || k == SDLK_KP_ENTER) {
                    result = 1;
                } else if (k == SDLK_ESCAPE && cancel_valid) {
                    result = 2;
                } else if (k == SDLK_BACKSPACE && !text.empty()) {
                    remove_last_char(text);
                }
            }
        }
        if (result != 0) break;
        kit_sdl_sound_pump();
        // Draw: the saved frame, the text, what the input method is composing, the cursor.
        std::memcpy(kit_back_pixels(), saved.data(), saved.size() * 4);
        kit_draw_text_entry(x, y, text.c_str(), kit_utf8_to_sjis(composing).c_str(),
                            ((SDL_GetTicks() - blink_start) / 500) % 2 == 0);
        present();
        SDL_Delay(16);
    }
    SDL_StopTextInput();
    if (result == 1) {
        std::memcpy(buffer, text.data(), text.size());
        buffer[text.size()] = 0;
    }
    // Give the caller back the frame it drew; it draws its next frame over it.
    std::memcpy(kit_back_pixels(), saved.data(), saved.size() * 4);
    take_snapshot();
    return result;
}
