// Fuzzes the settings and profile readers: favorite\prefs.dat and favorite\sys.dat mutated
// (extreme words, random bytes, cut short, grown, missing), read at start-up as the program
// does, then used: windows and bars drawn in the stored colours, the battle pace looked up,
// play time counted from the stored word and both files written back.
#include <climits>
#include <cstdio>
#include <filesystem>

#include "fuzz_support.h"
#include "kit_headless.h"
#include "shell/input.h"
#include "shell/run_state.h"
#include "shell/settings.h"
#include "shell/window_frames.h"

namespace {

constexpr const char* PREFS = "favorite/prefs.dat";
constexpr const char* PROFILE = "favorite/sys.dat";

void confirm_every_notice() {
    // A notice takes input from its 32nd frame: press and release the confirm key in turn.
    headless::set_pump_callback([](int pump, int) { headless::set_key(KEY_INPUT_RETURN, pump % 2 == 1); });
    headless::set_frame_limit(headless::flip_count() + 2000);
}

fuzz::Bytes seed_or_default(fuzz::ScratchGame& game, const char* rel, int words) {
    if (std::filesystem::exists(std::filesystem::path(game.game()) / rel)) return game.original(rel);
    return fuzz::Bytes(static_cast<size_t>(words) * 4, 0);
}

}  // namespace

int main(int argc, char** argv) {
    const fuzz::Options options = fuzz::parse_options(
        argc, argv, "fuzz_settings", "mutates the settings and profile files and reads them");
    fuzz::ScratchGame game(options, {}, {"favorite"});
    const fuzz::Bytes prefs = seed_or_default(game, PREFS, SETTINGS_WORD_COUNT);
    const fuzz::Bytes profile = seed_or_default(game, PROFILE, PROFILE_WORD_COUNT);

    headless::reset();
    create_fonts();
    load_shared_pictures();
    set_default_key_bindings();

    fuzz::FileShape shape;
    shape.table_rows = {4, 52, 256, 1000};  // battle paces, settings words, colour channels

    return fuzz::run(options, "fuzz_settings", [&](fuzz::Rng& rng, long long) {
        // Each file: kept, mutated or missing.
        for (int f = 0; f < 2; ++f) {
            const char* rel = f == 0 ? PREFS : PROFILE;
            fuzz::Bytes bytes = f == 0 ? prefs : profile;
            const int pick = static_cast<int>(rng.below(10));
            std::error_code ec;
            std::filesystem::remove(rel, ec);
            if (pick == 0) continue;  // missing
            if (pick >= 3) fuzz::mutate(bytes, rng, shape);
            fuzz::write_file(rel, bytes);
        }
        fuzz::note_input("prefs.dat and sys.dat mutated");

        confirm_every_notice();
        headless::set_local_time(2026, 1 + static_cast<int>(rng.below(12)),
                                 1 + static_cast<int>(rng.below(28)), static_cast<int>(rng.below(24)),
                                 static_cast<int>(rng.below(60)), static_cast<int>(rng.below(60)));
        for (int& w : g_profile) w = 0;
        read_settings_file();
        start_real_time_clock();
        tick_clock_and_bgm();
        read_sys_dat();

        // Use what was read.
        battle_speed_cycle(g_settings[SETTING_BATTLE_SPEED]);
        headless::fill_back(0);
        draw_window(-1, 100, 100, 300, 200);
        draw_window(g_settings[SETTING_WINDOW_ALPHA], 10, 10, 64, 64);
        draw_panel(420, 100, 200, 60);
        draw_tinted_bar(-1, -1, 0, 100, 320, 400, 24);
        draw_tinted_bar(g_settings[SETTING_BAR_TINT], g_settings[SETTING_BAR_ALPHA], 3, 100, 360, 400, 24);
        draw_bar(-1, -1, -1, 100, 400, 400, 24);
        draw_bar(5, g_settings[SETTING_HIGHLIGHT_ALPHA], g_settings[SETTING_HIGHLIGHT_TINT], 100, 440, 400,
                 24);
        for (int s = 0; s < 4; ++s) {
            headless::set_tick(100000 + static_cast<uint32_t>(s) * 1000);
            tick_clock();
        }
        write_settings_file();
        write_sys_dat();
        headless::set_pump_callback(nullptr);
    });
}
