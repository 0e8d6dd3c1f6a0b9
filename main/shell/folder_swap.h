// Replacing a folder of the game whole: the new contents are written into a folder beside
// it (NAME.new); the swap then renames NAME -> NAME.old, NAME.new -> NAME and removes
// NAME.old, flushing the parent folder so that the renames reach the disk. The save slots
// and the registered-character slots both keep their folders this way.
//
// Every path here is a game path ("savedata\\save3"), turned into a native path by the kit.
#pragma once

// True when something (file, folder or link) stands at the game path; *is_dir (if given)
// says whether it is a folder.
bool game_path_exists(const char* game_path, bool* is_dir = nullptr);
// Renames one game path to another; true on success.
bool rename_game_path(const char* from, const char* to);
// Removes the folder at the game path with the files in it (one level deep), or the file
// standing there. Nothing there: nothing happens.
void remove_game_folder(const char* game_path);
// Flushes the folder itself (its list of names) to the disk; failures are not reported.
void sync_game_folder(const char* game_path);

// The three names of one swapped folder and the folder that holds them.
struct AsideFolders {
    const char* current;  // "savedata\\save3"
    const char* fresh;    // "savedata\\save3.new", written in full before the swap
    const char* old;      // "savedata\\save3.old", the last contents while the swap runs
    const char* parent;   // "savedata", flushed after the renames
};

constexpr int FOLDER_SWAP_FAILED = 0;    // a rename failed: current holds the last contents, fresh is gone
constexpr int FOLDER_SWAP_DONE = 1;      // current holds the new contents
constexpr int FOLDER_SWAP_STOPPED = -1;  // `step` stopped it half way, nothing cleaned up

// Swaps the written fresh folder in as current. A stale old folder is removed first.
// `step` (may be null) is called before each stage (1: current -> old, 2: fresh -> current,
// 3: removing old); returning false stops there as a program killed at that moment would.
// With remove_old false the old folder is left for the caller to remove (remove_game_folder)
// when it suits it; recover_aside_folders removes one that is left over.
int swap_in_aside_folder(const AsideFolders& f, bool (*step)(int stage) = nullptr, bool remove_old = true);

// Puts a swapped folder back in order after a program stopped half way. When current is
// missing, a fresh folder that `fresh_is_whole` accepts takes its name (null: never), else
// old gets it back; whatever is left beside current is then removed.
void recover_aside_folders(const AsideFolders& f, bool (*fresh_is_whole)(const char* folder) = nullptr);
