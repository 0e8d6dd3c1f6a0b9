#include "frontend/save_load.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "world_ai/daily_routine.h"
#include "characters/beds.h"
#include "characters/derived_stats.h"
#include "characters/load_fixups.h"
#include "characters/organisation.h"
#include "characters/sprites.h"
#include "field/model/march_index.h"
#include "field/model/place_hierarchy.h"
#include "field/scene/entering.h"
#include "field/scene/map_effects.h"
#include "field/scene/map_objects.h"
#include "field/scene/map_views.h"
#include "field/scene/movement.h"
#include "frontend/dungeon_sites.h"
#include "frontend/save_files.h"
#include "government/store_lists.h"
#include "government/territory_economy.h"
#include "kit.h"
#include "shell/bgm.h"
#include "shell/boxes.h"
#include "shell/data_files.h"
#include "shell/game_file_writer.h"
#include "shell/input.h"
#include "shell/menus.h"
#include "shell/run_state.h"
#include "shell/settings.h"
#include "shell/world_data.h"
#include "state/characters.h"
#include "state/digits.h"
#include "state/field.h"
#include "state/government.h"
#include "state/items.h"
#include "state/map_objects.h"
#include "state/talk.h"
#include "talk/tasks.h"

void (*g_save_file_hook)(int file_index) = nullptr;

int g_sparse_layer[SPARSE_LAYER_INTS];

namespace {

// The files after which the progress box advances while saving (1-based file numbers).
bool save_progress_after(int file_number) {
    return file_number == 10 || file_number == 14 || file_number == 18 || file_number == 21 ||
           file_number == 27;
}
bool load_progress_after(int file_number) { return save_progress_after(file_number) || file_number == 40; }

void free_speech_bubbles() {
    for (SpeechBubbleRecord& bubble : g_speech_bubbles) bubble.speaker = 0;
}

void refuse_load(int slot, const char* file, const char* reason) {
    char text[256];
    std::snprintf(text, sizeof text, "SaveData%d %s%s", slot, file, reason);
    show_notice(text, BOX_BACKGROUND_SCENE);
}

// The 40 files of a slot, opened together and held open while the slot is checked and read.
struct OpenSlot {
    int fd[SAVE_SLOT_FILE_COUNT];
    OpenSlot() {
        for (int& f : fd) f = -1;
    }
    ~OpenSlot() {
        for (int f : fd)
            if (f >= 0) ::close(f);
    }
    OpenSlot(const OpenSlot&) = delete;
    OpenSlot& operator=(const OpenSlot&) = delete;
};

// Opens one slot file and checks that it is a regular file of exactly `bytes` bytes.
// 0 ok, 1 missing, 2 wrong size or unreadable.
int open_exact(const char* game_path, long long bytes, int& fd) {
    char native[1024];
    kit_native_path(game_path, native, sizeof native);
    fd = ::open(native, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size != bytes) return 2;
    return 0;
}

// Reads `bytes` bytes at `offset` of an open file; false on an error or a short file.
bool read_at(int fd, void* out, long long bytes, long long offset) {
    auto* p = static_cast<unsigned char*>(out);
    long long done = 0;
    while (done < bytes) {
        const ssize_t got = ::pread(fd, p + done, static_cast<size_t>(bytes - done), offset + done);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        done += got;
    }
    return true;
}

bool world_folder_exists(int world) {
    if (world < 1) return false;
    char path[64], native[1024];
    std::snprintf(path, sizeof path, "mdata\\world%d", world);
    kit_native_path(path, native, sizeof native);
    struct stat st {};
    return ::stat(native, &st) == 0 && S_ISDIR(st.st_mode);
}

// The generated dungeons come back from the save buffers. The occupancy counts of their
// cells are cleared (the parties are counted again afterwards), and the world cell of each
// dungeon links to the floor cell below its entrance, as a freshly generated one does.
void restore_generated_dungeons() {
    for (int place = DUNGEON_SAVE_FIRST_PLACE; place < DUNGEON_SAVE_FIRST_PLACE + DUNGEON_SAVE_MAPS;
         ++place) {
        if (g_area_places[place].kind <= 0) continue;
        const int block = place - DUNGEON_SAVE_FIRST_PLACE;
        std::memcpy(g_place_names[place], g_dungeon_map_names[block], PLACE_NAME_BYTES);
        g_place_names[place][PLACE_NAME_BYTES - 1] = 0;
        int entrance = -1;
        for (int cell = 0; cell < AREA_MAP_CELLS; ++cell) {
            MapCell& to = g_area_cells[place][cell];
            const MapCell& from = g_dungeon_map_cells[block][cell];
            for (int i = 0; i < DUNGEON_SAVE_CELL_INTS; ++i) to[i] = from[i];
            to.terrain = set_units_group(to.terrain, 0);
            if (to.link >= 1 && to.link <= 999999) entrance = cell;
        }
        const int site = g_area_places[place].site;
        if (entrance >= 0 && site >= 0 && site < WORLD_MAP_CELLS) {
            const int arrival =
                entrance + AREA_MAP_WIDTH < AREA_MAP_CELLS ? entrance + AREA_MAP_WIDTH : entrance;
            g_world_cells[site].link = 1000000 + place * 10000 + arrival;
            set_dungeon_world_icon(place);
        }
    }
}

void apply_sparse_layer(const int* layer) {
    for (int i = 0; i < SPARSE_LAYER_ENTRIES && layer[i] > 0; ++i) {
        const int code = layer[i];
        if (!location_in_tables(code)) continue;
        int map = 0, kind = 0, cell = 0;
        decode_location(code, map, kind, cell);
        const int value = layer[SPARSE_LAYER_ENTRIES + i];
        switch (kind) {
            case MAP_KIND_WORLD: g_world_cells[cell].resource_point = value; break;
            case MAP_KIND_AREA: g_area_cells[map][cell].resource_point = value; break;
            default: g_interior_cells[map][cell].resource_point = value; break;
        }
    }
}

int clamp_int(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

// The stats rows are not saved, but some of their ints are live counters a later day depends
// on: the AI's turn phase and pacing, the steps a walker was blocked and the cell it holds, the
// cell last stepped from, the steps back, the waits, and the road a walker follows between
// places (which end of it he heads for). Each character's record (the road: his origins row)
// carries them across a save, so a loaded game goes on with them as the saved one would.
void park_live_counters() {
    for (int c = 1; c <= CHARACTER_LAST; ++c) {
        const CharacterStatsRecord& stats = g_character_stats[c];
        CharacterRecord& ch = g_characters[c];
        ch.saved_ai_state = stats.ai_state;
        ch.saved_blocked_steps = stats.blocked_steps;
        ch.saved_step_hold_cell = stats.step_hold_cell;
        ch.saved_countdown = stats.countdown;
        ch.saved_last_left_cell = stats.last_left_cell;
        ch.saved_return_steps = stats.return_steps;
        ch.saved_countdowns = stats.countdowns;
        g_character_origins[c].saved_road_position = stats.route_values[0];
        g_character_origins[c].saved_road_goal = stats.route_values[1];
    }
}

// Puts the parked counters back into the stats rows. A save made before the records carried
// them holds 0 there: the counters then start afresh.
void restore_live_counters() {
    for (int c = 1; c <= CHARACTER_LAST; ++c) {
        CharacterStatsRecord& stats = g_character_stats[c];
        const CharacterRecord& ch = g_characters[c];
        stats.ai_state = ch.saved_ai_state;
        stats.blocked_steps = ch.saved_blocked_steps;
        stats.step_hold_cell = ch.saved_step_hold_cell;
        stats.countdown = ch.saved_countdown;
        stats.last_left_cell = ch.saved_last_left_cell;
        stats.return_steps = ch.saved_return_steps;
        stats.countdowns = ch.saved_countdowns;
        stats.route_values[0] = g_character_origins[c].saved_road_position;
        stats.route_values[1] = g_character_origins[c].saved_road_goal;
    }
}

}  // namespace

void compute_loaded_stats(int c) {
    if (!is_character_row(c) || g_characters[c].state <= 0) return;
    const int unit = g_characters[c].profile_id;
    const bool has_unit = unit >= 1 && unit <= SOLDIER_UNIT_LAST;
    const int condition = has_unit ? g_soldier_units[unit].condition : 0;
    const int ap = g_character_stats[c].current_ap;
    compute_derived_stats(c, 1);
    CharacterStatsRecord& s = g_character_stats[c];
    if (ap > s.max_ap) s.current_ap = std::min(ap, DERIVED_STAT_LIMIT);
    if (has_unit) g_soldier_units[unit].condition = condition;
}

// The running game counts each client's tasks given afresh only with its tasks' hourly check
// and adds each task posted meanwhile, so its count can stand above what a recount finds (a task
// that ended within the hour); a keeper with a count posts no other quest, and the loaded game
// must hold back as the saved one does.
void update_tasks_keeping_counts() {
    static int given[CHARACTER_ROWS];
    for (int c = 0; c < CHARACTER_ROWS; ++c) given[c] = running_tasks_given(g_character_stats[c]);
    update_tasks(1);
    for (int c = 0; c < CHARACTER_ROWS; ++c) set_running_tasks_given(g_character_stats[c], given[c]);
}

// New walkers take the empty rows first and the given-up ones (class 999) only when none is
// left, so those stay marked: the loaded game then places its walkers in the rows the saved one
// would have.
void rebuild_walkers_keeping_given_up_rows() {
    std::vector<int> given_up;
    for (int row = 1; row < MAP_OBJECT_ROWS; ++row)
        if (map_object_class(g_map_objects[row]) == MAP_OBJECT_FREE) given_up.push_back(row);
    update_map_objects();
    for (int row : given_up) g_map_objects[row].code = MAP_OBJECT_FREE * 1000000;
}

void count_parties_on_their_cells() {
    for (int c = 1; c <= CHARACTER_LAST; ++c) {
        const CharacterRecord& ch = g_characters[c];
        if (ch.party != c || !location_in_tables(ch.location)) continue;
        // The unnamed officer never walks the maps: each lord and order puts him at a seat
        // straight away, so no cell counts him.
        if (c == OFFICER_STAND_IN_ID) continue;
        if (is_held_off_the_maps(ch)) continue;
        int map = 0, kind = 0, cell = 0;
        decode_location(ch.location, map, kind, cell);
        adjust_cell_occupancy(map, kind, cell, 1);
    }
}

int is_incompatible_version(int version) {
    const int program = DATA_VERSION;
    if (version <= 100 && program >= 101) return 1;
    if (version <= 102 && program >= 103) return 1;
    if (version <= 103 && program >= 104) return 1;
    return 0;
}

void prepare_save_tables(SaveSlotHeader& header) {
    build_sparse_object_layer(g_sparse_layer);
    g_save_version = DATA_VERSION;
    header.version = DATA_VERSION;
    header.year = g_local_time[LOCAL_YEAR];
    header.month = g_local_time[LOCAL_MONTH];
    header.day = g_local_time[LOCAL_DAY];
    header.hour = g_local_time[LOCAL_HOUR];
    header.minute = g_local_time[LOCAL_MINUTE];
    header.play_hours = g_play_time[PLAY_HOURS];
    header.play_minutes = g_play_time[PLAY_MINUTES];
    header.play_seconds = g_play_time[PLAY_SECONDS];

    for (int c = 1; c <= CHARACTER_LAST; ++c) {
        const CharacterStatsRecord& stats = g_character_stats[c];
        int* parked = g_characters[c].saved_current;
        parked[0] = stats.current_hp;
        parked[1] = stats.current_mp;
        parked[2] = stats.current_st;
        parked[3] = stats.current_ap;
    }
    park_live_counters();
    fill_dungeon_save_buffers();
}

int save_game(int slot) {
    if (slot < 1 || slot > SAVE_SLOT_COUNT) return 0;

    SaveSlotHeader header{};
    g_progress_steps = 0;
    g_progress_total = 7;
    g_progress_interval = 0;
    g_progress_countdown = 0;
    // The files are written while each step of the progress window stays on the screen.
    show_progress_box_while_working("セーブ中");

    prepare_save_tables(header);

    // Write the new save beside the slot; the slot itself is untouched until the swap.
    recover_save_slot(slot);
    char fresh[64];
    save_slot_folder(slot, ".new", fresh, sizeof fresh);
    remove_save_aside_folder(fresh);

    SaveFileEntry files[SAVE_SLOT_FILE_COUNT];
    list_save_files(files, &header, g_sparse_layer);
    // Every file is written first and its flush to the disk started at once, so the disk works
    // while the progress windows pause; then each is flushed (what is left of it), closed and
    // given its name. The folder is flushed once, below.
    static FileWriter writers[SAVE_SLOT_FILE_COUNT];
    int begun = 0;
    bool written = true;
    for (int i = 0; i < SAVE_SLOT_FILE_COUNT && written; ++i) {
        if (g_save_file_hook) g_save_file_hook(i);
        char path[128];
        save_slot_file_path(slot, ".new", files[i].name, path, sizeof path);
        FileWriter& w = writers[i];
        begin_game_file(w, path, FILE_WRITER_MAKE_FOLDERS | FILE_WRITER_NO_FOLDER_SYNC);
        ++begun;
        file_writer_write(w, files[i].table, static_cast<std::size_t>(files[i].bytes()));
        file_writer_start_flush(w);
        written = w.result.ok();
        if (written && save_progress_after(i + 1)) show_progress_box_while_working("セーブ中");
    }
    for (int i = 0; i < begun; ++i) {
        if (written)
            written = file_writer_finish(writers[i]).ok();
        else
            file_writer_cancel(writers[i]);
    }
    if (!written) {
        remove_save_aside_folder(fresh);
        finish_progress_pause();
        show_notice(SAVE_FAILED_NOTICE, BOX_BACKGROUND_SCENE);
        return 0;
    }
    {
        // The names of the 40 files reach the disk before the folder takes the slot's name.
        char path[128], native[1024];
        save_slot_file_path(slot, ".new", files[0].name, path, sizeof path);
        kit_native_path(path, native, sizeof native);
        file_writer_sync_folder(native);
    }
    // The replaced save is removed while the last progress window stays, below.
    const int swapped = swap_in_new_save(slot, false);
    if (swapped == SWAP_STOPPED) return 0;
    if (swapped == SWAP_FAILED) {
        finish_progress_pause();
        show_notice(SAVE_FAILED_NOTICE, BOX_BACKGROUND_SCENE);
        return 0;
    }

    if (!write_settings_file()) show_notice("prefs.datを書き込めませんでした", BOX_BACKGROUND_SCENE);
    if (!write_sys_dat()) show_notice(PROFILE_NOT_WRITTEN_NOTICE, BOX_BACKGROUND_SCENE);
    show_progress_box_while_working("セーブ完了");
    char replaced[64];
    save_slot_folder(slot, ".old", replaced, sizeof replaced);
    remove_save_aside_folder(replaced);
    finish_progress_pause();
    return 1;
}

int load_game(int slot) {
    if (slot < 1 || slot > SAVE_SLOT_COUNT) return 0;
    recover_save_slot(slot);

    // Check the whole slot before anything changes: every file is opened and held open with
    // exactly its size, and the header, the game state and the player's record are read and
    // checked. The tables are then read straight from the open files.
    SaveSlotHeader header{};
    SaveFileEntry files[SAVE_SLOT_FILE_COUNT];
    list_save_files(files, &header, g_sparse_layer);
    OpenSlot open;
    for (int i = 0; i < SAVE_SLOT_FILE_COUNT; ++i) {
        char path[128];
        save_slot_file_path(slot, "", files[i].name, path, sizeof path);
        const int r = open_exact(path, files[i].bytes(), open.fd[i]);
        if (r == 1) {
            refuse_load(slot, files[i].name, "がありません");
            return 0;
        }
        if (r != 0) {
            refuse_load(slot, files[i].name, "の大きさが違います");
            return 0;
        }
    }
    if (!read_at(open.fd[SAVE_FILE_HEADER], &header, sizeof header, 0)) {
        refuse_load(slot, files[SAVE_FILE_HEADER].name, "の大きさが違います");
        return 0;
    }
    if (header.version <= 0 || is_incompatible_version(header.version)) {
        refuse_load(slot, files[SAVE_FILE_HEADER].name, "のverでは読み込めません");
        return 0;
    }
    GameStateRecord state{};
    if (!read_at(open.fd[1], &state, sizeof state, 0)) {
        refuse_load(slot, files[1].name, "の大きさが違います");
        return 0;
    }
    if (state.player < 1 || state.player > CHARACTER_LAST) {
        refuse_load(slot, files[1].name, "の主人公が正しくありません");
        return 0;
    }
    if (!world_folder_exists(state.world_number)) {
        refuse_load(slot, files[1].name, "のワールドがありません");
        return 0;
    }
    {
        CharacterRecord player{};
        const bool read = read_at(open.fd[10], &player, sizeof player,
                                  static_cast<long long>(sizeof(CharacterRecord)) * state.player);
        if (!read || player.state <= 0 || !location_in_tables(player.location)) {
            refuse_load(slot, files[10].name, "の主人公が正しくありません");
            return 0;
        }
    }

    // The slot is whole: replace the game.
    play_screen_fade(0);
    g_screen_mode = SCREEN_BLACK;
    g_progress_steps = 0;
    g_progress_total = 9;
    g_progress_interval = 0;
    g_progress_countdown = 0;
    // The tables are read and rebuilt while each step of the progress window stays on the
    // screen.
    show_progress_box_while_working("ロード中");
    free_speech_bubbles();
    free_all_sprites();

    for (int i = 0; i < SAVE_SLOT_FILE_COUNT; ++i) {
        if (i != SAVE_FILE_HEADER) {
            if (!read_at(open.fd[i], files[i].table, files[i].bytes(), 0)) {
                // The checked, open file could not be read after all (an I/O error, or it was
                // cut short meanwhile): the tables are half replaced and the game cannot go on
                // with them. Nothing is written; the program ends and the saves stay as they are.
                finish_progress_pause();
                refuse_load(slot, files[i].name, "を読み込めませんでした");
                g_quit_requested = 1;
                return 0;
            }
            if (files[i].text_width > 0) {
                terminate_text_rows(static_cast<char*>(files[i].table),
                                    static_cast<std::size_t>(files[i].count / files[i].text_width),
                                    static_cast<std::size_t>(files[i].text_width));
            }
        }
        if (load_progress_after(i + 1)) show_progress_box_while_working("ロード中");
    }

    forget_item_row_hint();  // the item and unit tables were replaced whole
    forget_unit_row_hint();
    note_march_rows_replaced();  // so were the character rows
    note_interiors_replaced();
    load_map_files(g_game_state.world_number);
    note_map_tiles_changed();
    rebuild_place_interiors();
    g_play_time[PLAY_HOURS] = clamp_int(header.play_hours, 0, PLAY_TIME_MAX_HOURS);
    g_play_time[PLAY_MINUTES] = clamp_int(header.play_minutes, 0, 59);
    g_play_time[PLAY_SECONDS] = clamp_int(header.play_seconds, 0, 59);

    // The stats rows are not in the save: their first 70 ints start afresh, the current HP, MP,
    // ST and AP and the live counters from the copies parked in the records. What the character
    // rows hold comes back as saved, each
    // character's errand (walking a route, waiting, travelling) and encounter steps included, so
    // a loaded game goes on with them as the saved one would.
    for (int c = 1; c <= CHARACTER_LAST; ++c) {
        CharacterStatsRecord& stats = g_character_stats[c];
        zero_leading_ints(stats, 70);
        const CharacterRecord& ch = g_characters[c];
        stats.current_hp = ch.saved_current[0];
        stats.current_mp = ch.saved_current[1];
        stats.current_st = ch.saved_current[2];
        stats.current_ap = ch.saved_current[3];
    }
    restore_live_counters();
    restore_generated_dungeons();
    count_parties_on_their_cells();
    ++g_task_rows_version;  // the task rows were replaced: indexes over them rebuild

    // The links of beds and storage objects are kept as saved: the saved game had them since its
    // last daily pass, and the loaded game keeps them to its own next one (see below).
    apply_sparse_layer(g_sparse_layer);

    g_world_number = g_game_state.world_number;
    const int location = g_characters[g_player].location;
    int map = 0, kind = 0, cell = 0;
    decode_location(location, map, kind, cell);
    int screen_mode = SCREEN_WORLD_MAP;
    g_scene = SCENE_FIELD;
    if (kind == MAP_KIND_WORLD) {
        g_current_area_map = 0;
        g_arrival_scroll = 24;
        g_current_interior = 0;
    } else if (kind == MAP_KIND_AREA) {
        g_current_area_map = map;
        g_current_interior = 0;
        screen_mode = SCREEN_AREA_MAP;
    } else {
        g_current_interior = map;
        screen_mode = SCREEN_INTERIOR;
    }
    g_player_location = location;
    g_player_map_kind = kind;
    show_progress_box_while_working("ロード中");

    free_speech_bubbles();
    rebuild_walkers_keeping_given_up_rows();
    resync_arts_with_masters();
    g_characters[19].kind = CHARACTER_KIND_TEMPORARY;
    for (int c = 1; c <= CHARACTER_LAST; ++c) compute_loaded_stats(c);
    update_all_combat_styles();
    // A leader alone in his party may hold loot he has not settled yet: his next lottery takes
    // it into his own items or leaves it settled in the bag. The save keeps the flag, so the
    // load keeps it too; settling it here would skip that lottery in the loaded game only.
    rebuild_character_items(BagSettling::AsSaved);
    refresh_territory_ownership();
    recompute_territory_economy();
    compute_faction_stats();
    // The store lists are not saved: list each place's stored items again from the loaded items.
    rebuild_place_stores();
    // The saved homes stay: a home the rules replace is drawn again at random, and one the game
    // redraws every hour (a vassal whose master lives in another place) would come back redrawn
    // once more, unlike the game that was saved.
    refresh_organisation(true);
    // Each character's bed and chest again from the saved links, not a new choice of beds: the
    // saved game's beds stay until the next daily pass chooses them all again, as they would have.
    restore_beds_from_links();
    refresh_visible_sprites();
    center_camera_on(g_player, kind);
    rebuild_map_object_list(g_player_location);
    rebuild_cell_walls();
    rebuild_map_effects();
    // The map effects are never saved, while the flag of a fade into a region is: a save made
    // during the fade would come back with the flag up and no fade left to lower it, and the
    // daytime haze and the followers' panel would stay hidden. A loaded game starts with the
    // fade over (one running in this process belongs to the game left behind).
    end_region_fade();
    mark_route_cells(kind, map);
    update_tasks_keeping_counts();
    rebuild_player_task_list();

    g_close_menus = 0;
    show_progress_box("ロード完了");
    g_screen_mode = screen_mode;
    play_location_bgm(location, 0, 1);
    play_screen_fade(1);
    return 1;
}
