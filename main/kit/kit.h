// The game-kit layer: every drawing, sound, input, time and window operation the
// game calls, under the kit's own names. Two back ends implement this header:
// kit_sdl (a real window, audio and devices) and kit_headless (tests: no window,
// a virtual clock, scripted input, recorded sound calls). Both share one CPU
// rasteriser, so a screen draws the same pixels in a window and in a test.
//
// Handle rules shared by every kind of handle: a valid handle is never 0 or -1;
// every operation given -1, 0 or a deleted handle does nothing (and returns -1
// where it returns a status). Texts passed in and out are Shift-JIS (CP932).
//
// Settled behaviour the game may rely on:
//  - SetDrawBright tints pictures only, never boxes, lines or text.
//  - SetDrawScreen resets the draw area to the whole target.
//  - Boxes and stretched pictures exclude their right and bottom edges; lines exclude
//    their end point.
//  - Black is transparent only in a draw whose trans flag is TRUE (colour key at draw time).
//  - PlaySoundMem on a handle whose buffers all sound restarts the one started longest ago.
//  - KeyInputString starts from the buffer's text; a cancel leaves the buffer unchanged.
//  - GetRand(n) is uniform over 0..n; 0 when n <= 0.
//  - Without a Japanese font file, text draws nothing and measures size/2 per single-byte
//    and size per double-byte character. The font's thickness, edge and vertical flags
//    are accepted and not used.
//  - Full screen is the desktop resolution with the 1024 x 768 back screen scaled and
//    letterboxed; no display mode change.
#pragma once

#include <cstdint>
#include <cstdio>

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

// ---------------------------------------------------------------- window / screen
constexpr int DX_SCREEN_BACK = -2;

int DxLib_Init();  // 0 on success, -1 on failure
int DxLib_End();
int ChangeWindowMode(int windowed);  // TRUE: a window; otherwise full screen
int SetGraphMode(int width, int height, int colour_bits, int refresh_rate);
int SetMainWindowText(const char* text);  // Shift-JIS caption
int SetWindowStartPosition(int x, int y);
int SetKitLogOutput(int on);  // the kit keeps no log file; accepted and ignored
int SetRunWhileInactive(int on);
int ProcessMessage();           // 0, or -1 once the window is closing (stays -1)
int ScreenFlip();               // shows the back screen; its contents are kept
int SetDrawScreen(int screen);  // DX_SCREEN_BACK or a MakeScreen handle; resets the draw area
int MakeScreen(int width, int height, int use_alpha);
int SetDrawArea(int x1, int y1, int x2, int y2);  // clip rectangle, right and bottom exclusive
int MakeGraph(int width, int height);
// Copies (x1,y1)-(x2,y2) of the current draw screen into the picture's top-left.
int GetDrawScreenGraph(int x1, int y1, int x2, int y2, int graph);

// ---------------------------------------------------------------- pictures
int LoadGraph(const char* path, int not_use_3d_flag = FALSE);  // BMP (and PNG); -1 on failure
int DeleteGraph(int graph);
int GetGraphSize(int graph, int* width, int* height);  // -1 and 0x0 for an invalid handle
int DerivationGraph(int src_x, int src_y, int width, int height, int graph);  // shares pixels
int DrawGraph(int x, int y, int graph, int trans);
int DrawRectGraph(int x, int y, int src_x, int src_y, int width, int height, int graph, int trans, int turn);
// Stretches to (x1,y1)-(x2,y2), right and bottom exclusive; x1 > x2 mirrors, y1 > y2 flips.
int DrawExtendGraph(int x1, int y1, int x2, int y2, int graph, int trans);
// Point (cx,cy) of the picture lands on (x,y); angle in radians, positive is clockwise on screen;
// turn mirrors the picture left-right before rotation, and (cx,cy) is then a point of the
// mirrored picture.
int DrawRotaGraph3(int x, int y, int cx, int cy, double x_scale, double y_scale, double angle, int graph,
                   int trans, int turn);
int SetTransColor(int r, int g, int b);

// ---------------------------------------------------------------- primitives and blending
unsigned int GetColor(int r, int g, int b);
int DrawBox(int x1, int y1, int x2, int y2, unsigned int colour, int fill);  // right/bottom exclusive
int DrawLine(int x1, int y1, int x2, int y2, unsigned int colour);
int DrawPixel(int x, int y, unsigned int colour);

constexpr int DX_BLENDMODE_NOBLEND = 0;
constexpr int DX_BLENDMODE_ALPHA = 1;
constexpr int DX_BLENDMODE_ADD = 2;
constexpr int DX_BLENDMODE_SUB = 3;
constexpr int DX_BLENDMODE_MUL = 4;
int SetDrawBlendMode(int mode, int param);
// Multiplies the colours of pictures drawn afterwards (not boxes, lines or text).
int SetDrawBright(int r, int g, int b);

// ---------------------------------------------------------------- fonts and text
constexpr int DX_FONTTYPE_NORMAL = 0;
constexpr int DX_FONTTYPE_ANTIALIASING = 2;
int CreateFontToHandle(const char* face, int size, int thickness, int font_type = -1, int char_set = -1,
                       int edge_size = -1, int italic = FALSE);
int DeleteFontToHandle(int font);
int DrawStringToHandle(int x, int y, const char* text, unsigned int colour, int font,
                       unsigned int edge_colour = 0, int vertical = FALSE);
// Width in pixels of the first `length` bytes of text (length < 0: the whole string).
int GetDrawStringWidthToHandle(const char* text, int length, int font);

// ---------------------------------------------------------------- palette soft images
int LoadSoftImage(const char* path);  // 8-bit palette BMP, kept as palette codes; -1 on failure
int GetPixelPalCodeSoftImage(int soft, int x, int y);
int DrawPixelPalCodeSoftImage(int soft, int x, int y, int code);
int GetPaletteSoftImage(int soft, int index, int* r, int* g, int* b, int* a);
int SetPaletteSoftImage(int soft, int index, int r, int g, int b, int a);
int CreateDivGraphFromSoftImage(int soft, int all_num, int x_num, int y_num, int width, int height,
                                int* out_handles);
int DeleteSoftImage(int soft);
int GetSoftImageSize(int soft, int* width, int* height);

// ---------------------------------------------------------------- sound
constexpr int DX_PLAYTYPE_BACK = 1;
constexpr int DX_PLAYTYPE_LOOP = 3;
int LoadSoundMem(const char* path, int buffer_num = 3, int unused = -1);  // WAV or MP3
int PlaySoundMem(int sound, int play_type, int top_position_flag = TRUE);
int CheckSoundMem(int sound);  // 1 while any of its buffers sounds, 0 silent, -1 invalid
int StopSoundMem(int sound);
int ChangeVolumeSoundMem(int volume, int sound);                 // 0..255, kept until changed
int SetCurrentPositionSoundMem(int sample_position, int sound);  // samples at 44100 Hz
int DeleteSoundMem(int sound);

// ---------------------------------------------------------------- input
// Key codes: DirectInput scan codes.
constexpr int KEY_INPUT_ESCAPE = 0x01;
constexpr int KEY_INPUT_1 = 0x02;
constexpr int KEY_INPUT_2 = 0x03;
constexpr int KEY_INPUT_3 = 0x04;
constexpr int KEY_INPUT_4 = 0x05;
constexpr int KEY_INPUT_5 = 0x06;
constexpr int KEY_INPUT_6 = 0x07;
constexpr int KEY_INPUT_7 = 0x08;
constexpr int KEY_INPUT_8 = 0x09;
constexpr int KEY_INPUT_9 = 0x0A;
constexpr int KEY_INPUT_0 = 0x0B;
constexpr int KEY_INPUT_MINUS = 0x0C;
constexpr int KEY_INPUT_BACK = 0x0E;
constexpr int KEY_INPUT_TAB = 0x0F;
constexpr int KEY_INPUT_Q = 0x10;
constexpr int KEY_INPUT_W = 0x11;
constexpr int KEY_INPUT_E = 0x12;
constexpr int KEY_INPUT_R = 0x13;
constexpr int KEY_INPUT_T = 0x14;
constexpr int KEY_INPUT_Y = 0x15;
constexpr int KEY_INPUT_U = 0x16;
constexpr int KEY_INPUT_I = 0x17;
constexpr int KEY_INPUT_O = 0x18;
constexpr int KEY_INPUT_P = 0x19;
constexpr int KEY_INPUT_RETURN = 0x1C;
constexpr int KEY_INPUT_LCONTROL = 0x1D;
constexpr int KEY_INPUT_A = 0x1E;
constexpr int KEY_INPUT_S = 0x1F;
constexpr int KEY_INPUT_D = 0x20;
constexpr int KEY_INPUT_F = 0x21;
constexpr int KEY_INPUT_G = 0x22;
constexpr int KEY_INPUT_H = 0x23;
constexpr int KEY_INPUT_J = 0x24;
constexpr int KEY_INPUT_K = 0x25;
constexpr int KEY_INPUT_L = 0x26;
constexpr int KEY_INPUT_LSHIFT = 0x2A;
constexpr int KEY_INPUT_Z = 0x2C;
constexpr int KEY_INPUT_X = 0x2D;
constexpr int KEY_INPUT_C = 0x2E;
constexpr int KEY_INPUT_V = 0x2F;
constexpr int KEY_INPUT_B = 0x30;
constexpr int KEY_INPUT_N = 0x31;
constexpr int KEY_INPUT_M = 0x32;
constexpr int KEY_INPUT_RSHIFT = 0x36;
constexpr int KEY_INPUT_SPACE = 0x39;
constexpr int KEY_INPUT_RCONTROL = 0x9D;
constexpr int KEY_INPUT_HOME = 0xC7;
constexpr int KEY_INPUT_UP = 0xC8;
constexpr int KEY_INPUT_PGUP = 0xC9;
constexpr int KEY_INPUT_LEFT = 0xCB;
constexpr int KEY_INPUT_RIGHT = 0xCD;
constexpr int KEY_INPUT_END = 0xCF;
constexpr int KEY_INPUT_DOWN = 0xD0;
constexpr int KEY_INPUT_PGDN = 0xD1;
constexpr int KEY_INPUT_DELETE = 0xD3;

int CheckHitKey(int key_code);  // 1 down, 0 up (stable between two ProcessMessage calls)

constexpr int MOUSE_INPUT_LEFT = 1;
constexpr int MOUSE_INPUT_RIGHT = 2;
int GetMousePoint(int* x, int* y);  // 1024 x 768 screen coordinates; may lie outside
int GetMouseInput();                // button bits
int SetMousePoint(int x, int y);
int SetMouseDispFlag(int show);

// XInput pad state: button bytes in the kit's order (0 up, 1 down, 2 left, 3 right,
// 4 START, 5 BACK, 6 left stick press, 7 right stick press, 8 LB, 9 RB, 12 A, 13 B,
// 14 X, 15 Y); triggers 0..255; thumbs signed 16-bit, up and right positive.
struct XINPUT_STATE {
    unsigned char Buttons[16];
    unsigned char LeftTrigger;
    unsigned char RightTrigger;
    short ThumbLX;
    short ThumbLY;
    short ThumbRX;
    short ThumbRY;
};
constexpr int DX_INPUT_PAD1 = 1;
int GetJoypadXInputState(int input_type, XINPUT_STATE* state);  // 0, or -1 when no pad

// Blocking text entry at (x, y): at most max_bytes bytes of Shift-JIS, never splitting a
// two-byte character; starts from the buffer's text. Returns 1 when RETURN ended it,
// 2 when cancelled with ESC (buffer unchanged), -1 when the window closed.
int KeyInputString(int x, int y, int max_bytes, char* buffer, int cancel_valid);
// Colours of the text entry (GetColor values). ime_text_back is the box behind the text
// the input method is composing. A colour of -1 keeps the one the kit has. The entry
// draws normal, normal_cursor, ime_text, ime_text_back, ime_cursor and ime_underline;
// the others are kept and not drawn (no selection or conversion window, no edges).
constexpr unsigned long long KIT_KEEP_COLOUR = ~0ull;
int SetKeyInputStringColor(unsigned long long normal, unsigned long long normal_cursor,
                           unsigned long long select_back, unsigned long long ime_text,
                           unsigned long long ime_text_back, unsigned long long ime_cursor,
                           unsigned long long ime_underline, unsigned long long ime_select_back,
                           unsigned long long ime_convert_window, unsigned long long ime_select_text,
                           unsigned long long ime_mode_text, unsigned long long normal_edge,
                           unsigned long long select_edge, unsigned long long ime_edge);

// ---------------------------------------------------------------- time and random
int GetRand(int max_value);  // uniform 0..max_value inclusive; 0 when max_value <= 0
void SeedRand(uint32_t seed);
uint32_t GetTickCount();  // milliseconds, wraps; take differences unsigned
void Sleep(uint32_t ms);

struct SYSTEMTIME {
    uint16_t wYear;
    uint16_t wMonth;
    uint16_t wDayOfWeek;
    uint16_t wDay;
    uint16_t wHour;
    uint16_t wMinute;
    uint16_t wSecond;
    uint16_t wMilliseconds;
};
void GetLocalTime(SYSTEMTIME* out);

// ---------------------------------------------------------------- files
// Turns a game path with backslashes ("gdata\\ig\\buki07.bmp") into a path on this
// system, relative to the working folder. Every file the game opens goes through it.
void kit_native_path(const char* game_path, char* out, int out_size);
// fopen through kit_native_path.
FILE* kit_fopen(const char* game_path, const char* mode);
// Creates a folder (one level) given a game path; 0 on success or when it exists.
int kit_make_folder(const char* game_path);
