// screenset: the settings program. One window in which the player chooses full-screen or
// windowed play for the game and saves the choice into the settings file favorite\prefs.dat,
// the 52-word block the game reads at its start-up. It shares nothing else with the game.
#pragma once

#include "shell/settings_words.h"
#include "win_layer.h"

namespace screenset {

// The settings block as read from the file (same layout as the game's).
extern int g_settings[SETTINGS_WORD_COUNT];
// The main window, owner of the message boxes; nullptr until it exists.
extern HWND g_main_window;

constexpr const char* SETTINGS_FILE_PATH = "favorite\\prefs.dat";
constexpr const char* WINDOW_CLASS_NAME = "set";
constexpr const char* WINDOW_TITLE = "スクリーン設定";
constexpr int WINDOW_WIDTH = 360;
constexpr int WINDOW_HEIGHT = 160;

// Kinds of create_control.
constexpr int CONTROL_RADIO_BUTTON = 0;
constexpr int CONTROL_GROUP_BOX = 1;
constexpr int CONTROL_PUSH_BUTTON = 2;

// Control ids, as WM_COMMAND reports them.
constexpr int ID_FULL_SCREEN = 0;
constexpr int ID_WINDOWED = 1;
constexpr int ID_SAVE = 10;

// Forced into the block at every save.
constexpr int SAVED_VOLUME = 185;

constexpr const char* TEXT_FILE_MISSING = "ファイルがありません";
constexpr const char* TEXT_CANNOT_OPEN = "ファイルが見つかりません";
constexpr const char* TEXT_WRITE_FAILED = "保存できませんでした";
constexpr const char* TEXT_SAVED = "保存しました";

// The program entry: builds the window, reads the file, runs the message loop. Returns -1
// when the window class cannot be registered or the window cannot be made, else the exit
// code of the quit message (0).
int WinMain(HINSTANCE instance, HINSTANCE previous_instance, char* command_line, int show_command);
// The window procedure of the class "set".
LRESULT settings_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
// One BUTTON control of the main window: kind 0 a radio button, 1 a group box, 2 the
// default push button; any other kind makes nothing.
void create_control(HWND parent, int id, int x, int y, int width, int height, const char* text, int kind);
// Words 0 to 49 to zero (50 and 51 are zero from the start and never touched).
void clear_settings();
// Writes the block to the settings file and tells the player how it went.
void save_settings();

}  // namespace screenset
