// Speech bubbles: 99 bubbles drawn and aged in one frame, and one frame of the confirmation
// wait over an area map.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

#include "kit_headless.h"
#include "shell/input.h"
#include "shell/run_state.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/talk.h"
#include "talk/speech_bubbles.h"

namespace {

void fill_bubbles() {
    for (int row = 1; row < SPEECH_BUBBLE_ROWS; ++row) {
        SpeechBubbleRecord& b = g_speech_bubbles[row];
        b = SpeechBubbleRecord{};
        b.speaker = row;
        b.x = 20 + row % 10 * 95;
        b.y = 20 + row / 10 * 60;
        b.age = 6;
        b.lifetime = 1000000;
        std::snprintf(g_speech_bubble_texts[row], SPEECH_BUBBLE_TEXT_BYTES, "%s",
                      "ヴァレンティーナ@n「今日はいい天気ですね。町の北に洞窟があるそうですよ。」");
    }
}

void set_up() {
    headless::reset();
    g_font_main = CreateFontToHandle(nullptr, 14, 0, DX_FONTTYPE_ANTIALIASING);
    set_default_key_bindings();
    g_screen_mode = SCREEN_INTERIOR;
    fill_bubbles();
}

void BM_DrawAndAge99Bubbles(benchmark::State& state) {
    set_up();
    for (auto _ : state) {
        tick_speech_bubbles(0, BUBBLE_VIEW_INTERIOR);
        benchmark::DoNotOptimize(g_speech_bubbles[1].age);
    }
}
BENCHMARK(BM_DrawAndAge99Bubbles)->Unit(benchmark::kMillisecond);

// One frame of the wait (the headless clock moves only by the wait's own sleeps).
void BM_WaitForConfirmFrame(benchmark::State& state) {
    set_up();
    for (auto _ : state) benchmark::DoNotOptimize(wait_for_confirm(1, 0));
}
BENCHMARK(BM_WaitForConfirmFrame)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
