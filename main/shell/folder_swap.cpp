/*
 * Puts a fully written folder in the place of another by renaming, and sets the names right after
 * a run that was cut short. swap_in_aside_folder renames current to old and fresh to current, and
 * tries to undo the first rename when the second fails. recover_aside_folders tells from which of
 * the three names exist how far the swap got, so no progress record is kept.
 */
#include "shell/folder_swap.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "kit.h"

bool game_path_exists(const char* game_path, bool* is_dir) {
    char native[1024];
    kit_native_path(game_path, native, sizeof native);
    struct stat st {};
    // lstat does not follow links, so a link whose target is gone still counts as existing, and a
    // link to a folder is not reported as a folder.
    if (::lstat(native, &st) != 0) return false;
    if (is_dir) *is_dir = S_ISDIR(st.st_mode);
    return true;
}

bool rename_game_path(const char* from, const char* to) {
    char a[1024], b[1024];
    kit_native_path(from, a, sizeof a);
    kit_native_path(to, b, sizeof b);
    return ::rename(a, b) == 0;
}

void remove_game_folder(const char* game_path) {
    char native[1024];
    kit_native_path(game_path, native, sizeof native);
    struct stat st {};
    if (::lstat(native, &st) != 0) return;
    if (!S_ISDIR(st.st_mode)) {
        ::unlink(native);
        return;
    }
    if (DIR* dir = ::opendir(native)) {
        while (const dirent* e = ::readdir(dir)) {
            if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
            ::unlinkat(::dirfd(dir), e->d_name, 0);
        }
        ::closedir(dir);
    }
    ::rmdir(native);
}

void sync_game_folder(const char* game_path) {
    char native[1024];
    kit_native_path(game_path, native, sizeof native);
    const int fd = ::open(native, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

namespace {

bool go_on(bool (*step)(int), int stage) { return step == nullptr || step(stage); }

}  // namespace

int swap_in_aside_folder(const AsideFolders& f, bool (*step)(int stage), bool remove_old) {
    // A rename onto a folder that still has files in it fails, so a leftover old folder must go
    // before current can take its name.
    if (game_path_exists(f.old)) remove_game_folder(f.old);

    const bool had_current = game_path_exists(f.current);
    if (had_current) {
        if (!go_on(step, 1)) return FOLDER_SWAP_STOPPED;
        if (!rename_game_path(f.current, f.old)) {
            remove_game_folder(f.fresh);
            return FOLDER_SWAP_FAILED;
        }
    }
    if (!go_on(step, 2)) return FOLDER_SWAP_STOPPED;
    if (!rename_game_path(f.fresh, f.current)) {
        if (had_current) rename_game_path(f.old, f.current);
        remove_game_folder(f.fresh);
        sync_game_folder(f.parent);
        return FOLDER_SWAP_FAILED;
    }
    // The renames are flushed before old is removed, so the last contents are not deleted while
    // the new names may still be only in memory.
    sync_game_folder(f.parent);
    if (!go_on(step, 3)) return FOLDER_SWAP_STOPPED;
    if (had_current && remove_old) remove_game_folder(f.old);
    return FOLDER_SWAP_DONE;
}

void recover_aside_folders(const AsideFolders& f, bool (*fresh_is_whole)(const char* folder)) {
    bool current_is_dir = false;
    const bool has_current = game_path_exists(f.current, &current_is_dir) && current_is_dir;
    const bool has_fresh = game_path_exists(f.fresh);
    const bool has_old = game_path_exists(f.old);
    if (!has_fresh && !has_old) return;

    if (!has_current) {
        // The name is free: the swap was cut between its renames, or a first write was cut
        // at its rename. A whole fresh folder takes the name, else the old one returns.
        if (has_fresh && fresh_is_whole != nullptr && fresh_is_whole(f.fresh) &&
            rename_game_path(f.fresh, f.current)) {
            // done: the fresh folder is current
        } else if (has_old) {
            // Also reached when the fresh folder is whole but its rename failed.
            rename_game_path(f.old, f.current);
        }
    }
    // Looked up again instead of using has_fresh and has_old, since a rename above may have used
    // up either name.
    if (game_path_exists(f.fresh)) remove_game_folder(f.fresh);
    if (game_path_exists(f.old)) remove_game_folder(f.old);
    sync_game_folder(f.parent);
}
