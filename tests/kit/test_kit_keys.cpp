// The keyboard table: every key the game binds reaches the game from a real key.
#include <gtest/gtest.h>

#include <SDL_scancode.h>

#include <set>

#include "core/kit_core.h"

// Checks the translation between the game's key codes and SDL scancodes against a hand-written
// table of pairs. Each row is looked up in both directions, so an entry changed on one side alone
// is caught. The loop also collects the codes to prove that no two rows share one, and the last
// checks cover the value that stands for no key.
TEST(KitKeys, EveryBoundKeyHasItsPhysicalKey) {
    // SDL scancodes name positions on the keyboard rather than the characters they type, so these
    // pairs hold whatever layout the player uses. Left and right Shift and Ctrl are separate rows
    // because the game can tell them apart. A newly bound key needs a row here to be covered.
    const struct {
        int code;
        SDL_Scancode sc;
    } keys[] = {
        {KEY_INPUT_ESCAPE, SDL_SCANCODE_ESCAPE},
        {KEY_INPUT_1, SDL_SCANCODE_1},
        {KEY_INPUT_2, SDL_SCANCODE_2},
        {KEY_INPUT_3, SDL_SCANCODE_3},
        {KEY_INPUT_4, SDL_SCANCODE_4},
        {KEY_INPUT_5, SDL_SCANCODE_5},
        {KEY_INPUT_6, SDL_SCANCODE_6},
        {KEY_INPUT_7, SDL_SCANCODE_7},
        {KEY_INPUT_8, SDL_SCANCODE_8},
        {KEY_INPUT_9, SDL_SCANCODE_9},
        {KEY_INPUT_0, SDL_SCANCODE_0},
        {KEY_INPUT_MINUS, SDL_SCANCODE_MINUS},
        {KEY_INPUT_BACK, SDL_SCANCODE_BACKSPACE},
        {KEY_INPUT_TAB, SDL_SCANCODE_TAB},
        {KEY_INPUT_Q, SDL_SCANCODE_Q},
        {KEY_INPUT_W, SDL_SCANCODE_W},
        {KEY_INPUT_E, SDL_SCANCODE_E},
        {KEY_INPUT_R, SDL_SCANCODE_R},
        {KEY_INPUT_T, SDL_SCANCODE_T},
        {KEY_INPUT_Y, SDL_SCANCODE_Y},
        {KEY_INPUT_U, SDL_SCANCODE_U},
        {KEY_INPUT_I, SDL_SCANCODE_I},
        {KEY_INPUT_O, SDL_SCANCODE_O},
        {KEY_INPUT_P, SDL_SCANCODE_P},
        {KEY_INPUT_RETURN, SDL_SCANCODE_RETURN},
        {KEY_INPUT_LCONTROL, SDL_SCANCODE_LCTRL},
        {KEY_INPUT_A, SDL_SCANCODE_A},
        {KEY_INPUT_S, SDL_SCANCODE_S},
        {KEY_INPUT_D, SDL_SCANCODE_D},
        {KEY_INPUT_F, SDL_SCANCODE_F},
        {KEY_INPUT_G, SDL_SCANCODE_G},
        {KEY_INPUT_H, SDL_SCANCODE_H},
        {KEY_INPUT_J, SDL_SCANCODE_J},
        {KEY_INPUT_K, SDL_SCANCODE_K},
        {KEY_INPUT_L, SDL_SCANCODE_L},
        {KEY_INPUT_LSHIFT, SDL_SCANCODE_LSHIFT},
        {KEY_INPUT_Z, SDL_SCANCODE_Z},
        {KEY_INPUT_X, SDL_SCANCODE_X},
        {KEY_INPUT_C, SDL_SCANCODE_C},
        {KEY_INPUT_V, SDL_SCANCODE_V},
        {KEY_INPUT_B, SDL_SCANCODE_B},
        {KEY_INPUT_N, SDL_SCANCODE_N},
        {KEY_INPUT_M, SDL_SCANCODE_M},
        {KEY_INPUT_RSHIFT, SDL_SCANCODE_RSHIFT},
        {KEY_INPUT_SPACE, SDL_SCANCODE_SPACE},
        {KEY_INPUT_RCONTROL, SDL_SCANCODE_RCTRL},
        {KEY_INPUT_HOME, SDL_SCANCODE_HOME},
        {KEY_INPUT_UP, SDL_SCANCODE_UP},
        {KEY_INPUT_PGUP, SDL_SCANCODE_PAGEUP},
        {KEY_INPUT_LEFT, SDL_SCANCODE_LEFT},
        {KEY_INPUT_RIGHT, SDL_SCANCODE_RIGHT},
        {KEY_INPUT_END, SDL_SCANCODE_END},
        {KEY_INPUT_DOWN, SDL_SCANCODE_DOWN},
        {KEY_INPUT_PGDN, SDL_SCANCODE_PAGEDOWN},
        {KEY_INPUT_DELETE, SDL_SCANCODE_DELETE},
    };
    std::set<int> codes;
    for (const auto& k : keys) {
        EXPECT_EQ(kit_key_code_of_scancode(k.sc), k.code) << "scancode " << k.sc;
        EXPECT_EQ(kit_scancode_of_key_code(k.code), static_cast<int>(k.sc)) << k.code;
        // insert reports false in second when the code is already in the set. Two keys sharing a
        // code could not both pass the reverse lookup, and this message names the clash directly.
        EXPECT_TRUE(codes.insert(k.code).second) << "code used twice: " << k.code;
    }
    // Zero means "no key" on both sides, so an unmapped key cannot be taken for a bound one.
    EXPECT_EQ(kit_key_code_of_scancode(SDL_SCANCODE_UNKNOWN), 0);
    EXPECT_EQ(kit_scancode_of_key_code(0), 0);
}
