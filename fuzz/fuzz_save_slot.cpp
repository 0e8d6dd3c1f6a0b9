// Fuzzes the save-slot reader: a whole slot is saved once from a fresh world, then on each
// input one or two of its 40 files are mutated (extreme words, ids just past every table,
// random bytes, rows copied over others, cut short, grown, missing), the slot headers are
// read as the save screen reads them, the slot is loaded, a few world ticks run and the
// maps are drawn, so that the loaded ids are used. The mutated files are put back after
// each input.
#include <cstdio>
#include <string>
#include <vector>

#include "field/scene/field_loop.h"
#include "field/scene/map_views.h"
#include "frontend/save_files.h"
#include "frontend/save_load.h"
#include "frontend/save_screen.h"
#include "fuzz_support.h"
#include "kit.h"
#include "kit_headless.h"
#include "program/world_setup.h"
#include "shell/input.h"
#include "shell/master_data.h"
#include "shell/run_state.h"
#include "shell/scene_background.h"
#include "shell/settings.h"
#include "shell/vocabulary.h"
#include "state/characters.h"
#include "state/field.h"

namespace {

constexpr int SLOT = 1;
constexpr int TICKS = 30;

void answer_every_screen() {
    // Notices confirm from their 32nd frame: press and release the confirm key in turn.
    headless::set_pump_callback([](int pump, int) { headless::set_key(KEY_INPUT_RETURN, pump % 2 == 1); });
    headless::set_frame_limit(headless::flip_count() + 3000);
}

std::string native_slot_path(const char* name) {
    char game_path[128];
    save_slot_file_path(SLOT, "", name, game_path, sizeof game_path);
    char native[256];
    kit_native_path(game_path, native, sizeof native);
    return native;
}

}  // namespace

int main(int argc, char** argv) {
    const fuzz::Options options =
        fuzz::parse_options(argc, argv, "fuzz_save_slot", "mutates the files of a saved slot and loads it");
    fuzz::ScratchGame game(options, {}, {"favorite", "savedata"});

    headless::reset();
    create_fonts();
    load_shared_pictures();
    load_map_pictures();
    set_default_key_bindings();
    reset_vocabulary_tables();
    load_master_data();
    g_settings[SETTING_BGM_OFF] = 1;
    g_settings[SETTING_SE_OFF] = 1;

    // The seed slot: a fresh world with character 1 on his home, saved once.
    answer_every_screen();
    start_new_world();
    g_player = 1;
    g_characters[1].state = CHARACTER_STATE_NORMAL;
    if (g_characters[1].location <= 0) g_characters[1].location = g_area_places[52].site;
    g_scene = SCENE_FIELD;
    if (save_game(SLOT) != 1) {
        std::fprintf(stderr, "fuzz_save_slot: the seed slot could not be saved\n");
        return 2;
    }
    headless::set_pump_callback(nullptr);

    SaveSlotHeader header{};
    static int layer[SPARSE_LAYER_INTS];
    SaveFileEntry entries[SAVE_SLOT_FILE_COUNT];
    list_save_files(entries, &header, layer);
    std::vector<std::string> paths;
    std::vector<fuzz::Bytes> originals;
    for (const SaveFileEntry& e : entries) {
        paths.push_back(native_slot_path(e.name));
        originals.push_back(fuzz::read_file(paths.back()));
    }

    fuzz::FileShape shape;
    // Rows of the tables stored ids point into: characters, items, area places, interiors,
    // tasks, soldier units, unit types, map objects, forces, art types, item types, world
    // cells, danger regions, save slots.
    shape.table_rows = {3002,  100002, 602,  1202, 10002,  40000, 352,
                        30002, 3000,   1000, 1000, 745472, 4096,  11};

    return fuzz::run(options, "fuzz_save_slot", [&](fuzz::Rng& rng, long long) {
        std::vector<int> touched;
        std::string what;
        const int count = rng.chance(20) ? 2 : 1;
        for (int k = 0; k < count; ++k) {
            // The header and the small state files are picked more often: they steer the load.
            const int i = rng.chance(40) ? static_cast<int>(rng.below(4))
                                         : static_cast<int>(rng.below(SAVE_SLOT_FILE_COUNT));
            touched.push_back(i);
            what += (what.empty() ? "" : " + ") + std::string(entries[i].name);
            if (rng.chance(3)) {
                std::remove(paths[i].c_str());
                what += " (missing)";
                continue;
            }
            fuzz::Bytes bytes = originals[i];
            fuzz::mutate(bytes, rng, shape);
            // A file of another size is refused before anything is read: most inputs keep the
            // size, so that the mutated words reach the tables and the rebuilds after the load.
            if (!rng.chance(15)) bytes.resize(originals[i].size(), 0);
            fuzz::write_file(paths[i], bytes);
        }
        fuzz::note_input(what);

        g_quit_requested = 0;
        answer_every_screen();
        SaveSlotHeader headers[SAVE_SLOT_COUNT + 1];
        read_slot_headers(headers);
        char line[256];
        format_slot_line(SLOT, headers[SLOT], line, sizeof line);
        if (load_game(SLOT) == 1) {
            for (int t = 0; t < TICKS && g_quit_requested == 0; ++t) run_world_step();
            headless::fill_back(0);
            draw_scene_background();
        }
        headless::set_pump_callback(nullptr);
        for (int i : touched) fuzz::write_file(paths[i], originals[i]);
    });
}
