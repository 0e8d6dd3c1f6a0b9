// The SDL back end's input under SDL's dummy video driver: presses arrive as pushed events,
// which never reach SDL's own keyboard, mouse or pad state, so what the game reads comes
// only from the presses the back end latched between two ProcessMessage calls.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "kit.h"

namespace {

class KitSdlInput : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ChangeWindowMode(TRUE);
        ASSERT_EQ(DxLib_Init(), 0) << SDL_GetError();
    }
    static void TearDownTestSuite() { DxLib_End(); }
    void SetUp() override {
        // Whatever an earlier test left pending is read and dropped.
        ProcessMessage();
        ProcessMessage();
    }

    static void push_key(SDL_Scancode sc, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = sc;
        e.key.keysym.sym = SDL_GetKeyFromScancode(sc);
        SDL_PushEvent(&e);
    }
    static void push_mouse(Uint8 button, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = button;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        SDL_PushEvent(&e);
    }
    static void push_pad(SDL_JoystickID which, SDL_GameControllerButton button, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        e.cbutton.which = which;
        e.cbutton.button = static_cast<Uint8>(button);
        e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
        SDL_PushEvent(&e);
    }
};

// A key pressed and released between two reads reads down in the next snapshot, once;
// every key of a burst does, and a key repeat alone is no press.
TEST_F(KitSdlInput, KeyTappedBetweenTwoReadsIsSeenOnce) {
    push_key(SDL_SCANCODE_RETURN, true);
    push_key(SDL_SCANCODE_RETURN, false);
    push_key(SDL_SCANCODE_ESCAPE, true);
    push_key(SDL_SCANCODE_F, true);
    push_key(SDL_SCANCODE_F, false);
    push_key(SDL_SCANCODE_ESCAPE, false);
    ASSERT_EQ(ProcessMessage(), 0);
    EXPECT_EQ(CheckHitKey(KEY_INPUT_RETURN), 1);
    EXPECT_EQ(CheckHitKey(KEY_INPUT_ESCAPE), 1);
    EXPECT_EQ(CheckHitKey(KEY_INPUT_F), 1);
    EXPECT_EQ(CheckHitKey(KEY_INPUT_E), 0);
    // Stable until the next read.
    EXPECT_EQ(CheckHitKey(KEY_INPUT_RETURN), 1);
    ASSERT_EQ(ProcessMessage(), 0);
    EXPECT_EQ(CheckHitKey(KEY_INPUT_RETURN), 0);
    EXPECT_EQ(CheckHitKey(KEY_INPUT_ESCAPE), 0);
    EXPECT_EQ(CheckHitKey(KEY_INPUT_F), 0);

    SDL_Event repeat{};
    repeat.type = SDL_KEYDOWN;
    repeat.key.state = SDL_PRESSED;
    repeat.key.repeat = 1;
    repeat.key.keysym.scancode = SDL_SCANCODE_DOWN;
    SDL_PushEvent(&repeat);
    ASSERT_EQ(ProcessMessage(), 0);
    EXPECT_EQ(CheckHitKey(KEY_INPUT_DOWN), 0);
}

TEST_F(KitSdlInput, MouseClickBetweenTwoReadsIsSeenOnce) {
    push_mouse(SDL_BUTTON_LEFT, true);
    push_mouse(SDL_BUTTON_LEFT, false);
    ASSERT_EQ(ProcessMessage(), 0);
    EXPECT_EQ(GetMouseInput(), MOUSE_INPUT_LEFT);
    ASSERT_EQ(ProcessMessage(), 0);
    EXPECT_EQ(GetMouseInput(), 0);

    push_mouse(SDL_BUTTON_RIGHT, true);
    push_mouse(SDL_BUTTON_RIGHT, false);
    push_mouse(SDL_BUTTON_MIDDLE, true);
    push_mouse(SDL_BUTTON_MIDDLE, false);
    ASSERT_EQ(ProcessMessage(), 0);
    EXPECT_EQ(GetMouseInput(), MOUSE_INPUT_RIGHT);
    ASSERT_EQ(ProcessMessage(), 0);
    EXPECT_EQ(GetMouseInput(), 0);
}

TEST_F(KitSdlInput, PadButtonBetweenTwoReadsIsSeenOnce) {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "test pad";
    const int device = SDL_JoystickAttachVirtualEx(&desc);
    if (device < 0) GTEST_SKIP() << "no virtual joystick: " << SDL_GetError();
    ASSERT_EQ(ProcessMessage(), 0);  // the back end opens the pad that arrived
    XINPUT_STATE state{};
    if (GetJoypadXInputState(DX_INPUT_PAD1, &state) != 0) {
        SDL_JoystickDetachVirtual(device);
        GTEST_SKIP() << "the virtual joystick is no game controller here";
    }
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(device);

    push_pad(id, SDL_CONTROLLER_BUTTON_B, true);
    push_pad(id, SDL_CONTROLLER_BUTTON_B, false);
    push_pad(id, SDL_CONTROLLER_BUTTON_START, true);
    push_pad(id, SDL_CONTROLLER_BUTTON_START, false);
    push_pad(id + 100, SDL_CONTROLLER_BUTTON_A, true);  // another pad's press
    ASSERT_EQ(ProcessMessage(), 0);
    ASSERT_EQ(GetJoypadXInputState(DX_INPUT_PAD1, &state), 0);
    EXPECT_EQ(state.Buttons[13], 1);  // B
    EXPECT_EQ(state.Buttons[4], 1);   // START
    EXPECT_EQ(state.Buttons[12], 0);  // A
    ASSERT_EQ(ProcessMessage(), 0);
    ASSERT_EQ(GetJoypadXInputState(DX_INPUT_PAD1, &state), 0);
    EXPECT_EQ(state.Buttons[13], 0);
    EXPECT_EQ(state.Buttons[4], 0);

    SDL_JoystickDetachVirtual(device);
    ProcessMessage();
}

// The keys typed into a text entry are the entry's: the RETURN that ends it is not seen by
// the game's next read.
TEST_F(KitSdlInput, TextEntryKeysStayInTheEntry) {
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::strcpy(text.text.text, "ab");
    SDL_PushEvent(&text);
    push_key(SDL_SCANCODE_RETURN, true);
    push_key(SDL_SCANCODE_RETURN, false);
    char buffer[16] = {};
    ASSERT_EQ(KeyInputString(10, 10, 8, buffer, TRUE), 1);
    EXPECT_STREQ(buffer, "ab");
    ASSERT_EQ(ProcessMessage(), 0);
    EXPECT_EQ(CheckHitKey(KEY_INPUT_RETURN), 0);
}

}  // namespace
