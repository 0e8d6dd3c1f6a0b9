// screenset: the window, the full-screen or windowed choice and the settings file.
#include "screenset.h"

#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "shell/file_writer.h"

namespace screenset {

int g_settings[SETTINGS_WORD_COUNT];
HWND g_main_window = nullptr;

namespace {

// The instance from WM_CREATE's creation data, in which the controls are made.
HINSTANCE g_instance = nullptr;

// The settings file path on this system: the game's paths use backslashes.
std::string native_settings_path() {
    std::string p = SETTINGS_FILE_PATH;
    for (char& c : p)
        if (c == '\\') c = '/';
    return p;
}

int32_t decode_le32(const unsigned char* b) {
    const uint32_t u = static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) |
                       (static_cast<uint32_t>(b[2]) << 16) | (static_cast<uint32_t>(b[3]) << 24);
    return static_cast<int32_t>(u);
}

void encode_le32(int32_t v, unsigned char* b) {
    const uint32_t u = static_cast<uint32_t>(v);
    b[0] = static_cast<unsigned char>(u);
    b[1] = static_cast<unsigned char>(u >> 8);
    b[2] = static_cast<unsigned char>(u >> 16);
    b[3] = static_cast<unsigned char>(u >> 24);
}

// Reads the file into the cleared block: its first 52 whole words (a cut last word is not
// one the file holds). The words it does not hold start as the game takes them for a
// missing file: the colour and opacity words at -1, the rest 0. False when the file cannot
// be read at all (missing, unreadable, or a folder in its place).
bool read_settings() {
    FILE* f = std::fopen(native_settings_path().c_str(), "rb");
    size_t got = 0;
    bool read = false;
    unsigned char bytes[SETTINGS_FILE_BYTES];
    if (f) {
        got = std::fread(bytes, 1, sizeof bytes, f);
        read = !std::ferror(f);
        std::fclose(f);
    }
    const int held = read ? static_cast<int>(got / 4) : 0;
    for (int w = 0; w < held; ++w) g_settings[w] = decode_le32(bytes + 4 * w);
    fill_settings_words_not_held(g_settings, held);
    return read;
}

void show_message(const char* text) { MessageBoxA(g_main_window, text, "", MB_OK); }

}  // namespace

int WinMain(HINSTANCE instance, HINSTANCE previous_instance, char* command_line, int show_command) {
    WNDCLASSA window_class;
    window_class.style = CS_HREDRAW | CS_VREDRAW;
    window_class.lpfnWndProc = settings_window_proc;
    window_class.cbClsExtra = 0;
    window_class.cbWndExtra = 0;
    window_class.hInstance = instance;
    window_class.hIcon = LoadIconA(nullptr, IDI_APPLICATION);
    window_class.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    window_class.hbrBackground = GetStockObject(LTGRAY_BRUSH);
    window_class.lpszMenuName = nullptr;
    window_class.lpszClassName = WINDOW_CLASS_NAME;
    if (!RegisterClassA(&window_class)) return -1;

    g_main_window =
        CreateWindowExA(0, WINDOW_CLASS_NAME, WINDOW_TITLE, WS_OVERLAPPEDWINDOW | WS_VISIBLE, CW_USEDEFAULT,
                        CW_USEDEFAULT, WINDOW_WIDTH, WINDOW_HEIGHT, nullptr, 0, instance, nullptr);
    if (!g_main_window) return -1;

    clear_settings();
    if (!read_settings()) show_message(TEXT_FILE_MISSING);

    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
    g_main_window = nullptr;
    return static_cast<int>(static_cast<intptr_t>(msg.wParam));
}

LRESULT settings_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_CREATE:
            g_instance = reinterpret_cast<const CREATESTRUCTA*>(lparam)->hInstance;
            create_control(window, 0, 10, 10, 330, 70, "スクリーンモード", CONTROL_GROUP_BOX);
            create_control(window, ID_FULL_SCREEN, 20, 40, 150, 30, "フルスクリーン", CONTROL_RADIO_BUTTON);
            create_control(window, ID_WINDOWED, 180, 40, 150, 30, "ウィンドウ", CONTROL_RADIO_BUTTON);
            create_control(window, ID_SAVE, 270, 90, 60, 30, "保存", CONTROL_PUSH_BUTTON);
            return 0;
        case WM_DESTROY: PostQuitMessage(0); return 0;
        case WM_COMMAND:
            switch (LOWORD(wparam)) {
                case ID_FULL_SCREEN: g_settings[SETTING_WINDOW_MODE] = 0; break;
                case ID_WINDOWED: g_settings[SETTING_WINDOW_MODE] = SETTING_WINDOW_MODE_WINDOWED; break;
                case ID_SAVE: save_settings(); break;
                default: break;
            }
            return 0;
        default: return DefWindowProcA(window, message, wparam, lparam);
    }
}

void create_control(HWND parent, int id, int x, int y, int width, int height, const char* text, int kind) {
    DWORD style;
    switch (kind) {
        case CONTROL_RADIO_BUTTON: style = WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON; break;
        case CONTROL_GROUP_BOX: style = WS_CHILD | WS_VISIBLE | WS_GROUP | BS_GROUPBOX; break;
        case CONTROL_PUSH_BUTTON: style = WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON; break;
        default: return;
    }
    CreateWindowExA(0, "BUTTON", text, style, x, y, width, height, parent, static_cast<HMENU>(id), g_instance,
                    nullptr);
}

void clear_settings() {
    for (int w = 0; w < 50; ++w) g_settings[w] = 0;
}

void save_settings() {
    g_settings[SETTING_BGM_VOLUME] = SAVED_VOLUME;
    g_settings[SETTING_SE_VOLUME] = SAVED_VOLUME;
    g_settings[SETTING_WINDOW_TINT] = SETTING_BUILT_IN_COLOUR;
    g_settings[SETTING_WINDOW_ALPHA] = SETTING_BUILT_IN_COLOUR;

    // A folder where the file should be cannot be opened as the file.
    const std::string path = native_settings_path();
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
        show_message(TEXT_CANNOT_OPEN);
        return;
    }
    unsigned char bytes[SETTINGS_FILE_BYTES];
    for (int w = 0; w < SETTINGS_WORD_COUNT; ++w) encode_le32(g_settings[w], bytes + 4 * w);
    // Written beside the file and renamed over it only once every byte is on the disk, so a
    // failed save leaves the old file whole. The favorite folder is never made here.
    const FileWriteResult result = write_whole_file(path.c_str(), bytes, sizeof bytes);
    if (result.ok())
        show_message(TEXT_SAVED);
    else if (result.step == FILE_WRITE_OPEN || result.step == FILE_WRITE_FOLDER)
        show_message(TEXT_CANNOT_OPEN);
    else
        show_message(TEXT_WRITE_FAILED);
}

}  // namespace screenset
